#pragma once

#include "catalog/dados/ProdutosSql.h"
#include "catalog/inclusao/GravaProduto.h"
#include "core/Meios.h"
#include "core/ResultadoLog.h"
#include "platform/sys/Relogio.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

namespace db
{
class DbConnection;
}
namespace janelas
{
class Alteracoes;
class Banco;
}

// Saving the alteration of an existing product: its row, its web-shop row, the family-group marks of the other
// members, its picture and the change log of its row, all in one transaction of the data module's first
// connection, so that a failure at any step leaves the product as it was.
namespace catalog::alteracao
{
// A further statement of the same save (the single-store window adds its store row); a DbError stops the save.
struct PassoExtra
{
    std::function<void(db::DbConnection &)> grava;
    QString falha;  // the message shown, followed by the database's text
    QString titulo; // its title
    QString local;  // where the error log records its failure (empty: not recorded)
    // Its own change log, after the product's, in the same transaction; answers the log's result.
    std::function<ResultadoLog(janelas::Alteracoes &)> registra;
};

struct Alteracao
{
    qint64 id = 0;
    // The columns the update sets, in its order, each with its value (text, integer, money or time as text).
    QList<std::pair<QString, QVariant>> produto;
    // The web-shop row, when the product is exported; an empty picture name keeps the stored one.
    bool ecommerce = false;
    Ecommerce web;
    QString hoje; // "yymmdd"
    // The picture chosen in the window; empty: the stored one stays.
    QByteArray imagem;
    // The family group: only when the product is grouped are the members' marks written.
    bool grupoFamilia = false;
    QList<inclusao::MembroFamilia> membros;
    // The change log of the product row, against the before-image taken when the window opened.
    bool registraLog = true;
    AntesAlteracao antes;
    QString complemento;
    std::vector<PassoExtra> extras;
};

struct ResultadoAlteracao
{
    enum Etapa
    {
        Gravado,
        Produto,
        Ecommerce,
        Familia,
        ApagaImagem, // the old picture's deletion
        Imagem,      // the new picture's insertion
        Extra,
        Log
    } etapa = Gravado;
    QString erro;     // the database's text (Log: the change log's answer)
    int extra = -1;   // Extra: which one

    bool ok() const { return etapa == Gravado; }
};

// The "Produtos" columns the alteration updates, in the statement's order (76).
const QStringList &colunasAlteradas();

// A season or promotion date as the save stores it: a text of more than four characters read as day/month/year
// ("dd/mm/yy", "dd/mm/yyyy", or "dd/mm/" for this year) gives "yymmdd"; anything shorter gives nothing. nullopt
// when a longer text is no date.
std::optional<QString> dataGravada(const QString &campo, const QDate &hoje = relogio::hoje());

ResultadoAlteracao gravaAlteracao(janelas::Banco &banco, janelas::Alteracoes &alteracoes, const Alteracao &a);
} // namespace catalog::alteracao
