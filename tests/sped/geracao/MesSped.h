#pragma once

#include "GeraSped.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "sped/geracao/itens/frm_ItensSped.h"
#include "support/ConfereNFe.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace testsupport
{
inline const QString K501 = QStringLiteral("35250312345678000195650010000005011425405051");
inline const QString K502 = QStringLiteral("35250312345678000195650010000005021425405059");
inline const QString K55 = QStringLiteral("35250312345678000195550010000009001425405053");

inline QString fixture(const QString &nome)
{
    return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/sped/") + nome;
}

// The month of store 01 (March 2025): received notes of two suppliers (one under Simples, on a paper note), a note
// the store issued, one bill of each kind typed in the bill window, the terminals' NFC-e folder with a
// cancellation, and the stock position of 31/03/2025.
class MesSped : public GeraSped
{
protected:
    QTemporaryDir xmls;

    void SetUp() override
    {
        GeraSped::SetUp();
        exec("DELETE FROM nota_items; DELETE FROM nota;"
             "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, endereco, numero, estado, cod_uf, cod_mun, "
             "tipo_id, crt, cd_despesa) VALUES "
             "('61000001000120', '110042490114', 'ENERGIA PAULISTA SA', 'AV E', '1', 'SP', '35', '50308', 'J', 2, "
             "'2010'), ('55000003000117', 'ISENTO', 'SERVICOS GERAIS ME', 'RUA S', '3', 'SP', '35', '50308', 'J', 0, "
             "'3020');"
             "UPDATE fornecclientes SET crt = 2, cd_despesa = '2010' WHERE id_cnpj = '11222333000181';"
             "INSERT INTO produtos (id_produto, descricao, unidade, cfop, ncm, cest, classificacao, espec_produto, "
             "cst_piscofins, perfil_fiscal) VALUES (2001, 'ENERGIA ELETRICA', 'KWH', '5253', '27160000', '', 0, 0, 0, "
             "7), "
             "(2002, 'ALUGUEL DA LOJA', 'UN', '5949', '00000000', '', 0, 0, 0, 7), "
             "(2003, 'SERVICO DE COMUNICACAO', 'UN', '5303', '00000000', '', 0, 0, 0, 7);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit) VALUES ('000000200101', 2001, 1, 0.85), "
             "('000000200201', 2002, 1, 1500), ('000000200301', 2003, 1, 0.6);"
             "DELETE FROM cfop;"
             "INSERT INTO cfop (id_cfop, desccfop) VALUES ('5253', 'ENERGIA'), ('5303', 'COMUNICACAO'), "
             "('5353', 'TRANSPORTE'), ('5949', 'OUTRA'), ('5933', 'SERVICO') ON CONFLICT DO NOTHING;"
             "INSERT INTO ncm (id_ncm, descncm) VALUES ('27160000', 'ENERGIA ELETRICA'), ('00000000', 'SERVICO') "
             "ON CONFLICT DO NOTHING;"
             "INSERT INTO servicos_tab421 (id_servico, desc_serv) VALUES ('17.01', 'Assessoria');");
        // an NF-e of a regular supplier: a full item, a reduced base, a substitution item; its total 0,02 above
        // the items
        notaRecebida("11222333000181", "000001234", "55", "35250311222333000181550010000012341000000013", "294.02",
                     {{"001", 1001, "10", "20", "00", "", "5102", "200", "18", "36", "0", "01"},
                      {"002", 1002, "5.5", "8", "20", "", "5102", "29.33", "18", "5.28", "33.33", "01"},
                      {"003", 1003, "4", "12.5", "60", "", "5405", "0", "0", "0", "0", "04"}});
        // a paper note of a Simples supplier kept as a CPF
        notaRecebida("00012345678909", "000000077", "01", "", "40",
                     {{"001", 1001, "2", "20", "", "102", "5102", "0", "0", "0", "0", "01"}});
        // a note the store issued: its FECP goes to the debits
        notaRecebida("12345678000195", "000000500", "55", "35250312345678000195550010000005001000000506", "45",
                     {{"001", 1003, "3", "12.5", "00", "", "5102", "45", "18", "8.1", "0", "01"}}, "1", "0.9");
        exec("UPDATE nota_items SET vprod = 45 WHERE nota = '000000500'"); // sold at 15,00 what cost 12,50
        // its recipient, as the number register keeps it when the note is issued
        exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, endereco, numero, estado, cod_uf, cod_mun, "
             "tipo_id) VALUES ('33444555000181', '110042490114', 'MERCADO BETA LTDA', 'RUA M', '9', 'SP', '35', "
             "'50308', 'J');"
             "INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_loja, cnpj_dest, status, chave) VALUES "
             "('01000000500001', 1, 500, 1, '12345678000195', '33444555000181', '100', "
             "'35250312345678000195550010000005001000000506');"
             // what the file requires of the registries: the accountant's e-mail, the goods account
             "UPDATE contador SET email = 'contador@escritorio.com.br';"
             "UPDATE contas_500 SET cc_merc = '1.1.3.01', pp_merc = '1.01.03.01.00', nvmerc = '4';");
        exec("INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit, custmed, custfisc) VALUES "
             "('000000100101250331', 1, '250331', 12.3456, 2.5, 2.4, 2.3), "
             "('000000100301250331', 1, '250331', 7, 10, 9, 8), "
             "('000000999901250331', 1, '250331', 3, 1, 1, 1)");
        for (const auto &[origem, nome] : {std::pair{K501, K501 + "-venda.xml"},
                                           {K501 + "-CAN", K501 + "-CAN.xml"},
                                           {K502, K502 + ".xml"},
                                           {K55, K55 + ".xml"}})
            ASSERT_TRUE(QFile::copy(fixture("nfce/NFCe" + origem + ".xml"), xmls.path() + "/" + nome));
        exec(QStringLiteral("DELETE FROM param_nfce; INSERT INTO param_nfce (id_param, tipo_busca, pref_suf, "
                            "tipo_pasta, pasta_busca) VALUES (1, 0, 35, 0, '%1')")
                 .arg(xmls.path()));
    }

    struct Item
    {
        const char *seq;
        int produto;
        const char *qtd, *custo, *cst, *csosn, *cfop, *vbc, *picms, *vicms, *redbc, *cstpis;
    };
    // The access keys of notes a test stores wrong on purpose (a key that names another issuer than the note's
    // partner): each is checked to be refused; every other key matches the note as stored.
    QSet<QString> chavesNegativas;

    // A note as the receipt stores it: its series the key's when it has one.
    void notaRecebida(const QString &cnpj, const QString &numero, const QString &modelo, const QString &chave,
                      const QString &total, std::initializer_list<Item> itens, const QString &tpnf = "0",
                      const QString &fecp = "0", const QString &loja = "01")
    {
        const QString serie = chave.size() == 44 ? chave.mid(22, 3) : QStringLiteral("001");
        if (!chave.isEmpty())
        {
            const QStringList recusas = recusasDoRegistro(chave, cnpj, modelo, serie, numero);
            if (chavesNegativas.contains(chave))
                EXPECT_NE(recusas, QStringList()) << chave.toStdString() << " is named a negative";
            else
                EXPECT_EQ(recusas, QStringList()) << chave.toStdString();
        }
        const QString id = cnpj.rightJustified(14, u'0') + numero + serie; // the note key's issuer in 14
        exec(QStringLiteral("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie, modelo, emissao, recebimento, "
                            "vltotal, vlprod, frete, desconto, seguro, base_icms, vl_icms, base_st, vl_st, ipi, pis, "
                            "cofins, chave_nfe, tipo_lanc, tipo_nf, inf_adic, encargos) VALUES ('%1', '%6', '%8', '%2', "
                            "'%3', '%9', '%4', '250305', '250310', %5, %5, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                            "nullif('%7', ''), 'N', 'N', '', 0)")
                 .arg(id, cnpj, numero, modelo, total, tpnf, chave, loja, serie));
        for (const Item &i : itens)
            exec(QStringLiteral("INSERT INTO nota_items (id_nfi, loja, cnpj, nota, serie, sequencia, recebimento, "
                                "id_prod, qtd_entrada, custunit, vprod, origem, cst, csosn, cfop, vbc, picms, vicms, "
                                "redbc, vbcst, picmsst, vicmsst, cstipi, vbcipi, pipi, vipi, cstpis, cbenef, "
                                "predbcst, fecpicms, pfecp, vbcpis, ppis, vpis, vbccofins, pcofins, vcofins) VALUES "
                                "('%1%2', '%17', '%3', '%4', '%18', '%2', '250310', %5, %6, %7, %6 * %7, '0', '%8', '%9', "
                                "'%10', %11, %12, %13, %14, 0, 0, 0, '99', 0, 0, 0, '%15', '', 0, %16, 0, %6 * %7, 1.65, "
                                "round(%6 * %7 * 0.0165, 2), %6 * %7, 7.6, round(%6 * %7 * 0.076, 2))")
                     .arg(id, i.seq, cnpj, numero)
                     .arg(i.produto)
                     .arg(i.qtd, i.custo, i.cst, i.csosn, i.cfop, i.vbc, i.picms, i.vicms, i.redbc)
                     .arg(i.cstpis, fecp, loja, serie));
    }

    // A bill typed in the bill window as the clerk types it, issued 05/03/2025 and received 10/03/2025.
    struct Conta
    {
        QString tipo, cnpj, nota, total, icms; // icms: 18 % of the total, or empty
        int produto = 0;                       // 0: a service
        QString cst = "00";
    };
    void digita(const Conta &c)
    {
        using W = TfrmItensSped;
        W w(raiz(), this->meios());
        w.show();
        QChar k(13);
        w.edt_CnpjFab->setText(c.cnpj);
        w.edt_CnpjFabKeyPress(w.edt_CnpjFab, k);
        w.edt_Nota->setText(c.nota);
        w.RotZer(w.edt_Nota);
        w.edt_Serie->setText("1");
        w.edt_SerieKeyPress(w.edt_Serie, k);
        w.edt_TipoNota->setText(c.tipo);
        w.edt_TipoNotaKeyPress(w.edt_TipoNota, k);
        w.edt_Emissao->setText("050325");
        w.edt_EmissaoKeyPress(w.edt_Emissao, k);
        w.edt_Recebimento->setText("100325");
        w.edt_EmissaoKeyPress(w.edt_Recebimento, k);
        w.edt_BaseIcms->setText(c.icms.isEmpty() ? "0" : c.total);
        w.edt_ValIcms->setText(c.icms.isEmpty() ? "0" : c.icms);
        w.edt_Encargos->setText("0");
        w.edt_TotalNota->setText(c.total);
        const QString total = c.total;
        dialogs.answerModal(
            [total](QDialog *d)
            {
                auto *p = static_cast<TfrmParcelamento *>(d);
                p->StringGrid->setCells(0, 1, "01");
                p->StringGrid->setCells(1, 1, "10/04/2025");
                p->StringGrid->setCells(2, 1, total);
                p->cbCondicao->setCurrentIndex(2);
                return 1;
            });
        w.cmb_PgKeyPress(w.cmb_Pg, k);
        w.ColorButton1Click();
        if (c.produto == 0)
        {
            w.cmb_Servico->setCurrentIndex(0);
            w.edt_Iss->setText("25,00");
            w.edt_Cfop->setText("5933");
            w.edt_Qtde->setText("1");
            w.edt_Bicms->setText("0");
            w.edt_VlIcms->setText("0");
        }
        else
        {
            w.edt_IdProd->setText(QString::number(c.produto));
            w.edt_IdProdKeyPress(w.edt_IdProd, k);
            w.edt_Qtde->setText("100");
            w.edt_PerIcms->setText(c.icms.isEmpty() ? "0" : "18,00");
            w.edt_TotItemKeyPress(w.edt_TotItem, k);
        }
        w.edt_Origem->setText("0");
        w.edt_Cst->setText(c.cst);
        w.edt_perpis->setText("0");
        w.edt_TotItemKeyPress(w.edt_perpis, k);
        w.edt_percofins->setText("0");
        w.edt_TotItemKeyPress(w.edt_percofins, k);
        dialogs.clear();
        dialogs.answerYes();
        w.ColorButton2Click();
        ASSERT_EQ(dialogs.messages(), QStringList{"Gravação bem Sucedida"}) << c.tipo.toStdString();
    }

    // `comunicacao`: the product of the communication bills.
    void contas(int comunicacao = 2001)
    {
        const QString e = "61000001000120";
        digita({"1", e, "101", "100,00", "18,00", 2001});                   // energy, C500
        digita({"2", e, "102", "80,00", "", 2002, "41"});                   // transport: no register takes it
        digita({"3", e, "103", "60,00", "", comunicacao, "41"});                   // communication, D500
        digita({"4", e, "104", "120,00", "21,60", comunicacao});                   // telecommunication, D500
        digita({"5", e, "105", "50,00", "", 2001, "41"});                   // gas, C500
        digita({"6", e, "106", "40,00", "", 2001, "41"});                   // water, C500
        digita({"7", "11222333000181", "107", "1.500,00", "", 2002, "41"}); // rent, C100
        digita({"8", "55000003000117", "108", "500,00", "", 0, "102"});     // service, C100 with its ISS
    }

    static QByteArray le(const QString &caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// The fields of each register of an EFD-Contribuições file (register name included), from the layout of the file's
// version 006.
inline const QHash<QString, int> &camposEpc()
{
    static const QHash<QString, int> t = {
        {"0000", 14}, {"0001", 2},  {"0100", 14}, {"0110", 5},  {"0140", 9},  {"0150", 13}, {"0190", 3},  {"0200", 12},
        {"0450", 3},  {"0500", 9},  {"0990", 2},  {"A001", 2},  {"A010", 2},  {"A100", 21}, {"A170", 18}, {"A990", 2},
        {"C001", 2},  {"C010", 3},  {"C100", 29}, {"C170", 37}, {"C175", 18}, {"C500", 15}, {"C501", 8},  {"C505", 8},
        {"C990", 2},  {"D001", 2},  {"D010", 2},  {"D500", 22}, {"D501", 8},  {"D505", 8},  {"D990", 2},  {"F001", 2},
        {"F010", 2},  {"F100", 19}, {"F990", 2},  {"M001", 2},  {"M100", 15}, {"M105", 10}, {"M110", 7},  {"M200", 13}, {"M205", 4},
        {"M210", 16}, {"M400", 5},  {"M410", 5},  {"M500", 15}, {"M505", 10}, {"M510", 7},  {"M600", 13}, {"M605", 4},  {"M610", 16},
        {"M800", 5},  {"M810", 5},  {"M990", 2},  {"P001", 2},  {"P990", 2},  {"1001", 2},  {"1990", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},
        {"9999", 2}};
    return t;
}

// Every line opens and closes with "|" and has its register's field count (register name included); each block's
// closing counts its lines, 9900 counts every register and itself, 9990 and 9999 hold.
inline void confereLinhas(const QByteArray &arquivo, const QHash<QString, int> &camposPorRegistro)
{
    const QList<QByteArray> linhas = arquivo.endsWith("\r\n") ? arquivo.chopped(2).split('\n') : arquivo.split('\n');
    QHash<QString, int> porRegistro, porBloco;
    for (QByteArray l : linhas)
    {
        if (l.endsWith('\r'))
            l.chop(1);
        ASSERT_TRUE(l.startsWith('|') && l.endsWith('|')) << l.toStdString();
        const QList<QByteArray> campos = l.mid(1, l.size() - 2).split('|');
        const QString reg = QString::fromLatin1(campos[0]);
        ASSERT_TRUE(camposPorRegistro.contains(reg)) << l.toStdString();
        EXPECT_EQ(campos.size(), camposPorRegistro[reg]) << l.toStdString();
        ++porRegistro[reg];
        ++porBloco[reg.left(1)];
        if (reg.endsWith("990") && reg != "9990")
        {
            EXPECT_EQ(campos[1].toInt(), porBloco[reg.left(1)]) << l.toStdString();
        }
        if (reg == "9990")
        {
            EXPECT_EQ(campos[1].toInt(), porBloco["9"] + 1); // 9999 included
        }
        if (reg == "9999")
        {
            EXPECT_EQ(campos[1].toInt(), linhas.size());
        }
    }
    for (const QByteArray &l : linhas)
        if (l.startsWith("|9900|"))
        {
            const QList<QByteArray> c = l.split('|');
            EXPECT_EQ(c[3].toInt(), porRegistro[QString::fromLatin1(c[2])]) << l.toStdString();
        }
    EXPECT_EQ(porRegistro["9900"], porRegistro.size());
}

// Writes the file where VELQUOR_GRAVA_SPED says, to review a changed fixture: into that folder under the fixture's
// name when it names a folder.
inline void gravaSePedido(const QByteArray &arquivo, const QString &nome = QString())
{
    if (!qEnvironmentVariableIsSet("VELQUOR_GRAVA_SPED"))
        return;
    const QString destino = qEnvironmentVariable("VELQUOR_GRAVA_SPED");
    QFile f(QFileInfo(destino).isDir() && !nome.isEmpty() ? destino + u'/' + nome : destino);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(arquivo);
}
} // namespace testsupport
