/*
 * Holds the data of block 0 as plain structs that nest the way the registers do in the file:
 * TRegistro0001 owns the block's tables, TRegistro0140 those of one establishment and
 * TRegistro0200 the details of one item. The tree is filled first and the block's writers then
 * walk it from the top, parent before children. Optional registers held by value always exist in
 * memory, so the writers judge from field values whether they are in use, while Registro0900 is in
 * use once created. The LocalizaRegistro methods only search and never change a list.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>
#include <QVariant>
#include <memory>

// Register tree of block 0 of the EFD-Contribuições file. Each establishment (0140) carries its own tables of
// participants, units, items, operation natures and texts.
namespace epc
{
struct TRegistro0000
{
    TDOVaVersaoLeiauteSPEDContribuicoes COD_VER = vlVersao100;
    TDOVaTipoEscrit TIPO_ESCRIT = tpEscrOriginal;
    TDOVaIndSitEsp IND_SIT_ESP = indSitAbertura;
    // Written only when TIPO_ESCRIT is tpEscrRetificadora; otherwise the field goes out empty
    // whatever is held here.
    QString NUM_REC_ANTERIOR;
    QDate DT_INI;
    QDate DT_FIN;
    QString NOME, CNPJ, UF;
    int COD_MUN = 0;
    QString SUFRAMA;
    TDOVaIndNatPJ IND_NAT_PJ = indNatPJSocEmpresariaGeral;
    TDOVaIndAtiv IND_ATIV = indAtivIndustrial;
};

struct TRegistro0035
{
    QString COD_SCP, DESC_SCP, INF_COMP;
};
using TRegistro0035List = TDOVaRegistroList<TRegistro0035>;

struct TRegistro0100
{
    QString NOME, CPF, CRC, CNPJ, CEP, END, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
    int COD_MUN = 0;
};
using TRegistro0100List = TDOVaRegistroList<TRegistro0100>;

struct TRegistro0111
{
    Money REC_BRU_NCUM_TRIB_MI, REC_BRU_NCUM_NT_MI, REC_BRU_NCUM_EXP, REC_BRU_CUM, REC_BRU_TOTAL;
};

struct TRegistro0110
{
    TDOVaCodIncTrib COD_INC_TRIB = codEscrOpIncNaoCumulativo;
    TDOVaIndAproCred IND_APRO_CRED = indMetodoApropriacaoDireta;
    TDOVaCodTipoCont COD_TIPO_CONT = codIndTipoConExclAliqBasica;
    TDOVaIndRegCum IND_REG_CUM = codRegimeCaixa;
    // Written only when COD_INC_TRIB is not cumulative and IND_APRO_CRED is the proportional
    // method; otherwise these amounts are ignored.
    TRegistro0111 Registro0111;
};

struct TRegistro0120
{
    QString MES_DISPENSA, INF_COMP;
};
using TRegistro0120List = TDOVaRegistroList<TRegistro0120>;

struct TRegistro0145
{
    // Empty means the establishment has no 0145, and the register is then skipped whatever the
    // amounts.
    QString COD_INC_TRIB;
    Money VL_REC_TOT, VL_REC_ATIV, VL_REC_DEMAIS_ATIV;
    QString INFO_COMPL;
};

struct TRegistro0150
{
    // COD_PAIS also decides whether COD_MUN is written, so it has to be filled for a domestic
    // participant.
    QString COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
    int COD_MUN = 0;
    QString SUFRAMA, END, NUM, COMPL, BAIRRO;
};

class TRegistro0150List : public TDOVaRegistroList<TRegistro0150>
{
public:
    // By CNPJ for 14 characters, by CPF for 11, by COD_PART otherwise.
    bool LocalizaRegistro(const QString &Value) const;
};

struct TRegistro0190
{
    QString UNID, DESCR;
};

class TRegistro0190List : public TDOVaRegistroList<TRegistro0190>
{
public:
    bool LocalizaRegistro(const QString &UNID) const;
};

struct TRegistro0205
{
    QString DESCR_ANT_ITEM;
    QDate DT_INI, DT_FIM;
    QString COD_ANT_ITEM;
};
using TRegistro0205List = TDOVaRegistroList<TRegistro0205>;

struct TRegistro0206
{
    // Empty, or spaces only, means the item has no 0206.
    QString COD_COMB;
};

struct TRegistro0208
{
    // The default suppresses the 0208 line, so COD_GRU and MARCA_COM have an effect only once
    // another table is set.
    TDOVaIndCodIncidencia COD_TAB = codIndiTabNaoTem;
    QString COD_GRU, MARCA_COM;
};

struct TRegistro0200
{
    QString COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
    TDOVaTipoItem TIPO_ITEM = tiMercadoriaRevenda;
    QString COD_NCM, EX_IPI, COD_GEN, COD_LST;
    // A variant, so that an unset rate can be told from a rate of 0.
    QVariant ALIQ_ICMS;
    TRegistro0205List Registro0205;
    TRegistro0206 Registro0206;
    TRegistro0208 Registro0208;
};

class TRegistro0200List : public TDOVaRegistroList<TRegistro0200>
{
public:
    bool LocalizaRegistro(const QString &COD_ITEM) const;
};

struct TRegistro0400
{
    QString COD_NAT, DESCR_NAT;
};

class TRegistro0400List : public TDOVaRegistroList<TRegistro0400>
{
public:
    bool LocalizaRegistro(const QString &COD_NAT) const;
};

struct TRegistro0450
{
    QString COD_INF, TXT;
};
using TRegistro0450List = TDOVaRegistroList<TRegistro0450>;

struct TRegistro0140
{
    QString COD_EST, NOME, CNPJ, UF, IE;
    int COD_MUN = 0;
    QString IM, SUFRAMA;
    TRegistro0145 Registro0145;
    TRegistro0150List Registro0150;
    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0400List Registro0400;
    TRegistro0450List Registro0450;
};
using TRegistro0140List = TDOVaRegistroList<TRegistro0140>;

struct TRegistro0500
{
    QDate DT_ALT;
    TDOVaNaturezaConta COD_NAT_CC = ncgAtivo;
    TDOVaIndCTA IND_CTA = indCTASintetica;
    QString NIVEL, COD_CTA, NOME_CTA, COD_CTA_REF, CNPJ_EST;
};

class TRegistro0500List : public TDOVaRegistroList<TRegistro0500>
{
public:
    bool LocalizaRegistro(const QString &COD_CTA) const;
};

struct TRegistro0600
{
    QDate DT_ALT;
    QString COD_CCUS, CCUS;
};
using TRegistro0600List = TDOVaRegistroList<TRegistro0600>;

// Revenues of an exempted filing: the totals are always written, a non-taxed revenue only when set.
struct TRegistro0900
{
    double REC_TOTAL_BLOCO_A = 0;
    QVariant REC_NRB_BLOCO_A;
    double REC_TOTAL_BLOCO_C = 0;
    QVariant REC_NRB_BLOCO_C;
    double REC_TOTAL_BLOCO_D = 0;
    QVariant REC_NRB_BLOCO_D;
    double REC_TOTAL_BLOCO_F = 0;
    QVariant REC_NRB_BLOCO_F;
    double REC_TOTAL_BLOCO_I = 0;
    QVariant REC_NRB_BLOCO_I;
    double REC_TOTAL_BLOCO_1 = 0;
    QVariant REC_NRB_BLOCO_1;
    double REC_TOTAL_PERIODO = 0;
    QVariant REC_TOTAL_NRB_PERIODO;
};

struct TRegistro0001 : TOpenBlocos
{
    TRegistro0035List Registro0035;
    TRegistro0100List Registro0100;
    // Held by value, so a block with data writes one 0110 even if nothing was filled in, using the
    // defaults of the struct.
    TRegistro0110 Registro0110;
    TRegistro0120List Registro0120;
    TRegistro0140List Registro0140;
    TRegistro0500List Registro0500;
    TRegistro0600List Registro0600;
    std::unique_ptr<TRegistro0900> Registro0900;  // absent until Registro0900New
};

struct TRegistro0990
{
    // Raised by one for each line of the block as it is written, the 0990 line itself included.
    int QTD_LIN_0 = 0;
};
}
