/*
 * Holds the data of block C as a tree of plain records that a caller fills and the block's writer
 * turns into lines. TRegistroC001 is the root, and children are members of their parent, so a
 * child is reached through its parent and goes away with it. Totals, counts and codes are stored
 * as given; nothing here works them out from the children. Amounts are Money, double serves
 * quantities and unit values with more decimals, and QVariant marks values where unset must differ
 * from zero.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>
#include <QVariant>

// Register tree of block C (goods and services documents) of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistroC101
{
    Money VL_FCP_UF_DEST, VL_ICMS_UF_DEST, VL_ICMS_UF_REM;
};
using TRegistroC101List = TDOVaRegistroList<TRegistroC101>;

struct TRegistroC105
{
    // OPER has a value even when the caller sets nothing, because the default stands. The writer
    // gets its code from IndTipoOperacaoStToStr and not from the number of the enumerator.
    TDOVaIndTipoOperacaoST OPER = toCombustiveisLubrificantes;
    // Tested with funChecaUF when the C105 line is written; a refused value is reported through
    // Check.
    QString UF;
};
using TRegistroC105List = TDOVaRegistroList<TRegistroC105>;

struct TRegistroC111
{
    QString NUM_PROC;
    // Written by its number up to opJusticaEstadual; a value after that one goes out as 9.
    TDOVaOrigemProcesso IND_PROC = opSefaz;
};
using TRegistroC111List = TDOVaRegistroList<TRegistroC111>;

struct TRegistroC112
{
    // The number of the enumerator is the code in the file, so reordering TDOVaDoctoArrecada would
    // change what is written.
    TDOVaDoctoArrecada COD_DA = daEstadualArrecadacao;
    QString UF, NUM_DA, COD_AUT;
    Money VL_DA;
    QDate DT_VCTO, DT_PGTO;
};
using TRegistroC112List = TDOVaRegistroList<TRegistroC112>;

struct TRegistroC113
{
    // These repeat field names of C100 but are independent of the C100 above: nothing copies them
    // down.
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    QDate DT_DOC;
    // Reaches the line only from layout vlVersao110 on; a value set for an older layout is left
    // out.
    QString CHV_DOCe;
};
using TRegistroC113List = TDOVaRegistroList<TRegistroC113>;

struct TRegistroC114
{
    QString COD_MOD, ECF_FAB, ECF_CX, NUM_DOC;
    QDate DT_DOC;
};
using TRegistroC114List = TDOVaRegistroList<TRegistroC114>;

struct TRegistroC115
{
    // ttOutros is written as 9, the other values by their number.
    TDOVaTipoTransporte IND_CARGA = ttRodoviario;
    QString CNPJ_COL, IE_COL, CPF_COL, COD_MUN_COL, CNPJ_ENTG, IE_ENTG, CPF_ENTG, COD_MUN_ENTG;
};
using TRegistroC115List = TDOVaRegistroList<TRegistroC115>;

struct TRegistroC116
{
    QString COD_MOD, NR_SAT, CHV_CFE, NUM_CFE;
    QDate DT_DOC;
};
using TRegistroC116List = TDOVaRegistroList<TRegistroC116>;

// The six child lists belong to this one C110 and are written right after its line, from C111 to
// C116.
struct TRegistroC110
{
    QString COD_INF, TXT_COMPL;
    TRegistroC111List RegistroC111;
    TRegistroC112List RegistroC112;
    TRegistroC113List RegistroC113;
    TRegistroC114List RegistroC114;
    TRegistroC115List RegistroC115;
    TRegistroC116List RegistroC116;
};
using TRegistroC110List = TDOVaRegistroList<TRegistroC110>;

// Goes with incoming documents: a C120 under a document whose IND_OPER is tpSaidaPrestacao is
// reported when written.
struct TRegistroC120
{
    TDOVaDoctoImporta COD_DOC_IMP = diImportacao;
    // The member has two underscores before IMP, while the column it fills is named NUM_DOC_IMP.
    QString NUM_DOC__IMP;
    Money PIS_IMP, COFINS_IMP;
    QString NUM_ACDRAW;
};
using TRegistroC120List = TDOVaRegistroList<TRegistroC120>;

// Goes with outgoing documents. tpEntradaAquisicao is the default of TRegistroC100::IND_OPER, so a
// document whose direction was never set gets its C130 reported; C160 and C165 follow the same
// rule.
struct TRegistroC130
{
    Money VL_SERV_NT, VL_BC_ISSQN, VL_ISSQN, VL_BC_IRRF, VL_IRRF, VL_BC_PREV, VL_PREV;
};
using TRegistroC130List = TDOVaRegistroList<TRegistroC130>;

struct TRegistroC141
{
    QString NUM_PARC;
    QDate DT_VCTO;
    Money VL_PARC;
};
using TRegistroC141List = TDOVaRegistroList<TRegistroC141>;

struct TRegistroC140
{
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    // tcOutros is written as "99"; the other values go out as their number in two digits.
    TDOVaTipoTitulo IND_TIT = tcDuplicata;
    QString DESC_TIT, NUM_TIT;
    // Set by the caller and not taken from the number of C141 children, so the two have to be kept
    // in step by hand.
    int QTD_PARC = 0;
    Money VL_TIT;
    TRegistroC141List RegistroC141;
};
using TRegistroC140List = TDOVaRegistroList<TRegistroC140>;

struct TRegistroC160
{
    QString COD_PART, VEIC_ID;
    int QTD_VOL = 0;
    Money PESO_BRT, PESO_LIQ;
    QString UF_ID;
};
using TRegistroC160List = TDOVaRegistroList<TRegistroC160>;

struct TRegistroC165
{
    // HORA and TEMPER are text, so the caller does the formatting that a time or a number would
    // otherwise get.
    QString COD_PART, VEIC_ID, COD_AUT, NR_PASSE, HORA, TEMPER;
    int QTD_VOL = 0;
    Money PESO_BRT, PESO_LIQ;
    QString NOM_MOT, CPF, UF_ID;
};
using TRegistroC165List = TDOVaRegistroList<TRegistroC165>;

struct TRegistroC171
{
    QString NUM_TANQUE;
    double QTDE = 0;
};
using TRegistroC171List = TDOVaRegistroList<TRegistroC171>;

struct TRegistroC172
{
    Money VL_BC_ISSQN, ALIQ_ISSQN, VL_ISSQN;
};
using TRegistroC172List = TDOVaRegistroList<TRegistroC172>;

struct TRegistroC173
{
    QString LOTE_MED;
    double QTD_ITEM = 0;
    QDate DT_FAB, DT_VAL;
    TDOVaTipoBaseMedicamento IND_MED = bmCalcTabeladoSugerido;
    TDOVaTipoProduto TP_PROD = tpSimilar;
    Money VL_TAB_MAX;
};
using TRegistroC173List = TDOVaRegistroList<TRegistroC173>;

struct TRegistroC174
{
    TDOVaTipoArmaFogo IND_ARM = tafPermitido;
    QString NUM_ARM, DESCR_COMPL;
};
using TRegistroC174List = TDOVaRegistroList<TRegistroC174>;

struct TRegistroC175
{
    TDOVaIndVeicOper IND_VEIC_OPER = tovVendaPConcess;
    QString CNPJ, UF, CHASSI_VEIC;
};
using TRegistroC175List = TDOVaRegistroList<TRegistroC175>;

// The fields down to VL_UNIT_BC_ST make up the line of earlier periods. The rest, from
// CHAVE_NFE_ULT_E on, join it only for periods from kRessarcimento2017 on, and VL_UNIT_RES_FCP_ST
// needs layout vlVersao112 as well.
struct TRegistroC176
{
    QString COD_MOD_ULT_E, NUM_DOC_ULT_E, SER_ULT_E;
    QDate DT_ULT_E;
    QString COD_PART_ULT_E;
    double QUANT_ULT_E = 0, VL_UNIT_ULT_E = 0, VL_UNIT_BC_ST = 0;
    QString CHAVE_NFE_ULT_E, NUM_ITEM_ULT_E;
    Money VL_UNIT_BC_ICMS_ULT_E, ALIQ_ICMS_ULT_E, VL_UNIT_LIMITE_BC_ICMS_ULT_E, VL_UNIT_ICMS_ULT_E, ALIQ_ST_ULT_E,
        VL_UNIT_RES;
    QString COD_RESP_RET;
    TDOVaMotivoRessarcimento COD_MOT_RES = mrNenhum;
    QString CHAVE_NFE_RET, COD_PART_NFE_RET, SER_NFE_RET, NUM_NFE_RET, ITEM_NFE_RET, COD_DA, NUM_DA;
    Money VL_UNIT_RES_FCP_ST;
};
using TRegistroC176List = TDOVaRegistroList<TRegistroC176>;

// One struct serves two layouts: the older one uses COD_SELO_IPI and QT_SELO_IPI, the newer one
// only COD_INF_ITEM. The fields of the layout not in use are ignored.
struct TRegistroC177
{
    QString COD_SELO_IPI;
    Money QT_SELO_IPI;
    QString COD_INF_ITEM;
};
using TRegistroC177List = TDOVaRegistroList<TRegistroC177>;

struct TRegistroC178
{
    QString CL_ENQ;
    Money VL_UNID;
    double QUANT_PAD = 0;
};
using TRegistroC178List = TDOVaRegistroList<TRegistroC178>;

struct TRegistroC179
{
    Money BC_ST_ORIG_DEST, ICMS_ST_REP, ICMS_ST_COMPL, BC_RET, ICMS_RET;
};
using TRegistroC179List = TDOVaRegistroList<TRegistroC179>;

struct TRegistroC180
{
    QString COD_RESP_RET;
    // The quantity and unit values are double because they are written with six decimals and Money
    // keeps four: 1.234567 would not fit in Money without loss.
    double QUANT_CONV = 0;
    QString UNID;
    double VL_UNIT_CONV = 0, VL_UNIT_ICMS_OP_CONV = 0, VL_UNIT_BC_ICMS_ST_CONV = 0, VL_UNIT_ICMS_ST_CONV = 0,
           VL_UNIT_FCP_ST_CONV = 0;
    QString COD_DA, NUM_DA;
};
using TRegistroC180List = TDOVaRegistroList<TRegistroC180>;

struct TRegistroC181
{
    QString COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID, COD_MOD_SAIDA, SERIE_SAIDA, ECF_FAB_SAIDA, NUM_DOC_SAIDA, CHV_DFE_SAIDA;
    QDate DT_DOC_SAIDA;
    QString NUM_ITEM_SAIDA;
    double VL_UNIT_CONV_SAIDA = 0;
    // A default QVariant holds no value, so an amount that was never set stays distinct from an
    // amount of zero, which a double could not express.
    QVariant VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA,
        VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, VL_UNIT_ICMS_OP_CONV_SAIDA,
        VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC181List = TDOVaRegistroList<TRegistroC181>;

// One item of a C100 with its details. The writer puts the item's line first and its children
// straight after it, so the next item begins only when this one's subtree is done.
struct TRegistroC170
{
    QString NUM_ITEM, COD_ITEM, DESCR_COMPL;
    // More than four decimals are of no use here: the writer passes the value through Money before
    // showing five, so a fifth digit is lost.
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    TDOVaIndMovFisica IND_MOV = mfSim;
    QString CST_ICMS, CFOP, COD_NAT;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    // The default iaMensal fills the column; a caller who wants it empty has to set iaNenhum.
    TDOVaApuracaoIPI IND_APUR = iaMensal;
    QString CST_IPI, COD_ENQ;
    Money VL_BC_IPI, ALIQ_IPI, VL_IPI;
    QString CST_PIS;
    // The percentage rate. It has its own column, apart from ALIQ_PIS_R below, although both
    // columns are called ALIQ_PIS in the line; the COFINS pair works the same way.
    Money VL_BC_PIS, ALIQ_PIS_PERC;
    double QUANT_BC_PIS = 0, ALIQ_PIS_R = 0;
    Money VL_PIS;
    QString CST_COFINS;
    Money VL_BC_COFINS, ALIQ_COFINS_PERC;
    double QUANT_BC_COFINS = 0, ALIQ_COFINS_R = 0;
    Money VL_COFINS;
    QString COD_CTA;
    // Last column of the line, present only from layout vlVersao112 on.
    Money VL_ABAT_NT;
    TRegistroC171List RegistroC171;
    TRegistroC172List RegistroC172;
    TRegistroC173List RegistroC173;
    TRegistroC174List RegistroC174;
    TRegistroC175List RegistroC175;
    TRegistroC176List RegistroC176;
    // Written only when the taxpayer's state in record 0000 is "PE"; for other states the entries
    // are ignored.
    TRegistroC177List RegistroC177;
    TRegistroC178List RegistroC178;
    TRegistroC179List RegistroC179;
    // C180 and C181 are reported when the document is outgoing or the file has profile pfPerfilC.
    TRegistroC180List RegistroC180;
    TRegistroC181List RegistroC181;
};
using TRegistroC170List = TDOVaRegistroList<TRegistroC170>;

// Hangs from the C100 and not from a C170, so it has to name its item itself through NUM_ITEM and
// COD_ITEM; C186 does the same.
struct TRegistroC185
{
    QString NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID;
    double VL_UNIT_CONV = 0;
    QVariant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
        VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC185List = TDOVaRegistroList<TRegistroC185>;

struct TRegistroC186
{
    QString NUM_ITEM, COD_ITEM, CST_ICMS, CFOP, COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID, COD_MOD_ENTRADA, SERIE_ENTRADA, NUM_DOC_ENTRADA, CHV_DFE_ENTRADA;
    QDate DT_DOC_ENTRADA;
    QString NUM_ITEM_ENTRADA;
    // Unlike the tax values of C185 these are double and start at zero, so a value never set
    // cannot be told from a real zero.
    double VL_UNIT_CONV_ENTRADA = 0, VL_UNIT_ICMS_OP_CONV_ENTRADA = 0, VL_UNIT_BC_ICMS_ST_CONV_ENTRADA = 0,
           VL_UNIT_ICMS_ST_CONV_ENTRADA = 0, VL_UNIT_FCP_ST_CONV_ENTRADA = 0;
};
using TRegistroC186List = TDOVaRegistroList<TRegistroC186>;

struct TRegistroC191
{
    Money VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};
using TRegistroC191List = TDOVaRegistroList<TRegistroC191>;

// Summary of a document by CST_ICMS, CFOP and rate. The caller supplies the sums; nothing adds up
// the C170 items or compares them with these.
struct TRegistroC190
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    QString COD_OBS;
    // Written only from layout vlVersao112 on; before that the entries are skipped.
    TRegistroC191List RegistroC191;
};
using TRegistroC190List = TDOVaRegistroList<TRegistroC190>;

struct TRegistroC197
{
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroC197List = TDOVaRegistroList<TRegistroC197>;

// A C197 adjustment has no place without a C195 to hold it, so create the observation first.
struct TRegistroC195
{
    QString COD_OBS, TXT_COMPL;
    TRegistroC197List RegistroC197;
};
using TRegistroC195List = TDOVaRegistroList<TRegistroC195>;

// One document with everything below it. The writer changes the record it is given: for an
// annulled document it empties the dates and sets freight and payment to none, so do not rely on
// those fields after writing.
struct TRegistroC100
{
    // Decides which children are reported as out of place, so set it for outgoing documents; left
    // alone, it counts as an entry.
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    // An annulled situation switches the whole line to the form that carries identification only.
    TDOVaCodSit COD_SIT = sdRegular;
    QString SER, NUM_DOC, CHV_NFE;
    QDate DT_DOC, DT_E_S;
    Money VL_DOC;
    TDOVaIndPgto IND_PGTO = tpVista;
    Money VL_DESC, VL_ABAT_NT, VL_MERC;
    TDOVaIndFrt IND_FRT = tfPorContaEmitente;
    Money VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
        VL_PIS_ST, VL_COFINS_ST;
    // The child lists are written in this order, each kind complete before the next one begins.
    TRegistroC101List RegistroC101;
    TRegistroC105List RegistroC105;
    TRegistroC110List RegistroC110;
    TRegistroC120List RegistroC120;
    TRegistroC130List RegistroC130;
    TRegistroC140List RegistroC140;
    TRegistroC160List RegistroC160;
    TRegistroC165List RegistroC165;
    TRegistroC170List RegistroC170;
    TRegistroC185List RegistroC185;
    TRegistroC186List RegistroC186;
    TRegistroC190List RegistroC190;
    TRegistroC195List RegistroC195;
};
using TRegistroC100List = TDOVaRegistroList<TRegistroC100>;

// Restitution or complement of tax-substitution ICMS per item (C330, C380, C430, C480).
struct TRegistroRestituicaoST
{
    QString COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID;
    double VL_UNIT_CONV = 0, VL_UNIT_ICMS_NA_OPERACAO_CONV = 0, VL_UNIT_ICMS_OP_CONV = 0,
           VL_UNIT_ICMS_OP_ESTOQUE_CONV = 0, VL_UNIT_ICMS_ST_ESTOQUE_CONV = 0, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV = 0;
    // These four start unset, while the six double values above start at zero: a restitution or a
    // complement that does not apply can be left without a value.
    QVariant VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL,
        VL_UNIT_FCP_ST_CONV_COMPL;
};

// Consumer sale notes on paper: daily summary (C300) and single notes (C350).
struct TRegistroC330 : TRegistroRestituicaoST
{
};
using TRegistroC330List = TDOVaRegistroList<TRegistroC330>;

struct TRegistroC321
{
    QString COD_ITEM;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC, VL_BC_ICMS, VL_ICMS, VL_PIS, VL_COFINS;
    TRegistroC330List RegistroC330;
};
using TRegistroC321List = TDOVaRegistroList<TRegistroC321>;

struct TRegistroC320
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
    TRegistroC321List RegistroC321;
};
using TRegistroC320List = TDOVaRegistroList<TRegistroC320>;

struct TRegistroC310
{
    QString NUM_DOC_CANC;
};
using TRegistroC310List = TDOVaRegistroList<TRegistroC310>;

struct TRegistroC300
{
    QString COD_MOD, SER, SUB, NUM_DOC_INI, NUM_DOC_FIN;
    QDate DT_DOC;
    Money VL_DOC, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TRegistroC310List RegistroC310;
    TRegistroC320List RegistroC320;
};
using TRegistroC300List = TDOVaRegistroList<TRegistroC300>;

// The restitution fields come from the base; only CST_ICMS and CFOP are added, as in C430 and
// C480. C330 adds none.
struct TRegistroC380 : TRegistroRestituicaoST
{
    QString CST_ICMS, CFOP;
};
using TRegistroC380List = TDOVaRegistroList<TRegistroC380>;

struct TRegistroC370
{
    QString NUM_ITEM, COD_ITEM;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    TRegistroC380List RegistroC380;
};
using TRegistroC370List = TDOVaRegistroList<TRegistroC370>;

struct TRegistroC390
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC;
    QString COD_OBS;
};
using TRegistroC390List = TDOVaRegistroList<TRegistroC390>;

struct TRegistroC350
{
    QString SER, SUB_SER, NUM_DOC;
    QDate DT_DOC;
    QString CNPJ_CPF;
    Money VL_MERC, VL_DOC, VL_DESC, VL_PIS, VL_COFINS;
    QString COD_CTA;
    TRegistroC370List RegistroC370;
    TRegistroC390List RegistroC390;
};
using TRegistroC350List = TDOVaRegistroList<TRegistroC350>;

// Fiscal printers (C400) and the month's consolidated items (C495).
struct TRegistroC410
{
    Money VL_PIS, VL_COFINS;
};
using TRegistroC410List = TDOVaRegistroList<TRegistroC410>;

struct TRegistroC430 : TRegistroRestituicaoST
{
    QString CST_ICMS, CFOP;
};
using TRegistroC430List = TDOVaRegistroList<TRegistroC430>;

struct TRegistroC425
{
    QString COD_ITEM;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_PIS, VL_COFINS;
    TRegistroC430List RegistroC430;
};
using TRegistroC425List = TDOVaRegistroList<TRegistroC425>;

struct TRegistroC420
{
    QString COD_TOT_PAR;
    Money VLR_ACUM_TOT;
    int NR_TOT = 0;
    QString DESCR_NR_TOT;
    TRegistroC425List RegistroC425;
};
using TRegistroC420List = TDOVaRegistroList<TRegistroC420>;

struct TRegistroC465
{
    QString CHV_CFE, NUM_CCF;
};
using TRegistroC465List = TDOVaRegistroList<TRegistroC465>;

struct TRegistroC480 : TRegistroRestituicaoST
{
    QString CST_ICMS, CFOP;
};
using TRegistroC480List = TDOVaRegistroList<TRegistroC480>;

struct TRegistroC470
{
    QString COD_ITEM;
    // QTD_CANC is kept beside QTD; nothing here subtracts one from the other.
    double QTD = 0, QTD_CANC = 0;
    QString UNID;
    Money VL_ITEM;
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_PIS, VL_COFINS;
    TRegistroC480List RegistroC480;
};
using TRegistroC470List = TDOVaRegistroList<TRegistroC470>;

struct TRegistroC460
{
    QString COD_MOD;
    TDOVaCodSit COD_SIT = sdRegular;
    QString NUM_DOC;
    QDate DT_DOC;
    Money VL_DOC, VL_PIS, VL_COFINS;
    QString CPF_CNPJ, NOM_ADQ;
    TRegistroC465List RegistroC465;
    TRegistroC470List RegistroC470;
};
using TRegistroC460List = TDOVaRegistroList<TRegistroC460>;

struct TRegistroC490
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};
using TRegistroC490List = TDOVaRegistroList<TRegistroC490>;

// The four lists are siblings, so a C460 coupon is not linked to a C420 total: both belong just to
// this C405.
struct TRegistroC405
{
    QDate DT_DOC;
    int CRO = 0, CRZ = 0, NUM_COO_FIN = 0;
    Money GT_FIN, VL_BRT;
    TRegistroC410List RegistroC410;
    TRegistroC420List RegistroC420;
    TRegistroC460List RegistroC460;
    TRegistroC490List RegistroC490;
};
using TRegistroC405List = TDOVaRegistroList<TRegistroC405>;

struct TRegistroC400
{
    QString COD_MOD, ECF_MOD, ECF_FAB, ECF_CX;
    TRegistroC405List RegistroC405;
};

// A class and not an alias like the other lists, because it adds a lookup by printer.
class TRegistroC400List : public TDOVaRegistroList<TRegistroC400>
{
public:
    // Whether some printer of the list has exactly this manufacturer serial number (letter case counts).
    bool LocalizaRegistro(const QString &ECF_FAB) const
    {
        // Walks the list from the start and stops at the first match, so duplicate numbers do no
        // harm.
        for (const TRegistroC400 &r : *this)
            if (r.ECF_FAB == ECF_FAB)
                return true;
        // Also the answer for an empty list.
        return false;
    }
};

// Hangs straight from C001 and not from a C400, so its values are not tied to one printer.
struct TRegistroC495
{
    Money ALIQ_ICMS;
    QString COD_ITEM;
    double QTD = 0, QTD_CANC = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC, VL_CANC, VL_ACMO, VL_BC_ICMS, VL_ICMS, VL_ISEN, VL_NT, VL_ICMS_ST;
};
using TRegistroC495List = TDOVaRegistroList<TRegistroC495>;

// Utility bills (C500), their daily consolidation (C600) and the digital-file summaries (C700).
struct TRegistroC510
{
    QString NUM_ITEM, COD_ITEM, COD_CLASS;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TDOVaIndRec IND_REC = trPropria;
    QString COD_PART;
    Money VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroC510List = TDOVaRegistroList<TRegistroC510>;

// Holds two fund values, where C191 has a third, VL_FCP_RET.
struct TRegistroC591
{
    Money VL_FCP_OP, VL_FCP_ST;
};
using TRegistroC591List = TDOVaRegistroList<TRegistroC591>;

struct TRegistroC590
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    QString COD_OBS;
    TRegistroC591List RegistroC591;
};
using TRegistroC590List = TDOVaRegistroList<TRegistroC590>;

struct TRegistroC597
{
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroC597List = TDOVaRegistroList<TRegistroC597>;

struct TRegistroC595
{
    QString COD_OBS, TXT_COMPL;
    TRegistroC597List RegistroC597;
};
using TRegistroC595List = TDOVaRegistroList<TRegistroC595>;

struct TRegistroC500
{
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TDOVaCodSit COD_SIT = sdRegular;
    QString SER, SUB, COD_CONS, NUM_DOC;
    QDate DT_DOC, DT_E_S;
    Money VL_DOC, VL_DESC, VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST;
    QString COD_INF;
    Money VL_PIS, VL_COFINS;
    // TP_LIGACAO, COD_GRUPO_TENSAO and FIN_DOCe start at a none or undefined value. IND_OPER,
    // IND_EMIT, COD_SIT and IND_DEST start at a real one, so forgetting to set those still states
    // something.
    TDOVaTpLigacao TP_LIGACAO = tlNenhum;
    TDOVaGrupoTensao COD_GRUPO_TENSAO = gtNenhum;
    QString CHV_DOCe;
    TDOVaFinalidadeEmissaoDocumentoEletronico FIN_DOCe = fedcNaoDefinida;
    QString CHV_DOCe_REF;
    TDOVaIndicadorDestinatarioAcessante IND_DEST = iedaContribuinteICMS;
    QString COD_MUN_DEST, COD_CTA, COD_MOD_DOC_REF, HASH_DOC_REF, SER_DOC_REF, NUM_DOC_REF, MES_DOC_REF;
    // Unset and zero are different here, hence QVariant in place of Money.
    QVariant OUTRAS_DED, ENER_INJET;
    TRegistroC510List RegistroC510;
    TRegistroC590List RegistroC590;
    TRegistroC595List RegistroC595;
};
using TRegistroC500List = TDOVaRegistroList<TRegistroC500>;

struct TRegistroC601
{
    QString NUM_DOC_CANC;
};
using TRegistroC601List = TDOVaRegistroList<TRegistroC601>;

struct TRegistroC610
{
    QString COD_CLASS, COD_ITEM;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
    QString COD_CTA;
};
using TRegistroC610List = TDOVaRegistroList<TRegistroC610>;

struct TRegistroC690
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_RED_BC, VL_BC_ICMS_ST, VL_ICMS_ST;
    QString COD_OBS;
};
using TRegistroC690List = TDOVaRegistroList<TRegistroC690>;

struct TRegistroC600
{
    QString COD_MOD, COD_MUN, SER, SUB, COD_CONS;
    // Both counts are the caller's; QTD_CANC is not derived from the number of C601 entries.
    int QTD_CONS = 0, QTD_CANC = 0;
    QDate DT_DOC;
    Money VL_DOC, VL_DESC;
    int CONS = 0;
    Money VL_FORN, VL_SERV_NT, VL_TERC, VL_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_PIS, VL_COFINS;
    TRegistroC601List RegistroC601;
    TRegistroC610List RegistroC610;
    TRegistroC690List RegistroC690;
};
using TRegistroC600List = TDOVaRegistroList<TRegistroC600>;

// Splits the substitution values by state; the sums in the parent C790 are separate fields and are
// not computed from these.
struct TRegistroC791
{
    QString UF;
    Money VL_BC_ICMS_ST, VL_ICMS_ST;
};
using TRegistroC791List = TDOVaRegistroList<TRegistroC791>;

struct TRegistroC790
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC;
    QString COD_OBS;
    TRegistroC791List RegistroC791;
};
using TRegistroC790List = TDOVaRegistroList<TRegistroC790>;

struct TRegistroC700
{
    QString COD_MOD, SER;
    int NRO_ORD_INI = 0, NRO_ORD_FIN = 0;
    QDate DT_DOC_INI, DT_DOC_FIN;
    QString NOM_MEST, CHV_COD_DIG;
    TRegistroC790List RegistroC790;
};
using TRegistroC700List = TDOVaRegistroList<TRegistroC700>;

// Electronic coupons (SAT): single coupons (C800) and the daily summary per equipment (C860).
struct TRegistroCFeRestituicaoST
{
    // Close to TRegistroRestituicaoST but not interchangeable with it: here every tax value is a
    // QVariant and may stay unset, while there five of them are double.
    QString COD_MOT_REST_COMPL;
    double QUANT_CONV = 0;
    QString UNID;
    double VL_UNIT_CONV = 0;
    QVariant VL_UNIT_ICMS_NA_OPERACAO_CONV, VL_UNIT_ICMS_OP_CONV, VL_UNIT_ICMS_OP_ESTOQUE_CONV,
        VL_UNIT_ICMS_ST_ESTOQUE_CONV, VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, VL_UNIT_ICMS_ST_CONV_REST,
        VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};

// C815 and C880 add no fields, yet being separate types they cannot be passed in place of each
// other.
struct TRegistroC815 : TRegistroCFeRestituicaoST
{
};

struct TRegistroC880 : TRegistroCFeRestituicaoST
{
};

struct TRegistroC810
{
    QString NUM_ITEM, COD_ITEM;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM;
    QString CST_ICMS, CFOP;
    // A single member and not a list: an item has exactly one C815, which exists even if nobody
    // fills it, so there is no count to tell whether it was used.
    TRegistroC815 RegistroC815;
};
using TRegistroC810List = TDOVaRegistroList<TRegistroC810>;

// TRegistroC890 is an alias of this type and not a copy, so a field added or changed here shows up
// under C860 too, and functions cannot be overloaded on the two names.
struct TRegistroC850
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS;
    QString COD_OBS;
};
using TRegistroC850List = TDOVaRegistroList<TRegistroC850>;
using TRegistroC890 = TRegistroC850;
using TRegistroC890List = TDOVaRegistroList<TRegistroC890>;

// Shared in the same way with C897 through an alias.
struct TRegistroC857
{
    Money ALIQ_ICMS;
    QString COD_AJ, COD_ITEM, DESCR_COMPL_AJ;
    Money VL_BC_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroC857List = TDOVaRegistroList<TRegistroC857>;
using TRegistroC897 = TRegistroC857;
using TRegistroC897List = TDOVaRegistroList<TRegistroC897>;

struct TRegistroC855
{
    QString COD_OBS, TXT_COMPL;
    TRegistroC857List RegistroC857;
};
using TRegistroC855List = TDOVaRegistroList<TRegistroC855>;

// The fields match C855, but the type is its own because it hangs from C860 and holds the C897
// list.
struct TRegistroC895
{
    QString COD_OBS, TXT_COMPL;
    TRegistroC897List RegistroC897;
};
using TRegistroC895List = TDOVaRegistroList<TRegistroC895>;

struct TRegistroC800
{
    QString COD_MOD;
    TDOVaCodSit COD_SIT = sdRegular;
    QString NUM_CFE;
    QDate DT_DOC;
    Money VL_CFE;
    // PIS and COFINS, here and in the ST pair below, can be left unset; the Money totals of the
    // coupon cannot.
    QVariant VL_PIS, VL_COFINS;
    QString CNPJ_CPF, NR_SAT, CHV_CFE;
    Money VL_DESC, VL_MERC, VL_OUT_DA, VL_ICMS;
    QVariant VL_PIS_ST, VL_COFINS_ST;
    TRegistroC810List RegistroC810;
    TRegistroC850List RegistroC850;
    TRegistroC855List RegistroC855;
};
using TRegistroC800List = TDOVaRegistroList<TRegistroC800>;

struct TRegistroC870
{
    QString COD_ITEM;
    double QTD = 0;
    QString UNID, CST_ICMS, CFOP;
    // One per C870 and there from the start, like C815 under C810.
    TRegistroC880 RegistroC880;
};
using TRegistroC870List = TDOVaRegistroList<TRegistroC870>;

struct TRegistroC860
{
    QString COD_MOD, NR_SAT;
    QDate DT_DOC;
    QString DOC_INI, DOC_FIN;
    TRegistroC870List RegistroC870;
    TRegistroC890List RegistroC890;
    TRegistroC895List RegistroC895;
};
using TRegistroC860List = TDOVaRegistroList<TRegistroC860>;

// Root of the tree. A new block counts as one without data: whoever adds records must also see
// that IND_MOV becomes imComDados, since the writer goes into the lists only then.
struct TRegistroC001 : TOpenBlocos
{
    // IND_MOV belongs to the base, so it cannot be set in an initializer list here and is assigned
    // in the body.
    TRegistroC001() { IND_MOV = imSemDados; }

    // The writer takes these lists in this order, from C100 to C860.
    TRegistroC100List RegistroC100;
    TRegistroC300List RegistroC300;
    TRegistroC350List RegistroC350;
    TRegistroC400List RegistroC400;
    TRegistroC495List RegistroC495;
    TRegistroC500List RegistroC500;
    TRegistroC600List RegistroC600;
    TRegistroC700List RegistroC700;
    TRegistroC800List RegistroC800;
    TRegistroC860List RegistroC860;
};

struct TRegistroC990
{
    // Counts the lines of the block and also serves as state: zero tells the writer that C001 has
    // not gone out yet.
    int QTD_LIN_C = 0;
};
}
