#include "receipt/xml/frm_NotaXMLEntra.h"

#include "core/ColorButton.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "danfe/ConfiguraDanfe.h"
#include "danfe/DOVaNFeDANFEFR.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/manual/frm_NotaEntrada.h"
#include "receipt/notas/frm_ConsNFeFornec2.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/relatorios/Espelho.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"
#include "receipt/visualizador/frm_ConsultaNFCe.h"
#include "receipt/xml/Conferencia.h"
#include "receipt/xml/LeituraNota.h"
#include "receipt/xml/dados/ImpNFeSql.h"
#include "receipt/xml/frm_NotaVePrecos.h"
#include "receipt/xml/frm_PedidosXML.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace receipt::xml;

namespace
{
const QString TituloConfDanfe = QStringLiteral("Configuração Impressão do DANFE");
const QString Branco = QStringLiteral(" ");

// A date as the import stored it (yymmdd) or as shown (dd/mm/yyyy), written inverted.
QString invertidaConferencia(const QString &texto)
{
    return TFuncGerais::Dat_Car(TFuncGerais::Car_Dat(texto));
}

// A grid number as sent: decimal point, no thousands separator.
QString ponto(QString texto)
{
    if (texto.contains(u','))
        texto.remove(u'.').replace(u',', u'.');
    return texto;
}

// The text, or one blank when its trimmed text is shorter than `minimo`.
QString abaixo(const QString &texto, int minimo)
{
    return texto.trimmed().size() < minimo ? Branco : texto;
}

QString agora()
{
    return relogio::hora().toString(QStringLiteral("hh:mm:ss"));
}
} // namespace

TfrmNotaXMLEntra::TfrmNotaXMLEntra(QWidget *parent)
    : TCabecalhoNota({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado"),
                      QStringLiteral("2-Bonificação")},
                     parent)
{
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

TfrmNotaXMLEntra::TfrmNotaXMLEntra(const Importacao &importacao, QWidget *parent) : TfrmNotaXMLEntra(parent)
{
    recebeImportacao(importacao);
}

TfrmNotaXMLEntra::~TfrmNotaXMLEntra() = default;

// The store, the header, the hidden note fields, the installments and the item rows of the import.
void TfrmNotaXMLEntra::recebeImportacao(const Importacao &importacao)
{
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cmb_Loja->addItem(sessao().lojasRede[i]);
    cmb_Loja->setCurrentIndex(importacao.lojaIndice);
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
    pReceb = Branco;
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
    pNatOp = c.natOp.left(40);
    pInf_Adic = c.infCpl.left(180);
    for (QString *v : {&pDhCont, &pRefNfe, &pRef_Nfp, &pRefCte, &pIsEst, &pNfReg})
        *v = Branco;
    pModFrete = c.modFrete;
    for (const ParcelaXml &p : c.parcelas)
        pMatriz_Parc.append(QStringList{p.sequencia, p.vencimento, p.valor});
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
    cmb_Regime->setCurrentIndex(c.crt == u"3" ? 2 : 1);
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
    Label1->hide();
    btnDivergencia->hide();
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();
    Timer1 = new QTimer(this);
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
    raiz->addLayout(montaCabecalho(edtPrazos, QStringLiteral("Prazos Pagto")));
    raiz->addLayout(botoes);
    raiz->addWidget(StringGrid, 1);
    raiz->addLayout(rodape);
}

void TfrmNotaXMLEntra::montaGrade(int itens)
{
    StringGrid->setColCount(NumColGrade);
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
        StringGrid->setColWidth(col, qMax(t[col].largura, medida.horizontalAdvance(titulo) + 12));
    }
}

void TfrmNotaXMLEntra::aguarde(bool mostra)
{
    lbl_Aguarde->setVisible(mostra);
    if (mostra)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

Money TfrmNotaXMLEntra::valor(int col, int row) const
{
    return TFuncGerais::moneyOf(StringGrid->Cells(col, row));
}

// ---- Showing and closing

void TfrmNotaXMLEntra::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
    {
        m_mostrada = true;
        FormShow();
    }
}

void TfrmNotaXMLEntra::FormShow()
{
    PublicEntrada = false;
    aguarde(true);
    nPrecosAlterados = 0;
    pMatriz_Precos.clear();
    Reg_Bonificacao.clear();
    const bool pedido = Public_Pedidos && !Public_NumPedido.isEmpty();
    btnDivergencia->setVisible(pedido);
    Label1->setVisible(pedido);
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
    Timer1->stop();
    if (DataModulo1)
        DataModulo1->Desconecta();
}

void TfrmNotaXMLEntra::Btc3Click()
{
    close();
}

// ---- Receipt date

void TfrmNotaXMLEntra::edt_RecebimentoKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString texto = edt_Recebimento->text().trimmed();
    if (!texto.isEmpty() && texto.size() <= 5)
    {
        Mensagem(QStringLiteral("Data Inválida"));
        edt_Recebimento->clear();
        return;
    }
    edt_Recebimento->setText(TFuncGerais::So_NumerosT(texto));
    setColour(edt_Recebimento, edt_CnpjFab->palette().color(QPalette::Base));
    const auto data = dataRecebimento(texto);
    if (!data)
    {
        Mensagem(QStringLiteral("Data Inválida"));
        edt_Recebimento->clear();
        return;
    }
    edt_Recebimento->setText(br::formatDate(*data));
}

// ---- Quantities

void TfrmNotaXMLEntra::StringGridSelectCell(int col, int row)
{
    if (col > cQtdUnd)
    {
        StringGrid->setCurrentIndex(StringGrid->model()->index(row - 1, cQtdUnd));
        return;
    }
    if (row != PublicLinha)
    {
        PublicEntrada = false;
        m_qtdAntes = StringGrid->Cells(cQtdUnd, row);
    }
    PublicLinha = row;
}

void TfrmNotaXMLEntra::regraCusto(int row, bool setas)
{
    const Money quantidade = valor(cQtdUnd, row);
    if (quantidade <= Money())
    {
        // a row without units would divide its total by nothing: the quantity it had comes back
        Mensagem(QStringLiteral("Quantidade Inválida, informe uma quantidade maior que zero"));
        if (row == PublicLinha)
            StringGrid->setCells(cQtdUnd, row, m_qtdAntes);
        PublicEntrada = false;
        return;
    }
    if (row == PublicLinha)
        m_qtdAntes = StringGrid->Cells(cQtdUnd, row);
    m_custoNota.remove(row);
    const Money custo = custoUnitario(valor(cTotal, row), quantidade);
    StringGrid->setCells(cCustNf, row, br::formatFloat(QStringLiteral("###,###,###,##0.0000"), custo));
    switch (variacaoCusto(custo, valor(cCustAnt, row)))
    {
    case VariacaoCusto::Superior:
        Mensagem(setas ? QStringLiteral("ATENÇÃO: Vaviação de Custo superior a 20%")
                       : QStringLiteral("ATENÇÃO: Variação de Custo superior a 20%"));
        break;
    case VariacaoCusto::Inferior:
        Mensagem(setas ? QStringLiteral("ATENÇÃO: Vaviação de Custo inferior a 20%")
                       : QStringLiteral("ATENÇÃO: Variação de Custo inferior a 20%"));
        break;
    case VariacaoCusto::Nenhuma:
        break;
    }
}

void TfrmNotaXMLEntra::StringGridKeyPress(QObject *, QChar &Key)
{
    const QChar tecla = Key;
    Key = QChar(0);
    teclaGrade(tecla, cQtdUnd, [this](int row) { regraCusto(row, false); });
}

void TfrmNotaXMLEntra::StringGridKeyDown(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if ((Key != Qt::Key_Up && Key != Qt::Key_Down) || StringGrid->RowCount() < 2)
        return;
    regraCusto(PublicLinha < 1 ? 1 : PublicLinha, true);
}

// ---- Installments and checks

void TfrmNotaXMLEntra::Btc1Click()
{
    Public_NFe.clear();
    edt_Recebimento->setText(TFuncGerais::Valida_FormataData(edt_Recebimento->text()));
    if (cmb_Pg->currentIndex() == 2)
    {
        Mensagem(QStringLiteral("Nota Bonificação"));
        Mensagem(QStringLiteral("Selecione a Nota de Origem p/Abater o Custo"));
        if (edt_CnpjFab->text().size() <= 10)
        {
            Mensagem(QStringLiteral("Informe o Fornecedor"), QStringLiteral("Consulta NF do Fornecedor"));
            return;
        }
        Reg_Bonificacao.clear();
        const QString cnpj = receipt::digitos(edt_CnpjFab->text());
        const QString loja = cmb_Loja->currentText().section(u'-', 0, 0);
        const NotaDeOrigem origem =
            consulta::abre<TfrmConsNFeFornec2>(this, [&](TfrmConsNFeFornec2 &j)
                                               { j.pedeNotas(cnpj, edt_RazaoFab->text(), loja); })
                .value_or(NotaDeOrigem{});
        // the note number inside the access key
        Public_NFe = origem.chave.mid(25, 9);
        for (const ItemDeOrigem &i : origem.itens)
            Reg_Bonificacao.append({i.idProd, i.qtd, i.custo, Money()});
        StringGrid->setEnabled(true);
        StringGrid->setFocus();
        return;
    }

    aguarde(true);
    TfrmParcelamento d(this);
    QList<TfrmParcelamento::Linha> parcelas;
    for (const QStringList &p : std::as_const(pMatriz_Parc))
        parcelas.append({p.value(0), br::formatDate(TFuncGerais::Car_Dat(p.value(1))), p.value(2)});
    d.recebeNota({.loja = cmb_Loja->currentText(),
                  .cnpj = edt_CnpjFab->text(),
                  .razao = edt_RazaoFab->text(),
                  .nota = edt_Nota->text(),
                  .serie = edt_Serie->text(),
                  .pagamento = cmb_Pg->currentIndex(),
                  .total = edt_TotalNota->text(),
                  .recebimento = edt_Recebimento->text(),
                  .emissao = edt_Emissao->text()},
                 {.prazos = edtPrazos->text(), .parcelas = parcelas});
    if (pMatriz_Parc.size() >= 2)
        cmb_Pg->setCurrentIndex(1);
    ui::execModal(&d);
    pMatriz_Parc.clear();
    for (const TfrmParcelamento::Linha &l : d.Linhas())
        pMatriz_Parc.append({l.parcela.trimmed(), l.vencimento.trimmed(), TFuncGerais::So_Numerosv(l.valor).trimmed()});
    Public_Condicao = d.Condicao() < 0 ? 1 : d.Condicao();
    aguarde(false);

    if (Validacoes())
    {
        StringGrid->setEnabled(true);
        StringGrid->setFocus();
        return;
    }
    Mensagem(QStringLiteral("Informe corretamente os Dados"), QStringLiteral("Complemento NFe Entrada"));
    StringGrid->setEnabled(false);
}

bool TfrmNotaXMLEntra::Validacoes()
{
    Money soma;
    for (const QStringList &p : std::as_const(pMatriz_Parc))
        soma += TFuncGerais::moneyOf(p.value(2));
    const bool bonificacao = cmb_Pg->currentIndex() == 2;
    if (soma <= Money() && !bonificacao)
    {
        Mensagem(QStringLiteral("É necessário informar os Dados Financeiros da Nota"));
        return false;
    }
    if (soma < TFuncGerais::moneyOf(edt_TotalNota->text()) && !bonificacao)
    {
        Mensagem(QStringLiteral("Valor das Parcelas Inferior ao Total da Nota"));
        Mensagem(QStringLiteral("Será Considerado Desconto no Boleto"));
    }
    if (edt_Recebimento->text().size() <= 7)
    {
        Mensagem(QStringLiteral("É necessário informar o Recebimento da Nota"));
        edt_Recebimento->setFocus();
        return false;
    }
    return true;
}

// ---- Costs with taxes

void TfrmNotaXMLEntra::CalculaImpostos()
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        const auto v = [&](int col) { return valor(col, r); };
        // the conference store's own regime: the process-wide one is whichever store another window read last
        const auto [pisPerc, cofinsPerc] = TfrmNotaEntrada::AliquotasPisCofins(cel(cCstPisCad), wwRegime);
        const Money quantidade = v(cQtdUnd), vPis = v(cVlPis), vCofins = v(cVlCof);
        const Money somaIcms = v(cVlIcms) + v(cFecp) + v(cVlIcmsSt) + v(cFecpSt);
        const QString credito = cel(cCredIcms) == u"0" ? QStringLiteral("N") : QStringLiteral("S");
        Money crI, dbI, crPis, dbPis;
        TFuncGerais::CalcImpostos(pPublic_cUF, wwUF, wwRegime, credito, cel(cCstCad2), cel(cCstPisCad), v(cTotal),
                                  v(cRedCad), v(cIcmsCad), v(cFecpCad), pisPerc, cofinsPerc, vPis, vCofins,
                                  cel(cCstNfe), cel(cCfopNf), v(cBcIcms), v(cRedBc), v(cIcmsNf), v(cFecp), quantidade,
                                  v(cVendaCad), somaIcms, crI, dbI, crPis, dbPis);
        const Money unitario = v(cCustNf);
        Money parteIcms, partePis;
        if (!quantidade.isZero())
        {
            parteIcms = somaIcms / quantidade;
            partePis = (vPis + vCofins) / quantidade;
        }
        const Money fiscal = unitario - parteIcms - partePis;
        const Money comImpostos = unitario + (dbPis - crPis) + (dbI - crI);
        StringGrid->setCells(cCusFis, r, textoDecimal(fiscal));
        StringGrid->setCells(cCusImp, r, textoDecimal(comImpostos));
        StringGrid->setCells(cCustNf, r, textoDecimal(unitario));
    }
}

// ---- Prices

void TfrmNotaXMLEntra::btnMargemClick()
{
    aguarde(true);
    CalculaImpostos();
    const int itens = StringGrid->RowCount() - 1;
    pMatriz_Precos.clear();
    TfrmNotaVePrecos::Itens precos{.loja = cmb_Loja->currentText(), .serie = pSerie, .modelo = pModelo, .crt = pCRT,
                                   .linhas = {}};
    for (int r = 1; r <= itens; ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        const Money preco = valor(cVendaCad, r);
        const Money id = Money::fromRaw(TFuncGerais::So_NumerosT(cel(cIdProd)).toLongLong() * Money::Scale);
        pMatriz_Precos.append({id, preco, preco});
        QStringList linha(TfrmNotaVePrecos::NumColunas);
        linha[TfrmNotaVePrecos::cId] = u' ' + cel(cIdProd);
        linha[TfrmNotaVePrecos::cDescricao] = QStringLiteral("  ") + cel(cDescCad);
        linha[TfrmNotaVePrecos::cCusto] = u' ' + cel(cCustNf);
        linha[TfrmNotaVePrecos::cQtd] = u' ' + cel(cQtdUnd);
        linha[TfrmNotaVePrecos::cCustoImp] = u' ' + cel(cCusImp);
        linha[TfrmNotaVePrecos::cVenda] = u' ' + cel(cVendaCad);
        linha[TfrmNotaVePrecos::cValidade] = u' ' + cel(cValidade);
        linha[TfrmNotaVePrecos::cCustoOper] = cel(cCustOper);
        precos.linhas.append(linha);
    }
    TfrmNotaVePrecos w(*this, precos, this);
    ui::execModal(&w);

    nPrecosAlterados = 0;
    for (int r = 1; r <= itens; ++r)
    {
        auto &linha = pMatriz_Precos[r - 1];
        linha[2] = TFuncGerais::moneyOf(w.venda(r));
        if (linha[2] != linha[1])
            ++nPrecosAlterados;
    }
    aguarde(false);
    if (nPrecosAlterados > 0)
        Mensagem(QStringLiteral("Atenção, você alterou ") + QString::number(nPrecosAlterados) +
                 QStringLiteral(" Preço(s)"));
}

QString TfrmNotaXMLEntra::VerificaAltPreco(const QString &id) const
{
    const Money produto = Money::fromRaw(TFuncGerais::So_NumerosT(id).toLongLong() * Money::Scale);
    for (const auto &linha : pMatriz_Precos)
        if (linha[0] == produto)
            return linha[1] == linha[2] ? QStringLiteral("0") : textoDecimal(linha[2]);
    return QStringLiteral("0");
}

// ---- Bonus goods

int TfrmNotaXMLEntra::BuscaBonif(const QString &id) const
{
    for (int i = 0; i < Reg_Bonificacao.size(); ++i)
        if (Reg_Bonificacao[i].Id == id)
            return i;
    return -1;
}

int TfrmNotaXMLEntra::BuscaBonifItem(const QString &id, int row) const
{
    if (row >= 1 && StringGrid->Cells(cIdProd, row - 1) == id)
        return row - 1;
    for (int r = 0; r < StringGrid->RowCount(); ++r)
        if (r != row && StringGrid->Cells(cIdProd, r) == id)
            return r;
    return -1;
}

void TfrmNotaXMLEntra::AbateBonificacaoNota()
{
    for (auto it = m_custoNota.cbegin(); it != m_custoNota.cend(); ++it)
        StringGrid->setCells(cCustNf, it.key(), textoDecimal(it.value()));
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        if (!cfopBonificacao(StringGrid->Cells(cCfopNf, r)))
            continue;
        const int p = BuscaBonifItem(StringGrid->Cells(cIdProd, r).trimmed(), r);
        if (p < 1)
            continue;
        if (!m_custoNota.contains(p))
            m_custoNota.insert(p, valor(cCustNf, p));
        const Money novo = custoBonificado(valor(cQtdUnd, p), valor(cCustNf, p), valor(cQtdUnd, r));
        StringGrid->setCells(cCustNf, p, textoDecimal(novo));
    }
}

bool TfrmNotaXMLEntra::NovosCustosBonificacao()
{
    bool bonificada = false;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        bonificada = bonificada || cfopBonificacao(StringGrid->Cells(cCfopNf, r));
        const int k = BuscaBonif(StringGrid->Cells(cIdProd, r).trimmed());
        if (k < 0)
            continue;
        TReg_Bonificacao &b = Reg_Bonificacao[k];
        b.NovoCus = custoBonificado(b.Qtd, b.Custuni, valor(cQtdUnd, r));
    }
    return bonificada;
}

// ---- Purchase order

void TfrmNotaXMLEntra::Timer1Timer()
{
    Timer1->stop();
    if (!Confirma(QStringLiteral("Deseja Visualisar divergências Entre Pedidos e Nota ?")))
        return;
    aguarde(true);
    MostraDivergencias();
}

void TfrmNotaXMLEntra::btnDivergenciaClick()
{
    MostraDivergencias();
}

int TfrmNotaXMLEntra::AchaId(const QString &id) const
{
    for (int i = 0; i < pMatriz_Ped.size(); ++i)
        if (pMatriz_Ped[i].value(0) == id)
            return i;
    return -1;
}

void TfrmNotaXMLEntra::MostraDivergencias()
{
    pMatriz_Ped.clear();
    const int loja = pLoja.toInt();
    if (Public_NumPedido.isEmpty())
    {
        Mensagem(QStringLiteral("Não Achei Pedido Vinculado a essa Nota"), QStringLiteral("Confere Contra Pedido"));
        aguarde(false);
        return;
    }
    if (!DataModulo1->Conecta())
    {
        aguarde(false);
        return;
    }
    receipt::xml::ImpNFeSql dados(DataModulo1->FDConnection1);
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"),
                               .titulo = {},
                               .depois = [this] { aguarde(false); },
                               .registra = false,
                               .desconecta = false};
    if (!janelas::passoBanco(this, falha, [&] { dados.abreItensPedido(Public_NumPedido, loja); }))
        return;
    receipt::xml::PedidoXml lido;
    Public_cnpj_for_ped.clear();
    const ResultadoBanco leu = dados.leItensPedido(lido);
    Public_cnpj_for_ped = lido.cnpjFornecedor;
    const QString razao = lido.razao;
    pMatriz_Ped = lido.itens;
    if (!leu)
    {
        Mensagem(QStringLiteral("Erro de Conexão c/Banco Cheque a Internet/Firewall, por Favor"));
        DataModulo1->GravaErro(QStringLiteral("Erro Busca SQL ImpNFe"), leu.erro);
        aguarde(false);
        return;
    }
    if (cnpjFornecedor() != Public_cnpj_for_ped)
    {
        Mensagem(QStringLiteral("CUIDADO: Essa nota não pertence a Loja"), QStringLiteral("Cnpj não é da Loja"));
        aguarde(false);
        return;
    }

    const int itens = StringGrid->RowCount() - 1;
    TfrmPedidosXML::Cruzamento cruzamento{.cnpj = edt_CnpjFab->text(),
                                          .nota = edt_Nota->text(),
                                          .serie = edt_Serie->text(),
                                          .emissao = edt_Emissao->text(),
                                          .razao = edt_RazaoFab->text(),
                                          .chave = edt_ChaveNF->text(),
                                          .frete = edt_Frete->text(),
                                          .encargos = edt_Encargos->text(),
                                          .desconto = edt_Desconto->text(),
                                          .vProd = edt_vProd->text(),
                                          .total = edt_TotalNota->text(),
                                          .recebimento = br::formatDate(relogio::hoje()),
                                          .cnpjPedido = Public_cnpj_for_ped,
                                          .razaoPedido = razao,
                                          .linhas = {}};
    for (int r = 1; r <= itens; ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        const int k = AchaId(cel(cIdProd));
        cruzamento.linhas.append({cel(cIdProd), cel(cDescNfe), cel(cEanTrib),
                                  k >= 0 ? pMatriz_Ped[k][1] : QStringLiteral("      Não"), cel(cQtdUnd),
                                  k >= 0 ? pMatriz_Ped[k][2] : QStringLiteral("        *"), cel(cCustNf),
                                  cel(cCstCad), cel(cCstNfe), cel(cIcmsCad), cel(cIcmsNf), cel(cCodForn)});
    }
    TfrmPedidosXML w(cruzamento, this);
    ui::execModal(&w);
    aguarde(false);
}

// ---- XML and DANFE

void TfrmNotaXMLEntra::btnVisXNLClick()
{
    aguarde(true);
    TfrmConsultaNFCe w(Public_ArquivoXML2, this);
    ui::execModal(&w);
    aguarde(false);
}

bool TfrmNotaXMLEntra::ConfiguraDanfe(TDOVaNFeDANFEFR &danfe)
{
    const QStringList modelos = danfe::modelosPrograma();
    for (const QString &modelo : modelos)
        if (!QFileInfo::exists(modelo))
        {
            Mensagem(QStringLiteral("Não Achei o Modelo ") + modelo + QStringLiteral(", avise ao Suporte"),
                     TituloConfDanfe);
            return false;
        }
    try
    {
        danfe::configuraVisualizacao(danfe, &danfe, modelos);
    }
    catch (const std::exception &)
    {
        Mensagem(QStringLiteral("Erro ao Tentar Configurar o Danfe, avise ao Suporte"), TituloConfDanfe);
        return false;
    }
    return true;
}

void TfrmNotaXMLEntra::btnDanfeClick()
{
    TDOVaNFe nfe;
    TDOVaNFeDANFEFR danfe;
    danfe.SetDOVaNFe(&nfe);
    nfe.NotasFiscais().Clear();
    if (!ConfiguraDanfe(danfe))
        Mensagem(QStringLiteral("Erro ao Configurar o Danfe"));
    else
        try
        {
            nfe.NotasFiscais().LoadFromFile(Public_ArquivoXML2, false);
            nfe.NotasFiscais().Imprimir();
        }
        catch (const std::exception &e)
        {
            Mensagem(QString::fromUtf8(e.what()));
        }
    danfe.SetDOVaNFe(nullptr);
}

// ---- Saving

QString TfrmNotaXMLEntra::chaveNota() const
{
    return fornecedores::emissorNota(TFuncGerais::So_NumerosT(edt_CnpjFab->text())) +
           TFuncGerais::completaZerosEsquerda(edt_Nota->text().trimmed(), 9) +
           TFuncGerais::completaZerosEsquerda(edt_Serie->text().trimmed(), 3);
}

QString TfrmNotaXMLEntra::cnpjFornecedor() const
{
    return fornecedores::chaveParceiro(edt_CnpjFab->text());
}

QList<receipt::ItemNota> TfrmNotaXMLEntra::itensParaGravar()
{
    using receipt::CampoItem;
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = agora();
    const QString recebimento = invertidaConferencia(edt_Recebimento->text());
    const bool notaBonificacao = cmb_Pg->currentIndex() == 2;
    QList<receipt::ItemNota> itens;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        const QString id = cel(cIdProd).trimmed();
        if (id.isEmpty())
            continue;
        const auto pt = [&](int col) { return ponto(cel(col)); };
        const auto min = [&](int col, int n) { return abaixo(cel(col), n); };
        const auto vazio = [&](int col, const QString &padrao) { return cel(col).trimmed().isEmpty() ? padrao : cel(col); };
        const QString sequencia = QString::number(itens.size() + 1).rightJustified(3, u'0');
        const QString validade = cel(cValidade).trimmed().size() > 5 ? invertidaConferencia(cel(cValidade)) : Branco;
        QString xped = abaixo(cel(68).left(15), 2);
        QString lote = abaixo(cel(70).left(10), 1);
        if (notaBonificacao && cfopBonificacao(cel(cCfopNf)))
            if (const int k = BuscaBonif(id); k >= 0)
            {
                xped = QStringLiteral("Bonif.") + Public_NFe;
                lote = receipt::valorTripa(Reg_Bonificacao[k].NovoCus);
            }
        QString venda = pt(cVendaCad);
        const QString novoPreco = VerificaAltPreco(id);
        const bool alterado = novoPreco != u"0";
        if (alterado)
            venda = ponto(novoPreco);
        receipt::ItemNota i;
        const std::pair<CampoItem, QString> campos[] = {
            {CampoItem::id_nfi, idNf + sequencia}, {CampoItem::tpnf, "0"}, {CampoItem::loja, ppLoja},
            {CampoItem::cnpj, cnpj}, {CampoItem::nota, idNf.mid(14, 9)}, {CampoItem::serie, idNf.mid(23)},
            {CampoItem::sequencia, sequencia}, {CampoItem::cfop, cel(cCfopNf)},
            {CampoItem::modelo, edt_Modelo->text()}, {CampoItem::recebimento, recebimento},
            {CampoItem::dtdg, hoje}, {CampoItem::hora_dg, hora}, {CampoItem::cean, min(75, 1)},
            {CampoItem::extipi, min(47, 1)}, {CampoItem::ucom, min(10, 1)}, {CampoItem::qcom, pt(cQCom)},
            {CampoItem::vuncom, pt(cCustNf)}, {CampoItem::vprod, pt(cTotal)}, {CampoItem::ceantrib, cel(cEanTrib)},
            {CampoItem::utrib, cel(48)}, {CampoItem::qtrib, pt(cQtdNfe)}, {CampoItem::vfrete, pt(49)},
            {CampoItem::vseg, pt(50)}, {CampoItem::vdesc, pt(51)}, {CampoItem::voutro, pt(52)},
            {CampoItem::indtot, cel(53)}, {CampoItem::nitemped, min(54, 1)}, {CampoItem::origem, vazio(55, "0")},
            {CampoItem::cst, min(cCstNfe, 2)}, {CampoItem::modbc, vazio(24, "3")}, {CampoItem::vbc, pt(cBcIcms)},
            {CampoItem::picms, pt(cIcmsNf)}, {CampoItem::redbc, pt(cRedBc)}, {CampoItem::vicms, pt(cVlIcms)},
            {CampoItem::vicmsdeson, pt(22)}, {CampoItem::motdesicms, min(56, 1)}, {CampoItem::modbcst, min(25, 1)},
            {CampoItem::pmvast, pt(28)}, {CampoItem::predbcst, pt(27)}, {CampoItem::picmsst, pt(26)},
            {CampoItem::vicmsst, pt(cVlIcmsSt)}, {CampoItem::pdif, pt(57)}, {CampoItem::vicmsdif, pt(58)},
            {CampoItem::vicmsop, pt(59)}, {CampoItem::vbcstret, pt(60)}, {CampoItem::vicmsstret, pt(61)},
            {CampoItem::csosn, abaixo(pt(62), 2)}, {CampoItem::vbcipi, pt(64)}, {CampoItem::pipi, pt(65)},
            {CampoItem::vunidipi, pt(66)}, {CampoItem::vipi, pt(67)},
            {CampoItem::cstpis, cel(31).trimmed().rightJustified(2, u'0')}, {CampoItem::vbcpis, pt(41)},
            {CampoItem::ppis, pt(42)}, {CampoItem::vpis, pt(cVlPis)},
            {CampoItem::cstcofins, cel(39).trimmed().rightJustified(2, u'0')}, {CampoItem::vbccofins, pt(44)},
            {CampoItem::pcofins, pt(45)}, {CampoItem::vcofins, pt(cVlCof)}, {CampoItem::xped, xped},
            {CampoItem::cprod, abaixo(cel(cCodForn).left(18), 1)}, {CampoItem::xprod, abaixo(cel(cDescNfe).left(40), 1)},
            {CampoItem::dval, validade}, {CampoItem::dfab, Branco}, {CampoItem::cstipi, min(63, 2)},
            {CampoItem::nlote, lote}, {CampoItem::pfecp, pt(79)}, {CampoItem::fecpicms, pt(cFecp)},
            {CampoItem::fecpst, pt(cFecpSt)}, {CampoItem::qtd_entrada, pt(cQtdUnd)},
            {CampoItem::id_prod, cel(cIdProd)}, {CampoItem::custunit, pt(cCustNf)}, {CampoItem::custmed, "0"},
            {CampoItem::custfisc, pt(cCusFis)}, {CampoItem::custmfisc, "0"}, {CampoItem::ncm, vazio(13, Branco)},
            {CampoItem::cest, vazio(38, Branco)}, {CampoItem::custimpo, pt(cCusImp)},
            {CampoItem::custant, pt(cCustAnt)}, {CampoItem::venda2, venda}, {CampoItem::vbcst, pt(29)},
            {CampoItem::pfecpst, pt(80)}, {CampoItem::cbenef, vazio(83, Branco)}, {CampoItem::tipo_nf, "E"},
            {CampoItem::cst_ibs, min(84, 3)}, {CampoItem::class_ibs, min(85, 6)},
            {CampoItem::preco_alterado, alterado ? "1" : "0"}};
        for (const auto &[c, v] : campos)
            i[c] = v;
        itens << i;
    }
    return itens;
}

QList<receipt::ParcelaNota> TfrmNotaXMLEntra::parcelasParaGravar() const
{
    using receipt::CampoParcela;
    QList<receipt::ParcelaNota> parcelas;
    if (cmb_Pg->currentIndex() == 2)
        return parcelas;
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = agora();
    const QString despesa = pPublic_Desp.trimmed().size() < 2 ? Branco : pPublic_Desp;
    for (const QStringList &p : pMatriz_Parc)
    {
        receipt::ParcelaNota l;
        const std::pair<CampoParcela, QString> campos[] = {
            {CampoParcela::tipo, "P"},
            {CampoParcela::cnpj, cnpj},
            {CampoParcela::nota, idNf.mid(14, 9)},
            {CampoParcela::serie, idNf.mid(23)},
            {CampoParcela::parcela, QStringLiteral("0") + TFuncGerais::So_NumerosT(p.value(0))},
            {CampoParcela::vencto, invertidaConferencia(p.value(1))},
            {CampoParcela::valor, TFuncGerais::So_Numerosv(p.value(2)).replace(u',', u'.')},
            {CampoParcela::bco, Branco},
            {CampoParcela::ag, Branco},
            {CampoParcela::cc, Branco},
            {CampoParcela::doc, Branco},
            {CampoParcela::datpag, Branco},
            {CampoParcela::vlpago, "0"},
            {CampoParcela::desp_rec, despesa},
            {CampoParcela::dat_alt, hoje},
            {CampoParcela::hora_alt, hora},
            {CampoParcela::usuario, sessao().nomeUsuario.left(25)},
            {CampoParcela::id_loja, ppLoja},
            {CampoParcela::condicao, receipt::condicaoParaEnvio(Public_Condicao)}};
        for (const auto &[c, v] : campos)
            l[c] = v;
        parcelas << l;
    }
    return parcelas;
}

QList<receipt::ItemPedido> TfrmNotaXMLEntra::itensPedido() const
{
    using receipt::CampoPedido;
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    const QString recebimento = invertidaConferencia(edt_Recebimento->text());
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = agora();
    const QString emissao = invertidaConferencia(edt_Emissao->text());
    QList<receipt::ItemPedido> itens;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const auto cel = [&](int col) { return StringGrid->Cells(col, r); };
        if (cel(cIdProd).trimmed().isEmpty())
            continue;
        receipt::ItemPedido i;
        const std::pair<CampoPedido, QString> campos[] = {
            {CampoPedido::dt_recebp, recebimento}, {CampoPedido::id_usu_recp, QString::number(sessao().idUsuario)},
            {CampoPedido::dtrecp, hoje}, {CampoPedido::hora_recp, hora}, {CampoPedido::rec_unidp, ponto(cel(cQtdUnd))},
            {CampoPedido::rec_vlp, ponto(cel(cCustNf))}, {CampoPedido::icms_recp, ponto(cel(cIcmsNf))},
            {CampoPedido::cnpj_recp, cnpj}, {CampoPedido::nota_recp, idNf.mid(14, 9)},
            {CampoPedido::serie_recp, idNf.mid(23)}, {CampoPedido::dt_emisp, emissao},
            {CampoPedido::cust_imp_presp, ponto(cel(cCusImp))}, {CampoPedido::id_itensp, cel(cIdProd)}};
        for (const auto &[c, v] : campos)
            i[c] = v;
        itens << i;
    }
    return itens;
}

QString TfrmNotaXMLEntra::GeraItens()
{
    return receipt::tripaItens(QStringLiteral("X"), itensParaGravar());
}

QString TfrmNotaXMLEntra::GeraTripaParc()
{
    return receipt::tripaParcelas(parcelasParaGravar());
}

QString TfrmNotaXMLEntra::GeraItensP()
{
    return receipt::tripaPedido(itensPedido());
}

receipt::NotaParaGravar TfrmNotaXMLEntra::notaParaGravar()
{
    using receipt::ArgNota;
    receipt::NotaParaGravar n;
    n.itens = itensParaGravar();
    n.parcelas = parcelasParaGravar();
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    const auto money = [](const QLineEdit *e) { return TFuncGerais::So_Numerosv(e->text()).replace(u',', u'.'); };
    const auto v = [](Money m) { return receipt::valorTripa(m); };
    const std::pair<ArgNota, QString> args[] = {
        {ArgNota::id_nf, idNf},
        {ArgNota::tpnf, "0"},
        {ArgNota::loja, ppLoja},
        {ArgNota::cnpj, cnpj},
        {ArgNota::nota, idNf.mid(14, 9)},
        {ArgNota::serie, idNf.mid(23)},
        {ArgNota::modelo, edt_Modelo->text()},
        {ArgNota::emissao, invertidaConferencia(edt_Emissao->text())},
        {ArgNota::recebimento, invertidaConferencia(edt_Recebimento->text())},
        {ArgNota::dtdg, TFuncGerais::Dat_Car(relogio::hoje())},
        {ArgNota::hora_dg, agora()},
        {ArgNota::id_usu, QString::number(sessao().idUsuario)},
        {ArgNota::vltotal, money(edt_TotalNota)},
        {ArgNota::vlprod, money(edt_TotalNota)},
        {ArgNota::frete, money(edt_Frete)},
        {ArgNota::encargos, money(edt_Encargos)},
        {ArgNota::desconto, money(edt_Desconto)},
        {ArgNota::seguro, money(edt_Seguro)},
        {ArgNota::base_icms, money(edt_BaseIcms)},
        {ArgNota::vl_icms, money(edt_ValIcms)},
        {ArgNota::base_st, money(edt_BaseSt)},
        {ArgNota::vl_st, money(edt_ValorSt)},
        {ArgNota::fecpicms, v(pFecp)},
        {ArgNota::fecpst, v(pFecpSt)},
        {ArgNota::perfecp, "0"},
        {ArgNota::ipi, v(pIpi)},
        {ArgNota::pis, v(pPis)},
        {ArgNota::cofins, v(pCofins)},
        {ArgNota::chave_nfe, edt_ChaveNF->text()},
        {ArgNota::tipo_lanc, "X"},
        {ArgNota::indpag, pIndPag.trimmed().isEmpty() ? QStringLiteral("0") : pIndPag},
        {ArgNota::tpemis, pTpemis},
        {ArgNota::finfnfe, pInfNfe},
        {ArgNota::procemi, pProcEmi},
        {ArgNota::crt, pCRT},
        {ArgNota::inddest, pindIEDest},
        {ArgNota::tipo_nf, "e"},
        {ArgNota::indfinal, pIndFinal},
        {ArgNota::indpres, pIndPres},
        {ArgNota::iddest, pIdDest},
        {ArgNota::tpimp, pTpImp},
        {ArgNota::dhcont, pDhCont},
        {ArgNota::refnfe, pRefNfe},
        {ArgNota::cuf, pCuf},
        {ArgNota::ref_nfp, pRef_Nfp},
        {ArgNota::ie_emit, pIe_Emit},
        {ArgNota::model, edt_Modelo->text()},
        {ArgNota::refcte, pRefCte},
        {ArgNota::iest, pIsEst},
        {ArgNota::natop, (pNatOp.trimmed() + QStringLiteral(" Fret:") + pModFrete).left(40)},
        {ArgNota::nfreg, pNfReg},
        {ArgNota::inf_adic, pInf_Adic}};
    for (const auto &[a, valor] : args)
        n.cabecalho[a] = valor;
    return n;
}

bool TfrmNotaXMLEntra::GravaNota()
{
    const receipt::NotaParaGravar nota = notaParaGravar();
    const bool pedido = Public_Pedidos && !Public_NumPedido.trimmed().isEmpty();
    if (!DataModulo1->Conecta())
    {
        Mensagem(QStringLiteral("Erro de Gravação Nota Entrada, Cheque Internet/Firewall, por Favor"));
        DataModulo1->GravaErro(QStringLiteral("Erro ins_Nota_001 Conecta() Add, NotaXmlEntra"), janelas::SemConexao);
        return false;
    }
    db::DbConnection &conexao = DataModulo1->FDConnection1;
    const janelas::Falha falha{.local = QStringLiteral("Erro ins_Nota_001 Conecta() Add, NotaXmlEntra"),
                               .texto =
                                   QStringLiteral("Erro de Gravação Nota Entrada, Cheque Internet/Firewall, por Favor"),
                               .titulo = {},
                               .desconecta = false};
    bool gravou = false;
    const auto grava = [&]
    {
        // the note and its order's receipt are kept together or not at all
        db::DbTransaction tx(conexao);
        const db::FunctionAnswer r = receipt::respostaDe([&] { return receipt::gravaNota(conexao, nota); });
        if (!r)
        {
            Mensagem(QStringLiteral("Problemas c/ Banco de Dados"));
            Mensagem(r.text, QStringLiteral("Conexão com Banco"));
            Mensagem(QStringLiteral("Tente Novamente, Por Favor"));
            DataModulo1->GravaErro(QStringLiteral("Erro ins_Nota_001, NotaXmlEntra"), r.text);
            return;
        }
        if (pedido)
        {
            const db::FunctionAnswer p = receipt::respostaDe(
                [&]
                {
                    return receipt::gravaRecebimentoPedido(conexao, pLoja.toInt(), itensPedido(),
                                                           Public_NumPedido.trimmed().toLongLong(),
                                                           TFuncGerais::Dat_Car(relogio::hoje()));
                });
            if (!p)
            {
                Mensagem(QStringLiteral("Erro de Conexão com Banco de Dados"));
                Mensagem(p.text);
                DataModulo1->GravaErro(QStringLiteral("Erro alt_pedidos_001, NotaXmlEntra"), p.text);
                return;
            }
        }
        tx.commit();
        gravou = true;
    };
    if (!janelas::passoBanco(this, falha, grava) || !gravou)
        return false;
    m_gravada = true;
    Btc2->setEnabled(false);
    return true;
}

void TfrmNotaXMLEntra::Btc2Click()
{
    if (m_gravada)
        return;
    if (!Validacoes())
    {
        Mensagem(QStringLiteral("Informe corretamente os Dados. Complemento NFe"));
        StringGrid->setEnabled(false);
        Btc1->setFocus();
        return;
    }
    StringGrid->setEnabled(true);
    StringGrid->setFocus();
    if (cmb_Pg->currentIndex() == 2)
    {
        if (Reg_Bonificacao.isEmpty() && Confirma(QStringLiteral("ATENÇÃO: Deseja Relacionar a Nota Bonificada ?")))
        {
            Btc1->setFocus();
            return;
        }
        if (!NovosCustosBonificacao())
        {
            Mensagem(QStringLiteral("ATENÇÃO: Nota Marcada como Bonificação mas sem Itens Bonificados"));
            return;
        }
    }
    AbateBonificacaoNota();
    if (!Confirma(QStringLiteral("Podemos Gravar a Nota ?")))
        return;
    aguarde(true);
    CalculaImpostos();
    if (!GravaNota())
    {
        Mensagem(QStringLiteral("Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."),
                 QStringLiteral("Gravação da Nota"));
        aguarde(false);
        return;
    }
    Mensagem(QStringLiteral("Gravação bem Sucedida"));
    if (Confirma(QStringLiteral("Deseja Imprimir Espelho da Nota ?")) && !ImprimeEspelho())
        return;
    aguarde(false);
    close();
}

bool TfrmNotaXMLEntra::ImprimeEspelho()
{
    if (!DataModule1R || !DataModule1R->Conecta())
    {
        janelas::avisaSemConexao(this, janelas::TituloImpressaoNota);
        if (Confirma(QStringLiteral("Tenta Novamente, do Contrário Programa será fechado.")))
            return false;
        close();
        if (!DataModule1R)
            return false;
    }
    const QString chave = chaveNota();
    const QString fornecedor = TFuncGerais::So_NumerosT(edt_CnpjFab->text()) + u' ' + edt_RazaoFab->text().trimmed();
    return receipt::relatorios::imprimeNota(
        this, [&](db::DbQuery &q) { receipt::relatorios::preparaNotaItens(q, chave); },
        QStringLiteral("Erro DataModuloR, NotaXmlEntra"), QStringLiteral("Rel_NFe_Entrada_2.fr3"), true,
        receipt::relatorios::lojaDoCabecalho(),
        {{QStringLiteral("Fornec"), fornecedor},
         {QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni}});
}
