/*
 * Runs the closing of one store and business date from a window and shows the result for each
 * terminal. Btc1Click is the centre: it checks the store and date, hands them to recepcao::FimDia,
 * which reports progress through a callback, and then fills the grid and the summary fields. It
 * also leaves state for the other actions: pLoja for the log window and edt_Gravacao for the
 * terminal report. A double-click combines that folder with the date then in edt_Inicial.
 */
#include "pos/recepcao/frm_FimDia.h"

#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/recepcao/ConsLogFim.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "pos/recepcao/frm_RecePDV_Mono.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

TfrmFimDia::TfrmFimDia(QWidget *parent, const janelas::Com<janelas::Leituras> &m) : TFormBase(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("frmFimDia"));
    setWindowTitle(QStringLiteral(" Encerramento Diário - FIM DE DIA"));
    resize(680, 600);

    cb_Lojas = new QComboBox(this);
    edt_Inicial = new QLineEdit(this);
    setMaxLength(edt_Inicial, 10);
    lblRotina = new QLabel(QStringLiteral("Encerramento Diário, FIM de DIA"), this);
    lbl_Progresso = new QLabel(QStringLiteral("Progresso"), this);
    ProgressBar1 = new QProgressBar(this);
    edtUltimoFimDia = new QLineEdit(this);
    edtLidos = new QLineEdit(this);
    edt_Loja = new QLineEdit(this);
    edt_Gravacao = new QLineEdit(this);
    for (QLineEdit *e : {edtUltimoFimDia, edtLidos, edt_Loja, edt_Gravacao})
        e->setReadOnly(true);
    edt_Loja->hide();
    // Hidden but in use: Btc1Click stores the recording folder here and StringGrid1DblClick reads
    // it back.
    edt_Gravacao->hide();
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(5);
    StringGrid1->setFixedCols(3);
    StringGrid1->setRowCount(10);
    pos::desenhaGrade(StringGrid1);
    janelas::montaTitulos(StringGrid1, {{"   PDV Nº", 80},
                                        {"  Última Recepção", 130},
                                        {" Hora última Recep.", 130},
                                        {"   Fez o Z ?", 100},
                                        {"   Total R$", 130}});
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    ColorButton1 = new QPushButton(QStringLiteral("Consulta Logs de Fim de Dia"), this);
    Btc1 = new QPushButton(QStringLiteral("Encerra Movimento Diário"), this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Movimento"), this), 1, 0);
    g->addWidget(edt_Inicial, 1, 1);
    g->addWidget(new QLabel(QStringLiteral("Último Fim de Dia"), this), 2, 0);
    g->addWidget(edtUltimoFimDia, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Registros Lidos"), this), 3, 0);
    g->addWidget(edtLidos, 3, 1);
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(ColorButton1);
    botoes->addStretch();
    botoes->addWidget(Btc1);
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addWidget(lblRotina);
    raiz->addWidget(lbl_Progresso);
    raiz->addWidget(ProgressBar1);
    raiz->addWidget(new QLabel(QStringLiteral("Duplo Click Exibe a Redução Z"), this));
    raiz->addWidget(StringGrid1, 1);
    raiz->addLayout(botoes);

    connect(edt_Inicial, &QLineEdit::returnPressed, this, [this] { edt_InicialKeyPress(); });
    connect(ColorButton1, &QPushButton::clicked, this, [this] { ColorButton1Click(); });
    connect(Btc1, &QPushButton::clicked, this, [this] { Btc1Click(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
    connect(StringGrid1, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGrid1DblClick(row); });
    // Runs last, when the widgets and their connections exist.
    FormCreate();
}

TfrmFimDia::~TfrmFimDia() = default;

void TfrmFimDia::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmFimDia::FormShow()
{
    pos::preencheLojas(cb_Lojas, meios().sessao);
    // A single store needs no choice, so it is selected at once. pLoja is set by hand because no
    // signal of cb_Lojas is connected in this window.
    if (cb_Lojas->count() == 1)
    {
        cb_Lojas->setCurrentIndex(0);
        pLoja = pos::lojaEscolhida(cb_Lojas);
    }
}

void TfrmFimDia::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

void TfrmFimDia::edt_InicialKeyPress()
{
    entraData(this, edt_Inicial);
}

void TfrmFimDia::Btc1Click()
{
    ProgressBar1->setValue(0);
    const QString codigo = pos::lojaEscolhida(cb_Lojas);
    if (codigo.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja"), QStringLiteral("Validação Loja"));
        edt_Inicial->setFocus();
        return;
    }
    if (!Confirma(QStringLiteral("Confirma Encerramento Diário ?")))
        return;
    if (edt_Inicial->text().size() < 7)
    {
        Mensagem(QStringLiteral("Informe a Data Corretamente, por Gentileza"), QStringLiteral("Data de Fim de Dia"));
        edt_Inicial->setFocus();
        return;
    }
    pDataEncerra = recepcao::yymmdd(edt_Inicial->text());
    pNumLoja = codigo;
    // Btc3 stays disabled until the last line of this method; a return added in between would have
    // to enable it again.
    Btc3->setEnabled(false);

    recepcao::FimDia f(m_faces);
    // The window's clock is passed on, so replacing agora also changes the time the closing works
    // with.
    f.agora = agora;
    f.progresso = [this](int p, const QString &rotina)
    {
        ProgressBar1->setValue(p);
        // Below 10 the button stays enabled, which is how a run refused early can be told from one
        // already under way.
        if (p >= 10)
            Btc1->setEnabled(false);
        if (!rotina.isEmpty())
            lblRotina->setText(rotina);
        // Repaints the bar and label during the run while holding back clicks and keys, so no
        // second closing can start from inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    QList<recepcao::TerminalFim> terminais;
    const auto resultado = f.encerra(codigo, pDataEncerra, terminais);
    // An empty store from the closing leaves pLoja, and with it the log window, on the previous
    // store.
    if (!f.loja().isEmpty())
        pLoja = f.loja();
    {
        recepcao::RecepcaoPdv r(m_faces);
        // Read whatever the outcome, so the rows listed by a closing that did not finish can open
        // their reports too.
        if (const auto l = r.leLoja(codigo))
            edt_Gravacao->setText(l->gravacao);
    }
    // Wipes the rows of the previous run, since the loop below writes only as many rows as there
    // are terminals.
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->setRows(r, QStringList(5, QString()));
    // One title row plus at least nine: 3 terminals give 10 rows, 12 give 13.
    StringGrid1->setRowCount(std::max(9, int(terminais.size())) + 1);
    for (int i = 0; i < terminais.size(); ++i)
    {
        const recepcao::TerminalFim &t = terminais[i];
        // Left padding for display only; StringGrid1DblClick trims it off the terminal number
        // again.
        const QString b = QStringLiteral("   ");
        StringGrid1->setRows(i + 1, {b + t.numero, b + t.data, b + t.hora, t.z, recepcao::valorBr(t.total)});
    }
    edtUltimoFimDia->setText(f.ultimoFimDia());
    if (f.lidos() > 0)
        edtLidos->setText(recepcao::valorBr(Money(int(f.lidos()))));
    // A refused run leaves the button as the progress callback left it, so it can be retried if 10
    // was not reached. A completed run also keeps that state, and the remaining outcomes disable
    // it.
    if (resultado != recepcao::FimDia::Resultado::Concluido)
        Btc1->setEnabled(resultado == recepcao::FimDia::Resultado::Recusado && Btc1->isEnabled());
    ProgressBar1->setValue(0);
    Btc3->setEnabled(true);
}

void TfrmFimDia::ColorButton1Click()
{
    auto *c = new TConsLogFim(pLoja, this, meios());
    // The call returns once the window is closed, so it can be deleted right after.
    ui::execModal(c);
    delete c;
}

void TfrmFimDia::StringGrid1DblClick(int row)
{
    // Row 0 holds the titles, and the filler rows up to the minimum of nine have no terminal
    // number.
    if (row < 1 || row >= StringGrid1->RowCount() || StringGrid1->Cells(0, row).trimmed().isEmpty())
        return;
    mostraReducaoZ(this, edt_Gravacao->text(), edt_Inicial->text(), StringGrid1->Cells(0, row).trimmed());
}
