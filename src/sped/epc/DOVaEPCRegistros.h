#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/txt/SpedFields.h"

// Registers that blocks C and D share field by field, with their field tables.
namespace epc
{
// A judicial or administrative process of a document or a consolidation (C111, C509, D111, D509 ...).
struct TRegistroProcesso
{
    QString NUM_PROC;
    TDOVaOrigemProcesso IND_PROC = opJusticaFederal;
};

// PIS and COFINS of a bill with its credit base (C501/C505, D501/D505).
struct TRegistroCreditoPis
{
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_ITEM;
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};
struct TRegistroCreditoCofins
{
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_ITEM;
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

// PIS and COFINS of a consolidation (C601/C605, D201/D205).
struct TRegistroItemPis
{
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_ITEM, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};
struct TRegistroItemCofins
{
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_ITEM, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};

// Codes of the tax situation and credit base fields, for the tables' getters.
template <class R>
QString cstPis(const R &r)
{
    return CstPisToStr(r.CST_PIS);
}
template <class R>
QString cstCofins(const R &r)
{
    return CstCofinsToStr(r.CST_COFINS);
}
template <class R>
QString natBcCred(const R &r)
{
    return NatBcCredToStr(r.NAT_BC_CRED);
}

extern const sped::Campo<TRegistroProcesso> kCamposProcesso[2];
extern const sped::Campo<TRegistroCreditoPis> kCamposCreditoPis[7];
extern const sped::Campo<TRegistroCreditoCofins> kCamposCreditoCofins[7];
extern const sped::Campo<TRegistroItemPis> kCamposItemPis[6];
extern const sped::Campo<TRegistroItemCofins> kCamposItemCofins[6];
}
