#include "FontesFixture.h"
#include "core/FormRegistry.h"
#include "pos/Registro.h"
#include "pos/consultas/frm_ConsCanc.h"
#include "pos/consultas/frm_ConsCupons.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class Cupons : public FontesLoja
{
protected:
    template <class W> QStringList roda(W &w, const QString &pdv = QStringLiteral("1"))
    {
        w.show();
        entra(w, "01", "10/12/2026", pdv);
        w.Btc1Click();
        return grade(w.StringGrid1);
    }
};

TEST_F(Cupons, RegisteredByClassName)
{
    pos::registraJanelas();
    for (const char *n : {"TfrmConsCupons", "TfrmConsCuponsG", "TfrmConsCanc", "TfrmConsCancG", "TfrmConsSangria",
                          "TfrmConsultaZ", "TfrmConsLogs"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(n))) << n;
}

TEST_F(Cupons, LocalAndGlobalShowTheSameDay)
{
    TfrmConsCupons local(raiz(), meios());
    TfrmConsCuponsG global(raiz(), meios());
    const QStringList l = roda(local);
    const QStringList g = roda(global);
    EXPECT_EQ(dialogs.messages(), QStringList());
    // where the two differ: the header's time field and the item's value (unit price, line total)
    const QStringList comuns{
        "V|Venda Item|QUEIJO MINAS FRESCAL|02000000123455|1,50|%1",
        "D|Desconto Item|DESCONTO|02000000123455|0,00|%1",
        "C|%2|ARROZ TIPO 1 5KG|07891000000014|1,00|12,50",
        "P|Total|Valor Total Compra|----------|--------------|38,50",
        "F|Pagamento|CARTAO CREDITO|||10,00",
        "T|Troco|TROCO|----------|--------------|1,50",
        "=|==========|========================================|==============|==============|==============",
        "P|Total|Valor Total Compra|----------|--------------|12,50",
    };
    for (const auto &[grade, hora, preco, desconto] :
         {std::tuple{l, "10:16:30", "10,00", "0,00"}, std::tuple{g, "10:15:00", "15,00", "1,50"}})
    {
        EXPECT_EQ(grade.size(), 59);
        EXPECT_EQ(grade[0], QStringLiteral("H|Cabeçalho|Cp:000000012  Hr: %1|||").arg(hora));
        EXPECT_EQ(grade[2], comuns[0].arg(preco));
        EXPECT_EQ(grade[3], comuns[1].arg(desconto));
        EXPECT_EQ(grade[4], comuns[2].arg("Canc Item"));
        EXPECT_EQ(grade[6], comuns[3]);
        EXPECT_EQ(grade[8], comuns[4]);
        EXPECT_EQ(grade[10], comuns[5]);
        EXPECT_EQ(grade[11], comuns[6]);
        EXPECT_TRUE(grade.contains(comuns[7]));
    }
    EXPECT_EQ(local.edt_Tot->text(), "74,50");
    EXPECT_EQ(global.edt_Tot->text(), "74,50");
}

TEST_F(Cupons, OneCouponNeedsNineDigits)
{
    TfrmConsCupons w(raiz(), meios());
    for (const auto &[cupom, linhas, total] : {std::tuple{"000000012", 12, "38,50"}, std::tuple{"000000014", 6, "0,00"},
                                               std::tuple{"00000012", 59, "74,50"}})
    {
        w.edtCupom->setText(cupom);
        const QStringList g = roda(w);
        EXPECT_EQ(g.size(), linhas) << cupom;
        EXPECT_EQ(w.edt_Tot->text(), total) << cupom;
    }
    w.edtCupom->setText("14");
    w.edtCupomKeyPress();
    EXPECT_EQ(w.edtCupom->text(), "000000014");
}

TEST_F(Cupons, TerminalTypedAsOneOrThreeDigits)
{
    TfrmConsCupons w(raiz(), meios());
    const QStringList um = roda(w, "1");
    w.edt_Pdv->setText("1");
    w.edt_PdvKeyPress();
    EXPECT_EQ(w.edt_Pdv->text(), "001");
    EXPECT_EQ(roda(w, "001"), um);
    roda(w, "0001");
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei o Arquivo de Cupons na Rede Local"});
    EXPECT_EQ(dialogs.lastTitle(), "Cupom");
}

TEST_F(Cupons, RefusalsOfTheFolderCheck)
{
    TfrmConsCupons w(raiz(), meios());
    w.show();
    w.Btc1Click();
    entra(w, "01", "10/12/2026", "");
    w.Btc1Click();
    entra(w, "01", "", "1");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Selecione a Loja", "Informe o Nº do PDV", "Informe a Data"}));
    dialogs.clear();

    troca(gravacao + "/Config_Tarvela-001.Ini", "Emit_Cnpj=11222333000181", "Emit_Cnpj=44555667000126");
    roda(w);
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Cnpj Arquivo Local 44555667000126 e Cnpj Loja Selecionada 11222333000181",
                           "Somente Loja Local terá acesso"}));
    EXPECT_EQ(dialogs.lastTitle(), "Loja");
    dialogs.clear();

    // the global twin reads the stored lines whatever the folder says
    TfrmConsCuponsG g(raiz(), meios());
    EXPECT_EQ(roda(g).size(), 59);
    EXPECT_EQ(dialogs.messages(), QStringList());

    exec("DELETE FROM pdv_loja");
    roda(w);
    ASSERT_FALSE(dialogs.messages().isEmpty());
    EXPECT_EQ(dialogs.messages().first(), "Não foi Possível Acessar o Banco de Dados PDVs");
    dialogs.clear();

    entra(g, "02", "10/12/2026", "1");
    g.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não Encontrei Movimento no Banco de Dados"});
}

TEST_F(Cupons, CancelledItemsAndWhoCancelledThem)
{
    TfrmConsCanc local(raiz(), meios());
    TfrmConsCancG global(raiz(), meios());
    EXPECT_EQ(roda(local),
              QStringList{"Canc.Item|ARROZ TIPO 1 5KG|07891000000014|1,00|12,50|MARIA|JOSE|000000012"});
    EXPECT_EQ(roda(global),
              QStringList{"Canc.Item|ARROZ TIPO 1 5KG|07891000000014|1,00|12,50|Op.MARIA|Sp.JOSE|000000012"});
    EXPECT_EQ(local.edt_Tot->text(), "12,50");
    EXPECT_EQ(global.edt_Tot->text(), "12,50");
    EXPECT_EQ(dialogs.messages(), QStringList());

    // a database failure is told with the database's own text
    exec("ALTER TABLE cupons RENAME TO cupons_guardados");
    roda(global);
    exec("ALTER TABLE cupons_guardados RENAME TO cupons");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.lastMessage().contains("cupons")) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(dialogs.lastTitle(), "Err");
}
} // namespace
