-- Fiscal revision: one row per outside integration ("FGF", "Fiscal Mais"); the first row's id_reservado3
-- names the integration in use.
CREATE TABLE integracaofiscal (
    id            integer PRIMARY KEY,
    id_integrador varchar(45),
    id_url        varchar(200),
    id_cliente    varchar(50),
    id_token      varchar(200),
    id_reservado1 varchar(100),
    id_reservado2 varchar(100),
    id_reservado3 integer,
    CONSTRAINT integracaofiscal_integrador_key UNIQUE (id_integrador)
);
