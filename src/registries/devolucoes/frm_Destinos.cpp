/*
 * Runs the destinations registry on top of TCrudPadrao: a list read through DevolucoesSql, the
 * edit fields above it, and the insert, alter and delete steps. The button handlers other than
 * delete and the expense search go to the shared cadastro object, which calls back into incluir
 * and alterar through the lambdas given to it in the constructor. Inserts run DevolucoesSql inside
 * passoBanco, while alterations and deletions run DevolucoesComLog inside gravaComLog and report
 * through a ResultadoLog. That result has three outcomes to tell apart: done, nothing affected
 * (nada), or failed with a text.
 */
#include "registries/devolucoes/frm_Destinos.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "registries/despesas/frm_ConsDesp.h"
#include "registries/devolucoes/Comum.h"
#include "registries/devolucoes/dados/DevolucoesSql.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using devolucoes::DevolucoesComLog;
using devolucoes::DevolucoesSql;

namespace
{
const QString TituloDestinos = QStringLiteral("Cadastro destinos");
const QString LocalSelectDestinos = QStringLiteral("Erro Select frm_Destinos, Destinos");
const QString LocalInsertDestinos = QStringLiteral("Erro Insert frm_Destinos, Destinos");
const QString LocalDeleteDestinos = QStringLiteral("Erro Delete frm_Destinos, Destinos");

} // namespace

// The lambdas given to cadastro only capture this, so they can be set up before the widgets exist;
// they read the members when they are called. A connection is likewise fetched from meios() at
// each call and not kept.
TfrmDestinos::TfrmDestinos(QWidget *parent, const janelas::Meios &m)
    : TCrudPadrao(parent, m), m_faces(m),
      cadastro(*this, {.semRegistro = QStringLiteral("Selecione um registro na lista abaixo."),
                       .tituloEdicao = QStringLiteral("Cadastro de destinos"),
                       .local = LocalSelectDestinos,
                       .leRegistro = [this](qint64 id, AntesAlteracao &antes)
                       { return DevolucoesComLog(meios().banco, m_faces.alteracoes).antesDestino(id, antes); },
                       .incluir = [this] { return incluir(); },
                       .alterar = [this] { return alterar(); }})
{
    setObjectName(QStringLiteral("frmDestinos"));
    setWindowTitle(QStringLiteral("Cadastro de destinos"));
    resize(820, 520);
    // The fields in camposDaLinha stand in the same order as the columns: id, description, expense
    // id, expense description. A column added or moved here needs the same change in that list and
    // in the rows that destinos() gives. The pointers are still unset at this point, which is why
    // they are wrapped in a lambda and not passed directly.
    defineLista({.total = QStringLiteral("Total de destinos cadastrados: "),
                 .colunas = {{QStringLiteral("     Id"), 50},
                             {QStringLiteral("   Descrição do destino"), 250},
                             {QStringLiteral("   Id. despesa"), 100},
                             {QStringLiteral("   Descrição da despesa"), 250}},
                 .le = [this] { return DevolucoesSql(meios().banco.conexao()).destinos(); },
                 .falha = {.local = LocalSelectDestinos},
                 .camposDaLinha =
                     [this] {
                         return QList<QLineEdit *>{edtId, edtDescricao, edtDespesa, edtDescDesp};
                     }});
    edtId = new QLineEdit(this);
    edtId->setReadOnly(true);
    edtDescricao = new QLineEdit(this);
    edtDespesa = new QLineEdit(this);
    edtDespesa->setReadOnly(true);
    edtDescDesp = new QLineEdit(this);
    edtDescDesp->setReadOnly(true);
    // Has to follow the creation of both fields, because the pointers themselves are handed over
    // here.
    cadastro.campos(edtId, edtDescricao);
    btnBuscaDesp = new QPushButton(QStringLiteral("Busca Despesa"), this);
    btnBuscaDesp->setObjectName(QStringLiteral("btnBuscaDesp"));
    // the expense comes from its look-up only
    defineCampos({{.widget = edtId, .rotulo = QStringLiteral("Id:"), .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtDescricao,
                   .rotulo = QStringLiteral("Descrição do destino:"),
                   .limite = 40,
                   .limpaEmRepouso = true},
                  {.widget = edtDespesa,
                   .rotulo = QStringLiteral("Id da despesa:"),
                   .limite = 8,
                   .automatico = true,
                   .limpaEmRepouso = true},
                  {.widget = edtDescDesp,
                   .rotulo = QStringLiteral("Descrição da despesa:"),
                   .automatico = true,
                   .limpaEmRepouso = true},
                  {.widget = btnBuscaDesp}});
    QGridLayout *campos = gradeCampos();
    // An empty label fills row 0 of column 4 so that the search button below it sits in row 1,
    // outside the columns used by the labelled fields.
    campos->addWidget(janelas::rotulo({}, this), 0, 4);
    campos->addWidget(btnBuscaDesp, 1, 4);
    layoutPrincipal()->insertLayout(1, campos);
    edtId->setMaximumWidth(80);
    edtDespesa->setMaximumWidth(100);
    connect(btnBuscaDesp, &QPushButton::clicked, this, &TfrmDestinos::btnBuscaDespClick);
    // Comes last, once the list, the fields and the layout it may work on are all in place.
    FormCreate();
}

TfrmDestinos::~TfrmDestinos() = default;

// Opens the expense look-up by its registered name, so this screen needs only the ContaConsultada
// result type. When no row comes back, both expense fields keep what they showed. The id field
// takes the row's categoria, and the two fields are set together so that id and description stay a
// pair.
void TfrmDestinos::btnBuscaDespClick()
{
    if (const auto conta = consulta::abrePorNome<ContaConsultada>(QStringLiteral("TfrmConsDesp"), this, m_faces).linha)
    {
        edtDespesa->setText(conta->categoria);
        edtDescDesp->setText(conta->descricao);
    }
}

// Answers true only after the row is written. Each false leaves the typed fields untouched here,
// so the user can correct them and save again.
bool TfrmDestinos::incluir()
{
    // The expense counts as chosen only when both of its fields are filled: a description that is
    // not blank and an id from which So_NumerosT leaves something. Blanks alone in the
    // destination's description are refused too.
    if (edtDescricao->text().trimmed().isEmpty() || edtDescDesp->text().trimmed().isEmpty() ||
        TFuncGerais::So_NumerosT(edtDespesa->text()).isEmpty())
    {
        Mensagem(QStringLiteral("Informe uma descrição do destino e o código da despesa."), TituloDestinos);
        return false;
    }
    if (!janelas::passoBanco(
            this, {.local = LocalInsertDestinos},
            [&] { DevolucoesSql(meios().banco.conexao()).incluiDestino(edtDescricao->text(), edtDespesa->text()); }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloDestinos);
    return true;
}

bool TfrmDestinos::alterar()
{
    if (!devolucoes::id(edtId))
        return true;
    // The dereference relies on the test above having found an id.
    const qint64 n = *devolucoes::id(edtId);
    const QString descricao = edtDescricao->text();
    ResultadoLog resultado;
    // cadastro.antes() supplies the values the record had before the edit, which the logged
    // alteration takes along with the new ones. A false here means the step itself did not go
    // through, so resultado is not looked at.
    if (!devolucoes::gravaComLog(
            this, LocalSelectDestinos,
            [&]
            {
                return DevolucoesComLog(meios().banco, m_faces.alteracoes)
                    .alteraDestino(cadastro.antes(), n, descricao, edtDespesa->text());
            },
            resultado))
        return false;
    // A result of "nothing" is also false as a boolean, so nada() must be asked as well to single
    // out a real failure. Only that failure keeps the answer at false; a "nothing" result passes
    // on to the true below without a message.
    if (!resultado && !resultado.nada())
    {
        // the change log failed and took the alteration back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), TituloDestinos);
        return false;
    }
    if (resultado)
        Mensagem(QStringLiteral("Registro alterado com sucesso"), TituloDestinos);
    return true;
}

void TfrmDestinos::btnDeletarClick()
{
    // Checked before the question is asked, so the user is never asked to confirm a deletion with
    // no record loaded. It also guarantees the id that is dereferenced further down.
    if (!devolucoes::id(edtId) || edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro na lista abaixo."), TituloDestinos);
        return;
    }
    if (!Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
        Mensagem(QStringLiteral("Exclusão de registro cancelada."), TituloDestinos);
    else
    {
        const qint64 n = *devolucoes::id(edtId);
        ResultadoLog resultado;
        // The connection is tried first, and the || stops there if it fails, so the deletion is
        // not attempted without one. The trimmed description and the expense id go along with the
        // key to the logged deletion.
        if (!janelas::conecta(this) || !devolucoes::gravaComLog(
                                           this, LocalDeleteDestinos,
                                           [&]
                                           {
                                               return DevolucoesComLog(meios().banco, m_faces.alteracoes)
                                                   .excluiDestino(n, edtDescricao->text().trimmed(),
                                                                  edtDespesa->text());
                                           },
                                           resultado))
            return;
        if (resultado)
            Mensagem(QStringLiteral("Registro de destino excluido com sucesso."), TituloDestinos);
        else if (!resultado.nada())
            Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), TituloDestinos);
    }
    // Reached after a refused question as well as after a deletion that ran, whatever its result,
    // so the list leaves the operation the same way in these cases.
    lista().fimOperacao();
    btnEditar->setEnabled(false);
}
