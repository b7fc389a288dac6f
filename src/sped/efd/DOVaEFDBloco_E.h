/*
 * Holds the data of block E as plain structs, each owning lists of its child records, from
 * `TRegistroE001` at the root down to the documents behind an adjustment. Nothing here computes or
 * checks: the caller fills the fields, and the block's writer reads them through tables of member
 * pointers. Those tables, and not the order of the members, set the order of the fields in a line.
 * Registers with equal fields share a base struct but keep their own type, so that each can have
 * its own list and its own table.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block E (tax assessments) of the EFD ICMS/IPI file: ICMS (E100), ICMS by tax substitution
// (E200), rate difference and poverty fund (E300) and IPI (E500).
namespace efd
{
// Process or collection document of an adjustment (E112, E230, E312).
struct TRegistroE112
{
    QString NUM_DA, NUM_PROC;
    // An untouched record is written with the code "0" in E112. Set `opNenhum` to get an empty
    // field there; E230 and E312 write 9 for it.
    TDOVaOrigemProcesso IND_PROC = opSefaz;
    QString PROC, TXT_COMPL;
};
using TRegistroE112List = TDOVaRegistroList<TRegistroE112>;

// Fiscal document of an adjustment.
struct TRegistroE113
{
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    QDate DT_DOC;
    // The key goes out under the name CHV_DOCe in E113 and E240, and whether and where it appears
    // depends on the layout or the period, so a filled key may be left out of the line.
    QString CHV_NFE, COD_ITEM;
    Money VL_AJ_ITEM;
};
using TRegistroE113List = TDOVaRegistroList<TRegistroE113>;

// An adjustment of the ICMS assessment. It may carry both kinds of support; the processes are
// written before the fiscal documents.
struct TRegistroE111
{
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Money VL_AJ_APUR;
    TRegistroE112List RegistroE112;
    TRegistroE113List RegistroE113;
};
using TRegistroE111List = TDOVaRegistroList<TRegistroE111>;

// Coded additional value of the assessment, written after the last E111 and everything below it.
struct TRegistroE115
{
    QString COD_INF_ADIC;
    Money VL_INF_ADIC;
    QString DESCR_COMPL_AJ;
};
using TRegistroE115List = TDOVaRegistroList<TRegistroE115>;

// An obligation to pay (E116, E250, E316).
struct TRegistroE116
{
    QString COD_OR;
    Money VL_OR;
    QDate DT_VCTO;
    QString COD_REC, NUM_PROC;
    TDOVaOrigemProcesso IND_PROC = opSefaz;
    // Left out of E116 and E250 in the layouts before `vlVersao103`, even when filled.
    QString PROC, TXT_COMPL, MES_REF;
};
using TRegistroE116List = TDOVaRegistroList<TRegistroE116>;

// The ICMS assessment: its values are written as set.
struct TRegistroE110
{
    // The E111 amounts are not added into these totals; whoever fills the record must keep the two
    // in step.
    Money VL_TOT_DEBITOS, VL_AJ_DEBITOS, VL_TOT_AJ_DEBITOS, VL_ESTORNOS_CRED, VL_TOT_CREDITOS, VL_AJ_CREDITOS,
        VL_TOT_AJ_CREDITOS, VL_ESTORNOS_DEB, VL_SLD_CREDOR_ANT, VL_SLD_APURADO, VL_TOT_DED, VL_ICMS_RECOLHER,
        VL_SLD_CREDOR_TRANSPORTAR, DEB_ESP;
    TRegistroE111List RegistroE111;
    TRegistroE115List RegistroE115;
    TRegistroE116List RegistroE116;
};

// An ICMS assessment period, with its one assessment.
struct TRegistroE100
{
    QDate DT_INI, DT_FIN;
    // Held by value and not in a list: each period has one from the start, and its line is written
    // even if no field was set.
    TRegistroE110 RegistroE110;
};
using TRegistroE100List = TDOVaRegistroList<TRegistroE100>;

// Same fields as E112, but the separate type lets its table write the process origin as a number.
struct TRegistroE230 : TRegistroE112
{
};
using TRegistroE230List = TDOVaRegistroList<TRegistroE230>;

struct TRegistroE240 : TRegistroE113
{
};
using TRegistroE240List = TDOVaRegistroList<TRegistroE240>;

// The first three names must stay equal to those of E111 and E311, because one template builds the
// tables of all three.
struct TRegistroE220
{
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Money VL_AJ_APUR;
    TRegistroE230List RegistroE230;
    TRegistroE240List RegistroE240;
};
using TRegistroE220List = TDOVaRegistroList<TRegistroE220>;

struct TRegistroE250 : TRegistroE116
{
};
using TRegistroE250List = TDOVaRegistroList<TRegistroE250>;

// The ICMS-ST assessment of one state.
struct TRegistroE210
{
    // Starts as "no operation" and does not follow the amounts: a caller who fills values has to
    // set it too.
    TDOVaMovimentoST IND_MOV_ST = mstSemOperacaoST;
    Money VL_SLD_CRED_ANT_ST, VL_DEVOL_ST, VL_RESSARC_ST, VL_OUT_CRED_ST, VL_AJ_CREDITOS_ST, VL_RETENCAO_ST,
        VL_OUT_DEB_ST, VL_AJ_DEBITOS_ST, VL_SLD_DEV_ANT_ST, VL_DEDUCOES_ST, VL_ICMS_RECOL_ST,
        VL_SLD_CRED_ST_TRANSPORTAR, DEB_ESP_ST;
    TRegistroE220List RegistroE220;
    TRegistroE250List RegistroE250;
};
using TRegistroE210List = TDOVaRegistroList<TRegistroE210>;

struct TRegistroE200
{
    QString UF;
    QDate DT_INI, DT_FIN;
    // A list, unlike the single E110 of an E100, so a period may have no assessment until one is
    // added.
    TRegistroE210List RegistroE210;
};
using TRegistroE200List = TDOVaRegistroList<TRegistroE200>;

struct TRegistroE312 : TRegistroE112
{
};
using TRegistroE312List = TDOVaRegistroList<TRegistroE312>;

// Fiscal document of a rate-difference adjustment: the key comes before the date.
struct TRegistroE313
{
    // The key has its own name here and its own place, so this struct does not derive from E113.
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC, CHV_DOCe;
    QDate DT_DOC;
    QString COD_ITEM;
    Money VL_AJ_ITEM;
};
using TRegistroE313List = TDOVaRegistroList<TRegistroE313>;

struct TRegistroE311
{
    QString COD_AJ_APUR, DESCR_COMPL_AJ;
    Money VL_AJ_APUR;
    TRegistroE312List RegistroE312;
    TRegistroE313List RegistroE313;
};
using TRegistroE311List = TDOVaRegistroList<TRegistroE311>;

struct TRegistroE316 : TRegistroE116
{
};
using TRegistroE316List = TDOVaRegistroList<TRegistroE316>;

// The rate-difference and poverty-fund assessment of one state; VL_RECOL and VL_SLD_CRED_TRANSPORTAR serve the
// files up to 2016, VL_RECOL_DIFAL and VL_SLD_CRED_TRANSPORTAR_DIFAL the later ones.
struct TRegistroE310
{
    TDOVaMovimentoDIFAL IND_MOV_DIFAL = mDifalSemOperacaoICMS;
    // `VL_SLD_CRED_ANT_DIF` is written as VL_SLD_CRED_ANT_DIFAL. Of the two pairs for the amount
    // due and the balance carried over, only the one fitting the file's end date is read.
    Money VL_SLD_CRED_ANT_DIF, VL_TOT_DEBITOS_DIFAL, VL_OUT_DEB_DIFAL, VL_TOT_CREDITOS_DIFAL, VL_OUT_CRED_DIFAL,
        VL_SLD_DEV_ANT_DIFAL, VL_DEDUCOES_DIFAL, DEB_ESP_DIFAL, VL_RECOL_DIFAL, VL_SLD_CRED_TRANSPORTAR_DIFAL,
        VL_SLD_CRED_ANT_FCP, VL_TOT_DEB_FCP, VL_OUT_DEB_FCP, VL_TOT_CRED_FCP, VL_OUT_CRED_FCP, VL_SLD_DEV_ANT_FCP,
        VL_DEDUCOES_FCP, VL_RECOL_FCP, VL_SLD_CRED_TRANSPORTAR_FCP, DEB_ESP_FCP, VL_RECOL, VL_SLD_CRED_TRANSPORTAR;
    TRegistroE311List RegistroE311;
    TRegistroE316List RegistroE316;
};
using TRegistroE310List = TDOVaRegistroList<TRegistroE310>;

struct TRegistroE300
{
    QString UF;
    QDate DT_INI, DT_FIN;
    TRegistroE310List RegistroE310;
};
using TRegistroE300List = TDOVaRegistroList<TRegistroE300>;

// IPI consolidated by CFOP and CST.
struct TRegistroE510
{
    QString CFOP, CST_IPI;
    Money VL_CONT_IPI, VL_BC_IPI, VL_IPI;
};
using TRegistroE510List = TDOVaRegistroList<TRegistroE510>;

struct TRegistroE531
{
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    QDate DT_DOC;
    QString COD_ITEM;
    Money VL_AJ_ITEM;
    QString CHV_NFE;
};
using TRegistroE531List = TDOVaRegistroList<TRegistroE531>;

// An IPI adjustment. A new record starts as a debit backed by a court process, so both indicators
// need setting for any other case.
struct TRegistroE530
{
    TDOVaTipoAjuste IND_AJ = ajDebito;
    Money VL_AJ;
    QString COD_AJ;
    TDOVaOrigemDocto IND_DOC = odPorcessoJudicial;
    QString NUM_DOC, DESCR_AJ;
    TRegistroE531List RegistroE531;
};
using TRegistroE530List = TDOVaRegistroList<TRegistroE530>;

struct TRegistroE520
{
    Money VL_SD_ANT_IPI, VL_DEB_IPI, VL_CRED_IPI, VL_OD_IPI, VL_OC_IPI, VL_SC_IPI, VL_SD_IPI;
    TRegistroE530List RegistroE530;
};
using TRegistroE520List = TDOVaRegistroList<TRegistroE520>;

struct TRegistroE500
{
    TDOVaApuracaoIPI IND_APUR = iaMensal;
    QDate DT_INI, DT_FIN;
    TRegistroE510List RegistroE510;
    TRegistroE520List RegistroE520;
};
using TRegistroE500List = TDOVaRegistroList<TRegistroE500>;

struct TRegistroE001 : TOpenBlocos
{
    // A new block starts as one without data; adding a record to a list does not change the
    // indicator in this struct.
    TRegistroE001() { IND_MOV = imSemDados; }
    TRegistroE100List RegistroE100;
    TRegistroE200List RegistroE200;
    TRegistroE300List RegistroE300;
    TRegistroE500List RegistroE500;
};

struct TRegistroE990
{
    // Lines of the block. The E990 line adds itself just before it is written, so this should not
    // include it beforehand.
    int QTD_LIN_E = 0;
};
}
