#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

// Statements of the receipt mirrors and the entry/exit reports. Every value is bound; the column a period
// applies to comes from a fixed list.

namespace receipt::relatorios
{
// Which sale price a mirror prints.
enum class PrecoEspelho
{
    NaEntrada, // the item's own price recorded at receipt
    Atual      // the store's current price (an item without a store row drops out)
};

// The date a mirror period applies to.
enum class DataBase
{
    Digitacao,   // dtdg
    Recebimento, // recebimento
    Emissao      // emissao
};

struct FiltroPeriodo
{
    DataBase base = DataBase::Digitacao;
    QString ini, fim;   // yymmdd
    bool somenteBonif = false;
    QString loja;       // two digits; empty: every store
    QString cnpj;       // empty: every supplier
};

// The mirror of one note (key) or of a period, on the report module's query.
void preparaEspelhoNota(db::DbQuery &q, PrecoEspelho preco, const QString &idNf);
void preparaEspelhoPeriodo(db::DbQuery &q, PrecoEspelho preco, const FiltroPeriodo &f);
// The items of one stored note (key) with its issuer, store and typist, for "Rel_NFe_Entrada*.fr3".
void preparaNotaItens(db::DbQuery &q, const QString &idNf);

// The summarised receipt report of one store.
struct FiltroResumo
{
    QString ini, fim; // yymmdd; an empty bound lists nothing
    QString loja;
    bool somenteBonif = false;
    bool porFornecedor = false;
};
void preparaResumo(db::DbQuery &q, const FiltroResumo &f);
// The words of a payment condition code; empty for an unknown code.
QString condicaoPorExtenso(int condicao);

struct VendaDia
{
    QString data; // yymmdd
    QString qtde; // the field's text
    Money valor;
};
struct ItemRecebido
{
    QString natop, razaosocial, nota, recebimento;
    Money qtd, custunit, valtot;
};

// MOV011 lines.
struct ItemNotaMov
{
    QString tpnf, cnpj, nota, recebimento, dtdg;
    Money qtd;
};
struct VendaMov
{
    QString datVend, datAtu;
    Money qtd;
};

// MOV012 groups.
struct GrupoCategoria
{
    qint64 idProd = 0;
    QString descricao, categoria, descCategoria, dtdg;
    Money qtd, valor, vendaPadrao;
};

class RelatoriosSql
{
public:
    explicit RelatoriosSql(db::DbConnection &conexao) : m_q(&conexao) {}

    std::optional<QString> razaoSocial(const QString &cnpj);
    // The note's store, when the note exists.
    std::optional<QString> lojaDaNota(const QString &idNf);
    // Whether a received note of the period exists (supplier and note kind aside).
    bool existeNotaNoPeriodo(const FiltroPeriodo &f);

    // Purchases-versus-sales of one product, every store together. The id goes as typed: a bad one is the
    // database's error.
    QList<VendaDia> vendasPorDia(const QString &idProd, const QString &ini, const QString &fim);
    QList<ItemRecebido> itensRecebidos(const QString &idProd, const QString &ini, const QString &fim);

    // MOV011: note items (sale NF-es left out) and sales days of one product; loja empty: every store.
    QList<ItemNotaMov> itensMovimento(qint64 idProd, const QString &ini, const QString &fim, const QString &loja);
    QList<VendaMov> vendasMovimento(qint64 idProd, const QString &ini, const QString &fim, const QString &loja);

    // MOV012: received groups (tpnf 0), issued groups (tpnf 1, sale NF-es left out) and sales per product.
    enum class Grupo
    {
        Entradas,
        SaidasNotas,
        Vendas
    };
    QList<GrupoCategoria> grupos(Grupo g, const QString &ini, const QString &fim, const QString &cat1,
                                 const QString &cat2, const QString &loja);

private:
    db::DbQuery m_q;
};
} // namespace receipt::relatorios
