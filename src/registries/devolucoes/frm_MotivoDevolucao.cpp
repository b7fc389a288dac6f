/*
 * Runs the registry of return reasons on top of TCrudPadrao, with a list, four edit fields and the
 * steps that write to the database. New, edit, save and undo are left to the shared cadastro
 * object, which calls incluir or alterar through lambdas, while deletion is handled here from
 * start to end. Inserts go straight through DevolucoesSql inside passoBanco; alterations and
 * deletions go through DevolucoesComLog and fill a ResultadoLog. Both of those read the result in
 * three ways, as done, nothing affected or failed, and show a message for each.
 */
#include "registries/devolucoes/frm_MotivoDevolucao.h"

#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/devolucoes/Comum.h"
#include "registries/devolucoes/dados/DevolucoesSql.h"

#include <QGridLayout>
#include <QLineEdit>

using devolucoes::DevolucoesComLog;
using devolucoes::DevolucoesSql;

namespace
{
const QString TituloValidacaoMotivoDevolucao = QStringLiteral("Validação devolução");
const QString TituloExclusaoMotivoDevolucao = QStringLiteral("Exclusão devolução");
const QString LocalSelectMotivoDevolucao = QStringLiteral("Erro Select frm_MotivoDevolucao, Devolucoes");
const QString LocalInsertMotivoDevolucao = QStringLiteral("Erro Insert frm_MotivoDevolucao, Devolucoes");
const QString LocalUpdateMotivoDevolucao = QStringLiteral("Erro Update frm_MotivoDevolucao, Devolucoes");
// Shared by incluir and alterar, which both refuse a blank description.
const QString SemDescricao = QStringLiteral("Informe a descrição da devolução.");

// An account of blanks only is stored empty.
QString conta(const QLineEdit *e)
{
    // Only the test is trimmed, not the value: "   " becomes an empty string, while " 12 " is
    // passed on with its blanks.
    return e->text().trimmed().isEmpty() ? QString() : e->text();
}
} // namespace

// The lambdas capture this and look up fields and connection when they run, so cadastro can be
// built here although the edit fields are created further down.
TfrmMotivoDevolucao::TfrmMotivoDevolucao(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadrao(parent, m), m_faces(m),
      cadastro(*this, {.semRegistro = QStringLiteral("Selecione um registro de devolução na lista abaixo."),
                       .tituloEdicao = QStringLiteral("Cadastro de devoluções"),
                       .local = LocalSelectMotivoDevolucao,
                       .leRegistro = [this](qint64 id, AntesAlteracao &antes)
                       { return DevolucoesComLog(meios().banco, m_faces.alteracoes).antesMotivo(id, antes); },
                       .incluir = [this] { return incluir(); },
                       .alterar = [this] { return alterar(); }})
{
    setObjectName(QStringLiteral("frmMotivoDevolucao"));
    setWindowTitle(QStringLiteral("Cadastro de motivos de devolução"));
    resize(820, 520);
    // The order of the columns, of the rows from motivos() and of the fields in camposDaLinha must
    // agree: id, description, credit account, debit account. Swapping edtCC and edtCD in one place
    // only would show each account under the other's label.
    defineLista({.total = QStringLiteral("Total de registros: "),
                 .colunas = {{QStringLiteral("    Id"), 50},
                             {QStringLiteral("    Descrição"), 380},
                             {QStringLiteral("  Conta crédito"), 150},
                             {QStringLiteral("  Conta débito"), 150}},
                 .le = [this] { return DevolucoesSql(meios().banco.conexao()).motivos(); },
                 .falha = {.local = LocalSelectMotivoDevolucao},
                 .camposDaLinha =
                     [this] {
                         return QList<QLineEdit *>{edtId, edtDescricao, edtCC, edtCD};
                     }});
    edtId = new QLineEdit(this);
    edtId->setReadOnly(true);
    edtDescricao = new QLineEdit(this);
    edtCC = new QLineEdit(this);
    edtCD = new QLineEdit(this);
    // Passes the pointers by value, so both fields must already exist.
    cadastro.campos(edtId, edtDescricao);
    // Only the id is marked automatico; the two accounts are typed by hand, without a look-up, and
    // are optional on insert. The limits, 40 for the description and 25 for an account, have to
    // fit what the table accepts.
    defineCampos(
        {{.widget = edtId, .rotulo = QStringLiteral("Id:"), .automatico = true, .limpaEmRepouso = true},
         {.widget = edtDescricao,
          .rotulo = QStringLiteral("Descrição da devolução:"),
          .limite = 40,
          .limpaEmRepouso = true},
         {.widget = edtCC, .rotulo = QStringLiteral("Conta de crédito:"), .limite = 25, .limpaEmRepouso = true},
         {.widget = edtCD, .rotulo = QStringLiteral("Conta de débito:"), .limite = 25, .limpaEmRepouso = true}});
    layoutPrincipal()->insertLayout(1, gradeCampos());
    edtId->setMaximumWidth(80);
    FormCreate();
}

TfrmMotivoDevolucao::~TfrmMotivoDevolucao() = default;

// Requires a description but neither account, since a blank account is turned into an empty value
// by conta(). True is answered only once the row is written.
bool TfrmMotivoDevolucao::incluir()
{
    if (edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(SemDescricao, TituloValidacaoMotivoDevolucao);
        return false;
    }
    // The error text is tied to this step through LocalInsertMotivoDevolucao. When the step fails,
    // the success message is skipped and false goes back to cadastro.
    if (!janelas::passoBanco(
            this, {.local = LocalInsertMotivoDevolucao},
            [&]
            { DevolucoesSql(meios().banco.conexao()).incluiMotivo(edtDescricao->text(), conta(edtCC), conta(edtCD)); }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloValidacaoMotivoDevolucao);
    return true;
}

bool TfrmMotivoDevolucao::alterar()
{
    // Without an id there is no row to alter, and the dereference below depends on this test.
    if (!devolucoes::id(edtId))
    {
        Mensagem(QStringLiteral("Selecione um registro abaixo."), TituloValidacaoMotivoDevolucao);
        return false;
    }
    // an alteration may not blank the description either
    if (edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(SemDescricao, TituloValidacaoMotivoDevolucao);
        return false;
    }
    const qint64 n = *devolucoes::id(edtId);
    const QString descricao = edtDescricao->text();
    ResultadoLog resultado;
    // The lambda runs inside gravaComLog, which stores its outcome in resultado. cadastro.antes()
    // carries the record's values from before the edit. If the step itself fails, the method
    // leaves before resultado is read.
    if (!devolucoes::gravaComLog(
            this, LocalUpdateMotivoDevolucao,
            [&]
            {
                return DevolucoesComLog(meios().banco, m_faces.alteracoes)
                    .alteraMotivo(cadastro.antes(), n, descricao, edtCC->text(), edtCD->text());
            },
            resultado))
        return false;
    // Asked before !resultado, because a "nothing" result is also false as a boolean and would
    // otherwise be reported as a failed log. True is answered although no row changed, since
    // saving again could not find the record either.
    if (resultado.nada())
    {
        Mensagem(QStringLiteral("Este registro de devolução não existe no sistema"), TituloValidacaoMotivoDevolucao);
        return true;
    }
    if (!resultado)
    {
        // the change log failed and took the alteration back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), TituloValidacaoMotivoDevolucao);
        return false;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso."), TituloValidacaoMotivoDevolucao);
    return true;
}

// Switches the grid off and enters the Exclui state before asking, so the selected row cannot
// change through the grid while the question is open. The ways out below therefore have to bring
// the screen back: fimOperacao after a refusal or a finished attempt, Repouso when no record is
// loaded.
void TfrmMotivoDevolucao::btnDeletarClick()
{
    lista().grade()->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (!Confirma(QStringLiteral("Deseja Excluir o Registro?")))
    {
        lista().fimOperacao();
        return;
    }
    // Tested after the confirmation here, so an empty selection is reported only once the user has
    // said yes.
    if (!devolucoes::id(edtId) || edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro na lista abaixo."), TituloExclusaoMotivoDevolucao);
        Repouso();
        return;
    }
    // Id and description are copied before the database step, so the deletion works on the values
    // that were just checked.
    const qint64 n = *devolucoes::id(edtId);
    const QString descricao = edtDescricao->text().trimmed();
    ResultadoLog resultado;
    // conecta comes first, so that a failed connection stops the || before any deletion is tried.
    if (!janelas::conecta(this) ||
        !devolucoes::gravaComLog(
            this, LocalSelectMotivoDevolucao,
            [&] { return DevolucoesComLog(meios().banco, m_faces.alteracoes).excluiMotivo(n, descricao); }, resultado))
        return;
    // The same order as in alterar: "nothing" first, then failure, and what remains is success. In
    // the failure case the text from the result is put in front of the fixed ending.
    if (resultado.nada())
        Mensagem(QStringLiteral("Este registro de devolução não existe no sistema"), TituloExclusaoMotivoDevolucao);
    else if (!resultado)
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), TituloExclusaoMotivoDevolucao);
    else
        Mensagem(QStringLiteral("Registro excluido com sucesso"), TituloExclusaoMotivoDevolucao);
    lista().fimOperacao();
}
