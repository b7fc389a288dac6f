/*
 * Lets one price be typed once and copied to the filled rows of a product's store grid. Btc1Click
 * runs the base load, which fills the rows through preencheLinha, and then puts a proposed price
 * in edt_Preco. The proposal stays in that field until Enter there writes it to the grid and
 * recalcula refreshes the percentages. Loading and typing share bPrimeiro: while it is true, the
 * next accepted key replaces the field's text instead of adding to it. After a save,
 * depoisDeGravar closes the price field until the next load.
 */
#include "pricing/precos/frm_AltPrecosIguais.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/PrecosSql.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace precos;
using CampoL = PrecosSql::CampoLoja;

TfrmAltPrecosIguais::TfrmAltPrecosIguais(QWidget *parent, const janelas::MeiosJanela &m)
    : TAltPrecosProdBase(Editor::Iguais, parent, m)
{
    setObjectName(QStringLiteral("frmAltPrecosIguais"));
    edt_Preco = new QLineEdit(this);
    edt_Preco->setEnabled(false);
    edtPrecoAtual = new QLineEdit(this);
    edtPrecoAtual->setReadOnly(true);
    edtUltCusto = new QLineEdit(this);
    edtUltCusto->setReadOnly(true);
    auto *preco = new QHBoxLayout;
    preco->addWidget(new QLabel(QStringLiteral("Novo Preço"), this));
    preco->addWidget(edt_Preco);
    preco->addWidget(new QLabel(QStringLiteral("%"), this));
    preco->addWidget(new QLabel(QStringLiteral("Preço Atual"), this));
    preco->addWidget(edtPrecoAtual);
    preco->addWidget(new QLabel(QStringLiteral("Último Custo"), this));
    preco->addWidget(edtUltCusto);
    preco->addStretch(1);
    FormCreate();
    montaJanela(QStringLiteral(" Alteração de Preços por Produto Iguais em Todas as Lojas"),
                QStringLiteral("Grava no Banco de Dados"), preco);
    // The row count includes the header row 0, so 13 leaves twelve blank rows before the first
    // load.
    montaGrade(titulos(QStringLiteral(" Custo"), QStringLiteral(" %Cus.Ope+Impo;"), QStringLiteral(" Markup Impo."),
                       QStringLiteral(" Margem Impo")),
               13);
    OnKeyPress(edt_Preco, KeyPressEvent([this](QObject *s, QChar &k) { edt_PrecoKeyPress(s, k); }));
}

TfrmAltPrecosIguais::~TfrmAltPrecosIguais() = default;

void TfrmAltPrecosIguais::edt_IdProdEnter()
{
    TAltPrecosProdBase::edt_IdProdEnter();
    // Qt gives no focus to a disabled widget, so this takes effect only once a load has enabled
    // the price field.
    edt_Preco->setFocus();
}

void TfrmAltPrecosIguais::preencheLinha(int row, const QStringList &v)
{
    StringGrid->setCells(ColId, row, v.value(CampoL::LIdProd));
    StringGrid->setCells(ColDescricao, row, v.value(CampoL::LDescricao));
    StringGrid->setCells(ColVenda, row, br::formatMoney(numero(v.value(CampoL::LVenda))));
    QString custo = percentual(numero(v.value(CampoL::LCustUnit)));
    // Cuts the two-character ending that percentual puts after the number, leaving plain digits in
    // the cost cell.
    custo.chop(2);
    StringGrid->setCells(ColCusto, row, custo);
    StringGrid->setCells(ColCustoImp, row, br::formatMoney(numero(v.value(CampoL::LCustImpo))));
    // Must be set before recalcula below, which adds this operating percentage to the taxed cost.
    pCustoOperacional = numero(v.value(CampoL::LCustoPer));
    edtCustoOperacional->setText(br::formatMoney(pCustoOperacional) + QStringLiteral(" %"));
    fiscaisDaLoja(row, v);
    recalcula(row);
}

// Works from the cell texts, so the price and the taxed cost must be in the row first. ColPerc1 is
// the markup over the taxed cost with the operating cost added; ColPerc2 and ColPerc3 use the
// taxed cost alone.
void TfrmAltPrecosIguais::recalcula(int row)
{
    const Money v = numero(StringGrid->Cells(ColVenda, row));
    const Money custoImp = numero(StringGrid->Cells(ColCustoImp, row));
    StringGrid->setCells(ColPerc1, row, percentual(markup(v, custoOperacional(custoImp, pCustoOperacional))));
    StringGrid->setCells(ColPerc2, row, percentual(markup(v, custoImp)));
    StringGrid->setCells(ColPerc3, row, percentual(margem(v, custoImp)));
}

void TfrmAltPrecosIguais::Btc1Click()
{
    TAltPrecosProdBase::Btc1Click();
    if (Btc1->isEnabled())
        return;  // the load stopped
    edtUltCusto->setText(br::formatFloat(QStringLiteral("###,###,##0.0000"), m_ultimoCustoImp));
    Money proposta = m_ultimaVenda;
    if (m_ultimoCustoImp > Money())
    {
        // Proposes the last taxed cost plus the registered markup: cost 10 with markup 30 gives 10
        // * 1.30 = 13. Without a cost above zero, the last sale price stays as the proposal.
        const Money m = numero(edtMarkupCad->text());
        const Money p = m_ultimoCustoImp * (Money(1) + m / Money(100));
        // Integer division drops the last two raw digits, so raw 123456 becomes 123400 and the
        // proposal is never rounded up.
        proposta = Money::fromRaw(p.raw() / 100 * 100);
    }
    edt_Preco->setText(br::formatMoney(proposta));
    edtPrecoAtual->setText(br::formatMoney(m_ultimaVenda));
    bPrimeiro = true;
    edt_Preco->setEnabled(true);
    edt_Preco->setFocus();
}

void TfrmAltPrecosIguais::edt_PrecoKeyPress(QObject *, QChar &Key)
{
    const QChar tecla = Key;
    // The key is taken over here: it is cleared for the caller, and the field's text is set only
    // by the code below.
    Key = QChar();
    if (tecla == QChar(13))
    {
        const Money preco = numero(edt_Preco->text());
        edt_Preco->setText(br::formatMoney(preco));
        bPrimeiro = true;
        // A zero price is shown in the field but never copied to the stores.
        if (preco.isZero())
            return;
        for (int row = 1; row < StringGrid->RowCount(); ++row)
        {
            // Blank rows of the grid hold no product and must stay without a price.
            if (StringGrid->Cells(ColId, row).trimmed().isEmpty())
                continue;
            StringGrid->setCells(ColVenda, row, edt_Preco->text());
            recalcula(row);
        }
        return;
    }
    if (!(tecla.isDigit() || tecla == u',' || tecla == u'.' || tecla == QChar(8)))
        return;
    QString texto = edt_Preco->text();
    if (bPrimeiro)
    {
        texto.clear();
        bPrimeiro = false;
    }
    bool novo = false;
    if (digita(texto, tecla, novo))
        edt_Preco->setText(texto);
}

// The id field has to be enabled before it can take the focus; the price field waits for the next
// Btc1Click.
void TfrmAltPrecosIguais::depoisDeGravar()
{
    edt_IdProd->setEnabled(true);
    edt_Preco->setEnabled(false);
    edt_IdProd->setFocus();
}
