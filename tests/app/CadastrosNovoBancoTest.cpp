// A new database, through the modal main menu: suppliers and customers are registered with their municipality
// picked in the look-up, as a store does on its first day.

#include "MenuTestBase.h"
#include "core/FormRegistry.h"
#include "registries/Registro.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

namespace
{
class CadastrosNovoBanco : public MenuTest
{
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        m_antes = forms::registeredClasses();
        registries::registraJanelas();
        // as the login shows it
        menu->setWindowModality(Qt::ApplicationModal);
        menu->show();
    }
    void TearDown() override
    {
        descarta(forms::findOpenWindow(QStringLiteral("TfrmFornecCli")));
        for (const QString &classe : forms::registeredClasses())
            if (!m_antes.contains(classe))
                forms::unregisterClass(classe);
        MenuTest::TearDown();
    }

    // The registry from its tile; it must take input while the menu is modal.
    TfrmFornecCli *abreCadastro()
    {
        dialogs.clear();
        QTest::mouseClick(menu->findChild<QWidget *>(QStringLiteral("Panel18")), Qt::LeftButton);
        auto *w = qobject_cast<TfrmFornecCli *>(forms::findOpenWindow(QStringLiteral("TfrmFornecCli")));
        EXPECT_NE(w, nullptr);
        if (w)
        {
            EXPECT_TRUE(w->isVisible() && w->parentWidget() == menu.get());
        }
        return w;
    }

    // A new partner in São Paulo whose municipality is typed, as the user types it, in the look-up.
    void cadastra(TfrmFornecCli &w, const QString &numero, bool cpf, const QString &nome, const QString &digitado)
    {
        dialogs.clear();
        w.btnNovoClick();
        w.cmbCnpjCpf->setCurrentIndex(cpf ? 1 : 0);
        w.mascaracnpjcpf();
        w.edtCnpjCpf->setText(numero);
        QTest::keyClicks(w.edtRazaoSocial, nome);
        QTest::keyClicks(w.edtNumero, QStringLiteral("120"));
        QTest::keyClicks(w.edtCep, QStringLiteral("01001000"));
        if (!cpf)
        {
            w.ComboBox1->setCurrentIndex(0); // ICMS contributor
            QTest::keyClicks(w.edtInscricao, QStringLiteral("110042490114"));
        }
        w.cmbUF->setCurrentIndex(w.cmbUF->findText(QStringLiteral("SP")));
        w.cmbUFChange();
        w.edtDespesa->setText(QStringLiteral("01.02.03"));
        dialogs.answerModal(
            [digitado](QDialog *d)
            {
                auto *m = qobject_cast<TfrmConsMun *>(d);
                EXPECT_NE(m, nullptr);
                if (!m)
                    return 0;
                testsupport::mostra(*m);
                m->edtMunicipio->setText(digitado); // keyClicks types ASCII only
                return 0;
            });
        w.btnMunicipiosClick();
        w.btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }

private:
    QStringList m_antes;
};

TEST_F(CadastrosNovoBanco, ASupplierAndACustomerGetTheirMunicipalityFromTheLookUp)
{
    TfrmFornecCli *w = abreCadastro();
    ASSERT_NE(w, nullptr);
    // an empty registry is no failed search
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'|').toStdString();
    cadastra(*w, QStringLiteral("11222333000181"), false, QStringLiteral("Atacado Paulista"),
             QStringLiteral("SAO PAULO"));
    cadastra(*w, QStringLiteral("52998224725"), true, QStringLiteral("Maria da Silva"), QStringLiteral("São Paulo"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', id_cnpj, razaosocial, estado, cod_uf, cod_mun, "
                                    "cidade), ';' ORDER BY id_cnpj) FROM fornecclientes")),
              QStringLiteral("11222333000181|ATACADO PAULISTA|SP|35|50308|São Paulo;"
                             "52998224725|MARIA DA SILVA|SP|35|50308|São Paulo"));
}

// The expense chart is empty on a new database: the message says where expenses are made.
TEST_F(CadastrosNovoBanco, AMissingExpenseCodeSaysWhereExpensesAreMade)
{
    TfrmFornecCli *w = abreCadastro();
    ASSERT_NE(w, nullptr);
    w->btnNovoClick();
    w->cmbCnpjCpf->setCurrentIndex(1);
    w->mascaracnpjcpf();
    w->edtCnpjCpf->setText(QStringLiteral("52998224725"));
    w->edtRazaoSocial->setText(QStringLiteral("MARIA"));
    w->cmbUF->setCurrentIndex(w->cmbUF->findText(QStringLiteral("SP")));
    w->cmbUFChange();
    w->edtCodigoUF->setText(QStringLiteral("35"));
    w->edtCodMun->setText(QStringLiteral("50308"));
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Informe o Centro de Custo\nEscolha-o em \"Consulta Despesas\" (F2 no Código "
                                         "da Despesa); as despesas são cadastradas em \"Rotinas Financeiras\" > "
                                         "\"Contas a Pagar\" > \"Cadastro de Despesas\".")});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Validações Usuário"));
}
} // namespace
