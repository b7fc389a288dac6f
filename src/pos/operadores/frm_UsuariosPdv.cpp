/*
 * Maintains the terminal operators of the stores: a grid lists them all and the fields above show
 * the selected one. Data goes from the table to the grid in carregaGrade and from the grid row to
 * the fields in Transfere, so selecting or undoing needs no database reading. The hidden edtId
 * carries the operator's key and decides whether there is anything to alter or delete. Saving
 * follows the state in pBotao, passes through Valida and then either inserts an operator or
 * changes a password. After a successful write the grid is read again.
 */
#include "pos/operadores/frm_UsuariosPdv.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/operadores/dados/OperadoresSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const QString TituloBanco = QStringLiteral("Banco");
// Entry i begins with letter i of LetrasFuncoes; Transfere uses the index found there to select
// the role, so the two must change together.
const QStringList Funcoes = {QStringLiteral("O - Operador de Caixa"), QStringLiteral("S - Supervisor Frente de Loja"),
                             QStringLiteral("G - Gerente de Loja"), QStringLiteral("D - Diretoria, Supervisor Geral")};
const QString LetrasFuncoes = QStringLiteral("OSGD");

// The text must begin with the role letter, since Transfere reads it back from the cell. An
// unknown letter gives an empty cell.
QString funcaoNaGrade(const QString &letra)
{
    if (letra == u"O")
        return QStringLiteral("O Operador");
    if (letra == u"S")
        return QStringLiteral("S Supervisor");
    if (letra == u"G")
        return QStringLiteral("G Gerente de Loja");
    if (letra == u"D")
        return QStringLiteral("D Diretoria, Supervisor Geral");
    return {};
}

QString hoje()
{
    return TFuncGerais::Dat_Car(relogio::hoje());
}
} // namespace

TfrmUsuariosPdv::TfrmUsuariosPdv(QWidget *parent, const janelas::Com<janelas::Cifra> &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    // Creates the fields the connections below refer to, so it must come first.
    setupUi();
    connect(cb_Lojas, &QComboBox::activated, this, [this] { cb_LojasChange(); });
    connect(StringGrid, &QAbstractItemView::clicked, this, [this] { StringGridClick(); });
    FormCreate();
}

void TfrmUsuariosPdv::setupUi()
{
    setObjectName(QStringLiteral("frmUsuariosPdv"));
    setWindowTitle(QStringLiteral("Manutenção Usuários PDV - Frente de Loja"));
    resize(760, 560);

    cb_Lojas = new QComboBox(this);
    edtNome = new QLineEdit(this);
    edtSenha1 = new QLineEdit(this);
    edtSenha2 = new QLineEdit(this);
    for (QLineEdit *e : {edtSenha1, edtSenha2})
        e->setEchoMode(QLineEdit::Password);
    cmbFuncao = new QComboBox(this);
    cmbFuncao->addItems(Funcoes);
    edtId = new QLineEdit(this);
    edtId->setVisible(false);
    // an operator's store, name and role are set once: alteration opens the password only
    defineCampos({{.widget = cb_Lojas, .chave = true, .indiceVazio = 0},
                  {.widget = edtNome, .coluna = QStringLiteral("usu_pdv.nome"), .limite = 30, .chave = true},
                  {.widget = edtSenha1, .limite = 13, .numeros = true},
                  {.widget = edtSenha2, .limite = 13, .numeros = true},
                  {.widget = cmbFuncao, .chave = true, .indiceVazio = 0}});

    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Seleciona a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Nome do Usuário"), this), 1, 0);
    g->addWidget(edtNome, 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Senha"), this), 2, 0);
    g->addWidget(edtSenha1, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Confirma Senha"), this), 2, 2);
    g->addWidget(edtSenha2, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Função"), this), 3, 0);
    g->addWidget(cmbFuncao, 3, 1, 1, 3);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    layoutPrincipal()->insertLayout(1, g);

    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(5);
    pos::desenhaGrade(StringGrid);
    TFuncGerais::LimpaGrid(*StringGrid, 11);
    montaTitulos(StringGrid, {{" Loja", 150}, {" Usuário", 160}, {" Senha", 100}, {" Função", 160}, {" Id", 50}});
}

// Both the writing and the search for a repeated password go through here, and they match only
// while the form is the same. The text is trimmed and filled with zeros at the left to 14
// characters, "1234" becoming "00000000001234", before it is encrypted. Changing the width or the
// second argument would leave the stored passwords unmatched.
QString TfrmUsuariosPdv::senhaGravada(const janelas::Cifra &cifra, const QString &senha)
{
    return cifra.EncryptSTR(TFuncGerais::ZeroEsquerda(senha.trimmed(), 14), 0);
}

void TfrmUsuariosPdv::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmUsuariosPdv::FormShow()
{
    Repouso();
    // The store list must be filled before Transfere, which looks up the row's store in it.
    pos::preencheLojas(cb_Lojas, meios().sessao);
    StringGrid->setRow(1);
    carregaGrade();
    Transfere();
}

void TfrmUsuariosPdv::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

// This index, not the store's code, is what goes into id_lj. It is -1 with nothing chosen, which
// Valida refuses before any writing.
int TfrmUsuariosPdv::posicaoDaLoja() const
{
    return cb_Lojas->currentIndex();
}

bool TfrmUsuariosPdv::lojaPermitida()
{
    return meios().acessos.ChecaUsuLoja(pos::lojaEscolhida(cb_Lojas));
}

void TfrmUsuariosPdv::semPermissao()
{
    // The message names the chosen store, so it is built before the selection is cleared. With no
    // store selected, Valida refuses to save until another is picked.
    ui::showMessage(pos::semPermissao(pos::lojaEscolhida(cb_Lojas)));
    cb_Lojas->setCurrentIndex(-1);
    if (cb_Lojas->isVisible())
        cb_Lojas->showPopup();
}

bool TfrmUsuariosPdv::carregaGrade()
{
    if (!janelas::conecta(this))
        return false;
    // Filled inside the database step and used only after it succeeds, so a failed reading leaves
    // the grid as it was.
    QList<operadores::OperadorPdv> lidos;
    if (!janelas::passoBanco(this,
                             {.local = {},
                              .texto = QStringLiteral("Erro de Leitura 2 Grade Cheque a Internet/Firewall, por Favor"),
                              .titulo = QStringLiteral("Lendo Tabela"),
                              .registra = false,
                              .desconecta = false},
                             [&] { lidos = operadores::lista(meios().banco.conexao()); }))
        return false;
    {
        // Keeps StringGridClick from copying half-filled rows into the fields while the grid is
        // rebuilt.
        m_preenchendo = true;
        TFuncGerais::LimpaGrid(*StringGrid, 11);
        int n = 0;
        for (const operadores::OperadorPdv &o : lidos)
        {
            ++n;
            if (n >= StringGrid->RowCount())
                StringGrid->setRowCount(n + 1);
            // Position p is entry p + 1 of lojasRede: with five entries, positions 0 to 3 are
            // valid. The third character is replaced by " - ", so "01 Centro" becomes "01 -
            // Centro" and the first two stay the code that Transfere reads.
            const int posicao = int(o.loja);
            // an operator whose position lies beyond the store list shows no store
            const QString loja = posicao >= 0 && posicao + 1 < sessao().lojasRede.size()
                                     ? TFuncGerais::parteTexto(sessao().lojasRede[posicao + 1], QStringLiteral(" |"))
                                           .replace(2, 1, QStringLiteral(" - "))
                                     : QString();
            // The password goes in as stored, scrambled, and the column order is the one Transfere
            // reads by number.
            StringGrid->setRows(n, {loja, o.nome.trimmed(), o.senha, funcaoNaGrade(o.funcao), o.id});
        }
        m_preenchendo = false;
    }
    // The rows are already in memory, so the connection is released; whatever needs the database
    // next must connect again.
    meios().banco.Desconecta();
    return true;
}

void TfrmUsuariosPdv::Transfere()
{
    // Never takes the title row. On an empty row the id becomes blank, which makes btnEditarClick
    // and btnDeletarClick do nothing.
    const int row = qMax(1, StringGrid->Row());
    edtId->setText(StringGrid->Cells(4, row));
    // the store by its code, so that gaps in the store codes pick the right entry
    const QString codigo = StringGrid->Cells(0, row).left(2);
    cb_Lojas->setCurrentIndex(codigo.isEmpty() ? -1 : pos::indiceDaLoja(cb_Lojas, codigo.toInt()));
    // "G Gerente de Loja" gives "G", index 2. The empty test is needed because indexOf finds an
    // empty text at 0; an unknown letter also selects the first role.
    const int f = LetrasFuncoes.indexOf(StringGrid->Cells(3, row).left(1));
    cmbFuncao->setCurrentIndex(StringGrid->Cells(3, row).isEmpty() || f < 0 ? 0 : f);
    edtNome->setText(StringGrid->Cells(1, row));
    edtSenha1->setText(StringGrid->Cells(2, row));
    edtSenha2->setText(StringGrid->Cells(2, row));
}

void TfrmUsuariosPdv::StringGridClick()
{
    if (!m_preenchendo && StringGrid->Row() >= 1)
        Transfere();
}

void TfrmUsuariosPdv::Limpa()
{
    TCrudPadraoGrid::Limpa();
    // edtId is not among the fields given to defineCampos, so it is emptied here. A key left over
    // from the selected row would make Valida overlook that operator when searching for a repeated
    // password.
    edtId->clear();
}

void TfrmUsuariosPdv::Habilita()
{
    TCrudPadraoGrid::Habilita();
    // While the fields are being edited another row must not be selected, as Transfere would
    // overwrite what was typed.
    StringGrid->setEnabled(false);
}

void TfrmUsuariosPdv::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmUsuariosPdv::cb_LojasChange()
{
    // Clearing the selection gives index -1, which must not be checked as a store.
    if (cb_Lojas->currentIndex() >= 0 && !lojaPermitida())
        semPermissao();
}

void TfrmUsuariosPdv::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    Limpa();
    Habilita();
    cb_Lojas->setFocus();
}

void TfrmUsuariosPdv::btnEditarClick()
{
    // A blank id reads as 0, so nothing happens without a selected operator.
    if (edtId->text().trimmed().toInt() <= 0)
        return;
    if (!lojaPermitida())
    {
        semPermissao();
        return;
    }
    Mensagem(QStringLiteral("Apenas a Senha poderá ser Alterada"));
    // btnSalvarClick reads this state to update the password instead of inserting an operator.
    MudaEstado(janelas::Estado::Altera);
    // the fields hold the stored scramble: saving it again would lock the operator out
    edtSenha1->clear();
    edtSenha2->clear();
    Habilita();
    edtSenha1->setFocus();
}

bool TfrmUsuariosPdv::Valida()
{
    edtNome->setText(edtNome->text().toUpper());
    QString falha;
    // Each failing test replaces the text of the one before, so the last one wins: a short name
    // together with differing passwords reports "Senhas Incoerentes", and a store without
    // permission outranks them all.
    if (edtNome->text().trimmed().size() < 4)
        falha = QStringLiteral("Informe o Nome do Usuário");
    if (edtSenha1->text() != edtSenha2->text())
        falha = QStringLiteral("Senhas Incoerentes");
    if (edtSenha1->text().trimmed().size() < 2)
        falha = QStringLiteral("Informe a Senha");
    if (cb_Lojas->currentIndex() < 0 || !lojaPermitida())
        falha = QStringLiteral("Usuário sem Permissão de Acessar a Loja");
    if (!falha.isEmpty())
    {
        Mensagem(falha, QStringLiteral("Validações"));
        return false;
    }
    // This connection stays open after a successful validation and btnSalvarClick writes through
    // it.
    if (!janelas::conecta(this))
        return false;
    bool usada = false;
    if (!janelas::passoBanco(this,
                             {.local = {},
                              .texto = QStringLiteral("Não Consegui Acessar o Banco"),
                              .titulo = {},
                              .registra = false,
                              .desconecta = false},
                             [&]
                             {
                                 // The password is compared in its stored form. The id leaves the
                                 // operator being altered out of the search; it is 0 for a new
                                 // one, so every operator of the store counts.
                                 usada = operadores::senhaUsadaNaLoja(
                                     meios().banco.conexao(), edtNome->text().trimmed().leftJustified(30, u' '),
                                     posicaoDaLoja(), senhaGravada(m_faces.cifra, edtSenha1->text()),
                                     edtId->text().trimmed().toInt());
                             }))
        return false;
    if (usada)
    {
        Mensagem(QStringLiteral("Altere o nome do Usário/Senha, por Gentileza"));
        return false;
    }
    return true;
}

// Describes a failed write for passoBanco. fim is captured by value because the lambda runs after
// this function has returned, when the caller's text may be gone.
janelas::Falha TfrmUsuariosPdv::semGravar(const QString &fim)
{
    // the log takes the window's own words, not the database's
    return {.local = QStringLiteral("BuscaSQL, Usuário PDV"),
            .texto = QStringLiteral("Problemas Conexão c/Banco de Dados"),
            .titulo = TituloBanco,
            .depois = [this, fim] { Mensagem(fim); },
            .desconecta = false,
            .textoRegistro = QStringLiteral("Usuário PDV")};
}

void TfrmUsuariosPdv::btnSalvarClick()
{
    // Kept in a local so that the refusal below can restore the same state and the next attempt
    // still inserts or alters as before.
    const janelas::Estado estado = pBotao;
    if (estado != janelas::Estado::Inclui && estado != janelas::Estado::Altera)
    {
        Repouso();
        return;
    }
    if (!Valida())
    {
        MudaEstado(estado);
        Habilita();
        edtSenha1->setFocus();
        return;
    }
    // Declining leaves the state and the typed fields alone, so the user can go on editing.
    if (!Confirma(QStringLiteral("Confirma Gravação ?")))
        return;
    // Does not connect by itself: it relies on the connection Valida has just opened, so the
    // validation cannot be skipped or moved after it.
    const bool gravou = janelas::passoBanco(
        this, semGravar(QStringLiteral("Tente novamente, por Gentileza, não foi possível Gravar")),
        [&]
        {
            // A new operator stores all fields, the role as its first letter: "S - Supervisor
            // Frente de Loja" gives "S". An alteration sends only the password and the date, found
            // by the id.
            if (estado == janelas::Estado::Inclui)
                operadores::inclui(meios().banco.conexao(), edtNome->text(),
                                   senhaGravada(m_faces.cifra, edtSenha1->text()), cmbFuncao->currentText().left(1),
                                   posicaoDaLoja(), hoje());
            else
                operadores::alteraSenha(meios().banco.conexao(), edtId->text().trimmed().toInt(),
                                        senhaGravada(m_faces.cifra, edtSenha1->text()), hoje());
        });
    if (gravou)
    {
        if (estado == janelas::Estado::Inclui)
            Mensagem(QStringLiteral("Gravado no Banco"), TituloBanco);
        else
            Mensagem(QStringLiteral("Usuário Alterado"));
        Repouso();
        carregaGrade();
        Transfere();
    }
    // Also reached after a failed write, which therefore ends the editing too.
    Repouso();
}

void TfrmUsuariosPdv::btnDeletarClick()
{
    const int id = edtId->text().trimmed().toInt();
    if (id <= 0 || !Confirma(QStringLiteral("Confirma Exclusão ?")))
        return;
    // Tests the store shown in the fields, which Transfere took from the operator's row.
    if (!lojaPermitida())
    {
        semPermissao();
        return;
    }
    MudaEstado(janelas::Estado::Exclui);
    // conecta answers false without an exception, so passoBanco alone would count a missing
    // connection as success; this flag carries that result out of the lambda.
    bool conectou = true;
    // Starts as an acceptance and is replaced only by the deletion's own answer; a false one
    // carries the reason shown to the user.
    db::FunctionAnswer recusa{QStringLiteral("Ok"), true};
    if (!janelas::passoBanco(this,
                             semGravar(QStringLiteral("Tente novamente, por Gentileza, não foi possível Excluir")),
                             [&]
                             {
                                 conectou = janelas::conecta(this);
                                 if (conectou)
                                     recusa = operadores::exclui(meios().banco.conexao(), id);
                             }) ||
        !conectou)
        return;
    if (!recusa)
    {
        Mensagem(recusa.text);
        return;
    }
    Mensagem(QStringLiteral("usuário Excluído"));
    Repouso();
    // The deleted row is still in the grid until this reading, so Transfere must come after it.
    carregaGrade();
    Transfere();
    btnDesfazClick();
}

// Discards what was typed by copying the selected grid row over the fields again; after
// btnNovoClick this also brings back the id that Limpa emptied.
void TfrmUsuariosPdv::btnDesfazClick()
{
    Repouso();
    Transfere();
}
