#pragma once

#include "platform/db/DbConnection.h"
#include "platform/sys/Money.h"

#include <QByteArrayView>
#include <QString>
#include <optional>
#include <vector>

namespace db
{
// A block of rows read through COPY (DbConnection::nextCopyRows), held as one buffer of the decoded values and a
// place per value: no answer built value by value. Each value reads as DbQuery reads the same column of a plain
// answer: the same functions read both. Cleared and filled again, it keeps its memory for the next block.
class LinhasCopia
{
public:
    int linhas() const { return m_linhas; }
    int colunas() const { return m_colunas; }

    bool nulo(int linha, int coluna) const { return vaga(linha, coluna).tamanho < 0; }
    // As DbQuery::bytes: empty for NULL, fixed-width text without its trailing blanks. A value the same as the row
    // before's answers the bytes of that one, at the same address.
    QByteArrayView bytes(int linha, int coluna) const;
    // As DbQuery::text, integer and money.
    QString texto(int linha, int coluna) const;
    qint64 inteiro(int linha, int coluna) const;
    std::optional<Money> dinheiro(int linha, int coluna) const;
    // As DbQuery::indexOf; campo() throws DbQuery::FieldByName's error for a name the rows do not have.
    int indice(const QString &nome) const;
    void campo(const QString &nome) const;

private:
    friend class DbConnection;
    struct Vaga
    {
        qint32 inicio = 0;
        qint32 tamanho = -1; // -1: NULL
    };
    const Vaga &vaga(int linha, int coluna) const { return m_vagas[std::size_t(linha) * m_colunas + coluna]; }
    // Starts a block of these columns (the answer's shape, without rows).
    void forma(const PgResultPtr &colunas);
    // One row of COPY's text form, decoded; false when it has other columns than the block.
    bool poe(const char *linha, int tamanho);

    PgResultPtr m_forma;
    std::vector<unsigned> m_tipos;
    std::vector<char> m_dados;
    std::vector<Vaga> m_vagas;
    int m_linhas = 0;
    int m_colunas = 0;
};
} // namespace db
