#pragma once

#include "core/ResultadoLog.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QStringList>
#include <optional>

class TDataModule1R;
struct AntesAlteracao;
namespace janelas
{
class Alteracoes;
}

namespace avarias
{
struct CustoProduto
{
    QString descricao;
    QString custo;
};

struct Registro
{
    QString cnpj;
    qint64 motivo = 0;
    qint64 produto = 0;
    Money quantidade;
    Money custo;
    QString data;
    QString hora;
    qint64 usuario = 0;
    int loja = 0;
};

// Reasons, registrations and write-offs of damaged and exchanged goods.
class AvariasSql
{
public:
    explicit AvariasSql(db::DbConnection &conexao) : m_q(&conexao), m_conexao(conexao) {}

    static QString sqlMotivo();
    QList<QStringList> motivos();
    void incluiMotivo(const QString &descricao);
    qint64 alteraMotivo(qint64 id, const QString &descricao);
    qint64 excluiMotivo(qint64 id);
    // The reason `id` as it stands: the before-image its alteration's change log compares with.
    static ResultadoLog antesMotivo(janelas::Alteracoes &alteracoes, const QString &id, AntesAlteracao &antes);
    // The change and its change-log rows (against `antes`) or row, in one transaction: nothing() when `id` is no
    // number or the reason is gone, nothing kept when the log refuses.
    ResultadoLog alteraMotivo(janelas::Alteracoes &alteracoes, const QString &id, const QString &descricao,
                              const AntesAlteracao &antes);
    ResultadoLog excluiMotivo(janelas::Alteracoes &alteracoes, const QString &id, const QString &descricao);

    // The product's unit cost in the store and its description; nullopt when the store has no row of it.
    std::optional<CustoProduto> custoNaLoja(qint64 produto, int loja);
    // The registration and the store's stock decrease in one transaction, the supplier and product locked. Empty
    // when stored; otherwise why nothing was written (a supplier or product not registered, no store row).
    // noEstoque, when given, tells whether a database failure came after the registration was written (the stock
    // decrease or the commit).
    QString registra(const Registro &r, bool *noEstoque = nullptr);
    // The supplier's registrations in the 14 grid columns, oldest first.
    QList<QStringList> registrosDoFornecedor(const QString &cnpj);
    // Every open registration of every store in the 14 grid columns.
    QList<QStringList> abertos();
    // A registration's write-offs: id, initial quantity, write-off, date, time, user, registration.
    QList<QStringList> baixas(qint64 registro);

private:
    db::DbQuery m_q;
    db::DbConnection &m_conexao;
};

// The exchanges report's choice: the supplier's key (digits; none: every supplier), the period (yymmdd) and the
// store (none: every store).
struct FiltroTrocas
{
    std::optional<QString> cnpj;
    QString inicio, fim;
    std::optional<int> loja;
};
// Opens the exchanges of the choice on the report module's query (the template's dataset), connecting the module
// first (a db::DbError when it cannot); false when none.
bool abreTrocas(TDataModule1R &relatorio, const FiltroTrocas &f);
// The rows `abreTrocas` opened, their first ten columns as text.
QList<QStringList> linhasTrocas(TDataModule1R &relatorio);
} // namespace avarias
