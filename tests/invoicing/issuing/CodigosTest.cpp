// The tax-code checks on Enter in the item edits.

#include "ItensTeste.h"

#include <QLabel>
#include <functional>

namespace
{
// Checks how the window treats tax codes typed into an item: the CFOP against note type, state and
// CST, and the other codes against their lists. Set-up puts known rows in the cfop and ncm tables,
// and several cases depend on a code being there or not. The cases open a note, fill the edits,
// press Enter and compare dialogs, rewritten edits and focus; one test calls the CFOP checks
// directly to see their answers change with the open note.
class Codigos : public ItensTeste
{
protected:
    void SetUp() override
    {
        ItensTeste::SetUp();
        // Emptying the table first leaves eight known codes. 5999 is not among them, and the entry
        // case relies on that to get the message of an unregistered CFOP.
        exec(QStringLiteral("DELETE FROM cfop"));
        exec(QStringLiteral("INSERT INTO cfop (id_cfop, desccfop) VALUES ('5102', 'Venda'), ('6102', 'Venda fora'), "
                            "('5152', 'Transferência'), ('5405', 'Venda ST'), ('6405', 'Venda ST fora'), "
                            "('6403', 'Venda ST fora'), ('5927', 'Perda'), ('1102', 'Compra')"));
        // Stored with eight digits, so a typed 1006 matches once it is padded with zeros on the
        // left. Nothing is deleted here first, and the case with 22030000 needs that code to be
        // absent from the table.
        exec(QStringLiteral("INSERT INTO ncm (id_ncm, descncm) VALUES ('00001006', 'Teste')"));
    }
};

const QString SoVenda = QStringLiteral("Somente Cfop de Venda | Esse Tipo de NFe somente Cfop Venda");
// The last dialog in two rows of CfopEnter, CST 60 with 5102 and CST 00 with 5999. It warns about
// the pair without changing the CFOP.
const QString ParCst = QStringLiteral("Relação Cfop / Cst | CUIDADO: Relação Cfop / Cst");

TEST_F(Codigos, CfopEnter)
{
    struct Caso
    {
        const char *nome;
        // tpnf is 1 for an exit note and 0 for an entry. The state decides the first digit of a
        // sale's CFOP: 5102 becomes 6102 for RJ, and 6102 becomes 5102 for SP, both without a
        // dialog.
        QString tipo, regime, uf, tpnf, cst, cfop;
        QStringList textos;
        // Differs from cfop in three rows: the two corrections by state, and 6405, which becomes
        // 6403 when paired with CST 10.
        QString cfopFinal;
        // True asserts that the cursor is back in edt_Cfop for another try. False asserts nothing,
        // so such a row does not prove that the focus moved on.
        bool focoCfop;
    };
    // One warning does not end the checks, and the dialogs come in the order the checks run: 5999
    // on an entry goes through table, direction, CFOP information and CFOP/CST pair, four dialogs
    // in all.
    const Caso casos[] = {
        {"venda para outro estado", "V", "3", "RJ", "1", "00", "5102", {}, "6102", false},
        {"venda no estado", "V", "3", "SP", "1", "00", "6102", {}, "5102", false},
        {"CST 60 com 5102",
         "V",
         "3",
         "SP",
         "1",
         "60",
         "5102",
         {QStringLiteral("Cst Incompatível com CFOP | ATENÇÃO: CST de Substituição e CFOP incompatível"), ParCst},
         "5102",
         false},
        {"5152 numa venda", "V", "3", "SP", "1", "00", "5152", {SoVenda}, "5152", true},
        {"CSOSN 500 com 5102",
         "V",
         "1",
         "SP",
         "1",
         "500",
         "5102",
         {QStringLiteral("Relação Cfop / CsoSn | CUIDADO: Relação Cfop/CsoSn, CFOP não é ST")},
         "5102",
         false},
        {"CSOSN 102 com 5405",
         "V",
         "1",
         "SP",
         "1",
         "102",
         "5405",
         {QStringLiteral("Relação Cfop / CsoSn | CUIDADO: Relação Cfop / CsoSn, CFOP é ST")},
         "5405",
         false},
        {"CFOP livre 5927",
         "L",
         "3",
         "SP",
         "1",
         "90",
         "5927",
         {QStringLiteral("Emissão de NFe | Utilize a NFe de Perdas para esse tipo de operação"),
          QStringLiteral("Informação CFOP | ATENÇÃO: com a Informação de CFOP")},
         "5927",
         false},
        {"CFOP livre de venda",
         "L",
         "3",
         "SP",
         "1",
         "00",
         "5102",
         {QStringLiteral("CFOP Livre | Para VENDAS Utilize o Programa com essa Finalidade"),
          QStringLiteral("Somente Cfop Diversos | Fique Atento ao CFOP Informado")},
         "5102",
         true},
        {"6405 vira 6403 no par", "V", "3", "RJ", "1", "10", "6405", {}, "6403", false},
        {"CFOP fora da tabela e de saída numa entrada",
         "E",
         "3",
         "SP",
         "0",
         "00",
         "5999",
         {QStringLiteral("Acesso a Tabela CFOP | CFOP Não Cadastrado"),
          QStringLiteral("Emissão NFe | Digite o Cfop de Entrada"),
          QStringLiteral("Informação CFOP | ATENÇÃO: com a Informação de CFOP"), ParCst},
         "5999",
         false},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        nota(c.tipo, c.regime, c.uf, c.tpnf);
        preenche({{&TBaseNFe::edt_Cst, c.cst}, {&TBaseNFe::edt_Cfop, c.cfop}});
        // Focus starts on another edit, so an edt_Cfop still focused from the row before does not
        // pass for one the Enter went back to.
        janela->edt_IdProd->setFocus();
        dialogs.clear();
        enter(&TBaseNFe::edt_Cfop);
        EXPECT_EQ(textos(), c.textos);
        EXPECT_EQ(texto(&TBaseNFe::edt_Cfop), c.cfopFinal);
        if (c.focoCfop)
        {
            EXPECT_EQ(janela->focusWidget(), janela->edt_Cfop);
        }
    }
}

// The answers depend on the note open at the moment of the call, hence a nota() before each group:
// CSOSN 102 passes on an own entry and fails on a sale.
TEST_F(Codigos, CfopTipoDeNota)
{
    nota(QStringLiteral("T"));
    EXPECT_TRUE(janela->CfopEspecifico(QStringLiteral("5152")));
    EXPECT_FALSE(janela->CfopEspecifico(QStringLiteral("5102")));
    EXPECT_FALSE(janela->CfopEspecifico(QStringLiteral("1152"))) << "an entry CFOP on an exit note";
    nota(QStringLiteral("E"), QStringLiteral("3"), QStringLiteral("SP"), QStringLiteral("0"));
    // An entry code is not enough by itself: the own entry accepts 1556 and refuses 1202.
    EXPECT_TRUE(janela->CfopEspecifico(QStringLiteral("1556")));
    EXPECT_FALSE(janela->CfopEspecifico(QStringLiteral("1202")));
    EXPECT_TRUE(janela->ChecaCfopCst(QStringLiteral("1102"), QStringLiteral("00")));
    EXPECT_TRUE(janela->ChecaCfopCst(QStringLiteral("1102"), QStringLiteral("102"))) << "own entry: any CST but ST";
    EXPECT_FALSE(janela->ChecaCfopCst(QStringLiteral("1949"), QStringLiteral("60")));
    nota(QStringLiteral("V"));
    EXPECT_FALSE(janela->ChecaCfopCst(QStringLiteral("5102"), QStringLiteral("102"))) << "a CSOSN pairs with nothing";
    nota(QStringLiteral("E"), QStringLiteral("3"), QStringLiteral("SP"), QStringLiteral("0"));
    // The spaces are there to be trimmed: ChecaES writes the clean code back into the edit even
    // though it refuses 5102, an exit code, on an entry note.
    janela->edt_Cfop->setText(QStringLiteral(" 5102 "));
    dialogs.clear();
    EXPECT_FALSE(janela->ChecaES());
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Emissão NFe | Digite o Cfop de Entrada")});
    EXPECT_EQ(texto(&TBaseNFe::edt_Cfop), QStringLiteral("5102"));
}

TEST_F(Codigos, ListasDeCodigos)
{
    struct Caso
    {
        const char *nome;
        QString regime;
        Campo campo;
        QString digitado;
        QStringList textos;
        std::vector<std::pair<Campo, QString>> esperado;
    };
    // Short codes are padded with zeros: CST 0 to 00, CSOSN 5 to 005, NCM 1006 to eight digits. A
    // refused code is handled edit by edit: CST 102 at regime 3 empties the edit, while origin 9
    // and ST mode 6 stay as typed. An NCM absent from the table is kept after two warnings. IPI 53
    // zeroes rate and value, while 50 and the refused 40 leave the value of 0,5 alone.
    const Caso casos[] = {
        {"CST 0",
         "3",
         &TBaseNFe::edt_Cst,
         "0",
         {},
         {{&TBaseNFe::edt_Cst, "00"},
          {&TBaseNFe::edt_DescCst, "Tributada Integralmente"},
          {&TBaseNFe::edt_Bicms, "29,63"},
          {&TBaseNFe::edt_VlSt, "0"},
          {&TBaseNFe::edt_ModBcSt, "4"}}},
        {"CST de três dígitos",
         "3",
         &TBaseNFe::edt_Cst,
         "102",
         {QStringLiteral("Velquor | Informe Corretamente o CST")},
         {{&TBaseNFe::edt_Cst, ""}}},
        {"CST 60 zera ICMS e ST",
         "3",
         &TBaseNFe::edt_Cst,
         "60",
         {},
         {{&TBaseNFe::edt_Bicms, "0"}, {&TBaseNFe::edt_VlSt, "0"}, {&TBaseNFe::edt_DescCst,
           "ICMS cobrado ant.p/Substituição Tributárianão permite Crédito"}}},
        {"CSOSN 5",
         "1",
         &TBaseNFe::edt_Cst,
         "5",
         {QStringLiteral("Validação CST | Código Inválido para CsoSN")},
         {{&TBaseNFe::edt_Cst, "005"}, {&TBaseNFe::edt_DescCst, ""}, {&TBaseNFe::edt_ModBcSt, "4"}}},
        {"CSOSN 500 propõe 5405",
         "1",
         &TBaseNFe::edt_Cst,
         "500",
         {},
         {{&TBaseNFe::edt_Cfop, "5405"}, {&TBaseNFe::edt_DescCst, "ICMS cobrado anteriormente p/Substituição"}}},
        {"origem 9",
         "3",
         &TBaseNFe::edt_Origem,
         "9",
         {QStringLiteral("Validação Origem | Código Inválido para Origem")},
         {{&TBaseNFe::edt_Origem, "9"}}},
        {"origem 2",
         "3",
         &TBaseNFe::edt_Origem,
         "2",
         {},
         {{&TBaseNFe::edt_DescOrigem, "Estrangeira, adquirida no mercado interno, exceto a indicada no código 7"}}},
        {"modo ST 6",
         "3",
         &TBaseNFe::edt_ModBcSt,
         "6",
         {QStringLiteral("Validação ModBc ST | Código Inválido p/ Mod BC ST")},
         {{&TBaseNFe::edt_ModBcSt, "6"}}},
        {"NCM de quatro dígitos",
         "3",
         &TBaseNFe::edt_Ncm,
         "1006",
         {},
         {{&TBaseNFe::edt_Ncm, "00001006"}}},
        {"NCM fora do banco",
         "3",
         &TBaseNFe::edt_Ncm,
         "22030000",
         {QStringLiteral("Acesso ao Banco NCM | NCM não Consta em Nosso Banco, tenha Cautela"),
          QStringLiteral("Acesso ao Banco NCM | Iremos Acatar esse NCM mas a Receita poderá Recusar a NFe")},
         {{&TBaseNFe::edt_Ncm, "22030000"}}},
        {"IPI 53",
         "3",
         &TBaseNFe::edt_CstIPI,
         "53",
         {},
         {{&TBaseNFe::edt_DescIPI, "Saída Não Tributada"}, {&TBaseNFe::edt_VlIPI, "0"}, {&TBaseNFe::edt_pIPI, "0"}}},
        {"IPI 50 mantém valores",
         "3",
         &TBaseNFe::edt_CstIPI,
         "50",
         {},
         {{&TBaseNFe::edt_DescIPI, "Saída Tributada"}, {&TBaseNFe::edt_VlIPI, "0,5"}}},
        {"IPI 40",
         "3",
         &TBaseNFe::edt_CstIPI,
         "40",
         {QStringLiteral("Verificação Cst IPI | Cst IPI Incorreto")},
         {{&TBaseNFe::edt_DescIPI, ""}, {&TBaseNFe::edt_VlIPI, "0,5"}}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        nota(QStringLiteral("V"), c.regime);
        // The starting values differ from the expected changes so that these show: "antes" in
        // edt_DescCst tells a cleared description from one not touched, and 5102 lets CSOSN 500 be
        // seen proposing 5405.
        preenche({{&TBaseNFe::edt_TotItem, "29,63"},
                  {&TBaseNFe::edt_Cfop, "5102"},
                  {&TBaseNFe::edt_Bicms, "29,63"},
                  {&TBaseNFe::edt_VlIcms, "5,33"},
                  {&TBaseNFe::edt_VlBcSt, "40"},
                  {&TBaseNFe::edt_VlSt, "2"},
                  {&TBaseNFe::edt_BaseIPI, "10"},
                  {&TBaseNFe::edt_pIPI, "5"},
                  {&TBaseNFe::edt_VlIPI, "0,5"},
                  {&TBaseNFe::edt_DescCst, "antes"},
                  {c.campo, c.digitado}});
        dialogs.clear();
        enter(c.campo);
        EXPECT_EQ(textos(), c.textos);
        for (const auto &[campo, v] : c.esperado)
            EXPECT_EQ(texto(campo), v) << (janela.get()->*campo)->objectName().toStdString();
    }
}

TEST_F(Codigos, CsoSn101EDiferimento)
{
    nota(QStringLiteral("V"), QStringLiteral("1"));
    preenche({{&TBaseNFe::edt_Cst, "101"}});
    enter(&TBaseNFe::edt_Cst);
    EXPECT_EQ(janela->lbl37->text(), QStringLiteral("% pCredSN"));
    EXPECT_FALSE(janela->edt_Bicms->isEnabled());
    // The index counts from 0, so an entry inserted in the combo before this one changes the
    // number expected here.
    EXPECT_EQ(janela->cb_CstPisCof->currentIndex(), 8);
    // The same note goes on, to show that 102 undoes what 101 did; otherwise the caption and the
    // disabled base would stay for the next code.
    preenche({{&TBaseNFe::edt_Cst, "102"}});
    enter(&TBaseNFe::edt_Cst);
    EXPECT_EQ(janela->lbl37->text(), QStringLiteral("% ICMS"));
    EXPECT_TRUE(janela->edt_Bicms->isEnabled());

    nota(QStringLiteral("V"));
    preenche({{&TBaseNFe::edt_Cst, "51"}});
    enter(&TBaseNFe::edt_Cst);
    // isHidden() tells the edit's own state, whereas isVisible() would be false as long as the
    // window itself is not shown.
    EXPECT_FALSE(janela->edt_pDif->isHidden());
    preenche({{&TBaseNFe::edt_Cst, "00"}});
    enter(&TBaseNFe::edt_Cst);
    EXPECT_TRUE(janela->edt_pDif->isHidden());
}

TEST_F(Codigos, BaseStDaDevolucao)
{
    nota(QStringLiteral("D"));
    // A return's edits are enabled by its own window.
    for (QLineEdit *e : {janela->edt_ModBcSt, janela->edt_CstIPI})
        e->setEnabled(true);
    preenche({{&TBaseNFe::edt_Cst, "10"},
              {&TBaseNFe::edt_TotItem, "100"},
              {&TBaseNFe::edt_VlFrete, "10"},
              {&TBaseNFe::edt_VlBcSt, "80"},
              {&TBaseNFe::edt_ModBcSt, "0"}});
    enter(&TBaseNFe::edt_ModBcSt);
    // The index is total plus freight over the typed ST base, 110 / 80 = 1,375, which raw 13750
    // holds with four decimal places. The new base is 110 x 1,375 = 151,25, not the typed 80
    // scaled.
    EXPECT_EQ(janela->p_IndiceDif, Money::fromRaw(13750));
    EXPECT_EQ(texto(&TBaseNFe::edt_VlBcSt), QStringLiteral("151,25"));
    EXPECT_EQ(texto(&TBaseNFe::edt_DescBcSt), QStringLiteral("Preco Tabelado ou maximo Sugerido"));

    // An ST base of 0 would be the divisor of the index, so the scaling has to be skipped, and
    // without a dialog.
    preenche({{&TBaseNFe::edt_Cst, "10"},
              {&TBaseNFe::edt_TotItem, "100"},
              {&TBaseNFe::edt_VlBcSt, "0"},
              {&TBaseNFe::edt_ModBcSt, "0"}});
    dialogs.clear();
    enter(&TBaseNFe::edt_ModBcSt);
    EXPECT_EQ(texto(&TBaseNFe::edt_VlBcSt), QStringLiteral("0")) << "no ST base to scale";
    EXPECT_TRUE(textos().isEmpty());
}
} // namespace
