#include "core/lembretes/frm_LembretesCons.h"

TfrmLembretesCons::TfrmLembretesCons(QWidget *parent) : TLembretesLista(5, parent)
{
    setWindowTitle(QStringLiteral("Lembretes na Data"));
}

TfrmLembretesCons::~TfrmLembretesCons() = default;
