/*
 * Sets up the note status report window by handing the base form the Status kind and its own name
 * and title.
 */
#include "invoicing/gestao/notas/frm_EmissaoStatusNFe.h"

TfrmEmissaoStatusNFe::TfrmEmissaoStatusNFe(QWidget *parent) : TRelNFeEmitidas(parent, gestao::Emitidas::Status)
{
    setObjectName(QStringLiteral("frmEmissaoStatusNFe"));
    setWindowTitle(QStringLiteral("Relatório de Status de NFe Emitidas -  RNF008"));
}

TfrmEmissaoStatusNFe::~TfrmEmissaoStatusNFe() = default;
