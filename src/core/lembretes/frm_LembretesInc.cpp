/*
 * Edits one reminder: the buttons set `pOperacao`, and saving validates the fields, asks for
 * confirmation and writes through `GravaEanBanco`. The id field decides what a change or delete
 * acts on; it is filled by the query list or by a successful insert. The weekday fields are
 * derived from the date and recomputed when it is left, loaded or saved. Every write runs as two
 * guarded steps on the shared query, loading and then executing, and a failure in either ends it
 * with false.
 */
#include "core/lembretes/frm_LembretesInc.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/dados/FalhaModulo.h"
#include "core/janelas/PassoBanco.h"
#include "core/lembretes/frm_LembretesCons2.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString TituloErro = QStringLiteral("Erro Tabela ");
} // namespace

TfrmLembretesInc::TfrmLembretesInc(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TCrudPadrao(parent, m), m_faces(m)
{
    setupUi();
    FormCreate();
    // Comes after `setupUi`, since it connects widgets created there.
    connectSignals();
}

TfrmLembretesInc::~TfrmLembretesInc() = default;

void TfrmLembretesInc::setupUi()
{
    setWindowTitle(QStringLiteral("Cadastrado de Lembretes"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(720, 330);

    const auto campo = [this](bool leitura)
    {
        auto *e = new QLineEdit(this);
        e->setReadOnly(leitura);
        return e;
    };
    edtId = campo(true);
    edtId->setFixedWidth(90);
    edtData = campo(false);
    edtData->setFixedWidth(120);
    edtData->setPlaceholderText(QStringLiteral("ddmmaa"));
    edtDiaSemana = campo(true);
    edtDiaSemana->setFixedWidth(140);
    edtIdSemana = campo(true);
    edtIdSemana->hide();
    edtUsuario = campo(true);
    edtDescricao = campo(false);
    rgRepete = new TRadioGroup(QStringLiteral(" Repetição "),
                               {QStringLiteral("0 Única vez"), QStringLiteral("1 Toda Semana"),
                                QStringLiteral("2 Todo Mês"), QStringLiteral("3 Todo Ano")},
                               this);
    // Here too the index is the stored value, 0 or 1.
    rgVisibilidade = new TRadioGroup(QStringLiteral("Visibilidade"),
                                     {QStringLiteral("0 Somente o Usuário"), QStringLiteral("1 Todos")}, this);
    btnConsulta = new QToolButton(this);
    btnConsulta->setText(QStringLiteral("Consulta"));
    btnConsulta->setIcon(style()->standardIcon(QStyle::SP_FileDialogContentsView));
    btnConsulta->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    btnConsulta->setAutoRaise(true);
    btnConsulta->setCursor(Qt::PointingHandCursor);
    // the id, weekday and author are shown, never typed nor locked
    defineCampos({{.widget = edtData},
                  {.widget = edtDescricao, .limite = 80},
                  {.widget = rgRepete},
                  {.widget = rgVisibilidade}});

    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(2);
    const auto rotulo = [this, grid](const QString &texto, int row, int col)
    { grid->addWidget(new QLabel(texto, this), row, col); };
    rotulo(QStringLiteral("Id"), 0, 0);
    rotulo(QStringLiteral("Data Evento"), 0, 1);
    rotulo(QStringLiteral("Dia da Semana"), 0, 2);
    rotulo(QStringLiteral("Usuário"), 0, 3);
    grid->addWidget(edtId, 1, 0);
    grid->addWidget(edtData, 1, 1);
    grid->addWidget(edtDiaSemana, 1, 2);
    grid->addWidget(edtUsuario, 1, 3);
    // Row 2 holds no widget; it only separates the first line of fields from the description.
    grid->setRowMinimumHeight(2, 10);
    rotulo(QStringLiteral("Descrição"), 3, 0);
    grid->addWidget(edtDescricao, 4, 0, 1, 4);
    grid->setColumnStretch(3, 1);

    auto *grupos = new QHBoxLayout;
    grupos->setSpacing(16);
    grupos->addWidget(rgRepete);
    grupos->addWidget(rgVisibilidade, 0, Qt::AlignTop);
    grupos->addStretch();
    grupos->addWidget(btnConsulta, 0, Qt::AlignBottom);

    layoutPrincipal()->setContentsMargins(14, 8, 14, 14);
    layoutPrincipal()->addSpacing(6);
    layoutPrincipal()->addLayout(grid);
    layoutPrincipal()->addSpacing(10);
    layoutPrincipal()->addLayout(grupos);
    layoutPrincipal()->addStretch();
}

void TfrmLembretesInc::connectSignals()
{
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmLembretesInc::btnConsultaClick);
    OnExit(edtData, &TfrmLembretesInc::dataSaida);
    OnKeyPress(edtData, &TfrmLembretesInc::edtDataKeyPress);
}

void TfrmLembretesInc::FormShow()
{
    Repouso();
    // Set beside the base's own state, because saving and the pending write look at this field.
    pOperacao = janelas::Estado::Repouso;
    edtUsuario->setText(sessao().nomeUsuario);
}

void TfrmLembretesInc::Habilita()
{
    TCrudPadrao::Habilita();
    edtData->setFocus();
}

// The weekday follows the date; the choices go back to their first entry.
void TfrmLembretesInc::Limpa()
{
    TCrudPadrao::Limpa();
    edtDiaSemana->clear();
    edtIdSemana->clear();
    rgRepete->setItemIndex(0);
    rgVisibilidade->setItemIndex(0);
}

void TfrmLembretesInc::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    pOperacao = janelas::Estado::Inclui;
}

void TfrmLembretesInc::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    // A change needs the id of an existing reminder. Without one the window goes back to rest and
    // `pOperacao` is left untouched, so a later save cannot start a change from here.
    if (edtId->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Lembrete"), QStringLiteral("Alteração"));
        Repouso();
        return;
    }
    pOperacao = janelas::Estado::Altera;
    Habilita();
}

void TfrmLembretesInc::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Limpa();
    Desabilita();
    pOperacao = janelas::Estado::Repouso;
}

QString TfrmLembretesInc::NomeDiaSemana(int dia)
{
    static const char *const nomes[] = {"Domingo",      "Segunda-feira", "Terça-feira", "Quarta-feira",
                                        "Quinta-feira", "Sexta-feira",   "Sábado"};
    // Day 1 reads nomes[0] and day 7 nomes[6]; 0 or 8 gives an empty string instead of reading
    // outside the table.
    return dia >= 1 && dia <= 7 ? QString::fromUtf8(nomes[dia - 1]) : QString();
}

void TfrmLembretesInc::atualizaDiaSemana()
{
    // No value means the text is not a date. Both fields are then emptied, so a weekday from an
    // earlier date does not stay beside it.
    const auto data = dataDigitada(edtData->text());
    if (!data)
    {
        edtIdSemana->clear();
        edtDiaSemana->clear();
        return;
    }
    // Sunday is 7 in Qt: 7 % 7 + 1 = 1. Monday gives 1 % 7 + 1 = 2 and Saturday 6 % 7 + 1 = 7.
    const int dia = data->dayOfWeek() % 7 + 1; // Qt counts from Monday, the table from Sunday
    edtIdSemana->setText(QString::number(dia));
    edtDiaSemana->setText(NomeDiaSemana(dia));
}

void TfrmLembretesInc::edtDataKeyPress(QObject *, QChar &Key)
{
    // Six characters is the length of ddmmaa; Enter on anything shorter leaves the weekday as it
    // is.
    if (Key == QChar(13) && edtData->text().trimmed().size() > 5)
        atualizaDiaSemana();
}

void TfrmLembretesInc::dataSaida(QObject *Sender)
{
    // Noted before `Datas`, which can empty the field. Text before and none after means the date
    // was refused; a field that was blank all along does not pull the focus back, so the user can
    // leave it.
    const bool digitada = !edtData->text().trimmed().isEmpty();
    Datas(Sender);
    // After "Data Inválida" the date is typed again, not the weekday.
    if (digitada && edtData->text().isEmpty())
        edtData->setFocus(Qt::OtherFocusReason);
    // The weekday follows the date however the field is left.
    atualizaDiaSemana();
}

void TfrmLembretesInc::btnConsultaClick()
{
    auto *consulta = new TfrmLembretesCons2(this, m_faces);
    // The list closes itself on a double click; deleting it then would take the chosen values with
    // it. It is deleted by hand at the end instead.
    consulta->setAttribute(Qt::WA_DeleteOnClose, false);
    // The list is a child of this window, so it could be destroyed while the modal loop runs. The
    // pointer then becomes null, the copy is skipped and the final delete does nothing.
    QPointer<TfrmLembretesCons2> guard(consulta);
    ui::execModal(consulta);
    // A chosen date such as 05/03/24 has eight characters; an empty one means the list was closed
    // without a choice, and the fields here stay as they were.
    if (guard && guard->pDtEvento.size() > 5)
    {
        const auto data = dataDigitada(guard->pDtEvento);
        // A date that cannot be parsed is shown as the list gave it, and `Valida` will refuse it
        // on saving.
        edtData->setText(data ? br::formatDate(*data) : guard->pDtEvento);
        // The list hands over the code as text; text that is not a number converts to 0, the first
        // choice.
        rgRepete->setItemIndex(guard->pRepeticao.trimmed().toInt());
        edtDescricao->setText(guard->pDescricao);
        edtUsuario->setText(guard->pNomeUsu);
        rgVisibilidade->setItemIndex(guard->pVisibili.trimmed().toInt());
        edtId->setText(guard->pId);
        atualizaDiaSemana();
    }
    delete guard.data();
}

bool TfrmLembretesInc::Valida()
{
    // The checks stop at the first failure and put the focus on the field to correct, so the user
    // sees one message at a time. The date comes first because the last check dereferences it.
    const auto data = dataDigitada(edtData->text());
    if (!data)
    {
        Mensagem(QStringLiteral("Informe a Data"), QStringLiteral("Valida"));
        edtData->setFocus();
        return false;
    }
    // Counted without outer spaces: " a " has one character and is refused.
    if (edtDescricao->text().trimmed().size() < 2)
    {
        Mensagem(QStringLiteral("Descreva o Lembrete"), QStringLiteral("Valida"));
        edtDescricao->setFocus();
        return false;
    }
    // Today is accepted and only earlier days are refused, for a change as well as for a new
    // reminder.
    if (*data < relogio::hoje())
    {
        Mensagem(QStringLiteral("Data Inferior a Atual"), QStringLiteral("Valida"));
        edtData->setFocus();
        return false;
    }
    return true;
}

void TfrmLembretesInc::btnSalvarClick()
{
    TCrudPadrao::btnSalvarClick();
    if (!Valida())
    {
        // The base save has already gone to rest, so the pending operation is put back and the
        // user can correct the fields and save again.
        MudaEstado(pOperacao);
        return;
    }
    if (!Confirma(QStringLiteral("Podemos Gravar ?")))
    {
        // Declining ends the operation, unlike a failed validation, which keeps it pending.
        Repouso();
        pOperacao = janelas::Estado::Repouso;
        return;
    }
    // The date field shows the date it will store, and the weekday always comes from it.
    edtData->setText(br::formatDate(*dataDigitada(edtData->text())));
    atualizaDiaSemana();
    // Stays false when nothing is pending or the write fails. In both cases `pOperacao` is kept,
    // while the window itself goes to rest either way.
    bool gravou = false;
    if (pOperacao == janelas::Estado::Inclui)
        gravou = GravaEanBanco(lembretes::Gravacao::Inclui, janelas::Estado::Inclui);
    else if (pOperacao == janelas::Estado::Altera)
        gravou = GravaEanBanco(lembretes::Gravacao::Altera, janelas::Estado::Altera);
    Repouso();
    if (gravou)
        pOperacao = janelas::Estado::Repouso;
}

void TfrmLembretesInc::btnDeletarClick()
{
    // The base's steps, keeping the answer: the base asks and deletes nothing.
    MudaEstado(janelas::Estado::Exclui);
    const bool sim = Confirma(QStringLiteral("Deseja Excluir o Registro :"));
    Repouso();
    pLogin.clear();
    if (!sim)
        return;
    // The id is tested after the question and after `Repouso`, so an empty id is reported only to
    // a user who answered yes.
    if (edtId->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Lembrete"), QStringLiteral("Exclusão"));
        return;
    }
    pOperacao = janelas::Estado::Exclui;
    const bool excluiu = GravaEanBanco(lembretes::Gravacao::Exclui, janelas::Estado::Exclui);
    Repouso();
    if (excluiu)
    {
        pOperacao = janelas::Estado::Repouso;
        // The reminder no longer exists. With the id empty, a further change or delete stops at
        // "Selecione um Lembrete" instead of running against a missing row.
        edtId->clear();
    }
}

// `gravacao` picks the statement, `operacao` the log code and the messages, so callers must pass a
// matching pair.
bool TfrmLembretesInc::GravaEanBanco(lembretes::Gravacao gravacao, janelas::Estado operacao)
{
    lembretes::Digitado d;
    if (gravacao != lembretes::Gravacao::Exclui)
    {
        // The date is dereferenced without a test: `btnSalvarClick` has already validated it, and
        // a delete skips this block.
        d.dtEvento = TFuncGerais::Dat_Car(*dataDigitada(edtData->text()));
        // A negative index, with no item chosen, is stored as 0.
        d.repeticao = std::max(0, rgRepete->ItemIndex());
        d.visibilitade = std::max(0, rgVisibilidade->ItemIndex());
        d.idUsu = sessao().idUsuario;
        d.descricao = edtDescricao->text();
        // The column gets a number even if the hidden field is blank; 1 is also the default in
        // `Digitado`.
        if (edtIdSemana->text().trimmed().isEmpty())
            edtIdSemana->setText(QStringLiteral("1"));
        d.idSemana = edtIdSemana->text().trimmed().toInt();
    }
    // An insert keeps id 0, which `prepara` does not bind.
    if (gravacao != lembretes::Gravacao::Inclui)
        d.id = edtId->text().trimmed().toLongLong();
    // Loading is a step of its own, so that a value that cannot be bound is told apart ("Gravação
    // 1") from a failure of the statement. Nothing has been executed yet when it returns false.
    if (!janelas::passoBanco(this,
                             {.local = {},
                              .texto = QStringLiteral("Erro de Gravação 1 %1"),
                              .titulo = TituloErro,
                              .registra = false,
                              .desconecta = false},
                             [&] { lembretes::prepara(meios().banco, gravacao, d); }))
        return false;

    // The insert is opened for its returned id while the others are executed, and the place
    // written to the log follows that difference.
    const QString lugar = (operacao == janelas::Estado::Inclui ? QStringLiteral("OpencSql Lembretes, Lembretes ")
                                                               : QStringLiteral("ExecSql Lembretes, Lembretes ")) +
                          janelas::codigo(operacao);
    // Called with the error to decide how it is reported. For a change both outcomes carry the
    // same place and differ in text, "Erro de Acesso" or "Erro de Gravação 2"; for an insert the
    // place differs too, since reading the returned id can fail after the statement ran.
    const auto falha = [&](const db::DbError &e)
    {
        // the statement the module ran: its text, logged under the step that ran it
        if (modulo::falhaModulo(e))
            return janelas::Falha{.local = lugar,
                                  .texto = QStringLiteral("Erro de Acesso %1"),
                                  .titulo = TituloErro,
                                  .desconecta = false};
        return janelas::Falha{.local = QStringLiteral("ExecSql Lembretes, Lembretes ") + janelas::codigo(operacao),
                              .texto = QStringLiteral("Erro de Gravação 2 %1"),
                              .titulo = TituloErro,
                              .desconecta = false};
    };
    // Filled inside the step and used after it; `grava` answers an empty string for a change or
    // delete.
    QString id;
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&] { id = lembretes::grava(meios().banco, m_faces.leituras, gravacao); }))
        return false;
    // Showing the new id lets the reminder just added be changed or deleted without going through
    // the list. A change keeps the id it had.
    if (gravacao == lembretes::Gravacao::Inclui)
        edtId->setText(id);
    const QString feito = operacao == janelas::Estado::Inclui   ? QStringLiteral("Incluído com Sucesso")
                          : operacao == janelas::Estado::Altera ? QStringLiteral("Alterado com Sucesso")
                                                                : QStringLiteral("Excluído com Sucesso");
    Mensagem(feito, QStringLiteral("Lembrete"));
    return true;
}

void TfrmLembretesInc::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

void TfrmLembretesInc::FormClose()
{
    // Frees the query that this window's writes share with other code.
    liberaConsultaCompartilhada(meios().banco);
}
