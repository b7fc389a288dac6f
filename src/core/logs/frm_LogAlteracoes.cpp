/*
 * Supplies what is particular to the change log: its columns, its detail fields and how a record
 * fills them. The searching and clicking are left to TLogViewer, which calls back through linha,
 * transfereLinha and transfereDetalhe. A grid column's position is the link between the titles,
 * linha and transfereLinha, so a column added or moved must change in all three.
 */
#include "core/logs/frm_LogAlteracoes.h"

#include "core/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/logs/dados/LogsSql.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

// The titles are listed in the order in which linha returns its values, and the statements come
// from consultasAlteracoes(), whose field names the methods below read.
TfrmLogAlteracoes::TfrmLogAlteracoes(QWidget *parent)
    : TLogViewer({QStringLiteral("frmLogAlteracoes"),
                  QStringLiteral("Log de alterações"),
                  QStringLiteral("Erro Select frm_LogAlteracoes, Log alterações"),
                  {{QStringLiteral("Id"), 50},
                   {QStringLiteral("Data"), 62},
                   {QStringLiteral("Hora"), 66},
                   {QStringLiteral("Usuário"), 150},
                   {QStringLiteral("Tabela"), 110},
                   {QStringLiteral("Campo"), 110},
                   {QStringLiteral("Operação"), 84}},
                  logs::consultasAlteracoes()},
                 parent)
{
    // The detail fields are created and handed to defineCampos before FormCreate runs.
    setupUi();
    FormCreate();
}

TfrmLogAlteracoes::~TfrmLogAlteracoes() = default;

void TfrmLogAlteracoes::setupUi()
{
    setWindowTitle(QStringLiteral("Log de Alterações"));
    resize(1180, 640);
    edtId = novoCampo(QStringLiteral("Id:"), 0, 0);
    edtData = novoCampo(QStringLiteral("Data:"), 0, 1);
    edtHora = novoCampo(QStringLiteral("Hora:"), 0, 2);
    // A span of 3 gives the user the whole width that Id, Data and Hora share in the row above.
    edtUsuario = novoCampo(QStringLiteral("Usuario:"), 1, 0, 3);
    edtTabela = novoCampo(QStringLiteral("Tabela alterada:"), 2, 0);
    edtCampo = novoCampo(QStringLiteral("Campo alterado:"), 2, 1);
    edtOperacao = novoCampo(QStringLiteral("Operação:"), 2, 2);
    edtCodRef = novoCampo(QStringLiteral("Código de referência:"), 3, 0, 3);
    mmoDePara = novoMemo(QStringLiteral("\"De para...\":"), 4);
    mmoComplemento = novoMemo(QStringLiteral("Complemento:"), 5);
    // the two texts stay enabled to be read and scrolled; they are only emptied
    defineCampos({{.widget = edtId, .limpaEmRepouso = true},
                  {.widget = edtData, .limpaEmRepouso = true},
                  {.widget = edtUsuario, .limite = 45, .limpaEmRepouso = true},
                  {.widget = edtHora, .limpaEmRepouso = true},
                  {.widget = edtTabela, .limpaEmRepouso = true},
                  {.widget = edtCampo, .limpaEmRepouso = true},
                  {.widget = edtOperacao, .limpaEmRepouso = true},
                  {.widget = edtCodRef, .limpaEmRepouso = true},
                  {.widget = mmoDePara, .repousa = false, .limpaEmRepouso = true},
                  {.widget = mmoComplemento, .repousa = false, .limpaEmRepouso = true}});
}

// The match is exact and case-sensitive: "a" or an empty text also gives the dashes.
QString TfrmLogAlteracoes::TextoOperacao(const QString &operacao)
{
    if (operacao == u"A")
        return QStringLiteral("Alteração");
    if (operacao == u"E")
        return QStringLiteral("Exclusão");
    if (operacao == u"I")
        return QStringLiteral("Inclusão");
    return QStringLiteral("-------");
}

// The operation is already turned into its word here, so the grid holds "Inclusão" and not "I".
QStringList TfrmLogAlteracoes::linha(const db::DbQuery &q) const
{
    return {q.FieldByName(QStringLiteral("id_log")).AsString(),
            q.FieldByName(QStringLiteral("dat_alt")).AsString(),
            q.FieldByName(QStringLiteral("hora")).AsString(),
            q.FieldByName(QStringLiteral("usuario")).AsString(),
            q.FieldByName(QStringLiteral("tabela")).AsString(),
            q.FieldByName(QStringLiteral("campo")).AsString(),
            TextoOperacao(q.FieldByName(QStringLiteral("operacao")).AsString())};
}

// Works from the grid's cells alone, without the database. The date is converted on the way, as
// the grid shows it just as stored, and column 6 needs no translation because linha has done it.
void TfrmLogAlteracoes::transfereLinha(int row)
{
    edtId->setText(StringGrid->Cells(0, row));
    edtData->setText(TFuncGerais::RetornaStringData(StringGrid->Cells(1, row)));
    edtHora->setText(StringGrid->Cells(2, row));
    edtUsuario->setText(StringGrid->Cells(3, row));
    edtTabela->setText(StringGrid->Cells(4, row));
    edtCampo->setText(StringGrid->Cells(5, row));
    edtOperacao->setText(StringGrid->Cells(6, row));
}

// These three values are not in the grid; they come from the detail statement, read by id_log.
void TfrmLogAlteracoes::transfereDetalhe(const db::DbQuery &q)
{
    edtCodRef->setText(q.FieldByName(QStringLiteral("codigo")).AsString());
    mmoDePara->setPlainText(q.FieldByName(QStringLiteral("de_para")).AsString());
    mmoComplemento->setPlainText(q.FieldByName(QStringLiteral("complemento")).AsString());
}
