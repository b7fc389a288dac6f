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
#include "invoicing/gestao/notas/frm_EmissaoPropria.h"
#include "invoicing/gestao/notas/frm_EmissaoStatusNFe.h"
#include "invoicing/gestao/notas/frm_NFeExibeDados.h"
#include "invoicing/gestao/notas/frm_NFeGrade.h"
#include "invoicing/gestao/notas/frm_ReimprimeNFe.h"
#include "invoicing/gestao/parametros/frm_ParamNFCeFuso.h"
#include "invoicing/gestao/series/frm_FixaNFe.h"

namespace nfe::gestao
{
void registraJanelas()
{
    forms::registra<TfrmConfEmissor>(QStringLiteral("TfrmConfEmissor"), &frmConfEmissor);
    forms::registra<TfrmConfCertificados>(QStringLiteral("TfrmConfCertificados"), &frmConfCertificados);
    forms::registra<TfrmParamNFCeFuso>(QStringLiteral("TfrmParamNFCeFuso"), &frmParamNFCeFuso);
    forms::registra<TfrmFixaNFe>(QStringLiteral("TfrmFixaNFe"), &frmFixaNFe);
    forms::registra<TfrmNFeCancelamento>(QStringLiteral("TfrmNFeCancelamento"), &frmNFeCancelamento);
    forms::registra<TfrmNFeCarta>(QStringLiteral("TfrmNFeCarta"), &frmNFeCarta);
    forms::registra<TfrmNFeInutilizacao>(QStringLiteral("TfrmNFeInutilizacao"), &frmNFeInutilizacao);
    forms::registra<TfrmNFeConsulta>(QStringLiteral("TfrmNFeConsulta"), &frmNFeConsulta);
    forms::registra<TfrmTestaStatus>(QStringLiteral("TfrmTestaStatus"), &frmTestaStatus);
    forms::registra<TfrmNFeGrade>(QStringLiteral("TfrmNFeGrade"), &frmNFeGrade);
    forms::registra<TfrmNFeExibeDados>(QStringLiteral("TfrmNFeExibeDados"));
    forms::registra<TfrmDadosCliente>(QStringLiteral("TfrmDadosCliente"), &frmDadosCliente);
    forms::registra<TfrmEmissaoPropria>(QStringLiteral("TfrmEmissaoPropria"), &frmEmissaoPropria);
    forms::registra<TfrmEmissaoStatusNFe>(QStringLiteral("TfrmEmissaoStatusNFe"), &frmEmissaoStatusNFe);
    forms::registra<TfrmReimprimeNFe>(QStringLiteral("TfrmReimprimeNFe"), &frmReimprimeNFe);
}
} // namespace nfe::gestao
