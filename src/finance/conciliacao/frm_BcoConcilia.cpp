#include "finance/conciliacao/frm_BcoConcilia.h"

#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "finance/conciliacao/BcoConciliaComum.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Movimentos.h"
#include "finance/conciliacao/Escolha.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

QString TfrmBcoConcilia::Lancto::data() const
{
    const QDate d = QDate::fromString(QStringLiteral("20") + datamov, QStringLiteral("yyyyMMdd"));
    return br::formatDate(d);
}

TfrmBcoConcilia::TfrmBcoConcilia(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    m_conta = std::make_unique<extrato::ContaBancaria>(this, m_faces, bcoconcilia::LocalConcilia);
    setupUi();
    FormCreate();
    conciliacao::ligaEscolha(this, *m_conta, btnConsulta, edtInicial, edtFinal);
    connect(btcExtrato, &QToolButton::clicked, this, &TfrmBcoConcilia::btcExtratoClick);
    connect(btcConsulta, &QToolButton::clicked, this, &TfrmBcoConcilia::btcConsultaClick);
    connect(ColorButton2, &QToolButton::clicked, this, &TfrmBcoConcilia::ColorButton2Click);
    connect(btcGrava, &QToolButton::clicked, this, &TfrmBcoConcilia::btcGravaClick);
    connect(ColorButton1, &QToolButton::clicked, this, &TfrmBcoConcilia::ColorButton1Click);
    connect(Rd_Filtro, &QComboBox::activated, this, &TfrmBcoConcilia::Rd_FiltroClick);
    connect(grdBanco, &::StringGrid::celulaClicada, this, [this](int, int row) { grdBancoClick(row); });
    connect(grdSistema, &::StringGrid::celulaClicada, this, [this](int, int row) { grdSistemaClick(row); });
    connect(grdBanco, &::StringGrid::celulaDuploClique, this, [this](int, int row) { grdBancoDblClick(row); });
}

TfrmBcoConcilia::~TfrmBcoConcilia() = default;

void TfrmBcoConcilia::setupUi()
{
    setObjectName(QStringLiteral("frmBcoConcilia"));
    setWindowTitle(QStringLiteral("Conciliação Bancária"));
    resize(1280, 690);
    using janelas::botao;
    using janelas::rotulo;
    cmb_Loja = new QComboBox(this);
    cmb_Loja->setMinimumWidth(240);
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtNomeBanco = m_conta->edtNomeBanco;
    edtNomeAgencia = m_conta->edtNomeAgencia;
    edtInicial = new QLineEdit(this);
    edtFinal = new QLineEdit(this);
    for (QLineEdit *e : {edtInicial, edtFinal})
        e->setFixedWidth(100);
    Rd_Filtro = new QComboBox(this);
    Rd_Filtro->addItems({QStringLiteral("0 Mostra Todos"), QStringLiteral("1 Somente Não Conciliados")});
    Rd_Doc = new QComboBox(this);
    Rd_Doc->addItems(
        {QStringLiteral("0 Grava Doc.Banco no nosso Extrato"), QStringLiteral("1 Mantém o Número do Doc nosso Extrato")});
    edtBancoLido = new QLineEdit(this);
    edtNomeBancoLido = new QLineEdit(this);
    edtContaLido = new QLineEdit(this);
    edtInicio = new QLineEdit(this);
    edtFim = new QLineEdit(this);
    for (QLineEdit *e : {edtBancoLido, edtNomeBancoLido, edtContaLido, edtInicio, edtFim})
        e->setReadOnly(true);
    edtBancoLido->setFixedWidth(60);
    edtContaLido->setFixedWidth(130);
    edtInicio->setFixedWidth(100);
    edtFim->setFixedWidth(100);
    btcExtrato = botao(QStringLiteral("btcExtrato"), QStringLiteral("Lê Extrato do Sistema"), {}, this);
    btcConsulta = botao(QStringLiteral("btcConsulta"), QStringLiteral("Importa Arquivo do Banco"), {}, this);
    btcConsulta->setEnabled(false);
    ColorButton2 = botao(QStringLiteral("ColorButton2"), QStringLiteral("Importa Recebimentos não Baixados"), {}, this);
    ColorButton3 =
        botao(QStringLiteral("ColorButton3"), QStringLiteral("Importa Contas a Pagar não Baixados"), {}, this);
    btcGrava = botao(QStringLiteral("btcGrava"), QStringLiteral("Grava no Nosso Banco de Dados"), {}, this);
    ColorButton1 = botao(QStringLiteral("ColorButton1"), QStringLiteral("Abandona Procedimento"), {}, this);
    btnConsulta = botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), {}, this);

    grdSistema = new StringGrid(this);
    grdSistema->setObjectName(QStringLiteral("grdSistema"));
    grdSistema->setColCount(10);
    janelas::montaTitulos(grdSistema, {{" Sel", 30},
                                       {" Conc", 30},
                                       {" Id Banco", 70},
                                       {" Data", 70},
                                       {" Histórico Nosso", 289},
                                       {" Valor", 75},
                                       {" Doc.", 68},
                                       {" Id Extr.", 63},
                                       {" Histórico do Banco", 350},
                                       {" Cd.Nosso Hist.", 100}});
    grdBanco = new StringGrid(this);
    grdBanco->setObjectName(QStringLiteral("grdBanco"));
    grdBanco->setColCount(9);
    janelas::montaTitulos(grdBanco, {{" Sel", 30},
                                     {" Id Extrat.", 70},
                                     {" Data", 70},
                                     {" Histórico do Banco", 205},
                                     {" Valor", 75},
                                     {" No.Doc.", 70},
                                     {" Id Bco", 74},
                                     {" Id Provis.", 70},
                                     {" FtId", 70}});
    for (StringGrid *g : {grdSistema, grdBanco})
    {
        g->setRowCount(15);
        g->setMinimumHeight(22 * 15);
        g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    grdSistema->gridModel()->cellStyle = [this](int c, int r, int role) { return estilo(true, c, r, role); };
    grdBanco->gridModel()->cellStyle = [this](int c, int r, int role) { return estilo(false, c, r, role); };

    QGridLayout *g =
        conciliacao::gradeEscolha(this, cmb_Loja, *m_conta, btnConsulta, edtInicial, edtFinal, {Rd_Filtro, Rd_Doc});

    auto *lido = new QGridLayout;
    lido->addWidget(rotulo(QStringLiteral("Banco Lido"), this), 0, 0);
    lido->addWidget(edtBancoLido, 0, 1);
    lido->addWidget(edtNomeBancoLido, 0, 2, 1, 3);
    lido->addWidget(rotulo(QStringLiteral("Conta Corrente"), this), 1, 0);
    lido->addWidget(edtContaLido, 1, 1);
    lido->addWidget(rotulo(QStringLiteral("Início"), this), 2, 0);
    lido->addWidget(edtInicio, 2, 1);
    lido->addWidget(rotulo(QStringLiteral("Fim"), this), 2, 2);
    lido->addWidget(edtFim, 2, 3);
    lido->setColumnStretch(4, 1);

    auto *topo = new QHBoxLayout;
    topo->addLayout(g, 3);
    topo->addLayout(lido, 2);

    auto *botoes = new QHBoxLayout;
    for (QToolButton *b : {btcExtrato, btcConsulta, ColorButton2, ColorButton3, btcGrava, ColorButton1})
        botoes->addWidget(b);
    botoes->addStretch(1);

    auto *listas = new QGridLayout;
    listas->addWidget(rotulo(QStringLiteral("Lançamentos no Sistema"), this), 0, 0);
    listas->addWidget(rotulo(QStringLiteral("Lançamentos Importados do OFX do Banco"), this), 0, 1);
    listas->addWidget(grdSistema, 1, 0);
    listas->addWidget(grdBanco, 1, 1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addLayout(botoes);
    v->addWidget(rotulo(QStringLiteral("<Clique em um Item da Direita (Arquivo Banco) e depois no Item a Esquerda "
                                       "(Extrato Sistema), Para ignorar ou Lançar nosso Extrato dê duplo Click>"),
                        this));
    v->addLayout(listas, 1);
}

void TfrmBcoConcilia::FormShow()
{
    pLoja = QStringLiteral("00");
    extrato::preencheLojas(cmb_Loja, meios().sessao, pLoja);
    if (cmb_Loja->count() == 1)
        edtBanco->setFocus();
    refaz();
}

QVariant TfrmBcoConcilia::estilo(bool sistema, int col, int row, int role) const
{
    const QList<int> &vista = sistema ? m_vistaLanctos : m_vistaLinhas;
    if (row < 1 || row > vista.size())
        return {};
    const int i = vista[row - 1];
    const bool marcado = sistema ? i == m_marcaLancto : i == m_marcaLinha;
    if (col == 0 && role == Qt::CheckStateRole)
        return QVariant(int(marcado ? Qt::Checked : Qt::Unchecked));
    if (sistema && m_lanctos[i].linha >= 0)
    {
        if (role == Qt::ForegroundRole)
            return QColor(Qt::darkGreen);
        if (role == Qt::FontRole)
        {
            QFont f;
            f.setBold(true);
            return f;
        }
    }
    if (!sistema && col == 1 && m_linhas[i].ignorado && role == Qt::ForegroundRole)
        return QColor(Qt::red);
    if (!sistema && role == Qt::FontRole && (col == 4 || (col == 1 && m_linhas[i].ignorado)))
    {
        QFont f;
        f.setBold(true);
        return f;
    }
    if (role == Qt::BackgroundRole)
        return row % 2 ? QColor(0xF0, 0xF8, 0xFF) : QColor(0xFF, 0xFF, 0xF0);
    return {};
}

bool TfrmBcoConcilia::somenteAbertos() const
{
    return Rd_Filtro->currentIndex() == 1;
}

// The two views from the full lists, under the filter.
void TfrmBcoConcilia::refaz()
{
    const bool abertos = somenteAbertos();
    m_vistaLanctos.clear();
    for (int i = 0; i < m_lanctos.size(); ++i)
        if (!abertos || m_lanctos[i].linha < 0)
            m_vistaLanctos << i;
    m_vistaLinhas.clear();
    for (int i = 0; i < m_linhas.size(); ++i)
        if (!abertos || (m_linhas[i].idExtrato.isEmpty() && !m_linhas[i].ignorado))
            m_vistaLinhas << i;
    grdSistema->setRowCount(1);
    grdSistema->setRowCount(qMax(15, int(m_vistaLanctos.size()) + 1));
    for (int r = 0; r < m_vistaLanctos.size(); ++r)
    {
        const Lancto &l = m_lanctos[m_vistaLanctos[r]];
        const QString idBanco = l.linha >= 0 ? m_linhas[l.linha].idBco : QString();
        grdSistema->setRows(r + 1, {m_vistaLanctos[r] == m_marcaLancto ? QStringLiteral(".") : QString(),
                                    l.linha >= 0 ? QStringLiteral("OK") : QString(), idBanco, l.data(), l.historico,
                                    br::formatMoney(l.valor), l.doc, l.idExtrato, l.descBco, l.codHist});
    }
    grdBanco->setRowCount(1);
    grdBanco->setRowCount(qMax(15, int(m_vistaLinhas.size()) + 1));
    for (int r = 0; r < m_vistaLinhas.size(); ++r)
    {
        const int i = m_vistaLinhas[r];
        const Linha &l = m_linhas[i];
        grdBanco->setRows(r + 1, {i == m_marcaLinha ? QStringLiteral(".") : QString(),
                                  l.ignorado ? QStringLiteral("Ignorado") : l.idExtrato, br::formatDate(l.data),
                                  l.memo, br::formatMoney(l.valor), l.doc, l.idBco, QString::number(i + 1), l.ftid});
    }
}

void TfrmBcoConcilia::ColorButton1Click()
{
    if (Confirma(QStringLiteral("Deseja Abandonar ?")))
        close();
}

void TfrmBcoConcilia::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
