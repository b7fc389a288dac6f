-- Partner keys stored in another form than the registry's (a CPF zero-padded to 14 by older windows) take the
-- registry's key, so the titles, expense notes, bank movements, quotations and damages of a customer or supplier
-- registered by CPF find it again, and so do its purchase orders. Runs again without effect.
UPDATE parcelas SET cnpj = chave_parceiro(cnpj)
 WHERE cnpj ~ '^000[0-9]{11}$' AND chave_parceiro(cnpj) <> cnpj;

UPDATE notacontas n SET cnpj = chave_parceiro(n.cnpj), id_nf = chave_parceiro(n.cnpj) || n.nota || n.serie
 WHERE n.cnpj ~ '^000[0-9]{11}$' AND chave_parceiro(n.cnpj) <> n.cnpj
   AND NOT EXISTS (SELECT 1 FROM notacontas o WHERE o.id_nf = chave_parceiro(n.cnpj) || n.nota || n.serie);

UPDATE bco_extrato SET cnpj = chave_parceiro(cnpj)
 WHERE cnpj ~ '^000[0-9]{11}$' AND chave_parceiro(cnpj) <> cnpj;

UPDATE orca SET cnpj_cli = chave_parceiro(cnpj_cli)
 WHERE cnpj_cli ~ '^000[0-9]{11}$' AND chave_parceiro(cnpj_cli) <> cnpj_cli;

UPDATE avariastrocasfornec SET id_fornecclientes_fk = chave_parceiro(id_fornecclientes_fk)
 WHERE id_fornecclientes_fk ~ '^000[0-9]{11}$' AND chave_parceiro(id_fornecclientes_fk) <> id_fornecclientes_fk;

UPDATE pedidos SET cnpj_forn = chave_parceiro(cnpj_forn)
 WHERE cnpj_forn ~ '^000[0-9]{11}$' AND chave_parceiro(cnpj_forn) <> cnpj_forn;

UPDATE pedidos_itens SET cnpj_for = chave_parceiro(cnpj_for)
 WHERE cnpj_for ~ '^000[0-9]{11}$' AND chave_parceiro(cnpj_for) <> cnpj_for;
