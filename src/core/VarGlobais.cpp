/*
 * Builds the path of the configuration file and returns the session to its default values.
 */
#include "core/VarGlobais.h"

QString arquivoConfiguracao(const QString &pasta)
{
    // An empty folder stays empty, which leaves the bare file name.
    const QString comBarra = pasta.isEmpty() || pasta.endsWith(u'/') ? pasta : pasta + u'/';
    return comBarra + QString::fromLatin1(ArquivoConfig);
}

void LimpaEstadoLogin(SessaoUsuario &sessao, ConfiguracaoPrograma &configuracao)
{
    sessao = SessaoUsuario{};
    configuracao.revisaoFiscal.clear();
}
