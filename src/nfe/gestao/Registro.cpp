#include "nfe/gestao/Registro.h"

#include "core/FormRegistry.h"
#include "nfe/gestao/config/frm_ConfCertificados.h"
#include "nfe/gestao/config/frm_ConfEmissor.h"
#include "nfe/gestao/eventos/frm_NFeCancelamento.h"
#include "nfe/gestao/eventos/frm_NFeCarta.h"
#include "nfe/gestao/eventos/frm_NFeConsulta.h"
#include "nfe/gestao/eventos/frm_NFeInutilizacao.h"
#include "nfe/gestao/eventos/frm_TestaStatus.h"
#include "nfe/gestao/notas/frm_DadosCliente.h"
#include "nfe/gestao/notas/frm_EmissaoPropria.h"
#include "nfe/gestao/notas/frm_EmissaoStatusNFe.h"
#include "nfe/gestao/notas/frm_NFeExibeDados.h"
#include "nfe/gestao/notas/frm_NFeGrade.h"
#include "nfe/gestao/notas/frm_ReimprimeNFe.h"
#include "nfe/gestao/parametros/frm_ParamNFCeFuso.h"
#include "nfe/gestao/series/frm_FixaNFe.h"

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
    forms::registra<TfrmNFeExibeDados>(QStringLiteral("TfrmNFeExibeDados"), &frmNFeExibeDados);
    forms::registra<TfrmDadosCliente>(QStringLiteral("TfrmDadosCliente"), &frmDadosCliente);
    forms::registra<TfrmEmissaoPropria>(QStringLiteral("TfrmEmissaoPropria"), &frmEmissaoPropria);
    forms::registra<TfrmEmissaoStatusNFe>(QStringLiteral("TfrmEmissaoStatusNFe"), &frmEmissaoStatusNFe);
    forms::registra<TfrmReimprimeNFe>(QStringLiteral("TfrmReimprimeNFe"), &frmReimprimeNFe);
}
} // namespace nfe::gestao
