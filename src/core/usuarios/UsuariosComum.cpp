#include "core/usuarios/UsuariosComum.h"

#include "core/FormRegistry.h"
#include "core/VarGlobais.h"
#include "core/usuarios/frm_AltSenha.h"
#include "core/usuarios/frm_Componentes.h"
#include "core/usuarios/frm_PerfilAcessos.h"
#include "core/usuarios/frm_PerfilUsuario.h"
#include "core/usuarios/frm_Usuarios.h"
#include "core/usuarios/frm_UsuariosLojas.h"
#include "platform/ui/StringGrid.h"

#include <QFontMetrics>
#include <QLabel>
#include <QVBoxLayout>

namespace usuarios
{
void registraJanelas()
{
    forms::registerClass(QStringLiteral("TfrmUsuarios"),
                         [](QWidget *owner) { return frmUsuarios = new TfrmUsuarios(owner); });
    forms::registerClass(QStringLiteral("TfrmUsuariosLojas"),
                         [](QWidget *owner) { return frmUsuariosLojas = new TfrmUsuariosLojas(owner); });
    forms::registerClass(QStringLiteral("TfrmPerfilUsuario"),
                         [](QWidget *owner) { return frmPerfilUsuario = new TfrmPerfilUsuario(owner); });
    forms::registerClass(QStringLiteral("TfrmPerfilAcessos"),
                         [](QWidget *owner) { return frmPerfilAcessos = new TfrmPerfilAcessos(owner); });
    forms::registerClass(QStringLiteral("TfrmComponentes"),
                         [](QWidget *owner) { return frmComponentes = new TfrmComponentes(owner); });
    forms::registerClass(QStringLiteral("TfrmAltSenha"),
                         [](QWidget *owner) { return frmAltSenha = new TfrmAltSenha(owner); });
}

QString loginAdministrador()
{
    return DataModulo1 ? DataModulo1->LoginAdministrador() : QStringLiteral("quilpo");
}

bool ehAdministrador(const QString &login)
{
    return login.trimmed() == loginAdministrador();
}

bool conecta()
{
    return DataModulo1 && DataModulo1->Conecta();
}

void desconecta()
{
    if (DataModulo1)
        DataModulo1->Desconecta();
}

db::DbQuery &qry1(const QString &sql, const TDataModulo1::Binds &binds)
{
    db::DbQuery &q = DataModulo1->Qry1;
    q.setSql(sql);
    for (const auto &[name, value] : binds)
        q.ParamByName(name).setValue(value);
    return q;
}

QString textoErro(const db::DbError &e)
{
    return e.message().trimmed();
}

void falhaBanco(TFormBase *janela, const QString &texto, const QString &titulo, const QString &local,
                const QString &erro)
{
    janela->Mensagem(texto, titulo);
    if (DataModulo1)
    {
        DataModulo1->GravaErro(local, erro);
        DataModulo1->Desconecta();
    }
}

QLabel *rotulo(const QString &texto, QWidget *parent)
{
    return new QLabel(texto, parent);
}

void montaTitulos(StringGrid *grid, std::initializer_list<ColunaGrade> colunas)
{
    QFont negrito = grid->font();
    negrito.setBold(true);
    const QFontMetrics medida(negrito);
    int c = 0;
    for (const ColunaGrade &coluna : colunas)
    {
        const QString titulo = QString::fromUtf8(coluna.titulo);
        grid->setCells(c, 0, titulo);
        grid->setColWidth(c, coluna.largura > 0 ? qMax(coluna.largura, medida.horizontalAdvance(titulo) + 10) : 0);
        grid->setColumnHidden(c, coluna.largura == 0);
        ++c;
    }
}

StringGrid *gradeComTotal(TCrudPadrao *janela, const QString &nome, QLabel *&total)
{
    auto *grid = new StringGrid(janela);
    grid->setObjectName(nome);
    janela->layoutPrincipal()->addWidget(grid, 1);
    total = new QLabel(janela);
    janela->layoutPrincipal()->addWidget(total);
    return grid;
}

int acrescentaLinhas(StringGrid *grid, db::DbQuery &q, int colunas)
{
    int n = 0;
    for (; !q.Eof(); q.Next())
    {
        ++n;
        grid->setRowCount(grid->RowCount() + 1);
        QStringList linha;
        for (int c = 0; c < colunas; ++c)
            linha << q.Fields(c).AsString();
        grid->setRows(n, linha);
    }
    return n;
}

QToolButton *botao(const QString &nome, const QString &texto, const QString &dica, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(nome);
    b->setText(texto);
    b->setToolTip(dica);
    b->setCursor(Qt::PointingHandCursor);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(90);
    return b;
}

void nomeiaBotoesCrud(TCrudPadrao *w)
{
    w->btnNovo->setObjectName(QStringLiteral("btnNovo"));
    w->btnEditar->setObjectName(QStringLiteral("btnEditar"));
    w->btnDeletar->setObjectName(QStringLiteral("btnDeletar"));
    w->btnSalvar->setObjectName(QStringLiteral("btnSalvar"));
    w->btnDesfaz->setObjectName(QStringLiteral("btnDesfaz"));
}
} // namespace usuarios
