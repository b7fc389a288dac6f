#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

namespace db
{
class DbConnection;
}

namespace precos
{
// The statements of the price editors and of the markup window, on a query of their own.
class PrecosSql
{
public:
    explicit PrecosSql(db::DbConnection &conexao);

    // Products of a category (the masked code) or whose description holds a text: id, description, category,
    // registered markup ("0,00" when empty), ordered by description.
    QList<QStringList> produtosDaCategoria(const QString &categoria);
    QList<QStringList> produtosComDescricao(const QString &texto);
    // sel_markup_001's answer for a packed "id|markup" list.
    QString gravaMarkup(const QString &tripa);

    // Items of the entry notes of a period (by typing date, or by receipt date), of one store or of every store
    // (empty code), ordered by typing date, note and item; fields in CampoNota order.
    enum CampoNota
    {
        NCnpj, NNota, NSerie, NRecebimento, NDtdg, NLoja, NCuf, NCrt, NIdProd, NCustUnit, NCfop, NCst, NQtd, NVbc,
        NRedBc, NPicms, NFecp, NVicms, NVprod, NDescricao, NCfopCd, NCstPis, NIcmsCd, NCstCd, NRedBcCd, NFecpCd,
        NCredIcms, NVenda, NCustUnitLoja, NRazao, NCustImpo
    };
    QList<QStringList> itensNotas(bool porRecebimento, const QString &inicio, const QString &fim, const QString &loja);

    // The product with its category and its greatest barcode; empty when it does not exist.
    enum CampoProduto
    {
        PId, PDescricao, PEan, PMarkup, PVendaPadrao, PFamilia, PGrupoFamilia, PCategoria, PDescCategoria,
        PMarkupCategoria, PCustoPer
    };
    QStringList produto(qint64 id);
    // One row per store holding the product, with the store's last note of it; fields in CampoLoja order.
    enum CampoLoja
    {
        LCgcu, LNotau, LSerieu, LRecebimento, LDtdg, LIdLoja, LCuf, LCrt, LIdProd, LCustNota, LCfop, LCst, LQtd, LVbc,
        LRedBc, LPicms, LFecp, LVicms, LVprod, LDescricao, LCfopCd, LCstPis, LIcmsCd, LCstCd, LRedBcCd, LFecpCd,
        LCredIcms, LVenda, LCustUnit, LCustImpo, LCustoPer
    };
    QList<QStringList> lojasDoProduto(qint64 id);
    // The family's products once per store: id, description, family, family flag, store id, price.
    QList<QStringList> familia(const QString &codigo);
    // Today's offer of the product ("description", "price") or nothing; whether it is in a buy-X-take-Y today.
    QStringList oferta(qint64 id, const QString &hoje);
    bool pagueLeve(qint64 id, const QString &hoje);
    // Stored sale prices of the products in every store, by id_prodext.
    QMap<QString, Money> vendas(const QList<qint64> &ids);

    db::DbQuery &query() { return m_q; }

private:
    QList<QStringList> produtosMarkup(const QString &sql, const QString &valor);
    QList<QStringList> linhas();
    db::DbQuery m_q;
};
} // namespace precos
