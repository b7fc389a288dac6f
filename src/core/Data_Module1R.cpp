#include "core/Data_Module1R.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"

#include "core/Data_Modulo1.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QFileInfo>

namespace
{
const QString TemplateMissing = QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");

// A template name is a plain file name inside Relatorios.
bool plainFileName(const QString &name)
{
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String("..") &&
           name != QLatin1String(".");
}
} // namespace

TDataModule1R::TDataModule1R(QObject *parent) : QObject(parent)
{
    FDConnection1.setAutoReconnect(true);
    Qry1.setFetchBlock(200);
    frxReport11.addDataset(&frxDBDataset1);
    frxReport11.attachExportFilter(&frxXLSXExport1);
}

void TDataModule1R::usaSessao(const SessaoUsuario &sessao)
{
    refreshTemplate = [&sessao](const QString &path, const QString &name)
    { TFuncGerais::ChecaRelatorio(path, name, sessao.pastaVersao); };
}

TDataModule1R::~TDataModule1R()
{
}

void TDataModule1R::DataModuleCreate()
{
    // A missing or unreadable file leaves the defaults in force.
    const IniFile ini(arquivoConfiguracao(programdir::path()));
    db::ConnectionParams p;
    p.database = ini.readString(QStringLiteral("Db"), QStringLiteral("Db"), QStringLiteral("Retaguarda"));
    p.user = ini.readString(QStringLiteral("Db"), QStringLiteral("Us"), QStringLiteral("postgres"));
    p.password = DecryptSTR(ini.readString(QStringLiteral("Db"), QStringLiteral("Ps")), 11);
    p.server = ini.readString(QStringLiteral("Db"), QStringLiteral("Server"), conexao::DefaultServer);
    p.port = ini.readString(QStringLiteral("Db"), QStringLiteral("Porta"), QStringLiteral("5432"));
    TDataModulo1::leOpcoesConexao(ini, p.statementTimeoutSeconds, p.sslMode, p.sslRootCert);
    FDConnection1.setParams(p); // closes the connection first
}

bool TDataModule1R::Conecta()
{
    if (FDConnection1.connected())
        return true;
    try
    {
        FDConnection1.open();
        return true;
    }
    catch (const db::DbError &)
    {
        return false;
    }
}

bool TDataModule1R::Desconecta()
{
    Qry1.Close();
    FDConnection1.close();
    return !FDConnection1.connected();
}

QString TDataModule1R::DecryptSTR(const QString &text, int) const
{
    const QString base = QString::fromLatin1(scrambler::BaseAlphabet);
    const QString odd = QString::fromLatin1(scrambler::OddAlphabet);
    const QString even = QString::fromLatin1(scrambler::EvenAlphabet);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const qsizetype pos = ((i + 1) % 2 == 1 ? odd : even).indexOf(text[i]);
        if (pos >= 0)
            out += base[pos];
    }
    return out;
}

QString TDataModule1R::templatePath(const QString &name)
{
    return programdir::path() + QStringLiteral("Relatorios/") + name;
}

bool TDataModule1R::CarregaRelatorio(const QString &name, const QString &title, bool refresh, QWidget *parent)
{
    if (!plainFileName(name))
    {
        ui::showMessage(TemplateMissing, title, ui::MsgKind::Plain, parent);
        return false;
    }
    const QString path = templatePath(name);
    if (refresh && !QFileInfo::exists(path) && refreshTemplate)
        refreshTemplate(path, name);
    if (frxReport11.loadFromFile(path))
        return true;
    // A file that is there but unreadable says why, for the support.
    QString text = TemplateMissing;
    if (QFileInfo::exists(path))
        text += u'\n' + frxReport11.errorString();
    ui::showMessage(text, title, ui::MsgKind::Plain, parent);
    return false;
}
