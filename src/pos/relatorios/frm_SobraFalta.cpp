/*
 * Maintains the single set of parameters for cash surplus and shortage: a current account, a
 * revenue category and an expense category, each code with the name its register gives where there
 * is one. FormShow() loads the stored values and the fields stay locked until btnEditarClick() is
 * confirmed. Enter checks a code through edtBancoKeyPress(), and F2 or a button opens a picker.
 * btnSalvarClick() runs the same check on the five codes, writes them and locks the fields again.
 * Loading and saving both rely on the order given by parametros().
 */
#include "pos/relatorios/frm_SobraFalta.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/Dialogs.h"
#include "pos/Comum.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "registries/despesas/frm_ConsRec.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

using pos::relatorios::sobrafalta::Cadastro;
namespace sobrafalta = pos::relatorios::sobrafalta;

namespace
{
const QString TituloBancoSobraFalta = QStringLiteral("Banco de Dados");

// A limit of zero or less leaves the length free.
QLineEdit *edit(QWidget *pai, int limite, bool numeros)
{
    auto *e = new QLineEdit(pai);
    if (limite > 0)
        TFormBase::setMaxLength(e, limite);
    if (numeros)
        TFormBase::setNumbersOnly(e);
    return e;
}
QLineEdit *nome(QWidget *pai)
{
    auto *e = new QLineEdit(pai);
    e->setReadOnly(true);
    // The name fields take no focus, so Tab passes over them and their text comes from lookups,
    // pickers or the stored row.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}
} // namespace

TfrmSobraFalta::TfrmSobraFalta(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setObjectName(QStringLiteral("frmSobraFalta"));
    setupUi();
    FormCreate();
    for (QLineEdit *e : {edtBanco, edtAgencia, edtConta, edtDespesa, edtDespesa2})
    {
        OnKeyPress(e,
                   [this, e](QObject *s, QChar &k)
                   {
                       // The result of the check can be dropped here, since edtBancoKeyPress()
                       // itself tells a refusal and empties the field.
                       if (k == QChar(13))
                       {
                           edtBancoKeyPress(e);
                           return;
                       }
                       // The category codes are left out of the digit filter, in line with
                       // setupUi(), which creates them without the numbers-only setting.
                       if (e == edtBanco || e == edtAgencia || e == edtConta)
                           SoNumeros(s, k);
                   });
        OnKeyDown(e,
                  [this, e](QObject *s, int &k, Qt::KeyboardModifiers m)
                  {
                      if (k == Qt::Key_F2)
                      {
                          // The key is zeroed as used up, and the return keeps it from keydown(),
                          // which gets the other keys.
                          k = 0;
                          if (e == edtDespesa)
                              btnConsDespClick();
                          else if (e == edtDespesa2)
                              btnConsDesp2Click();
                          else
                              btnConsultaClick();
                          return;
                      }
                      keydown(s, k, m);
                  });
    }
    connect(btnEditar, &QPushButton::clicked, this, [this] { btnEditarClick(); });
    connect(btnSalvar, &QPushButton::clicked, this, [this] { btnSalvarClick(); });
    connect(btnConsulta, &QPushButton::clicked, this, [this] { btnConsultaClick(); });
    connect(btnConsDesp, &QPushButton::clicked, this, [this] { btnConsDespClick(); });
    connect(btnConsDesp2, &QPushButton::clicked, this, [this] { btnConsDesp2Click(); });
    // The window starts locked; only the confirmed "Alterar" opens the fields.
    habilita(false);
}

TfrmSobraFalta::~TfrmSobraFalta() = default;

void TfrmSobraFalta::setupUi()
{
    setWindowTitle(QStringLiteral("Parametriza Sobra / Falta de Caixa"));
    // The limits 4, 5 and 11 are the widths to which edtBancoKeyPress() pads these codes, so the
    // two places must change together.
    edtBanco = edit(this, 4, true);
    edtAgencia = edit(this, 5, true);
    edtConta = edit(this, 11, true);
    edtDespesa = edit(this, 8, false);
    edtDespesa2 = edit(this, 8, false);
    edtNomeBanco = nome(this);
    edtNomeAgencia = nome(this);
    edtDescDesp = nome(this);
    edtDescDesp2 = nome(this);
    edtBanco->setFixedWidth(60);
    edtAgencia->setFixedWidth(70);
    edtConta->setFixedWidth(120);
    edtDespesa->setFixedWidth(90);
    edtDespesa2->setFixedWidth(90);
    btnEditar = new QPushButton(QStringLiteral("Alterar"), this);
    btnSalvar = new QPushButton(QStringLiteral("Gravar"), this);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsDesp = new QPushButton(QStringLiteral("Consulta"), this);
    btnConsDesp2 = new QPushButton(QStringLiteral("Consulta"), this);

    auto *conta = new QGroupBox(QStringLiteral("Conta Corrente"), this);
    auto *g = new QGridLayout(conta);
    g->addWidget(new QLabel(QStringLiteral("Banco"), this), 0, 0);
    g->addWidget(edtBanco, 0, 1);
    g->addWidget(edtNomeBanco, 0, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Agência"), this), 1, 0);
    g->addWidget(edtAgencia, 1, 1);
    g->addWidget(edtNomeAgencia, 1, 2, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Conta"), this), 2, 0);
    g->addWidget(edtConta, 2, 1, 1, 2);
    g->addWidget(btnConsulta, 2, 3, Qt::AlignRight);
    g->addWidget(new QLabel(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), this), 3, 0, 1, 4);
    g->setColumnStretch(2, 1);

    // Builds one category box; the description gets the stretch and takes the width left by the
    // code and the button.
    const auto categoria = [this](const QString &titulo, const QString &rotulo, QLineEdit *cod, QLineEdit *desc,
                                  QPushButton *botao)
    {
        auto *box = new QGroupBox(titulo, this);
        auto *h = new QHBoxLayout(box);
        h->addWidget(new QLabel(rotulo, this));
        h->addWidget(cod);
        h->addWidget(botao);
        h->addWidget(desc, 1);
        return box;
    };
    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnEditar);
    botoes->addWidget(btnSalvar);
    auto *raiz = new QVBoxLayout(this);
    raiz->addWidget(conta);
    // In spite of its name, edtDespesa holds the revenue code used for a surplus; the expense code
    // for a shortage is in edtDespesa2.
    raiz->addWidget(categoria(QStringLiteral("Parametriza Sobra de Caixa"), QStringLiteral("Receita"), edtDespesa,
                              edtDescDesp, btnConsDesp));
    raiz->addWidget(categoria(QStringLiteral("Parametriza Falta de Caixa"), QStringLiteral("Despesa"), edtDespesa2,
                              edtDescDesp2, btnConsDesp2));
    raiz->addStretch();
    raiz->addLayout(botoes);
    resize(620, 360);
}

// btnEditar and btnSalvar are not in the list, so they stay enabled in both states.
void TfrmSobraFalta::habilita(bool sim)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtBanco, edtAgencia, edtConta, edtDespesa, edtDespesa2,
                                                       btnConsulta, btnConsDesp, btnConsDesp2})
        w->setEnabled(sim);
}

void TfrmSobraFalta::closeEvent(QCloseEvent *event)
{
    pos::fechaJanela(this, meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmSobraFalta::FormShow()
{
    janelas::passoBanco(this, {.local = QStringLiteral("Erro Select, BaixaContasInd")},
                        [&]
                        {
                            if (!janelas::conecta(this))
                                return;
                            const auto valores = sobrafalta::le(meios().banco.conexao());
                            // without row 8 the fields stay empty
                            if (!valores)
                                return;
                            // Values and fields are paired by position alone, so the order read by
                            // sobrafalta::le must be that of parametros().
                            const auto campos = parametros();
                            for (qsizetype i = 0; i < campos.size(); ++i)
                                campos[i]->setText(valores->value(i).trimmed());
                        });
}

// This order is a contract with sobrafalta::le and sobrafalta::grava: account codes, bank and
// branch names, then both category codes and both descriptions. Moving an entry here alone would
// load and save values under the wrong field.
QList<QLineEdit *> TfrmSobraFalta::parametros() const
{
    return {edtBanco,   edtAgencia,  edtConta,    edtNomeBanco, edtNomeAgencia,
            edtDespesa, edtDespesa2, edtDescDesp, edtDescDesp2};
}

void TfrmSobraFalta::btnEditarClick()
{
    if (!Confirma(QStringLiteral("Deseja Alterar ?")))
        return;
    habilita(true);
    edtBanco->setFocus();
}

std::optional<QString> TfrmSobraFalta::busca(Cadastro c, const QList<std::pair<QString, QString>> &binds)
{
    // The result stays empty when the connection or the query fails, so the caller handles that
    // like a code that is not registered.
    std::optional<QString> r;
    janelas::passoBanco(this, {.local = QStringLiteral("Erro Select, BaixaContasInd")},
                        [&]
                        {
                            if (!janelas::conecta(this))
                                return;
                            r = sobrafalta::busca(meios().banco.conexao(), c, binds);
                        });
    return r;
}

// Checks one code against its register and returns true only when it is found. The work goes
// beyond a test: account codes are rewritten padded, the name field is refreshed, and a refused
// code is told and cleared. Both Enter and the save depend on these effects.
bool TfrmSobraFalta::edtBancoKeyPress(QLineEdit *campo)
{
    // Anything but digits is dropped and zeros are put in front, so "12" in the bank field becomes
    // "0012", the form used for the lookup and the save.
    const auto zeros = [](QLineEdit *e, int n) { e->setText(TFuncGerais::ZeroEsquerda(So_Numeros(e->text()), n)); };
    std::optional<QString> r;
    QString recusa;
    QString titulo;
    QLineEdit *nomeCampo = nullptr;
    if (campo == edtDespesa2)
    {
        // Category codes are looked up just as typed, without padding.
        r = busca(Cadastro::Despesa, {{QStringLiteral("id"), edtDespesa2->text()}});
        recusa = QStringLiteral("Despesa não Cadastrada");
        titulo = QStringLiteral("Despesas");
        nomeCampo = edtDescDesp2;
    }
    else if (campo == edtDespesa)
    {
        r = busca(Cadastro::Receita, {{QStringLiteral("id"), edtDespesa->text()}});
        recusa = QStringLiteral("Receita não Cadastrada");
        titulo = QStringLiteral("Receita");
        nomeCampo = edtDescDesp;
    }
    else if (campo == edtBanco)
    {
        zeros(edtBanco, 4);
        r = busca(Cadastro::Banco, {{QStringLiteral("banco"), edtBanco->text()}});
        recusa = QStringLiteral("Banco não Cadastrado");
        titulo = QStringLiteral("Banco");
        nomeCampo = edtNomeBanco;
    }
    else if (campo == edtAgencia)
    {
        zeros(edtAgencia, 5);
        // A branch is searched within the bank on screen, so edtBanco must already hold its padded
        // code. The account lookup below depends on both fields in the same way.
        r = busca(Cadastro::Agencia,
                  {{QStringLiteral("banco"), edtBanco->text()}, {QStringLiteral("agencia"), edtAgencia->text()}});
        recusa = QStringLiteral("Banco/Agência não Cadastrados");
        titulo = QStringLiteral("Banco e Agência");
        nomeCampo = edtNomeAgencia;
    }
    else if (campo == edtConta)
    {
        zeros(edtConta, 11);
        r = busca(Cadastro::Conta, {{QStringLiteral("banco"), edtBanco->text()},
                                    {QStringLiteral("agencia"), edtAgencia->text()},
                                    {QStringLiteral("conta"), edtConta->text()}});
        recusa = QStringLiteral("Banco/Agência/Conta não Cadastrados");
        // The account has no name field, so nomeCampo stays null and the lookup serves only to
        // prove that the account exists.
        titulo = QStringLiteral("Banco, Agência, Conta");
    }
    else
        return false;
    if (!r)
    {
        Mensagem(recusa, titulo);
        campo->clear();
        return false;
    }
    // The name is taken from the register on each check, which keeps a description loaded earlier
    // from being saved when the register has since changed.
    if (nomeCampo)
        nomeCampo->setText(*r);
    return true;
}

void TfrmSobraFalta::btnConsultaClick()
{
    // QPointer turns null if the dialog is destroyed while it runs modally, for instance together
    // with its parent. The test after execModal() keeps the code from reading a deleted dialog.
    QPointer<TfrmConsBanco> cons = new TfrmConsBanco(this, meios());
    ui::execModal(cons);
    if (!cons)
        return;
    edtBanco->setText(cons->cBco);
    edtAgencia->setText(cons->cAge);
    edtConta->setText(cons->cCC);
    // the names come with the codes, so the two never disagree
    edtNomeBanco->setText(cons->cNomeBco);
    edtNomeAgencia->setText(cons->cNomeAge);
    // The dialog is freed here, after its fields have been copied, as they cannot be read
    // afterwards.
    delete cons.data();
    edtBanco->setFocus();
}

namespace
{
// The Picker type decides which register is offered, so revenue and expense share the code. An
// empty result leaves both fields untouched; otherwise code and description are replaced together.
template <class Picker> void categoria(TfrmSobraFalta *w, QLineEdit *cod, QLineEdit *desc)
{
    const auto conta = consulta::abre<Picker>(w, w->meios());
    if (!conta)
        return;
    cod->setText(conta->categoria);
    desc->setText(conta->descricao);
    cod->setFocus();
}
} // namespace

void TfrmSobraFalta::btnConsDespClick()
{
    categoria<TfrmConsRec>(this, edtDespesa, edtDescDesp);
}

void TfrmSobraFalta::btnConsDesp2Click()
{
    categoria<TfrmConsDesp>(this, edtDespesa2, edtDescDesp2);
}

// The checks go from bank to branch to account, because each lookup uses the fields before it in
// padded form. The first refusal ends the save before anything is asked or written.
void TfrmSobraFalta::btnSalvarClick()
{
    // every code checked first: a code is saved only with the name its register gives it
    for (QLineEdit *e : {edtBanco, edtAgencia, edtConta, edtDespesa, edtDespesa2})
        if (!edtBancoKeyPress(e))
            return;
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    // The start value of -1 matters when there is no connection: the step returns without writing,
    // and the count below 1 then leads to the failure message.
    int linhas = -1;
    const bool ok = janelas::passoBanco(
        this,
        {.local = QStringLiteral("Erro Select, BaixaContasInd"),
         .texto = QStringLiteral("Problemas na Gravação,Tente Novamente por Gentileza"),
         .titulo = TituloBancoSobraFalta},
        [&]
        {
            if (!janelas::conecta(this))
                return;
            // The list is built from parametros(), so the names go to the database along with the
            // codes, in the order in which FormShow() reads them.
            QStringList valores;
            for (const QLineEdit *e : parametros())
                valores << e->text();
            linhas = sobrafalta::grava(meios().banco.conexao(), valores);
        });
    // The fields are locked whatever the outcome, so a new attempt after a failure that needs
    // changes starts with "Alterar" again.
    habilita(false);
    // The step was given its own failure text and title above, so nothing more is said here.
    if (!ok)
        return;
    // no row 8 to rewrite is a failed save, not a saved one
    if (linhas < 1)
        Mensagem(QStringLiteral("Problemas na Gravação,Tente Novamente por Gentileza"), TituloBancoSobraFalta);
    else
        Mensagem(QStringLiteral("Gravação OK"), QStringLiteral("Param"));
}
