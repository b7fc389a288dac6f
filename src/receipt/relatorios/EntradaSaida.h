#pragma once

#include "core/janelas/Relatorio.h"
#include "platform/sys/Money.h"

#include <functional>
#include <optional>

class QLabel;
class QLayout;
class TFormBase;

namespace receipt::relatorios
{
class RelatoriosSql;
}

// What the two entry/exit reports share, run for the window that calls: the store list with "00-Todas as lojas",
// the typed period, the wait label, the button ("Gera Relatório", btnImprime) and the filter checks.
namespace receipt::relatorios::entsai
{
// The parts both reports declare.
janelas::PartesRelatorio partes();
// The parts set as both reports show them, and the wait label ("Aguarde  por gentileza ...", hidden) made; a window
// calls it before making its own controls.
QLabel *prepara(TFormBase &janela, janelas::BaseRelatorio &relatorio);
// The common controls laid out, `meio` between the period and the button, under the window's title; deleted when
// closed (the window's FormShow fills the stores), closing calls `fecha`; Enter in the typed period.
void monta(TFormBase &janela, janelas::BaseRelatorio &relatorio, QLabel *aguarde, const QString &titulo, QLayout *meio,
           std::function<void()> fecha);
// Every store after "00-Todas as lojas"; a chain of one store preselects it, the focus on the initial date.
void mostraLojas(janelas::BaseRelatorio &relatorio);

struct Filtro
{
    QString ini, fim; // yymmdd
    QString loja;     // two digits; empty: every store
};
// The store and period checks; nullopt after the message that refused them.
std::optional<Filtro> filtro(TFormBase &janela, janelas::BaseRelatorio &relatorio);
// The wait label shown (the screen repainted at once) or hidden.
void aguarde(QLabel *rotulo, bool mostra);
// One statement of the report on the central module: a failure says the lost-connection notice, is logged under
// `local` and adds nothing, and the next statement still runs on the same connection.
void passo(TFormBase &janela, const QString &local, const std::function<void(RelatoriosSql &)> &f);
// A quantity or value as the work lines hold it: up to four decimals, decimal comma, no thousands dots.
QString numeroLocal(Money valor);
} // namespace receipt::relatorios::entsai
