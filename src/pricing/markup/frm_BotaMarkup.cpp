#include "pricing/markup/frm_BotaMarkup.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pricing/dados/Precos.h"
#include "pricing/dados/PrecosSql.h"
#include "registries/categorias/frm_ConsCategorias.h"

#include <QApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>

namespace
{
constexpr int LinhasGrade = 16;
constexpr int ColSeleciona = 4;
const QString TituloLeituraMarkup = QStringLiteral("Erro Lendo Tabela");
const QString LocalGrava = QStringLiteral("sel_markup_001, Padroniza Descrição");

TColorButton *botaoCor(const QString &texto, QWidget *parent)
{
    auto *b = new TColorButton(texto, parent);
    b->setMinimumHeight(30);
    return b;
}
} // namespace

TfrmBotaMarkup::TfrmBotaMarkup(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmBotaMarkup"));
    setupUi();
    FormCreate();
    connect(btcConsCat, &QPushButton::clicked, this, &TfrmBotaMarkup::btcConsCatClick);
    connect(btcConsDesc, &QPushButton::clicked, this, &TfrmBotaMarkup::btcConsDescClick);
    connect(Btc2, &QPushButton::clicked, this, &TfrmBotaMarkup::Btc2Click);
    connect(StringGrid, &::StringGrid::celulaClicada, this, [this](int col, int row) {
        if (col == ColSeleciona && !StringGrid->Cells(1, row).trimmed().isEmpty())
            marca(row);
    });
    OnKeyPress(edtMarkup, &TFormBase::SoNumerosDecimais);
    StringGrid->installEventFilter(this);
}

TfrmBotaMarkup::~TfrmBotaMarkup() = default;

void TfrmBotaMarkup::setupUi()
{
    setWindowTitle(QStringLiteral("Padroniza Markup dos Produtos"));
    resize(800, 620);
    auto *principal = new QVBoxLayout(this);
    auto *painel = new QGridLayout;
    principal->addLayout(painel);

    btcConsCat = botaoCor(QStringLiteral("Consulta Categorias"), this);
    edtCategoria = new QLineEdit(this);
    edtCategoria->setReadOnly(true);
    edtCategoria->setInputMask(QStringLiteral("99.99.99.99;_"));
    edtCategoria->clear();
    edtDescCategoria = new QLineEdit(this);
    edtDescCategoria->setReadOnly(true);
    btcConsDesc = botaoCor(QStringLiteral("Consulta p/Descrição"), this);
    edtDesc = new QLineEdit(this);
    setMaxLength(edtDesc, 35);
    connect(edtDesc, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = edtDesc->cursorPosition();
        edtDesc->setText(t.toUpper());
        edtDesc->setCursorPosition(pos);
    });
    edtMarkup = new QLineEdit(this);
    setMaxLength(edtMarkup, 6);

    painel->addWidget(btcConsCat, 0, 0);
    painel->addWidget(edtCategoria, 0, 1);
    painel->addWidget(new QLabel(QStringLiteral("Descrição"), this), 0, 2);
    painel->addWidget(edtDescCategoria, 0, 3);
    painel->addWidget(btcConsDesc, 1, 0);
    painel->addWidget(edtDesc, 1, 1, 1, 3);
    painel->addWidget(new QLabel(QStringLiteral("Novo Markup"), this), 2, 0);
    painel->addWidget(edtMarkup, 2, 1);
    painel->setColumnStretch(3, 1);

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    principal->addWidget(StringGrid, 1);
    Label1 = new QLabel(QStringLiteral("Para Marcar ou Desmarcar um Item pressione ENTER ou Espaço. Use as Setas"), this);
    Btc2 = botaoCor(QStringLiteral("Grava no Banco"), this);
    auto *rodape = new QHBoxLayout;
    rodape->addWidget(Label1, 1);
    rodape->addWidget(Btc2);
    principal->addLayout(rodape);
    StringGrid->setOnDrawCell(
        [this](QPainter &p, int col, int row, const QRect &rect) { desenhaCelula(p, col, row, rect); });
    montaGrade();
}

void TfrmBotaMarkup::montaGrade()
{
    static const struct
    {
        const char *titulo;
        int largura;
    } colunas[] = {{" Id", 80}, {" Descrição", 300}, {" Categoria", 90}, {" Markup Atual", 200}, {" Seleciona", 70}};
    StringGrid->setColCount(5);
    StringGrid->setFixedCols(4);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGrade);
    for (int c = 0; c < 5; ++c)
    {
        StringGrid->setCells(c, 0, QString::fromUtf8(colunas[c].titulo));
        StringGrid->setColWidth(c, colunas[c].largura);
    }
}

void TfrmBotaMarkup::desenhaCelula(QPainter &painter, int col, int row, const QRect &rect)
{
    painter.fillRect(rect, row % 2 == 1 ? QColor(220, 238, 239) : QColor(200, 228, 230));
    if (row > 0 && col == ColSeleciona)
    {
        if (StringGrid->Cells(0, row).trimmed().isEmpty())
            return;
        QStyleOptionButton box;
        const int lado = qMin(rect.height() - 4, 16);
        box.rect = QRect(rect.x() + (rect.width() - lado) / 2, rect.y() + (rect.height() - lado) / 2, lado, lado);
        box.state = QStyle::State_Enabled | (StringGrid->Cells(col, row) == u"OK" ? QStyle::State_On : QStyle::State_Off);
        QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter, StringGrid);
        return;
    }
    QFont fonte = StringGrid->font();
    fonte.setBold(row == 0 || col == 2);
    painter.setFont(fonte);
    painter.setPen(Qt::black);
    painter.drawText(rect.adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter, StringGrid->Cells(col, row));
}

bool TfrmBotaMarkup::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        {
            marca(StringGrid->Row());
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TfrmBotaMarkup::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

void TfrmBotaMarkup::marca(int row)
{
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(0, row).trimmed().isEmpty())
        return;
    StringGrid->setCells(ColSeleciona, row,
                         StringGrid->Cells(ColSeleciona, row) == u"OK" ? QString() : QStringLiteral("OK"));
}

bool TfrmBotaMarkup::preenche(bool porCategoria, const QString &valor)
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasGrade);
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this);
        return false;
    }
    QList<QStringList> linhas;
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("%1"),
                               .titulo = TituloLeituraMarkup,
                               .depois =
                                   [this]
                               {
                                   Mensagem(QStringLiteral("Erro de Leitura 2 Categorias Cheque a Internet/Firewall, "
                                                           "por Favor"),
                                            TituloLeituraMarkup);
                               },
                               .registra = false};
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 precos::PrecosSql dados(TFormBase::meios().banco.conexao());
                                 linhas = porCategoria ? dados.produtosDaCategoria(valor)
                                                       : dados.produtosComDescricao(valor);
                             }))
        return false;
    StringGrid->setRowCount(qMax(LinhasGrade, int(linhas.size()) + 1));
    for (int i = 0; i < linhas.size(); ++i)
        StringGrid->setRows(i + 1, linhas[i]);
    return !linhas.isEmpty();
}

void TfrmBotaMarkup::btcConsCatClick()
{
    const QString antigoCodigo = edtCategoria->text();
    const QString antigaDescricao = edtDescCategoria->text();
    QString markup;
    {
        const auto categoria = consulta::abre<TfrmConsCategorias>(this, meios()).value_or(CategoriaConsultada{});
        edtCategoria->setText(categoria.categoria);
        edtDescCategoria->setText(categoria.descricao);
        markup = categoria.markup;
    }
    const QString codigo = edtCategoria->text();
    if (codigo.size() > 9)
    {
        if (TFuncGerais::So_NumerosT(codigo).right(2) == u"00")
        {
            Mensagem(QStringLiteral("Mercadorias Devem ser Classificadas no 4º Nível"),
                     QStringLiteral("Inclusão Categorias"));
            edtCategoria->setText(antigoCodigo);
            edtDescCategoria->setText(antigaDescricao);
        }
    }
    else
        edtCategoria->clear();
    edtMarkup->setText(br::formatMoney(precos::numero(markup)));
    if (!Confirma(QStringLiteral("Podemos Incluir os Itens da Categoria na Grade ?")))
        return;
    preenche(true, edtCategoria->text());
    StringGrid->setFocus();
}

void TfrmBotaMarkup::btcConsDescClick()
{
    if (edtDesc->text().size() <= 2)
    {
        Mensagem(QStringLiteral("Informe a Descrição"));
        return;
    }
    QString texto = edtDesc->text();
    texto.remove(u'%');
    edtDesc->setText(texto);
    if (!Confirma(QStringLiteral("Deseja Incluir na Grade ?")))
        return;
    if (preenche(false, texto))
        StringGrid->setFocus();
}

int TfrmBotaMarkup::ContaSelecionados() const
{
    int n = 0;
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        if (!StringGrid->Cells(0, row).trimmed().isEmpty() && StringGrid->Cells(ColSeleciona, row) == u"OK")
            ++n;
    return n;
}

QString TfrmBotaMarkup::GeraTripa() const
{
    const QString markup = edtMarkup->text().trimmed().isEmpty() ? QStringLiteral("0")
                                                                  : edtMarkup->text().trimmed().replace(u',', u'.');
    QStringList campos;
    for (int row = 1; row < StringGrid->RowCount(); ++row)
    {
        const QString id = StringGrid->Cells(0, row).trimmed();
        if (!id.isEmpty() && StringGrid->Cells(ColSeleciona, row) == u"OK")
            campos << id << markup;
    }
    return campos.join(u'|');
}

void TfrmBotaMarkup::Btc2Click()
{
    if (!Confirma(QStringLiteral("Podemos Atualizar os Itens Selecionados ?")))
        return;
    if (ContaSelecionados() == 0)
    {
        Mensagem(QStringLiteral("Nenhum Item foi Selecionado"));
        return;
    }
    // an empty field would set every ticked markup to zero
    if (edtMarkup->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Novo Markup"));
        edtMarkup->setFocus();
        return;
    }
    // after the module's own notice, the window's; logged, the connection left as it is
    const auto semConexao = [](const db::DbError &) -> janelas::Falha
    {
        return {.local = LocalGrava,
                .texto = QStringLiteral("Problemas na Gravação, Cheque Internet/Firewall, por Favor"),
                .titulo = {},
                .desconecta = false};
    };
    if (!janelas::conecta(this, semConexao))
        return;
    db::FunctionAnswer resposta;
    if (!janelas::passoBanco(
            this, {.local = LocalGrava, .texto = janelas::SemConexao, .titulo = {}, .tituloDetalhe = QString()},
            [&] { resposta = db::answerOf(precos::PrecosSql(meios().banco.conexao()).gravaMarkup(GeraTripa())); }))
        return;
    if (!resposta)
    {
        Mensagem(resposta.text);
        return;
    }
    Mensagem(QStringLiteral("Produtos Atualizados"));
    edtMarkup->clear();
}
