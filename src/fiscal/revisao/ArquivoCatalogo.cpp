/*
 * Works out which XML a downloaded ZIP should hold and takes just that entry out of it.
 * nomeXmlEsperado turns an address into a plain file name, and extraiEsperado looks that name up
 * in the archive and copies the entry to disk in blocks. Errors travel as text, with an empty
 * string for success, and semEntrada builds the text for an entry that is not there.
 */
#include "fiscal/revisao/ArquivoCatalogo.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <memory>
#include <zip.h>

namespace revisao
{
QString nomeXmlEsperado(const QString &endereco)
{
    const QString texto = endereco.trimmed();
    // With "lote/produtos_12.zip" the match is at 5, "produtos_12.zip" loses its last three
    // characters and "xml" is added, giving "produtos_12.xml".
    const qsizetype pos = texto.toUpper().indexOf(QStringLiteral("PRODUTOS"));
    QString nome = pos < 0 ? texto : texto.mid(pos).chopped(qMin<qsizetype>(3, texto.size() - pos)) + QStringLiteral("xml");
    // The name comes from outside: never a path.
    nome = nome.section(QLatin1Char('/'), -1).section(QLatin1Char('\\'), -1);
    return nome == QStringLiteral("..") || nome == QStringLiteral(".") ? QString() : nome;
}

QString semEntrada(const QString &nome)
{
    return QStringLiteral("Arquivo ") + nome + QStringLiteral(" não encontrado no arquivo compactado");
}

QString extraiEsperado(const QString &zip, const QString &pasta, const QString &nome, qint64 limite,
                       const QString &gravarComo)
{
    if (nome.isEmpty() || nome.contains(QLatin1Char('/')) || nome.contains(QLatin1Char('\\')) || nome == QStringLiteral(".."))
        return QStringLiteral("Nome de arquivo inválido: ") + nome;
    int code = 0;
    zip_t *za = zip_open(QFile::encodeName(zip).constData(), ZIP_RDONLY, &code);
    if (!za) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString texto = QString::fromLocal8Bit(zip_error_strerror(&error));
        zip_error_fini(&error);
        return texto;
    }
    // Declared before the entry handle below, so on every return the entry is closed first and the
    // archive after it.
    const std::unique_ptr<zip_t, void (*)(zip_t *)> arquivo(za, [](zip_t *z) { zip_discard(z); });
    // Only an XML entry is ever taken out of the archive.
    if (!nome.endsWith(QLatin1String(".xml"), Qt::CaseInsensitive))
        return semEntrada(nome);
    zip_int64_t indice = -1;
    const zip_int64_t total = zip_get_num_entries(za, 0);
    // The first match wins, ignoring case. The whole entry name is compared, so an entry inside a
    // folder of the ZIP does not match.
    for (zip_int64_t i = 0; i < total && indice < 0; ++i)
        if (const char *entrada = zip_get_name(za, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            if (QString::fromUtf8(entrada).compare(nome, Qt::CaseInsensitive) == 0)
                indice = i;
    if (indice < 0)
        return semEntrada(nome);
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(za, zip_uint64_t(indice), 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(limite))
        return QStringLiteral("Arquivo ") + nome + QStringLiteral(" maior que o permitido");
    zip_file_t *zf = zip_fopen_index(za, zip_uint64_t(indice), 0);
    if (!zf)
        return QString::fromLocal8Bit(zip_strerror(za));
    const std::unique_ptr<zip_file_t, void (*)(zip_file_t *)> entrada(zf, [](zip_file_t *f) { zip_fclose(f); });
    // Every return before commit leaves the destination as it was, because QSaveFile writes to a
    // temporary file until then.
    QSaveFile saida(QDir(pasta).filePath(gravarComo.isEmpty() ? nome : gravarComo));
    if (!saida.open(QIODevice::WriteOnly))
        return saida.errorString();
    qint64 escritos = 0;
    char bloco[65536];
    for (;;) {
        const zip_int64_t n = zip_fread(zf, bloco, sizeof bloco);
        if (n < 0)
            return QString::fromLocal8Bit(zip_file_strerror(zf));
        if (n == 0)
            break;
        escritos += n;
        // The declared size may lie: count what is really inflated.
        if (escritos > limite)
            return QStringLiteral("Arquivo ") + nome + QStringLiteral(" maior que o permitido");
        if (saida.write(bloco, n) != n)
            return saida.errorString();
    }
    return saida.commit() ? QString() : saida.errorString();
}
} // namespace revisao
