#include "core/janelas/PassoBanco.h"

#include "core/Data_Modulo1.h"
#include "core/FormPadrao.h"
#include "platform/db/DbError.h"

namespace janelas
{
QString textoErro(const db::DbError &e)
{
    return e.message().trimmed();
}

void falhaBanco(TFormBase *janela, const QString &texto, const QString &titulo, const QString &local,
                const QString &erro)
{
    janela->Mensagem(texto, titulo);
    if (DataModulo1)
    {
        DataModulo1->GravaErro(local, erro);
        DataModulo1->Desconecta();
    }
}

bool passoBanco(TFormBase *janela, const Falha &falha, const std::function<void()> &passo)
{
    try
    {
        passo();
        return true;
    }
    catch (const db::DbError &e)
    {
        const QString erro = textoErro(e);
        const QString texto = falha.texto.contains(QLatin1String("%1")) ? falha.texto.arg(erro) : falha.texto;
        falhaBanco(janela, texto, falha.titulo, falha.local, erro);
        if (falha.depois)
            falha.depois();
        return false;
    }
}
} // namespace janelas
