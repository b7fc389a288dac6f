#include "invoicing/gestao/notas/Emitidas.h"

namespace gestao
{
RelatorioEmitidas relatorioEmitidas(Emitidas e)
{
    if (e == Emitidas::Propria)
        return {QStringLiteral("EmissaoPropria"),
                QStringLiteral("Rel_NFe_EmissaoPropria_2.fr3"),
                true,
                &existenciaEmissaoPropria,
                &relatorioEmissaoPropria,
                QStringLiteral("TfrmEmissaoPropria"),
                QStringLiteral("Relatório NFe Emitidas -  RNF002"),
                true};
    // the status rows tell whether there is any
    return {QStringLiteral("EmissaoStatusNFe"),
            QStringLiteral("Rel_NFe_EmissaoStatus.fr3"),
            false,
            &relatorioStatusNFe,
            &relatorioStatusNFe,
            QStringLiteral("TfrmEmissaoStatusNFe"),
            QStringLiteral("Relatório de Status de NFe Emitidas -  RNF008"),
            false};
}
} // namespace gestao
