#pragma once

#include "core/Meios.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"
#include "pos/carga/CargaPdv.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <functional>

namespace recepcao
{
// One terminal of the store as the end-of-day grid shows it.
struct TerminalFim
{
    QString numero; // three digits
    QString data;   // last reception "dd/mm/yyyy"
    QString hora;
    QString z;   // "Z Efetuado" or "NÃO" for the date being closed
    Money total; // tender totals of the date
};

// The end of day of one store and business date: the checks, the posting of the date's sales, the stock snapshot
// and the log row, all under the store's end-of-day lock.
class FimDia
{
public:
    enum class Resultado
    {
        Recusado, // refused before the lock: nothing changed
        Parou,    // stopped after the lock was taken; it is released again
        Concluido
    };

    explicit FimDia(const janelas::Com<janelas::Leituras> &meios);

    std::function<QDateTime()> agora = relogio::agora;
    std::function<void(int, const QString &)> progresso = [](int, const QString &) {};

    // data "yymmdd". Fills the terminals, the latest end of day ("dd/mm/yy - hh:mm:ss") and the count of the
    // date's sales rows as they are read.
    Resultado encerra(const QString &codigo, const QString &data, QList<TerminalFim> &terminais);

    QString ultimoFimDia() const { return m_ultimo; }
    qint64 lidos() const { return m_lidos; }
    // The store's id as the log enquiry takes it, two digits; empty before a run read the store.
    QString loja() const { return m_loja; }

private:
    bool verificaConfiguracao(const carga::Loja &loja, QList<TerminalFim> &terminais, const QString &data);
    // -1 when the statement failed.
    qint64 inventariados(const QString &codigo, const QString &situacao, const QString &comparacao);
    bool verificaInventario(const QString &codigo);
    bool posterior(const QString &codigo, const QString &data);
    bool pendente(const QString &codigo, const QString &data);
    bool grava(const QString &codigo, const QString &data);

    janelas::Com<janelas::Leituras> m_meios;
    QString m_ultimo;
    QString m_ultimaData;
    QString m_loja;
    qint64 m_lidos = 0;
};
} // namespace recepcao
