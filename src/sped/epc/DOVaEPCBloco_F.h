/*
 * Plain data that a caller fills and the block's writer later turns into lines. Nesting stands for
 * parentage: F001 holds the F010 establishments, each of these holds its operations in one list
 * per record type, and some operations hold further lists of details or process references.
 * Nothing is calculated or checked here, so bases, rates, amounts and accumulated totals must
 * arrive ready. Enum fields start at a named value, which means an untouched field can still come
 * out as a definite code.
 */
#pragma once

#include "sped/epc/DOVaEPCRegistros.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block F (other operations) of the EFD-Contribuições file.
namespace epc
{
// Nature of the withheld revenue of F600: 0 non-cumulative, 1 cumulative; none is an empty field.
enum TDOVaIndNatRec { natRecNaoCumulativa, natRecCumulativa, natRecNenhum };

// Process references (F111, F129, F139, F211, F509, F519, F559, F569): the number as held, the origin.
struct TRegistroF111 : TRegistroProcesso
{
};
// These types add no members of their own. The writer outputs them as TRegistroProcesso through
// one shared field table, so a field added to a single one of them would not reach its line.
struct TRegistroF129 : TRegistroProcesso
{
};
struct TRegistroF139 : TRegistroProcesso
{
};
struct TRegistroF211 : TRegistroProcesso
{
};
struct TRegistroF509 : TRegistroProcesso
{
};
struct TRegistroF519 : TRegistroProcesso
{
};
struct TRegistroF559 : TRegistroProcesso
{
};
struct TRegistroF569 : TRegistroProcesso
{
};

// The only operation of this block that names both a participant and an item. Its two bases are
// written with four decimals, where F120 and F130 write theirs with two.
struct TRegistroF100
{
    TDOVaIndTpOperacaoReceita IND_OPER = indRepCustosDespesasEncargos;
    QString COD_PART, COD_ITEM;
    QDate DT_OPER;
    Money VL_OPER;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    TDOVaIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    QString COD_CTA, COD_CCUS, DESC_DOC_OPER;
    TDOVaRegistroList<TRegistroF111> RegistroF111;
};

struct TRegistroF120
{
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    TDOVaIdentBemImob IDENT_BEM_IMOB = iocEdificacoesBenfeitorias;
    TDOVaIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    TDOVaIndUtilBemImob IND_UTIL_BEM_IMOB = ubiProducaoBensDestinadosVenda;
    Money VL_OPER_DEP, PARC_OPER_NAO_BC_CRED;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA, COD_CCUS, DESC_BEM_IMOB;
    TDOVaRegistroList<TRegistroF129> RegistroF129;
};

// Shares IDENT_BEM_IMOB, IND_ORIG_CRED and IND_UTIL_BEM_IMOB with F120 by name, not by a common
// base. The writer's template helpers read those names from either struct, so renaming one here
// alone stops the build.
struct TRegistroF130
{
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    TDOVaIdentBemImob IDENT_BEM_IMOB = iocEdificacoesBenfeitorias;
    TDOVaIndOrigCred IND_ORIG_CRED = opcMercadoInterno;
    TDOVaIndUtilBemImob IND_UTIL_BEM_IMOB = ubiProducaoBensDestinadosVenda;
    // Text, not a date like DT_OPER in F100: the caller supplies the month in the layout's six
    // characters.
    QString MES_OPER_AQUIS;
    Money VL_OPER_AQUIS, PARC_OPER_NAO_BC_CRED, VL_BC_CRED;
    TDOVaIndNrParc IND_NR_PARC = inrIntegral;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA, COD_CCUS, DESC_BEM_IMOB;
    TDOVaRegistroList<TRegistroF139> RegistroF139;
};

// PIS and COFINS have no base of their own here: each has a rate and a credit, next to the single
// set of stock values. VL_BC_MEN_EST is not worked out from VL_BC_EST, so both must be filled in.
struct TRegistroF150
{
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    Money VL_TOT_EST, EST_IMP, VL_BC_EST, VL_BC_MEN_EST;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money ALIQ_PIS, VL_CRED_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money ALIQ_COFINS, VL_CRED_COFINS;
    QString DESC_EST, COD_CTA;
};

// Declared ahead of F200, which holds it by value and so needs the complete type.
struct TRegistroF205
{
    Money VL_CUS_INC_ACUM_ANT, VL_CUS_INC_PER_ESC, VL_CUS_INC_ACUM, VL_EXC_BC_CUS_INC_ACUM, VL_BC_CUS_INC;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money ALIQ_PIS, VL_CRED_PIS_ACUM, VL_CRED_PIS_DESC_ANT, VL_CRED_PIS_DESC, VL_CRED_PIS_DESC_FUT;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money ALIQ_COFINS, VL_CRED_COFINS_ACUM, VL_CRED_COFINS_DESC_ANT, VL_CRED_COFINS_DESC, VL_CRED_COFINS_DESC_FUT;
};

// One VL_BC_CRED serves both contributions, each of which has its own CST, rate and credit used.
struct TRegistroF210
{
    Money VL_CUS_ORC, VL_EXC, VL_CUS_ORC_AJU, VL_BC_CRED;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money ALIQ_PIS, VL_CRED_PIS_UTIL;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money ALIQ_COFINS, VL_CRED_COFINS_UTIL;
};

// IND_OPER is text here but an enum in F100, so the caller stores the layout code itself; the same
// goes for UNID_IMOB and IND_NAT_EMP.
struct TRegistroF200
{
    QString IND_OPER, UNID_IMOB, IDENT_EMP, DESC_UNID_IMOB, NUM_CONT, CPF_CNPJ_ADQU;
    QDate DT_OPER;
    Money VL_TOT_VEND, VL_REC_ACUM, VL_TOT_REC;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS, PERC_REC_RECEB;
    QString IND_NAT_EMP, INF_COMP;
    // Held by value, so an F200 has exactly one and there is nothing to add. Whether it is written
    // is decided by WriteRegistroF200, not by its contents.
    TRegistroF205 RegistroF205;  // always present
    TDOVaRegistroList<TRegistroF210> RegistroF210;
    TDOVaRegistroList<TRegistroF211> RegistroF211;
};

// Revenue by percentage rates (F500 received, F550 accrued): VL_REC is VL_REC_CAIXA or VL_REC_COMP.
struct TRegistroReceitaF
{
    // Member names here must match those used in the writer's receita template, which builds the
    // field table for both derived types.
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_DESC_PIS, VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_DESC_COFINS, VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_MOD;
    // 0 means no CFOP; the field tables decide whether that is written as an empty field or as
    // zeros.
    int CFOP = 0;
    QString COD_CTA, INFO_COMPL;
};
// Revenue by rates per unit (F510 received, F560 accrued).
struct TRegistroReceitaQuantF
{
    // Quantities and unit rates take the place of the value bases and percentages of
    // TRegistroReceitaF, under different names, so the two structs need separate field templates.
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_DESC_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_DESC_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_MOD;
    int CFOP = 0;
    QString COD_CTA, INFO_COMPL;
};

// The revenue sits in the derived type because its name differs between F500 and F550; the writer
// passes it to the shared template as a member pointer.
struct TRegistroF500 : TRegistroReceitaF
{
    Money VL_REC_CAIXA;
    TDOVaRegistroList<TRegistroF509> RegistroF509;
};
struct TRegistroF510 : TRegistroReceitaQuantF
{
    Money VL_REC_CAIXA;
    TDOVaRegistroList<TRegistroF519> RegistroF519;
};
struct TRegistroF550 : TRegistroReceitaF
{
    Money VL_REC_COMP;
    TDOVaRegistroList<TRegistroF559> RegistroF559;
};
struct TRegistroF560 : TRegistroReceitaQuantF
{
    Money VL_REC_COMP;
    TDOVaRegistroList<TRegistroF569> RegistroF569;
};

struct TRegistroF525
{
    Money VL_REC;
    TDOVaInd_Rec IND_REC = crCliente;
    QString CNPJ_CPF, NUM_DOC, COD_ITEM;
    Money VL_REC_DET;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString INFO_COMPL, COD_CTA;
};

struct TRegistroF600
{
    TDOVaIndNatRetFonte IND_NAT_RET = indRetOrgAutarquiasFundFederais;
    QDate DT_RET;
    Money VL_BC_RET, VL_RET;
    QString COD_REC;
    // Starts as non-cumulative, which is written as \"0\". To leave the field empty, set
    // natRecNenhum explicitly.
    TDOVaIndNatRec IND_NAT_REC = natRecNaoCumulativa;
    QString CNPJ;
    Money VL_RET_PIS, VL_RET_COFINS;
    QString IND_DEC;
};

struct TRegistroF700
{
    // Both indicators are written by using the enum's ordinal as an index into a code table, so
    // reordering the enumerators changes the codes in the file.
    TDOVaIndOrigemDiversas IND_ORI_DED = indCredPreMed;
    TDOVaIndNatDeducao IND_NAT_DED = indNaoAcumulativa;
    Money VL_DED_PIS, VL_DED_COFINS, VL_BC_OPER;
    QString CNPJ, INF_COMP;
};

struct TRegistroF800
{
    QString IND_NAT_EVEN;
    QDate DT_EVEN;
    QString CNPJ_SUCED, PA_CONT_CRED;
    TDOVaCodCred COD_CRED = ccRTMIAliqBasica;
    Money VL_CRED_PIS, VL_CRED_COFINS, PER_CRED_CIS;
};

// The writer goes through the lists in this order, whatever order the caller filled them in. A new
// list also needs its own call in WriteRegistroF010, or its records are never written.
struct TRegistroF010
{
    QString CNPJ;
    TDOVaRegistroList<TRegistroF100> RegistroF100;
    TDOVaRegistroList<TRegistroF120> RegistroF120;
    TDOVaRegistroList<TRegistroF130> RegistroF130;
    TDOVaRegistroList<TRegistroF150> RegistroF150;
    TDOVaRegistroList<TRegistroF200> RegistroF200;
    TDOVaRegistroList<TRegistroF500> RegistroF500;
    TDOVaRegistroList<TRegistroF510> RegistroF510;
    TDOVaRegistroList<TRegistroF525> RegistroF525;
    TDOVaRegistroList<TRegistroF550> RegistroF550;
    TDOVaRegistroList<TRegistroF560> RegistroF560;
    TDOVaRegistroList<TRegistroF600> RegistroF600;
    TDOVaRegistroList<TRegistroF700> RegistroF700;
    TDOVaRegistroList<TRegistroF800> RegistroF800;
};

struct TRegistroF001 : TOpenBlocos
{
    TDOVaRegistroList<TRegistroF010> RegistroF010;
};

struct TRegistroF990
{
    // Block D hands its counterpart, QTD_LIN_D, to the block base as a member pointer.
    int QTD_LIN_F = 0;
};
}
