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
    TDOVaIndTipoOperacaoST OPER = toCombustiveisLubrificantes;
    QString UF;
};
using TRegistroC105List = TDOVaRegistroList<TRegistroC105>;

struct TRegistroC111
{
    QString NUM_PROC;
    TDOVaOrigemProcesso IND_PROC = opSefaz;
};
using TRegistroC111List = TDOVaRegistroList<TRegistroC111>;

struct TRegistroC112
{
    TDOVaDoctoArrecada COD_DA = daEstadualArrecadacao;
    QString UF, NUM_DA, COD_AUT;
    Money VL_DA;
    QDate DT_VCTO, DT_PGTO;
};
using TRegistroC112List = TDOVaRegistroList<TRegistroC112>;

struct TRegistroC113
{
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD, SER, SUB, NUM_DOC;
    QDate DT_DOC;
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

struct TRegistroC120
{
    TDOVaDoctoImporta COD_DOC_IMP = diImportacao;
    QString NUM_DOC__IMP;
    Money PIS_IMP, COFINS_IMP;
    QString NUM_ACDRAW;
};
using TRegistroC120List = TDOVaRegistroList<TRegistroC120>;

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
    TDOVaTipoTitulo IND_TIT = tcDuplicata;
    QString DESC_TIT, NUM_TIT;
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
    QVariant VL_UNIT_ICMS_OP_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_ST_ESTOQUE_CONV_SAIDA,
        VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV_SAIDA, VL_UNIT_ICMS_NA_OPERACAO_CONV_SAIDA, VL_UNIT_ICMS_OP_CONV_SAIDA,
        VL_UNIT_ICMS_ST_CONV_REST, VL_UNIT_FCP_ST_CONV_REST, VL_UNIT_ICMS_ST_CONV_COMPL, VL_UNIT_FCP_ST_CONV_COMPL;
};
using TRegistroC181List = TDOVaRegistroList<TRegistroC181>;

struct TRegistroC170
{
    QString NUM_ITEM, COD_ITEM, DESCR_COMPL;
    double QTD = 0;
    QString UNID;
    Money VL_ITEM, VL_DESC;
    TDOVaIndMovFisica IND_MOV = mfSim;
    QString CST_ICMS, CFOP, COD_NAT;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_BC_ICMS_ST, ALIQ_ST, VL_ICMS_ST;
    TDOVaApuracaoIPI IND_APUR = iaMensal;
    QString CST_IPI, COD_ENQ;
    Money VL_BC_IPI, ALIQ_IPI, VL_IPI;
    QString CST_PIS;
    Money VL_BC_PIS, ALIQ_PIS_PERC;
    double QUANT_BC_PIS = 0, ALIQ_PIS_R = 0;
    Money VL_PIS;
    QString CST_COFINS;
    Money VL_BC_COFINS, ALIQ_COFINS_PERC;
    double QUANT_BC_COFINS = 0, ALIQ_COFINS_R = 0;
    Money VL_COFINS;
    QString COD_CTA;
    Money VL_ABAT_NT;
    TRegistroC171List RegistroC171;
    TRegistroC172List RegistroC172;
    TRegistroC173List RegistroC173;
    TRegistroC174List RegistroC174;
    TRegistroC175List RegistroC175;
    TRegistroC176List RegistroC176;
    TRegistroC177List RegistroC177;
    TRegistroC178List RegistroC178;
    TRegistroC179List RegistroC179;
    TRegistroC180List RegistroC180;
    TRegistroC181List RegistroC181;
};
using TRegistroC170List = TDOVaRegistroList<TRegistroC170>;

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
    double VL_UNIT_CONV_ENTRADA = 0, VL_UNIT_ICMS_OP_CONV_ENTRADA = 0, VL_UNIT_BC_ICMS_ST_CONV_ENTRADA = 0,
           VL_UNIT_ICMS_ST_CONV_ENTRADA = 0, VL_UNIT_FCP_ST_CONV_ENTRADA = 0;
};
using TRegistroC186List = TDOVaRegistroList<TRegistroC186>;

struct TRegistroC191
{
    Money VL_FCP_OP, VL_FCP_ST, VL_FCP_RET;
};
using TRegistroC191List = TDOVaRegistroList<TRegistroC191>;

struct TRegistroC190
{
    QString CST_ICMS, CFOP;
    Money ALIQ_ICMS, VL_OPR, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_RED_BC, VL_IPI;
    QString COD_OBS;
    TRegistroC191List RegistroC191;
};
using TRegistroC190List = TDOVaRegistroList<TRegistroC190>;

struct TRegistroC197
{
    QString COD_AJ, DESCR_COMPL_AJ, COD_ITEM;
    Money VL_BC_ICMS, ALIQ_ICMS, VL_ICMS, VL_OUTROS;
};
using TRegistroC197List = TDOVaRegistroList<TRegistroC197>;

struct TRegistroC195
{
    QString COD_OBS, TXT_COMPL;
    TRegistroC197List RegistroC197;
};
using TRegistroC195List = TDOVaRegistroList<TRegistroC195>;

struct TRegistroC100
{
    TDOVaIndOper IND_OPER = tpEntradaAquisicao;
    TDOVaIndEmit IND_EMIT = edEmissaoPropria;
    QString COD_PART, COD_MOD;
    TDOVaCodSit COD_SIT = sdRegular;
    QString SER, NUM_DOC, CHV_NFE;
    QDate DT_DOC, DT_E_S;
    Money VL_DOC;
    TDOVaIndPgto IND_PGTO = tpVista;
    Money VL_DESC, VL_ABAT_NT, VL_MERC;
    TDOVaIndFrt IND_FRT = tfPorContaEmitente;
    Money VL_FRT, VL_SEG, VL_OUT_DA, VL_BC_ICMS, VL_ICMS, VL_BC_ICMS_ST, VL_ICMS_ST, VL_IPI, VL_PIS, VL_COFINS,
        VL_PIS_ST, VL_COFINS_ST;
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

struct TRegistroC001 : TOpenBlocos
{
    TRegistroC001() { IND_MOV = imSemDados; }

    TRegistroC100List RegistroC100;
};

struct TRegistroC990
{
    int QTD_LIN_C = 0;
};
}
