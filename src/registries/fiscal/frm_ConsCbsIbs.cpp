/*
 * Offers the CBS/IBS profiles in a list under read-only fields, and answers with whatever profile
 * those fields hold. Showing the window locks the fields and loads the list, a click moves its row
 * into the fields, and escolhida reads them back.
 */
#include "registries/fiscal/frm_ConsCbsIbs.h"

#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"

#include <QLineEdit>
#include <QVBoxLayout>

TfrmConsCbsIbs::TfrmConsCbsIbs(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoClicar, Fecha::DuploClique),
      PerfilCbsIbsCampos(this, QStringLiteral("Erro, ConsCbsIbs"))
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmConsCbsIbs"));
    criaLista(); // first on the tab order, as on the registry
    auto *v = new QVBoxLayout(this);
    v->addLayout(criaCampos(StringGrid));
    v->addWidget(StringGrid, 1);
    FormCreate();
    ligaCampos();
}

TfrmConsCbsIbs::~TfrmConsCbsIbs() = default;

void TfrmConsCbsIbs::FormShow()
{
    desabilitaCampos();
    mostraLista();
}

void TfrmConsCbsIbs::StringGridClick()
{
    TomaLinha(StringGrid->Row());
}

std::optional<PerfilCbsIbsConsultado> TfrmConsCbsIbs::escolhida() const
{
    if (edtId->text().trimmed().isEmpty())
        return std::nullopt;
    // Filled by position, in the order of the struct's members; all eight are QString, so two
    // swapped fields would still compile and reach the caller under the wrong names.
    return PerfilCbsIbsConsultado{edtId->text(),     edtCst->text(),   edtClass->text(),  edtPerCbs->text(),
                                  edtRedCbs->text(), edtPerIs->text(), edtPerSuf->text(), edtIbsMun->text()};
}

void TfrmConsCbsIbs::closeEvent(QCloseEvent *event)
{
    fiscal::desconecta(meios().banco);
    TConsultaLista::closeEvent(event);
}
