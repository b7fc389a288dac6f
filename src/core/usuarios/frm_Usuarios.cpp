/*
 * Maintains the system's users: their name, login, password, profile and shops. FormShow fills the
 * list and the two combos, and selecting a row copies it into the fields and reads that user's
 * shops. The New, Edit and Password buttons set pBotao, which decides what Habilita opens, what
 * validaCampos demands and which write btnSalvarClick runs; recarrega then rereads the list and
 * returns to rest. Editing also needs m_antes, the values read before the change, which alterar
 * hands to the change log. Database work runs inside passoBanco or passoBancoPorErro on a
 * connection opened beforehand.
 */
#include "core/usuarios/frm_Usuarios.h"

#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/dados/FalhaModulo.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/SenhaUsuario.h"
#include "core/usuarios/UsuariosComum.h"
#include "core/usuarios/dados/UsuariosSql.h"
#include "core/usuarios/frm_UsuariosLojas.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>

using namespace usuarios;
using namespace janelas;

namespace
{
const QString kTituloUsuarios = QStringLiteral("Cadastro de usuário");
const QString TituloSenha = QStringLiteral("Cadastro usuários");
const QString TituloInclusao = QStringLiteral("Inclusão de usuário.(TRANSAÇÃO DESFEITA)");
const QString TituloExclusao = QStringLiteral("Exclusão de usuário.");
const QString CodigoInvalido = QStringLiteral("Código de usuário inválido. Escolha um registro da lista.");
// The minimum is checked in validaCampos; the maximum is the length limit set on both password
// fields in setupUi.
const QString TamanhoSenha = QStringLiteral("A senha deverá ter no mínimo 6 posições e no máximo 20.");
const QString LocalUsuarios = QStringLiteral("Erro Select frm_Usuarios, Usuarios");

// Combo items are their fields joined by " - "; the code is the text before the first " - ".
QString item(const QStringList &fields)
{
    return fields.join(QStringLiteral(" - "));
}

// "3 - Gerente" gives "3".
QString codigoDoItem(const QString &text)
{
    return TFuncGerais::parteTexto(text, QStringLiteral(" - ")).trimmed();
}

// A text that does not convert to an int gives 0, as toInt does on failure.
int codigoDoUsuario(const QString &text)
{
    return TFuncGerais::So_NumerosT(text).toInt();
}
} // namespace

// setupUi comes first because the connections need the buttons and the grid it creates.
TfrmUsuarios::TfrmUsuarios(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m)
    : TCrudPadrao(parent, m), m_faces(m)
{
    setupUi();
    connect(btnSenha, &QToolButton::clicked, this, &TfrmUsuarios::btnSenhaClick);
    connect(btnLojas, &QToolButton::clicked, this, &TfrmUsuarios::btnLojasClick);
    connect(stgUsuarios->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this]
            {
                // Adding rows can move the current cell, and stgUsuariosClick reads the database.
                // The flag keeps the fill in preencheTabelaNoGrid from starting such a read.
                if (!m_preenchendo)
                    stgUsuariosClick();
            });
    stgUsuarios->setOnDrawCell([this](QPainter &p, int c, int r, const QRect &rect)
                               { stgUsuariosDrawCell(p, c, r, rect); });
    FormCreate();
}

TfrmUsuarios::~TfrmUsuarios() = default;

void TfrmUsuarios::setupUi()
{
    setObjectName(QStringLiteral("frmUsuarios"));
    setWindowTitle(QStringLiteral("Cadastro de usuários"));
    resize(1040, 600);

    edtCodigo = new QLineEdit(this);
    setNumbersOnly(edtCodigo);
    // The code is filled from the selected row and identifies the user in the writes, so it can't
    // be typed over.
    edtCodigo->setReadOnly(true);
    edtNomeUsuario = new QLineEdit(this);
    setSavedColumn(edtNomeUsuario, "usuarios.nome_usuario", 45);
    edtLoginUsuario = new QLineEdit(this);
    setSavedColumn(edtLoginUsuario, "usuarios.login_usuario", 20);
    edtSenha = new QLineEdit(this);
    edtConfirmaSenha = new QLineEdit(this);
    // Both fields have the same limit, so neither can cut a text that the other accepts and make
    // the confirmation fail.
    for (QLineEdit *e : {edtSenha, edtConfirmaSenha})
    {
        setMaxLength(e, 20);
        e->setEchoMode(QLineEdit::Password);
    }
    cbbLojas = new QComboBox(this);
    cbPerfil = new QComboBox(this);
    btnSenha =
        botao(QStringLiteral("btnSenha"), QStringLiteral("Senha"), QStringLiteral("Alteração de senha..."), this);
    btnLojas = botao(QStringLiteral("btnLojas"), QStringLiteral("Lojas"),
                     QStringLiteral("Vínculo entre usuário e lojas..."), this);

    auto *campos = new QGridLayout;
    campos->setHorizontalSpacing(8);
    campos->addWidget(rotulo(QStringLiteral("Código:"), this), 0, 0);
    campos->addWidget(edtCodigo, 0, 1);
    campos->addWidget(rotulo(QStringLiteral("Nome do usuário:"), this), 0, 2);
    campos->addWidget(edtNomeUsuario, 0, 3, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Login:"), this), 1, 0);
    campos->addWidget(edtLoginUsuario, 1, 1);
    campos->addWidget(rotulo(QStringLiteral("Senha:"), this), 1, 2);
    campos->addWidget(edtSenha, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Confirma senha:"), this), 1, 4);
    campos->addWidget(edtConfirmaSenha, 1, 5);
    campos->addWidget(rotulo(QStringLiteral("Loja:"), this), 2, 0);
    campos->addWidget(cbbLojas, 2, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Perfil:"), this), 2, 4);
    campos->addWidget(cbPerfil, 2, 5);
    campos->addWidget(btnSenha, 0, 6);
    campos->addWidget(btnLojas, 1, 6);
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 2);
    campos->setColumnStretch(5, 1);
    layoutPrincipal()->addLayout(campos);

    stgUsuarios = gradeComTotal(this, QStringLiteral("stgUsuarios"), lblTotal);
    tamanhoDoGrid();
    inicializaGrid();
}

// The nine columns match the titles in inicializaGrid. stgUsuariosClick reads columns 0, 1, 2 and
// 8 by position, so a change of order has to be made there as well.
void TfrmUsuarios::tamanhoDoGrid()
{
    stgUsuarios->setColCount(9);
}

// Clears the rows before setting the titles. preencheTabelaNoGrid adds rows to what it finds, so
// this has to run before each fill or the grid would keep growing.
void TfrmUsuarios::inicializaGrid()
{
    TFuncGerais::LimpaGrid(*stgUsuarios, 8);
    montaTitulos(stgUsuarios, {{"Id", 30},
                               {"Nome do usuário", 180},
                               {"Login", 80},
                               {"Usuário que cadastrou", 150},
                               {"Data cadastramento", 130},
                               {"Última alteração", 110},
                               {"Data da alteração", 110},
                               {"Tipo de usuário", 0},
                               {"Perfil de usuário", 100}});
}

void TfrmUsuarios::stgUsuariosDrawCell(QPainter &painter, int col, int row, const QRect &rect)
{
    TFuncGerais::DesenhaGrid(*stgUsuarios, col, row, rect, painter);
}

// Builds a new query object on the current connection at each call, so nothing here holds on to a
// connection between operations.
UsuariosSql TfrmUsuarios::consultas() const
{
    return UsuariosSql(TFormBase::meios().banco.conexao());
}

// The read ends before the grid is touched, so a failure returns with the rows and the total as
// they were. The connection must already be open.
bool TfrmUsuarios::preencheTabelaNoGrid()
{
    QList<Usuario> usuarios;
    if (!passoBanco(this, {.local = LocalUsuarios}, [&] { usuarios = consultas().lista(); }))
        return false;
    m_preenchendo = true;
    // from row 1 on; the grid's empty rows stay after the data
    for (int i = 0; i < usuarios.size(); ++i)
    {
        // One row is added per user while the data goes in from row 1. Starting at 8 rows, three
        // users make 11, with the data in rows 1 to 3.
        stgUsuarios->setRowCount(stgUsuarios->RowCount() + 1);
        stgUsuarios->setRows(i + 1, usuarios[i].linha());
    }
    m_preenchendo = false;
    lblTotal->setText(QStringLiteral("Total de usuários cadastrados: ") + QString::number(usuarios.size()));
    return true;
}

// Replaces the combo's items. Qt selects the first item added to an empty combo, so each caller
// sets the selection it wants afterwards.
void TfrmUsuarios::mostraLojas(const QList<Loja> &lojas)
{
    cbbLojas->clear();
    for (const Loja &l : lojas)
        cbbLojas->addItem(item({l.codigo, l.nome, l.cnpj}));
}

// Offers the whole list of shops with none selected, which makes the user choose one for a new
// record. The combo is emptied before the read, so a failure leaves no old shops to choose from.
bool TfrmUsuarios::carregaLojas(const QString &titulo, const QString &local)
{
    cbbLojas->clear();
    QList<Loja> lojas;
    if (!passoBanco(this, {.local = local, .titulo = titulo}, [&] { lojas = consultas().lojas(); }))
        return false;
    mostraLojas(lojas);
    cbbLojas->setCurrentIndex(-1);
    return true;
}

// Leaves no profile selected; stgUsuariosClick later picks the one that belongs to the row.
bool TfrmUsuarios::carregaPerfis()
{
    cbPerfil->clear();
    QList<Perfil> perfis;
    if (!passoBanco(this, {.local = QStringLiteral("Erro Select Distinct frm_Usuarios, PerfilPreDef"), .titulo = {}},
                    [&] { perfis = consultas().perfis(); }))
        return false;
    for (const Perfil &p : std::as_const(perfis))
        cbPerfil->addItem(item({p.id, p.descricao}));
    cbPerfil->setCurrentIndex(-1);
    return true;
}

// Shows only the shops linked to this user and selects the first. A user without shops gets -1,
// and validaCampos then refuses to save an alteration.
bool TfrmUsuarios::carregaLojasDoUsuario(const QString &codigo)
{
    cbbLojas->clear();
    QList<Loja> lojas;
    if (!passoBanco(this, {.local = QStringLiteral("Erro Select frm_Usuarios, Usu_Lojas, Lojas")},
                    [&] { lojas = consultas().lojasDoUsuario(codigoDoUsuario(codigo)); }))
        return false;
    mostraLojas(lojas);
    cbbLojas->setCurrentIndex(cbbLojas->count() > 0 ? 0 : -1);
    return true;
}

// Gives the number in the selected item as text, because incluir sends text and alterar converts
// it to an int.
QString TfrmUsuarios::perfilEscolhido() const
{
    return TFuncGerais::So_NumerosT(codigoDoItem(cbPerfil->currentText()));
}

// The profiles must be loaded before the final stgUsuariosClick, which looks for the row's profile
// among the combo's items. That call opens the connection again to read the user's shops.
void TfrmUsuarios::FormShow()
{
    Repouso();
    tamanhoDoGrid();
    inicializaGrid();
    cbbLojas->clear();
    cbPerfil->clear();
    if (!conecta(TFormBase::meios().banco))
        return;
    if (!preencheTabelaNoGrid() || !carregaLojas({}, QStringLiteral("Erro Select frm_Usuarios, Lojas")) ||
        !carregaPerfis())
        return;
    fechaConsultaCompartilhada(TFormBase::meios().banco);
    desconecta(TFormBase::meios().banco);
    // The menus have checked the class name before opening: no check of its own here.
    stgUsuariosClick();
}

void TfrmUsuarios::stgUsuariosClick()
{
    const int row = stgUsuarios->Row();
    // Row 0 holds the titles, and the filled rows can be followed by blank ones. A blank current
    // cell leaves the fields as they are.
    if (row < 1 || stgUsuarios->Cells(stgUsuarios->Col(), row).trimmed().isEmpty())
        return;
    edtCodigo->setText(stgUsuarios->Cells(0, row));
    edtNomeUsuario->setText(stgUsuarios->Cells(1, row));
    edtLoginUsuario->setText(stgUsuarios->Cells(2, row));
    const QString perfil = stgUsuarios->Cells(8, row);
    int escolhido = -1;
    // Column 8 is compared with the number in front of each item's first dash: "3" matches "3 -
    // Gerente". The loop ends at the first match, and without one the index stays -1 and no
    // profile is selected.
    for (int i = 0; i < cbPerfil->count() && escolhido < 0; ++i)
        if (TFuncGerais::parteTexto(cbPerfil->itemText(i), QStringLiteral("-")).trimmed() == perfil)
            escolhido = i;
    cbPerfil->setCurrentIndex(escolhido);
    // Emptied before connecting, so a failed connection can't leave the previous user's shops
    // beside this user's name.
    cbbLojas->clear();
    if (conecta(TFormBase::meios().banco))
        carregaLojasDoUsuario(edtCodigo->text());
}

// Runs after a successful save. The earlier values belong to the record just written, so they are
// dropped before another edit can start.
void TfrmUsuarios::recarrega()
{
    m_antes = {};
    inicializaGrid();
    if (!preencheTabelaNoGrid())
        return;
    // Comes before the disconnection because it reads the selected user's shops.
    stgUsuariosClick();
    Repouso();
    fechaConsultaCompartilhada(TFormBase::meios().banco);
    desconecta(TFormBase::meios().banco);
}

void TfrmUsuarios::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    // The combo may hold only the selected user's shops, so the full list is loaded for the new
    // user to choose from.
    if (!conecta(TFormBase::meios().banco) ||
        !carregaLojas({}, QStringLiteral("Erro Select frm_Usuarios, Usuarios, Lojas")))
        return;
    // Habilita chooses its branch by pBotao, so the base class's btnNovoClick has to come before
    // it.
    Habilita();
    edtNomeUsuario->setFocus();
}

// Each refusal returns to rest, because the base class's handler has already run. The fields open
// only after the earlier values were read.
void TfrmUsuarios::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    if (TFuncGerais::So_NumerosT(edtCodigo->text()) == u"0")
    {
        ui::showMessage(CodigoInvalido);
        Repouso();
        return;
    }
    if (ehAdministrador(m_faces.leituras, edtLoginUsuario->text()))
    {
        Mensagem(QStringLiteral("Este usuário não pode ser modificado."), QStringLiteral("Alteração Usuário"));
        Repouso();
        return;
    }
    if (!conecta(TFormBase::meios().banco))
    {
        Repouso();
        return;
    }
    // The values before the change, for the change log.
    ResultadoLog lido;
    if (!passoBanco(this, {.local = LocalUsuarios, .depois = [this] { Repouso(); }},
                    [&] {
                        // Fills m_antes, which alterar passes on when the user saves. Without this
                        // read the log would have nothing to compare the new values with.
                        lido = antesUsuario(m_faces.alteracoes, codigoDoUsuario(edtCodigo->text()),
                                            edtCodigo->text().trimmed(), m_antes);
                    }))
        return;
    if (!lido)
    {
        Mensagem(RegistroNaoEncontrado, QStringLiteral("Alteração Usuário"));
        Repouso();
        return;
    }
    // The state is set before Habilita, which opens only the fields of the state it finds.
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    edtNomeUsuario->setFocus();
}

// Only the administrator's login may go on, and a user must be selected. Nothing is read from the
// database for the user: the code already in edtCodigo tells gravarSenha whose password to write.
void TfrmUsuarios::btnSenhaClick()
{
    if (sessao().login != loginAdministrador(m_faces.leituras))
    {
        Mensagem(QStringLiteral("Somente o usuário ") + loginAdministrador(m_faces.leituras).toUpper() +
                     QStringLiteral(" poderá alterar a senha do usuário."),
                 TituloSenha);
        return;
    }
    if (edtCodigo->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um usuário na lista abaixo."), TituloSenha);
        return;
    }
    MudaEstado(janelas::Estado::Senha);
    Habilita();
}

// Checks the fields for the state in pBotao and stops at the first problem, which it shows. In a
// state other than Inclui, Altera or Senha nothing is checked and the answer is true.
bool TfrmUsuarios::validaCampos()
{
    // The login hashes the trimmed password: the same text is measured and stored here.
    const QString senha = edtSenha->text().trimmed();
    // The confirmation is compared as typed, spaces included, while the length is measured without
    // the outer spaces: "abcde " has five characters and is refused.
    const bool confere = edtSenha->text() == edtConfirmaSenha->text();
    const auto falha = [this](const QString &texto, const QString &titulo = {})
    {
        Mensagem(texto, titulo);
        return false;
    };
    // A new user needs all the fields, the password among them.
    if (pBotao == janelas::Estado::Inclui)
    {
        if (!confere)
            return falha(QStringLiteral("Confirmação de senha não confere."), kTituloUsuarios);
        if (edtNomeUsuario->text().isEmpty())
            return falha(QStringLiteral("Informe o nome do usuário."), kTituloUsuarios);
        if (edtLoginUsuario->text().isEmpty())
            return falha(QStringLiteral("Informe o login do usuário."), kTituloUsuarios);
        if (senha.isEmpty())
            return falha(QStringLiteral("Informe uma senha para o usuário."));
        if (senha.size() < 6)
            return falha(TamanhoSenha);
        if (cbPerfil->currentIndex() < 0)
            return falha(QStringLiteral("Informe o Perfil do Usuário"));
        if (cbbLojas->currentIndex() < 0)
            return falha(QStringLiteral("Informe uma loja para o usuário."));
    }
    else if (pBotao == janelas::Estado::Altera)
    {
        if (edtNomeUsuario->text().trimmed().isEmpty())
            return falha(QStringLiteral("Informe o nome do usuário."), kTituloUsuarios);
        if (cbbLojas->currentIndex() < 0)
            return falha(QStringLiteral("Informe uma loja para o usuário."), kTituloUsuarios);
        if (cbPerfil->currentIndex() < 0)
            return falha(QStringLiteral("Informe um perfil de usuário."));
    }
    else if (pBotao == janelas::Estado::Senha)
    {
        if (!confere)
            return falha(QStringLiteral("Confirmação de senha não confere."), kTituloUsuarios);
        if (senha.isEmpty())
            return falha(QStringLiteral("Informe uma senha para o usuário."), kTituloUsuarios);
        if (senha.size() < 6)
            return falha(TamanhoSenha, kTituloUsuarios);
    }
    return true;
}

// Checks that the login is free, validates the fields and then calls a stored function that
// creates the user and the shop link. Returns true only when the answer carries a number.
bool TfrmUsuarios::incluir()
{
    bool existe = false;
    if (!passoBanco(this,
                    {.local = LocalUsuarios, .texto = QStringLiteral("Erro de Conexão c/ Servidor"), .titulo = {}},
                    [&] { existe = consultas().loginExiste(edtLoginUsuario->text()); }))
        return false;
    if (existe)
    {
        Mensagem(QStringLiteral("Este login de de usuário já existe no sistema."), kTituloUsuarios);
        return false;
    }
    if (!validaCampos())
        return false;

    const QString loja = cbbLojas->currentText();
    // The tax number is the last field, so it is searched for from the end; a shop name that
    // contains " - " does no harm. In "12 - Centro - 345" the last separator is at 11 and the
    // number starts at 14, three characters on.
    const qsizetype ultimo = loja.lastIndexOf(QStringLiteral(" - "));
    const Falha falhaGravacao{.local = LocalUsuarios,
                              .texto =
                                  QStringLiteral("ERRO DE GRAVAÇÃO no Banco de Dados. \n%1\nOs registros não foram "
                                                 "gravados."),
                              .titulo = TituloInclusao};
    // Shows and logs the failure and gives false, so it can stand in the return expression at the
    // end.
    const auto erroGravacao = [this](const QString &erro)
    {
        falhaBanco(this,
                   QStringLiteral("ERRO DE GRAVAÇÃO no Banco de Dados. \n") + erro.trimmed() +
                       QStringLiteral("\nOs registros não foram gravados."),
                   TituloInclusao, LocalUsuarios, erro);
        return false;
    };
    db::DbStoredProc &sp = TFormBase::meios().banco.procedimento();
    db::FunctionAnswer resposta;
    const bool rodou = passoBanco(
        this, falhaGravacao,
        [&]
        {
            sp.setStoredProcName(QStringLiteral("ins_Usuario_Loja_001"));
            // The stored procedure object is shared, so parameters left by an earlier call are
            // removed first.
            sp.clearParams();
            sp.ParamByName(QStringLiteral("nomeUsuario")).setAsString(edtNomeUsuario->text());
            sp.ParamByName(QStringLiteral("loginUsuario")).setAsString(edtLoginUsuario->text());
            // The password is trimmed as in validaCampos and goes through senhausuario::gera, so
            // the typed text itself is not sent.
            sp.ParamByName(QStringLiteral("senhaUsuario")).setAsString(senhausuario::gera(edtSenha->text().trimmed()));
            sp.ParamByName(QStringLiteral("usuCad")).setAsString(sessao().nomeUsuario);
            sp.ParamByName(QStringLiteral("datCad")).setAsDate(relogio::hoje());
            // A new user has no one who altered it, so this name goes empty, while the date next
            // to it is today's.
            sp.ParamByName(QStringLiteral("usuAlt")).setAsString(QString());
            sp.ParamByName(QStringLiteral("datAlt")).setAsDate(relogio::hoje());
            sp.ParamByName(QStringLiteral("tipoUsuario")).setAsString(perfilEscolhido());
            sp.ParamByName(QStringLiteral("idLoja")).setAsInteger(codigoDoItem(loja).toLongLong());
            sp.ParamByName(QStringLiteral("cnpjLoja")).setAsString(ultimo < 0 ? QString() : loja.mid(ultimo + 3));
            sp.ExecProc();
            // Read inside the step, so a failure while taking the answer is handled like a failure
            // of the call itself.
            resposta = db::answerOf(sp);
        });
    if (!rodou)
        return false;
    if (!resposta)
    {
        // the function refused: nothing was written
        Mensagem(QStringLiteral("Erro de gravação no Banco de Dados. ") + resposta.text, TituloInclusao);
        return false;
    }
    bool numero = false;
    // Skips the first five characters and expects a whole number before the next " - ": after
    // those five, "17 - Ana" gives 17. The number itself is not used; only whether it could be
    // read counts.
    TFuncGerais::parteTexto(resposta.text.mid(5), QStringLiteral(" - ")).trimmed().toInt(&numero);
    // erroGravacao runs only when no number was found, so a good answer shows no error.
    return numero || erroGravacao(resposta.text);
}

// Writes the name and the profile only; the login and the shops are not passed. It relies on
// m_antes from btnEditarClick.
bool TfrmUsuarios::alterar()
{
    if (!validaCampos())
        return false;
    const QString codigo = edtCodigo->text().trimmed();
    ResultadoLog resultado;
    if (!passoBanco(this, {.local = QStringLiteral("Erro Update frm_Usuarios, Usuarios")},
                    [&]
                    {
                        // the change and its change-log rows stay together or not at all
                        resultado = alteraUsuarioComLog(TFormBase::meios().banco, m_faces.alteracoes, m_antes,
                                                        codigoDoUsuario(codigo), edtNomeUsuario->text(),
                                                        perfilEscolhido().toInt(), sessao().nomeUsuario);
                    }))
        return false;
    // Tested before the general failure, so a user who is no longer there gets the "not found"
    // message and not a log error.
    if (resultado.nada())
    {
        Mensagem(RegistroNaoEncontrado, QStringLiteral("Cadastro de usuários"));
        return false;
    }
    if (!resultado)
    {
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), QStringLiteral("Cadastro de usuários"));
        return false;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso."), QStringLiteral("Cadastro de usuários"));
    return true;
}

// Writes the new password for the code in edtCodigo and returns true only when a row was changed.
bool TfrmUsuarios::gravarSenha()
{
    // Only the administrator reaches this state; checked again because it writes a password.
    if (sessao().login != loginAdministrador(m_faces.leituras) || !validaCampos())
        return false;
    // the write the module refuses is the connection notice, nothing logged, the connection dropped
    const auto falha = [](const db::DbError &e)
    {
        if (modulo::falhaModulo(e))
            return Falha{.local = {}, .texto = SemConexao, .titulo = TituloConexao, .registra = false};
        return Falha{.local = QStringLiteral("Erro Update (SEN) frm_Usuarios, Usuários"),
                     .texto = QStringLiteral("Não foi possível alterar o registro. %1"),
                     .titulo = QStringLiteral("Erro de gravação")};
    };
    qint64 linhas = 0;
    if (!passoBancoPorErro(this, falha,
                           [&]
                           {
                               linhas = gravaSenha(TFormBase::meios().banco, m_faces.leituras,
                                                   codigoDoUsuario(edtCodigo->text()),
                                                   senhausuario::gera(edtSenha->text().trimmed()));
                           }))
        return false;
    // The statement ran but matched no user, which is not a database error and so needs its own
    // message.
    if (linhas == 0)
    {
        Mensagem(RegistroNaoEncontrado, TituloSenha);
        return false;
    }
    Mensagem(QStringLiteral("Senha alterada com sucesso."), TituloSenha);
    return true;
}

// Each write runs only in its own state. When it returns false the handler stops there, so the
// typed values stay for correction; the list is reloaded only after success.
void TfrmUsuarios::btnSalvarClick()
{
    if (!conecta(TFormBase::meios().banco))
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (pBotao == janelas::Estado::Altera && !alterar())
        return;
    if (pBotao == janelas::Estado::Senha && !gravarSenha())
        return;
    recarrega();
}

// Asks for confirmation, deletes the user together with the change-log entry and refills the list.
// A refusal by the user or an invalid code still ends at rest with the connection closed.
void TfrmUsuarios::btnDeletarClick()
{
    MudaEstado(janelas::Estado::Exclui);
    if (ehAdministrador(m_faces.leituras, edtLoginUsuario->text()))
    {
        Mensagem(QStringLiteral("Este usuário não pode ser excluído."), QStringLiteral("Exclusão Usuário"));
        return;
    }
    const QString codigo = edtCodigo->text().trimmed();
    if (!Confirma(QStringLiteral("Tem certeza que deseja excluir o usuário???")))
        Mensagem(QStringLiteral("Registro não deletado"), TituloExclusao);
    else if (TFuncGerais::So_NumerosT(codigo) == u"0")
        ui::showMessage(CodigoInvalido);
    else
    {
        if (!conecta(TFormBase::meios().banco))
            return;
        db::FunctionAnswer resposta;
        ResultadoLog resultado;
        if (!passoBanco(this, {.local = LocalUsuarios},
                        [&]
                        {
                            // The code goes in twice, as a number and as text. resposta brings
                            // back the delete function's own answer, which is shown when nothing
                            // was deleted.
                            resultado = excluiUsuarioComLog(TFormBase::meios().banco, m_faces.alteracoes,
                                                            codigoDoUsuario(codigo), edtLoginUsuario->text(), codigo,
                                                            edtNomeUsuario->text().trimmed(), resposta);
                        }))
            return;
        if (resultado.nada())
            Mensagem(resposta.text, TituloExclusao);
        else if (!resultado)
            Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), TituloExclusao);
        else
        {
            Mensagem(QStringLiteral("Registro de usuário excluido com sucesso."), TituloExclusao);
            // Cleared before the refill, which would otherwise add its rows below the old ones.
            inicializaGrid();
            if (!preencheTabelaNoGrid())
                return;
        }
    }
    Repouso();
    fechaConsultaCompartilhada(TFormBase::meios().banco);
    desconecta(TFormBase::meios().banco);
}

// Drops the earlier values so that they can't be logged against another user, then empties and
// closes the fields.
void TfrmUsuarios::btnDesfazClick()
{
    m_antes = {};
    TCrudPadrao::btnDesfazClick();
    Desabilita();
}

// Opens the window that links users to shops, after checking the profile's right to it. The button
// stays disabled while the window is open.
void TfrmUsuarios::btnLojasClick()
{
    if (!conecta(TFormBase::meios().banco) ||
        !TFormBase::meios().acessos.AcessoPerfil(QStringLiteral("frmUsuarios"), QStringLiteral("Cadastro de usuários")))
        return;
    btnLojas->setEnabled(false);
    // one made here ends with the call: a closed window is never shown again
    QPointer<TfrmUsuariosLojas> janela = forms::aberta<TfrmUsuariosLojas>();
    const bool nova = !janela;
    if (nova)
        janela = new TfrmUsuariosLojas(this, m_faces);
    ui::execModal(janela);
    if (nova)
        delete janela.data();
    btnLojas->setEnabled(true);
}

// Opens the fields that belong to pBotao, so the state must be set before the call.
void TfrmUsuarios::Habilita()
{
    if (pBotao == janelas::Estado::Inclui)
    {
        // The selected user's values are cleared so that they don't end up in the new record.
        for (QLineEdit *e : {edtCodigo, edtNomeUsuario, edtLoginUsuario, edtSenha, edtConfirmaSenha})
            e->clear();
        cbbLojas->setCurrentIndex(-1);
        cbPerfil->setCurrentIndex(-1);
        for (QWidget *w :
             std::initializer_list<QWidget *>{edtNomeUsuario, edtLoginUsuario, edtSenha, edtConfirmaSenha, cbPerfil})
            w->setEnabled(true);
        btnSenha->setEnabled(false);
    }
    else if (pBotao == janelas::Estado::Altera)
    {
        // The login is not opened here because alterar does not write it; the password has its own
        // button.
        edtNomeUsuario->setEnabled(true);
        cbPerfil->setEnabled(true);
        btnSenha->setEnabled(false);
    }
    else if (pBotao == janelas::Estado::Senha)
    {
        edtSenha->setEnabled(true);
        edtConfirmaSenha->setEnabled(true);
        // A password change leaves the profile and the other operations closed, so the only ways
        // out are saving and undoing.
        for (QWidget *w : std::initializer_list<QWidget *>{btnNovo, btnEditar, btnDeletar, cbPerfil})
            w->setEnabled(false);
        btnSalvar->setEnabled(true);
        btnDesfaz->setEnabled(true);
        edtSenha->setFocus();
    }
    // Selecting another row would overwrite the fields, and with them the code that the write
    // uses, so the list is closed in each of the states.
    stgUsuarios->setEnabled(false);
    btnLojas->setEnabled(false);
}

// Undoes Habilita. With the code cleared, btnSenhaClick asks for a user to be selected before a
// password can be changed.
void TfrmUsuarios::Desabilita()
{
    for (QLineEdit *e : {edtCodigo, edtNomeUsuario, edtLoginUsuario, edtSenha, edtConfirmaSenha})
    {
        e->clear();
        e->setEnabled(false);
    }
    cbPerfil->setEnabled(false);
    cbbLojas->setCurrentIndex(-1);
    cbPerfil->setCurrentIndex(-1);
    stgUsuarios->setEnabled(true);
    btnLojas->setEnabled(true);
    btnSenha->setEnabled(true);
}

// Releases the shared query and marks the window for deletion.
void TfrmUsuarios::FormClose()
{
    liberaConsultaCompartilhada(TFormBase::meios().banco);
    setAttribute(Qt::WA_DeleteOnClose);
}

// The attribute is set while the close event is still being handled; Qt looks at it afterwards and
// deletes the window if the close was accepted.
void TfrmUsuarios::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}
