/*
 * Maintains the access profiles, each a number and a description, through two fields above a list.
 * Selecting a row copies it into the fields; the New, Edit and Delete buttons set the state in
 * pBotao, and saving passes through Validacoes and then Gravar, which prepares a statement, runs
 * it and answers with a text. The screen then goes to rest and the list is read again. The
 * handlers work through edtId, edtDesc and StringGrid, so setupUi has to have filled these
 * pointers before they run.
 */
#include "core/usuarios/frm_PerfilUsuario.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/UsuariosComum.h"
#include "core/usuarios/dados/UsuariosSql.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace usuarios;
using namespace janelas;

namespace
{
// Used both for the list's size and for clearing it. One row is the title row, which leaves seven
// for profiles before the grid has to grow.
constexpr int LinhasPerfis = 8;

const Falha FalhaLeituraPerfis{.local = QStringLiteral("Erro Select frm_PerfilUsuarios, PerfilUsuarios"),
                               .texto = QStringLiteral("Erro de Conexão c/ Servidor"),
                               .titulo = {}};

} // namespace

// setupUi runs before OnKeyPress because it creates edtDesc, the field the key handler is tied to.
TfrmPerfilUsuario::TfrmPerfilUsuario(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m)
    : TCrudPadrao(parent, m), m_faces(m)
{
    setObjectName(QStringLiteral("frmPerfilUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Perfis de Usuários"));
    resize(580, 420);
    setupUi();
    FormCreate();
    OnKeyPress(edtDesc, &TfrmPerfilUsuario::edtDescKeyPress);
}

TfrmPerfilUsuario::~TfrmPerfilUsuario() = default;

void TfrmPerfilUsuario::setupUi()
{
    edtId = new QLineEdit(this);
    edtId->setReadOnly(true);
    edtId->setEnabled(false);
    edtDesc = new QLineEdit(this);
    // the profile's number comes from the database
    defineCampos({{.widget = edtId, .rotulo = QStringLiteral("Id Perfil"), .limite = 4, .automatico = true},
                  {.widget = edtDesc, .rotulo = QStringLiteral("Descrição"), .limite = 30, .estica = 1}});
    layoutPrincipal()->insertLayout(1, gradeCampos());
    // A plain grid with no count under it, read at every show; the connection stays after the read, no check but
    // the menu's, and on closing the window is deleted with the shared query left as it is.
    defineLista({.colunas = {{QStringLiteral(" Id Grupo"), 100}, {QStringLiteral(" Descrição"), 440}},
                 .le =
                     [this]
                 {
                     QList<QStringList> linhas;
                     // one visible row per profile, past the seventh too
                     for (const Perfil &p : UsuariosSql(meios().banco.conexao()).perfisPorId())
                         linhas << QStringList{p.id, p.descricao};
                     return linhas;
                 },
                 .falha = FalhaLeituraPerfis,
                 .linhas = LinhasPerfis,
                 .gradeDeCadastro = false,
                 .aCadaExibicao = true,
                 .desconectaAposLer = false,
                 .acesso = janelas::ListaCrud::peloMenu,
                 .aposAcesso = [this] { Clicou(); },
                 .aoClicar = [this] { StringGridClick(); },
                 .aoFechar = [this] { setAttribute(Qt::WA_DeleteOnClose); }});
    // Clicou and recarrega reach the rows through this pointer, so it is taken as soon as
    // defineLista has set up the list and before the list's callbacks can run.
    StringGrid = lista().grade();
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

// Works in two steps, preparing the statement and then running it, each with its own failure
// description. Either failure puts a text beginning with "ERR" in resultado, which is how
// btnSalvarClick knows that an include did not succeed.
void TfrmPerfilUsuario::Gravar(Gravacao gravacao, janelas::Estado operacao, QString &resultado)
{
    const QString id = edtId->text().trimmed();
    const QString desc = edtDesc->text();
    const auto naoPreparou = [&resultado](const db::DbError &e)
    {
        resultado = QStringLiteral("ERR de Acesso a Tabela") + textoErro(e);
        return Falha{.local = {},
                     .texto = QStringLiteral("Erro de Gravação%1"),
                     .titulo = {},
                     .registra = false,
                     .desconecta = false};
    };
    if (!passoBancoPorErro(this, naoPreparou,
                           [&] {
                               // An altered description is trimmed but an included one goes as
                               // typed. For an include edtId is empty, so toInt gives 0 and the
                               // profile has no number yet.
                               preparaPerfil(meios().banco, gravacao,
                                             gravacao == Gravacao::Altera ? desc.trimmed() : desc, id.toInt());
                           }))
        return;
    // A deletion and its change-log row go together or not at all.
    qint64 linhas = 0;
    // Keeps the row count in linhas, because the count decides further down between "not found"
    // and success.
    const auto executa = [&]
    {
        linhas = executaCompartilhada(meios().banco, m_faces.leituras);
        return linhas > 0;
    };
    ResultadoLog log;
    const auto falha = [&](const db::DbError &e)
    {
        resultado = QStringLiteral("ERR de Acesso a Tabela ") + textoErro(e);
        return Falha{.local = QStringLiteral("ExecSql PerfilUsuarios, Históricos ") + janelas::codigo(operacao),
                     .texto = QStringLiteral("Erro de Gravação %1"),
                     .titulo = {},
                     .desconecta = false};
    };
    if (!janelas::conecta(this, falha))
        return;
    const bool rodou = passoBancoPorErro(
        this, falha,
        [&]
        {
            // Include and alter run the statement prepared above. A deletion goes through
            // excluiPerfilComLog, which also receives linhas, so the row count test below serves
            // the three operations.
            if (gravacao != Gravacao::Exclui)
                executa();
            else
                log = excluiPerfilComLog(meios().banco, m_faces.leituras, m_faces.alteracoes, id, desc, linhas);
        });
    if (!rodou)
        return;
    fechaConsultaCompartilhada(meios().banco);
    // Tested before the log result: with no row touched, the user is told that the record was not
    // found and not that the log failed.
    if (linhas == 0)
    {
        Mensagem(RegistroNaoEncontrado);
        resultado = QStringLiteral("ERR ") + RegistroNaoEncontrado;
        return;
    }
    // log is assigned only by a deletion. For an include or alter it keeps its default value,
    // which must count as success for the messages below to be reached.
    if (!log)
    {
        Mensagem(log.texto + QStringLiteral(". Registro não excluído."));
        resultado = QStringLiteral("ERR ") + log.texto;
        return;
    }
    Mensagem(operacao == janelas::Estado::Inclui   ? QStringLiteral("Incluído com Sucesso")
             : operacao == janelas::Estado::Altera ? QStringLiteral("Alterado com Sucesso")
                                                   : QStringLiteral("Excluído com Sucesso"));
    resultado = QStringLiteral("OK");
}

// Spaces at the ends don't count: " AB " has two characters and is short, "ABC" is long enough. An
// empty field is short too, so Edit and Delete do nothing when no profile is shown.
bool TfrmPerfilUsuario::descricaoCurta() const
{
    return edtDesc->text().trimmed().size() <= 2;
}

// Serves both saving and deleting. The duplicate check reads the database and applies only to an
// include, since an existing profile would find its own description.
bool TfrmPerfilUsuario::Validacoes()
{
    if (descricaoCurta())
    {
        Mensagem(QStringLiteral("Descrição da Categoria"));
        edtDesc->setFocus();
        return false;
    }
    if (pBotao == janelas::Estado::Inclui)
    {
        bool existe = false;
        if (!janelas::conecta(this) ||
            !passoBanco(this, FalhaLeituraPerfis,
                        [&] { existe = UsuariosSql(meios().banco.conexao()).perfilExiste(edtDesc->text()); }))
            return false;
        if (existe)
        {
            Mensagem(QStringLiteral("Código de Lançamento já Cadastrado"), QStringLiteral("Cadastramento de Código"));
            Mensagem(QStringLiteral("Grupo Já Cadastrado"), QStringLiteral("Validações"));
            return false;
        }
    }
    return true;
}

// Row 0 holds the titles, so a row below 1 leaves the fields as they are.
void TfrmPerfilUsuario::Clicou()
{
    const int row = StringGrid->Row();
    if (row < 1)
        return;
    edtId->setText(StringGrid->Cells(0, row).trimmed());
    edtDesc->setText(StringGrid->Cells(1, row).trimmed());
}

void TfrmPerfilUsuario::StringGridClick()
{
    Clicou();
}

// Clears, reads and then copies the current row into the fields, so that they follow what the
// database now holds.
void TfrmPerfilUsuario::recarrega()
{
    // a failed read leaves no stale row
    TFuncGerais::LimpaGrid(*StringGrid, LinhasPerfis);
    lista().recarrega();
    Clicou();
}

void TfrmPerfilUsuario::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    edtId->clear();
    edtDesc->clear();
    Habilita();
    MudaEstado(janelas::Estado::Inclui);
    // With the list enabled, a click would run Clicou and replace the text being typed.
    StringGrid->setEnabled(false);
    edtDesc->setFocus();
}

// The fields are not cleared here: edtId must keep the number that Gravar uses to find the row.
void TfrmPerfilUsuario::btnEditarClick()
{
    if (descricaoCurta())
        return;
    MudaEstado(janelas::Estado::Altera);
    StringGrid->setEnabled(false);
    Habilita();
    edtDesc->setFocus();
}

void TfrmPerfilUsuario::btnSalvarClick()
{
    StringGrid->setEnabled(true);
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
        return;
    if (!Validacoes())
    {
        // The list was enabled at the start of the save, so it is disabled again while the user
        // corrects the text.
        Mensagem(QStringLiteral("Verifique os Dados Digitados"));
        StringGrid->setEnabled(false);
        return;
    }
    QString resultado;
    if (pBotao == janelas::Estado::Inclui)
    {
        Gravar(Gravacao::Inclui, janelas::Estado::Inclui, resultado);
        // Leaves the state and the typed text in place, so a failed include can be corrected and
        // saved again.
        if (resultado.startsWith(QLatin1String("ERR")))
            return;
    }
    else if (pBotao == janelas::Estado::Altera)
        Gravar(Gravacao::Altera, janelas::Estado::Altera, resultado);
    Repouso();
    recarrega();
}

void TfrmPerfilUsuario::btnDeletarClick()
{
    if (descricaoCurta())
        return;
    // Set before Validacoes runs, so that the duplicate check meant for an include is skipped.
    MudaEstado(janelas::Estado::Exclui);
    if (Confirma(QStringLiteral("Deseja Excluir ?")) && Validacoes())
    {
        QString resultado;
        Gravar(Gravacao::Exclui, janelas::Estado::Exclui, resultado);
        Repouso();
        recarrega();
    }
    Repouso();
}

// Clicou puts the selected row's values back over whatever was typed.
void TfrmPerfilUsuario::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    Clicou();
    StringGrid->setEnabled(true);
}

// Character 13 is Enter. Going through click() respects the button's state: Qt ignores the call
// while the button is disabled.
void TfrmPerfilUsuario::edtDescKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        btnSalvar->click();
}
