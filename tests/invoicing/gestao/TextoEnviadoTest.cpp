// The typed texts of the correction letter and of the cancellation, opened from the main menu by a user of the
// store: a character no NF-e carries is refused, a text that changes on its way is shown as it goes and sent only
// when confirmed, and the lengths are those of what goes.

#include "EventoTeste.h"
#include "invoicing/gestao/Registro.h"
#include "invoicing/gestao/eventos/frm_NFeCancelamento.h"
#include "invoicing/gestao/eventos/frm_NFeCarta.h"
#include "platform/report/Report.h"
#include "support/Limitado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>

namespace
{
class TextoEnviado : public testsupport::ComLimitado<EventoTeste>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        nfe::gestao::registraJanelas();
    }
    template <class T> T *abre(const QString &classe, const QString &pdf)
    {
        entraLimitado({QStringLiteral("01")}, {classe});
        T *w = abrePeloMenu<T>(classe);
        if (!w)
            return nullptr;
        w->DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
        w->DOVaNFeDANFEFR1.MostraPreview = false;
        w->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = home() + pdf;
        w->cb_Loja->setCurrentIndex(item(w->cb_Loja, QStringLiteral("01")));
        w->edt_Nota->setText(QStringLiteral("000000123"));
        w->edt_Serie->setText(QStringLiteral("001"));
        dialogs.clear();
        return w;
    }
    QString textoDoPdf(const QString &pdf)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {home() + pdf, QStringLiteral("-")});
        p.waitForFinished(30000);
        return QString::fromUtf8(p.readAllStandardOutput()).simplified();
    }
};

TEST_F(TextoEnviado, TheLetterIsRefusedOrShownAsItGoes)
{
    exec(QStringLiteral("UPDATE conf_nfe SET retiraacento = 1"));
    auto *w = abre<TfrmNFeCarta>(QStringLiteral("TfrmNFeCarta"), QStringLiteral("/carta.pdf"));
    ASSERT_NE(w, nullptr);
    const struct
    {
        QString texto, mensagem;
    } recusas[] = {
        {QStringLiteral("Onde se le BOLO 🎂 leia TORTA"),
         QStringLiteral("Carta de Correção | A Carta de Correção tem \"🎂\" (U+1F382), que a NF-e não leva. Retire-o "
                        "ou troque-o por outro.")},
        // 15 typed, 14 go: the invisible joiner is dropped
        {QStringLiteral("Corrigir valor\u200D"),
         QStringLiteral("Carta de Correção | Mínimo de 15 Caracteres p/ Carta de Correção")},
    };
    for (const auto &r : recusas)
    {
        dialogs.clear();
        w->mm_Texto->setPlainText(r.texto);
        w->Btc1Click();
        EXPECT_EQ(textos(), QStringList{r.mensagem}) << r.texto.toStdString();
    }
    EXPECT_TRUE(sefaz->pedidos().isEmpty());

    const QString vai = QStringLiteral("Onde se le CHA VERDE EUR5 1a|leia MATE");
    const QString pergunta = QStringLiteral("Confirmação | A Carta de Correção vai para a SEFAZ assim:\n\n") + vai +
                             QStringLiteral("\n\nConfirma o Envio ?");
    w->mm_Texto->setPlainText(QStringLiteral("Onde se lê CHÁ VERDE €5 1ª\nleia MATE"));
    dialogs.clear();
    dialogs.answerNo();
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList{pergunta});
    EXPECT_TRUE(sefaz->pedidos().isEmpty());

    sefaz->roteirizar(retEnvEvento(QStringLiteral("110110"), 2, QStringLiteral("135"),
                                   QStringLiteral("Evento registrado e vinculado a NF-e")));
    dialogs.clear();
    dialogs.answerYes();
    w->Btc1Click();
    ASSERT_EQ(sefaz->pedidos().size(), 1);
    EXPECT_TRUE(sefaz->pedidos().last().corpo.contains(QStringLiteral("<xCorrecao>") + vai +
                                                       QStringLiteral("</xCorrecao>")));
    EXPECT_EQ(textos().first(), pergunta);
    EXPECT_EQ(textos().last(), QStringLiteral("Carta de Correção | Pressione ENTER p/Encerrar"));
    // the print shows the letter as it went
    const QString impresso = textoDoPdf(QStringLiteral("/carta.pdf"));
    EXPECT_TRUE(impresso.contains(QStringLiteral("Onde se le CHA VERDE EUR5 1a"))) << impresso.toStdString();
    EXPECT_FALSE(impresso.contains(QStringLiteral("€"))) << impresso.toStdString();

    // a text that goes as typed is not asked about
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110110"), 3, QStringLiteral("135"),
                                   QStringLiteral("Evento registrado e vinculado a NF-e")));
    w->mm_Texto->setPlainText(QStringLiteral("Quantidade correta 15"));
    dialogs.clear();
    w->Btc1Click();
    EXPECT_EQ(textos().first(), QStringLiteral("Velquor | Pressione ENTER p/ Visualizar Impressão"));
    EXPECT_EQ(sefaz->pedidos().size(), 2);
}

TEST_F(TextoEnviado, TheJustificationIsMeasuredAndShownAsItGoes)
{
    exec(QStringLiteral("UPDATE conf_nfe SET retiraacento = 0"));
    auto *w = abre<TfrmNFeCancelamento>(QStringLiteral("TfrmNFeCancelamento"), QStringLiteral("/evento.pdf"));
    ASSERT_NE(w, nullptr);
    // 252 typed, 256 go
    w->mm_Texto->setPlainText(QString(250, u'a') + QStringLiteral("€€"));
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Cancelamento NFe | Máximo de 255 Caracteres p/Justificar Cancelamento")});

    w->mm_Texto->setPlainText(QStringLiteral("Preço errado, €5 no item\tum"));
    dialogs.clear();
    dialogs.answerNo();
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirmação | A Justificativa vai para a SEFAZ assim:\n\nPreço "
                                                   "errado, EUR5 no item um\n\nConfirma a Exclusão da Nota na SEFAZ ?")});
    EXPECT_TRUE(sefaz->pedidos().isEmpty());
}
} // namespace
