#include "catalog/produtos/frm_ConsProd.h"

#include "catalog/dados/LeituraProduto.h"
#include "catalog/dados/ProdutosSql.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/Dialogs.h"
#include "registries/fornecedores/dados/FornecCliSql.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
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

TfrmConsProd::TfrmConsProd(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    montaGrade();
    FormCreate();
    connect(btnBusca, &QPushButton::clicked, this, &TfrmConsProd::btnBuscaClick);
    connect(btnLimpa, &QPushButton::clicked, this, &TfrmConsProd::btnLimpaClick);
    connect(StringGrid, &QTableWidget::currentCellChanged, this,
            [this]
            {
                if (!m_preenchendo)
                    StringGridClick();
            });
    connect(StringGrid, &QTableWidget::cellClicked, this, [this] { StringGridClick(); });
    consulta::fechaPelaLista(this, StringGrid);
    OnKeyPress(edt_Desc,
               [this](QObject *, QChar &key)
               {
                   if (key == QChar(13))
                   {
                       key = QChar();
                       btnBuscaClick();
                   }
               });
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

    StringGrid = new QTableWidget(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));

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
    StringGrid->setColumnCount(NumColunas);
    if (StringGrid->rowCount() < 2)
        StringGrid->setRowCount(2);
    QStringList titulos;
    for (int c = 0; c < NumColunas; ++c)
    {
        titulos << QString::fromUtf8(Titulos[c]);
        setCell(c, 0, titulos.last());
        QFont titulo = StringGrid->font();
        titulo.setBold(true);
        int largura = qMax(Larguras[c], QFontMetrics(titulo).horizontalAdvance(titulos.last()) + folga);
        if (c == ColEan)
            largura = qMax(largura, fm.horizontalAdvance(QStringLiteral("00000000000000")) + folga);
        if (c == ColSituacao)
            largura = qMax(largura, fm.horizontalAdvance(QStringLiteral(" EXC")) + folga);
        StringGrid->setColumnWidth(c, largura);
    }
    StringGrid->setHorizontalHeaderLabels(titulos);
    QFont negrito = StringGrid->horizontalHeader()->font();
    negrito.setBold(true);
    StringGrid->horizontalHeader()->setFont(negrito);
    StringGrid->horizontalHeader()->setFixedHeight(qMax(20, fm.height() + 6));
    StringGrid->verticalHeader()->hide();
    StringGrid->verticalHeader()->setDefaultSectionSize(fm.height() + 6);
    StringGrid->horizontalHeader()->setSectionResizeMode(ColDescricao, QHeaderView::Stretch);
    StringGrid->setRowHidden(0, true);
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->setSelectionBehavior(QAbstractItemView::SelectRows);
    StringGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    for (int r = 0; r < StringGrid->rowCount(); ++r)
        pintaLinha(r);
}

QString TfrmConsProd::Cells(int col, int row) const
{
    const QTableWidgetItem *i = StringGrid->item(row, col);
    return i ? i->text() : QString();
}

void TfrmConsProd::setCell(int col, int row, const QString &text)
{
    QTableWidgetItem *i = StringGrid->item(row, col);
    if (!i)
    {
        i = new QTableWidgetItem;
        StringGrid->setItem(row, col, i);
    }
    i->setText(text);
}

void TfrmConsProd::pintaLinha(int row)
{
    for (int c = 0; c < NumColunas; ++c)
    {
        if (!StringGrid->item(row, c))
            setCell(c, row, QString());
        QTableWidgetItem *i = StringGrid->item(row, c);
        QColor fundo = row % 2 == 0 ? CorPar : CorImpar;
        if (c == ColSituacao && i->text() == u" EXC")
            fundo = CorExcluido;
        else if (c == ColSituacao && i->text() == u" DES")
            fundo = CorDesativado;
        i->setBackground(fundo);
        i->setForeground(Qt::black);
        QFont f = StringGrid->font();
        f.setBold(row == 0 || c == ColPreco || c == ColQtdEan);
        i->setFont(f);
    }
}

void TfrmConsProd::FormShow()
{
    Public_Chave = 1;
    montaGrade();
}

void TfrmConsProd::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    FormShow();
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
    StringGrid->setCurrentCell(1, 0);
    m_preenchendo = false;
    StringGrid->setFocus();
}

void TfrmConsProd::limpaGrade()
{
    StringGrid->setRowCount(1);
    StringGrid->setRowCount(LinhasGradeConsProd);
    for (int r = 1; r < LinhasGradeConsProd; ++r)
        pintaLinha(r);
}

void TfrmConsProd::buscaProdutos(const catalog::BuscaConsulta &busca)
{
    m_preenchendo = true;
    limpaGrade();
    m_preenchendo = false;
    if (!DataModulo1 || !DataModulo1->Conecta())
        return;
    QList<catalog::LinhaConsulta> linhas;
    const bool ok = janelas::passoBanco(this, janelas::semConexao(LocalConsulta),
                                        [&] { linhas = catalog::ProdutosSql(DataModulo1->FDConnection1).consulta(busca); });
    if (!ok)
        return;
    m_preenchendo = true;
    int row = 1;
    for (const catalog::LinhaConsulta &l : linhas)
    {
        // From the seventh row on the grid grows, so an empty row always follows the last product.
        if (row >= LinhasGradeConsProd - 1)
            StringGrid->setRowCount(row + 2);
        setCell(ColCodigo, row, l.id);
        setCell(ColDescricao, row, l.descricao);
        setCell(ColPreco, row, l.vendaPadrao);
        setCell(ColEan, row, l.ean);
        setCell(ColQtdEan, row, l.qtdEmb);
        setCell(ColUltVenda, row, l.uVendaNula ? QString() : TFuncGerais::DataInvToStr(l.uVenda));
        setCell(ColUltCompra, row, l.uCompraNula ? QString() : TFuncGerais::DataInvToStr(l.uCompra));
        if (busca.umaLoja && !l.estoqueNulo)
            setCell(ColEstoque, row, l.estoque);
        if (!l.ativoNulo)
            setCell(ColSituacao, row, catalog::leitura::situacaoLoja(l.ativo));
        ++row;
    }
    for (int r = 1; r < StringGrid->rowCount(); ++r)
        pintaLinha(r);
    m_preenchendo = false;
}

void TfrmConsProd::Transfere()
{
    edt_RetornaId->setText(Cells(ColCodigo, Public_Chave));
    edt_Id->setText(Cells(ColCodigo, Public_Chave));
    edt_Desc->setText(Cells(ColDescricao, Public_Chave));
    edt_Ean->setText(Cells(ColEan, Public_Chave));
    edtVendaProd->setText(Cells(ColPreco, Public_Chave));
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
    const int row = StringGrid->currentRow();
    if (row < 1)
        return;
    Public_Chave = row;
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
    for (int r = 1; r < StringGrid->rowCount(); ++r)
        linhas.append({Cells(ColCodigo, r), Cells(ColDescricao, r)});
    return linhas;
}

QList<consulta::Codigo> TfrmConsProd::entregues() const
{
    // the product lines take what the grid lists however the look-up closes
    return m_modo == consulta::ModoProdutos::Linhas ? listadas() : m_entregues;
}

void TfrmConsProd::closeEvent(QCloseEvent *event)
{
    if (DataModulo1)
        DataModulo1->Desconecta();
    TFormBase::closeEvent(event);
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

ProdutoConsultado consultaProduto(QWidget *parent)
{
    return consulta::abre<TfrmConsProd>(parent).value_or(ProdutoConsultado{});
}
