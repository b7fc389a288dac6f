/*
 * Runs one window for three registries, product names, brands and units; the Cadastro given at
 * construction picks the table description and the texts. Showing the window loads the rows as
 * joined texts such as "0012 - ALFA", and a click splits the text back into the fields. An
 * alteration has to start with btnEditarClick, which stores the id in registro and the old row in
 * m_antes for the save to use. The database is reached through short steps, each after connecting,
 * and the boolean answer of incluir and alterar decides whether the operation ends.
 */
#include "registries/nomes/frm_Nomes.h"

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

using namespace janelas;

namespace
{
// Joins the parts of a list item and splits them again. This works because NomesSql turns every
// "-" into a blank when it saves, so a text stored through it cannot contain the separator.
const QString SeparadorCadastroNomes = QStringLiteral(" - ");
const QString Gravado = QStringLiteral("Registro gravado com sucesso");
const QString Alterado = QStringLiteral("Registro alterado com sucesso");

// Cuts at the first separator: "0012 - ALFA" gives "0012". An item without a separator comes back
// whole.
QString primeiraParte(const QString &item)
{
    const int i = item.indexOf(SeparadorCadastroNomes);
    return i < 0 ? item : item.left(i);
}

// Cuts after the last separator: in "KG - QUILO" it is found at 2 and is 3 long, so the result
// starts at 5, "QUILO". An item without a separator comes back whole.
QString ultimaParte(const QString &item)
{
    const int i = item.lastIndexOf(SeparadorCadastroNomes);
    return i < 0 ? item : item.mid(i + SeparadorCadastroNomes.size());
}

// The only set of the three that fills duplicada, and that choice changes how incluir reports any
// unique violation.
TfrmNomes::Textos textosNomeProdutos()
{
    TfrmNomes::Textos t;
    t.registrado = QStringLiteral("TfrmNomeProdutos");
    t.objeto = QStringLiteral("frmNomeProdutos");
    t.titulo = QStringLiteral("Cadastro de nome de produtos");
    t.rotuloChave = QStringLiteral("Nome do produto");
    t.rotuloId = QStringLiteral("Id:");
    t.rotuloOrdenaNome = QStringLiteral("Nome do produto");
    t.total = QStringLiteral("Total de nomes de produtos cadastrados: ");
    t.maiusculas = true;
    t.informe = QStringLiteral("Informe o nome do produto");
    t.tituloInforme = QStringLiteral("Validação Nome do Produto");
    t.tituloValidacao = QStringLiteral("Validação Nome de Produto");
    t.jaExiste = QStringLiteral("Este nome de produto já existe no sistema");
    t.jaExisteAlteracao = QStringLiteral("Esse nome de produto já existe no sistema");
    t.selecione = QStringLiteral("Selecione um nome de produto na lista ao lado");
    t.tituloSelecione = QStringLiteral("Alteração de nome de produto");
    t.naoEncontradoAlteracao = QStringLiteral("Não foi encontrado o id do nome do produto no sistema");
    t.tituloNaoEncontradoAlteracao = QStringLiteral("Alteração Nome de Produto");
    t.confirmaExclusao = QStringLiteral("Tem certeza ???");
    t.naoDeletado = QStringLiteral("Registro não deletado");
    t.tituloNaoDeletado = QStringLiteral("Exclusão de nome de produto.");
    t.naoEncontradoExclusao = QStringLiteral("Não foi encontrado o id do nome do produto no sistema");
    t.tituloExclusao = QStringLiteral("Exclusão Nome de Produto");
    t.emUso = QStringLiteral("Não é possível excluir o registro pois existem registros de produtos relacionados ao mesmo");
    t.tituloEmUso = QStringLiteral("Exclusão Nome de Produto");
    t.excluido = QStringLiteral("Registro excluído com sucesso");
    t.tituloExcluido = QStringLiteral("Exclusão Nome de Produto");
    t.local = QStringLiteral("frm_NomeProdutos, NomeProdutos");
    t.complemento = QStringLiteral(" iD Produto: %1  Nome Produto: %2");
    t.textoExclusao = QStringLiteral(" Id Nome Prod.: %1  Descrição: %2");
    // The deletion is logged under the id padded to seven digits, 42 as "0000042"; with false the
    // id is logged as the window shows it.
    t.chaveSeteDigitos = true;
    // Makes incluir and alterar call BuscaProdMarcas after a successful save.
    t.recarregaListas = true;
    t.duplicada = QStringLiteral("Chave Sequencial Duplicada. Avise ao Suporte");
    t.falhaInsercao = QStringLiteral("Não foi Prssível Gravar");
    t.tituloFalhaInsercao = QStringLiteral("Acesso Banco de Dados");
    return t;
}

// Leaves duplicada empty, so a name refused by the database's unique index is reported with
// jaExiste.
TfrmNomes::Textos textosMarcas()
{
    TfrmNomes::Textos t;
    t.registrado = QStringLiteral("TfrmMarcas");
    t.objeto = QStringLiteral("frmMarcas");
    t.titulo = QStringLiteral("Cadastro de marcas");
    t.rotuloChave = QStringLiteral("Nome da marca");
    t.rotuloId = QStringLiteral("Id:");
    t.rotuloOrdenaNome = QStringLiteral("Marca");
    t.total = QStringLiteral("Total de nomes de marcas cadastradas: ");
    t.maiusculas = true;
    t.informe = QStringLiteral("Informe o nome da marca");
    t.tituloInforme = QStringLiteral("Validação Nome da Marca");
    t.tituloValidacao = QStringLiteral("Validação Nome da Marca");
    t.jaExiste = QStringLiteral("Este nome de marca já existe no sistema");
    t.jaExisteAlteracao = QStringLiteral("Esse nome de marca já existe no sistema");
    t.selecione = QStringLiteral("Selecione um nome de marca na lista abaixo.");
    t.tituloSelecione = QStringLiteral("Alteração Marca");
    t.naoEncontradoAlteracao = QStringLiteral("Não foi encontrado o id do nome da marca  no sistema");
    t.tituloNaoEncontradoAlteracao = QStringLiteral("Alteração Nome de Marca");
    t.confirmaExclusao = QStringLiteral("Tem certeza excluir o registro ???");
    t.naoDeletado = QStringLiteral("Registro não deletado");
    t.tituloNaoDeletado = QStringLiteral("Exclusão Nome da Marca");
    t.naoEncontradoExclusao = QStringLiteral("Não foi encontrado o id do nome da marca no sistema");
    t.tituloExclusao = QStringLiteral("Exclusão Nome da Marca");
    t.emUso = QStringLiteral("Não é possível excluir o registro pois existem registros de produtos relacionados ao mesmo");
    t.tituloEmUso = QStringLiteral("Exclusão Marca de Produto");
    t.excluido = QStringLiteral("Registro excluído com sucesso");
    t.tituloExcluido = QStringLiteral("Exclusão Nome da Marca");
    t.local = QStringLiteral("frm_Marcas, Marcas");
    t.complemento = QStringLiteral(" Id Marca: %1  Marca: %2");
    t.textoExclusao = QStringLiteral("Id Marca: %1 Marca: %2");
    t.chaveSeteDigitos = false;
    t.recarregaListas = true;
    return t;
}

// No sort label is given, so setupUi creates no sort buttons for units; the description label is
// used only here.
TfrmNomes::Textos textosUnidades()
{
    TfrmNomes::Textos t;
    t.registrado = QStringLiteral("TfrmUnidades");
    t.objeto = QStringLiteral("frmUnidades");
    t.titulo = QStringLiteral("Cadastro de unidades/pesos/medidas");
    t.rotuloChave = QStringLiteral("Sigla do produto");
    t.rotuloDescricao = QStringLiteral("Nome do produto");
    t.rotuloId = QStringLiteral("Código");
    t.total = QStringLiteral("Total de descrições de unidades cadastradas: ");
    // Typed letters keep their case, yet a new "kg" is still refused when "KG" exists, because
    // idDaChave compares in upper case.
    t.maiusculas = false;
    t.informe = QStringLiteral("Informe o nome da unidade e sua sigla");
    t.tituloInforme = QStringLiteral("Validação Nome de Unidade");
    t.tituloValidacao = QStringLiteral("Validação Nome de Unidade");
    t.jaExiste = QStringLiteral("Este nome de unidade já existe no sistema");
    t.jaExisteAlteracao = QStringLiteral("Esse nome de unidade já existe no sistema");
    t.selecione = QStringLiteral("Selecione um nome de unidade na lista ao lado");
    t.tituloSelecione = QStringLiteral("Alteração de Unidade");
    t.naoEncontradoAlteracao = QStringLiteral("Não foi encontrado o id da unidade no sistema");
    t.tituloNaoEncontradoAlteracao = QStringLiteral("Alteração Nome da Unidade");
    t.confirmaExclusao = QStringLiteral("Tem certeza ???");
    t.naoDeletado = QStringLiteral("Registro não deletado");
    t.tituloNaoDeletado = QStringLiteral("Exclusão de Unidade.");
    t.naoEncontradoExclusao = QStringLiteral("Não foi encontrado o id do nome da unidade no sistema");
    t.tituloExclusao = QStringLiteral("Exclusão Nome da Unidade");
    t.emUso = QStringLiteral("Não é possível excluir o registro pois existem registros de produtos relacionados ao mesmo");
    t.tituloEmUso = QStringLiteral("Exclusão Unidade de Produto");
    t.excluido = QStringLiteral("Registro excluído com sucesso");
    t.tituloExcluido = QStringLiteral("Exclusão Nome de Unidade");
    t.local = QStringLiteral("frm_Unidades, Unidades");
    t.complemento = QStringLiteral(" Cód.Unidades: %1  Descrição: %2");
    t.textoExclusao = QStringLiteral("Id %1 Descrição: %2");
    t.chaveSeteDigitos = false;
    t.recarregaListas = false;
    return t;
}

// Product names leave the switch and share the final return, so there is a result for any value.
// The reference is to a program-wide constant and stays valid for as long as a window needs it.
const nomes::Tabela &tabela(nomes::Cadastro cadastro)
{
    switch (cadastro)
    {
    case nomes::Cadastro::Marcas:
        return nomes::Marcas;
    case nomes::Cadastro::Unidades:
        return nomes::Unidades;
    case nomes::Cadastro::NomeProdutos:
        break;
    }
    return nomes::NomeProdutos;
}

// Must pick the same registry as tabela() for each value, or a window would show one registry's
// texts over another's rows.
TfrmNomes::Textos textos(nomes::Cadastro cadastro)
{
    switch (cadastro)
    {
    case nomes::Cadastro::Marcas:
        return textosMarcas();
    case nomes::Cadastro::Unidades:
        return textosUnidades();
    case nomes::Cadastro::NomeProdutos:
        break;
    }
    return textosNomeProdutos();
}

} // namespace

// Takes the table and the texts from the same cadastro, which keeps them matched, and leaves the
// building to the constructor below.
TfrmNomes::TfrmNomes(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m,
                     nomes::Cadastro cadastro)
    : TfrmNomes(parent, m, tabela(cadastro), textos(cadastro))
{
}

TfrmNomes::TfrmNomes(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m,
                     const nomes::Tabela &tabela, const Textos &textos)
    : TCrudPadrao(parent, m), m_faces(m), m_t(tabela), m_x(textos)
{
    setObjectName(m_x.objeto);
    setWindowTitle(m_x.titulo);
    resize(620, 520);
    forms::nomeia(this, m_x.registrado);
    // Has to come before the connections, since it creates the buttons. Units have none, hence the
    // test that follows.
    setupUi();
    if (btnOrdenaNumero)
    {
        connect(btnOrdenaNumero, &QToolButton::clicked, this, &TfrmNomes::btnOrdenaNumeroClick);
        connect(btnOrdenaNome, &QToolButton::clicked, this, &TfrmNomes::btnOrdenaNomeClick);
    }
    FormCreate();
    OnKeyPress(editPrincipal(), &TfrmNomes::edtKeyPress);
}

// Builds the widgets, then the list, then the field table that refers to those widgets.
// edtDescricao is created for units only, and other methods test that pointer to know whether a
// description must be handled.
void TfrmNomes::setupUi()
{
    edtId = new QLineEdit(this);
    edtId->setObjectName(QStringLiteral("edtId"));
    edtId->setEnabled(false);
    edtId->setReadOnly(!ehUnidade());
    edtChave = new QLineEdit(this);
    if (ehUnidade())
        edtChave->setMaximumWidth(edtId->sizeHint().width());
    defineLista(formaLista());
    lbl3 = lista().total();
    lbl3->setObjectName(QStringLiteral("lbl3"));

    auto *campos = new QGridLayout;
    // The fields go in at position 1 and the sort buttons later at 2, which puts the buttons right
    // below the fields.
    layoutPrincipal()->insertLayout(1, campos);
    campos->setHorizontalSpacing(8);
    campos->addWidget(rotulo(m_x.rotuloId, this), 0, 0);
    campos->addWidget(edtId, 0, 1);
    campos->addWidget(rotulo(m_x.rotuloChave, this), 1, 0);
    campos->addWidget(edtChave, 1, 1, 1, 2);
    if (ehUnidade())
    {
        edtDescricao = new QLineEdit(this);
        campos->addWidget(rotulo(m_x.rotuloDescricao, this), 2, 0);
        campos->addWidget(edtDescricao, 2, 1, 1, 2);
    }
    campos->setColumnStretch(2, 1);
    // a unit is keyed by its abbreviation: only the description changes
    QList<CampoCrud> tabela = {
        {.widget = edtId, .automatico = true, .limpaEmRepouso = true},
        {.widget = edtChave,
         .coluna = m_t.tabela.toLower() + u'.' + m_t.chave,
         .limite = ehUnidade() ? 4 : 45,
         .alteravel = [this] { return !ehUnidade(); },
         .limpaEmRepouso = true}};
    // Adds a third field for units, with the column unidades.descunidade; the other registries
    // stay with id and key.
    if (edtDescricao)
        tabela << CampoCrud{.widget = edtDescricao,
                            .coluna = m_t.tabela.toLower() + u'.' + m_t.descricao,
                            .limite = 45,
                            .limpaEmRepouso = true};
    defineCampos(tabela);

    if (!m_x.rotuloOrdenaNome.isEmpty())
    {
        btnOrdenaNumero = botao(QStringLiteral("btnOrdenaNumero"), QStringLiteral("Id."), {}, this);
        btnOrdenaNome = botao(QStringLiteral("btnOrdenaNome"), m_x.rotuloOrdenaNome, {}, this);
        auto *ordem = new QHBoxLayout;
        ordem->addWidget(btnOrdenaNumero);
        ordem->addWidget(btnOrdenaNome, 1);
        layoutPrincipal()->insertLayout(2, ordem);
    }
}

// Read at every show; the rows through the window's module.
janelas::ListaCrud::Forma TfrmNomes::formaLista()
{
    // Copied into the item lambda, which then needs nothing from the window. A unit is shown as
    // "KG - QUILO", the others with the id padded to four digits, id 42 as "0042 - ALFA". A unit's
    // text therefore lacks the id, and listaClick has to look it up.
    const bool unidade = ehUnidade();
    return {.total = m_x.total,
            .le =
                [this]
            {
                // Each row is kept as id, key and description, the order in which the item lambda
                // indexes them. lista() returns its rows by value, so the loop does not depend on
                // the temporary query object.
                QList<QStringList> linhas;
                for (const nomes::Item &i : sql().lista())
                    linhas << QStringList{QString::number(i.id), i.chave, i.descricao};
                return linhas;
            },
            .item =
                [unidade](const QStringList &l)
            {
                return unidade ? l[1] + SeparadorCadastroNomes + l[2]
                               : TFuncGerais::completaZerosEsquerda(l[0], 4) + SeparadorCadastroNomes + l[1];
            },
            .falha = {.local = QStringLiteral("Erro Select ") + m_x.local},
            .aCadaExibicao = true,
            .aoMostrar = [this] { aoMostrar(); },
            .aposAcesso =
                [this]
            {
                // The shared query is closed first, while its connection is still there.
                fechaConsultaCompartilhada(meios().banco);
                meios().banco.Desconecta();
            },
            .recarregada = [this] { ordenadoPor = QStringLiteral("numero"); },
            .aoClicar = [this] { listaClick(); }};
}

// Made anew for each use; it only refers to the window's bank, change log and table description,
// so it must not be kept longer than the window.
nomes::NomesComLog TfrmNomes::comLog() const
{
    return nomes::NomesComLog(meios().banco, m_faces.alteracoes, m_t);
}

// Gives each call a query of its own on the current connection. The click handlers connect before
// they reach it.
nomes::NomesSql TfrmNomes::sql() const
{
    return nomes::NomesSql(meios().banco.conexao(), m_t);
}

QString TfrmNomes::textoMostrado() const
{
    return editPrincipal()->text();
}

// Runs a database step and names it for the error report, for example "Erro Select frm_Marcas,
// Marcas". The callers give up when it answers false.
bool TfrmNomes::passo(const std::function<void()> &corpo, const QString &acao)
{
    Falha falha;
    falha.local = QStringLiteral("Erro %1 %2").arg(acao, m_x.local);
    return passoBanco(this, falha, corpo);
}

void TfrmNomes::aoMostrar()
{
    if (btnOrdenaNumero)
    {
        // The rows come from the database ordered by name although the id stands first in their
        // text. So the name button is off and the number button on, while ordenadoPor says
        // "numero": it records which part comes first, not the order of the rows.
        btnOrdenaNumero->setEnabled(true);
        btnOrdenaNome->setEnabled(false);
        ordenadoPor = QStringLiteral("numero");
    }
}

// Sorts by putting the wanted part first and ordering the items as plain text: by name, "0012 -
// ALFA" becomes "ALFA - 0012".
void TfrmNomes::ordena(bool nomePrimeiro)
{
    // The parts are swapped only when the layout really changes; asking for the current layout
    // again just sorts. Swapping regardless would put the wrong part first.
    const bool troca = nomePrimeiro != (ordenadoPor == u"nome");
    QStringList itens;
    for (int i = 0; i < lista().caixa()->count(); ++i)
    {
        const QString t = lista().caixa()->item(i)->text();
        itens << (troca ? ultimaParte(t) + SeparadorCadastroNomes + primeiraParte(t) : t);
    }
    // Clearing deletes the items, so their texts had to be collected first.
    lista().caixa()->clear();
    lista().caixa()->addItems(itens);
    // Text order from now on, reloads included: ids sort as texts (10000 before 2000).
    lista().caixa()->setSortingEnabled(true);
    lista().caixa()->sortItems();
    btnOrdenaNumero->setEnabled(nomePrimeiro);
    btnOrdenaNome->setEnabled(!nomePrimeiro);
    ordenadoPor = nomePrimeiro ? QStringLiteral("nome") : QStringLiteral("numero");
}

void TfrmNomes::btnOrdenaNumeroClick()
{
    ordena(false);
}

void TfrmNomes::btnOrdenaNomeClick()
{
    ordena(true);
}

// Fills the fields from the clicked text, with no current item leaving them as they are.
void TfrmNomes::listaClick()
{
    const QListWidgetItem *item = lista().caixa()->currentItem();
    if (!item)
        return;
    const QString t = item->text();
    if (ehUnidade())
    {
        edtChave->setText(primeiraParte(t));
        edtDescricao->setText(ultimaParte(t));
        // The id is searched by the exact abbreviation, because the list keeps the case as stored
        // and an upper-case comparison could find another row. No match empties the id field.
        std::optional<qint64> id;
        if (!janelas::conecta(this) ||
            !passo([&] { id = sql().idDaChaveExata(edtChave->text()); }, QStringLiteral("Select")))
            return;
        edtId->setText(id ? QString::number(*id) : QString());
        meios().banco.Desconecta();
        return;
    }
    // ordenadoPor tells which part is the id. Passing through a number drops the padding, so
    // "0012" is shown as "12".
    const bool numero = ordenadoPor == u"numero";
    edtId->setText(QString::number((numero ? primeiraParte(t) : ultimaParte(t)).toLongLong()));
    edtChave->setText(numero ? ultimaParte(t) : primeiraParte(t));
}

void TfrmNomes::edtKeyPress(QObject *, QChar &Key)
{
    // The hyphen is refused with a beep, and the null character swallows the key. Text that
    // reaches the field some other way still loses its hyphens in NomesSql::semHifen when it is
    // saved.
    if (Key == u'-')
    {
        QApplication::beep();
        Key = QChar();
    }
    else if (m_x.maiusculas)
        Key = Key.toUpper();
}

void TfrmNomes::Habilita()
{
    TCrudPadrao::Habilita();
    // Only an inclusion starts with empty fields; an alteration needs the values of the row that
    // was clicked. pBotao must therefore already hold the new state.
    if (pBotao == janelas::Estado::Inclui)
        Limpa();
    edtId->setEnabled(false);
    // A click on the list would overwrite the fields being edited, and sorting would rebuild it,
    // so both are locked until Desabilita.
    lista().caixa()->setEnabled(false);
    if (btnOrdenaNumero)
    {
        btnOrdenaNumero->setEnabled(false);
        btnOrdenaNome->setEnabled(false);
    }
}

void TfrmNomes::Desabilita()
{
    TCrudPadrao::Desabilita();
    lista().caixa()->setEnabled(true);
    if (btnOrdenaNumero)
    {
        // Both buttons come back whatever the current layout is; pressing the one already in force
        // only sorts again.
        btnOrdenaNumero->setEnabled(true);
        btnOrdenaNome->setEnabled(true);
    }
}

void TfrmNomes::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Habilita();
    edtChave->setFocus();
}

// Starts an alteration: finds the row by the key in the field, keeps its id and its old contents
// for the save, and returns to rest on any failure.
void TfrmNomes::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    Habilita();
    // The fields were filled by a click on the list, so an empty one means that no row was chosen.
    // A unit needs its description as well.
    if (edtChave->text().trimmed().isEmpty() || (edtDescricao && edtDescricao->text().trimmed().isEmpty()))
    {
        Mensagem(m_x.selecione, m_x.tituloSelecione);
        Repouso();
        return;
    }
    std::optional<qint64> id;
    // a failed start returns to rest, so no save can follow it
    Falha falha;
    falha.local = QStringLiteral("Erro Select ") + m_x.local;
    falha.depois = [this] { Repouso(); };
    if (!janelas::conecta(this) ||
        !passoBanco(this, falha,
                    [&]
                    {
                        // The id is resolved again from the name, not taken from edtId, and the
                        // old row is read in the same step, so one error path covers both.
                        id = sql().idDaChave(edtChave->text());
                        if (!id)
                            return;
                        comLog().antes(*id, m_antes);
                    }))
    {
        // A failed database step has already returned to rest through falha.depois; a failed
        // connection has not. The test avoids doing it twice.
        if (pBotao != janelas::Estado::Repouso)
            Repouso();
        return;
    }
    if (!id)
    {
        Mensagem(m_x.naoEncontradoAlteracao, m_x.tituloNaoEncontradoAlteracao);
        Repouso();
        meios().banco.Desconecta();
        return;
    }
    // alterar updates this id and compares it with the owner of the new name.
    registro = *id;
    edtId->setText(QString::number(registro));
    editPrincipal()->setFocus();
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

// A false answer from incluir or alterar leaves at once, so the typed values stay open for another
// try; true goes on to end the operation.
void TfrmNomes::btnSalvarClick()
{
    if (!janelas::conecta(this))
        return;
    if (pBotao == janelas::Estado::Inclui)
    {
        if (!incluir())
            return;
    }
    else if (pBotao == janelas::Estado::Altera)
    {
        if (!alterar())
            return;
        // The old row belongs to the alteration just finished and must not serve the next one.
        m_antes = {};
    }
    lista().fimOperacao();
}

// True means that the operation is over, not that a row was written: a name that already exists
// also answers true after its message. Missing input and a failed check answer false.
bool TfrmNomes::incluir()
{
    const QString chave = edtChave->text().trimmed();
    const QString descricao = edtDescricao ? edtDescricao->text().trimmed() : QString();
    if (chave.isEmpty() || (edtDescricao && descricao.isEmpty()))
    {
        Mensagem(m_x.informe, m_x.tituloInforme);
        return false;
    }
    std::optional<qint64> existe;
    if (!passo([&] { existe = sql().idDaChave(chave); }, QStringLiteral("Select")))
        return false;
    if (existe)
    {
        Mensagem(m_x.jaExiste, m_x.tituloValidacao);
        return true;
    }
    // a key already taken is said in its own words, neither logged nor disconnected; without words of its own,
    // the name index refusing it (a name stored otherwise than typed, or saved meanwhile elsewhere) is the name
    // that exists
    bool nomeExiste = false;
    const auto falha = [this, &nomeExiste](const db::DbError &e) -> Falha
    {
        // With a text of its own for duplicates, as product names have, every unique violation
        // gets that text, whichever constraint refused the row.
        if (!m_x.duplicada.isEmpty() && e.isUniqueViolation())
            return {.local = {}, .texto = m_x.duplicada, .titulo = {}, .registra = false, .desconecta = false};
        // By PostgreSQL's default naming "_pkey" marks the primary key, so such a clash concerns
        // the id and not the name; it falls through to the general insertion error.
        if (m_x.duplicada.isEmpty() && e.isUniqueViolation() && !e.detail().contains(QStringLiteral("_pkey")))
        {
            nomeExiste = true;
            return {.local = {},
                    .texto = m_x.jaExiste,
                    .titulo = m_x.tituloValidacao,
                    .registra = false,
                    .desconecta = false};
        }
        return {.local = QStringLiteral("Erro Insert ") + m_x.local,
                .texto = m_x.falhaInsercao,
                .titulo = m_x.tituloFalhaInsercao};
    };
    // The handler runs inside this call and sets nomeExiste by reference, so the value is settled
    // by the time it is returned.
    if (!passoBancoPorErro(this, falha, [&] { sql().inclui(chave, descricao); }))
        return nomeExiste; // as the check before it: the operation ends

    Mensagem(Gravado, m_x.tituloValidacao);
    if (m_x.recarregaListas)
        m_faces.leituras.BuscaProdMarcas();
    return true;
}

// Answers as incluir does: true ends the operation, even when nothing was changed, and false keeps
// the window open for editing.
bool TfrmNomes::alterar()
{
    const QString chave = edtChave->text().trimmed();
    const QString descricao = edtDescricao ? edtDescricao->text().trimmed() : QString();
    std::optional<qint64> outro;
    if (!passo([&] { outro = sql().idDaChave(chave); }, QStringLiteral("Select")))
        return false;
    // Finding the row itself is fine, as when only letter case or a unit's description changes.
    // With registro 12, an answer of 12 passes and 15 is refused.
    if (outro && *outro != registro)
    {
        Mensagem(m_x.jaExisteAlteracao, m_x.tituloValidacao);
        return true;
    }
    ResultadoLog resultado;
    // Units log the description, since their abbreviation cannot change. Both places are filled in
    // one call, so a "%2" typed inside a name is not replaced again: id 12 gives " Id Marca: 12
    // Marca: ALFA".
    const QString complemento = m_x.complemento.arg(QString::number(registro), ehUnidade() ? descricao : chave);
    if (!passo([&] { resultado = comLog().altera(m_antes, registro, chave, descricao, complemento); },
               QStringLiteral("Update")))
        return false;
    // No row was touched, for example because it was deleted meanwhile. This is tested ahead of
    // the log failure so that it gets its own message.
    if (resultado.nada())
    {
        Mensagem(RegistroNaoEncontrado, m_x.tituloValidacao);
        return true;
    }
    if (!resultado)
    {
        // the change log failed and took the alteration back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), m_x.tituloValidacao);
        return false;
    }
    Mensagem(Alterado, m_x.tituloValidacao);
    if (m_x.recarregaListas)
        m_faces.leituras.BuscaProdMarcas();
    return true;
}

// Deletes the row named in the key field after confirmation, provided that it exists and no
// product refers to it.
void TfrmNomes::btnDeletarClick()
{
    TCrudPadrao::btnDeletarClick();
    MudaEstado(janelas::Estado::Exclui);
    // Both texts are taken while the fields still show the row; the log entry is built from them
    // after the deletion has been confirmed.
    const QString texto = textoMostrado();
    const QString mostrado = edtId->text().trimmed();
    if (!Confirma(m_x.confirmaExclusao))
    {
        Mensagem(m_x.naoDeletado, m_x.tituloNaoDeletado);
        lista().fimOperacao();
        return;
    }
    if (!janelas::conecta(this))
        return;
    std::optional<qint64> id;
    bool usado = false;
    if (!passo(
            [&]
            {
                // Use by products is asked only for a row that was found, and both questions share
                // one step and its error report.
                id = sql().idDaChave(edtChave->text());
                if (id)
                    usado = sql().emUso(*id);
            },
            QStringLiteral("Select")))
        return;
    if (!id)
        Mensagem(m_x.naoEncontradoExclusao, m_x.tituloExclusao);
    else if (usado)
        Mensagem(m_x.emUso, m_x.tituloEmUso);
    else
    {
        // Product names are logged under the padded id found in the database, 42 as "0000042"; the
        // others under the id text shown in the window.
        const QString chave =
            m_x.chaveSeteDigitos ? TFuncGerais::completaZerosEsquerda(QString::number(*id), 7) : mostrado;
        ResultadoLog resultado;
        if (!passo([&] { resultado = comLog().exclui(*id, chave, m_x.textoExclusao.arg(mostrado, texto)); },
                   QStringLiteral("Delete")))
            return;
        // The deletion and its log row stand or fall together, so a log failure means that the row
        // is still there, and the message says so.
        if (!resultado)
            Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), m_x.tituloExcluido);
        else
            Mensagem(m_x.excluido, m_x.tituloExcluido);
    }
    // Reached after a deletion and also after the refusals above; a database error has already
    // left the method.
    lista().fimOperacao();
}

void TfrmNomes::btnDesfazClick()
{
    // The old row is dropped with the abandoned alteration, so a later save cannot be logged
    // against it.
    m_antes = {};
    TCrudPadrao::btnDesfazClick();
    Repouso();
}
