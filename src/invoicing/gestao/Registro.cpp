/*
 * Fills the form registry with the NF-e management windows, so that they can be opened by a text
 * name without the opener including their headers. It has to run before the first of those names
 * is asked for.
 */
#include "invoicing/gestao/Registro.h"

#include "core/FormRegistry.h"
#include "invoicing/gestao/config/frm_ConfCertificados.h"
#include "invoicing/gestao/config/frm_ConfEmissor.h"
#include "invoicing/gestao/eventos/frm_NFeCancelamento.h"
#include "invoicing/gestao/eventos/frm_NFeCarta.h"
#include "invoicing/gestao/eventos/frm_NFeConsulta.h"
#include "invoicing/gestao/eventos/frm_NFeInutilizacao.h"
#include "invoicing/gestao/eventos/frm_TestaStatus.h"
#include "invoicing/gestao/notas/frm_DadosCliente.h"
#include "invoicing/gestao/notas/frm_NFeExibeDados.h"
#include "invoicing/gestao/notas/frm_NFeGrade.h"
#include "invoicing/gestao/notas/frm_ReimprimeNFe.h"
#include "invoicing/gestao/notas/frm_RelNFeEmitidas.h"
#include "invoicing/gestao/parametros/frm_ParamNFCeFuso.h"
#include "invoicing/gestao/series/frm_FixaNFe.h"

namespace nfe::gestao
{
// The compiler does not compare the text with the class, so a renamed window needs both changed by
// hand.
void registraJanelas()
{
    forms::registra<TfrmConfEmissor>(QStringLiteral("TfrmConfEmissor"));
    forms::registra<TfrmConfCertificados>(QStringLiteral("TfrmConfCertificados"));
    forms::registra<TfrmParamNFCeFuso>(QStringLiteral("TfrmParamNFCeFuso"));
    forms::registra<TfrmFixaNFe>(QStringLiteral("TfrmFixaNFe"));
    forms::registra<TfrmNFeCancelamento>(QStringLiteral("TfrmNFeCancelamento"));
    forms::registra<TfrmNFeCarta>(QStringLiteral("TfrmNFeCarta"));
    forms::registra<TfrmNFeInutilizacao>(QStringLiteral("TfrmNFeInutilizacao"));
    forms::registra<TfrmNFeConsulta>(QStringLiteral("TfrmNFeConsulta"));
    forms::registra<TfrmTestaStatus>(QStringLiteral("TfrmTestaStatus"));
    forms::registra<TfrmNFeGrade>(QStringLiteral("TfrmNFeGrade"));
    forms::registra<TfrmNFeExibeDados>(QStringLiteral("TfrmNFeExibeDados"));
    forms::registra<TfrmDadosCliente>(QStringLiteral("TfrmDadosCliente"));
    // One class serves two entries, told apart by the value passed along, and here the names
    // differ from the class. The leading "::" is required: inside nfe::gestao a plain "gestao"
    // would mean this namespace, not the global one that holds Emitidas.
    forms::registraComo<TfrmRelNFeEmitidas>(QStringLiteral("TfrmEmissaoPropria"), ::gestao::Emitidas::Propria);
    forms::registraComo<TfrmRelNFeEmitidas>(QStringLiteral("TfrmEmissaoStatusNFe"), ::gestao::Emitidas::Status);
    forms::registra<TfrmReimprimeNFe>(QStringLiteral("TfrmReimprimeNFe"));
}
} // namespace nfe::gestao
