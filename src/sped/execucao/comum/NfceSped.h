#pragma once

#include "sped/execucao/comum/ExecucaoSped.h"

#include <QDate>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>

class TDOVaNFe;

// The issued NFC-e files of the store's terminals: the folder scan and the part of the intake both runs share.
namespace sped::geracao
{
// The NFC-e folder of table Param_NFCe.
struct PastaNfce
{
    QString tipo_busca; // "0": by name prefix; anything else: by extension
    QString pref_suf;
    QString tipo_pasta; // "0": the root itself; "1": one folder ddmmyy (or Cpddmmyy) per day; other: yymmdd
    QString pasta_busca;
};

// Finds the NFC-e files of the period and hands them over in listing order. Cancellation files (their name holds
// "CAN") are read first, across the whole period, so a sale is skipped wherever its cancellation is listed.
class VarreduraNfce
{
public:
    struct Listagem
    {
        QString status; // "Processando NFCe Emitidas ..." with the number of files
        QStringList arquivos;
    };

    std::function<void(const QString &)> status;
    std::function<void(int)> progresso;
    // Reads one cancellation file before the others are handed over; false stops the scan.
    std::function<bool(const QString &caminho)> cancelamento;
    // The intake of one file; false stops the scan.
    std::function<bool(const QString &caminho)> entrada;

    static QString mascara(const PastaNfce &p);
    static QString raiz(const PastaNfce &p);
    static bool ehCancelamento(const QString &caminho);
    // The files (never folders, "." or "..") of one folder matching the mask regardless of case, by name.
    static QStringList lista(const QString &pasta, const QString &mascara);
    // The folder of one day under the root (with its final "/"); empty when the scheme's folder does not exist.
    static QString pastaDoDia(const PastaNfce &p, const QDate &dia);
    QList<Listagem> listagens(const PastaNfce &p, const QDate &ini, const QDate &fim) const;

    // Answers false when a file stopped the scan; `parou` then holds its path.
    bool executa(const PastaNfce &p, const QDate &ini, const QDate &fim);
    QString parou;

private:
    bool processa(const QStringList &arquivos);
};

// What a file could not give: the text goes to the error log.
class NfceInvalida : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// One note of an NFC-e file as both runs take it.
struct NotaNfce
{
    TReg_C100 c100;
    QList<TReg_C170> itens;
    Money fcp; // the items' FCP
};

using GemeoNfce = GemeoSped;

// Reads NFC-e files through its NF-e component (the window's DoVaNFe1). The component stays behind this class:
// its header and the SPED file's cannot meet in one unit.
class LeitorNfce
{
public:
    LeitorNfce();
    ~LeitorNfce();
    TDOVaNFe &DoVaNFe1() { return *m_nfe; }

    // About 1 KB a register: a month of many more NFC-e than a store issues holds some 100 MB ahead at the most.
    static constexpr qsizetype ItensRetidos = 100000;

    // Reads the period's files ahead on a thread of its own (the cancellations first, then every file in the
    // scan's order), so the folder is read while the run waits on the server; chaveCancelada and notas then take
    // each file's reading, the run's tables consulted as they are called. `cnpj` is the store's
    // (execucao.p_Cnpj); `inicio` and `fim` are dd/MM/yyyy. A reading not ahead is done when asked. The readings
    // not taken hold `retidos` notes and items in memory at the most; once the run calls aguardaServidor (or
    // takes its first reading), those beyond wait in a file beside the SPED file (until then, or when the file
    // cannot be written, the thread waits for room).
    void adianta(const PastaNfce &p, const QString &inicio, const QString &fim, GemeoNfce gemeo,
                 const QString &cnpj, qsizetype retidos = ItensRetidos);
    // The run now waits on the server (the notes sorted): the folder is read on, beyond the readings held.
    void aguardaServidor();

    // The key the cancellation event of the file names; throws NfceInvalida.
    QString chaveCancelada(const QString &caminho);
    // The notes of a note file, less those cancelled in the run (`execucao.nfceCanceladas`) and those another
    // issuer than the run's store (`execucao.p_Cnpj`, when set) gave; adds the destination
    // of a model-55 note to `cds`. Throws NfceInvalida when the file is unreadable, holds no note or a note without
    // item.
    QList<NotaNfce> notas(const QString &caminho, GemeoNfce gemeo, ExecucaoSped &execucao, const QString &codIbge);

    // The C100 of a cancelled NFC-e: model, series and number from its key, situation "02".
    static TReg_C100 c100Cancelado(const QString &chave);
    // "18", "12,5", padded with blanks to 7 (cut to 7).
    static QString textoAliquota(Money aliquota);

    // A file as its bytes give it, before the run's tables are consulted.
    struct Lida;

private:
    class Adiantamento;
    std::unique_ptr<TDOVaNFe> m_nfe;
    std::unique_ptr<Adiantamento> m_adiantada;
};
} // namespace sped::geracao
