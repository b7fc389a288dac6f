-- Units sold per store and product of a product line between two inverted dates, both inclusive; loja 0 is every
-- store. The caller declares the columns: AS (id_loja integer, codig bigint, total_item numeric(14,4)).
CREATE OR REPLACE FUNCTION sel_pedidos_todos(linha bigint, dia_ini text, dia_fim text, loja integer)
RETURNS SETOF record
LANGUAGE sql STABLE AS $$
    SELECT v.id_loja, v.id_prod, sum(v.qtd_vend)::numeric(14,4)
      FROM vendas v
     WHERE v.id_prod IN (SELECT i.id_produto_fk FROM grlinhaitens i WHERE i.id_grlinha_fk = linha)
       AND v.dat_vend BETWEEN dia_ini AND dia_fim
       AND (loja = 0 OR v.id_loja = loja)
     GROUP BY v.id_loja, v.id_prod
$$;
