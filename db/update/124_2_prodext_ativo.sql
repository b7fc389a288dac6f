-- Store rows were created with ativo 1, which every reader takes for "deactivated"; new rows are now created
-- active (0). A stored 1 is rewritten to 0 unless a status change set it: the status window logs each store
-- it writes (codigo the product, complemento "Loja: " + store), the mass change stamps alt_data with the day of
-- its log row. The product's own status follows when no store row holds 1 any longer and no status window set it.
WITH mudou AS (
    SELECT x.id_prodext
      FROM prodext x
     WHERE x.ativo = 1
       AND (EXISTS (SELECT 1 FROM log_alteracoes l
                     WHERE l.tabela = 'ProdExt' AND l.campo = 'ativo (Status Produto)'
                       AND l.codigo = x.id_prod::text
                       AND l.complemento LIKE 'Loja: ' || lpad(x.id_loja::text, 2, '0') || '%')
            OR EXISTS (SELECT 1 FROM log_alteracoes l
                        WHERE l.tabela = 'ProdExt' AND l.campo = 'ativo (Status Produto)' AND l.codigo = 'Diversos'
                          AND l.de_para LIKE 'Alterados para 1-%' AND l.dat_alt = x.alt_data)))
UPDATE prodext x SET ativo = 0
 WHERE x.ativo = 1 AND x.id_prodext NOT IN (SELECT id_prodext FROM mudou);

UPDATE produtos p SET ativo = 0
 WHERE p.ativo = 1
   AND NOT EXISTS (SELECT 1 FROM prodext x WHERE x.id_prod = p.id_produto AND x.ativo = 1)
   AND NOT EXISTS (SELECT 1 FROM log_alteracoes l
                    WHERE l.tabela = 'ProdExt' AND l.campo = 'ativo (Status Produto)'
                      AND l.codigo = p.id_produto::text);
