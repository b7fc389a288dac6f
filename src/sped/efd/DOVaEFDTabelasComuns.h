#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedFields.h"

#include <vector>

// Field tables that several EFD ICMS/IPI registers share word for word, and the document-state helpers of the
// C and D writers.
namespace efd
{
// Cancelled, cancelled late, denied or voided: the document keeps only its identification.
inline bool documentoAnulado(TDOVaCodSit s)
{
    return s == sdCancelado || s == sdCanceladoExtemp || s == sdDoctoDenegado || s == sdDoctoNumInutilizada;
}

template <class R>
QString codSitDe(const R &r)
{
    return CodSitToStr(r.COD_SIT);
}

// An observation of a document or of a day (C195, C595, C855, C895, D195, D735).
template <class R>
std::vector<sped::Campo<R>> tabelaObservacao()
{
    using C = sped::Campo<R>;
    return {
        C::txt("COD_OBS", "C 006 - O", &R::COD_OBS),
        C::txt("TXT_COMPL", "C - - OC", &R::TXT_COMPL),
    };
}

// An adjustment from an observation (C197, C597, C857, C897, D197, D737).
template <class R>
std::vector<sped::Campo<R>> tabelaAjusteObservacao()
{
    using C = sped::Campo<R>;
    return {
        C::txt("COD_AJ", "C 010* - O", &R::COD_AJ),
        C::txt("DESCR_COMPL_AJ", "C - - OC", &R::DESCR_COMPL_AJ),
        C::txt("COD_ITEM", "C 060 - OC", &R::COD_ITEM),
        C::num("VL_BC_ICMS", "N - 02 OC", &R::VL_BC_ICMS),
        C::num("ALIQ_ICMS", "N 006 02 OC", &R::ALIQ_ICMS),
        C::num("VL_ICMS", "N - 02 OC", &R::VL_ICMS),
        C::num("VL_OUTROS", "N - 02 OC", &R::VL_OUTROS),
    };
}

// A fiscal printer: model, maker's serial number and till (C400, D350).
template <class R>
std::vector<sped::Campo<R>> tabelaEcf()
{
    using C = sped::Campo<R>;
    return {
        C::txt("COD_MOD", "C 002* - O", &R::COD_MOD),
        C::txt("ECF_MOD", "C 020 - O", &R::ECF_MOD),
        C::txt("ECF_FAB", "C 021 - O", &R::ECF_FAB),
        C::txt("ECF_CX", "N 003 - O", &R::ECF_CX),
    };
}

// A register's table built at start-up, as the conformance checks read it.
template <class R>
sped::Tabela tabelaDe(const char *reg, const std::vector<sped::Campo<R>> &campos)
{
    sped::Tabela t{reg, {}};
    for (const sped::Campo<R> &c : campos)
        t.campos.push_back(&c.f);
    return t;
}
}
