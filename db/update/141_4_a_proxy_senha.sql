-- The NF-e proxy password was kept in clear; it is now kept scrambled, as the program scrambles it (TDataModulo1::
-- EncryptSTR: each character's place in the base alphabet gives the character at that place of the odd- or
-- even-position alphabet). The column's comment tells the stored form, so the conversion runs once. A clear value
-- holding a character the scrambled form cannot hold is left as it is: the program reads such a value as clear.
DO $$
DECLARE
    base  CONSTANT text := 'ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-_@#$%&';
    impar CONSTANT text := 'RA_gt8P2b-SIim1QYoZvdl#f7wX.WcOUyMN3s5qGK@&ahCkux%zHB4pDj0TF$69VeEJrnL';
    par   CONSTANT text := 'jC.xiKDENz98GnkRfsSVw0IYtM7cJBhbdHe_&1@q$2m6#F3P4yvTOZ5olQp-UgAXLuWr%a';
BEGIN
    IF col_description('conf_nfe'::regclass, (SELECT attnum FROM pg_attribute
                                              WHERE attrelid = 'conf_nfe'::regclass AND attname = 'pass'))
       IS DISTINCT FROM 'proxy password, scrambled' THEN
        UPDATE conf_nfe c
        SET pass = (SELECT string_agg(substr(CASE WHEN i % 2 = 1 THEN impar ELSE par END,
                                             strpos(base, substr(c.pass, i, 1)), 1), '' ORDER BY i)
                    FROM generate_series(1, length(c.pass)) AS i)
        WHERE btrim(c.pass) <> ''
          AND NOT EXISTS (SELECT 1 FROM generate_series(1, length(c.pass)) AS i
                          WHERE strpos(base, substr(c.pass, i, 1)) = 0);
        COMMENT ON COLUMN conf_nfe.pass IS 'proxy password, scrambled';
    END IF;
END
$$;
