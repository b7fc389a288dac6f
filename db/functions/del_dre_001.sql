-- Deletes an income statement layout and its lines. Answers exactly "OK", or the reason with nothing deleted.
CREATE OR REPLACE FUNCTION del_dre_001(p_id integer, p_desc text, p_tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
BEGIN
    DELETE FROM dre_pai WHERE id_dre = p_id;
    IF NOT FOUND THEN
        RETURN 'DRE ' || coalesce(p_id::text, '') || ' não encontrada';
    END IF;
    DELETE FROM dre_filho WHERE id_dre_fk = p_id;
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
