#include "MesSped.h"
#include "RegrasSped.h"
#include "platform/sys/Relogio.h"
#include "sped/txt/SpedPasta.h"

#include <QDir>

namespace
{
class SpedFiscalMes : public testsupport::MesSped
{
protected:
    std::unique_ptr<TfrmGeraSpedFiscal> roda(int documentosEmMemoria = 1000)
    {
        auto w = abre<TfrmGeraSpedFiscal>();
        w->documentosEmMemoria = documentosEmMemoria;
        escolhe(*w);
        w->cb_GeraInv->setCurrentIndex(1);
        w->edt_DatInv->setText("310325");
        QChar k(13);
        w->edt_DatInvKeyPress(w->edt_DatInv, k);
        dialogs.clear();
        dialogs.answerYes();
        w->Btc3Click();
        return w;
    }
};

// The fields of each register of the file (register name included), from the guide's tables.
const QHash<QString, int> &camposPorRegistro()
{
    static const QHash<QString, int> t = {
        {"0000", 15}, {"0001", 2},  {"0005", 10}, {"0100", 14}, {"0150", 13}, {"0190", 3},  {"0200", 13}, {"0220", 4},
        {"0460", 3},  {"0990", 2},  {"B001", 2},  {"B990", 2},  {"C001", 2},  {"C100", 29}, {"C170", 38}, {"C190", 12},
        {"C195", 3},  {"C500", 40}, {"C590", 11}, {"C990", 2},  {"D001", 2},  {"D500", 24}, {"D590", 11}, {"D990", 2},
        {"E001", 2},  {"E100", 3},  {"E110", 15}, {"E111", 4},  {"E116", 10}, {"E990", 2},  {"G001", 2},  {"G990", 2},
        {"H001", 2},  {"H005", 4},  {"H010", 11}, {"H990", 2},  {"K001", 2},  {"K010", 2},  {"K100", 3},  {"K200", 6},
        {"K990", 2},  {"1001", 2},  {"1010", 14}, {"1990", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},  {"9999", 2}};
    return t;
}

// The month run through the window gives the reviewed file byte for byte, and the same status lines and findings,
// whether block C's documents stay in memory or all but the last go ahead to the side file as they are made; each
// line has its register's field count, each block's closing counts its lines, block 9 counts every register and the
// file's lines.
TEST_F(SpedFiscalMes, ArquivoDoMes)
{
    const relogio::Fixo fixo{QDateTime(QDate(2025, 4, 10), QTime(9, 30))}; // the log's reading times
    contas();
    const QString arquivo = sped::pastaSped() + "SpedFiscal_Março-2025_12345678000195.Txt";
    QByteArray gerado;
    QString memo;
    for (const int emMemoria : {1000, 1})
    {
        SCOPED_TRACE(emMemoria);
        QFile::remove(arquivo);
        auto w = roda(emMemoria);
        EXPECT_EQ(dialogs.messages(), (QStringList{"Fim de Processamento", "ATENÇÃO: Saldo a Transportar 60,98"}));
        EXPECT_TRUE(w->memoTXT->toPlainText().contains("Conta não levada ao Sped Fiscal: NF 000000102 Série 001, "
                                                       "Cnpj 61000001000120, Modelo 07, Registro D100"));
        gerado = le(arquivo);
        ASSERT_FALSE(gerado.isEmpty());
        if (emMemoria == 1000)
            testsupport::gravaSePedido(gerado, "efd_mes_fiscal.txt");
        EXPECT_EQ(QString::fromLatin1(gerado), QString::fromLatin1(le(testsupport::fixture("efd_mes_fiscal.txt"))));
        if (memo.isNull())
            memo = w->memoTXT->toPlainText();
        else
            EXPECT_EQ(w->memoTXT->toPlainText(), memo);
    }

    testsupport::confereLinhas(gerado, camposPorRegistro());
    const auto regs = testsupport::registros(gerado);
    testsupport::conferePartesEItens(regs, {{"C170", 2}, {"H010", 1}, {"K200", 2}});
    testsupport::confereIcms(regs);
}

// A CST that is no number stops the run with the read's texts and the note it was on; no file is written.
TEST_F(SpedFiscalMes, CstInvalidoPara)
{
    exec("UPDATE nota_items SET cstpis = 'X1' WHERE nota = '000000077'");
    const QString arquivo = sped::pastaSped() + "SpedFiscal_Março-2025_12345678000195.Txt";
    QFile::remove(arquivo);
    auto w = roda();
    EXPECT_EQ(textos().mid(1),
              (QStringList{"Erro de Leitura 2 C100 Cheque a Internet/Firewall, por Favor / Erro Lendo Tabela",
                           "Nota 000000077 Serie 001 / ERP Velquor",
                           "'X1' não é um número inteiro válido / Erro Lendo Tabela",
                           "Problemas na Leitura/Geração Registro C100 C170, não podemos continuar / C100"}));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(w->isVisible());
}

// A date that is no date stops the run the same way.
TEST_F(SpedFiscalMes, DataInvalidaPara)
{
    exec("UPDATE nota SET emissao = '251399' WHERE nota = '000001234'");
    auto w = roda();
    EXPECT_EQ(textos().value(3), "Data inválida no campo emissao: '251399' / Erro Lendo Tabela");
    EXPECT_EQ(textos().value(2), "Nota 000001234 Serie 001 / ERP Velquor");
}

// Block 0 lists only the items and units a register names: an item sold only on the store's own NF-e (which carries
// no C170 in this file) has no 0200, and with no item in kilograms left there is no 0190 KG.
TEST_F(SpedFiscalMes, SoItensEUnidadesReferenciados)
{
    exec("INSERT INTO produtos (id_produto, descricao, ncm, cest, classificacao, espec_produto, cst_piscofins, "
         "perfil_fiscal) VALUES (1004, 'CAFE MOIDO 250G', '09012100', '', 1, 0, 8, 7);"
         "UPDATE nota_items SET id_prod = 1004 WHERE nota = '000000500';"
         "UPDATE nota_items SET id_prod = 1001 WHERE id_prod = 1002");
    contas();
    roda();
    EXPECT_EQ(dialogs.messages().value(0), "Fim de Processamento");
    const auto regs = testsupport::registros(le(sped::pastaSped() + "SpedFiscal_Março-2025_12345678000195.Txt"));
    QStringList bloco0;
    for (const QStringList &r : regs)
        if (r[0] == "0190" || r[0] == "0200")
            bloco0 << r[0] + u'|' + r[1];
    EXPECT_EQ(bloco0, (QStringList{"0190|UN", "0200|00000000001001", "0200|00000000001003", "0200|00000000002002",
                                   "0200|00000000000000"}));
    testsupport::conferePartesEItens(regs, {{"C170", 2}, {"H010", 1}, {"K200", 2}});
}
// A received NF-e is a regular document (situation 00) whatever form its issuer's partner key takes: a CPF supplier
// is registered under its 11 digits while the access key holds it zero-padded to 14. A key whose issuer is another
// partner still gives situation 08.
TEST_F(SpedFiscalMes, EmitenteDaChaveEmQualquerForma)
{
    exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, endereco, numero, estado, cod_uf, cod_mun, "
         "tipo_id) VALUES ('52998224725', '', 'JOAO PRODUTOR', 'SITIO BOA VISTA', '1', 'SP', '35', '50308', '1')");
    notaRecebida("52998224725", "000000091", "55", "35250300052998224725559200000000911301949185", "40",
                 {{"001", 1001, "2", "20", "00", "", "5102", "40", "18", "7.2", "0", "01"}});
    // deliberately another partner's key
    chavesNegativas.insert("35250333444555000181550010000000921301949193");
    notaRecebida("11222333000181", "000000092", "55", "35250333444555000181550010000000921301949193", "40",
                 {{"001", 1001, "2", "20", "00", "", "5102", "40", "18", "7.2", "0", "01"}});
    contas();
    roda();
    EXPECT_EQ(dialogs.messages().value(0), "Fim de Processamento");
    QStringList situacoes;
    for (const QStringList &r :
         testsupport::registros(le(sped::pastaSped() + "SpedFiscal_Março-2025_12345678000195.Txt")))
        if (r[0] == "C100" && (r[7] == "000000091" || r[7] == "000000092"))
            situacoes << r[3] + u'|' + r[5] + u'|' + r[7];
    EXPECT_EQ(situacoes, (QStringList{"52998224725|00|000000091", "11222333000181|08|000000092"}));
}
} // namespace
