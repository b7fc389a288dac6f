#include "sped/geracao/itens/frm_ItensSped.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/ColorButton.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/dados/GravaNota.h"
#include "receipt/manual/dados/NotaEntradaSql.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "sped/geracao/itens/dados/ItensSpedSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

using janelas::rotulo;
using receipt::manual::NotaEntradaSql;
using sped::geracao::ItensSpedSql;
using receipt::dataDe;
using receipt::digitos;
using receipt::textoValor;
using receipt::truncaCentavos;
using receipt::valorDe;

namespace
{
const QString Caption = QStringLiteral("Água/Luz/Aluguéis/Serviços etc");
const QString TituloValidacao = QStringLiteral("Validação Nota");
const QString TituloParcelas = QStringLiteral("Parcelamento Nota");
const QString TituloTipo = QStringLiteral("Tipo de Documento Fiscal");
const QString TituloGravacao = QStringLiteral("Gravação da Nota");
const QString TituloData = QStringLiteral("Entrada de Dados");
const QString TituloCst = QStringLiteral("Validação CST");
const QString TituloOrigem = QStringLiteral("Validação Origem");
const QString TituloItem = QStringLiteral("Validação Item");
const QString TituloErroGravacao = QStringLiteral("Erro Gravando Tabela ");
const QString MsgCentroCusto = QStringLiteral("Fornecedor não tem Centro de Custo Relacionado, acerte o Cadastro");
const QString TituloCentroCusto = QStringLiteral("Centro Custo");
const QString MsgData = QStringLiteral("Data Inválida");
const QString MsgCst = QStringLiteral("Código Inválido para CST");
const QString MsgCsoSn = QStringLiteral("Código Inválido para CsoSN");
const QString MsgOrigem = QStringLiteral("Código Inválido para Origem");
const QString MsgQuantidade = QStringLiteral("Informe a Quantidade");
const QString ListaCst = QStringLiteral("00-10-20-30-40-41-50-51-60-70-90-");
const QString ListaCsoSn = QStringLiteral("101-102-103-201-202-203-300-400-500-900-");
const QString Branco = QStringLiteral(" ");

// The regime list's positions, as FornecClientes.crt keeps them.
enum Regime
{
    Simples = 0,
    SimplesSublimite = 1,
    Normal = 2
};

// A field's number as the call takes it: digits, one minus and "." for the decimal comma; "0" when empty.
QString numeroDe(const QString &texto)
{
    return TFuncGerais::So_Numerosv(texto).replace(u',', u'.');
}
QString numeroDe(const QLineEdit *e)
{
    return numeroDe(e->text());
}

// A whole code of a "code-code-" list.
bool codigoDaLista(const QString &lista, const QString &codigo)
{
    return !codigo.isEmpty() && lista.split(u'-', Qt::SkipEmptyParts).contains(codigo);
}

// The origin as the field shows it once padded, and whether it is one of 0 to 8.
bool origemValida(const QString &origem)
{
    return origem.size() == 1 && origem[0] <= u'8';
}
} // namespace

const QList<TfrmItensSped::TipoConta> &TfrmItensSped::TiposConta()
{
    static const QList<TipoConta> tipos = {
        {"Energia Elétrica", "06", "06", "C500"}, {"Transporte/Frete", "07", "07", "D100"},
        {"Comunicações", "21", "21", "D500"},     {"TeleComunicações", "22", "22", "D500"},
        {"Gás", "28", "28", "C500"},              {"Água", "29", "29", "C500"},
        {"Aluguel Imóveis", "05", "01", "F100"},  {"Nota de Serviço", "03", "01", "A100"}};
    return tipos;
}

TfrmItensSped::TfrmItensSped(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    FormCreate();
    conecta();
}

TfrmItensSped::~TfrmItensSped() = default;

NotaEntradaSql &TfrmItensSped::leituras()
{
    if (!m_leituras)
        m_leituras = std::make_unique<NotaEntradaSql>(DataModulo1->FDConnection1);
    return *m_leituras;
}

ItensSpedSql &TfrmItensSped::dados()
{
    if (!m_dados)
        m_dados = std::make_unique<ItensSpedSql>(DataModulo1->FDConnection1);
    return *m_dados;
}

void TfrmItensSped::setupUi()
{
    setObjectName(QStringLiteral("frmItensSped"));
    setWindowTitle(Caption);
    resize(1120, 560);

    const auto campo = [this](int max, bool numeros = false)
    {
        auto *e = new QLineEdit(this);
        if (max > 0)
            setMaxLength(e, max);
        if (numeros)
            setNumbersOnly(e);
        return e;
    };
    const auto exibe = [this]
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(true);
        e->setEnabled(false);
        return e;
    };

    cb_Loja = new QComboBox(this);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"),
                                 QStringLiteral("Consulta Fornecedores (F2)"), this);
    edt_CnpjFab = campo(14);
    edt_RazaoFab = exibe();
    edt_Nota = campo(9, true);
    edt_Serie = campo(3, true);
    edt_Modelo = exibe();
    cmb_Regime = new QComboBox(this);
    cmb_Regime->addItems(receipt::regimes());
    edt_ChaveNF = campo(44);
    edt_TipoNota = campo(1, true);
    edt_DescNota = exibe();
    edt_Emissao = campo(TamanhoData);
    edt_Recebimento = campo(TamanhoData);
    edt_Competencia = campo(TamanhoData);
    edt_BaseIcms = campo(12);
    edt_ValIcms = campo(12);
    edt_Encargos = campo(12);
    edt_TotalNota = campo(12);
    edt_BaseSt = campo(12);
    edt_ValorSt = campo(12);
    edt_Vencto = campo(10);
    for (QLineEdit *e : {edt_BaseSt, edt_ValorSt, edt_Vencto})
        e->hide();
    edt_Obs = campo(80);
    cmb_Pg = new QComboBox(this);
    cmb_Pg->addItems({QStringLiteral("0-Pagamento a Vista"), QStringLiteral("1-Parcelado")});
    ColorButton1 = new TColorButton(QStringLiteral("Prossegue com Nota de Entrada"), this);
    lbl_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    lbl_Aguarde->hide();

    edt_Codigo = exibe();
    edt_ModeloSped = exibe();
    edt_Registro = exibe();
    cmb_Servico = new QComboBox(this);
    edt_Iss = campo(10);
    edt_IdProd = campo(8, true);
    Btn_ConsProd = janelas::botao(QStringLiteral("Btn_ConsProd"), QStringLiteral("Consulta"),
                                  QStringLiteral("Consulta Produtos (F2)"), this);
    edt_DescProd = exibe();
    edt_Origem = campo(1, true);
    edt_DescOrigem = exibe();
    lbl_Cst = new QLabel(QStringLiteral("  CST"), this);
    edt_Cst = campo(2, true);
    edt_DescCst = exibe();
    edt_Cfop = campo(4, true);
    edt_DescCfop = exibe();
    edt_Ncm = campo(8);
    edt_DescNCM = exibe();
    edt_Cest = campo(7);
    edt_Qtde = campo(10);
    edt_TotItem = campo(12);
    edt_VlUnit = exibe();
    edt_Outros = campo(12);
    edt_Bicms = campo(10);
    edt_PerIcms = campo(10);
    edt_RedBc = campo(10);
    edt_VlIcms = campo(10);
    cmb_CstPisCof = new QComboBox(this);
    cmb_CstPisCof->addItems(receipt::cstPisCofins());
    edt_perpis = campo(10);
    edt_ValorPis = campo(10);
    edt_percofins = campo(10);
    edt_valorcofins = campo(10);
    Cmb_CstIpi = new QComboBox(this);
    Cmb_CstIpi->addItems({QStringLiteral("50-Saída Tributada"), QStringLiteral("51-Saída Tributada c/Alíquota Zero"),
                          QStringLiteral("52-Saída Isenta "), QStringLiteral("53-Saída Não Tributada"),
                          QStringLiteral("54-Saída Imune"), QStringLiteral("55-Saída com Suspensão"),
                          QStringLiteral("99-Outras Saídas")});
    edt_IPI = campo(7);
    edt_vlIPI = campo(7);
    ColorButton2 = new TColorButton(QStringLiteral("Grava Nota de Entrada"), this);

    int c = 0;
    const auto par = [&](QGridLayout *g, int linha, const QString &titulo, QWidget *w, int span = 1)
    {
        if (!titulo.isEmpty())
            g->addWidget(rotulo(titulo, this), linha, c, 1, span);
        g->addWidget(w, linha + 1, c, 1, span);
        c += span;
    };

    // the header sits on a coloured panel
    auto *painel = new QFrame(this);
    painel->setObjectName(QStringLiteral("pnlCabecalho"));
    painel->setAutoFillBackground(true);
    QPalette cor = painel->palette();
    cor.setColor(QPalette::Window, QColor(0xC8, 0xDC, 0xF0));
    painel->setPalette(cor);
    auto *cab = new QGridLayout(painel);
    par(cab, 0, QStringLiteral("Loja"), cb_Loja, 3);
    par(cab, 0, QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab, 2);
    cab->addWidget(btnConsulta, 1, c++);
    par(cab, 0, QStringLiteral("Razão Social"), edt_RazaoFab, 4);
    par(cab, 0, QStringLiteral("Número Nota"), edt_Nota);
    par(cab, 0, QStringLiteral("Série"), edt_Serie);
    par(cab, 0, QStringLiteral("Modelo"), edt_Modelo);
    c = 0;
    par(cab, 2, QStringLiteral("CRT"), cmb_Regime, 3);
    par(cab, 2, QStringLiteral("Chave NFe"), edt_ChaveNF, 5);
    par(cab, 2, QStringLiteral("Tipo de Lançamento"), edt_TipoNota);
    par(cab, 2, QString(), edt_DescNota, 3);
    c = 0;
    par(cab, 4, QStringLiteral("Emissão"), edt_Emissao);
    par(cab, 4, QStringLiteral("Recebimento"), edt_Recebimento);
    par(cab, 4, QStringLiteral("Competência"), edt_Competencia);
    par(cab, 4, QStringLiteral("Base Icms"), edt_BaseIcms);
    par(cab, 4, QStringLiteral("Valor Icms"), edt_ValIcms);
    par(cab, 4, QStringLiteral("Encargos"), edt_Encargos);
    par(cab, 4, QStringLiteral("Total Nota"), edt_TotalNota);
    par(cab, 4, QStringLiteral("Pagto."), cmb_Pg, 2);
    c = 0;
    par(cab, 6, QStringLiteral("Observação"), edt_Obs, 8);
    cab->addWidget(lbl_Aguarde, 7, c++);
    cab->addWidget(ColorButton1, 7, c, 1, 3);

    auto *it = new QGridLayout;
    c = 0;
    par(it, 0, QStringLiteral("Código"), edt_Codigo);
    par(it, 0, QStringLiteral("Modelo"), edt_ModeloSped);
    par(it, 0, QStringLiteral("Registro Sped"), edt_Registro);
    par(it, 0, QStringLiteral("Serviço"), cmb_Servico, 5);
    par(it, 0, QStringLiteral("Valor Iss"), edt_Iss);
    c = 0;
    par(it, 2, QStringLiteral("Código Item"), edt_IdProd);
    it->addWidget(Btn_ConsProd, 3, c++);
    par(it, 2, QString(), edt_DescProd, 4);
    par(it, 2, QStringLiteral("Origem"), edt_Origem);
    par(it, 2, QString(), edt_DescOrigem, 3);
    c = 0;
    it->addWidget(lbl_Cst, 4, c);
    it->addWidget(edt_Cst, 5, c++);
    par(it, 4, QString(), edt_DescCst, 2);
    par(it, 4, QStringLiteral("CFOP"), edt_Cfop);
    par(it, 4, QString(), edt_DescCfop, 2);
    par(it, 4, QStringLiteral("NCM"), edt_Ncm);
    par(it, 4, QString(), edt_DescNCM, 3);
    c = 0;
    par(it, 6, QStringLiteral("Cest"), edt_Cest);
    par(it, 6, QStringLiteral("Qtde.Unidades"), edt_Qtde);
    par(it, 6, QStringLiteral("Valor Total Item"), edt_TotItem);
    par(it, 6, QStringLiteral("Valor Unitário"), edt_VlUnit);
    par(it, 6, QStringLiteral("Outros Valores"), edt_Outros);
    par(it, 6, QStringLiteral("Vl.Base Icms"), edt_Bicms);
    par(it, 6, QStringLiteral("% ICMS"), edt_PerIcms);
    par(it, 6, QStringLiteral("% Red.BC"), edt_RedBc);
    par(it, 6, QStringLiteral("Valor Icms"), edt_VlIcms);
    c = 0;
    par(it, 8, QStringLiteral("CST Pis/Cofins"), cmb_CstPisCof, 3);
    par(it, 8, QStringLiteral("% Pis"), edt_perpis);
    par(it, 8, QStringLiteral("Valor Pis"), edt_ValorPis);
    par(it, 8, QStringLiteral("% Cofins"), edt_percofins);
    par(it, 8, QStringLiteral("Valor Cofins"), edt_valorcofins);
    c = 0;
    par(it, 10, QStringLiteral("CST IPI"), Cmb_CstIpi, 3);
    par(it, 10, QStringLiteral("% IPI"), edt_IPI);
    par(it, 10, QStringLiteral("Valor IPI"), edt_vlIPI);
    it->addWidget(ColorButton2, 11, 7, 1, 3);

    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(painel);
    raiz->addLayout(it);
    raiz->addStretch();
}

void TfrmItensSped::conecta()
{
    connect(cb_Loja, &QComboBox::activated, this, [this] { cb_LojaChange(); });
    connect(cb_Loja, &QComboBox::currentIndexChanged, this, [this] { cb_LojaChange(); });
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmItensSped::btnConsultaClick);
    OnKeyPress(edt_CnpjFab, &TfrmItensSped::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab, &TfrmItensSped::edt_CnpjFabKeyUp);
    OnExit(edt_Nota, &TFormBase::RotZer);
    OnKeyPress(edt_Serie, &TfrmItensSped::edt_SerieKeyPress);
    OnKeyPress(edt_TipoNota, &TfrmItensSped::edt_TipoNotaKeyPress);
    for (QLineEdit *e : {edt_Emissao, edt_Recebimento, edt_Competencia})
        OnKeyPress(e, &TfrmItensSped::edt_EmissaoKeyPress);
    OnKeyPress(cmb_Pg, &TfrmItensSped::cmb_PgKeyPress);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmItensSped::ColorButton1Click);

    connect(Btn_ConsProd, &QToolButton::clicked, this, &TfrmItensSped::Btn_ConsProdClick);
    OnKeyPress(edt_IdProd, &TfrmItensSped::edt_IdProdKeyPress);
    OnKeyDown(edt_IdProd, &TfrmItensSped::edt_IdProdKeyUp);
    OnKeyPress(edt_Origem, &TfrmItensSped::edt_OrigemKeyPress);
    OnKeyPress(edt_Cst, &TfrmItensSped::edt_CstKeyPress);
    OnKeyPress(edt_Cfop, &TfrmItensSped::edt_CfopKeyPress);
    OnKeyPress(edt_Ncm, &TfrmItensSped::edt_NcmKeyPress);
    for (QLineEdit *e : {edt_TotItem, edt_perpis, edt_percofins})
        OnKeyPress(e, &TfrmItensSped::edt_TotItemKeyPress);
    for (QLineEdit *e : {edt_Qtde, edt_Outros, edt_Bicms, edt_PerIcms, edt_RedBc, edt_VlIcms, edt_ValorPis,
                         edt_valorcofins, edt_IPI, edt_vlIPI})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    connect(cmb_CstPisCof, &QComboBox::currentIndexChanged, this, [this] { cmb_CstPisCofChange(); });
    connect(Cmb_CstIpi, &QComboBox::currentIndexChanged, this, [this] { Cmb_CstIpiChange(); });
    connect(ColorButton2, &QPushButton::clicked, this, &TfrmItensSped::ColorButton2Click);
}

void TfrmItensSped::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!event->spontaneous())
        FormShow();
}

void TfrmItensSped::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmItensSped::FormShow()
{
    Public_Unidade.clear();
    Public_Desp = Branco;
    {
        const QSignalBlocker bloqueio(cb_Loja);
        cb_Loja->clear();
        for (int i = 1; i < sessao().lojasRede.size(); ++i)
            cb_Loja->addItem(sessao().lojasRede[i]);
        cb_Loja->setCurrentIndex(-1);
    }
    cmb_Regime->setCurrentIndex(-1);
    cmb_Pg->setCurrentIndex(0);
    {
        const QSignalBlocker b1(cmb_CstPisCof), b2(Cmb_CstIpi);
        cmb_CstPisCof->setCurrentIndex(0);
        Cmb_CstIpi->setCurrentIndex(3);
    }
    Carrega_Combo();
    for (QWidget *w : std::initializer_list<QWidget *>{edt_IdProd, Btn_ConsProd, edt_Qtde, edt_TotItem, edt_Outros,
                                                       edt_PerIcms, edt_RedBc, edt_VlIcms, edt_Cst, cmb_Servico,
                                                       edt_Iss})
        w->setEnabled(false);
    lbl_Aguarde->hide();
    if (sessao().lojasRede.size() == 2)
    {
        cb_Loja->setCurrentIndex(0);
        pLoja = cb_Loja->currentText().left(2);
        edt_CnpjFab->setFocus();
    }
}

void TfrmItensSped::FormClose()
{
    if (DataModulo1)
        DataModulo1->Desconecta();
}

bool TfrmItensSped::leTabela(const QString &tag, const std::function<bool()> &leitura)
{
    lbl_Aguarde->show();
    bool achou = false;
    bool conectou = true;
    const auto falha = [this, &tag](const db::DbError &) -> janelas::Falha
    {
        lbl_Aguarde->hide();
        return {.local = QStringLiteral("Erro Select frm_ItensSped, ") + tag,
                .texto =
                    QStringLiteral("Erro de Leitura ") + tag + QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                .titulo = QStringLiteral("Erro Lendo Tabela")};
    };
    const bool rodou = janelas::passoBancoPorErro(this, falha,
                                                  [&]
                                                  {
                                                      if (!(conectou = DataModulo1->Conecta()))
                                                          return;
                                                      achou = leitura();
                                                  });
    if (!rodou)
        return false;
    lbl_Aguarde->hide();
    if (!conectou)
    {
        Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"), QStringLiteral("Erro Lendo Tabela"));
        return false;
    }
    return achou;
}

void TfrmItensSped::Carrega_Combo()
{
    cmb_Servico->clear();
    if (!DataModulo1 || !DataModulo1->Conecta())
    {
        janelas::avisaSemConexao(this);
        return;
    }
    janelas::passoBanco(this,
                        {.local = {},
                         .texto = QStringLiteral("Erro de Leitura, 2: %1"),
                         .titulo = QStringLiteral("Erro Carregando Tabela Servicos"),
                         .registra = false,
                         .desconecta = false},
                        [this] { cmb_Servico->addItems(dados().servicos()); });
    cmb_Servico->setCurrentIndex(-1);
}

QString TfrmItensSped::chaveNota() const
{
    return fornecedores::emissorNota(edt_CnpjFab->text()) + edt_Nota->text() + edt_Serie->text();
}

bool TfrmItensSped::regimeNormal() const
{
    return cmb_Regime->currentIndex() == Normal;
}

void TfrmItensSped::cb_LojaChange()
{
    if (cb_Loja->currentIndex() >= 0)
        pLoja = cb_Loja->currentText().left(2);
}

// ---- Header

bool TfrmItensSped::Testa_Cnpj(const QString &cnpj)
{
    Public_cUF.clear();
    Public_Ie.clear();
    const QString codigo = TFuncGerais::completaZerosEsquerda(So_Numeros(cnpj), 14);
    edt_CnpjFab->setText(codigo);
    std::optional<receipt::manual::Fornecedor> f;
    const bool achou =
        leTabela(QStringLiteral("Fornec"), [&] { return (f = leituras().fornecedor(codigo)).has_value(); });
    if (achou)
    {
        edt_RazaoFab->setText(f->razaoSocial);
        cmb_Regime->setCurrentIndex(f->crt >= 0 && f->crt <= Normal ? f->crt : -1);
        Public_cUF = f->estado;
        Public_Ie = f->inscricao;
        Public_Desp = f->despesa;
    }
    else
        Mensagem(QStringLiteral("Fornecedor não Cadastrado"), QStringLiteral("Acesso ao Banco Fornecedores"));
    if (Public_Desp.size() < 3)
        Mensagem(MsgCentroCusto, TituloCentroCusto);
    return achou;
}

void TfrmItensSped::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13) && !Testa_Cnpj(edt_CnpjFab->text()))
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
}

void TfrmItensSped::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmItensSped::btnConsultaClick()
{
    TfrmConsFornec consulta(this);
    ui::execModal(&consulta);
    edt_CnpjFab->setText(consulta.edtCnpjCpf->text());
    edt_RazaoFab->setText(consulta.edtRazaoSocial->text());
    edt_CnpjFab->setFocus();
}

bool TfrmItensSped::TestaNota()
{
    edt_Serie->setText(TFuncGerais::ZeroEsquerda(edt_Serie->text(), 3));
    std::optional<receipt::manual::NotaGravada> n;
    const QString chave = chaveNota();
    if (!leTabela(QStringLiteral("Nota"), [&] { return (n = leituras().nota(chave)).has_value(); }))
        return false;
    Mensagem(QStringLiteral("Nota Fiscal já Cadastrada em ") + br::formatDate(TFuncGerais::Car_Dat(n->dtdg)),
             QStringLiteral("Acesso ao Banco Notas"));
    edt_Serie->clear();
    edt_Serie->setFocus();
    return true;
}

void TfrmItensSped::edt_SerieKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        TestaNota();
}

void TfrmItensSped::edt_TipoNotaKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    cmb_Servico->setEnabled(false);
    edt_Iss->setEnabled(false);
    cmb_Servico->setCurrentIndex(-1);
    edt_Iss->clear();
    QString tipo = digitos(edt_TipoNota->text());
    if (tipo.isEmpty())
        tipo = QStringLiteral("0");
    tipo = tipo.rightJustified(2, u'0');
    edt_Modelo->setText(tipo);
    edt_TipoNota->setText(tipo);
    if (tipo.size() == 2 && tipo >= u"01" && tipo <= u"08")
    {
        const TipoConta &t = TiposConta()[tipo.toInt() - 1];
        edt_DescNota->setText(t.descricao);
        edt_Codigo->setText(t.codigo);
        edt_ModeloSped->setText(t.modelo);
        edt_Modelo->setText(t.modelo);
        edt_Registro->setText(t.registro);
        return;
    }
    Mensagem(QStringLiteral("1-Energia 2-Transp 3-Comunic 4-TeleComun 5-Gás 6-Água 7-aluguel 8-Serviço"), TituloTipo);
    edt_TipoNota->setText(QStringLiteral("1"));
    edt_TipoNota->setFocus();
}

void TfrmItensSped::edt_EmissaoKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        regraData(e);
}

void TfrmItensSped::regraData(QLineEdit *campo)
{
    const QString texto = campo->text().trimmed();
    if (!texto.isEmpty() && texto.size() <= 5)
    {
        Mensagem(MsgData, TituloData);
        campo->clear();
        return;
    }
    QString d = digitos(texto);
    if (d.size() == 6)
        d = d.left(4) + QStringLiteral("20") + d.mid(4);
    const QDate data = QDate::fromString(d.mid(0, 2) + u'/' + d.mid(2, 2) + u'/' + d.mid(4, 4),
                                         QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
    {
        Mensagem(MsgData, TituloData);
        campo->clear();
        return;
    }
    campo->setText(br::formatDate(data));
    const QDate limite = relogio::hoje().addDays(-31);
    if (campo == edt_Emissao && data < limite)
        Mensagem(QStringLiteral("ATENÇÃO: Emissão Anterior a 30 Dias, CUIDADO"),
                 QStringLiteral("Data de Emissão Anterior a 30 Dias"));
    if (campo != edt_Recebimento)
        return;
    if (data < limite)
        Mensagem(QStringLiteral("ATENÇÃO: RECEBIMENTO Anterior a 30 Dias, CUIDADO"),
                 QStringLiteral("Data de Recebimento Anterior a 30 Dias"));
    const QDate emissao = dataDe(edt_Emissao->text());
    if (emissao.isValid() && data < emissao)
        Mensagem(QStringLiteral("ATENÇÃO: RECEBIMENTO Anterior a Emissão, CUIDADO"),
                 QStringLiteral("Data de Recebimento Anterior a Emissão"));
}

void TfrmItensSped::cmb_PgKeyPress(QObject *, QChar &)
{
    lbl_Aguarde->show();
    pMatriz_Parc.clear();
    TfrmParcelamento d(this);
    d.recebeNota({.loja = cb_Loja->currentText(),
                  .cnpj = edt_CnpjFab->text(),
                  .razao = edt_RazaoFab->text(),
                  .nota = edt_Nota->text(),
                  .serie = edt_Serie->text(),
                  .pagamento = cmb_Pg->currentIndex(),
                  .total = edt_TotalNota->text(),
                  .recebimento = edt_Recebimento->text(),
                  .emissao = edt_Emissao->text()});
    ui::execModal(&d);
    const QList<TfrmParcelamento::Linha> linhas = d.Linhas();
    for (const TfrmParcelamento::Linha &l : linhas)
        pMatriz_Parc.append({l.parcela.trimmed(), TFuncGerais::Dat_Car(dataDe(l.vencimento)), l.valor.trimmed()});
    edt_Vencto->setText(linhas.isEmpty() ? QString() : linhas.first().vencimento);
    Public_Condicao = d.Condicao() < 0 ? 1 : d.Condicao();
    lbl_Aguarde->hide();
}

bool TfrmItensSped::Validacoes()
{
    const auto falha = [this](const QString &texto, QWidget *foco, const QString &titulo = TituloValidacao)
    {
        Mensagem(texto, titulo);
        foco->setFocus();
        return false;
    };
    if (valorDe(edt_Nota) <= Money())
        return falha(QStringLiteral("Digite o Número da Nota"), edt_Nota);
    if (edt_TipoNota->text() == u"08" && cmb_Servico->currentIndex() < 0)
        Mensagem(QStringLiteral("Seleciona a Atividade do Emitente"), TituloValidacao);
    const Money total = valorDe(edt_TotalNota);
    if (total <= Money())
        return falha(QStringLiteral("Digite o Valor Total da Nota"), edt_TotalNota);
    if (total < valorDe(edt_Encargos) + valorDe(edt_BaseIcms))
        return falha(QStringLiteral("Digite o Valor Total da Nota Corretamente"), edt_TotalNota);
    if (edt_Recebimento->text().size() < 8 || edt_Emissao->text().size() < 8)
        return falha(QStringLiteral("Digite Corretamente Recebimento e Emissão"), edt_Recebimento);
    const QDate emissao = dataDe(edt_Emissao->text());
    const QDate recebimento = dataDe(edt_Recebimento->text());
    // eight characters that are no date are refused here too
    if (!emissao.isValid() || !recebimento.isValid())
        return falha(QStringLiteral("Digite Corretamente Recebimento e Emissão"), edt_Recebimento);
    if (recebimento < emissao)
        return falha(QStringLiteral("Recebimento Anterior a Emissão ?"), edt_Recebimento);

    const int regime = cmb_Regime->currentIndex();
    const bool fornecedor = Testa_Cnpj(edt_CnpjFab->text());
    cmb_Regime->setCurrentIndex(regime);
    if (!fornecedor)
    {
        edt_CnpjFab->setFocus();
        return false;
    }
    if (TestaNota())
        return false;

    const Money base = valorDe(edt_BaseIcms), icms = valorDe(edt_ValIcms);
    bool icmsOk = true;
    if (icms > base)
    {
        Mensagem(QStringLiteral("Valor ICMS não pode Ser Maior que Base ICMS"), QStringLiteral("Validação ICMS"));
        icmsOk = false;
    }
    if ((base > Money() && icms.isZero()) || (base.isZero() && icms > Money()))
    {
        Mensagem(QStringLiteral("Valores Incoerentes ICMS"), QStringLiteral("Validação ICMS"));
        icmsOk = false;
    }
    if (!icmsOk)
    {
        edt_BaseIcms->setFocus();
        return false;
    }

    // only the eight bill types pass, with the display fields their Enter filled
    const QString tipo = edt_TipoNota->text();
    const bool tipoValido = tipo.size() == 2 && tipo >= u"01" && tipo <= u"08";
    const TipoConta *t = tipoValido ? &TiposConta()[tipo.toInt() - 1] : nullptr;
    if (!t || edt_Modelo->text() != t->modelo || edt_Registro->text() != t->registro ||
        edt_DescNota->text() != t->descricao)
        return falha(QStringLiteral("Informe Corretamente o Modelo, 1 a 8"), edt_TipoNota, TituloTipo);
    edt_ChaveNF->clear();

    Money soma;
    for (const Parcela &p : pMatriz_Parc)
        soma += valorDe(p.valor);
    if (pMatriz_Parc.isEmpty() || soma.isZero())
        return falha(QStringLiteral("É necessário informar os Dados Financeiros da Nota"), cmb_Pg, TituloParcelas);
    if (soma > total)
        return falha(QStringLiteral("Valor das Parcelas Superior ao Total da Nota"), cmb_Pg, TituloParcelas);
    if (total > soma)
    {
        Mensagem(QStringLiteral("Valor das Parcelas Inferior ao Total da Nota"), TituloParcelas);
        Mensagem(QStringLiteral("Será Considerado Desconto no Boleto"), TituloParcelas);
    }
    return true;
}

void TfrmItensSped::Habilita2()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edt_IdProd, Btn_ConsProd, edt_Qtde, edt_TotItem, edt_Outros,
                                                       edt_Bicms, edt_PerIcms, edt_RedBc, edt_VlIcms, edt_Cfop,
                                                       edt_Origem, edt_Cst})
        w->setEnabled(true);
}

void TfrmItensSped::ColorButton1Click()
{
    if (!DataModulo1->ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    const QString linha = cb_Loja->currentText();
    const int barra = int(linha.indexOf(u'|'));
    Public_UF_Loja = barra < 0 ? QString() : linha.mid(barra + 2, 2);
    if (!Validacoes())
        return;
    if (cmb_Regime->currentIndex() == SimplesSublimite || cmb_Regime->currentIndex() == Normal)
    {
        lbl_Cst->setText(QStringLiteral("  CST"));
        setMaxLength(edt_Cst, 2);
    }
    else
    {
        Mensagem(QStringLiteral("ATENÇÃO: Simples, informe o CSOSN em vez de CST"), QStringLiteral("Regime Tributário"));
        lbl_Cst->setText(QStringLiteral("CsoSn"));
        setMaxLength(edt_Cst, 3);
    }
    Habilita2();
    edt_TotItem->setText(textoValor(valorDe(edt_TotalNota) - valorDe(edt_Encargos)));
    edt_Outros->setText(edt_Encargos->text());
    edt_Bicms->setText(edt_BaseIcms->text());
    edt_VlIcms->setText(edt_ValIcms->text());
    cb_Loja->setEnabled(false);
    const bool servico = edt_TipoNota->text() == u"08";
    cmb_Servico->setEnabled(servico);
    edt_Iss->setEnabled(servico);
    if (servico)
        cmb_Servico->setFocus();
    else
        edt_IdProd->setFocus();
}

// ---- Item

bool TfrmItensSped::LeProduto(const QString &id, const QString &operacao)
{
    QString codigo = digitos(id);
    if (codigo.isEmpty())
        codigo = QStringLiteral("0");
    std::optional<sped::geracao::ProdutoConta> p;
    if (!leTabela(QStringLiteral("Produtos"),
                  [&] { return (p = dados().produto(codigo.toLongLong(), pLoja.toInt())).has_value(); }))
    {
        Mensagem(QStringLiteral("Produto não Cadastrado"), QStringLiteral("Acesso ao Banco Produtos"));
        edt_IdProd->setFocus();
        return false;
    }
    edt_DescProd->setText(p->descricao);
    if (operacao != u"1")
        return true;
    edt_Cfop->setText(p->cfop);
    edt_Ncm->setText(p->ncm);
    Public_Unidade = p->unidade;
    p_custunit = p->custUnit;
    std::optional<receipt::manual::PerfilFiscal> perfil;
    if (!leTabela(QStringLiteral("Perfil_Fiscal"),
                  [&] { return (perfil = leituras().perfil(p->perfilFiscal)).has_value(); }))
    {
        Mensagem(QStringLiteral("Não Conseguimos Acessar o Perfil Fiscal"), QStringLiteral("Acesso ao Banco Perfil Fiscal"));
        edt_IdProd->setFocus();
        return true;
    }
    edt_Cst->setText(perfil->cst);
    return true;
}

void TfrmItensSped::edt_IdProdKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        LeProduto(edt_IdProd->text(), QStringLiteral("1"));
}

void TfrmItensSped::edt_IdProdKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        Btn_ConsProdClick();
}

void TfrmItensSped::Btn_ConsProdClick()
{
    const ProdutoConsultado escolhido = consultaProduto(this);
    if (escolhido.id <= 0)
        return;
    edt_IdProd->setText(QString::number(escolhido.id));
    edt_DescProd->setText(escolhido.descricao);
}

bool TfrmItensSped::Verifica_Origem(const QString &codigo)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(codigo), 1);
    edt_Origem->setText(c);
    edt_DescOrigem->clear();
    if (!origemValida(c))
    {
        Mensagem(MsgOrigem, TituloOrigem);
        return false;
    }
    edt_DescOrigem->setText(receipt::origens()[c.toInt()]);
    return true;
}

bool TfrmItensSped::verificaCodigo(const QString &lista, const QString &codigo, const QString &mensagem)
{
    // the code as typed, followed by "-", must occur in the list; the field shows it padded to two
    edt_Cst->setText(TFuncGerais::completaZerosEsquerda(codigo, 2));
    edt_DescCst->clear();
    if (codigo.isEmpty() || !lista.contains(codigo + u'-'))
    {
        Mensagem(mensagem, TituloCst);
        return false;
    }
    edt_DescCst->setText(receipt::descricaoCst(edt_Cst->text()));
    return true;
}

bool TfrmItensSped::Verifica_Cst(const QString &codigo)
{
    return verificaCodigo(ListaCst, codigo, MsgCst);
}

bool TfrmItensSped::Verifica_CsoSn(const QString &codigo)
{
    return verificaCodigo(ListaCsoSn, codigo, MsgCsoSn);
}

bool TfrmItensSped::Verifica_Cfop(const QString &cfop)
{
    edt_DescCfop->clear();
    std::optional<QString> d;
    if (!leTabela(QStringLiteral("CFOP"), [&] { return (d = leituras().cfop(cfop)).has_value(); }))
    {
        Mensagem(QStringLiteral("CFOP Não Cadastrado"), QStringLiteral("Acesso a Tabela CFOP"));
        return false;
    }
    edt_DescCfop->setText(*d);
    return true;
}

bool TfrmItensSped::Verifica_NCM(const QString &ncm)
{
    const QString c = TFuncGerais::completaZerosEsquerda(digitos(ncm), 8);
    edt_Ncm->setText(c);
    edt_DescNCM->clear();
    std::optional<QString> d;
    if (!leTabela(QStringLiteral("NCM"), [&] { return (d = leituras().ncm(c)).has_value(); }))
    {
        Mensagem(QStringLiteral("NCM não Consta em Nosso Banco, tenha Cautela"), QStringLiteral("Acesso ao Banco NCM"));
        return false;
    }
    edt_DescNCM->setText(*d);
    return true;
}

void TfrmItensSped::edt_OrigemKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_Origem(edt_Origem->text());
}

void TfrmItensSped::edt_CstKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (regimeNormal())
        Verifica_Cst(edt_Cst->text());
    else
        Verifica_CsoSn(edt_Cst->text());
}

void TfrmItensSped::edt_CfopKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    Verifica_Cfop(edt_Cfop->text());
    if (edt_Cfop->text().left(1) < QStringLiteral("5"))
        Mensagem(QStringLiteral("Digite o Cfop como Está na Nota"), QStringLiteral("Entrada NFe"));
}

void TfrmItensSped::edt_NcmKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        Verifica_NCM(edt_Ncm->text());
}

void TfrmItensSped::edt_TotItemKeyPress(QObject *Sender, QChar &Key)
{
    auto *campo = qobject_cast<QLineEdit *>(Sender);
    if (!campo)
        return;
    if (Key == QChar(13))
    {
        Key = QChar();
        const Money total = valorDe(edt_TotItem);
        if (campo == edt_TotItem)
        {
            const Money quantidade = valorDe(edt_Qtde);
            // no unit value without units: the division has nothing to divide by
            if (quantidade <= Money())
            {
                edt_VlUnit->clear();
                Mensagem(MsgQuantidade, TituloItem);
                edt_Qtde->setFocus();
                return;
            }
            edt_VlUnit->setText(textoValor(truncaCentavos(total / quantidade)));
            return;
        }
        const Money taxa = valorDe(campo);
        const Money valor = taxa > Money() ? truncaCentavos(total * taxa / Money(100)) : Money();
        (campo == edt_perpis ? edt_ValorPis : edt_valorcofins)->setText(textoValor(valor));
        return;
    }
    const bool digito = Key >= u'0' && Key <= u'9';
    if (!(digito || Key == QChar(8) || Key == u',' || Key == u'.'))
    {
        Key = QChar();
        return;
    }
    if (Key == u'.')
        Key = u',';
    const QString texto = campo->text();
    const qsizetype virgula = texto.indexOf(u',');
    if ((Key == u',' && virgula >= 0) || (digito && virgula >= 0 && texto.size() - virgula - 1 >= 2))
        Key = QChar();
}

void TfrmItensSped::cmb_CstPisCofChange()
{
    if (cmb_CstPisCof->currentText().left(2) <= u"03")
        return;
    for (QLineEdit *e : {edt_perpis, edt_ValorPis, edt_percofins, edt_valorcofins})
        e->setText(QStringLiteral("0.00"));
    Cmb_CstIpi->setFocus();
}

void TfrmItensSped::Cmb_CstIpiChange()
{
    const QString codigo = Cmb_CstIpi->currentText().left(2);
    if (codigo == u"50" || codigo == u"99")
        return;
    edt_IPI->setText(QStringLiteral("0.00"));
    edt_vlIPI->setText(QStringLiteral("0.00"));
    ColorButton2->setFocus();
}

// ---- Saving

void TfrmItensSped::MostraDiv(const QString &rotulo, Money primeiro, Money segundo)
{
    if (primeiro == segundo)
        return;
    Mensagem(QStringLiteral("Calculado: ") + textoValor(primeiro) + QStringLiteral(" Informado: ") + textoValor(segundo),
             rotulo);
    Mensagem(rotulo + QStringLiteral(" Divergência de ") + textoValor(segundo - primeiro),
             QStringLiteral("Checagem Entrada de Notas"));
}

bool TfrmItensSped::ChecaNota()
{
    struct Comparacao
    {
        QString rotulo;
        Money primeiro, segundo;
        QLineEdit *foco;
    };
    const Comparacao comparacoes[] = {
        {QStringLiteral("Valor de Base do ICMS "), valorDe(edt_Bicms), valorDe(edt_BaseIcms), edt_ValIcms},
        {QStringLiteral("Valor do ICMS "), valorDe(edt_VlIcms), valorDe(edt_ValIcms), edt_ValIcms},
        {QStringLiteral("Valor Total da Nota, Item+Outros"), valorDe(edt_TotalNota),
         valorDe(edt_TotItem) + valorDe(edt_Outros), edt_TotalNota}};
    for (const Comparacao &c : comparacoes)
    {
        if (c.primeiro == c.segundo)
            continue;
        MostraDiv(c.rotulo, c.primeiro, c.segundo);
        c.foco->setFocus();
        return false;
    }
    return true;
}

bool TfrmItensSped::ChecaItem()
{
    const auto falha = [this](const QString &texto, const QString &titulo, QWidget *foco)
    {
        Mensagem(texto, titulo);
        foco->setFocus();
        return false;
    };
    const QString origem = TFuncGerais::completaZerosEsquerda(digitos(edt_Origem->text()), 1);
    if (!origemValida(origem))
        return falha(MsgOrigem, TituloOrigem, edt_Origem);
    // the code must be a whole one that the SPED runs can convert; the field's width follows the regime
    const bool cst = cmb_Regime->currentIndex() == SimplesSublimite || regimeNormal();
    if (!codigoDaLista(cst ? ListaCst : ListaCsoSn, edt_Cst->text()))
        return falha(cst ? MsgCst : MsgCsoSn, TituloCst, edt_Cst);
    std::optional<QString> cfop;
    const QString codigoCfop = edt_Cfop->text();
    if (!leTabela(QStringLiteral("CFOP"), [&] { return (cfop = leituras().cfop(codigoCfop)).has_value(); }))
        return falha(QStringLiteral("CFOP Não Cadastrado"), QStringLiteral("Acesso a Tabela CFOP"), edt_Cfop);
    if (valorDe(edt_Qtde) <= Money())
        return falha(MsgQuantidade, TituloItem, edt_Qtde);
    return true;
}

QString TfrmItensSped::InfAdic() const
{
    const QString observacao = edt_Obs->text().trimmed() + u'-' + edt_DescNota->text();
    QStringList campos = {observacao, edt_ModeloSped->text(), edt_Registro->text(), edt_TipoNota->text()};
    if (edt_TipoNota->text() == u"08")
        campos << edt_Iss->text() << cmb_Servico->currentText().trimmed();
    QString out = QStringLiteral("|");
    for (const QString &c : campos)
        out += TFuncGerais::campoTripa(c) + u'|';
    return out;
}

QString TfrmItensSped::GeraItens()
{
    receipt::NotaParaGravar n;
    n.cabecalho[receipt::ArgNota::tipo_lanc] = QStringLiteral("S");
    n.itens << itemParaGravar();
    return receipt::tripaItens(n);
}

receipt::ItemNota TfrmItensSped::itemParaGravar()
{
    using receipt::CampoItem;
    pnSomaPis = valorDe(edt_ValorPis);
    pnSomaCofins = valorDe(edt_valorcofins);
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
    const bool normal = regimeNormal();
    const bool temUnidade = !Public_Unidade.isEmpty();
    // one unit a package: the commercial and the taxable quantity are the quantity typed
    const QString quantidade = temUnidade ? numeroDe(edt_Qtde) : QStringLiteral("1");
    const QString pisCof = cmb_CstPisCof->currentText().left(2);
    const QString zero = QStringLiteral("0.00");
    receipt::ItemNota i;
    const std::pair<CampoItem, QString> campos[] = {
        {CampoItem::id_nfi, chaveNota() + "001"}, {CampoItem::tpnf, "0"}, {CampoItem::loja, pLoja},
        {CampoItem::cnpj, fornecedores::chaveParceiro(edt_CnpjFab->text())}, {CampoItem::nota, edt_Nota->text()},
        {CampoItem::serie, edt_Serie->text()}, {CampoItem::sequencia, "001"}, {CampoItem::cfop, edt_Cfop->text()},
        {CampoItem::modelo, edt_Modelo->text()},
        {CampoItem::recebimento, TFuncGerais::Dat_Car(dataDe(edt_Recebimento->text()))}, {CampoItem::dtdg, hoje},
        {CampoItem::hora_dg, hora}, {CampoItem::cean, Branco}, {CampoItem::extipi, Branco},
        {CampoItem::ucom, temUnidade ? Public_Unidade : QStringLiteral("Un")},
        {CampoItem::qcom, quantidade},
        {CampoItem::vuncom, numeroDe(edt_VlUnit)}, {CampoItem::vprod, numeroDe(edt_TotItem)},
        {CampoItem::ceantrib, Branco}, {CampoItem::utrib, "Un"}, {CampoItem::qtrib, quantidade}, {CampoItem::vfrete, zero},
        {CampoItem::vseg, zero}, {CampoItem::vdesc, zero}, {CampoItem::voutro, numeroDe(edt_Outros)},
        {CampoItem::indtot, "1"}, {CampoItem::nitemped, Branco}, {CampoItem::origem, edt_Origem->text()},
        {CampoItem::cst, normal ? edt_Cst->text() : Branco}, {CampoItem::modbc, "3"},
        {CampoItem::vbc, numeroDe(edt_Bicms)}, {CampoItem::picms, numeroDe(edt_PerIcms)},
        {CampoItem::redbc, numeroDe(edt_RedBc)}, {CampoItem::vicms, numeroDe(edt_VlIcms)},
        {CampoItem::vicmsdeson, zero}, {CampoItem::motdesicms, "9"}, {CampoItem::modbcst, "4"},
        {CampoItem::pmvast, zero}, {CampoItem::predbcst, zero}, {CampoItem::picmsst, zero},
        {CampoItem::vicmsst, zero}, {CampoItem::pdif, zero}, {CampoItem::vicmsdif, zero}, {CampoItem::vicmsop, zero},
        {CampoItem::vbcstret, zero}, {CampoItem::vicmsstret, zero},
        {CampoItem::csosn, normal ? Branco : edt_Cst->text()}, {CampoItem::vbcipi, zero}, {CampoItem::pipi, zero},
        {CampoItem::vunidipi, zero}, {CampoItem::vipi, zero}, {CampoItem::cstpis, pisCof},
        {CampoItem::vbcpis, numeroDe(edt_TotItem)}, {CampoItem::ppis, numeroDe(edt_perpis)},
        {CampoItem::vpis, numeroDe(edt_ValorPis)}, {CampoItem::cstcofins, pisCof},
        {CampoItem::vbccofins, numeroDe(edt_TotItem)}, {CampoItem::pcofins, numeroDe(edt_percofins)},
        {CampoItem::vcofins, numeroDe(edt_valorcofins)}, {CampoItem::xped, Branco}, {CampoItem::cprod, Branco},
        {CampoItem::xprod, Branco}, {CampoItem::dval, Branco}, {CampoItem::dfab, Branco}, {CampoItem::cstipi, "99"},
        {CampoItem::nlote, Branco}, {CampoItem::pfecp, zero}, {CampoItem::fecpicms, zero}, {CampoItem::fecpst, zero},
        {CampoItem::qtd_entrada, numeroDe(edt_Qtde)}, {CampoItem::id_prod, edt_IdProd->text()},
        {CampoItem::custunit, numeroDe(edt_VlUnit)}, {CampoItem::custmed, "0"}, {CampoItem::custfisc, zero},
        {CampoItem::custmfisc, "0"}, {CampoItem::ncm, edt_Ncm->text().isEmpty() ? Branco : edt_Ncm->text()},
        {CampoItem::cest, edt_Cest->text().trimmed().isEmpty() ? Branco : edt_Cest->text()},
        {CampoItem::custimpo, zero}, {CampoItem::custant, receipt::valorTripa(p_custunit)},
        {CampoItem::venda2, zero}, {CampoItem::vbcst, "0"}, {CampoItem::pfecpst, "0"}, {CampoItem::cbenef, Branco},
        {CampoItem::tipo_nf, "S"}};
    for (const auto &[c, v] : campos)
        i[c] = v;
    return i;
}

QString TfrmItensSped::GeraTripaParc()
{
    receipt::NotaParaGravar n;
    n.parcelas = parcelasParaGravar();
    return receipt::tripaParcelas(n);
}

QList<receipt::ParcelaNota> TfrmItensSped::parcelasParaGravar()
{
    using receipt::CampoParcela;
    QList<receipt::ParcelaNota> parcelas;
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
    QString despesa = Public_Desp;
    const QString cnpj = fornecedores::chaveParceiro(edt_CnpjFab->text());
    for (const Parcela &p : pMatriz_Parc)
    {
        if (despesa.size() < 3)
        {
            Mensagem(MsgCentroCusto, TituloCentroCusto);
            despesa = Branco;
        }
        receipt::ParcelaNota l;
        const std::pair<CampoParcela, QString> campos[] = {
            {CampoParcela::tipo, "P"}, {CampoParcela::cnpj, cnpj},
            {CampoParcela::nota, edt_Nota->text()}, {CampoParcela::serie, edt_Serie->text()},
            {CampoParcela::parcela, QStringLiteral("0") + digitos(p.numero)}, {CampoParcela::vencto, p.vencimento},
            {CampoParcela::valor, numeroDe(p.valor)}, {CampoParcela::bco, Branco}, {CampoParcela::ag, Branco},
            {CampoParcela::cc, Branco}, {CampoParcela::doc, Branco}, {CampoParcela::datpag, Branco},
            {CampoParcela::vlpago, "0"}, {CampoParcela::desp_rec, despesa}, {CampoParcela::dat_alt, hoje},
            {CampoParcela::hora_alt, hora}, {CampoParcela::usuario, sessao().nomeUsuario},
            {CampoParcela::id_loja, pLoja}, {CampoParcela::condicao, receipt::condicaoParaEnvio(Public_Condicao)}};
        for (const auto &[c, v] : campos)
            l[c] = v;
        parcelas << l;
    }
    return parcelas;
}

bool TfrmItensSped::GravaNota()
{
    using receipt::ArgNota;
    receipt::NotaParaGravar n;
    n.itens << itemParaGravar();
    n.parcelas = parcelasParaGravar();
    auto &c = n.cabecalho;
    const QString data = TFuncGerais::Dat_Car(relogio::hoje());
    const std::pair<ArgNota, QString> args[] = {
        {ArgNota::id_nf, chaveNota()}, {ArgNota::tpnf, "0"}, {ArgNota::loja, pLoja},
        {ArgNota::cnpj, fornecedores::chaveParceiro(edt_CnpjFab->text())}, {ArgNota::nota, edt_Nota->text()},
        {ArgNota::serie, edt_Serie->text()},
        {ArgNota::modelo, edt_Modelo->text()}, {ArgNota::emissao, TFuncGerais::Dat_Car(dataDe(edt_Emissao->text()))},
        {ArgNota::recebimento, TFuncGerais::Dat_Car(dataDe(edt_Recebimento->text()))}, {ArgNota::dtdg, data},
        {ArgNota::hora_dg, relogio::hora().toString(QStringLiteral("hh:mm:ss"))},
        {ArgNota::id_usu, QString::number(sessao().idUsuario)}, {ArgNota::vltotal, numeroDe(edt_TotalNota)},
        {ArgNota::vlprod, numeroDe(edt_TotalNota)}, {ArgNota::frete, "0.00"},
        {ArgNota::encargos, numeroDe(edt_Encargos)}, {ArgNota::desconto, "0.00"}, {ArgNota::seguro, "0.00"},
        {ArgNota::base_icms, numeroDe(edt_BaseIcms)}, {ArgNota::vl_icms, numeroDe(edt_ValIcms)},
        {ArgNota::base_st, "0"}, {ArgNota::vl_st, "0"}, {ArgNota::fecpicms, "0"}, {ArgNota::fecpst, "0"},
        {ArgNota::perfecp, "0"}, {ArgNota::ipi, numeroDe(edt_vlIPI)}, {ArgNota::pis, receipt::valorTripa(pnSomaPis)},
        {ArgNota::cofins, receipt::valorTripa(pnSomaCofins)}, {ArgNota::chave_nfe, edt_ChaveNF->text()},
        {ArgNota::tipo_lanc, "S"}, {ArgNota::indpag, QString::number(cmb_Pg->currentIndex())},
        {ArgNota::tpemis, "1"}, {ArgNota::finfnfe, "1"}, {ArgNota::procemi, "0"},
        {ArgNota::crt, QString::number(cmb_Regime->currentIndex() + 1)}, {ArgNota::inddest, "1"},
        {ArgNota::tipo_nf, "S"}, {ArgNota::indfinal, "0"}, {ArgNota::indpres, "1"},
        {ArgNota::iddest, Public_cUF == Public_UF_Loja ? "1" : "2"}, {ArgNota::tpimp, "1"}, {ArgNota::dhcont, Branco},
        {ArgNota::refnfe, Branco}, {ArgNota::cuf, Public_cUF}, {ArgNota::ref_nfp, Branco},
        {ArgNota::ie_emit, Public_Ie}, {ArgNota::model, edt_Modelo->text()}, {ArgNota::refcte, Branco},
        {ArgNota::iest, Branco}, {ArgNota::natop, "Entrada Mercadorias Manual"}, {ArgNota::nfreg, Branco},
        {ArgNota::inf_adic, InfAdic()}};
    for (const auto &[a, v] : args)
        c[a] = v;
    bool gravou = false;
    const bool rodou = janelas::passoBanco(
        this,
        {.local = QStringLiteral("Erro ins_Nota_001, ItensSped"),
         .texto = QStringLiteral("Erro de Gravação Nota / Itens 2 %1"),
         .titulo = TituloErroGravacao,
         .depois = [this] { Mensagem(QStringLiteral("Tente Novamente, Por Favor"), QStringLiteral("Inclusão NFe")); }},
        [&]
        {
            if (!DataModulo1->Conecta())
            {
                Mensagem(QStringLiteral("Erro de Gravação Nota Entrada, Cheque Internet/Firewall, por Favor"),
                         QStringLiteral("Erro"));
                return;
            }
            const db::FunctionAnswer resposta = receipt::gravaNota(DataModulo1->FDConnection1, n);
            if (!resposta)
            {
                // the function stored nothing and says why
                Mensagem(resposta.text, TituloErroGravacao);
                return;
            }
            gravou = true;
        });
    return rodou && gravou;
}

void TfrmItensSped::ColorButton2Click()
{
    // the store right is checked again: the header may have stayed open a long time
    if (!DataModulo1->ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
        return;
    }
    if (!Validacoes())
    {
        edt_TotalNota->setFocus();
        return;
    }
    if (!ChecaNota() || !ChecaItem())
        return;
    if (!Confirma(QStringLiteral("Podemos Gravar a Nota ?")))
        return;
    if (!GravaNota())
    {
        Mensagem(QStringLiteral("Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."), TituloGravacao);
        return;
    }
    Mensagem(QStringLiteral("Gravação bem Sucedida"), TituloGravacao);
    close();
}
