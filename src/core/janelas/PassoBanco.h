#pragma once

#include "platform/db/SemConexao.h"

#include <QString>
#include <functional>
#include <optional>

class TDataModule1R;
class TFormBase;

namespace db
{
class DbError;
}

// The window kit: what every window does around a database step.
namespace janelas
{
struct MeiosJanela;
inline const QString ErroConexao = QStringLiteral("Erro de Conexão c/ Servidor/Internet");
inline const QString TituloAcessoBanco = QStringLiteral("Acesso ao Banco de Dados");
// A write aimed at a chosen row that another workstation has changed or removed meanwhile.
inline const QString RegistroNaoEncontrado = QStringLiteral("Registro não encontrado no Banco de Dados.");

// The notice of a database out of reach: a connection not opened, or a statement that failed on it.
using db::SemConexao;
inline const QString TituloConexao = QStringLiteral("Conexão com Banco");
// The shorter notice some windows give when the central connection cannot be opened or a step on it failed.
inline const QString SemConexaoBanco = QStringLiteral("Sem Conexão c/Banco de Dados");
// The words some windows add after the central module's notice when it cannot connect, under their title.
inline const QString ProblemaConexao = QStringLiteral("Problema de Conexão c/Banco, Tente novamente, por gentileza");
inline const QString TituloConexaoBanco = QStringLiteral("Conexão com Banco de Dados");
// The error log's place when the report module cannot connect.
inline const QString LocalSemConexaoR = QStringLiteral("Sem Conexão com Banco de Dados DataModule1R");
// The report module's own notice: it could not connect, or a print's statement failed on it; and the words of
// the windows that tell the statement's failure apart.
inline const QString SemConexaoR = QStringLiteral("Sem Conexão c/Banco de Dados. Tente Novamente, por favor.");
inline const QString SemConexaoNoRelatorio =
    QStringLiteral("Sem Conexão c/Banco de Dados no Relatório. Tente Novamente, por favor.");
// The title most prints give that notice.
inline const QString TituloImpressaoNota = QStringLiteral("Impressão da Nota");

// The database's own text of a failure, as messages and the error log take it.
QString textoErro(const db::DbError &e);

// A database failure in a window: the message, the error log (place `local`, the database's text) and a
// disconnect, so the next action reconnects.
void falhaBanco(TFormBase *janela, const QString &texto, const QString &titulo, const QString &local,
                const QString &erro);

// What a window says and does when a database step fails. A "%1" in `texto` takes the database's text.
struct Falha
{
    QString local;                      // place written to the error log
    QString texto = ErroConexao;        // the message
    QString titulo = TituloAcessoBanco; // its title
    std::function<void()> depois = {};  // what the window does after (e.g. back to rest)
    // A second message with the database's own text, under this title (empty: the program's name).
    std::optional<QString> tituloDetalhe = std::nullopt;
    bool registra = true;   // written to the error log
    bool desconecta = true; // the connection closed, so the next action reconnects
    bool avisa = true;      // the message shown (false: a step the window only logged)
    // The error log's text in place of the failure's own (a window that logs the operation and the key).
    std::optional<QString> textoRegistro = std::nullopt;
};

// Shows the notice in a window under `titulo` (empty: the program's name).
void avisaSemConexao(TFormBase *janela, const QString &titulo = TituloConexao);

// Connects the report module the window was handed; when it cannot, its notice under `titulo` (empty: the
// program's name) and false.
bool conectaRelatorios(TFormBase *janela, TDataModule1R &relatorios, const QString &titulo = TituloImpressaoNota);
// The same for a window that words the failure its own way: `texto` under `titulo`, nothing logged.
bool conectaRelatorios(TFormBase *janela, TDataModule1R &relatorios, const QString &texto, const QString &titulo);

// The central connection opened when it is closed, before a window's database work. When it cannot be: the
// module's notice ("Parâmetros de conexão com o Banco de Dados incorretos."), nothing logged (the log needs the
// connection), and false. A window never calls the module's Conecta() itself.
bool conecta(TFormBase *janela);
// The same for a window off TFormBase (a plain dialog), on its means; on the module itself before any window.
bool conectaModulo(const MeiosJanela &m);
// The same for a window that says more when the connection cannot be opened: the module's notice first, then what
// `falha` makes of the error.
bool conecta(TFormBase *janela, const std::function<Falha(const db::DbError &)> &falha);

// A step whose failure is the notice: logged under `local`, then disconnected.
Falha semConexao(const QString &local, std::function<void()> depois = {});

// The notice for a read the window only tells: nothing logged, the connection kept.
Falha semLeitura(std::function<void()> depois = {});

// A step whose failure is the notice, logged under `local`, the connection kept.
Falha semConexaoMantida(const QString &local, std::function<void()> depois = {});

// A failure the window only logs under `local`: nothing said, the connection kept.
Falha soRegistro(const QString &local);
// A failure the window only says (`texto` under `titulo`; a "%1" takes the failure's text): nothing logged, the
// connection kept.
Falha soAviso(const QString &texto, const QString &titulo = {});

// What a step raises when it finds no connection, so that its passoBanco meets it as any database failure.
db::DbError erroSemConexao(const QString &texto = SemConexao);

// Runs one database step of a window. A database error is caught and handled as `falha` says; the answer
// tells whether the step ran to its end. Errors that are not database errors pass through.
//
//     if (!janelas::passoBanco(this, {.local = LocalLista}, [&] { n = carregaLista(); }))
//         return;
bool passoBanco(TFormBase *janela, const Falha &falha, const std::function<void()> &passo);

// Runs a step whose failure may be other than the database's (a web service, a file or a print, a value the window
// cannot take): a database error and any other std::exception are handled as `falha` makes it from the failure's
// text (the database's, or the exception's what()). The answer tells whether the step ran to its end.
bool passoFalivel(TFormBase *janela, const std::function<Falha(const QString &erro)> &falha,
                  const std::function<void()> &passo);
bool passoFalivel(TFormBase *janela, const Falha &falha, const std::function<void()> &passo);

// A failure the window meets as an answer rather than as a thrown database error (a server function's refusal,
// a file not read, a print or a web service that failed): said, logged and disconnected as `falha` says, `erro`
// its text. The error log is written here or in the data units, never by a window itself.
void falhou(TFormBase *janela, const Falha &falha, const QString &erro);

// The same, where what the window says depends on the error itself (a key already taken, the part of the step
// that failed): `falha` makes the failure from it.
bool passoBancoPorErro(TFormBase *janela, const std::function<Falha(const db::DbError &)> &falha,
                       const std::function<void()> &passo);
} // namespace janelas
