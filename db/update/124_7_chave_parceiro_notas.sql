-- Received notes, their items, the store rows' last purchase, purchase-order receipts, supplier codes and product
-- manufacturers kept a supplier's number in another form than the registry's (a CPF zero-padded to 14, a number
-- with its punctuation) take the registry's key, so they join their supplier again. Only numbers registered under
-- that key move; a store's own CNPJ (the issuer of its issued notes) and the note keys (id_nf, id_nfi, which keep
-- the issuer in 14 characters) stay. Runs again without effect.
CREATE TEMPORARY TABLE parceiro_antigo ON COMMIT DROP AS
SELECT v.antigo, chave_parceiro(v.antigo) AS chave
  FROM (SELECT cnpj FROM nota UNION SELECT cnpj FROM nota_items UNION SELECT cgcu FROM prodext
        UNION SELECT cnpj_rec FROM pedidos_itens UNION SELECT cnpj FROM fornec_codigos
        UNION SELECT cnpj_fab FROM produtos) v(antigo)
 -- a CNPJ's 14 characters not beginning with a zero are already their own key
 WHERE btrim(coalesce(v.antigo, '')) <> '' AND v.antigo !~ '^[1-9A-Z][0-9A-Z]{13}$';

DELETE FROM parceiro_antigo p
 WHERE p.chave = p.antigo
    OR NOT EXISTS (SELECT 1 FROM fornecclientes f WHERE f.id_cnpj = p.chave)
    OR EXISTS (SELECT 1 FROM lojas l WHERE regexp_replace(coalesce(l.cnpj, ''), '[^0-9A-Za-z]', '', 'g') = p.antigo);

UPDATE nota n SET cnpj = p.chave FROM parceiro_antigo p WHERE n.cnpj = p.antigo;
UPDATE nota_items i SET cnpj = p.chave FROM parceiro_antigo p WHERE i.cnpj = p.antigo;
UPDATE prodext e SET cgcu = p.chave FROM parceiro_antigo p WHERE e.cgcu = p.antigo;
UPDATE pedidos_itens i SET cnpj_rec = p.chave FROM parceiro_antigo p WHERE i.cnpj_rec = p.antigo;
UPDATE produtos r SET cnpj_fab = p.chave FROM parceiro_antigo p WHERE r.cnpj_fab = p.antigo;

-- a supplier's code names one product: of the rows that would meet under one key, the oldest moves, and none when
-- the key already holds that code
UPDATE fornec_codigos f SET cnpj = m.chave
  FROM (SELECT DISTINCT ON (p.chave, c.cod_fornec) c.id_chave, p.chave
          FROM fornec_codigos c JOIN parceiro_antigo p ON c.cnpj = p.antigo
         ORDER BY p.chave, c.cod_fornec, c.id_chave) m
 WHERE f.id_chave = m.id_chave
   AND NOT EXISTS (SELECT 1 FROM fornec_codigos o WHERE o.cnpj = m.chave AND o.cod_fornec = f.cod_fornec);
