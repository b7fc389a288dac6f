/*
 * Defines plain data structures that nest into one another: the opening register holds
 * establishments (D010), each establishment holds lists of document groups, and each group holds
 * lists of its tax details and legal processes. Nothing is checked or formatted here; that happens
 * when the block is written, where field tables refer to these members by pointer. Renaming a
 * member or changing its type therefore means changing its table row as well.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/epc/DOVaEPCRegistros.h"
#include "sped/txt/SpedList.h"

#include <QDate>
#include <QVariant>

// Register tree of block D (services (ICMS): transport and communication) of the EFD-Contribuições file.
namespace epc
{
using TRegistroD111 = TRegistroProcesso;
using TRegistroD209 = TRegistroProcesso;
using TRegistroD309 = TRegistroProcesso;
using TRegistroD359 = TRegistroProcesso;
using TRegistroD509 = TRegistroProcesso;
using TRegistroD609 = TRegistroProcesso;

// PIS detail of a D100 document. Its COFINS counterpart is D105, a separate list, so the two can
// differ in number and nothing here pairs them up.
struct TRegistroD101
{
    TDOVaNaturezaFrtContratado IND_NAT_FRT = nfcVendaOnusEstVendedor;
    Money VL_ITEM;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};
struct TRegistroD105
{
    TDOVaNaturezaFrtContratado IND_NAT_FRT = nfcVendaOnusEstVendedor;
    Money VL_ITEM;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};
struct TRegistroD100
{
    // Free text here, while D500 uses an enum for its field of the same name. The text goes to the
    // line as the caller set it.
    QString IND_OPER;
    TDOVaIndEmit IND_EMIT = iedfProprio;
    QString COD_PART, COD_MOD;
    // Also decides how zero amounts are written: for the cancelled to voided range of codes they
    // are left empty.
    TDOVaCodSit COD_SIT = sdfRegular;
    QString SER, SUB, NUM_DOC, CHV_CTE;
    QDate DT_DOC, DT_A_P;
    QString TP_CT_e, CHV_CTE_REF;
    Money VL_DOC, VL_DESC;
    TDOVaIndFrt IND_FRT = tfPorContaEmitente;
    Money VL_SERV, VL_BC_ICMS, VL_ICMS, VL_NT;
    QString COD_INF, COD_CTA;
    TDOVaRegistroList<TRegistroD101> RegistroD101;
    TDOVaRegistroList<TRegistroD105> RegistroD105;
    TDOVaRegistroList<TRegistroD111> RegistroD111;
};

using TRegistroD201 = TRegistroItemPis;
using TRegistroD205 = TRegistroItemCofins;
// Stands for a range of documents, NUM_DOC_INI to NUM_DOC_FIN, of one day and one CFOP, instead of
// a single document.
struct TRegistroD200
{
    QString COD_MOD;
    TDOVaCodSit COD_SIT = sdfRegular;
    QString SER, SUB;
    int NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
    QDate DT_REF;
    Money VL_DOC, VL_DESC;
    TDOVaRegistroList<TRegistroD201> RegistroD201;
    TDOVaRegistroList<TRegistroD205> RegistroD205;
    TDOVaRegistroList<TRegistroD209> RegistroD209;
};

// Carries PIS and COFINS in the register itself, so processes are its only child list, unlike D200
// with its separate tax items.
struct TRegistroD300
{
    QString COD_MOD, SER;
    int SUB = 0, NUM_DOC_INI = 0, NUM_DOC_FIN = 0, CFOP = 0;
    QDate DT_REF;
    Money VL_DOC, VL_DESC;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
    TDOVaRegistroList<TRegistroD309> RegistroD309;
};

struct TRegistroD350
{
    QString COD_MOD, ECF_MOD, ECF_FAB;
    QDate DT_DOC;
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Money GT_FIN, VL_BRT;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    // QVariant instead of Money: a default-built QVariant holds no value, so a field that was
    // never set can be told apart from one set to zero. The tax can be given by value (base and
    // rate) or by quantity (quantity and rate per unit), which leaves the other pair unset.
    QVariant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
    TDOVaRegistroList<TRegistroD359> RegistroD359;
};

using TRegistroD501 = TRegistroCreditoPis;
using TRegistroD505 = TRegistroCreditoCofins;
struct TRegistroD500
{
    TDOVaIndOper IND_OPER = itoContratado;
    TDOVaIndEmit IND_EMIT = iedfProprio;
    QString COD_PART, COD_MOD;
    TDOVaCodSit COD_SIT = sdfRegular;
    QString SER;
    int SUB = 0, NUM_DOC = 0;
    QDate DT_DOC, DT_A_P;
    Money VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS;
    QString COD_INF;
    Money VL_PIS, VL_COFINS;
    QString CHV_DOC_E;
    TDOVaRegistroList<TRegistroD501> RegistroD501;
    TDOVaRegistroList<TRegistroD505> RegistroD505;
    TDOVaRegistroList<TRegistroD509> RegistroD509;
};

// PIS detail of D600, one per COD_CLASS. The amounts are QVariant, so unset and zero stay distinct
// until the line is written.
struct TRegistroD601
{
    int COD_CLASS = 0;
    QVariant VL_ITEM, VL_DESC;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    QString COD_CTA;
};
struct TRegistroD605
{
    int COD_CLASS = 0;
    QVariant VL_ITEM, VL_DESC;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};
struct TRegistroD600
{
    QString COD_MOD;
    int COD_MUN = 0;
    QString SER;
    int SUB = 0;
    TDOVaIndRec IND_REC = irPropServPrestados;
    int QTD_CONS = 0;
    QDate DT_DOC_INI, DT_DOC_FIN;
    Money VL_DOC, VL_DESC, VL_SERV, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TDOVaRegistroList<TRegistroD601> RegistroD601;
    TDOVaRegistroList<TRegistroD605> RegistroD605;
    TDOVaRegistroList<TRegistroD609> RegistroD609;
};

// One establishment, identified by its CNPJ, which is checked before its line is written. The
// groups go to the file in the order of the lists here.
struct TRegistroD010
{
    QString CNPJ;
    TDOVaRegistroList<TRegistroD100> RegistroD100;
    TDOVaRegistroList<TRegistroD200> RegistroD200;
    TDOVaRegistroList<TRegistroD300> RegistroD300;
    TDOVaRegistroList<TRegistroD350> RegistroD350;
    TDOVaRegistroList<TRegistroD500> RegistroD500;
    TDOVaRegistroList<TRegistroD600> RegistroD600;
};

struct TRegistroD001 : TOpenBlocos
{
    TDOVaRegistroList<TRegistroD010> RegistroD010;
};

struct TRegistroD990
{
    int QTD_LIN_D = 0;
};
}
