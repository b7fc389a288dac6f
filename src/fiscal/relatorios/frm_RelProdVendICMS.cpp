/*
 * Prints the products sold by one store in a period with their quantity, value and ICMS rate. The
 * constructor hands the shared single-step window its two handlers: FormShow resets the filters,
 * and btnImprimeClick checks them, reads them into locals and describes the print job in a
 * janelas::Impressao. That job carries two callbacks, one preparing the query and one turning a
 * record into a line of text, and imprime receives it last.
 */
#include "fiscal/relatorios/frm_RelProdVendICMS.h"

#include "fiscal/relatorios/dados/VendasIcmsSql.h"
#include "platform/db/DbQuery.h"
#include "reports/estoque/Comum.h"

#include <QComboBox>
#include <QPushButton>

TfrmRelProdVendICMS::TfrmRelProdVendICMS(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true})
{
    janelaUmPasso(
        QStringLiteral("Produtos Vendidos por Alíquota de ICMS - RTR025"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelProdVendICMS"));
    impressao().primeiroElemento = 0;
    montaUmPasso();
    btnExcel->setVisible(false);
    resize(600, 200);
}

TfrmRelProdVendICMS::~TfrmRelProdVendICMS() = default;

void TfrmRelProdVendICMS::FormShow()
{
    iniciaUmPasso();
    cmbLojas->removeItem(0); // one store always: no all-stores entry
    // Index -1 leaves the combo without a selection, so no store is chosen on the user's behalf.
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
    janelas::Impressao p;
    p.modelo = QStringLiteral("ProdVendICMS.fr3");
    p.atualiza = false;
    p.faltaModelo = QStringLiteral("ATENÇÃO: Relatório RTR025 Não Encontrado. Avise ao Suporte.\r"
                                   "Produtos Vendidos por Alíquota de ICMS – ProdVendICMS.fr3");
    p.tagErro = QStringLiteral("Erro Select frm_RelProdVendICMS, Produtos Vendidos por Alíquota de ICMS");
    p.linhas = janelas::Linhas::Lista;
    // The six fields are joined by position, so their order here is the order in which the line
    // can be split again.
    p.linha = [](const db::DbQuery &q) {
        return QStringList{q.FieldByName(QStringLiteral("id_prod")).AsString(),
                           q.FieldByName(QStringLiteral("descricao")).AsString(),
                           q.FieldByName(QStringLiteral("ean")).AsString(),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("qtd"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("valor"))),
                           estoque::numeroCurto(q.FieldByName(QStringLiteral("icms")))}
            .join(relatorios::Separador);
    };
    // Captures the locals by reference, so it may run only while this method is still active.
    p.prepara = [&](db::DbQuery &q) {
        fiscal::relatorios::vendasPorIcms(q, loja, ini, fim);
        // no limit: every product, as the rest of the report family
        if (lim)
            q.ParamByName(QStringLiteral("LIM")).setAsInteger(*lim);
        else
            q.ParamByName(QStringLiteral("LIM")).setNull();
    };
    imprime(p);
}
