-- The emitter configuration's default row (the settings window would create the same row on an empty table).
INSERT INTO conf_nfe (ssllib, cryptlib, httplib, caminho, senha, numserie, atualizarxml, exibeerschema,
                      formatoalerta, formaemissao, modelodf, versaodf, retiraacento, salvar, pathsalvar,
                      pathschemas, ambiente, visualizar, salvarsoap, ajustaraut, aguardar, tentativas, intervalo,
                      timeout, sssltype, host, porta, user1, pass, salva2, pastamensal, emisspathnfe,
                      salvapathevento, separarporcnpj, pathnfe, ssl, tipodanfe, logomarca, xmlsignlib, tipreg)
VALUES (1, 1, 3, ' ', ' ', ' ', 1, 1,
        'TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.', 0, 0, 3, 1, 0, ' ',
        ' ', 0, 0, 0, 0, 200, 4, 200,
        5000, 0, ' ', ' ', ' ', ' ', 1, 1, 1,
        1, 0, ' ', 0, 0, ' ', 4, 8);

-- The NFC-e / update-folder parameter row read at login (id_param 1); the marker and folders are set in the
-- parameters window.
INSERT INTO param_nfce (tipo_busca, pref_suf, fuso_horario, tipo_pasta, pasta_busca, pasta_versao, id_param)
VALUES (0, NULL, 0, 0, '', '', 1);
