/*
 * Defines the field tables through which the shared process, credit and consolidation registers
 * are read out. Each row ties a field name and its layout to a way of getting the value: a member
 * pointer for plain text and amounts, or a small function where an enum must first pass through
 * its ToStr converter. The tables hold no register data, so one table serves every register of its
 * type.
 */
#include "sped/epc/DOVaEPCRegistros.h"

namespace epc
{
using sped::Campo;

// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig" (Guia Prático EFD-Contribuições), value, form.
using CProc = Campo<TRegistroProcesso>;
// The size is repeated in the header's extern declaration, and both must change together. That
// declaration also gives this const array external linkage, which it would otherwise lack. The
// unary + turns the lambda into a plain function pointer, so it cannot capture anything.
const CProc kCamposProcesso[2] = {
    CProc::txt("NUM_PROC", "C 020 - O", &TRegistroProcesso::NUM_PROC),
    CProc::txt("IND_PROC", "C 001* - O", +[](const TRegistroProcesso &r) { return OrigemProcessoToStr(r.IND_PROC); }),
};

using CCredPis = Campo<TRegistroCreditoPis>;
// Amounts use num, while the rate uses dec with 4, matching the 04 in its layout text. Change both
// together.
const CCredPis kCamposCreditoPis[7] = {
    CCredPis::txt("CST_PIS", "N 002* - O", +[](const TRegistroCreditoPis &r) { return CstPisToStr(r.CST_PIS); }),
    CCredPis::num("VL_ITEM", "N - 02 O", &TRegistroCreditoPis::VL_ITEM),
    CCredPis::txt("NAT_BC_CRED", "C 002* - OC", +[](const TRegistroCreditoPis &r) { return NatBcCredToStr(r.NAT_BC_CRED); }),
    CCredPis::num("VL_BC_PIS", "N - 02 OC", &TRegistroCreditoPis::VL_BC_PIS),
    CCredPis::dec("ALIQ_PIS", "N 008 04 OC", &TRegistroCreditoPis::ALIQ_PIS, 4),
    CCredPis::num("VL_PIS", "N - 02 OC", &TRegistroCreditoPis::VL_PIS),
    CCredPis::txt("COD_CTA", "C 255 - OC", &TRegistroCreditoPis::COD_CTA),
};

using CCredCofins = Campo<TRegistroCreditoCofins>;
// Same seven columns as the PIS table, so a layout change usually concerns both.
const CCredCofins kCamposCreditoCofins[7] = {
    CCredCofins::txt("CST_COFINS", "N 002* - O", +[](const TRegistroCreditoCofins &r) { return CstCofinsToStr(r.CST_COFINS); }),
    CCredCofins::num("VL_ITEM", "N - 02 O", &TRegistroCreditoCofins::VL_ITEM),
    CCredCofins::txt("NAT_BC_CRED", "C 002* - OC", +[](const TRegistroCreditoCofins &r) { return NatBcCredToStr(r.NAT_BC_CRED); }),
    CCredCofins::num("VL_BC_COFINS", "N - 02 OC", &TRegistroCreditoCofins::VL_BC_COFINS),
    CCredCofins::dec("ALIQ_COFINS", "N 008 04 OC", &TRegistroCreditoCofins::ALIQ_COFINS, 4),
    CCredCofins::num("VL_COFINS", "N - 02 OC", &TRegistroCreditoCofins::VL_COFINS),
    CCredCofins::txt("COD_CTA", "C 255 - OC", &TRegistroCreditoCofins::COD_CTA),
};

using CItemPis = Campo<TRegistroItemPis>;
// Consolidations have no NAT_BC_CRED, hence six rows instead of seven.
const CItemPis kCamposItemPis[6] = {
    CItemPis::txt("CST_PIS", "N 002* - O", +[](const TRegistroItemPis &r) { return CstPisToStr(r.CST_PIS); }),
    CItemPis::num("VL_ITEM", "N - 02 O", &TRegistroItemPis::VL_ITEM),
    CItemPis::num("VL_BC_PIS", "N - 02 OC", &TRegistroItemPis::VL_BC_PIS),
    CItemPis::dec("ALIQ_PIS", "N 008 04 OC", &TRegistroItemPis::ALIQ_PIS, 4),
    CItemPis::num("VL_PIS", "N - 02 OC", &TRegistroItemPis::VL_PIS),
    CItemPis::txt("COD_CTA", "C 255 - OC", &TRegistroItemPis::COD_CTA),
};

using CItemCofins = Campo<TRegistroItemCofins>;
// Needs its own converter despite the parallel enums, because CstPisToStr does not accept a
// TDOVaCstCofins.
const CItemCofins kCamposItemCofins[6] = {
    CItemCofins::txt("CST_COFINS", "N 002* - O", +[](const TRegistroItemCofins &r) { return CstCofinsToStr(r.CST_COFINS); }),
    CItemCofins::num("VL_ITEM", "N - 02 O", &TRegistroItemCofins::VL_ITEM),
    CItemCofins::num("VL_BC_COFINS", "N - 02 OC", &TRegistroItemCofins::VL_BC_COFINS),
    CItemCofins::dec("ALIQ_COFINS", "N 008 04 OC", &TRegistroItemCofins::ALIQ_COFINS, 4),
    CItemCofins::num("VL_COFINS", "N - 02 OC", &TRegistroItemCofins::VL_COFINS),
    CItemCofins::txt("COD_CTA", "C 255 - OC", &TRegistroItemCofins::COD_CTA),
};
// clang-format on
}
