#pragma once

#include <QString>

namespace sped::geracao
{
// The first row of the accounting accounts: for every kind of item its analytic and referential account and level.
inline const QString SqlContas = QStringLiteral(
    "SELECT cc_merc, pp_merc, nvmerc, cc_matpr, pp_matpr, nvmatpr, cc_embal, pp_embal, nvembal, cc_proces, "
    "pp_proces, nvproces, cc_prodaca, pp_prodaca, nvprodac, cc_subprod, pp_subprod, nvsubpro, cc_prodint, pp_prodint, "
    "nvprodin, cc_consumo, pp_consumo, nvconsum, cc_ativo, pp_ativo, nvativo, cc_serv, pp_serv, nvserv, cc_outrins, "
    "pp_outrins, nvoutro, cc_luz, pp_luz, nvluz, cc_comu, pp_comu, nvcomu, cc_tele, pp_tele, nvtele, cc_gas, pp_gas, "
    "nvgas, cc_agua, pp_agua, nvagua, cc_alug, pp_alug, nvalug, cc_servi, pp_servi, nvservi, cc_comp, pp_comp, "
    "nvcomp FROM public.contas_500 LIMIT 1");
} // namespace sped::geracao
