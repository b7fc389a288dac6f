// The note's totals and the apportionment of the header charges over the items.

#include "ItensTeste.h"

#include <functional>

namespace
{
class Totais : public ItensTeste
{
protected:
    void SetUp() override
    {
        ItensTeste::SetUp();
        grid.setColCount(82);
        grid.setRowCount(5);
    }
    // An item row of the given total with no taxes but the given columns.
    void linha(int r, const QString &total, const std::map<int, QString> &outras = {})
    {
        for (int col = 0; col < 82; ++col)
            grid.setCells(col, r, QStringLiteral("0"));
        grid.setCells(0, r, QString::number(r));
        grid.setCells(5, r, total);
        grid.setCells(7, r, QStringLiteral("00"));
        for (const auto &[col, v] : outras)
            grid.setCells(col, r, v);
    }
    void encargos(const QString &frete, const QString &outros, const QString &seguro, const QString &desconto)
    {
        janela->edt_Frete->setText(frete);
        janela->edt_Encargos->setText(outros);
        janela->edt_Seguro->setText(seguro);
        janela->edt_Desconto->setText(desconto);
    }
    QString cols(int r, std::initializer_list<int> colunas) const
    {
        QStringList t;
        for (int c : colunas)
            t << grid.Cells(c, r);
        return t.join(u'|');
    }
    StringGrid grid;
};

TEST_F(Totais, Rateio)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> prepara;
        std::vector<std::pair<int, QString>> esperado; // row, "col|col|..." of the columns below
        std::initializer_list<int> colunas;
    };
    const Caso casos[] = {
        {"100 e 200 com frete 10",
         [&]
         {
             linha(1, "100");
             linha(2, "200");
             encargos("10", "0", "0", "0");
         },
         {{1, "3,33"}, {2, "6,67"}},
         {9}},
        {"três de 100 com frete 10",
         [&]
         {
             linha(1, "100");
             linha(2, "100");
             linha(3, "100");
             encargos("10", "0", "0", "0");
         },
         {{1, "3,34"}, {2, "3,33"}, {3, "3,33"}},
         {9}},
        {"desconto 20 com PIS 1,65",
         [&]
         {
             linha(1, "100", {{43, "1,65"}, {47, "7,6"}});
             encargos("0", "0", "0", "20");
         },
         {{1, "20|80|1,32|80|6,08"}},
         {11, 42, 44, 46, 48}},
        {"ICMS com redução 20 e frete 10",
         [&]
         {
             linha(1, "100", {{13, "80"}, {14, "18"}, {15, "20"}, {16, "14,4"}, {18, "2"}, {19, "1,6"}});
             encargos("10", "0", "0", "0");
         },
         {{1, "88|15,84|1,76"}},
         {13, 16, 19}},
        {"ST com margem 40 e IPI 10",
         [&]
         {
             linha(1, "100", {{13, "100"}, {14, "18"}, {16, "18"}, {21, "140"}, {22, "18"}, {24, "40"},
                              {25, "7,2"}, {55, "10"}, {56, "10"}});
             encargos("0", "10", "0", "0");
         },
         {{1, "10|110|11|110|19,8|154|7,92"}},
         {12, 54, 56, 13, 16, 21, 25}},
        {"ST sem alíquota mantém o valor",
         [&]
         {
             linha(1, "100", {{21, "140"}, {22, "0"}, {24, "40"}, {25, "7,2"}});
             encargos("10", "0", "0", "0");
         },
         {{1, "154|7,2"}},
         {21, 25}},
        {"CST 20 recalcula a desoneração",
         [&]
         {
             linha(1, "100", {{7, "20"}, {13, "66,67"}, {14, "18"}, {15, "33,33"}, {16, "12"}, {17, "7,32"}});
             encargos("0", "0", "0", "10");
         },
         {{1, "60|10,8|4,39"}},
         {13, 16, 17}},
        {"sem encargos nada muda",
         [&]
         {
             linha(1, "100", {{43, "1,65"}, {44, "9"}});
             encargos("0", "0", "0", "0");
         },
         {{1, "0|9"}},
         {9, 44}},
        {"itens de valor 0 ficam como estavam",
         [&]
         {
             linha(1, "0", {{43, "1,65"}, {44, "9"}});
             encargos("10", "0", "0", "0");
         },
         {{1, "0|9"}},
         {9, 44}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        nota(QStringLiteral("V"));
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int col = 0; col < 82; ++col)
                grid.setCells(col, r, QString());
        c.prepara();
        janela->SomaGrade2(grid);
        for (const auto &[r, v] : c.esperado)
            EXPECT_EQ(cols(r, c.colunas), v) << "linha " << r;
    }
}

TEST_F(Totais, Soma)
{
    nota(QStringLiteral("V"));
    linha(1, "1000", {{13, "1000"}, {16, "180"}, {21, "0"}, {25, "30"}, {19, "20"}, {27, "5"}, {17, "1"},
                      {44, "16,5"}, {48, "76"}, {56, "50"}});
    linha(2, "200", {{13, "200"}, {16, "36"}, {44, "3,3"}, {48, "15,2"}});
    encargos("10", "5", "2", "7");
    janela->SomaGrade(grid);
    const auto t = [&](QLineEdit *TBaseNFe::*e) { return (janela.get()->*e)->text(); };
    EXPECT_EQ(t(&TBaseNFe::edt_BaseIcms), QStringLiteral("1.200,00"));
    EXPECT_EQ(t(&TBaseNFe::edt_ValIcms), QStringLiteral("216,00"));
    EXPECT_EQ(t(&TBaseNFe::edt_ValorSt), QStringLiteral("0,00")) << "no ST base";
    EXPECT_EQ(t(&TBaseNFe::edt_TotFecp), QStringLiteral("20,00"));
    EXPECT_EQ(t(&TBaseNFe::edt_TotPis), QStringLiteral("19,80"));
    EXPECT_EQ(t(&TBaseNFe::edt_TotCofins), QStringLiteral("91,20"));
    EXPECT_EQ(t(&TBaseNFe::edt_totDeson), QStringLiteral("1,00"));
    EXPECT_EQ(t(&TBaseNFe::edt_TotalNota), QStringLiteral("1.265,00")) << "1200 + 10 + 5 + 2 - 7 + 50 + 0 + 5";

    nota(QStringLiteral("V"), QStringLiteral("1"));
    janela->SomaGrade(grid);
    EXPECT_EQ(t(&TBaseNFe::edt_BaseIcms) + t(&TBaseNFe::edt_ValIcms) + t(&TBaseNFe::edt_TotFecpST),
              QStringLiteral("0,000,000,00"));
    EXPECT_EQ(t(&TBaseNFe::edt_Ipi) + u' ' + t(&TBaseNFe::edt_TotPis), QStringLiteral("50,00 19,80"));
    EXPECT_EQ(t(&TBaseNFe::edt_TotalNota), QStringLiteral("1.260,00"));
}
} // namespace
