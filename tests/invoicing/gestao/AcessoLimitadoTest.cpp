// The NF-e management windows for a user of store 02 alone whose profile holds only the window's own entry,
// opened from the main menu: the read-only protocol query and service status ask about any store; the series and
// number fix writes only a store of the user's.

#include "EventoTeste.h"
#include "invoicing/gestao/Registro.h"
#include "invoicing/gestao/eventos/frm_NFeCarta.h"
#include "invoicing/gestao/eventos/frm_NFeConsulta.h"
#include "invoicing/gestao/eventos/frm_TestaStatus.h"
#include "invoicing/gestao/series/frm_FixaNFe.h"
#include "platform/report/Report.h"
#include "support/Limitado.h"
#include "support/PortaMuda.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <type_traits>

namespace
{
// Logs in a user limited to given stores and window entries, opens each management window from the
// main menu and presses its buttons against a scripted tax authority. The fixture registers the
// windows and adds store 2, so that one store can be the user's and the other not. Answers from
// the authority and from dialogs are queued before the click that consumes them. What the window
// did is then read from three places: the recorded messages, the requests the authority received
// and the database rows.
class AcessoGestao : public testsupport::ComLimitado<EventoTeste>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        nfe::gestao::registraJanelas();
        exec(QStringLiteral("INSERT INTO lojas (id_loja, cnpj, fantasia, serie_atual) VALUES (2, '44555668000170', "
                            "'LOJA 02', '001')"));
    }
    // Logs in with this window's entry as the only permission, then empties the recorded messages,
    // so a later textos() holds only what came after the login. The result can be null, so callers
    // assert it before use.
    template <class T> T *abre(const QString &classe, const QStringList &lojas = {QStringLiteral("02")})
    {
        entraLimitado(lojas, {classe});
        dialogs.clear();
        T *w = abrePeloMenu<T>(classe);
        // The branch is discarded at compile time for TfrmFixaNFe, so that type needs no DOVaNFe1.
        // The other windows get the test CA before any request goes out.
        if constexpr (!std::is_same_v<T, TfrmFixaNFe>)
            if (w)
                w->DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
        return w;
    }
};

TEST_F(AcessoGestao, QueryAndStatusAskAboutAStoreOfAnother)
{
    // The key goes in twice, in the answer and in its protocol. The protocol number in infProt is
    // the one the window must show.
    sefaz->roteirizar(corpo(
        QStringLiteral("<retConsSitNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP</verAplic><cStat>100"
                       "</cStat><xMotivo>Autorizado o uso da NF-e</xMotivo><cUF>35</cUF><dhRecbto>"
                       "2026-12-14T11:00:00-03:00</dhRecbto><chNFe>%2</chNFe><protNFe versao=\"4.00\"><infProt>"
                       "<tpAmb>2</tpAmb><verAplic>SP</verAplic><chNFe>%2</chNFe><dhRecbto>2026-12-14T10:00:00-03:00"
                       "</dhRecbto><nProt>135260000054321</nProt><digVal>AAAA</digVal><cStat>100</cStat><xMotivo>"
                       "Autorizado o uso da NF-e</xMotivo></infProt></protNFe></retConsSitNFe>")
            .arg(Ns, chave)));
    auto *consulta = abre<TfrmNFeConsulta>(QStringLiteral("TfrmNFeConsulta"));
    ASSERT_NE(consulta, nullptr);
    // Store 01 is outside the user's list, which holds 02 alone, and the query must still go
    // through.
    consulta->cb_Loja->setCurrentIndex(item(consulta->cb_Loja, QStringLiteral("01")));
    consulta->edt_Nota->setText(QStringLiteral("000000123"));
    consulta->edt_Serie->setText(QStringLiteral("001"));
    consulta->Btc1Click();
    EXPECT_EQ(textos(), QStringList{"Velquor | Autorizado o uso da NF-e"});
    EXPECT_EQ(consulta->edt_Protocolo->text(), QStringLiteral("135260000054321"));
    dialogs.clear();
    EXPECT_EQ(consulta->edt_Chave->text(), chave);

    exec(QStringLiteral("UPDATE lojas SET serie = '0123456789ABCDEF' WHERE id_loja = 1"));
    auto *status = abre<TfrmTestaStatus>(QStringLiteral("TfrmTestaStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->edt_Fantasia->text(), QStringLiteral("LOJA 01"));
    status->Btc1Click();
    EXPECT_EQ(textos(), QStringList{"Velquor | Servico em Operacao"});
    // The requests are not cleared between the windows: one from the query plus one from the
    // status.
    EXPECT_EQ(sefaz->pedidos().size(), 2);
}

// The letter's text box keeps the 300 characters its row keeps, however the text comes: the letter the authority
// accepts is the one recorded.
TEST_F(AcessoGestao, TheLetterStopsAtThreeHundredAndTheLetterSentIsRecorded)
{
    auto *w = abre<TfrmNFeCarta>(QStringLiteral("TfrmNFeCarta"), {QStringLiteral("01")});
    ASSERT_NE(w, nullptr);
    w->DOVaNFeDANFEFR1.MostraPreview = false;
    // With the preview off, the printed letter goes to a PDF in the test's own folder.
    w->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = home() + QStringLiteral("/carta.pdf");
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110110"), 2, QStringLiteral("135"),
                                   QStringLiteral("Evento registrado e vinculado a NF-e")));
    w->cb_Loja->setCurrentIndex(item(w->cb_Loja, QStringLiteral("01")));
    w->edt_Nota->setText(QStringLiteral("000000123"));
    w->edt_Serie->setText(QStringLiteral("001"));
    // 299 + 2 makes 301 characters, one over the limit. The first 300 end in X, so a cut at the
    // wrong place would show.
    const QString texto = QString(299, u'c') + QStringLiteral("XY");
    // set longer, it stays whole and is refused before anything is sent
    w->mm_Texto->setPlainText(texto);
    EXPECT_EQ(w->mm_Texto->toPlainText(), texto);
    dialogs.clear();
    w->Btc1Click();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Máximo de 300 Caracteres p/ Carta de Correção"));
    EXPECT_TRUE(sefaz->pedidos().isEmpty());
    w->mm_Texto->setPlainText(texto.left(300));
    // setPlainText leaves the cursor at the start. Moved to the end, the typed Z would be
    // character 301, and the full box must drop it.
    w->mm_Texto->moveCursor(QTextCursor::End);
    QTest::keyClicks(w->mm_Texto, "Z");
    EXPECT_EQ(w->mm_Texto->toPlainText(), texto.left(300));
    dialogs.clear();
    w->Btc1Click();
    // An assert, because last() below needs a list that is not empty.
    ASSERT_EQ(sefaz->pedidos().size(), 1);
    EXPECT_TRUE(sefaz->pedidos().last().corpo.contains(QStringLiteral("<xCorrecao>") + texto.left(300) +
                                                       QStringLiteral("</xCorrecao>")));
    EXPECT_EQ(textos().last(), QStringLiteral("Carta de Correção | Pressione ENTER p/Encerrar"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT carta FROM carta_correcao")), texto.left(300));
}

TEST_F(AcessoGestao, TheSeriesFixWritesOnlyAStoreOfTheUser)
{
    auto *w = abre<TfrmFixaNFe>(QStringLiteral("TfrmFixaNFe"));
    ASSERT_NE(w, nullptr);
    // Both stores are listed although the user holds only 02: row 0 is store 01, row 1 store 02.
    // The refusal comes at the click, not from the list.
    ASSERT_EQ(w->lstLoja->count(), 2);
    w->edtSerie->setText(QStringLiteral("2"));
    w->edtNota->setText(QStringLiteral("10"));
    w->lstLoja->setCurrentRow(0);
    w->Btc1Click();
    // One message only: the refusal comes before the confirmation question.
    EXPECT_EQ(textos(), QStringList{"Seleção de Loja | Usuário sem Permissão para Acessar a Loja 01"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(id_loja || ':' || serie_atual, ',' ORDER BY id_loja) "
                                    "FROM lojas")),
              QStringLiteral("1:001,2:001"));

    dialogs.clear();
    w->lstLoja->setCurrentRow(1);
    // Queued before the click, since the question is asked and answered inside it.
    dialogs.answerYes();
    w->Btc1Click();
    EXPECT_EQ(textos(), (QStringList{"Confirmação | Deseja Atualizar o Emissor da Loja com Esses Dados ?",
                                     "ERP Velquor | Dados Atualizados"}));
    // The id is store, series and number padded with zeros: 02, then 2 as 002, then 10 as
    // 000000010. string_agg would also show a second row, so exactly one was written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(id_nfe, ',') FROM nfe_lojas WHERE id_loja = 2")),
              QStringLiteral("02002000000010"));

    // another window's entry opens none of these
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmNFeConsulta")});
    dialogs.clear();
    EXPECT_EQ(abrePeloMenu(QStringLiteral("TfrmFixaNFe")), nullptr);
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
}

// On a new database the schema folder is left blank: the schemas shipped beside the program serve. An authority
// that never answers, or a host that drops the connection requests, ends the check at its time limit with the
// no-answer texts, and the failure is logged.
TEST_F(AcessoGestao, StatusOnANewDatabaseWithNoAnswer)
{
    exec(QStringLiteral("UPDATE conf_nfe SET pathschemas = ' ', sssltype = 0, timeout = 5000"));
    // The link makes the shipped schemas appear in the folder that serves when the configured path
    // is blank.
    ASSERT_TRUE(QFile::link(QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas"), home() + QStringLiteral("/Schemas")));
    exec(QStringLiteral("UPDATE lojas SET serie = '0123456789ABCDEF' WHERE id_loja = 1"));
    testsupport::PortaMuda muda;
    ASSERT_GT(muda.porta(), 0);
    const QString tabela = home() + QStringLiteral("/DOVaNFeServicos.ini");
    const struct
    {
        const char *nome;
        std::function<void()> prepara;
        // Requests the test authority must have received: 1 when it is reached but stays silent, 0
        // when the address leads elsewhere.
        qsizetype pedidos;
    } casos[] = {
        {"an authority that never answers",
         [&]
         {
             testsefaz::RespostaSefaz calada;
             // Longer than the 5000 ms time-out and the 7500 ms bound below, so a window that
             // waited for this answer would fail.
             calada.atrasoMs = 8000;
             sefaz->roteirizar(calada);
         },
         1},
        {"a host that drops the connection requests",
         [&]
         {
             // Points the service addresses at the silent port. The file is not restored
             // afterwards, so this case has to run last. The assert below leaves only this lambda,
             // not the test.
             QString texto = QString::fromLatin1(testfiles::readBytes(tabela));
             texto.replace(QStringLiteral("127.0.0.1:%1/").arg(sefaz->porta()),
                           QStringLiteral("127.0.0.1:%1/").arg(muda.porta()));
             ASSERT_TRUE(testfiles::writeBytes(tabela, texto.toLatin1()));
         },
         0},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM erros"));
        // Comes before prepara, which queues this case's answer; the request count below is then
        // this case's alone.
        sefaz->limpar();
        c.prepara();
        auto *status = abre<TfrmTestaStatus>(QStringLiteral("TfrmTestaStatus"), {QStringLiteral("01")});
        ASSERT_NE(status, nullptr);
        QElapsedTimer relogio;
        relogio.start();
        status->Btc1Click();
        // 2500 ms of slack over the time-out, yet still below the 8000 ms delay.
        EXPECT_LT(relogio.elapsed(), 7500);
        EXPECT_EQ(textos(), (QStringList{"Conexão com Secretaria de Fazendo | Não obtivemos Resposta da Sefaz",
                                         "Envio de Solicitação Web Service | Time Out. Tente novamente, por gentileza"}));
        EXPECT_EQ(sefaz->pedidos().size(), c.pedidos);
        // The table was emptied for this case, so a second logged failure would appear after a
        // slash.
        EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada || ' | ' || erro, '/') FROM erros")),
                  QStringLiteral("Consulta Status Sefaz, Loja 01 | Connection Time Out"));
        // closed as the user closes it, so that the menu opens a new one
        QPointer<TfrmTestaStatus> aberta = status;
        status->close();
        // Runs a deletion that close() may have posted, without waiting for an event loop. The
        // QPointer is then null and the delete below does nothing; otherwise that delete frees the
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        delete aberta.data();
    }
}
} // namespace
