#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace db
{
class DbConnection;
}

// The whole-catalog revision's update: writes the service's tax data of every matched grid row into the products.
namespace revisao
{
struct ResultadoAtualizacao
{
    bool ok = false;
    bool semPerfil = false;
    int gravados = 0;
    QStringList mensagens; // texts for the user, in order
};

// linhas: the grid's data rows (row 1 to the last), 58 cells each; column 41 is written back.
// perfis: the items of cmb_PerfilFiscal ("|id|desc|icms|cst|redbc|fecp|cred_icms|exporta|mod_bc|").
// progresso(n) after each batch with the number of rows set so far.
// Everything is written in one transaction: a failure leaves every product as it was.
ResultadoAtualizacao atualizaCatalogo(db::DbConnection &c, std::vector<QStringList> &linhas,
                                      const QStringList &perfis, const QDate &hoje,
                                      const std::function<void(int)> &progresso);

// The PIS/COFINS CST list; a product's cst_piscofins is an index into it.
extern const QStringList VetCstPis;

// The id of the first profile whose CST equals ccst and whose ICMS, base reduction and FECP equal the given
// values as numbers; -1 when none does. A profile with CST "EX" never matches.
int retonaIndiceComboPerfil2(const QStringList &cmb, const QString &cicms, const QString &ccst,
                             const QString &credBc, const QString &cFecp);

// Index 0 to 9 of the first VetCstPis entry starting with cCst; 0 when none does.
int retornaIndiceCstPis(const QString &cCst);
// Only the digits 0-9 of a text, as the catalog and the grid keep codes.
inline QString digitos(const QString &texto)
{
    QString out;
    for (const QChar ch : texto)
        if (ch >= u'0' && ch <= u'9')
            out += ch;
    return out;
}
} // namespace revisao
