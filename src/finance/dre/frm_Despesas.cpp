/*
 * Runs the registry window for a chart of categories, with the expense and revenue versions
 * differing by the Plano they are given. Selecting a tree item copies its code and description
 * into the fields and reads its accounts from the database. New, edit and delete set a state that
 * decides what saving does, and the tree is locked meanwhile so that a selection cannot overwrite
 * the fields. Database work goes through a step that reports failures and returns false, on which
 * the handlers stop. A finished operation goes through repousa, which drops the before-image and
 * usually reloads the tree.
 */
#include "finance/dre/frm_Despesas.h"

#include "core/FormRegistry.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/dre/dados/PlanoSql.h"
#include "platform/db/DbError.h"
#include "registries/despesas/ArvoreCategorias.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <QVBoxLayout>

namespace
{
const TfrmDespesas::Plano PlanoDespesas = {
    .registrado = QStringLiteral("TfrmDespesas"),
    .nome = QStringLiteral("frmDespesas"),
    .titulo = QStringLiteral("Cadastro de despesas"),
    .tabela = QStringLiteral("Despesas"),
    .colId = QStringLiteral("id_despesa"),
    .colDesc = QStringLiteral("desc_desp"),
    .tamanhoConta = 40,
    .rotuloLog = QStringLiteral("Despesa"),
    .tituloValidacao = QStringLiteral("Validação Despesas"),
    .informe = QStringLiteral("Informe corretamente o id(Completo) e a descrição da despesa"),
    .semSuperior = QStringLiteral("Categoria sem Instância Superior"),
    .jaExiste = QStringLiteral("Este id de Despesas já existe no sistema"),
    .naoExiste = QStringLiteral("Este id de despesa não existe no sistema"),
    .tituloAlterado = QStringLiteral("Acesso Despesa"),
    .tituloSelecione = QStringLiteral("Exclusão de Despesa"),
    .tituloExclusao = QStringLiteral("Exclusão Despesa"),
    .tituloSubitens = QStringLiteral("Exclusão de Despesas"),
    .falhaUpdate = janelas::ErroConexao,
    .tituloFalhaUpdate = janelas::TituloAcessoBanco,
    .local = QStringLiteral("frm_Despesas, Despesas"),
};
// Apart from names and texts, the revenue chart allows 20 characters per account instead of 40 and
// skips the profile check on show.
const TfrmDespesas::Plano PlanoReceitas = {
    .registrado = QStringLiteral("TfrmReceitas"),
    .nome = QStringLiteral("frmReceitas"),
    .titulo = QStringLiteral("Cadastro de receitas"),
    .tabela = QStringLiteral("Receitas"),
    .colId = QStringLiteral("id_receita"),
    .colDesc = QStringLiteral("desc_rece"),
    .tamanhoConta = 20,
    .rotuloLog = QStringLiteral("Receita"),
    .tituloValidacao = QStringLiteral("Validação Receitas"),
    .informe = QStringLiteral("Informe corretamente o id(Completo) e a descrição da receita"),
    .semSuperior = QStringLiteral("Receita sem Instância Superior"),
    .jaExiste = QStringLiteral("Este id de Receita já existe no sistema"),
    .naoExiste = QStringLiteral("Este id de Receita não existe no sistema"),
    .tituloAlterado = QStringLiteral("Acesso Receitas"),
    .tituloSelecione = QStringLiteral("Exclusão Receita"),
    .tituloExclusao = QStringLiteral("Exclusão Receita"),
    .tituloSubitens = QStringLiteral("Exclusão Receita"),
    .falhaUpdate = janelas::SemConexao,
    .tituloFalhaUpdate = janelas::TituloConexao,
    .local = QStringLiteral("frm_Receitas, Receitas"),
    .checaPerfil = false,
};
const QString CodigoVazio = QStringLiteral("  .  .  ");
} // namespace

const TfrmDespesas::Plano &TfrmDespesas::despesas()
{
    return PlanoDespesas;
}

const TfrmDespesas::Plano &TfrmDespesas::receitas()
{
    return PlanoReceitas;
}

// The order matters: m_plano is filled before setupUi reads its names and limits, and the tree
// signals are connected last, so building the window triggers no database read.
TfrmDespesas::TfrmDespesas(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m, const Plano &plano)
    : TCrudPadrao(parent, m), m_plano(plano), m_faces(m)
{
    mostraSoNaPrimeira();
    forms::nomeia(this, m_plano.registrado);
    setupUi();
    FormCreate();
    connect(tvCategoria, &QTreeWidget::currentItemChanged, this, &TfrmDespesas::tvCategoriaChange);
    connect(tvCategoria, &QTreeWidget::itemClicked, this, &TfrmDespesas::tvCategoriaClick);
}

TfrmDespesas::~TfrmDespesas() = default;

void TfrmDespesas::setupUi()
{
    setObjectName(m_plano.nome);
    setWindowTitle(m_plano.titulo);
    resize(820, 460);
    edtCategoria = new QLineEdit(this);
    edtCategoria->setObjectName(QStringLiteral("edtCategoria"));
    // Blanks are shown as spaces. With a mask, text() drops them while displayText() keeps them,
    // which is why the handlers read the code through displayText().
    edtCategoria->setInputMask(QStringLiteral("99.99.99; "));
    edtCategoria->setFixedWidth(90);
    edtDescCategoria = new QLineEdit(this);
    edtDescCategoria->setObjectName(QStringLiteral("edtDescCategoria"));
    for (QLineEdit **e : {&Edit1, &Edit2, &Edit3, &Edit4})
        *e = new QLineEdit(this);
    const QString tabela = m_plano.tabela.toLower() + u'.';
    // Gives each account field its qualified column, such as "despesas.prov_debito", and the
    // chart's own length limit.
    const auto conta = [&](QLineEdit *e, const char *coluna) {
        return CampoCrud{.widget = e, .coluna = tabela + QLatin1String(coluna), .limite = m_plano.tamanhoConta};
    };
    defineCampos({{.widget = edtCategoria, .chave = true},
                  {.widget = edtDescCategoria, .coluna = tabela + m_plano.colDesc, .limite = 40},
                  conta(Edit1, "prov_debito"), conta(Edit2, "prov_credito"), conta(Edit3, "efet_debito"),
                  conta(Edit4, "efet_credito")});
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setObjectName(QStringLiteral("tvCategoria"));
    tvCategoria->setHeaderHidden(true);
    tvCategoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbl3 = new QLabel(this);

    auto *g = new QGridLayout;
    const QList<std::pair<const char *, QLineEdit *>> campos = {
        {"Categoria", edtCategoria},       {"Descrição", edtDescCategoria},    {"Conta Débito Provisão", Edit1},
        {"Conta Crédito Provisão", Edit2}, {"Conta Débito Efetivação", Edit3}, {"Conta Crédito Efetivação", Edit4}};
    // The row counter advances after each field, so the six fields take rows 0 to 5, the total
    // label row 6, and the stretch falls on row 7.
    int linha = 0;
    for (const auto &[texto, campo] : campos)
    {
        g->addWidget(janelas::rotulo(QString::fromUtf8(texto), this), linha, 0);
        g->addWidget(campo, linha++, 1, campo == edtCategoria ? Qt::AlignLeft : Qt::Alignment());
    }
    g->addWidget(lbl3, linha++, 0, 1, 2);
    g->setRowStretch(linha, 1);
    auto *h = new QHBoxLayout;
    h->addLayout(g, 1);
    h->addWidget(tvCategoria, 1);
    layoutPrincipal()->addLayout(h, 1);
}

// Builds the tag of a failed step, for example "Erro Select frm_Despesas, Despesas".
QString TfrmDespesas::local(const char *operacao) const
{
    return QStringLiteral("Erro %1 %2").arg(QLatin1String(operacao), m_plano.local);
}

// Each call builds a new object with its own query on the shared connection, so nothing carries
// over between operations.
finance::dre::PlanoSql TfrmDespesas::planoSql() const
{
    return finance::dre::PlanoSql(TFormBase::meios().banco.conexao(), m_plano.tabela, m_plano.colId, m_plano.colDesc);
}

void TfrmDespesas::FormShow()
{
    Repouso();
    Limpa();
    recarregaTreeView();
    // The close is queued for the event loop, so the window finishes showing before it is closed.
    // The flag is tested first, so the revenue chart does not ask for the profile at all.
    if (m_plano.checaPerfil && !TFormBase::meios().acessos.AcessoPerfil(objectName(), m_plano.titulo))
        QTimer::singleShot(0, this, &QWidget::close);
}

bool TfrmDespesas::recarregaTreeView()
{
    // Filling the tree can change its current item; the flag makes tvCategoriaChange ignore those
    // signals, which would otherwise read a row for a half-built tree.
    m_carregando = true;
    int lidos = 0;
    const bool ok = janelas::passoBanco(this, {.local = local("Select")},
                                        [&]
                                        {
                                            janelas::conecta(this);
                                            lidos = planoSql().carregaArvore(tvCategoria);
                                        });
    m_carregando = false;
    // If the read fails, lidos is still 0 and the label shows zero.
    lbl3->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(lidos));
    if (tvCategoria->topLevelItemCount() > 0)
    {
        tvCategoria->expandAll();
        tvCategoria->setCurrentItem(tvCategoria->topLevelItem(0));
        // Called directly because setCurrentItem emits no change when the first item is already
        // current, and the fields would then stay as they were.
        tvCategoriaChange();
    }
    // Comes after the selection above, which itself reads a row on the same connection.
    if (ok)
        liberaConsultaCompartilhada(meios().banco);
    return ok;
}

// Takes the selected item's text as the source for Transfere. A null current item is possible even
// in a filled tree, so it is checked before use.
void TfrmDespesas::tvCategoriaChange()
{
    if (m_carregando)
        return;
    if (tvCategoria->topLevelItemCount() == 0)
    {
        Mensagem(QStringLiteral("Lista vazia"));
        return;
    }
    if (!tvCategoria->currentItem())
        return;
    pSelectText = tvCategoria->currentItem()->text(0);
    Transfere();
}

// Clicking the item that is already current emits no currentItemChanged, so this handler lets the
// user bring its row back into the fields.
void TfrmDespesas::tvCategoriaClick()
{
    tvCategoriaChange();
}

// The accounts must stay in the order provision debit, provision credit, settlement debit,
// settlement credit, because PlanoSql binds them by position.
finance::dre::Categoria TfrmDespesas::categoriaDigitada() const
{
    return {edtDescCategoria->text(), {Edit1->text(), Edit2->text(), Edit3->text(), Edit4->text()}};
}

// Splits the item text by position: in "01.02.03 - Energia" the code is the first 8 characters, "
// - " takes the next 3, and the description starts at index 11. The accounts are not in the tree,
// so they come from the table.
void TfrmDespesas::Transfere()
{
    if (pSelectText.isEmpty())
        return;
    const QString codigo = pSelectText.left(8);
    edtCategoria->setText(codigo);
    edtDescCategoria->setText(pSelectText.mid(11, 40));
    // Starts with four empty accounts, so a failed read or a missing row blanks the fields instead
    // of leaving the previous category's accounts there.
    QStringList contas(4);
    std::optional<finance::dre::Categoria> lida;
    if (leRegistro(codigo, lida) && lida)
        contas = lida->contas;
    Edit1->setText(contas[0]);
    Edit2->setText(contas[1]);
    Edit3->setText(contas[2]);
    Edit4->setText(contas[3]);
}

bool TfrmDespesas::BuscaTree(const QString &prefixo) const
{
    return categorias::buscaArvore(tvCategoria, prefixo);
}

// Looks at the tree as last loaded, not at the table, so a parent level saved elsewhere counts
// only after a reload.
bool TfrmDespesas::ValidaTree(const QString &codigo) const
{
    return categorias::validaArvore(tvCategoria, codigo);
}

// The tree chooses the row shown: locked while editing.
void TfrmDespesas::Habilita()
{
    TCrudPadrao::Habilita();
    tvCategoria->setEnabled(false);
}

void TfrmDespesas::Desabilita()
{
    TCrudPadrao::Desabilita();
    tvCategoria->setEnabled(true);
}

// Ends an operation. Clearing comes before reloading because the reload selects the first item and
// fills the fields again; after repousa(true, true) they are blank only if the tree has nothing to
// select.
void TfrmDespesas::repousa(bool limpa, bool recarrega)
{
    m_antes = {};
    Repouso();
    if (limpa)
        Limpa();
    if (recarrega)
        recarregaTreeView();
}

// Habilita also locks the tree, so no selection can replace the new record while it is being
// typed.
void TfrmDespesas::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    edtCategoria->setFocus();
}

void TfrmDespesas::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    Habilita();
    const QString codigo = edtCategoria->displayText().trimmed();
    // The before-image is taken when editing starts, so the change log compares the save with the
    // row as it was at that moment.
    planoSql().antes(m_faces.alteracoes, codigo, m_antes);
    edtDescCategoria->setFocus();
}

void TfrmDespesas::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    // The before-image belongs to the abandoned edit and must not reach a later one.
    m_antes = {};
    Desabilita();
}

// Keeps two answers apart: the return value says whether the read worked, achou whether the row
// exists. After a failure achou is false too, so callers must test the return value first.
bool TfrmDespesas::existe(const QString &codigo, bool &achou)
{
    std::optional<finance::dre::Categoria> lida;
    const bool leu = leRegistro(codigo, lida);
    achou = lida.has_value();
    return leu;
}

// A true return with lida empty means that the read worked and no row has the code.
bool TfrmDespesas::leRegistro(const QString &codigo, std::optional<finance::dre::Categoria> &lida)
{
    return janelas::passoBanco(this, {.local = local("Select")},
                               [&]
                               {
                                   janelas::conecta(this);
                                   lida = planoSql().categoria(codigo);
                               });
}

// In any state other than insert or edit there is nothing to write, so the window goes back to
// rest and reloads.
void TfrmDespesas::btnSalvarClick()
{
    if (pBotao == janelas::Estado::Inclui)
        salvaInclusao();
    else if (pBotao == janelas::Estado::Altera)
        salvaAlteracao();
    else
        repousa(false, true);
}

void TfrmDespesas::salvaInclusao()
{
    // Left untrimmed so that the positions hold. "01.02.  " trims to 6 characters and fails the
    // length test, while "01.  .05" keeps 8 and is caught by the space test. A code that passes is
    // complete and goes into the insert as it is.
    const QString codigo = edtCategoria->displayText();
    // a blank inside the code ("01.  .05") is as incomplete as a short one
    if (codigo.trimmed().size() < 8 || codigo.contains(u' ') || edtDescCategoria->text().isEmpty() ||
        codigo.startsWith(u"00"))
    {
        Mensagem(m_plano.informe, m_plano.tituloValidacao);
        return;
    }
    // Checked before the table is read, since it needs nothing but the tree.
    if (!ValidaTree(codigo))
    {
        Mensagem(m_plano.semSuperior, m_plano.tituloValidacao);
        return;
    }
    bool achou = false;
    if (!existe(codigo, achou))
        return;
    if (achou)
    {
        Mensagem(m_plano.jaExiste, m_plano.tituloValidacao);
        // The reload brings the existing row into the tree, where it may have been missing if
        // another workstation saved it.
        repousa(true, true);
        return;
    }
    // Chooses the failure report by the error. The check above cannot rule out a duplicate,
    // because another insert may land between it and this one, so a unique violation gets the same
    // message and reset as a code found by the check. It is not logged and keeps the connection,
    // as the database itself is working.
    const auto falha = [this](const db::DbError &e) -> janelas::Falha
    {
        // saved by another workstation since the check
        if (e.isUniqueViolation())
            return {.local = {},
                    .texto = m_plano.jaExiste,
                    .titulo = m_plano.tituloValidacao,
                    .depois = [this] { repousa(true, true); },
                    .registra = false,
                    .desconecta = false};
        return {.local = local("Insert")};
    };
    const bool ok = janelas::passoBancoPorErro(this, falha,
                                               [&]
                                               {
                                                   janelas::conecta(this);
                                                   planoSql().insere(codigo, categoriaDigitada());
                                               });
    if (!ok)
        return;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), QStringLiteral("Acesso ao Banco"));
    repousa(false, true);
}

// Confirms that the row still exists, then updates it together with its log rows. The outcome has
// three cases: no row had the code, the log refused, or the change was kept.
void TfrmDespesas::salvaAlteracao()
{
    const QString codigo = edtCategoria->displayText().trimmed();
    bool achou = false;
    if (!existe(codigo, achou))
        return;
    if (!achou)
    {
        Mensagem(m_plano.naoExiste, m_plano.tituloValidacao);
        repousa(false, true);
        return;
    }
    ResultadoLog resultado;
    const bool ok = janelas::passoBanco(
        this, {.local = local("Update"), .texto = m_plano.falhaUpdate, .titulo = m_plano.tituloFalhaUpdate},
        [&]
        {
            // Gives for example " Cód.Despesa: 01.02.03  Descrição: Energia". The values are put
            // in by a single arg() call, so a "%1" typed in the description is not replaced in
            // turn.
            const QString complemento =
                QStringLiteral(" Cód.%1: %2  Descrição: %3").arg(m_plano.rotuloLog, codigo, edtDescCategoria->text());
            resultado =
                planoSql().altera(m_faces.alteracoes, codigo, categoriaDigitada(), m_antes, complemento);
        });
    if (!ok)
        return;
    // The row can vanish between the existence check and the update, so this case has its own
    // message.
    if (resultado.nada())
    {
        Mensagem(m_plano.naoExiste, m_plano.tituloValidacao);
        repousa(false, true);
        return;
    }
    if (!resultado)
    {
        // the change log failed and took the update back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), m_plano.tituloFalhaUpdate);
        // Returns without repousa, so m_antes is kept and another save still compares with the row
        // as the edit found it.
        return;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso"), m_plano.tituloAlterado);
    repousa(false, true);
}

// Asks for confirmation first, then checks the selection, the row in the table and the subitems
// before deleting. The reads of code and description come before any reset, as repousa would
// replace the fields.
void TfrmDespesas::btnDeletarClick()
{
    tvCategoria->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (!Confirma(QStringLiteral("Deseja Excluir o Registro :")))
    {
        repousa(true, true);
        return;
    }
    const QString codigo = edtCategoria->displayText().trimmed();
    const QString descricao = edtDescCategoria->text();
    if (codigo.startsWith(u"00") || descricao.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Item p/ Excluir na Árvore a Direita"), m_plano.tituloSelecione);
        return;
    }
    bool achou = false;
    if (!existe(codigo, achou))
        return;
    if (!achou)
    {
        Mensagem(m_plano.naoExiste, m_plano.tituloExclusao);
        repousa(true, true);
        return;
    }
    // The added " - " ties the match to the item's complete code. Children are looked for in the
    // loaded tree, not in the table, and an item that has them stops the deletion.
    for (QTreeWidgetItemIterator it(tvCategoria); *it; ++it)
        if ((*it)->text(0).startsWith(codigo + QStringLiteral(" - ")) && (*it)->childCount() > 0)
        {
            Mensagem(QStringLiteral("Existem subitens para este item selecionado"), m_plano.tituloSubitens);
            Mensagem(QStringLiteral("Exclua os Sub Itens primeiramente"), m_plano.tituloSubitens);
            Repouso();
            return;
        }
    ResultadoLog resultado;
    const bool ok = janelas::passoBanco(
        this, {.local = local("Delete")},
        [&]
        {
            // Becomes the description in the change log, for example " Cód.Despesa 01.02.03
            // Descrição Energia"; the deleted row's accounts are not part of it.
            const QString texto = QStringLiteral(" Cód.%1 %2  Descrição %3").arg(m_plano.rotuloLog, codigo, descricao);
            janelas::conecta(this);
            resultado = planoSql().exclui(m_faces.alteracoes, codigo, texto);
        });
    if (!ok)
        return;
    // Another workstation may have deleted the row after the check; the reload then takes it out
    // of the tree.
    if (resultado.nada())
    {
        Mensagem(m_plano.naoExiste, m_plano.tituloExclusao);
        repousa(true, true);
        return;
    }
    if (!resultado)
    {
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), janelas::TituloAcessoBanco);
        return;
    }
    Mensagem(QStringLiteral("Registro excluido com sucesso"), m_plano.tituloExclusao);
    // The deleted record's values are cleared and the reload selects the first remaining item.
    repousa(true, true);
}

void TfrmDespesas::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// The shared query is released before the base class handles the event.
void TfrmDespesas::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}
