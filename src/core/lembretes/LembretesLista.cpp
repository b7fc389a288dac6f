#include "core/lembretes/LembretesLista.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/Lembretes.h"
#include "core/VarGlobais.h"
#include "core/dados/FalhaModulo.h"
#include "core/janelas/PassoBanco.h"
#include "core/lembretes/dados/LembretesSql.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>

namespace
{
struct Coluna
{
    const char *titulo;
    int largura;
};
const Coluna Colunas[] = {{" Data", 80},     {" Repetir", 110},     {" Lembrete", 370},
                          {" Usuário", 150}, {" Visibilidade", 90}, {" Id Usu", 50},
                          {" Id Rep", 50},   {" Id Vis", 50},       {" Id", 50}};
const int LinhasIniciais = 10;
const QColor CorImpar(255, 250, 185);
const QColor CorPar(255, 252, 213);
} // namespace

TLembretesLista::TLembretesLista(int colunas, QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TFormBase(parent, m), m_faces(m), m_colunas(colunas)
{
    setupUi();
    FormCreate();
    OnKeyPress(dtpInicio, &TLembretesLista::dtpInicioKeyPress);
}

TLembretesLista::~TLembretesLista() = default;

void TLembretesLista::setupUi()
{
    setAttribute(Qt::WA_DeleteOnClose);

    lblData = new QLabel(this);
    lblUsuario = new QLabel(this);
    lblItens = new QLabel(this);
    lblQtd = new QLabel(this);
    lblQtd->hide();
    QFont destaque = lblItens->font();
    destaque.setBold(true);
    destaque.setPointSize(destaque.pointSize() + 2);
    for (QLabel *l : {lblData, lblUsuario, lblItens, lblQtd})
        l->setFont(destaque);
    QFont grande = destaque;
    grande.setPointSize(destaque.pointSize() + 8);
    lblQtd->setFont(grande);
    lblQtd->setStyleSheet(QStringLiteral("color: rgb(176, 40, 20);"));

    dtpInicio = novoSeletorData(this);
    dtpInicio->setMinimumDate(QDate(2021, 11, 1));

    auto *cabecalho = new QGridLayout;
    cabecalho->setHorizontalSpacing(16);
    cabecalho->addWidget(lblData, 0, 0);
    cabecalho->addWidget(lblUsuario, 1, 0);
    cabecalho->addWidget(lblQtd, 0, 1, 2, 1, Qt::AlignCenter);
    cabecalho->addWidget(lblItens, 0, 2, 2, 1, Qt::AlignVCenter);
    cabecalho->addWidget(new QLabel(QStringLiteral("Escolha a Data e depois ENTER"), this), 0, 3, Qt::AlignRight);
    cabecalho->addWidget(dtpInicio, 1, 3, Qt::AlignRight);
    cabecalho->setColumnStretch(2, 1);

    StringGrid = new ::StringGrid(this);
    StringGrid->setColCount(m_colunas);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    StringGrid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    StringGrid->verticalHeader()->setDefaultSectionSize(24);
    StringGrid->horizontalHeader()->setFixedHeight(24);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { StringGridDrawCell(p, col, row, rect); });

    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(12, 10, 12, 12);
    m_layout->addLayout(cabecalho);
    m_layout->addWidget(StringGrid, 1);

    int largura = 0;
    for (int c = 0; c < m_colunas; ++c)
        largura += Colunas[c].largura;
    // the ten rows of the list without scrolling
    resize(largura + 60, 370);
}

void TLembretesLista::inicializaGrid()
{
    StringGrid->setColCount(m_colunas);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciais);
    for (int c = 0; c < m_colunas; ++c)
    {
        StringGrid->setCells(c, 0, QString::fromUtf8(Colunas[c].titulo));
        StringGrid->setColWidth(c, Colunas[c].largura);
    }
}

void TLembretesLista::FormShow()
{
    lblUsuario->setText(sessao().nomeUsuario);
    lblData->setText(br::formatDate(relogio::hoje()));
    inicializaGrid();
    dtpInicio->setDate(relogio::hoje());
    ListaDia(relogio::hoje());
}

void TLembretesLista::ListaDia(const QDate &dia)
{
    QList<lembretes::Lembrete> lista;
    const auto falha = [this](const db::DbError &e)
    {
        // a connection or statement that failed is the notice; a failure among the rows, the read's own words
        if (modulo::falhaModulo(e))
            return janelas::semLeitura();
        return janelas::Falha{
            .local = {},
            .texto = QStringLiteral("Erro %1"),
            .titulo = QStringLiteral("Erro Lendo Tabela"),
            .depois =
                [this]
            {
                Mensagem(QStringLiteral("Erro de Leitura 2 Conta_Lembrete Cheque a Internet/Firewall, por Favor"),
                         QStringLiteral("Erro Lendo Tabela"));
            },
            .registra = false,
            .desconecta = false};
    };
    const bool leu = janelas::passoBancoPorErro(
        this, falha, [&] { lista = lembretes::leDoDia(meios().banco, m_faces.leituras, dia, sessao().idUsuario); });
    if (leu)
        mostra(lista);
    if (leu && !lista.isEmpty())
    {
        const QString qtd = QString::number(lista.size());
        lblQtd->setText(qtd);
        lblQtd->show();
        lblItens->setText(qtd + QStringLiteral(" Lembrete(s) na Data"));
    }
    else
    {
        lblQtd->hide();
        lblItens->setText(QStringLiteral("Sem Lembretes na Data"));
    }
}

void TLembretesLista::mostra(const QList<lembretes::Lembrete> &lista)
{
    StringGrid->setRowCount(LinhasIniciais + std::max<int>(0, int(lista.size()) - 8));
    int row = 0;
    for (const lembretes::Lembrete &l : lista)
    {
        QStringList celulas{TFuncGerais::DataInvToStr(l.dt_evento), TextoRepeticao(l.repeticao), l.descricao,
                            l.nome_usuario, TextoVisibilidade(l.visibilitade)};
        if (m_colunas > 5)
            celulas << QString::number(l.id_usu) << QString::number(l.repeticao) << QString::number(l.visibilitade)
                    << QString::number(l.id_lembrete);
        StringGrid->setRows(++row, celulas);
    }
}

void TLembretesLista::dtpInicioKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    Key = QChar();
    if (!dtpInicio->Valida())
        return;
    const QDate dia = dtpInicio->date();
    if (!Confirma(QStringLiteral("Consulta a Data ") + br::formatDate(dia)))
        return;
    inicializaGrid();
    ListaDia(dia);
}

void TLembretesLista::StringGridDrawCell(QPainter &Canvas, int ACol, int ARow, const QRect &Rect)
{
    Canvas.fillRect(Rect, ARow % 2 == 1 ? CorImpar : CorPar);
    QFont fonte = StringGrid->font();
    fonte.setBold(ARow == 0 || ACol == 1);
    Canvas.setFont(fonte);
    Canvas.setPen(Qt::black);
    // a few pixels off the grid line, where one pixel looks glued to it
    Canvas.drawText(Rect.adjusted(4, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop, StringGrid->Cells(ACol, ARow));
}

QString TLembretesLista::TextoRepeticao(int repeticao)
{
    static const char *const textos[] = {"Única vez", "Toda Semana", "Todo Mês", "Todo Ano"};
    return repeticao >= 0 && repeticao < 4 ? QString::fromUtf8(textos[repeticao]) : QString();
}

QString TLembretesLista::TextoVisibilidade(int visibilidade)
{
    if (visibilidade == 0)
        return QStringLiteral("Só o Usuário");
    if (visibilidade == 1)
        return QStringLiteral("Todos");
    return {};
}

void TLembretesLista::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TLembretesLista::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}
