#include "receipt/manual/frm_NotaEntrada.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/ColorButton.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/FalhaBanco.h"
#include "receipt/VarRecebimento.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/dados/NotaEntradaSql.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/relatorios/dados/RelatoriosSql.h"
#include "receipt/resumo/frm_ResumoNF.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTime>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <tuple>

using janelas::rotulo;
using receipt::manual::NotaEntradaSql;
using receipt::dataDe;
using receipt::descricaoCst;
using receipt::digitos;
using receipt::textoValor;
using receipt::truncaCentavos;
using receipt::valorDe;

namespace
{
const QString kCaptionNotaEntrada = QStringLiteral("Entrada Manual de Notas");
const QString TituloLoja = QStringLiteral("Seleção de Loja");
const QString TituloData = QStringLiteral("Entrada de Dados");
const QString MsgData = QStringLiteral("Data Inválida");
const QString MsgRecEmi = QStringLiteral("Digite Corretamente Recebimento/Emissão");
const QString MsgModelo = QStringLiteral("Informe Corretamente o Modelo");
const QString MsgChave = QStringLiteral("Chave da NFe Inválida");
const QString MsgFinanceiro = QStringLiteral("É necessário informar os Dados Financeiros da Nota");
const QString TituloParcelas = QStringLiteral("Parcelamento Nota");
const QString MsgCstIpi = QStringLiteral("Cst IPI Incorreto");

// A code looked up in a table of "code-name" entries: the name, or "Err".
QString achaNaTabela(const QStringList &tabela, const QString &codigo)
{
    for (const QString &e : tabela)
        if (e.left(2) == codigo.left(2) && (e.isEmpty() == codigo.isEmpty()))
            return e.isEmpty() ? QString() : e.mid(3);
    return QStringLiteral("Err");
}
} // namespace

TfrmNotaEntrada::TfrmNotaEntrada(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    FormCreate();
    pMatriz_TipoNota = {"01-Nota Fiscal Mod.01",       "04-Produtor Rural",
                        "06-Energia Elétrica",         "08-Transporte Rod.",
                        "09-Transp.Aquaviário",        "21-Comunicação",
                        "22-Telecomunicações",         "23-GNRE",
                        "24-Autor.Carreg.e Transp.",   "25-Manifesto de Carga",
                        "26-Conhecimento Transp.Multimodal", "27-Transp.Ferroviário",
                        "28-Gás Encanado",             "29-Água canalizada",
                        "63-Bilhete de passagem",      "67-Conhec.Transporte",
                        "55-Nota Fiscal Eletrônica"};
    pMatriz_CstIpi = {"50-Saída Tributada",    "51-Saída Tributada c/Alíquota Zero",
                      "52-Saída Isenta",       "53-Saída Não Tributada",
                      "54-Saída Imune",        "55-Saída com Suspensão",
                      "99-Outras Saídas",      QString()};

    OnKeyDown(cmb_Loja, &TFormBase::keydown2);
    connect(cmb_Loja, &QComboBox::activated, this, [this] { cmb_LojaChange(); });
    connect(cmb_Loja, &QComboBox::currentIndexChanged, this, [this] { cmb_LojaChange(); });
    OnKeyPress(edt_CnpjFab, &TfrmNotaEntrada::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab, &TfrmNotaEntrada::edt_CnpjFabKeyUp);
    OnKeyPress(edt_Serie, &TfrmNotaEntrada::edt_SerieKeyPress);
    OnKeyPress(edt_Modelo, &TfrmNotaEntrada::edt_ModeloKeyPress);
    OnKeyPress(edt_ChaveNF, &TfrmNotaEntrada::edt_ChaveNFKeyPress);
    OnKeyPress(edt_Emissao, &TfrmNotaEntrada::edt_EmissaoKeyPress);
    OnKeyPress(edt_Recebimento, &TfrmNotaEntrada::edt_EmissaoKeyPress);
    for (QLineEdit *e : {edt_Nota, edt_Serie, edt_ChaveNF})
        OnExit(e, &TFormBase::RotZer);
    for (QLineEdit *e : {edt_BaseIcms, edt_ValIcms, edt_BaseSt, edt_ValorSt, edt_Frete, edt_Encargos, edt_Seguro,
                         edt_Desconto, edt_TotalNota, edt_Ipi})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    connect(cmb_Regime, &QComboBox::activated, this, [this] { cmb_RegimeClick(); });
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmNotaEntrada::ColorButton1Click);

    OnKeyPress(edt_IdProd, &TfrmNotaEntrada::edt_IdProdKeyPress);
    OnKeyDown(edt_IdProd, &TfrmNotaEntrada::edt_IdProdKeyUp);
    connect(btn_ConsProd, &QToolButton::clicked, this, &TfrmNotaEntrada::btn_ConsProdClick);
    OnKeyPress(edt_Cfop, &TfrmNotaEntrada::edt_CfopKeyPress);
    OnKeyPress(edt_Origem, &TfrmNotaEntrada::edt_OrigemKeyPress);
    OnKeyPress(edt_Cst, &TfrmNotaEntrada::edt_CstKeyPress);
    OnKeyPress(edt_Ncm, &TfrmNotaEntrada::edt_NcmKeyPress);
    OnKeyPress(edt_ModBcSt, &TfrmNotaEntrada::edt_ModBcStKeyPress);
    OnKeyPress(edt_CstIPI, &TfrmNotaEntrada::edt_ModBcStKeyPress);
    OnExit(edt_CstIPI,
           [this](QObject *)
           {
               // an empty code stays empty: it is a valid one
               if (!edt_CstIPI->text().isEmpty())
                   edt_CstIPI->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edt_CstIPI->text()), 2));
           });
    for (QLineEdit *e : {edt_Qtde, edt_Bicms, edt_PerIcms, edt_RedBc, edt_VlIcms, edt_ValFecpIcms})
        OnKeyPress(e, &TfrmNotaEntrada::edt_QtdeKeyPress);
    for (QLineEdit *e : {edt_QtdEmb, edt_TotItem, edt_VlFrete, edt_VlSeguro, edt_VlDesconto, edt_VlOutros,
                         edt_VlDeson, edt_FecpIcms, edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva, edt_VlSt,
                         edt_PerFecpSt, edt_VlFecpSt, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    OnKeyPress(cmb_Pg, &TfrmNotaEntrada::cmb_PgKeyPress);
    connect(ColorButton2, &QPushButton::clicked, this, &TfrmNotaEntrada::ColorButton2Click);
    connect(btc_IncItem, &QPushButton::clicked, this, &TfrmNotaEntrada::btc_IncItemClick);
    connect(Grid_Item, &QAbstractItemView::doubleClicked, this, [this] { Grid_ItemDblClick(); });
    Grid_Item->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                             { TFuncGerais::DesenhaGrid(*Grid_Item, col, row, rect, p); });
}

TfrmNotaEntrada::~TfrmNotaEntrada() = default;

NotaEntradaSql &TfrmNotaEntrada::dados()
{
    if (!m_dados)
        m_dados = std::make_unique<NotaEntradaSql>(DataModulo1->FDConnection1);
    return *m_dados;
}

void TfrmNotaEntrada::setupUi()
{
    setObjectName(QStringLiteral("frmNotaEntrada"));
    setWindowTitle(kCaptionNotaEntrada);
    resize(1180, 690);

    const auto campo = [this](int max, bool numeros = false)
    {
        auto *e = new QLineEdit(this);
        if (max > 0)
            setMaxLength(e, max);
        if (numeros)
            setNumbersOnly(e);
        return e;
    };
    const auto somenteLeitura = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        return e;
    };

    cmb_Loja = new QComboBox(this);
    edt_CnpjFab = campo(14);
    edt_RazaoFab = somenteLeitura();
    edt_Nota = campo(9, true);
    edt_Serie = campo(3, true);
    edt_Modelo = campo(2, true);
    cmb_Pg = new QComboBox(this);
    cmb_Pg->addItems({QStringLiteral("0-Pagamento Único"), QStringLiteral("1-Pagamento Parcelado"),
                      QStringLiteral("2-Bonificação")});
    cmb_Regime = new QComboBox(this);
    cmb_Regime->addItems(receipt::regimes());
    edt_ChaveNF = campo(44);
    edt_Emissao = campo(TamanhoData);
    edt_Recebimento = campo(TamanhoData);
    edt_BaseIcms = campo(12);
    edt_ValIcms = campo(12);
    edt_BaseSt = campo(12);
    edt_ValorSt = campo(12);
    edt_Frete = campo(12);
    edt_Encargos = campo(12);
    edt_Seguro = campo(12);
    edt_Desconto = campo(12);
    edt_TotalNota = campo(12);
    edt_Ipi = campo(12);
    ColorButton1 = new TColorButton(QStringLiteral("Prossegue com Nota de Entrada"), this);
    ColorButton2 = new TColorButton(QStringLiteral("Grava Nota no Banco"), this);
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();

    edt_IdProd = campo(8, true);
    btn_ConsProd = janelas::botao(QStringLiteral("btn_ConsProd"), QStringLiteral("Consulta"),
                                  QStringLiteral("Consulta Produtos (F2)"), this);
    edt_DescProd = somenteLeitura();
    edt_Cfop = campo(4, true);
    edt_DescCfop = somenteLeitura();
    edt_Origem = campo(1, true);
    edt_DescOrigem = somenteLeitura();
    lbl_Cst = new QLabel(QStringLiteral("CST "), this);
    edt_Cst = campo(2, true);
    edt_DescCst = somenteLeitura();
    edt_QtdEmb = campo(8);
    edt_Qtde = campo(10);
    edt_QtdUnid = somenteLeitura();
    edt_TotItem = campo(12);
    edt_VlFrete = campo(10);
    edt_VlSeguro = campo(10);
    edt_VlDesconto = campo(10);
    edt_VlOutros = campo(10);
    edt_Ncm = campo(8);
    edt_DescNcm = somenteLeitura();
    edt_Cest = campo(7);
    edt_Bicms = campo(10);
    edt_PerIcms = campo(10);
    edt_RedBc = campo(10);
    edt_VlIcms = campo(10);
    edt_VlDeson = campo(10);
    edt_FecpIcms = campo(10);
    edt_ValFecpIcms = campo(10);
    edt_ModBcSt = campo(1, true);
    edt_DescModBcSt = somenteLeitura();
    edt_VlBcSt = campo(10);
    edt_PerSt = campo(10);
    edt_RedSt = campo(10);
    edt_Mva = campo(10);
    edt_VlSt = campo(10);
    edt_PerFecpSt = campo(10);
    edt_VlFecpSt = campo(10);
    cmb_CstPisCof = new QComboBox(this);
    cmb_CstPisCof->addItems(receipt::cstPisCofins());
    edt_CstIPI = campo(2, true);
    edt_DescCstIpi = somenteLeitura();
    edt_BaseIPI = campo(10);
    edt_pIPI = campo(10);
    edt_VlIPI = campo(10);
    btc_IncItem = new TColorButton(QStringLiteral("Inclui Item na Nota"), this);
    Grid_Item = new ::StringGrid(this);
    Grid_Item->setObjectName(QStringLiteral("Grid_Item"));

    auto *cab = new QGridLayout;
    int c = 0;
    const auto par = [&](QGridLayout *g, int linha, const QString &titulo, QWidget *w, int span = 1)
    {
        g->addWidget(rotulo(titulo, this), linha, c);
        g->addWidget(w, linha + 1, c, 1, span);
        c += span;
    };
    par(cab, 0, QStringLiteral("Loja"), cmb_Loja, 2);
    par(cab, 0, QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab);
    par(cab, 0, QStringLiteral("Razão Social"), edt_RazaoFab, 3);
    par(cab, 0, QStringLiteral("Número Nota"), edt_Nota);
    par(cab, 0, QStringLiteral("Série"), edt_Serie);
    par(cab, 0, QStringLiteral("Modelo"), edt_Modelo);
    c = 0;
    par(cab, 2, QStringLiteral("Pagto."), cmb_Pg, 2);
    cab->addWidget(new QLabel(QStringLiteral("Escolha a Modalidade e Pressione ENTER"), this), 4, 0, 1, 2);
    par(cab, 2, QStringLiteral("CRT"), cmb_Regime);
    par(cab, 2, QStringLiteral("Chave NFe"), edt_ChaveNF, 3);
    par(cab, 2, QStringLiteral("Emissão"), edt_Emissao);
    par(cab, 2, QStringLiteral("Recebimento"), edt_Recebimento);
    c = 0;
    par(cab, 5, QStringLiteral("Base Icms"), edt_BaseIcms);
    par(cab, 5, QStringLiteral("Valor Icms"), edt_ValIcms);
    par(cab, 5, QStringLiteral("Base Icms ST"), edt_BaseSt);
    par(cab, 5, QStringLiteral("Valor Icms ST"), edt_ValorSt);
    par(cab, 5, QStringLiteral("Frete"), edt_Frete);
    par(cab, 5, QStringLiteral("Encargos"), edt_Encargos);
    par(cab, 5, QStringLiteral("Seguro"), edt_Seguro);
    par(cab, 5, QStringLiteral("Desconto"), edt_Desconto);
    par(cab, 5, QStringLiteral("IPI"), edt_Ipi);
    par(cab, 5, QStringLiteral("Total Nota"), edt_TotalNota);

    auto *it = new QGridLayout;
    c = 0;
    par(it, 0, QStringLiteral("Id."), edt_IdProd);
    it->addWidget(btn_ConsProd, 1, c++);
    par(it, 0, QString(), edt_DescProd, 3);
    par(it, 0, QStringLiteral("CFOP"), edt_Cfop);
    par(it, 0, QString(), edt_DescCfop, 2);
    par(it, 0, QStringLiteral("Origem"), edt_Origem);
    par(it, 0, QString(), edt_DescOrigem, 2);
    c = 0;
    it->addWidget(lbl_Cst, 2, c);
    it->addWidget(edt_Cst, 3, c++);
    par(it, 2, QString(), edt_DescCst, 2);
    par(it, 2, QStringLiteral("Qtd.p/Embalagem"), edt_QtdEmb);
    par(it, 2, QStringLiteral("Qtde."), edt_Qtde);
    par(it, 2, QStringLiteral("Total em Unidades"), edt_QtdUnid);
    par(it, 2, QStringLiteral("Valor Total Item"), edt_TotItem);
    par(it, 2, QStringLiteral("Valor Frete"), edt_VlFrete);
    par(it, 2, QStringLiteral("Vl.Seguro"), edt_VlSeguro);
    par(it, 2, QStringLiteral("Vl.Desconto"), edt_VlDesconto);
    par(it, 2, QStringLiteral("Outros Enc."), edt_VlOutros);
    c = 0;
    par(it, 4, QStringLiteral("NCM"), edt_Ncm);
    par(it, 4, QString(), edt_DescNcm, 2);
    par(it, 4, QStringLiteral("Cest"), edt_Cest);
    par(it, 4, QStringLiteral("Vl.Base Icms"), edt_Bicms);
    par(it, 4, QStringLiteral("% ICMS"), edt_PerIcms);
    par(it, 4, QStringLiteral("% Red.BC"), edt_RedBc);
    par(it, 4, QStringLiteral("Valor Icms"), edt_VlIcms);
    par(it, 4, QStringLiteral("Vl. Deson."), edt_VlDeson);
    par(it, 4, QStringLiteral("% Fecp"), edt_FecpIcms);
    par(it, 4, QStringLiteral("Valor Fecp"), edt_ValFecpIcms);
    c = 0;
    par(it, 6, QStringLiteral("Mod.Bc.St"), edt_ModBcSt);
    par(it, 6, QString(), edt_DescModBcSt, 2);
    par(it, 6, QStringLiteral("Base ST"), edt_VlBcSt);
    par(it, 6, QStringLiteral("% Icms St"), edt_PerSt);
    par(it, 6, QStringLiteral("% Red.St"), edt_RedSt);
    par(it, 6, QStringLiteral("% MVA"), edt_Mva);
    par(it, 6, QStringLiteral("Valor St"), edt_VlSt);
    par(it, 6, QStringLiteral("% Fecp St"), edt_PerFecpSt);
    par(it, 6, QStringLiteral("Vl. Fecp St"), edt_VlFecpSt);
    c = 0;
    par(it, 8, QStringLiteral("CST Pis/Cofins"), cmb_CstPisCof, 3);
    par(it, 8, QStringLiteral("CST Ipi"), edt_CstIPI);
    par(it, 8, QString(), edt_DescCstIpi, 2);
    par(it, 8, QStringLiteral("Base Cálc.IPI"), edt_BaseIPI);
    par(it, 8, QStringLiteral("% IPI"), edt_pIPI);
    par(it, 8, QStringLiteral("Valor IPI"), edt_VlIPI);
    it->addWidget(btc_IncItem, 9, c, 1, 2);

    auto *botoes = new QHBoxLayout;
    botoes->addWidget(new QLabel(QStringLiteral("< Pressione Duplo CLick sobre a Linha que Deseja Excluir >"), this));
    botoes->addWidget(lbl_Aguarde);
    botoes->addStretch();
    botoes->addWidget(ColorButton1);
    botoes->addWidget(ColorButton2);

    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addLayout(it);
    raiz->addWidget(Grid_Item, 1);
    raiz->addLayout(botoes);
}

void TfrmNotaEntrada::montaGrade()
{
    Grid_Item->setColCount(NumCols);
    Grid_Item->setRowCount(10);
    Grid_Item->verticalHeader()->setDefaultSectionSize(22);
    static const QStringList titulos = {
        " Id Prod", " Desc.Produto", "Qt.Emb.", " Qtde", " Unid.", "Vl.Total", "Orig.", "Cst", "Cfop", "  Frete",
        " Seguro", "Descon.", "Outros", "Base Icms", "%Icms", "Red.Bc", "Vl.Icms", "Vl.Deson", "Fecp", "Vl.Fecp",
        "Mod.St", "Base St", "% St", "% Red.St", "% MVA", "Vl.St", "Fecp St", "Vl.F.St", "N.C.M.", "Cst Pis/Cf",
        "Cst Cad", "Cfop Cad", "Ncm Cad", "Cest Cad", "Red.Bc.Cad", "Fecp Cad", "Icms Cad", "Crédito Icms?",
        "Cest NF", "Cst Pis Cad.", "Venda Cad.", "Venda Cad.", "Venda Cad.", "Venda Cad.", "Venda Cad.",
        "Venda Cad.", "Venda Cad.", "Venda Cad.", "Venda Cad.", "Custo Unit", "Custo Fisc", "Custo Cad",
        "Cust.Impo", "Cst IPI", "Base IPI", "% IPI", "Valor IPI"};
    static const int larguras[] = {55, 230, 45, 45, 45, 50, 40, 30, 40, 55, 55, 55, 55, 65, 40, 54, 50, 50, 40, 45,
                                   40, 55, 40, 40, 40, 50, 40, 50, 50, 40};
    for (int col = 0; col < NumCols; ++col)
    {
        Grid_Item->setCells(col, 0, titulos[col]);
        const int largura = col < 30 ? larguras[col] : col < 53 ? 50 : 51 + (col - 53);
        Grid_Item->setColWidth(col, largura);
    }
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        for (int col = 0; col < NumCols; ++col)
            Grid_Item->setCells(col, r, QString());
}

void TfrmNotaEntrada::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmNotaEntrada::closeEvent(QCloseEvent *event)
{
    bool podeFechar = true;
    FormClose(podeFechar);
    if (!podeFechar)
    {
        event->ignore();
        return;
    }
    TFormBase::closeEvent(event);
}

void TfrmNotaEntrada::FormShow()
{
    Public_Invisivel = QStringLiteral("N");
    pEncerraDireto = false;
    Public_Desp.clear();
    p_ncm.clear();
    p_cest.clear();
    p_cfop.clear();
    p_cst_pis.clear();
    p_cst.clear();
    p_perfil_fiscal = 0;
    p_venda = p_custunit = p_icms = p_redbc = p_fecp = Money();
    p_cred_icms = 0;
    lbl_Aguarde->hide();
    pLoja = QStringLiteral("00");
    Public_cUF = QStringLiteral(" ");
    Public_Ie = QStringLiteral(" ");
    {
        const QSignalBlocker bloqueio(cmb_Loja);
        cmb_Loja->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cmb_Loja->addItem(sessao().lojasRede[i]);
        cmb_Loja->setCurrentIndex(-1);
    }
    cmb_Pg->setCurrentIndex(-1);
    cmb_Regime->setCurrentIndex(-1);
    Habilita1();
    Desabilita2();
    montaGrade();
    LimpaCampos();
    pMatriz_Parc.clear();
    if (!DataModulo1 || !DataModulo1->AcessoPerfil(objectName(), kCaptionNotaEntrada))
    {
        // the refusal was shown; nothing to confirm on the way out
        pEncerraDireto = true;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (sessao().lojasRede.size() == 2)
    {
        cmb_Loja->setCurrentIndex(0);
        pLoja = cmb_Loja->currentText().left(2);
    }
    else
        cmb_Loja->setFocus();
}

void TfrmNotaEntrada::FormClose(bool &podeFechar)
{
    if (DataModulo1)
        DataModulo1->Desconecta();
    if (DataModule1R)
        DataModule1R->Desconecta();
    if (!pEncerraDireto && !Confirma(QStringLiteral("Deseja sair do Programa ?")))
    {
        podeFechar = false;
        return;
    }
}

bool TfrmNotaEntrada::leTabela(const QString &operacao, const std::function<bool()> &leitura)
{
    lbl_Aguarde->show();
    bool achou = false;
    if (!DataModulo1->Conecta())
    {
        lbl_Aguarde->hide();
        janelas::avisaSemConexao(this);
        return false;
    }
    const QString titulo = QStringLiteral("Erro Lendo Tabela");
    // the database's text first, then which reading failed
    const auto falha = [&](const db::DbError &) -> janelas::Falha
    {
        lbl_Aguarde->hide();
        const QString leitura2 =
            QStringLiteral("Erro de Leitura 2 ") + operacao + QStringLiteral(" Cheque a Internet/Firewall, por Favor");
        return {.local = {},
                .texto = QStringLiteral("%1"),
                .titulo = titulo,
                .depois = [this, leitura2, titulo] { Mensagem(leitura2, titulo); },
                .registra = false,
                .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(this, falha, [&] { achou = leitura(); }))
        return false;
    lbl_Aguarde->hide();
    return achou;
}

QString TfrmNotaEntrada::AchaTipoNota(const QString &codigo) const
{
    for (const QString &e : pMatriz_TipoNota)
        if (e.left(2) == codigo)
            return e.mid(3);
    return QStringLiteral("Err");
}

QString TfrmNotaEntrada::CstIpi(const QString &codigo) const
{
    return achaNaTabela(pMatriz_CstIpi, codigo);
}

QString TfrmNotaEntrada::chaveNota() const
{
    return fornecedores::emissorNota(edt_CnpjFab->text()) + edt_Nota->text() + edt_Serie->text();
}

QString TfrmNotaEntrada::cnpjFornecedor() const
{
    return fornecedores::chaveParceiro(edt_CnpjFab->text());
}

void TfrmNotaEntrada::cmb_LojaChange()
{
    const QString entrada = cmb_Loja->currentText();
    if (entrada.isEmpty())
        return;
    pLoja = entrada.left(2);
    Public_UF_Loja = receipt::aposMarca(entrada, QStringLiteral("| "), 2);
}

bool TfrmNotaEntrada::Testa_Cnpj(const QString &codigo)
{
    Public_cUF = QStringLiteral(" ");
    Public_Ie = QStringLiteral(" ");
    const QString cnpj = TFuncGerais::completaZerosEsquerda(So_Numeros(codigo), 14);
    edt_CnpjFab->setText(cnpj);
    std::optional<receipt::manual::Fornecedor> f;
    if (!leTabela(QStringLiteral("Fornec"), [&] { return (f = dados().fornecedor(cnpj)).has_value(); }))
    {
        Mensagem(QStringLiteral("Fornecedor não Cadastrado"), QStringLiteral("Acesso ao Banco Fornecedores"));
        return false;
    }
    edt_RazaoFab->setText(f->razaoSocial);
    cmb_Regime->setCurrentIndex(f->crt >= 3 ? 2 : qMax(0, f->crt));
    Public_cUF = f->estado;
    Public_Ie = f->inscricao;
    Public_Desp = f->despesa;
    return true;
}

void TfrmNotaEntrada::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (!Testa_Cnpj(edt_CnpjFab->text()))
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"));
    Public_Invisivel = QStringLiteral("N");
    const QString codigo = TFuncGerais::completaZerosEsquerda(So_Numeros(edt_CnpjFab->text()), 14);
    const bool valido =
        TFuncGerais::isCNPJ(codigo) || (codigo.startsWith(QLatin1String("000")) && TFuncGerais::isCPF(codigo.right(11)));
    if (valido)
        return;
    if (Confirma(QStringLiteral("Cnpj Inválido, Confirma Nota Informal ?")))
        Public_Invisivel = QStringLiteral("S");
    else
        edt_CnpjFab->clear();
}

void TfrmNotaEntrada::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btc_ConsFabClick();
}

void TfrmNotaEntrada::btc_ConsFabClick()
{
    const auto f = consulta::abre<TfrmConsFornec>(this).value_or(FornecedorConsultado{});
    edt_CnpjFab->setText(f.cnpjCpf);
    edt_RazaoFab->setText(f.razaoSocial);
    edt_CnpjFab->setFocus();
}

bool TfrmNotaEntrada::TestaNota()
{
    std::optional<receipt::manual::NotaGravada> n;
    const QString chave = chaveNota();
    if (!leTabela(QStringLiteral("Nota"), [&] { return (n = dados().nota(chave)).has_value(); }))
        return false;
    Mensagem(QStringLiteral("Nota Fiscal já Cadastrada em ") + br::formatDate(TFuncGerais::Car_Dat(n->dtdg)),
             QStringLiteral("Acesso ao Banco Notas"));
    edt_Serie->clear();
    edt_Serie->setFocus();
    return true;
}

void TfrmNotaEntrada::edt_SerieKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    edt_Serie->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edt_Serie->text()), 3));
    TestaNota();
}

void TfrmNotaEntrada::edt_ModeloKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    edt_Modelo->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edt_Modelo->text()), 2));
    const QString nome = AchaTipoNota(edt_Modelo->text());
    if (nome == u"Err")
    {
        Mensagem(MsgModelo, QStringLiteral("Tipo de Documento Fiscal"));
        edt_Modelo->setText(QStringLiteral("01"));
    }
    else
        Mensagem(nome, QStringLiteral("Modelo Nota Fiscal"));
}

void TfrmNotaEntrada::edt_ChaveNFKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (edt_Modelo->text() != u"55")
    {
        edt_ChaveNF->clear();
        return;
    }
    const QString chave = TFuncGerais::completaZerosEsquerda(edt_ChaveNF->text(), 44);
    edt_ChaveNF->setText(chave);
    if (TFuncGerais::Dv_NFe(chave.left(43)) != chave.mid(43, 1))
    {
        Mensagem(MsgChave, QStringLiteral("Validação NF Entrada"));
        edt_ChaveNF->setFocus();
    }
}

void TfrmNotaEntrada::edt_EmissaoKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        regraData(e);
}

void TfrmNotaEntrada::regraData(QLineEdit *campo)
{
    const QString texto = campo->text().trimmed();
    if (!texto.isEmpty() && texto.size() <= 5)
    {
        Mensagem(MsgData, TituloData);
        campo->clear();
        return;
    }
    QString digitos;
    for (QChar ch : texto)
        if (ch.isDigit())
            digitos += ch;
    setColour(campo, CorNormal());
    if (digitos.size() == 6)
        digitos = digitos.left(4) + QStringLiteral("20") + digitos.mid(4);
    const QString formatada = digitos.mid(0, 2) + u'/' + digitos.mid(2, 2) + u'/' + digitos.mid(4, 4);
    const QDate data = QDate::fromString(formatada, QStringLiteral("dd/MM/yyyy"));
    campo->setText(formatada);
    if (!data.isValid())
    {
        Mensagem(MsgData, TituloData);
        campo->clear();
        return;
    }
    const QDate hoje = relogio::hoje();
    if (campo == edt_Emissao)
    {
        if (data < hoje.addDays(-10))
            Mensagem(QStringLiteral("ATENÇÃO: Emissão Anterior a 10 Dias, CUIDADO"),
                     QStringLiteral("Data de Emissão Anterior a 10 Dias"));
    }
    else
    {
        bool esvazia = true;
        if (data < hoje.addDays(-10))
            Mensagem(QStringLiteral("ATENÇÃO: RECEBIMENTO Anterior a 10 Dias, CUIDADO"),
                     QStringLiteral("Data de Recebimento Anterior a 10 Dias"));
        else if (data > hoje)
            Mensagem(QStringLiteral("ATENÇÃO: Recebimento posterior a Data Atual, CUIDADO"),
                     QStringLiteral("Data de Emissão"));
        else
        {
            const QDate emissao = dataDe(edt_Emissao->text());
            if (!emissao.isValid())
            {
                Mensagem(QStringLiteral("Data de Emissão não informada"), TituloData);
                return;
            }
            esvazia = data < emissao;
            if (esvazia)
                Mensagem(QStringLiteral("ATENÇÃO: Recebimento inferior a Emissão, CUIDADO"),
                         QStringLiteral("Data de Emissão Anterior a 30 Dias"));
        }
        if (esvazia)
        {
            campo->clear();
            return;
        }
    }
    campo->setText(br::formatDate(data));
}

void TfrmNotaEntrada::TrocaRegime()
{
    if (cmb_Regime->currentIndex() == 2)
    {
        lbl_Cst->setText(QStringLiteral("CST "));
        setMaxLength(edt_Cst, 2);
        return;
    }
    Mensagem(QStringLiteral("ATENÇÃO: Simples, informe o CSOSN em vez de CST"), QStringLiteral("Regime Tributário"));
    lbl_Cst->setText(QStringLiteral("CsoSn"));
    setMaxLength(edt_Cst, 3);
}

void TfrmNotaEntrada::cmb_RegimeClick()
{
    TrocaRegime();
}

void TfrmNotaEntrada::Habilita1()
{
    for (QWidget *w : std::initializer_list<QWidget *>{
             edt_Nota, edt_Serie, edt_Modelo, cmb_Pg, cmb_Regime, edt_CnpjFab, edt_ChaveNF, edt_Emissao,
             edt_Recebimento, edt_BaseIcms, edt_ValIcms, edt_BaseSt, edt_ValorSt, edt_Frete, edt_Encargos, edt_Seguro,
             edt_Desconto, edt_TotalNota, ColorButton1, edt_IdProd, edt_Ipi})
        w->setEnabled(true);
    ColorButton1->setText(QStringLiteral("Prossegue com Nota de Entrada"));
    cmb_Loja->setEnabled(true);
}

static QList<QWidget *> camposDoItem(TfrmNotaEntrada &w)
{
    return {w.edt_IdProd,     w.btn_ConsProd,  w.edt_Cfop,     w.edt_Origem,  w.edt_Cst,       w.edt_QtdEmb,
            w.edt_Qtde,       w.edt_TotItem,   w.edt_VlFrete,  w.edt_VlSeguro, w.edt_VlDesconto, w.edt_VlOutros,
            w.edt_Bicms,      w.edt_PerIcms,   w.edt_RedBc,    w.edt_VlIcms,  w.edt_VlDeson,   w.edt_FecpIcms,
            w.edt_ValFecpIcms, w.edt_ModBcSt,  w.edt_VlBcSt,   w.edt_PerSt,   w.edt_RedSt,     w.edt_Mva,
            w.edt_VlSt,       w.edt_PerFecpSt, w.edt_VlFecpSt};
}

void TfrmNotaEntrada::Habilita2()
{
    for (QWidget *w : camposDoItem(*this))
        w->setEnabled(true);
    btc_IncItem->setEnabled(true);
    btc_IncItem->setText(QStringLiteral("Inclui Item na Nota"));
}

void TfrmNotaEntrada::Desabilita2()
{
    for (QWidget *w : camposDoItem(*this))
        w->setEnabled(false);
    btc_IncItem->setText(QString());
    btc_IncItem->setEnabled(false);
}

void TfrmNotaEntrada::ColorButton1Click()
{
    if (!DataModulo1->ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, TituloLoja);
        cmb_Loja->setFocus();
        return;
    }
    if (cmb_Loja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha a Loja"), TituloLoja);
        cmb_Loja->setFocus();
        return;
    }
    const QString entrada = cmb_Loja->currentText();
    Public_UF_Loja = receipt::aposMarca(entrada, QStringLiteral("| "), 2);
    Public_Regime_Loja = receipt::aposMarca(entrada, QStringLiteral("Regime: "));
    if (!Validacoes())
        return;
    TrocaRegime();
    Habilita2();
    ColorButton1->setEnabled(true);
    cmb_Loja->setEnabled(false);
    edt_IdProd->setFocus();
}

bool TfrmNotaEntrada::Validacoes()
{
    const auto falha = [](QWidget *foco)
    {
        foco->setFocus();
        return false;
    };
    if (valorDe(edt_Nota) <= Money())
    {
        Mensagem(QStringLiteral("Digite o Número da Nota"));
        return falha(edt_Nota);
    }
    if (valorDe(edt_Serie) <= Money())
    {
        Mensagem(QStringLiteral("Digite a Série da Nota"));
        return falha(edt_Serie);
    }
    const Money total = valorDe(edt_TotalNota);
    if (total <= Money())
    {
        Mensagem(QStringLiteral("Digite o Valor Total da Nota"));
        return falha(edt_TotalNota);
    }
    if (edt_Recebimento->text().size() < 8 || edt_Emissao->text().size() < 8)
    {
        Mensagem(MsgRecEmi);
        return falha(edt_Recebimento);
    }
    const QDate emissao = dataDe(edt_Emissao->text());
    const QDate recebimento = dataDe(edt_Recebimento->text());
    const QDate hoje = relogio::hoje();
    // a text of eight characters that is no date fails here too
    if (!emissao.isValid() || !recebimento.isValid() || recebimento < emissao || emissao > hoje || recebimento > hoje)
    {
        Mensagem(MsgRecEmi);
        return falha(edt_Recebimento);
    }
    const int regime = cmb_Regime->currentIndex();
    const bool fornecedor = Testa_Cnpj(edt_CnpjFab->text());
    cmb_Regime->setCurrentIndex(regime);
    if (!fornecedor)
        return falha(edt_CnpjFab);
    if (TestaNota())
        return false;

    const auto coerentes = [this](QLineEdit *base, QLineEdit *valor, const QString &maior, const QString &incoerentes,
                                  const QString &titulo)
    {
        const Money b = valorDe(base), v = valorDe(valor);
        bool ok = true;
        if (v > b)
        {
            Mensagem(maior, titulo);
            ok = false;
        }
        if (b.isZero() != v.isZero())
        {
            Mensagem(incoerentes, titulo);
            ok = false;
        }
        return ok;
    };
    if (!coerentes(edt_BaseIcms, edt_ValIcms, QStringLiteral("Valor ICMS não pode Ser Maior que Base ICMS"),
                   QStringLiteral("Valores Incoerentes ICMS"), QStringLiteral("ICMS")))
        return falha(edt_BaseIcms);
    if (!coerentes(edt_BaseSt, edt_ValorSt, QStringLiteral("Valor ICMS ST não pode Ser Maior que Base ICMS ST"),
                   QStringLiteral("Valores Incoerentes ICMS ST"), QStringLiteral("ICMS ST")))
        return falha(edt_BaseSt);

    const QString cstIpi = edt_CstIPI->text();
    if (CstIpi(cstIpi) == u"Err")
    {
        Mensagem(MsgCstIpi, QStringLiteral("IPI"));
        return falha(edt_CstIPI);
    }
    if (cstIpi != u"50" && cstIpi != u"99")
    {
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
        if (btc_IncItem->isEnabled() && btc_IncItem->isVisible())
            btc_IncItem->setFocus();
    }

    if (AchaTipoNota(So_Numeros(edt_Modelo->text()).right(2).rightJustified(2, u'0')) == u"Err")
    {
        Mensagem(MsgModelo);
        edt_Modelo->setText(QStringLiteral("01"));
        return falha(edt_Modelo);
    }
    if (edt_Modelo->text() == u"55")
    {
        const QString chave = edt_ChaveNF->text();
        if (chave.size() < 44)
            return falha(edt_ChaveNF);
        if (TFuncGerais::Dv_NFe(chave.left(43)) != chave.mid(43, 1))
        {
            Mensagem(MsgChave);
            return falha(edt_ChaveNF);
        }
    }
    else
        edt_ChaveNF->clear();

    if (cmb_Pg->currentIndex() != 2)
    {
        Money soma;
        for (const Parcela &p : pMatriz_Parc)
            soma += valorDe(p.valor);
        if (pMatriz_Parc.isEmpty() || soma <= Money())
        {
            Mensagem(MsgFinanceiro, TituloParcelas);
            return falha(cmb_Pg);
        }
        if (total > soma)
        {
            Mensagem(QStringLiteral("Valor das Parcelas Inferior ao Total da Nota"), TituloParcelas);
            Mensagem(QStringLiteral("Será Considerado Desconto no Boleto"), TituloParcelas);
        }
    }
    return true;
}

// ---- Items

namespace
{
const QStringList ModosBcSt = {"Preco Tabelado ou maximo Sugerido", "Lista Negativa(Valor)", "Lista Positiva(Valor)",
                               "Lista Neutra(Valor)", "Margem Valor Agregado (%)", "Pauta(Valor)"};

bool cstEm(const QString &cst, std::initializer_list<const char *> codigos)
{
    for (const char *c : codigos)
        if (cst == QLatin1String(c))
            return true;
    return false;
}

const QString TituloProduto = QStringLiteral("Informação do Produto");
const QString TituloCstIcms = QStringLiteral("CST Icms");
const QString MsgCstSemIcms = QStringLiteral("Cst 40 41 60 não Possuem Valores de ICMS");
} // namespace

QString TfrmNotaEntrada::Acha_PisCofins(const QString &codigo)
{
    static const QStringList codigos = {"01", "02", "03", "04", "06", "07", "08", "09", "99"};
    bool ok = false;
    const int i = codigo.toInt(&ok);
    return ok && i >= 0 && i < codigos.size() ? codigos[i] : codigo;
}

QString TfrmNotaEntrada::codigoPisCofins() const
{
    return cmb_CstPisCof->currentText().left(2);
}

bool TfrmNotaEntrada::linhaOcupada(int linha) const
{
    return So_Numeros(Grid_Item->Cells(cId, linha)).toLongLong() > 0;
}

bool TfrmNotaEntrada::LeProduto(const QString &id, const QString &)
{
    const qint64 codigo = So_Numeros(id).toLongLong();
    std::optional<receipt::manual::ProdutoNota> p;
    if (!leTabela(QStringLiteral("Produtos"), [&] { return (p = dados().produto(codigo, pLoja.toInt())).has_value(); }))
    {
        Mensagem(QStringLiteral("Produto não Cadastrado"), QStringLiteral("Acesso ao Banco Produtos"));
        edt_IdProd->setFocus();
        return false;
    }
    edt_DescProd->setText(p->descricao);
    p_ncm = p->ncm;
    p_cest = p->cest;
    p_perfil_fiscal = p->perfilFiscal;
    p_cfop = p->cfop;
    p_venda = p->venda;
    p_custunit = p->custUnit;
    p_cst_pis = p->cstPisCofins < 0 ? QString() : Acha_PisCofins(QString::number(p->cstPisCofins));
    // the profile's data belong to this product only: nothing of the previous one stays
    p_icms = p_redbc = p_fecp = Money();
    p_cst.clear();
    p_cred_icms = 0;
    std::optional<receipt::manual::PerfilFiscal> perfil;
    if (!leTabela(QStringLiteral("Perfil_Fiscal"),
                  [&] { return (perfil = dados().perfil(p_perfil_fiscal)).has_value(); }))
    {
        Mensagem(QStringLiteral("Não Conseguimos Acessar o Perfil Fiscal"), QStringLiteral("Acesso ao Banco Perfil Fiscal"));
        edt_IdProd->setFocus();
        return true;
    }
    p_icms = perfil->icms;
    p_cst = perfil->cst;
    p_redbc = perfil->redbc;
    p_fecp = perfil->fecp;
    p_cred_icms = perfil->credIcms;
    return true;
}

void TfrmNotaEntrada::edt_IdProdKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        LeProduto(edt_IdProd->text(), QStringLiteral("1"));
}

void TfrmNotaEntrada::edt_IdProdKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btn_ConsProdClick();
}

void TfrmNotaEntrada::btn_ConsProdClick()
{
    const auto p = consulta::abre<TfrmConsProd>(this);
    if (!p)
        return;
    edt_IdProd->setText(QString::number(p->id));
    edt_DescProd->setText(p->descricao);
    // the registered data must be the chosen product's, not the one read before
    LeProduto(edt_IdProd->text(), QStringLiteral("1"));
}

bool TfrmNotaEntrada::Verifica_Cst(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 2);
    edt_Cst->setText(c);
    if (!QStringLiteral("00-10-20-30-40-41-50-51-60-70-90-").contains(c + u'-') || c.size() != 2)
    {
        Mensagem(QStringLiteral("Código Inválido para CST"), QStringLiteral("Validação CST"));
        return false;
    }
    edt_DescCst->setText(descricaoCst(c));
    return true;
}

bool TfrmNotaEntrada::Verifica_CsoSn(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 3);
    edt_Cst->setText(c);
    if (!QStringLiteral("101-102-103-201-202-203-300-400-500-900-").contains(c + u'-') || c.size() != 3)
    {
        Mensagem(QStringLiteral("Código Inválido para CsoSN"), QStringLiteral("Validação CST"));
        return false;
    }
    edt_DescCst->setText(descricaoCst(c));
    return true;
}

bool TfrmNotaEntrada::Verifica_Origem(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 1);
    edt_Origem->setText(c);
    if (c.size() != 1 || c[0] > u'8')
    {
        Mensagem(QStringLiteral("Código Inválido para Origem"), QStringLiteral("Validação Origem"));
        return false;
    }
    edt_DescOrigem->setText(receipt::origens()[c.toInt()]);
    return true;
}

bool TfrmNotaEntrada::Verifica_ModBcSt(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 1);
    edt_ModBcSt->setText(c);
    if (c.size() != 1 || c[0] > u'5')
    {
        Mensagem(QStringLiteral("Código Inválido p/ Mod BC ST"), QStringLiteral("Validação ModBc ST"));
        return false;
    }
    edt_DescModBcSt->setText(ModosBcSt[c.toInt()]);
    return true;
}

bool TfrmNotaEntrada::Verifica_NCM(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 8);
    edt_Ncm->setText(c);
    std::optional<QString> d;
    if (!leTabela(QStringLiteral("NCM"), [&] { return (d = dados().ncm(c)).has_value(); }))
    {
        Mensagem(QStringLiteral("NCM não Consta em Nosso Banco, tenha Cautela"), QStringLiteral("Acesso ao Banco NCM"));
        return false;
    }
    edt_DescNcm->setText(*d);
    return true;
}

bool TfrmNotaEntrada::Verifica_Cfop(const QString &codigo)
{
    std::optional<QString> d;
    if (!leTabela(QStringLiteral("CFOP"), [&] { return (d = dados().cfop(codigo)).has_value(); }))
    {
        Mensagem(QStringLiteral("CFOP Não Cadastrado"), QStringLiteral("Acesso a Tabela CFOP"));
        return false;
    }
    edt_DescCfop->setText(*d);
    return true;
}

void TfrmNotaEntrada::edt_CfopKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    edt_DescCfop->clear();
    Verifica_Cfop(edt_Cfop->text());
    if (edt_Cfop->text().left(1) < QStringLiteral("5"))
        Mensagem(QStringLiteral("Digite o Cfop como Está na Nota"), QStringLiteral("Entrada NFe"));
}

void TfrmNotaEntrada::edt_OrigemKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_Origem(edt_Origem->text());
}

void TfrmNotaEntrada::edt_CstKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (cmb_Regime->currentIndex() == 2)
        Verifica_Cst(edt_Cst->text());
    else
        Verifica_CsoSn(edt_Cst->text());
}

void TfrmNotaEntrada::edt_NcmKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_NCM(edt_Ncm->text());
}

void TfrmNotaEntrada::edt_ModBcStKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (Sender != edt_CstIPI)
    {
        Verifica_ModBcSt(edt_ModBcSt->text());
        return;
    }
    const QString codigo = edt_CstIPI->text();
    const QString nome = CstIpi(codigo);
    if (nome == u"Err")
    {
        edt_DescCstIpi->clear();
        Mensagem(MsgCstIpi, QStringLiteral("Verificação Cst IPI"));
        return;
    }
    edt_DescCstIpi->setText(nome);
    if (codigo != u"50" && codigo != u"99")
    {
        for (QLineEdit *e : {edt_BaseIPI, edt_pIPI, edt_VlIPI})
            e->setText(QStringLiteral("0"));
        if (btc_IncItem->isEnabled() && btc_IncItem->isVisible())
            btc_IncItem->setFocus();
    }
}

void TfrmNotaEntrada::edt_QtdeKeyPress(QObject *Sender, QChar &Key)
{
    auto *campo = qobject_cast<QLineEdit *>(Sender);
    if (!campo)
        return;
    if (Key == QChar(13))
    {
        Key = QChar(0);
        const QString cst = edt_Cst->text();
        if (campo == edt_Qtde)
            edt_QtdUnid->setText(textoValor(valorDe(edt_Qtde) * valorDe(edt_QtdEmb)));
        else if (campo == edt_Bicms || campo == edt_PerIcms || campo == edt_VlIcms)
        {
            if (cstEm(cst, {"40", "41", "60"}) && (valorDe(edt_Bicms) > Money() || valorDe(edt_VlIcms) > Money()))
            {
                Mensagem(MsgCstSemIcms, TituloCstIcms);
                for (QLineEdit *e : {edt_Bicms, edt_PerIcms, edt_VlIcms})
                    e->setText(QStringLiteral("0"));
            }
        }
        else if (campo == edt_RedBc)
        {
            if (!valorDe(edt_RedBc).isZero() && cstEm(cst, {"40", "41", "60", "00"}))
            {
                Mensagem(QStringLiteral("Cst 40 41 60 00 não Possuem Valores de Redução de ICMS"), TituloCstIcms);
                edt_RedBc->setText(QStringLiteral("0"));
            }
            else if (valorDe(edt_Bicms) <= Money())
                edt_VlIcms->setText(QStringLiteral("0"));
        }
        else if (campo == edt_ValFecpIcms && !cstEm(cst, {"10", "30", "70", "90"}))
        {
            edt_ModBcSt->setText(QStringLiteral("4"));
            for (QLineEdit *e : {edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva, edt_VlSt, edt_PerFecpSt, edt_VlFecpSt})
                e->setText(QStringLiteral("0"));
            cmb_CstPisCof->setFocus();
        }
        return;
    }
    if (Key == QChar(8))
        return;
    if (Key == u'.')
        Key = u',';
    const QString texto = campo->text();
    if (Key == u',')
    {
        if (texto.contains(u','))
            Key = QChar(0);
        return;
    }
    if (!Key.isDigit())
    {
        Key = QChar(0);
        return;
    }
    const int virgula = texto.indexOf(u',');
    if (virgula >= 0 && texto.size() - virgula - 1 >= 2)
        Key = QChar(0);
}

void TfrmNotaEntrada::btc_IncItemClick()
{
    if (So_Numeros(edt_Ncm->text()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Informe uma NCM Válida, por Gentileza"), QStringLiteral("NCM"));
        edt_Ncm->setFocus();
        return;
    }
    if (So_Numeros(edt_IdProd->text()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Informe o Id do Produto"), QStringLiteral("Id Produto"));
        edt_IdProd->setFocus();
        return;
    }
    if (!Verifica_Cfop(edt_Cfop->text()))
    {
        Mensagem(QStringLiteral("Informe o CFOP do Produto"), TituloProduto);
        edt_Cfop->setFocus();
        return;
    }
    const QString cst = edt_Cst->text();
    if (!cstEm(cst, {"10", "30", "70", "90"}))
    {
        edt_ModBcSt->setText(QStringLiteral("4"));
        for (QLineEdit *e : {edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva, edt_VlSt, edt_PerFecpSt, edt_VlFecpSt})
            e->setText(QStringLiteral("0"));
    }
    if (cstEm(cst, {"40", "41", "60"}) && (valorDe(edt_Bicms) > Money() || valorDe(edt_VlIcms) > Money()))
    {
        Mensagem(MsgCstSemIcms, TituloCstIcms);
        for (QLineEdit *e : {edt_Bicms, edt_PerIcms, edt_VlIcms})
            e->setText(QStringLiteral("0"));
        return;
    }
    if (cst == u"00" && (valorDe(edt_Bicms).isZero() || valorDe(edt_PerIcms).isZero()))
    {
        Mensagem(QStringLiteral("CUIDADO: Você informou Cst 00 mas Sem Valores de ICMS"), QStringLiteral("CST 00"));
        Mensagem(QStringLiteral("CUIDADO: Tenha Certeza dos Valores digitados de Acordo com a Nota"),
                 QStringLiteral("CST 00"));
    }
    if (edt_IdProd->text().trimmed().isEmpty() || edt_DescProd->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Produto"), TituloProduto);
        edt_IdProd->setFocus();
        return;
    }
    const Money total = valorDe(edt_TotItem);
    if (total.isZero())
    {
        Mensagem(QStringLiteral("Informe o Valor Total do Item"), TituloProduto);
        edt_TotItem->setFocus();
        return;
    }
    if (valorDe(edt_QtdUnid).isZero())
    {
        Mensagem(QStringLiteral("Informe a Quantidade do Item"), TituloProduto);
        edt_Qtde->setFocus();
        return;
    }
    if (edt_Origem->text().trimmed().isEmpty())
    {
        edt_Origem->setFocus();
        return;
    }
    if (cst.trimmed().isEmpty())
    {
        edt_Cst->setFocus();
        return;
    }
    const QString id = edt_IdProd->text();
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (Grid_Item->Cells(cId, r) != id)
            continue;
        Mensagem(QStringLiteral("Produto já Se Encontra na Grade"), QStringLiteral("Inclusão de Item"));
        if (!Confirma(QStringLiteral("Acrescenta esse Registro mesmo Assim ?")))
        {
            edt_IdProd->setFocus();
            return;
        }
    }
    int linha = 1;
    while (linha < Grid_Item->RowCount() && linhaOcupada(linha))
        ++linha;
    if (linha >= Grid_Item->RowCount())
        Grid_Item->setRowCount(linha + 1);
    if (!Confirma(QStringLiteral("Podemos Incluir ?")))
        return;

    const QString pisCof = codigoPisCofins();
    Money base, pPis, pCof;
    if (pisCof < QStringLiteral("04"))
    {
        base = total;
        pPis = configuracao().pisReal;
        pCof = configuracao().cofReal;
    }
    const Money cem(100);
    const Money vPis = truncaCentavos(base * pPis / cem);
    const Money vCof = truncaCentavos(base * pCof / cem);

    const auto limpo = [](const QLineEdit *e) { return TFuncGerais::So_Numerosv(e->text()); };
    const auto poe = [&](int col, const QString &v) { Grid_Item->setCells(col, linha, v); };
    poe(cId, id);
    poe(cDesc, edt_DescProd->text());
    poe(cQtdEmb, edt_QtdEmb->text());
    poe(cQtde, edt_Qtde->text());
    poe(cUnid, limpo(edt_QtdUnid));
    poe(cTotal, limpo(edt_TotItem));
    poe(cOrigem, edt_Origem->text());
    poe(cCst, cst);
    poe(cCfop, edt_Cfop->text());
    const std::pair<int, QLineEdit *> valores[] = {
        {cFrete, edt_VlFrete}, {cSeguro, edt_VlSeguro}, {cDesconto, edt_VlDesconto}, {cOutros, edt_VlOutros},
        {cBaseIcms, edt_Bicms}, {cPerIcms, edt_PerIcms}, {cRedBc, edt_RedBc}, {cVlIcms, edt_VlIcms},
        {cDeson, edt_VlDeson}, {cFecp, edt_FecpIcms}, {cVlFecp, edt_ValFecpIcms}, {cBaseSt, edt_VlBcSt},
        {cPerSt, edt_PerSt}, {cRedSt, edt_RedSt}, {cMva, edt_Mva}, {cVlSt, edt_VlSt}, {cFecpSt, edt_PerFecpSt},
        {cVlFecpSt, edt_VlFecpSt}};
    for (const auto &[col, e] : valores)
        poe(col, limpo(e));
    poe(cModSt, edt_ModBcSt->text());
    poe(cNcm, digitos(edt_Ncm->text()));
    poe(cCstCad, p_cst);
    poe(cCfopCad, p_cfop);
    poe(cNcmCad, p_ncm);
    poe(cCestCad, p_cest);
    poe(cRedBcCad, textoValor(p_redbc));
    poe(cFecpCad, textoValor(p_fecp));
    poe(cIcmsCad, textoValor(p_icms));
    poe(cCredIcms, p_cred_icms != 0 ? QStringLiteral("Crédito ICMS") : QStringLiteral("Sem Crédito"));
    poe(cCestNf, edt_Cest->text());
    poe(cCstPisCad, p_cst_pis);
    poe(cVendaCad, textoValor(p_venda));
    poe(cCstPis, pisCof);
    poe(cBasePis, textoValor(base));
    poe(cPerPis, textoValor(pPis));
    poe(cVlPis, textoValor(vPis));
    poe(cCstCofins, pisCof);
    poe(cBaseCofins, textoValor(base));
    poe(cPerCofins, textoValor(pCof));
    poe(cVlCofins, textoValor(vCof));
    poe(cCustoCad, textoValor(p_custunit));
    poe(cCstIpi, edt_CstIPI->text());
    poe(cBaseIpi, edt_BaseIPI->text());
    poe(cPerIpi, edt_pIPI->text());
    poe(cVlIpi, edt_VlIPI->text());
    LimpaCampos();
    edt_IdProd->setFocus();
}

void TfrmNotaEntrada::LimpaCampos()
{
    for (QLineEdit *e : {edt_IdProd, edt_DescProd, edt_Cst, edt_Cfop, edt_Ncm, edt_Cest, edt_CstIPI})
        e->clear();
    for (QLineEdit *e : {edt_QtdEmb, edt_Qtde, edt_QtdUnid, edt_TotItem, edt_Origem, edt_VlFrete, edt_VlSeguro,
                         edt_VlDesconto, edt_VlOutros, edt_Bicms, edt_PerIcms, edt_RedBc, edt_VlIcms, edt_VlDeson,
                         edt_FecpIcms, edt_ValFecpIcms, edt_ModBcSt, edt_VlBcSt, edt_PerSt, edt_RedSt, edt_Mva,
                         edt_VlSt, edt_PerFecpSt, edt_VlFecpSt, edt_BaseIPI, edt_pIPI, edt_VlIPI})
        e->setText(QStringLiteral("0"));
}

void TfrmNotaEntrada::Grid_ItemDblClick()
{
    const int linha = Grid_Item->Row();
    if (So_Numeros(Grid_Item->Cells(cId, linha)).toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Selecione um Item Válido"), QStringLiteral("Exclusão de Itens na Grade"));
        return;
    }
    if (Confirma(QStringLiteral("Deseja Realmente Excluir o Item ?")))
        TFuncGerais::GridDeleteLinha(linha, *Grid_Item);
}

// ---- Installments, cross-check, cost summary and saving

void TfrmNotaEntrada::cmb_PgKeyPress(QObject *, QChar &)
{
    if (cmb_Pg->currentIndex() != 2)
        Parcelamento();
}

void TfrmNotaEntrada::Parcelamento()
{
    if (valorDe(edt_TotalNota) <= Money())
    {
        Mensagem(QStringLiteral("Informe o Valor da Nota"));
        return;
    }
    lbl_Aguarde->show();
    TfrmParcelamento d(this);
    d.recebeNota({.loja = cmb_Loja->currentText(),
                  .cnpj = edt_CnpjFab->text(),
                  .razao = edt_RazaoFab->text(),
                  .nota = edt_Nota->text(),
                  .serie = edt_Serie->text(),
                  .pagamento = cmb_Pg->currentIndex(),
                  .total = edt_TotalNota->text(),
                  .recebimento = edt_Recebimento->text(),
                  .emissao = edt_Emissao->text()});
    pMatriz_Parc.clear();
    ui::execModal(&d);
    Public_Condicao = d.Condicao() < 0 ? 1 : d.Condicao();
    for (const TfrmParcelamento::Linha &l : d.Linhas())
        pMatriz_Parc.append({l.parcela.trimmed(), TFuncGerais::Dat_Car(dataDe(l.vencimento)), l.valor.trimmed()});
    lbl_Aguarde->hide();
}

void TfrmNotaEntrada::MostraDiv(const QString &rotulo, Money informado, Money calculado)
{
    const Money diferenca = calculado - informado;
    if (diferenca.isZero())
        return;
    Mensagem(QStringLiteral("Calculado: ") + textoValor(calculado) + QStringLiteral(" Informado: ") +
                 textoValor(informado),
             rotulo);
    Mensagem(rotulo + QStringLiteral(" Divergência de ") + textoValor(diferenca),
             QStringLiteral("Checagem Entrada de Notas"));
}

bool TfrmNotaEntrada::ChecaNota()
{
    pnSomaPis = pnSomaCofins = Money();
    Money ipi, fecp, fecpSt, baseIcms, icms, baseSt, st, total, frete, outros, desconto, seguro, pFecp;
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (!linhaOcupada(r))
            continue;
        const auto v = [&](int col) { return valorDe(Grid_Item->Cells(col, r)); };
        ipi += v(cVlIpi);
        fecp += v(cVlFecp);
        fecpSt += v(cVlFecpSt);
        baseIcms += v(cBaseIcms);
        icms += v(cVlIcms);
        baseSt += v(cBaseSt);
        st += v(cVlSt);
        total += v(cTotal);
        frete += v(cFrete);
        outros += v(cOutros);
        desconto += v(cDesconto);
        seguro += v(cSeguro);
        if (pFecp.isZero())
            pFecp = v(cFecp);
    }
    const std::tuple<QLineEdit *, Money, QString> comparacoes[] = {
        {edt_BaseIcms, baseIcms, QStringLiteral("Base Cálculo ICMS ")},
        {edt_ValIcms, icms, QStringLiteral("Valor do ICMS ")},
        {edt_BaseSt, baseSt, QStringLiteral("Valor de Base ICMS ST ")},
        {edt_ValorSt, st, QStringLiteral("Valor de Base ICMS ST ")},
        {edt_Frete, frete, QStringLiteral("Valor de Frete")},
        {edt_Encargos, outros, QStringLiteral("Valor Outros Enc.")},
        {edt_Desconto, desconto, QStringLiteral("Valor Desconto ")},
        {edt_Seguro, seguro, QStringLiteral("Valor Seguro")}};
    for (const auto &[campo, soma, rotulo] : comparacoes)
    {
        if (valorDe(campo) == soma)
            continue;
        MostraDiv(rotulo, valorDe(campo), soma);
        Habilita1();
        campo->setFocus();
        return false;
    }
    edt_Ipi->setText(textoValor(ipi));
    const Money calculado = ipi + fecpSt + st + total + frete + outros + seguro - desconto;
    if (valorDe(edt_TotalNota) != calculado)
    {
        MostraDiv(QStringLiteral("Total da Nota"), valorDe(edt_TotalNota), calculado);
        Habilita1();
        edt_TotalNota->setFocus();
        return false;
    }
    p_nSomaFecpICMS = fecp;
    p_nSomaFecpST = fecpSt;
    p_pFecp = pFecp;
    return true;
}

std::pair<Money, Money> TfrmNotaEntrada::AliquotasPisCofins(const QString &cstPisCad, const QString &regime)
{
    if (cstPisCad >= QStringLiteral("04") || regime == u"1")
        return {};
    if (regime == u"2")
        return {configuracao().pisPresumido, configuracao().cofPresumido};
    return {configuracao().pisReal, configuracao().cofReal};
}

bool TfrmNotaEntrada::cria_grade_nota()
{
    lbl_Aguarde->show();
    TfrmResumoNF::Resumo resumo{.loja = cmb_Loja->currentText(),
                                .cnpj = edt_CnpjFab->text(),
                                .razao = edt_RazaoFab->text(),
                                .nota = edt_Nota->text(),
                                .serie = edt_Serie->text(),
                                .total = edt_TotalNota->text(),
                                .linhasGrade = Grid_Item->RowCount(),
                                .linhas = {}};
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (!linhaOcupada(r))
            continue;
        const auto cel = [&](int col) { return Grid_Item->Cells(col, r); };
        const auto v = [&](int col) { return valorDe(cel(col)); };
        const auto [pPis, pCof] = AliquotasPisCofins(cel(cCstPisCad), Public_Regime_Loja);
        const QString credito = cel(cCredIcms) == u"Sem Crédito" ? QStringLiteral("N") : QStringLiteral("S");
        const Money qtd = v(cUnid);
        Money crI, dbI, crPis, dbPis;
        TFuncGerais::CalcImpostos(Public_cUF, Public_UF_Loja, Public_Regime_Loja, credito, cel(cCstCad),
                                  cel(cCstPisCad), v(cTotal), v(cRedBcCad), v(cIcmsCad), v(cFecpCad), pPis, pCof,
                                  v(cVlPis), v(cVlCofins), cel(cCst), cel(cCfop), v(cBaseIcms), v(cRedBc),
                                  v(cPerIcms), v(cVlFecp), qtd, v(cVendaCad), v(cVlIcms), crI, dbI, crPis, dbPis);
        // an item always has units (the include refuses none); a damaged row must not divide by zero
        const Money unitario = qtd.isZero() ? Money() : v(cTotal) / qtd;
        Money extra = v(cVlSt) + v(cVlFecpSt) + v(cVlIpi);
        if (extra > Money() && !qtd.isZero())
            extra = extra / qtd;
        const Money fiscal = unitario - crPis - crI;
        const Money custo = unitario + extra;
        const Money impostos = custo + (dbPis - crPis) + (dbI - crI);

        resumo.linhas.resize(r);
        resumo.linhas[r - 1] = {cel(cId),        cel(cDesc),         cel(cQtdEmb),       cel(cQtde),
                                 cel(cUnid),      cel(cTotal),        cel(cCst),          cel(cCstCad),
                                 cel(cCfop),      cel(cCfopCad),      textoValor(custo),  cel(cCustoCad),
                                 textoValor(fiscal), textoValor(impostos), cel(cVendaCad), cel(cPerIcms),
                                 cel(cIcmsCad),   cel(cBaseIcms),     cel(cVlIcms),       cel(cCredIcms),
                                 cel(cNcm),       cel(cNcmCad),       cel(cCestNf),       cel(cCestCad),
                                 cel(cCstPisCad)};
        Grid_Item->setCells(cCustoUnit, r, textoValor(custo));
        Grid_Item->setCells(cCustoFisc, r, textoValor(fiscal));
        Grid_Item->setCells(cCustoImpo, r, textoValor(impostos));
    }
    TfrmResumoNF janela(resumo, this);
    ui::execModal(&janela);
    lbl_Aguarde->hide();
    return true;
}

namespace
{
// A grid or field number as the packed texts take it: "." separator, shortest form.
QString numeroTripa(const QString &texto)
{
    return receipt::valorTripa(valorDe(texto));
}
} // namespace

QList<receipt::ItemNota> TfrmNotaEntrada::itensParaGravar()
{
    using receipt::CampoItem;
    QList<receipt::ItemNota> itens;
    const QString idNf = chaveNota();
    const QString cnpj = cnpjFornecedor();
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
    const QString recebimento = TFuncGerais::Dat_Car(dataDe(edt_Recebimento->text()));
    const bool normal = cmb_Regime->currentIndex() == 2;
    const QString pisCof = codigoPisCofins();
    const QString branco = QStringLiteral(" ");
    const Money cem(100);
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (!linhaOcupada(r))
            continue;
        const auto cel = [&](int col) { return Grid_Item->Cells(col, r); };
        const auto num = [&](int col) { return numeroTripa(cel(col)); };
        const QString sequencia = QString::number(itens.size() + 1).rightJustified(3, u'0');
        const Money unidades = valorDe(cel(cUnid));
        const Money vuncom = unidades.isZero() ? Money() : truncaCentavos(valorDe(cel(cTotal)) / unidades);
        receipt::ItemNota i;
        const std::pair<CampoItem, QString> campos[] = {
            {CampoItem::id_nfi, idNf + sequencia}, {CampoItem::tpnf, "0"}, {CampoItem::loja, pLoja},
            {CampoItem::cnpj, cnpj}, {CampoItem::nota, edt_Nota->text()},
            {CampoItem::serie, edt_Serie->text()}, {CampoItem::sequencia, sequencia}, {CampoItem::cfop, cel(cCfop)},
            {CampoItem::modelo, edt_Modelo->text()}, {CampoItem::recebimento, recebimento}, {CampoItem::dtdg, hoje},
            {CampoItem::hora_dg, hora}, {CampoItem::cean, branco}, {CampoItem::extipi, branco},
            {CampoItem::ucom, valorDe(cel(cQtdEmb)) > Money(1) ? "Cx" : "Un"},
            // the packages and units as typed may carry thousands separators ("1.000,5")
            {CampoItem::qcom, num(cQtde)}, {CampoItem::vuncom, receipt::valorTripa(vuncom)},
            {CampoItem::vprod, num(cTotal)}, {CampoItem::ceantrib, branco}, {CampoItem::utrib, "Un"},
            {CampoItem::qtrib, num(cUnid)}, {CampoItem::vfrete, num(cFrete)}, {CampoItem::vseg, num(cSeguro)},
            {CampoItem::vdesc, num(cDesconto)}, {CampoItem::voutro, num(cOutros)}, {CampoItem::indtot, "1"},
            {CampoItem::nitemped, branco}, {CampoItem::origem, cel(cOrigem)},
            {CampoItem::cst, normal ? cel(cCst) : branco}, {CampoItem::modbc, "3"}, {CampoItem::vbc, num(cBaseIcms)},
            {CampoItem::picms, num(cPerIcms)}, {CampoItem::redbc, num(cRedBc)}, {CampoItem::vicms, num(cVlIcms)},
            {CampoItem::vicmsdeson, num(cDeson)}, {CampoItem::motdesicms, "9"}, {CampoItem::modbcst, cel(cModSt)},
            {CampoItem::pmvast, num(cMva)}, {CampoItem::predbcst, num(cRedSt)}, {CampoItem::picmsst, num(cPerSt)},
            {CampoItem::vicmsst, num(cVlSt)}, {CampoItem::pdif, "0.00"}, {CampoItem::vicmsdif, "0.00"},
            {CampoItem::vicmsop, "0.00"}, {CampoItem::vbcstret, "0.00"}, {CampoItem::vicmsstret, "0.00"},
            {CampoItem::csosn, normal ? branco : cel(cCst)}, {CampoItem::vbcipi, num(cBaseIpi)},
            {CampoItem::pipi, num(cPerIpi)}, {CampoItem::vunidipi, "0.00"}, {CampoItem::vipi, num(cVlIpi)},
            {CampoItem::cstpis, pisCof}, {CampoItem::vbcpis, num(cBasePis)}, {CampoItem::ppis, num(cPerPis)},
            {CampoItem::vpis, num(cVlPis)}, {CampoItem::cstcofins, pisCof}, {CampoItem::vbccofins, num(cBaseCofins)},
            {CampoItem::pcofins, num(cPerCofins)}, {CampoItem::vcofins, num(cVlCofins)}, {CampoItem::xped, branco},
            {CampoItem::cprod, branco}, {CampoItem::xprod, branco}, {CampoItem::dval, branco},
            {CampoItem::dfab, branco},
            {CampoItem::cstipi, cel(cCstIpi).trimmed().size() < 2 ? QStringLiteral("99") : cel(cCstIpi).trimmed()},
            {CampoItem::nlote, branco}, {CampoItem::pfecp, num(cFecp)}, {CampoItem::fecpicms, num(cVlFecp)},
            {CampoItem::fecpst, num(cVlFecpSt)}, {CampoItem::qtd_entrada, num(cUnid)}, {CampoItem::id_prod, cel(cId)},
            {CampoItem::custunit, num(cCustoUnit)}, {CampoItem::custmed, "0"}, {CampoItem::custfisc, num(cCustoFisc)},
            {CampoItem::custmfisc, "0"},
            {CampoItem::ncm, cel(cNcm).trimmed().isEmpty() ? branco : cel(cNcm)},
            {CampoItem::cest, cel(cCestNf).trimmed().isEmpty() ? branco : cel(cCestNf)},
            {CampoItem::custimpo, num(cCustoImpo)}, {CampoItem::custant, num(cCustoCad)},
            {CampoItem::venda2, num(cVendaCad)}, {CampoItem::vbcst, num(cBaseSt)}, {CampoItem::pfecpst, num(cFecpSt)},
            {CampoItem::cbenef, branco}, {CampoItem::tipo_nf, "E"}};
        for (const auto &[c, v] : campos)
            i[c] = v;
        itens << i;
        const Money base = valorDe(cel(cBasePis));
        pnSomaPis += truncaCentavos(base * valorDe(cel(cPerPis)) / cem);
        pnSomaCofins += truncaCentavos(base * valorDe(cel(cPerCofins)) / cem);
    }
    return itens;
}

QList<receipt::ParcelaNota> TfrmNotaEntrada::parcelasParaGravar()
{
    using receipt::CampoParcela;
    QList<receipt::ParcelaNota> parcelas;
    if (pMatriz_Parc.isEmpty())
    {
        if (cmb_Pg->currentIndex() < 2)
        {
            Mensagem(MsgFinanceiro);
            cmb_Pg->setFocus();
        }
        return parcelas;
    }
    if (Public_Desp.trimmed().size() < 2)
        Public_Desp = QStringLiteral(" ");
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
    const QString cnpj = cnpjFornecedor();
    for (const Parcela &p : pMatriz_Parc)
    {
        receipt::ParcelaNota l;
        const std::pair<CampoParcela, QString> campos[] = {
            {CampoParcela::tipo, "P"},
            {CampoParcela::cnpj, cnpj},
            {CampoParcela::nota, edt_Nota->text()},
            {CampoParcela::serie, edt_Serie->text()},
            {CampoParcela::parcela, QStringLiteral("0") + TFuncGerais::So_Numerosv(p.numero)},
            {CampoParcela::vencto, TFuncGerais::So_Numerosv(p.vencimento)},
            {CampoParcela::valor, numeroTripa(p.valor)},
            {CampoParcela::bco, " "},
            {CampoParcela::ag, " "},
            {CampoParcela::cc, " "},
            {CampoParcela::doc, " "},
            {CampoParcela::datpag, " "},
            {CampoParcela::vlpago, "0"},
            {CampoParcela::desp_rec, Public_Desp},
            {CampoParcela::dat_alt, hoje},
            {CampoParcela::hora_alt, hora},
            {CampoParcela::usuario, sessao().nomeUsuario},
            {CampoParcela::id_loja, pLoja},
            {CampoParcela::condicao, receipt::condicaoParaEnvio(Public_Condicao)}};
        for (const auto &[c, v] : campos)
            l[c] = v;
        parcelas << l;
    }
    return parcelas;
}

QString TfrmNotaEntrada::GeraItens()
{
    return receipt::tripaItens(QStringLiteral("M"), itensParaGravar());
}

QString TfrmNotaEntrada::GeraTripaParc()
{
    return receipt::tripaParcelas(parcelasParaGravar());
}

bool TfrmNotaEntrada::GravaNota()
{
    using receipt::ArgNota;
    receipt::NotaParaGravar n;
    n.itens = itensParaGravar();
    n.parcelas = parcelasParaGravar();
    auto &c = n.cabecalho;
    const auto money = [](const QLineEdit *e) { return receipt::valorTripa(valorDe(e)); };
    const std::pair<ArgNota, QString> args[] = {
        {ArgNota::id_nf, chaveNota()}, {ArgNota::tpnf, "0"}, {ArgNota::loja, pLoja},
        {ArgNota::cnpj, cnpjFornecedor()}, {ArgNota::nota, edt_Nota->text()}, {ArgNota::serie, edt_Serie->text()},
        {ArgNota::modelo, edt_Modelo->text()}, {ArgNota::emissao, TFuncGerais::Dat_Car(dataDe(edt_Emissao->text()))},
        {ArgNota::recebimento, TFuncGerais::Dat_Car(dataDe(edt_Recebimento->text()))},
        {ArgNota::dtdg, TFuncGerais::Dat_Car(relogio::hoje())},
        {ArgNota::hora_dg, relogio::hora().toString(QStringLiteral("hh:mm:ss"))},
        {ArgNota::id_usu, QString::number(sessao().idUsuario)}, {ArgNota::vltotal, money(edt_TotalNota)},
        {ArgNota::vlprod, money(edt_TotalNota)}, {ArgNota::frete, money(edt_Frete)},
        {ArgNota::encargos, money(edt_Encargos)}, {ArgNota::desconto, money(edt_Desconto)},
        {ArgNota::seguro, money(edt_Seguro)}, {ArgNota::base_icms, money(edt_BaseIcms)},
        {ArgNota::vl_icms, money(edt_ValIcms)}, {ArgNota::base_st, money(edt_BaseSt)},
        {ArgNota::vl_st, money(edt_ValorSt)}, {ArgNota::fecpicms, receipt::valorTripa(p_nSomaFecpICMS)},
        {ArgNota::fecpst, receipt::valorTripa(p_nSomaFecpST)}, {ArgNota::perfecp, receipt::valorTripa(p_pFecp)},
        {ArgNota::ipi, money(edt_Ipi)}, {ArgNota::pis, receipt::valorTripa(pnSomaPis)},
        {ArgNota::cofins, receipt::valorTripa(pnSomaCofins)}, {ArgNota::chave_nfe, edt_ChaveNF->text()},
        {ArgNota::tipo_lanc, Public_Invisivel == u"S" ? "I" : "M"},
        {ArgNota::indpag, QString::number(cmb_Pg->currentIndex())}, {ArgNota::tpemis, "1"},
        {ArgNota::finfnfe, "1"}, {ArgNota::procemi, "0"}, {ArgNota::crt, QString::number(cmb_Regime->currentIndex() + 1)},
        {ArgNota::inddest, "1"}, {ArgNota::tipo_nf, "e"}, {ArgNota::indfinal, "0"}, {ArgNota::indpres, "1"},
        {ArgNota::iddest, Public_cUF != Public_UF_Loja ? "2" : "1"}, {ArgNota::tpimp, "1"}, {ArgNota::dhcont, " "},
        {ArgNota::refnfe, " "}, {ArgNota::cuf, Public_cUF}, {ArgNota::ref_nfp, " "},
        {ArgNota::ie_emit, Public_Ie.trimmed().size() < 2 ? QStringLiteral(" ") : Public_Ie},
        {ArgNota::model, edt_Modelo->text()}, {ArgNota::refcte, " "}, {ArgNota::iest, " "},
        {ArgNota::natop, "Entrada Mercadorias Manual"}, {ArgNota::nfreg, " "}, {ArgNota::inf_adic, " "}};
    for (const auto &[a, v] : args)
        c[a] = v;
    if (!DataModulo1->Conecta())
    {
        janelas::avisaSemConexao(this);
        return false;
    }
    const auto falha = [](const db::DbError &e)
    {
        return receipt::registraBruto({.local = {},
                                       .texto = janelas::SemConexao,
                                       .titulo = janelas::TituloConexao,
                                       .tituloDetalhe = QStringLiteral("Inclusão Pedidos"),
                                       .desconecta = false},
                                      QStringLiteral("Erro ins_Nota_001, NotaEntrada"), e);
    };
    db::FunctionAnswer resposta;
    if (!janelas::passoBancoPorErro(this, falha, [&] { resposta = receipt::gravaNota(DataModulo1->FDConnection1, n); }))
        return false;
    if (!resposta)
    {
        // the function stored nothing and says why
        Mensagem(resposta.text, QStringLiteral("Inclusão Pedidos"));
        return false;
    }
    return true;
}

void TfrmNotaEntrada::ColorButton2Click()
{
    const QString titulo = QStringLiteral("Gravação da Nota");
    // the store right is checked again: the header may have been kept open a long time
    if (!DataModulo1->ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, TituloLoja);
        return;
    }
    if (!Validacoes())
    {
        edt_TotalNota->setFocus();
        return;
    }
    if (!ChecaNota())
        return;
    cria_grade_nota();
    if (!Confirma(QStringLiteral("Podemos Gravar a Nota ?")))
        return;
    if (!GravaNota())
    {
        Mensagem(QStringLiteral("Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."), titulo);
        return;
    }
    Mensagem(QStringLiteral("Gravação bem Sucedida"), titulo);
    if (Confirma(QStringLiteral("Deseja Imprimir Espelho da Nota ?")))
    {
        if (!ImprimeEspelho())
            return;
    }
    pEncerraDireto = true;
    close();
}

bool TfrmNotaEntrada::ImprimeEspelho()
{
    if (!DataModule1R || !DataModule1R->Conecta())
    {
        janelas::avisaSemConexao(this, janelas::TituloImpressaoNota);
        if (!Confirma(QStringLiteral("Tenta Novamente, do Contrário Programa será fechado.")))
            close();
        return false;
    }
    if (!janelas::conectaRelatorios(this))
        return false;
    TDataModule1R &dmr = *DataModule1R;
    const auto falha = [](const db::DbError &e)
    {
        return receipt::registraBruto({.local = {},
                                       .texto = janelas::SemConexaoR,
                                       .titulo = QStringLiteral("Impressão da Nota 2"),
                                       .desconecta = false},
                                      QStringLiteral("Erro Select DataModule1R, NotaEntrada"), e);
    };
    if (!janelas::passoBancoPorErro(this, falha, [&] { receipt::manual::abreNotaItens(dmr, chaveNota()); }))
        return false;
    if (dmr.CarregaRelatorio(QStringLiteral("Rel_NFe_Entrada_2.fr3"), QStringLiteral("Impressão da Nota 3"), true,
                             this))
    {
        report::Report &rel = dmr.frxReport11;
        const QString primeira = sessao().lojasRede.size() > 1 ? sessao().lojasRede[1] : QString();
        const QString loja = primeira.mid(3, qMax(0, int(primeira.indexOf(QStringLiteral(" | "))) - 3));
        rel.setVariable(QStringLiteral("Fornec"), edt_CnpjFab->text() + u' ' + edt_RazaoFab->text());
        rel.setVariable(QStringLiteral("Loja"), loja);
        rel.setVariable(QStringLiteral("Cliente"), loja);
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
        if (rel.prepare())
            rel.showPreview(this);
        else
            Mensagem(rel.errorString(), QStringLiteral("Impressão da Nota 3"));
    }
    fechaConsultaRelatorio();
    return true;
}
