/*
 * Keeps the register of tenders in one window, where a grid lists the table's rows and the fields
 * edit one of them. LeFinalizadoras fills the grid, TransDados copies the current row into the
 * fields, and pBotao tells btnSalvarClick whether to insert or update. An alteration has to start
 * in btnEditarClick, which reads into m_antes the before-image that the save compares with. Saving
 * and deleting end by going back to rest and reading the grid again, unless a failure returns
 * earlier and leaves the fields as they are.
 */
#include "pos/finalizadoras/frm_Finalizadoras.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "pos/Comum.h"
#include "pos/finalizadoras/TiposPagamento.h"
#include "pos/finalizadoras/dados/FinalizadorasSql.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const QString TituloFinalizadoras = QStringLiteral("Cadastro Finalizadoras");
const QString LocalSelect = QStringLiteral("Erro Select frm_Finalizadoras, Finalizadoras");

// Keeps the digits and fills with zeros on the left to three places, so "7" becomes "007". Blank
// text is handed on as an empty string instead of the digit filter's result.
QString codigoPadded(const QString &t)
{
    const QString digitos = TFormBase::So_Numeros(t);
    return TFuncGerais::ZeroEsquerda(t.trimmed().isEmpty() ? QString() : digitos, 3);
}
} // namespace

// setupUi has to come before OnExit, because it creates edtFinalizadora. m_faces keeps its own
// copy of the means, through which the edit, save and delete steps reach the change log.
TfrmFinalizadoras::TfrmFinalizadoras(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    setupUi();
    connect(StringGrid, &QAbstractItemView::clicked, this, [this] { StringGridClick(); });
    FormCreate();
    OnExit(edtFinalizadora, &TfrmFinalizadoras::edtFinalizadoraExit);
}

TfrmFinalizadoras::~TfrmFinalizadoras() = default;

void TfrmFinalizadoras::setupUi()
{
    setObjectName(QStringLiteral("frmFinalizadoras"));
    setWindowTitle(QStringLiteral("Cadastro de Finalizadoras"));
    resize(780, 560);

    edtCodigo = new QLineEdit(this);
    edtCodigo->setReadOnly(true);
    edtFinalizadora = new QLineEdit(this);
    edtDescricao = new QLineEdit(this);
    cmbTipo = new QComboBox(this);
    cmbTipo->addItems(pos::tiposPagamento());
    edtTeclaRelacionada = new QLineEdit(this);
    edtTeclaRelacionada->setMaximumWidth(40);
    // New keeps the related key; Undo empties it too
    defineCampos({{.widget = edtCodigo, .automatico = true},
                  {.widget = edtFinalizadora, .limite = 3, .chave = true},
                  {.widget = edtDescricao, .limite = 20},
                  {.widget = cmbTipo},
                  {.widget = edtTeclaRelacionada, .limite = 1, .limpa = false}});
    rgTroco = new TRadioGroup(QStringLiteral("Permite Troco?"), {QStringLiteral("Sim"), QStringLiteral("Não")}, this);
    rgContraVale =
        new TRadioGroup(QStringLiteral("Emite Contra Vale"), {QStringLiteral("Sim"), QStringLiteral("Não")}, this);
    // Index 1 is "Não". Although hidden and outside the layout, both groups still carry data:
    // TransDados loads the row's flags into them and btnSalvarClick writes them back, so an
    // alteration keeps flags the user cannot see.
    rgTroco->setItemIndex(1);
    rgContraVale->setItemIndex(1);
    rgTroco->setVisible(false);
    rgContraVale->setVisible(false);

    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Código:"), this), 0, 0);
    g->addWidget(edtCodigo, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Código da finalizadora:"), this), 0, 2);
    g->addWidget(edtFinalizadora, 0, 3);
    g->addWidget(rotulo(QStringLiteral("Descrição:"), this), 1, 0);
    g->addWidget(edtDescricao, 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Tipo:"), this), 2, 0);
    g->addWidget(cmbTipo, 2, 1, 1, 2);
    g->addWidget(edtTeclaRelacionada, 2, 3, Qt::AlignLeft);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    layoutPrincipal()->insertLayout(1, g);

    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(7);
    pos::desenhaGrade(StringGrid);
    lblTotal = new QLabel(this);
    layoutPrincipal()->addWidget(lblTotal);
}

void TfrmFinalizadoras::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmFinalizadoras::FormShow()
{
    // The profile check comes last and closes the window when it is refused. It is made with the
    // object name and the title, so changing either one in setupUi changes what is checked.
    Repouso();
    releGrade();
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmFinalizadoras::FormClose()
{
    pos::fechaJanela(this, meios().banco);
}

bool TfrmFinalizadoras::LeFinalizadoras()
{
    // Row 0 holds the titles and the tenders start at row 1. The titles are set again on each
    // reading, before the database step, so they show even when the step fails.
    TFuncGerais::LimpaGrid(*StringGrid, 2);
    montaTitulos(StringGrid, {{"Id.", 30},
                              {"Codigo", 45},
                              {"Finalizadora", 180},
                              {"Tipo", 120},
                              {"Troco?", 50},
                              {"Contra vale?", 80},
                              {"Tecla Relacionada", 90}});
    int n = 0;
    const bool ok = passoBanco(
        this, {.local = LocalSelect},
        [&]
        {
            janelas::conecta(this);
            const QList<QStringList> linhas = finalizadoras::lista(meios().banco.conexao());
            // While this is set StringGridClick ignores clicks, so a half-filled row does not
            // reach the fields.
            m_preenchendo = true;
            for (const QStringList &l : linhas)
            {
                ++n;
                // The n-th tender goes to row n, and with the title row that takes n + 1 rows: the
                // third tender needs a row count of 4.
                if (n >= StringGrid->RowCount())
                    StringGrid->setRowCount(n + 1);
                // The grid holds display texts, not the stored codes. TransDados translates them
                // back by comparing the same words, so a change to a kind's name or to "SIM" has
                // to work in both directions.
                StringGrid->setRows(
                    n, {l[0], l[1], l[2], pos::nomeDoTipo(l[3]), pos::simNao(l[4]), pos::simNao(l[5]), l[6]});
            }
            m_preenchendo = false;
        });
    // Clears the flag also when the step ended before reaching its last line; left set, it would
    // keep the grid from answering clicks.
    m_preenchendo = false;
    if (!ok)
        return false;
    lblTotal->setText(QStringLiteral("Total de finalizadoras cadastradas: ") + QString::number(n));
    meios().banco.Desconecta();
    return true;
}

void TfrmFinalizadoras::releGrade()
{
    // A failed reading skips the selection, so the fields keep what they had.
    if (LeFinalizadoras())
    {
        StringGrid->setRow(1);
        TransDados();
    }
}

void TfrmFinalizadoras::TransDados()
{
    // Row 0 is the title row, so a grid without a current data row falls back to row 1.
    const int row = qMax(1, StringGrid->Row());
    edtCodigo->setText(StringGrid->Cells(0, row));
    edtFinalizadora->setText(StringGrid->Cells(1, row));
    edtDescricao->setText(StringGrid->Cells(2, row));
    const QString tipo = StringGrid->Cells(3, row);
    // Looks for the entry whose name, after the two digits and " - ", equals the grid's text:
    // "Cheque" finds "02 - Cheque". An empty cell leaves -1, which shows no choice and is saved as
    // an empty kind.
    int escolhido = -1;
    for (int i = 0; i < cmbTipo->count() && !tipo.isEmpty(); ++i)
        if (cmbTipo->itemText(i).mid(5) == tipo)
            escolhido = i;
    cmbTipo->setCurrentIndex(escolhido);
    // Whatever is not "SIM", an empty cell included, is loaded as "Não".
    rgTroco->setItemIndex(StringGrid->Cells(4, row) == u"SIM" ? 0 : 1);
    rgContraVale->setItemIndex(StringGrid->Cells(5, row) == u"SIM" ? 0 : 1);
    edtTeclaRelacionada->setText(StringGrid->Cells(6, row));
}

void TfrmFinalizadoras::StringGridClick()
{
    if (!m_preenchendo && StringGrid->Row() >= 1)
        TransDados();
}

void TfrmFinalizadoras::edtFinalizadoraExit(QObject *Sender)
{
    // The common exit handling runs first, and then the code is rewritten with its zeros, so the
    // user sees the value that will be stored.
    ChangeExit(Sender);
    edtFinalizadora->setText(codigoPadded(edtFinalizadora->text()));
}

void TfrmFinalizadoras::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    Habilita();
    Limpa();
    // The id field is read-only and filled automatically, so typing starts at the tender's code.
    edtFinalizadora->setFocus();
}

void TfrmFinalizadoras::btnEditarClick()
{
    TCrudPadraoGrid::btnEditarClick();
    bool numerico = false;
    // With no tender loaded the field is empty and the conversion fails, which is how a missing
    // selection is noticed.
    const int id = edtCodigo->text().trimmed().toInt(&numerico);
    if (!numerico)
    {
        Mensagem(QStringLiteral("Selecione um registro de finalizadora na lista abaixo."),
                 QStringLiteral("Cadastro de Finalizadoras"));
        Repouso();
        return;
    }
    // The before-image is read before the form enters the alteration state. If the reading fails,
    // the form goes back to rest and the fields are not opened.
    if (!passoBanco(this, {.local = LocalSelect, .depois = [this] { Repouso(); }},
                    [&]
                    {
                        janelas::conecta(this);
                        finalizadoras::antesDaAlteracao(m_faces.alteracoes, id, m_antes);
                    }))
        return;
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    edtDescricao->setFocus();
}

// Shows the usual database failure dialog for a case that raises no exception, such as an update
// that finds its row gone.
void TfrmFinalizadoras::falha(const QString &local, const QString &mensagem)
{
    janelas::falhaBanco(this, ErroConexao, TituloAcessoBanco, local, mensagem);
}

void TfrmFinalizadoras::btnSalvarClick()
{
    const QString codigo = edtFinalizadora->text().trimmed();
    // The stored kind is the part before the separator: "03 - Cartão de Crédito" is saved as "03".
    const QString tipo = TFuncGerais::parteTexto(cmbTipo->currentText(), QStringLiteral(" - ")).trimmed();
    // The code is a parameter because the two paths differ: the insert pads it again, while the
    // update passes the field's trimmed text. The other fields are read from the controls when the
    // lambda is called.
    const auto valores = [&](const QString &codigoGravado)
    {
        return finalizadoras::Finalizadora{
            .codigo = codigoGravado,
            .descricao = edtDescricao->text(),
            .tipo = cmbTipo->currentIndex() < 0 ? QString() : tipo,
            .troco = rgTroco->ItemIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"),
            .contraVale = rgContraVale->ItemIndex() == 0 ? QStringLiteral("S") : QStringLiteral("N"),
            .complemento = edtTeclaRelacionada->text()};
    };
    if (pBotao == janelas::Estado::Inclui)
    {
        // A blank code or description stops the insert, and the form stays in inclusion so the
        // user can complete it.
        if (codigo.isEmpty() || edtDescricao->text().trimmed().isEmpty())
        {
            Mensagem(QStringLiteral("Informe o código e a descrição da finalizadora."), TituloFinalizadoras);
            return;
        }
        if (!passoBanco(this, {.local = QStringLiteral("Erro Insert frm_Finalizadoras, Finalizadoras")},
                        [&]
                        {
                            janelas::conecta(this);
                            finalizadoras::inclui(meios().banco.conexao(), valores(codigoPadded(codigo)));
                        }))
            return;
        Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloFinalizadoras);
    }
    else if (pBotao == janelas::Estado::Altera)
    {
        bool numerico = false;
        const int id = edtCodigo->text().trimmed().toInt(&numerico);
        if (numerico)
        {
            ResultadoLog resultado;
            // the update and its change-log rows together
            if (!passoBanco(this, {.local = LocalSelect},
                            [&] {
                                resultado = finalizadoras::altera(meios().banco.conexao(), m_faces.alteracoes, id,
                                                                  valores(codigo), m_antes);
                            }))
                return;
            // The missing row is tested before the general failure so that it gets its own message
            // instead of the change log's text.
            if (resultado.nada())
            {
                falha(LocalSelect, RegistroNaoEncontrado);
                return;
            }
            if (!resultado)
            {
                // the change log failed (its own error-log row is written) and took the update back with it
                Mensagem(resultado.texto + QStringLiteral(". Registro não alterado."), TituloAcessoBanco);
                return;
            }
            Mensagem(QStringLiteral("Registro alterado com sucesso"), TituloFinalizadoras);
        }
        // Dropped once the alteration has ended. The early returns above keep it, so a second try
        // at saving compares with the same before-image.
        m_antes = {};
    }
    // Both the insert and the update come here after success. The list is read again to show the
    // stored values, which also puts the first tender in the fields; then the shared query is
    // closed ahead of the disconnection.
    Repouso();
    releGrade();
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
}

void TfrmFinalizadoras::btnDeletarClick()
{
    const QString id = edtCodigo->text().trimmed();
    // The description is required as well as the id because both go into the deletion's log text.
    if (id.isEmpty() || edtDescricao->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro de finalizadora na lista abaixo."), TituloFinalizadoras);
        return;
    }
    // A refused confirmation deletes nothing but still falls through to the end, where the form
    // returns to rest and the grid is read again.
    if (!Confirma(QStringLiteral("Tem certeza que deseja excluir o registro ???")))
        Mensagem(QStringLiteral("Exclusão de registro cancelada."));
    else
    {
        bool numerico = false;
        const int n = id.toInt(&numerico);
        if (numerico)
        {
            ResultadoLog resultado;
            if (!passoBanco(this, {.local = QStringLiteral("Erro Delete frm_Finalizadoras, Finalizadoras")},
                            [&]
                            {
                                // The log text for id 7 and "Cheque" is "Id 7 Descrição: Cheque".
                                resultado =
                                    finalizadoras::exclui(meios().banco, m_faces.alteracoes, n,
                                                          QStringLiteral("Id ") + id + QStringLiteral(" Descrição: ") +
                                                              edtDescricao->text().trimmed());
                            }))
                return;
            // When the deletion is not kept the method leaves before the reload, so the tender
            // stays in the fields under the message.
            if (!resultado)
            {
                Mensagem(resultado.texto + QStringLiteral(". Registro não excluído."), TituloAcessoBanco);
                return;
            }
            Mensagem(QStringLiteral("Registro de finalizadora excluido com sucesso."), TituloFinalizadoras);
        }
    }
    Repouso();
    releGrade();
}

void TfrmFinalizadoras::btnDesfazClick()
{
    // An abandoned alteration must not leave its before-image behind, so m_antes is emptied here
    // as it is after a save. The related key is cleared by hand because Limpa passes over a field
    // declared with .limpa = false.
    TCrudPadraoGrid::btnDesfazClick();
    m_antes = {};
    Repouso();
    Limpa();
    edtTeclaRelacionada->clear();
}
