#include "purchasing/pedidos/PedidoBase.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/compradores/CompradoresSql.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"
#include "purchasing/pedidos/PedidoBaseComum.h"
#include "purchasing/sugestao/Sugestao.h"

#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <memory>

// The order's lines: those the item entry adds by product line or one by one, the copy-back into the order
// grid, the total and the removal of a line.

namespace
{
const QString FormatoValor = QStringLiteral("###,###,##0.00");
const QString TituloAcesso = QStringLiteral("Acesso ao Banco de Dados");
const QString ProblemasConexao = QStringLiteral("Problemas de Conexão c/Banco");
const QString TituloExclusaoItem = QStringLiteral("Exclusão de Itens na Grade");

// Entry-window column of each order-grid column (plain entry, distribution variant); -1 none.
struct Mapa
{
    int pedido, entrada, variante;
};
const Mapa Colunas[] = {{1, 0, 0},   {2, 1, 1},   {3, 2, 2},   {4, 5, 5},   {5, 10, 10},  {6, 11, 12},
                        {7, 9, 9},   {8, 12, 13}, {9, 6, 6},   {10, 15, 16}, {11, 4, 4},  {12, 3, 3},
                        {0, 13, 14}, {13, 13, 14}, {14, 14, 15}, {16, -1, 11}};
} // namespace

bool TPedidoBase::carregaLinhas()
{
    QList<purchasing::ItemLista> linhas;
    if (!lido(
            [&] {
                linhas =
                    purchasing::CompradoresSql(meios().banco.conexao()).linhasDoComprador(m_comprador.toLongLong());
            },
            QStringLiteral("GruposItens")))
        return false;
    cb_GrupoProdutos->clear();
    for (const purchasing::ItemLista &l : linhas)
        cb_GrupoProdutos->addItem(l.id + QStringLiteral(" | ") + l.descricao);
    return true;
}

void TPedidoBase::Btc_LinhaClick()
{
    if (cb_GrupoProdutos->currentText().trimmed().size() < 2 || cb_GrupoProdutos->currentIndex() < 0)
    {
        Mensagem(m_tipo == Tipo::Novo ? QStringLiteral("Informe a Linha de Produtos")
                                      : QStringLiteral("Informe o Grupo de Produtos"),
                 QStringLiteral("Seleção de Itens por Grupo"));
        return;
    }
    lbl_Recalculando->show();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    adiciona(true);
    lbl_Recalculando->hide();
}

void TPedidoBase::Btc_AvulsoClick()
{
    adiciona(false);
}

bool TPedidoBase::preparaLinha(QList<QStringList> &registros)
{
    const qint64 linha = cb_GrupoProdutos->currentText().section(u'|', 0, 0).trimmed().toLongLong();
    const int dias = pedidobase::inteiro(edt_DiasGiro->text());
    const int giro = pedidobase::inteiro(edt_ComprasDias->text());
    const int prazo = pedidobase::inteiro(edt_PrazoEntrega->text());
    const int tipo = cb_TipoSugestao->currentIndex();
    const int loja = m_loja.toInt();
    QList<purchasing::ProdutoDaLinha> produtos;
    QList<purchasing::VendaDaLinha> vendas;
    const purchasing::JanelaEstatistica janela = purchasing::janelaEstatistica(dias, relogio::hoje());
    if (!lido([&] { produtos = sql().produtosDaLinha(linha, loja); }, QStringLiteral("Grupo1")))
        return false;
    registros.clear();
    registros.reserve(produtos.size());
    // dates and prices repeat across a line's rows: each text converted once
    QHash<QString, QString> datas, precos;
    auto data = [&datas](const QString &t) {
        auto i = datas.constFind(t);
        return i != datas.cend() ? *i : *datas.insert(t, dataTela(t));
    };
    auto preco = [&precos](const QString &t) {
        auto i = precos.constFind(t);
        return i != precos.cend() ? *i : *precos.insert(t, br::formatMoney(TFuncGerais::moneyOf(t)));
    };
    for (const purchasing::ProdutoDaLinha &p : produtos)
    {
        if (p.loja.isEmpty())
            continue; // a product without a row in any store cannot be ordered
        const Money caixa = TFuncGerais::moneyOf(p.qtdCaixa);
        const Money b = caixa.isZero() ? Money(1) : caixa;
        const Money estoque = TFuncGerais::moneyOf(p.estoque);
        Money cx = estoque / b;
        if (cx.raw() % 10000 != 0)
            cx = purchasing::trunca2(cx);
        QStringList r(17);
        r[0] = p.loja;
        r[1] = p.produto;
        r[2] = p.descricao + u' ' + p.unidade + QStringLiteral(" c/ ") +
               (caixa.isZero() ? QStringLiteral("1") : purchasing::textoCurtoVirgula(caixa));
        r[3] = data(p.ultCompra);
        r[4] = data(p.ultVenda);
        r[5] = purchasing::textoCurtoVirgula(caixa);
        r[6] = purchasing::textoCurtoVirgula(cx);
        r[7] = preco(p.venda);
        r[8] = preco(p.custo);
        r[15] = purchasing::textoCurtoVirgula(estoque);
        r[16] = purchasing::textoCurtoVirgula(caixa);
        registros << r;
    }
    if (registros.isEmpty())
        return false;
    if (!lido([&] { vendas = sql().vendasDaLinha(linha, janela.inicio, janela.fim, loja); }, QStringLiteral("Grupo2")))
        return false;
    // the first record of each store and product
    QHash<QString, int> indice;
    for (int i = int(registros.size()) - 1; i >= 0; --i)
        indice.insert(registros[i][0] + u'|' + registros[i][1], i);
    for (const purchasing::VendaDaLinha &v : vendas)
    {
        const auto achado = indice.constFind(v.loja + u'|' + v.produto);
        if (achado == indice.cend())
            continue;
        QStringList &r = registros[*achado];
        {
            const purchasing::Sugestao s =
                purchasing::sugere(Money::fromString(v.total).value_or(Money()), dias, giro, prazo, tipo,
                                   TFuncGerais::moneyOf(r[15]), TFuncGerais::moneyOf(r[16]));
            r[13] = br::formatFloat(FormatoValor, s.diasEstoque);
            r[14] = br::formatFloat(FormatoValor, s.media);
            r[10] = br::formatFloat(FormatoValor, s.caixas);
            r[11] = br::formatFloat(FormatoValor, s.unidades);
        }
    }
    return true;
}

int TPedidoBase::linhaDe(const QString &loja, const QString &produto) const
{
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        if (Grid_Item->Cells(1, r) == loja && Grid_Item->Cells(2, r) == produto && !produto.isEmpty())
            return r;
    return -1;
}

QList<QStringList> TPedidoBase::linhasDaEntrada(const QList<QStringList> &registros, bool variante) const
{
    QHash<QString, int> noPedido;
    for (int r = Grid_Item->RowCount() - 1; r >= 1; --r)
        if (!Grid_Item->Cells(2, r).isEmpty())
            noPedido.insert(Grid_Item->Cells(1, r) + u'|' + Grid_Item->Cells(2, r), r);
    // the entry's columns: the distribution variant has two more
    const int colunas = variante ? 19 : 17;
    const int unidades = variante ? 12 : 11;
    const int total = variante ? 13 : 12;
    QList<QStringList> linhas;
    linhas.reserve(registros.size());
    for (const QStringList &p : registros)
    {
        QStringList c(colunas);
        const QString loja = textoLoja(p[0]);
        c[0] = loja;
        for (int k : {1, 2, 3, 4, 5, 6, 7, 8})
            c[k] = p[k];
        const int existente = noPedido.value(loja + u'|' + p[1], -1);
        if (existente > 0)
        {
            c[9] = Grid_Item->Cells(7, existente);
            c[10] = Grid_Item->Cells(5, existente);
            c[unidades] = Grid_Item->Cells(6, existente);
            c[total] = Grid_Item->Cells(8, existente);
            if (variante && m_tipo == Tipo::Novo)
                c[11] = Grid_Item->Cells(16, existente);
        }
        else
        {
            c[9] = p[9];
            c[10] = p[10];
            c[unidades] = p[11];
            c[total] = p[12];
        }
        c[variante ? 14 : 13] = p[13];
        c[variante ? 15 : 14] = p[14];
        c[variante ? 16 : 15] = p[15];
        c[variante ? 17 : 16] = p[16];
        linhas << c;
    }
    return linhas;
}

void TPedidoBase::adiciona(bool grupo)
{
    // the alteration has no distribution entry: lines it adds carry no distribution boxes
    const bool variante = m_tipo == Tipo::Novo && cb_TipoEntrega->currentIndex() == 2;
    QList<QStringList> registros;
    if (grupo && !preparaLinha(registros))
    {
        lbl_Recalculando->hide();
        Mensagem(ProblemasConexao, TituloAcesso);
        return;
    }
    EntradaPedido entrada{.par = grupo ? QStringLiteral("Grupo") : QStringLiteral("Avulso"),
                          .loja = m_loja,
                          .dias = pedidobase::inteiro(edt_DiasGiro->text()),
                          .diasGiro = pedidobase::inteiro(edt_ComprasDias->text()),
                          .prazoEntrega = pedidobase::inteiro(edt_PrazoEntrega->text()),
                          .sugestao = cb_TipoSugestao->currentIndex(),
                          .totalPedido = Money(),
                          .cnpj = TFuncGerais::mascaraCNPJ(edt_Cnpj->text()),
                          .razaoSocial = edt_Razao->text(),
                          .endereco = edt_Endereco->text(),
                          .tipoEntrega = tipoEntregaTexto(),
                          .obs1 = edt_Observacao->text(),
                          .obs2 = edt_Observacao2->text()};
    notasDaEntrada(entrada);
    if (grupo)
        entrada.linhas = linhasDaEntrada(registros, variante);
    std::unique_ptr<TfrmDigitaPedido> w(variante ? new TfrmDigitaPedido2(entrada, this, m_faces)
                                                 : new TfrmDigitaPedido(entrada, this, m_faces));
    lbl_Recalculando->hide();
    ui::execModal(w.get());
    copiaRetorno(*w, variante);
}

void TPedidoBase::copiaRetorno(TfrmDigitaPedido &w, bool variante)
{
    if (w.IgnoraRetorno)
        return;
    const ::StringGrid *g = w.StringGrid;
    const bool novo = m_tipo == Tipo::Novo;
    for (int r = 1; r < g->RowCount(); ++r)
    {
        const Money custo = TFuncGerais::moneyOf(g->Cells(9, r));
        bool entra;
        if (variante)
            entra = TFuncGerais::moneyOf(g->Cells(10, r)) + TFuncGerais::moneyOf(g->Cells(11, r)) > Money() &&
                    custo > Money();
        else if (novo)
            entra = TFuncGerais::moneyOf(g->Cells(11, r)) > Money() && custo > Money();
        else
            entra = TFuncGerais::moneyOf(g->Cells(10, r)) > Money() && custo > Money();
        if (!entra)
            continue;
        int alvo = linhaDe(g->Cells(0, r), g->Cells(1, r));
        const bool achou = alvo > 0;
        if (!achou)
            for (int k = 1; k < Grid_Item->RowCount() && alvo < 0; ++k)
                if (Grid_Item->Cells(3, k).trimmed().isEmpty())
                    alvo = k;
        if (alvo < 0)
        {
            alvo = Grid_Item->RowCount();
            Grid_Item->setRowCount(alvo + 1);
            Grid_Item->setRowHeight(alvo, 22);
        }
        for (const Mapa &m : Colunas)
        {
            const int origem = variante ? m.variante : m.entrada;
            if (origem < 0 || (m.pedido == 16 && !novo))
                continue;
            Grid_Item->setCells(m.pedido, alvo, g->Cells(origem, r));
        }
        if (!novo && !achou)
        {
            Grid_Item->setCells(15, alvo, {});
            Grid_Item->setCells(16, alvo, QStringLiteral("I"));
        }
    }
    const int chave = colOrdem();
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        if (!Grid_Item->Cells(2, r).trimmed().isEmpty())
            Grid_Item->setCells(chave, r, Grid_Item->Cells(3, r) + Grid_Item->Cells(1, r));
    TFuncGerais::SortStringGrid(*Grid_Item, chave, false);
    Totaliza();
}

Money TPedidoBase::Totaliza()
{
    Money soma;
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        if (!Grid_Item->Cells(3, r).trimmed().isEmpty())
            soma += purchasing::trunca2(TFuncGerais::moneyOf(Grid_Item->Cells(6, r)) *
                                        TFuncGerais::moneyOf(Grid_Item->Cells(7, r)));
    edt_TotalNota->setText(br::formatFloat(pedidobase::FormatoTotal, soma));
    return soma;
}

void TPedidoBase::removeLinhaGrade(int row)
{
    const int n = Grid_Item->RowCount();
    for (int r = row; r < n - 1; ++r)
        Grid_Item->setRows(r, Grid_Item->Rows(r + 1));
    Grid_Item->setRowCount(n - 1);
}

bool TPedidoBase::removeGuardada(qint64, const QString &)
{
    return true;
}

void TPedidoBase::Grid_ItemDblClick(int row)
{
    if (row < 1 || row >= Grid_Item->RowCount() || So_Numeros(Grid_Item->Cells(2, row)).toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Selecione um Item Válido"), TituloExclusaoItem);
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Item ?")))
        return;
    const bool guardada = m_tipo != Tipo::Novo && !Grid_Item->Cells(15, row).trimmed().isEmpty();
    const QStringList antes = Grid_Item->Rows(row);
    const int linhas = Grid_Item->RowCount();
    removeLinhaGrade(row);
    const Money total = Totaliza();
    if (!guardada)
        return;
    if (!removeGuardada(antes.value(15).trimmed().toLongLong(),
                        purchasing::numeroServidor(br::formatFloat(pedidobase::FormatoTotal, total))))
    {
        // the row goes back where it was
        Grid_Item->setRowCount(linhas);
        for (int r = linhas - 1; r > row; --r)
            Grid_Item->setRows(r, Grid_Item->Rows(r - 1));
        Grid_Item->setRows(row, antes);
        Totaliza();
        return;
    }
    Mensagem(QStringLiteral("Item Excluído do Pedido"), TituloExclusaoItem);
}
