-- One write-off of a damage/exchange registration: the registration is locked, its stored quantity taken as the
-- initial quantity, the write-off row added and qt_foi_trocado raised, all in one transaction. Answers "Ok", or why
-- nothing was written (a write-off not above zero or above what remains, an unknown registration).
CREATE OR REPLACE FUNCTION ins_avariastrocasbaixa_001(
    quantidade text, baixa text, datacad text, horacad text, usuario text, idavtrforn text, id_lojap integer,
    OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    reg avariastrocasfornec%ROWTYPE;
    valor numeric;
    resta numeric;
BEGIN
    retorno := texto_tamanho('avariastrocasbaixas', jsonb_build_object('data_cad', datacad, 'hora_cad', horacad));
    IF retorno IS NOT NULL THEN
        RETURN;
    END IF;
    IF coalesce(baixa, '') !~ '^\s*-?[0-9]+(\.[0-9]+)?\s*$' THEN
        retorno := 'Informe uma quantidade válida.';
        RETURN;
    END IF;
    valor := btrim(baixa)::numeric;
    IF valor <= 0 THEN
        retorno := 'Informe uma quantidade válida.';
        RETURN;
    END IF;
    IF coalesce(idavtrforn, '') !~ '^\s*[0-9]{1,9}\s*$' THEN
        retorno := 'Registro de avaria/troca não encontrado.';
        RETURN;
    END IF;
    SELECT * INTO reg FROM avariastrocasfornec
    WHERE id_avariastrocasfornec = btrim(idavtrforn)::integer FOR UPDATE;
    IF NOT FOUND THEN
        retorno := 'Registro de avaria/troca não encontrado.';
        RETURN;
    END IF;
    resta := coalesce(reg.quantidade, 0) - coalesce(reg.qt_foi_trocado, 0);
    IF valor > resta THEN
        retorno := 'Baixa maior que a quantidade restante: ' || replace(trim_scale(resta)::text, '.', ',');
        RETURN;
    END IF;
    INSERT INTO avariastrocasbaixas (quant_inicial, baixas, data_cad, hora_cad, id_usuario_fk,
                                     id_avariastrocasfornec_fk)
    VALUES (reg.quantidade, valor, datacad, horacad, CASE WHEN btrim(usuario) ~ '^[0-9]{1,9}$' THEN btrim(usuario)::integer END,
            reg.id_avariastrocasfornec);
    UPDATE avariastrocasfornec SET qt_foi_trocado = coalesce(qt_foi_trocado, 0) + valor
    WHERE id_avariastrocasfornec = reg.id_avariastrocasfornec;
    retorno := 'Ok';
END
$$;
