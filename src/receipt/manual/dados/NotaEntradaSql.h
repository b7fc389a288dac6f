#pragma once

#include "platform/db/DbQuery.h"
#include "platform/sys/Money.h"

#include <QString>
#include <optional>

// The reads of the hand-typed supplier note: supplier, duplicate note, product with its store row and fiscal
// profile, CFOP and NCM. Every value is bound.
class TDataModule1R;

namespace receipt::manual
{
struct Fornecedor
{
    QString cnpj, inscricao, razaoSocial, fantasia, tipIcms, endereco, tipoId;
    int crt = 0;
    QString estado, despesa;
};

struct NotaGravada
{
    QString idNf, dtdg; // dtdg: the typing date, yymmdd
};

struct ProdutoNota
{
    QString id, descricao, ncm, cest, cfop;
    int perfilFiscal = 0;
    int cstPisCofins = -1; // the stored index of the PIS/COFINS CST list; -1 when empty
    Money venda, custUnit; // the store's
};

struct PerfilFiscal
{
    Money icms, redbc, fecp;
    QString cst;
    int credIcms = 0;
};

class NotaEntradaSql
{
public:
    explicit NotaEntradaSql(db::DbConnection &conexao) : m_q(&conexao) {}

    std::optional<Fornecedor> fornecedor(const QString &cnpj);
    std::optional<NotaGravada> nota(const QString &idNf);
    std::optional<ProdutoNota> produto(qint64 id, int loja);
    std::optional<PerfilFiscal> perfil(int id);
    std::optional<QString> cfop(const QString &codigo); // the description
    std::optional<QString> ncm(const QString &codigo);

private:
    std::optional<QString> descricao(const QString &sql, const QString &codigo);

    db::DbQuery m_q;
};

// The note's items for its mirror, opened on the report module's shared query.
void abreNotaItens(TDataModule1R &relatorios, const QString &idNf);
} // namespace receipt::manual
