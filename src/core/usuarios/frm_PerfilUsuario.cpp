#include "core/usuarios/frm_PerfilUsuario.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/UsuariosComum.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TfrmPerfilUsuario *frmPerfilUsuario = nullptr;

using namespace usuarios;
using namespace janelas;

namespace
{
const QString SqlGrade = QStringLiteral("SELECT id_perfil, desc_perfil FROM perfilusuarios ORDER BY id_perfil");
const QString SqlDuplicado = QStringLiteral("SELECT id_perfil FROM perfilusuarios WHERE desc_perfil = :desc");
const QString kSqlInserePerfil = QStringLiteral("INSERT INTO perfilusuarios (desc_perfil) VALUES (:desc)");
const QString kSqlAlteraPerfil = QStringLiteral("UPDATE perfilusuarios SET desc_perfil = :desc WHERE id_perfil = :id");
const QString kSqlExcluiPerfil = QStringLiteral("DELETE FROM perfilusuarios WHERE id_perfil = :id");
} // namespace

TfrmPerfilUsuario::TfrmPerfilUsuario(QWidget *parent) : TCrudPadrao(parent)
{
    setupUi();
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmPerfilUsuario::StringGridClick);
    StringGrid->setOnDrawCell([this](QPainter &p, int c, int r, const QRect &rect)
                              { StringGridDrawCell(p, c, r, rect); });
    FormCreate();
    OnKeyPress(edtDesc, &TfrmPerfilUsuario::edtDescKeyPress);
}

TfrmPerfilUsuario::~TfrmPerfilUsuario()
{
    if (frmPerfilUsuario == this)
        frmPerfilUsuario = nullptr;
}

void TfrmPerfilUsuario::setupUi()
{
    setObjectName(QStringLiteral("frmPerfilUsuario"));
    setWindowTitle(QStringLiteral("Cadastro de Perfis de Usuários"));
    resize(580, 420);
    edtId = new QLineEdit(this);
    setMaxLength(edtId, 4);
    edtId->setReadOnly(true);
    edtId->setEnabled(false);
    edtDesc = new QLineEdit(this);
    setMaxLength(edtDesc, 30);

    auto *campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Id Perfil"), this), 0, 0);
    campos->addWidget(rotulo(QStringLiteral("Descrição"), this), 0, 1);
    campos->addWidget(edtId, 1, 0);
    campos->addWidget(edtDesc, 1, 1);
    campos->setColumnStretch(1, 1);
    layoutPrincipal()->addLayout(campos);

    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(2);
    StringGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    StringGrid->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    layoutPrincipal()->addWidget(StringGrid, 1);
    inicializaGrid();
}

void TfrmPerfilUsuario::inicializaGrid()
{
    montaTitulos(StringGrid, {{" Id Grupo", 100}, {" Descrição", 440}});
}

void TfrmPerfilUsuario::StringGridDrawCell(QPainter &painter, int col, int row, const QRect &rect)
{
    TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, painter);
}

void TfrmPerfilUsuario::BuscaSql(const QString &sql, const QString &comando, QString &resultado,
                                 const QList<std::pair<QString, QVariant>> &valores)
{
    resultado = QStringLiteral("OK");
    m_falhaBanco = false;
    try
    {
        if (!conecta())
        {
            resultado = QStringLiteral("ERR");
            m_falhaBanco = true;
            return;
        }
        db::DbQuery &q = qry1(sql, valores);
        q.Open();
        if (comando == u"Grade")
        {
            for (int n = 1; !q.Eof(); q.Next(), ++n)
            {
                // one visible row per profile, past the seventh too
                if (n >= StringGrid->RowCount())
                    StringGrid->setRowCount(n + 1);
                StringGrid->setCells(0, n, q.Fields(0).AsString());
                StringGrid->setCells(1, n, q.Fields(1).AsString());
            }
        }
        else if (comando == u"Id" && !q.Eof())
        {
            Mensagem(QStringLiteral("Código de Lançamento já Cadastrado"), QStringLiteral("Cadastramento de Código"));
            resultado = QStringLiteral("ERR");
        }
        q.Close();
    }
    catch (const db::DbError &e)
    {
        resultado = QStringLiteral("ERR");
        m_falhaBanco = true;
        falhaBanco(this, QStringLiteral("Erro de Conexão c/ Servidor"), {},
                   QStringLiteral("Erro Select frm_PerfilUsuarios, PerfilUsuarios"), textoErro(e));
    }
}

void TfrmPerfilUsuario::preencheTabelaNoGrid()
{
    QString resultado;
    BuscaSql(SqlGrade, QStringLiteral("Grade"), resultado);
}

void TfrmPerfilUsuario::Gravar(const QString &sql, janelas::Estado operacao, QString &resultado)
{
    const QString id = edtId->text().trimmed();
    const QString desc = edtDesc->text();
    try
    {
        if (operacao == janelas::Estado::Inclui)
            qry1(sql, {{QStringLiteral("desc"), desc}});
        else if (operacao == janelas::Estado::Altera)
            qry1(sql, {{QStringLiteral("desc"), desc.trimmed()}, {QStringLiteral("id"), id.toInt()}});
        else
            qry1(sql, {{QStringLiteral("id"), id.toInt()}});
    }
    catch (const db::DbError &e)
    {
        Mensagem(QStringLiteral("Erro de Gravação") + textoErro(e));
        resultado = QStringLiteral("ERR de Acesso a Tabela") + textoErro(e);
        return;
    }
    // A deletion and its change-log row go together or not at all.
    bool executou = false;
    qint64 linhas = 0;
    QString erro;
    const auto executa = [&]
    {
        const ResultadoBanco r = DataModulo1->QueryExecSQL();
        executou = r;
        erro = r.erro;
        linhas = executou ? DataModulo1->Qry1.RowsAffected() : 0;
        return linhas > 0;
    };
    QString log = QStringLiteral("OK");
    if (const ResultadoBanco conectou = DataModulo1->Conecta(); !conectou)
        erro = conectou.erro;
    else
    {
        try
        {
            if (operacao != janelas::Estado::Exclui)
                executa();
            else
                log = DataModulo1->GravaComLog(executa,
                                               [&]
                                               {
                                                   pTabela = QStringLiteral("PerfilUsuarios");
                                                   return DataModulo1->TransfDados(
                                                       QStringLiteral("Código: ") + id + QStringLiteral(" Desc.: ") +
                                                           desc + QStringLiteral(" Excluiu Perfil: ") + id,
                                                       id, 3);
                                               });
        }
        catch (const db::DbError &e)
        {
            executou = false;
            erro = textoErro(e);
        }
    }
    if (!executou)
    {
        erro = erro.trimmed();
        Mensagem(QStringLiteral("Erro de Gravação ") + erro);
        resultado = QStringLiteral("ERR de Acesso a Tabela ") + erro;
        DataModulo1->GravaErro(QStringLiteral("ExecSql PerfilUsuarios, Históricos ") + janelas::codigo(operacao), erro);
        return;
    }
    DataModulo1->Qry1.Close();
    if (linhas == 0)
    {
        Mensagem(RegistroNaoEncontrado);
        resultado = QStringLiteral("ERR ") + RegistroNaoEncontrado;
        return;
    }
    if (log != u"OK")
    {
        Mensagem(log + QStringLiteral(". Registro não excluído."));
        resultado = QStringLiteral("ERR ") + log;
        return;
    }
    Mensagem(operacao == janelas::Estado::Inclui   ? QStringLiteral("Incluído com Sucesso")
             : operacao == janelas::Estado::Altera ? QStringLiteral("Alterado com Sucesso")
                                                   : QStringLiteral("Excluído com Sucesso"));
    resultado = QStringLiteral("OK");
}

bool TfrmPerfilUsuario::descricaoCurta() const
{
    return edtDesc->text().trimmed().size() <= 2;
}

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
        QString resultado;
        BuscaSql(SqlDuplicado, QStringLiteral("Id"), resultado, {{QStringLiteral("desc"), edtDesc->text()}});
        if (resultado != u"OK")
        {
            if (!m_falhaBanco)
                Mensagem(QStringLiteral("Grupo Já Cadastrado"), QStringLiteral("Validações"));
            return false;
        }
    }
    return true;
}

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

void TfrmPerfilUsuario::recarrega()
{
    TFuncGerais::LimpaGrid(*StringGrid, 8);
    preencheTabelaNoGrid();
    Clicou();
}


void TfrmPerfilUsuario::FormShow()
{
    Repouso();
    TFuncGerais::LimpaGrid(*StringGrid, 8);
    inicializaGrid();
    preencheTabelaNoGrid();
    Clicou();
}

void TfrmPerfilUsuario::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    FormShow();
}

void TfrmPerfilUsuario::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    edtId->clear();
    edtDesc->clear();
    Habilita();
    MudaEstado(janelas::Estado::Inclui);
    StringGrid->setEnabled(false);
    edtDesc->setFocus();
}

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
        Mensagem(QStringLiteral("Verifique os Dados Digitados"));
        StringGrid->setEnabled(false);
        return;
    }
    QString resultado;
    if (pBotao == janelas::Estado::Inclui)
    {
        Gravar(kSqlInserePerfil, janelas::Estado::Inclui, resultado);
        if (resultado.startsWith(QLatin1String("ERR")))
            return;
    }
    else if (pBotao == janelas::Estado::Altera)
        Gravar(kSqlAlteraPerfil, janelas::Estado::Altera, resultado);
    Repouso();
    recarrega();
}

void TfrmPerfilUsuario::btnDeletarClick()
{
    if (descricaoCurta())
        return;
    MudaEstado(janelas::Estado::Exclui);
    if (Confirma(QStringLiteral("Deseja Excluir ?")) && Validacoes())
    {
        QString resultado;
        Gravar(kSqlExcluiPerfil, janelas::Estado::Exclui, resultado);
        Repouso();
        recarrega();
    }
    Repouso();
}

void TfrmPerfilUsuario::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    Clicou();
    StringGrid->setEnabled(true);
}

void TfrmPerfilUsuario::edtDescKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        btnSalvar->click();
}

void TfrmPerfilUsuario::Habilita()
{
    edtDesc->setEnabled(true);
}

void TfrmPerfilUsuario::Desabilita()
{
    edtDesc->setEnabled(false);
}

void TfrmPerfilUsuario::FormClose()
{
    setAttribute(Qt::WA_DeleteOnClose);
    if (frmPerfilUsuario == this)
        frmPerfilUsuario = nullptr;
}

void TfrmPerfilUsuario::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}
