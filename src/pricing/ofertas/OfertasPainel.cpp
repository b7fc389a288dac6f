/*
 * Builds the offer header, the product entry row and the item grid, and takes a product through
 * them. A barcode or id is looked up in the database, fills the entry fields, is checked against
 * other active offers and may bring its family along. After that conferePreInclusao checks the
 * entry, poeNaGrade writes the grid rows and tripa packs them into one text. These steps hand
 * state on through pLoja, bValidou, pIncluiFamilia and VetCodigo, so their order matters. Database
 * work runs inside leitura or gravacao, which connect before sql() is used.
 */
#include "pricing/ofertas/OfertasPainel.h"
#include "pricing/PainelProduto.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "catalog/visao/frm_ListasProduto.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/Precos.h"
#include "pricing/ofertas/Comum.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace
{
const QString TodasLojas = QStringLiteral("00-Todas as lojas");

QLineEdit *campoLeitura(QWidget *pai, const char *nome, int largura)
{
    QLineEdit *e = ofertas::campo(pai, nome, largura);
    e->setReadOnly(true);
    // A read-only edit can still take the focus in Qt; NoFocus makes Tab and clicks pass over it.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

// The position counts as well as the text: cabecalho sends the combo index, so "1 - Oferta normal"
// goes out as 0 and "7 - Cliente Fidelizado" as 6. Inserting or reordering entries changes the
// value sent for a type.
const QStringList &TOfertasPainel::TiposOferta()
{
    static const QStringList tipos{QStringLiteral("1 - Oferta normal"),     QStringLiteral("2 - Validade"),
                                   QStringLiteral("3 - Aniversário"),       QStringLiteral("4 - Promoção semanal"),
                                   QStringLiteral("5 - Feirinha"),          QStringLiteral("6 - Carnes"),
                                   QStringLiteral("7 - Cliente Fidelizado")};
    return tipos;
}

// Makes the widgets but neither installs a layout nor fills the store list; layoutCabecalho,
// layoutEntrada and carregaLojas are there for the derived windows to call.
TOfertasPainel::TOfertasPainel(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    montaPainel();
}

void TOfertasPainel::montaPainel()
{
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setMinimumWidth(260);
    cmbTipo = new QComboBox(this);
    cmbTipo->setObjectName(QStringLiteral("cmbTipo"));
    cmbTipo->addItems(TiposOferta());
    // Adding items to an empty combo selects the first one; -1 undoes that, so no type is preset.
    cmbTipo->setCurrentIndex(-1);
    edtDescOferta = ofertas::campo(this, "edtDescOferta", 300);
    setSavedColumn(edtDescOferta, QStringLiteral("grupoofertas.desc_grup"), 40);
    edtDataIni = ofertas::campo(this, "edtDataIni", 90);
    edtDataFim = ofertas::campo(this, "edtDataFim", 90);
    setMaxLength(edtDataIni, 6);
    setMaxLength(edtDataFim, 6);

    edtCodigoBarras = ofertas::campo(this, "edtCodigoBarras", 130);
    // Fourteen is the width to which buscaProduto pads a barcode.
    setMaxLength(edtCodigoBarras, 14);
    btnBusca = janelas::botao(QStringLiteral("btnBusca"), QStringLiteral("..."), QStringLiteral("Consulta Produtos (F2)"),
                              this);
    edtIdProd = ofertas::campo(this, "edtIdProd", 60);
    // Carries the id of the product found; the offer check, the family window and the grid steps
    // read it from here.
    edtIdProd->setVisible(false);
    edtDescricao = campoLeitura(this, "edtDescricao", 320);
    edtPrecoAtual = campoLeitura(this, "edtPrecoAtual", 90);
    edtCustoAtual = campoLeitura(this, "edtCustoAtual", 90);
    edtPromocao = ofertas::campo(this, "edtPromocao", 90);
    edtRetorno = ofertas::campo(this, "edtRetorno", 90);
    btcConsulta = new TColorButton(QStringLiteral("Inclui na Promoção"), this);
    btcConsulta->setObjectName(QStringLiteral("btcConsulta"));
    // The member bears the name of its class, so the type needs the leading ::.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    lblDica = new QLabel(QStringLiteral("< Duplo Click Exclui o Produto >"), this);
    lblDica->setObjectName(QStringLiteral("lblDica"));
    montaGrade();

    painel::ligaCodigoBarras(
        *this, edtCodigoBarras, [this] { edtCodigoBarrasEnter(); }, [this] { btnBuscaClick(); });
    OnKeyPress(edtPromocao, [this](QObject *s, QChar &k) { SoNumerosDecimais(s, k); });
    OnKeyPress(edtRetorno, [this](QObject *s, QChar &k) { SoNumerosDecimais(s, k); });
    connect(btnBusca, &QToolButton::clicked, this, &TOfertasPainel::btnBuscaClick);
}

// The layout is returned without a parent: the caller has to install it. The widgets already
// belong to the window. Labels sit in row 0 and fields in row 1, and the empty column 5 takes the
// spare width so the fields stay together on the left.
QLayout *TOfertasPainel::layoutCabecalho()
{
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Tipo de Oferta"), this), 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Descrição da Oferta"), this), 0, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Data Inicial"), this), 0, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Data Final"), this), 0, 4);
    g->addWidget(cmbLojas, 1, 0);
    g->addWidget(cmbTipo, 1, 1);
    g->addWidget(edtDescOferta, 1, 2);
    g->addWidget(edtDataIni, 1, 3);
    g->addWidget(edtDataFim, 1, 4);
    g->setColumnStretch(5, 1);
    return g;
}

QLayout *TOfertasPainel::layoutEntrada()
{
    auto *g = new QGridLayout;
    // The label spans two columns, over both the barcode field and its search button.
    g->addWidget(janelas::rotulo(QStringLiteral("Código de Barras"), this), 0, 0, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Descrição"), this), 0, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Preço Atual"), this), 0, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Custo Atual"), this), 0, 4);
    g->addWidget(janelas::rotulo(QStringLiteral("Preço Promoção"), this), 0, 5);
    g->addWidget(janelas::rotulo(QStringLiteral("Preço Retorno"), this), 0, 6);
    g->addWidget(edtCodigoBarras, 1, 0);
    g->addWidget(btnBusca, 1, 1);
    g->addWidget(edtDescricao, 1, 2);
    g->addWidget(edtPrecoAtual, 1, 3);
    g->addWidget(edtCustoAtual, 1, 4);
    g->addWidget(edtPromocao, 1, 5);
    g->addWidget(edtRetorno, 1, 6);
    g->addWidget(btcConsulta, 1, 7);
    g->setColumnStretch(8, 1);
    return g;
}

void TOfertasPainel::montaGrade()
{
    StringGrid->setColCount(6);
    // Row 0 carries the titles, which leaves 12 rows for items until the grid has to grow.
    StringGrid->setRowCount(13);
    janelas::montaTitulos(StringGrid, {{"Id Prod.", 70}, {"EAN", 120}, {"Descrição", 320}, {"Promoção", 80},
                                       {"Retorno", 80}, {"Id Tabela", 80}});
    // Answers one cell and one role at a time; an empty QVariant sets no style. The title row is
    // left out first, so the stripes and price colours apply from row 1 on.
    StringGrid->gridModel()->cellStyle = [](int col, int row, int role) -> QVariant {
        if (row < 1)
            return {};
        // Row 1 gets the lighter stripe and row 2 the darker one.
        if (role == Qt::BackgroundRole)
            return row % 2 ? QColor(220, 238, 239) : QColor(200, 228, 230);
        if (role == Qt::ForegroundRole && col == ColPromocao)
            return QColor(0, 64, 64);
        if (role == Qt::ForegroundRole && col == ColRetorno)
            return QColor(128, 0, 128);
        if (role == Qt::FontRole && (col == ColPromocao || col == ColRetorno))
        {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    };
}

void TOfertasPainel::carregaLojas()
{
    cmbLojas->clear();
    if (sessao().qtLojas >= 2)
        cmbLojas->addItem(TodasLojas);
    // Counting starts at 1, so entry 0 of lojasRede is not listed.
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i]);
    // A single store is taken at once, together with its code in pLoja. Otherwise the index goes
    // back to -1, because the combo selects its first item by itself when it is filled.
    if (sessao().qtLojas == 1)
    {
        cmbLojas->setCurrentIndex(0);
        pLoja = cmbLojas->currentText().left(2);
    }
    else
        cmbLojas->setCurrentIndex(-1);
}

// The first two characters of the entry are the store code, "00" for "00-Todas as lojas". When the
// check refuses the store, pLoja ends up empty, and lojaPrecos then falls back to store 1.
void TOfertasPainel::cmbLojasChange()
{
    pLoja = cmbLojas->currentText().left(2);
    if (!confereLojaEscolhida(*this, cmbLojas))
        pLoja.clear();
}

bool TOfertasPainel::conecta()
{
    if (!painel::conectaCentral(*this))
        return false;
    // Made once, after the connection is there, and kept for later steps. sql() dereferences this
    // pointer, so it may be called only after conecta has succeeded.
    if (!m_dados)
        m_dados = std::make_unique<ofertas::OfertasSql>(meios().banco.conexao());
    return true;
}

bool TOfertasPainel::leitura(const QString &operacao, const std::function<void()> &passo)
{
    // The && keeps the step from running without a connection; inside it sql() is therefore valid.
    // False means that no connection was made or that the step failed.
    return conecta() && painel::leitura(*this, QStringLiteral("Ofertas"), operacao, passo);
}

bool TOfertasPainel::gravacao(const QString &local, const std::function<void()> &passo)
{
    if (!conecta())
        return false;
    return janelas::passoBanco(this, janelas::semConexao(local), passo);
}

// "03" gives 3, while "00" and an empty code both convert to 0 and give store 1.
int TOfertasPainel::lojaPrecos() const
{
    const int loja = pLoja.toInt();
    return loja == 0 ? 1 : loja;
}

namespace
{
// A text that is not a date becomes an empty string, which BuscaPromocoes takes as a missing
// period.
QString dia(const QString &texto)
{
    const auto d = dataDigitada(texto.trimmed());
    return d ? TFuncGerais::Dat_Car(*d) : QString();
}
} // namespace

QString TOfertasPainel::diaInicial() const
{
    return dia(edtDataIni->text());
}

QString TOfertasPainel::diaFinal() const
{
    return dia(edtDataFim->text());
}

// The values are matched to the fields of Cabecalho by position, so their order here must follow
// that type. The offer type is the combo index, -1 when none is chosen.
ofertas::Cabecalho TOfertasPainel::cabecalho() const
{
    return {edtDescOferta->text().trimmed(), diaInicial(), diaFinal(), cmbTipo->currentIndex(),
            TFuncGerais::ZeroEsquerda(pLoja, 2), sessao().idUsuario};
}

void TOfertasPainel::edtCodigoBarrasEnter()
{
    buscaProduto();
}

// Looks the product up, fills the entry fields and then starts the offer check and the family
// question. The fields have to be set first, since both follow-up steps read the id, the
// description or p_familia from the window.
void TOfertasPainel::buscaProduto()
{
    const QString codigo = edtCodigoBarras->text().trimmed();
    // With buscaPorId() true, "123" is read as product id 123, and "12345678", having 8
    // characters, as barcode "00000012345678". With it false, "123" too becomes a barcode,
    // "00000000000123". The length is taken before non-digits are removed.
    const bool porEan = !buscaPorId() || codigo.size() >= 8;
    QString ean;
    if (porEan)
    {
        ean = TFuncGerais::ZeroEsquerda(So_Numeros(codigo), 14);
        edtCodigoBarras->setText(ean);
        // No digit other than zero was entered, so there is nothing to look up.
        if (ean == u"00000000000000")
            return;
    }
    std::optional<ofertas::ProdutoOferta> p;
    // Two outcomes are kept apart: a false return means the read itself failed, while an empty p
    // after a good read means no such product.
    if (!leitura(QStringLiteral("Ean"),
                 [&]
                 {
                     p = porEan ? sql().produtoPorEan(ean, lojaPrecos())
                                : sql().produtoPorId(So_Numeros(codigo).toLongLong(), lojaPrecos());
                 }))
        return;
    if (!p)
    {
        painel::semProduto(*this, edtCodigoBarras);
        return;
    }
    edtDescricao->setText(p->descricao);
    p_familia = p->familia;
    p_grupo_familia = p->grupoFamilia;
    // Replaces a typed id by the product's barcode, which poeNaGrade later copies into the grid.
    edtCodigoBarras->setText(p->ean);
    edtIdProd->setText(QString::number(p->id));
    edtCustoAtual->setText(precos::venda(p->custo));
    edtPrecoAtual->setText(precos::venda(p->venda));
    // The current sale price is proposed as the return price and can be edited.
    edtRetorno->setText(precos::venda(p->venda));
    if (!edtIdProd->text().isEmpty())
        BuscaPromocoes();
    // Only the group value "1" leads to the question about the family.
    if (p_grupo_familia == u"1" &&
        Confirma(QStringLiteral("ATENÇÃO: Item atrelado a Família de Produtos. Deseja Visualizar p/ Incluir ?")))
        buscaFamilia();
}

// Clears the list and the flag before reading, so that a failed read or an empty family cannot
// leave the previous product's family to be included. The answer given in the window is kept in
// pIncluiFamilia until poeNaGrade uses it.
void TOfertasPainel::buscaFamilia()
{
    VetCodigo.clear();
    pIncluiFamilia = 0;
    if (!leitura(QStringLiteral("BuscaFamilia"), [&] { VetCodigo = sql().familia(p_familia, lojaPrecos()); }))
        return;
    if (VetCodigo.isEmpty())
        return;
    QList<QStringList> linhas;
    for (int i = 0; i < VetCodigo.size() && i < 9; ++i)
    {
        const auto &m = VetCodigo[i];
        linhas << QStringList{QString::number(m.id),
                              m.temDescricao ? m.descricao : QStringLiteral("*** Não Encontrado ***"),
                              precos::venda(m.venda), m.loja};
    }
    // The callback fills the window with the product and the member rows; an empty result counts
    // as a no.
    const bool familia =
        consulta::abre<TfrmBuscaFam>(
            this, m_faces,
            [&](TfrmBuscaFam &fam)
            {
                fam.edtCodigo->setText(edtIdProd->text());
                fam.edtProduto->setText(edtDescricao->text());
                fam.StringGrid->setColCount(4);
                janelas::montaTitulos(fam.StringGrid,
                                      {{" Id Produto", 90}, {" Descrição", 280}, {" Venda", 90}, {" Id Lj", 50}});
                fam.preenche(linhas, 10);
            })
            .value_or(false);
    pIncluiFamilia = familia ? 1 : 0;
}

void TOfertasPainel::btnBuscaClick()
{
    painel::buscaProduto(*this, m_faces, edtIdProd, edtDescricao, edtCodigoBarras);
}

// Looks for active offers of the product in the header's period and store, and records in bValidou
// whether that question is settled. It is settled when there are none or when the user has looked
// at them; a refusal to look leaves it false, so conferePreInclusao asks again.
void TOfertasPainel::BuscaPromocoes()
{
    // Without both dates there is no period to compare, so the method leaves before reading and
    // bValidou keeps its value.
    if (edtDataIni->text().trimmed().size() < 6 || edtDataFim->text().trimmed().size() < 6)
        return;
    const QString ini = diaInicial();
    const QString fim = diaFinal();
    if (ini.isEmpty() || fim.isEmpty())
        return;
    QList<ofertas::OfertaAtiva> ativas;
    if (!leitura(
            QStringLiteral("BuscaProm"), [&]
            { ativas = sql().ativas(edtIdProd->text().toLongLong(), ini, fim, TFuncGerais::ZeroEsquerda(pLoja, 2)); }))
        return;
    if (ativas.isEmpty())
    {
        bValidou = true;
        return;
    }
    bValidou = false;
    if (!Confirma(QStringLiteral("ATENÇÃO: Produto em Ofertas Ativas. Deseja Visualizar ?")))
        return;
    TfrmBuscaProm prom(this, m_faces);
    // Going through numero and venda shows the typed prices in the same format as those of the
    // offers listed below.
    prom.edtPromocaoP->setText(precos::venda(precos::numero(edtPromocao->text())));
    prom.edtRetornoP->setText(precos::venda(precos::numero(edtRetorno->text())));
    prom.edtCodigo->setText(edtIdProd->text());
    prom.edtProduto->setText(edtDescricao->text());
    prom.StringGrid->setColCount(5);
    janelas::montaTitulos(prom.StringGrid,
                          {{" Descrição", 240}, {" Início", 80}, {" Fim", 80}, {" Promoção", 80}, {" Retorno", 80}});
    QList<QStringList> linhas;
    for (const auto &a : ativas)
        linhas << QStringList{a.descricao, TFuncGerais::DataInvToStr(a.inicio), TFuncGerais::DataInvToStr(a.fim),
                              precos::venda(a.promocao), precos::venda(a.retorno)};
    prom.preenche(linhas, 10);
    ui::execModal(&prom);
    // Execution continues here once the modal window is closed, whatever was done in it.
    bValidou = true;
}

// Texts are compared whole and untrimmed, so an empty text finds the first blank cell.
int TOfertasPainel::BuscaRepetido(const QString &texto, int coluna) const
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(coluna, r) == texto)
            return r;
    return -1;
}

int TOfertasPainel::BuscaVago(int coluna)
{
    return painel::linhaVaga(*StringGrid, coluna);
}

// The first failing check shows its message and ends the method. The window's own Valida runs
// after the product and price checks, and before the offer check that needs the period.
bool TOfertasPainel::conferePreInclusao()
{
    const auto foco = [](QWidget *w) {
        if (w->isEnabled())
            w->setFocus();
    };
    if (edtDescricao->text().trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Selecione um Produto"), ofertas::TituloOferta);
        foco(edtDescricao);
        return false;
    }
    if (precos::numero(edtPromocao->text()) <= Money())
    {
        Mensagem(QStringLiteral("Informe o Preço"), ofertas::TituloOferta);
        foco(edtPromocao);
        return false;
    }
    if (precos::numero(edtRetorno->text()) <= Money())
    {
        Mensagem(QStringLiteral("Informe o Preço"), ofertas::TituloOferta);
        foco(edtRetorno);
        return false;
    }
    if (!Valida())
        return false;
    if (!bValidou && !edtIdProd->text().isEmpty())
        BuscaPromocoes();
    // Item rows start at 1 and "not found" is -1, so a result above 0 means the product is already
    // there.
    if (BuscaRepetido(edtIdProd->text(), ColProduto) > 0)
    {
        Mensagem(QStringLiteral("Item já Cadastrado na Promoção"), QStringLiteral("Inclusão"));
        return false;
    }
    return true;
}

// Every row added gets the same two prices from the entry fields, family members included. With
// the family confirmed, the members in VetCodigo are written and the entered product gets no
// separate row; otherwise just that product is added.
QList<int> TOfertasPainel::poeNaGrade()
{
    const QString promo = precos::venda(precos::numero(edtPromocao->text()));
    const QString retorno = precos::venda(precos::numero(edtRetorno->text()));
    QList<int> linhas;
    const auto poe = [&](const QString &id, const QString &ean, const QString &descricao) {
        // A row counts as free by its description cell. The six values follow the order of Coluna,
        // and the item id stays empty.
        const int r = BuscaVago(ColDescricao);
        StringGrid->setRows(r, {id, ean, descricao, promo, retorno, QString()});
        linhas << r;
    };
    const bool familia =
        pIncluiFamilia == 1 && Confirma(QStringLiteral("Confirma a Inclusão da Família na Promoção ?"));
    // Reset whatever the answer was, so that the next product does not inherit this family.
    pIncluiFamilia = 0;
    if (familia)
    {
        // Members already in the grid are skipped, so the list returned can be shorter than the
        // family, or empty.
        for (const auto &m : VetCodigo)
            if (BuscaRepetido(QString::number(m.id), ColProduto) < 0)
                poe(QString::number(m.id), m.ean, m.descricao);
    }
    else
        poe(edtIdProd->text(), edtCodigoBarras->text(), edtDescricao->text());
    return linhas;
}

// The header is left alone so that more products can be entered for the same offer, and the focus
// returns to the barcode.
void TOfertasPainel::limpaEntrada()
{
    edtIdProd->clear();
    edtCodigoBarras->clear();
    edtDescricao->clear();
    edtPromocao->clear();
    edtPrecoAtual->clear();
    edtCustoAtual->clear();
    edtCodigoBarras->setFocus();
}

// Each row gives three fields and nothing marks the end of a row: two rows make six fields joined
// by five bars, to be read back in threes. No rows give an empty text.
QString TOfertasPainel::tripa(const QList<int> &linhas) const
{
    QStringList l;
    for (int r : linhas)
        l << StringGrid->Cells(ColProduto, r) << precos::numero(StringGrid->Cells(ColPromocao, r)).toString(2)
          << precos::numero(StringGrid->Cells(ColRetorno, r)).toString(2);
    return l.join(u'|');
}
