/*
 * Tests the summary of received notes: which notes it lists and in which order, the word shown for
 * the condition of the first instalment, the printed text and the refusals. Rows are read from the
 * report module's query while the preview is open, so a listing can be checked without going
 * through a PDF. The helper periodo() prepares the window and imprime() clicks and collects. Both
 * work on the window passed in, so choices such as order or bonus filter carry over between calls
 * in one test.
 */
#include "Relatorios.h"
#include "core/janelas/Controles.h"
#include "receipt/relatorios/frm_RelEntResumido.h"
#include "support/Mostra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class Resumido : public testsupport::Relatorios
{
protected:
    QStringList imprime(TfrmRelEntResumido &w)
    {
        QStringList linhas;
        linhasDoRelatorio({"nota", "loja", "razaosocial", "vencto", "condicao", "tip"}, linhas);
        w.Btc1Click();
        // Proves that the preview did open. Without this, an empty result could also mean that the
        // window refused to print.
        EXPECT_TRUE(dialogs.allAnswersUsed());
        return linhas;
    }
    void periodo(TfrmRelEntResumido &w, const QString &loja)
    {
        // The window is shown before a store is picked, and the store is found by its number
        // rather than by its position in the list.
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, loja));
        // six digits left unconfirmed read as Enter reads them: day, month, year
        w.edt_Inicial->setText(QStringLiteral("010524"));
        w.edt_Final->setText(QStringLiteral("300624"));
    }
};

TEST_F(Resumido, NotesOfTheStoreWithTheFirstInstallment)
{
    // Received on 05/05/24, ahead of the fixture's notes, and without instalments. It tests the
    // date order and shows that a note without an instalment is still listed.
    nota(Forn2 + "000000800001", "01", Forn2, "000000800", "COMPRA", "0", "E", "240504", "240505", "240505", "12");
    TfrmRelEntResumido w(raiz(), janelas::paraImprimir(meios()));
    periodo(w, QStringLiteral("01"));
    // Receipt order: 240505, 240509, 240520. Note 000000123 appears once, with the due date of
    // instalment 001, and condition 12 has no word.
    EXPECT_EQ(imprime(w), (QStringList{"000000800|01|DISTRIBUIDORA DOIS|||", "000000123|01|FORNECEDOR UM LTDA|240610|6|Cartão",
                                       "000000124|01|FORNECEDOR UM LTDA|240620|12|"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Cliente")).toString(), QStringLiteral("MATRIZ CENTRO"));
    // by supplier, then receipt date
    w.RdOrdem->setItemIndex(1);
    // The supplier order follows the CNPJ, not the name: 11222333000181 comes first although
    // DISTRIBUIDORA sorts ahead of FORNECEDOR.
    EXPECT_EQ(imprime(w), (QStringList{"000000123|01|FORNECEDOR UM LTDA|240610|6|Cartão",
                                       "000000124|01|FORNECEDOR UM LTDA|240620|12|",
                                       "000000800|01|DISTRIBUIDORA DOIS|||"}));
    // the second store; bonus notes only
    periodo(w, QStringLiteral("02"));
    w.ckBonif->setChecked(true);
    EXPECT_EQ(imprime(w), QStringList{"000000777|02|DISTRIBUIDORA DOIS|||"});
    // an empty or reversed period lists nothing, without a message
    for (const auto &[ini, fim] : {std::pair{"", "300624"}, std::pair{"300624", "010524"}})
    {
        w.edt_Inicial->setText(QString::fromLatin1(ini));
        w.edt_Final->setText(QString::fromLatin1(fim));
        // The preview still opens for these periods, since imprime() requires its queued answer to
        // be used.
        EXPECT_EQ(imprime(w), QStringList());
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(Resumido, ConditionWordsAndThePrintedReport)
{
    // The position is the condition code: 6 is "Cartão", as in the test above.
    const char *const palavras[] = {"Boleto Pendente", "Veio Boleto",   "Carteira",      "Prorrogação",
                                    "Vale Interno",    "Dup.c/Desconto", "Cartão",        "Dup.Vinculada",
                                    "Dup.c/Encargos",  "Débito"};
    TfrmRelEntResumido w(raiz(), janelas::paraImprimir(meios()));
    periodo(w, QStringLiteral("01"));
    // The long date form is accepted too. This single day is the receipt date of note 000000123,
    // which leaves one row to check.
    w.edt_Inicial->setText(QStringLiteral("09/05/2024"));
    w.edt_Final->setText(QStringLiteral("09/05/2024"));
    // Runs one past the last word, so code 10 covers a condition without a name, where the row
    // ends in an empty field.
    for (int c = 0; c <= 10; ++c)
    {
        SCOPED_TRACE(c);
        exec(QStringLiteral("UPDATE parcelas SET condicao = %1 WHERE nota = '000000123' AND parcela = '001'").arg(c));
        const QString tip = c < 10 ? QString::fromUtf8(palavras[c]) : QString();
        EXPECT_EQ(imprime(w), QStringList{QStringLiteral("000000123|01|FORNECEDOR UM LTDA|240610|%1|").arg(c) + tip});
    }
    QString texto;
    previewParaPdf(relatorios.frxReport11, texto);
    w.Btc1Click();
    const QStringList l = linhasDe(texto);
    // Has to stop the test when lines are missing, because l[0] is read next.
    ASSERT_GE(l.size(), 4) << texto.toStdString();
    EXPECT_TRUE(l[0].startsWith(QStringLiteral("MVE003 Entradas de Mercadorias p/Recebimento"))) << l[0].toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FORNECEDOR UM LTDA"))) << texto.toStdString();
    EXPECT_TRUE(l.contains(QStringLiteral("Notas: 1 Total: 150,00"))) << texto.toStdString();
}

TEST_F(Resumido, RefusalsAndAMissingTemplate)
{
    TfrmRelEntResumido w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->count(), 2);
    // No store is chosen in advance, which is why the first click is refused.
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe a Loja"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Loja"));

    dialogs.clear();
    // The user changes while the window stays open with both stores in its list, so the permission
    // has to be checked at the click and not just when the list was filled.
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    periodo(w, QStringLiteral("02"));
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});

    dialogs.clear();
    // Removes the copy in the test's folder. Store 01 is permitted to this user, so the click gets
    // past the permission check and reaches the missing template.
    QFile::remove(modelo(QStringLiteral("Rel_EntResumido2.fr3")));
    periodo(w, QStringLiteral("01"));
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Impressão Rel.Estoque p/Seção"));
    // closing only hides it
    w.show();
    w.close();
    // The window is a local variable here; if Qt deleted it on close, it would be destroyed a
    // second time at the end of the test.
    EXPECT_FALSE(w.testAttribute(Qt::WA_DeleteOnClose));
}
} // namespace
