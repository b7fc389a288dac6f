// A read of the other-expense notes look-up that fails: what the user is told, as the look-up always told it
// (its reads log nothing and keep the connection; the supplier's key is logged by the registry's own read).

#include "Titulos.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "support/FalhasBanco.h"

#include <QLineEdit>

namespace
{
class Falhas : public testsupport::ComFalhas<testsupport::Titulos>
{
};

TEST_F(Falhas, TheLookUpSaysWhatItAlwaysSaid)
{
    const auto procura = [this](bool notas)
    {
        TfrmConsPagDiv w(raiz(), meios());
        w.edt_CnpjFab->setText(QStringLiteral("11222333000181"));
        if (notas)
        {
            w.btnAltVencClick();
            return;
        }
        QChar k(13);
        w.edt_CnpjFabKeyPress(w.edt_CnpjFab, k);
    };
    const auto sem = [](const char *tabela)
    { return QStringLiteral(" relation \"%1\" does not exist").arg(QLatin1String(tabela)); };
    confere({
        {"supplier",
         "fornecclientes",
         [&] { procura(false); },
         {"ERP Velquor | Erro de Leitura Testa_Cnpj" + sem("fornecclientes"),
          "Cnpj Fornecedor | Informe Corretamente o Fornecedor"},
         "Chave Parceiro"},
        {"notes",
         "notacontas",
         [&] { procura(true); },
         {"ERP Velquor | Erro de Leitura Consulta Notas" + sem("notacontas")},
         ""},
    });
    EXPECT_TRUE(dm.FDConnection1.connected());
}
} // namespace
