#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <stdexcept>
#include <utility>
#include <vector>

namespace db
{
class DbTransaction;
class LinhasCopia;
}

namespace sped::geracao
{
// A value the read cannot take (a money column without a value): the read fails, it never counts as 0.
class LeituraInvalida : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The reads of one generation run. They share one read-only repeatable-read transaction, so every read sees the
// database as the first one did (the item count matches the items read). A read runs through a server cursor:
// while the run works on one batch of rows, a thread of the read fetches the next (the connection is that
// thread's alone until the read is closed), so the server never waits for the run nor the run for the server
// but at the first batch. That thread also decodes the amounts the run reads on most rows (as DbQuery gives them)
// and frees the batches read. At most four batches are held ahead. A statement opened ahead (antecipa) is read
// through COPY instead, on a session of its own: the server sends its rows as it makes them and waits while the
// batches ahead are all held; its batches are blocks of the rows' bytes (db::LinhasCopia). Either way a text is
// made where it is read, from the batch's bytes, and shared with the row before when the bytes are the same.
class LeituraSped
{
public:
    using Binds = QList<std::pair<QString, QVariant>>;
    // The fetch size the window gives its shared query.
    static constexpr int LinhasPorViagem = 200000;
    // Rows per round trip of the cursor: few enough that the batches held stay small in memory.
    static constexpr int LinhasPorBusca = 10000;

    // The statement with its values written in as SQL literals, as psql runs it.
    static QString comValores(const QString &sql, const Binds &binds);

    explicit LeituraSped(db::DbConnection &conexao);
    ~LeituraSped();

    // Rows per round trip from the next statement on (LinhasPorBusca unless set).
    void setLinhasPorViagem(int linhas) { m_porViagem = qMax(1, linhas); }

    // Opens the statement (the run's transaction starts with the first read); throws DbError.
    void abre(const QString &sql, const Binds &binds);
    // Opens the statement ahead, on a session of its own that sees the database exactly as this run's
    // transaction does (its snapshot), so the server joins and sorts it while the run reads the rest; the abre()
    // of the same statement and values then starts from its first batch. One opened ahead and never read is
    // cancelled when the run's transaction ends. The run's reads from then on take no parallel workers. Throws
    // DbError when the run's transaction cannot start.
    void antecipa(const QString &sql, const Binds &binds);
    // The same for an answer of bounded size (a row per product or partner, a count), held whole: without a
    // cursor the server may scan the month's items with its parallel workers (none beside a statement ahead).
    void abreInteira(const QString &sql, const Binds &binds);
    bool eof() const;
    void proxima(); // throws DbError when the next block cannot be fetched
    void fecha();   // closes the cursor; the transaction stays for the next read
    // Ends the run's transaction (nothing was written: it is rolled back).
    void termina();

    // A field of the current row by name; a name written as a literal ("campo") is looked up once per statement.
    QString texto(const QString &campo) const { return textoDe(coluna(campo)); }
    QString texto(const char *campo) const { return textoDe(coluna(campo)); }
    qint64 inteiro(const QString &campo) const; // 0 for no value
    bool nulo(const QString &campo) const { return nuloDe(coluna(campo)); }
    bool nulo(const char *campo) const { return nuloDe(coluna(campo)); }
    Money dinheiro(const QString &campo) const; // throws LeituraInvalida for no value
    Money dinheiro(const char *campo) const;

    // A field's position in the open statement's rows, looked up once and read on every row with the *Em reads
    // (the same values as the reads by name). Throws the read's error for a field the rows do not have.
    int posicao(const char *campo) const { return coluna(campo); }
    QString textoEm(int posicao) const { return textoDe(posicao); }
    bool nuloEm(int posicao) const { return nuloDe(posicao); }
    Money dinheiroEm(int posicao) const; // throws LeituraInvalida, naming the field, for no value

private:
    class Lote;

    int coluna(const QString &campo) const;
    int coluna(const char *campo) const;
    QString textoDe(int coluna) const;
    bool nuloDe(int coluna) const;
    std::optional<Money> dinheiroDe(int coluna) const;
    void trocaLote(std::unique_ptr<Lote> lote);
    void paraBuscas(); // ends the fetching thread, when there is one
    void iniciaTransacao();
    std::unique_ptr<db::DbQuery> consulta(const QString &sql, const Binds &binds);

    class Buscas;
    class Antecipada;
    void descartaAntecipada();

    // Columns of the open statement by the address of a literal name, checked against the name kept beside it.
    struct Literal
    {
        const char *endereco = nullptr;
        QByteArray nome;
        int coluna = -1;
    };
    mutable std::array<Literal, 128> m_literais;
    mutable QHash<QString, int> m_colunas;
    db::DbConnection &m_conexao;
    db::DbQuery m_comandos;               // the transaction's settings, the cursor's opening and closing
    std::unique_ptr<Lote> m_lote;         // the batch being read, one of no rows before the first
    // How often the run asked each amount not decoded on the current batch: the columns asked on most rows are
    // those the next batches come decoded with (m_decodificados, a flag per column).
    mutable std::vector<int> m_pedidosDinheiro;
    std::vector<char> m_decodificados;
    // The last text of each column, with its bytes in the current batch: the same bytes on the next row (a note's
    // header on each of its items, the common codes) give that text again, not built anew.
    struct UltimoTexto
    {
        QByteArrayView bytes;
        QString texto;
        int linha = -2; // the row it was read on
    };
    mutable std::vector<UltimoTexto> m_ultimos;
    std::unique_ptr<Buscas> m_buscas;     // the batches after the first
    std::unique_ptr<Antecipada> m_antecipada; // the statement opened ahead, until its read ends
    db::DbConnection *m_cursor = nullptr;  // the session of the open cursor
    std::unique_ptr<db::DbTransaction> m_tx;
    bool m_aberto = false;
    int m_porViagem = LinhasPorBusca;
};
} // namespace sped::geracao
