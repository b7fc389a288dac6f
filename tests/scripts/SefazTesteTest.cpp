// scripts/sefaz-teste.sh started as the README tells: it listens on the loopback only, points the program folder's
// endpoint table at itself, answers the status check of "Verifica Status da SEFAZ" opened from the menu, and on
// Ctrl+C puts the store's own table back and closes its port.

#include "invoicing/gestao/EventoTeste.h"
#include "invoicing/gestao/Registro.h"
#include "invoicing/gestao/eventos/frm_TestaStatus.h"
#include "support/Limitado.h"

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QFileInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextBrowser>
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>

namespace
{
QByteArray conteudo(const QString &arquivo)
{
    QFile f(arquivo);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The TCP sockets listening on `porta` ("tcp 127.0.0.1:porta", "tcp6 <address>:porta"), of the process `pid` only
// when given.
QStringList escutando(int porta, qint64 pid = 0)
{
    QSet<QString> dele;
    if (pid)
    {
        QDirIterator it(QStringLiteral("/proc/%1/fd").arg(pid), QDir::Files | QDir::System);
        while (it.hasNext())
        {
            const QString alvo = QFileInfo(it.next()).symLinkTarget();
            const QString nome = QFileInfo(alvo).fileName();
            if (nome.startsWith(QStringLiteral("socket:[")))
                dele << nome.mid(8).chopped(1);
        }
    }
    QStringList achados;
    for (const char *tipo : {"tcp", "tcp6"})
    {
        const QStringList linhas = QString::fromLatin1(conteudo(QStringLiteral("/proc/net/") + QLatin1String(tipo)))
                                       .split(u'\n', Qt::SkipEmptyParts);
        for (qsizetype i = 1; i < linhas.size(); ++i)
        {
            const QStringList c = linhas.at(i).split(u' ', Qt::SkipEmptyParts);
            if (c.size() < 10 || c.at(3) != u"0A")
                continue;
            const QString endereco = c.at(1).section(u':', 0, 0);
            if (c.at(1).section(u':', 1).toInt(nullptr, 16) != porta || (pid && !dele.contains(c.at(9))))
                continue;
            QString ip = endereco;
            if (endereco.size() == 8)
            {
                const quint32 v = endereco.toUInt(nullptr, 16);
                ip = QStringLiteral("%1.%2.%3.%4").arg(v & 0xff).arg((v >> 8) & 0xff).arg((v >> 16) & 0xff).arg(v >> 24);
            }
            achados << QLatin1String(tipo) + u' ' + ip + u':' + QString::number(porta);
        }
    }
    return achados;
}

class SefazTeste : public testsupport::ComLimitado<EventoTeste>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // the fixture's own stand-in stops: only the script's answers
        sefaz.reset();
        nfe::gestao::registraJanelas();
    }
    void TearDown() override
    {
        // never left running
        if (script.state() != QProcess::NotRunning)
        {
            ::kill(-pid_t(script.processId()), SIGKILL);
            script.waitForFinished(10000);
        }
        ComLimitado::TearDown();
    }

    // The script as a user starts it, in a process group of its own as a terminal gives it, with the fixture's
    // program folder and certificates, on the programs this build made; its output up to "Ctrl+C para parar.".
    QString inicia()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VELQUOR_HOME"), home());
        env.insert(QStringLiteral("VELQUOR_SEFAZ_PASTA"), testsefaz::certificados().pasta);
        env.insert(QStringLiteral("VELQUOR_BUILD_DIR"), QStringLiteral(VELQUOR_BUILD_DA_SEFAZ));
        env.insert(QStringLiteral("VELQUOR_NO_BUILD"), QStringLiteral("1"));
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        script.setChildProcessModifier(
            []
            {
                ::setpgid(0, 0);
                ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            });
        script.start(QStringLiteral(VELQUOR_SCRIPT_SEFAZ), {});
        QString saida;
        const QDeadlineTimer prazo(30000);
        while (!saida.contains(QStringLiteral("Ctrl+C para parar.\n")) && !prazo.hasExpired() &&
               script.state() != QProcess::NotRunning)
        {
            script.waitForReadyRead(int(qMax<qint64>(1, prazo.remainingTime())));
            saida += QString::fromUtf8(script.readAll());
        }
        return saida;
    }

    QProcess script;
};

TEST_F(SefazTeste, ListensOnLoopbackAnswersTheStatusCheckAndPutsTheTableBackOnCtrlC)
{
    const QString tabela = home() + QStringLiteral("/DOVaNFeServicos.ini");
    // the store's own table, left by a stand-in that stopped
    const QByteArray antes = conteudo(tabela);
    ASSERT_FALSE(antes.isEmpty());

    const QString saida = inicia();
    ASSERT_TRUE(saida.contains(QStringLiteral("Ctrl+C para parar.\n"))) << saida.toStdString();
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Autoridade de teste em https://127\\.0\\.0\\.1:(\\d+)/ws/ \\(só nesta máquina\\)\\.$"),
                           QRegularExpression::MultilineOption)
            .match(saida);
    ASSERT_TRUE(m.hasMatch()) << saida.toStdString();
    const int porta = m.captured(1).toInt();
    const auto &cert = testsefaz::certificados();
    EXPECT_TRUE(saida.contains(QStringLiteral("Tabela de endereços: %1 (a anterior volta ao parar).\n").arg(tabela)));
    EXPECT_TRUE(saida.contains(QStringLiteral("Certificado A1: %1, senha s3nh@-Teste!, CNPJ 11222333000181 "
                                              "(EMPRESA TESTE LTDA).\n").arg(cert.clientePfx)))
        << saida.toStdString();
    const QString ca = saida.section(QStringLiteral("No Config_Velquor.Ini, seção [NFe]: CaBundle="), 1).section(u'\n', 0, 0);
    EXPECT_EQ(ca, cert.caPem);

    EXPECT_EQ(escutando(porta, script.processId()), QStringList{QStringLiteral("tcp 127.0.0.1:%1").arg(porta)});
    EXPECT_EQ(escutando(porta).size(), 1);
    const QByteArray durante = conteudo(tabela);
    EXPECT_NE(durante, antes);
    EXPECT_TRUE(durante.contains(QStringLiteral("NfeStatusServico_4.00=https://127.0.0.1:%1/ws/").arg(porta).toLatin1()))
        << durante.toStdString();

    // the CA line as the README has the user add it; the store's certificate and homologation are the fixture's
    {
        QFile ini(home() + QStringLiteral("/Config_Velquor.Ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write(QStringLiteral("[NFe]\nCaBundle=%1\n").arg(ca).toUtf8());
    }
    exec(QStringLiteral("UPDATE lojas SET serie = '0123456789ABCDEF' WHERE id_loja = 1"));
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmTestaStatus")});
    dialogs.clear();
    auto *status = abrePeloMenu<TfrmTestaStatus>(QStringLiteral("TfrmTestaStatus"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->DOVaNFe1.SSL().CaBundle, cert.caPem);
    EXPECT_EQ(status->edt_Fantasia->text(), QStringLiteral("LOJA 01"));
    status->Btc1->click();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Velquor | Servico em Operacao")});
    EXPECT_TRUE(status->wbRespWeb->toPlainText().contains(QStringLiteral("<cStat>107</cStat>")))
        << status->wbRespWeb->toPlainText().toStdString();

    // Ctrl+C: SIGINT to the terminal's process group
    ASSERT_EQ(::kill(-pid_t(script.processId()), SIGINT), 0);
    ASSERT_TRUE(script.waitForFinished(10000));
    EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(script.exitCode(), 0);
    EXPECT_EQ(QString::fromUtf8(script.readAll()), QStringLiteral("Autoridade de teste parada.\n"));
    EXPECT_EQ(conteudo(tabela), antes);
    EXPECT_FALSE(QFile::exists(tabela + QStringLiteral(".antes-do-teste")));
    EXPECT_EQ(escutando(porta), QStringList());
}
} // namespace
