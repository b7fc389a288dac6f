#include "invoicing/gestao/notas/Emitidas.h"

namespace gestao
{
RelatorioEmitidas relatorioEmitidas(Emitidas e)
{
    if (e == Emitidas::Propria)
        return {QStringLiteral("EmissaoPropria"), QStringLiteral("Rel_NFe_EmissaoPropria_2.fr3"), true,
                &existenciaEmissaoPropria, &relatorioEmissaoPropria};
    // the status rows tell whether there is any
    return {QStringLiteral("EmissaoStatusNFe"), QStringLiteral("Rel_NFe_EmissaoStatus.fr3"), false,
            &relatorioStatusNFe, &relatorioStatusNFe};
}
} // namespace gestao
