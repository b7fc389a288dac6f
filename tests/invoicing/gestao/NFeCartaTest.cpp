// Correction letters: the sequence of a note's letters, the text's minimum, an accepted letter recorded, copied and
// printed, a rejected one recorded nowhere.

#include "EventoTeste.h"
#include "invoicing/gestao/config/frm_ConfCertificados.h"
#include "invoicing/gestao/eventos/frm_NFeCarta.h"
#include "platform/report/Report.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{
const QString Aceita = QStringLiteral("Evento registrado e vinculado a NF-e");

class NFeCarta : public EventoTeste
{
protected:
    std::unique_ptr<TfrmNFeCarta> abre(const QString &texto)
    {
        auto w = std::make_unique<TfrmNFeCarta>(raiz(), meios());
        w->DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
        w->DOVaNFeDANFEFR1.MostraPreview = false;
        w->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = home() + QStringLiteral("/carta.pdf");
        testsupport::mostra(*w);
        w->cb_Loja->setCurrentIndex(0);
        w->edt_Nota->setText(QStringLiteral("000000123"));
        w->edt_Serie->setText(QStringLiteral("001"));
        w->mm_Texto->setPlainText(texto);
        return w;
    }
    QString cartas()
    {
        return scalar(QStringLiteral("SELECT string_agg(concat_ws('|', id_carta, loja, serie, nota, sequencia, status, motivo, "
                                     "carta, data_carta = '2026-12-31'), ';' ORDER BY id_carta) FROM carta_correcao"));
    }
};

TEST_F(NFeCarta, FirstLetterIsTwoAndTheNextFollowsTheLast)
{
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110110"), 2, QStringLiteral("135"), Aceita));
    auto w = abre(QStringLiteral("Quantidade correta 15"));
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Velquor | Pressione ENTER p/ Visualizar Impressão"),
                                     QStringLiteral("Velquor | OK Carta de Correção Aprovada"),
                                     QStringLiteral("Carta de Correção | Pressione ENTER p/Encerrar")}));
    EXPECT_EQ(cartas(), QStringLiteral("0100100000012302|01|001|000000123|02|135|") + Aceita +
                            QStringLiteral("|Quantidade correta 15|t"));
    EXPECT_TRUE(QFileInfo::exists(pastaXml() + chave + QStringLiteral("-02-Carta.Xml")));
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("/carta.pdf")));

    exec(QStringLiteral("INSERT INTO carta_correcao (id_carta, sequencia) VALUES ('0100100000012303', '03')"));
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110110"), 4, QStringLiteral("135"), Aceita));
    w = abre(QStringLiteral("Outra correcao aqui"));
    w->Btc1Click();
    EXPECT_TRUE(sefaz->pedidos().last().corpo.contains(QStringLiteral("<nSeqEvento>4</nSeqEvento>")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT max(id_carta) FROM carta_correcao")), QStringLiteral("0100100000012304"));
}

// A password with accents (one of them outside Latin-1's range of Windows-1252) typed in the store's certificate
// window opens the certificate there, is saved, and the letter is signed with it.
TEST_F(NFeCarta, AccentedCertificatePasswordOpensInThePickerAndSigns)
{
    const QString senha = QString::fromUtf8("Šenha-ção!");
    const QString pfx = repacota(senha.toUtf8(), QStringLiteral("acento.pfx"));
    {
        TfrmConfCertificados conf(raiz(), meios());
        testsupport::mostra(conf);
        conf.Transfere(1);
        conf.btnEditarClick();
        conf.edtSenha->setText(senha);
        dialogs.answerFile(pfx);
        conf.btnCaminhoCertClick();
        QString cnpj;
        dialogs.answerModal(
            [&](QDialog *d)
            {
                cnpj = static_cast<TfrmSelCertificado *>(d)->StringGrid1->Cells(2, 1);
                return int(QDialog::Accepted);
            });
        conf.btn1Click();
        EXPECT_EQ(cnpj, testsefaz::certificados().cnpj);
        dialogs.clear();
        conf.btnSalvarClick();
        EXPECT_EQ(textos(),
                  QStringList({QStringLiteral("Gravação Arquivo Certificados | Configurações Gravadas c/Sucesso")}));
    }
    ASSERT_EQ(scalar(QStringLiteral("SELECT caminho FROM lojas WHERE id_loja = 1")), pfx);
    dialogs.clear();
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110110"), 2, QStringLiteral("135"), Aceita));
    auto w = abre(QStringLiteral("Quantidade correta 15"));
    w->Btc1Click();
    EXPECT_TRUE(textos().contains(QStringLiteral("Velquor | OK Carta de Correção Aprovada")))
        << textos().join(u'\n').toStdString();
    ASSERT_EQ(sefaz->pedidos().size(), 1);
    EXPECT_TRUE(sefaz->pedidos().last().corpo.contains(QStringLiteral("SignatureValue")));
}

TEST_F(NFeCarta, FourteenCharactersAreRefusedFifteenPass)
{
    auto w = abre(QStringLiteral("14 caracteres."));
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Carta de Correção | Mínimo de 15 Caracteres p/ Carta de Correção")}));
    EXPECT_TRUE(sefaz->pedidos().isEmpty());

    dialogs.clear();
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110110"), 2, QStringLiteral("573"),
                                   QStringLiteral("Rejeicao: Duplicidade de Evento")));
    w = abre(QStringLiteral("15 caracteres.."));
    w->Btc1Click();
    EXPECT_EQ(sefaz->pedidos().size(), 1);
    EXPECT_EQ(w->edt_Status->text(), QStringLiteral("573"));
    EXPECT_EQ(w->edt_Motivo->text(), QStringLiteral("Duplicidade de Evento"));
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Velquor | Duplicidade de Evento"),
                                     QStringLiteral("Carta de Correção | Pressione ENTER p/Encerrar")}));
    EXPECT_EQ(cartas(), QString());
}
} // namespace
