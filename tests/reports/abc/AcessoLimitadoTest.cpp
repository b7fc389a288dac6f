// A user of store 02 alone, whose profile holds only the window's own menu entry, opens the ABC curves and the
// section reports from the main menu and prints them; the other store is refused where it is chosen.

#include "Abc.h"
#include "core/janelas/Controles.h"
#include "core/janelas/RelatorioImpressao.h"
#include "reports/Registro.h"
#include "reports/abc/frm_RelABCSecao.h"
#include "support/Limitado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
class AbcLimitado : public testsupport::ComLimitado<testsupport::Abc>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        reports::registraJanelas();
        vendas("240101", {{1, 1, 40}, {2, 1, 30}, {2, 2, 10}});
    }
    static void escolhe(QComboBox *c, const char *codigo)
    {
        const int i = item(c, QLatin1String(codigo));
        c->setCurrentIndex(i);
        emit c->activated(i);
    }
};

TEST_F(AbcLimitado, CurvesAndSectionsPrintFromTheMenu)
{
    struct Caso
    {
        const char *classe;
        bool proprio; // the window's own report, else the report module's
        QStringList linhas;
    };
    const QList<Caso> casos = {
        {"TfrmRelABCValor", false, {"1|75.00|75.00|A", "2|25.00|100.00|C"}},
        {"TfrmRelABCQuantidade", false, {"1|75.00|75.00|A", "2|25.00|100.00|C"}},
        {"TfrmRelABCSecao", true, {"1|75.00|75.00|A", "2|25.00|100.00|C"}},
        {"TfrmRelABCSecaoSint", true, {"1|75.00|75.00|A", "2|25.00|100.00|C"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("02")}, {QLatin1String(c.classe)});
        dialogs.clear();
        auto *w = abrePeloMenu<janelas::BaseRelatorio>(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        escolhe(w->cmbLojas, "01");
        EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 01"});
        EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
        dialogs.clear();
        escolhe(w->cmbLojas, "02");
        w->dtpInicio->setDate({2024, 1, 1});
        w->dtpFinal->setDate({2024, 1, 1});
        if (auto *s = dynamic_cast<TfrmRelABCSecao *>(w))
        {
            s->edt_Categoria1->setText(QStringLiteral("01.00.00.00"));
            s->edt_Categoria2->setText(QStringLiteral("01.99.99.99"));
        }
        QStringList linhas;
        QString texto;
        capturaPreview(c.proprio ? w->impressao().frxReport1 : relatorios.frxReport11,
                       {"codigo", "percent", "percent_acum", "classe"}, linhas, texto);
        w->btnImprime->click();
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_TRUE(texto.contains(QStringLiteral("ARROZ 5KG"))) << texto.toStdString();
    }
}
} // namespace
