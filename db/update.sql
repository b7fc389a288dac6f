-- Brings a database made by an older version of the program up to the current schema. Safe to run again;
-- scripts/run.sh runs it at every start. Run as the database's owner or a superuser:
--   psql -v ON_ERROR_STOP=1 -d <database> -f db/update.sql

\set ON_ERROR_STOP 1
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
-- and the reception's function that relies on it
\ir functions/ins_tef_001.sql
-- and the login functions that take the new password form
\ir functions/sel_usuario_lojas_componentes_001.sql
\ir functions/ins_usuario_loja_001.sql
