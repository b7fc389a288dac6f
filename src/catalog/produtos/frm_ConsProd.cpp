#include "catalog/produtos/frm_ConsProd.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutosSql.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/FornecCliSql.h"

#include <QBrush>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString LocalConsulta = QStringLiteral("Consulta, ConsProd");
constexpr int LinhasGradeConsProd = 8; // the title row and seven rows

const QColor CorPar(200, 228, 230);
const QColor CorImpar(220, 238, 239);
const QColor CorExcluido(255, 149, 149);
const QColor CorDesativado(255, 255, 138);
} // namespace

TfrmConsProd::TfrmConsProd(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoMoverOuClicar, Fecha::DuploCliqueOuEsc)
{
    setupUi();
    montaGrade();
    FormCreate();
    connect(btnBusca, &QPushButton::clicked, this, &TfrmConsProd::btnBuscaClick);
    connect(btnLimpa, &QPushButton::clicked, this, &TfrmConsProd::btnLimpaClick);
    buscaComEnter(edt_Desc, [this] { btnBuscaClick(); });
    // Leaving the barcode box fills its zeros; an empty box stays empty so the modes still see three empty boxes.
    OnExit(edt_Ean,
           [this](QObject *sender)
           {
               if (!So_Numeros(edt_Ean->text()).isEmpty())
                   RotZer(sender);
           });
}

TfrmConsProd::~TfrmConsProd() = default;

void TfrmConsProd::setupUi()
{
    setObjectName(QStringLiteral("frmConsProd"));
    setWindowTitle(QStringLiteral(" Consulta Cadastro de Produtos"));
    resize(960, 460);

    Label1 = new QLabel(QStringLiteral("Consulta p/Código Interno"), this);
    Label2 = new QLabel(QStringLiteral("Consulta p/EAN (cód.Barras)"), this);
    Label3 = new QLabel(QStringLiteral("Consulta por Descrição"), this);
    Label4 = new QLabel(QStringLiteral("Ou"), this);
    Label5 = new QLabel(QStringLiteral("Ou"), this);
    Label6 = new QLabel(
        QStringLiteral("Informe Apenas um dos Campos - Inativos ou Desativados somente pelo Código Interno"), this);
    Label7 = new QLabel(
        QStringLiteral("Use % no início da Descrição para Consulta em qualquer parte da Descrição, ex.: %limpol"),
        this);
    Label8 = new QLabel(QStringLiteral("Clique sobre a Grade ou Utilize as Setas para Selecionar o Item de Retorno"),
                        this);

    edt_Id = new QLineEdit(this);
    edt_Id->setObjectName(QStringLiteral("edt_Id"));
    setNumbersOnly(edt_Id);
    setMaxLength(edt_Id, 10);
    edt_Ean = new QLineEdit(this);
    edt_Ean->setObjectName(QStringLiteral("edt_Ean"));
    setNumbersOnly(edt_Ean);
    setMaxLength(edt_Ean, 14);
    edt_Desc = new QLineEdit(this);
    edt_Desc->setObjectName(QStringLiteral("edt_Desc"));
    setMaxLength(edt_Desc, 45);
    edt_RetornaId = new QLineEdit(this);
    edt_RetornaId->setObjectName(QStringLiteral("edt_RetornaId"));
    setMaxLength(edt_RetornaId, 10);
    edt_RetornaId->hide();
    edtVendaProd = new QLineEdit(this);
    edtVendaProd->setObjectName(QStringLiteral("edtVendaProd"));
    setMaxLength(edtVendaProd, 10);
    edtVendaProd->hide();
    ck1 = new QCheckBox(QStringLiteral("Visualiza os Excluídos"), this);
    ck1->setObjectName(QStringLiteral("ck1"));
    btnBusca = new QPushButton(QStringLiteral("Busca"), this);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    btnLimpa = new QPushButton(QStringLiteral("Apaga"), this);
    btnLimpa->setObjectName(QStringLiteral("btnLimpa"));
    btnBusca->setAutoDefault(false);
    btnLimpa->setAutoDefault(false);

    criaLista([this](int col, int row, int role) { return estilo(col, row, role); });

    auto *campos = new QGridLayout;
    campos->addWidget(Label1, 0, 0);
    campos->addWidget(Label2, 0, 2);
    campos->addWidget(Label3, 0, 4);
    campos->addWidget(edt_Id, 1, 0);
    campos->addWidget(Label4, 1, 1);
    campos->addWidget(edt_Ean, 1, 2);
    campos->addWidget(Label5, 1, 3);
    campos->addWidget(edt_Desc, 1, 4);
    campos->addWidget(btnBusca, 1, 5);
    campos->addWidget(btnLimpa, 1, 6);
    campos->addWidget(ck1, 2, 0, 1, 3);
    campos->addWidget(Label6, 2, 3, 1, 4);
    campos->setColumnStretch(4, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(campos);
    v->addWidget(Label7);
    v->addWidget(StringGrid, 1);
    v->addWidget(Label8);
}

void TfrmConsProd::montaGrade()
{
    static const char *const Titulos[NumColunas] = {"Código", "Descrição", "Preço Padrão", "EAN", "Qt.EAN",
                                                    "Últ.Venda", "Últ.Compra", "Est.Und.", "St"};
    static const int Larguras[NumColunas] = {70, 270, 90, 90, 75, 70, 70, 70, 30};
    // At least the width the title and a full barcode or status need in this font.
    const QFontMetrics fm(StringGrid->font());
    const int folga = fm.horizontalAdvance(u'0') * 2;
    // on every show: setting the columns again would empty the grid's current row
    if (StringGrid->ColCount() != NumColunas)
        StringGrid->setColCount(NumColunas);
    if (StringGrid->RowCount() < 2)
        StringGrid->setRowCount(2);
    for (int c = 0; c < NumColunas; ++c)
    {
        const QString titulo = QString::fromUtf8(Titulos[c]);
        StringGrid->setCells(c, 0, titulo);
        QFont negrito = StringGrid->font();
        negrito.setBold(true);
        int largura = qMax(Larguras[c], QFontMetrics(negrito).horizontalAdvance(titulo) + folga);
        if (c == ColEan)
            largura = qMax(largura, fm.horizontalAdvance(QStringLiteral("00000000000000")) + folga);
        if (c == ColSituacao)
            largura = qMax(largura, fm.horizontalAdvance(QStringLiteral(" EXC")) + folga);
        StringGrid->setColumnWidth(c, largura);
    }
    QFont negrito = StringGrid->horizontalHeader()->font();
    negrito.setBold(true);
    StringGrid->horizontalHeader()->setFont(negrito);
    StringGrid->horizontalHeader()->setFixedHeight(qMax(20, fm.height() + 6));
    StringGrid->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    StringGrid->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QVariant TfrmConsProd::estilo(int col, int row, int role) const
{
    switch (role)
    {
    case Qt::BackgroundRole:
        if (col == ColSituacao && StringGrid->Cells(col, row) == u" EXC")
            return QBrush(CorExcluido);
        if (col == ColSituacao && StringGrid->Cells(col, row) == u" DES")
            return QBrush(CorDesativado);
        return QBrush(row % 2 == 0 ? CorPar : CorImpar);
    case Qt::ForegroundRole:
        return QBrush(Qt::black);
    case Qt::FontRole:
    {
        QFont f = StringGrid->font();
        f.setBold(col == ColPreco || col == ColQtdEan);
        return f;
    }
    default:
        return {};
    }
}

void TfrmConsProd::FormShow()
{
    Public_Chave = 1;
    montaGrade();
}

void TfrmConsProd::btnBuscaClick()
{
    const QString id = edt_Id->text();
    const QString ean = edt_Ean->text();
    const QString desc = edt_Desc->text();
    if (!desc.isEmpty() && desc.trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Digite pelo menos 3 letras para Busca"));
        return;
    }
    if (id.isEmpty() && ean.isEmpty() && desc.isEmpty())
    {
        entregaModo();
        return;
    }
    catalog::BuscaConsulta busca;
    busca.excluidos = ck1->isChecked();
    busca.umaLoja = sessao().numLojas <= 1;
    if (!desc.isEmpty())
    {
        edt_Desc->setText(fornecedores::maiusculasAz(desc));
        busca.tipo = catalog::BuscaConsulta::Descricao;
        busca.valor = catalog::padraoDescricao(edt_Desc->text());
    }
    else if (!id.isEmpty())
    {
        busca.tipo = catalog::BuscaConsulta::Id;
        busca.valor = So_Numeros(id);
    }
    else
    {
        busca.tipo = catalog::BuscaConsulta::Ean;
        busca.valor = TFuncGerais::ZeroEsquerda(So_Numeros(ean), 14);
    }
    buscaProdutos(busca);
    Public_Chave = 1;
    Transfere();
    m_preenchendo = true;
    StringGrid->setCurrentIndex(StringGrid->model()->index(0, 0));
    m_preenchendo = false;
    StringGrid->setFocus();
}

void TfrmConsProd::buscaProdutos(const catalog::BuscaConsulta &busca)
{
    m_preenchendo = true;
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGradeConsProd);
    m_preenchendo = false;
    if (!janelas::conecta(this))
        return;
    QList<catalog::LinhaConsulta> linhas;
    const bool ok =
        janelas::passoBanco(this, janelas::semConexao(LocalConsulta),
                            [&] { linhas = catalog::ProdutosSql(meios().banco.conexao()).consulta(busca); });
    if (!ok)
        return;
    QList<QStringList> grade;
    for (const catalog::LinhaConsulta &l : linhas)
    {
        QStringList g(NumColunas);
        g[ColCodigo] = l.id;
        g[ColDescricao] = l.descricao;
        g[ColPreco] = l.vendaPadrao;
        g[ColEan] = l.ean;
        g[ColQtdEan] = l.qtdEmb;
        g[ColUltVenda] = l.uVendaNula ? QString() : TFuncGerais::DataInvToStr(l.uVenda);
        g[ColUltCompra] = l.uCompraNula ? QString() : TFuncGerais::DataInvToStr(l.uCompra);
        if (busca.umaLoja && !l.estoqueNulo)
            g[ColEstoque] = l.estoque;
        if (!l.ativoNulo)
            g[ColSituacao] = catalog::leitura::situacaoLoja(l.ativo);
        grade << g;
    }
    // From the seventh product on the grid grows, so an empty row always follows the last one.
    preenche(grade, qMax(LinhasGradeConsProd, int(grade.size()) + 2));
}

void TfrmConsProd::Transfere()
{
    edt_RetornaId->setText(StringGrid->Cells(ColCodigo, Public_Chave));
    edt_Id->setText(StringGrid->Cells(ColCodigo, Public_Chave));
    edt_Desc->setText(StringGrid->Cells(ColDescricao, Public_Chave));
    edt_Ean->setText(StringGrid->Cells(ColEan, Public_Chave));
    edtVendaProd->setText(StringGrid->Cells(ColPreco, Public_Chave));
}

void TfrmConsProd::btnLimpaClick()
{
    edt_Id->clear();
    edt_Ean->clear();
    edt_Desc->clear();
    edt_Id->setFocus();
}

void TfrmConsProd::StringGridClick()
{
    // emptying the grid moves its current row away: no row taken
    if (m_preenchendo || !StringGrid->currentIndex().isValid())
        return;
    Public_Chave = StringGrid->Row();
    Transfere();
}

void TfrmConsProd::entregaModo()
{
    if (m_modo == consulta::ModoProdutos::Escolha)
        return;
    m_entregues = listadas();
    close();
}

QList<consulta::Codigo> TfrmConsProd::listadas() const
{
    QList<consulta::Codigo> linhas;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        linhas.append({StringGrid->Cells(ColCodigo, r), StringGrid->Cells(ColDescricao, r)});
    return linhas;
}

QList<consulta::Codigo> TfrmConsProd::entregues() const
{
    // the product lines take what the grid lists however the look-up closes
    return m_modo == consulta::ModoProdutos::Linhas ? listadas() : m_entregues;
}

void TfrmConsProd::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    TConsultaLista::closeEvent(event);
}

std::optional<consulta::ProdutoConsultado> TfrmConsProd::escolhida() const
{
    consulta::ProdutoConsultado p;
    p.id = TFuncGerais::So_NumerosT(edt_RetornaId->text()).toLongLong();
    if (p.id <= 0)
        return std::nullopt;
    p.descricao = edt_Desc->text();
    p.ean = edt_Ean->text();
    p.venda = edtVendaProd->text();
    return p;
}

ProdutoConsultado consultaProduto(QWidget *dono, const janelas::MeiosJanela &meios)
{
    return consulta::abre<TfrmConsProd>(dono, meios).value_or(ProdutoConsultado{});
}
