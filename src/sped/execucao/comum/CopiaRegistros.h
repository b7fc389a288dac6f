#pragma once

#include "sped/execucao/comum/RegistrosSped.h"

// The fields that the two files' C100 and C170 records share by name and meaning, copied from the run's records.
// Codes that each file component types its own way (operation, issuer, situation, payment, CSTs, dates) stay with
// the caller.
namespace sped::geracao
{
template <class R> void copiaC100(R *r, const TReg_C100 &n)
{
    r->COD_PART = n.cod_par;
    r->COD_MOD = n.cod_mod;
    r->SER = n.ser;
    r->NUM_DOC = n.num_doc;
    r->CHV_NFE = n.chv_nfe;
    r->VL_DOC = n.vl_doc;
    r->VL_DESC = n.vl_desc;
    r->VL_MERC = n.vl_merc;
    r->VL_SEG = n.vl_seg;
    r->VL_OUT_DA = n.vl_out_da;
    r->VL_BC_ICMS = n.vl_bc_icms;
    r->VL_ICMS = n.vl_icms;
    r->VL_BC_ICMS_ST = n.vl_bc_icms_st;
    r->VL_ICMS_ST = n.vl_icms_st;
    r->VL_PIS = n.vl_pis;
    r->VL_COFINS = n.vl_cofins;
}

template <class R> void copiaC170(R *i, const TReg_C170 &it)
{
    i->NUM_ITEM = it.NUM_ITEM;
    i->COD_ITEM = it.COD_ITEM;
    i->UNID = it.UNID;
    i->VL_ITEM = it.VL_ITEM;
    i->VL_DESC = it.VL_DESC;
    i->CFOP = it.CFOP;
    i->VL_BC_ICMS = it.VL_BC_ICMS;
    i->ALIQ_ICMS = it.ALIQ_ICMS;
    i->VL_ICMS = it.VL_ICMS;
    i->VL_BC_ICMS_ST = it.VL_BC_ICMS_ST;
    i->ALIQ_ST = it.ALIQ_ST;
    i->VL_ICMS_ST = it.VL_ICMS_ST;
}
} // namespace sped::geracao
