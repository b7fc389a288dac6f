#include "JanelasTestBase.h"
#include "KeyTyping.h"
#include "core/janelas/Controles.h"
#include "core/FormRegistry.h"
#include "core/Registro.h"
#include "core/lembretes/frm_LembretesCons.h"
#include "core/lembretes/frm_LembretesCons2.h"
#include "core/lembretes/frm_LembretesInc.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "support/EstadosCampos.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
// A Wednesday: weekday 4 counting from Sunday.
const QDate kDiaLembretesJanelas(2031, 9, 17);

QString inv(const QDate &d)
{
    return d.toString(QStringLiteral("yyMMdd"));
}

int semana(const QDate &d)
{
    return d.dayOfWeek() % 7 + 1;
}

class LembretesJanelas : public JanelaLogadaDbTest
{
protected:
    // a Thursday, not the weekday of Dia; earlier days are refused
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void insere(const QString &descricao, const QDate &data, int repeticao, int visibilidade = 1, int autor = 11)
    {
        exec(QStringLiteral("INSERT INTO lembretes (dt_evento, repeticao, visibilitade, id_usu, descricao, id_semana) "
                            "VALUES ('%1', %2, %3, %4, '%5', %6)")
                 .arg(inv(data))
                 .arg(repeticao)
                 .arg(visibilidade)
                 .arg(autor)
                 .arg(descricao)
                 .arg(semana(data)));
    }
    static QStringList coluna(const StringGrid &g, int col) { return colunaDoGrid(g, col); }
    QString linha(const QString &descricao)
    {
        return scalar(QStringLiteral("SELECT dt_evento || '|' || repeticao || '|' || visibilitade || '|' || id_usu "
                                     "|| '|' || id_semana FROM lembretes WHERE descricao = '%1'")
                          .arg(descricao));
    }
};

TEST_F(LembretesJanelas, DueOnADayByFrequency)
{
    struct Caso
    {
        const char *descricao;
        QDate data;
        int repeticao;
        bool listado;
    };
    const Caso casos[] = {
        {"unica no dia", kDiaLembretesJanelas, 0, true},
        {"unica outro dia", kDiaLembretesJanelas.addDays(-7), 0, false},
        {"semanal desde antes", kDiaLembretesJanelas.addDays(-14), 1, true},
        {"semanal que comeca depois", kDiaLembretesJanelas.addDays(7), 1, false},
        {"semanal de outro dia", kDiaLembretesJanelas.addDays(-15), 1, false},
        {"mensal do mes anterior", kDiaLembretesJanelas.addMonths(-1), 2, true},
        {"mensal de outro ano", kDiaLembretesJanelas.addMonths(-13), 2, true},
        {"mensal que comeca depois", kDiaLembretesJanelas.addMonths(1), 2, false},
        {"mensal de outro dia", kDiaLembretesJanelas.addDays(-30), 2, false},
        {"anual de ano futuro", kDiaLembretesJanelas.addYears(2), 3, true},
        {"anual de outro dia", kDiaLembretesJanelas.addDays(-1).addYears(-1), 3, false},
        {"semanal no proprio dia", kDiaLembretesJanelas, 1, true},
    };
    QStringList esperados;
    for (const Caso &c : casos)
    {
        insere(QString::fromLatin1(c.descricao), c.data, c.repeticao);
        if (c.listado)
            esperados << QString::fromLatin1(c.descricao);
    }
    TfrmLembretesCons lista(raiz(), meios());
    lista.ListaDia(kDiaLembretesJanelas);
    EXPECT_EQ(coluna(*lista.StringGrid, 2), esperados);
    EXPECT_EQ(lista.lblItens->text(), QStringLiteral("6 Lembrete(s) na Data"));
    EXPECT_EQ(lista.lblQtd->text(), QStringLiteral("6"));
    EXPECT_FALSE(lista.lblQtd->isHidden());
    EXPECT_EQ(coluna(*lista.StringGrid, 1),
              (QStringList{"Única vez", "Toda Semana", "Todo Mês", "Todo Mês", "Todo Ano", "Toda Semana"}));
    EXPECT_EQ(lista.StringGrid->Cells(0, 2), kDiaLembretesJanelas.addDays(-14).toString(QStringLiteral("dd/MM/yy")));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(LembretesJanelas, VisibilityAuthorAndColumns)
{
    insere(QStringLiteral("so da Ana"), kDiaLembretesJanelas, 0, 0, 11);
    insere(QStringLiteral("so da Bia"), kDiaLembretesJanelas, 0, 0, 12);
    insere(QStringLiteral("da Bia para todos"), kDiaLembretesJanelas, 0, 1, 12);
    insere(QStringLiteral("autor excluido"), kDiaLembretesJanelas, 3, 1, 99);

    TfrmLembretesCons2 consulta(raiz(), meios());
    consulta.ListaDia(kDiaLembretesJanelas);
    const StringGrid &g = *consulta.StringGrid;
    ASSERT_EQ(g.ColCount(), 9);
    EXPECT_EQ(coluna(g, 2), (QStringList{"so da Ana", "da Bia para todos", "autor excluido"}));
    EXPECT_EQ(g.Rows(1), (QStringList{kDiaLembretesJanelas.toString(QStringLiteral("dd/MM/yy")), "Única vez",
                                      "so da Ana", "Ana", "Só o Usuário", "11", "0", "0", g.Cells(8, 1)}));
    EXPECT_EQ(g.Cells(3, 3), QString()); // the author no longer exists
    EXPECT_EQ(g.Cells(4, 2), QStringLiteral("Todos"));
    EXPECT_EQ(g.RowCount(), 10);
    EXPECT_EQ(consulta.lblItens->text(), QStringLiteral("3 Lembrete(s) na Data"));

    sessao().idUsuario = 12;
    TfrmLembretesCons dia(raiz(), meios());
    dia.ListaDia(kDiaLembretesJanelas);
    EXPECT_EQ(dia.StringGrid->ColCount(), 5);
    EXPECT_EQ(coluna(*dia.StringGrid, 2), (QStringList{"so da Bia", "da Bia para todos", "autor excluido"}));
}

TEST_F(LembretesJanelas, ShowListsTodayAndEnterAsksForTheDate)
{
    insere(QStringLiteral("hoje"), relogio::hoje(), 0);
    for (int i = 0; i < 10; ++i)
        insere(QStringLiteral("no dia %1").arg(i), kDiaLembretesJanelas, 0);

    TfrmLembretesCons lista(raiz(), meios());
    testsupport::mostra(lista);
    EXPECT_EQ(lista.lblUsuario->text(), QStringLiteral("Ana"));
    EXPECT_EQ(lista.lblData->text(), QStringLiteral("31/12/2026"));
    EXPECT_EQ(coluna(*lista.StringGrid, 2), QStringList{"hoje"});
    EXPECT_EQ(lista.lblItens->text(), QStringLiteral("1 Lembrete(s) na Data"));

    // No: nothing changes; yes: the picker's day, the list grown past its ten rows
    lista.dtpInicio->setDate(kDiaLembretesJanelas);
    dialogs.answerNo();
    QTest::keyClick(lista.dtpInicio, Qt::Key_Return);
    EXPECT_EQ(coluna(*lista.StringGrid, 2), QStringList{"hoje"});
    dialogs.answerYes();
    QTest::keyClick(lista.dtpInicio, Qt::Key_Return);
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown().last().text, QStringLiteral("Consulta a Data 17/09/2031"));
    EXPECT_EQ(coluna(*lista.StringGrid, 2).size(), 10);
    EXPECT_EQ(lista.StringGrid->RowCount(), 12);
    EXPECT_EQ(lista.lblItens->text(), QStringLiteral("10 Lembrete(s) na Data"));

    // a day without reminders
    lista.dtpInicio->setDate(kDiaLembretesJanelas.addDays(1));
    dialogs.answerYes();
    QTest::keyClick(lista.dtpInicio, Qt::Key_Return);
    EXPECT_TRUE(coluna(*lista.StringGrid, 2).isEmpty());
    EXPECT_EQ(lista.lblItens->text(), QStringLiteral("Sem Lembretes na Data"));
    EXPECT_TRUE(lista.lblQtd->isHidden());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(LembretesJanelas, ListWithoutDatabase)
{
    dm.FDConnection1.close();
    db::ConnectionParams p = dm.FDConnection1.params();
    p.database = QStringLiteral("banco_inexistente");
    dm.FDConnection1.setParams(p);
    TfrmLembretesCons lista(raiz(), meios());
    lista.ListaDia(kDiaLembretesJanelas);
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão com Banco de Dados"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Conexão com Banco"));
    EXPECT_EQ(lista.lblItens->text(), QStringLiteral("Sem Lembretes na Data"));
}

TEST_F(LembretesJanelas, NewReminderIsSavedWithTheWeekdayOfItsDate)
{
    TfrmLembretesInc editor(raiz(), meios());
    testsupport::mostra(editor);
    EXPECT_EQ(editor.edtUsuario->text(), QStringLiteral("Ana"));
    EXPECT_FALSE(editor.edtData->isEnabled());
    editor.btnNovoClick();
    EXPECT_TRUE(editor.edtData->isEnabled());
    EXPECT_EQ(editor.pOperacao, QStringLiteral("INC"));
    // typed as six digits and saved straight away, never leaving the field
    const QDate quando = relogio::hoje().addDays(3);
    editor.edtData->setText(quando.toString(QStringLiteral("ddMMyy")));
    editor.edtDescricao->setText(QStringLiteral("Pagar fornecedor"));
    editor.rgRepete->setItemIndex(1);
    editor.rgVisibilidade->setItemIndex(1);
    dialogs.answerYes();
    editor.btnSalvarClick();
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Podemos Gravar ?"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Incluído com Sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Lembrete"));
    EXPECT_EQ(linha(QStringLiteral("Pagar fornecedor")),
              QStringLiteral("%1|1|1|11|%2").arg(inv(quando)).arg(semana(quando)));
    EXPECT_EQ(editor.edtId->text(), scalar(QStringLiteral("SELECT id_lembrete FROM lembretes")));
    EXPECT_EQ(editor.edtData->text(), quando.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(editor.edtDiaSemana->text(), TfrmLembretesInc::NomeDiaSemana(semana(quando)));
    EXPECT_EQ(editor.pOperacao, QStringLiteral("NUL"));
    EXPECT_EQ(editor.pBotao, QStringLiteral("NUL"));
    EXPECT_FALSE(editor.edtData->isEnabled());
}

TEST_F(LembretesJanelas, EnterOrLeavingTheDateFieldShowsItsWeekday)
{
    TfrmLembretesInc editor(raiz(), meios());
    testsupport::mostra(editor);
    editor.btnNovoClick();
    typeKeys(editor.edtData, QStringLiteral("171131")); // Monday 17 November 2031
    QTest::keyClick(editor.edtData, Qt::Key_Return);
    EXPECT_EQ(editor.edtDiaSemana->text(), QStringLiteral("Segunda-feira"));
    EXPECT_EQ(editor.edtIdSemana->text(), QStringLiteral("2"));
    // left without Enter: the date is shown whole and the weekday follows it
    editor.edtData->setText(QStringLiteral("231131"));
    QFocusEvent saida(QEvent::FocusOut, Qt::TabFocusReason);
    QCoreApplication::sendEvent(editor.edtData, &saida);
    EXPECT_EQ(editor.edtData->text(), QStringLiteral("23/11/2031"));
    EXPECT_EQ(editor.edtDiaSemana->text(), QStringLiteral("Domingo"));
    EXPECT_EQ(editor.edtIdSemana->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(LembretesJanelas, ValidationKeepsTheOperation)
{
    struct Caso
    {
        QString data;
        QString texto;
        QString mensagem; // empty: accepted
    };
    const QDate hoje = relogio::hoje();
    const Caso casos[] = {
        {QString(), QStringLiteral("texto"), QStringLiteral("Informe a Data")},
        {QStringLiteral("310231"), QStringLiteral("texto"), QStringLiteral("Informe a Data")},
        {hoje.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("x"), QStringLiteral("Descreva o Lembrete")},
        {hoje.addDays(-1).toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("ontem"),
         QStringLiteral("Data Inferior a Atual")},
        {hoje.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("ok"), QString()},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.mensagem.toStdString());
        dialogs.clear();
        TfrmLembretesInc editor(raiz(), meios());
        testsupport::mostra(editor);
        editor.btnNovoClick();
        editor.edtData->setText(c.data);
        editor.edtDescricao->setText(c.texto);
        if (c.mensagem.isEmpty())
        {
            dialogs.answerNo();
            editor.btnSalvarClick();
            EXPECT_TRUE(dialogs.messages().isEmpty());
            EXPECT_EQ(editor.pOperacao, QStringLiteral("NUL")); // "No" to saving: back to rest
            continue;
        }
        editor.btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Valida"));
        EXPECT_EQ(editor.pBotao, QStringLiteral("INC"));
        EXPECT_TRUE(editor.btnSalvar->isEnabled());
        EXPECT_TRUE(editor.edtData->isEnabled());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM lembretes")), QStringLiteral("0"));
}

TEST_F(LembretesJanelas, TakenFromTheQueryThenAlteredAndDeleted)
{
    const QDate quando = relogio::hoje().addDays(10);
    insere(QStringLiteral("da Bia"), quando, 2, 1, 12);
    const QString id = scalar(QStringLiteral("SELECT id_lembrete FROM lembretes"));

    TfrmLembretesInc editor(raiz(), meios());
    testsupport::mostra(editor);
    // without a reminder: nothing to alter or delete
    editor.btnEditarClick();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Selecione um Lembrete"));
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Alteração"));
    EXPECT_EQ(editor.pBotao, QStringLiteral("NUL"));
    dialogs.answerYes();
    editor.btnDeletarClick();
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Exclusão"));

    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto *c = qobject_cast<TfrmLembretesCons2 *>(d);
            EXPECT_NE(c, nullptr);
            c->ListaDia(quando);
            c->StringGrid->setRow(1);
            c->StringGridDblClick();
            return int(QDialog::Accepted);
        });
    editor.btnConsultaClick();
    EXPECT_EQ(editor.edtId->text(), id);
    EXPECT_EQ(editor.edtData->text(), quando.toString(QStringLiteral("dd/MM/yyyy")));
    EXPECT_EQ(editor.edtDescricao->text(), QStringLiteral("da Bia"));
    EXPECT_EQ(editor.edtUsuario->text(), QStringLiteral("Bia"));
    EXPECT_EQ(editor.rgRepete->ItemIndex(), 2);
    EXPECT_EQ(editor.rgVisibilidade->ItemIndex(), 1);
    EXPECT_EQ(editor.edtDiaSemana->text(), TfrmLembretesInc::NomeDiaSemana(semana(quando)));

    // altered by Ana, who becomes the author
    editor.btnEditarClick();
    EXPECT_EQ(editor.pOperacao, QStringLiteral("ALT"));
    editor.rgVisibilidade->setItemIndex(0);
    editor.edtDescricao->setText(QStringLiteral("da Ana agora"));
    dialogs.clear();
    dialogs.answerYes();
    editor.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Alterado com Sucesso"});
    EXPECT_EQ(linha(QStringLiteral("da Ana agora")),
              QStringLiteral("%1|2|0|11|%2").arg(inv(quando)).arg(semana(quando)));

    // "No" to the deletion question keeps it; "Yes" deletes it
    dialogs.answerNo();
    editor.btnDeletarClick();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM lembretes")), QStringLiteral("1"));
    dialogs.clear();
    dialogs.answerYes();
    editor.btnDeletarClick();
    EXPECT_EQ(dialogs.shown().first().text, QStringLiteral("Deseja Excluir o Registro :"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Excluído com Sucesso"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM lembretes")), QStringLiteral("0"));
    EXPECT_TRUE(editor.edtId->text().isEmpty());
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(LembretesJanelas, ClosingTheQueryWithoutAChoiceChangesNothing)
{
    TfrmLembretesInc editor(raiz(), meios());
    testsupport::mostra(editor);
    editor.edtDescricao->setText(QStringLiteral("como estava"));
    dialogs.answerModal(
        [](QDialog *d)
        {
            // shown again after an earlier choice: that choice is forgotten
            auto *c = qobject_cast<TfrmLembretesCons2 *>(d);
            c->pDtEvento = QStringLiteral("01/01/31");
            testsupport::mostra(*c);
            return c->close() ? int(QDialog::Rejected) : 0;
        });
    editor.btnConsultaClick();
    EXPECT_EQ(editor.edtDescricao->text(), QStringLiteral("como estava"));
    EXPECT_TRUE(editor.edtId->text().isEmpty());
}

TEST_F(LembretesJanelas, ChangeOfAReminderDeletedMeanwhileIsNoSuccess)
{
    const QDate quando = relogio::hoje().addDays(1);
    TfrmLembretesInc editor(raiz(), meios());
    testsupport::mostra(editor);
    editor.edtId->setText(QStringLiteral("4242"));
    editor.btnEditarClick();
    editor.edtData->setText(quando.toString(QStringLiteral("dd/MM/yyyy")));
    editor.edtDescricao->setText(QStringLiteral("sumiu"));
    dialogs.answerYes();
    editor.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Acesso Lembrete não encontrado."});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Erro Tabela "));
    EXPECT_EQ(editor.pOperacao, QStringLiteral("ALT"));
    EXPECT_EQ(editor.edtDescricao->text(), QStringLiteral("sumiu"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada || ' / ' || erro FROM erros")),
              QStringLiteral("ExecSql Lembretes, Lembretes ALT / Lembrete não encontrado."));
}
// A write the server refuses: the module's text under the editor's error title, logged under the step that ran it
// (the insert opens, the change and the deletion execute); the connection kept.
TEST_F(LembretesJanelas, AWriteTheServerRefusesIsShownAndLogged)
{
    const QDate quando = relogio::hoje().addDays(4);
    insere(QStringLiteral("existente"), quando, 0);
    const QString id = scalar(QStringLiteral("SELECT id_lembrete FROM lembretes"));
    exec(QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "RAISE EXCEPTION 'lembrete recusado'; END $$; "
                        "CREATE TRIGGER recusa BEFORE INSERT OR UPDATE ON lembretes FOR EACH ROW "
                        "EXECUTE FUNCTION recusa();"));
    const struct
    {
        bool novo;
        const char *local;
    } casos[] = {{true, "OpencSql Lembretes, Lembretes INC"}, {false, "ExecSql Lembretes, Lembretes ALT"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.local);
        exec(QStringLiteral("DELETE FROM erros"));
        dialogs.clear();
        TfrmLembretesInc editor(raiz(), meios());
        testsupport::mostra(editor);
        if (!c.novo)
            editor.edtId->setText(id);
        c.novo ? editor.btnNovoClick() : editor.btnEditarClick();
        editor.edtData->setText(quando.toString(QStringLiteral("dd/MM/yyyy")));
        editor.edtDescricao->setText(QStringLiteral("recusado"));
        dialogs.answerYes();
        editor.btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Acesso lembrete recusado"});
        EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Erro Tabela "));
        EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada || ' / ' || erro, ';') FROM erros")),
                  QString::fromLatin1(c.local) + QStringLiteral(" / lembrete recusado"));
        EXPECT_TRUE(dm.FDConnection1.connected());
        EXPECT_EQ(editor.pOperacao, QString::fromLatin1(c.novo ? "INC" : "ALT"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(descricao, ',') FROM lembretes")), "existente");
}

// The day list as the main menu opens it for a limited user, its read failing: the notice only, nothing logged, a
// connection that answered kept, the list empty.
class LembretesListaPeloMenu : public testsupport::ComLimitado<testsupport::ComFalhas<JanelaLogadaDbTest>>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        forms::registra<TfrmLembretesCons>(QStringLiteral("TfrmLembretesCons"));
        entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmLembretesCons")});
    }
    void TearDown() override
    {
        ComLimitado::TearDown();
        forms::unregisterClass(QStringLiteral("TfrmLembretesCons"));
    }
};

TEST_F(LembretesListaPeloMenu, AFailedReadShowsTheNoticeOnly)
{
    const auto vazia = [this](const TfrmLembretesCons &lista, bool conectada)
    {
        EXPECT_EQ(lista.lblItens->text(), QStringLiteral("Sem Lembretes na Data"));
        EXPECT_TRUE(lista.lblQtd->isHidden());
        EXPECT_TRUE(colunaDoGrid(*lista.StringGrid, 2).isEmpty());
        EXPECT_EQ(dm.FDConnection1.connected(), conectada);
    };
    exec(QStringLiteral("INSERT INTO lembretes (dt_evento, repeticao, visibilitade, id_usu, descricao, id_semana) "
                        "VALUES ('%1', 0, 1, 11, 'hoje', %2)")
             .arg(inv(relogio::hoje()))
             .arg(semana(relogio::hoje())));
    const QString aviso = QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados");
    // the statement fails on the open connection
    confere({{"statement",
              "lembretes",
              [&]
              {
                  auto *lista = abrePeloMenu<TfrmLembretesCons>(QStringLiteral("TfrmLembretesCons"));
                  ASSERT_NE(lista, nullptr);
                  vazia(*lista, true);
                  lista->close();
                  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
              },
              {aviso},
              ""}});

    // the table back, the day listed; then the server away when the day is asked again
    dialogs.clear();
    auto *lista = abrePeloMenu<TfrmLembretesCons>(QStringLiteral("TfrmLembretesCons"));
    ASSERT_NE(lista, nullptr);
    EXPECT_EQ(colunaDoGrid(*lista->StringGrid, 2), QStringList{"hoje"});
    EXPECT_TRUE(dialogs.shown().isEmpty());
    const db::ConnectionParams dentro = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    dialogs.answerYes();
    QTest::keyClick(lista->dtpInicio, Qt::Key_Return);
    EXPECT_EQ(textos(), (QStringList{QStringLiteral("Confirmação | Consulta a Data ") +
                                         br::formatDate(relogio::hoje()),
                                     aviso}));
    vazia(*lista, false);
    dm.FDConnection1.setParams(dentro);
    EXPECT_EQ(erros(), QString());
}

// As the menu opens the reminder editor for a limited user: date, text and choices locked at rest, opened by New
// (emptied, the choices on their first entry) and Alter, locked by Undo; the id, weekday and author never locked.
class LembretesPeloMenu : public testsupport::Limitado
{
protected:
    const relogio::Fixo fixo{QDate(2026, 12, 31)};
    void SetUp() override
    {
        ComLimitado::SetUp();
        core::registraJanelas();
    }
    static QString ativos(const TfrmLembretesInc &w)
    {
        return testsupport::ativos({w.edtData, w.edtDescricao, w.rgRepete, w.rgVisibilidade, w.edtId, w.edtDiaSemana,
                                    w.edtUsuario, w.btnConsulta});
    }
    static QStringList textos(const TfrmLembretesInc &w)
    {
        return {w.edtData->text(),      w.edtDescricao->text(),
                w.edtDiaSemana->text(), QString::number(w.rgRepete->ItemIndex()),
                QString::number(w.rgVisibilidade->ItemIndex())};
    }
};

TEST_F(LembretesPeloMenu, EachButtonOpensTheReminderAsBefore)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmLembretesInc")});
    const QString repouso = QStringLiteral("----EEEE");
    const QString editando = QStringLiteral("EEEEEEEE");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *w = abrePeloMenu<TfrmLembretesInc>(QStringLiteral("TfrmLembretesInc"));
        ASSERT_NE(w, nullptr);
        w->resize(1366, 768);
        testsupport::fotografa(w, QStringLiteral("TfrmLembretesInc"));
        EXPECT_EQ(ativos(*w), repouso);
        w->edtDescricao->setText(QStringLiteral("sobra"));
        w->rgRepete->setItemIndex(2);
        w->btnNovo->click();
        EXPECT_EQ(w->pOperacao, QStringLiteral("INC"));
        EXPECT_EQ(ativos(*w), editando);
        EXPECT_EQ(textos(*w), (QStringList{"", "", "", "0", "0"}));
        w->edtData->setText(QStringLiteral("050127"));
        w->edtDescricao->setText(QStringLiteral("Reunião"));
        w->rgVisibilidade->setItemIndex(1);
        dialogs.clear();
        dialogs.answerYes();
        w->btnSalvar->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Incluído com Sucesso"});
        EXPECT_EQ(ativos(*w), repouso);
        EXPECT_EQ(textos(*w), (QStringList{"05/01/2027", "Reunião", "Terça-feira", "0", "1"}));

        w->btnEditar->click();
        EXPECT_EQ(w->pOperacao, QStringLiteral("ALT"));
        EXPECT_EQ(ativos(*w), editando);
        w->btnDesfaz->click();
        EXPECT_EQ(w->pOperacao, QStringLiteral("NUL"));
        EXPECT_EQ(ativos(*w), repouso);
        EXPECT_EQ(textos(*w), (QStringList{"", "", "", "0", "0"}));
        w->close();
        QApplication::processEvents();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM lembretes")), QStringLiteral("2"));
}
} // namespace
