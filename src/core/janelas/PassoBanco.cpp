#include "core/janelas/PassoBanco.h"

#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/janelas/FormPadrao.h"
#include "core/dados/FalhaModulo.h"
#include "core/janelas/PassoBancoMostra.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"

namespace janelas
{
// worded where the data units word it
QString textoErro(const db::DbError &e)
{
    return modulo::textoErro(e);
}

void falhaBanco(TFormBase *janela, const QString &texto, const QString &titulo, const QString &local,
                const QString &erro)
{
    janela->Mensagem(texto, titulo);
    janela->meios().erros.GravaErro(local, erro);
    janela->meios().banco.Desconecta();
}

void avisaSemConexao(TFormBase *janela, const QString &titulo)
{
    janela->Mensagem(SemConexao, titulo);
}

bool conectaRelatorios(TFormBase *janela, TDataModule1R &relatorios, const QString &titulo)
{
    return conectaRelatorios(janela, relatorios, SemConexaoR, titulo);
}

bool conectaRelatorios(TFormBase *janela, TDataModule1R &relatorios, const QString &texto, const QString &titulo)
{
    return conectaRelatorios(
        relatorios, [janela](const QString &t, const QString &ti) { janela->Mensagem(t, ti); }, texto, titulo);
}

bool conectaRelatorios(TDataModule1R &relatorios, const Mostra &mostra, const QString &texto, const QString &titulo)
{
    if (relatorios.Conecta())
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

Falha soRegistro(const QString &local)
{
    return {.local = local, .texto = {}, .titulo = {}, .desconecta = false, .avisa = false};
}

Falha soAviso(const QString &texto, const QString &titulo)
{
    return {.local = {}, .texto = texto, .titulo = titulo, .registra = false, .desconecta = false};
}

db::DbError erroSemConexao(const QString &texto)
{
    return modulo::erroSemConexao(texto);
}

namespace
{
// What a failure does, thrown or answered: the message(s), the log and the disconnect, then what the window does
// after.
void aplica(Banco &banco, RegistroErros &erros, const Mostra &mostra, const Falha &falha, const QString &erro)
{
    if (falha.avisa)
        mostra(falha.texto.contains(QLatin1String("%1")) ? falha.texto.arg(erro) : falha.texto, falha.titulo);
    if (falha.tituloDetalhe)
        mostra(erro, *falha.tituloDetalhe);
    if (falha.registra)
        erros.GravaErro(falha.local, falha.textoRegistro.value_or(erro));
    if (falha.desconecta)
        banco.Desconecta();
    if (falha.depois)
        falha.depois();
}

// The step itself; a database error handled as `falhaDe` makes it.
bool rodaPasso(Banco &banco, RegistroErros &erros, const Mostra &mostra,
               const std::function<Falha(const db::DbError &)> &falhaDe, const std::function<void()> &passo)
{
    try
    {
        passo();
        return true;
    }
    catch (const db::DbError &e)
    {
        Falha falha = falhaDe(e);
        // the log keeps the server's words of a refusal shown in Portuguese
        if (e.isWorded() && !falha.textoRegistro && !e.detail().isEmpty())
            falha.textoRegistro = e.detail();
        aplica(banco, erros, mostra, falha, textoErro(e));
        return false;
    }
}

std::function<Falha(const db::DbError &)> sempre(const Falha &falha)
{
    return [&falha](const db::DbError &) { return falha; };
}
} // namespace

bool conecta(TFormBase *janela)
{
    return conectaModulo(janela->meios());
}

bool conectaModulo(const MeiosJanela &m)
{
    // as the module's Conecta tells it: a plain notice with no owner window
    const Mostra mostra = [](const QString &texto, const QString &) { ui::showMessage(texto); };
    return passoBanco(m, mostra,
                      {.local = {}, .texto = conexao::ParametrosIncorretos, .titulo = {}, .registra = false, .desconecta = false},
                      [&m] { m.banco.abre(); });
}

bool conecta(TFormBase *janela, const std::function<Falha(const db::DbError &)> &falha)
{
    const auto depoisDoAviso = [&falha](const db::DbError &e)
    {
        ui::showMessage(conexao::ParametrosIncorretos);
        return falha(e);
    };
    return passoBancoPorErro(janela, depoisDoAviso, [janela] { janela->meios().banco.abre(); });
}

bool passoBanco(TFormBase *janela, const Falha &falha, const std::function<void()> &passo)
{
    return passoBancoPorErro(janela, sempre(falha), passo);
}

bool passoBancoPorErro(TFormBase *janela, const std::function<Falha(const db::DbError &)> &falhaDe,
                       const std::function<void()> &passo)
{
    const MeiosJanela &m = janela->meios();
    return rodaPasso(m.banco, m.erros,
                     [janela](const QString &texto, const QString &titulo) { janela->Mensagem(texto, titulo); },
                     falhaDe, passo);
}

bool passoBanco(const MeiosJanela &m, const Mostra &mostra, const Falha &falha, const std::function<void()> &passo)
{
    return rodaPasso(m.banco, m.erros, mostra, sempre(falha), passo);
}

bool passoBancoPorErro(const MeiosJanela &m, const Mostra &mostra,
                       const std::function<Falha(const db::DbError &)> &falhaDe, const std::function<void()> &passo)
{
    return rodaPasso(m.banco, m.erros, mostra, falhaDe, passo);
}
namespace
{
// The failure's text when the step fails: the database's, or any other exception's what().
std::optional<QString> falhaDoPasso(const std::function<void()> &passo)
{
    try
    {
        passo();
        return std::nullopt;
    }
    catch (const db::DbError &e)
    {
        return textoErro(e);
    }
    catch (const std::exception &e)
    {
        return QString::fromUtf8(e.what()).trimmed();
    }
}
} // namespace

bool passoFalivel(TFormBase *janela, const std::function<Falha(const QString &erro)> &falha,
                  const std::function<void()> &passo)
{
    const std::optional<QString> erro = falhaDoPasso(passo);
    if (erro)
        falhou(janela, falha(*erro), *erro);
    return !erro;
}

bool passoFalivel(TFormBase *janela, const Falha &falha, const std::function<void()> &passo)
{
    return passoFalivel(
        janela, [&falha](const QString &) { return falha; }, passo);
}

bool passoFalivel(const MeiosJanela &m, const Mostra &mostra, const Falha &falha, const std::function<void()> &passo)
{
    const std::optional<QString> erro = falhaDoPasso(passo);
    if (erro)
        falhou(m, mostra, falha, *erro);
    return !erro;
}

void falhou(TFormBase *janela, const Falha &falha, const QString &erro)
{
    const MeiosJanela &m = janela->meios();
    aplica(m.banco, m.erros,
           [janela](const QString &texto, const QString &titulo) { janela->Mensagem(texto, titulo); }, falha, erro);
}

void falhou(const MeiosJanela &m, const Mostra &mostra, const Falha &falha, const QString &erro)
{
    aplica(m.banco, m.erros, mostra, falha, erro);
}
} // namespace janelas
