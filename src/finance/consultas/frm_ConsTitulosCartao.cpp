#include "finance/consultas/frm_ConsTitulosCartao.h"

#include "core/Controles.h"
#include "core/janelas/Formulario.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QToolButton>

QString finance::consultas::condicaoPagamento(int escolha)
{
    switch (escolha)
    {
    case 1:
        return QStringLiteral(" AND a.vlpago = 0");
    case 2:
        return QStringLiteral(" AND a.vlpago > 0");
    case 3:
        return QStringLiteral(" AND a.vlpago < a.valor AND a.vlpago <> 0");
    default:
        return {};
    }
}

TfrmConsTitulosCartao::TfrmConsTitulosCartao(QWidget *parent)
    : TConsTitulosReceberBase(
          parent, {.nome = QStringLiteral("frmConsTitulosCartao"),
                   .titulo = QStringLiteral("Títulos a Receber p/Operadora Cartão"),
                   .local = QStringLiteral("Erro Select frm_ConsTitulosCartao, Consulta de títulos a receber"),
                   .colunaCnpj = false})
{
    Rd_SelPagtos =
        new TRadioGroup(QStringLiteral("Seleção de Pagtos"),
                        {QStringLiteral("0 Todos os Cartões"), QStringLiteral("1 Somente Pendentes"),
                         QStringLiteral("2 Somente Recebidos"), QStringLiteral("3 Recebido menor que Devido")},
                        this);
    Rd_SelPagtos->setItemIndex(0);
    auto *h = new QHBoxLayout;
    h->addWidget(Rd_SelCartao);
    h->addWidget(cmbCartoes, 0, Qt::AlignBottom);
    h->addWidget(Rd_SelPagtos);
    h->addStretch(1);
    m_filtros->addLayout(h, m_linha++, 0, 1, 2);
    // the form keeps its spreadsheet export hidden
    btnExcel->hide();
    FormCreate();
}

TfrmConsTitulosCartao::~TfrmConsTitulosCartao() = default;

finance::consultas::Comando TfrmConsTitulosCartao::GeraSql()
{
    // an operator missing from Cartoes has no type: it is not listed
    finance::consultas::Comando c =
        base(QStringLiteral(" AND a.origem_receita = 'C' AND b.tipo_cartao NOT IN ('4', '5')"));
    c.sql += finance::consultas::condicaoPagamento(Rd_SelPagtos->ItemIndex());
    condicaoLoja(c);
    c.sql += QStringLiteral(" ORDER BY b.desc_cart");
    return c;
}
