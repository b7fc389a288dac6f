// The route-sales registers and the quotation as the main menu opens them for a limited user: the window's own
// entry is all the profile needs (the windows check nothing of their own); without it the menu refuses.

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "sales/Registro.h"
#include "sales/orcamentos/frm_Orcamento.h"
#include "sales/rotas/frm_RotaGrade.h"
#include "sales/veiculos/frm_VeiculosGrid.h"
#include "sales/vendedores/frm_VendedorGrade.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <gtest/gtest.h>

namespace
{
class AcessoVendas : public testsupport::Limitado
{
protected:
    void SetUp() override
    {
        testsupport::Limitado::SetUp();
        sales::registraJanelas();
        exec("INSERT INTO lojas (id_loja, fantasia) VALUES (2, 'LOJA 02'), (3, 'LOJA 03')");
    }
};

TEST_F(AcessoVendas, TheWindowsOwnEntryOpensItAndNothingElseDoes)
{
    for (const char *classe : {"TfrmVendedorGrade", "TfrmRotaGrade", "TfrmVeiculosGrid", "TfrmOrcamento"})
    {
        SCOPED_TRACE(classe);
        entraLimitado({QStringLiteral("02")}, {QLatin1String(classe)});
        dialogs.clear();
        QWidget *w = abrePeloMenu(QLatin1String(classe));
        ASSERT_NE(w, nullptr);
        QApplication::processEvents();
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(dialogs.messages(), QStringList());
        delete w;

        entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmPedidosVendaGrid")});
        EXPECT_EQ(abrePeloMenu(QLatin1String(classe)), nullptr);
        EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    }
}

// Shown again with the server out of reach, a register tells the module's notice and its own for each read of its
// show, logs nothing, and reads again once the server is back.
TEST_F(AcessoVendas, ShownAgainWithTheServerOutOfReach)
{
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    const QString semConexao = QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados");
    const struct
    {
        const char *classe;
        int leituras;
    } casos[] = {{"TfrmVendedorGrade", 2}, {"TfrmRotaGrade", 1}, {"TfrmVeiculosGrid", 1}};
    const db::ConnectionParams certo = dm.FDConnection1.params();
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("02")}, {QLatin1String(c.classe)});
        QWidget *w = abrePeloMenu(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        w->hide();
        testsupport::semServidor(dm.FDConnection1);
        exec("DELETE FROM erros");
        dialogs.clear();
        w->show();
        QApplication::processEvents();
        QStringList esperado;
        for (int i = 0; i < c.leituras; ++i)
            esperado << parametros << semConexao;
        QStringList textos;
        for (const auto &s : dialogs.shown())
            textos << s.title + QStringLiteral(" | ") + s.text;
        EXPECT_EQ(textos, esperado);

        dm.FDConnection1.setParams(certo);
        w->hide();
        dialogs.clear();
        w->show();
        QApplication::processEvents();
        EXPECT_EQ(dialogs.shown().size(), 0);
        EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
        delete w;
    }
}

TEST_F(AcessoVendas, TheQuotationListsEveryStoreForAUserOfOne)
{
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmOrcamento")});
    auto *w = abrePeloMenu<TfrmOrcamento>(QStringLiteral("TfrmOrcamento"));
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->entrada->cmb_Loja->count(), 3);
    for (int i = 0; i < 3; ++i)
    {
        w->entrada->cmb_Loja->setCurrentIndex(i);
        emit w->entrada->cmb_Loja->activated(i);
    }
    EXPECT_EQ(dialogs.messages(), QStringList());
}
// Opened from the menu, the fields follow the state: locked at rest, New opening them (the salesman's number, kind
// and class on inclusion only), a route altered and written; a second opening starts at rest.
TEST_F(AcessoVendas, TheFieldsFollowTheStateAndARouteIsAltered)
{
    exec("INSERT INTO rotas (id_rota, descricao, area) VALUES (1, 'ROTA CENTRO', 'CENTRO DA CIDADE')");
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmRotaGrade"), QStringLiteral("TfrmVeiculosGrid"),
                                           QStringLiteral("TfrmVendedorGrade")});
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *r = abrePeloMenu<TfrmRotaGrade>(QStringLiteral("TfrmRotaGrade"));
        ASSERT_NE(r, nullptr);
        testsupport::fotografa(r, QStringLiteral("TfrmRotaGrade"));
        EXPECT_FALSE(r->edtDescricao->isEnabled() || r->mmoArea->isEnabled() || r->faixas[11]->isEnabled());
        EXPECT_TRUE(r->edtIdRota->isEnabled());
        EXPECT_EQ(r->edtDescricao->text(), vez == 0 ? "ROTA CENTRO" : "ROTA CENTRO II");
        r->btnNovoClick();
        EXPECT_TRUE(r->edtDescricao->isEnabled() && r->mmoArea->isEnabled() && r->faixas[11]->isEnabled());
        EXPECT_EQ(r->edtIdRota->text() + r->edtDescricao->text() + r->mmoArea->toPlainText(), "");
        r->btnDesfazClick();
        if (vez == 0)
        {
            r->StringGrid->setRow(1);
            r->lista().clica();
            r->btnEditarClick();
            EXPECT_TRUE(r->edtDescricao->isEnabled());
            r->edtDescricao->setText("ROTA CENTRO II");
            dialogs.clear();
            r->btnSalvarClick();
            EXPECT_EQ(dialogs.messages(), QStringList{"Gravação bem Sucedida"});
            EXPECT_EQ(scalar("SELECT descricao FROM rotas WHERE id_rota = 1"), "ROTA CENTRO II");
        }
        EXPECT_FALSE(r->edtDescricao->isEnabled());
        r->close();
        QApplication::processEvents();
    }

    auto *v = abrePeloMenu<TfrmVeiculosGrid>(QStringLiteral("TfrmVeiculosGrid"));
    ASSERT_NE(v, nullptr);
    testsupport::fotografa(v, QStringLiteral("TfrmVeiculosGrid"));
    EXPECT_FALSE(v->edtMarca->isEnabled() || v->edtProximaTroca->isEnabled());
    EXPECT_TRUE(v->edtIdVeiculo->isEnabled());
    v->btnNovoClick();
    EXPECT_TRUE(v->edtMarca->isEnabled() && v->edtProximaTroca->isEnabled());
    v->btnDesfazClick();
    EXPECT_FALSE(v->edtMarca->isEnabled());

    auto *g = abrePeloMenu<TfrmVendedorGrade>(QStringLiteral("TfrmVendedorGrade"));
    ASSERT_NE(g, nullptr);
    testsupport::fotografa(g, QStringLiteral("TfrmVendedorGrade"));
    EXPECT_FALSE(g->edtCpfCnpj->isEnabled() || g->rgTipo->isEnabled() || g->edtRazaoSocial->isEnabled());
    g->btnNovoClick();
    EXPECT_TRUE(g->edtCpfCnpj->isEnabled() && g->rgTipo->isEnabled() && g->edtCodigoUF->isEnabled());
    EXPECT_EQ(g->edtEstado->text(), "RJ");
    g->btnDesfazClick();
    EXPECT_FALSE(g->edtCpfCnpj->isEnabled() || g->edtCodigoUF->isEnabled());
}

// Each register from the menu once: a second opening raises the open window (reading its list again, as every
// show does) instead of opening another.
TEST_F(AcessoVendas, ASecondOpeningRaisesTheOpenWindow)
{
    exec("INSERT INTO rotas (id_rota, descricao, area) VALUES (1, 'ROTA CENTRO', 'CENTRO DA CIDADE')");
    const struct
    {
        const char *classe, *objeto;
    } casos[] = {{"TfrmRotaGrade", "frmRotaGrade"},
                 {"TfrmVeiculosGrid", "frmVeiculosGrid"},
                 {"TfrmVendedorGrade", "frmVendedorGrade"},
                 {"TfrmPedidosVendaGrid", "frmPedidosVendaGrid"},
                 {"TfrmOrcamento", "frmOrcamento"}};
    QStringList entradas;
    for (const auto &c : casos)
        entradas << QLatin1String(c.classe);
    entraLimitado({QStringLiteral("01")}, entradas);
    QList<QWidget *> abertas;
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.classe);
        QWidget *w = abrePeloMenu(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        w->resize(1366, 768);
        testsupport::fotografa(w, QLatin1String(c.classe));
        EXPECT_EQ(w->objectName() + u'|' + forms::nomeDe(w), QLatin1String(c.objeto) + u'|' + QLatin1String(c.classe));
        EXPECT_EQ(abrePeloMenu(QLatin1String(c.classe)), w);
        EXPECT_EQ(forms::findOpenWindow(QLatin1String(c.classe)), w);
        EXPECT_FALSE(abertas.contains(w));
        abertas << w;
    }
    EXPECT_EQ(dialogs.messages(), QStringList());
    auto *r = abrePeloMenu<TfrmRotaGrade>(QStringLiteral("TfrmRotaGrade"));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->StringGrid->Rows(1).mid(0, 3).join(u'|'), "1|ROTA CENTRO|CENTRO DA CIDADE");
}
} // namespace
