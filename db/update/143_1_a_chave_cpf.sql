-- Partners registered by CPF under the number zero-padded to 14 (the XML receipt's automatic registration did so)
-- take the registry window's key, the CPF's 11 digits: in the registry and in every table that keeps a partner's
-- key, so one person has one key. Note keys (nota.id_nf, nota_items.id_nfi) keep the issuer in 14 characters; a
-- card receivable's key (its operator padded to 14) is no partner. A CPF registered in both forms is left as it
-- is. Runs again without effect.
CREATE TEMPORARY TABLE cpf_antigo ON COMMIT DROP AS
SELECT f.id_cnpj AS antigo, right(f.id_cnpj, 11) AS chave
  FROM fornecclientes f
 WHERE f.tipo_id = '1' AND f.id_cnpj ~ '^000[0-9]{11}$'
   AND NOT EXISTS (SELECT 1 FROM fornecclientes o WHERE o.id_cnpj = right(f.id_cnpj, 11));

UPDATE fornecclientes f SET id_cnpj = c.chave FROM cpf_antigo c WHERE f.id_cnpj = c.antigo;

UPDATE parcelas p SET cnpj = c.chave FROM cpf_antigo c
 WHERE p.cnpj = c.antigo AND coalesce(p.origem_receita, '') <> 'C';

UPDATE notacontas n SET cnpj = c.chave, id_nf = c.chave || n.nota || n.serie FROM cpf_antigo c
 WHERE n.cnpj = c.antigo
   AND NOT EXISTS (SELECT 1 FROM notacontas o WHERE o.id_nf = c.chave || n.nota || n.serie);

UPDATE bco_extrato b SET cnpj = c.chave FROM cpf_antigo c WHERE b.cnpj = c.antigo;
UPDATE orca o SET cnpj_cli = c.chave FROM cpf_antigo c WHERE o.cnpj_cli = c.antigo;
UPDATE avariastrocasfornec a SET id_fornecclientes_fk = c.chave FROM cpf_antigo c
 WHERE a.id_fornecclientes_fk = c.antigo;
UPDATE pedidos p SET cnpj_forn = c.chave FROM cpf_antigo c WHERE p.cnpj_forn = c.antigo;
UPDATE pedidos_itens i SET cnpj_for = c.chave FROM cpf_antigo c WHERE i.cnpj_for = c.antigo;
UPDATE pedidos_itens i SET cnpj_rec = c.chave FROM cpf_antigo c WHERE i.cnpj_rec = c.antigo;
UPDATE nota n SET cnpj = c.chave FROM cpf_antigo c WHERE n.cnpj = c.antigo;
UPDATE nota_items i SET cnpj = c.chave FROM cpf_antigo c WHERE i.cnpj = c.antigo;
UPDATE prodext e SET cgcu = c.chave FROM cpf_antigo c WHERE e.cgcu = c.antigo;
UPDATE produtos r SET cnpj_fab = c.chave FROM cpf_antigo c WHERE r.cnpj_fab = c.antigo;
UPDATE nfe_lojas n SET cnpj_dest = c.chave FROM cpf_antigo c WHERE n.cnpj_dest = c.antigo;
UPDATE cupomfuncionario v SET cpfcnpj = c.chave FROM cpf_antigo c WHERE v.cpfcnpj = c.antigo;

-- a supplier's code names one product: a code the 11-digit key already holds stays under the old one
UPDATE fornec_codigos f SET cnpj = c.chave FROM cpf_antigo c
 WHERE f.cnpj = c.antigo
   AND NOT EXISTS (SELECT 1 FROM fornec_codigos o WHERE o.cnpj = c.chave AND o.cod_fornec = f.cod_fornec);
