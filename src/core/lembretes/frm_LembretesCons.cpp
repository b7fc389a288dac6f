#include "core/lembretes/frm_LembretesCons.h"

TfrmLembretesCons::TfrmLembretesCons(QWidget *parent, const janelas::Meios &m) : TLembretesLista(5, parent, m)
{
    setWindowTitle(QStringLiteral("Lembretes na Data"));
}

TfrmLembretesCons::~TfrmLembretesCons() = default;
