/*
 * Supplies the error log's side of TLogViewer: its columns, its detail fields and how a record
 * fills them. The cells of a clicked row fill the short fields, and the detail statement fills the
 * two long texts. Titles, linha and transfereLinha agree by column position and must change
 * together.
 */
#include "core/logs/frm_LogErros.h"

#include "core/FuncoesGerais.h"
#include "core/logs/dados/LogsSql.h"
#include "platform/db/DbQuery.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>

TfrmLogErros::TfrmLogErros(QWidget *parent)
    : TLogViewer({QStringLiteral("frmLogErros"),
                  QStringLiteral("Log de erros"),
                  QStringLiteral("Erro Select frm_LofErros, Log de erros"),
                  {{QStringLiteral("Id"), 46},
                   {QStringLiteral("Data"), 62},
                   {QStringLiteral("Id.Usu."), 56},
                   {QStringLiteral("Usuário"), 170},
                   {QStringLiteral("Hora"), 70}},
                  logs::consultasErros()},
                 parent)
{
    // The fields exist and are known to defineCampos before FormCreate runs.
    setupUi();
    FormCreate();
}

TfrmLogErros::~TfrmLogErros() = default;

void TfrmLogErros::setupUi()
{
    setWindowTitle(QStringLiteral("Log de Erros do Sistema."));
    resize(940, 600);
    edtId = novoCampo(QStringLiteral("Id:"), 0, 0);
    edtData = novoCampo(QStringLiteral("Data:"), 0, 1);
    edtHora = novoCampo(QStringLiteral("Hora:"), 0, 2);
    edtUsuario = novoCampo(QStringLiteral("Usuario:"), 1, 0, 3);
    // The texts come after the rows of short fields: rows 0 and 1 are taken, so they use 2 and 3.
    mmoChamada = novoMemo(QStringLiteral("Chamada:"), 2);
    mmoErro = novoMemo(QStringLiteral("Erro:"), 3);
    // the four detail fields only: the texts keep theirs at rest
    defineCampos({{.widget = edtId, .limpaEmRepouso = true},
                  {.widget = edtData, .limpaEmRepouso = true},
                  {.widget = edtUsuario, .limpaEmRepouso = true},
                  {.widget = edtHora, .limpaEmRepouso = true}});
}

// nome_usuario comes from a LEFT JOIN, so it has no value when the user is not in usuarios; the
// row is still listed.
QStringList TfrmLogErros::linha(const db::DbQuery &q) const
{
    return {q.FieldByName(QStringLiteral("id_erro")).AsString(), q.FieldByName(QStringLiteral("data_erro")).AsString(),
            q.FieldByName(QStringLiteral("id_usuario")).AsString(),
            q.FieldByName(QStringLiteral("nome_usuario")).AsString(),
            q.FieldByName(QStringLiteral("hora_erro")).AsString()};
}

// Column 2, the user's id, is passed over: the pane shows the name from column 3.
void TfrmLogErros::transfereLinha(int row)
{
    edtId->setText(StringGrid->Cells(0, row));
    edtData->setText(TFuncGerais::RetornaStringData(StringGrid->Cells(1, row)));
    edtUsuario->setText(StringGrid->Cells(3, row));
    edtHora->setText(StringGrid->Cells(4, row));
}

// Needs the row of the detail statement, as the list statements do not select chamada or erro.
void TfrmLogErros::transfereDetalhe(const db::DbQuery &q)
{
    mmoChamada->setPlainText(q.FieldByName(QStringLiteral("chamada")).AsString());
    mmoErro->setPlainText(q.FieldByName(QStringLiteral("erro")).AsString());
}
