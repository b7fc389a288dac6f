-- Every NCM code with its description, by code. Callers name the columns:
-- SELECT * FROM sel_NCM_001() AS (id_ncm character(8), descncm character varying)
CREATE OR REPLACE FUNCTION sel_ncm_001()
RETURNS SETOF record
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY SELECT n.id_ncm, n.descncm::character varying FROM ncm n ORDER BY n.id_ncm;
END
$$;
