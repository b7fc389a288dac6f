/*
 * Receives the sales of a store's terminals for one business date, or only consults them, and
 * shows a row per terminal with the totals. Both buttons go through Btc1Click, and pTipoBotao
 * tells it which one was pressed. The work is done by recepcao::RecepcaoPdv, which calls back for
 * the confirmation and the progress and returns the store and the terminals for display. The
 * folder shown in edt_Gravacao is later used to find a terminal's report on a double-click. The
 * two free functions, entraData and mostraReducaoZ, take the window as a parameter so that the
 * end-of-day window can share them.
 */
#include "pos/recepcao/frm_RecePDV_Mono.h"

#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/carga/ArquivosCarga.h"
#include "pos/recepcao/ArquivoCupons.h"
#include "pos/recepcao/Consulta_Z.h"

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

void entraData(TFormBase *janela, QLineEdit *campo)
{
    // The field is rewritten with the parsed date, so the code that later reads its text finds one
    // format whatever was typed.
    const auto data = recepcao::dataDigitada(campo->text());
    if (!data)
    {
        janela->Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
        campo->clear();
        return;
    }
    campo->setText(*data);
}

void mostraReducaoZ(TFormBase *janela, const QString &gravacao, const QString &dataCampo, const QString &pdv)
{
    const QString titulo = QStringLiteral("Visualizão Encerramento");
    // Checks the length of the trimmed text only: an empty or half-typed date stops here, before a
    // folder or file name is built from it.
    if (dataCampo.trimmed().size() < 8)
    {
        janela->Mensagem(QStringLiteral("Informe a Data do Movimento"), titulo);
        return;
    }
    // The same yymmdd date goes into both the folder and the file name, so a report is looked for
    // only under the date in the field, not the date shown in the row.
    const QString data = recepcao::yymmdd(dataCampo.trimmed());
    const QString pasta = recepcao::pastaDoDia(gravacao, data);
    const QString nome = recepcao::nomeZ(data, pdv);
    // The message carries the full path looked for, which tells a wrong folder from a terminal
    // that has not closed.
    if (!carga::existe(pasta, nome))
    {
        janela->Mensagem(QStringLiteral("Não encontrei o Encerramento do Caixa ") + carga::junta(pasta, nome), titulo);
        return;
    }
    auto *z = new TConsulta_Z(carga::achaArquivo(pasta, nome), pdv, janela, janela->meios());
    // Modal, so the report window is finished with when the call returns and can be deleted here.
    ui::execModal(z);
    delete z;
}

TfrmRecePDV_Mono::TfrmRecePDV_Mono(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TFormBase(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("frmRecePDV_Mono"));
    setWindowTitle(QStringLiteral("Recepção de Vendas PDV "));
    resize(900, 640);

    cb_Lojas = new QComboBox(this);
    edt_Inicial = new QLineEdit(this);
    setMaxLength(edt_Inicial, 10);
    btcConsulta = new QPushButton(QStringLiteral("Consulta Recepção "), this);
    edt_Loja = new QLineEdit(this);
    edtCupons = new QLineEdit(this);
    edtNFCe = new QLineEdit(this);
    edtTotal = new QLineEdit(this);
    edtCan = new QLineEdit(this);
    edt_Leitura = new QLineEdit(this);
    edt_Gravacao = new QLineEdit(this);
    // These fields show results and folders; the user fills in only the store and the date.
    for (QLineEdit *e : {edt_Loja, edtCupons, edtNFCe, edtTotal, edtCan, edt_Leitura, edt_Gravacao})
        e->setReadOnly(true);
    for (QLineEdit *e : {edtCupons, edtNFCe, edtTotal, edtCan})
        e->setAlignment(Qt::AlignRight);
    lbl_Progresso = new QLabel(QStringLiteral("Progresso"), this);
    ProgressBar1 = new QProgressBar(this);
    lblRotina = new QLabel(QStringLiteral("Recepção de Vendas PDV / Servidor"), this);
    lblExemplo = new QLabel(QStringLiteral("Tipo, /mnt/Tarvela_Servidor/Leitura/"), this);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->setColCount(9);
    StringGrid1->setFixedCols(3);
    StringGrid1->setRowCount(10);
    pos::desenhaGrade(StringGrid1);
    janelas::montaTitulos(StringGrid1, {{"PDV Nº", 60},
                                        {"Última Recepção", 100},
                                        {"Hora última Recep.", 110},
                                        {"Fez o Z ?", 70},
                                        {"Nº Cupons", 70},
                                        {"Nº NFCe´s", 70},
                                        {"Total R$", 70},
                                        {"Cancelados", 70},
                                        {"Descontos", 70}});
    StringGrid1->verticalHeader()->setDefaultSectionSize(22);
    Btc1 = new QPushButton(QStringLiteral("Recebe Vendas PDVs"), this);
    Btc3 = new QPushButton(QStringLiteral("Retorna"), this);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Selecione a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Data Movimento"), this), 0, 2);
    g->addWidget(edt_Inicial, 0, 3);
    g->addWidget(btcConsulta, 0, 4);
    g->addWidget(edt_Loja, 1, 0, 1, 5);
    g->setColumnStretch(1, 1);
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Duplo Click Exibe a Redução Z"), this));
    totais->addStretch();
    for (QLineEdit *e : {edtCupons, edtNFCe, edtTotal, edtCan})
    {
        e->setFixedWidth(90);
        totais->addWidget(e);
    }
    auto *pastas = new QGridLayout;
    pastas->addWidget(new QLabel(QStringLiteral("Local Leitura"), this), 0, 0);
    pastas->addWidget(edt_Leitura, 0, 1);
    pastas->addWidget(new QLabel(QStringLiteral("Local Gravação"), this), 1, 0);
    pastas->addWidget(edt_Gravacao, 1, 1);
    pastas->addWidget(lblExemplo, 2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblRotina);
    botoes->addStretch();
    botoes->addWidget(Btc1);
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addWidget(lbl_Progresso);
    raiz->addWidget(ProgressBar1);
    raiz->addWidget(StringGrid1, 1);
    raiz->addLayout(totais);
    raiz->addLayout(pastas);
    raiz->addLayout(botoes);

    // The activated signal comes only from a choice by the user, not from setCurrentIndex, so code
    // that selects a store must set pLoja itself.
    connect(cb_Lojas, &QComboBox::activated, this, [this] { cb_LojasChange(); });
    connect(edt_Inicial, &QLineEdit::returnPressed, this, [this] { edt_InicialKeyPress(); });
    connect(btcConsulta, &QPushButton::clicked, this, [this] { btcConsultaClick(); });
    connect(Btc1, &QPushButton::clicked, this, [this] { Btc1Click(); });
    connect(Btc3, &QPushButton::clicked, this, [this] { close(); });
    connect(StringGrid1, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGrid1DblClick(row); });
    FormCreate();
}

TfrmRecePDV_Mono::~TfrmRecePDV_Mono() = default;

void TfrmRecePDV_Mono::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmRecePDV_Mono::FormShow()
{
    // Empty means reception; only btcConsultaClick sets "C", for the length of one call.
    pTipoBotao.clear();
    pos::preencheLojas(cb_Lojas, meios().sessao);
    if (cb_Lojas->count() == 1)
    {
        cb_Lojas->setCurrentIndex(0);
        // Set by hand, as the selection above does not trigger cb_LojasChange. The store's name
        // and folders are therefore still blank until Btc1Click shows them.
        pLoja = pos::lojaEscolhida(cb_Lojas);
        edt_Inicial->setFocus();
    }
}

void TfrmRecePDV_Mono::FormClose()
{
    // Reached from closeEvent, and so both from Btc3 and when Btc1Click closes the window after a
    // Fechar result.
    pos::fechaJanela(this, meios().banco);
}

void TfrmRecePDV_Mono::mostraLoja(const recepcao::Loja &l)
{
    edt_Loja->setText(l.codigo + u' ' + l.fantasia + QStringLiteral("  ") + pos::textoRegime(l.regime));
    edt_Leitura->setText(l.leitura);
    edt_Gravacao->setText(l.gravacao);
}

void TfrmRecePDV_Mono::cb_LojasChange()
{
    pLoja = pos::lojaEscolhida(cb_Lojas);
    if (pLoja.isEmpty())
        return;
    recepcao::RecepcaoPdv r(m_faces);
    // A store that is not found leaves the fields as they were.
    if (const auto l = r.leLoja(pLoja))
        mostraLoja(*l);
}

void TfrmRecePDV_Mono::edt_InicialKeyPress()
{
    entraData(this, edt_Inicial);
}

void TfrmRecePDV_Mono::mostraTerminais(const QList<recepcao::Terminal> &terminais)
{
    // Old values must go first: a shorter list, or a terminal not read this time, would otherwise
    // show figures of the previous run.
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
        StringGrid1->setRows(r, QStringList(9, QString()));
    // The title row plus at least nine rows, so 4 terminals keep 10 rows and 15 need 16.
    StringGrid1->setRowCount(std::max(9, int(terminais.size())) + 1);
    for (int i = 0; i < terminais.size(); ++i)
    {
        const recepcao::Terminal &t = terminais[i];
        QStringList linha{t.numero, t.data, t.hora};
        // A terminal that was not read gets only its number, date and time. The other six cells
        // stay blank instead of showing zeros, which would look like a day without sales.
        if (t.lido)
            linha << t.z << recepcao::contagem(t.cupons) << recepcao::contagem(t.nfce) << recepcao::valorBr(t.total)
                  << recepcao::valorBr(t.cancelados) << recepcao::valorBr(t.descontos);
        StringGrid1->setRows(i + 1, linha);
    }
}

void TfrmRecePDV_Mono::Btc1Click()
{
    const QString codigo = pos::lojaEscolhida(cb_Lojas);
    if (codigo.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione a Loja"));
        edt_Inicial->setFocus();
        pTipoBotao.clear();
        return;
    }
    // The list offers every store, so the right is checked here, before the store's data is read
    // or a reception starts. The consultation passes through the same check.
    if (!meios().acessos.ChecaUsuLoja(codigo))
    {
        Mensagem(pos::semPermissao(codigo), QStringLiteral("Seleção de Loja"));
        return;
    }
    pNumLoja = codigo;
    if (edt_Inicial->text().size() < 7)
    {
        Mensagem(QStringLiteral("Informe a Data Corretamente, por Gentileza"), QStringLiteral("Data de Recepção"));
        edt_Inicial->setEnabled(true);
        edt_Inicial->setFocus();
        return;
    }
    pData = recepcao::yymmdd(edt_Inicial->text());

    recepcao::RecepcaoPdv r(m_faces);
    // Hands over the window's clock, so a fixed one also governs the reception.
    r.agora = agora;
    // RecepcaoPdv decides when to ask. The buttons are disabled only after a yes, so a refusal
    // leaves them usable.
    r.confirma = [this]
    {
        if (!Confirma(QStringLiteral("Confirma Recepção ?")))
            return false;
        Btc1->setEnabled(false);
        Btc3->setEnabled(false);
        return true;
    };
    r.progresso = [this](int p, const QString &rotina)
    {
        ProgressBar1->setValue(p);
        if (!rotina.isEmpty())
            lblRotina->setText(rotina);
        // Lets the window repaint during the reception but holds back clicks and keys, so
        // btcConsulta, which is not disabled, cannot start a second run inside this one.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    std::optional<recepcao::Loja> loja;
    QList<recepcao::Terminal> terminais;
    // The callbacks capture this window and must be set before the call. The store and terminals
    // are filled in by it, and the date goes in twice, as yymmdd and as typed.
    const auto resultado = r.recebe(codigo, pData, edt_Inicial->text(), pTipoBotao == u"C", loja, terminais);
    // Shown even when the run did not finish, as long as the store was found.
    if (loja)
        mostraLoja(*loja);
    mostraTerminais(terminais);
    // Leaves before the buttons are restored, since the window is closing.
    if (resultado == recepcao::RecepcaoPdv::Resultado::Fechar)
    {
        close();
        return;
    }
    // Without received sales the four total fields keep what they showed.
    if (r.recebeuVendas())
    {
        const recepcao::Totais t = r.totais();
        edtCupons->setText(recepcao::contagem(t.cupons));
        edtNFCe->setText(recepcao::contagem(t.nfce));
        edtTotal->setText(recepcao::valorBr(t.total));
        edtCan->setText(recepcao::valorBr(t.cancelados));
    }
    ProgressBar1->setValue(0);
    // Only Btc3 is enabled again: after a confirmed reception Btc1 stays disabled in this window.
    Btc3->setEnabled(true);
}

void TfrmRecePDV_Mono::btcConsultaClick()
{
    pTipoBotao = QStringLiteral("C");
    Btc1Click();
    // Reset at once, or the next press of Btc1 would run as a consultation.
    pTipoBotao.clear();
}

void TfrmRecePDV_Mono::StringGrid1DblClick(int row)
{
    // Ignores the title row and the filler rows, which have no terminal number.
    if (row < 1 || row >= StringGrid1->RowCount() || StringGrid1->Cells(0, row).trimmed().isEmpty())
        return;
    mostraReducaoZ(this, edt_Gravacao->text(), edt_Inicial->text(), StringGrid1->Cells(0, row));
}
