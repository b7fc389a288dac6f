/*
 * Reads the lists the inclusion windows work from, connecting first if needed, and runs their
 * checks before a save in the order given.
 */
#include "catalog/inclusao/InclusaoComum.h"

#include "catalog/inclusao/dados/InclusaoSql.h"
#include "core/Meios.h"
#include "platform/db/DbConnection.h"
#include "platform/ui/Dialogs.h"

namespace inclusao
{
bool leListasInclusao(janelas::Banco &banco, Listas &l)
{
    if (!banco.conexao().connected())
        banco.Conecta();
    if (InclusaoSql(banco.conexao()).leListas(l))
        return true;
    ui::showMessage(QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"));
    // Once disconnected, the next call goes through Conecta again.
    banco.Desconecta();
    return false;
}

bool passa(std::initializer_list<Verificacao> verificacoes, const Falha &falha)
{
    // The conditions were all evaluated when the list was built, so none may depend on an earlier
    // check having passed.
    for (const Verificacao &v : verificacoes)
        if (v.falhou)
            return falha(v.mensagem, v.titulo, v.aba, v.foco);
    return true;
}
} // namespace inclusao
