#include "sped/txt/LinhasAdiantadas.h"

#include <QDir>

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

void LinhasAdiantadas::devolve(const std::function<void(const QByteArray &)> &grava)
{
    if (!m_arquivo)
        return;
    const auto falhaLeitura = [this]
    {
        m_falha(QStringLiteral("Não foi possível ler o arquivo temporário do bloco C: %1")
                    .arg(m_arquivo->errorString()));
    };
    if (!m_arquivo->flush() || !m_arquivo->seek(0))
        falhaLeitura();
    const qint64 total = m_arquivo->size();
    for (qint64 lidos = 0; lidos < total;)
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
