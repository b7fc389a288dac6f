/*
 * Titles the base's day list and fixes it at five columns, adding no behaviour.
 */
#include "core/lembretes/frm_LembretesCons.h"

TfrmLembretesCons::TfrmLembretesCons(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TLembretesLista(5, parent, m)
{
    setWindowTitle(QStringLiteral("Lembretes na Data"));
}

TfrmLembretesCons::~TfrmLembretesCons() = default;
