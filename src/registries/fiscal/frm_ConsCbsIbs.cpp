#include "registries/fiscal/frm_ConsCbsIbs.h"

#include <QLabel>
#include <QToolButton>

TfrmConsCbsIbs *frmConsCbsIbs = nullptr;

TfrmConsCbsIbs::TfrmConsCbsIbs(QWidget *parent) : TPerfilCbsIbsBase(QStringLiteral("Erro, ConsCbsIbs"), parent)
{
    setObjectName(QStringLiteral("frmConsCbsIbs"));
    for (QToolButton *b : {btnNovo, btnEditar, btnDeletar, btnSalvar, btnDesfaz})
        b->hide();
    for (QWidget *l : std::initializer_list<QWidget *>{lbl10, lbl11, lbl12, lbl13, lbl14})
        l->hide();
    if (!frmConsCbsIbs)
        frmConsCbsIbs = this;
}

TfrmConsCbsIbs::~TfrmConsCbsIbs()
{
    if (frmConsCbsIbs == this)
        frmConsCbsIbs = nullptr;
}
