-- Item quantities in one meaning: qcom the note's commercial quantity (packages), qtrib its taxable quantity
-- (units on a note typed by hand). Received notes (type "e") stored them otherwise:
-- - typed by hand (no barcodes, utrib "Un", qtrib 1): qcom held the units per package; now the packages
--   (units over units per package) and qtrib the units;
-- - imported from the supplier's XML (any other received item): qcom and qtrib held the note's qTrib and qCom
--   the other way round.
-- Notes typed for the SPED (type "S") held qtrib 1: it takes the quantity, one unit a package. Items of the notes
-- the stores issued already stored qCom and the units.
CREATE TEMP TABLE itens_recebidos ON COMMIT DROP AS
SELECT i.id_nfi, n.tipo_nf,
       btrim(coalesce(i.cean, '')) = '' AND btrim(coalesce(i.ceantrib, '')) = '' AND i.utrib = 'Un' AND i.qtrib = 1
           AS manual
  FROM nota_items i
  JOIN nota n ON n.id_nf = left(i.id_nfi, 26)
 WHERE n.tipo_nf IN ('e', 'S');

UPDATE nota_items i
   SET qcom = CASE WHEN coalesce(i.qcom, 0) = 0 THEN i.qtd_entrada ELSE round(i.qtd_entrada / i.qcom, 4) END,
       qtrib = i.qtd_entrada
  FROM itens_recebidos r
 WHERE r.id_nfi = i.id_nfi AND r.tipo_nf = 'e' AND r.manual;

UPDATE nota_items i SET qcom = i.qtrib, qtrib = i.qcom
  FROM itens_recebidos r
 WHERE r.id_nfi = i.id_nfi AND r.tipo_nf = 'e' AND NOT r.manual;

UPDATE nota_items i SET qtrib = i.qcom
  FROM itens_recebidos r
 WHERE r.id_nfi = i.id_nfi AND r.tipo_nf = 'S';
