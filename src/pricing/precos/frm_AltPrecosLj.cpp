/*
 * Reprices the items one chosen store received in a period and saves only the rows whose price was
 * changed. Btc1Click checks the period and the store, loads the items and writes one grid row for
 * each. Btc2Click later rebuilds everything it saves from those cells, together with p_Loja. The
 * price before editing travels inside the ColLoja text, so the code that writes that cell and the
 * code that reads it must agree on SeparadorLojas.
 */
#include "pricing/precos/frm_AltPrecosLj.h"

#include "catalog/dados/LeituraProduto.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/PrecosSql.h"

#include <QComboBox>
#include <QLineEdit>

using namespace precos;
using CampoN = PrecosSql::CampoNota;

namespace
{
// Stands between the old price and the old cost in ColLoja; Btc2Click splits the cell on this same
// text.
const QString SeparadorLojas = QStringLiteral(" / ");
}

TfrmAltPrecosLj::TfrmAltPrecosLj(QWidget *parent, const janelas::MeiosJanela &m)
    : TAltPrecosNotas(Editor::Loja, ColunasSemLoja, parent, m)
{
    setObjectName(QStringLiteral("frmAltPrecosLj"));
    setupUi();
    FormCreate();
    ligaDatas();
}

TfrmAltPrecosLj::~TfrmAltPrecosLj() = default;

void TfrmAltPrecosLj::setupUi()
{
    cb_Lojas = new QComboBox(this);
    cb_Lojas->setMinimumWidth(260);
    // Starts at 1, which leaves entry 0 of lojasRede out of the choices.
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Lojas->addItem(sessao().lojasRede[i]);
    // A single store is selected at once; with several, nothing is selected and Btc1Click refuses
    // to go on until the user picks one.
    cb_Lojas->setCurrentIndex(cb_Lojas->count() == 1 ? 0 : -1);
    montaJanela(QStringLiteral(" Precifica Produtos de Acordo com NFe de Entrada p/ Loja"), cb_Lojas, nullptr);
    montaGrade(titulos(QStringLiteral(" Venda / Custo Ant."), QStringLiteral(" Fornecedor")), 2);
}

void TfrmAltPrecosLj::Btc1Click()
{
    QString inicio, fim;
    if (!periodo(inicio, fim))
        return;
    if (cb_Lojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Validação Loja"));
        return;
    }
    const QString entrada = cb_Lojas->currentText();
    const qsizetype barra = entrada.indexOf(u'|');
    // Takes the two characters after the bar and its space: "01 Centro | SP" has the bar at 10, so
    // mid(12, 2) gives "SP". An entry without a bar gives an empty text.
    pPublic_cUF = barra >= 0 ? entrada.mid(barra + 2, 2) : QString();
    EntradaLoja loja;
    buscaLoja(sessao().lojasRede, entrada.left(2), loja);
    // The first two characters are the store id, "01" in that example, and Btc2Click saves under
    // it.
    p_Loja = entrada.left(2);
    p_NomeLoja = entrada.mid(2);
    if (!Confirma(QStringLiteral("Confirma Consulta Notas Loja ") + p_NomeLoja + QStringLiteral(" ?")))
        return;
    QList<QStringList> itens;
    if (!carregaItens(p_Loja, QStringLiteral("Consulta Entradas, AltPrecosLj"), itens))
        return;
    // One row more than the items, for the header; item i therefore lands in row i + 1.
    montaGrade(titulos(QStringLiteral(" Venda / Custo Ant."), QStringLiteral(" Fornecedor")), int(itens.size()) + 1);
    for (int i = 0; i < itens.size(); ++i)
    {
        const QStringList &v = itens[i];
        const int row = i + 1;
        const Money vendaLoja = numero(v.value(CampoN::NVenda));
        StringGrid->setCells(ColId, row, v.value(CampoN::NIdProd));
        StringGrid->setCells(ColDescricao, row, v.value(CampoN::NDescricao));
        StringGrid->setCells(ColVenda, row, venda(vendaLoja));
        StringGrid->setCells(ColCusto, row, catalog::leitura::curtoDoBanco(v.value(CampoN::NCustUnit)));
        StringGrid->setCells(ColCustoImp, row, catalog::leitura::curtoDoBanco(v.value(CampoN::NCustImpo)));
        // Keeps the price as loaded, in the same venda format as ColVenda, so an edit can be
        // detected later.
        StringGrid->setCells(ColLoja, row, venda(vendaLoja) + SeparadorLojas + venda(numero(v.value(CampoN::NCustUnitLoja))));
        fiscais(row, v);
        // In this window the column carries NRazao and not a price, which is why the price before
        // editing is kept in ColLoja.
        StringGrid->setCells(ColVendaBanco, row, v.value(CampoN::NRazao));
        recalcula(row);
    }
    mostraLinhas();
}

void TfrmAltPrecosLj::recalcula(int row)
{
    // An emptied price is written back as 0, so the cell always holds a number for the calculation
    // and for saving.
    if (StringGrid->Cells(ColVenda, row).trimmed().isEmpty())
        StringGrid->setCells(ColVenda, row, QStringLiteral("0"));
    const Money v = numero(StringGrid->Cells(ColVenda, row));
    const Money custoImp = numero(StringGrid->Cells(ColCustoImp, row));
    StringGrid->setCells(ColPerc1, row, percentual(markup(v, numero(StringGrid->Cells(ColCusto, row)))));
    StringGrid->setCells(ColPerc2, row, percentual(markup(v, custoImp)));
    StringGrid->setCells(ColPerc3, row, percentual(margem(v, custoImp)));
}

void TfrmAltPrecosLj::Btc2Click()
{
    if (!Confirma(QStringLiteral("Podemos Gravar os Preços da Loja ") + p_NomeLoja + QStringLiteral(" ?")))
        return;
    Gravacao g;
    for (int row = 1; row < StringGrid->RowCount(); ++row)
    {
        // From "10,50 / 7,20" this takes "10,50", the price before editing.
        const QString antes = TFuncGerais::parteTexto(StringGrid->Cells(ColLoja, row), SeparadorLojas);
        if (!alterada(row, antes))
            continue;
        const LinhaGravacao l = linhaGravacao(StringGrid->Cells(ColId, row).toLongLong(), p_Loja, numero(antes),
                                              numero(StringGrid->Cells(ColVenda, row)),
                                              numero(StringGrid->Cells(ColCustoImp, row)));
        g.linhas << l;
        // Each changed row also queues its new price as the product's default and its product id
        // for ecommerce.
        g.padroes << PadraoProduto{l.produto, l.nova};
        g.ecommerce << l.produto;
    }
    // With nothing changed, the window closes without calling grava.
    if (g.linhas.isEmpty())
    {
        Mensagem(NenhumAlterado, TituloAlteracao);
        close();
        return;
    }
    if (grava(g, int(g.linhas.size())))
        Btc3->setFocus();
}
