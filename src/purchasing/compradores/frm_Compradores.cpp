/*
 * Drives two windows over the buyers table: the full registry, with limit and linked product
 * lines, and a password-only one, told apart by m_soSenha. A click in the grid copies the row into
 * the fields, and the id field then identifies the buyer for every later action. Editing or
 * changing a password first stores the buyer's current row in m_antes, and btnSalvarClick acts on
 * the state in pBotao and logs against that image. After a successful save the window returns to
 * rest, reloads the grid and disconnects.
 */
#include "purchasing/compradores/frm_Compradores.h"

#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/SenhaUsuario.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/compradores/CompradoresSql.h"
#include "registries/grupamentos/frm_LinhaProdutos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const QString Cadastro = QStringLiteral("Cadastro compradores");
const QString Compradores = QStringLiteral("Compradores");
const QString ErroGravacao = QStringLiteral("Erro de gravação no Banco");
const QString LocalSelect = QStringLiteral("Erro Select frm_Compradores, Compradores");
const QString LocalInsert = QStringLiteral("Erro Insert frm_Compradores, Compradores");
const QString LocalLinhas = QStringLiteral("Erro Select Linha_Compradores, Compradores");
const QString SemComprador = QStringLiteral("Selecione um comprador na lista abaixo.");
const QString SemCompradorLa = QStringLiteral("Selecione um comprador la lista abaixo.");
// Smallest row count of the grid, its title row included.
constexpr int LinhasIniciais = 10;

// The limit as typed: every "." dropped, decimal comma.
std::optional<Money> limiteDe(const QString &texto)
{
    // With the periods gone, "1.234,50" becomes "1234,50" and is read as 1234.50. Text that is
    // still no amount gives nullopt, which the callers must test.
    QString t = texto.trimmed();
    t.remove(u'.');
    return br::parseMoney(t);
}
} // namespace

// The shared controls are created here and the rest in montaCadastro or montaSenha. The fields
// must exist before either runs, because camposComprador stores their pointers.
TfrmCompradores::TfrmCompradores(QWidget *parent, const janelas::Meios &m,
                                 const purchasing::JanelaCompradores &janela)
    : TCrudPadraoGrid(parent, m), m_soSenha(janela.soSenha), m_nome(janela.perfil), m_titulo(janela.titulo), m_faces(m)
{
    mostraSoNaPrimeira();
    forms::nomeia(this, janela.nome);
    setWindowTitle(m_titulo);
    edt_IdComprador = new QLineEdit(this);
    edt_IdComprador->setReadOnly(true);
    edt_NomeComprador = new QLineEdit(this);
    edtCodUsuario = new QLineEdit(this);
    edt_Senha = new QLineEdit(this);
    edt_Senha->setEchoMode(QLineEdit::Password);
    edtConfSenha = new QLineEdit(this);
    edtConfSenha->setEchoMode(QLineEdit::Password);
    edt_email = new QLineEdit(this);
    btnSenha = botao(QStringLiteral("btnSenha"), QStringLiteral("Senha"), QStringLiteral("Altera a senha..."), this);
    lbl17 = new QLabel(this);
    layoutPrincipal()->addWidget(lbl17);
    img_Aguarde = new QLabel(QStringLiteral("⌛"), this);
    lbl_Aguarde = new QLabel(QStringLiteral("Acesso ao Banco ..."), this);
    auto *espera = new QHBoxLayout;
    espera->addWidget(img_Aguarde);
    espera->addWidget(lbl_Aguarde);
    espera->addStretch();
    layoutPrincipal()->addLayout(espera);
    connect(StringGrid, &QAbstractItemView::clicked, this, [this] { StringGridClick(); });
    connect(btnSenha, &QToolButton::clicked, this, [this] { btnSenhaClick(); });
    // Limit, product-line box, link buttons and tree are created only by montaCadastro, so code
    // that touches them has to exclude the password window first.
    if (m_soSenha)
        montaSenha();
    else
        montaCadastro();
    // Called last, when every control of the chosen layout exists.
    FormCreate();
}

TfrmCompradores::~TfrmCompradores() = default;

void TfrmCompradores::montaCadastro()
{
    resize(1000, 640);
    edt_Limite = new QLineEdit(this);
    edt_Limite->setAlignment(Qt::AlignRight);
    cbbGrupoProdutos = new QComboBox(this);
    cbbGrupoProdutos->setMinimumWidth(260);
    btnVincula = botao(QStringLiteral("btnVincula"), QStringLiteral("Vincular"),
                       QStringLiteral("Vincular linha de produto..."), this);
    btnDesvincula = botao(QStringLiteral("btnDesvincula"), QStringLiteral("Desvincular"),
                          QStringLiteral("Desvincular linha de produto..."), this);
    btnIncluiGrupo = botao(QStringLiteral("btnIncluiGrupo"), QStringLiteral("Linhas..."),
                           QStringLiteral("Inclui/Altera/Exclui Grupos de linhas de produtos"), this);
    tvGruposEspeciais = new QTreeWidget(this);
    tvGruposEspeciais->setHeaderHidden(true);
    tvGruposEspeciais->setMinimumWidth(320);

    // The common list has six entries and the e-mail is at index 5, so inserting there places the
    // limit just before it. Adding or removing a common field means adjusting that index.
    QList<CampoCrud> campos = camposComprador();
    // after the password's confirmation
    campos.insert(5, {.widget = edt_Limite,
                      .rotulo = QStringLiteral("Limite compra"),
                      .limite = 11,
                      .vazio = QStringLiteral("0,00"),
                      .limpaEmRepouso = true,
                      .tecla = [this](QObject *o, QChar &k) { SoNumerosDecimais(o, k); },
                      .linha = 1});
    poeCampos(std::move(campos));
    // m_campos is created by poeCampos, so nothing can be added to the grid before that call.
    m_campos->addWidget(btnSenha, 3, 3);
    auto *direita = new QVBoxLayout;
    direita->addWidget(rotulo(QStringLiteral("Linha de produtos"), this));
    auto *linhas = new QHBoxLayout;
    linhas->addWidget(cbbGrupoProdutos, 1);
    linhas->addWidget(btnVincula);
    linhas->addWidget(btnDesvincula);
    linhas->addWidget(btnIncluiGrupo);
    direita->addLayout(linhas);
    tvGruposEspeciais->setFixedHeight(100);
    direita->addWidget(tvGruposEspeciais);
    // The product-line panel takes column 4 and spans six rows, standing beside the fields rather
    // than below them.
    m_campos->addLayout(direita, 0, 4, 6, 1);
    m_campos->setColumnStretch(1, 1);
    m_campos->setColumnStretch(4, 1);

    connect(btnVincula, &QToolButton::clicked, this, [this] { btnVinculaClick(); });
    connect(btnDesvincula, &QToolButton::clicked, this, [this] { btnDesvinculaClick(); });
    connect(btnIncluiGrupo, &QToolButton::clicked, this, [this] { btnIncluiGrupoClick(); });
}

void TfrmCompradores::montaSenha()
{
    resize(760, 560);
    // The common fields are used as they are, without a limit, since this window only identifies a
    // buyer and changes the password.
    poeCampos(camposComprador());
    m_campos->addWidget(btnSenha, 3, 2);
    m_campos->setColumnStretch(1, 1);
}

QList<TCrudPadrao::CampoCrud> TfrmCompradores::camposComprador()
{
    // Answers false whenever it is asked, which marks the two password fields as not alterable in
    // an ordinary edit. An existing password changes only through btnSenha and abreSenha.
    const auto soNaInclusao = [] { return false; };
    return {{.widget = edt_IdComprador, .rotulo = QStringLiteral("Id"), .limite = 9, .automatico = true,
             .limpaEmRepouso = true},
            {.widget = edt_NomeComprador,
             .rotulo = QStringLiteral("Nome do comprador"),
             .coluna = QStringLiteral("compradores.nome"),
             .limite = 45,
             .limpaEmRepouso = true,
             .tecla = [this](QObject *o, QChar &k) { SoLetrasMaiusculas(o, k); },
             .largura = 2},
            {.widget = edtCodUsuario, .rotulo = QStringLiteral("Cód.usuário"),
             .coluna = QStringLiteral("compradores.cod_usuario"), .limite = 20, .chave = true, .limpaEmRepouso = true},
            {.widget = edt_Senha, .rotulo = QStringLiteral("Senha"), .limite = 8, .alteravel = soNaInclusao,
             .limpaEmRepouso = true, .linha = 1},
            {.widget = edtConfSenha, .rotulo = QStringLiteral("Confirma senha"), .limite = 8,
             .alteravel = soNaInclusao, .limpaEmRepouso = true, .linha = 1},
            {.widget = edt_email, .rotulo = QStringLiteral("e-mail"), .coluna = QStringLiteral("compradores.email"),
             .limite = 180, .limpaEmRepouso = true, .linha = 2, .largura = 4}};
}

void TfrmCompradores::poeCampos(QList<CampoCrud> campos)
{
    // The fields are defined before the grid is asked for, as gradeCampos lays out what
    // defineCampos was given. The result goes in at position 1, ahead of the total and the waiting
    // line.
    defineCampos(std::move(campos));
    m_campos = gradeCampos();
    layoutPrincipal()->insertLayout(1, m_campos);
}

purchasing::CompradoresSql TfrmCompradores::sql()
{
    // Each call returns a new small object that only refers to the window's connection, so it is
    // used at once and never stored.
    return purchasing::CompradoresSql(meios().banco.conexao());
}

QString TfrmCompradores::idTexto() const
{
    // An empty result is how the other methods recognise that no buyer is selected.
    return edt_IdComprador->text().trimmed();
}

void TfrmCompradores::aguarde(bool on)
{
    img_Aguarde->setVisible(on);
    lbl_Aguarde->setVisible(on);
}

void TfrmCompradores::desconecta()
{
    meios().banco.Desconecta();
}

void TfrmCompradores::closeEvent(QCloseEvent *event)
{
    // Runs before the base handler, so the shared query is released and the connection dropped
    // while the window still exists.
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmCompradores::FormShow()
{
    // Fields go to rest and the grid gets its columns before any row is loaded, as
    // preencheTabelaNoGrid fills cells by position.
    Repouso();
    inicializaGrid();
    preencheTabelaNoGrid();
    if (!m_soSenha)
        carregaComboGrupoProdutos();
    // A refused connection or profile closes the window again. The profile and title come from the
    // descriptor, so the two windows can have different rights.
    if (!janelas::conecta(this) || !meios().acessos.AcessoPerfil(m_nome, m_titulo))
        close();
}

void TfrmCompradores::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
    desconecta();
    // Qt tests this attribute after the close event has been handled, so setting it during the
    // event is early enough to have the window deleted.
    setAttribute(Qt::WA_DeleteOnClose);
}

bool TfrmCompradores::preencheTabelaNoGrid()
{
    QList<purchasing::Comprador> lista;
    // The rows are read completely before the grid is touched, so a failed read leaves the
    // previous list on screen.
    if (!janelas::conecta(this) || !passoBanco(this, {.local = LocalSelect}, [&] { lista = sql().lista(); }))
        return false;
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciais);
    // One row is added for the titles, with a floor of 10: 3 buyers give 10 rows, 25 give 26.
    StringGrid->setRowCount(qMax(LinhasIniciais, int(lista.size()) + 1));
    for (int i = 0; i < lista.size(); ++i)
    {
        const purchasing::Comprador &c = lista[i];
        // StringGridClick reads the cells back by these positions (0 id, 1 name, 2 user code, 3
        // limit, 4 e-mail), so both places must change together.
        StringGrid->setRows(i + 1, {c.id, c.nome, c.codUsuario, br::formatMoney(c.limite), c.email});
    }
    lbl17->setText(QStringLiteral("Total de registros cadastrados: ") + QString::number(lista.size()));
    return true;
}

void TfrmCompradores::StringGridClick()
{
    const int row = StringGrid->Row();
    // Row 0 holds the titles. The enabled test keeps a click from replacing the fields while an
    // edit or a password change has the grid locked.
    if (row < 1 || row >= StringGrid->RowCount() || !StringGrid->isEnabled())
        return;
    // A blank filler row copies an empty id, which later counts as no selection.
    edt_IdComprador->setText(StringGrid->Cells(0, row));
    edt_NomeComprador->setText(StringGrid->Cells(1, row));
    edtCodUsuario->setText(StringGrid->Cells(2, row));
    edt_email->setText(StringGrid->Cells(4, row));
    if (m_soSenha)
        return;
    edt_Limite->setText(StringGrid->Cells(3, row));
    recarregaTreeView();
}

// Must succeed before an edit or a password change begins: the save compares the new row with
// m_antes, so without it there is nothing to log against. False means the user has already been
// told.
bool TfrmCompradores::lembraParaLog()
{
    if (!janelas::conecta(this))
        return false;
    if (!purchasing::CompradoresSql::antes(m_faces.alteracoes, idTexto(), m_antes))
    {
        Mensagem(ErroConexao, TituloAcessoBanco);
        return false;
    }
    return true;
}

void TfrmCompradores::btnSenhaClick()
{
    if (idTexto().isEmpty())
    {
        Mensagem(m_soSenha ? SemCompradorLa : SemComprador, Cadastro);
        return;
    }
    if (lembraParaLog())
        abreSenha();
    if (m_soSenha)
        return;
    edt_Limite->setEnabled(false);
    listaAtiva(false);
}

// Opens the two password fields and locks everything that could lead elsewhere, leaving save and
// undo as the ways on. The grid is locked too, so the selected id keeps matching the image in
// m_antes.
void TfrmCompradores::abreSenha()
{
    MudaEstado(janelas::Estado::Senha);
    // the base's buttons know no password state
    btnNovo->setEnabled(false);
    btnEditar->setEnabled(false);
    btnDeletar->setEnabled(false);
    btnSalvar->setEnabled(true);
    btnDesfaz->setEnabled(true);
    for (QLineEdit *e : {edt_NomeComprador, edtCodUsuario, edt_email})
        e->setEnabled(false);
    // Both fields start empty so that only what is typed now can be compared and saved.
    edt_Senha->clear();
    edtConfSenha->clear();
    edt_Senha->setEnabled(true);
    edtConfSenha->setEnabled(true);
    StringGrid->setEnabled(false);
    btnSenha->setEnabled(false);
    edt_Senha->setFocus();
}

bool TfrmCompradores::validacoes()
{
    // the password is compared and digested exactly as typed
    const bool senhaConfere = edt_Senha->text() == edtConfSenha->text() && !edt_Senha->text().trimmed().isEmpty();
    if (pBotao == janelas::Estado::Inclui)
    {
        if (edt_NomeComprador->text().trimmed().isEmpty() || edtCodUsuario->text().trimmed().isEmpty())
        {
            Mensagem(QStringLiteral("Informe um nome e um apelido para o comprador."), Cadastro);
            return false;
        }
        if (!senhaConfere)
        {
            Mensagem(QStringLiteral("Confirmação de senha não confere."), Cadastro);
            return false;
        }
        if (!TFuncGerais::ValidarEMail(edt_email->text()))
        {
            Mensagem(QStringLiteral("Informe um e-mail válido."), Cadastro);
            return false;
        }
    }
    else if (pBotao == janelas::Estado::Altera)
    {
        // The limit field is tested for existence first because the password window has none. Only
        // its presence is checked here; whether it is a valid amount is left to gravaEstado.
        if (edt_NomeComprador->text().trimmed().isEmpty() || (edt_Limite && edt_Limite->text().trimmed().isEmpty()))
        {
            Mensagem(QStringLiteral("Informe o nome do comprador e seu limite."), Cadastro);
            return false;
        }
    }
    else if (pBotao == janelas::Estado::Senha)
    {
        // Both fields blank gets its own message. One blank and one filled falls through to the
        // mismatch below.
        if (edt_Senha->text().trimmed().isEmpty() && edtConfSenha->text().trimmed().isEmpty())
        {
            Mensagem(QStringLiteral("Informe uma senha válida."), Cadastro);
            return false;
        }
        if (!senhaConfere)
        {
            Mensagem(QStringLiteral("Confirmação de senha não confere."), Cadastro);
            return false;
        }
    }
    return true;
}

// Runs a logged change and sorts its outcomes: a database error, a buyer that no longer exists, a
// refused log and success. Only the last returns true, and each of the others has shown its
// message by then.
bool TfrmCompradores::gravaAlteracao(const std::function<ResultadoLog()> &grava, const QString &local,
                                     const QString &erro)
{
    ResultadoLog resultado;
    if (!passoBanco(this, {.local = local, .texto = erro + QStringLiteral("%1"), .titulo = ErroGravacao},
                    [&] { resultado = grava(); }))
        return false;
    // Tested before the general failure so that a vanished buyer is reported as not found, not as
    // a log error.
    if (resultado.nada())
    {
        Mensagem(RegistroNaoEncontrado, Cadastro);
        return false;
    }
    if (!resultado)
    {
        // the change log failed and took the alteration or the new password back with it
        Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), Cadastro);
        return false;
    }
    return true;
}

void TfrmCompradores::btnSalvarClick()
{
    aguarde(true);
    // A refused connection or an invalid field ends the attempt but leaves the state and the typed
    // values alone, so the user can correct them and save again.
    if (!janelas::conecta(this) || !validacoes())
    {
        aguarde(false);
        desconecta();
        return;
    }
    bool gravou = false;
    if (pBotao == janelas::Estado::Senha)
    {
        // kept as a user's password is: salted and slow
        const QString digest = senhausuario::gera(edt_Senha->text());
        gravou = gravaAlteracao(
            [&] { return sql().alteraSenha(m_faces.alteracoes, idTexto(), digest, m_antes, complemento()); },
            QStringLiteral("Erro Update (SEN) frm_Compradores, Compradores"),
            QStringLiteral("Não foi possível alterar o registro. "));
        if (gravou)
            Mensagem(QStringLiteral("Senha alterada com sucesso."), Cadastro);
    }
    else
        gravou = gravaEstado();
    aguarde(false);
    // On failure the state and m_antes are kept, so a second attempt still logs against the same
    // before-image.
    if (!gravou)
        return;
    // The image describes the row before this save and would be outdated for the next one.
    m_antes = {};
    Repouso();
    preencheTabelaNoGrid();
    desconecta();
}

void TfrmCompradores::btnDesfazClick()
{
    // Dropping the image with the edit keeps an abandoned change from leaving its data to a later
    // one.
    m_antes = {};
    Repouso();
}

void TfrmCompradores::inicializaGrid()
{
    TFuncGerais::DesenhaGrid(*StringGrid);
    // Both windows use the same five columns, so filling and clicking need no distinction between
    // them; only titles and widths differ.
    StringGrid->setColCount(5);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasIniciais);
    if (m_soSenha)
        montaTitulos(StringGrid, {{"Id", 30}, {" Nome do comprador", 200}, {"Cód.usuário", 80}, {"Limite compra", 90},
                                  {" e-mail", 250}});
    else
        montaTitulos(StringGrid, {{"     Id", 30}, {" Nome do comprador", 200}, {" Cód.usuário", 70},
                                  {" Limite compra", 80}, {" e-mail", 174}});
}

// Extra text for the change log, naming the buyer by id and by the name currently in the field.
// After an edit that is the new name.
QString TfrmCompradores::complemento() const
{
    if (m_soSenha)
        return QStringLiteral(" Cód.Comprador: ") + idTexto() + QStringLiteral("  Nome: ") + edt_NomeComprador->text();
    return QStringLiteral(" Cód.Id_campo: ") + idTexto() + QStringLiteral("  Nome do comprador: ") +
           edt_NomeComprador->text();
}

// Locks or frees the list and everything acting on the selected buyer. It uses controls that only
// montaCadastro creates, so it must not be called in the password window.
void TfrmCompradores::listaAtiva(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{StringGrid, btnSenha, btnIncluiGrupo, btnVincula, btnDesvincula,
                                                       cbbGrupoProdutos})
        w->setEnabled(on);
}

void TfrmCompradores::Desabilita()
{
    aguarde(false);
    // The base sets its own buttons first; the lines after it override them, so the order matters.
    TCrudPadraoGrid::Desabilita();
    if (m_soSenha)
    {
        // password change is this window's only action
        btnNovo->setEnabled(false);
        btnEditar->setEnabled(false);
        btnDeletar->setEnabled(false);
        StringGrid->setEnabled(true);
        btnSenha->setEnabled(true);
        return;
    }
    listaAtiva(true);
    // The product-line choice and the tree belong to the buyer that was selected, so they are
    // emptied with the selection.
    cbbGrupoProdutos->setCurrentIndex(-1);
    tvGruposEspeciais->clear();
}

void TfrmCompradores::ChangeExit(QObject *Sender)
{
    TCrudPadraoGrid::ChangeExit(Sender);
    if (Sender != edt_Limite)
        return;
    // A readable limit is rewritten in the standard money format when the field is left.
    // Unreadable text stays, without its periods, for the user to correct, and gravaEstado refuses
    // it if it is still there on saving.
    if (const auto v = limiteDe(edt_Limite->text()))
        edt_Limite->setText(br::formatMoney(*v));
    else
        edt_Limite->setText(edt_Limite->text().remove(u'.'));
}

bool TfrmCompradores::carregaComboGrupoProdutos()
{
    QList<purchasing::ItemLista> linhas;
    if (!janelas::conecta(this) || !passoBanco(this, {.local = QStringLiteral("Erro Select frm_GrLinhas, GrLinhas")},
                                               [&] { linhas = sql().linhas(); }))
        return false;
    cbbGrupoProdutos->clear();
    // The id must come first, followed by " - ", because vinculoEscolhido cuts it back out of this
    // text.
    for (const purchasing::ItemLista &l : linhas)
        cbbGrupoProdutos->addItem(l.id + QStringLiteral(" - ") + l.descricao);
    // Qt selects the first item added to an empty box. Resetting to -1 forces a deliberate choice
    // before a link can be made.
    cbbGrupoProdutos->setCurrentIndex(-1);
    return true;
}

void TfrmCompradores::recarregaTreeView()
{
    // Cleared before the checks, so the tree never keeps the lines of the buyer selected earlier,
    // even if the read fails.
    tvGruposEspeciais->clear();
    if (idTexto().isEmpty() || !janelas::conecta(this))
        return;
    QList<purchasing::ItemLista> linhas;
    if (!passoBanco(this, {.local = LocalLinhas}, [&] { linhas = sql().linhasDoComprador(idTexto().toLongLong()); }))
        return;
    for (const purchasing::ItemLista &l : linhas)
    {
        // Product lines form the top level and their products the children, with one statement per
        // line: a buyer with 3 lines costs 4 statements. The tree owns the items through their
        // parent.
        auto *no = new QTreeWidgetItem(tvGruposEspeciais, {l.id + QStringLiteral(" - ") + l.descricao});
        QList<purchasing::ItemLista> produtos;
        if (!passoBanco(this, {.local = QStringLiteral("Erro Select GrLinhaItens, Compradores")},
                        [&] { produtos = sql().produtosDaLinha(l.id.toLongLong()); }))
            return;
        for (const purchasing::ItemLista &p : produtos)
            new QTreeWidgetItem(no, {p.id + QStringLiteral(" - ") + p.descricao});
    }
    tvGruposEspeciais->expandAll();
}

void TfrmCompradores::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    if (m_soSenha)
        return;
    Limpa();
    Habilita();
    // With the list locked, a click in the grid cannot overwrite the new buyer's fields, and links
    // cannot be changed before the buyer has an id.
    listaAtiva(false);
    tvGruposEspeciais->clear();
    edt_NomeComprador->setFocus();
}

void TfrmCompradores::btnEditarClick()
{
    if (m_soSenha)
    {
        TCrudPadrao::btnEditarClick();
        return;
    }
    if (idTexto().isEmpty())
    {
        Mensagem(SemCompradorLa, Cadastro);
        return;
    }
    // The row is read before the fields open, so the log compares the edit with the buyer as
    // stored at that moment. If it cannot be read, editing does not start.
    if (!lembraParaLog())
        return;
    TCrudPadrao::btnEditarClick();
    Habilita();
    listaAtiva(false);
    edt_NomeComprador->setFocus();
}

// Saves an inclusion or an alteration; the password state is handled by btnSalvarClick. True means
// the row was stored and the success message shown.
bool TfrmCompradores::gravaEstado()
{
    if (m_soSenha)
        return false;
    const std::optional<Money> limite = limiteDe(edt_Limite->text());
    if (pBotao == janelas::Estado::Inclui)
    {
        // Set from two places: the check before the insert, and the insert itself when a unique
        // key refuses it. Both lead to the same message below.
        bool usado = false;
        if (!passoBanco(this, {.local = LocalSelect},
                        [&] { usado = sql().codigoOuEmailUsado(edtCodUsuario->text(), edt_email->text()); }))
            return false;
        // Must come before the insert, which dereferences limite.
        if (!limite)
        {
            Mensagem(QStringLiteral("Não foi possível gravar a informação. Limite inválido: ") +
                         edt_Limite->text().trimmed(),
                     ErroGravacao);
            return false;
        }
        // The insert is skipped when the check already found a match. Otherwise the step can
        // succeed as a database call and still leave usado true.
        if (!usado && !passoBanco(this,
                                  {.local = LocalInsert,
                                   .texto = QStringLiteral("Não foi possível gravar a informação. %1"),
                                   .titulo = ErroGravacao},
                                  [&]
                                  {
                                      // taken by another workstation since the check
                                      usado = !sql().inclui(edt_NomeComprador->text(), edtCodUsuario->text(),
                                                            senhausuario::gera(edt_Senha->text()), *limite,
                                                            edt_email->text());
                                  }))
            return false;
        if (usado)
        {
            Mensagem(QStringLiteral("Código de usuário ou email já foram cadastrados."), Compradores);
            return false;
        }
        Mensagem(QStringLiteral("Registro gravado com sucesso."), Cadastro);
        return true;
    }
    if (pBotao == janelas::Estado::Altera)
    {
        if (!limite)
        {
            Mensagem(QStringLiteral("Não foi possível alterar o registro. Limite inválido: ") +
                         edt_Limite->text().trimmed(),
                     ErroGravacao);
            return false;
        }
        if (!gravaAlteracao(
                [&]
                {
                    return sql().altera(m_faces.alteracoes, idTexto(), edt_NomeComprador->text(), *limite,
                                        edt_email->text(), m_antes, complemento());
                },
                QStringLiteral("Erro Update frm_Compradores, Compradores"),
                QStringLiteral("Não foi possível alterar o registro. ")))
            return false;
        Mensagem(QStringLiteral("Registro alterado com sucesso."), Cadastro);
        return true;
    }
    // Any other state has nothing to store, and false keeps btnSalvarClick from resetting the
    // window.
    return false;
}

void TfrmCompradores::btnDeletarClick()
{
    if (m_soSenha)
    {
        TCrudPadrao::btnDeletarClick();
        return;
    }
    // Taken before the base handler runs, so the id asked for is the one on screen at the click. A
    // result of "0" counts as no buyer selected.
    const QString id = So_Numeros(edt_IdComprador->text());
    TCrudPadrao::btnDeletarClick();
    if (id == u"0")
    {
        Mensagem(SemComprador, QStringLiteral("Cadastro comprador"));
        Repouso();
        return;
    }
    MudaEstado(janelas::Estado::Exclui);
    const QString titulo = QStringLiteral("Exclusão de comprador.");
    if (Confirma(QStringLiteral("Tem certeza que deseja excluir o comprador???")))
    {
        QString resposta;
        if (!janelas::conecta(this) || !passoBanco(this, {.local = LocalSelect}, [&] { resposta = sql().exclui(id); }))
            return;
        // only the function's "Ok" is a deletion; otherwise its reason
        Mensagem(resposta == u"Ok" ? QStringLiteral("Registro de comprador excluido com sucesso.") : resposta, titulo);
        preencheTabelaNoGrid();
    }
    else
        Mensagem(QStringLiteral("Registro não deletado"), titulo);
    Repouso();
    desconecta();
}

// Fills both ids only after a product line and a buyer are known to be chosen, then connects. On
// false the caller must stop, since the values may be unset or the connection missing.
bool TfrmCompradores::vinculoEscolhido(qint64 &linha, qint64 &comprador)
{
    if (cbbGrupoProdutos->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma linha de produtos ao lado."), Compradores);
        return false;
    }
    if (idTexto().isEmpty())
    {
        Mensagem(SemComprador, Compradores);
        return false;
    }
    // Only the part before the first " - " is used: "12 - Bebidas - Sucos" gives 12, so a
    // description may contain the separator.
    linha = cbbGrupoProdutos->currentText().section(QStringLiteral(" - "), 0, 0).trimmed().toLongLong();
    comprador = idTexto().toLongLong();
    return janelas::conecta(this);
}

void TfrmCompradores::btnVinculaClick()
{
    qint64 linha = 0, comprador = 0;
    if (!vinculoEscolhido(linha, comprador))
        return;
    bool existe = false;
    if (!passoBanco(this, {.local = LocalSelect}, [&] { existe = sql().vinculoExiste(linha, comprador); }))
        return;
    // The insert runs only if the check found no link. When it is refused as a duplicate, existe
    // turns true and the user reads that the link exists, not an error.
    if (!existe && !passoBanco(this, {.local = LocalInsert}, [&] { existe = !sql().vincula(linha, comprador); }))
        return;
    Mensagem(existe ? QStringLiteral("Este vínculo já existe para este comprador.")
                    : QStringLiteral("Vínculo gravado com sucesso."),
             existe ? Compradores : Cadastro);
    // Returning to rest clears the selection, so the buyer has to be clicked again before another
    // link is made.
    Repouso();
    preencheTabelaNoGrid();
    desconecta();
}

void TfrmCompradores::btnDesvinculaClick()
{
    qint64 linha = 0, comprador = 0;
    if (!vinculoEscolhido(linha, comprador))
        return;
    // The link is found by the pair of ids, so the line has to be chosen in the box; the tree's
    // selection plays no part.
    if (!passoBanco(this, {.local = QStringLiteral("Erro Delete frm_Linha_Compradores, Linha_Compradores")},
                    [&] { sql().desvincula(linha, comprador); }))
        return;
    Mensagem(QStringLiteral("Vínculo excluído com sucesso."), Cadastro);
    Repouso();
    preencheTabelaNoGrid();
    desconecta();
}

void TfrmCompradores::btnIncluiGrupoClick()
{
    auto *linhas = new TfrmLinhaProdutos(this, m_faces);
    // The flag is raised only while the modal window runs, telling it where it was opened from.
    linhas->VemDeCompradores = true;
    ui::execModal(linhas);
    linhas->VemDeCompradores = false;
    delete linhas;
    // Lines may have been added, renamed or removed in that window, so the box is read again,
    // which also clears its choice.
    carregaComboGrupoProdutos();
}
