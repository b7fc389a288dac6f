#pragma once

#include <QByteArray>
#include <QStringList>
#include <QTemporaryFile>
#include <functional>
#include <memory>

namespace sped
{
// A block's lines written ahead of their place in the file, into a side file beside the SPED file, and the
// findings and text adjustments they gave, held until the lines take their place.
class LinhasAdiantadas
{
public:
    // Raises the writer's own error; it must throw.
    using Falha = std::function<void(const QString &mensagem)>;

    explicit LinhasAdiantadas(Falha falha) : m_falha(std::move(falha)) {}

    // The side file, created at the first call in `pasta` (the system's temporary folder when empty) under
    // `modelo`, a file name ending in XXXXXX.
    QTemporaryFile &abre(const QString &pasta, const QString &modelo);
    bool aberto() const { return m_arquivo != nullptr; }

    QStringList achados, ajustes;
    int linhas = 0;

    // Hands the lines to `grava` in pieces of at most 1 MB and forgets the file; findings, adjustments and the
    // count stay for the caller to pass on. When `destino` is the open file `grava` writes to, the lines are
    // copied into it by the system at its position instead (no piece read into memory), and `grava` takes only
    // what the system could not copy.
    void devolve(const std::function<void(const QByteArray &)> &grava, QIODevice *destino = nullptr);
    // Forgets the file, findings, adjustments and count.
    void descarta();

private:
    Falha m_falha;
    std::unique_ptr<QTemporaryFile> m_arquivo;
};
} // namespace sped
