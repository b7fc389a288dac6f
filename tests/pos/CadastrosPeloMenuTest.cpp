#include "PosFixture.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pos/Registro.h"
#include "pos/finalizadoras/frm_Finalizadoras.h"
#include "pos/operadores/frm_UsuariosPdv.h"
#include "pos/terminais/frm_PDVLoja.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

// The terminal registries as the menu opens them for a limited user: which fields each button opens and what it
// leaves in them, and a second opening starting at rest.
namespace
{
class CadastrosPdvPeloMenu : public testsupport::ComLimitado<LogadoPos>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        pos::registraJanelas();
    }
    template <class T> T *abre(const QString &classe, const QString &nome)
    {
        entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, {classe, nome});
        auto *w = abrePeloMenu<T>(classe);
        if (w)
        {
            w->resize(1366, 768);
            testsupport::fotografa(w, classe);
        }
        return w;
    }
    static void fecha(QWidget *w)
    {
        w->close();
        QApplication::processEvents();
    }
};

TEST_F(CadastrosPdvPeloMenu, TendersOpenTheirFieldsByButton)
{
    exec("INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco, e_contra_v, e_complemento) "
         "VALUES ('001', 'DINHEIRO', '01', 'S', 'N', 'D')");
    const auto estado = [](const TfrmFinalizadoras &w)
    {
        return testsupport::ativos(
            {w.edtCodigo, w.edtFinalizadora, w.edtDescricao, w.cmbTipo, w.edtTeclaRelacionada, w.StringGrid});
    };
    const auto textos = [](const TfrmFinalizadoras &w)
    {
        return QStringList{w.edtCodigo->text(), w.edtFinalizadora->text(), w.edtDescricao->text(),
                           QString::number(w.cmbTipo->currentIndex()), w.edtTeclaRelacionada->text()};
    };
    const QString repouso = QStringLiteral("-----E");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *w = abre<TfrmFinalizadoras>(QStringLiteral("TfrmFinalizadoras"), QStringLiteral("frmFinalizadoras"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(estado(*w), repouso);
        const QString id = w->edtCodigo->text();
        EXPECT_EQ(textos(*w), (QStringList{id, "001", vez == 0 ? "DINHEIRO" : "ESPECIE", "0", "D"}));

        w->btnNovo->click();
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_EQ(estado(*w), QStringLiteral("-EEEEE"));
        // New keeps the related key
        EXPECT_EQ(textos(*w), (QStringList{"", "", "", "-1", "D"}));
        w->btnDesfaz->click();
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(estado(*w), repouso);
        EXPECT_EQ(textos(*w), (QStringList{"", "", "", "-1", ""}));

        w->StringGrid->setRow(1);
        w->StringGridClick();
        w->btnEditar->click();
        EXPECT_EQ(w->pBotao, "ALT");
        EXPECT_EQ(estado(*w), QStringLiteral("--EEEE"));
        w->edtDescricao->setText(vez == 0 ? "ESPECIE" : "DINHEIRO");
        dialogs.clear();
        w->btnSalvar->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
        EXPECT_EQ(estado(*w), repouso);
        EXPECT_EQ(textos(*w), (QStringList{id, "001", vez == 0 ? "ESPECIE" : "DINHEIRO", "0", "D"}));
        fecha(w);
    }
}

TEST_F(CadastrosPdvPeloMenu, TerminalsKeepTheStoreOpenAtRest)
{
    const auto estado = [](const TfrmPDVLoja &w)
    {
        return testsupport::ativos({w.cmbLojas, w.edtId, w.edtPDV, w.edtUltCom, w.edtDataSolicita, w.edtHoraSolicita,
                                    w.edtDataCarga, w.edtHoraCarga, w.StringGrid});
    };
    const QString repouso = QStringLiteral("E-------E");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *w = abre<TfrmPDVLoja>(QStringLiteral("TfrmPDVLoja"), QStringLiteral("frmPDVLoja"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(estado(*w), repouso);
        EXPECT_EQ(w->edtPDV->text(), "0");
        EXPECT_EQ(w->cmbLojas->currentIndex(), -1);

        w->btnNovo->click();
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_EQ(estado(*w), QStringLiteral("E-E------"));
        EXPECT_EQ(w->edtPDV->text(), "0");
        escolhe(w->cmbLojas, "01");
        w->edtPDV->setText(QString::number(vez + 1));
        dialogs.clear();
        w->btnSalvar->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(estado(*w), repouso);

        w->btnNovo->click();
        w->edtPDV->setText("9");
        w->btnDesfaz->click();
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(estado(*w), repouso);
        EXPECT_EQ(w->edtPDV->text() + w->edtId->text(), "0");
        EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
        fecha(w);
    }
    EXPECT_EQ(scalar("SELECT string_agg(id_loja || '-' || numpdv, ',' ORDER BY numpdv) FROM pdv_loja"), "1-1,1-2");
}

TEST_F(CadastrosPdvPeloMenu, OperatorsOpenOnlyThePasswordOnAlteration)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    exec("INSERT INTO usu_pdv (nome, senha, funcao, id_lj, dt_alt) VALUES ('ANTIGO', 'x', 'G', 0, '200101')");
    const auto estado = [](const TfrmUsuariosPdv &w)
    { return testsupport::ativos({w.cb_Lojas, w.edtNome, w.edtSenha1, w.edtSenha2, w.cmbFuncao, w.StringGrid}); };
    const auto textos = [](const TfrmUsuariosPdv &w)
    {
        return QStringList{w.cb_Lojas->currentText().left(2), w.edtNome->text(), w.edtSenha1->text(),
                           w.edtSenha2->text(), QString::number(w.cmbFuncao->currentIndex()), w.edtId->text()};
    };
    const QString repouso = QStringLiteral("-----E");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *w = abre<TfrmUsuariosPdv>(QStringLiteral("TfrmUsuariosPdv"), QStringLiteral("frmUsuariosPdv"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(estado(*w), repouso);
        const QString id = w->edtId->text();
        EXPECT_EQ(textos(*w), (QStringList{"01", "ANTIGO", "x", "x", "2", id}));

        w->btnNovo->click();
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_EQ(estado(*w), QStringLiteral("EEEEE-"));
        EXPECT_EQ(textos(*w), (QStringList{"01", "", "", "", "0", ""}));
        w->btnDesfaz->click();
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(estado(*w), repouso);
        EXPECT_EQ(textos(*w), (QStringList{"01", "ANTIGO", "x", "x", "2", id}));

        dialogs.clear();
        w->btnEditar->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Apenas a Senha poderá ser Alterada"});
        EXPECT_EQ(w->pBotao, "ALT");
        EXPECT_EQ(estado(*w), QStringLiteral("--EE--"));
        // a refused save keeps the password open
        dialogs.clear();
        w->btnSalvar->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Informe a Senha"});
        EXPECT_EQ(estado(*w), QStringLiteral("--EE--"));
        w->btnDesfaz->click();
        EXPECT_EQ(estado(*w), repouso);
        fecha(w);
    }
}
} // namespace
