#include "core/janelas/Controles.h"
#include "finance/dre/frm_DreInfDet.h"
#include "finance/dre/frm_DreInfTit.h"
#include "finance/dre/frm_ParamDRE.h"
#include "platform/ui/StringGrid.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class Layouts : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        dm.failureDelayMs = 0;
        exec("INSERT INTO despesas (id_despesa, desc_desp) VALUES ('03.00.00', 'GERAIS'), ('03.01.00', 'ADM'), "
             "('03.01.02', 'ALUGUEL');"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('05.00.00', 'FINANCEIRAS'), "
             "('05.01.00', 'JUROS'), ('05.01.01', 'APLICACOES')");
        w = new TfrmParamDRE(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        Logado::TearDown();
    }

    void novo(const QString &nome = "RESULTADO")
    {
        w->btnNovoClick();
        w->edtNomeDRE->setText(nome);
        QChar k(13);
        w->edtNomeDREKeyPress(w->edtNomeDRE, k);
    }
    // The title option `opcao` (0 title, 1 subtitle, 2 delete) on row r; the title dialog answers `texto`.
    // `abre` false: the option is refused before the dialog opens.
    void titulo(int r, int opcao, const QString &texto = {}, bool abre = true)
    {
        w->StringGrid->setRow(r);
        if (opcao < 2 && abre)
            dialogs.answerModal(
                [texto](QDialog *d)
                {
                    auto *t = static_cast<TfrmDreInfTit *>(d);
                    t->edtTitulo->setText(texto);
                    t->btcGravaClick();
                    return 1;
                });
        else if (opcao == 2)
            dialogs.answerYes();
        w->StringGridMouseDown();
        w->Rd_Insere->setItemIndex(opcao);
        w->Rd_InsereClick();
    }
    // A detail line on row r: 0 category (chart item, code), 1 variable (item), 2 formula (operator, operand).
    void detalhe(int r, int opcao, int item, const QString &valor = {}, bool abre = true)
    {
        w->StringGrid->setRow(r);
        if (abre)
            dialogs.answerModal(
                [opcao, item, valor](QDialog *d)
                {
                    d->show(); // as the layout window's exec shows it
                    auto *t = static_cast<TfrmDreInfDet *>(d);
                    t->Cb_Variavel->setCurrentIndex(item);
                    if (opcao == 0)
                    {
                        t->edtDespesa->setText(valor);
                        QChar k(13);
                        t->edtDespesaKeyPress(t->edtDespesa, k);
                    }
                    if (opcao == 2)
                        t->Cb_Formula->setCurrentIndex(t->Cb_Formula->findText(valor, Qt::MatchStartsWith));
                    t->btcGravaClick();
                    return 1;
                });
        w->StringGridDblClick();
        w->Rd_InsFilho->setItemIndex(opcao);
        w->Rd_InsFilhoClick();
    }
    static QStringList grade(const StringGrid *g, int colunas)
    {
        QStringList l;
        for (int r = 1; r < g->RowCount(); ++r)
            if (!g->Cells(0, r).trimmed().isEmpty())
                l << g->Rows(r).mid(0, colunas).join(u'|');
        return l;
    }
    QStringList titulos() const { return grade(w->StringGrid, 3); }
    QStringList detalhes() const { return grade(w->StringGridB, 6); }
    QString gravadas(const QString &id = "(SELECT max(id_dre) FROM dre_pai)")
    {
        return scalar("SELECT string_agg(concat_ws('|', chave, desc1, desc2, oper, tipo), ';' ORDER BY chave "
                      "COLLATE \"C\") FROM dre_filho WHERE id_dre_fk = " +
                      id);
    }
    void grava()
    {
        dialogs.answerYes();
        w->btnSalvarClick();
    }
    QPointer<TfrmParamDRE> w;
};

TEST_F(Layouts, ServerFunctionsSaveWholeLayoutsOrRefuseWithAReason)
{
    struct Caso
    {
        QString chamada;
        QString resposta;
    };
    const QString boa = "'01|RECEITA| |T| |01.01|VENDAS| |S| |01.01VENDAS|VENDAS|Vendas||V'";
    const Caso casos[] = {
        {"ins_dre_001(0, 'AB', " + boa + ")", "Informe um Apelido para essa DRE, por favor"},
        {"ins_dre_001(0, 'DRE', '01|RECEITA| |T')", "Linhas da DRE incompletas: 4 campos não formam linhas de 5"},
        {"ins_dre_001(0, 'DRE', '01.01|VENDAS| |S| ')", "A primeira Linha deverá ser um Título, obrigatoriamente"},
        {"ins_dre_001(0, 'DRE', '')", "Defina os Campos da DRE antes de Gravar"},
        {"ins_dre_001(77, 'DRE', " + boa + ")", "DRE 77 não encontrada"},
        {"ins_dre_001(0, '  MENSAL  ', " + boa + ")", "OK"},
        {"del_dre_001(78, 'X', '')", "DRE 78 não encontrada"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(scalar("SELECT " + c.chamada), c.resposta) << c.chamada.toStdString();
    EXPECT_EQ(scalar("SELECT string_agg(desc_dre, ',') FROM dre_pai"), "MENSAL");
    EXPECT_EQ(gravadas(), "01|RECEITA| |T| ;01.01|VENDAS| |S| ;01.01VENDAS|VENDAS|Vendas||V");

    // a new save of the same number replaces its lines; deletion takes the lines too
    const QString id = scalar("SELECT id_dre FROM dre_pai");
    EXPECT_EQ(scalar("SELECT ins_dre_001(" + id + ", 'ANUAL', '02|CUSTO| |T| ')"), "OK");
    EXPECT_EQ(gravadas(id), "02|CUSTO| |T| ");
    EXPECT_EQ(scalar("SELECT desc_dre FROM dre_pai"), "ANUAL");
    EXPECT_EQ(scalar("SELECT del_dre_001(" + id + ", 'ANUAL', '')"), "OK");
    EXPECT_EQ(scalar("SELECT count(*) FROM dre_pai") + scalar("SELECT count(*) FROM dre_filho"), "00");
}

TEST_F(Layouts, LineEditingKeepsCodesOwnersAndOperandsInStep)
{
    novo();
    ASSERT_TRUE(w->StringGrid->isEnabled());
    struct Passo
    {
        std::function<void()> faz;
        QStringList titulos;
        QStringList detalhes;
        QStringList mensagens;
    };
    const Passo passos[] = {
        {[&] { titulo(1, 1, "Sub", false); }, {}, {}, {"A primeira Linha deverá ser um Título, obrigatoriamente"}},
        {[&] { titulo(1, 0, "receita"); }, {"01|RECEITA|T-Título"}, {}, {}},
        {[&] { titulo(1, 1, "Vendas"); }, {"01|RECEITA|T-Título", "01.01|Vendas|S-Sub Tít."}, {}, {}},
        {[&] { detalhe(2, 1, 0); },
         {"01|RECEITA|T-Título", "01.01|Vendas|S-Sub Tít."},
         {"01.01|Vendas||VENDAS|Vendas|V"},
         {}},
        {[&] { detalhe(2, 1, 3, {}, false); }, {}, {}, {"Apenas uma Variável por Título/Sub Título"}},
        {[&] { detalhe(1, 0, 0, "03.01.02", false); },
         {},
         {},
         {"Categorias Financeiras só podem ser Relacionadas em Sub Títulos"}},
        {[&] { detalhe(2, 2, 0, {}, false); }, {}, {}, {"Somente Títulos poderão ser Utilizados em Fórmulas"}},
        {[&] { titulo(2, 0, "custo"); },
         {"01|RECEITA|T-Título", "01.01|Vendas|S-Sub Tít.", "02|CUSTO|T-Título"},
         {},
         {}},
        {[&] { titulo(3, 1, "Despesas"); },
         {"01|RECEITA|T-Título", "01.01|Vendas|S-Sub Tít.", "02|CUSTO|T-Título", "02.01|Despesas|S-Sub Tít."},
         {},
         {}},
        {[&] { detalhe(4, 0, 0, "03.01.02"); },
         {},
         {"01.01|Vendas||VENDAS|Vendas|V", "02.01|Despesas|D|03.01.02|ALUGUEL|C"},
         {}},
        {[&] { detalhe(4, 0, 1, "05.01.01"); },
         {},
         {"01.01|Vendas||VENDAS|Vendas|V", "02.01|Despesas|D|03.01.02|ALUGUEL|C",
          "02.01|Despesas|R|05.01.01|APLICACOES|C"},
         {}},
        {[&] { detalhe(4, 0, 0, "03.01.02"); }, {}, {}, {"Item já Cadastrado"}},
        // a typed group is refused as a picked one is
        {[&] { detalhe(4, 0, 0, "03.01.00"); },
         {},
         {},
         {"Escolha Despesa/Receita de Terceiro Nível", "Escolha a Conta de Despesa/Receita"}},
        {[&] { detalhe(4, 0, 0, "03.09.09"); },
         {},
         {},
         {"Despesa não Cadastrada", "Escolha a Conta de Despesa/Receita"}},
        {[&] { titulo(4, 0, "resultado"); },
         {"01|RECEITA|T-Título", "01.01|Vendas|S-Sub Tít.", "02|CUSTO|T-Título", "02.01|Despesas|S-Sub Tít.",
          "03|RESULTADO|T-Título"},
         {},
         {}},
        {[&] { detalhe(5, 2, 0, "|01|"); },
         {},
         {"01.01|Vendas||VENDAS|Vendas|V", "02.01|Despesas|D|03.01.02|ALUGUEL|C",
          "02.01|Despesas|R|05.01.01|APLICACOES|C", "03|RESULTADO|+|01|RECEITA|F"},
         {}},
        {[&] { detalhe(5, 2, 1, "|02|"); },
         {},
         {"01.01|Vendas||VENDAS|Vendas|V", "02.01|Despesas|D|03.01.02|ALUGUEL|C",
          "02.01|Despesas|R|05.01.01|APLICACOES|C", "03|RESULTADO|+|01|RECEITA|F", "03|RESULTADO|-|02|CUSTO|F"},
         {}},
        {[&] { detalhe(5, 1, 0, {}, false); }, {}, {}, {"Apenas uma Variável por Título/Sub Título"}},
        {[&] { detalhe(4, 1, 0, {}, false); }, {}, {}, {"Apenas uma Variável por Título/Sub Título"}},
        // refusals between lines
        {[&] { titulo(1, 0, "meio", false); }, {}, {}, {"Não podemos Inserir um Título entre Título e Sub títulos"}},
        {[&] { titulo(3, 0, "meio", false); }, {}, {}, {"Não podemos Inserir um Título entre Título e Sub títulos"}},
        // a title after 01.01 renumbers 02, its subtitle, their lines and the formula naming it
        {[&] { titulo(2, 0, "novo"); },
         {"01|RECEITA|T-Título", "01.01|Vendas|S-Sub Tít.", "02|NOVO|T", "03|CUSTO|T-Título",
          "03.01|Despesas|S-Sub Tít.", "04|RESULTADO|T-Título"},
         {"01.01|Vendas||VENDAS|Vendas|V", "03.01|Despesas|D|03.01.02|ALUGUEL|C",
          "03.01|Despesas|R|05.01.01|APLICACOES|C", "04|RESULTADO|+|01|RECEITA|F", "04|RESULTADO|-|03|CUSTO|F"},
         {}},
        // a subtitle after title 03 pushes 03.01 to 03.02 with its lines
        {[&] { titulo(4, 1, "Pessoal"); },
         {"01|RECEITA|T-Título", "01.01|Vendas|S-Sub Tít.", "02|NOVO|T", "03|CUSTO|T-Título", "03.01|Pessoal|S",
          "03.02|Despesas|S-Sub Tít.", "04|RESULTADO|T-Título"},
         {"01.01|Vendas||VENDAS|Vendas|V", "03.02|Despesas|D|03.01.02|ALUGUEL|C",
          "03.02|Despesas|R|05.01.01|APLICACOES|C", "04|RESULTADO|+|01|RECEITA|F", "04|RESULTADO|-|03|CUSTO|F"},
         {}},
        // deleting title 03 takes its subtitles, their lines and the formula term naming it
        {[&] { titulo(4, 2); },
         {"01|RECEITA|T-Título", "01.01|Vendas|S-Sub Tít.", "02|NOVO|T", "04|RESULTADO|T-Título"},
         {"01.01|Vendas||VENDAS|Vendas|V", "04|RESULTADO|+|01|RECEITA|F"},
         {}},
        {[&] { titulo(1, 2); }, {}, {}, {"A primeira Linha sendo Título e a segunda c/ Conteúdo não podemos Excluir"}},
    };
    QStringList t, d;
    int i = 0;
    for (const Passo &p : passos)
    {
        dialogs.clear();
        p.faz();
        if (!p.titulos.isEmpty())
            t = p.titulos;
        if (!p.detalhes.isEmpty())
            d = p.detalhes;
        EXPECT_EQ(dialogs.messages(), p.mensagens) << "passo " << i;
        EXPECT_EQ(titulos(), t) << "passo " << i;
        EXPECT_EQ(detalhes(), d) << "passo " << i;
        EXPECT_FALSE(w->Rd_Insere->isVisibleTo(w)) << "passo " << i;
        ++i;
    }
    // the detail grid shows the selected line's own details; a double click there drops one
    w->StringGrid->setRow(4);
    EXPECT_EQ(grade(w->StringGrid1, 6), QStringList{"04|RESULTADO|+|01|RECEITA|F"});
    w->StringGrid1->setRow(1);
    dialogs.answerYes();
    w->StringGrid1DblClick();
    EXPECT_EQ(detalhes(), QStringList{"01.01|Vendas||VENDAS|Vendas|V"});
}

TEST_F(Layouts, AppendingNumbersOnAndStopsAtNinetyNine)
{
    novo();
    titulo(1, 0, "receita");
    w->StringGrid->setRows(1, {"98", "RECEITA", "T"});
    titulo(1, 1, "sub um");
    w->StringGrid->setRows(2, {"98.09", "sub um", "S"});
    titulo(2, 1, "sub dez");
    EXPECT_EQ(titulos(), (QStringList{"98|RECEITA|T", "98.09|sub um|S", "98.10|sub dez|S-Sub Tít."}));
    titulo(3, 0, "ultimo");
    dialogs.clear();
    titulo(4, 0, "demais", false);
    EXPECT_EQ(dialogs.messages(), QStringList{"Limite de 99 Títulos ou Sub Títulos atingido"});
    EXPECT_EQ(titulos().size(), 4);
    EXPECT_EQ(titulos().last(), "99|ULTIMO|T-Título");
}

TEST_F(Layouts, SavesReloadsClonesAndDeletes)
{
    novo("  MENSAL  ");
    titulo(1, 0, "receita");
    titulo(1, 1, "Vendas");
    detalhe(2, 1, 4);
    titulo(2, 1, "Outras");
    detalhe(3, 0, 0, "03.01.02");
    titulo(3, 0, "resultado");
    detalhe(4, 2, 0, "|01|");
    dialogs.clear();
    grava();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravado com Sucesso"});
    EXPECT_EQ(w->pOperacao, "NUL");
    EXPECT_EQ(w->pTripa, "01|RECEITA| |T| |01.01|Vendas| |S| |01.01DEV_VEND|Vendas|Devolução de Vendas||V|"
                         "01.02|Outras| |S| |01.0203.01.02|Outras|ALUGUEL|D|C|02|RESULTADO| |T| |0201|RESULTADO|"
                         "RECEITA|+|F");
    const QString id = scalar("SELECT id_dre FROM dre_pai");
    EXPECT_EQ(w->cmbDRE->itemText(0), "| MENSAL | " + id + " | ");
    EXPECT_EQ(w->cmbDRE->currentIndex(), -1);
    EXPECT_EQ(titulos(), QStringList{});

    // reading back splits every detail key from its end, so a variable under a title comes back too
    exec("INSERT INTO dre_filho (id_dre_fk, chave, desc1, desc2, oper, tipo) VALUES (" + id +
         ", '02CMV', 'RESULTADO', 'CMV Adm', '', 'V'), (" + id + ", '03.', 'FINAL', ' ', 'T', ' ')");
    w->cmbDRE->setCurrentIndex(0);
    dialogs.answerYes();
    w->btnEditarClick();
    EXPECT_EQ(w->pOperacao, "ALT");
    EXPECT_EQ(titulos(),
              (QStringList{"01|RECEITA|T", "01.01|Vendas|S", "01.02|Outras|S", "02|RESULTADO|T", "03|FINAL|T"}));
    EXPECT_EQ(detalhes(),
              (QStringList{"01.01|Vendas||DEV_VEND|Devolução de Vendas|V", "01.02|Outras|D|03.01.02|ALUGUEL|C",
                           "02|RESULTADO|+|01|RECEITA|F", "02|RESULTADO||CMV|CMV Adm|V"}));
    EXPECT_FALSE(w->edtNomeDRE->isEnabled());
    w->btnDesfazClick();

    // a clone saved under a new name leaves the original as it was
    const QString antes = gravadas(id);
    w->cmbDRE->setCurrentIndex(0);
    dialogs.answerYes();
    dialogs.answerYes();
    w->BtcClonarClick();
    EXPECT_EQ(w->pOperacao, "CLO");
    EXPECT_EQ(w->pId_DRE, 0);
    w->edtNomeDRE->setText("CLONE");
    titulo(5, 0, "extra");
    dialogs.clear();
    grava();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravado com Sucesso"});
    EXPECT_EQ(gravadas(id), antes);
    EXPECT_EQ(scalar("SELECT string_agg(desc_dre, ',' ORDER BY id_dre) FROM dre_pai"), "MENSAL,CLONE");
    EXPECT_EQ(gravadas().section(';', -1), "04|EXTRA| |T| ");

    // a save the server refuses keeps the window as it was, Gravar still on
    w->cmbDRE->setCurrentIndex(1);
    dialogs.answerYes();
    w->btnEditarClick();
    exec("DELETE FROM dre_filho WHERE id_dre_fk = (SELECT id_dre FROM dre_pai WHERE desc_dre = 'CLONE');"
         "DELETE FROM dre_pai WHERE desc_dre = 'CLONE'");
    dialogs.clear();
    grava();
    EXPECT_EQ(dialogs.messages().value(0).startsWith("DRE "), true);
    EXPECT_TRUE(dialogs.messages().value(0).endsWith(" não encontrada"));
    EXPECT_EQ(w->pOperacao, "ALT");
    EXPECT_TRUE(w->btnSalvar->isEnabled());
    w->btnDesfazClick();
    w->CarregaCmbDRE();

    // deletion
    w->cmbDRE->setCurrentIndex(0);
    dialogs.answerYes();
    dialogs.clear();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"DRE Excluída com Sucesso"});
    EXPECT_EQ(scalar("SELECT count(*) FROM dre_pai") + scalar("SELECT count(*) FROM dre_filho"), "00");
    EXPECT_EQ(w->cmbDRE->count(), 0);
}

TEST_F(Layouts, SaveRefusesNoNameAndNoLines)
{
    struct Caso
    {
        QString nome;
        QString mensagem;
    };
    for (const Caso &c : {Caso{"AB", "Informe um Apelido para essa DRE, por favor"},
                          Caso{"MENSAL", "Defina os Campos da DRE antes de Gravar"}})
    {
        w->btnNovoClick();
        w->edtNomeDRE->setText(c.nome);
        dialogs.clear();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), "DRE");
        EXPECT_EQ(w->pOperacao, "NUL");
        EXPECT_TRUE(w->btnNovo->isEnabled());
    }
    dialogs.clear();
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a DRE, por favor"});
    EXPECT_EQ(scalar("SELECT count(*) FROM dre_pai"), "0");
}

TEST_F(Layouts, DialogsAnswerWhatTheUserChose)
{
    TfrmDreInfTit t(raiz(), meios());
    t.edtTipo->setText("T-Título");
    t.edtTitulo->setText("ab");
    t.btcGravaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Descrição muito Curta"});
    EXPECT_EQ(dialogs.lastTitle(), "Título");
    t.edtTitulo->setText("receita bruta");
    t.btcGravaClick();
    EXPECT_EQ(t.edtTitulo->text(), "RECEITA BRUTA");
    t.edtTipo->setText("S-Sub Tít.");
    t.edtTitulo->setText("Vendas");
    t.btcGravaClick();
    EXPECT_EQ(t.edtTitulo->text(), "Vendas");
    dialogs.clear();

    TfrmDreInfDet v({.tela = "V"}, raiz(), meios());
    testsupport::mostra(v);
    EXPECT_EQ(v.Cb_Variavel->count(), 6);
    v.btcGravaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Defina o Item da Fórmula a ser Utilizado"});
    v.Cb_Variavel->setCurrentIndex(2);
    v.btcGravaClick();
    EXPECT_EQ(v.pVariavel, "|ESTO_FIM|Estoque Final|");
    dialogs.clear();

    // a second-level category picked through the look-up is refused; a third-level one is taken
    TfrmDreInfDet c({.tela = "C"}, raiz(), meios());
    testsupport::mostra(c);
    c.btcConsDespClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Escolha Despesa ou Receita"});
    c.Cb_Variavel->setCurrentIndex(1);
    EXPECT_EQ(c.lbl_VarDespRec->text(), "Receita");
    for (const QString &no : {QString("05.01.00"), QString("05.01.01")})
        dialogs.answerModal(
            [no](QDialog *d)
            {
                auto *conta = static_cast<TfrmConsDesp *>(d);
                conta->setCategoria(no);
                conta->setDescricao("X");
                return 1;
            });
    dialogs.clear();
    c.btcConsDespClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Escolha Despesa/Receita de Terceiro Nível"});
    EXPECT_EQ(c.edtDespesa->text(), "");
    c.btcConsDespClick();
    EXPECT_EQ(c.edtDespesa->text(), "05.01.01");
    c.edtDescDesp->setText("APLICACOES");
    c.btcGravaClick();
    EXPECT_EQ(c.pTipoDescRec + c.pCodDespRec + c.pDescDespRec, "R05.01.01APLICACOES");
    dialogs.clear();

    // a formula on the first title has no operand to choose: only Abandona closes it
    TfrmDreInfDet f({.tela = "F"}, raiz(), meios());
    testsupport::mostra(f);
    f.Cb_Variavel->setCurrentIndex(0);
    f.btcGravaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Defina o Operando"});
    dialogs.answerYes();
    f.btcAbandonaClick();
    EXPECT_EQ(f.pTituloFormula + f.pOperador, "");
}
} // namespace
