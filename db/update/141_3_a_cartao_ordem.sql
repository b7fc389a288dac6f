-- Two card payments of one coupon with blank NSU and authorisation were one row under the old key: the key now
-- also holds the card, the amount and the order of payments alike in all of these. Rows stored under the old key
-- are unique under the new one.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                   WHERE table_schema = current_schema() AND table_name = 'cartaoanalitico'
                     AND column_name = 'ordem') THEN
        ALTER TABLE cartaoanalitico ADD COLUMN ordem integer NOT NULL DEFAULT 1;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'cartaoanalitico_chave'
                   AND conrelid = 'cartaoanalitico'::regclass
                   AND pg_get_constraintdef(oid) = 'UNIQUE NULLS NOT DISTINCT (id_lj, data_efe, pdv, nota, nsu, '
                                                   'autorizacao, cartao, valor, ordem)') THEN
        ALTER TABLE cartaoanalitico DROP CONSTRAINT IF EXISTS cartaoanalitico_chave;
        ALTER TABLE cartaoanalitico ADD CONSTRAINT cartaoanalitico_chave
            UNIQUE NULLS NOT DISTINCT (id_lj, data_efe, pdv, nota, nsu, autorizacao, cartao, valor, ordem);
    END IF;
END
$$;
