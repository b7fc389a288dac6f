-- The code of the title or subtitle that owns a detail line of an income statement layout, read from the key's
-- end: a category closes with its 8-character code, a formula term with the 2-digit title it names, a system
-- variable with its own code.
CREATE OR REPLACE FUNCTION dre_dono(p_chave text, p_tipo text)
RETURNS text
LANGUAGE sql IMMUTABLE AS $$
    SELECT CASE
        WHEN p_tipo = 'C' THEN left(p_chave, greatest(char_length(p_chave) - 8, 0))
        WHEN p_tipo = 'F' THEN left(p_chave, greatest(char_length(p_chave) - 2, 0))
        WHEN right(p_chave, 8) IN ('ESTO_INI', 'ESTO_FIM', 'DEV_VEND', 'DEV_FORN') THEN left(p_chave, -8)
        WHEN right(p_chave, 6) = 'VENDAS' THEN left(p_chave, -6)
        WHEN right(p_chave, 3) = 'CMV' THEN left(p_chave, -3)
        ELSE left(p_chave, 5)
    END
$$;

-- Computes an income statement layout for one store and period (yymmdd texts) into dre_trab, one row per layout
-- line under ids that begin with the 8-character key p_chave (p_prefixo is the key with "%", as the callers
-- pass it). The rules are in docs/finance.md. Answers exactly "OK", or the reason with no row written.
CREATE OR REPLACE FUNCTION sel_dre_001(p_prefixo text, p_chave text, p_loja integer, p_ini text, p_fim text,
                                       p_dre integer)
RETURNS text
LANGUAGE plpgsql AS $$
DECLARE
    v_vendas numeric;
    v_cmv numeric;
    v_esto_ini numeric;
    v_esto_fim numeric;
    v_dev_vend numeric;
    v_dev_forn numeric;
    v_loja2 text := lpad(p_loja::text, 2, '0');
    t record;
    v_valor numeric;
BEGIN
    IF p_chave IS NULL OR p_chave !~ '^[0-9A-Za-z]{8}$' THEN
        RETURN 'Chave da DRE inválida';
    END IF;
    IF p_ini IS NULL OR p_fim IS NULL OR p_ini !~ '^[0-9]{6}$' OR p_fim !~ '^[0-9]{6}$' OR p_ini > p_fim THEN
        RETURN 'Período da DRE inválido';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dre_pai WHERE id_dre = p_dre) THEN
        RETURN 'DRE ' || coalesce(p_dre::text, '') || ' não encontrada';
    END IF;
    IF EXISTS (SELECT 1 FROM dre_trab WHERE id_trab LIKE p_chave || '%') THEN
        RETURN 'Chave ' || p_chave || ' já em uso';
    END IF;

    SELECT coalesce(sum(val_vend), 0), coalesce(sum(custmed * qtd_unid), 0) INTO v_vendas, v_cmv
      FROM vendas WHERE id_loja = p_loja AND dat_vend >= p_ini AND dat_vend <= p_fim;
    SELECT coalesce(sum(custunit * qtest), 0) INTO v_esto_ini FROM prod_estatico
     WHERE id_loja = p_loja AND dat_fim = p_ini;
    SELECT coalesce(sum(custunit * qtest), 0) INTO v_esto_fim FROM prod_estatico
     WHERE id_loja = p_loja AND dat_fim = p_fim;
    SELECT coalesce(sum(vltotal) FILTER (WHERE tipo_nf = 'd'), 0), coalesce(sum(vltotal) FILTER (WHERE tipo_nf = 'D'), 0)
      INTO v_dev_vend, v_dev_forn
      FROM nota WHERE loja = v_loja2 AND emissao >= p_ini AND emissao <= p_fim AND tipo_nf IN ('d', 'D');

    -- categories and system variables
    INSERT INTO dre_trab (id_trab, chave, desc1, oper, tipo, valor)
    SELECT p_chave || f.id_dre_f, f.chave, f.desc2, f.oper, f.tipo,
           CASE
               WHEN f.tipo = 'C' THEN coalesce(m.total, 0)
               WHEN right(f.chave, 8) = 'ESTO_INI' THEN v_esto_ini
               WHEN right(f.chave, 8) = 'ESTO_FIM' THEN v_esto_fim
               WHEN right(f.chave, 8) = 'DEV_VEND' THEN v_dev_vend
               WHEN right(f.chave, 8) = 'DEV_FORN' THEN v_dev_forn
               WHEN right(f.chave, 6) = 'VENDAS' THEN v_vendas
               WHEN right(f.chave, 3) = 'CMV' THEN v_cmv
               ELSE 0
           END
      FROM dre_filho f
      LEFT JOIN (SELECT desprec, tipo, sum(valor) AS total FROM bco_extrato
                  WHERE idloja = p_loja AND datamov >= p_ini AND datamov <= p_fim AND tipo IN ('P', 'R')
                  GROUP BY desprec, tipo) m
        ON f.tipo = 'C' AND m.desprec = right(f.chave, 8) AND m.tipo = CASE f.oper WHEN 'D' THEN 'P' ELSE 'R' END
     WHERE f.id_dre_fk = p_dre AND f.tipo IN ('C', 'V');

    -- subtitles: the sum of their lines
    INSERT INTO dre_trab (id_trab, chave, desc1, oper, tipo, valor)
    SELECT p_chave || f.id_dre_f, rtrim(f.chave, '.'), f.desc1, 'S', f.tipo,
           coalesce((SELECT sum(d.valor) FROM dre_trab d
                      WHERE d.id_trab LIKE p_chave || '%' AND d.tipo IN ('C', 'V')
                        AND dre_dono(d.chave, d.tipo) = rtrim(f.chave, '.')), 0)
      FROM dre_filho f WHERE f.id_dre_fk = p_dre AND f.oper = 'S';

    -- titles in order: their subtitles, their own variable and their formula terms over the titles above
    FOR t IN SELECT f.id_dre_f, rtrim(f.chave, '.') AS chave, f.desc1, f.tipo FROM dre_filho f
              WHERE f.id_dre_fk = p_dre AND f.oper = 'T' ORDER BY f.chave COLLATE "C", f.id_dre_f LOOP
        INSERT INTO dre_trab (id_trab, chave, desc1, oper, tipo, valor)
        SELECT p_chave || f.id_dre_f, f.chave, f.desc2, f.oper, f.tipo,
               CASE f.oper WHEN '-' THEN -1 ELSE 1 END *
               coalesce((SELECT x.valor FROM dre_trab x WHERE x.id_trab LIKE p_chave || '%' AND x.oper = 'T'
                            AND x.chave = right(f.chave, 2) LIMIT 1), 0)
          FROM dre_filho f
         WHERE f.id_dre_fk = p_dre AND f.tipo = 'F' AND dre_dono(f.chave, 'F') = t.chave;
        SELECT coalesce(sum(d.valor), 0) INTO v_valor FROM dre_trab d
         WHERE d.id_trab LIKE p_chave || '%'
           AND ((d.oper = 'S' AND d.chave LIKE t.chave || '.%')
                OR (d.tipo IN ('V', 'F') AND coalesce(d.oper, '') NOT IN ('T', 'S')
                    AND dre_dono(d.chave, d.tipo) = t.chave));
        INSERT INTO dre_trab (id_trab, chave, desc1, oper, tipo, valor)
        VALUES (p_chave || t.id_dre_f, t.chave, t.desc1, 'T', t.tipo, v_valor);
    END LOOP;
    RETURN 'OK';
EXCEPTION
    WHEN OTHERS THEN
        RETURN texto_erro(SQLSTATE, SQLERRM);
END
$$;
