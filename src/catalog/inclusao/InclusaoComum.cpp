#include "catalog/inclusao/InclusaoComum.h"

#include "catalog/inclusao/dados/InclusaoSql.h"
#include "core/Data_Modulo1.h"
#include "platform/ui/Dialogs.h"

namespace inclusao
{
bool leListasInclusao(TDataModulo1 &dm, Listas &l)
{
    if (!dm.FDConnection1.connected())
        dm.Conecta();
    if (InclusaoSql(dm.FDConnection1).leListas(l))
        return true;
    ui::showMessage(QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"));
    dm.Desconecta();
    return false;
}

bool passa(std::initializer_list<Verificacao> verificacoes, const Falha &falha)
{
    for (const Verificacao &v : verificacoes)
        if (v.falhou)
            return falha(v.mensagem, v.titulo, v.aba, v.foco);
    return true;
}
} // namespace inclusao
