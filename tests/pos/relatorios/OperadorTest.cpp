#include "RelatoriosFixture.h"
#include "pos/relatorios/frm_ConsMovOp.h"
#include "pos/relatorios/frm_ConsResOp.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
class Operador : public RelatoriosLoja
{
protected:
    template <class W> QStringList roda(W &w, const QString &operador = QStringLiteral("MARIA"),
                                        const QString &pdv = QStringLiteral("1"))
    {
        w.show();
        escolhe(w, "01", pdv, operador);
        w.Btc1Click();
        return grade(w.StringGrid1);
    }
    static QStringList itens(const QComboBox *c)
    {
        QStringList out;
        for (int i = 0; i < c->count(); ++i)
            out << c->itemText(i);
        return out;
    }
};

TEST_F(Operador, PickerListsTheStoresOperatorsByRegistryNumber)
{
    TfrmConsMovOp w(raiz(), meios());
    w.show();
    w.edt_PdvKeyPress();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a Loja"});
    EXPECT_FALSE(w.cbOperador->isEnabled());
    dialogs.clear();
    // store 01 is number 0 of the registry, store 02 number 1; a one-letter name is offered as "007"
    entra(w, "01", "10/12/2026", "1");
    w.edt_PdvKeyPress();
    EXPECT_EQ(w.edt_Pdv->text(), "001");
    EXPECT_EQ(itens(w.cbOperador), QStringList({"MARIA", "007"}));
    EXPECT_TRUE(w.cbOperador->isEnabled());
    entra(w, "02", "10/12/2026", "1");
    w.edt_PdvKeyPress();
    EXPECT_EQ(itens(w.cbOperador), QStringList{"JOAO"});
    EXPECT_EQ(dialogs.messages(), QStringList());

    // Enter in the picker without a choice is refused before the store is read
    w.cbOperador->setCurrentIndex(-1);
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o Operador"});
}

TEST_F(Operador, MovementLocalAndGlobal)
{
    TfrmConsMovOp local(raiz(), meios());
    TfrmConsMovOpG global(raiz(), meios());
    const QStringList l = roda(local);
    const QStringList g = roda(global);
    EXPECT_EQ(dialogs.messages(), QStringList());
    for (const auto &[grade, hora, arroz] :
         {std::tuple{l, "10:16:30", "12,50"}, std::tuple{g, "10:15:00", "25,00"}})
    {
        ASSERT_EQ(grade.size(), 59);
        EXPECT_EQ(grade[0], QStringLiteral("H|Cabeçalho|Cp:000000012  Hr: %1|||").arg(hora));
        EXPECT_EQ(grade[1], QStringLiteral("V|Venda Item|ARROZ TIPO 1 5KG|07891000000014|2,00|%1").arg(arroz));
        EXPECT_EQ(grade[6], "P|Total|Valor Total Compra|----------|--------------|38,50");
        EXPECT_EQ(grade[7], "F|Pagamento|Dinheiro|||20,00");
        EXPECT_EQ(grade[10], "T|Troco|TROCO|----------|--------------|1,50");
        EXPECT_EQ(grade[11], "=|==========|========================================|==============|==============|"
                             "==============");
        // the cancelled coupon is listed, its amount left out of the total
        EXPECT_EQ(grade[55], "P|Total|Valor Total Compra|----------|--------------|12,50");
    }
    EXPECT_EQ(local.edt_Tot->text(), "74,50");
    EXPECT_EQ(global.edt_Tot->text(), "74,50");
    // another query starts with Enter in the terminal field
    EXPECT_FALSE(local.cbOperador->isEnabled());
    EXPECT_FALSE(global.cbOperador->isEnabled());
}

TEST_F(Operador, ACouponClosedByAnotherOperatorIsLeftOut)
{
    fechaCom("000000013", "JOAO");
    fechaCom("000000014", "007");
    TfrmConsMovOp local(raiz(), meios());
    TfrmConsMovOpG global(raiz(), meios());
    for (TfrmConsOperador *w : std::initializer_list<TfrmConsOperador *>{&local, &global})
    {
        EXPECT_EQ(roda(*w).size(), 12);
        EXPECT_EQ(w->edt_Tot->text(), "38,50");
        // "7" is keyed as "007" and blanks: the change line names "007"
        const QStringList sete = roda(*w, "007");
        ASSERT_EQ(sete.size(), 6);
        EXPECT_EQ(sete[0].left(16), "H|Cabeçalho|Cp:0");
        EXPECT_EQ(w->edt_Tot->text(), "0,00");
    }
    EXPECT_EQ(dialogs.messages(), QStringList());
}

TEST_F(Operador, NoMovementOfTheOperator)
{
    TfrmConsMovOp local(raiz(), meios());
    TfrmConsMovOpG global(raiz(), meios());
    TfrmConsResOp resumo(raiz(), meios());
    TfrmConsResOpG resumoG(raiz(), meios());
    for (TfrmConsOperador *w : std::initializer_list<TfrmConsOperador *>{&local, &global, &resumo, &resumoG})
    {
        roda(*w, "007");
        EXPECT_EQ(dialogs.messages(), QStringList{"Não Achei Movimento do Operador na Data"});
        EXPECT_TRUE(w->Btc1->isEnabled());
        dialogs.clear();
    }
    roda(local, "MARIA", "4");
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei o Arquivo de Cupons na Rede Local"});
    EXPECT_EQ(dialogs.lastTitle(), "Cupom");
}

TEST_F(Operador, LocalSummaryNetsTheChangeAndSortsByCode)
{
    QFile f(dia("Cupons_261210_001.Log"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString cabecalho = QString::fromLatin1(f.readLine()).trimmed();
    escreve("Cupons_261210_003.Log",
            {QString(cabecalho).replace("000000012", "000000030").replace("ATV38,50", "ATV80,00"),
             tender("010", "CARTAO CREDITO", "30,00"), tender("001", "Dinheiro", "50,00"),
             troco("5,00", "000000030", "MARIA")});
    TfrmConsResOp w(raiz(), meios());
    EXPECT_EQ(roda(w, "MARIA", "3"), QStringList({"001|Dinheiro|45,00", "010|CARTAO CREDITO|30,00"}));
    EXPECT_EQ(w.edt_Tot->text(), "75,00");
    // one summary per opening of the window
    EXPECT_FALSE(w.Btc1->isEnabled());

    TfrmConsResOp dia1(raiz(), meios());
    EXPECT_EQ(roda(dia1), QStringList({"001|Dinheiro|67,00", "003|CARTAO CREDITO|10,00", "004|CARTAO DEBITO|8,50"}));
    EXPECT_EQ(dia1.edt_Tot->text(), "85,50");
    EXPECT_EQ(dialogs.messages(), QStringList());
}

TEST_F(Operador, GlobalSummaryOneBlockPerShift)
{
    fechaCom("000000013", "JOAO");
    TfrmConsResOpG w(raiz(), meios());
    const QString separador = "--------|-----------------------------------|";
    EXPECT_EQ(roda(w), QStringList({"|Primeiro Cupom as 10:15:00|", "001|Dinheiro|20,00", "003|CARTAO CREDITO|10,00",
                                    "004|CARTAO DEBITO|8,50", "|Último Cupom as 10:15:00|", separador,
                                    "|Primeiro Cupom as 10:15:00|", "001|Dinheiro|12,50", "|Último Cupom as 10:15:00|",
                                    separador}));
    // the change is never listed
    EXPECT_EQ(w.edt_Tot->text(), "51,00");
    EXPECT_FALSE(w.Btc1->isEnabled());
    EXPECT_EQ(dialogs.messages(), QStringList());

    exec("DELETE FROM pdv_loja");
    TfrmConsResOpG semPdvs(raiz(), meios());
    roda(semPdvs);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().first(), "Não foi Possível Acessar o Banco de Dados PDVs");
}
} // namespace
