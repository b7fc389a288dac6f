#pragma once

#include "core/ResultadoLog.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <functional>
#include <utility>
#include <vector>

class QObject;
class TDataModulo1;
class TDataModule1R;
struct SessaoUsuario;
struct ConfiguracaoPrograma;
namespace db
{
class DbConnection;
}

// Change log: one row per column of the logged table: name, value before, value after.
using MatrizAlt = std::vector<std::array<QString, 3>>;

// What the change log keeps between its calls: the table logged, its columns with their values before and after
// (TransfCampos, TransfDados 1 and 2), and the complement written with the next rows.
struct EstadoLogAlt
{
    QString tabela;
    MatrizAlt matriz;
    QString complemento;
};

namespace janelas
{
// The faces of the central data module a window works through; the module is each of them.

// The first connection: the window's statements and transactions, and closing it after a failure.
class Banco
{
public:
    virtual db::DbConnection &conexao() = 0;
    virtual bool Desconecta() = 0;

protected:
    ~Banco() = default;
};

// The error log.
class RegistroErros
{
public:
    virtual void GravaErro(const QString &place, const QString &message) = 0;

protected:
    ~RegistroErros() = default;
};

// The access checks of the logged-in user: a window's profile, a store.
class Acessos
{
public:
    virtual bool AcessoPerfil(const QString &name, const QString &caption) = 0;
    virtual bool ChecaUsuLoja(const QString &code) const = 0;

protected:
    ~Acessos() = default;
};

// The change log: the columns of the table logged, their values before and after, and the change with its rows
// in one transaction.
class Alteracoes
{
public:
    using Binds = QList<std::pair<QString, QVariant>>;
    virtual EstadoLogAlt &estado() = 0;
    virtual ResultadoLog TransfCampos(const QString &table) = 0;
    virtual ResultadoLog TransfDados(const QString &sql, const QString &code, int operation,
                                     const Binds &binds = {}) = 0;
    virtual ResultadoLog GravaComLog(const std::function<bool()> &change,
                                     const std::function<ResultadoLog()> &log) = 0;
    virtual void SalvaMatriz() = 0;
    virtual void RetornaMatriz() = 0;

protected:
    ~Alteracoes() = default;
};

// What a window works with, handed to it at construction: the faces above, the logged-in session, the program's
// configuration, the central module itself for the data units the window calls, and the report module (nullptr
// where none is, as in a test that prints nothing). Start-up makes one for the program's life; a window opening
// another hands it its own. The login fills the session in place, so windows already open see it.
struct Meios
{
    Banco &banco;
    RegistroErros &erros;
    Acessos &acessos;
    Alteracoes &alteracoes;
    SessaoUsuario &sessao;
    ConfiguracaoPrograma &configuracao;
    TDataModulo1 &dados;
    TDataModule1R *relatorios = nullptr;
};

// The module's faces, its own session and configuration, and the report module given.
Meios meiosDe(TDataModulo1 &dados, TDataModule1R *relatorios);
} // namespace janelas
