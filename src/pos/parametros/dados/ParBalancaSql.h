#pragma once

#include <QList>
#include <QString>
#include <array>

namespace db
{
class DbConnection;
}

// The store's scale, price checker and terminal parameters (tab_auxiliar). Every call throws db::DbError.
namespace parbalanca
{
// sel_parbalanca_001's four answers for the store (main scale, second scale, price checker, terminal), without
// their "*" and surrounding blanks.
std::array<QString, 4> le(db::DbConnection &conn, int loja);

// One parameter row as the window saves it.
struct Parametro
{
    enum class Campos
    {
        Balanca, // type, both places and the section rule
        Tira,    // type and place
        Pdv      // type and both places
    };
    QString tipo;      // tip_reg
    QString descricao; // desc_tipo of a new row
    bool cria = false; // a missing row is created
    int ntipo = -1;
    QString loc, loc2;
    int sec = -1;
    Campos campos = Campos::Balanca;
};
// The rows of the store, together or not at all: an existing row is changed, a missing one created when `cria`.
void grava(db::DbConnection &conn, int loja, const QList<Parametro> &parametros);
} // namespace parbalanca
