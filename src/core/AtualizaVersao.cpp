#include "core/AtualizaVersao.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/TextFile.h"
#include "platform/ui/Dialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QProcess>
#include <QSaveFile>

#include <memory>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <zip.h>

const QString TAtualizaVersao::ArquivoVersao = QStringLiteral("Versao_Velquor.Cnf");
const QString TAtualizaVersao::ArquivoPacote = QStringLiteral("NovoExe.zip");
const QString TAtualizaVersao::ArquivoAssinatura = QStringLiteral("NovoExe.zip.sig");
const QString TAtualizaVersao::PacoteLocal = QStringLiteral("NovoExe.Zip");
const QString TAtualizaVersao::AssinaturaLocal = QStringLiteral("NovoExe.Zip.sig");
const QString TAtualizaVersao::ProgramaNovo = QStringLiteral("NovoExe.Exe");
const QString TAtualizaVersao::Script = QStringLiteral("Atualiza.sh");
const QString TAtualizaVersao::ChavePadrao = QStringLiteral("velquor-update.pub");

namespace
{
const QString NaoIniciada = QStringLiteral("Atualização não iniciada: ");

// Bounds on what is read from the update folder.
constexpr qint64 MaxChave = 64 * 1024;
constexpr qint64 MaxAssinatura = 16 * 1024;
constexpr qint64 MaxPrograma = qint64(512) * 1024 * 1024;

QString soDigitos(const QString &text)
{
    QString d;
    for (const QChar c : text)
        if (c >= u'0' && c <= u'9')
            d += c;
    return d;
}

// A file of the update folder, found without regard to letter case (the folder is a share written by others).
// An empty folder names no file: nothing is looked up in the working folder.
QString naPasta(const QString &pasta, const QString &nome)
{
    if (pasta.trimmed().isEmpty())
        return {};
    const QDir dir(pasta);
    if (QFileInfo(dir.filePath(nome)).isFile())
        return dir.filePath(nome);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden);
    for (const QString &entry : entries)
        if (entry.compare(nome, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

// A path as one single-quoted shell word.
QString shQuote(const QString &text)
{
    QString t = text;
    t.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + t + u'\'';
}

// The console banner of the script, as the batch file of the other platform showed it.
QStringList banner()
{
    const QString border = QString(75, u'*');
    const QString empty = u'*' + QString(73, u' ') + u'*';
    const QString wait = u'*' + QString(30, u' ') + QStringLiteral("Aguarde, por favor...") + QString(22, u' ') + u'*';
    QStringList lines{QStringLiteral("clear 2>/dev/null")};
    for (const QString &l : {border, empty, wait, empty, border})
        lines << QStringLiteral("echo ") + shQuote(l);
    return lines;
}

// The program is started again only once this one has ended: it holds the single-copy lock and its own file.
QStringList inicioScript()
{
    return {QStringLiteral("#!/bin/sh"),
            QStringLiteral("n=0"),
            QStringLiteral("while kill -0 \"$1\" 2>/dev/null && [ \"$n\" -lt 120 ]; do sleep 1; n=$((n + 1)); done")};
}

struct KeyFree
{
    void operator()(EVP_PKEY *k) const { EVP_PKEY_free(k); }
};
struct CtxFree
{
    void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
};

// The index of a root entry of the archive, found without regard to letter case; -1 when absent.
zip_int64_t entrada(zip_t *za, const QString &nome)
{
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char *entry = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            if (QString::fromUtf8(entry).compare(nome, Qt::CaseInsensitive) == 0)
                return i;
    return -1;
}

QString zipErrorText(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromLocal8Bit(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}
} // namespace

TAtualizaVersao::TAtualizaVersao(TFormBase *form, janelas::Leituras &leituras, QLabel *lblAguarde)
    : dirPrograma(form->configuracao().dirExe), arquivoPrograma(QCoreApplication::applicationFilePath()),
      chavePublica(form->configuracao().dirExe + ChavePadrao), pidPrograma(QCoreApplication::applicationPid()),
      iniciaProcesso([](const QString &program, const QStringList &arguments)
                     { return QProcess::startDetached(program, arguments); }),
      m_form(form), m_leituras(leituras), m_aguarde(lblAguarde)
{
}

QString TAtualizaVersao::local(const QString &name) const
{
    return QDir(dirPrograma).filePath(name);
}

void TAtualizaVersao::aguarde(const QString &text)
{
    if (!m_aguarde)
        return;
    m_aguarde->setText(text);
    m_aguarde->show();
    m_aguarde->repaint();
}

bool TAtualizaVersao::VersaoMaior(const QString &anunciada, const QString &propria)
{
    const QString nova = soDigitos(anunciada);
    return !nova.isEmpty() && nova > soDigitos(propria);
}

TAtualizaVersao::Resultado TAtualizaVersao::Verifica(const QString &pPastaAtu)
{
    const ResultadoBanco ver = m_leituras.acessoSql(
        QStringLiteral("SELECT pasta_versao\tFROM param_nfce ORDER BY id_param LIMIT 1"), QStringLiteral("Ver"));
    if (!ver.achou())
    {
        m_form->Mensagem(ver.erro, QStringLiteral("Err"));
        return Resultado::SemAtualizacao;
    }
    m_form->sessao().pastaVersao = pPastaAtu;
    // No update folder configured: nothing to check, and nothing to say.
    if (pPastaAtu.trimmed().isEmpty())
        return Resultado::SemAtualizacao;

    QString versao;
    const QString arquivo = naPasta(pPastaAtu, ArquivoVersao);
    if (!arquivo.isEmpty())
    {
        const QString linha = TFuncGerais::LeRegistro(arquivo, 1);
        if (!linha.startsWith(QLatin1String("ERR")))
            versao = TFuncGerais::Le_Campo(3, linha);
    }
    if (soDigitos(versao).isEmpty())
    {
        m_form->Mensagem(QStringLiteral("Não pude Verificar a Versão em: ") + pPastaAtu);
        return Resultado::SemAtualizacao;
    }
    if (!VersaoMaior(versao, m_form->configuracao().versaoIni))
        return Resultado::SemAtualizacao;
    const QString pacote = naPasta(pPastaAtu, ArquivoPacote);
    if (pacote.isEmpty())
        return Resultado::SemAtualizacao;
    // An archive already beside the program: an earlier start copied it.
    if (QFileInfo::exists(local(PacoteLocal)))
        return segundaPartida();
    return primeiraPartida(pPastaAtu, pacote, versao);
}

TAtualizaVersao::Resultado TAtualizaVersao::primeiraPartida(const QString &pasta, const QString &pacote,
                                                            const QString &versao)
{
    QString assinatura = naPasta(pasta, ArquivoAssinatura);
    if (assinatura.isEmpty())
        assinatura = pacote + QStringLiteral(".sig");
    QString motivo = VerificaAssinatura(pacote, assinatura, chavePublica);
    if (motivo.isEmpty())
        motivo = ConfereVersaoDoPacote(pacote, m_form->configuracao().versaoIni);
    if (!motivo.isEmpty())
    {
        m_form->Mensagem(motivo);
        return Resultado::SemAtualizacao;
    }

    QFile::remove(local(Script));
    aguarde(QStringLiteral("Verificando Nova Versão, Aguarde..."));
    QFile::remove(local(PacoteLocal));
    QFile::remove(local(AssinaturaLocal));
    m_form->Mensagem(QStringLiteral("Existe uma nova versão disponível.Ver ") + versao +
                     QStringLiteral(" Vamos baixá-la. Pressione uma Tecla"));
    aguarde(QStringLiteral("Atualizando Versão. Aguarde, por Favor ..."));
    return executaScript(LinhasCopia(pacote, assinatura)) ? Resultado::Iniciada : Resultado::SemAtualizacao;
}

TAtualizaVersao::Resultado TAtualizaVersao::segundaPartida()
{
    const QString pacote = local(PacoteLocal);
    // The copy is checked again: the folder's archive may have changed since the first start verified it.
    QString motivo = VerificaAssinatura(pacote, local(AssinaturaLocal), chavePublica);
    if (motivo.isEmpty())
        motivo = ConfereVersaoDoPacote(pacote, m_form->configuracao().versaoIni);
    if (!motivo.isEmpty())
    {
        QFile::remove(pacote);
        QFile::remove(local(AssinaturaLocal));
        m_form->Mensagem(motivo);
        return Resultado::SemAtualizacao;
    }

    m_form->Mensagem(QStringLiteral("Versão Baixada c/Sucesso. Vamos Descompactar... Pressione uma Tecla"));
    const QString erro = ExtraiPrograma(pacote, local(ProgramaNovo));
    if (!erro.isEmpty())
    {
        m_form->Mensagem(QStringLiteral("Erro na Descompactação do Arquivo Baixado"));
        // The next start copies the archive again.
        QFile::remove(pacote);
        QFile::remove(local(AssinaturaLocal));
        ui::showMessage(erro, {}, ui::MsgKind::Plain, m_form);
        if (m_aguarde)
            m_aguarde->hide();
        return Resultado::Interrompida;
    }
    m_form->Mensagem(
        QStringLiteral("Versão Descompactada c/Sucesso. Vamos Reinicar o Programa ... Pressione uma Tecla"));
    QFile::remove(local(Script));
    return executaScript(LinhasTroca()) ? Resultado::Iniciada : Resultado::SemAtualizacao;
}

QStringList TAtualizaVersao::LinhasCopia(const QString &pacote, const QString &assinatura) const
{
    return inicioScript() + banner() +
           QStringList{
               QStringLiteral("cp -f -- ") + shQuote(pacote) + u' ' + shQuote(local(PacoteLocal)),
               QStringLiteral("cp -f -- ") + shQuote(assinatura) + u' ' + shQuote(local(AssinaturaLocal)),
               QStringLiteral("cd ") + shQuote(dirPrograma) + QStringLiteral(" && exec ") + shQuote(arquivoPrograma),
           };
}

QStringList TAtualizaVersao::LinhasTroca() const
{
    // Copied under a temporary name and renamed, so the program file is never left half written.
    const QString temporario = arquivoPrograma + QStringLiteral(".novo");
    return inicioScript() + banner() +
           QStringList{
               QStringLiteral("cp -f -- ") + shQuote(local(ProgramaNovo)) + u' ' + shQuote(temporario) +
                   QStringLiteral(" && mv -f -- ") + shQuote(temporario) + u' ' + shQuote(arquivoPrograma),
               QStringLiteral("rm -f -- ") + shQuote(local(PacoteLocal)) + u' ' + shQuote(local(AssinaturaLocal)),
               QStringLiteral("cd ") + shQuote(dirPrograma) + QStringLiteral(" && exec ") + shQuote(arquivoPrograma),
           };
}

bool TAtualizaVersao::executaScript(const QStringList &linhas)
{
    const QString script = local(Script);
    QString erro;
    if (!textfile::writeLines(script, linhas, CodePage::Utf8, LineEnd::Lf, &erro,
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
    {
        m_form->Mensagem(QStringLiteral("Não foi possível gravar ") + script + QStringLiteral(": ") + erro);
        return false;
    }
    if (!iniciaProcesso(QStringLiteral("/bin/sh"), {script, QString::number(pidPrograma)}))
    {
        m_form->Mensagem(QStringLiteral("Não foi possível iniciar a atualização: ") + script);
        return false;
    }
    return true;
}

QString TAtualizaVersao::VerificaAssinatura(const QString &arquivo, const QString &assinatura, const QString &chave)
{
    const QString nome = QFileInfo(arquivo).fileName();

    QFile chaveFile(chave);
    if (!chaveFile.open(QIODevice::ReadOnly))
        return NaoIniciada + QStringLiteral("a chave pública de atualização ") + QFileInfo(chave).fileName() +
               QStringLiteral(" não foi encontrada ao lado do programa.");
    const QByteArray pem = chaveFile.read(MaxChave);
    std::unique_ptr<EVP_PKEY, KeyFree> key;
    if (BIO *bio = BIO_new_mem_buf(pem.constData(), int(pem.size())))
    {
        key.reset(PEM_read_bio_PUBKEY(bio, nullptr, nullptr, nullptr));
        BIO_free(bio);
    }
    if (!key)
    {
        ERR_clear_error();
        return NaoIniciada + QStringLiteral("a chave pública de atualização ") + QFileInfo(chave).fileName() +
               QStringLiteral(" é inválida.");
    }

    QFile sigFile(assinatura);
    const QByteArray sig = sigFile.open(QIODevice::ReadOnly) ? sigFile.read(MaxAssinatura) : QByteArray();
    if (sig.isEmpty())
        return NaoIniciada + QStringLiteral("o arquivo ") + nome + QStringLiteral(" chegou sem a assinatura ") +
               QFileInfo(assinatura).fileName() + u'.';

    QFile data(arquivo);
    if (!data.open(QIODevice::ReadOnly))
        return NaoIniciada + QStringLiteral("não foi possível ler o arquivo ") + nome + u'.';

    std::unique_ptr<EVP_MD_CTX, CtxFree> ctx(EVP_MD_CTX_new());
    bool ok = ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha256(), nullptr, key.get()) == 1;
    while (ok && !data.atEnd())
    {
        const QByteArray block = data.read(64 * 1024);
        ok = !block.isEmpty() && EVP_DigestVerifyUpdate(ctx.get(), block.constData(), size_t(block.size())) == 1;
    }
    ok = ok && EVP_DigestVerifyFinal(ctx.get(), reinterpret_cast<const unsigned char *>(sig.constData()),
                                     size_t(sig.size())) == 1;
    ERR_clear_error();
    if (!ok)
        return NaoIniciada + QStringLiteral("a assinatura do arquivo ") + nome +
               QStringLiteral(" não confere; o arquivo pode ter sido alterado.");
    return {};
}

QString TAtualizaVersao::ExtraiPrograma(const QString &zipPath, const QString &destino)
{
    const QString nome = QFileInfo(zipPath).fileName();
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code);
    if (!za)
        return QStringLiteral("Não foi possível abrir ") + nome + QStringLiteral(": ") + zipErrorText(code);
    const std::unique_ptr<zip_t, int (*)(zip_t *)> archive(za, [](zip_t *z) { zip_discard(z); return 0; });

    // Only the program file at the archive's root is taken; no other entry and no folder of the archive is used.
    const zip_int64_t index = entrada(za, ProgramaNovo);
    if (index < 0)
        return QStringLiteral("O arquivo ") + ProgramaNovo + QStringLiteral(" não está em ") + nome + u'.';

    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, zip_uint64_t(index), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) &&
        st.size > zip_uint64_t(MaxPrograma))
        return QStringLiteral("O arquivo ") + ProgramaNovo + QStringLiteral(" em ") + nome +
               QStringLiteral(" é grande demais.");

    zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(index), 0);
    if (!zf)
        return QStringLiteral("Não foi possível ler ") + ProgramaNovo + QStringLiteral(" em ") + nome +
               QStringLiteral(": ") + QString::fromLocal8Bit(zip_strerror(za));

    QSaveFile out(destino);
    QString erro;
    if (!out.open(QIODevice::WriteOnly))
        erro = out.errorString();
    qint64 total = 0;
    char block[64 * 1024];
    while (erro.isEmpty())
    {
        const zip_int64_t n = zip_fread(zf, block, sizeof block);
        if (n < 0)
            erro = QString::fromLocal8Bit(zip_file_strerror(zf));
        else if (n == 0)
            break;
        else if ((total += n) > MaxPrograma)
            erro = QStringLiteral("arquivo grande demais");
        else if (out.write(block, n) != n)
            erro = out.errorString();
    }
    zip_fclose(zf);
    if (erro.isEmpty() && !out.commit())
        erro = out.errorString();
    if (!erro.isEmpty())
    {
        out.cancelWriting();
        return QStringLiteral("Erro ao extrair ") + ProgramaNovo + QStringLiteral(" de ") + nome +
               QStringLiteral(": ") + erro.trimmed();
    }
    QFile::setPermissions(destino, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                       QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                       QFileDevice::ExeOther);
    return {};
}

QString TAtualizaVersao::VersaoDoPacote(const QString &zipPath)
{
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY, &code);
    if (!za)
        return {};
    const std::unique_ptr<zip_t, int (*)(zip_t *)> archive(za, [](zip_t *z) { zip_discard(z); return 0; });
    const zip_int64_t index = entrada(za, ArquivoVersao);
    if (index < 0)
        return {};
    zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(index), 0);
    if (!zf)
        return {};
    char block[4096];
    const zip_int64_t n = zip_fread(zf, block, sizeof block);
    zip_fclose(zf);
    if (n <= 0)
        return {};
    const QString texto = QString::fromLatin1(block, qsizetype(n));
    return TFuncGerais::Le_Campo(3, texto.section(u'\n', 0, 0).trimmed());
}

QString TAtualizaVersao::ConfereVersaoDoPacote(const QString &zipPath, const QString &propria)
{
    // The announcement in the folder is not signed; only the version inside the signed archive decides, so an old
    // signed archive cannot be offered again as new.
    const QString nome = QFileInfo(zipPath).fileName();
    const QString versao = VersaoDoPacote(zipPath);
    if (soDigitos(versao).isEmpty())
        return NaoIniciada + QStringLiteral("o arquivo ") + nome + QStringLiteral(" não traz a sua versão (") +
               ArquivoVersao + QStringLiteral(").");
    if (!VersaoMaior(versao, propria))
        return NaoIniciada + QStringLiteral("o arquivo ") + nome + QStringLiteral(" traz a versão ") + versao +
               QStringLiteral(", que não é mais nova que a versão em uso ") + propria + u'.';
    return {};
}
