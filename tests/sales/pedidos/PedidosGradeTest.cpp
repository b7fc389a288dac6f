#include "Pedidos.h"
#include "core/janelas/Controles.h"
#include "platform/report/Report.h"
#include "platform/ui/StringGrid.h"
#include "sales/pedidos/frm_ImprimePedDespacho.h"
#include "sales/pedidos/frm_PedidosVendaAlt.h"
#include "sales/pedidos/frm_PedidosVendaGrid.h"
#include "sales/pedidos/frm_PedidosVendaRet.h"
#include "sales/pedidos/frm_RelPedVend.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>

namespace
{
const QString Bloqueado = "Documento já Bloqueado. Impressão Definitiva já foi Selecionada";

class PedidosGrade : public Pedidos
{
protected:
    void TearDown() override
    {
        delete grade.data();
        Pedidos::TearDown();
    }
    TfrmPedidosVendaGrid *abre()
    {
        delete grade.data();
        grade = new TfrmPedidosVendaGrid(raiz(), meios());
        grade->lista().mostra();
        return grade;
    }
    // The preview answered by writing the report to a PDF; the rows it printed as "order:product".
    void preview(const QString &pdf, QStringList *linhas = nullptr)
    {
        dialogs.answerModal(
            [this, pdf, linhas](QDialog *)
            {
                db::DbQuery &q = relatorios.Qry1;
                if (linhas)
                    for (q.First(); !q.Eof(); q.Next())
                        *linhas << q.FieldByName("id_pedido").AsString() + ":" + q.FieldByName("id_produto").AsString();
                EXPECT_TRUE(relatorios.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                return 0;
            });
    }
    // The manifest window the caller opens, its print pressed.
    void manifesto()
    {
        dialogs.answerModal([](QDialog *d) {
            static_cast<TfrmImprimePedDespacho *>(d)->btnSalvarClick();
            return 0;
        });
    }
    QString bloqueio() { return scalar("SELECT coalesce(data_imp, '') FROM pedidos_vendas"); }
    QPointer<TfrmPedidosVendaGrid> grade;
};

TEST_F(PedidosGrade, TheGridListsThe38MostRecentOrders)
{
    exec("INSERT INTO pedidos_vendas (id_pedido, id_rota, cpf_vendedor, data_imp, prestacao_contas, data_conf, "
         "tot_vendas) SELECT n, 1, CASE WHEN n = 40 THEN '11111111200' ELSE '99' END, CASE WHEN n = 40 THEN '261201' "
         "END, CASE WHEN n = 40 THEN 1 ELSE 0 END, '', 1234.5 FROM generate_series(1, 40) n");
    abre();
    EXPECT_EQ(grade->StringGrid->Cells(0, 1), "40");
    EXPECT_EQ(grade->StringGrid->Cells(0, 38), "3");
    EXPECT_TRUE(grade->StringGrid->Cells(0, 39).isEmpty());
    EXPECT_EQ(grade->edtNomeVend->text(), "VENDEDOR UM");
    EXPECT_EQ(grade->edtDescRota->text(), "CENTRO");
    EXPECT_EQ(grade->edtDataImp->text(), "01/12/26");
    EXPECT_EQ(grade->edtTotalVenda->text(), "1.234,50");
    EXPECT_EQ(grade->edtPrestacaoContas->text(), "Prestou Contas");
    grade->StringGrid->setRow(2);
    grade->lista().clica();
    EXPECT_TRUE(grade->edtNomeVend->text().isEmpty());
    EXPECT_EQ(grade->edtPrestacaoContas->text(), "Pendente");
}

TEST_F(PedidosGrade, ActionsFollowTheOrdersStateEvenWhenItChangedAfterLoading)
{
    enum Acao { Alterar, Excluir, Bloquear };
    struct Caso
    {
        const char *nome;
        QString antes;  // state set before the grid is read
        QString depois; // state set by another workstation after
        Acao acao;
        QStringList mensagens;
        bool fica;
    };
    const QString b = "UPDATE pedidos_vendas SET data_imp = '261201', hora_imp = '10:00:00'";
    const QString c = "UPDATE pedidos_vendas SET prestacao_contas = 1, data_conf = '261201'";
    const QList<Caso> casos{
        {"aberto, excluir", "", "", Excluir, {"Excluído"}, false},
        {"aberto, bloquear", "", "", Bloquear, {"Pedido Bloqueado"}, true},
        {"bloqueado, alterar", b, "", Alterar, {Bloqueado}, true},
        {"bloqueado, excluir", b, "", Excluir, {Bloqueado}, true},
        {"bloqueado, bloquear", b, "", Bloquear, {Bloqueado}, true},
        {"conferido, excluir", c, "", Excluir, {"Excluído"}, false},
        {"bloqueado depois, excluir", "", b, Excluir, {Bloqueado}, true},
        {"bloqueado depois, bloquear", "", b, Bloquear, {Bloqueado}, true},
    };
    for (const Caso &k : casos)
    {
        exec("DELETE FROM pedidos_venda_itens; DELETE FROM pedidos_vendas;"
             "UPDATE prodext SET qtest = 100 WHERE id_prodext = '000000012301'");
        cria("123|4.50|2");
        if (!k.antes.isEmpty())
            exec(k.antes);
        abre();
        if (!k.depois.isEmpty())
            exec(k.depois);
        const QString data = bloqueio();
        dialogs.clear();
        if (k.acao == Alterar)
            grade->btnEditarClick();
        else
        {
            if (k.mensagens.first() != Bloqueado || !k.depois.isEmpty())
                dialogs.answerYes();
            k.acao == Excluir ? grade->btnDeletarClick() : grade->btnBloqueiaClick();
        }
        EXPECT_EQ(dialogs.messages(), k.mensagens) << k.nome;
        EXPECT_TRUE(dialogs.allAnswersUsed()) << k.nome;
        EXPECT_EQ(scalar("SELECT count(*) FROM pedidos_vendas"), k.fica ? "1" : "0") << k.nome;
        EXPECT_EQ(scalar("SELECT count(*) FROM pedidos_venda_itens"), k.fica ? "1" : "0") << k.nome;
        // a deleted order's goods are back on store 1
        EXPECT_EQ(scalar("SELECT qtest::numeric(18,0) FROM prodext WHERE id_prodext = '000000012301'"),
                  k.fica ? "98" : "100") << k.nome;
        if (k.acao == Bloquear && k.mensagens.first() != Bloqueado)
        {
            EXPECT_EQ(bloqueio().size(), 6) << k.nome;
        }
        else if (k.fica)
        {
            EXPECT_EQ(bloqueio(), data) << k.nome;
        }
    }
}

TEST_F(PedidosGrade, ReturnShowsWhatWasReturnedAndSettles)
{
    cria("123|4.50|10|456|10.00|2.5");
    exec("UPDATE pedidos_venda_itens SET qtd_vendida = 7.5, qtd_devolvida = 9 WHERE id_produto = 123;"
         "UPDATE pedidos_vendas SET tot_vendas = 70");
    abre();
    dialogs.answerModal([](QDialog *d) {
        auto *r = static_cast<TfrmPedidosVendaRet *>(d);
        r->show();
        EXPECT_EQ(r->StringGrid->Rows(1).mid(0, 5), (QStringList{"123", "ARROZ 5KG", "10", "7,500", "2,500"}));
        EXPECT_EQ(r->StringGrid->Rows(2).mid(2, 3), (QStringList{"2,500", "0", "2,500"}));
        EXPECT_EQ(r->edtQtde->text(), "10");
        EXPECT_EQ(r->edtQtdeVend->text(), "7,500");
        EXPECT_EQ(r->edtQtdeDevolv->text(), "2,500");
        EXPECT_FALSE(r->CbVendedor->isEnabled());
        r->CbConferentes->setCurrentIndex(item(r->CbConferentes, " | 66666666747"));
        r->btnBloqueiaClick();
        return 0;
    });
    dialogs.answerYes(); // Podemos Bloquear
    dialogs.answerYes(); // the close check: leave without saving the return checker
    grade->SpeedButton1Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), (QStringList{"ATENÇÃO: Depois que Bloqueado a Prestação de Contas não poderá ser "
                                               "Alterada",
                                               "Pedido Bloqueado", "Você Alterou  Conferente p/ 66666666747"}));
    EXPECT_EQ(scalar("SELECT prestacao_contas || '/' || cpf_conferente || '/' || nome_conf || '/' || "
                     "coalesce(cpf_conf_retorno, '-') || '/' || length(data_conf) FROM pedidos_vendas"),
              "1/66666666747/CONFERENTE DOIS/-/6");
    EXPECT_EQ(grade->edtPrestacaoContas->text(), "Prestou Contas");

    // a settled order: warned, then nothing but the print
    dialogs.clear();
    dialogs.answerModal([](QDialog *d) {
        auto *r = static_cast<TfrmPedidosVendaRet *>(d);
        r->show();
        EXPECT_FALSE(r->CbConferentes->isEnabled());
        r->CbConferentes->setCurrentIndex(item(r->CbConferentes, " | 55555555636"));
        r->btnSalvarClick();
        r->btnBloqueiaClick();
        return 0;
    });
    grade->SpeedButton1Click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Documento já Conferido. Impressão Definitiva já foi Selecionada",
                                               "Pedido já Conferido", "Pedido já Conferido"}));
    EXPECT_EQ(scalar("SELECT coalesce(cpf_conf_retorno, '-') FROM pedidos_vendas"), "-");
}

TEST_F(PedidosGrade, TheReturnSaveWritesTheReturnChecker)
{
    cria("123|4.50|2");
    exec("UPDATE pedidos_vendas SET tot_vendas = 9");
    abre();
    dialogs.answerModal([](QDialog *d) {
        auto *r = static_cast<TfrmPedidosVendaRet *>(d);
        r->show();
        r->CbConferentes->setCurrentIndex(item(r->CbConferentes, " | 66666666747"));
        r->btnSalvarClick();
        r->close();
        return 0;
    });
    dialogs.answerYes(); // Deseja Gravar
    dialogs.answerNo();  // no print
    grade->SpeedButton1Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(scalar("SELECT cpf_conf_retorno || '/' || nome_conf_ret || '/' || cpf_conferente || '/' || "
                     "coalesce(prestacao_contas, 0) FROM pedidos_vendas"),
              "66666666747/CONFERENTE DOIS/55555555636/0");
}

TEST_F(PedidosGrade, DispatchManifestBlocksOnlyAfterAShownPreview)
{
    struct Caso
    {
        const char *nome;
        bool bloqueadoAntes;
        bool semModelo;
        bool responde; // the block question's answer
        QStringList mensagens;
        bool bloqueia;
    };
    const QList<Caso> casos{
        {"bloqueia", false, false, true, {"Pedido Bloqueado"}, true},
        {"não bloqueia", false, false, false, {}, false},
        {"já bloqueado", true, false, false, {}, true},
        {"sem modelo",
         false,
         true,
         true,
         {"ATENÇÃO: Relatório PedRomaneioVendas Não Encontrado. Avise ao Suporte.\nPedRomaneioVendas.fr3"},
         false},
    };
    const QString modelo = pasta.path() + "/Relatorios/PedRomaneioVendas.fr3";
    const QString guarda = pasta.path() + "/guarda.fr3";
    for (const Caso &c : casos)
    {
        exec("DELETE FROM pedidos_venda_itens; DELETE FROM pedidos_vendas");
        cria("123|4.50|2|456|10.00|1.5");
        if (c.bloqueadoAntes)
            exec("UPDATE pedidos_vendas SET data_imp = '261201'");
        if (c.semModelo)
            QFile::rename(modelo, guarda);
        abre();
        dialogs.clear();
        manifesto();
        dialogs.answerYes(); // Podemos Imprimir
        if (!c.bloqueadoAntes)
            c.responde ? dialogs.answerYes() : dialogs.answerNo();
        const QString pdf = pasta.path() + "/" + c.nome + ".pdf";
        if (!c.semModelo)
            preview(pdf);
        grade->btnImprimeClick();
        EXPECT_TRUE(dialogs.allAnswersUsed()) << c.nome;
        EXPECT_EQ(dialogs.messages(), c.mensagens) << c.nome;
        EXPECT_EQ(bloqueio().size() == 6, c.bloqueia) << c.nome;
        EXPECT_EQ(QFile(pdf).size() > 1000, !c.semModelo) << c.nome;
        if (c.semModelo)
            QFile::rename(guarda, modelo);
    }
}

TEST_F(PedidosGrade, ReturnManifestNeverBlocksAndNamesItsTemplate)
{
    cria("123|4.50|2");
    exec("UPDATE pedidos_vendas SET tot_vendas = 9, cpf_conf_retorno = '66666666747'");
    abre();
    const QString pdf = pasta.path() + "/retorno.pdf";
    QStringList linhas;
    dialogs.answerModal([&](QDialog *d) {
        auto *r = static_cast<TfrmPedidosVendaRet *>(d);
        r->show();
        manifesto();
        dialogs.answerYes(); // Podemos Imprimir
        preview(pdf, &linhas);
        r->btnImprimeClick();
        QFile::remove(pasta.path() + "/Relatorios/PedRomaneioRet.fr3");
        manifesto();
        dialogs.answerYes();
        r->btnImprimeClick();
        return 0;
    });
    grade->SpeedButton1Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(linhas, QStringList{"1:123"});
    EXPECT_GT(QFile(pdf).size(), 1000);
    EXPECT_EQ(dialogs.messages(),
              QStringList{"ATENÇÃO: Relatório PedRomaneioRet Não Encontrado. Avise ao Suporte.\nPedRomaneioRet.fr3"});
    EXPECT_TRUE(bloqueio().isEmpty());
}

TEST_F(PedidosGrade, TheOrdersReportFilters)
{
    cria("123|4.50|2|456|10.00|1");                      // 1: pending, all sold on 123
    cria("123|4.50|3", "22222222303", "2");              // 2: pending, another salesman
    cria("456|10.00|2");                                 // 3: settled by the second checker
    cria("123|4.50|1");                                  // 4: typed yesterday
    exec("UPDATE pedidos_venda_itens SET qtd_vendida = qtd_retirada WHERE id_pedido_fk = 1 AND id_produto = 123;"
         "UPDATE pedidos_vendas SET prestacao_contas = 1, cpf_conferente = '66666666747' WHERE id_pedido = 3;"
         "UPDATE pedidos_vendas SET data_doc = '261231' WHERE id_pedido = 4");
    struct Caso
    {
        int tipo;
        const char *vendedor, *conferente;
        int faltas;
        QStringList linhas;
    };
    const QList<Caso> casos{
        {0, "", "", 0, {"1:123", "1:456", "2:123", "3:456"}},
        {1, "", "", 0, {"1:123", "1:456", "2:123"}},
        {2, "", "", 0, {"3:456"}},
        {0, " | 22222222303", "", 0, {"2:123"}},
        {0, "", " | 66666666747", 0, {"3:456"}},
        {1, " | 11111111200", " | 55555555636", 1, {"1:456"}},
        {2, " | 22222222303", "", 0, {}},
    };
    for (const Caso &c : casos)
    {
        TfrmRelPedVend r(raiz(), janelas::paraImprimir(meios()));
        r.show();
        EXPECT_EQ(r.CbVendedor->count(), 2);
        EXPECT_EQ(r.CbConferentes->itemText(1), " | 66666666747 | CONFERENTE DOIS | ");
        r.rgPendentes->setItemIndex(c.tipo);
        r.rgFaltantes->setItemIndex(c.faltas);
        if (*c.vendedor)
            escolhe(r.CbVendedor, c.vendedor);
        if (*c.conferente)
            escolhe(r.CbConferentes, c.conferente);
        dialogs.clear();
        dialogs.answerYes();
        QStringList linhas;
        const QString pdf = pasta.path() + "/relatorio.pdf";
        if (!c.linhas.isEmpty())
            preview(pdf, &linhas);
        r.btnImprimeClick();
        EXPECT_TRUE(dialogs.allAnswersUsed());
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(dialogs.messages(), c.linhas.isEmpty() ? QStringList{"Não existem registros para esta pesquisa."}
                                                         : QStringList{});
        EXPECT_EQ(r.isVisible(), c.linhas.isEmpty());
    }
}
} // namespace

namespace
{
TEST_F(PedidosGrade, TheOrdersReportSaysAFailedStatementAndAMissingTemplate)
{
    cria("123|4.50|2");
    TfrmRelPedVend r(raiz(), janelas::paraImprimir(meios()));
    r.show();
    // the statement fails: said, logged, the window stays
    exec("ALTER TABLE pedidos_venda_itens RENAME TO pedidos_venda_itens_fora");
    dialogs.clear();
    dialogs.answerYes();
    r.btnImprimeClick();
    exec("ALTER TABLE pedidos_venda_itens_fora RENAME TO pedidos_venda_itens");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor"});
    EXPECT_EQ(scalar("SELECT chamada FROM erros ORDER BY id_erro DESC LIMIT 1"),
              "Erro Select RelPedVend, RelRomaneioA4.fr3");
    EXPECT_TRUE(r.isVisible());
    // the template is missing: said, the window closes
    ASSERT_TRUE(QFile::remove(pasta.path() + "/Relatorios/RelRomaneioA4.fr3"));
    dialogs.clear();
    dialogs.answerYes();
    r.btnImprimeClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(),
              QStringList{"ATENÇÃO: Relatório de Pedidos Não Encontrado (RelRomaneioA4.fr3). Avise ao Suporte."});
    EXPECT_FALSE(r.isVisible());
}
} // namespace

namespace
{
TEST_F(PedidosGrade, TheProfileIsCheckedOnOpeningAndBeforeTheNewOrder)
{
    exec("INSERT INTO perfilitens (id_perfil_fk, programa, acesso) VALUES (77, 'TfrmPedidosVendaGrid', '1'), "
         "(77, 'TfrmPedidosVendaInc', '0')");
    entra("semacesso", "SEM ACESSO", "78");
    abre();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    entra("vendas", "VENDAS", "77");
    dialogs.clear();
    abre();
    grade->show();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    grade->btnNovoClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    QCoreApplication::processEvents();
    EXPECT_FALSE(grade->isVisible());
}
} // namespace

namespace
{
TEST_F(PedidosGrade, ASettlementMadeElsewhereRefusesTheReturnSaveAndASecondSettlement)
{
    cria("123|4.50|2");
    exec("UPDATE pedidos_vendas SET tot_vendas = 9");
    abre();
    dialogs.answerModal([this](QDialog *d) {
        auto *r = static_cast<TfrmPedidosVendaRet *>(d);
        r->show();
        exec("UPDATE pedidos_vendas SET prestacao_contas = 1, data_conf = '261201', cpf_conferente = '55555555636'");
        r->CbConferentes->setCurrentIndex(item(r->CbConferentes, " | 66666666747"));
        r->btnSalvarClick();
        r->btnBloqueiaClick();
        return 0;
    });
    dialogs.answerYes(); // Deseja Gravar
    dialogs.answerYes(); // Podemos Bloquear
    dialogs.answerYes(); // leave without saving
    grade->SpeedButton1Click();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Pedido já Conferido",
                           "ATENÇÃO: Depois que Bloqueado a Prestação de Contas não poderá ser Alterada",
                           "Pedido já Conferido", "Você Alterou  Conferente p/ 66666666747"}));
    EXPECT_EQ(scalar("SELECT cpf_conferente || '/' || data_conf || '/' || coalesce(cpf_conf_retorno, '-') FROM "
                     "pedidos_vendas"),
              "55555555636/261201/-");
}
} // namespace

namespace
{
TEST_F(PedidosGrade, AnAlterationSavedPrintedAndBlockedClosesWithoutWritingAgain)
{
    cria("123|4.50|2");
    abre();
    dialogs.answerModal([this](QDialog *d) {
        d->show();
        dialogs.answerYes(); // Deseja Gravar
        dialogs.answerYes(); // print
        manifesto();
        dialogs.answerYes(); // Podemos Imprimir
        dialogs.answerYes(); // block
        preview(pasta.path() + "/alt.pdf");
        static_cast<TfrmPedidosVendaAlt *>(d)->btnSalvarClick();
        EXPECT_FALSE(d->isVisible());
        return 0;
    });
    grade->btnEditarClick();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(dialogs.messages(), QStringList{"Pedido Bloqueado"});
    EXPECT_EQ(scalar("SELECT tot_vendas::numeric(18,2) || '/' || length(data_imp) FROM pedidos_vendas"), "9.00/6");
    EXPECT_EQ(grade->edtDataImp->text().size(), 8);
}
} // namespace
