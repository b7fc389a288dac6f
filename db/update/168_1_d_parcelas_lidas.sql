-- The installments alteration without the installments the window read goes, so that no caller replaces what
-- another workstation changed meanwhile. A database that never had it is left as it is.
SET LOCAL client_min_messages = warning;
DROP FUNCTION IF EXISTS alt_parcelas_001(text, text, text, text);
