-- Saves an income statement layout whole: id 0 makes a new layout, another id replaces that layout's name and
-- lines. The lines come packed as chave|desc1|desc2|oper|tipo|chave|..., five fields a line, no bar at either end.
-- Answers exactly "OK", or the reason with nothing saved.
CREATE OR REPLACE FUNCTION ins_dre_001(p_id integer, p_desc text, p_tripa text)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    nome text := btrim(coalesce(p_desc, ''));
    dre integer := coalesce(p_id, 0);
    n integer;
    i integer;
    recusa text;
BEGIN
    IF char_length(nome) < 3 THEN
        RETURN 'Informe um Apelido para essa DRE, por favor';
    END IF;
    IF char_length(nome) > 60 THEN
        RETURN 'Nome da DRE com mais de 60 caracteres';
    END IF;
    IF coalesce(p_tripa, '') = '' THEN
        RETURN 'Defina os Campos da DRE antes de Gravar';
    END IF;
    campos := string_to_array(p_tripa, '|');
    n := array_length(campos, 1);
    IF n % 5 <> 0 THEN
        RETURN 'Linhas da DRE incompletas: ' || n || ' campos não formam linhas de 5';
    END IF;
    IF campos[4] <> 'T' OR char_length(btrim(campos[1])) >= 4 THEN
        RETURN 'A primeira Linha deverá ser um Título, obrigatoriamente';
    END IF;
    FOR i IN 0 .. n / 5 - 1 LOOP
        recusa := texto_tamanho('dre_filho', jsonb_build_object('chave', campos[i * 5 + 1], 'desc1', campos[i * 5 + 2],
                                                                'desc2', campos[i * 5 + 3], 'oper', campos[i * 5 + 4],
                                                                'tipo', campos[i * 5 + 5]));
        IF recusa IS NOT NULL THEN
            RETURN 'Linha ' || (i + 1) || ' da DRE: ' || recusa;
        END IF;
        IF char_length(btrim(campos[i * 5 + 1])) < 2 OR char_length(campos[i * 5 + 1]) > 13
           OR char_length(campos[i * 5 + 2]) > 60 OR char_length(campos[i * 5 + 3]) > 60
           OR char_length(campos[i * 5 + 4]) > 1 OR char_length(campos[i * 5 + 5]) > 1 THEN
            RETURN 'Linha ' || (i + 1) || ' da DRE inválida: ' || campos[i * 5 + 1];
        END IF;
    END LOOP;
    IF dre = 0 THEN
        INSERT INTO dre_pai (desc_dre) VALUES (nome) RETURNING id_dre INTO dre;
    ELSE
        UPDATE dre_pai SET desc_dre = nome WHERE id_dre = dre;
        IF NOT FOUND THEN
            RETURN 'DRE ' || dre || ' não encontrada';
        END IF;
        DELETE FROM dre_filho WHERE id_dre_fk = dre;
    END IF;
    INSERT INTO dre_filho (id_dre_fk, chave, desc1, desc2, oper, tipo)
    SELECT dre, campos[g * 5 + 1], campos[g * 5 + 2], campos[g * 5 + 3], campos[g * 5 + 4], campos[g * 5 + 5]
      FROM generate_series(0, n / 5 - 1) AS g;
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
