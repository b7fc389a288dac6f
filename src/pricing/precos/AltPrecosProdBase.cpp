/*
 * Reprices one product across the stores and, if the user agrees, the products of its family.
 * Enter in the id field runs edt_IdProdEnter, where LeProduto fills the header and the family
 * fields and Btc1Click then loads one grid row per store. Btc2Click compares the typed prices with
 * the stored ones kept in a hidden-purpose column, adds the family lines and hands the whole to
 * grava. umPreco separates the two kinds of window in names, formats and the count reported, while
 * preencheLinha fills the price row. pFamilia and pTemFamilia, set by LeProduto, decide whether
 * the family is read, so that step has to come first.
 */
#include "pricing/precos/AltPrecosProdBase.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/report/Barcode.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/PrecosSql.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QToolButton>
#include <QVBoxLayout>

using namespace precos;
using CampoL = PrecosSql::CampoLoja;

namespace
{
// Both counts include the title row, so the grids show at least 12 and 6 data rows even when less
// is read.
constexpr int LinhasPrecos = 13;
constexpr int LinhasFamilia = 7;
const QString TituloLeitura = QStringLiteral("Erro Lendo Tabela");
const QString TituloProdutos = QStringLiteral("Acesso ao Banco Produtos");

QLineEdit *leitura(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(true);
    return e;
}
} // namespace

TAltPrecosProdBase::TAltPrecosProdBase(Editor editor, QWidget *parent, const janelas::MeiosJanela &m)
    : TAltPrecosBase(editor, ColunasComLoja, parent, m)
{
    edt_IdProd = new QLineEdit(this);
    setMaxLength(edt_IdProd, 8);
    setNumbersOnly(edt_IdProd);
    btn_ConsProd = janelas::botao(QStringLiteral("btn_ConsProd"), QStringLiteral("Consulta"),
                                  QStringLiteral("Consulta Produtos"), this);
    edt_DescProd = leitura(this);
    edtCat = leitura(this);
    edtDescCat = leitura(this);
    edtMarkupCad = leitura(this);
    edtMarkup = leitura(this);
    edtCustoOperacional = leitura(this);
    DOVaBarCode1 = new QLabel(this);
    DOVaBarCode1->setFixedSize(190, 70);
    StringGrid_Vinculos = new ::StringGrid(this);
    StringGrid_Vinculos->setColCount(5);
    // Four of the five columns are fixed; only the last, with the store, scrolls.
    StringGrid_Vinculos->setFixedCols(4);
    StringGrid_Vinculos->verticalHeader()->setDefaultSectionSize(22);
    TFuncGerais::DesenhaGrid(*StringGrid_Vinculos);
    lbl3 = new QLabel(QStringLiteral("Para Alterar o Preço de Venda e suas Respectivas Margens, digite o Novo Preço e "
                                     "Pressione ENTER"),
                      this);
    // Loading stays disabled until LeProduto has found a product.
    Btc1->setEnabled(false);
    montaFamilia(LinhasFamilia);
    connect(btn_ConsProd, &QToolButton::clicked, this, &TAltPrecosProdBase::btn_ConsProdClick);
    // The lambdas make the call at the moment of the click, so a version of these methods in a
    // derived window is the one that runs.
    connect(Btc1, &QPushButton::clicked, this, [this] { Btc1Click(); });
    connect(Btc2, &QPushButton::clicked, this, [this] { Btc2Click(); });
}

// Goes into the place texts of the database errors, so the two kinds of window can be told apart
// there.
QString TAltPrecosProdBase::nome() const
{
    return umPreco() ? QStringLiteral("AltPrecosIguais") : QStringLiteral("AltPrecosProd");
}

// Places the widgets for both kinds of window. `preco` is an optional extra layout between the
// product data and the grid; a null pointer leaves it out.
void TAltPrecosProdBase::montaJanela(const QString &titulo, const QString &gravar, QLayout *preco)
{
    setWindowTitle(titulo);
    resize(1200, 690);
    Btc2->setText(gravar);
    auto *principal = new QVBoxLayout(this);
    auto *topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Id Produto"), this), 0, 0);
    auto *id = new QHBoxLayout;
    id->addWidget(edt_IdProd);
    id->addWidget(btn_ConsProd);
    topo->addLayout(id, 1, 0);
    topo->addWidget(edt_DescProd, 1, 1, 1, 3);
    topo->addWidget(new QLabel(QStringLiteral("Categoria"), this), 2, 0);
    topo->addWidget(edtCat, 3, 0);
    topo->addWidget(edtDescCat, 3, 1);
    topo->addWidget(new QLabel(umPreco() ? QStringLiteral("Markup Cadastro %") : QStringLiteral("Markup Cadastro"), this),
                    0, 4);
    topo->addWidget(edtMarkupCad, 1, 4);
    topo->addWidget(new QLabel(QStringLiteral("Markup"), this), 2, 2);
    topo->addWidget(edtMarkup, 3, 2);
    topo->addWidget(new QLabel(QStringLiteral("Custo Operacional"), this), 2, 3);
    topo->addWidget(edtCustoOperacional, 3, 3);
    topo->addWidget(DOVaBarCode1, 0, 5, 4, 1);
    topo->setColumnStretch(1, 1);
    principal->addLayout(topo);
    if (preco)
        principal->addLayout(preco);
    principal->addWidget(StringGrid, 3);
    principal->addWidget(StringGrid_Vinculos, 2);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbl3, 1);
    rodape->addWidget(lbl_Aguarde);
    rodape->addWidget(Btc1);
    rodape->addWidget(Btc2);
    rodape->addWidget(Btc3);
    principal->addLayout(rodape);
    // Enter reads the product, F2 opens the look-up
    OnKeyDown(edt_IdProd, KeyEvent([this](QObject *, int &key, Qt::KeyboardModifiers) {
                  if (key == Qt::Key_Return || key == Qt::Key_Enter)
                      edt_IdProdEnter();
                  else if (key == Qt::Key_F2)
                      btn_ConsProdClick();
              }));
}

// The order must follow the column constants, because a title's index is its column. The four
// parameters are columns 3, 5, 6 and 7, whose meaning differs between the windows; column 27 holds
// the stored price and column 28 the store.
QStringList TAltPrecosProdBase::titulos(const QString &c3, const QString &c5, const QString &c6, const QString &c7) const
{
    return {QStringLiteral(" Id Prod"),   QStringLiteral("  Descrição do Produto"), QStringLiteral(" Venda"),
            c3,                           QStringLiteral(" Custo c/Imp"),           c5,
            c6,                           c7,                                       QStringLiteral(" Loja"),
            QStringLiteral(" vBC NFe"),   QStringLiteral(" RedBc Nf"),              QStringLiteral(" % ICMS Nf"),
            QStringLiteral(" Fecp Nf"),   QStringLiteral(" Qtd.Unid"),              QStringLiteral(" Vl.Icms Nf"),
            QStringLiteral(" Vl.Prod."),  QStringLiteral(" Red.Bc.Cd"),             QStringLiteral(" % Icms Cd"),
            QStringLiteral(" % Fecp Cd"), QStringLiteral(" Cst NFe"),               QStringLiteral(" Cfop Nfe"),
            QStringLiteral(" Cst Cd"),    QStringLiteral(" Cfop Cd"),               QStringLiteral(" Créd.?"),
            QStringLiteral(" UF Nfe"),    QStringLiteral(" CRT Nf"),                QStringLiteral(" Cst Pis Cd"),
            QStringLiteral(" Venda"),     QStringLiteral(" Loja")};
}

void TAltPrecosProdBase::montaFamilia(int linhas)
{
    // Clearing comes first and the titles are written again after it, so the method serves both to
    // empty the family grid and to size it for a new list.
    TFuncGerais::LimpaGrid(*StringGrid_Vinculos, linhas);
    const QStringList t = {QStringLiteral(" Id"), QStringLiteral(" Produto"), QStringLiteral(" Família"),
                           QStringLiteral(" Venda"), QStringLiteral(" Loja")};
    const int larguras[] = {80, 300, 70, 90, 220};
    for (int c = 0; c < 5; ++c)
    {
        StringGrid_Vinculos->setCells(c, 0, t[c]);
        StringGrid_Vinculos->setColWidth(c, larguras[c]);
    }
}

// Adds to a row the tax columns, the stored price and the store. The stored price and store id are
// not just for display: Btc2Click reads both back from the grid when it builds the lines to write.
void TAltPrecosProdBase::fiscaisDaLoja(int row, const QStringList &v)
{
    fiscais(row, v);
    StringGrid->setCells(ColVendaBanco, row, catalog::leitura::curtoDoBanco(v.value(CampoL::LVenda)));
    StringGrid->setCells(ColIdLoja, row, v.value(CampoL::LIdLoja));
    EntradaLoja loja;
    if (buscaLoja(sessao().lojasRede, v.value(CampoL::LIdLoja), loja))
    {
        p_Loja = loja.codigo;
        p_NomeLoja = loja.nome;
        pPublic_cUF = loja.uf;
    }
    StringGrid->setCells(ColLoja, row, p_NomeLoja);
}

// Only copies the choice into the two fields. The product is read when Enter is pressed in the id
// field, and an id that is not positive leaves the fields untouched.
void TAltPrecosProdBase::btn_ConsProdClick()
{
    const ProdutoConsultado p = consultaProduto(this, meios());
    if (p.id > 0)
    {
        edt_IdProd->setText(QString::number(p.id));
        edt_DescProd->setText(p.descricao);
    }
}

// The rows of the previous product and the typing state are dropped before anything is read. With
// PublicLinha at 0 and PublicEntrada true, the next price typed starts afresh in a newly entered
// row.
void TAltPrecosProdBase::edt_IdProdEnter()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasPrecos);
    PublicLinha = 0;
    PublicEntrada = true;
    LeProduto();
    Btc1Click();
}

void TAltPrecosProdBase::LeProduto()
{
    // Other characters are dropped before the conversion, so the number comes from the digits
    // alone.
    const QString digitos = So_Numeros(edt_IdProd->text());
    const qint64 id = digitos.toLongLong();
    if (digitos.isEmpty())
        Mensagem(QStringLiteral("Informe o Id do Produto"), TituloProdutos);
    else
    {
        // Cleared before the read, so a failure does not leave the former product's description
        // beside the new id.
        edt_DescProd->clear();
        lbl_Aguarde->setVisible(true);
        QStringList p;
        // Separates a read that failed from one that found nothing: only the second, with lido
        // true and p empty, gets the "not registered" message further down.
        bool lido = false;
        if (!janelas::conecta(this))
            Mensagem(janelas::ProblemaConexao,
                     janelas::TituloConexaoBanco);
        else
            lido = janelas::passoBanco(this, janelas::semConexao(QStringLiteral("Le Produto, ") + nome()),
                                       [&] { p = PrecosSql(meios().banco.conexao()).produto(id); });
        lbl_Aguarde->setVisible(false);
        if (lido && !p.isEmpty())
        {
            using P = PrecosSql::CampoProduto;
            edt_DescProd->setText(p.value(P::PDescricao));
            // Kept for later: Btc1Click looks at pTemFamilia to decide on the family, and
            // carregaFamilia searches by pFamilia.
            pFamilia = p.value(P::PFamilia);
            pTemFamilia = p.value(P::PGrupoFamilia);
            edtCat->setText(p.value(P::PCategoria));
            edtMarkupCad->setText(br::formatMoney(numero(p.value(P::PMarkup))));
            edtDescCat->setText(p.value(P::PDescCategoria));
            edtMarkup->setText(br::formatMoney(numero(p.value(P::PMarkupCategoria))));
            // The operating cost is taken over only in the per-product window; the one-price
            // window leaves its field empty.
            if (!umPreco())
            {
                pCustoOperacional = numero(p.value(P::PCustoPer));
                edtCustoOperacional->setText(br::formatMoney(pCustoOperacional) + QStringLiteral(" %"));
            }
            // The first character of the stored code is left out: a text of 14 characters gives
            // the 13 of an EAN-13. With one character or none there is nothing to draw, and the
            // null image clears the barcode of the former product.
            const QString ean = p.value(P::PEan);
            const QImage imagem = ean.size() > 1 ? report::barcodeImage(report::BarcodeType::Ean13, ean.mid(1),
                                                                        DOVaBarCode1->size())
                                                 : QImage();
            DOVaBarCode1->setPixmap(QPixmap::fromImage(imagem));
            // Enabled before the focus call, as a disabled button cannot take the focus.
            Btc1->setEnabled(true);
            Btc2->setEnabled(true);
            Btc1->setFocus();
        }
        else
        {
            // Without a product there is no family either; emptying both keeps a later load from
            // bringing in the relatives of the previous one.
            pFamilia.clear();
            pTemFamilia.clear();
            if (lido)
                Mensagem(QStringLiteral("Produto não Cadastrado"), TituloProdutos);
            Btc1->setEnabled(false);
            Btc2->setEnabled(false);
            edt_IdProd->setFocus();
        }
    }
    // offer and buy-X-take-Y warnings; a failure here only leaves them out
    if (!janelas::conecta(this))
        return;
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    QStringList oferta;
    bool pagueLeve = false;
    // This step neither warns nor disconnects on failure, because the product data is already on
    // screen and the warnings are extra.
    if (!janelas::passoBanco(
            this, {.local = QStringLiteral("BuscaBanco em DataModulo1"), .desconecta = false, .avisa = false},
            [&]
            {
                PrecosSql dados(TFormBase::meios().banco.conexao());
                oferta = dados.oferta(id, hoje);
                pagueLeve = dados.pagueLeve(id, hoje);
            }))
        return;
    // The two checks are independent, so a product in an offer and in a promotion gives two
    // messages in turn.
    if (!oferta.isEmpty())
        Mensagem(QStringLiteral("Produto na Oferta ") + oferta.value(0) + QStringLiteral(" R$ ") +
                 catalog::leitura::curtoDoBanco(oferta.value(1)));
    if (pagueLeve)
        Mensagem(QStringLiteral("Produto na Promoção Pague X e Leve y"));
}

// Loads the product's prices, one row per store, then the family if there is one. The family grid
// is emptied first, so its rows never belong to another product when Btc2Click reads them.
void TAltPrecosProdBase::Btc1Click()
{
    if (edt_IdProd->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Produto, por gentileza"), QStringLiteral("Consulta Produtos p/Loja"));
        return;
    }
    montaFamilia(LinhasFamilia);
    lbl_Aguarde->setVisible(true);
    if (!janelas::conecta(this))
    {
        lbl_Aguarde->setVisible(false);
        janelas::falhou(this,
                        {.local = QStringLiteral("Open Query"),
                         .texto = QStringLiteral("Erro Conexão c/ Banco, Cheque Internet, tente Novamente"),
                         .titulo = TituloLeitura,
                         .desconecta = false},
                        QStringLiteral("Conexão com Banco, SELECT ") + nome());
        return;
    }
    const qint64 id = So_Numeros(edt_IdProd->text()).toLongLong();
    QList<QStringList> lojas;
    if (!janelas::passoBanco(
            this,
            {.local = QStringLiteral("Open Query, ") + nome(),
             .texto = QStringLiteral("Erro de Leitura. Cheque a Internet/Firewall, por Favor, Tente Novamente"),
             .titulo = TituloLeitura,
             .depois = [this] { lbl_Aguarde->setVisible(false); }},
            [&] { lojas = PrecosSql(meios().banco.conexao()).lojasDoProduto(id); }))
        return;
    // One row per store plus the titles, but never under the minimum: 5 stores keep 13 rows, 15
    // stores need 16. The unused rows have no id and so are skipped when the changes are gathered.
    StringGrid->setRowCount(qMax(LinhasPrecos, int(lojas.size()) + 1));
    for (int i = 0; i < lojas.size(); ++i)
    {
        preencheLinha(i + 1, lojas[i]);
        // Overwritten at each turn, so after the loop these hold the cost and price of the last
        // store in the list.
        m_ultimoCustoImp = numero(lojas[i].value(CampoL::LCustImpo));
        m_ultimaVenda = numero(lojas[i].value(CampoL::LVenda));
    }
    // The flag comes from LeProduto, read as text from the product's record.
    if (pTemFamilia == u"1")
        carregaFamilia();
    // The prices are in, so loading is closed; LeProduto opens it again when it next finds a
    // product.
    Btc1->setEnabled(false);
    StringGrid->setEnabled(true);
    lbl_Aguarde->setVisible(false);
    StringGrid->setFocus();
}

// Fills the family grid, one row per related product and store, in the form Btc2Click expects: id
// in column 0, the "Sim" or "Não" mark in column 2, price in column 3 and the store in column 4. A
// failed read leaves the grid as Btc1Click emptied it.
void TAltPrecosProdBase::carregaFamilia()
{
    QList<QStringList> familia;
    if (!janelas::passoBanco(
            this,
            {.local = QStringLiteral("Open Query Família, ") + nome(),
             .texto = QStringLiteral("Erro de Leitura. Cheque a Internet/Firewall, por Favor. Tente Novamente"),
             .titulo = TituloLeitura},
            [&] { familia = PrecosSql(meios().banco.conexao()).familia(pFamilia); }))
        return;
    // Sized like the price grid: 4 lines keep the 7 rows, 10 lines need 11.
    montaFamilia(qMax(LinhasFamilia, int(familia.size()) + 1));
    for (int i = 0; i < familia.size(); ++i)
    {
        const QStringList &f = familia[i];
        EntradaLoja loja;
        buscaLoja(sessao().lojasRede, f.value(4), loja);
        // The code is preferably written as the store list has it, so "1" can become "01",
        // provided both are the same number; otherwise the code read is kept. The form matters
        // because Btc2Click compares the first two characters of this cell with the store of the
        // repriced line.
        const QString codigo = loja.codigo.isEmpty() || loja.codigo.toInt() != f.value(4).toInt()
                                   ? f.value(4)
                                   : loja.codigo;
        if (!loja.nome.isEmpty())
            p_NomeLoja = loja.nome;
        StringGrid_Vinculos->setRows(
            i + 1, {f.value(0), f.value(1), f.value(3) == u"1" ? QStringLiteral("Sim") : QStringLiteral("Não"),
                    umPreco() ? br::formatMoney(numero(f.value(5))) : catalog::leitura::curtoDoBanco(f.value(5)),
                    codigo + u' ' + p_NomeLoja});
    }
}

// Gathers the changed rows and, after a second question, the matching family rows into one record,
// which grava writes. Nothing is sent when the user declines or when no price differs from the
// stored one.
void TAltPrecosProdBase::Btc2Click()
{
    if (!Confirma(QStringLiteral("Podemos Gravar os Preços ?")))
        return;
    const QList<int> alteradas = linhasAlteradas(ColVendaBanco);
    if (alteradas.isEmpty())
    {
        Mensagem(NenhumAlterado, TituloAlteracao);
        return;
    }
    bool comFamilia = false;
    // An empty first id means that no family was loaded, and then the question is not asked.
    if (!StringGrid_Vinculos->Cells(0, 1).trimmed().isEmpty())
        comFamilia = Confirma(QStringLiteral("Existe Família Vinculada, atualizada Todos os Vinculados ?"));
    Gravacao g;
    for (int row : alteradas)
    {
        const qint64 id = StringGrid->Cells(ColId, row).toLongLong();
        const LinhaGravacao l = linhaGravacao(id, StringGrid->Cells(ColIdLoja, row),
                                              numero(StringGrid->Cells(ColVendaBanco, row)),
                                              numero(StringGrid->Cells(ColVenda, row)),
                                              numero(StringGrid->Cells(ColCustoImp, row)));
        g.linhas << l;
        if (!comFamilia)
            continue;
        // A family row gets a line when it is marked "Sim" and its store is that of the changed
        // row. If product 10 goes from 5,00 to 6,00 in store 02, product 11 in store 02 gets a
        // line with its own old price and 6,00 as the new one; its row for store 01 is passed
        // over, unless product 10 also changed there.
        for (int f = 1; f < StringGrid_Vinculos->RowCount(); ++f)
        {
            const QString idFamilia = StringGrid_Vinculos->Cells(0, f).trimmed();
            // the repriced product has its own row already
            if (idFamilia.isEmpty() || idFamilia.toLongLong() == id || StringGrid_Vinculos->Cells(2, f) != u"Sim" ||
                StringGrid_Vinculos->Cells(4, f).left(2) != l.loja)
                continue;
            // The old price is the relative's own, while the new price and the cost with taxes
            // come from the repriced product.
            g.linhas << linhaGravacao(idFamilia.toLongLong(), l.loja, numero(StringGrid_Vinculos->Cells(3, f)), l.nova,
                                      l.custoImp);
        }
    }
    // Taken after the family lines are in, so their products are covered too.
    g.padroes = padroesDistintos(g.linhas);
    for (const LinhaGravacao &l : g.linhas)
        g.ecommerce << l.produto;
    // The one-price window reports the number of lines, the other the number of entries left by
    // padroesDistintos. The follow-up runs only when grava returns true, so after a failure the
    // typed prices stay in the grid.
    if (grava(g, umPreco() ? int(g.linhas.size()) : int(g.padroes.size())))
        depoisDeGravar();
}

void TAltPrecosProdBase::depoisDeGravar()
{
    // Puts the cursor back in the id field, ready for the next product.
    edt_IdProd->setFocus();
}
