/*
 * Keeps the registry of windows and buttons that access rights refer to. The left tree shows the
 * windows that exist in the running application with their tool buttons; the right tree shows the
 * rows already registered. In insert state a click on the left fills the fields, and saving runs
 * the checks of `incluir` before the server function adds the row; in change state only the
 * caption is written. `pBotao` holds that state and decides which tree may fill the fields and
 * what saving does. The tree items carry their data only as text joined by `Separador`, which the
 * click handlers split again.
 */
#include "core/usuarios/frm_Componentes.h"

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/UsuariosComum.h"
#include "core/usuarios/dados/ComponentesSql.h"
#include "platform/db/FunctionAnswer.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace usuarios;
using namespace janelas;

namespace
{
// Used both to build the tree texts and to take them apart, so a change here reaches both sides.
const QString Separador = QStringLiteral(" - ");
const QString kTituloComponentes = QStringLiteral("Cadastro de componentes");
const QString TituloValidacao = QStringLiteral("Validação Componentes");
const QString Caption = QStringLiteral("Cadastro de componentes do sistema (Controle de acessos)");

// Classes whose windows stand directly on one of these are listed in the left tree.
const QStringList BasesDeJanela{QStringLiteral("TCrudPadrao"),     QStringLiteral("TFormBase"),
                                QStringLiteral("TCrudPadraoGrid"), QStringLiteral("TBaseNFe"),
                                QStringLiteral("QWidget"),         QStringLiteral("QDialog"),
                                QStringLiteral("QMainWindow")};

// The object name wins; without one the class name loses its leading T, so "TfrmX" becomes "frmX"
// and a class without the T stays as it is.
QString nomeDaJanela(const QWidget *w)
{
    if (!w->objectName().isEmpty())
        return w->objectName();
    const QString classe = forms::nomeDe(w);
    return classe.startsWith(u'T') ? classe.mid(1) : classe;
}

// Characters 5 and 6 of an order number are "00" for a window, anything else for a button.
bool ehJanela(const QString &ordem)
{
    // Position 4 counts from 0, just after the dot: "012.00" gives "00", a window, and "012.03"
    // gives "03", a button. A number with blanks there is no window.
    return ordem.mid(4, 2) == u"00";
}

// Goes through the children before the item itself, so that opening the item again shows its
// branches closed.
void recolhe(QTreeWidgetItem *item)
{
    for (int i = 0; i < item->childCount(); ++i)
        recolhe(item->child(i));
    item->setExpanded(false);
}
} // namespace

// `m_faces` gives `incluir` the `leituras` it needs to ask whether an order number is taken.
TfrmComponentes::TfrmComponentes(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TCrudPadrao(parent, m), m_faces(m)
{
    setupUi();
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmComponentes::btnConsultaClick);
    connect(btnOrdem, &QToolButton::clicked, this, &TfrmComponentes::btnOrdemClick);
    connect(btnExpande, &QToolButton::clicked, this, &TfrmComponentes::btnExpandeClick);
    connect(tvComponentes, &QTreeWidget::itemClicked, this, &TfrmComponentes::tvComponentesClick);
    connect(tvCategoria, &QTreeWidget::itemClicked, this, &TfrmComponentes::tvCategoriaClick);
    FormCreate();
}

TfrmComponentes::~TfrmComponentes() = default;

void TfrmComponentes::setupUi()
{
    setObjectName(QStringLiteral("frmComponentes"));
    setWindowTitle(Caption);
    resize(1180, 680);

    edtNumOrdem = new QLineEdit(this);
    // Three digits, a dot and two digits, with "_" shown where nothing is typed yet; `numeroOrdem`
    // relies on that filler.
    edtNumOrdem->setInputMask(QStringLiteral("999.99;_"));
    edtNumOrdem->setMaximumWidth(90);
    edtNomeComponente = new QLineEdit(this);
    edtFormClasse = new QLineEdit(this);
    edtDescComponente = new QLineEdit(this);
    edtProxComp = new QLineEdit(this);
    edtProxComp->setReadOnly(true);
    edtProxComp->setMaximumWidth(90);
    edtNomeComp = new QLineEdit(this);
    btnConsulta = botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), QStringLiteral("Consulta"), this);

    auto *campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Número de ordem do componente:"), this), 0, 0);
    campos->addWidget(edtNumOrdem, 0, 1);
    campos->addWidget(rotulo(QStringLiteral("Próximo componente:"), this), 0, 2);
    campos->addWidget(edtProxComp, 0, 3);
    campos->addWidget(rotulo(QStringLiteral("Nome do componente:"), this), 1, 0);
    campos->addWidget(edtNomeComponente, 1, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Nome da classe do componente:"), this), 2, 0);
    campos->addWidget(edtFormClasse, 2, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Descrição do componente:"), this), 3, 0);
    campos->addWidget(edtDescComponente, 3, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Busca componente:"), this), 4, 0);
    campos->addWidget(edtNomeComp, 4, 1, 1, 2);
    campos->addWidget(btnConsulta, 4, 3);
    campos->setColumnStretch(2, 1);

    auto *grupoOrdem = new QGroupBox(this);
    rbOrdemCodigo = new QRadioButton(QStringLiteral("Ordem código"), grupoOrdem);
    rbOrdemAlfabetica = new QRadioButton(QStringLiteral("Ordem alfabética"), grupoOrdem);
    rgOrdem = new QButtonGroup(this);
    rgOrdem->addButton(rbOrdemCodigo, 0);
    rgOrdem->addButton(rbOrdemAlfabetica, 1);
    rbOrdemCodigo->setChecked(true);
    auto *ordemLayout = new QVBoxLayout(grupoOrdem);
    ordemLayout->addWidget(rbOrdemCodigo);
    ordemLayout->addWidget(rbOrdemAlfabetica);
    btnOrdem = botao(QStringLiteral("btnOrdem"), QStringLiteral("Ordena"), QStringLiteral("Ordena"), this);
    btnExpande =
        botao(QStringLiteral("btnExpande"), QStringLiteral("Recolhe"), QStringLiteral("Recolhe/Expande"), this);
    auto *ordemBotoes = new QVBoxLayout;
    ordemBotoes->addWidget(grupoOrdem);
    ordemBotoes->addWidget(btnOrdem);
    ordemBotoes->addWidget(btnExpande);
    ordemBotoes->addStretch();

    auto *topo = new QHBoxLayout;
    topo->addLayout(campos, 1);
    topo->addLayout(ordemBotoes);
    layoutPrincipal()->addLayout(topo);

    // Builds one titled column with a tree and a total below it. The pointers come by reference,
    // so the call sets the members themselves; the constructor connects the trees only after this.
    const auto arvore = [this](const QString &titulo, QTreeWidget *&tree, QLabel *&total)
    {
        auto *coluna = new QVBoxLayout;
        coluna->addWidget(rotulo(titulo, this));
        tree = new QTreeWidget(this);
        tree->setHeaderHidden(true);
        coluna->addWidget(tree, 1);
        total = new QLabel(this);
        coluna->addWidget(total);
        return coluna;
    };
    auto *arvores = new QHBoxLayout;
    arvores->addLayout(arvore(QStringLiteral("Componentes disponíveis no sistema."), tvComponentes, lblTotalForms));
    arvores->addLayout(
        arvore(QStringLiteral("Componentes habilitados para acesso no sistema."), tvCategoria, lblTotalCadastrados));
    layoutPrincipal()->addLayout(arvores, 1);
}

// Takes the displayed text because `text()` leaves out the blanks of the mask. Typing only "12"
// shows "12_.__" and gives "12 .  ", so each digit keeps its position for `ehJanela` and
// `incluir`.
QString TfrmComponentes::numeroOrdem() const
{
    QString t = edtNumOrdem->displayText();
    t.replace(u'_', u' ');
    return t;
}

int TfrmComponentes::ordem() const
{
    return rbOrdemAlfabetica->isChecked() ? 1 : 0;
}

// Answers true for the classes that must stay out of the left tree, such as the login window, the
// menus and the base forms. The match is exact, case included.
bool TfrmComponentes::possuiForm(const QString &className)
{
    static const QStringList excluidas{QStringLiteral("Vcl.DBPWDlg"),
                                       QStringLiteral("Vcl.DBLogDlg"),
                                       QStringLiteral("TFormEntrada"),
                                       QStringLiteral("TFormBase"),
                                       QStringLiteral("TTelaLogin"),
                                       QStringLiteral("TFormMenuPrincipal"),
                                       QStringLiteral("TCrudPadrao"),
                                       QStringLiteral("TCrudPadraoGrid"),
                                       QStringLiteral("TFormMenuReservado"),
                                       QStringLiteral("TFormMenuRotFiscais"),
                                       QStringLiteral("TFormMenuRotFinanceira"),
                                       QStringLiteral("TFormMenuMovEstoque")};
    return excluidas.contains(className);
}

// Sees only windows that exist at this moment; one that has not been created yet does not appear.
// It runs when the form is shown, not after a save.
void TfrmComponentes::montaArvoreJanelas()
{
    tvComponentes->clear();
    // The windows owned by the application: top-level windows without an owner window.
    QList<QWidget *> janelas;
    for (QWidget *w : QApplication::topLevelWidgets())
    {
        // The direct base class only: a window that derives from another finished window, and not
        // from one of `BasesDeJanela`, is left out.
        const QMetaObject *pai = w->metaObject()->superClass();
        if (!w->parentWidget() && pai && BasesDeJanela.contains(QString::fromLatin1(pai->className())) &&
            !possuiForm(forms::nomeDe(w)))
            janelas << w;
    }
    // `topLevelWidgets` promises no order, so the list is sorted by class name.
    std::sort(janelas.begin(), janelas.end(),
              [](const QWidget *a, const QWidget *b)
              { return forms::nomeDe(a) < forms::nomeDe(b); });
    int total = 0;
    for (QWidget *w : janelas)
    {
        const QString nome = nomeDaJanela(w);
        auto *raiz = new QTreeWidgetItem(tvComponentes, {forms::nomeDe(w) + Separador +
                                                         nome + Separador + w->windowTitle()});
        ++total;
        for (QToolButton *b : w->findChildren<QToolButton *>())
        {
            // `findChildren` goes down through all levels, including windows owned by this one,
            // whose buttons are not its own. A button without a name could not be registered, and
            // "qt_" marks those that Qt creates itself.
            if (b->window() != w || b->objectName().isEmpty() || b->objectName().startsWith(QLatin1String("qt_")))
                continue;
            // Buttons are written with a fixed class name, and their third part is the name of the
            // window, not a caption. `incluir` later compares that part with the name of the
            // parent row.
            new QTreeWidgetItem(raiz,
                                {QStringLiteral("TSpeedButton") + Separador + b->objectName() + Separador + nome});
            ++total;
        }
    }
    tvComponentes->expandAll();
    // Counts windows and buttons together: two windows with three buttons each give 8.
    lblTotalForms->setText(QStringLiteral("Total de componentes (Form) na aplicação ") + QString::number(total));
}

// Also runs after a save and when the order changes. If the connection or the read fails, the tree
// stays empty and the total and the next number keep their earlier values.
void TfrmComponentes::recarregaTreeView()
{
    tvCategoria->clear();
    // `clear` deletes the items, so the two pointers must not go on pointing at them.
    Item1 = nullptr;
    Item2 = nullptr;
    int lidos = 0;
    QString ultimo;
    if (!conecta(meios().banco))
        return;
    QList<QStringList> linhas;
    if (!passoBanco(this, {.local = QStringLiteral("Erro Select frm_Componentes, Componentes")},
                    [&] { linhas = ComponentesSql(meios().banco.conexao()).arvore(ordem() == 1); }))
        return;
    for (const QStringList &c : linhas)
    {
        ++lidos;
        const QString numero = c[2];
        // Taken before the skip below, so the row "000.00" counts here too. After "012.03" the
        // first three characters give 12, and 12 + 1 is shown as "013".
        ultimo = numero;
        if (numero == u"000.00")
            continue;
        const QString texto = numero + Separador + c[1] + Separador + c[3] + Separador + c[4];
        // Depends on the order of the rows: a window opens a new branch, and the rows after it
        // hang there until the next window. A button read before the first window goes to the top
        // level.
        if (numero.contains(QLatin1String(".00")))
            Item1 = new QTreeWidgetItem(tvCategoria, {texto});
        else
            Item2 = new QTreeWidgetItem(Item1 ? Item1 : tvCategoria->invisibleRootItem(), {texto});
    }
    // `lidos` includes the row "000.00", which the tree does not show.
    lblTotalCadastrados->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(lidos));
    // The number after the last row read, in the chosen order; "001" on an empty registry.
    edtProxComp->setText(TFuncGerais::completaZerosEsquerda(QString::number(ultimo.left(3).toInt() + 1), 3));
    tvCategoria->expandAll();
    // Selecting in code does not emit `itemClicked`, so the fields stay as they are.
    if (tvCategoria->topLevelItemCount() > 0)
        tvCategoria->setCurrentItem(tvCategoria->topLevelItem(0));
}

void TfrmComponentes::FormShow()
{
    Item1 = nullptr;
    // True means that the next click on `btnExpande` collapses the tree.
    verdade = true;
    montaArvoreJanelas();
    Repouso();
    recarregaTreeView();
    // Without a connection the rights are not asked for and the window closes as well. The timer
    // puts the close off until control returns to the event loop, so that it does not happen in
    // the middle of showing.
    if (!conecta(meios().banco) || !meios().acessos.AcessoPerfil(QStringLiteral("frmComponentes"), Caption))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmComponentes::btnOrdemClick()
{
    recarregaTreeView();
}

void TfrmComponentes::btnExpandeClick()
{
    for (int i = 0; i < tvCategoria->topLevelItemCount(); ++i)
    {
        QTreeWidgetItem *item = tvCategoria->topLevelItem(i);
        // The first part of the text is the order number; a top-level item that is no window is
        // left alone.
        if (!ehJanela(TFuncGerais::parteTexto(item->text(0), Separador)))
            continue;
        tvCategoria->setCurrentItem(item);
        if (verdade)
        {
            recolhe(item);
            btnExpande->setText(QStringLiteral("Expande"));
        }
        else
        {
            tvCategoria->expandRecursively(tvCategoria->indexFromItem(item));
            btnExpande->setText(QStringLiteral("Recolhe"));
        }
    }
    // Turned once per click, after the loop, so that the windows all go the same way.
    verdade = !verdade;
}

void TfrmComponentes::btnConsultaClick()
{
    buscaComponente();
}

// Searches by the class typed and finds windows only, never a button, since `daClasse` answers the
// ".00" row. The search field then shows the class as stored; when nothing is found it is emptied
// along with the others.
void TfrmComponentes::buscaComponente()
{
    if (!conecta(meios().banco))
        return;
    std::optional<QStringList> achado;
    if (!passoBanco(this, {.local = QStringLiteral("Erro ao tentar acessar o componente, Componentes")},
                    [&] { achado = ComponentesSql(meios().banco.conexao()).daClasse(edtNomeComp->text().trimmed()); }))
        return;
    if (achado)
    {
        edtNumOrdem->setText(achado->at(0));
        edtNomeComponente->setText(achado->at(1));
        edtFormClasse->setText(achado->at(2));
        edtDescComponente->setText(achado->at(3));
        edtNomeComp->setText(achado->at(2));
        return;
    }
    Mensagem(QStringLiteral("Componente não encontrado."), QStringLiteral("Componentes"));
    for (QLineEdit *e : {edtNumOrdem, edtNomeComponente, edtFormClasse, edtDescComponente, edtNomeComp})
        e->clear();
}

// Ignored during an insert, so that a click here does not overwrite what was picked on the left.
void TfrmComponentes::tvCategoriaClick()
{
    const QTreeWidgetItem *item = tvCategoria->currentItem();
    if (pBotao == janelas::Estado::Inclui || !item)
        return;
    const QString texto = item->text(0);
    // "012.00 - frmX - TfrmX - Vendas" gives number, name, class and caption. `value` answers an
    // empty text for a part that is not there.
    const QStringList partes = texto.split(Separador);
    edtNumOrdem->setText(partes.value(0).trimmed());
    edtNomeComponente->setText(partes.value(1).trimmed());
    edtFormClasse->setText(partes.value(2).trimmed());
    edtDescComponente->setText(texto.mid(texto.lastIndexOf(Separador) + Separador.size()).trimmed());
}

// The reverse of `tvCategoriaClick`: it fills the fields only during an insert, and in another
// state it empties them.
void TfrmComponentes::tvComponentesClick()
{
    const QTreeWidgetItem *item = tvComponentes->currentItem();
    if (pBotao != janelas::Estado::Inclui || !item)
    {
        for (QLineEdit *e : {edtNumOrdem, edtNomeComponente, edtFormClasse, edtDescComponente})
            e->clear();
        return;
    }
    const QString texto = item->text(0);
    const QStringList partes = texto.split(Separador);
    // The description is what follows the second separator, so a title that contains one stays
    // whole: "TfrmX - frmX - A - B" gives "A - B". With fewer than two separators it is empty.
    const qsizetype primeiro = texto.indexOf(Separador);
    const qsizetype segundo = primeiro < 0 ? -1 : texto.indexOf(Separador, primeiro + Separador.size());
    edtFormClasse->setText(partes.value(0));
    edtNomeComponente->setText(partes.value(1));
    edtDescComponente->setText(segundo < 0 ? QString() : texto.mid(segundo + Separador.size()));
    // The order number is the one part the tree cannot supply, and the only one of the four fields
    // enabled during an insert.
    edtNumOrdem->setFocus();
}

void TfrmComponentes::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    MudaEstado(janelas::Estado::Inclui);
    // Chooses the fields by `pBotao`, so it has to come after the change of state.
    Habilita();
}

void TfrmComponentes::btnEditarClick()
{
    // The base acts before the checks, so each refusal below calls `Repouso` to go back to rest.
    TCrudPadrao::btnEditarClick();
    if (edtDescComponente->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um componente na lista abaixo."), kTituloComponentes);
        Repouso();
        return;
    }
    // Only a window's caption may be changed: "012.00" goes on, "012.03" is refused.
    if (!ehJanela(numeroOrdem()))
    {
        Mensagem(QStringLiteral("Selecione um componente do primeiro nível. (.00)."), kTituloComponentes);
        Repouso();
        return;
    }
    Mensagem(QStringLiteral("ATENÇÃO. Esta rotina grava a alteração nos \"captions\" dos forms dos programas no "
                            "Banco de Dados\n") +
                 QString(6, u' ') +
                 QStringLiteral("para os componentes que possuem o número de ordem do form com o sufixo \".00\".\n"
                                "A ateração da propriedade \"Caption\" deverá ser feita em tempo de projeto e deverá "
                                "ser a mesma na\n") +
                 QString(20, u' ') + QStringLiteral("alteração informada no campo \"Descrição do componente\"."),
             kTituloComponentes);
    // Set after both checks and before `Habilita`, which reads it to open the caption field.
    pBotao = janelas::Estado::Altera;
    Habilita();
}

void TfrmComponentes::btnDeletarClick()
{
    // Rows of the registry are never removed here: only the base's question, then rest.
    TCrudPadrao::btnDeletarClick();
    Repouso();
}

void TfrmComponentes::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
}

// Runs from the cheap checks on the fields to those that ask the database, and answers true only
// once the server function has accepted the row. False makes `btnSalvarClick` stop before it
// reloads the tree.
bool TfrmComponentes::incluir()
{
    const QString numero = numeroOrdem();
    const QString nome = edtNomeComponente->text().trimmed();
    const QString classe = edtFormClasse->text().trimmed();
    const QString caption = edtDescComponente->text().trimmed();
    if (numero.isEmpty() || nome.isEmpty() || classe.isEmpty() || caption.isEmpty())
    {
        Mensagem(QStringLiteral("Informe um número de ordem válido e selecione na lista o componente desejado."),
                 QStringLiteral("Componentes do sistema."));
        return false;
    }
    // Tests one position, with the length checked first. `isDigit` also accepts digits of other
    // scripts, hence the limit to ASCII. "12 .  " fails at position 2.
    const auto digito = [&numero](int i)
    { return i < numero.size() && numero[i].isDigit() && numero[i].unicode() < 128; };
    if (!(digito(0) && digito(1) && digito(2) && digito(4) && digito(5)))
    {
        Mensagem(QStringLiteral("Preencha o número de ordem no formato \"999.99\" informando um número\n"
                                "de ordem que ainda não existe conforme a tabela a direita."),
                 QStringLiteral("Componentes"));
        return false;
    }

    // Carries the answer out of the lambda; the false of `passoBanco` means that the read itself
    // failed, not that the number is free.
    bool existe = false;
    if (!passoBanco(this,
                    {.local = {},
                     .texto = QStringLiteral("Não foi possível consultar %1"),
                     .titulo = QStringLiteral("Erro de consulta ao Banco"),
                     .depois =
                         [this]
                     {
                         Repouso();
                         recarregaTreeView();
                     },
                     .registra = false,
                     .desconecta = false},
                    [&] { existe = ordemExiste(meios().banco, m_faces.leituras, numero); }))
        return false;
    if (existe)
    {
        Mensagem(numero + QStringLiteral(" <- Este número de ordem existe na tabela."), TituloValidacao);
        return false;
    }

    // Asks for name, class and caption together, since the number alone does not show that the
    // same component is already there under another one.
    bool repetido = false;
    if (!passoBanco(this,
                    {.local = QStringLiteral(
                         "Erro Select para verificar existencia do componente - frm_Componentes, Componentes"),
                     .tituloDetalhe = QString()},
                    [&] { repetido = ComponentesSql(meios().banco.conexao()).existe(nome, classe, caption); }))
        return false;
    if (repetido)
    {
        Mensagem(QStringLiteral("Este componente já existe no sistema"), TituloValidacao);
        return false;
    }

    // A button needs its window first: "012.03" looks for "012.00". The name in that row must
    // equal the button's caption, which the left tree filled with the name of its window.
    if (!ehJanela(numero))
    {
        std::pair<bool, QString> pai;
        if (!passoBanco(
                this,
                {.local = QStringLiteral("Erro Select verificar posição correta do componente na lista - "
                                         "frm_Componentes, Componentes")},
                [&]
                { pai = ComponentesSql(meios().banco.conexao()).nomeDaOrdem(numero.left(3) + QStringLiteral(".00")); }))
            return false;
        {
            const auto &[temPai, nomePai] = pai;
            if (!temPai)
            {
                Mensagem(QStringLiteral("Não existe um número de ordem Pai compatível com o número de ordem do "
                                        "componente filho."),
                         TituloValidacao);
                return false;
            }
            if (nomePai != caption)
            {
                Mensagem(QStringLiteral("O componente pertence a outro FORM pai."), TituloValidacao);
                return false;
            }
        }
    }

    db::FunctionAnswer resposta;
    const Falha falhaInsert{
        .local = QStringLiteral("Erro Insert frm_Componentes - Função ins_Componentes_Where_001, Componentes")};
    if (!passoBanco(this, falhaInsert,
                    [&]
                    {
                        db::DbStoredProc &sp = meios().banco.procedimento();
                        sp.setStoredProcName(QStringLiteral("ins_Componentes_Where_001"));
                        // The procedure object is shared with other calls, so their parameters go
                        // first.
                        sp.clearParams();
                        sp.ParamByName(QStringLiteral("nomeComponente")).setAsString(nome);
                        sp.ParamByName(QStringLiteral("numeroOrdem")).setAsString(numero.trimmed());
                        sp.ParamByName(QStringLiteral("classeComponente")).setAsString(classe);
                        sp.ParamByName(QStringLiteral("captionComponente")).setAsString(caption);
                        sp.ExecProc();
                        resposta = db::answerOf(sp);
                    }))
        return false;
    // The call went through but the function refused the row; its own text tells the user why.
    if (!resposta)
    {
        Mensagem(resposta.text, TituloValidacao);
        return false;
    }
    Mensagem(QStringLiteral("Registro gravado com sucesso"), QStringLiteral("Cadastro de componentes."));
    return true;
}

// Finds the row by order number and class and writes the caption as typed. A row that is not found
// is only reported: the answer is still true, so saving goes on to rest and reload.
bool TfrmComponentes::alterar()
{
    qint64 alteradas = 0;
    if (!passoBanco(this, {.local = QStringLiteral("Erro de update na tabela Componentes")},
                    [&]
                    {
                        alteradas = ComponentesSql(meios().banco.conexao())
                                        .alteraCaption(edtDescComponente->text(), numeroOrdem(), edtFormClasse->text());
                    }))
        return false;
    Mensagem(alteradas == 0 ? RegistroNaoEncontrado : QStringLiteral("Registro alterado com sucesso."),
             QStringLiteral("Componentes"));
    return true;
}

// On a false answer it returns at once, without the reload and without closing the connection.
// When the state is neither insert nor change, nothing is written and only the rest and the reload
// follow.
void TfrmComponentes::btnSalvarClick()
{
    if (!conecta(meios().banco))
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (pBotao == janelas::Estado::Altera && !alterar())
        return;
    Repouso();
    recarregaTreeView();
    // Comes after the reload, which reads through the same connection.
    fechaConsultaCompartilhada(meios().banco);
    desconecta(meios().banco);
}

// Locks the four fields first and then opens one by state. An insert starts empty with only the
// number to type, as the rest comes from the left tree; a change keeps the contents and opens the
// caption. The search is shut in both, because its result would overwrite the fields.
void TfrmComponentes::Habilita()
{
    for (QLineEdit *e : {edtNumOrdem, edtNomeComponente, edtFormClasse, edtDescComponente})
        e->setEnabled(false);
    if (pBotao == janelas::Estado::Inclui)
    {
        for (QLineEdit *e : {edtNumOrdem, edtNomeComponente, edtFormClasse, edtDescComponente})
            e->clear();
        edtNumOrdem->setEnabled(true);
        edtNumOrdem->setFocus();
    }
    else if (pBotao == janelas::Estado::Altera)
        edtDescComponente->setEnabled(true);
    edtNomeComp->clear();
    edtNomeComp->setEnabled(false);
}

void TfrmComponentes::Desabilita()
{
    for (QLineEdit *e : {edtNumOrdem, edtNomeComponente, edtFormClasse, edtDescComponente})
    {
        e->clear();
        e->setEnabled(false);
    }
    btnSalvar->setEnabled(false);
    btnDesfaz->setEnabled(false);
    // Only sets the choice back; the tree follows at the next `recarregaTreeView`, which reads it
    // through `ordem`.
    rbOrdemCodigo->setChecked(true);
    edtNomeComp->clear();
    // The search is open again, as there is no entry in progress for its result to overwrite.
    edtNomeComp->setEnabled(true);
}

void TfrmComponentes::FormClose()
{
}

void TfrmComponentes::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}
