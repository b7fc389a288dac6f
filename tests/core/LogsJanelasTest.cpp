#include "JanelasTestBase.h"
#include "core/janelas/Controles.h"
#include "core/Registro.h"
#include "core/logs/frm_Logs.h"
#include "platform/ui/StringGrid.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class LogsJanelas : public JanelaLogadaDbTest
{
protected:
    static QStringList coluna(const StringGrid &g, int col) { return colunaDoGrid(g, col); }
    static int linhas(const StringGrid &g) { return int(coluna(g, 0).size()); }
    // Errors of a day: n rows of user `usuario`, messages "<prefixo> 1" .. "<prefixo> n".
    void erros(const QString &dia, int usuario, const QString &prefixo, int n = 1)
    {
        exec(QStringLiteral("INSERT INTO erros (data_erro, id_usuario, hora_erro, chamada, erro) "
                            "SELECT '%1', %2, '10:00:00', 'Rotina ' || g, '%3 ' || g FROM generate_series(1, %4) g")
                 .arg(dia)
                 .arg(usuario)
                 .arg(prefixo)
                 .arg(n));
    }
    void alteracao(const QString &dia, const QString &hora, const QString &operacao, const QString &campo)
    {
        exec(QStringLiteral("INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, "
                            "codigo, complemento) VALUES ('%1', '%2', 'Marcas', 'ana', 'De: a p/ b', '%3', '%4', "
                            "'0000012', 'marca 12')")
                 .arg(dia, hora, campo, operacao));
    }
};

TEST_F(LogsJanelas, ErrorsNewestFirstWithThoseLoggedBeforeLogin)
{
    erros(QStringLiteral("250301"), 11, QStringLiteral("antigo"), 60);
    erros(QStringLiteral("250302"), 0, QStringLiteral("antes do login"));
    TfrmLogs w(raiz(), meios(), logs::Log::Erros);
    testsupport::mostra(w);
    EXPECT_EQ(linhas(*w.StringGrid), 50);
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("Total de registros cadastrados: 50"));
    EXPECT_EQ(w.StringGrid->Rows(1).mid(1), (QStringList{"250302", "0", "", "10:00:00"}));
    EXPECT_EQ(w.StringGrid->Cells(3, 2), QStringLiteral("Ana"));
    EXPECT_EQ(w.StringGrid->Rows(0), (QStringList{"Id", "Data", "Id.Usu.", "Usuário", "Hora"}));
    EXPECT_FALSE(w.btnNovo->isEnabled());
    EXPECT_FALSE(w.btnEditar->isEnabled());
    EXPECT_TRUE(w.btnDeletar->isEnabled());

    // a click on the error without a user shows it whole
    w.StringGrid->setRow(1);
    w.StringGridClick();
    EXPECT_EQ(w.edtData->text(), QStringLiteral("02/03/2025"));
    EXPECT_EQ(w.edtUsuario->text(), QString());
    EXPECT_EQ(w.edtHora->text(), QStringLiteral("10:00:00"));
    EXPECT_EQ(w.mmoChamada->toPlainText(), QStringLiteral("Rotina 1"));
    EXPECT_EQ(w.mmoErro->toPlainText(), QStringLiteral("antes do login 1"));
    EXPECT_FALSE(w.edtId->isEnabled());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_FALSE(dm.FDConnection1.connected());
}

TEST_F(LogsJanelas, ErrorsOfAPeriod)
{
    erros(QStringLiteral("250224"), 11, QStringLiteral("antes"));
    erros(QStringLiteral("250225"), 11, QStringLiteral("inicio"));
    erros(QStringLiteral("250305"), 0, QStringLiteral("fim"));
    erros(QStringLiteral("250306"), 12, QStringLiteral("depois"));
    erros(QStringLiteral("250301"), 12, QStringLiteral("muitos"), 1100);
    TfrmLogs w(raiz(), meios(), logs::Log::Erros);
    testsupport::mostra(w);
    w.dtpInicio->setDate(QDate(2025, 2, 25));
    w.dtpFinal->setDate(QDate(2025, 3, 5));
    w.btnBuscaClick();
    // at most 1000 rows, newest first
    EXPECT_EQ(linhas(*w.StringGrid), 1000);
    EXPECT_EQ(w.StringGrid->Cells(1, 1), QStringLiteral("250301"));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("Total de registros cadastrados: 1000"));

    w.dtpInicio->setDate(QDate(2025, 3, 5));
    w.dtpFinal->setDate(QDate(2025, 3, 5));
    w.btnBuscaClick();
    EXPECT_EQ(coluna(*w.StringGrid, 1), QStringList{"250305"});
    EXPECT_EQ(w.StringGrid->Cells(2, 1), QStringLiteral("0"));

    // nothing found: the grid is emptied and the count kept
    w.dtpInicio->setDate(QDate(2025, 4, 1));
    w.dtpFinal->setDate(QDate(2025, 4, 30));
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros de logs para esta pesquisa."});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Log de erros"));
    EXPECT_EQ(linhas(*w.StringGrid), 0);
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("Total de registros cadastrados: 1"));
}

TEST_F(LogsJanelas, NothingIsDeletedAndTheListComesBack)
{
    erros(QStringLiteral("250301"), 11, QStringLiteral("fica"), 3);
    TfrmLogs w(raiz(), meios(), logs::Log::Erros);
    testsupport::mostra(w);
    w.StringGrid->setRow(1);
    w.StringGridClick();
    w.btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não permitido, por enquanto, a exclusão de registros desta tabela."});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Log de erros"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("3"));
    EXPECT_EQ(linhas(*w.StringGrid), 3);
    EXPECT_TRUE(w.edtId->text().isEmpty());
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
}

TEST_F(LogsJanelas, ARefusedProfileSeesNothing)
{
    erros(QStringLiteral("250301"), 11, QStringLiteral("segredo"));
    sessao().idPerfil = QStringLiteral("5");
    QPointer<TfrmLogs> w = new TfrmLogs(raiz(), meios(), logs::Log::Erros);
    w->show();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    EXPECT_EQ(linhas(*w->StringGrid), 0);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(w.isNull());
    EXPECT_EQ(scalar(QStringLiteral("SELECT desc_prog FROM perfilprogramas WHERE id_prog = 'frmLogErros'")),
              QStringLiteral("Log de Erros do Sistema."));
}

TEST_F(LogsJanelas, ChangesNewestFirstWithTheirOperation)
{
    alteracao(QStringLiteral("250301"), QStringLiteral("09:00:00"), QStringLiteral("A"), QStringLiteral("nome"));
    alteracao(QStringLiteral("250302"), QStringLiteral("08:00:00"), QStringLiteral("E"), QStringLiteral("Exclusão"));
    alteracao(QStringLiteral("250301"), QStringLiteral("10:00:00"), QStringLiteral("I"), QStringLiteral("sigla"));
    alteracao(QStringLiteral("250228"), QStringLiteral("23:00:00"), QStringLiteral("X"), QStringLiteral("outro"));
    TfrmLogs w(raiz(), meios(), logs::Log::Alteracoes);
    testsupport::mostra(w);
    EXPECT_EQ(coluna(*w.StringGrid, 5), (QStringList{"Exclusão", "sigla", "nome", "outro"}));
    EXPECT_EQ(coluna(*w.StringGrid, 6), (QStringList{"Exclusão", "Inclusão", "Alteração", "-------"}));
    EXPECT_EQ(w.StringGrid->Rows(0), (QStringList{"Id", "Data", "Hora", "Usuário", "Tabela", "Campo", "Operação"}));
    EXPECT_EQ(w.lblTotal->text(), QStringLiteral("Total de registros cadastrados: 4"));

    w.StringGrid->setRow(3);
    w.StringGridClick();
    EXPECT_EQ(w.edtData->text(), QStringLiteral("01/03/2025"));
    EXPECT_EQ(w.edtHora->text(), QStringLiteral("09:00:00"));
    EXPECT_EQ(w.edtUsuario->text(), QStringLiteral("ana"));
    EXPECT_EQ(w.edtTabela->text(), QStringLiteral("Marcas"));
    EXPECT_EQ(w.edtCampo->text(), QStringLiteral("nome"));
    EXPECT_EQ(w.edtOperacao->text(), QStringLiteral("Alteração"));
    EXPECT_EQ(w.edtCodRef->text(), QStringLiteral("0000012"));
    EXPECT_EQ(w.mmoDePara->toPlainText(), QStringLiteral("De: a p/ b"));
    EXPECT_EQ(w.mmoComplemento->toPlainText(), QStringLiteral("marca 12"));

    // a search that finds nothing also empties the detail
    w.dtpInicio->setDate(QDate(2025, 3, 1));
    w.dtpFinal->setDate(QDate(2025, 3, 1));
    w.btnBuscaClick();
    EXPECT_EQ(coluna(*w.StringGrid, 5), (QStringList{"sigla", "nome"}));
    w.dtpInicio->setDate(QDate(2025, 3, 3));
    w.dtpFinal->setDate(QDate(2025, 3, 9));
    w.StringGrid->setRow(1);
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros de logs para esta pesquisa."});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Log de alterações"));
    EXPECT_TRUE(w.edtCodRef->text().isEmpty());
    EXPECT_TRUE(w.mmoDePara->toPlainText().isEmpty());
}

TEST_F(LogsJanelas, AFailedSearchIsShownAndLogged)
{
    TfrmLogs w(raiz(), meios(), logs::Log::Alteracoes);
    testsupport::mostra(w);
    exec(QStringLiteral("ALTER TABLE log_alteracoes RENAME TO log_alteracoes_fora"));
    w.btnBuscaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Acesso ao Banco de Dados"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT chamada FROM erros")),
              QStringLiteral("Erro Select frm_LogAlteracoes, Log alterações"));
    EXPECT_FALSE(dm.FDConnection1.connected());

    // the opening list says it could not read, and logs nothing
    dialogs.clear();
    w.preencheTabelaNoGrid();
    EXPECT_EQ(dialogs.messages(), QStringList{"Sem Conexão com Banco de Dados"});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Conexão com Banco"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("1"));
}
// As the menu opens the two logs for a limited user: the detail locked and empty until a row is clicked (the texts
// readable), Delete refusing and emptying it again, New and Alter never on; a second opening starts the same.
class LogsPeloMenu : public testsupport::Limitado
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        core::registraJanelas();
        exec(QStringLiteral("INSERT INTO erros (data_erro, id_usuario, hora_erro, chamada, erro) VALUES ('250301', 0, "
                            "'10:00:00', 'Rotina', 'falhou')"));
        exec(QStringLiteral("INSERT INTO log_alteracoes (dat_alt, hora, tabela, usuario, de_para, campo, operacao, "
                            "codigo, complemento) VALUES ('250301', '09:00:00', 'Marcas', 'ana', 'De: a p/ b', 'nome', "
                            "'A', '0000012', 'marca 12')"));
    }
    static QString textos(std::initializer_list<const QLineEdit *> es)
    {
        QStringList t;
        for (const QLineEdit *e : es)
            t << e->text();
        return t.join(u'|');
    }
    template <class T> T *abre(const QString &classe, const QString &nome)
    {
        entraLimitado({QStringLiteral("01")}, {classe, nome});
        auto *w = abrePeloMenu<T>(classe);
        if (w)
        {
            w->resize(1366, 768);
            testsupport::fotografa(w, classe);
        }
        return w;
    }
};

TEST_F(LogsPeloMenu, TheDetailIsLockedAndEmptiedAtRest)
{
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto *e = abre<TfrmLogs>(QStringLiteral("TfrmLogErros"), QStringLiteral("frmLogErros"));
        ASSERT_NE(e, nullptr);
        const auto estadoE = [e]
        {
            return testsupport::ativos({e->edtId, e->edtData, e->edtUsuario, e->edtHora, e->mmoChamada, e->mmoErro,
                                        e->StringGrid, e->btnNovo, e->btnEditar, e->btnDeletar});
        };
        const QString repousoE = QStringLiteral("----EEE--E");
        EXPECT_EQ(estadoE(), repousoE);
        EXPECT_EQ(textos({e->edtId, e->edtData, e->edtUsuario, e->edtHora}), "|||");
        e->StringGrid->setRow(1);
        e->StringGridClick();
        EXPECT_EQ(textos({e->edtData, e->edtHora}), "01/03/2025|10:00:00");
        EXPECT_EQ(e->mmoErro->toPlainText(), QStringLiteral("falhou"));
        dialogs.clear();
        e->btnDeletar->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Não permitido, por enquanto, a exclusão de registros desta tabela."});
        EXPECT_EQ(estadoE(), repousoE);
        EXPECT_EQ(textos({e->edtId, e->edtData, e->edtUsuario, e->edtHora}), "|||");
        // the error's own texts stay until another row is clicked
        EXPECT_EQ(e->mmoErro->toPlainText(), QStringLiteral("falhou"));
        e->close();

        auto *a = abre<TfrmLogs>(QStringLiteral("TfrmLogAlteracoes"), QStringLiteral("frmLogAlteracoes"));
        ASSERT_NE(a, nullptr);
        const auto estadoA = [a]
        {
            return testsupport::ativos({a->edtId, a->edtData, a->edtUsuario, a->edtHora, a->edtTabela, a->edtCampo,
                                        a->edtOperacao, a->edtCodRef, a->mmoDePara, a->mmoComplemento, a->StringGrid,
                                        a->btnNovo, a->btnEditar, a->btnDeletar});
        };
        const QString repousoA = QStringLiteral("--------EEE--E");
        EXPECT_EQ(estadoA(), repousoA);
        a->StringGrid->setRow(1);
        a->StringGridClick();
        EXPECT_EQ(textos({a->edtTabela, a->edtCampo, a->edtCodRef}), "Marcas|nome|0000012");
        EXPECT_EQ(a->mmoDePara->toPlainText(), QStringLiteral("De: a p/ b"));
        dialogs.clear();
        a->btnDeletar->click();
        EXPECT_EQ(estadoA(), repousoA);
        EXPECT_EQ(textos({a->edtId, a->edtData, a->edtUsuario, a->edtHora, a->edtTabela, a->edtCampo,
                          a->edtOperacao, a->edtCodRef}),
                  "|||||||");
        EXPECT_EQ(a->mmoDePara->toPlainText() + a->mmoComplemento->toPlainText(), QString());
        a->close();
        QApplication::processEvents();
    }
}
// Opened again while open, each log comes forward instead of a second window.
TEST_F(LogsPeloMenu, ASecondOpeningRaisesTheFirst)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmLogErros"), QStringLiteral("frmLogErros"),
                                          QStringLiteral("TfrmLogAlteracoes"), QStringLiteral("frmLogAlteracoes")});
    for (const QString &j : {QStringLiteral("TfrmLogErros"), QStringLiteral("TfrmLogAlteracoes")})
    {
        SCOPED_TRACE(j.toStdString());
        QWidget *w = abrePeloMenu(j);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(abrePeloMenu(j), w);
        EXPECT_EQ(forms::findOpenWindow(j), w);
    }
}
} // namespace
