#include "sped/txt/LinhasAdiantadas.h"

#include <QDir>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace sped
{
QTemporaryFile &LinhasAdiantadas::abre(const QString &pasta, const QString &modelo)
{
    if (!m_arquivo)
    {
        const QString local = pasta.isEmpty() ? QDir::tempPath() : pasta;
        auto f = std::make_unique<QTemporaryFile>(local + u'/' + modelo);
        if (!QDir().mkpath(local) || !f->open())
            m_falha(QStringLiteral("Não foi possível criar o arquivo temporário do bloco C: %1").arg(f->errorString()));
        m_arquivo = std::move(f);
    }
    return *m_arquivo;
}

namespace
{
// The side file's bytes from `de` on copied by the system to `destino` at its position (copy_file_range: the
// pages go from file to file without passing through the program); answers how many, -1 when the device's
// position could not follow. Stops at the first refusal (another kind of file, a file open for appending, a
// system without it, a full disk): the caller writes the rest itself and reports a failure in its own words.
qint64 copiaPeloSistema(QFile &lado, qint64 de, qint64 total, QIODevice *destino)
{
    auto *const arquivo = qobject_cast<QFileDevice *>(destino);
    if (!arquivo || !arquivo->isOpen() || arquivo->handle() < 0 || lado.handle() < 0 || !arquivo->flush())
        return 0;
    const int saida = arquivo->handle();
    const qint64 inicio = arquivo->pos();
    loff_t origem = de;
    while (origem < total)
    {
        const qint64 antes = origem;
        const ssize_t n = ::copy_file_range(lado.handle(), &origem, saida, nullptr,
                                            size_t(qMin<qint64>(total - origem, 64 << 20)), 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        // the file is synced to disk when it is saved: its pages start for the disk as they are copied, so the
        // save waits for less
        ::sync_file_range(saida, inicio + (antes - de), n, SYNC_FILE_RANGE_WRITE);
    }
    const qint64 copiados = origem - de;
    // the device's own position follows the file's, which the copy moved
    if (copiados > 0 && !arquivo->seek(inicio + copiados))
        return -1;
    return copiados;
}
} // namespace

void LinhasAdiantadas::devolve(const std::function<void(const QByteArray &)> &grava, QIODevice *destino)
{
    if (!m_arquivo)
        return;
    const auto falhaLeitura = [this]
    {
        m_falha(QStringLiteral("Não foi possível ler o arquivo temporário do bloco C: %1")
                    .arg(m_arquivo->errorString()));
    };
    if (!m_arquivo->flush())
        falhaLeitura();
    const qint64 total = m_arquivo->size();
    const qint64 copiados = copiaPeloSistema(*m_arquivo, 0, total, destino);
    if (copiados < 0)
        m_falha(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                    .arg(qobject_cast<QFileDevice *>(destino)->fileName(), destino->errorString()));
    if (!m_arquivo->seek(copiados))
        falhaLeitura();
    for (qint64 lidos = copiados; lidos < total;)
    {
        const QByteArray parte = m_arquivo->read(qMin<qint64>(total - lidos, 1 << 20));
        if (parte.isEmpty())
            falhaLeitura();
        lidos += parte.size();
        grava(parte);
    }
    m_arquivo.reset();
}

void LinhasAdiantadas::descarta()
{
    m_arquivo.reset();
    achados.clear();
    ajustes.clear();
    linhas = 0;
}
} // namespace sped
