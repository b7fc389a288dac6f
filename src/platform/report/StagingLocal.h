#pragma once

#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

namespace report
{
class TableDataset;

// A report's local staging file: an SQLite file in the program folder holding one table of text columns, filled by
// the window and read back as the rows the template prints. Each step answers an empty text, or the message that
// stops the report; the connection is dropped between steps, so the file is never left open.
class StagingLocal
{
public:
    struct Coluna
    {
        QString nome;
        QString tipo; // "VARCHAR(12)"
    };

    // `arquivo` is a plain file name inside the program folder ("fluxofin.db").
    StagingLocal(const QString &arquivo, QString tabela, QList<Coluna> colunas);
    ~StagingLocal();
    StagingLocal(const StagingLocal &) = delete;
    StagingLocal &operator=(const StagingLocal &) = delete;

    const QString &caminho() const { return m_caminho; }
    const QString &tabela() const { return m_tabela; }
    QStringList nomes() const; // the column names, in order

    // The old file deleted and a new one opened, then the table created when missing. A file that cannot be deleted
    // is opened as it is: its table is emptied before the next filling.
    QString cria();
    // The table emptied and refilled in one transaction, one row per line (cells in column order, missing ones
    // empty). A failed row stops the filling; the rows before it stay.
    QString enche(const QList<QStringList> &linhas);
    // Every row, in the order written or by `ordem` ("categoria,descprod"), into the dataset (emptied first; its
    // fields are those of nomes()).
    QString le(TableDataset &destino, const QString &ordem = {});

    // Second box after a failed file creation.
    void setAvisoCriacao(const QString &texto) { m_avisoCriacao = texto; }
    // An old file that cannot be deleted stops cria() with ErroCriaBanco and the file's error.
    void setExclusaoObrigatoria(bool sim) { m_exclusaoObrigatoria = sim; }
    // The text before the database's error when reading fails (ErroLe unless set).
    void setErroLeitura(const QString &texto) { m_erroLe = texto; }
    // The boxes the user gets for a step's message, in order.
    QStringList caixas(const QString &erro) const;

    // Money as staged: plain decimal text, no thousands separator, no trailing zeros, decimal comma ("-12,5", "0").
    static QString texto(Money valor);

    static const QString ErroCriaBanco;   // "Não Consegui Criar o Banco Local "
    static const QString ErroCriaTabela;  // "Não Consegui Criar a Tabela Local"
    static const QString ErroExclui;      // "Não foi possível Excluir a Tabela Local"
    static const QString ErroGrava;       // "Erro Gravação Tabela Local "
    static const QString ErroLe;          // "Erro Leitura Tabela Local "
    static const QString AvisoManutencao; // "Avise a Manutenção, Sqlite Local"

private:
    QString abre();
    void fecha();
    QString erroBanco() const;

    QString m_caminho;
    QString m_tabela;
    QList<Coluna> m_colunas;
    QString m_avisoCriacao;
    QString m_erroLe;
    bool m_exclusaoObrigatoria = false;
    sqlite3 *m_db = nullptr;
};
} // namespace report
