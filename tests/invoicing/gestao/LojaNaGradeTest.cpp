// The store grids of the certificate and SEFAZ status windows, opened from the application-modal menu as the
// program opens them: a click on a store with the mouse shows that store, the last one included.

#include "GestaoTeste.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "invoicing/gestao/Registro.h"
#include "invoicing/gestao/config/frm_ConfCertificados.h"
#include "invoicing/gestao/eventos/frm_TestaStatus.h"
#include "support/Grade.h"

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPointer>

namespace
{
class LojaNaGrade : public GestaoTeste
{
protected:
    void SetUp() override
    {
        GestaoTeste::SetUp();
        exec(QStringLiteral("UPDATE lojas SET cnpj = '11222333000181', fantasia = 'LOJA A' WHERE id_loja = 1;"
                            "INSERT INTO lojas (id_loja, cnpj, fantasia, senhacert) VALUES "
                            "(2, '44555668000170', 'LOJA B', ''), (3, '77888991000115', 'LOJA C', '')"));
        nfe::gestao::registraJanelas();
        menu.setWindowModality(Qt::ApplicationModal);
        menu.show();
    }
    void TearDown() override
    {
        menu.hide();
        GestaoTeste::TearDown();
    }
    QDialog menu;
};

TEST_F(LojaNaGrade, OCliqueMostraALojaClicada)
{
    struct Caso
    {
        const char *classe;
        QStringList (*campos)(QWidget *);
    };
    const QList<Caso> casos = {
        {"TfrmConfCertificados",
         [](QWidget *w)
         {
             auto *j = static_cast<TfrmConfCertificados *>(w);
             return QStringList{j->edtFantasia->text(), j->edtCnpj->text()};
         }},
        {"TfrmTestaStatus",
         [](QWidget *w)
         {
             auto *j = static_cast<TfrmTestaStatus *>(w);
             return QStringList{j->edt_Fantasia->text(), j->StringGrid1->Cells(2, j->pLinha)};
         }},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.classe);
        TFuncGerais::CriaForm(c.classe, false, &menu, meios());
        QPointer<QWidget> janela = forms::findOpenWindow(c.classe);
        ASSERT_TRUE(janela);
        QApplication::processEvents();
        auto *grade = janela->findChild<StringGrid *>(QStringLiteral("StringGrid1"));
        ASSERT_NE(grade, nullptr);
        ASSERT_EQ(grade->RowCount(), 4);
        dialogs.clear();
        testsupport::clica(*grade, 1, 3);
        EXPECT_EQ(c.campos(janela), QStringList({"LOJA C", "77888991000115"}));
        testsupport::clica(*grade, 1, 1);
        EXPECT_EQ(c.campos(janela), QStringList({"LOJA A", "11222333000181"}));
        EXPECT_EQ(textos(), QStringList());
        delete janela.data();
    }
}
} // namespace
