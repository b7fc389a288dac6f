#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct sqlite3;

// The simulation's local staging file "desmembra.db": one table of text columns, created anew on every print.
class DesmembraLocal
{
public:
    static const QStringList &colunas(); // id, descricao, qtde, venda, custo, custototal, vendatotal

    explicit DesmembraLocal(QString arquivo) : m_arquivo(std::move(arquivo)) {}
    ~DesmembraLocal() { fecha(); }
    DesmembraLocal(const DesmembraLocal &) = delete;
    DesmembraLocal &operator=(const DesmembraLocal &) = delete;

    // Each step answers an empty text, or the message that stops the print.
    QString cria(); // the old file deleted, a new one opened, the table created
    QString abre();
    QString limpa();
    QString grava(const QStringList &linha); // in the order of colunas()
    QString le(QList<QStringList> &linhas);
    void fecha();

private:
    QString erro() const;
    QString m_arquivo;
    sqlite3 *m_db = nullptr;
};
