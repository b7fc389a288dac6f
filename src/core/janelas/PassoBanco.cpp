#include "core/janelas/PassoBanco.h"

#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FormPadrao.h"
#include "core/janelas/PassoBancoMostra.h"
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

void avisaSemConexao(TFormBase *janela, const QString &titulo)
{
    janela->Mensagem(SemConexao, titulo);
}

bool conectaRelatorios(TFormBase *janela, const QString &titulo)
{
    return conectaRelatorios(janela, SemConexaoR, titulo);
}

bool conectaRelatorios(TFormBase *janela, const QString &texto, const QString &titulo)
{
    return conectaRelatorios([janela](const QString &t, const QString &ti) { janela->Mensagem(t, ti); }, texto,
                             titulo);
}

bool conectaRelatorios(const Mostra &mostra, const QString &texto, const QString &titulo)
{
    if (DataModule1R && DataModule1R->Conecta())
        return true;
    mostra(texto, titulo);
    return false;
}

Falha semConexao(const QString &local, std::function<void()> depois)
{
    return {.local = local, .texto = SemConexao, .titulo = TituloConexao, .depois = std::move(depois)};
}

Falha semLeitura(std::function<void()> depois)
{
    return {.local = {},
            .texto = SemConexao,
            .titulo = TituloConexao,
            .depois = std::move(depois),
            .registra = false,
            .desconecta = false};
}

Falha semConexaoMantida(const QString &local, std::function<void()> depois)
{
    Falha f = semConexao(local, std::move(depois));
    f.desconecta = false;
    return f;
}

db::DbError erroSemConexao(const QString &texto)
{
    // the class of SQLSTATE for a connection that does not exist
    return db::DbError(QStringLiteral("08000"), texto);
}

bool passoBanco(TFormBase *janela, const Falha &falha, const std::function<void()> &passo)
{
    return passoBancoPorErro(
        janela, [&falha](const db::DbError &) { return falha; }, passo);
}

bool passoBancoPorErro(TFormBase *janela, const std::function<Falha(const db::DbError &)> &falhaDe,
                       const std::function<void()> &passo)
{
    return passoBancoPorErro([janela](const QString &texto, const QString &titulo) { janela->Mensagem(texto, titulo); },
                             falhaDe, passo);
}

bool passoBanco(const Mostra &mostra, const Falha &falha, const std::function<void()> &passo)
{
    return passoBancoPorErro(
        mostra, [&falha](const db::DbError &) { return falha; }, passo);
}

bool passoBancoPorErro(const Mostra &mostra, const std::function<Falha(const db::DbError &)> &falhaDe,
                       const std::function<void()> &passo)
{
    try
    {
        passo();
        return true;
    }
    catch (const db::DbError &e)
    {
        const Falha falha = falhaDe(e);
        const QString erro = textoErro(e);
        if (falha.avisa)
            mostra(falha.texto.contains(QLatin1String("%1")) ? falha.texto.arg(erro) : falha.texto, falha.titulo);
        if (falha.tituloDetalhe)
            mostra(erro, *falha.tituloDetalhe);
        if (DataModulo1)
        {
            if (falha.registra)
                DataModulo1->GravaErro(falha.local, erro);
            if (falha.desconecta)
                DataModulo1->Desconecta();
        }
        if (falha.depois)
            falha.depois();
        return false;
    }
}
} // namespace janelas
