#include "catalog/TextoProduto.h"

#include "platform/sys/TextoSaida.h"

namespace catalog
{
QString recusaDescricao(const QString &descricao)
{
    return saida::recusa(descricao, saida::Repertorio::Ascii, QStringLiteral("A descrição do produto"),
                         QStringLiteral("que os arquivos dos PDVs e das balanças, a NF-e e o SPED não levam"));
}

QString recusaMensagem(const QString &mensagem)
{
    return saida::recusa(mensagem, saida::Repertorio::Windows1252, QStringLiteral("A mensagem do PDV"),
                         QStringLiteral("que o arquivo dos PDVs não leva"));
}
} // namespace catalog
