#include "Operacoes.h"
#include "platform/db/DbError.h"
#include "support/Corrida.h"
#include "support/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <map>
#include <thread>

// Every two operations that meet on a shared table, on two workstations at once, judged by what must stay true:
// the stock each document moved, every title paid or open with its bank movement, every received day closable,
// no number twice, nothing pointing at nothing. Each pair runs at two moments: the second workstation reads before
// the first writes and writes after it; the second starts while the first, paused right after its first write on
// the shared table, holds its locks. Each workstation's answer is stored or a refusal in Portuguese.
namespace
{
using pares::Operacao;

enum class Vez
{
    LeituraAntes, // the second reads, the first runs whole, the second writes on what it read
    Travas        // the first paused after its first row written on a shared table; the second runs meanwhile
};
const char *nomeVez(Vez v)
{
    return v == Vez::LeituraAntes ? "read before" : "during locks";
}

struct Par
{
    const Operacao *a, *b;
    QStringList comuns;
};

std::vector<Par> todosOsPares()
{
    std::vector<Par> lista;
    for (const Operacao &a : pares::operacoes())
        for (const Operacao &b : pares::operacoes())
        {
            QStringList comuns;
            for (const QString &t : a.tabelas)
                if (b.tabelas.contains(t))
                    comuns << t;
            if (!comuns.isEmpty())
                lista.push_back({&a, &b, comuns});
        }
    return lista;
}

// Pairs that still fail, with why (the mend they wait for); they run and report, but do not fail the suite.
const std::map<QString, QString> &falhasConhecidas()
{
    static const std::map<QString, QString> m = {};
    return m;
}
QString chave(const Par &p, Vez v)
{
    return QStringLiteral("%1|%2|%3")
        .arg(QLatin1String(p.a->nome), QLatin1String(p.b->nome), QLatin1String(nomeVez(v)));
}

// A refusal the user can act on: Portuguese, no server code or English server text, no "try again later" in place of
// the reason.
QString recusaRuim(const QString &texto)
{
    static const QRegularExpression ingles(
        QStringLiteral("\\b(ERROR|error|violates|duplicate key|deadlock|could not|constraint|relation|column|syntax|"
                       "null value|does not exist|permission denied|canceling statement|timeout|serialize|"
                       "CONTEXT|PL/pgSQL)\\b"));
    static const QRegularExpression sqlstate(QStringLiteral("\\b(08|22|23|25|40|42|53|55|57|P0|XX)[0-9A-Z]{3}\\b"));
    static const QStringList genericas = {
        QStringLiteral("Refaça o processo"), QStringLiteral("Problemas c/ Banco de Dados"),
        QStringLiteral("Problemas na Gravação do Banco"), QStringLiteral("tente mais tarde")};
    if (texto.trimmed().isEmpty())
        return QStringLiteral("recusa sem texto");
    if (ingles.match(texto).hasMatch() || sqlstate.match(texto).hasMatch())
        return QStringLiteral("texto do servidor: ") + texto;
    // an amount as the user reads it: two decimals
    static const QRegularExpression casas(QStringLiteral("\\d[.,]\\d{3,}(?![.\\d])"));
    if (casas.match(texto).hasMatch())
        return QStringLiteral("valor sem duas casas: ") + texto;
    for (const QString &g : genericas)
        if (texto.contains(g, Qt::CaseInsensitive))
            return QStringLiteral("falha genérica em lugar do motivo: ") + texto;
    return {};
}

class Pares : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        pares::instalaDialogos();
        s_dir = std::make_unique<QTemporaryDir>();
        const QString gravacao = s_dir->filePath(QStringLiteral("gravacao"));
        const QString de = qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/recepcao/gravacao");
        QDirIterator it(de, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
        {
            const QString origem = it.next();
            const QString destino = gravacao + u'/' + QDir(de).relativeFilePath(origem);
            QDir().mkpath(QFileInfo(destino).path());
            QFile::copy(origem, destino);
        }
        QDir().mkpath(s_dir->filePath(QStringLiteral("leitura")));
        s_modelo = std::make_unique<testdb::FreshDatabase>();
        db::DbConnection c;
        c.setParams(s_modelo->params());
        c.open();
        pares::preparaBase(c, gravacao);
        // the pause of the first workstation: while the checker holds the gate (an advisory lock, exclusive), the first
        // transaction to write a row of a table carrying the trigger waits for it, holding what it wrote
        c.execScript(QStringLiteral(
            "CREATE FUNCTION corrida_pausa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF NOT pg_try_advisory_xact_lock_shared(1681680001) AND pg_try_advisory_xact_lock(1681680002) THEN "
            "PERFORM pg_advisory_xact_lock_shared(1681680001); END IF; RETURN NULL; END $$;"));
        s_inicio = testsupport::valorDe(c, pares::ledgerEstoque());
        c.close();
    }
    static void TearDownTestSuite()
    {
        s_modelo.reset();
        s_dir.reset();
    }

    // A database of its own for one run, cloned from the prepared one.
    struct Base
    {
        explicit Base(const QStringList &pausas)
        {
            static std::atomic<int> n{0};
            nome = s_modelo->name() + QStringLiteral("_p") + QString::number(++n);
            admin().execScript(QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 OWNER %3 STRATEGY FILE_COPY")
                                   .arg(nome, s_modelo->name(), params().user));
            // nothing in a run may wait for ever: a wait past this is a failure in the server's words
            admin().execScript(QStringLiteral("ALTER DATABASE %1 SET lock_timeout = '20s'").arg(nome));
            db::DbConnection c;
            c.setParams(params());
            c.open();
            for (const QString &t : pausas)
                c.execScript(QStringLiteral("CREATE TRIGGER corrida_pausa AFTER INSERT OR UPDATE OR DELETE ON %1 "
                                            "FOR EACH ROW EXECUTE FUNCTION corrida_pausa()")
                                 .arg(t));
        }
        ~Base() { admin().execScript(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(nome)); }
        db::ConnectionParams params() const { return testdb::serverParams(nome); }
        // creating and dropping the runs' databases, as the test server's own fixture does
        static db::DbConnection &admin()
        {
            thread_local db::DbConnection c;
            if (!c.connected())
            {
                c.setParams(testdb::superuserParams(QStringLiteral("postgres")));
                c.open();
            }
            return c;
        }
        QString nome;
    };

    // Sessions of the run's database waiting on a lock.
    static int esperando(db::DbConnection &olha)
    {
        return testsupport::valorDe(olha, QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE datname = "
                                                         "current_database() AND wait_event_type = 'Lock'"))
            .toInt();
    }
    static void espera(const std::function<bool()> &pronto, int limiteMs)
    {
        for (int i = 0; i < limiteMs / 5 && !pronto(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }

    struct Resultado
    {
        pares::Resposta a, b;
        QStringList falhas;
    };

    // A workstation's run in a thread of its own: whatever escapes it is the run's failure, not the program's end.
    static pares::Resposta protegido(const Operacao &o, const db::ConnectionParams &params,
                                     const std::function<void()> &depois)
    {
        try
        {
            pares::Estacao e(params);
            return o.corre(e, depois);
        }
        catch (const std::exception &erro)
        {
            return {false, QStringLiteral("exceção: ") + QString::fromUtf8(erro.what())};
        }
    }

    // One run of the pair at one moment, and everything that must hold after it.
    static Resultado corre(const Par &p, Vez vez, bool aSozinhaGrava)
    {
        Base base(vez == Vez::Travas ? p.comuns : QStringList());
        const db::ConnectionParams params = base.params();
        db::DbConnection olha;
        olha.setParams(params);
        olha.open();
        Resultado r;
        std::atomic<bool> aFim{false}, bFim{false};
        const auto primeira = [&]
        {
            r.a = protegido(*p.a, params, [] {});
            aFim = true;
        };
        if (vez == Vez::LeituraAntes)
        {
            std::thread ta;
            std::thread tb(
                [&]
                {
                    r.b = protegido(*p.b, params,
                                    [&]
                                    {
                                        ta = std::thread(primeira);
                                        espera([&] { return aFim || esperando(olha) > 0; }, 10000);
                                    });
                    bFim = true;
                });
            tb.join();
            if (ta.joinable())
                ta.join();
        }
        else
        {
            db::DbConnection portao;
            portao.setParams(params);
            portao.open();
            testsupport::valorDe(portao, QStringLiteral("SELECT pg_advisory_lock(1681680001)::text"));
            std::thread ta(primeira);
            espera([&] { return aFim || esperando(olha) > 0; }, 10000);
            std::thread tb(
                [&]
                {
                    r.b = protegido(*p.b, params, [] {});
                    bFim = true;
                });
            espera([&] { return bFim || esperando(olha) > 1; }, 5000);
            testsupport::valorDe(portao, QStringLiteral("SELECT pg_advisory_unlock(1681680001)::text"));
            ta.join();
            tb.join();
        }
        // the first holds its locks before the second starts: nothing the second does may make it fail
        if (vez == Vez::Travas && aSozinhaGrava && !r.a.ok)
            r.falhas << QStringLiteral("a primeira, que sozinha grava, foi recusada: ") + r.a.texto;
        for (const auto *resp : {&r.a, &r.b})
            if (resp->texto.startsWith(QStringLiteral("exceção: ")))
                r.falhas << resp->texto;
            else if (!resp->ok)
                if (const QString ruim = recusaRuim(resp->texto); !ruim.isEmpty())
                    r.falhas << ruim;
        confere(olha, r.falhas);
        if (p.comuns.contains(QStringLiteral("vendas")))
        {
            r.falhas << pares::fechaDiasAbertos(params);
            confere(olha, r.falhas);
        }
        return r;
    }

    static void confere(db::DbConnection &c, QStringList &falhas)
    {
        c.execScript(QStringLiteral("SELECT set_config('corrida.inicio', '%1', false)").arg(s_inicio));
        for (const pares::Invariante &i : pares::invariantes())
        {
            db::DbQuery q(&c);
            q.Open(i.consulta);
            for (; !q.Eof(); q.Next())
                falhas << QStringLiteral("%1: %2").arg(QLatin1String(i.nome), q.Fields(0).AsString());
        }
    }

    static inline std::unique_ptr<QTemporaryDir> s_dir;
    static inline std::unique_ptr<testdb::FreshDatabase> s_modelo;
    static inline QString s_inicio;
};

// Each operation alone on the base: what it answers, and every invariant after it.
std::map<QString, bool> s_sozinha;

TEST_F(Pares, EachOperationAlone)
{
    for (const Operacao &o : pares::operacoes())
    {
        SCOPED_TRACE(o.nome);
        Base base({});
        db::DbConnection olha;
        olha.setParams(base.params());
        olha.open();
        pares::Resposta r;
        {
            pares::Estacao e(base.params());
            r = o.corre(e, [] {});
        }
        s_sozinha[QString::fromLatin1(o.nome)] = r.ok;
        QStringList falhas;
        if (!r.ok)
            if (const QString ruim = recusaRuim(r.texto); !ruim.isEmpty())
                falhas << ruim;
        confere(olha, falhas);
        if (o.tabelas.contains(QStringLiteral("vendas")))
        {
            falhas << pares::fechaDiasAbertos(base.params());
            confere(olha, falhas);
        }
        EXPECT_TRUE(falhas.isEmpty()) << falhas.join(u'\n').toStdString();
        if (qEnvironmentVariableIsSet("VELQUOR_PARES_VERBOSO"))
            std::printf("%s: %s %s\n", o.nome, r.ok ? "stored" : "refused", qPrintable(r.texto.simplified().left(160)));
    }
}

// Three runs at once, each on a database of its own: the suite's time stays within a minute or two.
constexpr int Trabalhadores = 3;

TEST_F(Pares, EveryPairAtBothMoments)
{
    struct Corrida
    {
        Par par;
        Vez vez;
        Resultado r;
    };
    std::vector<Corrida> corridas;
    for (const Par &p : todosOsPares())
        for (const Vez vez : {Vez::LeituraAntes, Vez::Travas})
            corridas.push_back({p, vez, {}});
    const auto inicio = std::chrono::steady_clock::now();
    std::atomic<std::size_t> proxima{0};
    std::vector<std::thread> trabalhadores;
    for (int t = 0; t < Trabalhadores; ++t)
        trabalhadores.emplace_back(
            [&]
            {
                for (std::size_t k; (k = proxima++) < corridas.size();)
                {
                    Corrida &c = corridas[k];
                    const auto aSozinha = s_sozinha.find(QString::fromLatin1(c.par.a->nome));
                    try
                    {
                        c.r = corre(c.par, c.vez, aSozinha != s_sozinha.end() && aSozinha->second);
                    }
                    catch (const std::exception &e)
                    {
                        c.r.falhas << QStringLiteral("a corrida falhou: ") + QString::fromUtf8(e.what());
                    }
                }
            });
    for (std::thread &t : trabalhadores)
        t.join();
    int conhecidas = 0;
    for (const Corrida &c : corridas)
    {
        const QString k = chave(c.par, c.vez);
        SCOPED_TRACE(k.toStdString());
        if (qEnvironmentVariableIsSet("VELQUOR_PARES_VERBOSO"))
            std::printf("%s\n  1st %s: %s\n  2nd %s: %s\n", qPrintable(k), c.r.a.ok ? "stored" : "refused",
                        qPrintable(c.r.a.texto.simplified().left(160)), c.r.b.ok ? "stored" : "refused",
                        qPrintable(c.r.b.texto.simplified().left(160)));
        const auto conhecida = falhasConhecidas().find(k);
        if (conhecida != falhasConhecidas().end())
        {
            ++conhecidas;
            if (c.r.falhas.isEmpty())
                std::printf("known failure %s passes now: take it out of the list\n", qPrintable(k));
            else
                std::printf("known failure %s (%s):\n  %s\n", qPrintable(k), qPrintable(conhecida->second),
                            qPrintable(c.r.falhas.join(QStringLiteral("\n  "))));
            continue;
        }
        EXPECT_TRUE(c.r.falhas.isEmpty())
            << "1st: " << c.r.a.texto.toStdString() << "\n2nd: " << c.r.b.texto.toStdString() << "\n"
            << c.r.falhas.join(u'\n').toStdString();
    }
    const auto s = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - inicio);
    std::printf("%zu runs (%zu pairs x 2 moments), %d known failures, %lld s\n", corridas.size(), todosOsPares().size(),
                conhecidas, static_cast<long long>(s.count()));
}

// The invariants a pair's shared tables bear on (every run checks all of them).
QStringList invariantesDe(const QStringList &tabelas)
{
    QStringList n;
    const auto tem = [&](std::initializer_list<const char *> ts)
    {
        for (const char *t : ts)
            if (tabelas.contains(QLatin1String(t)))
                return true;
        return false;
    };
    if (tem({"prodext", "vendas"}))
        n << QStringLiteral("stock");
    if (tem({"parcelas", "bco_extrato", "extrato_ofx"}))
        n << QStringLiteral("money");
    if (tem({"vendas", "logfimdia"}))
        n << QStringLiteral("days");
    if (tem({"parcelas", "nota"}))
        n << QStringLiteral("numbering");
    n << QStringLiteral("references");
    return n;
}

const QString Inicio = QStringLiteral("<!-- BEGIN pairs: generated by test_corridas_pares, do not edit by hand -->");
const QString Fim = QStringLiteral("<!-- END pairs -->");

// The section of docs/database.md, from the checker's own tables.
QString documento()
{
    QString md = Inicio + u'\n';
    md +=
        QStringLiteral(
            "The checker `tests/corridas/pares` runs every two operations below that share a table, in both orders, "
            "each on a workstation of its own (its own data module and connection) on a database of its own, at two "
            "moments:\n\n"
            "- **read before**: the second reads what its window shows, the first then runs whole and commits, and the "
            "second writes on what it read;\n"
            "- **during locks**: the first is paused right after its first row written on a shared table, holding its "
            "locks, while the second runs; then the first goes on.\n\n"
            "After each run every invariant is checked; a received day still open is then closed as the end-of-day "
            "window does, and the invariants checked again. Each answer must be stored or a refusal in Portuguese (no "
            "server code or English server text, no amount in four decimals, no \"Refaça o processo\", \"Problemas "
            "c/ Banco de Dados\", \"Problemas na Gravação do Banco\" or \"tente mais tarde\" in place of the reason); "
            "the first, at the second moment, "
            "must store as it does alone. The base: store 01 with products 1 to 3 (4 a composite of 2 and 1), "
            "11/12/26 received and open, 10/12/26 not yet received (its terminal files), an open authorised payable of "
            "100,00, a paid one of 80,00 with its bank movement, an open receivable of 100,00, a received one of "
            "70,00, a card receivable of 10/12/26, the store's own NF-e 100 (its last number). Fixed data, no "
            "randomness; the whole runs in about %1.\n\n")
            .arg(QStringLiteral("a minute and a half, three runs at a time"));
    md += QStringLiteral("| Operation | What it runs (the window's read first) | Shared tables |\n|---|---|---|\n");
    for (const Operacao &o : pares::operacoes())
        md += QStringLiteral("| `%1` | %2 | %3 |\n")
                  .arg(QLatin1String(o.nome), QString::fromUtf8(o.descricao), o.tabelas.join(QStringLiteral(", ")));
    md += QStringLiteral("\n| Invariant | What must hold after every run |\n|---|---|\n");
    for (const pares::Invariante &i : pares::invariantes())
        md += QStringLiteral("| `%1` | %2 |\n").arg(QLatin1String(i.nome), QString::fromUtf8(i.descricao));
    md += QStringLiteral("\n| First | Second (each at both moments) | Invariants the shared tables bear on |\n"
                         "|---|---|---|\n");
    for (const Operacao &a : pares::operacoes())
    {
        QStringList segundas, comuns;
        for (const Par &p : todosOsPares())
            if (p.a == &a)
            {
                segundas << QStringLiteral("`%1`").arg(QLatin1String(p.b->nome));
                for (const QString &t : p.comuns)
                    if (!comuns.contains(t))
                        comuns << t;
            }
        md += QStringLiteral("| `%1` | %2 | %3 |\n")
                  .arg(QLatin1String(a.nome), segundas.join(QStringLiteral(", ")),
                       invariantesDe(comuns).join(QStringLiteral(", ")));
    }
    md += QStringLiteral("\n%1 pairs, %2 runs.").arg(todosOsPares().size()).arg(todosOsPares().size() * 2);
    if (falhasConhecidas().empty())
        md += QStringLiteral(" No known failure.\n");
    else
    {
        md += QStringLiteral(" Known failures (they run and are reported, but do not fail the suite):\n\n"
                             "| First, second, moment | Why |\n|---|---|\n");
        for (const auto &[k, motivo] : falhasConhecidas())
            md += QStringLiteral("| %1 | %2 |\n").arg(QString(k).replace(u'|', QStringLiteral(", ")), motivo);
    }
    md += QStringLiteral("\nRegenerate after changing the checker's tables: `VELQUOR_PARES_DOC=1 "
                         "build/tests/corridas/pares/test_corridas_pares --gtest_filter=ParesDoc.*`.\n");
    return md + Fim;
}

// docs/database.md holds the section as the checker's tables give it; VELQUOR_PARES_DOC=1 writes it there.
TEST(ParesDoc, DatabaseMdListsThePairsRun)
{
    const QString caminho = QStringLiteral(VELQUOR_SOURCE_DIR "/docs/database.md");
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QString texto = QString::fromUtf8(f.readAll());
    f.close();
    const qsizetype i = texto.indexOf(Inicio);
    const qsizetype j = texto.indexOf(Fim);
    ASSERT_TRUE(i >= 0 && j > i) << "docs/database.md lacks the generated section";
    const QString atual = texto.mid(i, j + Fim.size() - i);
    if (qEnvironmentVariable("VELQUOR_PARES_DOC") == u"1")
    {
        texto.replace(i, atual.size(), documento());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(texto.toUtf8());
        return;
    }
    EXPECT_EQ(atual.toStdString(), documento().toStdString())
        << "regenerate: VELQUOR_PARES_DOC=1 test_corridas_pares --gtest_filter=ParesDoc.*";
}
} // namespace
