/*
 * Runs the window that edits the items of a kit or composite, either in the caller's grid alone
 * or, when m_tabela is set, in the database as well. An id, typed or picked, goes through
 * idDigitado: duplicate check, composition check, look-up by ChecaProduto, display by Mostra. The
 * quantity then gives the line's weight and cost, and btnSalvarClick validates, writes and copies
 * the boxes into a grid row. Steps share m_carregado (the boxes hold a looked-up item),
 * Public_Chave (the current grid row), and pPesoLiq and pCustoComposto (unit weight and cost), so
 * the look-up must come before the calculation and the save.
 */
#include "catalog/kits/frm_KitComposto.h"

#include "catalog/kits/dados/KitsSql.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/Meios.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QToolButton>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const QString FormatoQtde = QStringLiteral("###,###,###0.00000");
const QString FormatoPeso = QStringLiteral("###,###,###0.0000");
const QString FormatoCusto = QStringLiteral("###,###,###0.000");
const QString TituloVerificaId = QStringLiteral("Verificação Id");
const QString TituloCadastro = QStringLiteral("Cadastro de Produtos");
const QString TituloInclusaoItem = QStringLiteral("Inclusão de Item no Kit/Composto");
// The leading "ERR" is part of the contract: idDigitado tells a failed look-up from a product by
// that prefix, while a product's text begins with a bar.
const QString NaoEncontrado = QStringLiteral("ERR Produto Não Encontrado");
const QString LocalExec = QStringLiteral("QueryExec, KitCompostoAlt");
const QString TituloKitCompostoAlt = QStringLiteral("Kit / Compostos");

// Turns a type code into its caption by using it as an index: "3" gives "3-Kit". A code that is
// not a number or falls outside 0 to 4 returns the text passed as the current one, so the box
// keeps what it shows.
QString textoTipo(const QString &tipo, const QString &atual)
{
    // Position and leading digit must agree, because escreveLinha and gravaItem cut the caption
    // back to its first character to recover the code.
    static const QStringList tipos{QStringLiteral("0-Produto Normal"), QStringLiteral("1-Recarga"),
                                   QStringLiteral("2-Medicamentos"), QStringLiteral("3-Kit"),
                                   QStringLiteral("4-Compostos")};
    bool ok = false;
    const int n = tipo.trimmed().toInt(&ok);
    return ok && n >= 0 && n < tipos.size() ? tipos[n] : atual;
}

QLineEdit *caixaKitComposto(QWidget *parent, bool leitura = true)
{
    auto *e = new QLineEdit(parent);
    e->setReadOnly(leitura);
    if (leitura)
        e->setFocusPolicy(Qt::NoFocus);  // shown, never typed into
    return e;
}
} // namespace

// m_tabela is set in the initializer list because setupUi already reads it for the quantity
// length, the hint text and the column layout.
TfrmKitComposto::TfrmKitComposto(QWidget *parent, const janelas::Meios &m, const ProdutoDoKit &produto,
                                 kits::Editor editor)
    : TCrudPadraoGrid(parent, m), m_tabela(editor == kits::Editor::Tabela), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(edt_Id, &TfrmKitComposto::edt_IdKeyPress);
    OnKeyDown(edt_Id, &TfrmKitComposto::edt_IdKeyUp);
    OnKeyPress(edt_Quantidade, &TfrmKitComposto::edt_QuantidadeKeyPress);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmKitComposto::btnConsultaClick);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmKitComposto::StringGridClick);
    // textEdited fires for the user's typing and not for setText, so filling the box from the grid
    // or the look-up leaves the flag alone, while one typed character makes the loaded item stale.
    connect(edt_Id, &QLineEdit::textEdited, this, [this] { m_carregado = false; });
    Public_Nivel = produto.nivel;
    lblGanhoPerda->setText(produto.rotuloPerda);
    edtTipoGanhoPerda->setText(produto.tipoPerda);
    edtGanhoPerda->setText(produto.percentualPerda);
    lbl_DescProd->setText(produto.descricao);
    edt_TipoComposicao->setText(produto.composicao);
    edt_TipoChamada->setText(produto.chamada);
    forms::nomeia(this, m_tabela ? QStringLiteral("TfrmKitCompostoAlt") : QStringLiteral("TfrmKitComposto"));
    // The grid editor ends here and lbl_idProd stays null for it. Code that reads that label must
    // first be sure that m_tabela is set, as idAceito and gravaItem are by returning early.
    if (!m_tabela)
    {
        setObjectName(QStringLiteral("frmKitComposto"));
        setWindowTitle(QStringLiteral(" Manutenção Kit / Compostos: Produtos Novos - Inclusão"));
        return;
    }
    setObjectName(QStringLiteral("frmKitCompostoAlt"));
    setWindowTitle(QStringLiteral(" Manutenção de Kit / Compostos"));
    lbl_idProd = new QLabel(produto.id, this);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Cód.Produto:"), this));
    linha->addWidget(lbl_idProd);
    linha->addStretch();
    layoutPrincipal()->insertLayout(1, linha);
}

TfrmKitComposto::~TfrmKitComposto() = default;

// Builds the boxes, the totals line and the grid in the order they are stacked. The captions and
// texts that depend on the product are filled by the constructor afterwards.
void TfrmKitComposto::setupUi()
{
    resize(1020, 640);
    btnEditar->setVisible(false);
    lbl12->setVisible(false);

    lbl_DescProd = new QLabel(this);
    QFont negrito = lbl_DescProd->font();
    negrito.setBold(true);
    negrito.setPointSize(negrito.pointSize() + 2);
    lbl_DescProd->setFont(negrito);
    layoutPrincipal()->addWidget(lbl_DescProd);

    auto *campos = new QGridLayout;
    edt_Id = new QLineEdit(this);
    setNumbersOnly(edt_Id);
    setMaxLength(edt_Id, 8);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    edt_descricao = caixaKitComposto(this);
    edt_Quantidade = new QLineEdit(this);
    setMaxLength(edt_Quantidade, m_tabela ? 12 : 6);
    edt_nivel = caixaKitComposto(this);
    edt_Tipo = caixaKitComposto(this);
    edt_TipoComposicao = caixaKitComposto(this);
    edtPesoCad = caixaKitComposto(this);
    edt_PesoCad1 = caixaKitComposto(this);
    edtPeso = caixaKitComposto(this);
    edt_CustoCad = caixaKitComposto(this);
    edt_Custo = caixaKitComposto(this);
    edtUnidCad = caixaKitComposto(this);
    edtQtdCad = caixaKitComposto(this);
    lblPesoCad = rotulo(QStringLiteral("Peso Cadastro"), this);
    lblPesoCad1 = rotulo(QStringLiteral("Peso Cadastro"), this);

    auto poe = [&](QWidget *rot, QWidget *w, int linha, int coluna, int span = 1) {
        campos->addWidget(rot, linha * 2, coluna, 1, span);
        campos->addWidget(w, linha * 2 + 1, coluna, 1, span);
    };
    auto *idLinha = new QWidget(this);
    auto *idLayout = new QHBoxLayout(idLinha);
    idLayout->setContentsMargins(0, 0, 0, 0);
    idLayout->addWidget(edt_Id);
    idLayout->addWidget(btnConsulta);
    poe(rotulo(QStringLiteral("Id_Produto:"), this), idLinha, 0, 0);
    poe(rotulo(QStringLiteral("Descrição:"), this), edt_descricao, 0, 1, 3);
    poe(rotulo(QStringLiteral("Quantidade:"), this), edt_Quantidade, 0, 4);
    poe(rotulo(QStringLiteral("Nível Produto:"), this), edt_nivel, 1, 0);
    poe(rotulo(QStringLiteral("Tipo:"), this), edt_Tipo, 1, 1);
    poe(rotulo(QStringLiteral("Tipo de Composição:"), this), edt_TipoComposicao, 1, 2);
    poe(rotulo(QStringLiteral("Und.Cadastro"), this), edtUnidCad, 1, 3);
    poe(rotulo(QStringLiteral("Quantidade na Unidade do Cadastro:"), this), edtQtdCad, 1, 4);
    poe(lblPesoCad, edtPesoCad, 2, 0);
    poe(lblPesoCad1, edt_PesoCad1, 2, 1);
    poe(rotulo(QStringLiteral("Peso em KG"), this), edtPeso, 2, 2);
    poe(rotulo(QStringLiteral("Custo Cadastro"), this), edt_CustoCad, 2, 3);
    poe(rotulo(QStringLiteral("Custo"), this), edt_Custo, 2, 4);
    for (int c = 0; c < 5; ++c)
        campos->setColumnStretch(c, 1);
    layoutPrincipal()->addLayout(campos);
    // the item's id and quantity are typed; what the id brings is shown read-only and never locked
    const auto mostrado = [](QLineEdit *e) { return CampoCrud{.widget = e, .repousa = false}; };
    // edt_CustoCad, edt_Custo and edt_PesoCad1 are not in this list; Mostra is what sets or clears
    // them when an item is loaded.
    defineCampos({{.widget = edt_Id},
                  {.widget = btnConsulta, .limpa = false},
                  mostrado(edt_descricao),
                  {.widget = edt_Quantidade},
                  mostrado(edt_nivel),
                  mostrado(edt_Tipo),
                  mostrado(edtPeso),
                  mostrado(edtPesoCad),
                  mostrado(edtUnidCad),
                  mostrado(edtQtdCad)});

    lblPErcentual = new QLabel(QStringLiteral("em % Relativo a Qtd.Cadastro e respectiva unidade, 0,5 = 50%. Se 100 gr "
                                              "seria 50 Gr na receita"),
                               this);
    layoutPrincipal()->addWidget(lblPErcentual);

    auto *totais = new QHBoxLayout;
    lblTotais = new QLabel(QStringLiteral("Totais em Peso (KG)"), this);
    lblTotais->setFont(negrito);
    lblGanhoPerda = new QLabel(this);
    lblTotal = new QLabel(QStringLiteral("Total"), this);
    lblRendimento = new QLabel(QStringLiteral("Rendimento"), this);
    edtPesoTot = caixaKitComposto(this);
    edtFinal = caixaKitComposto(this);
    totais->addWidget(lblTotais);
    totais->addWidget(lblGanhoPerda);
    totais->addStretch();
    totais->addWidget(lblTotal);
    totais->addWidget(edtPesoTot);
    totais->addWidget(lblRendimento);
    totais->addWidget(edtFinal);
    layoutPrincipal()->addLayout(totais);

    Label1 = new QLabel(m_tabela ? QStringLiteral("Para Excluir um Item, Selecione esse item navegando sobre a Grade e "
                                                  "depois Pressione Altera")
                                 : QStringLiteral("Para Excluir um Item, Selecione esse item navegando sobre a Grade e "
                                                  "depois Pressione Altera ou Exclui"),
                        this);
    layoutPrincipal()->addWidget(Label1);
    layoutPrincipal()->addWidget(StringGrid, 1);

    // These three boxes stay hidden and only carry values: SomaPeso reads the kind and percentage
    // of loss or gain, and validacoes reads the call.
    edtTipoGanhoPerda = caixaKitComposto(this);
    edtGanhoPerda = caixaKitComposto(this);
    edt_TipoChamada = caixaKitComposto(this);
    for (QWidget *w : {static_cast<QWidget *>(edtTipoGanhoPerda), static_cast<QWidget *>(edtGanhoPerda),
                       static_cast<QWidget *>(edt_TipoChamada)})
        w->setVisible(false);
    Img_Produto01 = new QLabel(QStringLiteral("Aguarde..."), this);
    Img_Produto01->setVisible(false);
    layoutPrincipal()->addWidget(Img_Produto01);

    lblPesoCad1->setVisible(false);
    edt_PesoCad1->setVisible(false);
    TFuncGerais::DesenhaGrid(*StringGrid);

    // The editor's own grid shape; callers may shape it again before showing.
    StringGrid->setColCount(m_tabela ? 10 : 8);
    // One title row and six item rows to begin with; linhaLivre adds a row when they are all
    // taken.
    StringGrid->setRowCount(7);
    // The table editor gives columns 6 and 7 no title and no width, and keeps unit and registered
    // quantity in 8 and 9. colUnidade and colQtdCad hold the same mapping and must change along
    // with these titles.
    montaTitulos(StringGrid, {{" Id", 75},
                              {" Descrição", 330},
                              {" Quantidade", 80},
                              {"         Nível", 110},
                              {" Tipo", 100},
                              {"     Peso", 90},
                              {m_tabela ? "" : " Unidade", m_tabela ? 0 : 100},
                              {m_tabela ? "" : " Qtd.", m_tabela ? 0 : 70}});
    if (m_tabela)
    {
        StringGrid->setCells(8, 0, QStringLiteral(" Unidade"));
        StringGrid->setColWidth(8, 100);
        StringGrid->setCells(9, 0, QStringLiteral(" Qtd."));
        StringGrid->setColWidth(9, 70);
    }
}

// Swaps the decimal comma for the point that Money parses, so "1,5" is read as 1.5. Text that does
// not parse, an empty box included, gives zero, which is why callers test for zero or less instead
// of for an error.
Money TfrmKitComposto::valor(const QString &texto)
{
    QString t = TFuncGerais::So_Numerosv(texto);
    t.replace(u',', u'.');
    return Money::fromString(t).value_or(Money());
}

// Strips zeros from the right and then a point left at the end. The point stops the loop, so the
// zeros of a whole number survive: "100.00" becomes "100." and then "100", and "1.3500" becomes
// "1,35".
QString TfrmKitComposto::decimalCurto(Money v)
{
    QString t = v.toString();
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    t.replace(u'.', u',');
    return t;
}

// Starts at rest on the first item row, then asks for the access right before any total is worked
// out; a refusal closes the window.
void TfrmKitComposto::FormShow()
{
    Public_Chave = 1;
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
    Transfere();
    Aguarde(false);
    // The check is given the object name and title set in the constructor, so changing either
    // changes what is asked about.
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    SomaPeso();
    // A kit, whose level text starts with 3 as in "3 Kit", shows no weight totals, yield or
    // percentage hint; SomaPeso has filled the boxes all the same.
    const bool kit = Public_Nivel.startsWith(u'3');
    for (QWidget *w : {static_cast<QWidget *>(lblTotais), static_cast<QWidget *>(lblGanhoPerda),
                       static_cast<QWidget *>(lblTotal), static_cast<QWidget *>(lblRendimento),
                       static_cast<QWidget *>(edtPesoTot), static_cast<QWidget *>(edtFinal),
                       static_cast<QWidget *>(lblPErcentual)})
        w->setVisible(!kit);
}

// The grid is locked while an item is being typed because a click on it would run Transfere,
// overwrite the boxes and move Public_Chave.
void TfrmKitComposto::Habilita()
{
    TCrudPadraoGrid::Habilita();
    StringGrid->setEnabled(false);
    edt_Id->setFocus();
}

void TfrmKitComposto::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

// Dropping the flag makes the next save look the id up again instead of relying on the weight and
// cost of the item just cleared.
void TfrmKitComposto::Limpa()
{
    TCrudPadraoGrid::Limpa();
    m_carregado = false;
}

// Copies row Public_Chave into the boxes. Row 0 holds the titles, so it and rows past the end
// leave the boxes as they are. pPesoLiq and pCustoComposto are not touched and still belong to the
// last item that Mostra loaded.
void TfrmKitComposto::Transfere()
{
    const int row = Public_Chave;
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    edt_Id->setText(StringGrid->Cells(ColId, row));
    edt_descricao->setText(StringGrid->Cells(ColDescricao, row));
    edt_Quantidade->setText(StringGrid->Cells(ColQuantidade, row));
    edt_nivel->setText(StringGrid->Cells(ColNivel, row));
    edt_Tipo->setText(StringGrid->Cells(ColTipo, row));
    edtPeso->setText(StringGrid->Cells(ColPeso, row));
    edtUnidCad->setText(StringGrid->Cells(colUnidade(), row));
    edtQtdCad->setText(StringGrid->Cells(colQtdCad(), row));
}

void TfrmKitComposto::Aguarde(bool mostra)
{
    Img_Produto01->setVisible(mostra);
    // repaint draws the notice at once; an ordinary update would wait for the event loop, which
    // comes after the work that the caller is about to start.
    if (mostra)
        Img_Produto01->repaint();
}

void TfrmKitComposto::btnNovoClick()
{
    MudaEstado(janelas::Estado::Inclui);
    Limpa();
    Habilita();
}

void TfrmKitComposto::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    MudaEstado(janelas::Estado::Repouso);
    Limpa();
    Desabilita();
}

// Public_Chave set here is also the row that a later removal takes out of the grid, so box
// contents and row number have to move together.
void TfrmKitComposto::StringGridClick()
{
    Public_Chave = StringGrid->Row();
    Transfere();
}

// Looks for the typed id in the item rows, comparing text with text. The empty id is answered
// first, since free rows have an empty id cell and would otherwise count as duplicates.
bool TfrmKitComposto::ChecaEanGrade()
{
    const QString id = edt_Id->text();
    if (id.isEmpty())
        return false;
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        if (StringGrid->Cells(ColId, row) == id)
            return true;
    return false;
}

// Returns the product as one text with a bar before each field and one at the end, so two fields
// give "|a|b|". idDigitado and Mostra pick fields out of it by number, so the column order of
// KitsSql::produto is part of the contract. Failures come back as text beginning with "ERR".
QString TfrmKitComposto::ChecaProduto(const QString &id)
{
    std::optional<QStringList> campos;
    if (!janelas::conecta(this))
        return NaoEncontrado;
    QString erro;
    // the table's own look-up tells the failure; the editor's answers it in the text it returns
    const auto falha = [this, &erro](const db::DbError &e)
    {
        erro = janelas::textoErro(e);
        return janelas::Falha{.local = QStringLiteral("ChecaProduto, KitComposto"),
                              .texto = janelas::SemConexao,
                              .titulo = janelas::TituloConexao,
                              .avisa = m_tabela};
    };
    if (!janelas::passoBancoPorErro(
            this, falha,
            [&]
            { campos = kits::KitsSql(meios().banco.conexao()).produto(TFuncGerais::So_NumerosT(id).toLongLong()); }))
        return m_tabela ? NaoEncontrado : QStringLiteral("ERRO Acesso ao Banco ") + erro;
    if (!campos)
        return NaoEncontrado;
    QString r;
    for (const QString &c : *campos)
        r += u'|' + TFuncGerais::campoTripa(c);
    return r + u'|';
}

void TfrmKitComposto::edt_IdKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // Clearing the key consumes the Enter before the look-up starts, so the box does not handle it
    // too.
    Key = QChar();
    idDigitado();
}

// Bound to the key-down event in the constructor. F2 goes through the button's click, so it does
// nothing while the button is disabled.
void TfrmKitComposto::edt_IdKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_F2)
        return;
    Key = 0;
    btnConsulta->click();
}

// Loads the typed id in steps that each may refuse it: already in the grid, not allowed by
// idAceito, not found, or itself a kit. m_carregado is dropped first and set again by Mostra, so
// callers can read it afterwards to learn whether the item was accepted.
void TfrmKitComposto::idDigitado()
{
    m_carregado = false;
    if (ChecaEanGrade())
    {
        Mensagem(QStringLiteral("Código já Existente"), TituloVerificaId);
        edt_Id->setFocus();
        return;
    }
    if (!idAceito())
    {
        edt_Id->setFocus();
        return;
    }
    Aguarde(true);
    const QString produto = ChecaProduto(edt_Id->text().trimmed());
    if (produto.startsWith(QLatin1String("ERR")))
    {
        Mensagem(produto, TituloCadastro);
        Aguarde(false);
        edt_Id->clear();
        edt_Id->setFocus();
        return;
    }
    Mostra(produto);
    Aguarde(false);
    // The type is known only from the look-up, so a kit is refused after Mostra has filled the
    // boxes. Mostra has also set m_carregado, and clear does not emit textEdited, hence the
    // explicit reset below.
    if (TFuncGerais::Le_Campo(3, produto).trimmed() == u"3")
    {
        Mensagem(QStringLiteral("Não é possível utilizar KIT na Composição"), TituloInclusaoItem);
        edt_Id->clear();
        m_carregado = false;
    }
}

// Fills the boxes and the unit values from a look-up text. A composite, type 4, takes weight and
// cost from a walk over its items; other types take them from their own record. Quantity and line
// cost are cleared because they belonged to the previous item.
void TfrmKitComposto::Mostra(const QString &produto)
{
    const QString descricao = TFuncGerais::Le_Campo(2, produto);
    edt_descricao->setText(descricao);
    edt_Tipo->setText(textoTipo(TFuncGerais::Le_Campo(3, produto), edt_Tipo->text()));
    // Level 1 is a simple product; any other value, an empty one included, shows as composite.
    edt_nivel->setText(TFuncGerais::Le_Campo(4, produto).trimmed() == u"1" ? QStringLiteral("1-Produtos Simples")
                                                                            : QStringLiteral("2-Produto Composto"));
    edt_Quantidade->clear();
    edt_Custo->clear();
    if (TFuncGerais::Le_Campo(3, produto).trimmed() == u"4")
    {
        pQtdUnidade = Money();
        pDescUnidade.clear();
        SomaComposto soma;
        // The sums are asked for a quantity of 1, so they serve as unit weight and unit cost, to
        // be multiplied later by the typed quantity.
        if (!m_faces.leituras.SomaPesoComposto(edt_Id->text().trimmed(), QStringLiteral("01"), Money(1), soma))
        {
            Mensagem(QStringLiteral("Cuidado: Erro de Leitura, Refaça o Processo por gentileza"),
                     QStringLiteral("Cálculo de Custo e Peso"));
            // Leaving here skips the line that sets m_carregado, so a composite whose sums could
            // not be read does not count as loaded and btnSalvarClick will look it up again.
            return;
        }
        pPesoLiq = soma.peso;
        pCustoComposto = soma.custo;
        lblPesoCad->setText(QStringLiteral("Peso Corrigido"));
        lblPesoCad1->setVisible(true);
        edt_PesoCad1->setVisible(true);
        edt_PesoCad1->setText(br::formatFloat(FormatoPeso, soma.pesoCad));
    }
    else
    {
        pQtdUnidade = valor(TFuncGerais::Le_Campo(11, produto));
        // A registered quantity of zero, which is also what unreadable text gives, counts as 1.
        if (pQtdUnidade <= Money())
            pQtdUnidade = Money(1);
        pDescUnidade = TFuncGerais::Le_Campo(10, produto);
        pPesoLiq = valor(TFuncGerais::Le_Campo(6, produto));
        pCustoComposto = valor(TFuncGerais::Le_Campo(9, produto));
        lblPesoCad->setText(QStringLiteral("Peso Cadastro"));
        lblPesoCad1->setVisible(false);
        edt_PesoCad1->setVisible(false);
        edtUnidCad->setText(pDescUnidade);
        edtQtdCad->setText(decimalCurto(pQtdUnidade));
        // This only warns and the item still loads; whether a missing weight blocks the save is
        // decided in validacoes.
        if (pPesoLiq <= Money())
            Mensagem(QStringLiteral("Informe o Peso Líquido em KG do ") + descricao,
                     m_tabela ? QStringLiteral("Peso Líquido em KG")
                              : QStringLiteral("Peso Líquido em KG no Cadatro do Item"));
    }
    edt_CustoCad->setText(br::formatFloat(FormatoCusto, pCustoComposto));
    edtPesoCad->setText(br::formatFloat(FormatoPeso, pPesoLiq));
    m_carregado = true;
}

void TfrmKitComposto::btnConsultaClick()
{
    // Closing the search without a choice leaves the boxes untouched.
    if (const auto p = consulta::abre<TfrmConsProd>(this, m_faces))
        Transf_DadosProdutos(QString::number(p->id));
}

void TfrmKitComposto::Transf_DadosProdutos(const QString &id)
{
    std::optional<QStringList> linha;
    if (!passoBanco(this, {.local = QStringLiteral("Erro Select frm_KitComposto, KitComposto")},
                    [&]
                    {
                        kits::KitsSql sql(meios().banco.conexao());
                        linha = sql.idDescricao(id.toLongLong());
                    }))
        return;
    if (!linha)
        return;
    edt_Id->setText(linha->value(0));
    edt_descricao->setText(linha->value(1));
    // Loaded at once as Enter would, so the boxes never keep the previous item's weight and cost.
    idDigitado();
}

// Filters the quantity while it is typed: digits, one decimal comma and backspace pass, a point
// becomes a comma, and Enter calculates and saves. Setting Key to the null character swallows it.
void TfrmKitComposto::edt_QuantidadeKeyPress(QObject *, QChar &Key)
{
    const QString texto = edt_Quantidade->text();
    if (Key == QChar(13))
    {
        Key = QChar();
        quantidadeDigitada();
        return;
    }
    if (Key == QChar(8))
        return;
    if (Key == u'.')
        Key = u',';
    if (Key == u',')
    {
        if (texto.contains(u','))
            Key = QChar();
        return;
    }
    if (Key.isDigit())
    {
        const int virgula = texto.indexOf(u',');
        // The length counted from the comma includes the comma itself, so more than 5 means five
        // decimals are present: "1,2345" accepts another digit, "1,23456" does not. FormatoQtde
        // shows the same five places.
        if (virgula >= 0 && texto.size() - virgula > 5)
            Key = QChar();
        return;
    }
    Key = QChar();
}

// The Enter step of the quantity: works out the line's weight and cost from the unit values and
// goes on to the save. It expects the item to be loaded already.
void TfrmKitComposto::quantidadeDigitada()
{
    const Money q = valor(edt_Quantidade->text());
    edt_Quantidade->setText(br::formatFloat(FormatoQtde, q));
    // A kit takes whole units only: 2,5 differs from its rounded value and is refused, while 2 or
    // 2,00 passes.
    if (Public_Nivel.startsWith(u'3') && q.rounded(0) != q)
    {
        Mensagem(QStringLiteral("Para KIT somente Valores Inteiros são Permitidos"),
                 QStringLiteral("Digitação Quantidade KIT"));
        edt_Quantidade->clear();
        return;
    }
    // Unit weight is read from the box, already rounded to four decimals, while the cost below
    // uses the unrounded pCustoComposto. A quantity of 0,5 with a unit weight of 0,3000 gives
    // 0,1500.
    edtPeso->setText(br::formatFloat(FormatoPeso, q * valor(edtPesoCad->text())));
    edt_Custo->setText(br::formatFloat(FormatoPeso, q * pCustoComposto));
    salva();
}

// Checks run in a fixed order and each failure overwrites the text before it, so one message
// appears, that of the last rule broken: weight over quantity, quantity over id. An id already in
// the grid is refused at once, so changing a line means removing it and including it again.
bool TfrmKitComposto::validacoes()
{
    if (ChecaEanGrade())
    {
        Mensagem(QStringLiteral("Código já Existente"), TituloVerificaId);
        edt_Id->setFocus();
        return false;
    }
    QString texto;
    // Read before the id check, which may write 1 into the box and would hide a missing quantity.
    const bool semQuantidade = valor(edt_Quantidade->text()).isZero();
    if (TFuncGerais::So_NumerosT(edt_Id->text()).toLongLong() == 0)
    {
        texto = m_tabela ? QStringLiteral("Id do Produto (Código), informe") : QStringLiteral("Id do Produto (Código)");
        edt_Quantidade->setText(QStringLiteral("1"));
    }
    if (semQuantidade)
    {
        texto = m_tabela ? QStringLiteral("Quantidade de Composição Inválida")
                         : QStringLiteral("Quantidade de Composição");
        // The box is left with 1 as a starting value, but this attempt is still refused because
        // texto is set.
        edt_Quantidade->setText(QStringLiteral("1"));
    }
    const QString semPeso = QStringLiteral("Informe o Peso Líquido em KG do ") + edt_descricao->text();
    // In the table editor an item without weight is refused unless the item itself is a composite.
    // The next test, for both editors, refuses it when the call is not that of a composite,
    // whatever the item's type.
    if (m_tabela && pPesoLiq <= Money() && !edt_Tipo->text().startsWith(u'4'))
        texto = semPeso;
    if (pPesoLiq <= Money() && !edt_TipoChamada->text().startsWith(u'4'))
        texto = semPeso;
    if (!texto.trimmed().isEmpty())
    {
        Mensagem(texto, QStringLiteral("Validações Usuário"));
        return false;
    }
    return true;
}

int TfrmKitComposto::linhaLivre()
{
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        if (StringGrid->Cells(ColId, row).isEmpty())
            return row;
    // With every row taken the grid grows by one: 7 rows, title included, become 8 and row 7 is
    // returned.
    StringGrid->setRowCount(StringGrid->RowCount() + 1);
    return StringGrid->RowCount() - 1;
}

// Copies the boxes into the row, so it has to run before Limpa. Level and type are stored as their
// first character: "3-Kit" becomes "3".
void TfrmKitComposto::escreveLinha(int row)
{
    StringGrid->setCells(ColId, row, edt_Id->text());
    StringGrid->setCells(ColDescricao, row, edt_descricao->text());
    StringGrid->setCells(ColQuantidade, row, edt_Quantidade->text());
    StringGrid->setCells(ColNivel, row, edt_nivel->text().left(1));
    StringGrid->setCells(ColTipo, row, edt_Tipo->text().left(1));
    StringGrid->setCells(ColPeso, row, br::formatFloat(m_tabela ? FormatoPeso : QStringLiteral("###,###,##0.0000"),
                                                        valor(edtPeso->text())));
    // Callers may shape the grid with fewer columns, so unit and registered quantity are written
    // only where their column exists.
    if (colUnidade() < StringGrid->ColCount())
        StringGrid->setCells(colUnidade(), row, edtUnidCad->text());
    if (colQtdCad() < StringGrid->ColCount())
        StringGrid->setCells(colQtdCad(), row, edtQtdCad->text());
}

// Validates, asks for confirmation, writes and only then fills the grid row, so a line refused by
// the database does not show up as an item. The totals come last because they are summed from the
// grid.
void TfrmKitComposto::btnSalvarClick()
{
    // An id typed without Enter is loaded first, so weight and cost are always the typed item's.
    if (!m_carregado && TFuncGerais::So_NumerosT(edt_Id->text()).toLongLong() > 0 && !ChecaEanGrade())
    {
        // The look-up clears the quantity box through Mostra, so the typed text is kept here and
        // put back, and weight and cost are worked out again for the new item.
        const QString quantidade = edt_Quantidade->text();
        idDigitado();
        if (!m_carregado)
            return;
        edt_Quantidade->setText(quantidade);
        const Money q = valor(quantidade);
        edtPeso->setText(br::formatFloat(FormatoPeso, q * valor(edtPesoCad->text())));
        edt_Custo->setText(br::formatFloat(FormatoPeso, q * pCustoComposto));
    }
    if (!validacoes())
    {
        edt_Id->setFocus();
        SomaPeso();
        return;
    }
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    const int row = linhaLivre();
    if (!gravaItem())
    {
        MudaEstado(janelas::Estado::Repouso);
        Desabilita();
        return;
    }
    // Transfere reads the row named by Public_Chave, so it has to point at the new line before the
    // call below.
    Public_Chave = row;
    escreveLinha(row);
    MudaEstado(janelas::Estado::Repouso);
    Transfere();
    Limpa();
    Desabilita();
    SomaPeso();
}

// Sums the weight column and applies the loss or gain. With a total of 10 and 5 percent, kind 1
// gives 10,5, kind 0 gives 9,5 and kind 2 leaves 10; any other kind shows a final weight of 0.
void TfrmKitComposto::SomaPeso()
{
    const Money p = valor(edtGanhoPerda->text()) / Money(100);
    Money total;
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        if (StringGrid->Cells(ColDescricao, row).size() >= 2)
            total += valor(StringGrid->Cells(ColPeso, row));
    Money final;
    const QString tipo = edtTipoGanhoPerda->text().trimmed();
    if (tipo == u"1")
        final = total + total * p;
    else if (tipo == u"0")
        final = total - total * p;
    else if (tipo == u"2")
        final = total;
    edtPesoTot->setText(decimalCurto(total));
    edtFinal->setText(decimalCurto(final));
}

// The grid editor accepts any id here, as its product is not saved yet and has no id to compare
// with. In the table editor, if product 10 is being edited and item 20 already contains 10, then
// 20 is refused, and so is 10 itself.
bool TfrmKitComposto::idAceito()
{
    if (!m_tabela)
        return true;
    const qint64 item = TFuncGerais::So_NumerosT(edt_Id->text()).toLongLong();
    const qint64 base = TFuncGerais::So_NumerosT(lbl_idProd->text()).toLongLong();
    bool ciclo = edt_Id->text() == lbl_idProd->text();
    // An item whose own composition holds the base would make the product contain itself.
    if (!ciclo && item > 0 && janelas::conecta(this))
    {
        // A failed read refuses the item, because a circular composition cannot be ruled out
        // without it.
        if (!passoBanco(this, semConexao(LocalExec),
                        [&] { ciclo = kits::KitsSql(meios().banco.conexao()).alcanca(item, base); }))
            return false;
    }
    if (ciclo)
        Mensagem(QStringLiteral("Código Inválido"), QStringLiteral("Verificação Id"));
    return !ciclo;
}

// Has nothing to write in the grid editor and reports success, so btnSalvarClick follows one path
// for both.
bool TfrmKitComposto::gravaItem()
{
    if (!m_tabela)
        return true;
    kits::ItemComposto i;
    i.base = TFuncGerais::So_NumerosT(lbl_idProd->text()).toLongLong();
    i.item = TFuncGerais::So_NumerosT(edt_Id->text()).toLongLong();
    i.qtde = valor(edt_Quantidade->text());
    i.nivel = edt_nivel->text().left(1);
    i.tipo = TFuncGerais::So_NumerosT(edt_Tipo->text().left(1)).toInt();
    // venda receives the line's weight, that is quantity times unit weight, and not a price.
    i.venda = valor(edtPeso->text());
    Aguarde(true);
    QString recusa;
    const bool ok =
        janelas::conecta(this) &&
        passoBanco(this, semConexao(LocalExec), [&] { recusa = kits::KitsSql(meios().banco.conexao()).incluiItem(i); });
    Aguarde(false);
    // The database step can succeed and still bring a refusal text from incluiItem; that counts as
    // not written, so the caller leaves the row unfilled.
    if (ok && !recusa.isEmpty())
    {
        Mensagem(recusa, TituloKitCompostoAlt);
        return false;
    }
    if (ok)
        Mensagem(QStringLiteral("Incluído com Sucesso"), TituloKitCompostoAlt);
    return ok;
}

// Removes the item shown in the boxes. The grid stays locked while the question is open so that
// Public_Chave keeps pointing at that item, and Desabilita at the end frees it on each of the four
// paths.
void TfrmKitComposto::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (TFuncGerais::So_NumerosT(edt_Id->text().trimmed()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Selecione um Item na Grade"));
        MudaEstado(janelas::Estado::Repouso);
    }
    else if (!Confirma(QStringLiteral("Deseja Excuir esse Item ?")))
    {
        MudaEstado(janelas::Estado::Repouso);
        Limpa();
    }
    else if (m_tabela)
        excluiItem();
    else
    {
        // In the grid editor the row is the item's only record here, so removing it is the whole
        // job.
        GridDeleteRow(Public_Chave, StringGrid);
        MudaEstado(janelas::Estado::Repouso);
        Limpa();
    }
    Desabilita();
}

void TfrmKitComposto::excluiItem()
{
    const qint64 base = TFuncGerais::So_NumerosT(lbl_idProd->text()).toLongLong();
    const qint64 item = TFuncGerais::So_NumerosT(edt_Id->text()).toLongLong();
    // Put together before the removal, because a successful one ends in Limpa, which empties these
    // boxes.
    const QString log = QStringLiteral(" Cód.Produto: ") + lbl_idProd->text() + QStringLiteral("  Descrição: ") +
                        lbl_DescProd->text() + QStringLiteral("   Cód.Item: ") + edt_Id->text() +
                        QStringLiteral("  Desc.Item: ") + edt_descricao->text() + QStringLiteral(" Qt.") +
                        edt_Quantidade->text();
    ResultadoLog resultado;
    Aguarde(true);
    // The removal and its change-log row are kept together or not at all.
    const bool ok = janelas::conecta(this) &&
                    passoBanco(this, semConexao(LocalExec),
                               [&] {
                                   resultado = kits::excluiItemComLog(meios().banco, m_faces.alteracoes, base, item,
                                                                      lbl_idProd->text(), log);
                               });
    Aguarde(false);
    // Three outcomes follow a completed step: removed and logged, log failed with the removal
    // undone, or nothing found to remove. The row leaves the grid only in the first, so in the
    // others the line stays visible.
    if (ok && resultado)
    {
        Mensagem(QStringLiteral("Excluído com Sucesso"), TituloKitCompostoAlt);
        GridDeleteRow(Public_Chave, StringGrid);
        Limpa();
    }
    else if (ok && !resultado.nada())
        // the change log failed and took the removal back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), janelas::TituloConexao);
    else if (ok)
        // removed meanwhile on another workstation: the connection did not fail
        Mensagem(RegistroNaoEncontrado, TituloKitCompostoAlt);
    MudaEstado(janelas::Estado::Repouso);
}
