#pragma once

#include <QString>

// A composite product (1000) with two barcodes, two supplier codes, three stores and two items; a family member
// (1003) on one store; the two items (1001, 1002) on stores 1 and 2; a deactivated (1004) and an excluded (1005)
// product. Descriptions and names carry "|" and " * ".
inline QString produtoFixture()
{
    return QStringLiteral(R"SQL(
INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA CENTRO'), (3, 'LOJA | SUL');
INSERT INTO ncm VALUES ('19053100', 'BISCOITOS E BOLACHAS');
INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('11222333000181', 'FABRICA DOCE LTDA'),
    ('44555667000126', 'DISTRIBUIDORA * NORTE');
INSERT INTO categorias VALUES ('01.02.03.04', 'BISCOITOS', 35, 7.5);
INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms)
    VALUES (5, 'TRIBUTADO 18', 18, '00', 0, 2, 1);
INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec) VALUES ('01.002', 'MERCEARIA', 'BISCOITOS');
INSERT INTO produtos VALUES (1000, 'BISCOITO | RECHEADO * CHOC', '0000012', '0000034', '0000005',
    '00000120000034000000520', '1', '1', '1', '0', '', '', '01.02.03.04', '11222333000181', '260101', '260131',
    9.9, 12.5, 4, 1, 0, 1, '030', 0, '', 1, 1, 2.5, 2, 1, 10, 7, 'FRAGIL', 1, 4, '19053100', '1700100', 0, 5,
    'SP810001', '5102', 12, 3, 4, 18, 0, 18, 0, 35.5, 40, 0, 2, 1, 1, 0, '260201', '260228', 11, '4',
    'BISC RECHEADO', 4, 6, '', ' ', 'CX', 24, 0.25, 10, 5, 20, 20, 0.2, 0, 5, '00:30:00', 35, NULL, '261201',
    '261120', 3, 0);
INSERT INTO produtos (id_produto, descricao, familia, grupo_familia, venda_padrao, tipo_produto, peso_liq, ativo)
    VALUES (1001, 'FARINHA TRIGO', 'F1', '0', 5, 0, 1, 0),
           (1002, 'ACUCAR REFINADO', 'F2', '0', 4, 0, 0.5, NULL),
           (1003, 'BISCOITO RECHEADO MORANGO', '00000120000034000000520', '1', 12, 0, 0.2, 0),
           (1004, 'BISCOITO SALGADO', 'F4', '0', 6, 0, 0.2, 1),
           (1005, 'BISCOITO INTEGRAL', 'F5', '0', 7, 0, 0.2, 2);
INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, tam_atac, qtd_atac, desc_atac, ecommerce, tip_preco)
    VALUES ('07891234567895', 1000, 1, 0, 0, 1, 12, 5, 1, 0),
           ('17891234567892', 1000, 6, 0, 10, 0, 0, 0, 0, 1),
           ('07890000010047', 1004, 1, 0, 0, 0, 0, 0, 0, 0),
           ('07890000010054', 1005, 1, 0, 0, 0, 0, 0, 0, 0);
INSERT INTO fornec_codigos (id_chave, id_prod, cnpj, cod_fornec) VALUES (1, 1000, '44555667000126', 'BR-778'),
    (2, 1000, '11222333000181', 'FD 12');
INSERT INTO composto (id_composto, id_prodbase, id_proditem, qtde, nivel, tipo, venda)
    VALUES (1, 1000, 1001, 0.6, '1', 0, 0), (2, 1000, 1002, 0.4, '1', 0, 0);
INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit, ult_venda, ult_compra, abc, qtest, ativo,
                     custimpo, custmed, custfisc, media_dia, minimo, localizacao, desc_gondola, comp_gond, rua, lado)
    VALUES ('000000100003', 1000, 3, 12, 10, '', '', 'C', 0, 2, 0, 0, 0, 0, 0, 0, '', 0, '', 0),
           ('000000100001', 1000, 1, 12.5, 9, '261201', '261120', 'A', 40, 0, 9.2, 9.1, 8.8, 1.25, 6, 2,
            'BISC | CHOC', 1.2, 'RUA 4', 1),
           ('000000100002', 1000, 2, 13, 9.5, '', '261101', 'B', 3.5, 1, 0, 0, 0, 0, 0, 0, '', 0, '', 0),
           ('000000100101', 1001, 1, 5, 4.2, '', '', '', 50, 0, 0, 0, 0, 0, 0, 0, '', 0, '', 0),
           ('000000100102', 1001, 2, 5, 4.5, '', '', '', 8, 0, 0, 0, 0, 0, 0, 0, '', 0, '', 0),
           ('000000100201', 1002, 1, 4, 3, '', '', '', 30, 0, 0, 0, 0, 0, 0, 0, '', 0, '', 0),
           ('000000100202', 1002, 2, 4, 3.1, '', '', '', 1, 0, 0, 0, 0, 0, 0, 0, '', 0, '', 0),
           ('000000100301', 1003, 1, 12, 10, '', '', '', 7, 0, 0, 0, 0, 0, 0, 0, '', 0, '', 0);
INSERT INTO ecommerce (id_prod_fk, desc_com, desc_img, desc_det, dat_alt_img, id_depsec, dat_alt, dat_exp, hora_exp)
    VALUES (1000, 'BISCOITO CHOC', 'bisc.jpg', 'Crocante | doce', '261201', '01.002', '261201', ' ', ' ');
)SQL");
}
