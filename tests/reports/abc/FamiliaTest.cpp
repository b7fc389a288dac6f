#include "Abc.h"
#include "core/janelas/Controles.h"
#include "core/janelas/RelatorioImpressao.h"
#include "platform/db/DbQuery.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace
{
// A member that hands its rows through the row list, elements from 1, the third one numeric.
class RelLista : public QWidget, public janelas::BaseRelatorio
{
public:
    RelLista(QWidget *parent, const janelas::MeiosRelatorio &m)
        : QWidget(parent, Qt::Window), janelas::BaseRelatorio(this, m, {.umPasso = true})
    {
        janelaUmPasso(
            QStringLiteral("Lista"), [this] { FormShow(); }, [this] { btnImprimeClick(); });
        montaUmPasso();
        impressao().elementosNumericos = {3};
    }
    void FormShow() { iniciaUmPasso(); }
    void btnImprimeClick()
    {
        if (!checaLojaEPeriodo())
            return;
        janelas::Impressao p;
        p.modelo = QStringLiteral("Lista.fr3");
        p.tagErro = QStringLiteral("Erro Select Lista");
        p.linhas = janelas::Linhas::Lista;
        p.relatorioProprio = true;
        p.prepara = [](db::DbQuery &q)
        { q.setSql(QStringLiteral("SELECT id_produto, descricao, id_produto * 1.006 AS valor FROM produtos "
                                  "WHERE id_produto < 3 ORDER BY id_produto")); };
        p.linha = [](const db::DbQuery &q)
        {
            return q.FieldByName(QStringLiteral("id_produto")).AsString() + QStringLiteral(" | ") +
                   q.FieldByName(QStringLiteral("descricao")).AsString() + QStringLiteral(" | ") +
                   q.FieldByName(QStringLiteral("valor")).AsString();
        };
        imprime(p);
    }
};

const char *const Lista = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport>
  <TfrxReportPage Name="Page1" PaperWidth="210" PaperHeight="297" LeftMargin="10" RightMargin="10" TopMargin="10" BottomMargin="10">
    <TfrxMasterData Name="MasterData1" Top="0" Height="20" DataSetName="frxUserDataSet1">
      <TfrxMemoView Name="Valor" Left="0" Width="100" Height="18" Text="[element3]"/>
      <TfrxMemoView Name="Descricao" Left="100" Width="300" Height="18" Text="[element2] [element1] [element2]"/>
    </TfrxMasterData>
  </TfrxReportPage>
</TfrxReport>
)";

using Familia = testsupport::Abc;

TEST_F(Familia, RowListAnswersElementsByPosition)
{
    QFile f(modelo(QStringLiteral("Lista.fr3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(Lista);
    f.close();
    RelLista w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    w.cmbLojas->setCurrentIndex(1);
    QStringList linhas;
    QString texto;
    capturaPreview(w.impressao().frxReport1, {}, linhas, texto);
    w.btnImprimeClick();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(w.impressao().listaRegistros, (QStringList{"1 | ARROZ 5KG | 1.006", "2 | FEIJAO 1KG | 2.012"}));
    // asked out of order and twice, each element is its own field; the numeric one rounded to two decimals
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("1,01 ARROZ 5KG 1 ARROZ 5KG"))) << texto.toStdString();
    EXPECT_TRUE(texto.simplified().contains(QStringLiteral("2,01 FEIJAO 1KG 2 FEIJAO 1KG"))) << texto.toStdString();
    w.impressao().frxUserDataSet1.First();
    EXPECT_EQ(w.impressao().frxUserDataSet1GetValue(QStringLiteral("ELEMENT2")), QVariant(QStringLiteral("ARROZ 5KG")));
    EXPECT_EQ(w.impressao().frxUserDataSet1GetValue(QStringLiteral("element4")), std::nullopt);
    EXPECT_EQ(w.impressao().frxUserDataSet1GetValue(QStringLiteral("element0")), std::nullopt);
    EXPECT_EQ(w.impressao().frxUserDataSet1GetValue(QStringLiteral("outro")), std::nullopt);
}

// A report the engine cannot prepare fails as the print's statement does: the family's notice, the error log under
// the member's tag with the engine's text, the connection dropped; no preview.
TEST_F(Familia, AReportThatCannotBePreparedFailsAsItsStatement)
{
    QFile f(modelo(QStringLiteral("Lista.fr3")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(Lista).replace("[element3]", "[1 / 0]"));
    f.close();
    RelLista w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    w.cmbLojas->setCurrentIndex(1);
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
    EXPECT_EQ(scalar("SELECT chamada || ': ' || erro FROM erros ORDER BY id_erro DESC LIMIT 1"),
              QStringLiteral("Erro Select Lista: Objeto Valor: Divisão por zero."));
    EXPECT_FALSE(dm.FDConnection1.connected());
}
} // namespace
