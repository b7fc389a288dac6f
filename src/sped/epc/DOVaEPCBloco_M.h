/*
 * Holds the data of block M as a tree of plain structs, from M001 down to the adjustment details,
 * with no writing logic. Lists hold the registers that may repeat; M200, M600, M350, M211 and M611
 * are plain members, so one of each exists under its parent even when it is not filled. Registers
 * with the same fields derive from one shared struct, so one field table can serve them. Several
 * fields that may be left out are QVariant, which starts null and can tell "not given" from zero.
 * The look-ups search the lists without adding to them.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>
#include <QVariant>

// Register tree of block M (assessment of the contributions) of the EFD-Contribuições file. The COFINS registers
// mirror the PIS ones; where a twin's fields carry no contribution's name both share one set of fields.
namespace epc
{
// Adjustment of a credit or a contribution (M110, M510, M220, M620).
struct TRegistroAjusteM
{
    // The enumerations start at a real value, so a field left unset looks the same as one set to
    // it on purpose.
    TDOVaIndAJ IND_AJ = indAjReducao;
    Money VL_AJ;
    TDOVaCodAj COD_AJ = codAjAcaoJudicial;
    QString NUM_DOC, DESCR_AJ;
    QDate DT_REF;
};

// Detail of an adjustment (M115 and M225 for PIS, M515 and M625 for COFINS).
struct TRegistroDetAjustePis
{
    Money DET_VALOR_AJ;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    // The base is written with three decimals and the rate with four, so neither should be rounded
    // to cents when filled.
    Money DET_BC_CRED, DET_ALIQ;
    QDate DT_OPER_AJ;
    QString DESC_AJ, COD_CTA, INFO_COMPL;
};
// Same shape as the PIS detail; only the CST differs in name and type, so it needs a struct and a
// field table of its own.
struct TRegistroDetAjusteCofins
{
    Money DET_VALOR_AJ;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money DET_BC_CRED, DET_ALIQ;
    QDate DT_OPER_AJ;
    QString DESC_AJ, COD_CTA, INFO_COMPL;
};

// No fields of its own: the empty type gives M115 a list type apart from that of M225, while both
// go out through the table of TRegistroDetAjustePis.
struct TRegistroM115 : TRegistroDetAjustePis
{
};
struct TRegistroM225 : TRegistroDetAjustePis
{
};
struct TRegistroM515 : TRegistroDetAjusteCofins
{
};
struct TRegistroM625 : TRegistroDetAjusteCofins
{
};

// The adjustment's own line comes from the base struct; the details exist only here, so code
// working on TRegistroAjusteM cannot reach them.
struct TRegistroM110 : TRegistroAjusteM
{
    TDOVaRegistroList<TRegistroM115> RegistroM115;
};
struct TRegistroM510 : TRegistroAjusteM
{
    TDOVaRegistroList<TRegistroM515> RegistroM515;
};
struct TRegistroM220 : TRegistroAjusteM
{
    TDOVaRegistroList<TRegistroM225> RegistroM225;
};
struct TRegistroM620 : TRegistroAjusteM
{
    TDOVaRegistroList<TRegistroM625> RegistroM625;
};

struct TRegistroM105
{
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    // All six are optional in the layout, so a register may give the amounts, the quantities or
    // both and leave the rest null.
    QVariant VL_BC_PIS_TOT, VL_BC_PIS_CUM, VL_BC_PIS_NC, VL_BC_PIS, QUANT_BC_PIS_TOT, QUANT_BC_PIS;
    QString DESC_CRED;
};
struct TRegistroM505
{
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS_TOT, VL_BC_COFINS_CUM, VL_BC_COFINS_NC, VL_BC_COFINS, QUANT_BC_COFINS_TOT, QUANT_BC_COFINS;
    QString DESC_CRED;
};

struct TRegistroM100
{
    QString COD_CRED;
    TDOVaIndCredOri IND_CRED_ORI = icoOperProprias;
    // Two ways to state a base and its rate: by amount (VL_BC_PIS, ALIQ_PIS) or by quantity
    // (QUANT_BC_PIS, ALIQ_PIS_QUANT). The pair that does not apply can stay null.
    QVariant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT;
    Money VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIF, VL_CRED_DISP;
    TDOVaIndDescCred IND_DESC_CRED = idcTotal;
    QVariant VL_CRED_DESC;
    Money SLD_CRED;
    TDOVaRegistroList<TRegistroM105> RegistroM105;
    TDOVaRegistroList<TRegistroM110> RegistroM110;
};
// Twin of M100 with names of its own; the deferred credit is VL_CRED_DIFER here and VL_CRED_DIF
// there.
struct TRegistroM500
{
    QString COD_CRED;
    TDOVaIndCredOri IND_CRED_ORI = icoOperProprias;
    QVariant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
    Money VL_CRED, VL_AJUS_ACRES, VL_AJUS_REDUC, VL_CRED_DIFER, VL_CRED_DISP;
    TDOVaIndDescCred IND_DESC_CRED = idcTotal;
    QVariant VL_CRED_DESC;
    Money SLD_CRED;
    TDOVaRegistroList<TRegistroM505> RegistroM505;
    TDOVaRegistroList<TRegistroM510> RegistroM510;
};

// Contribution to pay per revenue code (M205, M605).
struct TRegistroDebitoM
{
    QString NUM_CAMPO, COD_REC;
    Money VL_DEBITO;
};
struct TRegistroM205 : TRegistroDebitoM
{
};
struct TRegistroM605 : TRegistroDebitoM
{
};

// Cooperative's base (M211, M611).
struct TRegistroCooperativaM
{
    TDOVaIndTipCoop IND_TIP_COOP = itcProdAgropecuaria;
    Money VL_BC_CONT_ANT_EXC_COOP, VL_EXC_COOP_GER, VL_EXC_ESP_COOP, VL_BC_CONT;
};
struct TRegistroM211 : TRegistroCooperativaM
{
};
struct TRegistroM611 : TRegistroCooperativaM
{
};

// Adjustment of the base (M215, M615).
struct TRegistroAjusteBaseM
{
    TDOVaIndAJ IND_AJ_BC = indAjReducao;
    Money VL_AJ_BC;
    TDOVaTabCodAjBaseCalcContrib COD_AJ_BC = tcaVendasCanceladas;
    QString NUM_DOC, DESCR_AJ_BC;
    QDate DT_REF;
    QString COD_CTA, CNPJ, INFO_COMPL;
};
struct TRegistroM215 : TRegistroAjusteBaseM
{
};
struct TRegistroM615 : TRegistroAjusteBaseM
{
};

// Deferred contribution of sales to public bodies (M230, M630).
struct TRegistroDiferimentoM
{
    QString CNPJ;
    Money VL_VEND, VL_NAO_RECEB, VL_CONT_DIF, VL_CRED_DIF;
    QString COD_CRED;
};
struct TRegistroM230 : TRegistroDiferimentoM
{
};
struct TRegistroM630 : TRegistroDiferimentoM
{
};

struct TRegistroM210
{
    TDOVaCodCont COD_CONT = ccNaoAcumAliqBasica;
    // VL_AJUS_ACRES_BC_PIS, VL_AJUS_REDUC_BC_PIS and VL_BC_CONT_AJUS belong to the layout from
    // vlVersao310 on. They can be filled for any version, as the field table carries that limit.
    // No amount is worked out from another here.
    Money VL_REC_BRT, VL_BC_CONT, VL_AJUS_ACRES_BC_PIS, VL_AJUS_REDUC_BC_PIS, VL_BC_CONT_AJUS;
    QVariant ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT;
    Money VL_CONT_APUR, VL_AJUS_ACRES, VL_AJUS_REDUC;
    QVariant VL_CONT_DIFER, VL_CONT_DIFER_ANT;
    Money VL_CONT_PER;
    // Whether its line goes out is decided at writing time by the kind of company, not by its
    // contents.
    TRegistroM211 RegistroM211;  // always present
    TDOVaRegistroList<TRegistroM215> RegistroM215;
    TDOVaRegistroList<TRegistroM220> RegistroM220;
    TDOVaRegistroList<TRegistroM230> RegistroM230;
};
struct TRegistroM610
{
    TDOVaCodCont COD_CONT = ccNaoAcumAliqBasica;
    Money VL_REC_BRT, VL_BC_CONT, VL_AJUS_ACRES_BC_COFINS, VL_AJUS_REDUC_BC_COFINS, VL_BC_CONT_AJUS;
    QVariant ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
    Money VL_CONT_APUR, VL_AJUS_ACRES, VL_AJUS_REDUC;
    QVariant VL_CONT_DIFER, VL_CONT_DIFER_ANT;
    Money VL_CONT_PER;
    TRegistroM611 RegistroM611;  // always present
    TDOVaRegistroList<TRegistroM615> RegistroM615;
    TDOVaRegistroList<TRegistroM620> RegistroM620;
    TDOVaRegistroList<TRegistroM630> RegistroM630;
};

// Consolidation of the contribution of the period (M200, M600).
struct TRegistroConsolidacaoM
{
    Money VL_TOT_CONT_NC_PER, VL_TOT_CRED_DESC, VL_TOT_CRED_DESC_ANT, VL_TOT_CONT_NC_DEV, VL_RET_NC, VL_OUT_DED_NC,
        VL_CONT_NC_REC, VL_TOT_CONT_CUM_PER, VL_RET_CUM, VL_OUT_DED_CUM, VL_CONT_CUM_REC, VL_TOT_CONT_REC;
};
// The totals come from the base struct; in the file the M205 lines stand before the M210 ones.
struct TRegistroM200 : TRegistroConsolidacaoM
{
    TDOVaRegistroList<TRegistroM205> RegistroM205;
    TDOVaRegistroList<TRegistroM210> RegistroM210;
};
struct TRegistroM600 : TRegistroConsolidacaoM
{
    TDOVaRegistroList<TRegistroM605> RegistroM605;
    TDOVaRegistroList<TRegistroM610> RegistroM610;
};

// Deferred contribution (M300, M700).
struct TRegistroDiferidaM
{
    TDOVaCodCont COD_CONT = ccNaoAcumAliqBasica;
    Money VL_CONT_APUR_DIFER;
    TDOVaNatCredDesc NAT_CRED_DESC = ncdAliqBasica;
    Money VL_CRED_DESC_DIFER, VL_CONT_DIFER_ANT;
    // Text, not a date: the layout asks for six characters and the value is taken as given.
    QString PER_APUR;
    QDate DT_RECEB;
};
struct TRegistroM300 : TRegistroDiferidaM
{
};
struct TRegistroM700 : TRegistroDiferidaM
{
};

// PIS on the payroll, with no COFINS twin in the tree. VL_TOT_FOL decides whether it is written,
// so filling the other fields alone gives no line.
struct TRegistroM350
{
    Money VL_TOT_FOL, VL_EXC_BC, VL_TOT_BC, ALIQ_PIS_FOL, VL_TOT_CONT_FOL;
};

// Revenue without contribution per nature (M410, M810).
struct TRegistroNaturezaReceitaM
{
    QString NAT_REC;
    Money VL_REC;
    QString COD_CTA, DESC_COMPL;
};
struct TRegistroM410 : TRegistroNaturezaReceitaM
{
};
struct TRegistroM810 : TRegistroNaturezaReceitaM
{
};

// Look-ups by natures, accounts and descriptions: texts compared exactly; none answers nullptr.
template <class D>
D *localizaNatureza(const TDOVaRegistroList<D> &l, const QString &natRec, const QString &codCta, const QString &desc)
{
    // Searched from the front, so among duplicates the first one wins. The const list still yields
    // changeable registers, which lets a caller add to the one found.
    for (D &r : l)
        if (r.NAT_REC == natRec && r.COD_CTA == codCta && r.DESC_COMPL == desc)
            return &r;
    return nullptr;
}

struct TRegistroM400
{
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_TOT_REC;
    QString COD_CTA, DESC_COMPL;
    TDOVaRegistroList<TRegistroM410> RegistroM410;

    // Looks only among this M400's children; the same nature under another M400 is not seen.
    TRegistroM410 *LocalizaRegistroM410(const QString &natRec, const QString &codCta, const QString &desc) const
    {
        return localizaNatureza(RegistroM410, natRec, codCta, desc);
    }
};
struct TRegistroM800
{
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_TOT_REC;
    QString COD_CTA, DESC_COMPL;
    TDOVaRegistroList<TRegistroM810> RegistroM810;

    TRegistroM810 *LocalizaRegistroM810(const QString &natRec, const QString &codCta, const QString &desc) const
    {
        return localizaNatureza(RegistroM810, natRec, codCta, desc);
    }
};

// Root of the tree. The members stand in the order of writing: the PIS half ends at M400 and the
// COFINS half starts at M500.
struct TRegistroM001 : TOpenBlocos
{
    TDOVaRegistroList<TRegistroM100> RegistroM100;
    // Held by value, so it can be filled without creating it first.
    TRegistroM200 RegistroM200;
    TDOVaRegistroList<TRegistroM300> RegistroM300;
    TRegistroM350 RegistroM350;
    TDOVaRegistroList<TRegistroM400> RegistroM400;
    TDOVaRegistroList<TRegistroM500> RegistroM500;
    TRegistroM600 RegistroM600;
    TDOVaRegistroList<TRegistroM700> RegistroM700;
    TDOVaRegistroList<TRegistroM800> RegistroM800;

    // The key is CST, account and description together: the same CST with accounts "1" and "2"
    // makes two registers, and nullptr for the second means that it does not exist yet.
    TRegistroM400 *LocalizaRegistroM400(TDOVaCstPis cst, const QString &codCta, const QString &desc) const
    {
        for (TRegistroM400 &r : RegistroM400)
            if (r.CST_PIS == cst && r.COD_CTA == codCta && r.DESC_COMPL == desc)
                return &r;
        return nullptr;
    }
    TRegistroM800 *LocalizaRegistroM800(TDOVaCstCofins cst, const QString &codCta, const QString &desc) const
    {
        for (TRegistroM800 &r : RegistroM800)
            if (r.CST_COFINS == cst && r.COD_CTA == codCta && r.DESC_COMPL == desc)
                return &r;
        return nullptr;
    }
};

struct TRegistroM990
{
    int QTD_LIN_M = 0;
};
}
