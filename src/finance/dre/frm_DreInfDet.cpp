/*
 * Dialog that collects one detail line for a DRE layout, in one of three modes held in pTipoTela:
 * category, system variable or formula term. The owner's data is set at construction, and FormShow
 * then uses the mode to show the right fields and refill the one combo that all modes share. Grava
 * validates the input for the mode, fills the answer fields and accepts, after which the caller
 * reads them. In category mode a code can be typed or picked from a look-up window, and both ways
 * pass the same level check.
 */
#include "finance/dre/frm_DreInfDet.h"

#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/dre/LayoutsDre.h"
#include "finance/dre/dados/PlanoSql.h"
#include "platform/ui/Dialogs.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/despesas/frm_ConsRec.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using janelas::rotulo;

namespace
{
const QString TituloCategoria = QStringLiteral("Categoria Financeira");
const QString TituloFormula = QStringLiteral("Fórmula");
const QString LocalCategoria = QStringLiteral("Erro Select frm_DreInfDet, Despesas/Receitas");
} // namespace

// Position is the link to itensVariaveis: the combo index of a caption selects the code at the
// same index here. Adding, removing or moving an entry must be done in both lists.
const QStringList &TfrmDreInfDet::codigosVariaveis()
{
    static const QStringList c = {QStringLiteral("VENDAS"), QStringLiteral("ESTO_INI"), QStringLiteral("ESTO_FIM"),
                                  QStringLiteral("CMV"),    QStringLiteral("DEV_VEND"), QStringLiteral("DEV_FORN")};
    return c;
}

// Each caption starts with one digit and a blank, which btcGravaClick cuts off as exactly two
// characters. A two-digit number would leave a blank in front of the stored caption.
const QStringList &TfrmDreInfDet::itensVariaveis()
{
    static const QStringList i = {QStringLiteral("0 Vendas"),
                                  QStringLiteral("1 Estoque Inicial"),
                                  QStringLiteral("2 Estoque Final"),
                                  QStringLiteral("3 CMV Adm"),
                                  QStringLiteral("4 Devolução de Vendas"),
                                  QStringLiteral("5 Devolução a Fornecedores")};
    return i;
}

TfrmDreInfDet::TfrmDreInfDet(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(edtDespesa, &TfrmDreInfDet::edtDespesaKeyPress);
    // Despite its name, edtDespesaKeyUp is hooked to the key-down event.
    OnKeyDown(edtDespesa, &TfrmDreInfDet::edtDespesaKeyUp);
    connect(Cb_Variavel, &QComboBox::currentIndexChanged, this, &TfrmDreInfDet::Cb_VariavelChange);
    connect(btcConsDesp, &QToolButton::clicked, this, &TfrmDreInfDet::btcConsDespClick);
    connect(btcGrava, &QPushButton::clicked, this, &TfrmDreInfDet::btcGravaClick);
    connect(btcAbandona, &QPushButton::clicked, this, &TfrmDreInfDet::btcAbandonaClick);
}

// Delegates first so that the widgets exist before they are filled. The mode must be set here,
// ahead of showing the dialog, because FormShow picks fields and items by it.
TfrmDreInfDet::TfrmDreInfDet(const DonoDetalhe &dono, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmDreInfDet(parent, m)
{
    edtCodigo->setText(dono.codigo);
    edtTipo->setText(dono.tipo);
    lblTituloSub->setText(dono.tituloSub);
    pTipoTela = dono.tela;
    edtTitulo->setText(dono.titulo);
    Cb_Formula->addItems(dono.formulas);
    // Filling an empty combo selects its first entry. Going back to -1 forces a deliberate choice,
    // which btcGravaClick checks for.
    Cb_Formula->setCurrentIndex(-1);
}

void TfrmDreInfDet::setupUi()
{
    setObjectName(QStringLiteral("frmDreInfDet"));
    setWindowTitle(QStringLiteral("Informa Categorias Financeiras, Variáveis ou Fórmulas"));
    // cabecalhoDialogo supplies edtCodigo and edtTipo; the delegating constructor writes to both,
    // so this call must stay ahead of that.
    QHBoxLayout *cabeca = dre::cabecalhoDialogo(this, edtCodigo, edtTipo, 170);
    edtTitulo = new QLineEdit(this);
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setEnabled(false);
    edtTitulo->setMinimumWidth(420);
    lblTituloSub = rotulo(QStringLiteral("Título"), this);
    Cb_Variavel = new QComboBox(this);
    Cb_Variavel->setObjectName(QStringLiteral("Cb_Variavel"));
    Cb_Variavel->setMinimumWidth(230);
    lbl_VarDespRec = rotulo(QStringLiteral("Variável"), this);
    btcConsDesp = janelas::botao(QStringLiteral("btcConsDesp"), QStringLiteral("..."),
                                 QStringLiteral("Consulta Despesas/Receitas (F2)"), this);
    btcConsDesp->setFixedWidth(32);
    lblConsulta = rotulo(QStringLiteral("Consulta"), this);
    lblRecDesp = rotulo(QStringLiteral("Rec./Desp."), this);
    edtDespesa = new QLineEdit(this);
    edtDespesa->setObjectName(QStringLiteral("edtDespesa"));
    setMaxLength(edtDespesa, 8);
    edtDespesa->setFixedWidth(90);
    edtDescDesp = new QLineEdit(this);
    edtDescDesp->setObjectName(QStringLiteral("edtDescDesp"));
    setMaxLength(edtDescDesp, 50);
    edtDescDesp->setEnabled(false);
    Cb_Formula = new QComboBox(this);
    Cb_Formula->setObjectName(QStringLiteral("Cb_Formula"));
    Cb_Formula->setMinimumWidth(320);
    lblFormula = rotulo(QStringLiteral("Título/Sub"), this);
    lblNota = new QLabel(QStringLiteral("Em fórmulas apenas Títulos são permitidos para campo resultado"), this);
    btcGrava = new QPushButton(QStringLiteral("Grava"), this);
    btcGrava->setObjectName(QStringLiteral("btcGrava"));
    btcAbandona = new QPushButton(QStringLiteral("Abandona"), this);
    btcAbandona->setObjectName(QStringLiteral("btcAbandona"));

    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Código"), this), 0, 0);
    g->addLayout(cabeca, 0, 1);
    g->addWidget(lblTituloSub, 1, 0);
    g->addWidget(edtTitulo, 1, 1);
    g->addWidget(lbl_VarDespRec, 2, 0);
    g->addWidget(Cb_Variavel, 2, 1, Qt::AlignLeft);
    auto *cat = new QHBoxLayout;
    cat->addWidget(lblConsulta);
    cat->addWidget(btcConsDesp);
    cat->addWidget(edtDespesa);
    cat->addWidget(edtDescDesp, 1);
    g->addWidget(lblRecDesp, 3, 0);
    g->addLayout(cat, 3, 1);
    g->addWidget(lblFormula, 4, 0);
    g->addWidget(Cb_Formula, 4, 1, Qt::AlignLeft);
    g->addWidget(lblNota, 5, 1);
    auto *b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btcGrava);
    b->addWidget(btcAbandona);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(b);
}

// Runs when the dialog is shown, at the start of each Grava and on a confirmed abandon, so an
// answer from an earlier attempt cannot survive a later check that fails.
void TfrmDreInfDet::limpaRespostas()
{
    pTituloFormula.clear();
    pOperador.clear();
    pCodDespRec.clear();
    pTipoDescRec.clear();
    pDescDespRec.clear();
    pVariavel.clear();
}

// Sets the dialog up for its mode. The mode must already be known: with any value other than C, V
// or F the combo stays empty and both optional groups are hidden.
void TfrmDreInfDet::FormShow()
{
    limpaRespostas();
    pVetVar = codigosVariaveis();
    pVetVar << QString() << QString();
    Cb_Variavel->clear();
    const bool categoria = pTipoTela == u"C";
    const bool formula = pTipoTela == u"F";
    for (QWidget *w : std::initializer_list<QWidget *>{btcConsDesp, lblConsulta, lblRecDesp, edtDespesa, edtDescDesp})
        w->setVisible(categoria);
    for (QWidget *w : std::initializer_list<QWidget *>{lblNota, Cb_Formula, lblFormula})
        w->setVisible(formula);
    if (pTipoTela == u"V")
    {
        Cb_Variavel->addItems(itensVariaveis());
        lbl_VarDespRec->setText(QStringLiteral("Variável"));
    }
    else if (categoria)
    {
        Cb_Variavel->addItems({QStringLiteral("0 Insere Despesa"), QStringLiteral("1 Insere Receita")});
        // The label has to be set after the items. Adding them selects item 0, which fires
        // Cb_VariavelChange and turns the label into "Despesa"; this line puts the neutral text
        // back.
        lbl_VarDespRec->setText(QStringLiteral("Desp/Receita"));
    }
    else if (formula)
    {
        Cb_Variavel->addItems({QStringLiteral("+ Soma"), QStringLiteral("-  Subtrai")});
        lbl_VarDespRec->setText(QStringLiteral("Fórmula"));
    }
    // No operator, variable or chart is preselected. The change to -1 also fires
    // Cb_VariavelChange, which ignores it and so keeps the neutral label.
    Cb_Variavel->setCurrentIndex(-1);
}

// Keeps the label in step with the chosen chart in category mode. A code already typed is left
// alone when the chart changes; confereCodigo looks it up again in the current chart at Grava.
void TfrmDreInfDet::Cb_VariavelChange()
{
    if (pTipoTela == u"C" && Cb_Variavel->currentIndex() >= 0)
        lbl_VarDespRec->setText(Cb_Variavel->currentIndex() == 1 ? QStringLiteral("Receita")
                                                                 : QStringLiteral("Despesa"));
}

// The last two of the eight digits hold the third level, and 00 there means a group or subgroup.
// So 01020300 is refused and 01020304 passes. Text too short to reach those positions, or empty,
// also passes, so callers must check length or existence themselves.
bool TfrmDreInfDet::recusaNivel()
{
    if (edtDespesa->text().mid(6, 2) != u"00")
        return false;
    edtDespesa->clear();
    edtDescDesp->clear();
    Mensagem(QStringLiteral("Escolha Despesa/Receita de Terceiro Nível"), TituloCategoria);
    return true;
}

// Returns true only if a chart is chosen, the code exists in it and it is a third-level code; the
// description field is filled on the way. An unknown or upper-level code empties both fields,
// while a failed read leaves them as typed so the user can try again.
bool TfrmDreInfDet::confereCodigo()
{
    if (Cb_Variavel->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha Despesa ou Receita"), TituloCategoria);
        Cb_Variavel->setFocus();
        return false;
    }
    const bool receita = Cb_Variavel->currentIndex() == 1;
    const QString codigo = edtDespesa->text();
    // The optional keeps a code that is not in the chart apart from one whose description is
    // merely empty.
    std::optional<QString> descricao;
    const bool ok =
        janelas::passoBanco(this, {.local = LocalCategoria},
                            [&]
                            {
                                janelas::conecta(this);
                                auto &c = meios().banco.conexao();
                                descricao =
                                    (receita ? finance::dre::receitas(c) : finance::dre::despesas(c)).descricao(codigo);
                            });
    if (!ok)
        return false;
    if (!descricao)
    {
        Mensagem(receita ? QStringLiteral("Receita não Cadastrada") : QStringLiteral("Despesa não Cadastrada"),
                 receita ? QStringLiteral("Receitas") : QStringLiteral("Despesas"));
        edtDespesa->clear();
        edtDescDesp->clear();
        return false;
    }
    edtDescDesp->setText(*descricao);
    // a group or subgroup typed by hand is refused as the look-up refuses it
    return !recusaNivel();
}

void TfrmDreInfDet::edtDespesaKeyPress(QObject *, QChar &Key)
{
    // Only Enter (character 13) starts the look-up. The result can be dropped because
    // confereCodigo shows its own messages.
    if (Key != QChar(13))
        return;
    confereCodigo();
}

void TfrmDreInfDet::edtDespesaKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btcConsDespClick();
}

// Also reached through F2. The combo decides which chart window opens, so a chart must be chosen
// first.
void TfrmDreInfDet::btcConsDespClick()
{
    if (Cb_Variavel->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha Despesa ou Receita"), TituloCategoria);
        Cb_Variavel->setFocus();
        return;
    }
    std::optional<ContaConsultada> conta;
    if (Cb_Variavel->currentIndex() == 1)
        conta = consulta::abre<TfrmConsRec>(this, meios());
    else
        conta = consulta::abre<TfrmConsDesp>(this, meios());
    // If nothing was picked, the fields keep their content, and the level check below then judges
    // the code that was already there.
    if (conta)
    {
        edtDespesa->setText(conta->categoria);
        edtDescDesp->setText(conta->descricao);
    }
    if (!recusaNivel())
        edtDespesa->setFocus();
}

// In each mode the answers are written only after every check has passed, right before accept. A
// failed check returns with the dialog open and the answers empty.
void TfrmDreInfDet::btcGravaClick()
{
    limpaRespostas();
    const int item = Cb_Variavel->currentIndex();
    if (pTipoTela == u"V")
    {
        if (item < 0)
        {
            Mensagem(QStringLiteral("Defina o Item da Fórmula a ser Utilizado"), TituloFormula);
            Cb_Variavel->setFocus();
            return;
        }
        // Code and caption are joined by index: item 3, "3 CMV Adm", gives "|CMV|CMV Adm|".
        pVariavel = u'|' + pVetVar.value(item) + u'|' + Cb_Variavel->itemText(item).mid(2) + u'|';
        accept();
        return;
    }
    if (pTipoTela == u"C")
    {
        if (item < 0)
        {
            Mensagem(QStringLiteral("Defina se é Receita ou Despesa"), TituloCategoria);
            return;
        }
        // Runs ahead of the database look-up, so an incomplete code costs no query. It also
        // catches the short texts that recusaNivel lets through.
        if (edtDespesa->text().trimmed().size() < 8)
        {
            Mensagem(QStringLiteral("Escolha a Conta de Despesa/Receita"), TituloCategoria);
            edtDespesa->setFocus();
            return;
        }
        // a code typed without Enter is checked here, so no unknown or upper-level code is related
        if (!confereCodigo())
            return;
        pTipoDescRec = item == 1 ? QStringLiteral("R") : QStringLiteral("D");
        pCodDespRec = edtDespesa->text();
        // Read after confereCodigo, which has just refreshed this field from the chart, so code
        // and description belong together.
        pDescDespRec = edtDescDesp->text();
        accept();
        return;
    }
    if (pTipoTela == u"F")
    {
        if (item < 0)
        {
            Mensagem(QStringLiteral("Defina um Operador"), TituloFormula);
            return;
        }
        if (Cb_Formula->currentIndex() < 0)
        {
            Mensagem(QStringLiteral("Defina o Operando"), TituloFormula);
            return;
        }
        pTituloFormula = Cb_Formula->currentText();
        // The first character of the item is the operator itself: "+ Soma" gives "+" and "-
        // Subtrai" gives "-", whatever the spacing after it.
        pOperador = Cb_Variavel->itemText(item).left(1);
        accept();
    }
}

void TfrmDreInfDet::btcAbandonaClick()
{
    edtTitulo->clear();
    if (Confirma(QStringLiteral("Deseja Abandonar ?")))
        limpaRespostas();
    reject();
}

void TfrmDreInfDet::closeEvent(QCloseEvent *event)
{
    // The shared query is released before the base class handles the close.
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
