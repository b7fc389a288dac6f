#pragma once

#include "core/Meios.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace db
{
class DbConnection;
}

class TFormBase;

namespace pos
{
// The three terminal-exchange procedures that must not run twice at once for one store.
enum class Procedimento
{
    Carga,    // terminal load
    Recepcao, // reception of the terminals' sales
    FimDia,   // end of day
    FechaFin  // financial closing of a terminal's day (held while it loads)
};

// A procedure's lock row in tab_proc (key: two-digit store code + procedure name; data_ini "000000" = released).
// Each start reads the row and decides by its date and minutes whether to refuse, insert or take it over. Taking
// is atomic: the insert does nothing when another workstation inserted first, and the take-over updates the row
// only while it still holds what was read, so of two workstations racing for one row exactly one starts.
// The end of day besides holds a lock of its own session while it runs: a row left marked by a run that was killed
// is told from a running one at once (the lock went with the dead session) and taken over without waiting.
class BloqueioProc
{
public:
    struct Linha
    {
        QString hora; // hora_ini "hh:mm:ss"
        QString data; // data_ini "yymmdd"
        QString nome; // nome_usu
        qint64 idUsu = 0;
    };

    // Messages go through the window when one is given.
    BloqueioProc(Procedimento proc, const QString &loja, TFormBase *janela,
                 const janelas::Com<janelas::Leituras> &meios);
    ~BloqueioProc();
    BloqueioProc(BloqueioProc &&) noexcept;

    // The workstation's clock; tests fix it.
    std::function<QDateTime()> agora = relogio::agora;
    // Statement of the "Zera", "UpLogFim" and "InsLogFim" operations, left by the owner window.
    QString pSql;
    janelas::Leituras::Binds pBinds;

    QString chave() const;

    // Runs one operation: "I" insert, "U" take, "L" release, and for the procedures that have them "Zera",
    // "UpLogFim", "InsLogFim" (the statement in pSql). A statement that fails says the lost-connection
    // notice; the answer is false then and when the operation is not the procedure's.
    bool GravaProc(const QString &operacao);

    // Takes the lock by the procedure's rules, with its warning and failure messages; true when the procedure
    // may start.
    bool Inicia();
    bool Libera();

    // End of day only: the store's reception must have a released row.
    bool RecepcaoLiberada();

    // The steps of Inicia, for a test that interleaves two workstations.
    std::optional<Linha> le(const QString &chaveLida) const;
    bool insere();                // false: not inserted (failed, or another start inserted it first)
    bool toma(const Linha &lida); // false: not taken (failed, or the row changed since it was read)

    // hh * 60 + mm of a "hh:mm:ss" text (seconds ignored).
    static int minutoDoDia(const QString &hora);

private:
    enum class Decisao
    {
        Toma,
        Avisa // warn, then refuse up to the threshold and take over after it
    };
    Decisao decide(const QString &dataIni, const QString &hoje) const;
    void mensagem(const QString &texto, const QString &titulo) const;
    // A failed insert or take: the two messages, titled by the procedure and by how the row stood.
    void falhaAoIniciar(bool rowWasFree, bool tomada = false) const;
    void avisa(const Linha &l, const QString &titulo) const;
    bool executa(const QString &sql, const janelas::Leituras::Binds &binds, qint64 *linhas = nullptr);
    QString hora() const;
    QString hoje() const;
    int limite() const;
    // The session lock of a procedure that has one, on a connection of its own: true when this workstation holds
    // it now (no live run of the procedure holds it); false when another session does or the lock cannot be asked.
    bool seguraSessao();

    Procedimento m_proc;
    QString m_loja;
    TFormBase *m_janela;
    janelas::Com<janelas::Leituras> m_meios;
    std::unique_ptr<db::DbConnection> m_sessao; // holds the session lock while the procedure runs
};
} // namespace pos
