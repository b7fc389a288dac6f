/*
 * Registers the window classes of the terminal exchange with the form registry, each under a text
 * equal to its class name, and has the recepcao, consultas and relatorios groups register theirs
 * in the same pass. Nothing is opened here.
 */
#include "pos/Registro.h"

#include "core/FormRegistry.h"
#include "pos/carga/frm_CargaPdv.h"
#include "pos/consultas/Registro.h"
#include "pos/fechamento/ResumoPDV.h"
#include "pos/fechamento/frm_FechamentoOp.h"
#include "pos/carga/frm_CargaPdvListas.h"
#include "pos/carga/frm_CargaPdvMono.h"
#include "pos/finalizadoras/frm_Finalizadoras.h"
#include "pos/finalizadoras/frm_RelFinalizadoras.h"
#include "pos/operadores/frm_PdvRotinas.h"
#include "pos/operadores/frm_UsuariosPdv.h"
#include "pos/parametros/frm_ParBalanca.h"
#include "pos/recepcao/Registro.h"
#include "pos/relatorios/Registro.h"
#include "pos/tef/frm_TaxasTef.h"
#include "pos/tef/frm_VendasTef.h"
#include "pos/terminais/frm_PDVLoja.h"

namespace pos
{
void registraJanelas()
{
    using forms::registra;
    // The type and the text are independent arguments: renaming a class does not change its key,
    // and a mistyped key still compiles. A new window needs its include above and a line here.
    registra<TfrmPDVLoja>(QStringLiteral("TfrmPDVLoja"));
    registra<TfrmParBalanca>(QStringLiteral("TfrmParBalanca"));
    registra<TfrmUsuariosPdv>(QStringLiteral("TfrmUsuariosPdv"));
    registra<TfrmPdvRotinas>(QStringLiteral("TfrmPdvRotinas"));
    registra<TfrmFinalizadoras>(QStringLiteral("TfrmFinalizadoras"));
    registra<TfrmRelFinalizadoras>(QStringLiteral("TfrmRelFinalizadoras"));
    registra<TfrmTaxasTef>(QStringLiteral("TfrmTaxasTef"));
    registra<TfrmVendasTef>(QStringLiteral("TfrmVendasTef"));
    registra<TfrmCargaPdvMono>(QStringLiteral("TfrmCargaPdvMono"));
    registra<TfrmCargaPdv>(QStringLiteral("TfrmCargaPdv"));
    registra<TfrmCarga_PDV_Operadores>(QStringLiteral("TfrmCarga_PDV_Operadores"));
    registra<TfrmCarga_PDV_Finalizadoras>(QStringLiteral("TfrmCarga_PDV_Finalizadoras"));
    registra<TfrmCarga_PDV_Configuracoes>(QStringLiteral("TfrmCarga_PDV_Configuracoes"));
    // The namespace qualifier matters: a bare registraJanelas() would call this same function
    // again without end.
    recepcao::registraJanelas();
    consultas::registraJanelas();
    relatorios::registraJanelas();
    registra<TfrmFechamentoOp>(QStringLiteral("TfrmFechamentoOp"));
    registra<TResumo_PDV>(QStringLiteral("TResumo_PDV"));
}
} // namespace pos
