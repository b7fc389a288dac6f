/*
 * Lets the user pick a store, lists its terminals with a send mark on each, and runs the product
 * load for them. Choosing a store only fills the store fields; Btc1Click reads the store again,
 * refreshes the terminals through listaTerminais, asks for confirmation and hands cMatriz_PDV,
 * marks included, to carga::CargaPdv. Entry i of cMatriz_PDV is shown on grid row i + 1. The marks
 * belong to that list and the grid only displays them, so both must change together.
 */
#include "pos/carga/frm_CargaPdvMono.h"

#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QCoreApplication>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString TituloPlu = QStringLiteral("Geração PLU");
const QString Ok = QStringLiteral("OK");

// Walks from the right and puts a comma before each group of three digits: 1234567 becomes
// 1234,567 and then 1,234,567. The loop stops before index 0, so 123 gets no leading comma.
// Expects zero or more, as a minus sign would be counted like a digit.
QString milhares(qint64 n)
{
    QString t = QString::number(n);
    for (qsizetype i = t.size() - 3; i > 0; i -= 3)
        t.insert(i, u',');
    return t;
}
} // namespace

TfrmCargaPdvMono::TfrmCargaPdvMono(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TFormBase(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("frmCargaPdvMono"));
    setWindowTitle(QStringLiteral(" Carga de Produtos p/ PDVs "));
    resize(760, 600);

    cb_Lojas = new QComboBox(this);
    edt_Loja = new QLineEdit(this);
    edt_Itens = new QLineEdit(this);
    edt_Leitura = new QLineEdit(this);
    edt_Gravacao = new QLineEdit(this);
    for (QLineEdit *e : {edt_Loja, edt_Itens, edt_Leitura, edt_Gravacao})
        e->setReadOnly(true);
    ProgressBar1 = new QProgressBar(this);
    lbl_Progresso = new QLabel(QStringLiteral("Progresso"), this);
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde, por Favor..."), this);
    lbl_Aguarde->hide();
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(5);
    // Leaves column 4, the send mark, as the one column outside the fixed ones.
    StringGrid1->setFixedCols(4);
    StringGrid1->setRowCount(9);
    pos::desenhaGrade(StringGrid1);
    janelas::montaTitulos(StringGrid1, {{"PDV Nº", 130},
                                        {"Última Comunicação", 130},
                                        {"Última Carga", 130},
                                        {"Hora última Carga", 130},
                                        {"Envia p/Loja", 100}});
    // Key presses reach the grid itself while mouse presses reach its viewport, so eventFilter has
    // to be installed on both.
    StringGrid1->installEventFilter(this);
    StringGrid1->viewport()->installEventFilter(this);
    Ck_TiraTeima = new QCheckBox(QStringLiteral("Gera p/ Tira Teima"), this);
    Ck_Balanca = new QCheckBox(QStringLiteral("Gera p/ Balanças"), this);
    Ck_Clientes = new QCheckBox(QStringLiteral("Gera p/ Clientes"), this);
    for (QCheckBox *c : {Ck_TiraTeima, Ck_Balanca, Ck_Clientes})
        c->setChecked(true);
    Btc1 = new QPushButton(QStringLiteral("Envia Carga p/ PDVs - Lojas"), this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1);
    g->addWidget(edt_Loja, 1, 0, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Itens a Serem Exportados"), this), 2, 0);
    g->addWidget(edt_Itens, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Local Leitura"), this), 3, 0);
    g->addWidget(edt_Leitura, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Local Gravação"), this), 4, 0);
    g->addWidget(edt_Gravacao, 4, 1);
    g->addWidget(new QLabel(QStringLiteral("Ex.: /mnt/Tarvela_Servidor/Leitura/"), this), 5, 1);
    g->setColumnStretch(1, 1);
    auto *checks = new QHBoxLayout;
    checks->addWidget(Ck_TiraTeima);
    checks->addWidget(Ck_Balanca);
    checks->addWidget(Ck_Clientes);
    checks->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lbl_Aguarde);
    botoes->addStretch();
    botoes->addWidget(Btc1);
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addWidget(StringGrid1, 1);
    raiz->addLayout(checks);
    raiz->addWidget(lbl_Progresso);
    raiz->addWidget(ProgressBar1);
    raiz->addLayout(botoes);

    connect(cb_Lojas, &QComboBox::activated, this, [this] { cb_LojasChange(); });
    connect(Btc1, &QPushButton::clicked, this, [this] { Btc1Click(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
    FormCreate();
}

TfrmCargaPdvMono::~TfrmCargaPdvMono() = default;

void TfrmCargaPdvMono::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmCargaPdvMono::FormShow()
{
    pos::preencheLojas(cb_Lojas, meios().sessao);
    // Makes the next terminal list mark the terminals it has not met yet; listaTerminais clears
    // the flag, and later newcomers arrive unmarked.
    bPrimeiraVez = true;
    // With a single store there is nothing to choose, so the focus goes straight to the send
    // button. Setting the index from code does not emit activated, so cb_LojasChange does not run
    // here.
    if (cb_Lojas->count() == 1)
    {
        cb_Lojas->setCurrentIndex(0);
        Btc1->setFocus();
    }
    else
        cb_Lojas->setFocus();
}

void TfrmCargaPdvMono::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

void TfrmCargaPdvMono::mostraLoja(const carga::Loja &l)
{
    edt_Loja->setText(l.codigo + u' ' + l.fantasia + QStringLiteral("  ") + pos::textoRegime(l.regime));
    edt_Leitura->setText(l.leitura);
    edt_Gravacao->setText(l.gravacao);
}

// Refreshes the store fields only; the terminals wait for Btc1Click. When the read yields no
// store, the fields keep their previous text.
void TfrmCargaPdvMono::cb_LojasChange()
{
    const QString codigo = pos::lojaEscolhida(cb_Lojas);
    if (codigo.isEmpty())
        return;
    carga::CargaPdv c(m_faces);
    if (const auto l = c.leLoja(codigo))
        mostraLoja(*l);
}

// Rebuilds cMatriz_PDV from a fresh read while carrying the user's marks over by terminal number.
// If 001 was unmarked by hand, a second read that brings 001 and 002 keeps 001 unmarked and adds
// 002 unmarked as well, because bPrimeiraVez is false by then. Terminals missing from the new read
// drop out of the list.
void TfrmCargaPdvMono::listaTerminais(const QList<carga::Terminal> &lidos)
{
    QList<carga::Terminal> novos;
    for (carga::Terminal t : lidos)
    {
        bool conhecido = false;
        for (const carga::Terminal &antigo : cMatriz_PDV)
            if (antigo.numero == t.numero)
            {
                t.marcado = antigo.marcado;
                conhecido = true;
            }
        if (!conhecido)
            t.marcado = bPrimeiraVez;
        novos << t;
    }
    cMatriz_PDV = novos;
    bPrimeiraVez = false;
    // One row more than the terminals, for the titles in row 0, and at least nine: 3 terminals
    // give 9 rows, 12 give 13.
    StringGrid1->setRowCount(std::max(9, int(cMatriz_PDV.size()) + 1));
    for (int i = 0; i < cMatriz_PDV.size(); ++i)
    {
        const carga::Terminal &t = cMatriz_PDV[i];
        StringGrid1->setRows(i + 1, {t.numero, t.ultComunica, t.dataCarga, t.horaCarga, t.marcado ? Ok : QString()});
    }
}

void TfrmCargaPdvMono::alternaMarca(int row)
{
    // Turns away the title row, the blank rows below the last terminal, and rows whose last
    // communication text has eight characters or fewer, an empty one included.
    if (row < 1 || row > cMatriz_PDV.size() || StringGrid1->Cells(1, row).size() <= 8)
        return;
    carga::Terminal &t = cMatriz_PDV[row - 1];
    t.marcado = !t.marcado;
    StringGrid1->setCells(4, row, t.marcado ? Ok : QString());
}

bool TfrmCargaPdvMono::eventFilter(QObject *obj, QEvent *event)
{
    if (obj == StringGrid1 && event->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(event)->key();
        if (k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space)
        {
            alternaMarca(StringGrid1->Row());
            // Returning true ends the key press here, so the grid does not act on it too. The
            // mouse press below is passed on, so the grid still handles the click.
            return true;
        }
    }
    if (obj == StringGrid1->viewport() && event->type() == QEvent::MouseButtonPress)
    {
        const auto *m = static_cast<QMouseEvent *>(event);
        const QModelIndex i = StringGrid1->indexAt(m->position().toPoint());
        if (m->button() == Qt::LeftButton && i.isValid() && i.column() == 4)
            alternaMarca(::StringGrid::linhaDe(i));
    }
    return TFormBase::eventFilter(obj, event);
}

void TfrmCargaPdvMono::Btc1Click()
{
    pNumLoja = pos::lojaEscolhida(cb_Lojas);
    if (pNumLoja.isEmpty())
    {
        Mensagem(QStringLiteral("ATENÇÃO: Selecione a Loja"), TituloPlu);
        return;
    }
    carga::CargaPdv c(m_faces);
    c.agora = agora;
    c.tiraTeima = Ck_TiraTeima->isChecked();
    c.balanca = Ck_Balanca->isChecked();
    c.clientes = Ck_Clientes->isChecked();
    // the bar rises through each step and is full at its end; it returns to 0 after the load's message
    c.progresso = [this](const QString &passo, int porcento)
    {
        lbl_Progresso->setText(passo);
        ProgressBar1->setValue(porcento);
        // Runs the event loop from inside the load so that the label and the bar repaint; leaving
        // out user input keeps clicks and keys from being handled halfway through.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    const std::optional<carga::Loja> loja = c.leLoja(pNumLoja);
    // The terminals are read only when the store was found, and the lack of either one ends the
    // run before the grid is touched.
    const auto terminais = loja ? c.leTerminais(pNumLoja) : std::nullopt;
    if (!loja || !terminais)
    {
        Mensagem(QStringLiteral("Não foi Possível Acessar o Banco de Dados"));
        Mensagem(c.erro(), QStringLiteral("Err"));
        return;
    }
    mostraLoja(*loja);
    listaTerminais(*terminais);
    const qint64 itens = c.contaEan(pNumLoja);
    // A negative count is shown as 0 and does not stop the load.
    edt_Itens->setText(milhares(std::max<qint64>(itens, 0)));
    // A refusal leaves the refreshed store, grid and item count on screen, with the buttons still
    // enabled because they are switched off only below.
    if (!Confirma(QStringLiteral("Confirma Carga ?")))
        return;

    Btc1->setEnabled(false);
    Btc3->setEnabled(false);
    lbl_Aguarde->show();
    c.envia(*loja, cMatriz_PDV);
    lbl_Aguarde->hide();
    // Reads the outcome back from cMatriz_PDV: rows whose terminal has recebeu set get the new
    // times, and the others keep what they showed. Column 4 is left alone, so the marks stay as
    // the user set them.
    for (int i = 0; i < cMatriz_PDV.size(); ++i)
        if (cMatriz_PDV[i].recebeu)
        {
            StringGrid1->setCells(1, i + 1, cMatriz_PDV[i].ultComunica);
            StringGrid1->setCells(2, i + 1, cMatriz_PDV[i].dataCarga);
            StringGrid1->setCells(3, i + 1, cMatriz_PDV[i].horaCarga);
        }
    ProgressBar1->setValue(0);
    Btc3->setEnabled(true);
    // a load that stopped before the lock may be sent again; after the lock the window must be opened again
    Btc1->setEnabled(!c.bloqueou());
}
