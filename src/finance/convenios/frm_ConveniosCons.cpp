/*
 * Sets up the agreements list as a look-up, with the editing buttons hidden, and returns the id
 * and description held in the fields, even when empty.
 */
#include "finance/convenios/frm_ConveniosCons.h"

#include <QLineEdit>
#include <QToolButton>

TfrmConveniosCons::TfrmConveniosCons(QWidget *parent) : TConveniosLista(true, parent)
{
    setObjectName(QStringLiteral("frmConveniosCons"));
    setWindowTitle(QStringLiteral("Consulta Convênios"));
    for (QToolButton *b : {btnNovo, btnEditar, btnDeletar, btnSalvar})
        b->hide();
}

TfrmConveniosCons::~TfrmConveniosCons() = default;

std::optional<consulta::Codigo> TfrmConveniosCons::escolhida() const
{
    return consulta::Codigo{edtId->text(), edtDescricao->text()};
}
