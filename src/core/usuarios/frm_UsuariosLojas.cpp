#include "core/usuarios/frm_UsuariosLojas.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/SessaoLojas.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/UsuariosComum.h"
#include "core/usuarios/dados/UsuariosSql.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace usuarios;
using namespace janelas;

namespace
{
const QString kTituloUsuariosLojas = QStringLiteral("Usuários lojas");
const QString LocalVinculos = QStringLiteral("Erro Select frm_UsuariosLojas, UsuariosLojas");

UsuariosSql dadosVinculos(janelas::Banco &banco)
{
    return UsuariosSql(banco.conexao());
}
} // namespace

TfrmUsuariosLojas::TfrmUsuariosLojas(QWidget *parent, const janelas::Com<janelas::Alteracoes, janelas::Leituras> &m)
    : TCrudPadrao(parent, m), m_faces(m)
{
    setupUi();
    connect(cmbLoja, &QComboBox::currentIndexChanged, this,
            [this](int index)
            {
                if (index >= 0)
                    cmbLojaChange();
            });
    connect(stgVinculos, &QAbstractItemView::clicked, this, &TfrmUsuariosLojas::stgVinculosClick);
    stgVinculos->setOnDrawCell([this](QPainter &p, int c, int r, const QRect &rect)
                               { stgVinculosDrawCell(p, c, r, rect); });
    FormCreate();
}

TfrmUsuariosLojas::~TfrmUsuariosLojas() = default;

void TfrmUsuariosLojas::setupUi()
{
    setObjectName(QStringLiteral("frmUsuariosLojas"));
    setWindowTitle(QStringLiteral("Cadastro de vínculos entre usuários e lojas"));
    resize(1000, 560);
    btnEditar->hide();

    cbbUsuarios = new QComboBox(this);
    cmbLoja = new QComboBox(this);
    edtId = new QLineEdit(this);
    edtUsuario = new QLineEdit(this);
    edtLogin = new QLineEdit(this);
    edtLoja = new QLineEdit(this);
    for (QLineEdit *e : {edtId, edtUsuario, edtLogin, edtLoja})
        e->setReadOnly(true);

    auto *campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Usuário:"), this), 0, 0);
    campos->addWidget(cbbUsuarios, 0, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Loja:"), this), 1, 0);
    campos->addWidget(cmbLoja, 1, 1, 1, 3);
    campos->addWidget(rotulo(QStringLiteral("Id:"), this), 2, 0);
    campos->addWidget(edtId, 2, 1);
    campos->addWidget(rotulo(QStringLiteral("Usuário:"), this), 2, 2);
    campos->addWidget(edtUsuario, 2, 3);
    campos->addWidget(rotulo(QStringLiteral("Login:"), this), 3, 0);
    campos->addWidget(edtLogin, 3, 1);
    campos->addWidget(rotulo(QStringLiteral("Loja:"), this), 3, 2);
    campos->addWidget(edtLoja, 3, 3);
    campos->setColumnStretch(1, 1);
    campos->setColumnStretch(3, 2);
    layoutPrincipal()->addLayout(campos);

    stgVinculos = gradeComTotal(this, QStringLiteral("stgVinculos"), lblTotal);
    tamanhoDoGrid();
    inicializaGrid();
}

void TfrmUsuariosLojas::tamanhoDoGrid()
{
    stgVinculos->setColCount(8);
}

void TfrmUsuariosLojas::inicializaGrid()
{
    TFuncGerais::LimpaGrid(*stgVinculos, 10);
    montaTitulos(stgVinculos, {{"Id", 30},
                               {"Usuário", 170},
                               {"Login", 80},
                               {"Loja", 220},
                               {"CNPJ", 100},
                               {"Loja matriz", 220},
                               {"id usuário", 70},
                               {"is loja", 50}});
}

void TfrmUsuariosLojas::stgVinculosDrawCell(QPainter &painter, int col, int row, const QRect &rect)
{
    TFuncGerais::DesenhaGrid(*stgVinculos, col, row, rect, painter);
}

bool TfrmUsuariosLojas::atualizaCombos()
{
    cbbUsuarios->clear();
    QList<QStringList> usuarios;
    if (!passoBanco(this, {.local = LocalVinculos}, [&] { usuarios = dadosVinculos(meios().banco).usuariosPorId(); }))
        return false;
    for (const QStringList &u : usuarios)
        cbbUsuarios->addItem(u.join(QStringLiteral(" - ")));
    cbbUsuarios->setCurrentIndex(-1);
    return true;
}

bool TfrmUsuariosLojas::preencheTabelaNoGrid()
{
    QList<QStringList> vinculos;
    if (!passoBanco(this, {.local = QStringLiteral("Erro Select frm_UsuariosLojas, Usuarios Lojas")},
                    [&] { vinculos = dadosVinculos(meios().banco).vinculos(); }))
        return false;
    int n = 0;
    for (const QStringList &linha : vinculos)
    {
        stgVinculos->setRowCount(stgVinculos->RowCount() + 1);
        stgVinculos->setRows(++n, linha);
    }
    lblTotal->setText(QStringLiteral("Total de vínculos cadastrados: ") + QString::number(n));
    return true;
}

void TfrmUsuariosLojas::FormShow()
{
    Repouso();
    if (!conecta(meios().banco) || !atualizaCombos())
        return;
    tamanhoDoGrid();
    inicializaGrid();
    cmbLoja->blockSignals(true);
    cmbLoja->clear();
    // the chain's stores, without the empty first entry
    cmbLoja->addItems(sessao().lojasRede.mid(1));
    cmbLoja->setCurrentIndex(-1);
    cmbLoja->blockSignals(false);
    if (!preencheTabelaNoGrid())
        return;
    if (!meios().acessos.AcessoPerfil(QStringLiteral("frmUsuariosLojas"),
                                      QStringLiteral("Cadastro de vínculos entre usuários e lojas")))
        QTimer::singleShot(0, this, &QWidget::close);
}

void TfrmUsuariosLojas::stgVinculosClick()
{
    const int row = stgVinculos->Row();
    if (row < 1)
        return;
    edtId->setText(stgVinculos->Cells(0, row));
    edtUsuario->setText(stgVinculos->Cells(1, row));
    edtLogin->setText(stgVinculos->Cells(2, row));
    edtLoja->setText(stgVinculos->Cells(3, row));
    edtId->setFocus();
}

void TfrmUsuariosLojas::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    pBotao = janelas::Estado::Inclui;
    Habilita();
}

void TfrmUsuariosLojas::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    stgVinculos->setEnabled(false);
}

void TfrmUsuariosLojas::cmbLojaChange()
{
    pLoja = cmbLoja->currentText().left(2);
    if (meios().acessos.ChecaUsuLoja(pLoja))
        return;
    Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QStringLiteral("Seleção de Loja"));
    cmbLoja->setCurrentIndex(-1);
    if (isVisible())
        cmbLoja->showPopup();
}

bool TfrmUsuariosLojas::incluir()
{
    if (cbbUsuarios->currentIndex() < 0 || cmbLoja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecionar um usuário e uma loja/filial."), kTituloUsuariosLojas);
        return false;
    }
    const int usuario = TFuncGerais::parteTexto(cbbUsuarios->currentText(), QStringLiteral(" - ")).trimmed().toInt();
    const QString codigoLoja = cmbLoja->currentText().left(2);
    // the store was checked when chosen; checked again where it is used
    if (!meios().acessos.ChecaUsuLoja(codigoLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigoLoja,
                 QStringLiteral("Seleção de Loja"));
        return false;
    }
    const int loja = codigoLoja.toInt();
    bool existe = false;
    if (!passoBanco(this, {.local = LocalVinculos},
                    [&] { existe = dadosVinculos(meios().banco).vinculoExiste(usuario, loja); }))
        return false;
    if (existe)
    {
        Mensagem(QStringLiteral("Este vínculo já existe no sistema."), kTituloUsuariosLojas);
        return false;
    }
    qint64 gravados = 0;
    if (!passoBanco(this, {.local = QStringLiteral("Erro Insert frm_UsuariosLojas, UsuariosLojas")},
                    [&] { gravados = dadosVinculos(meios().banco).vincula(usuario, loja); }))
        return false;
    if (gravados == 0)
    {
        Mensagem(RegistroNaoEncontrado, kTituloUsuariosLojas);
        return false;
    }
    Mensagem(QStringLiteral("Registro gravado com sucesso."), kTituloUsuariosLojas);
    return true;
}

void TfrmUsuariosLojas::btnSalvarClick()
{
    if (!conecta(meios().banco))
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    recarrega();
}

void TfrmUsuariosLojas::recarrega()
{
    inicializaGrid();
    if (!preencheTabelaNoGrid())
        return;
    Repouso();
    // a link of the logged-in user's own reaches the session's lists at once
    sessaolojas::recarrega(meios());
    fechaConsultaCompartilhada(meios().banco);
    desconecta(meios().banco);
}

void TfrmUsuariosLojas::btnDeletarClick()
{
    MudaEstado(janelas::Estado::Exclui);
    const QString id = edtId->text().trimmed();
    if (id.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um vínculo na relação abaixo."), kTituloUsuariosLojas);
        Repouso();
        return;
    }
    if (ehAdministrador(m_faces.leituras, edtLogin->text()))
    {
        Mensagem(QStringLiteral("Usuário \"") + loginAdministrador(m_faces.leituras) +
                     QStringLiteral("\" não pode ser excluído."),
                 kTituloUsuariosLojas);
        Repouso();
        return;
    }
    if (!Confirma(QStringLiteral("Tem certeza que deseja desvincular o usuário da loja???")))
    {
        Mensagem(QStringLiteral("Registro não deletado"), QStringLiteral("Usuários lojas."));
        Repouso();
        return;
    }
    if (!conecta(meios().banco))
        return;
    ResultadoLog resultado;
    // the deletion and its change-log row go together or not at all
    if (!passoBanco(this, {.local = LocalVinculos},
                    [&]
                    {
                        resultado = desvinculaComLog(
                            meios().banco, m_faces.alteracoes, id, loginAdministrador(m_faces.leituras),
                            QStringLiteral("Id ") + id + QStringLiteral(" Descrição: ") + edtUsuario->text().trimmed() +
                                u'/' + edtLoja->text().trimmed());
                    }))
        return;
    if (resultado.nada())
    {
        Mensagem(RegistroNaoEncontrado, kTituloUsuariosLojas);
        recarrega();
        return;
    }
    if (!resultado)
    {
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), kTituloUsuariosLojas);
        recarrega();
        return;
    }
    Mensagem(QStringLiteral("Registro excluído com sucesso"), kTituloUsuariosLojas);
    recarrega();
}

void TfrmUsuariosLojas::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
}

void TfrmUsuariosLojas::Habilita()
{
    for (QComboBox *c : {cbbUsuarios, cmbLoja})
    {
        c->setEnabled(true);
        c->blockSignals(true);
        c->setCurrentIndex(-1);
        c->blockSignals(false);
    }
    for (QLineEdit *e : {edtId, edtUsuario, edtLogin, edtLoja})
        e->clear();
    cbbUsuarios->setFocus();
    stgVinculos->setEnabled(false);
}

void TfrmUsuariosLojas::Desabilita()
{
    for (QComboBox *c : {cbbUsuarios, cmbLoja})
    {
        c->setEnabled(false);
        c->blockSignals(true);
        c->setCurrentIndex(-1);
        c->blockSignals(false);
    }
    for (QLineEdit *e : {edtId, edtUsuario, edtLogin, edtLoja})
        e->clear();
    stgVinculos->setEnabled(true);
}
