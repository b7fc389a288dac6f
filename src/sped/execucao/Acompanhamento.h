#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <exception>

// What a SPED run tells while it goes and the little it asks. Every call has a quiet default, so a run needs no one
// watching it; the generation windows show each call as they always have.
namespace sped::execucao
{
// A message of the run: its text and caption (empty: the program's own caption).
struct Aviso
{
    QString texto, titulo;
    bool operator==(const Aviso &) const = default;
};

// The field a refused value came from, so a window can put the cursor on it.
enum class Campo
{
    Loja,
    DataEstoque,
};

class Acompanhamento
{
public:
    virtual ~Acompanhamento() = default;

    virtual void etapa(const QString &) {}     // the stage under way
    virtual void progresso(int) {}             // 0..100 of the stage
    virtual void registra(const QString &) {}  // one line more in the run's log
    virtual void lista(const QStringList &) {} // the run's log replaced by these lines
    virtual void aviso(const Aviso &) {}
    // A yes/no question; unanswered it is no.
    virtual bool confirma(const QString &) { return false; }
    virtual void recusado(Campo) {}
    // The store's data and the NFC-e folder were read (a window shows them).
    virtual void dadosLidos() {}
    // Past its own checks the run reads the month: a window locks its selectors.
    virtual void lendoMes() {}
    // The file is being written.
    virtual void gravando() {}
    // The findings of the written file, with its folder.
    virtual void ocorrencias(const QStringList &, const QString &) {}
    // An unexpected error stopped the run.
    virtual void falha(const std::exception &) {}
    // Asked between stages: true stops the run there, with nothing written.
    virtual bool cancelado() { return false; }
};

// What a run made: the file (when written), every message it gave in order, and the file's findings.
struct Resultado
{
    bool gerado = false;
    QString arquivo; // the written file's path
    QList<Aviso> avisos;
    QStringList ocorrencias; // registry data the file lacks first, then the file's own checks
    QString erro;            // the text of an unexpected error
    bool cancelado = false;
};
} // namespace sped::execucao
