#include "pos/operadores/frm_UsuariosPdv.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/usuarios/UsuariosComum.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const QString TituloBanco = QStringLiteral("Banco");
const QStringList Funcoes = {QStringLiteral("O - Operador de Caixa"), QStringLiteral("S - Supervisor Frente de Loja"),
                             QStringLiteral("G - Gerente de Loja"), QStringLiteral("D - Diretoria, Supervisor Geral")};
const QString LetrasFuncoes = QStringLiteral("OSGD");

const QString SqlGrade =
    QStringLiteral("SELECT id_lj, nome, senha, funcao, id_usu_pdv FROM usu_pdv ORDER BY id_lj, nome");
const QString SqlNome =
    QStringLiteral("SELECT id_usu_pdv, nome, senha, funcao, id_lj FROM usu_pdv WHERE nome = :nome AND id_lj = :loja");
const QString SqlSenha =
    QStringLiteral("SELECT id_usu_pdv, id_lj FROM usu_pdv WHERE senha = :senha AND (:id = 0 OR id_usu_pdv <> :id)");
const QString SqlInsereUsuario = QStringLiteral(
    "INSERT INTO usu_pdv (nome, senha, funcao, id_lj, dt_alt) VALUES (:nome, :senha, :funcao, :loja, :hoje)");
const QString SqlAlteraUsuario = QStringLiteral("UPDATE usu_pdv SET senha = :senha, dt_alt = :hoje WHERE id_usu_pdv = :id");
const QString SqlExcluiUsuario = QStringLiteral("DELETE FROM usu_pdv WHERE id_usu_pdv = :id");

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

TfrmUsuariosPdv::TfrmUsuariosPdv(QWidget *parent) : TCrudPadraoGrid(parent)
{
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
    setMaxLength(edtNome, 30);
    edtSenha1 = new QLineEdit(this);
    edtSenha2 = new QLineEdit(this);
    for (QLineEdit *e : {edtSenha1, edtSenha2})
    {
        setNumbersOnly(e);
        setMaxLength(e, 13);
        e->setEchoMode(QLineEdit::Password);
    }
    cmbFuncao = new QComboBox(this);
    cmbFuncao->addItems(Funcoes);
    edtId = new QLineEdit(this);
    edtId->setVisible(false);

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

QString TfrmUsuariosPdv::senhaGravada(const QString &senha)
{
    return DataModulo1->EncryptSTR(TFuncGerais::ZeroEsquerda(senha.trimmed(), 14), 0);
}

void TfrmUsuariosPdv::showEvent(QShowEvent *event)
{
    TCrudPadraoGrid::showEvent(event);
    FormShow();
}

void TfrmUsuariosPdv::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmUsuariosPdv::FormShow()
{
    Repouso();
    pos::preencheLojas(cb_Lojas);
    StringGrid->setRow(1);
    BuscaSql(QStringLiteral("Grade"));
    Transfere();
}

void TfrmUsuariosPdv::FormClose()
{
    pos::fechaJanela(this);
}

int TfrmUsuariosPdv::posicaoDaLoja() const
{
    return cb_Lojas->currentIndex();
}

bool TfrmUsuariosPdv::lojaPermitida()
{
    return DataModulo1->ChecaUsuLoja(pos::lojaEscolhida(cb_Lojas));
}

void TfrmUsuariosPdv::semPermissao()
{
    ui::showMessage(pos::semPermissao(pos::lojaEscolhida(cb_Lojas)));
    cb_Lojas->setCurrentIndex(-1);
    if (cb_Lojas->isVisible())
        cb_Lojas->showPopup();
}

bool TfrmUsuariosPdv::BuscaSql(const QString &operacao)
{
    if (!usuarios::conecta())
        return false;
    try
    {
        db::DbQuery q(&DataModulo1->FDConnection1);
        q.setSql(SqlGrade);
        q.Open();
        m_preenchendo = true;
        TFuncGerais::LimpaGrid(*StringGrid, 11);
        int n = 0;
        for (; !q.Eof(); q.Next())
        {
            ++n;
            if (n >= StringGrid->RowCount())
                StringGrid->setRowCount(n + 1);
            const int posicao = int(q.FieldByName(QStringLiteral("id_lj")).AsInteger());
            // an operator whose position lies beyond the store list shows no store
            const QString loja = posicao >= 0 && posicao + 1 < vetLojasT.size()
                                     ? TFuncGerais::parteTexto(vetLojasT[posicao + 1], QStringLiteral(" |"))
                                           .replace(2, 1, QStringLiteral(" - "))
                                     : QString();
            StringGrid->setRows(n, {loja, q.FieldByName(QStringLiteral("nome")).AsString().trimmed(),
                                    q.FieldByName(QStringLiteral("senha")).AsString(),
                                    funcaoNaGrade(q.FieldByName(QStringLiteral("funcao")).AsString()),
                                    q.FieldByName(QStringLiteral("id_usu_pdv")).AsString()});
        }
        m_preenchendo = false;
    }
    catch (const db::DbError &)
    {
        m_preenchendo = false;
        Mensagem(QStringLiteral("Erro de Leitura 2 ") + operacao +
                     QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                 QStringLiteral("Lendo Tabela"));
        return false;
    }
    usuarios::desconecta();
    return true;
}

void TfrmUsuariosPdv::Transfere()
{
    const int row = qMax(1, StringGrid->Row());
    edtId->setText(StringGrid->Cells(4, row));
    // the store by its code, so that gaps in the store codes pick the right entry
    const QString codigo = StringGrid->Cells(0, row).left(2);
    cb_Lojas->setCurrentIndex(codigo.isEmpty() ? -1 : pos::indiceDaLoja(cb_Lojas, codigo.toInt()));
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

void TfrmUsuariosPdv::Habilita()
{
    const bool inc = pBotao == janelas::Estado::Inclui;
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, cmbFuncao, cb_Lojas})
        w->setEnabled(inc);
    edtSenha1->setEnabled(true);
    edtSenha2->setEnabled(true);
    StringGrid->setEnabled(false);
}

void TfrmUsuariosPdv::Desabilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtNome, edtSenha1, edtSenha2, cmbFuncao, cb_Lojas})
        w->setEnabled(false);
    StringGrid->setEnabled(true);
}

void TfrmUsuariosPdv::cb_LojasChange()
{
    if (cb_Lojas->currentIndex() >= 0 && !lojaPermitida())
        semPermissao();
}

void TfrmUsuariosPdv::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    for (QLineEdit *e : {edtId, edtNome, edtSenha1, edtSenha2})
        e->clear();
    cmbFuncao->setCurrentIndex(0);
    cb_Lojas->setCurrentIndex(cb_Lojas->count() > 0 ? 0 : -1);
    Habilita();
    cb_Lojas->setFocus();
}

void TfrmUsuariosPdv::btnEditarClick()
{
    if (edtId->text().trimmed().toInt() <= 0)
        return;
    if (!lojaPermitida())
    {
        semPermissao();
        return;
    }
    Mensagem(QStringLiteral("Apenas a Senha poderá ser Alterada"));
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
    if (!usuarios::conecta())
        return false;
    try
    {
        db::DbQuery q(&DataModulo1->FDConnection1);
        q.setSql(SqlNome);
        q.ParamByName(QStringLiteral("nome")).setValue(edtNome->text().trimmed().leftJustified(30, u' '));
        q.ParamByName(QStringLiteral("loja")).setValue(posicaoDaLoja());
        q.Open();
        q.Close();
        q.setSql(SqlSenha);
        q.ParamByName(QStringLiteral("senha")).setValue(senhaGravada(edtSenha1->text()));
        q.ParamByName(QStringLiteral("id")).setValue(edtId->text().trimmed().toInt());
        q.Open();
        for (; !q.Eof(); q.Next())
            if (q.FieldByName(QStringLiteral("id_lj")).AsInteger() == posicaoDaLoja())
            {
                Mensagem(QStringLiteral("Altere o nome do Usário/Senha, por Gentileza"));
                return false;
            }
    }
    catch (const db::DbError &)
    {
        Mensagem(QStringLiteral("Não Consegui Acessar o Banco"));
        return false;
    }
    return true;
}

void TfrmUsuariosPdv::falhaGravacao(const QString &fim)
{
    Mensagem(QStringLiteral("Problemas Conexão c/Banco de Dados"), TituloBanco);
    DataModulo1->GravaErro(QStringLiteral("BuscaSQL, Usuário PDV"), QStringLiteral("Usuário PDV"));
    Mensagem(fim);
}

void TfrmUsuariosPdv::btnSalvarClick()
{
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
    if (!Confirma(QStringLiteral("Confirma Gravação ?")))
        return;
    bool gravou = false;
    try
    {
        db::DbQuery q(&DataModulo1->FDConnection1);
        if (estado == janelas::Estado::Inclui)
        {
            q.setSql(SqlInsereUsuario);
            q.ParamByName(QStringLiteral("nome")).setValue(edtNome->text());
            q.ParamByName(QStringLiteral("funcao")).setValue(cmbFuncao->currentText().left(1));
            q.ParamByName(QStringLiteral("loja")).setValue(posicaoDaLoja());
        }
        else
        {
            q.setSql(SqlAlteraUsuario);
            q.ParamByName(QStringLiteral("id")).setValue(edtId->text().trimmed().toInt());
        }
        q.ParamByName(QStringLiteral("senha")).setValue(senhaGravada(edtSenha1->text()));
        q.ParamByName(QStringLiteral("hoje")).setValue(hoje());
        q.ExecSQL();
        gravou = true;
    }
    catch (const db::DbError &)
    {
        falhaGravacao(QStringLiteral("Tente novamente, por Gentileza, não foi possível Gravar"));
    }
    if (gravou)
    {
        if (estado == janelas::Estado::Inclui)
            Mensagem(QStringLiteral("Gravado no Banco"), TituloBanco);
        else
            Mensagem(QStringLiteral("Usuário Alterado"));
        Repouso();
        BuscaSql(QStringLiteral("Grade"));
        Transfere();
    }
    Repouso();
}

void TfrmUsuariosPdv::btnDeletarClick()
{
    const int id = edtId->text().trimmed().toInt();
    if (id <= 0 || !Confirma(QStringLiteral("Confirma Exclusão ?")))
        return;
    if (!lojaPermitida())
    {
        semPermissao();
        return;
    }
    MudaEstado(janelas::Estado::Exclui);
    try
    {
        if (!usuarios::conecta())
            return;
        db::DbQuery q(&DataModulo1->FDConnection1);
        q.setSql(SqlExcluiUsuario);
        q.ParamByName(QStringLiteral("id")).setValue(id);
        q.ExecSQL();
    }
    catch (const db::DbError &)
    {
        falhaGravacao(QStringLiteral("Tente novamente, por Gentileza, não foi possível Excluir"));
        return;
    }
    Mensagem(QStringLiteral("usuário Excluído"));
    Repouso();
    BuscaSql(QStringLiteral("Grade"));
    Transfere();
    btnDesfazClick();
}

void TfrmUsuariosPdv::btnDesfazClick()
{
    Repouso();
    Transfere();
}
