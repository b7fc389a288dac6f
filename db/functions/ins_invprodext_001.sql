-- Collector counts into the stores' product rows. The list holds pairs "id_prodext|quantity" ("." decimals, at
-- most 500 pairs). tipo "0" overwrites the counted quantity, "1" adds to it; a key repeated in one list counts
-- once per occurrence, as if the pairs were applied in order. The whole list is refused (an error, nothing
-- written) when a key names no store row or a quantity is no number. Answers "Ok".
CREATE OR REPLACE FUNCTION ins_invprodext_001(tipo text, tpinv text, dtinv text, hrinv text, tripa text,
                                              OUT retorno text)
LANGUAGE plpgsql AS $$
DECLARE
    campos text[];
    n integer;
    falta text;
    ruim integer;
BEGIN
    IF coalesce(tipo, '') NOT IN ('0', '1') THEN
        RAISE EXCEPTION 'Tipo de gravação inválido: %', coalesce(tipo, '');
    END IF;
    IF tpinv IS NOT NULL AND tpinv NOT IN ('1', '2', '3') THEN
        RAISE EXCEPTION 'Tipo de inventário inválido: %', tpinv;
    END IF;
    IF tpinv IS NOT NULL THEN
        PERFORM confere_tamanho('prodext', jsonb_build_object('dataimp', dtinv, 'horaimp', hrinv));
    END IF;
    campos := CASE WHEN coalesce(tripa, '') = '' THEN ARRAY[]::text[] ELSE string_to_array(tripa, '|') END;
    n := cardinality(campos);
    IF n % 2 <> 0 THEN
        RAISE EXCEPTION 'Lista de contagens incompleta: % campos', n;
    END IF;
    IF n > 1000 THEN
        RAISE EXCEPTION 'Lista de contagens com % pares, máximo 500', n / 2;
    END IF;
    SELECT min(i) INTO ruim FROM generate_series(1, n / 2) i
    WHERE campos[2 * i] !~ '^-?[0-9]{1,13}(\.[0-9]{1,4})?$';
    IF ruim IS NOT NULL THEN
        RAISE EXCEPTION 'Quantidade ilegível "%" no par %', campos[2 * ruim], ruim;
    END IF;
    SELECT min(campos[2 * i - 1]) INTO falta FROM generate_series(1, n / 2) i
    WHERE NOT EXISTS (SELECT 1 FROM prodext x WHERE x.id_prodext = campos[2 * i - 1]);
    IF falta IS NOT NULL THEN
        RAISE EXCEPTION 'Produto da loja não cadastrado: %', falta;
    END IF;
    -- the listed rows in product order, as every writer of stock takes them
    PERFORM trava_estoque(array_agg(x.id_loja), array_agg(x.id_prod)) FROM prodext x
     WHERE x.id_prodext IN (SELECT campos[2 * i - 1] FROM generate_series(1, n / 2) i);
    UPDATE prodext x
    SET fl_inv = '1',
        qtd_inv = CASE WHEN tipo = '1' THEN coalesce(x.qtd_inv, 0) + s.soma ELSE s.ultima END,
        situacao = coalesce(tpinv, x.situacao),
        dataimp = CASE WHEN tpinv IS NULL THEN x.dataimp ELSE dtinv END,
        horaimp = CASE WHEN tpinv IS NULL THEN x.horaimp ELSE hrinv END
    FROM (SELECT campos[2 * i - 1] AS chave, sum(campos[2 * i]::numeric) AS soma,
                 (array_agg(campos[2 * i]::numeric ORDER BY i DESC))[1] AS ultima
          FROM generate_series(1, n / 2) i GROUP BY 1) s
    WHERE x.id_prodext = s.chave;
    retorno := 'Ok';
END
$$;

-- The delimited import's form: overwrite or add, nothing else recorded.
CREATE OR REPLACE FUNCTION ins_invprodext_001(tipo text, tripa text, OUT retorno text)
LANGUAGE sql AS $$
    SELECT ins_invprodext_001(tipo, NULL, NULL, NULL, tripa);
$$;
