-- The two supported fiscal-revision integrations; no window adds or deletes them. None is in use until the
-- settings window chooses one (id_reservado3 of the first row).
INSERT INTO integracaofiscal (id, id_integrador, id_url, id_cliente, id_token, id_reservado1, id_reservado2,
                              id_reservado3)
VALUES (1, 'FGF', '', '', '', '', '', NULL),
       (2, 'Fiscal Mais', '', '', '', '', '', NULL);
