#include "finance/convenios/frm_ConveniosCons.h"

#include <QToolButton>

TfrmConveniosCons::TfrmConveniosCons(QWidget *parent) : TConveniosLista(true, parent)
{
    setObjectName(QStringLiteral("frmConveniosCons"));
    setWindowTitle(QStringLiteral("Consulta Convênios"));
    for (QToolButton *b : {btnNovo, btnEditar, btnDeletar, btnSalvar})
        b->hide();
}

TfrmConveniosCons::~TfrmConveniosCons() = default;
