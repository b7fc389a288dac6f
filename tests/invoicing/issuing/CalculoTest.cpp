// The item's arithmetic on Enter in the value edits, and the own-entry costs of the grid.

#include "ItensTeste.h"

namespace
{
// Plays a typist in the invoice window: opens a note of some type, regime and state, fills item
// edits, presses Enter in one of them and compares the dialogs and the other edits with a table.
// The last two tests pass by the edits and hand CalculaImpostos a grid, which gets unit costs
// written back into its item row. Window, dialogs and current note are shared through the fixture,
// so nota() has to run before edits are filled or costs computed.
class Calculo : public ItensTeste
{
};

// Each row tries a single step of the calculation: intermediate values such as a base or a net
// total are typed in, and what the Enter in onde derives from them is compared.
TEST_F(Calculo, PassosPorEnter)
{
    using E = Edits;
    struct Caso
    {
        const char *nome;
        // Regime 3 goes with two-digit CST codes, regime 1 with the CSOSN row. State RJ makes the
        // operation interstate, which brings up a warning for rate 18 and for FECP, but none for
        // rate 12.
        QString tipo, regime, uf;
        E edits;
        // The edit that receives Enter, which picks the calculation. It need not be among the
        // filled ones: two CST 40 rows press Enter in an edt_RedBc they do not fill.
        Campo onde;
        // Title and message joined by a bar, in order of appearance. An empty list asserts that no
        // dialog came up.
        QStringList textos;
        // Edits left out here go unchecked. Empty and 0 are different results: CST 60 leaves
        // edt_Bicms empty, while CST 40 with a typed base sets it to 0.
        E esperado;
    };
    const QString semIcms = QStringLiteral("CST Icms | Cst 40 41 60 não Possuem Valores de ICMS");
    // Amounts round to cents: 24 x 1,2345 = 29,628 gives 29,63. Freight raises the bases and
    // discount lowers them, 100 + 10 - 5 = 105. Margin 40 lifts 100 to an ST base of 140, whose 18
    // % is 25,2; less the item's ICMS of 12, that leaves 13,2. FECP ST works alike: 2 % of 150 =
    // 3, less the FECP of 1, gives 2. An exempt item worth 0 still gets a relief of 0,01.
    const Caso casos[] = {
        {"2 embalagens de 12",
         "V", "3", "SP",
         {{&TBaseNFe::edt_QtdEmb, "12"}, {&TBaseNFe::edt_Qtde, "2"}},
         &TBaseNFe::edt_Qtde,
         {},
         {{&TBaseNFe::edt_QtdUnid, "24"}}},
        {"24 unidades a 1,2345",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "00"}, {&TBaseNFe::edt_QtdUnid, "24"}, {&TBaseNFe::edt_CustUnit, "1,2345"}},
         &TBaseNFe::edt_CustUnit,
         {},
         {{&TBaseNFe::edt_TotItem, "29,63"}, {&TBaseNFe::edt_Bicms, "29,63"}, {&TBaseNFe::edt_VlItemLiq, "29,63"}}},
        {"CST 60 não leva o total à base",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "60"}, {&TBaseNFe::edt_QtdUnid, "2"}, {&TBaseNFe::edt_CustUnit, "5"}},
         &TBaseNFe::edt_CustUnit,
         {},
         {{&TBaseNFe::edt_TotItem, "10"}, {&TBaseNFe::edt_Bicms, ""}}},
        {"frete e desconto na base",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "10"}, {&TBaseNFe::edt_TotItem, "100"}, {&TBaseNFe::edt_VlFrete, "10"},
          {&TBaseNFe::edt_VlDesconto, "5"}},
         &TBaseNFe::edt_VlDesconto,
         {},
         {{&TBaseNFe::edt_Bicms, "105"}, {&TBaseNFe::edt_BaseIPI, "105"}, {&TBaseNFe::edt_VlBcSt, "105"}}},
        {"IPI 50",
         "V", "3", "SP",
         {{&TBaseNFe::edt_CstIPI, "50"}, {&TBaseNFe::edt_BaseIPI, "33,33"}, {&TBaseNFe::edt_pIPI, "5"}},
         &TBaseNFe::edt_pIPI,
         {},
         {{&TBaseNFe::edt_VlIPI, "1,67"}}},
        {"margem 40 sobre 100",
         "V", "3", "SP",
         {{&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_VlIcms, "12"}, {&TBaseNFe::edt_ModBcSt, "4"},
          {&TBaseNFe::edt_PerSt, "18"}, {&TBaseNFe::edt_Mva, "40"}},
         &TBaseNFe::edt_Mva,
         {},
         {{&TBaseNFe::edt_VlBcSt, "140"}, {&TBaseNFe::edt_VlSt, "13,2"}}},
        {"margem com modo 0",
         "V", "3", "SP",
         {{&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_VlIcms, "12"}, {&TBaseNFe::edt_ModBcSt, "0"},
          {&TBaseNFe::edt_PerSt, "18"}, {&TBaseNFe::edt_Mva, "40"}},
         &TBaseNFe::edt_Mva,
         {},
         {{&TBaseNFe::edt_VlBcSt, "0"}, {&TBaseNFe::edt_VlSt, "0"}}},
        {"margem sem ICMS",
         "V", "3", "SP",
         {{&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_VlIcms, "0"}, {&TBaseNFe::edt_ModBcSt, "0"},
          {&TBaseNFe::edt_PerSt, "18"}, {&TBaseNFe::edt_Mva, "40"}},
         &TBaseNFe::edt_Mva,
         {QStringLiteral("Emissão NFe Campos ST | ATENÇÃO: Campos válidos apenas p/CST 10,30,70 ou 90")},
         {{&TBaseNFe::edt_Mva, "0"}, {&TBaseNFe::edt_PerSt, "0"}, {&TBaseNFe::edt_ModBcSt, "4"}}},
        {"CSOSN 102 na base",
         "V", "1", "SP",
         {{&TBaseNFe::edt_Cst, "102"}, {&TBaseNFe::edt_Bicms, "0"}, {&TBaseNFe::edt_VlIcms, "0"},
          {&TBaseNFe::edt_BaseIPI, "10"}, {&TBaseNFe::edt_VlIPI, "1"}},
         &TBaseNFe::edt_Bicms,
         {},
         {{&TBaseNFe::edt_CstIPI, "53"}, {&TBaseNFe::edt_BaseIPI, ""}, {&TBaseNFe::edt_VlIPI, ""},
          {&TBaseNFe::edt_PerIcms, "0"}, {&TBaseNFe::edt_VlSt, "0"}}},
        {"CST 40 com base",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "40"}, {&TBaseNFe::edt_Bicms, "10"}},
         &TBaseNFe::edt_Bicms,
         {semIcms},
         {{&TBaseNFe::edt_Bicms, "0"}}},
        {"alíquota 18 interestadual",
         "V", "3", "RJ",
         {{&TBaseNFe::edt_Cst, "00"}, {&TBaseNFe::edt_Bicms, "100"}, {&TBaseNFe::edt_PerIcms, "18"}},
         &TBaseNFe::edt_PerIcms,
         {QStringLiteral("Alíquota ICMS | Cuidado: Alíquta interestadual")},
         {{&TBaseNFe::edt_VlIcms, "18"}}},
        {"alíquota 12 interestadual",
         "V", "3", "RJ",
         {{&TBaseNFe::edt_Cst, "00"}, {&TBaseNFe::edt_Bicms, "100"}, {&TBaseNFe::edt_PerIcms, "12"}},
         &TBaseNFe::edt_PerIcms,
         {},
         {{&TBaseNFe::edt_VlIcms, "12"}}},
        {"CST 20 reduz 33,33 a 18",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "20"}, {&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_PerIcms, "18"},
          {&TBaseNFe::edt_RedBc, "33,33"}},
         &TBaseNFe::edt_RedBc,
         {},
         {{&TBaseNFe::edt_VlDeson, "7,32"}, {&TBaseNFe::edt_Bicms, "66,67"}, {&TBaseNFe::edt_VlIcms, "12"}}},
        {"CST 40 sobre 100",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "40"}, {&TBaseNFe::edt_VlItemLiq, "100"}},
         &TBaseNFe::edt_RedBc,
         {},
         {{&TBaseNFe::edt_VlDeson, "25"}, {&TBaseNFe::edt_VlIcms, "0"}}},
        {"CST 40 sobre 0",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "40"}, {&TBaseNFe::edt_VlItemLiq, "0"}},
         &TBaseNFe::edt_RedBc,
         {},
         {{&TBaseNFe::edt_VlDeson, "0,01"}}},
        {"redução com CST 00",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "00"}, {&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_Bicms, "100"},
          {&TBaseNFe::edt_RedBc, "10"}},
         &TBaseNFe::edt_RedBc,
         {QStringLiteral("CST Icms | Cst 40 41 60 00 não Possuem Valores de Redução de ICMS")},
         {{&TBaseNFe::edt_RedBc, "0"}, {&TBaseNFe::edt_Bicms, "0"}}},
        {"FECP 2 com CST 00",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "00"}, {&TBaseNFe::edt_Bicms, "100"}, {&TBaseNFe::edt_FecpIcms, "2"}},
         &TBaseNFe::edt_FecpIcms,
         {},
         {{&TBaseNFe::edt_ValFecpIcms, "2"}, {&TBaseNFe::edt_FecpIcms, "2"}}},
        {"FECP com CST 40",
         "V", "3", "SP",
         {{&TBaseNFe::edt_Cst, "40"}, {&TBaseNFe::edt_Bicms, "100"}, {&TBaseNFe::edt_FecpIcms, "2"}},
         &TBaseNFe::edt_FecpIcms,
         {},
         {{&TBaseNFe::edt_ValFecpIcms, ""}, {&TBaseNFe::edt_FecpIcms, ""}}},
        {"FECP interestadual",
         "V", "3", "RJ",
         {{&TBaseNFe::edt_Cst, "10"}, {&TBaseNFe::edt_Bicms, "100"}, {&TBaseNFe::edt_FecpIcms, "2"}},
         &TBaseNFe::edt_FecpIcms,
         {QStringLiteral("Alíquota Fecp | Cuidado: Operação Interestadual")},
         {{&TBaseNFe::edt_ValFecpIcms, "2"}}},
        {"FECP ST 2 sobre 100 com FECP 2",
         "V", "3", "SP",
         {{&TBaseNFe::edt_VlBcSt, "100"}, {&TBaseNFe::edt_ValFecpIcms, "2"}, {&TBaseNFe::edt_PerFecpSt, "2"}},
         &TBaseNFe::edt_PerFecpSt,
         {},
         {{&TBaseNFe::edt_ValFecpSt, "0"}}},
        {"FECP ST 2 sobre 150 com FECP 1",
         "V", "3", "SP",
         {{&TBaseNFe::edt_VlBcSt, "150"}, {&TBaseNFe::edt_ValFecpIcms, "1"}, {&TBaseNFe::edt_PerFecpSt, "2"}},
         &TBaseNFe::edt_PerFecpSt,
         {},
         {{&TBaseNFe::edt_ValFecpSt, "2"}}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        nota(c.tipo, c.regime, c.uf);
        // A disabled widget takes no key input in Qt, so the rows that press Enter in edt_RedBc
        // need it enabled, whatever state the note or an earlier row left it in.
        janela->edt_RedBc->setEnabled(true);
        preenche(c.edits);
        // Drops dialogs raised while the note was opened and filled, so the list below holds what
        // the Enter itself showed.
        dialogs.clear();
        enter(c.onde);
        EXPECT_EQ(textos(), c.textos);
        for (const auto &[campo, v] : c.esperado)
            EXPECT_EQ(texto(campo), v) << (janela.get()->*campo)->objectName().toStdString();
    }
}

TEST_F(Calculo, FecpComCst00VaiAoCstIpi)
{
    nota(QStringLiteral("V"));
    janela->show();
    preenche({{&TBaseNFe::edt_Cst, "00"}, {&TBaseNFe::edt_Bicms, "100"}, {&TBaseNFe::edt_FecpIcms, "2"}});
    enter(&TBaseNFe::edt_FecpIcms);
    // focusWidget() gives the child that last took focus inside this window, so the check does not
    // need the desktop to have activated it.
    EXPECT_EQ(janela->focusWidget(), janela->edt_CstIPI);
}

// Enter in edt_Cest recomputes relief, base, ICMS and FECP together, overwriting what was typed:
// CST 00 turns a relief of 3 into 0, and CST 60 clears a base of 100 and an ICMS of 18.
TEST_F(Calculo, DesoneracaoPeloCest)
{
    struct Caso
    {
        const char *nome;
        Edits edits;
        Edits esperado;
    };
    // Relief is the price grossed up by the full rate, less the price. CST 20: 100 x (1 - 0,18 x
    // 0,6667) / (1 - 0,18) - 100 = 7,32, with a reduced base of 66,67. CST 70 takes rate and
    // reduction from the ST edits: 100 x (1 - 0,20 x 0,50) / (1 - 0,20) - 100 = 12,5.
    const Caso casos[] = {
        {"CST 20",
         {{&TBaseNFe::edt_Cst, "20"}, {&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_PerIcms, "18"},
          {&TBaseNFe::edt_RedBc, "33,33"}, {&TBaseNFe::edt_FecpIcms, "2"}, {&TBaseNFe::edt_VlSt, "9"}},
         {{&TBaseNFe::edt_VlDeson, "7,32"}, {&TBaseNFe::edt_Bicms, "66,67"}, {&TBaseNFe::edt_VlIcms, "12"},
          {&TBaseNFe::edt_ValFecpIcms, "1,33"}, {&TBaseNFe::edt_VlSt, "0"}}},
        {"CST 00",
         {{&TBaseNFe::edt_Cst, "00"}, {&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_PerIcms, "18"},
          {&TBaseNFe::edt_VlDeson, "3"}},
         {{&TBaseNFe::edt_VlDeson, "0"}, {&TBaseNFe::edt_Bicms, "100"}, {&TBaseNFe::edt_VlIcms, "18"}}},
        {"CST 60",
         {{&TBaseNFe::edt_Cst, "60"}, {&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_Bicms, "100"},
          {&TBaseNFe::edt_VlIcms, "18"}},
         {{&TBaseNFe::edt_VlDeson, "0"}, {&TBaseNFe::edt_Bicms, "0"}, {&TBaseNFe::edt_VlIcms, "0"}}},
        {"CST 70 pela ST",
         {{&TBaseNFe::edt_Cst, "70"}, {&TBaseNFe::edt_VlItemLiq, "100"}, {&TBaseNFe::edt_VlBcSt, "100"},
          {&TBaseNFe::edt_RedSt, "50"}, {&TBaseNFe::edt_PerSt, "20"}},
         {{&TBaseNFe::edt_VlDeson, "12,5"}, {&TBaseNFe::edt_Bicms, "100"}, {&TBaseNFe::edt_VlIcms, "0"}}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        nota(QStringLiteral("V"));
        preenche(c.edits);
        enter(&TBaseNFe::edt_Cest);
        for (const auto &[campo, v] : c.esperado)
            EXPECT_EQ(texto(campo), v) << (janela.get()->*campo)->objectName().toStdString();
    }
}

// An own-entry grid whose row 1 is the standard item with the given columns changed.
void itemDeEntradaPropria(StringGrid &grid, int linhas, const std::map<int, QString> &mudancas)
{
    // The size is set before any cell is written. Row 0 stays blank, as items start at row 1.
    grid.setColCount(82);
    grid.setRowCount(linhas);
    for (const auto &[col, v] : itemPadrao())
        grid.setCells(col, 1, v);
    // Written after the standard values, so a column present in both maps ends with the changed
    // one.
    for (const auto &[col, v] : mudancas)
        grid.setCells(col, 1, v);
}

TEST_F(Calculo, CustosDaEntradaPropria)
{
    nota(QStringLiteral("E"), QStringLiteral("3"), QStringLiteral("SP"), QStringLiteral("0"));
    StringGrid grid;
    // 10 units of 100.00 with ST 5, FECP ST 1 and IPI 4: a credit of ICMS.
    itemDeEntradaPropria(grid, 4,
                         {{4, "10"},
                          {25, "5"},
                          {27, "1"},
                          {56, "4"},
                          {39, "01"},
                          {37, "Crédito ICMS"},
                          {35, "0"},
                          {36, "18"},
                          {40, "15"}});
    grid.setCells(39, 2, QStringLiteral("0")); // no PIS/COFINS code: not a cost row
    // The ICMS credit is 18 % of the unit price 10, the PIS/COFINS credit 9,25 % of it, 0,925
    // rounded to 0,93. Cell 52 agrees with 7,27 + 1 of ST, FECP and IPI per unit + 18 % of 15 =
    // 2,7 + 9,25 % of (15 - 2,7) = 1,1378, so ICMS comes off the sale price before PIS/COFINS is
    // taken.
    janela->CalculaImpostos(grid);
    EXPECT_EQ(grid.Cells(49, 1), QStringLiteral("11")) << "10 + (5 + 1 + 4) / 10";
    EXPECT_EQ(grid.Cells(50, 1), QStringLiteral("7,27")) << "10 less the PIS/COFINS credit 0,93 and the ICMS credit 1,8";
    EXPECT_EQ(grid.Cells(52, 1), QStringLiteral("12,1078")) << "the debits on the sale price 15 added";
    EXPECT_EQ(grid.Cells(49, 2), QString());
}

TEST_F(Calculo, CustosDaEntradaPropriaInterestadualPeloEstadoDoDestinatario)
{
    // An interstate own entry from Paraná: the ICMS credit is capped at Paraná's interstate 12%, whatever note
    // another window read before.
    nota(QStringLiteral("E"), QStringLiteral("3"), QStringLiteral("PR"), QStringLiteral("0"));
    StringGrid grid;
    // Column 8 holds the CFOP, whose leading 6 marks the interstate operation. The rate of 18 in
    // column 36 lies above the cap, so a credit of 1,2 instead of 1,8 shows the cap at work.
    itemDeEntradaPropria(grid, 2,
                         {{4, "10"}, {8, "6102"}, {39, "01"}, {37, "Crédito ICMS"}, {35, "0"}, {36, "18"}, {40, "15"}});
    janela->CalculaImpostos(grid);
    EXPECT_EQ(grid.Cells(50, 1), QStringLiteral("7,865"))
        << "10 less the PIS/COFINS credit 0,93 and the ICMS credit capped at 12 % of the base, 1,2 and half a cent";
}
} // namespace
