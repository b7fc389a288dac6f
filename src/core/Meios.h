#pragma once

#include "core/ResultadoBanco.h"
#include "core/ResultadoLog.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <type_traits>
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
class DbQuery;
class DbStoredProc;
}

// A supplier or customer found by its key, its fields as the packed records carry them ("|" taken out).
struct ParceiroCadastrado
{
    QString cnpj;
    QString razao;
    QString tipo;
};

// What the composite walk adds up over a composite's items.
struct SomaComposto
{
    Money peso;    // net weight, each composite's loss or gain applied
    Money pesoCad; // registered weight
    Money custo;   // unit cost at the store
};

// A record as it stood when its alteration started: the table, the record's code and each column with its value,
// in the table's order. The window holds it from the start of its alteration to its save, so that two windows in
// alteration at once each log their own record.
struct AntesAlteracao
{
    QString tabela;
    QString codigo;
    std::vector<std::pair<QString, QString>> colunas;

    bool vazio() const { return colunas.empty(); }
};

namespace janelas
{
// The faces of the central data module a window works through; the module is each of them.

// The connections: the first for the window's statements and transactions, opened before its work and closed
// after a failure; the second for a long read beside it; the shared query and procedure on the first.
class Banco
{
public:
    virtual db::DbConnection &conexao() = 0;
    virtual db::DbConnection &conexaoApoio() = 0;
    virtual db::DbQuery &compartilhada() = 0;
    virtual db::DbStoredProc &procedimento() = 0;
    // the first connection opened when it is closed; throws db::DbError when it cannot be
    virtual void abre() = 0;
    // the same, saying "Parâmetros de conexão com o Banco de Dados incorretos." when it cannot be
    virtual ResultadoBanco Conecta() = 0;
    virtual bool Desconecta() = 0;
    // the connections' parameters read again from the configuration file in `pasta` (the login's first step)
    virtual void LeIniFile(const QString &pasta) = 0;
    // the server's port as configured, which the login probes before connecting
    virtual QString porta() const = 0;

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

// The module's own reads over the first connection and its shared query.
class Leituras
{
public:
    using Binds = QList<std::pair<QString, QVariant>>;
    virtual ResultadoBanco OpenQry() = 0;
    virtual ResultadoBanco QueryExecSQL() = 0;
    virtual QString BuscaBanco(const QString &sql, const QString &tag, const Binds &binds = {}) = 0;
    virtual QString Acesso_Sql(const QString &sql, const QString &tag, const Binds &binds = {}) = 0;
    virtual ResultadoBanco acessoSql(const QString &sql, const QString &tag, const Binds &binds = {}) = 0;
    virtual ResultadoBanco RetornaEan(const QString &sql, const Binds &binds = {}) = 0;
    virtual std::optional<ParceiroCadastrado> ChecaCnpjBanco(const QString &cnpj) = 0;
    virtual QString ChecaEanBanco(const QString &ean) = 0;
    virtual void BuscaProdMarcas() = 0;
    virtual bool SomaPesoComposto(const QString &codigo, const QString &loja, Money multiplicador,
                                  SomaComposto &soma) = 0;
    virtual QString parametroSistema(const QString &key, const QString &defaultValue = {}) = 0;
    virtual QString LoginAdministrador() = 0;

protected:
    ~Leituras() = default;
};

// The scrambler of stored passwords and keys.
class Cifra
{
public:
    virtual QString EncryptSTR(const QString &text, int key) const = 0;
    virtual QString DecryptSTR(const QString &text, int key) const = 0;
    virtual QString DecryptGuardada(const QString &stored) const = 0;
    // A password of any characters in a stored form; SenhaLida reads that form and the plain scrambled one.
    virtual QString SenhaGuardada(const QString &text) const = 0;
    virtual QString SenhaLida(const QString &stored) const = 0;

protected:
    ~Cifra() = default;
};

// The change log: a record's before-image, the rows written from it, and the change with its rows in one
// transaction. Nothing of it is kept here between calls: the window holds its own before-image.
class Alteracoes
{
public:
    using Binds = QList<std::pair<QString, QVariant>>;
    // The record read by `sql` (the whole record, in the table's columns' order) as it stands now: the before-image
    // of an alteration of `tabela`'s record `codigo`. "ERR.Fim de Arquivo <tabela>" when the table has no columns,
    // "ERR.Fim de Arquivo Carregando Tabela Alt 1" when there is no such record.
    virtual ResultadoLog leAntes(const QString &tabela, const QString &sql, const QString &codigo, const Binds &binds,
                                 AntesAlteracao &antes) = 0;
    // One change-log row for each column whose value differs between `antes` and the record `sql` reads now, under
    // `codigo`, `complemento` written with them; on the first connection, so inside the caller's transaction.
    virtual ResultadoLog registraAlteracao(const AntesAlteracao &antes, const QString &sql, const QString &codigo,
                                           const Binds &binds, const QString &complemento = {}) = 0;
    // The change-log row of a deletion of `tabela`'s record `codigo`, `descricao` as its "de/para".
    virtual ResultadoLog registraExclusao(const QString &tabela, const QString &codigo, const QString &descricao,
                                          const QString &complemento = {}) = 0;
    virtual ResultadoLog GravaComLog(const std::function<bool()> &change,
                                     const std::function<ResultadoLog()> &log) = 0;
    // The change and its rows in one transaction (GravaComLog): an alteration logged against `antes`, under the code
    // it was read with; a deletion's row.
    ResultadoLog alteraRegistrando(const std::function<bool()> &muda, const AntesAlteracao &antes, const QString &sql,
                                   const Binds &binds, const QString &complemento = {})
    {
        return GravaComLog(muda, [&] { return registraAlteracao(antes, sql, antes.codigo, binds, complemento); });
    }
    ResultadoLog excluiRegistrando(const std::function<bool()> &exclui, const QString &tabela, const QString &codigo,
                                   const QString &descricao, const QString &complemento = {})
    {
        return GravaComLog(exclui, [&] { return registraExclusao(tabela, codigo, descricao, complemento); });
    }

protected:
    ~Alteracoes() = default;
};

// What every window works with, handed to it at construction: the connections, the error log, the access checks,
// the logged-in session and the program's configuration. A window that uses more is handed its part (Com); the
// login fills the session in place, so windows already open see it.
struct MeiosJanela
{
    Banco &banco;
    RegistroErros &erros;
    Acessos &acessos;
    SessaoUsuario &sessao;
    ConfiguracaoPrograma &configuracao;
};

// A face beyond every window's, named as the window reads it.
template <class F> struct Face;
template <> struct Face<Alteracoes>
{
    Alteracoes &alteracoes;
};
template <> struct Face<Leituras>
{
    Leituras &leituras;
};
template <> struct Face<Cifra>
{
    Cifra &cifra;
};
// the report module of a window that prints: never absent
template <> struct Face<TDataModule1R>
{
    TDataModule1R &relatorio;
};

// Everything: what start-up makes for the program's life (the main menu, the registry) and what a window that opens
// others of every kind holds, to hand each the part it takes. The report module may be absent (a test that prints
// nothing): a window that prints is then refused as it is built.
struct Meios : MeiosJanela, Face<Alteracoes>, Face<Leituras>, Face<Cifra>
{
    TDataModule1R *relatorios = nullptr;

    Meios(const MeiosJanela &base, Alteracoes &alteracoes, Leituras &leituras, Cifra &cifra,
          TDataModule1R *relatorio)
        : MeiosJanela(base), Face<Alteracoes>{alteracoes}, Face<Leituras>{leituras}, Face<Cifra>{cifra},
          relatorios(relatorio)
    {
    }
    // everything from a window's part holding every face (a window that prints and hands on everything)
    template <class O>
        requires(std::is_base_of_v<MeiosJanela, O> && std::is_base_of_v<Face<Alteracoes>, O> &&
                 std::is_base_of_v<Face<Leituras>, O> && std::is_base_of_v<Face<Cifra>, O> &&
                 !std::is_base_of_v<Meios, O>)
    Meios(const O &o) : Meios(o, o.alteracoes, o.leituras, o.cifra, relatorioOuNulo(o))
    {
    }

private:
    template <class O> static TDataModule1R *relatorioOuNulo(const O &o)
    {
        if constexpr (std::is_base_of_v<Face<TDataModule1R>, O>)
            return &o.relatorio;
        else
            return nullptr;
    }
};

namespace detalhe
{
// the report module, or std::logic_error: a window that prints opened by one carrying none (a programming fault)
TDataModule1R &relatorioDe(const Meios &meios);

template <class F, class O>
constexpr bool temFace = std::is_base_of_v<Face<F>, O> || (std::is_same_v<F, TDataModule1R> && std::is_base_of_v<Meios, O>);

template <class F, class O> Face<F> faceDe(const O &o)
{
    if constexpr (std::is_base_of_v<Face<F>, O>)
        return static_cast<const Face<F> &>(o);
    else
        return {relatorioDe(o)};
}
} // namespace detalhe

// What a window that uses more than every window's is handed: every window's means and the faces F (Alteracoes,
// Leituras, Cifra, TDataModule1R), made from any means holding them, its opener's or start-up's.
template <class... F> struct Com : MeiosJanela, Face<F>...
{
    template <class O>
        requires(!std::is_same_v<O, TDataModule1R> && std::is_base_of_v<MeiosJanela, O> &&
                 (detalhe::temFace<F, O> && ...))
    Com(const O &o) : MeiosJanela(o), Face<F>(detalhe::faceDe<F>(o))...
    {
    }
};

// What a window that prints works with.
using MeiosRelatorio = Com<TDataModule1R>;
// A window that prints and hands everything on.
using MeiosTodosRelatorio = Com<Alteracoes, Leituras, Cifra, TDataModule1R>;

// The module's faces, its own session and configuration, and the report module given.
Meios meiosDe(TDataModulo1 &dados, TDataModule1R *relatorios);
// The means of a window that prints, made from its opener's; std::logic_error, as the window is built, when the
// opener carries no report module.
template <class O> MeiosRelatorio paraImprimir(const O &meios)
{
    return MeiosRelatorio(meios);
}
} // namespace janelas
