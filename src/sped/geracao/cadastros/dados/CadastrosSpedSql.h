#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
}

// The registries the SPED files take as they are: the accountant (Contador, row 1) and the SPED accounts
// (Contas_500, one row). Every value is bound; the account columns come from the window's fixed list.
namespace sped::geracao
{
// The accountant's row, as the window shows it.
struct Contador
{
    QString tipoId; // "1": a CPF; anything else: a CNPJ
    QString cnpjCpf, nome, endereco, numero, complemento, bairro, cidade, estado, cep, codUf, codMun, fones, email, crc;
    int id = 0;
};

class CadastrosSpedSql
{
public:
    explicit CadastrosSpedSql(db::DbConnection &conexao) : m_q(&conexao) {}

    // Row 1; none when it was never saved.
    std::optional<Contador> contador();
    // Updates row 1 when it exists, else inserts it (id 1); the type is the window's choice (0 CNPJ, 1 CPF).
    void gravaContador(const Contador &c, int tipo, bool existe);

    // The statement reading the accounts row's columns (the change log reads it again).
    static QString sqlContas(const QStringList &colunas);
    // Every row's values in the columns' order (the last row counts).
    QList<QStringList> contas(const QStringList &colunas);
    // Writes the values into the columns; the rows written (0: the row is gone).
    qint64 gravaContas(const QStringList &colunas, const QStringList &valores);
    // The accounts row as it stands: the before-image its alteration's change log compares with.
    static ResultadoLog antesContas(janelas::Alteracoes &alteracoes, const QStringList &colunas, AntesAlteracao &antes);
    // gravaContas and the change-log rows against `antes`, in one transaction: nothing() when the row is gone,
    // nothing kept when the log refuses.
    ResultadoLog gravaContas(janelas::Alteracoes &alteracoes, const QStringList &colunas, const QStringList &valores,
                             const AntesAlteracao &antes);

private:
    db::DbQuery m_q;
};
} // namespace sped::geracao
