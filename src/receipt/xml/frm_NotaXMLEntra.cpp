/*
 * Presents an imported note for checking before it is recorded, keeping its data both in member
 * variables and in the visible header and grid. The constructor builds and connects the widgets,
 * then recebeImportacao loads the import into them. Each showing resets the price changes and
 * bonus data, and starts Timer1 if the import is tied to an order. Closing stops that timer and
 * disconnects the database. The receipt date is typed by the user and checked when Enter is
 * pressed.
 */
#include "receipt/xml/frm_NotaXMLEntra.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/xml/Conferencia.h"
#include "receipt/xml/LeituraNota.h"

#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace receipt::xml;

TfrmNotaXMLEntra::TfrmNotaXMLEntra(QWidget *parent, const janelas::MeiosRelatorio &m)
    : TCabecalhoNota(
          {QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado"), QStringLiteral("2-Bonificação")},
          parent, m),
      m_relatorio(m.relatorio), m_faces(m)
{
    mostraSoNaPrimeira();
    // Creates the buttons and the timer, so it has to precede the connects that use them.
    setupUi();
    OnKeyPress(edt_Recebimento, &TfrmNotaXMLEntra::edt_RecebimentoKeyPress);
    OnKeyPress(StringGrid, &TfrmNotaXMLEntra::StringGridKeyPress);
    OnKeyDown(StringGrid, &TfrmNotaXMLEntra::StringGridKeyDown);
    connect(Btc1, &QPushButton::clicked, this, &TfrmNotaXMLEntra::Btc1Click);
    connect(Btc2, &QPushButton::clicked, this, &TfrmNotaXMLEntra::Btc2Click);
    connect(Btc3, &QPushButton::clicked, this, &TfrmNotaXMLEntra::Btc3Click);
    connect(btnVisXNL, &QToolButton::clicked, this, &TfrmNotaXMLEntra::btnVisXNLClick);
    connect(btnMargem, &QToolButton::clicked, this, &TfrmNotaXMLEntra::btnMargemClick);
    connect(btnDanfe, &QToolButton::clicked, this, &TfrmNotaXMLEntra::btnDanfeClick);
    connect(btnDivergencia, &QToolButton::clicked, this, &TfrmNotaXMLEntra::btnDivergenciaClick);
    connect(Timer1, &QTimer::timeout, this, &TfrmNotaXMLEntra::Timer1Timer);
    FormCreate();
}

TfrmNotaXMLEntra::TfrmNotaXMLEntra(const Importacao &importacao, QWidget *parent, const janelas::MeiosRelatorio &m)
    : TfrmNotaXMLEntra(parent, m)
{
    // Runs after the delegated constructor, when the header fields and the grid are ready to be
    // filled.
    recebeImportacao(importacao);
}

TfrmNotaXMLEntra::~TfrmNotaXMLEntra() = default;

// The store, the header, the hidden note fields, the installments and the item rows of the import.
void TfrmNotaXMLEntra::recebeImportacao(const Importacao &importacao)
{
    // Position 0 of lojasRede is skipped, so lojaIndice counts from the second entry: 0 selects
    // lojasRede[1].
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cmb_Loja->addItem(sessao().lojasRede[i]);
    cmb_Loja->setCurrentIndex(importacao.lojaIndice);
    // The payment terms are kept twice, as a member and as the text of edtPrazos, so a change to
    // one has to reach the other.
    Public_PrazosPagto = importacao.prazosPagto;
    edtPrazos->setText(importacao.prazosPagto);
    wwUF = importacao.ufLoja;
    wwRegime = importacao.regimeLoja;
    pPublic_cUF = importacao.ufFornecedor;
    pPublic_Desp = importacao.despesa;
    pLoja = ppLoja = importacao.loja;
    Public_Pedidos = importacao.pedidos;
    Public_NumPedido = importacao.numPedido;
    Public_ArquivoXML2 = importacao.arquivoXml;

    const CabecalhoXml &c = importacao.cabecalho;
    pSerie = c.serie;
    pModelo = c.modelo;
    pEmissao = c.emissao;
    // The import carries no receipt date, so this starts as one blank, not as an empty string.
    pReceb = QStringLiteral(" ");
    pChave = c.chave;
    pTipo_Lanc = QStringLiteral("X");
    pTipo_Nf = QStringLiteral("E");
    pProcEmi = QStringLiteral("0");
    pCRT = c.crt;
    pTpNf = c.tpNF;
    pTpemis = c.tpEmis;
    pInfNfe = c.finNFe;
    pIndFinal = c.indFinal;
    pIndPres = c.indPres;
    pIdDest = c.idDest;
    pTpImp = c.tpImp;
    pindIEDest = c.indIEDest;
    pIndPag = c.indPag;
    pCuf = c.cUF;
    pIe_Emit = c.ieEmitente;
    // Longer texts are cut to 40 and 180 characters, and shorter ones pass whole: an infCpl of 200
    // characters loses its last 20.
    pNatOp = c.natOp.left(40);
    pInf_Adic = c.infCpl.left(180);
    // These six fields get no value from the import and are set to one blank each. Testing them
    // with isEmpty() would therefore give false.
    for (QString *v : {&pDhCont, &pRefNfe, &pRef_Nfp, &pRefCte, &pIsEst, &pNfReg})
        *v = QStringLiteral(" ");
    pModFrete = c.modFrete;
    // Appends without clearing first, so this method is meant to run once per window; a second
    // call would duplicate the installments.
    for (const ParcelaXml &p : c.parcelas)
        pMatriz_Parc.append(QStringList{p.sequencia, p.vencimento, p.valor});
    // The amounts are kept here as Money, while the fields further down receive formatted text, so
    // calculations need not parse the screen.
    pVlTotal = c.vNF;
    pVlProd = c.vProd;
    pFrete = c.vFrete;
    pSeguro = c.vSeg;
    pDesconto = c.vDesc;
    pEncargos = c.vOutro;
    pBaseIcms = c.vBC;
    pVlIcms = c.vICMS;
    pDeson = c.vICMSDeson;
    pFecp = c.vFCP;
    pBaseSt = c.vBCST;
    pVst = c.vST;
    pFecpSt = c.vFCPST;
    pFecStRet = c.vFCPSTRet;
    pII = c.vII;
    pIpi = c.vIPI;
    pIPIDev = c.vIPIDevol;
    pPis = c.vPIS;
    pCofins = c.vCOFINS;
    edt_CnpjFab->setText(importacao.cnpj);
    edt_RazaoFab->setText(c.razao);
    edt_Nota->setText(c.nota);
    edt_Serie->setText(c.serie);
    edt_Modelo->setText(c.modelo);
    edt_Emissao->setText(c.emissao);
    // Code "3" selects position 2 and any other code position 1.
    cmb_Regime->setCurrentIndex(c.crt == u"3" ? 2 : 1);
    // Two or more installments select "1-Parcelado"; none or one selects "0-Pagamento a Vista".
    // The bonus option is not preselected from the XML.
    cmb_Pg->setCurrentIndex(c.parcelas.size() >= 2 ? 1 : 0);
    edt_ChaveNF->setText(c.chave);
    const std::pair<QLineEdit *, Money> totais[] = {
        {edt_BaseIcms, c.vBC},  {edt_ValIcms, c.vICMS},     {edt_TotalNota, c.vNF},
        {edt_Fecp, c.vFCP},     {edt_FecpST, c.vFCPST},     {edt_IPI, c.vIPI},
        {edt_vProd, c.vProd},   {edt_Deson, c.vICMSDeson},  {edt_BaseSt, c.vBCST},
        {edt_ValorSt, c.vST},   {edt_Frete, c.vFrete},      {edt_Desconto, c.vDesc},
        {edt_Encargos, c.vOutro}, {edt_Seguro, c.vSeg}};
    for (const auto &[campo, valor] : totais)
        campo->setText(textoMoeda(valor));

    const int n = int(importacao.itens.size());
    // Sizes the grid and writes the titles before the rows are filled. Item r - 1 goes to row r,
    // because row 0 is the title row.
    montaGrade(n);
    for (int r = 1; r <= n; ++r)
        StringGrid->setRows(r, importacao.itens[r - 1]);
}

void TfrmNotaXMLEntra::setupUi()
{
    setObjectName(QStringLiteral("frmNotaXMLEntra"));
    setWindowTitle(QStringLiteral(" Itens Importados Via XML da NFe, Tela de Conferência"));
    resize(1300, 680);

    edt_Recebimento->setEnabled(true);
    edtPrazos = campo("edtPrazos", 0);
    // The grid starts disabled while the receipt date field above is enabled, so the date can be
    // typed before the items can be edited.
    StringGrid->setEnabled(false);
    const auto colorido = [this](const char *nome, const QString &texto)
    {
        auto *b = new TColorButton(texto, this);
        b->setObjectName(QLatin1String(nome));
        b->setMinimumHeight(34);
        return b;
    };
    Btc1 = colorido("Btc1", QStringLiteral("Prossegue, Inf.Financeiras ou Bonificação"));
    Btc2 = colorido("Btc2", QStringLiteral("Grava Nota de Entrada no Servidor"));
    Btc3 = colorido("Btc3", QStringLiteral("Retorna a Importação do XML da NFe"));
    btnVisXNL = janelas::botao(QStringLiteral("btnVisXNL"), QStringLiteral("Visualiza XML"), {}, this);
    btnMargem = janelas::botao(QStringLiteral("btnMargem"), QStringLiteral("Visualiza Margem %\nAltera Preços"), {},
                               this);
    btnDanfe = janelas::botao(QStringLiteral("btnDanfe"), QStringLiteral("Visualiza Danfe"), {}, this);
    btnDivergencia = janelas::botao(QStringLiteral("btnDivergencia"), QStringLiteral("Pedido"), {}, this);
    btnDivergencia->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnDivergencia->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    Label1 = new QLabel(QStringLiteral("Divergências Pedido/NFe"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Label1->setBuddy(btnDivergencia);
    // The label and its button start hidden; FormShow reveals both when the import has an order.
    Label1->hide();
    btnDivergencia->hide();
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();
    Timer1 = new QTimer(this);
    // Ticks every 500 ms once started. It is started in FormShow, not here, so building the window
    // sets off no tick.
    Timer1->setInterval(500);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Btc1);
    for (QToolButton *b : {btnVisXNL, btnMargem, btnDanfe, btnDivergencia})
    {
        b->setMinimumHeight(34);
        botoes->addWidget(b);
    }
    botoes->addWidget(Label1);
    botoes->addWidget(lbl_Aguarde);
    botoes->addStretch();
    auto *rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(Btc3);
    rodape->addWidget(Btc2);

    auto *raiz = new QVBoxLayout(this);
    // edtPrazos was created by this class, so it is handed to the shared header layout to be
    // placed along with the other fields.
    raiz->addLayout(montaCabecalho(edtPrazos, QStringLiteral("Prazos Pagto")));
    raiz->addLayout(botoes);
    raiz->addWidget(StringGrid, 1);
    raiz->addLayout(rodape);
}

void TfrmNotaXMLEntra::montaGrade(int itens)
{
    StringGrid->setColCount(NumColGrade);
    // The first three columns stay in place while the others scroll sideways.
    StringGrid->setFixedCols(3);
    StringGrid->setRowCount(itens + 1);
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
    const auto *t = titulosGrade();
    // titles are painted bold: a column is widened to its title where this font is wider than the given width
    QFont negrito = StringGrid->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    for (int col = 0; col < NumColGrade; ++col)
    {
        const QString titulo = QString::fromUtf8(t[col].titulo);
        StringGrid->setCells(col, 0, titulo);
        // The 12 pixels leave room around the title. With a given width of 80, a bold title of 75
        // pixels makes the column 87 wide, while one of 60 needs 72 and leaves it at 80.
        StringGrid->setColWidth(col, qMax(t[col].largura, medida.horizontalAdvance(titulo) + 12));
    }
}

void TfrmNotaXMLEntra::aguarde(bool mostra)
{
    lbl_Aguarde->setVisible(mostra);
    // Lets the label be painted before the work that follows blocks the event loop. User input is
    // held back so that a click cannot start another action in the middle of it.
    if (mostra)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Money TfrmNotaXMLEntra::valor(int col, int row) const
{
    return TFuncGerais::moneyOf(StringGrid->Cells(col, row));
}

// ---- Showing and closing

void TfrmNotaXMLEntra::FormShow()
{
    // The state below is reset on each showing, so price changes and bonus data from an earlier
    // showing do not carry over.
    PublicEntrada = false;
    aguarde(true);
    nPrecosAlterados = 0;
    pMatriz_Precos.clear();
    Reg_Bonificacao.clear();
    // Both conditions are needed: an import flagged for orders but without an order number is
    // treated as having none.
    const bool pedido = Public_Pedidos && !Public_NumPedido.isEmpty();
    btnDivergencia->setVisible(pedido);
    Label1->setVisible(pedido);
    // Applies the new visibility to the layout at once instead of waiting for the next layout
    // event.
    layout()->activate();
    if (pedido)
        Timer1->start();
    aguarde(false);
}

void TfrmNotaXMLEntra::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmNotaXMLEntra::FormClose()
{
    // Stopped before the connection is dropped, so that no tick reaches a window that has already
    // disconnected.
    Timer1->stop();
    meios().banco.Desconecta();
}

void TfrmNotaXMLEntra::Btc3Click()
{
    close();
}

// ---- Receipt date

void TfrmNotaXMLEntra::edt_RecebimentoKeyPress(QObject *, QChar &Key)
{
    // Nothing is checked until Enter (character 13); other keys leave the handler with Key
    // unchanged.
    if (Key != QChar(13))
        return;
    const QString texto = edt_Recebimento->text().trimmed();
    // Rejects a short text before it is parsed: "01/02" has five characters and is refused, while
    // "010224" has six and goes on. An empty text also goes on, and dataRecebimento decides what
    // it means.
    if (!texto.isEmpty() && texto.size() <= 5)
    {
        Mensagem(QStringLiteral("Data Inválida"));
        edt_Recebimento->clear();
        return;
    }
    edt_Recebimento->setText(TFuncGerais::So_NumerosT(texto));
    // Gives the field the same background as the CNPJ field, replacing any colour set on it
    // before.
    setColour(edt_Recebimento, edt_CnpjFab->palette().color(QPalette::Base));
    // Parses the text as typed, not the version just written to the field by So_NumerosT.
    const auto data = dataRecebimento(texto);
    if (!data)
    {
        Mensagem(QStringLiteral("Data Inválida"));
        edt_Recebimento->clear();
        return;
    }
    // Reached with a valid date, so the field ends up showing it in one format however it was
    // typed.
    edt_Recebimento->setText(br::formatDate(*data));
}
