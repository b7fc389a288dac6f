/*
 * Starts the program in one of two ways. With --write-config among the arguments, it fills a data
 * module from the command line and a password file, writes the configuration file and ends without
 * opening a window. Otherwise it builds the desktop application, names it, installs the Qt
 * translations and hands control to startup::run, whose result is the exit code.
 */
#include "app/Startup.h"
#include "app/VelquorApplication.h"
#include "core/Data_Modulo1.h"
#include "core/VarGlobais.h"
#include "platform/ui/Dialogs.h"

#include <QCommandLineParser>
#include <QFile>
#include <cstdio>

namespace
{
// --write-config <folder>: writes the configuration file for a database, used by scripts/run.sh.
int writeConfig(const QCommandLineParser &args)
{
    TDataModulo1 dm;
    dm.DataModuleCreate();
    dm.Public_Server = args.value(QStringLiteral("server"));
    dm.Public_Port = args.value(QStringLiteral("port"));
    dm.Public_Db = args.value(QStringLiteral("database"));
    dm.Public_User = args.value(QStringLiteral("user"));
    QFile pw(args.value(QStringLiteral("password-file")));
    if (!pw.open(QIODevice::ReadOnly))
    {
        std::fprintf(stderr, "Não foi possível ler o arquivo de senha.\n");
        return 1;
    }
    // Trimmed because a line break at the end of the file would otherwise become part of the
    // password.
    dm.Public_Pass = QString::fromUtf8(pw.readAll()).trimmed();
    dm.configuracao().versaoIni = QString::fromLatin1(VersaoPrograma);
    QString error;
    if (!dm.GravaIniFile(args.value(QStringLiteral("write-config")), &error))
    {
        std::fprintf(stderr, "Não foi possível gravar o arquivo de configuração: %s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    // Writing the configuration needs no display.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--write-config") == 0)
        {
            QCoreApplication app(argc, argv);
            QCommandLineParser args;
            for (const char *opt : {"write-config", "server", "port", "database", "user", "password-file"})
                args.addOption(QCommandLineOption(QString::fromLatin1(opt), QString(), QStringLiteral("valor")));
            // process() prints a message and ends the program itself on an unknown option or a
            // missing value. An option left out altogether is no error here and reads as empty
            // text.
            args.process(app);
            return writeConfig(args);
        }

    VelquorApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velquor"));
    QApplication::setApplicationVersion(QString::fromLatin1(VersaoPrograma));
    ui::installQtTranslations();
    return startup::run(app);
}
