/*
 * Reprices the items received in a period, either for the store that bought them or with one price
 * for the whole network. Btc1Click fills the grid and then has CustoComImpostos work out each
 * row's taxed cost from the tax cells and the row's own store. After a price edit, recalcula needs
 * only the cost cells already in the row. Btc2Click compares ColVenda with the loaded price in
 * ColVendaBanco and expands each changed row into one line per store or a single line, as
 * Rb_TipoPreco says.
 */
#include "pricing/precos/frm_AltPrecosTodas.h"

#include "catalog/dados/LeituraProduto.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/PrecosSql.h"

#include <QLineEdit>

using namespace precos;
using CampoN = PrecosSql::CampoNota;

namespace
{
// The shortest decimal form of a value: "8,6", "12".
QString curto(Money v)
{
    QString t = percentual(v);
    // percentual ends its text with two characters that are not part of the number; without them
    // the cell holds a plain value.
    t.chop(2);
    return t;
}

// Tax codes for which CustoComImpostos forces the credit flag to "N", whatever the item's own
// credit cell says.
bool semCredito(const QString &cst)
{
    return cst == u"40" || cst == u"60" || cst == u"30" || cst == u"10";
}
} // namespace

TfrmAltPrecosTodas::TfrmAltPrecosTodas(QWidget *parent, const janelas::MeiosJanela &m)
    : TAltPrecosNotas(Editor::Todas, ColunasComLoja, parent, m)
{
    setObjectName(QStringLiteral("frmAltPrecosTodas"));
    setupUi();
    FormCreate();
    ligaDatas();
}

TfrmAltPrecosTodas::~TfrmAltPrecosTodas() = default;

void TfrmAltPrecosTodas::setupUi()
{
    Rb_TipoPreco = new TRadioGroup(QStringLiteral(" Alteração de Preços na Loja ou em Todas as Lojas "),
                                   {QStringLiteral("0 Preço de Venda Determinado Igual p/ Todas as Lojas"),
                                    QStringLiteral("1 Preço de Venda Determinado Apenas p/ Loja Compradora")},
                                   this);
    // Starts on the same price for all stores.
    Rb_TipoPreco->setItemIndex(0);
    montaJanela(QStringLiteral(" Precifica Produtos de Acordo com NFe de Entrada p/ Loja podendo Manter Preços Iguais"),
                nullptr, Rb_TipoPreco);
    montaGrade(titulos(QStringLiteral(" Loja"), QStringLiteral(" Venda")), 2);
}

void TfrmAltPrecosTodas::Btc1Click()
{
    QString inicio, fim;
    if (!periodo(inicio, fim))
        return;
    if (!Confirma(QStringLiteral("Confirma Consulta Notas de Entrada ?")))
        return;
    QList<QStringList> itens;
    // The empty store id stands where the single-store window passes its store; here each item
    // brings its own in NLoja.
    if (!carregaItens(QString(), QStringLiteral("Consulta Entradas, AltPrecosTodas"), itens))
        return;
    montaGrade(titulos(QStringLiteral(" Loja"), QStringLiteral(" Venda")), int(itens.size()) + 1);
    for (int i = 0; i < itens.size(); ++i)
    {
        const QStringList &v = itens[i];
        const int row = i + 1;
        StringGrid->setCells(ColId, row, v.value(CampoN::NIdProd));
        StringGrid->setCells(ColDescricao, row, v.value(CampoN::NDescricao));
        StringGrid->setCells(ColVenda, row, catalog::leitura::curtoDoBanco(v.value(CampoN::NVenda)));
        StringGrid->setCells(ColCusto, row, catalog::leitura::curtoDoBanco(v.value(CampoN::NCustUnit)));
        EntradaLoja loja;
        buscaLoja(sessao().lojasRede, v.value(CampoN::NLoja), loja);
        StringGrid->setCells(ColLoja, row, loja.nome);
        fiscais(row, v);
        // Same source and format as ColVenda, so a row nobody edits compares as unchanged in
        // Btc2Click.
        StringGrid->setCells(ColVendaBanco, row, catalog::leitura::curtoDoBanco(v.value(CampoN::NVenda)));
        StringGrid->setCells(ColIdLoja, row, v.value(CampoN::NLoja));
    }
    // Runs after the rows are filled because the calculation reads the price, the tax cells and
    // ColIdLoja back from the grid.
    for (int row = 1; row <= itens.size(); ++row)
        CustoComImpostos(row);
    mostraLinhas();
}

// Computes the unit cost with taxes for a row and its three percentages. The row must already hold
// its store id, quantity, price and tax data.
void TfrmAltPrecosTodas::CustoComImpostos(int row)
{
    auto cel = [&](int c) { return StringGrid->Cells(c, row); };
    auto val = [&](int c) { return numero(cel(c)); };
    // each row with the state and regime of its own store
    EntradaLoja loja;
    buscaLoja(sessao().lojasRede, cel(ColIdLoja), loja);
    const QString regime = loja.regime;
    // Both rates are members, so they are cleared first; otherwise a row that sets none would use
    // those of the row before.
    pPis = Money();
    pCofins = Money();
    // A text comparison of two-digit codes: "01" comes before "04" and gets the rates, "06" does
    // not and keeps zero. Regime "2" then takes the presumido rates, regime "1" stays at zero and
    // the others take the real ones.
    if (cel(ColCstPis) < QStringLiteral("04"))
    {
        if (regime == u"2")
        {
            pPis = configuracao().pisPresumido;
            pCofins = configuracao().cofPresumido;
        }
        else if (regime != u"1")
        {
            pPis = configuracao().pisReal;
            pCofins = configuracao().cofReal;
        }
    }
    QString credito = cel(ColCredito) == u"1" ? QStringLiteral("S") : QStringLiteral("N");
    // Drops the first digit of the CFOP, so "1910" and "2910" both match "910" below.
    const QString cfop = cel(ColCfopNf).mid(1);
    // These cases override the credit flag taken from the item.
    if (semCredito(cel(ColCstCd)) || cfop == u"910" || cfop == u"949" || cfop == u"908" || cfop == u"909" ||
        cfop == u"409")
        credito = QStringLiteral("N");
    Money crI, dbI, crPis, dbPis;
    // The last four arguments come back filled with the credits and debits used for the cost
    // below.
    TFuncGerais::CalcImpostos(cel(ColUfNf), loja.uf, regime, credito, cel(ColCstCd), cel(ColCstPis), val(ColVlProd),
                              val(ColRedBcCd), val(ColIcmsCd), val(ColFecpCd), pPis, pCofins, Money(), Money(),
                              cel(ColCstNf), cel(ColCfopNf), val(ColVbc), val(ColRedBcNf), val(ColIcmsNf),
                              val(ColFecpNf), val(ColQtd), val(ColVenda), val(ColVlIcms), crI, dbI, crPis, dbPis);
    // a quantity of zero gives no unit cost rather than a division by zero
    const Money qtd = val(ColQtd);
    const Money unitario = qtd.isZero() ? Money() : val(ColVlProd) / qtd;
    // Debits raise the cost and credits lower it: a unit cost of 10 with debits of 0.50 and 1.80
    // and credits of 0.20 and 1.20 gives 10 + 0.30 + 0.60 = 10.90.
    const Money custoImp = unitario + (dbPis - crPis) + (dbI - crI);
    // recalcula and Btc2Click read the taxed cost back from this cell.
    StringGrid->setCells(ColCustoImp, row, curto(custoImp));
    const Money v = val(ColVenda);
    StringGrid->setCells(ColPerc1, row, percentual(markup(v, unitario)));
    StringGrid->setCells(ColPerc2, row, percentual(markup(v, custoImp)));
    StringGrid->setCells(ColPerc3, row, percentual(margem(v, custoImp)));
}

// Refreshes only the percentages from the current price; the costs are taken as they stand in the
// row.
void TfrmAltPrecosTodas::recalcula(int row)
{
    const Money v = numero(StringGrid->Cells(ColVenda, row));
    const Money custoImp = numero(StringGrid->Cells(ColCustoImp, row));
    StringGrid->setCells(ColPerc1, row, percentual(markup(v, numero(StringGrid->Cells(ColCusto, row)))));
    StringGrid->setCells(ColPerc2, row, percentual(markup(v, custoImp)));
    StringGrid->setCells(ColPerc3, row, percentual(margem(v, custoImp)));
}

void TfrmAltPrecosTodas::Btc2Click()
{
    if (!Confirma(QStringLiteral("Podemos Gravar os Preços ?")))
        return;
    const QList<int> alteradas = linhasAlteradas(ColVendaBanco);
    if (alteradas.isEmpty())
    {
        Mensagem(NenhumAlterado, TituloAlteracao);
        close();
        return;
    }
    // Any choice other than item 1, including none selected, means all stores.
    const bool todas = Rb_TipoPreco->ItemIndex() != 1;
    Mensagem(todas ? QStringLiteral("ATENÇÃO: Você Selecionou preço Igual em Todas as Lojas")
                   : QStringLiteral("CUIDADO: Você Marcou Alteração de Preço somente na Loja"),
             TituloAlteracao);
    if (!Confirma(QStringLiteral("Confirma Alteração dos Preços ?")))
        return;

    // every store's own price goes to the log as the price before
    QMap<QString, Money> guardadas;
    // Read before anything is saved and only when one price goes to every store; for a single
    // store the grid already has the price before.
    if (todas)
    {
        QList<qint64> ids;
        for (int row : alteradas)
            ids << StringGrid->Cells(ColId, row).toLongLong();
        // A failed read ends the save here, before any line is built.
        if (!janelas::passoBanco(this, {.local = QStringLiteral("Consulta Preços, AltPrecosTodas")},
                                 [&] { guardadas = PrecosSql(meios().banco.conexao()).vendas(ids); }))
            return;
    }
    Gravacao g;
    for (int row : alteradas)
    {
        const qint64 id = StringGrid->Cells(ColId, row).toLongLong();
        const Money antes = numero(StringGrid->Cells(ColVendaBanco, row));
        const Money nova = numero(StringGrid->Cells(ColVenda, row));
        const Money custo = numero(StringGrid->Cells(ColCustoImp, row));
        if (todas)
        {
            // Padded to two digits, "1" to "01", to compare equal with the ids cut from lojasRede.
            const QString propria = TFuncGerais::completaZerosEsquerda(StringGrid->Cells(ColIdLoja, row), 2);
            for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
            {
                LinhaGravacao l = linhaGravacao(id, sessao().lojasRede[i].left(2), antes, nova, custo);
                // the row's own store keeps the price the window read, so a change saved since is seen
                if (l.loja != propria)
                    l.anterior = guardadas.value(l.chave, antes);
                g.linhas << l;
            }
        }
        else
            g.linhas << linhaGravacao(id, StringGrid->Cells(ColIdLoja, row), antes, nova, custo);
        // Compared as amounts, not as text: a listed row whose two prices are equal sets no
        // default but still goes to ecommerce.
        if (antes != nova)
            g.padroes << PadraoProduto{id, nova};
        g.ecommerce << id;
    }
    // Passes the number of changed rows, not of lines: two products repriced in three stores make
    // six lines but count as 2.
    if (grava(g, int(alteradas.size())))
        Btc3->setFocus();
}
