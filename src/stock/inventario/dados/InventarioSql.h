#pragma once

#include "core/janelas/Estado.h"
#include "platform/db/DbQuery.h"
#include "stock/inventario/Coletor.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The statements of the stock counts: counted lists, count writes, the end of day, collector layouts.
namespace inventario
{
struct FimDia
{
    QString data; // yymmdd
    QString hora;
};

struct ItemContado
{
    QString ean;
    QString idProduto;
    QString flInv;
    Money qtdInv;
    QString descricao;
    QString idLoja;
};

struct ProdutoLoja
{
    QString idLoja;
    QString descricao;
    QString idProduto;
    QString flInv;
    Money qtdInv;
    Money qtest;
    QString ean;
};

struct Relacionado
{
    QString idProduto;
    QString descricao;
};

struct ContagemGravada
{
    QString idProdext;
    Money antes;
    Money depois;
};

struct LayoutFixoReg
{
    QString nome;
    LayoutFixo l;
    QString formatoTexto;
};

struct LayoutDelReg
{
    QString nome;
    LayoutDelimitado l;
};

class InventarioSql
{
public:
    explicit InventarioSql(db::DbConnection &conexao) : m_q(&conexao) {}

    std::optional<FimDia> ultimoFimDia(const QString &loja);

    QList<ItemContado> contados(const QString &loja);
    QList<ItemContado> contados(const QString &loja, const QString &catIni, const QString &catFim);
    // Pending counts of the store by type: "1" recorded on the end-of-day date, "2" recorded before it.
    int contagensAntesDoExpediente(const QString &loja, const QString &fimDia);
    int contagensDepoisDoFimDia(const QString &loja, const QString &fimDia);
    QString aplica(const QString &loja, const QString &data, const QString &usuario);
    QString aplica(const QString &loja, const QString &data, const QString &usuario, const QString &catIni,
                   const QString &catFim, const QString &opcao);

    std::optional<ProdutoLoja> produto(const QString &loja, const QString &idProduto);
    std::optional<ProdutoLoja> produtoPorEan(const QString &loja, const QString &ean);
    // One statement: the new total is the quantity, or the stored total plus it.
    std::optional<ContagemGravada> gravaManual(const QString &loja, const QString &idProduto, Money qtd, bool soma);
    void gravaLog(const QString &codigo, const QString &dePara, const QString &complemento, const QString &usuario);
    // The typed count and its change-log line ("De: <before> p/ <after>") in one transaction; none when the
    // product has no row in the store, and nothing written.
    std::optional<ContagemGravada> gravaManualComLog(const QString &loja, const QString &idProduto, Money qtd,
                                                     bool soma, const QString &complemento, const QString &usuario);
    // Every batch through `grava` in one transaction: all of them or none.
    void gravaLotes(const QStringList &lotes, const std::function<void(const QString &)> &grava);

    // The temporary relation table; `nome` is "Tmp_" + hexadecimal digits + "04".
    void criaTemp(const QString &nome);
    void gravaTemp(const QString &nome, const QString &tripa);
    QHash<QString, Relacionado> leTemp(const QString &nome);
    void apagaTemp(const QString &nome);
    void gravaContagem(const QString &tipo, const QString &tpinv, const QString &dtinv, const QString &hrinv,
                       const QString &tripa);
    void gravaContagem(const QString &tipo, const QString &tripa);

    QList<LayoutFixoReg> layoutsFixos();
    QList<LayoutDelReg> layoutsDelimitados();
    bool existeLayout(bool delimitado, const QString &nome);
    void gravaLayout(janelas::Estado estado, const LayoutFixoReg &r);
    void gravaLayout(janelas::Estado estado, const LayoutDelReg &r);
    void apagaLayout(bool delimitado, const QString &nome);

private:
    QList<ItemContado> leContados();
    std::optional<ProdutoLoja> leProduto();
    int conta();
    db::DbQuery m_q;
};

// "Tmp_" + the workstation's address + "04"; an address that is not plain hexadecimal is left out.
QString nomeTabelaTemp(const QString &mac);
}
