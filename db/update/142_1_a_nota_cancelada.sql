-- The store's own notes cancelled at the authority, kept for the month files after the note itself is removed.
CREATE TABLE IF NOT EXISTS nota_cancelada (
    id_nf        varchar(26) PRIMARY KEY,
    loja         varchar(2),
    tpnf         varchar(1),
    cnpj         varchar(14),
    nota         varchar(9),
    serie        varchar(3),
    modelo       varchar(2),
    emissao      varchar(6),
    recebimento  varchar(6),
    chave_nfe    varchar(44),
    cancelamento varchar(6)
);
CREATE INDEX IF NOT EXISTS nota_cancelada_loja_recebimento ON nota_cancelada (loja, recebimento);
