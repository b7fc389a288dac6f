#include "MesSped.h"
#include "sped/txt/SpedPasta.h"

#include <QDir>

namespace
{
class SpedPisMes : public testsupport::MesSped
{
protected:
    const QString arquivo = sped::pastaSped() + "SpedPisCofins_Março-2025_12345678000195.Txt";

    std::unique_ptr<TfrmGeraSpedPis> roda()
    {
        QFile::remove(arquivo);
        auto w = abre<TfrmGeraSpedPis>();
        escolhe(*w);
        dialogs.clear();
        dialogs.answerYes();
        w->Btc3Click();
        return w;
    }
};

// The fields of each register of the file (register name included), from the layout of the file's version 006.
const QHash<QString, int> &camposPorRegistro()
{
    static const QHash<QString, int> t = {
        {"0000", 14}, {"0001", 2},  {"0100", 14}, {"0110", 5},  {"0140", 9},  {"0150", 13}, {"0190", 3},  {"0200", 12},
        {"0450", 3},  {"0500", 9},  {"0990", 2},  {"A001", 2},  {"A010", 2},  {"A100", 21}, {"A170", 18}, {"A990", 2},
        {"C001", 2},  {"C010", 3},  {"C100", 29}, {"C170", 37}, {"C175", 18}, {"C500", 15}, {"C501", 8},  {"C505", 8},
        {"C990", 2},  {"D001", 2},  {"D010", 2},  {"D500", 22}, {"D501", 8},  {"D505", 8},  {"D990", 2},  {"F001", 2},
        {"F010", 2},  {"F100", 19}, {"F990", 2},  {"M001", 2},  {"M100", 15}, {"M105", 10}, {"M200", 13}, {"M205", 4},
        {"M210", 16}, {"M400", 5},  {"M410", 5},  {"M500", 15}, {"M505", 10}, {"M600", 13}, {"M605", 4},  {"M610", 16},
        {"M800", 5},  {"M810", 5},  {"M990", 2},  {"1001", 2},  {"1990", 2},  {"9001", 2},  {"9900", 3},  {"9990", 2},
        {"9999", 2}};
    return t;
}
} // namespace

// The month run through the window gives the reviewed file byte for byte; each line has its register's field
// count, each block's closing counts its lines, block 9 counts every register and the file's lines.
TEST_F(SpedPisMes, ArquivoDoMes)
{
    contas(2003); // energy and communication bills of one product would stop this run: energy drops it
    auto w = roda();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Fim de Processamento", "ATENÇÃO: Crédito a Transportar "}));
    EXPECT_TRUE(w->memoTXT->toPlainText().contains("Conta não levada ao Sped Contribuições: NF 000000102 Série 001, "
                                                   "Cnpj 61000001000120, Modelo 07, Registro D100"));
    const QByteArray gerado = le(arquivo);
    ASSERT_FALSE(gerado.isEmpty());
    testsupport::gravaSePedido(gerado);
    EXPECT_EQ(QString::fromLatin1(gerado), QString::fromLatin1(le(testsupport::fixture("epc_mes.txt"))));
    testsupport::confereLinhas(gerado, camposPorRegistro());
}

// An NFC-e file that cannot be read stops the run with its texts; no file is written and the log keeps the file.
TEST_F(SpedPisMes, NfceIlegivelPara)
{
    QFile f(xmls.path() + "/35ruim.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("<NFe><infNFe");
    f.close();
    auto w = roda();
    EXPECT_EQ(textos().mid(1), (QStringList{"Erro ao Ler XML, avise ao Suporte / Sped",
                                            "Avise ao Suporte. XML " + f.fileName() + " / ERP Velquor"}));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(w->isVisible());
}
