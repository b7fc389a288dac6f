/*
 * Runs the category registry window by joining the common tree window, registros::Arvore, to the
 * categories' statements and fields. forma() hands the tree its texts and callbacks; the tree then
 * drives searching, loading, editing and deleting, and calls back incluir or alterar when saving.
 * A selected node reaches the edits through pSelectText and Transfere, and campos turns the edits
 * back into a record for the statements. An alteration depends on m_antes, filled as editing
 * starts and used by the save.
 */
#include "registries/categorias/frm_Categorias.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "registries/categorias/ArvoreCategorias.h"
#include "registries/categorias/dados/CategoriasSql.h"
#include "registries/comum/Conexao.h"

#include <QLineEdit>
#include <QTreeWidget>

using namespace categorias;
using namespace janelas;

using registros::conecta;
using registros::desconecta;

namespace
{
const QString TituloValidacaoCategorias = QStringLiteral("Validação Categorias");
const QString LocalSelectCategorias = QStringLiteral("Erro Select frm_Categorias, Categorias");
const QString LocalDeleteCategorias = QStringLiteral("Erro Delete frm_Categorias, Categorias");
const QString NaoExisteCategorias = QStringLiteral("Este id de categoria não existe no sistema");

// An edit's number as the statement takes it: "." decimal, empty as 0.
QString numeroCategorias(const QLineEdit *e)
{
    QString t = TFuncGerais::So_Numerosv(e->text());
    // Node texts show a decimal comma, the database takes a point: "35,5" goes out as "35.5".
    t.replace(u',', u'.');
    // A lone comma has become a lone point by now, which is no number, so it counts as 0 like an
    // empty edit.
    return t.isEmpty() || t == u"." ? QStringLiteral("0") : t;
}

} // namespace

// Called while the member arvore is still being constructed, so nothing here may touch the tree or
// the edits directly. The callbacks capture only the window and look its members up when they run,
// after setup.
registros::Arvore::Forma TfrmCategorias::forma()
{
    return {.nome = QStringLiteral("frmCategorias"),
            .titulo = QStringLiteral("Cadastro de categorias"),
            .rotuloBusca = QStringLiteral("Digite uma categoria ou parte desta."),
            .totalBusca = QStringLiteral("Total de categorias encontradas: "),
            .tituloValidacao = TituloValidacaoCategorias,
            .tituloEscolha = QStringLiteral("Exclusão de Categorias"),
            .tituloExclusao = QStringLiteral("Exclusão Categorias"),
            .localDelete = LocalDeleteCategorias,
            .naoExiste = NaoExisteCategorias,
            .falhaLeitura = {.local = LocalSelectCategorias},
            .falhaAlteracao = {.local = LocalSelectCategorias},
            .busca =
                [this](const QString &texto)
            {
                // The search texts carry the cost as well, because Transfere reads them with the
                // same leNo call as the tree nodes.
                QStringList itens;
                for (const Categoria &c : CategoriasSql(meios().banco.conexao()).busca(texto))
                    itens << textoNo(c, QStringLiteral("0"), true);
                return itens;
            },
            .leArvore =
                [this]
            {
                const QList<Categoria> linhas = CategoriasSql(meios().banco.conexao()).lista();
                // Loading has two halves: the rows are read inside the caller's database step, and
                // the returned function builds the nodes after it. The rows are captured by value
                // because this callback has ended by then.
                return std::function<qsizetype()>(
                    [this, linhas]
                    {
                        montaArvore(arvore.tvCategoria, linhas, true);
                        return linhas.size();
                    });
            },
            .iniciaAlteracao = [this](const QString &id) { categorias::antes(m_faces.alteracoes, id, m_antes); },
            .confereExclusao =
                [this](const QString &id)
            {
                CategoriasSql sql(meios().banco.conexao());
                const bool existe = sql.existe(id);
                // The pair is read by position as "exists" and "has children"; the second query is
                // skipped when the row is gone.
                return std::pair{existe, existe && sql.temFilhos(id)};
            },
            .exclui = [this](const QString &id) { CategoriasSql(meios().banco.conexao()).exclui(id); },
            .incluir = [this] { return incluir(); },
            .alterar = [this] { return alterar(); }};
}

TfrmCategorias::TfrmCategorias(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadrao(parent, m), m_faces(m), arvore(*this, forma())
{
    // setupUi must come first: liga connects the button and the tree that criaArvore creates
    // there.
    setupUi();
    arvore.liga();
}

TfrmCategorias::~TfrmCategorias() = default;

void TfrmCategorias::setupUi()
{
    edtCategoria = criaEditCategoria(this);
    edtDescCategoria = new QLineEdit(this);
    edtMarkup = new QLineEdit(this);
    edtCustOper = new QLineEdit(this);
    // markup and cost belong to the last level only; the cost is left as it is at rest
    const auto ultimo = [this] { return !arvore.codigo().endsWith(QStringLiteral(".00")); };
    const auto decimais = [this](QObject *s, QChar &k) { SoNumerosDecimais(s, k); };
    defineCampos(
        {{.widget = edtCategoria, .rotulo = QStringLiteral("Categoria"), .chave = true, .limpaEmRepouso = true},
         {.widget = edtDescCategoria,
          .rotulo = QStringLiteral("Descrição da Categoria"),
          .coluna = QStringLiteral("categorias.descricao"),
          .limite = 40,
          .limpaEmRepouso = true,
          .tecla = [](QObject *, QChar &k) { k = k.toUpper(); },
          .estica = 1},
         {.widget = edtMarkup,
          .rotulo = QStringLiteral("Markup"),
          .limite = 6,
          .alteravel = ultimo,
          .limpaEmRepouso = true,
          .tecla = decimais},
         {.widget = edtCustOper,
          .rotulo = QStringLiteral("Custo Operacional"),
          .limite = 6,
          .alteravel = ultimo,
          .limpa = false,
          .repousa = false,
          .tecla = decimais}});
    // The fields are defined before this point because dispoe places the expand button by their
    // number, and criaArvore precedes dispoe because that lays out the widgets made here.
    arvore.criaArvore(edtCategoria, edtDescCategoria);
    arvore.dispoe();
}

void TfrmCategorias::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    arvore.FormShow();
}

void TfrmCategorias::closeEvent(QCloseEvent *event)
{
    arvore.FormClose();
    // Qt looks at this attribute once the close event has been accepted, so setting it now is in
    // time: the window deletes itself and pointers to it must not be used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    TCrudPadrao::closeEvent(event);
}

void TfrmCategorias::Habilita()
{
    TCrudPadrao::Habilita();
    // With the fields open for typing, a click on a node would run Transfere and overwrite them,
    // so the tree and the result list are locked.
    arvore.trava();
}

void TfrmCategorias::Desabilita()
{
    TCrudPadrao::Desabilita();
    arvore.solta();
}

void TfrmCategorias::Transfere()
{
    const NoCategoria no = leNo(arvore.pSelectText);
    // Without a selection the edits keep what they hold instead of being blanked by the empty
    // fields leNo gives.
    if (arvore.pSelectText.isEmpty())
        return;
    edtCategoria->setText(no.codigo);
    edtDescCategoria->setText(no.descricao);
    edtMarkup->setText(no.markup);
    edtCustOper->setText(no.custoper);
}

Categoria TfrmCategorias::campos() const
{
    return {arvore.codigo().trimmed(), edtDescCategoria->text(), numeroCategorias(edtMarkup),
            numeroCategorias(edtCustOper)};
}

bool TfrmCategorias::ValidaTree(const QString &c)
{
    if (!semLacuna(c))
        return false;
    const QString p = pai(c);
    return p.isEmpty() || CategoriasSql(meios().banco.conexao()).existe(p);
}

void TfrmCategorias::btnSalvarClick()
{
    const QString markup = edtMarkup->text().trimmed();
    // An empty markup and a typed zero are both stored as 0, so both are confirmed. Declining
    // returns before the save begins, and the window stays in its current state with the fields as
    // typed.
    if ((markup.isEmpty() || numeroCategorias(edtMarkup).toDouble() == 0) &&
        !Confirma(QStringLiteral("Confirma Markup Zero ?")))
        return;
    arvore.btnSalvarClick();
}

bool TfrmCategorias::incluir()
{
    const Categoria c = campos();
    const QString incompleto = QStringLiteral("Informe corretamente o id(Completo) e a descrição da categoria");
    // The masked edit leaves out blanks but keeps its points, so a half-typed 01.02 arrives as
    // "01.02..", 7 characters instead of 11. A code starting with "00" has no first level to hang
    // from.
    if (c.codigo.size() < 11 || TFuncGerais::So_NumerosT(c.codigo).size() < 8 || c.descricao.trimmed().isEmpty() ||
        c.codigo.startsWith(QStringLiteral("00")))
    {
        Mensagem(incompleto, TituloValidacaoCategorias);
        return false;
    }
    bool valido = false, existe = false;
    Falha falha;
    falha.local = LocalSelectCategorias;
    if (!passoBanco(this, falha,
                    [&]
                    {
                        valido = ValidaTree(c.codigo);
                        // The duplicate test is made only for a code that passed the parent rule;
                        // the messages wait until the step is over.
                        existe = valido && CategoriasSql(meios().banco.conexao()).existe(c.codigo);
                    }))
        return false;
    if (!valido)
    {
        Mensagem(QStringLiteral("Categoria sem Instância Superior"), TituloValidacaoCategorias);
        return false;
    }
    if (existe)
    {
        Mensagem(QStringLiteral("Este id de categoria já existe no sistema"), TituloValidacaoCategorias);
        return false;
    }
    if (!passoBanco(this, falha, [&] { CategoriasSql(meios().banco.conexao()).inclui(c); }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), QStringLiteral("Acesso ao Banco"));
    // True lets Arvore::btnSalvarClick finish the operation and reload the tree; each false above
    // keeps the inclusion open for correction.
    return true;
}

bool TfrmCategorias::alterar()
{
    const Categoria c = campos();
    ResultadoLog resultado;
    Falha falha;
    falha.local = LocalDeleteCategorias;
    if (!passoBanco(this, falha,
                    [&] { resultado = categorias::alteraComLog(meios().banco, m_faces.alteracoes, c, m_antes); }))
        return false;
    // "Nothing updated" is asked before failure, since it has its own message: the row was no
    // longer there when the update ran.
    if (resultado.nada())
    {
        Mensagem(NaoExisteCategorias, TituloValidacaoCategorias);
        return false;
    }
    if (!resultado)
    {
        // the change log failed and took the alteration back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), TituloConexao);
        return false;
    }
    // The earlier record belongs to the alteration just saved; the next one fills it afresh
    // through iniciaAlteracao.
    m_antes = {};
    Mensagem(QStringLiteral("Registro alterado com sucesso"), QStringLiteral("Acesso ao Banco"));
    return true;
}
