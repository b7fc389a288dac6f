-- The program's own login role: no superuser, owner of the database and of everything in its schema, so it has
-- exactly the rights the program uses (its statements, server functions and temporary tables) and no more.
-- Run as a superuser on the program's database:
--   psql -v app_user=<role> -v app_password_file=<file holding the password> -d <database> -f db/app-role.sql
-- Safe to run again: it also moves the objects of a database created before the role existed.

\set ON_ERROR_STOP 1
-- read from a file so the password never shows in a process list
\set app_password `cat :'app_password_file'`
SELECT NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = :'app_user') AS create_role \gset
\if :create_role
CREATE ROLE :"app_user" LOGIN;
\endif
ALTER ROLE :"app_user" LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOREPLICATION NOBYPASSRLS PASSWORD :'app_password';

SELECT set_config('velquor.app_user', :'app_user', false);
DO $$
DECLARE
    app text := current_setting('velquor.app_user');
    r record;
BEGIN
    EXECUTE format('ALTER DATABASE %I OWNER TO %I', current_database(), app);
    -- Tables, views and free sequences; a table takes its identity sequences along.
    FOR r IN
        SELECT c.oid::regclass AS obj, c.relkind
        FROM pg_class c
        JOIN pg_namespace n ON n.oid = c.relnamespace
        WHERE n.nspname = 'public'
          AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')
          AND c.relowner <> app::regrole
          AND NOT EXISTS (SELECT 1 FROM pg_depend d
                          WHERE d.classid = 'pg_class'::regclass AND d.objid = c.oid AND d.deptype IN ('a', 'i'))
    LOOP
        EXECUTE format('ALTER %s %s OWNER TO %I',
                       CASE r.relkind WHEN 'v' THEN 'VIEW' WHEN 'm' THEN 'MATERIALIZED VIEW'
                                      WHEN 'S' THEN 'SEQUENCE' WHEN 'f' THEN 'FOREIGN TABLE' ELSE 'TABLE' END,
                       r.obj, app);
    END LOOP;
    FOR r IN
        SELECT p.oid::regprocedure AS obj
        FROM pg_proc p
        JOIN pg_namespace n ON n.oid = p.pronamespace
        WHERE n.nspname = 'public' AND p.proowner <> app::regrole
    LOOP
        EXECUTE format('ALTER ROUTINE %s OWNER TO %I', r.obj, app);
    END LOOP;
END
$$;
