#include "receipt/notas/LeituraNotas.h"

#include "core/FormPadrao.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "receipt/notas/dados/NotasRecebidasSql.h"

namespace receipt::notas
{
QString leLinhas(TFormBase &janela, const QString &lOperacao, const std::function<void(db::DbQuery &)> &prepara,
                 const std::function<void(const db::DbQuery &, int)> &linha, int primeiraLinha)
{
    const QString Erro = QStringLiteral("ERR.");
    db::DbQuery q;
    if (!abreConsulta(q, prepara))
    {
        janela.Mensagem(QStringLiteral("Sem Conexão com Banco de Dados"), QStringLiteral("Conexão com Banco"));
        return Erro;
    }
    if (q.IsEmpty())
        return Erro;
    int i = 0;
    try
    {
        for (; !q.Eof(); q.Next(), ++i)
            linha(q, i);
    }
    catch (const db::DbError &e)
    {
        const QString titulo = QStringLiteral("Erro Lendo Tabela");
        janela.Mensagem(e.message().trimmed() + QStringLiteral(" nLinhas ") + QString::number(i + primeiraLinha),
                        titulo);
        janela.Mensagem(QStringLiteral("Erro de Leitura 2 ") + lOperacao +
                            QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                        titulo);
        return Erro;
    }
    return QStringLiteral("OK");
}
} // namespace receipt::notas
