#include "Consultas.h"
#include "core/janelas/Controles.h"
#include "finance/Registro.h"
#include "finance/consultas/frm_RelBcoExtrato.h"
#include "platform/sys/Relogio.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "support/Limitado.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

namespace
{
// Account 0001/01234/00000012345: two credits before December (stores 01 and 02), a debit on the first day of the
// period, a credit in it, a debit on its last day and one after it; a movement of another account.
class Movimentos : public testsupport::Consultas
{
protected:
    // a refused period puts today back as its end
    const relogio::Fixo fixo{QDate(2027, 1, 5)};

    void SetUp() override
    {
        Consultas::SetUp();
        exec("INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, codlan, cnpj, obs, "
             "idloja) VALUES "
             "('0001', '01234', '00000012345', 'D1', '261130', 1000, 'C', 'R', '0020', '44555667000126', 'ANTES', 1), "
             "('0001', '01234', '00000012345', 'D2', '261115', 500, 'C', 'R', '0020', '00000000000000', 'ANTES 2', 2), "
             "('0001', '01234', '00000012345', 'D3', '261201', 200, 'D', 'P', '0030', '00000000000000', 'NO INICIO', "
             "1), "
             "('0001', '01234', '00000012345', 'D4', '261215', 300, 'C', 'R', '0020', '44555667000126', 'NO MEIO', 2), "
             "('0001', '01234', '00000012345', 'D5', '261231', 50, 'D', 'P', '0030', '00000000000000', 'NO FIM', 1), "
             "('0001', '01234', '00000012345', 'D6', '270101', 7, 'D', 'P', '0030', '00000000000000', 'DEPOIS', 1), "
             "('0341', '00050', '00000000777', 'D7', '261130', 999, 'D', 'P', '0030', '00000000000000', 'OUTRA', 1)");
    }
};

// The statement window of the fixture's account and December 2026.
class Extrato : public Movimentos
{
protected:
    void SetUp() override
    {
        Movimentos::SetUp();
        contaEmDezembro(w);
    }
    TfrmRelBcoExtrato w{raiz(), meios()};
};

TEST_F(Extrato, OpeningBalanceThenThePeriodWithARunningBalance)
{
    dialogs.answerYes();
    QString texto;
    textoDaPrevia(texto);
    w.btnImprimeClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList());
    // only credits before the start: the missing debits count as zero
    EXPECT_EQ(w.pCredito, Money(1500));
    EXPECT_EQ(w.pDebito, Money());
    EXPECT_EQ(w.edtConta->text(), "00000012345");
    EXPECT_TRUE(texto.contains("Extrato Bancário")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Conta: 0001 01234 12345")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Saldo anterior 1.500,00")) << qPrintable(texto);
    // the movement of the start date is listed and not in the opening balance; the end date's is listed
    EXPECT_TRUE(texto.contains("01/12/2026 TARIFA NO INICIO 200,00 1.300,00")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("15/12/2026 DEPOSITO NO MEIO MERCADO BOM PRECO LTDA 300,00 1.600,00"))
        << qPrintable(texto);
    EXPECT_TRUE(texto.contains("31/12/2026 TARIFA NO FIM 50,00 1.550,00")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Saldo final (3 movimento(s)) 1.550,00")) << qPrintable(texto);
    EXPECT_FALSE(texto.contains("DEPOIS")) << qPrintable(texto);
    EXPECT_FALSE(texto.contains("OUTRA")) << qPrintable(texto);

    // a second print from January: both kinds before the start, and again the first day's debit counts
    w.dtpInicio->setDate(QDate(2026, 12, 2));
    dialogs.answerYes();
    textoDaPrevia(texto);
    w.btnImprimeClick();
    EXPECT_EQ(w.pCredito, Money(1500));
    EXPECT_EQ(w.pDebito, Money(200));
    EXPECT_TRUE(texto.contains("Saldo anterior 1.300,00")) << qPrintable(texto);
}

// A user of store 02 alone, whose profile holds only the statement's entry, prints it from the main menu: the
// account's movements of every store.
class ExtratoLimitado : public testsupport::ComLimitado<Movimentos>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraJanelas();
    }
};

TEST_F(ExtratoLimitado, PrintedFromTheMenu)
{
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelBcoExtrato")});
    auto *j = abrePeloMenu<TfrmRelBcoExtrato>(QStringLiteral("TfrmRelBcoExtrato"));
    ASSERT_NE(j, nullptr);
    contaEmDezembro(*j);
    dialogs.clear();
    dialogs.answerYes();
    QString texto;
    textoDaPrevia(texto);
    j->btnImprimeClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(texto.contains("Saldo anterior 1.500,00")) << qPrintable(texto);
    EXPECT_TRUE(texto.contains("Saldo final (3 movimento(s)) 1.550,00")) << qPrintable(texto);
}

// F2 in the account, the statement opened from the menu: the account look-up's row fills the three fields.
TEST_F(ExtratoLimitado, TheAccountComesFromTheLookUp)
{
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelBcoExtrato")});
    auto *j = abrePeloMenu<TfrmRelBcoExtrato>(QStringLiteral("TfrmRelBcoExtrato"));
    ASSERT_NE(j, nullptr);
    dialogs.clear();
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConsBanco *>(d);
            c->edtRazaoSocial->setText("BANCO");
            c->btnDespesasClick();
            c->close();
            return 0;
        });
    QTest::keyClick(j->edtConta, Qt::Key_F2);
    EXPECT_EQ(QStringList({j->edtBanco->text(), j->edtAgencia->text(), j->edtConta->text()}),
              (QStringList{"0001", "01234", "00000012345"}));
}

TEST_F(Extrato, RefusalsBeforeThePrint)
{
    w.dtpFinal->setDate(QDate(2026, 11, 30));
    EXPECT_EQ(dialogs.messages(), QStringList({"A data inicial não pode ser maior que a data final"}));
    EXPECT_EQ(w.dtpFinal->date(), QDate(2027, 1, 5));
    dialogs.clear();
    w.dtpFinal->setDate(QDate(2026, 12, 31));
    w.edtAgencia->clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe o Banco, Agência e Conta"}));
    dialogs.clear();
    // an account not registered is said, and the print still asks
    w.edtAgencia->setText("01234");
    w.edtConta->setText("999");
    dialogs.answerNo();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Banco/Agência/Conta não Cadastrados"}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(Extrato, EnterInTheFieldsShowsTheNames)
{
    QChar enter(13);
    w.edtBanco->setText("1");
    w.edtBancoKeyPress(w.edtBanco, enter);
    EXPECT_EQ(w.edtBanco->text(), "0001");
    EXPECT_EQ(w.edtNomeBanco->text(), "BANCO DO BRASIL");
    w.edtAgencia->setText("1234");
    w.edtBancoKeyPress(w.edtAgencia, enter);
    EXPECT_EQ(w.edtNomeAgencia->text(), "CENTRO");
    w.edtConta->setText("77");
    w.edtBancoKeyPress(w.edtConta, enter);
    EXPECT_EQ(w.edtConta->text(), "00000000077");
    w.edtBanco->setText("0341");
    w.edtBancoKeyPress(w.edtBanco, enter);
    EXPECT_EQ(dialogs.messages(), QStringList({"Banco/Agência/Conta não Cadastrados", "Banco não Cadastrado"}));
}
} // namespace
