#include "core/lembretes/frm_LembretesCons.h"

TfrmLembretesCons *frmLembretesCons = nullptr;

TfrmLembretesCons::TfrmLembretesCons(QWidget *parent) : TLembretesLista(5, parent)
{
    setWindowTitle(QStringLiteral("Lembretes na Data"));
    frmLembretesCons = this;
}

TfrmLembretesCons::~TfrmLembretesCons()
{
    if (frmLembretesCons == this)
        frmLembretesCons = nullptr;
}
