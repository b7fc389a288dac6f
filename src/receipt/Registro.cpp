#include "receipt/Registro.h"

#include "core/FormRegistry.h"
#include "receipt/manual/frm_NotaEntrada.h"
#include "receipt/notas/frm_ConsNFeFornec.h"
#include "receipt/notas/frm_ConsNFeItens.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/relatorios/Registro.h"
#include "receipt/resumo/frm_ResumoNF.h"
#include "receipt/visualizador/frm_ConsultaNFCe.h"
#include "receipt/xml/Registro.h"

namespace receipt
{
void registraJanelas()
{
    forms::registra<TfrmNotaEntrada>(QStringLiteral("TfrmNotaEntrada"));
    forms::registra<TfrmParcelamento>(QStringLiteral("TfrmParcelamento"));
    forms::registra<TfrmResumoNF>(QStringLiteral("TfrmResumoNF"));
    forms::registra<TfrmConsultaNFCe>(QStringLiteral("TfrmConsultaNFCe"));
    forms::registra<TfrmConsNFeFornec>(QStringLiteral("TfrmConsNFeFornec"));
    forms::registra<TfrmConsNFeItens>(QStringLiteral("TfrmConsNFeItens"));
    relatorios::registraJanelas();
    xml::registraJanelas();
}
} // namespace receipt
