#include "finance/convenios/RegistroConvenios.h"
#include "finance/convenios/frm_Convenios.h"
#include "core/FormRegistry.h"
#include "finance/convenios/frm_ConveniosAlt.h"
#include "finance/convenios/frm_ConveniosInc.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QDate>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>
#include <memory>

namespace
{
// A family of three products (101 to 103), two products of their own (200, 300) and two agreements: 1 linked to a
// customer, 2 holding product 102 of the family.
class Convenios : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO produtos (id_produto, descricao, venda_padrao, familia, grupo_familia) VALUES "
             "(101, 'IOGURTE MORANGO', 3.5, 'F77', '1'), (102, 'IOGURTE COCO', 3.5, 'F77', '1'), "
             "(103, 'IOGURTE AMEIXA', 3.9, 'F77', '1'), (200, 'ARROZ 5KG', 25.9, NULL, '0'), "
             "(300, 'FEIJAO 1KG', 8.75, NULL, '0');"
             "INSERT INTO convenios (id_convenio, desc_conv, inicio, fim, criado, alterado) VALUES "
             "(1, 'CONVENIO PREFEITURA', '270101', '271231', '261201', '261201'), "
             "(2, 'ASSOCIACAO BAIRRO', '', '', '261202', '261202');"
             "SELECT setval(pg_get_serial_sequence('convenios', 'id_convenio'), 2);"
             "INSERT INTO conveniositens (id_convenio_fk, id_produto, preco_conv, qtd_maxima) VALUES (2, 102, 3, 5);"
             "INSERT INTO fornecclientes (id_cnpj, razaosocial, conv1) VALUES ('12345678909', 'MARIA', 1)");
    }

    static QStringList grade(const StringGrid &g)
    {
        QStringList out;
        for (int r = 1; r < g.RowCount(); ++r)
            if (!g.Cells(1, r).isEmpty())
                out << g.Rows(r).join(u'|');
        return out;
    }
    QString itens(int convenio)
    {
        return scalar(QStringLiteral("SELECT string_agg(id_produto || ':' || preco_conv::numeric(18,2) || ':' || "
                                     "qtd_maxima, ',' ORDER BY id_produto) FROM conveniositens WHERE id_convenio_fk = %1")
                          .arg(convenio));
    }
    static void produto(TConveniosEdicao &w, const QString &id, const QString &promo, const QString &qtd)
    {
        w.edtIdProd->setText(id);
        w.edtIdProdEnter();
        w.edtVendaPromo->setText(promo);
        w.edtQtdMax->setText(qtd);
    }
};

TEST_F(Convenios, PrimeiroGravarGuardaConvenioEItemJuntos)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    TfrmConveniosInc w(raiz(), meios());
    EXPECT_EQ(w.windowTitle(), "Inclusão de Novos Convênios");
    w.edtDescricao->setText("FUNCIONARIOS LOJA");
    w.edtInicio->setText("01/01/2027");
    w.edtFim->setText("311227"); // typed without leaving the field
    produto(w, "200", "22,50", "");
    EXPECT_EQ(w.edtDescProd->text(), "ARROZ 5KG");
    EXPECT_EQ(w.edtVenda->text(), "25.9000");
    w.btnSalvarClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << qPrintable(dialogs.messages().join('\n'));
    EXPECT_EQ(scalar("SELECT concat_ws('|', id_convenio, desc_conv, inicio, fim, criado, alterado) FROM convenios "
                     "WHERE id_convenio = 3"),
              "3|FUNCIONARIOS LOJA|270101|271231|261231|261231");
    EXPECT_EQ(itens(3), "200:22.50:0"); // an empty maximum is 0
    EXPECT_EQ(w.edtId->text(), "3");
    EXPECT_EQ(grade(*w.StringGrid), QStringList{"3|200|ARROZ 5KG|25.9000|22,50|"});
    EXPECT_FALSE(w.edtDescricao->isEnabled());
    EXPECT_EQ(w.edtIdProd->text(), "");
    EXPECT_EQ(w.edtDescProd->text(), "ARROZ 5KG");

    // a code typed without Enter is saved on its own product, not on the description left in the field
    w.edtIdProd->setText("300");
    w.edtVendaPromo->setText("7,00");
    w.btnSalvarClick();
    EXPECT_EQ(itens(3), "200:22.50:0,300:7.00:0");
    EXPECT_EQ(w.StringGrid->Cells(2, 2), "FEIJAO 1KG");
    w.edtIdProd->setText("999");
    w.edtVendaPromo->setText("7,00");
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Produto Não Encontrado"});
    EXPECT_EQ(scalar("SELECT count(*) FROM convenios"), "3");
}

TEST_F(Convenios, ItemQueFalhaNaoDeixaConvenio)
{
    exec("ALTER TABLE conveniositens ADD CONSTRAINT preco_teto CHECK (preco_conv < 1000)");
    TfrmConveniosInc w(raiz(), meios());
    w.edtDescricao->setText("FUNCIONARIOS LOJA");
    produto(w, "200", "1500,00", "2");
    w.btnSalvarClick();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Erro de Gravação ")) << qPrintable(dialogs.messages()[0]);
    EXPECT_EQ(dialogs.messages()[1], "Problema na Gravação do Convênio");
    EXPECT_EQ(scalar("SELECT count(*) FROM convenios"), "2");
    EXPECT_EQ(w.edtId->text(), "");
    EXPECT_TRUE(grade(*w.StringGrid).isEmpty());
}

TEST_F(Convenios, ValidacaoDizAUltimaFalhaENadaGrava)
{
    const struct
    {
        const char *descricao, *inicio, *fim, *produto, *promo, *mensagem;
    } casos[] = {
        {"", "", "", "", "", "Informe o Preço Promocional"},
        {"AB", "", "", "200", "1,00", "Informe uma Descrição p/o Convênio"},
        {"CONVENIO", "10/01/2027", "01/01/2027", "200", "1,00", "Data Final menor que Incicial"},
        {"CONVENIO", "", "", "", "1,00", "Informe o Produto"},
    };
    for (const auto &c : casos)
    {
        TfrmConveniosInc w(raiz(), meios());
        w.edtDescricao->setText(c.descricao);
        w.edtInicio->setText(c.inicio);
        w.edtFim->setText(c.fim);
        if (*c.produto)
            produto(w, c.produto, c.promo, "1");
        else
            w.edtVendaPromo->setText(c.promo);
        dialogs.clear();
        w.btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM convenios"), "2");
}

TEST_F(Convenios, AlteracaoFamiliaItemJaCadastradoEExclusao)
{
    TfrmConveniosAlt w(raiz(), meios());
    w.edtId->setText("2");
    w.edtDescricao->setText("ASSOCIACAO BAIRRO");
    testsupport::mostra(w);
    EXPECT_EQ(grade(*w.StringGrid), QStringList{"2|102|IOGURTE COCO|3,50|3,00|5"});

    // a family with one member already in: every member at the price, the stored one updated
    produto(w, "101", "2,90", "4");
    dialogs.answerYes(); // "Produto Possui Família Relacionada. Inclui a Família ?"
    w.btnSalvarClick();
    EXPECT_EQ(itens(2), "101:2.90:4,102:2.90:4,103:2.90:4");
    EXPECT_EQ(grade(*w.StringGrid), (QStringList{"2|102|IOGURTE COCO|3.5000|2,90|4", "2|101|IOGURTE MORANGO|3.5000|2,90|4",
                                                 "2|103|IOGURTE AMEIXA|3.5000|2,90|4"}));
    EXPECT_EQ(dialogs.shown().size(), 1);

    // a product in the grid: declined, nothing changes
    produto(w, "103", "1,00", "1");
    dialogs.answerNo(); // "Item Já Cadastrado, Alterar c/Dados Atuais ?"
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.shown().last().text, "Item Já Cadastrado, Alterar c/Dados Atuais ?");
    EXPECT_EQ(itens(2), "101:2.90:4,102:2.90:4,103:2.90:4");

    // removal by double click
    dialogs.answerYes(); // "Deseja Excluir IOGURTE COCO ?"
    w.StringGridDblClick(1);
    EXPECT_EQ(dialogs.lastMessage(), "Excluído");
    EXPECT_EQ(itens(2), "101:2.90:4,103:2.90:4");
    EXPECT_EQ(w.StringGrid->Cells(1, 1), "101");

    // validity
    dialogs.answerYes();
    w.edtInicio->setText("01/02/2027");
    w.edtFim->setText("01/01/2027");
    w.ColorButton1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Informe Corretamente as Datas");
    dialogs.answerYes();
    w.edtFim->setText("28/02/2027");
    w.ColorButton1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Validade Alterada");
    EXPECT_EQ(scalar("SELECT inicio || '-' || fim FROM convenios WHERE id_convenio = 2"), "270201-270228");
}

TEST_F(Convenios, FamiliaRecusadaIncluiSoOProduto)
{
    TfrmConveniosAlt w(raiz(), meios());
    w.edtId->setText("1");
    w.edtDescricao->setText("CONVENIO PREFEITURA");
    testsupport::mostra(w);
    produto(w, "103", "3,00", "2");
    dialogs.answerNo(); // "Produto Possui Família Relacionada. Inclui a Família ?"
    w.btnSalvarClick();
    EXPECT_EQ(itens(1), "103:3.00:2");
    EXPECT_EQ(grade(*w.StringGrid).size(), 1);
}

TEST_F(Convenios, ListaExcluiSoConvenioSemCliente)
{
    TfrmConvenios w(raiz(), meios());
    EXPECT_EQ(w.windowTitle(), "Manutenção Cadastro de Convênios");
    testsupport::mostra(w);
    EXPECT_EQ(grade(*w.StringGrid), (QStringList{"2|ASSOCIACAO BAIRRO| | ", "1|CONVENIO PREFEITURA|01/01/27|31/12/27"}));
    EXPECT_EQ(w.edtId->text(), "2");
    EXPECT_TRUE(w.btnNovo->isEnabled());
    EXPECT_FALSE(w.btnSalvar->isEnabled());

    w.StringGrid->setRow(2);
    w.StringGridClick();
    dialogs.answerYes(); // "Deseja Excluir CONVENIO PREFEITURA ?"
    w.btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Convênio Vinculado a 1 Cliente(s), Não Pode ser Excluído"});
    EXPECT_EQ(scalar("SELECT count(*) FROM convenios"), "2");

    w.StringGrid->setRow(1);
    w.StringGridClick();
    dialogs.answerYes(); // "Deseja Excluir ASSOCIACAO BAIRRO ?"
    w.btnDeletarClick();
    EXPECT_EQ(dialogs.shown().last().text, "Deseja Excluir ASSOCIACAO BAIRRO ?");
    EXPECT_EQ(scalar("SELECT string_agg(id_convenio::text, ',') FROM convenios"), "1");
    EXPECT_EQ(itens(2), "");
    EXPECT_EQ(grade(*w.StringGrid), QStringList{"1|CONVENIO PREFEITURA|01/01/27|31/12/27"});
}

TEST_F(Convenios, NovoPedeODireitoDaJanelaDeInclusao)
{
    entra("ana", "ANA", "2");
    TfrmConvenios w(raiz(), meios());
    w.btnNovoClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    EXPECT_EQ(forms::aberta<TfrmConveniosInc>(), nullptr);
}

TEST_F(Convenios, ConsultaDevolveALinhaEscolhidaOuAPrimeiraPorDescricao)
{
    TfrmConvenios w(raiz(), meios(), convenios::Consulta);
    EXPECT_EQ(w.windowTitle(), "Consulta Convênios");
    testsupport::mostra(w);
    const auto linha = [&w] { return w.escolhida()->codigo + "|" + w.escolhida()->descricao; };
    EXPECT_EQ(linha(), "2|ASSOCIACAO BAIRRO");
    w.StringGrid->setRow(2);
    w.StringGridClick();
    EXPECT_EQ(linha(), "1|CONVENIO PREFEITURA");
    EXPECT_TRUE(w.btnNovo->isHidden());
}

// Opened as the partner registry opens it, by class name: the row the user moves to goes into the agreement field
// the registry names, with its description.
TEST_F(Convenios, CadastroRecebeOConvenioEscolhido)
{
    finance::registraConvenios();
    TfrmFornecCli cadastro(raiz(), meios());
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConvenios *>(d);
            testsupport::mostra(*c);
            c->StringGrid->setRow(2);
            return 0;
        });
    cadastro.edtConvKeyUp(2);
    EXPECT_EQ(cadastro.edtConv2->text() + "|" + cadastro.edtNomeConv2->text(), "1|CONVENIO PREFEITURA");
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
// As the main menu opens the agreements for a limited user: "Alterar" opens the alteration on the chosen one.
class ConveniosPeloMenu : public testsupport::ComLimitado<Convenios>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        finance::registraConvenios();
    }
};

TEST_F(ConveniosPeloMenu, AlterarOpensTheChosenAgreement)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmConvenios"), QStringLiteral("frmConvenios")});
    auto *w = abrePeloMenu<TfrmConvenios>(QStringLiteral("TfrmConvenios"));
    ASSERT_NE(w, nullptr);
    w->StringGrid->setRow(2);
    w->StringGridClick();
    w->btnEditarClick();
    auto *alt = forms::aberta<TfrmConveniosAlt>();
    ASSERT_NE(alt, nullptr);
    EXPECT_TRUE(alt->isVisible());
    EXPECT_EQ(alt->edtId->text(), "1");
    EXPECT_EQ(alt->edtDescricao->text(), "CONVENIO PREFEITURA");
    EXPECT_EQ(alt->edtInicio->text(), "01/01/27");
    EXPECT_EQ(alt->edtFim->text(), "31/12/27");
    EXPECT_TRUE(grade(*alt->StringGrid).isEmpty());
    alt->close();
}

// Each window of the list under its own name: the maintenance from the menu, opened a second time, is raised
// instead of opened again; the look-up, built by its name as the partner registry builds it, is another window.
TEST_F(ConveniosPeloMenu, EachWindowOpensOnceUnderItsOwnName)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmConvenios"), QStringLiteral("frmConvenios")});
    auto *w = abrePeloMenu<TfrmConvenios>(QStringLiteral("TfrmConvenios"));
    ASSERT_NE(w, nullptr);
    w->resize(1366, 768);
    testsupport::fotografa(w, QStringLiteral("TfrmConvenios"));
    EXPECT_EQ(w->objectName() + u'|' + w->windowTitle() + u'|' + forms::nomeDe(w),
              "frmConvenios|Manutenção Cadastro de Convênios|TfrmConvenios");
    EXPECT_EQ(abrePeloMenu(QStringLiteral("TfrmConvenios")), w);
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmConvenios")), w);
    EXPECT_EQ(grade(*w->StringGrid), (QStringList{"2|ASSOCIACAO BAIRRO| | ", "1|CONVENIO PREFEITURA|01/01/27|31/12/27"}));

    std::unique_ptr<QWidget> cons(forms::findClass(QStringLiteral("TfrmConveniosCons"))->create(raiz(), meios()));
    cons->show();
    QApplication::processEvents();
    cons->resize(1366, 768);
    testsupport::fotografa(cons.get(), QStringLiteral("TfrmConveniosCons"));
    EXPECT_EQ(cons->objectName() + u'|' + cons->windowTitle() + u'|' + forms::nomeDe(cons.get()),
              "frmConveniosCons|Consulta Convênios|TfrmConveniosCons");
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmConveniosCons")), cons.get());
    EXPECT_EQ(forms::findOpenWindow(QStringLiteral("TfrmConvenios")), w);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
} // namespace
