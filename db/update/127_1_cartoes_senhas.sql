-- User passwords are kept in a longer, salted form.
ALTER TABLE usuarios ALTER COLUMN senha TYPE varchar(128);

-- Card transactions got their natural key: of rows stored more than once, one is kept.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_constraint WHERE conname = 'cartaoanalitico_chave'
                   AND conrelid = 'cartaoanalitico'::regclass) THEN
        LOCK TABLE cartaoanalitico IN EXCLUSIVE MODE;
        DELETE FROM cartaoanalitico a
        USING cartaoanalitico b
        WHERE a.ctid > b.ctid
          AND a.id_lj IS NOT DISTINCT FROM b.id_lj AND a.data_efe IS NOT DISTINCT FROM b.data_efe
          AND a.pdv IS NOT DISTINCT FROM b.pdv AND a.nota IS NOT DISTINCT FROM b.nota
          AND a.nsu IS NOT DISTINCT FROM b.nsu AND a.autorizacao IS NOT DISTINCT FROM b.autorizacao;
        ALTER TABLE cartaoanalitico ADD CONSTRAINT cartaoanalitico_chave
            UNIQUE NULLS NOT DISTINCT (id_lj, data_efe, pdv, nota, nsu, autorizacao);
    END IF;
END
$$;
