/*
 * Holds the data of block 0 in memory as a tree of plain structs, with no writing logic.
 * TRegistro0001 is the root for most registers, and items, participants and assets carry their own
 * children inside them. Children are held by value, so each child type has to be declared before
 * its parent. Lists whose codes are looked up get a class with LocalizaRegistro; the others are
 * plain aliases. Text and dates start empty and numbers at 0, so an unfilled number looks the same
 * as a real zero.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>
#include <QVariant>

// Register tree of block 0 of the EFD ICMS/IPI file.
namespace efd
{
struct TRegistro0000
{
    // TBlocoEFD::contexto() passes this on as an int, so the enum's numeric values matter to the
    // writers of the other blocks. Left unset, the file counts as vlVersao100.
    TDOVaVersaoLeiauteSPEDFiscal COD_VER = vlVersao100;
    TDOVaCodFin COD_FIN = raOriginal;
    QDate DT_INI;
    QDate DT_FIN;
    QString NOME, CNPJ, CPF, UF, IE;
    int COD_MUN = 0;
    QString IM, SUFRAMA;
    TDOVaIndPerfil IND_PERFIL = pfPerfilA;
    TDOVaIndAtiv IND_ATIV = atIndustrial;
};

struct TRegistro0002
{
    QString CLAS_ESTAB_IND;
};

struct TRegistro0005
{
    QString FANTASIA, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
};

struct TRegistro0015
{
    QString UF_ST, IE_ST;
};
using TRegistro0015List = TDOVaRegistroList<TRegistro0015>;

struct TRegistro0100
{
    QString NOME, CPF, CRC, CNPJ, CEP, ENDERECO, NUM, COMPL, BAIRRO, FONE, FAX, EMAIL;
    int COD_MUN = 0;
};

struct TRegistro0175
{
    QDate DT_ALT;
    QString NR_CAMPO, CONT_ANT;
};
using TRegistro0175List = TDOVaRegistroList<TRegistro0175>;

struct TRegistro0150
{
    QString COD_PART, NOME, COD_PAIS, CNPJ, CPF, IE;
    int COD_MUN = 0;
    QString SUFRAMA, ENDERECO, NUM, COMPL, BAIRRO;
    TRegistro0175List Registro0175;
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
    bool LocalizaRegistro(const QString &pUNID) const;
};

struct TRegistro0205
{
    QString DESCR_ANT_ITEM;
    QDate DT_INI;
    QDate DT_FIN;
    QString COD_ANT_ITEM;
};
using TRegistro0205List = TDOVaRegistroList<TRegistro0205>;

struct TRegistro0206
{
    QString COD_COMB;
};

// Each item owns such a list, so a search sees the codes of that item only; the same COD_COMB
// under another item is not found.
class TRegistro0206List : public TDOVaRegistroList<TRegistro0206>
{
public:
    bool LocalizaRegistro(const QString &pCOD_COMB) const;
};

struct TRegistro0210
{
    QString COD_ITEM_COMP;
    double PERDA = 0;
    double QTD_COMP = 0;
};
using TRegistro0210List = TDOVaRegistroList<TRegistro0210>;

struct TRegistro0220
{
    QString UNID_CONV;
    double FAT_CONV = 0;
    QString COD_BARRA;
};
using TRegistro0220List = TDOVaRegistroList<TRegistro0220>;

struct TRegistro0221
{
    QString COD_ITEM_ATOMICO;
    double QTDE_CONTIDA = 0;
};
using TRegistro0221List = TDOVaRegistroList<TRegistro0221>;

struct TRegistro0200
{
    QString COD_ITEM, DESCR_ITEM, COD_BARRA, COD_ANT_ITEM, UNID_INV;
    TDOVaTipoItem TIPO_ITEM = tiMercadoriaRevenda;
    QString COD_NCM, EX_IPI, COD_GEN, COD_LST;
    // A QVariant rather than a double, so that a rate of 0 stays distinct from no rate at all.
    QVariant ALIQ_ICMS;  // unassigned: empty field
    QString CEST;
    TRegistro0205List Registro0205;
    TRegistro0206List Registro0206;
    TRegistro0210List Registro0210;
    TRegistro0220List Registro0220;
    TRegistro0221List Registro0221;
};

class TRegistro0200List : public TDOVaRegistroList<TRegistro0200>
{
public:
    bool LocalizaRegistro(const QString &pCOD_ITEM) const;
};

struct TRegistro0305
{
    QString COD_CCUS, FUNC;
    int VIDA_UTIL = 0;
};

struct TRegistro0300
{
    QString COD_IND_BEM;
    int IDENT_MERC = 0;
    QString DESCR_ITEM, COD_PRNC, COD_CTA;
    double NR_PARC = 0;
    // One by value, not a list: every asset has it, even when nobody filled it in, and only its
    // contents can tell.
    TRegistro0305 Registro0305;
};

class TRegistro0300List : public TDOVaRegistroList<TRegistro0300>
{
public:
    bool LocalizaRegistro(const QString &pCOD_IND_BEM) const;
};

struct TRegistro0400
{
    QString COD_NAT, DESCR_NAT;
};

class TRegistro0400List : public TDOVaRegistroList<TRegistro0400>
{
public:
    bool LocalizaRegistro(const QString &pCOD_NAT) const;
};

struct TRegistro0450
{
    QString COD_INF, TXT;
};

class TRegistro0450List : public TDOVaRegistroList<TRegistro0450>
{
public:
    // The number of arguments selects the overload: one answers yes or no by code, two return a
    // position.
    bool LocalizaRegistro(const QString &pCOD_INF) const;
    // 1-based position, as text, of the first item whose TXT (or COD_INF) equals the value; empty when none.
    QString LocalizaRegistro(const QString &AValue, bool ABuscaTxt) const;
};

struct TRegistro0460
{
    QString COD_OBS, TXT;
};

class TRegistro0460List : public TDOVaRegistroList<TRegistro0460>
{
public:
    bool LocalizaRegistro(const QString &pCOD_OBS) const;
    // Works as in TRegistro0450List, with COD_OBS as the code: true searches TXT, false COD_OBS.
    // An empty result means not found, so test for that before converting it to a number.
    QString LocalizaRegistro(const QString &AValue, bool ABuscaTxt) const;
};

struct TRegistro0500
{
    QDate DT_ALT;
    QString COD_NAT_CC, IND_CTA, NIVEL, COD_CTA, NOME_CTA;
};
using TRegistro0500List = TDOVaRegistroList<TRegistro0500>;

struct TRegistro0600
{
    QDate DT_ALT;
    QString COD_CCUS, CCUS;
};
using TRegistro0600List = TDOVaRegistroList<TRegistro0600>;

// Registers 0100 and 0005 exist once and are always present; the rest are lists that may be empty.
// Member order is not numeric order, so it is no guide to the order of lines.
struct TRegistro0001 : TOpenBlocos
{
    // Assigned in the body because IND_MOV belongs to the base, which a derived initializer list
    // cannot reach. Filling the lists does not change it; whoever adds data has to set it too.
    TRegistro0001() { IND_MOV = imSemDados; }

    TRegistro0190List Registro0190;
    TRegistro0200List Registro0200;
    TRegistro0100 Registro0100;
    TRegistro0005 Registro0005;
    TRegistro0150List Registro0150;
    TRegistro0015List Registro0015;
    TRegistro0300List Registro0300;
    TRegistro0600List Registro0600;
    TRegistro0400List Registro0400;
    TRegistro0500List Registro0500;
    TRegistro0460List Registro0460;
    TRegistro0450List Registro0450;
};

struct TRegistro0990
{
    // Starts at 0 with each new object, so a count never carries over from an earlier one.
    int QTD_LIN_0 = 0;
};
}
