-- Stock moves with the end of day and with the store's own notes. Each own-note item records what it moved.
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM information_schema.columns
                    WHERE table_schema = current_schema() AND table_name = 'nota_items'
                      AND column_name = 'qtd_estoque') THEN
        ALTER TABLE nota_items ADD COLUMN qtd_estoque numeric(18,4);
    END IF;
END
$$;

-- Days closed before did not lower the stock, which the stores counted as it was: their sales count as taken, so
-- closing the latest of them again lowers the stock only by what a new reception changes. Open days start at none.
UPDATE vendas
   SET qtd_atu = CASE WHEN coalesce(dat_atu, ' ') <> ' ' THEN coalesce(qtd_unid, 0) END
 WHERE qtd_atu IS DISTINCT FROM CASE WHEN coalesce(dat_atu, ' ') <> ' ' THEN coalesce(qtd_unid, 0) END;
