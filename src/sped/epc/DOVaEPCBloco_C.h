/*
 * Holds the data of block C until it is written: each establishment (C010) owns one list per group
 * of documents, and each document or summary owns its items. All lists are members by value, so
 * clearing a group also removes everything below it. Nine registers that refer to a process, C111
 * to C890, are aliases of the single type TRegistroProcesso, so a field added there appears in all
 * of them and overloading cannot tell them apart. The field types matter to the writer, whose
 * tables take pointers to these members.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/epc/DOVaEPCRegistros.h"
#include "sped/txt/SpedList.h"

#include <QDate>
#include <QVariant>

// Register tree of block C (goods documents (ICMS/IPI)) of the EFD-Contribuições file.
namespace epc
{
using TRegistroC111 = TRegistroProcesso;
using TRegistroC188 = TRegistroProcesso;
using TRegistroC198 = TRegistroProcesso;
using TRegistroC489 = TRegistroProcesso;
using TRegistroC499 = TRegistroProcesso;
using TRegistroC509 = TRegistroProcesso;
using TRegistroC609 = TRegistroProcesso;
using TRegistroC830 = TRegistroProcesso;
using TRegistroC890 = TRegistroProcesso;

struct TRegistroC110
{
    QString COD_INF, TXT_COMPL;
};

struct TRegistroC120
{
    TDOVaDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    Money PIS_IMP, COFINS_IMP;
    QString NUM_ACDRAW;
};

// Mixes two kinds of number: the ICMS and IPI amounts are Money, the quantity and the PIS and
// COFINS values are QVariant and can stay empty. Only VL_PIS and VL_COFINS are set to zero when
// empty before writing.
struct TRegistroC170
{
    QString NUM_ITEM, COD_ITEM, DESCR_COMPL;
    QVariant QTD;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    TDOVaIndMovFisica IND_MOV = mfSim;
    TDOVaCstIcms CST_ICMS = sticmsNenhum;
    QString CFOP, COD_NAT;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TDOVaApuracaoIPI IND_APUR = iaMensal;
    TDOVaCstIpi CST_IPI = stipiEntradaRecuperacaoCredito;
    QString COD_ENQ;
    Money VL_BC_IPI, ALIQ_IPI, VL_IPI;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS, ALIQ_PIS_PERC, QUANT_BC_PIS, ALIQ_PIS_R, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS, ALIQ_COFINS_PERC, QUANT_BC_COFINS, ALIQ_COFINS_R, VL_COFINS;
    QString COD_CTA;
};

struct TRegistroC175
{
    QString CFOP;
    QVariant VL_OPR, VL_DESC;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA, INFO_COMPL;
};

// Writing changes this record: for a cancelled, denied or voided document
// TBloco_C::WriteRegistroC100 clears the dates, the participant, the payment, the freight and the
// amounts in the object itself, so a caller should not expect to read them back afterwards.
struct TRegistroC100
{
    TDOVaIndTipoOper IND_OPER = tpEntradaAquisicao;
    TDOVaEmitente IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TDOVaCodSit COD_SIT = sdfRegular;
    QString SER, NUM_DOC, CHV_NFE;
    QDate DT_DOC, DT_E_S;
    Money VL_DOC;
    // With this default a document whose payment is never set is written as tpVista; tpNenhum is
    // the value that leaves the field empty.
    TDOVaIndPgto IND_PGTO = tpVista;
    Money VL_DESC, VL_ABAT_NT, VL_MERC;
    TDOVaIndFrt IND_FRT = tfPorContaEmitente;
    Money VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
        VL_PIS_ST, VL_COFINS_ST;

    TDOVaRegistroList<TRegistroC110> RegistroC110;
    TDOVaRegistroList<TRegistroC111> RegistroC111;
    TDOVaRegistroList<TRegistroC120> RegistroC120;
    TDOVaRegistroList<TRegistroC170> RegistroC170;
    TDOVaRegistroList<TRegistroC175> RegistroC175;
};

// PIS or COFINS of a consolidated item (C181/C185 by CFOP, C191/C195 by supplier).
struct TRegistroC181
{
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString CFOP;
    Money VL_ITEM;
    QVariant VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_CTA;
};
// The COFINS counterpart of C181, with the same fields in the same order.
struct TRegistroC185
{
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString CFOP;
    Money VL_ITEM;
    QVariant VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
};
struct TRegistroC180
{
    QString COD_MOD;
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString COD_ITEM, COD_NCM, EX_IPI;
    Money VL_TOT_ITEM;
    TDOVaRegistroList<TRegistroC181> RegistroC181;
    TDOVaRegistroList<TRegistroC185> RegistroC185;
    TDOVaRegistroList<TRegistroC188> RegistroC188;
};
struct TRegistroC191
{
    QString CNPJ_CPF_PART;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    // A number here but text in C181, so the writer uses an integer row for it. An untouched CFOP
    // is 0, not empty.
    int CFOP = 0;
    Money VL_ITEM;
    QVariant VL_DESC, VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_CTA;
};
struct TRegistroC195
{
    QString CNPJ_CPF_PART;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    int CFOP = 0;
    Money VL_ITEM;
    QVariant VL_DESC, VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT;
    // Money, while the matching VL_PIS of C191 is a QVariant; the table row in kC195 uses num for
    // that reason.
    Money VL_COFINS;
    QString COD_CTA;
};
struct TRegistroC199
{
    TDOVaDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    Money VL_PIS_IMP, VL_COFINS_IMP;
    QString NUM_ACDRAW;
};
struct TRegistroC190
{
    QString COD_MOD;
    QDate DT_REF_INI, DT_REF_FIN;
    QString COD_ITEM, COD_NCM, EX_IPI;
    Money VL_TOT_ITEM;
    TDOVaRegistroList<TRegistroC191> RegistroC191;
    TDOVaRegistroList<TRegistroC195> RegistroC195;
    TDOVaRegistroList<TRegistroC198> RegistroC198;
    TDOVaRegistroList<TRegistroC199> RegistroC199;
};

struct TRegistroC381
{
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QString COD_ITEM;
    Money VL_ITEM;
    QVariant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_CTA;
};
struct TRegistroC385
{
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QString COD_ITEM;
    Money VL_ITEM;
    QVariant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
};
struct TRegistroC380
{
    QString COD_MOD;
    QDate DT_DOC_INI, DT_DOC_FIN;
    // First and last document number of the summary, kept as integers, so leading zeros given by
    // the caller are not stored.
    int NUM_DOC_INI = 0, NUM_DOC_FIN = 0;
    Money VL_DOC, VL_DOC_CANC;
    TDOVaRegistroList<TRegistroC381> RegistroC381;
    TDOVaRegistroList<TRegistroC385> RegistroC385;
};
struct TRegistroC396
{
    QString COD_ITEM;
    Money VL_ITEM, VL_DESC;
    TDOVaNatBcCred NAT_BC_CRED = bccVazio;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    // The rate is Money as well, and its table row uses dec with four decimals instead of the two
    // decimals of an amount.
    Money VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};
struct TRegistroC395
{
    QString COD_MOD, COD_PART, SER, SUB_SER, NUM_DOC;
    QDate DT_DOC;
    Money VL_DOC;
    TDOVaRegistroList<TRegistroC396> RegistroC396;
};
// The five QVariant values are the ones that the hook OnBeforeWriteRegistroC481 can decide about;
// VL_ITEM is Money and outside its reach.
struct TRegistroC481
{
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    Money VL_ITEM;
    QVariant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_ITEM, COD_CTA;
};
struct TRegistroC485
{
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    Money VL_ITEM;
    QVariant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_ITEM, COD_CTA;
};
// One day's totals of a cash register. Its C481 and C485 items are written directly below it, and
// the hook flags start afresh with each C405.
struct TRegistroC405
{
    QDate DT_DOC;
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Money GT_FIN, VL_BRT;
    TDOVaRegistroList<TRegistroC481> RegistroC481;
    TDOVaRegistroList<TRegistroC485> RegistroC485;
};
struct TRegistroC400
{
    QString COD_MOD, ECF_MOD, ECF_FAB;
    int ECF_CX = 0;
    TDOVaRegistroList<TRegistroC405> RegistroC405;
    TDOVaRegistroList<TRegistroC489> RegistroC489;
};
struct TRegistroC491
{
    QString COD_ITEM;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    int CFOP = 0;
    Money VL_ITEM;
    QVariant VL_BC_PIS, ALIQ_PIS, QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    QString COD_CTA;
};
struct TRegistroC495
{
    QString COD_ITEM;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    int CFOP = 0;
    Money VL_ITEM;
    QVariant VL_BC_COFINS, ALIQ_COFINS, QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
};
// Summarises documents of a period without naming the cash register, so its items hang directly
// from it, whereas in C400 there is a C405 in between.
struct TRegistroC490
{
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString COD_MOD;
    TDOVaRegistroList<TRegistroC491> RegistroC491;
    TDOVaRegistroList<TRegistroC495> RegistroC495;
    TDOVaRegistroList<TRegistroC499> RegistroC499;
};

using TRegistroC501 = TRegistroCreditoPis;
using TRegistroC505 = TRegistroCreditoCofins;
struct TRegistroC500
{
    QString COD_PART, COD_MOD;
    TDOVaCodSit COD_SIT = sdfRegular;
    QString SER;
    // Nine digits are the layout's limit for NUM_DOC, and 999999999 still fits in an int, whose
    // highest value is 2147483647.
    int SUB = 0, NUM_DOC = 0;
    QDate DT_DOC, DT_ENT;
    Money VL_DOC, VL_ICMS;
    QString COD_INF;
    Money VL_PIS, VL_COFINS;
    // Reaches the file only from layout version vlVersao320 on; with an earlier version the value
    // is kept here but not written.
    QString CHV_DOCe;
    TDOVaRegistroList<TRegistroC501> RegistroC501;
    TDOVaRegistroList<TRegistroC505> RegistroC505;
    TDOVaRegistroList<TRegistroC509> RegistroC509;
};
using TRegistroC601 = TRegistroItemPis;
using TRegistroC605 = TRegistroItemCofins;
struct TRegistroC600
{
    QString COD_MOD;
    int COD_MUN = 0;
    QString SER;
    int SUB = 0, COD_CONS = 0, QTD_CONS = 0, QTD_CANC = 0;
    QDate DT_DOC;
    Money VL_DOC, VL_DESC;
    int CONS = 0;
    Money VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
    TDOVaRegistroList<TRegistroC601> RegistroC601;
    TDOVaRegistroList<TRegistroC605> RegistroC605;
    TDOVaRegistroList<TRegistroC609> RegistroC609;
};

// Item taxed by a percentage on a value. Items taxed by quantity belong in C880, which has
// quantities and unit rates in place of the bases and percentages.
struct TRegistroC870
{
    QString COD_ITEM, CFOP;
    QVariant VL_ITEM, VL_DESC;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant VL_BC_PIS, ALIQ_PIS, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant VL_BC_COFINS, ALIQ_COFINS, VL_COFINS;
    QString COD_CTA;
};
struct TRegistroC880
{
    QString COD_ITEM, CFOP;
    QVariant VL_ITEM;
    TDOVaCstPis CST_PIS = stpisValorAliquotaNormal;
    QVariant QUANT_BC_PIS, ALIQ_PIS_QUANT, VL_PIS;
    TDOVaCstCofins CST_COFINS = stcofinsValorAliquotaNormal;
    QVariant QUANT_BC_COFINS, ALIQ_COFINS_QUANT, VL_COFINS;
    QString COD_CTA;
};
struct TRegistroC860
{
    QString COD_MOD;
    // The layout fixes nine digits, so the highest number, 999999999, fits in an int; a text with
    // leading zeros would lose them here.
    int NR_SAT = 0;
    QDate DT_DOC;
    int DOC_INI = 0, DOC_FIM = 0;
    TDOVaRegistroList<TRegistroC870> RegistroC870;
    TDOVaRegistroList<TRegistroC880> RegistroC880;
    TDOVaRegistroList<TRegistroC890> RegistroC890;
};

// The order of the lists matches the order in the file, but it is TBloco_C::WriteGrupos that
// decides it, so a new group has to be added there too. There is no list for C800, because
// grupoC800 refuses that group and the CF-e are given in C860.
struct TRegistroC010
{
    QString CNPJ;
    TDOVaIndEscrituracao IND_ESCRI = IndEscriConsolidado;
    TDOVaRegistroList<TRegistroC100> RegistroC100;
    TDOVaRegistroList<TRegistroC180> RegistroC180;
    TDOVaRegistroList<TRegistroC190> RegistroC190;
    TDOVaRegistroList<TRegistroC380> RegistroC380;
    TDOVaRegistroList<TRegistroC395> RegistroC395;
    TDOVaRegistroList<TRegistroC400> RegistroC400;
    TDOVaRegistroList<TRegistroC490> RegistroC490;
    TDOVaRegistroList<TRegistroC500> RegistroC500;
    TDOVaRegistroList<TRegistroC600> RegistroC600;
    TDOVaRegistroList<TRegistroC860> RegistroC860;
};

struct TRegistroC001 : TOpenBlocos
{
    TDOVaRegistroList<TRegistroC010> RegistroC010;
};

struct TRegistroC990
{
    // Raised through QtdLin() of the block as lines are added, so callers do not need to fill it.
    int QTD_LIN_C = 0;
};
}
