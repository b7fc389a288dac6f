-- The NFC-e file marker is part of a file name ("XML_NFCe", "xml", "0012"): a text, so that the prefix and suffix
-- modes can name real files and leading zeros stay. A stored number keeps its digits.
DO $$
BEGIN
    IF (SELECT data_type FROM information_schema.columns
         WHERE table_schema = current_schema() AND table_name = 'param_nfce' AND column_name = 'pref_suf')
       <> 'character varying' THEN
        ALTER TABLE param_nfce ALTER COLUMN pref_suf TYPE varchar(20) USING pref_suf::text;
    END IF;
END
$$;
