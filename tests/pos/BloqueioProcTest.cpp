/*
 * Tests how BloqueioProc keeps two runs of a procedure apart by means of a row in tab_proc,
 * against a real PostgreSQL database. A row whose data_ini is 000000 is released; another date,
 * written yymmdd, marks it as held. Inicia reads the row, then inserts it or takes it over, and
 * Libera puts the zeros back. Whether a held row may be taken depends on its date, on the minutes
 * since hora_ini and, for the end of day, on a session lock. The clock is fixed and the dialogs
 * are recorded, so each rule can be checked to the minute.
 */
#include "pos/bloqueio/BloqueioProc.h"

#include "platform/db/DbConnection.h"
#include "support/Logado.h"

#include <gtest/gtest.h>

using pos::BloqueioProc;
using pos::Procedimento;

namespace
{
// The fixed today of every test here. The yymmdd constants and the literal dates in the tables
// below are written to match it, so they must change together.
const QDate Hoje(2026, 12, 14);

class Bloqueio : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        // A different user from the one linha() writes, so the row tells whether this run took it
        // or left it alone.
        sessao().idUsuario = 7;
        sessao().nomeUsuario = QStringLiteral("MARIA");
    }
    // The optional module gives the object a connection of its own, which makes it act as a second
    // workstation.
    BloqueioProc bloqueio(Procedimento p, const QString &agora, TDataModulo1 *modulo = nullptr)
    {
        BloqueioProc b(p, QStringLiteral("03"), nullptr, janelas::meiosDe(modulo ? *modulo : dm, nullptr));
        const QDateTime quando(Hoje, QTime::fromString(agora, QStringLiteral("hh:mm")));
        // The time is captured by value because the lambda outlives this function along with the
        // returned object.
        b.agora = [quando] { return quando; };
        return b;
    }
    // Writes a row as another user's run would leave it. Its description 'x' is none of the
    // procedures' own, which later tells a row taken over from a row newly inserted.
    void linha(const QString &chave, const QString &hora, const QString &data)
    {
        exec("INSERT INTO tab_proc (cod_proc, desc_proc, hora_ini, data_ini, id_usu, nome_usu) VALUES ('" + chave +
             "', 'x', '" + hora + "', '" + data + "', 3, 'JOAO')");
    }
    // Joins the columns so that one comparison covers the whole row. A NULL in one of them would
    // make the whole result NULL.
    QString estado(const QString &chave)
    {
        return scalar("SELECT hora_ini || '|' || data_ini || '|' || id_usu || '|' || nome_usu || '|' || desc_proc "
                      "FROM tab_proc WHERE cod_proc = '" +
                      chave + "'");
    }
    QStringList vistos()
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.title + ": " + s.text;
        return out;
    }
};

struct Caso
{
    Procedimento proc;
    const char *data;  // data_ini of the row; nullptr: no row
    const char *hora;  // hora_ini
    const char *agora; // the workstation's clock "hh:mm"
    // What Inicia must return. It is independent of the warning: a hold past its time limit is
    // taken over, yet the user is still warned.
    bool inicia;
    const char *aviso; // title of the warning, or nullptr
};

const QString Ontem = QStringLiteral("261213");
const QString HojeInv = QStringLiteral("261214");
const QString Amanha = QStringLiteral("261215");

TEST_F(Bloqueio, StartRulesOnAFixedClock)
{
    // A row held today blocks for 18 minutes for Carga, 25 for Recepcao and 30 for FimDia; one
    // minute more and it is taken over with a warning. A row dated tomorrow still blocks Recepcao
    // but not Carga. In the last case 23:50 to 00:10 is not counted as 20 minutes across midnight,
    // which would exceed Carga's 18 and let it start: the clock is simply earlier than the row, so
    // the start is refused.
    const Caso casos[] = {
        {Procedimento::Recepcao, nullptr, "", "10:00", true, nullptr},
        {Procedimento::Carga, "000000", "10:00:00", "10:05", true, nullptr},
        {Procedimento::FimDia, "000000", "10:04:59", "10:05", true, nullptr},
        {Procedimento::Recepcao, "261213", "10:00:00", "10:01", true, nullptr},
        {Procedimento::Carga, "261213", "10:00:00", "10:01", true, nullptr},
        {Procedimento::Carga, "261214", "10:00:00", "10:18", false, "Recepção de Vendas"},
        {Procedimento::Carga, "261214", "10:00:59", "10:19", true, "Recepção de Vendas"},
        {Procedimento::Recepcao, "261214", "10:00:00", "10:25", false, "Recepção de Vendas"},
        {Procedimento::Recepcao, "261214", "10:00:00", "10:26", true, "Recepção de Vendas"},
        {Procedimento::FimDia, "261214", "10:00:00", "10:30", false, "Fim de Dia"},
        {Procedimento::FimDia, "261214", "10:00:00", "10:31", true, "Fim de Dia"},
        {Procedimento::Carga, "261215", "10:00:00", "10:01", true, nullptr},
        {Procedimento::Recepcao, "261215", "10:00:00", "10:25", false, "Recepção de Vendas"},
        {Procedimento::Recepcao, "261215", "10:00:00", "10:26", true, "Recepção de Vendas"},
        {Procedimento::FimDia, "261215", "10:00:00", "10:31", true, "Fim de Dia"},
        {Procedimento::Recepcao, "261214", "11:00:00", "10:00", false, "Recepção de Vendas"},
        {Procedimento::Carga, "261214", "23:50:00", "00:10", false, "Recepção de Vendas"},
    };
    int n = 0;
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(testing::Message() << "case " << n++);
        exec("DELETE FROM tab_proc");
        dialogs.clear();
        BloqueioProc b = bloqueio(c.proc, c.agora);
        if (c.data)
            linha(b.chave(), c.hora, c.data);
        // the end of day's row of a run that is alive: its workstation holds the lock of its session
        db::DbConnection viva;
        if (c.proc == Procedimento::FimDia && c.aviso)
        {
            viva.setParams(database->params());
            viva.open();
            // An advisory lock belongs to its database session, so viva has to stay open until
            // Inicia has run. The second key is the hash of the row's own key.
            viva.execScript("SELECT pg_advisory_lock(hashtext('tab_proc'), hashtext('03Fim_Dia'))");
        }
        EXPECT_EQ(b.Inicia(), c.inicia);
        QStringList esperado;
        if (c.aviso)
            esperado << QString::fromUtf8(c.aviso) + ": CUIDADO: Procedimento sendo efetuado por JOAO Início em " +
                            c.hora;
        EXPECT_EQ(vistos(), esperado);
        // A takeover keeps the description already in the row; a newly inserted row gets the
        // procedure's own text.
        const QString desc = c.data                          ? QStringLiteral("x")
                             : c.proc == Procedimento::Carga ? QStringLiteral("Carga de PLU,Promoções,Balança,etc")
                                                             : QStringLiteral("Recebe Vendas,Promoções,etc");
        // A start writes the fixed time, today's date and this user. A refusal must leave the
        // other user's row exactly as it was.
        if (c.inicia)
            EXPECT_EQ(estado(b.chave()), QString::fromUtf8(c.agora) + ":00|261214|7|MARIA|" + desc);
        else
            EXPECT_EQ(estado(b.chave()), QString::fromUtf8(c.hora) + "|" + c.data + "|3|JOAO|x");
    }
}

// An end of day killed midway left its row marked; its session, and the lock it held, ended with it: the next
// run takes the row over at once, with no warning.
TEST_F(Bloqueio, AnEndOfDayKilledMidwayHoldsNothing)
{
    for (const QString &data : {HojeInv, Amanha})
    {
        SCOPED_TRACE(data.toStdString());
        exec("DELETE FROM tab_proc");
        dialogs.clear();
        linha("03Fim_Dia", "10:00:00", data);
        // Five minutes after the start in the row, well within the 30 that block an end of day in
        // the table above. The one difference is that no session holds the lock, and that alone
        // lets this run start.
        BloqueioProc b = bloqueio(Procedimento::FimDia, "10:05");
        EXPECT_TRUE(b.Inicia());
        EXPECT_TRUE(dialogs.shown().isEmpty());
        EXPECT_EQ(estado("03Fim_Dia"), "10:05:00|261214|7|MARIA|x");
        EXPECT_TRUE(b.Libera());
    }
}

TEST_F(Bloqueio, KeysAndReleaseOfEachProcedure)
{
    EXPECT_EQ(bloqueio(Procedimento::Carga, "10:00").chave(), "03Carga_PLU");
    EXPECT_EQ(bloqueio(Procedimento::Recepcao, "10:00").chave(), "03Recebe_PDV");
    EXPECT_EQ(bloqueio(Procedimento::FimDia, "10:00").chave(), "03Fim_Dia");

    BloqueioProc b = bloqueio(Procedimento::Recepcao, "09:30");
    ASSERT_TRUE(b.Inicia());
    EXPECT_TRUE(b.Libera());
    // Releasing clears just the date; the time and the user of the last run stay in the row.
    EXPECT_EQ(estado("03Recebe_PDV"), "09:30:00|000000|7|MARIA|Recebe Vendas,Promoções,etc");
    // operations that are not the procedure's run nothing
    BloqueioProc carga = bloqueio(Procedimento::Carga, "09:30");
    // A statement that would empty the table, so the count of 1 below proves that an unknown
    // operation name never reached the database.
    carga.pSql = QStringLiteral("DELETE FROM tab_proc");
    EXPECT_FALSE(carga.GravaProc(QStringLiteral("Zera")));
    EXPECT_EQ(scalar("SELECT count(*) FROM tab_proc"), "1");
}

TEST_F(Bloqueio, EndOfDayNeedsAReleasedReceptionRow)
{
    BloqueioProc fim = bloqueio(Procedimento::FimDia, "10:00");
    // A missing reception row counts as not released: the end of day needs a row that is there and
    // has a zero date.
    EXPECT_FALSE(fim.RecepcaoLiberada());
    EXPECT_EQ(vistos(), (QStringList{"Bloqueio de Procedimento: Não Foi Possível Iniciar Procedimento",
                                     "Bloqueio de Procedimento: Tente Novamente em 10 segundos"}));

    dialogs.clear();
    linha("03Recebe_PDV", "08:00:00", Ontem); // held since yesterday: no minute rule here
    EXPECT_FALSE(fim.RecepcaoLiberada());
    EXPECT_EQ(vistos(),
              (QStringList{"Recepção de Vendas: CUIDADO: Procedimento sendo efetuado por JOAO Início em 08:00:00",
                           "ERP Velquor: Para Evitar Conflito, aguarde o término da Repecção, por gentileza"}));

    // a reception takes the stale row over and releases it: the way is clear
    dialogs.clear();
    BloqueioProc recepcao = bloqueio(Procedimento::Recepcao, "10:00");
    ASSERT_TRUE(recepcao.Inicia());
    ASSERT_TRUE(recepcao.Libera());
    EXPECT_TRUE(fim.RecepcaoLiberada());
    EXPECT_TRUE(dialogs.shown().isEmpty());
    // Asking about the reception does not create or mark the end of day's own row.
    EXPECT_EQ(scalar("SELECT count(*) FROM tab_proc WHERE cod_proc = '03Fim_Dia'"), "0");
}

TEST_F(Bloqueio, OfTwoWorkstationsRacingExactlyOneStarts)
{
    TDataModulo1 outro(sessao(), configuracao());
    useServer(outro, database->params());
    outro.failureDelayMs = 0;
    // The steps of Inicia are called one by one here, because the race lies between one
    // workstation's read and its write, and Inicia run whole would not let the other step in
    // between.
    BloqueioProc a = bloqueio(Procedimento::FimDia, "10:00");
    BloqueioProc b = bloqueio(Procedimento::FimDia, "10:00", &outro);

    // both find no row
    EXPECT_FALSE(a.le(a.chave()));
    EXPECT_FALSE(b.le(b.chave()));
    EXPECT_TRUE(a.insere());
    // The row inserted by the first workstation is there by now, so the second insert fails even
    // though its own read found nothing.
    EXPECT_FALSE(b.insere());
    ASSERT_TRUE(a.Libera());

    // both read the released row
    const auto la = a.le(a.chave());
    const auto lb = b.le(b.chave());
    ASSERT_TRUE(la && lb);
    // toma is given the row as it was read. The first take changes that row, so the second one
    // comes with an outdated reading and must fail. This time the other workstation goes first, so
    // the win does not depend on who held the row before.
    EXPECT_TRUE(b.toma(*lb));
    EXPECT_FALSE(a.toma(*la));
    EXPECT_EQ(scalar("SELECT count(*) FROM tab_proc"), "1");

    outro.FDConnection1.close();
}

TEST_F(Bloqueio, FailedTakeMessagesPerProcedure)
{
    // a row that cannot be written: the take fails
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'bloqueado'; END $$;"
         "CREATE TRIGGER recusa BEFORE UPDATE OR INSERT ON tab_proc FOR EACH ROW EXECUTE FUNCTION recusa()");
    struct Esperado
    {
        Procedimento proc;
        const char *data;
        QStringList vistos;
    };
    // The refused write is reported with this text before the procedure's own messages, in every
    // case below.
    const QString sem = QStringLiteral("Conexão com Banco: Sem Conexão com Banco de Dados");
    // The titles depend on the path as well as on the procedure: Recepcao uses one title when
    // inserting a missing row fails and another when taking over an existing row fails. The
    // comparison covers both order and titles.
    const Esperado casos[] = {
        {Procedimento::Carga,
         nullptr,
         {sem, "ERP Velquor: Não Foi Possível Iniciar Procedimento",
          "Bloqueio de Procedimento: Tente Novamente em 10 segundos"}},
        {Procedimento::Recepcao,
         nullptr,
         {sem, "ERP Velquor: Não Foi Possível Iniciar Procedimento", "ERP Velquor: Tente Novamente em 10 segundos"}},
        {Procedimento::Recepcao,
         "000000",
         {sem, "Bloqueio de Procedimento: Não Foi Possível Iniciar Procedimento",
          "Bloqueio de Procedimento: Tente Novamente em 10 segundos"}},
        {Procedimento::FimDia,
         "261213",
         {sem, "Bloqueio de Procedimento: Não Foi Possível Iniciar Procedimento",
          "Bloqueio de Procedimento: Tente Novamente em 10 segundos"}},
    };
    for (const Esperado &c : casos)
    {
        // The trigger is still enabled from its creation or from the previous case, and it would
        // also reject the insert made by linha(), so it is off while the row is prepared and on
        // again just before Inicia.
        exec("ALTER TABLE tab_proc DISABLE TRIGGER recusa; DELETE FROM tab_proc");
        BloqueioProc b = bloqueio(c.proc, "10:00");
        if (c.data)
            linha(b.chave(), "09:00:00", c.data);
        exec("ALTER TABLE tab_proc ENABLE TRIGGER recusa");
        dialogs.clear();
        EXPECT_FALSE(b.Inicia());
        EXPECT_EQ(vistos(), c.vistos);
    }
}
} // namespace
