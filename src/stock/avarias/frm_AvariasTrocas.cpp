/*
 * Lets the user list, add, change and delete the reasons for damage and exchange. A click on the
 * grid copies its row into the two edits, and editing or deleting works on what those edits hold.
 * Editing first reads the reason's before-image into m_antes, which the later save compares with
 * for the change log. Saving inserts or updates according to pBotao. A finished save or deletion
 * goes through aposGravar, which puts the window at rest and reloads the list.
 */
#include "stock/avarias/frm_AvariasTrocas.h"

#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "stock/avarias/AvariasComum.h"
#include "stock/avarias/dados/AvariasSql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloMotivos = QStringLiteral("Cadastro de avarias e trocas");
const QString LocalListaMotivos = QStringLiteral("Select frm_AvariasTrocas, AvariasTrocas");
const QString LocalGravaMotivos = QStringLiteral("Grava frm_AvariasTrocas, AvariasTrocas");
const QString SelecioneRegistroMotivos = QStringLiteral("Selecione um registro na lista abaixo.");
} // namespace

TfrmAvariasTrocas::TfrmAvariasTrocas(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmAvariasTrocas"));
    setWindowTitle(TituloMotivos);
    resize(560, 460);
    edtId = new QLineEdit(this);
    edtId->setMaximumWidth(80);
    edtDescricao = new QLineEdit(this);
    defineCampos({{.widget = edtId, .rotulo = QStringLiteral("Id:"), .automatico = true, .limpaEmRepouso = true},
                  {.widget = edtDescricao,
                   .rotulo = QStringLiteral("Descrição da avaria/troca:"),
                   .coluna = QStringLiteral("avariastrocas.desc_troca"),
                   .limite = 40,
                   .limpaEmRepouso = true}});
    layoutPrincipal()->insertLayout(1, gradeCampos());
    lbl17 = new QLabel(this);
    layoutPrincipal()->addWidget(lbl17);
    StringGrid->setColCount(2);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmAvariasTrocas::StringGridClick);
    FormCreate();
}

TfrmAvariasTrocas::~TfrmAvariasTrocas() = default;

void TfrmAvariasTrocas::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmAvariasTrocas::FormClose()
{
    // Qt deletes the window once the close is accepted, so a pointer to it must not be used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmAvariasTrocas::FormShow()
{
    Repouso();
    inicializaGrid();
    preencheTabelaNoGrid();
    // The list has already disconnected, so a connection is made again for the access check. The
    // check runs only when connected; without a connection or the right, the window closes.
    if (!avarias::conecta(meios().banco) || !meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmAvariasTrocas::inicializaGrid()
{
    StringGrid->setColCount(2);
    TFuncGerais::LimpaGrid(*StringGrid, 7);
    janelas::montaTitulos(StringGrid, {{"     Id", 50}, {"   Descrição da avaria/troca", 390}});
}

bool TfrmAvariasTrocas::preencheTabelaNoGrid()
{
    QList<QStringList> linhas;
    // The rows are gathered first and reach the grid only after the read has worked, so a failure
    // never leaves it half filled.
    if (!avarias::le(this, LocalListaMotivos, [&] { linhas = avarias::dados(meios().banco.conexao()).motivos(); }))
        return false;
    avarias::poeLinhas(StringGrid, linhas, 7);
    // Counts the reasons and not the grid rows: 2 reasons show 2, although the grid keeps 7 rows.
    lbl17->setText(QStringLiteral("Total de registros cadastrados: ") + QString::number(linhas.size()));
    avarias::desconecta(meios().banco);
    return true;
}

void TfrmAvariasTrocas::StringGridClick()
{
    const int row = StringGrid->Row();
    // Row 0 holds the titles and a negative row means no selection. Blank filler rows do pass:
    // with 2 reasons, a click on row 5 empties both edits, which editing and deleting then treat
    // as nothing selected.
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    edtId->setText(StringGrid->Cells(0, row));
    edtDescricao->setText(StringGrid->Cells(1, row));
}

void TfrmAvariasTrocas::Habilita()
{
    TCrudPadraoGrid::Habilita();
    // Only a new entry starts blank; a change keeps the texts that btnEditarClick has just put in
    // place.
    if (pBotao == janelas::Estado::Inclui)
        Limpa();
    // A click on the grid during editing would overwrite the edits through StringGridClick.
    StringGrid->setEnabled(false);
    edtDescricao->setFocus();
}

void TfrmAvariasTrocas::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmAvariasTrocas::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    Habilita();
}

void TfrmAvariasTrocas::btnEditarClick()
{
    if (edtId->text().isEmpty() || edtDescricao->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro na lista abaixo."));
        Repouso();
        return;
    }
    const QString id = edtId->text().trimmed();
    const QString descricao = edtDescricao->text();
    // The before-image is read before the window enters editing, so a failed read leaves it as it
    // was.
    if (!avarias::le(this, LocalListaMotivos,
                     [&] { avarias::AvariasSql::antesMotivo(m_faces.alteracoes, id, m_antes); }))
        return;
    TCrudPadraoGrid::btnEditarClick();
    // The texts were taken before the base call and are put back here, so editing starts from the
    // chosen reason whatever that call did to the fields.
    edtId->setText(id);
    edtDescricao->setText(descricao);
    Habilita();
}

void TfrmAvariasTrocas::btnSalvarClick()
{
    if (pBotao == janelas::Estado::Inclui)
    {
        if (edtDescricao->text().isEmpty())
        {
            Mensagem(QStringLiteral("Informe uma descrição da avaria/troca."));
            return;
        }
        // The insert does not go through avarias::le, so it has to connect and give the notice
        // itself.
        if (!avarias::conecta(meios().banco))
        {
            janelas::avisaSemConexao(this);
            return;
        }
        // A failed insert returns before aposGravar, so the typed description stays for another
        // try.
        if (!janelas::passoBanco(this,
                                 {.local = {},
                                  .texto = QStringLiteral("Não foi possível gravar %1"),
                                  .titulo = QStringLiteral("Erro de gravação no Banco"),
                                  .registra = false,
                                  .desconecta = false},
                                 [&] { avarias::dados(meios().banco.conexao()).incluiMotivo(edtDescricao->text()); }))
            return;
        Mensagem(QStringLiteral("Registro gravado com sucesso"));
    }
    else if (pBotao == janelas::Estado::Altera)
    {
        const QString id = edtId->text().trimmed();
        const QString descricao = edtDescricao->text();
        ResultadoLog resultado;
        // the change and its log rows go together
        if (!avarias::le(this, LocalGravaMotivos,
                         [&] {
                             resultado = avarias::dados(meios().banco.conexao())
                                             .alteraMotivo(m_faces.alteracoes, id, descricao, m_antes);
                         }))
            return;
        // There are three outcomes: changed, nothing to change, or refused by the log. When the
        // reason is gone no message appears, and the reload below takes it off the list.
        if (resultado)
            Mensagem(QStringLiteral("Registro alterado com sucesso"));
        else if (!resultado.nada())
        {
            // the change log failed and took the alteration back with it
            Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."));
            // Skips aposGravar, so the window stays in editing with m_antes intact and the user
            // can save again.
            return;
        }
    }
    aposGravar();
}

void TfrmAvariasTrocas::aposGravar()
{
    // Emptied so that a later change is not compared with the image of this reason.
    m_antes = {};
    // Lets pending repaints through but holds back clicks and keys, so no other button handler can
    // start halfway.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Repouso();
    StringGrid->setEnabled(true);
    inicializaGrid();
    preencheTabelaNoGrid();
    avarias::desconecta(meios().banco);
}

void TfrmAvariasTrocas::btnDeletarClick()
{
    if (edtId->text().isEmpty() || edtDescricao->text().isEmpty())
    {
        Mensagem(SelecioneRegistroMotivos);
        return;
    }
    if (!Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
    {
        Mensagem(QStringLiteral("Exclusão de registro cancelada."));
        // A declined deletion also returns to rest and reloads, so the selection is dropped.
        aposGravar();
        return;
    }
    const QString id = edtId->text().trimmed();
    const QString descricao = edtDescricao->text().trimmed();
    ResultadoLog resultado;
    if (!avarias::le(this, LocalGravaMotivos,
                     [&] {
                         resultado =
                             avarias::dados(meios().banco.conexao()).excluiMotivo(m_faces.alteracoes, id, descricao);
                     }))
        return;
    if (resultado)
        Mensagem(QStringLiteral("Registro excluido com sucesso."));
    else if (!resultado.nada())
        Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."));
    // Runs for a refused deletion too, so the grid shows again what the table holds.
    aposGravar();
    // Nothing is selected after the reload, so there is no reason to edit until the user picks
    // one.
    btnEditar->setEnabled(false);
}

void TfrmAvariasTrocas::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    // The abandoned change leaves no before-image behind for the next one.
    m_antes = {};
    Repouso();
}
