#include "catalog/TextoProduto.h"

#include "platform/sys/TextoSaida.h"

namespace catalog
{
QString recusaDescricao(const QString &descricao)
{
    // "|" parts the SPED's fields and ";" those of the price checker's file: what folds into either would part a
    // field unseen, and ";" typed would too (the price checker's file has no note to tell).
    return saida::recusa(descricao, saida::Repertorio::Ascii, QStringLiteral("A descrição do produto"),
                         QStringLiteral("que os arquivos dos PDVs e das balanças, a NF-e e o SPED não levam"), u"|;",
                         u";");
}

QString recusaMensagem(const QString &mensagem)
{
    return saida::recusa(mensagem, saida::Repertorio::Windows1252, QStringLiteral("A mensagem do PDV"),
                         QStringLiteral("que o arquivo dos PDVs não leva"));
}
} // namespace catalog
