// The item edits checked and written into the item grid, and the decimal typing filters.

#include "BaseNFeTeste.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/VarGlobais.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <functional>

namespace
{
// Puts a window of `BaseNFeTeste` into a known sale state and checks how its item edits end up as
// a row of a local `StringGrid`. Tests fill the edits with `item()`, queue dialog answers, then
// call `GravaGrade` for the checked and confirmed path or `GravaItem` to write a given row
// directly. The window, the queued dialogs and the module configuration are shared state, so edits
// and answers must be in place before the call. Further tests cover typing, enabling, the product
// look-up, status texts and keys.
class Grade : public BaseNFeTeste
{
protected:
    // The base set-up runs first because everything below needs the window it provides.
    // `DefineEstado` comes before `Habilita`, so the edits are opened for the sale state just
    // given.
    void SetUp() override
    {
        BaseNFeTeste::SetUp();
        // Raw amounts carry four decimals: 16500 is 1,65 and 76000 is 7,6, the rates the
        // PIS/COFINS case later reads back from the grid.
        DataModuloDbTest::configuracao().pisReal = Money::fromRaw(16500);
        DataModuloDbTest::configuracao().cofReal = Money::fromRaw(76000);
        janela->Public_Regime_Loja = QStringLiteral("3");
        EstadoEmissao e;
        e.tipo_nf = QStringLiteral("V");
        e.tpnf = QStringLiteral("1");
        janela->DefineEstado(e);
        janela->Habilita();
        // The highest column read by the tests is 81, hence 82 columns. Row 0 is left out of the
        // item rows, so six rows give room for five products.
        grid.setColCount(82);
        grid.setRowCount(6);
    }
    // The configuration is reached through a static call and outlives the fixture, so the rates go
    // back to zero here to keep them out of other tests.
    void TearDown() override
    {
        DataModuloDbTest::configuracao().pisReal = DataModuloDbTest::configuracao().cofReal = Money();
        BaseNFeTeste::TearDown();
    }

    // A sale item of 10.00 with CST 00, ICMS 18 % and PIS/COFINS CST 01; the given edits over it.
    using Edits = std::vector<std::pair<QLineEdit * TBaseNFe::*, QString>>;
    // The window is emptied first, then the defaults are set and `outros` after them, so an edit
    // named in both lists ends with the caller's value. An empty `QString` in `outros` therefore
    // blanks a default, as the NCM case does.
    void item(const Edits &outros = {})
    {
        const Edits e = {
            {&TBaseNFe::edt_IdProd, QStringLiteral("1")},        {&TBaseNFe::edt_DescProd, QStringLiteral("ARROZ")},
            {&TBaseNFe::edt_Origem, QStringLiteral("0")},        {&TBaseNFe::edt_Cst, QStringLiteral("00")},
            {&TBaseNFe::edt_Cfop, QStringLiteral("5102")},       {&TBaseNFe::edt_Ncm, QStringLiteral("10063021")},
            {&TBaseNFe::edt_QtdEmb, QStringLiteral("1")},        {&TBaseNFe::edt_Qtde, QStringLiteral("1")},
            {&TBaseNFe::edt_QtdUnid, QStringLiteral("1")},       {&TBaseNFe::edt_CustUnit, QStringLiteral("10")},
            {&TBaseNFe::edt_TotItem, QStringLiteral("10,00")},   {&TBaseNFe::edt_Bicms, QStringLiteral("10,00")},
            {&TBaseNFe::edt_PerIcms, QStringLiteral("18")},      {&TBaseNFe::edt_VlIcms, QStringLiteral("1,80")},
            {&TBaseNFe::edt_VlItemLiq, QStringLiteral("10,00")}, {&TBaseNFe::edt_CstIPI, QStringLiteral("53")},
            {&TBaseNFe::edt_ModBcSt, QStringLiteral("4")},
        };
        janela->LimpaCampos();
        for (const Edits *lista : {&e, &outros})
            for (const auto &[campo, v] : *lista)
                (janela.get()->*campo)->setText(v);
        janela->cb_CstPisCof->setCurrentIndex(0);
    }
    // Rows taken by other products, by row.
    void ocupa(const std::map<int, QString> &linhas)
    {
        // Column 0 holds the product id, and that is the only cell filled: it is enough to make a
        // row count as taken.
        for (const auto &[linha, id] : linhas)
            grid.setCells(0, linha, id);
    }

    StringGrid grid;
};

TEST_F(Grade, ItemChecksAndWrites)
{
    // Expected dialogs are written as "title | message", the form in which `textos()` returns
    // them.
    const QString semSt =
        QStringLiteral("CST Icms | Somente Cst 10,30,70, 90 ou CsoSn 500 900 possume valores nos Campos ST");
    const QString incluir = QStringLiteral("Confirmação | Podemos Incluir ?");
    const QString naGrade = QStringLiteral("Inclusão de Item | Produto já Se Encontra na Grade");
    const QString atualiza = QStringLiteral("Confirmação | Atualiza o Registro ?");
    // One run of `GravaGrade`: `edits` go over the default item, `prepara` fills rows and queues
    // answers, `textos` lists the dialogs in the order they must appear, and `confere` inspects
    // the grid and edits afterwards.
    struct Caso
    {
        const char *nome;
        Edits edits;
        std::function<void()> prepara;
        QStringList textos;
        std::function<void()> confere;
    };
    // The first cases stop before any write, so they queue no answer. The first one has three bad
    // edits but expects one message, which fixes the NCM check as the earliest and shows that a
    // failed check ends the run.
    const Caso casos[] = {
        {"NCM vazia antes de tudo",
         {{&TBaseNFe::edt_Ncm, QString()},
          {&TBaseNFe::edt_IdProd, QString()},
          {&TBaseNFe::edt_Cfop, QStringLiteral("9999")}},
         [] {},
         {QStringLiteral("NCM | Informe uma NCM Válida, por Gentileza")},
         [&] { EXPECT_EQ(grid.Cells(0, 1), QString()); }},
        {"CFOP fora da tabela",
         {{&TBaseNFe::edt_Cfop, QStringLiteral("5999")}},
         [] {},
         {QStringLiteral("Acesso a Tabela CFOP | CFOP Não Cadastrado"),
          QStringLiteral("Informação do Produto | Informe o CFOP do Produto")},
         [&] { EXPECT_EQ(grid.Cells(0, 1), QString()); }},
        {"CST 20 com valor de ST zera a ST e não grava",
         {{&TBaseNFe::edt_Cst, QStringLiteral("20")},
          {&TBaseNFe::edt_VlSt, QStringLiteral("5,00")},
          {&TBaseNFe::edt_VlBcSt, QStringLiteral("50")}},
         [] {},
         {semSt},
         [&]
         {
             // CST 20 is not among the codes that accept ST values, so row 1 must stay empty.
             EXPECT_EQ(grid.Cells(0, 1), QString());
             // The three texts are joined: ST value "0", ST base "0" and the untouched mode "4"
             // read as "004".
             EXPECT_EQ(janela->edt_VlSt->text() + janela->edt_VlBcSt->text() + janela->edt_ModBcSt->text(),
                       QStringLiteral("004"));
             EXPECT_EQ(janela->edt_IdProd->text(), QStringLiteral("1")) << "the edits keep the item";
         }},
        {"CST 00 sem base avisa duas vezes e inclui",
         {{&TBaseNFe::edt_Bicms, QStringLiteral("0")}},
         [&] { dialogs.answerYes(); },
         {QStringLiteral("CST 00 | CUIDADO: Você informou Cst 00 mas Sem Valores de ICMS"),
          QStringLiteral("CST 00 | CUIDADO: Tenha Certeza dos Valores Informados"), incluir},
         [&]
         {
             // One answer is queued for three dialogs: the two warnings merely inform, and the
             // "yes" goes to the final question.
             EXPECT_EQ(grid.Cells(0, 1), QStringLiteral("1"));
             EXPECT_EQ(janela->edt_IdProd->text(), QString()) << "the edits are emptied";
         }},
        {"produto nas linhas 2 e 5: recusa a 2, atualiza a 5",
         {{&TBaseNFe::edt_TotItem, QStringLiteral("20,00")}},
         [&]
         {
             // Product 1 sits in rows 2 and 5, with no free row left. Each match is asked about
             // separately, in row order, so "no" belongs to row 2 and "yes" to row 5.
             ocupa({{1, QStringLiteral("7")},
                    {2, QStringLiteral("1")},
                    {3, QStringLiteral("8")},
                    {4, QStringLiteral("9")},
                    {5, QStringLiteral("1")}});
             dialogs.answerNo();
             dialogs.answerYes();
         },
         {naGrade, atualiza, naGrade, atualiza},
         [&]
         {
             // A product already found is not also inserted: the grid keeps its six rows and no
             // inclusion question appears.
             EXPECT_EQ(grid.RowCount(), 6);
             // Column 5 is the item total. Row 2 had only its id filled, so an empty cell proves
             // the refusal left it alone, while row 5 takes the new 20,00.
             EXPECT_EQ(grid.Cells(5, 2), QString());
             EXPECT_EQ(grid.Cells(5, 5), QStringLiteral("20,00"));
         }},
        {"grade cheia cresce uma linha",
         {},
         [&]
         {
             // Rows 1 to 5 all belong to other products, so the new item can only go into an added
             // row, number 6, making the row count 7.
             ocupa({{1, QStringLiteral("7")},
                    {2, QStringLiteral("6")},
                    {3, QStringLiteral("8")},
                    {4, QStringLiteral("9")},
                    {5, QStringLiteral("5")}});
             dialogs.answerYes();
         },
         {incluir},
         [&]
         {
             EXPECT_EQ(grid.RowCount(), 7);
             EXPECT_EQ(grid.Cells(0, 6), QStringLiteral("1"));
         }},
        {"inclusão recusada não grava",
         {},
         [&] { dialogs.answerNo(); },
         {incluir},
         [&]
         {
             // Declining leaves both sides as they were: nothing in row 1, and the typed item
             // still in the edits, unlike an accepted inclusion, which empties them.
             EXPECT_EQ(grid.Cells(0, 1), QString());
             EXPECT_EQ(janela->edt_IdProd->text(), QStringLiteral("1"));
         }},
        // 0,165 rounds half up, as the return's recalculation and the authority's check do
        {"PIS 0,17 e COFINS 0,76 sobre 10,00; IPI 53 sem valores",
         {{&TBaseNFe::edt_BaseIPI, QStringLiteral("10")}, {&TBaseNFe::edt_pIPI, QStringLiteral("5")}},
         [&] { dialogs.answerYes(); },
         {incluir},
         [&]
         {
             QStringList pis;
             // Columns 41 to 44 are PIS code, base, rate and value, and 45 to 48 the same for
             // COFINS. 10,00 at 1,65 % is 0,165, written as 0,17; at 7,6 % it is 0,76. Columns 54
             // to 56 show the typed IPI base 10 and rate 5 replaced by zeros under code 53.
             for (int col : {39, 41, 42, 43, 44, 45, 46, 47, 48, 54, 55, 56})
                 pis << grid.Cells(col, 1);
             EXPECT_EQ(pis.join(u'|'), QStringLiteral("01|01|10,00|1,65|0,17|01|10,00|7,6|0,76|0|0|0"));
         }},
        {"FECP ST 2 sobre base 100 com FECP 3 dá 0",
         {{&TBaseNFe::edt_Cst, QStringLiteral("10")},
          {&TBaseNFe::edt_VlBcSt, QStringLiteral("100")},
          {&TBaseNFe::edt_PerFecpSt, QStringLiteral("2")},
          {&TBaseNFe::edt_ValFecpIcms, QStringLiteral("3")}},
         [&] { dialogs.answerYes(); },
         {incluir},
         [&]
         {
             // The ST share is 2 % of 100, that is 2, less the 3 already in the ICMS FECP. The
             // result of -1 is held at 0 instead of going negative; the next case gives 2 - 1 = 1.
             EXPECT_EQ(grid.Cells(27, 1), QStringLiteral("0"));
             EXPECT_EQ(grid.Cells(21, 1), QStringLiteral("100"));
         }},
        {"FECP ST 2 sobre base 100 com FECP 1 dá 1",
         {{&TBaseNFe::edt_Cst, QStringLiteral("10")},
          {&TBaseNFe::edt_VlBcSt, QStringLiteral("100")},
          {&TBaseNFe::edt_PerFecpSt, QStringLiteral("2")},
          {&TBaseNFe::edt_ValFecpIcms, QStringLiteral("1")}},
         [&] { dialogs.answerYes(); },
         {incluir},
         [&] { EXPECT_EQ(grid.Cells(27, 1), QStringLiteral("1")); }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        // An earlier case lets the grid grow to seven rows, so the size is restored and the item
        // rows blanked before each case.
        grid.setRowCount(6);
        for (int r = 1; r < grid.RowCount(); ++r)
            for (int col = 0; col < grid.ColCount(); ++col)
                grid.setCells(col, r, QString());
        // Clearing comes before `prepara`, which queues the answers for this case; the dialog list
        // then holds just what `GravaGrade` shows.
        dialogs.clear();
        item(c.edits);
        c.prepara();
        janela->GravaGrade(grid);
        EXPECT_EQ(textos(), c.textos);
        // An answer left over means an expected question was never asked.
        EXPECT_TRUE(dialogs.allAnswersUsed());
        c.confere();
    }
}

// No CFOP registered by hand: a new database knows the common ones.
TEST_F(Grade, ANewDatabaseTakesAnItemWithACommonCfop)
{
    // The look-up also fills the description edit. `item()` then empties the window and types the
    // code again, so the write below checks the CFOP by itself.
    EXPECT_TRUE(janela->Verifica_Cfop(QStringLiteral("5102")));
    EXPECT_EQ(janela->edt_DescCfop->text(), QStringLiteral("Venda de mercadoria adquirida ou recebida de terceiros"));
    item();
    dialogs.answerYes();
    janela->GravaGrade(grid);
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Confirmação | Podemos Incluir ?")});
    EXPECT_EQ(grid.Cells(0, 1) + u'|' + grid.Cells(8, 1), QStringLiteral("1|5102"));
}

TEST_F(Grade, WrittenRowTakesTheEditsAndTheProductFields)
{
    // `GravaItem` takes the row number from the caller and is used here without queued answers.
    // The product fields are set after `item()`, since that call starts by emptying the window.
    item({{&TBaseNFe::edt_Cest, QStringLiteral("1700100")}, {&TBaseNFe::edt_pDif, QStringLiteral("33,33")}});
    janela->wcred_icms = QStringLiteral("1");
    janela->xean = QStringLiteral("7891234567895");
    janela->xcustunit = QStringLiteral("8,5");
    janela->xcst_ibs_cbs = QStringLiteral("200");
    janela->xpis = QStringLiteral("1,65");
    janela->GravaItem(1, grid);
    QStringList linha;
    // Some values are written twice: the CST in 7 and 30, the CFOP in 8 and 31, the NCM in 28 and
    // 32, the CEST in 33 and 38. Column 37 turns the credit flag "1" into text.
    for (int col : {0, 1, 5, 7, 8, 13, 14, 16, 28, 30, 31, 32, 33, 37, 38, 40, 51, 57, 62, 70, 81})
        linha << grid.Cells(col, 1);
    EXPECT_EQ(linha.join(u'|'), QStringLiteral("1|ARROZ|10,00|00|5102|10,00|18|1,80|10063021|00|5102|10063021|1700100|"
                                               "Crédito ICMS|1700100|10|8,5|7891234567895|33,33|200|1,65"));

    // A Simples Nacional CSOSN 101 item: its ICMS value is the credit on the item total.
    item({{&TBaseNFe::edt_Cst, QStringLiteral("101")}, {&TBaseNFe::edt_PerIcms, QStringLiteral("2,56")}});
    janela->wcred_icms = QStringLiteral("0");
    janela->GravaItem(2, grid);
    // 10,00 at 2,56 % is 0,256, rounded to 0,26. It replaces the 1,80 that `item()` left in the
    // ICMS value edit, which the first row took as typed.
    EXPECT_EQ(grid.Cells(16, 2) + u'|' + grid.Cells(37, 2), QStringLiteral("0,26|Sem Crédito"));
}

TEST_F(Grade, DecimalFiltersAndEnabling)
{
    janela->show();
    QLineEdit *dois = janela->edt_VlFrete;
    // A disabled edit ignores key events, so this one is opened before typing.
    dois->setEnabled(true);
    QTest::keyClicks(dois, QStringLiteral("1.5"));
    // The typed point becomes the decimal comma. From "1,5" the next keys add one more 5 and
    // nothing else.
    EXPECT_EQ(dois->text(), QStringLiteral("1,5"));
    QTest::keyClicks(dois, QStringLiteral("5,9-a"));
    EXPECT_EQ(dois->text(), QStringLiteral("1,55"))
        << "a third decimal, a second comma, a sign and letters are refused";
    QLineEdit *cinco = janela->edt_Qtde;
    QTest::keyClicks(cinco, QStringLiteral("2.123456"));
    // Quantities take five decimals where amounts take two, so the final 6 is dropped.
    EXPECT_EQ(cinco->text(), QStringLiteral("2,12345"));

    // Loss notes: the tax edits stay closed and the IPI is "53" without values.
    EstadoEmissao e = janela->estado;
    e.tipo_nf = QStringLiteral("p");
    janela->DefineEstado(e);
    janela->Habilita();
    EXPECT_TRUE(janela->edt_IdProd->isEnabled());
    EXPECT_FALSE(janela->edt_Cst->isEnabled());
    EXPECT_FALSE(janela->cb_CstPisCof->isEnabled());
    // Joined texts again: code "53" followed by "0" for base, rate and value.
    EXPECT_EQ(janela->edt_CstIPI->text() + janela->edt_BaseIPI->text() + janela->edt_pIPI->text() +
                  janela->edt_VlIPI->text(),
              QStringLiteral("53000"));

    // Simples Nacional: the PIS/COFINS code is forced to "49".
    janela->Public_Regime_Loja = QStringLiteral("1");
    // The note type returns to a sale, so the closed PIS/COFINS list below comes from the regime
    // and not from the loss note.
    e.tipo_nf = QStringLiteral("V");
    janela->DefineEstado(e);
    janela->Habilita();
    EXPECT_EQ(janela->Public_Regime_Loja, QStringLiteral("1"));
    EXPECT_FALSE(janela->cb_CstPisCof->isEnabled());
    EXPECT_EQ(janela->cb_CstPisCof->currentText().left(2), QStringLiteral("49"));
    EXPECT_FALSE(janela->edt_RedBc->isEnabled());
    janela->Desabilita1();
    EXPECT_FALSE(janela->edt_Bicms->isEnabled());
    janela->Habilita1();
    EXPECT_TRUE(janela->edt_VlIPI->isEnabled());
    janela->hide();
}
TEST_F(Grade, ProductLookUpStatusTextsAndKeys)
{
    const auto escolhe = [this](const QString &id, const QString &descricao)
    {
        // The callback stands in for the user: it fills the look-up dialog's id and description,
        // then accepts it. It must be queued before the click that opens the dialog.
        dialogs.answerModal(
            [id, descricao](QDialog *d)
            {
                auto *c = qobject_cast<TfrmConsProd *>(d);
                c->edt_RetornaId->setText(id);
                c->edt_Desc->setText(descricao);
                return int(QDialog::Accepted);
            });
        janela->btn_ConsProdClick();
    };
    escolhe(QStringLiteral("42"), QStringLiteral("FEIJAO CARIOCA"));
    EXPECT_EQ(janela->edt_IdProd->text() + u'|' + janela->edt_DescProd->text(), QStringLiteral("42|FEIJAO CARIOCA"));
    // An id of "0" counts as no product chosen: even though the dialog is accepted, the edits keep
    // product 42.
    escolhe(QStringLiteral("0"), QStringLiteral("OUTRO"));
    EXPECT_EQ(janela->edt_IdProd->text() + u'|' + janela->edt_DescProd->text(), QStringLiteral("42|FEIJAO CARIOCA"));
    EXPECT_TRUE(dialogs.allAnswersUsed());

    janela->DOVaNFe1.SetStatus(stNFeRetRecepcao);
    // The handler reads the status from the component, not from its sender argument, so a null
    // sender will do.
    janela->DOVaNFe1StatusChangeBase(nullptr);
    EXPECT_EQ(janela->lbl_MensagemNFe->text(), QStringLiteral("Recebendo dados da NFe..."));
    janela->DOVaNFe1.SetStatus(stNFeInutilizacao);
    janela->DOVaNFe1StatusChangeBase(nullptr);
    EXPECT_EQ(janela->lbl_MensagemNFe->text(), QStringLiteral("Enviando pedido de Inutilização..."));
    janela->DOVaNFe1.SetStatus(stIdle);
    janela->DOVaNFe1StatusChangeBase(nullptr);
    // Going idle has no text of its own and leaves the last message on show.
    EXPECT_EQ(janela->lbl_MensagemNFe->text(), QStringLiteral("Enviando pedido de Inutilização..."));

    int tecla = Qt::Key_Right;
    janela->keydown(janela->edt_Qtde, tecla, Qt::NoModifier);
    // `keydown` takes the key by reference and sets it to 0 once handled. The right arrow is
    // consumed in the quantity edit, while the left arrow passes through unchanged.
    EXPECT_EQ(tecla, 0);
    tecla = Qt::Key_Left;
    janela->keydown(janela->edt_Qtde, tecla, Qt::NoModifier);
    EXPECT_EQ(tecla, int(Qt::Key_Left));
}
} // namespace
