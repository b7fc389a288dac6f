#include "core/Data_Modulo1.h"

#include "core/VarGlobais.h"
#include "platform/sys/IniFile.h"
#include "platform/sys/ProgramDir.h"
#include "platform/ui/Dialogs.h"

#include <QFile>
#include <QRegularExpression>
#include <QStringDecoder>
#include <optional>

namespace scrambler
{
const char *const BaseAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789.-_@#$%&";
const char *const OddAlphabet = "RA_gt8P2b-SIim1QYoZvdl#f7wX.WcOUyMN3s5qGK@&ahCkux%zHB4pDj0TF$69VeEJrnL";
const char *const EvenAlphabet = "jC.xiKDENz98GnkRfsSVw0IYtM7cJBhbdHe_&1@q$2m6#F3P4yvTOZ5olQp-UgAXLuWr%a";
}

namespace
{
const QString DefaultGravacao = QStringLiteral("/mnt/Tarvela_Servidor/Gravacao/");
const QString DefaultLeitura = QStringLiteral("/mnt/Tarvela_Servidor/LeituraX/");
} // namespace

TDataModulo1::TDataModulo1(QObject *parent) : TDataModulo1(nullptr, nullptr, parent)
{
}

TDataModulo1::TDataModulo1(SessaoUsuario &sessao, ConfiguracaoPrograma &configuracao, QObject *parent)
    : TDataModulo1(&sessao, &configuracao, parent)
{
}

TDataModulo1::TDataModulo1(SessaoUsuario *sessao, ConfiguracaoPrograma *configuracao, QObject *parent)
    : QObject(parent), m_sessaoPropria(sessao ? nullptr : std::make_unique<SessaoUsuario>()),
      m_configuracaoPropria(configuracao ? nullptr : std::make_unique<ConfiguracaoPrograma>()),
      m_sessao(sessao ? sessao : m_sessaoPropria.get()),
      m_configuracao(configuracao ? configuracao : m_configuracaoPropria.get())
{
    // Loaded here as well: a module that writes the file before DataModuleCreate would drop every password character.
    pTabelaSn = QString::fromLatin1(scrambler::BaseAlphabet);
    pSenhaImp = QString::fromLatin1(scrambler::OddAlphabet);
    pSenhaPar = QString::fromLatin1(scrambler::EvenAlphabet);
    FDConnection1.setAutoReconnect(true);
    FDConnection2.setAutoReconnect(true);
}

TDataModulo1::~TDataModulo1()
{
}

void TDataModulo1::DataModuleCreate()
{
    sessao().numLojas = 0;
    sessao().autorizaPagto = QStringLiteral(" ");
    pTabelaSn = QString::fromLatin1(scrambler::BaseAlphabet);
    pSenhaImp = QString::fromLatin1(scrambler::OddAlphabet);
    pSenhaPar = QString::fromLatin1(scrambler::EvenAlphabet);
    configuracao().dirExe = programdir::path();

    if (!QFile::exists(arquivoConfiguracao(configuracao().dirExe)))
    {
        if (onMissingConfig)
            onMissingConfig();
        return;
    }
    // The file is read once with the defaults; a first reading without them would be overwritten anyway.
    LeIniFile(configuracao().dirExe);
}

void TDataModulo1::LeIniFile(const QString &folder)
{
    const IniFile ini(arquivoConfiguracao(folder));
    configuracao().versaoIni = QString::fromLatin1(VersaoPrograma);

    Public_Db = ini.readString(QStringLiteral("Db"), QStringLiteral("Db"), QStringLiteral("Retaguarda"));
    Public_User = ini.readString(QStringLiteral("Db"), QStringLiteral("Us"), QStringLiteral("postgres"));
    Public_PassCript = ini.readString(QStringLiteral("Db"), QStringLiteral("Ps"));
    Public_Pass = DecryptSTR(Public_PassCript, 11);
    Public_Server = ini.readString(QStringLiteral("Db"), QStringLiteral("Server"), conexao::DefaultServer);
    Public_Port = ini.readString(QStringLiteral("Db"), QStringLiteral("Porta"), QStringLiteral("5432"));
    configuracao().servidorPDV =
        ini.readString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Gravacao"), DefaultGravacao);
    configuracao().servidorPDVLeitura =
        ini.readString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Leitura"), DefaultLeitura);
    configuracao().servidorBanco = Public_Server;
    leOpcoesConexao(ini, tempoLimite, sslMode, sslRootCert);
    Parametriza();
}

void TDataModulo1::leOpcoesConexao(const IniFile &ini, int &tempoLimite, QString &sslMode, QString &sslRootCert)
{
    bool ok = false;
    const int segundos = ini.readString(QStringLiteral("Db"), QStringLiteral("TempoLimite")).trimmed().toInt(&ok);
    tempoLimite = ok && segundos >= 0 ? segundos : 300;
    sslMode = ini.readString(QStringLiteral("Db"), QStringLiteral("SslMode")).trimmed();
    sslRootCert = ini.readString(QStringLiteral("Db"), QStringLiteral("SslRootCert")).trimmed();
}

bool TDataModulo1::GravaIniFile(const QString &folder, QString *error)
{
    IniFile ini(arquivoConfiguracao(folder));
    ini.writeString(QStringLiteral("Sistema"), QStringLiteral("Versao"), configuracao().versaoIni);
    ini.writeString(QStringLiteral("Db"), QStringLiteral("Db"), Public_Db);
    ini.writeString(QStringLiteral("Db"), QStringLiteral("Us"), Public_User);
    ini.writeString(QStringLiteral("Db"), QStringLiteral("Ps"), EncryptSTR(Public_Pass, 11));
    ini.writeString(QStringLiteral("Db"), QStringLiteral("Server"), Public_Server);
    ini.writeString(QStringLiteral("Db"), QStringLiteral("Porta"), Public_Port);
    ini.writeString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Gravacao"), configuracao().servidorPDV);
    ini.writeString(QStringLiteral("SERVIDORLOCAL"), QStringLiteral("Leitura"), configuracao().servidorPDVLeitura);
    return ini.save(error, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void TDataModulo1::Parametriza()
{
    configuracao().servidorBanco = Public_Server;
    db::ConnectionParams p;
    p.server = Public_Server;
    p.database = Public_Db;
    p.user = Public_User;
    p.password = Public_Pass;
    p.port = Public_Port;
    p.statementTimeoutSeconds = tempoLimite;
    p.sslMode = sslMode;
    p.sslRootCert = sslRootCert;
    FDConnection1.setParams(p);  // closes the connection first
    FDConnection2.setParams(p);

    configuracao().pisPresumido = Money::fromRaw(6500);
    configuracao().pisReal = Money::fromRaw(16500);
    configuracao().cofPresumido = Money(3);
    configuracao().cofReal = Money::fromRaw(76000);
    configuracao().fecp = Money(2);
    configuracao().versao = QString::fromLatin1(VersaoPrograma);
}

void TDataModulo1::abre()
{
    if (!FDConnection1.connected())
        FDConnection1.open();
}

ResultadoBanco TDataModulo1::Conecta()
{
    try
    {
        abre();
        return {};
    }
    catch (const db::DbError &e)
    {
        // Not logged: the error log itself needs the connection. libpq's reason (server down, wrong password)
        // goes back to the caller.
        ui::showMessage(conexao::ParametrosIncorretos);
        return ResultadoBanco::falha(e.message());
    }
}

bool TDataModulo1::Desconecta()
{
    // Closing a libpq session cannot fail, so there is nothing to log here.
    FDConnection1.close();
    return true;
}

QString TDataModulo1::EncryptSTR(const QString &text, int) const
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const qsizetype pos = pTabelaSn.indexOf(text[i]);
        if (pos < 0)
            continue;
        const QString &subst = (i + 1) % 2 == 1 ? pSenhaImp : pSenhaPar;
        out += subst[pos];
    }
    return out;
}

QString TDataModulo1::DecryptSTR(const QString &text, int) const
{
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i)
    {
        const QString &subst = (i + 1) % 2 == 1 ? pSenhaImp : pSenhaPar;
        const qsizetype pos = subst.indexOf(text[i]);
        if (pos < 0)
            continue;
        out += pTabelaSn[pos];
    }
    return out;
}

namespace
{
const QChar MarcaSenhaHex = u'~';

// The hexadecimal form's text, or nothing when `scrambled` is no such form.
std::optional<QString> senhaHex(const QString &descrambled, qsizetype scrambledSize)
{
    static const QRegularExpression hex(QStringLiteral("^(?:[0-9A-F]{2})+$"));
    if (descrambled.size() != scrambledSize || !hex.match(descrambled).hasMatch())
        return std::nullopt;
    const QByteArray bytes = QByteArray::fromHex(descrambled.toLatin1());
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}
} // namespace

QString TDataModulo1::SenhaGuardada(const QString &text) const
{
    const QString scrambled = EncryptSTR(text, 0);
    if (DecryptSTR(scrambled, 0) == text)
        return scrambled;
    return MarcaSenhaHex + EncryptSTR(QString::fromLatin1(text.toUtf8().toHex().toUpper()), 0);
}

std::optional<QString> TDataModulo1::senhaMarcada(const QString &stored) const
{
    if (!stored.startsWith(MarcaSenhaHex))
        return std::nullopt;
    const QString rest = stored.mid(1);
    return senhaHex(DecryptSTR(rest, 0), rest.size());
}

QString TDataModulo1::SenhaLida(const QString &stored) const
{
    return senhaMarcada(stored).value_or(DecryptSTR(stored, 0));
}

QString TDataModulo1::DecryptGuardada(const QString &stored) const
{
    if (stored.trimmed().isEmpty())
        return {};
    if (const auto text = senhaMarcada(stored))
        return *text;
    for (const QChar c : stored)
        if (!pTabelaSn.contains(c))
            return stored;
    return DecryptSTR(stored, 0);
}
