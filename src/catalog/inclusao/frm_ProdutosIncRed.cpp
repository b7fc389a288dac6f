/*
 * Builds and runs the one-page window that registers a product from a reduced set of fields. The
 * constructor lays out the widgets, wires them and hands the fiscal ones to CamposFiscais; showing
 * the window fills its lists. The user generates a description, may load a similar product over
 * the fields, and then saves: validacoes checks and normalises the fields, and montaProduto turns
 * them into the arguments of gravaProduto. public_GerouDescricao ties these steps together, as the
 * save is refused while it is false.
 */
#include "catalog/inclusao/frm_ProdutosIncRed.h"

#include "catalog/TextoProduto.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/inclusao/CamposFiscais.h"
#include "catalog/inclusao/CamposProduto.h"
#include "catalog/inclusao/ChaveFamilia.h"
#include "catalog/inclusao/GeradorDescricao.h"
#include "catalog/inclusao/InclusaoComum.h"
#include "catalog/inclusao/PerfilFiscal.h"
#include "catalog/inclusao/Similar.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace inclusao;
using namespace inclusao::campos;

namespace
{
const QString CaptionProdutosIncRed = QStringLiteral(" Cadastramento Reduzido de Produtos");

// "description-code" with the code zero-filled to 7, from records "code | description".
QStringList itensCodigo(const QString &texto)
{
    // A record "12 | SABAO" becomes "SABAO-0000012"; the code stays after the last "-" even when
    // the description holds one itself.
    QStringList l;
    for (const QStringList &r : registros(texto))
        l << campoDe(r, 1) + u'-' + TFuncGerais::completaZerosEsquerda(campoDe(r, 0), 7);
    return l;
}

// Enter, not a key another handler of the field consumes.
bool ehEnter(QEvent *e)
{
    // The type is tested before the cast, which is valid for key events only. Qt reports the main
    // key as Return and the keypad's as Enter, so both are accepted.
    if (e->type() != QEvent::KeyPress)
        return false;
    const int k = static_cast<QKeyEvent *>(e)->key();
    return k == Qt::Key_Return || k == Qt::Key_Enter;
}
} // namespace

// setupUi must come first: the connections, the event filters and the table of fiscal controls
// below all take the pointers it creates.
TfrmProdutosIncRed::TfrmProdutosIncRed(QWidget *parent, const janelas::Meios &m) : TInclusaoProduto(parent, m)
{
    setupUi();
    FormCreate();
    connect(btn_GeraDescricao, &QPushButton::clicked, this, &TfrmProdutosIncRed::btn_GeraDescricaoClick);
    connect(btnSimilaridades, &QPushButton::clicked, this, &TInclusaoProduto::btnSimilaridadesClick);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmProdutosIncRed::ColorButton1Click);
    ligaIdentificacao();
    for (QComboBox *c : {Cb_IdentProd, Cb_Marca, Cb_IdentUnidade})
        c->installEventFilter(this);
    // activated fires on the user's choice, not on setCurrentIndex, so code that changes this list
    // must call CbIntFra itself, as aplicaSimilar does.
    connect(Cb_IntFra, &QComboBox::activated, this, &TfrmProdutosIncRed::CbIntFra);
    // Likewise, a profile selected by code is not copied to its fields by this connection;
    // aplicaPerfilSimilar makes the call itself.
    connect(cmb_PerfilFiscal, &QComboBox::activated, this, &TfrmProdutosIncRed::aplicaPerfilFiscal);
    cmb_CstPisCof->installEventFilter(this);
    edt_Ean->installEventFilter(this);
    // a description built from other figures is never saved
    connect(edt_QtdUnidade, &QLineEdit::textEdited, this, [this] { descricaoVelha(); });
    // textEdited is not emitted by setText, so the quantity that geraNaInclusao writes back, or a
    // complement loaded from a similar product, does not trigger this.
    connect(edt_DescComplementar, &QLineEdit::textEdited, this, [this] { descricaoVelha(); });
    OnKeyPress(edt_DescComplementar, &TfrmProdutosIncRed::SoLetrasMaiusculas);
    for (QLineEdit *e : {edt_QtdUnidade, edt_Fator, edt_Markup})
        OnKeyPress(e, &TfrmProdutosIncRed::SoNumerosDecimais);
    for (QLineEdit *e : {edt_Ean, edt_Validade, edt_Cest})
        OnKeyPress(e, &TfrmProdutosIncRed::SoNumeros);

    CamposFiscais::Controles f;
    f.edt_Categoria = edt_Categoria;
    f.edt_DescCategoria = edt_DescCategoria;
    f.edt_Markup = edt_Markup;
    f.edt_CnpjFab = edt_CnpjFab;
    f.edt_RazaoFab = edt_RazaoFab;
    f.depoisFabricante = edt_Ean;
    f.edt_NCM = edt_NCM;
    f.edt_Desc_NCM = edt_Desc_NCM;
    f.edt_Cfop = edt_Cfop;
    f.edt_DescCFOP = edt_DescCFOP;
    f.cmb_PerfilFiscal = cmb_PerfilFiscal;
    f.cmb_CstPisCof = cmb_CstPisCof;
    f.edt_CstVarejo = edt_CstVarejo;
    f.edt_Beneficio = edt_Beneficio;
    f.edt_DescBenef = edt_DescBenef;
    f.edt_NatRec = edt_NatRec;
    f.descReceita = [this](const QString &d) { edt_DescRec->setText(d); };
    f.btc_ConsCategoria = btnConsCat;
    f.btc_ConsFab = btnConsFab;
    f.btnConsultaNCM = btnConsultaNCM;
    f.btnBenef = btnBenef;
    f.btnConsultaRec = btnConsultaRec;
    f.janelaBusca = JanelaProduto::Reduzida;
    f.cfopAceito = [this] {
        // the benefit is kept only for the CSTs that carry one
        if (QStringList{"20", "40", "70"}.contains(edt_CstVarejo->text()))
            return;
        // Code and description are cleared together, so no description stays beside an empty code.
        // The focus moves on to the PIS/COFINS list only in this case; with CST 20, 40 or 70 the
        // handler has already returned.
        edt_Beneficio->clear();
        edt_DescBenef->clear();
        cmb_CstPisCof->setFocus();
    };
    // Created last, once each control and callback of f is filled in; cmb_CstPisCofKeyPress later
    // asks this object for the chosen CST.
    fiscais = new CamposFiscais(this, m_faces, CamposFiscais::Janela::Inclusao, f);
}

TfrmProdutosIncRed::~TfrmProdutosIncRed() = default;

// Creates the widgets first and places them afterwards, in a grid of four equal columns where
// labels take the even rows and their fields the odd row below.
void TfrmProdutosIncRed::setupUi()
{
    using namespace catalog::codigos;
    setObjectName(QStringLiteral("frmProdutosIncRed"));
    setWindowTitle(CaptionProdutosIncRed);
    QWidget *a = this;
    criaIdentificacao(a);
    edt_Categoria = campo(a, "edt_Categoria", 11, false);
    edt_DescCategoria = campo(a, "edt_DescCategoria", 0, false);
    btnConsCat = botao(a, "btnConsCat", "?");
    edt_CnpjFab = campo(a, "edt_CnpjFab", 14, false);
    edt_RazaoFab = campo(a, "edt_RazaoFab", 0, false);
    btnConsFab = botao(a, "btnConsFab", "?");
    edt_Ean = campo(a, "edt_Ean", 14);
    cb_Unidade = lista(a, "cb_Unidade", UnidadeCompra, -1);
    edt_Fator = campo(a, "edt_Fator", 10);
    Cb_IntFra = lista(a, "Cb_IntFra", {t("0 Produto Inteiro"), t("1 Produto Fracionado"), t("2 Unitário Balança")}, 0);
    edt_Validade = campo(a, "edt_Validade", 3);
    // Locked to match Cb_IntFra, which starts at entry 0; CbIntFra unlocks it when the user picks
    // entry 1.
    edt_Validade->setReadOnly(true);
    edt_NCM = campo(a, "edt_NCM", 8);
    edt_Desc_NCM = campo(a, "edt_Desc_NCM", 0, false);
    btnConsultaNCM = botao(a, "btnConsultaNCM", "?");
    edt_Cest = campo(a, "edt_Cest", 7);
    edt_Markup = campo(a, "edt_Markup", 6);
    cmb_Origem = lista(a, "cmb_Origem", OrigemDescricao, 0);
    // Starts empty, as do the three identification lists' contents until Transf_DadosProdutos
    // reads them from the database.
    cmb_PerfilFiscal = lista(a, "cmb_PerfilFiscal", {}, -1);
    edt_IdPerfil = campo(a, "edt_IdPerfil", 0, false);
    edt_CstVarejo = campo(a, "edt_CstVarejo", 0, false);
    edt_ICMS = campo(a, "edt_ICMS", 0, false);
    edt_RedBc = campo(a, "edt_RedBc", 0, false);
    edt_Fecp = campo(a, "edt_Fecp", 0, false);
    Ck_Credito = caixa(a, "Ck_Credito", "Permite Crédito ICMS", false);
    // Shown but not clickable: the flag comes from the fiscal profile, not from the user.
    Ck_Credito->setEnabled(false);
    edt_Cfop = campo(a, "edt_Cfop", 4);
    edt_DescCFOP = campo(a, "edt_DescCFOP", 0, false);
    edt_Beneficio = campo(a, "edt_Beneficio", 8);
    edt_DescBenef = campo(a, "edt_DescBenef", 0, false);
    btnBenef = botao(a, "btnBenef", "Consulta Benefícios");
    cmb_CstPisCof = lista(a, "cmb_CstPisCof", CstPisCofinsDescricao, -1);
    edt_NatRec = campo(a, "edt_NatRec", 3);
    edt_DescRec = campo(a, "edt_DescRec", 0, false);
    btnConsultaRec = botao(a, "btnConsultaRec", "?");
    ColorButton1 = botao(a, "ColorButton1", "Grava Produto");
    // no picture is stored by this window
    btc_Imagem = botao(a, "btc_Imagem", "Seleciona Imagem");
    btc_Imagem->hide();

    // The type starts at 0 and has no visible control here, so a similar product (field 41) is
    // what can change it before montaProduto reads it.
    Cb_TipoProduto = lista(a, "Cb_TipoProduto",
                           {t("0 Produto Normal"), t("1 Recarga"), t("2 Medicamento"), t("3 Kit"),
                            t("4 Produto Composto")},
                           0);
    Cmb_CstIpi = lista(a, "Cmb_CstIpi", CstIpiDescricao, 1);
    Cb_ModBc = lista(a, "Cb_ModBc", prefixados(ModBc, false), 3);
    Rd_OrigemProduto = lista(a, "Rd_OrigemProduto", {t("0 Produto de Terceiros"), t("1 Fabricação Própria")}, 0);
    // Only the first 12 entries are offered, so a similar product's position of 12 or more falls
    // outside the list and posicionaSimilar leaves nothing selected.
    cmb_ClassMerc = lista(a, "cmb_ClassMerc", Classificacao.mid(0, 12), 0);
    // hidden: their values are sent by the save and a similar product or the profile may change them
    for (QWidget *w : {static_cast<QWidget *>(Cb_TipoProduto), static_cast<QWidget *>(Cmb_CstIpi),
                       static_cast<QWidget *>(Cb_ModBc), static_cast<QWidget *>(Rd_OrigemProduto),
                       static_cast<QWidget *>(cmb_ClassMerc)})
        w->hide();

    const auto rot = [a](const char *texto) { return janelas::rotulo(t(texto), a); };
    auto *g = new QGridLayout(a);
    // Puts a label at row l and its widget at row l + 1: par(8, 2, ...) fills rows 8 and 9 of
    // column 2. The next pair in that column must therefore start two rows further down.
    const auto par = [&](int l, int c, const char *r, QWidget *w, int span = 1) {
        g->addWidget(rot(r), l, c, 1, span);
        g->addWidget(w, l + 1, c, 1, span);
    };
    // Sets widgets side by side; estica is the index of the one that takes the spare width,
    // counted from 0.
    const auto junto = [](std::initializer_list<QWidget *> ws, int estica) {
        auto *h = new QHBoxLayout;
        int i = 0;
        for (QWidget *w : ws)
            h->addWidget(w, i++ == estica ? 1 : 0);
        // With -1 no widget grows, and an empty stretch at the end keeps them together on the
        // left.
        if (estica < 0)
            h->addStretch(1);
        return h;
    };
    par(0, 0, "Identificação do Produto", Cb_IdentProd);
    par(0, 1, "Identificação da Marca", Cb_Marca);
    par(0, 2, "Identificação da Unidade e Venda", Cb_IdentUnidade);
    g->addWidget(rot("Qtde. na Unidade de Venda"), 0, 3);
    g->addLayout(junto({edt_QtdUnidade, lbl_NaQtde}, 1), 1, 3);
    par(2, 0, "Descrição Complementar do Produto", edt_DescComplementar);
    g->addWidget(btn_GeraDescricao, 3, 1);
    g->addWidget(btnSimilaridades, 3, 2);
    par(4, 0, "Descrição do Produto", edt_DescProd, 2);
    par(4, 2, "Descrição de Gondola", edt_Gondola, 2);
    g->addWidget(rot("Classificação Categoria"), 6, 0, 1, 2);
    g->addLayout(junto({edt_Categoria, edt_DescCategoria, btnConsCat}, 1), 7, 0, 1, 2);
    g->addWidget(rot("Fabricante"), 6, 2, 1, 2);
    g->addLayout(junto({edt_CnpjFab, edt_RazaoFab, btnConsFab}, 1), 7, 2, 1, 2);
    par(8, 0, "Código de Barras (EAN)", edt_Ean);
    g->addWidget(rot("Unidade Compra / Fator Conv."), 8, 1);
    g->addLayout(junto({cb_Unidade, edt_Fator}, 0), 9, 1);
    par(8, 2, "Inteiro ou Fracionado", Cb_IntFra);
    par(8, 3, "Validade em Dias (Balança)", edt_Validade);
    g->addWidget(rot("Código NCM"), 10, 0, 1, 2);
    g->addLayout(junto({edt_NCM, edt_Desc_NCM, btnConsultaNCM}, 1), 11, 0, 1, 2);
    par(10, 2, "Código Cest", edt_Cest);
    par(10, 3, "Markup %", edt_Markup);
    par(12, 0, "Origem", cmb_Origem, 2);
    par(12, 2, "Perfil Fiscal Varejo", cmb_PerfilFiscal, 2);
    g->addWidget(rot("Id / CST / ICMS / Red. BC / FECP"), 14, 0, 1, 2);
    g->addLayout(junto({edt_IdPerfil, edt_CstVarejo, edt_ICMS, edt_RedBc, edt_Fecp}, -1), 15, 0, 1, 2);
    g->addWidget(Ck_Credito, 15, 2);
    g->addWidget(rot("CFOP Varejo"), 16, 0, 1, 2);
    g->addLayout(junto({edt_Cfop, edt_DescCFOP}, 1), 17, 0, 1, 2);
    g->addWidget(rot("Benefício Fiscal"), 16, 2, 1, 2);
    g->addLayout(junto({edt_Beneficio, edt_DescBenef, btnBenef}, 1), 17, 2, 1, 2);
    par(18, 0, "CST Pis/Cofins", cmb_CstPisCof, 2);
    g->addWidget(rot("Nat. da Receita"), 18, 2, 1, 2);
    g->addLayout(junto({edt_NatRec, edt_DescRec, btnConsultaRec}, 1), 19, 2, 1, 2);
    g->addWidget(ColorButton1, 20, 3);
    for (int c = 0; c < 4; ++c)
        g->setColumnStretch(c, 1);
    for (QLineEdit *e : {edt_IdPerfil, edt_CstVarejo, edt_ICMS, edt_RedBc, edt_Fecp, edt_Cfop, edt_NatRec, edt_Beneficio})
        e->setMaximumWidth(90);
    for (QLineEdit *e : {edt_Categoria, edt_CnpjFab, edt_NCM})
        e->setFixedWidth(120);
    for (QPushButton *b : {btnConsCat, btnConsFab, btnConsultaNCM, btnConsultaRec})
        b->setFixedWidth(32);
    resize(1000, 600);
}

void TfrmProdutosIncRed::closeEvent(QCloseEvent *event)
{
    // Each accepted way of closing passes here, the close() after a successful save included, so
    // the connection does not stay open behind a closed window.
    meios().banco.Desconecta();
    TFormBase::closeEvent(event);
}

bool TfrmProdutosIncRed::eventFilter(QObject *watched, QEvent *event)
{
    // The handlers run in addition to the normal processing: the event still goes to the base
    // class, whose result decides whether the key is consumed.
    if (ehEnter(event))
    {
        if (watched == Cb_IdentProd || watched == Cb_Marca || watched == Cb_IdentUnidade)
            IdentKeyEnter(static_cast<QComboBox *>(watched));
        else if (watched == cmb_CstPisCof)
            cmb_CstPisCofKeyPress();
        else if (watched == edt_Ean)
            edt_EanKeyPress();
    }
    return TFormBase::eventFilter(watched, event);
}

void TfrmProdutosIncRed::FormShow()
{
    // Reset on each showing, so a description generated earlier does not open the way to a save.
    public_GerouDescricao = false;
    Transf_DadosProdutos();
}

void TfrmProdutosIncRed::Transf_DadosProdutos()
{
    // Cleared before the read, so that when it fails the window shows empty lists rather than
    // outdated entries.
    for (QComboBox *c : {Cb_IdentProd, Cb_Marca, Cb_IdentUnidade, cmb_PerfilFiscal})
        c->clear();
    Listas l;
    if (!leListasInclusao(meios().banco, l))
        return;
    Cb_IdentProd->addItems(itensCodigo(l.retNomeProdutos));
    Cb_Marca->addItems(itensCodigo(l.retMarcas));
    Cb_IdentUnidade->addItems(itensUnidades(l.retUnidades));
    preenchePerfis(cmb_PerfilFiscal, l.retPerfilFiscal);
    // Qt selects the first entry when items are added to an empty list. Without this reset, a
    // product, brand and unit nobody chose would go into the description, and the "no product"
    // check in validacoes would not catch it.
    for (QComboBox *c : {Cb_IdentProd, Cb_Marca, Cb_IdentUnidade})
        c->setCurrentIndex(-1);
}

void TfrmProdutosIncRed::CbIntFra()
{
    // Only entry 1 opens the shelf life; entries 0 and 2 lock it and erase the days already typed.
    const bool fracionado = Cb_IntFra->currentIndex() == 1;
    edt_Validade->setReadOnly(!fracionado);
    if (!fracionado)
        edt_Validade->clear();
}

void TfrmProdutosIncRed::aplicaPerfilFiscal()
{
    // The qualified name is needed, since this method hides the namespace's function of the same
    // name. de() leaves null the fields of the full fiscal page, such as edt_IPI and edt_Mva,
    // which this window does not have.
    inclusao::aplicaPerfilFiscal(CamposPerfil::de(this));
}

// ---- description, family and similar product

void TfrmProdutosIncRed::btn_GeraDescricaoClick()
{
    // The first true keeps the place of an empty quantity, the second replaces the gondola text
    // each time with the first 40 characters. The focus moves on only after success; on a refusal
    // geraNaInclusao has already put it on the field to correct.
    if (geraNaInclusao(this, true, true))
        btnConsCat->setFocus();
}

// Loads a similar product over the fields, either offered after a description was generated
// (oferta) or looked up by the user. Without a product record the remaining answers, descriptions
// and profile, are still applied.
void TfrmProdutosIncRed::aplicaSimilar(const Similar &s, bool oferta)
{
    if (!aceitaOferta(*this, s, oferta, btnSimilaridades))
        return;
    const QStringList f = registroSimilar(s.retProduto);
    if (!f.isEmpty())
    {
        // Checked before the first field is written, so a bad record changes nothing. These are
        // the fields aplicaSimilarComum converts straight to list positions: "3" or an empty field
        // passes, "3x" rejects the whole answer.
        if (!posicoesInteiras(f, {14, 41, 42, 53, 55}))
            return similarInvalido(*this);
        const auto c = [&f](int n) { return campoSimilar(f, n); };
        aplicaSimilarComum(this, f);
        // The list was just set by code, so the shelf life has to be locked or opened here to
        // match it.
        CbIntFra();
        // A first value only: the profile applied at the end of this method may replace it.
        edt_Fecp->setText(TFuncGerais::So_Numerosv(c(23)));
        edt_Cest->setText(c(54));
        edt_DescProd->setText(c(62));
        // The complement is sought only when product, brand and unit were all found in this
        // window's lists; otherwise, or when no unit abbreviation occurs in the description, the
        // field keeps its text.
        if (Cb_IdentProd->currentIndex() >= 0 && Cb_Marca->currentIndex() >= 0 && Cb_IdentUnidade->currentIndex() >= 0)
            if (const QString comp = complementoSimilar(c(62), itensDaLista(Cb_IdentUnidade)); !comp.isEmpty())
                edt_DescComplementar->setText(comp);
        // another product's description and lists: the save needs a description generated from them
        if (!oferta)
            public_GerouDescricao = false;
    }
    // Must follow aplicaSimilarComum: a benefit in the separate answer replaces the one taken from
    // field 11 of the record.
    aplicaDescricoesSimilar(this, s);
    // Applied last so that the profile's rates win over those of the product record, the FECP
    // among them.
    if (const QStringList r = ultimoRegistro(s.retPerfil_Fiscal); !r.isEmpty())
        aplicaPerfilSimilar(this, r);
}

// ---- field checks

void TfrmProdutosIncRed::edt_EanKeyPress()
{
    // Padded before the check so that dvConfere and the look-up both see the 14-digit form; a
    // 13-digit code gains one leading zero.
    edt_Ean->setText(TFuncGerais::completaZerosEsquerda(edt_Ean->text().trimmed(), 14));
    if (!codigos::dvConfere(edt_Ean->text()))
    {
        Mensagem(t("Dígito Verificador Inválido"), t("Verificação EAN"));
        edt_Ean->setFocus();
        return;
    }
    // The answer comes as text, and exactly this one means the barcode is free. Anything else is
    // shown to the user as it stands, so a change to this wording must be made on both sides.
    const QString r = codigos::consultaEan(m_faces.leituras, meios().erros, edt_Ean->text());
    if (r != t("EAN Não Encontrado"))
    {
        Mensagem(r, t("Consulta EAN"));
        if (edt_Ean->isEnabled())
            edt_Ean->setFocus();
    }
}

void TfrmProdutosIncRed::cmb_CstPisCofKeyPress()
{
    // For these four CSTs the nature of revenue is emptied and the focus jumps to the save button;
    // with any other CST Enter leaves the fields alone.
    if (!QStringList{"00", "01", "03", "99"}.contains(fiscais->cstPisCofins()))
        return;
    edt_NatRec->clear();
    edt_DescRec->clear();
    ColorButton1->setFocus();
}

// ---- validation and save

bool TfrmProdutosIncRed::falha(const char *msg, const char *titulo, QWidget *foco)
{
    // A null title gives an empty one, as the markup check uses it. The result is false in every
    // case, so a check can report and refuse in a single return.
    Mensagem(t(msg), titulo ? t(titulo) : QString());
    if (foco)
    {
        // A read-only field is opened first, otherwise the user would be sent to a field that
        // cannot be corrected.
        if (auto *e = qobject_cast<QLineEdit *>(foco))
            e->setReadOnly(false);
        foco->setFocus();
    }
    return false;
}

// Stops at the first failed check, with its message shown and the focus set, and returns true when
// the product may be saved. It also changes fields, such as padding the barcode, so it has to run
// before montaProduto reads them.
bool TfrmProdutosIncRed::validacoes()
{
    const auto positivo = [](const QLineEdit *e) {
        // Text that yields no amount counts as zero and is therefore refused like a zero.
        return br::parseMoney(TFuncGerais::So_Numerosv(e->text())).value_or(Money()) > Money();
    };
    const char *descricao = "Validações Descrição", *produto = "Validações Produto";
    if (edt_DescProd->text().trimmed().size() < 3)
        return falha("Gere a Descrição do Produto", descricao, btn_GeraDescricao);
    if (Cb_IdentProd->currentIndex() < 0)
        return falha("Identifique o Produto", descricao, Cb_IdentProd);
    // The answer is the reason for the refusal, empty when the description is accepted. The focus
    // goes to the complement because that is the part the user types freely.
    if (const QString r = catalog::recusaDescricao(edt_DescProd->text()); !r.isEmpty())
    {
        Mensagem(r, t(descricao));
        edt_DescComplementar->setFocus();
        return false;
    }
    // one page: the check's page is not shown
    const Falha falhaNaPagina = [this](const char *msg, const char *titulo, int, QWidget *foco) {
        return falha(msg, titulo, foco);
    };
    // The || stops at the first failure, so the unit is not checked, and no second message
    // appears, once the identification was refused.
    if (!verificaIdentificacao(this, nullptr, nullptr, falhaNaPagina) || !verificaUnidade(this, falhaNaPagina))
        return false;
    if (!positivo(edt_Markup))
        return falha("Informe o Markup, por Favor", nullptr, edt_Markup);
    ajustaValidade(this);
    // The code alone is not enough: its description must be there too, which tells a code that was
    // looked up from one that was merely typed.
    const bool ncm = edt_NCM->text().trimmed().size() >= 8 && edt_Desc_NCM->text().trimmed().size() >= 3;
    if (!verificaFiscal(this, ncm, falhaNaPagina))
        return false;
    if (edt_CstVarejo->text().trimmed() == u"60")
    {
        // a substituted product without its CEST is not saved
        if (edt_Cest->text().trimmed().isEmpty())
            return falha("CST 60 é Obrigatório o Cest", produto, edt_Cest);
        // A warning only: the save goes on with the CFOP the user chose.
        if (edt_Cfop->text().trimmed() != u"5405")
            Mensagem(t("Para CST 60 use Cfop 5405"), t(produto));
    }
    // the barcode sent must be a valid one that no product holds yet
    if (!TFuncGerais::So_NumerosT(edt_Ean->text()).remove(u'0').isEmpty())
    {
        // sent as the barcode table holds it, 14 digits
        edt_Ean->setText(TFuncGerais::completaZerosEsquerda(edt_Ean->text().trimmed(), 14));
        // Repeats the check made on Enter, since the user can leave the field without pressing it.
        // An empty barcode or one made only of zeros never gets here and is accepted.
        if (!codigos::dvConfere(edt_Ean->text()))
            return falha("Dígito Verificador Inválido", "Verificação EAN", edt_Ean);
        // The padded code is looked up, so a shorter typing of a barcode already registered is
        // compared in the same 14-digit form.
        const QString r = codigos::consultaEan(m_faces.leituras, meios().erros, edt_Ean->text());
        if (r != t("EAN Não Encontrado"))
        {
            Mensagem(r, t("Consulta EAN"));
            edt_Ean->setFocus();
            return false;
        }
    }
    return true;
}

// Fills the arguments in layers: fixed values first, then montaProdutoComum, then the values
// particular to this window. A later assignment to the same argument wins, so the order of the
// layers matters.
ProdutoNovo TfrmProdutosIncRed::montaProduto()
{
    ProdutoNovo p;
    const QString zero = QStringLiteral("0"), um = QStringLiteral("1"), branco = QStringLiteral(" ");
    using A = ArgProduto;
    // Numeric arguments that get a neutral zero at first; the group after it gets a single blank
    // instead, not an empty text.
    for (A a : {A::sazonalp, A::vendafidelp, A::vendapadraop, A::confirmaprecop, A::medcontroladop,
                A::solicitavendedorp, A::tipocomissaop, A::comissaop, A::multiplicacaop, A::permitedescontop,
                A::minimop, A::icmforap, A::modbcstp, A::icmsp, A::redicmsp, A::icmsstp, A::redstp, A::mvap,
                A::mvaforap, A::ipip, A::exportaecomp, A::tipoexportacaop, A::vendapromoecomp, A::pesobrutoP,
                A::alturaP, A::larguraP, A::comprimentoP, A::pesoliqP, A::perdaganhoP})
        p[a] = zero;
    for (A a : {A::grupofamiliap, A::sazoinip, A::sazofimp, A::fimfidelizadop, A::registromsp, A::mensagemp,
                A::inipromoecomp, A::fimpromoecomp, A::cst3090P})
        p[a] = branco;
    // Placed after the defaults so that whatever it takes from the fields replaces them.
    montaProdutoComum(this, p);
    // Sent with two decimals and a point: "1,5" becomes "1.50", and a quantity that cannot be read
    // becomes "0.00".
    p[A::qtdunidadep] = br::formatFloat(QStringLiteral("0.00"),
                                        br::parseMoney(TFuncGerais::So_Numerosv(edt_QtdUnidade->text().trimmed()))
                                            .value_or(Money()))
                            .replace(u',', u'.');
    p[A::impgondolap] = um;
    p[A::controlaestoqp] = um;
    p[A::temporeposicaop] = QStringLiteral("10");
    // An empty FECP is sent as "0" instead of going through decimal.
    p[A::fecpp] = edt_Fecp->text().isEmpty() ? zero : decimal(edt_Fecp->text());
    p[A::tipocargap] = um;
    const int tipo = Cb_TipoProduto->currentIndex();
    // Only a kit or a composite product sends its list index as the level; any other type sends
    // "1", so a normal product, index 0, becomes "1" and not "0".
    p[A::nivelp] = tipo == catalog::codigos::TipoKit || tipo == catalog::codigos::TipoComposto ? QString::number(tipo) : um;
    p[A::tipoperdaP] = QStringLiteral("2");
    p[A::tempoprodP] = QStringLiteral("00:00:00");
    // Takes the field as validacoes left it, already padded to 14 digits when a barcode was given.
    p.eans = pacoteEanUnico(edt_Ean->text());
    p.lojas =
        pacoteLojas(sessao().lojasRede, sessao().qtLojas, zero, sessao().nomeUsuario, relogio::hoje(), relogio::hora());
    return p;
}

// Saves in a fixed order: description generated, user's confirmation, connection, checks, write.
// Each refusal returns with the window open and the typed fields in place, so the user can correct
// them and press again.
void TfrmProdutosIncRed::ColorButton1Click()
{
    if (!public_GerouDescricao)
    {
        Mensagem(t("Pressione ENTER p/Gerar Descrição"), t("Descrição"));
        btn_GeraDescricao->setFocus();
        return;
    }
    if (!Confirma(t("Confirma Gravação ?")))
        return;
    // Comes before the checks and the write; gravaProduto below works on the connection of
    // meios().banco.
    janelas::conecta(this);
    if (!validacoes())
        return;
    const Gravacao g = gravaProduto(meios().banco.conexao(), montaProduto(), {}, false, {});
    // A failed write returns before close(), so nothing typed is lost.
    if (!g.ok())
        return avisaFalhaGravacao(g.erro.trimmed(), t("Erro Gravando Tabela "), t("Inclusão Produtos"));
    // Reached only after a successful write; close() then leads to closeEvent, which drops the
    // connection.
    avisaIncluido();
    close();
}
