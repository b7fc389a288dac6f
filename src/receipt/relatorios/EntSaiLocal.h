#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// The local staging file of the category report: SQLite "entsai.db", created anew on every run, one table of
// text columns that the report reads back in the order of category and description.
class EntSaiLocal
{
public:
    static const QStringList &colunas(); // id .. custo

    explicit EntSaiLocal(QString arquivo);
    ~EntSaiLocal();
    EntSaiLocal(const EntSaiLocal &) = delete;
    EntSaiLocal &operator=(const EntSaiLocal &) = delete;

    // Each step answers an empty text, or the message that stops the report.
    QString cria();          // deletes the old file, opens a new one, creates the table
    QString limpa();         // "delete from" the table
    QString grava(const QList<QStringList> &linhas); // ten cells per line, in the order of colunas()
    QString le(QList<QStringList> &linhas);          // every row, by category and description
    void fecha();

private:
    QString erro() const;
    QString m_arquivo;
    sqlite3 *m_db = nullptr;
};
