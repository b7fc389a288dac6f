#include "core/dados/LoginSql.h"

#include "core/Data_Modulo1.h"

#include <QScopeGuard>

namespace login
{
namespace
{
// Offer items due today; groups of type 6 are never switched at login.
const QString SqlOfertasEntrando = QStringLiteral(
    "SELECT count(*) AS itens FROM itensoferta AS i RIGHT JOIN grupoofertas AS o ON (id_grupooferta_fk = id_oferta) "
    "WHERE :hoje >= i.data_ini AND i.ini_real = ' ' AND o.tipo <> 6");
const QString SqlOfertasSaindo = QStringLiteral(
    "SELECT count(*) AS itens FROM itensoferta AS i RIGHT JOIN grupoofertas AS o ON (id_grupooferta_fk = id_oferta) "
    "WHERE i.data_fim < :hoje AND i.fim_real = ' ' AND o.tipo <> 6");
} // namespace

ResultadoBanco contaOfertas(Ofertas ofertas, const QString &hoje, int &itens)
{
    TDataModulo1 &dm = *DataModulo1;
    dm.Qry1.Close();
    dm.Qry1.setSql(ofertas == Ofertas::Entrando ? SqlOfertasEntrando : SqlOfertasSaindo);
    dm.Qry1.ParamByName(QStringLiteral("hoje")).setValue(hoje);
    const ResultadoBanco aberta = dm.OpenQry();
    if (!aberta)
        return aberta;
    const auto fecha = qScopeGuard([&dm] { dm.Qry1.Close(); });
    if (!dm.Qry1.Eof())
        itens = int(dm.Qry1.FieldByName(QStringLiteral("itens")).AsInteger());
    return aberta;
}
} // namespace login
