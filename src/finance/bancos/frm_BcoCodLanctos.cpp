/*
 * Lets the user create history codes and change their descriptions. The constructor builds the two
 * fields and the list, and gives `historicos` three steps to call: the checks, the writing and the
 * reading again of the list. Most buttons are passed on to `historicos`, while this code keeps
 * what is particular to the window, such as copying the chosen grid row into the fields and
 * keeping the delete button hidden. Database work runs inside passoBanco or passoBancoPorErro,
 * which turn a failure into a result the caller can test.
 */
#include "finance/bancos/frm_BcoCodLanctos.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/dados/ExtratoSql.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace
{
const QString TituloCodLanctos = QStringLiteral("Cadastro de Códigos de Lançamento");
const QString LocalCodLanctos = QStringLiteral("Erro Select frm_BcoCodLanctos, BcoCodLanctos");
const QString JaCadastrado = QStringLiteral("Código de Lançamento já Cadastrado");
const QString TituloCadastramento = QStringLiteral("Cadastramento de Código");
constexpr int LinhasCodLanctos = 12;

} // namespace

// `historicos` is built before the fields and the grid exist. Its callbacks capture only `this`,
// so they must not run until the constructor body has set those pointers.
TfrmBcoCodLanctos::TfrmBcoCodLanctos(QWidget *parent, const janelas::MeiosJanela &m)
    : TCrudPadrao(parent, m),
      historicos(*this, {.validacoes = [this] { return Validacoes(); },
                         .gravar = [this](janelas::Estado operacao) { return Gravar(operacao); },
                         .carrega = [this] { return Carrega(); }})
{
    setObjectName(QStringLiteral("frmBcoCodLanctos"));
    setWindowTitle(TituloCodLanctos);
    resize(620, 460);
    edt_IdLancto = registros::campo(this, "bco_lanctos.id_lancto", 4);
    edt_IdLancto->setFixedWidth(70);
    edt_DescLancto = registros::campo(this, "bco_lanctos.desc_lancto", 30);
    auto *g = new QGridLayout;
    layoutPrincipal()->insertLayout(1, g);
    g->addWidget(janelas::rotulo(QStringLiteral("Id Lançamento"), this), 0, 0);
    g->addWidget(edt_IdLancto, 0, 1, Qt::AlignLeft);
    g->addWidget(janelas::rotulo(QStringLiteral("Descrição"), this), 1, 0);
    g->addWidget(edt_DescLancto, 1, 1);
    g->setColumnStretch(1, 1);
    defineCampos({{.widget = edt_IdLancto, .chave = true}, {.widget = edt_DescLancto}});
    // A plain grid drawn by itself, no count under it; the connection stays after the read, the shared query is
    // let go on closing (the window deleted by whoever opened it) and a refused window closes once shown, as this
    // window always did.
    defineLista({.colunas = {{QStringLiteral("   Cód.Lancto"), 100}, {QStringLiteral("  Descrição"), 440}},
                 .le =
                     [this]
                 {
                     // The two blanks before each text are only a margin in the grid; Transfere()
                     // trims them off again.
                     QList<QStringList> linhas;
                     for (const extrato::Lancto &l : extrato::ExtratoSql(meios().banco.conexao()).lanctosPorCodigo())
                         linhas << QStringList{QStringLiteral("  ") + l.id, QStringLiteral("  ") + l.descricao};
                     return linhas;
                 },
                 .falha = {.local = LocalCodLanctos},
                 .linhas = LinhasCodLanctos,
                 .gradeDeCadastro = false,
                 .desenhaGrade = false,
                 .desconectaAposLer = false,
                 .fechaDepois = true,
                 .acesso = [this] { return meios().acessos.AcessoPerfil(objectName(), TituloCodLanctos); },
                 .aoMostrar = [this] { escondeExclusao(); },
                 .aposAcesso =
                     [this]
                 {
                     // Row 0 holds the headings, so the first code is in row 1.
                     StringGrid->setRow(1);
                     Transfere();
                 },
                 .aoClicar = [this] { StringGridClick(); },
                 .aoFechar = [this] { liberaConsultaCompartilhada(meios().banco); }});
    // The list's grid can be taken only after defineLista(). The lambdas given above use this
    // pointer, which is null until here, so none of them may run earlier.
    StringGrid = lista().grade();
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    historicos.campos(StringGrid, edt_IdLancto);
    FormCreate();
    conectaSinais();
}

TfrmBcoCodLanctos::~TfrmBcoCodLanctos() = default;

void TfrmBcoCodLanctos::conectaSinais()
{
    // Enter checks the code at once and skips the filter that the other keys pass through.
    OnKeyPress(edt_IdLancto,
               [this](QObject *s, QChar &k)
               {
                   if (k == QChar(13))
                   {
                       edt_IdLanctoEnter();
                       return;
                   }
                   SoLetrasMaiusculas(s, k);
               });
    // Enter in the last field saves, so a code can be entered from the keyboard alone; the key is
    // blanked before salva() runs.
    OnKeyPress(edt_DescLancto,
               [this](QObject *, QChar &k)
               {
                   if (k == QChar(13))
                   {
                       k = QChar();
                       salva();
                   }
               });
}

// Needed again after each return to rest, not just when the window is shown, so that the state set
// by Repouso() cannot leave the deletion visible.
void TfrmBcoCodLanctos::escondeExclusao()
{
    btnDeletar->setVisible(false);
    lbl13->setVisible(false);
}

bool TfrmBcoCodLanctos::Carrega()
{
    // a failed read leaves no stale row
    TFuncGerais::LimpaGrid(*StringGrid, LinhasCodLanctos);
    const bool ok = lista().recarrega();
    // Row 1 is chosen even after a failed read; the return value tells the caller which of the two
    // happened.
    StringGrid->setRow(1);
    return ok;
}
void TfrmBcoCodLanctos::Transfere()
{
    const int r = StringGrid->Row();
    // Below row 1 there is only the heading, or no row at all, and the fields keep what they have.
    if (r < 1)
        return;
    edt_IdLancto->setText(StringGrid->Cells(0, r).trimmed());
    edt_DescLancto->setText(StringGrid->Cells(1, r).trimmed());
}

void TfrmBcoCodLanctos::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    Habilita();
    // Comes last because Qt gives no focus to a disabled field, so the fields must be enabled
    // first.
    edt_DescLancto->setFocus();
}

void TfrmBcoCodLanctos::btnDesfazClick()
{
    voltaRepouso();
}

void TfrmBcoCodLanctos::voltaRepouso()
{
    Repouso();
    // Copies the grid's row over whatever was typed, which is how an unfinished inclusion or
    // change is dropped.
    Transfere();
    escondeExclusao();
}

// Two answers: the return tells whether the database step succeeded, `existe` whether the code was
// found. `existe` is reset first, so after a failure it is false and says nothing about the code;
// callers must test the return before using it.
bool TfrmBcoCodLanctos::codigoExiste(bool &existe)
{
    existe = false;
    return janelas::passoBanco(
        this, {.local = LocalCodLanctos},
        [&]
        {
            if (janelas::conecta(this))
                existe =
                    extrato::ExtratoSql(meios().banco.conexao()).lancto(edt_IdLancto->text().trimmed()).has_value();
        });
}

void TfrmBcoCodLanctos::edt_IdLanctoEnter()
{
    edt_IdLancto->setText(edt_IdLancto->text().toUpper());
    // Only a new code must be unused. While an existing one is edited, the search would find the
    // record itself and refuse it.
    if (pBotao != janelas::Estado::Inclui)
        return;
    bool existe = false;
    if (codigoExiste(existe) && existe)
    {
        Mensagem(JaCadastrado, TituloCadastramento);
        edt_IdLancto->clear();
    }
}

// The checks that need no database come first, and each one puts the focus on the field to
// correct. Lengths are counted without outer blanks, so "AB1 " has 3 characters and is refused
// while "AB12" passes.
bool TfrmBcoCodLanctos::Validacoes()
{
    if (edt_IdLancto->text().trimmed().size() < 4)
    {
        Mensagem(QStringLiteral("Código de Histórico deve conter 4 Caracteres"), extrato::TituloValidacoes);
        edt_IdLancto->setFocus();
        return false;
    }
    if (edt_DescLancto->text().trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Descreva o Hístórico"), extrato::TituloValidacoes);
        edt_DescLancto->setFocus();
        return false;
    }
    // Repeats the check made on Enter, since the user can leave the code field by mouse or Tab and
    // save without it.
    if (pBotao == janelas::Estado::Inclui)
    {
        bool existe = false;
        // A failed look-up stops the saving; otherwise its `existe`, still false, would pass for a
        // free code.
        if (!codigoExiste(existe))
            return false;
        if (existe)
        {
            Mensagem(JaCadastrado, TituloCadastramento);
            Mensagem(extrato::HistoricoJaCadastrado, extrato::TituloValidacoes);
            return false;
        }
    }
    return true;
}

// Answers "OK" or the text of the refusal. `recusa` is shared by reference with `falha`, which
// fills it when the statement fails, so it has to be declared before the lambda and is returned
// only when the step did not succeed.
QString TfrmBcoCodLanctos::Gravar(janelas::Estado operacao)
{
    if (!janelas::conecta(this))
        return extrato::semAcessoHistoricos();
    QString recusa;
    const auto falha = [&](const db::DbError &e)
    {
        return extrato::falhaGravacaoHistorico(
            e, QStringLiteral("ExecSql BcoCodLanctos, Históricos ") + janelas::codigo(operacao),
            QStringLiteral("Erro de Gravação Históricos %1"), recusa);
    };
    const bool gravou = janelas::passoBancoPorErro(
        this, falha,
        [&]
        {
            extrato::ExtratoSql sql(meios().banco.conexao());
            // Inclui inserts; any other state goes to the update, which finds the row by the code
            // in the field.
            if (operacao == janelas::Estado::Inclui)
                sql.incluiLancto(edt_IdLancto->text(), edt_DescLancto->text());
            else
                sql.alteraLancto(edt_IdLancto->text().trimmed(), edt_DescLancto->text().trimmed());
        });
    if (!gravou)
        return recusa;
    // Reached only after the step succeeded, so the message never announces a record that was
    // refused.
    Mensagem(operacao == janelas::Estado::Inclui ? QStringLiteral("Incluído com Sucesso")
                                                 : QStringLiteral("Alterado com Sucesso"),
             QStringLiteral("Código Históricos"));
    return QStringLiteral("OK");
}
