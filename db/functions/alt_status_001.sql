-- After a mass status change: each product whose store rows all hold one status (0 active, 1 deactivated,
-- 2 excluded; any other or none read as 0) gets that status in produtos.ativo. Products with mixed store
-- statuses keep theirs.
CREATE OR REPLACE FUNCTION alt_status_001()
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    UPDATE produtos p
       SET ativo = s.status
      FROM (SELECT id_prod, min(st) AS status
              FROM (SELECT id_prod, CASE WHEN ativo IN (1, 2) THEN ativo ELSE 0 END AS st FROM prodext) x
             GROUP BY id_prod
            HAVING min(st) = max(st)) s
     WHERE p.id_produto = s.id_prod AND p.ativo IS DISTINCT FROM s.status;
    RETURN 'Ok';
END
$$;
