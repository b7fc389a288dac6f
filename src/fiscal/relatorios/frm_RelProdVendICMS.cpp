#include "fiscal/relatorios/frm_RelProdVendICMS.h"

#include "platform/db/DbQuery.h"
#include "reports/estoque/Comum.h"

#include <QComboBox>
#include <QPushButton>

namespace
{
const QString Separador = QStringLiteral(" | ");

// One row per product: the product's own ICMS rate (not a sum over its sales), the barcode of its first sale
// row; the limit counts products.
const QString SqlVendas = QStringLiteral(
    "SELECT ve.id_prod, pr.descricao, (array_agg(ve.ean ORDER BY ve.dat_vend, ve.id_chave))[1] AS ean, "
    "SUM(COALESCE(ve.qtd_vend, 0)) AS qtd, SUM(COALESCE(ve.val_vend, 0)) AS valor, COALESCE(pr.icms, 0) AS icms "
    "FROM public.vendas ve JOIN public.produtos pr ON ve.id_prod = pr.id_produto "
    "WHERE ve.id_loja = :LOJA AND ve.dat_vend BETWEEN :DTIN AND :DTFI "
    "GROUP BY ve.id_prod, pr.descricao, pr.icms ORDER BY ve.id_prod LIMIT :LIM");
} // namespace

TfrmRelProdVendICMS::TfrmRelProdVendICMS(QWidget *parent)
    : TRelatorioBase(parent, QStringLiteral("Produtos Vendidos por Alíquota de ICMS - RTR025"))
{
    setObjectName(QStringLiteral("frmRelProdVendICMS"));
    primeiroElemento = 0;
    montaJanela();
    btnExcel->setVisible(false);
    resize(600, 200);
}

TfrmRelProdVendICMS::~TfrmRelProdVendICMS()
{
    if (frmRelProdVendICMS == this)
        frmRelProdVendICMS = nullptr;
}

void TfrmRelProdVendICMS::FormShow()
{
    TRelatorioBase::FormShow();
    cmbLojas->removeItem(0); // one store always: no all-stores entry
    cmbLojas->setCurrentIndex(-1);
}

void TfrmRelProdVendICMS::btnImprimeClick()
{
    if (!checaLojaEPeriodo())
        return;
    const int loja = codigoLoja();
    const std::optional<int> lim = limite();
    const QString ini = dia(dtpInicio);
    const QString fim = dia(dtpFinal);
    Impressao p;
    p.modelo = QStringLiteral("ProdVendICMS.fr3");
    p.atualiza = false;
    p.faltaModelo = QStringLiteral("ATENÇÃO: Relatório RTR025 Não Encontrado. Avise ao Suporte.\r"
                                   "Produtos Vendidos por Alíquota de ICMS – ProdVendICMS.fr3");
    p.tagErro = QStringLiteral("Erro Select frm_RelProdVendICMS, Produtos Vendidos por Alíquota de ICMS");
    p.linhas = Linhas::Lista;
    p.linha = [](const db::DbQuery &q) {
        return QStringList{q.FieldByName(QStringLiteral("id_prod")).AsString(),
                           q.FieldByName(QStringLiteral("descricao")).AsString(),
                           q.FieldByName(QStringLiteral("ean")).AsString(),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("qtd"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("valor"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("icms")))}
            .join(Separador);
    };
    p.prepara = [&](db::DbQuery &q) {
        q.setSql(SqlVendas);
        q.ParamByName(QStringLiteral("LOJA")).setAsInteger(loja);
        q.ParamByName(QStringLiteral("DTIN")).setAsString(ini);
        q.ParamByName(QStringLiteral("DTFI")).setAsString(fim);
        // no limit: every product, as the rest of the report family
        if (lim)
            q.ParamByName(QStringLiteral("LIM")).setAsInteger(*lim);
        else
            q.ParamByName(QStringLiteral("LIM")).setNull();
    };
    imprime(p);
}
