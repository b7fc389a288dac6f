#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "registries/Registro.h"
#include "core/FormRegistry.h"
#include "registries/bancos/frm_Bancos.h"
#include "registries/grupamentos/frm_GrupamentosEspeciais.h"
#include "registries/janelas/Consulta.h"
#include "registries/lojas/frm_Lojas.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
// The registries that list their fields in the base's table, opened as the menu opens them: the fields locked at
// rest, New opening them, Alter keeping the key locked, a save and an alteration written; a second opening starts
// over at rest.
// The product look-up as the catalog builds it, handing over the products it was given.
class ProdutosEntreguesMenu : public QDialog, public consulta::ProdutosEntregues
{
public:
    explicit ProdutosEntreguesMenu(QWidget *parent) : QDialog(parent) {}
    void defineModo(consulta::ModoProdutos) override {}
    QList<consulta::Codigo> entregues() const override { return lista; }
    QList<consulta::Codigo> lista;
};

class CamposMenu : public testsupport::Limitado
{
protected:
    void SetUp() override
    {
        testsupport::Limitado::SetUp();
        registries::registraJanelas();
    }
    // A profile granted only this window, under the given login.
    void entraCom(const QString &login, const QString &classe, const QString &entrada)
    {
        exec(QStringLiteral("DELETE FROM perfilitens WHERE id_perfil_fk = %1").arg(PerfilLimitado));
        for (const QString &e : {classe, entrada})
            exec(QStringLiteral("INSERT INTO perfilitens (id_perfil_fk, nivel, programa, acesso) "
                                "VALUES (%1, 1, '%2', '1')")
                     .arg(PerfilLimitado, e));
        entra(login, QStringLiteral("USUARIO"), PerfilLimitado);
    }
    void fecha(QWidget *w)
    {
        w->close();
        QApplication::processEvents();
    }
};

TEST_F(CamposMenu, BanksFromTheMenu)
{
    exec("INSERT INTO bancos VALUES ('0001.00123.00000012345', '0001', 'BANCO DO BRASIL', '00123', 'CENTRO', "
         "'00000012345', '1.1.01', '2.1.01', '2')");
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmBancos"), QStringLiteral("frmBancos")});
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        dialogs.clear();
        auto *w = abrePeloMenu<TfrmBancos>(QStringLiteral("TfrmBancos"));
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, QStringLiteral("TfrmBancos"));
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(w->lbl3->text(), QStringLiteral("Total de componentes cadastrados: %1").arg(vez + 1));
        for (QWidget *c : std::initializer_list<QWidget *>{w->edtId_Banco, w->edtBanco, w->edtNomeBanco, w->edtAgencia,
                                                           w->edtNomeAgencia, w->edtConta, w->edtDebito,
                                                           w->edtCredito, w->cmbTipo})
            EXPECT_FALSE(c->isEnabled()) << c->metaObject()->className();
        EXPECT_TRUE(w->tvCategoria->isEnabled());
        if (vez == 1)
        {
            fecha(w);
            break;
        }

        w->btnNovoClick();
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_EQ(w->edtNomeBanco->text(), QString());
        EXPECT_FALSE(w->edtId_Banco->isEnabled());
        EXPECT_TRUE(w->edtBanco->isEnabled());
        EXPECT_TRUE(w->cmbTipo->isEnabled());
        EXPECT_FALSE(w->tvCategoria->isEnabled());
        w->edtBanco->setText("0001");
        w->edtBancoEnter();
        w->edtAgencia->setText("00123");
        w->edtAgenciaEnter();
        w->edtConta->setText("99");
        w->edtContaExit(w->edtConta);
        w->cmbTipo->setCurrentIndex(1);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(scalar("SELECT desc_banco || '|' || desc_agencia || '|' || tipo_doc FROM bancos "
                         "WHERE id_banco = '0001.00123.00000000099'"),
                  "BANCO DO BRASIL|CENTRO|1");

        w->tvCategoria->setCurrentItem(w->tvCategoria->topLevelItem(0)->child(0));
        EXPECT_EQ(w->edtConta->text(), "00000000099");
        dialogs.clear();
        w->btnEditarClick();
        ASSERT_EQ(w->pBotao, "ALT");
        EXPECT_FALSE(w->edtBanco->isEnabled());
        EXPECT_FALSE(w->edtNomeAgencia->isEnabled());
        EXPECT_TRUE(w->edtCredito->isEnabled());
        w->edtCredito->setText("2.1.09");
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
        EXPECT_EQ(scalar("SELECT cc_credito FROM bancos WHERE id_banco = '0001.00123.00000000099'"), "2.1.09");
        fecha(w);
    }
}

TEST_F(CamposMenu, StoresFromTheMenuOfTheAdministrator)
{
    QTemporaryDir pasta;
    ASSERT_TRUE(pasta.isValid());
    configuracao().dirExe = pasta.path() + '/';
    entraCom(QStringLiteral("quilpo"), QStringLiteral("TfrmLojas"), QStringLiteral("frmLojas"));
    sessao().idUsuario = scalar("SELECT id_usuario FROM usuarios WHERE login_usuario = 'quilpo'").toInt();
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        dialogs.clear();
        auto *w = abrePeloMenu<TfrmLojas>(QStringLiteral("TfrmLojas"));
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, QStringLiteral("TfrmLojas"));
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(w->pBotao, "NUL");
        for (QWidget *c : std::initializer_list<QWidget *>{w->edtId, w->edtCNPJ, w->edtRazSoc, w->cmbUF, w->edtSerie,
                                                           w->Ck_CD, w->btnMunicipio})
            EXPECT_FALSE(c->isEnabled()) << c->metaObject()->className();
        EXPECT_TRUE(w->stgLoja->isEnabled());
        if (vez == 1)
        {
            EXPECT_EQ(w->lbl26->text(), "Total de lojas cadastradas: 2");
            fecha(w);
            break;
        }

        w->btnNovoClick();
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_FALSE(w->edtId->isEnabled());
        EXPECT_FALSE(w->edtSerie->isEnabled());
        EXPECT_TRUE(w->edtCNPJ->isEnabled());
        EXPECT_TRUE(w->btnMunicipio->isEnabled());
        EXPECT_FALSE(w->stgLoja->isEnabled());
        w->edtCNPJ->setText("11.222.333/0001-81");
        w->edtInscricao->setText("110.042.490.114");
        w->edtRazSoc->setText("MERCADO BOM PRECO LTDA");
        w->edtFantasia->setText("BOM PRECO 2");
        w->edtEndereco->setText("RUA A");
        w->edtNumero->setText("10");
        w->edtBairro->setText("CENTRO");
        w->edtCidade->setText("SAO PAULO");
        w->edtCEP->setText("01001000");
        w->edtCodigoUF->setText("35");
        w->edtCodMun->setText("50308");
        w->edtNumFun->setText("12");
        w->cmbRegime->setCurrentIndex(2);
        // the first required entry left empty is named, in the table's order
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Informe o estado."});
        EXPECT_EQ(dialogs.lastTitle(), "Validação loja");
        EXPECT_EQ(w->pBotao, "INC");
        w->cmbUF->setCurrentIndex(w->cmbUF->findText("SP"));
        dialogs.clear();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso\nOk - 02"});
        EXPECT_EQ(scalar("SELECT fantasia || '|' || uf || '|' || cod_mun FROM lojas WHERE id_loja = 2"),
                  "BOM PRECO 2|SP|50308");

        w->stgLoja->setRow(2);
        w->stgLojaClick();
        ASSERT_EQ(w->edtId->text(), "2");
        dialogs.clear();
        w->btnEditarClick();
        ASSERT_EQ(w->pBotao, "ALT");
        EXPECT_FALSE(w->edtCNPJ->isEnabled());
        EXPECT_FALSE(w->edtInscricao->isEnabled());
        EXPECT_TRUE(w->edtFantasia->isEnabled());
        w->edtFantasia->setText("BOM PRECO DOIS");
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
        EXPECT_EQ(scalar("SELECT fantasia FROM lojas WHERE id_loja = 2"), "BOM PRECO DOIS");
        fecha(w);
    }
    configuracao().dirExe.clear();
}
TEST_F(CamposMenu, GroupingsFromTheMenu)
{
    exec("INSERT INTO produtos (id_produto, descricao) VALUES (1, 'PRODUTO 1'), (2, 'PRODUTO 2')");
    forms::registerClass(QStringLiteral("TfrmConsProd"), [](QWidget *o, const janelas::Meios &) { return new ProdutosEntreguesMenu(o); });
    entraLimitado({QStringLiteral("01")},
                  {QStringLiteral("TfrmGrupamentosEspeciais"), QStringLiteral("frmGrupamentosEspeciais")});
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        dialogs.clear();
        auto *w = abrePeloMenu<TfrmGrupamentosEspeciais>(QStringLiteral("TfrmGrupamentosEspeciais"));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(w->pBotao, "NUL");
        for (QWidget *c : std::initializer_list<QWidget *>{w->grupos.edtCodigoGrupo, w->grupos.edtNomeGrupo, w->grupos.btnNovoProd,
                                                           w->grupos.btnExcluiProd})
            EXPECT_FALSE(c->isEnabled()) << c->metaObject()->className();
        if (vez == 1)
        {
            EXPECT_EQ(w->grupos.tvGruposEspeciais->topLevelItemCount(), 1);
            fecha(w);
            break;
        }

        w->btnNovoClick();
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_FALSE(w->grupos.edtCodigoGrupo->isEnabled());
        EXPECT_TRUE(w->grupos.edtNomeGrupo->isEnabled());
        EXPECT_TRUE(w->grupos.btnNovoProd->isEnabled());
        w->grupos.edtNomeGrupo->setText("NATAL");
        dialogs.answerModal(
            [](QDialog *d)
            {
                static_cast<ProdutosEntreguesMenu *>(d)->lista = {{QStringLiteral("1"), QStringLiteral("PRODUTO 1")},
                                                                  {QStringLiteral("2"), QStringLiteral("PRODUTO 2")}};
                return 0;
            });
        w->grupos.btnConsultaClick();
        w->grupos.stgProdutos->setCurrentCell(1, 0);
        w->grupos.btnNovoProdClick();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro de grupamento gravado com sucesso."});
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(scalar("SELECT count(*) FROM grespecitens"), "1");

        // the alteration keeps the name locked and adds the second product
        dialogs.clear();
        ASSERT_EQ(w->grupos.tvGruposEspeciais->topLevelItemCount(), 1);
        w->grupos.tvGruposEspeciais->setCurrentItem(w->grupos.tvGruposEspeciais->topLevelItem(0));
        EXPECT_EQ(w->grupos.edtNomeGrupo->text(), "NATAL");
        w->btnEditarClick();
        ASSERT_EQ(w->pBotao, "ALT");
        EXPECT_FALSE(w->grupos.edtNomeGrupo->isEnabled());
        EXPECT_TRUE(w->grupos.btnNovoProd->isEnabled());
        dialogs.answerModal(
            [](QDialog *d)
            {
                static_cast<ProdutosEntreguesMenu *>(d)->lista = {{QStringLiteral("2"), QStringLiteral("PRODUTO 2")}};
                return 0;
            });
        w->grupos.btnConsultaClick();
        w->grupos.stgProdutos->setCurrentCell(1, 0);
        w->grupos.btnNovoProdClick();
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro de grupamento alterado com sucesso."});
        EXPECT_EQ(scalar("SELECT string_agg(id_produto::text, ',' ORDER BY id_produto) FROM grespecitens"), "1,2");
        EXPECT_EQ(w->pBotao, "NUL");
        fecha(w);
    }
    forms::unregisterClass(QStringLiteral("TfrmConsProd"));
}
} // namespace
