-- Error log: one row per caught database error.
CREATE TABLE Erros (
    data_erro   varchar(6),
    id_usuario  integer,
    hora_erro   text,
    chamada     text,
    erro        varchar(80)
);
