/*
 * Holds the data of block K in memory as plain structs nested by ownership. K001 is the root, with
 * a single K010 and a list of K100 periods; each K100 owns the lists of the registers below it,
 * and several of those own child lists in turn. Nothing is checked here: a date may stay unset or
 * a code empty until the block's writers run their checks.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block K (production and stock) of the EFD ICMS/IPI file. Quantities are doubles; a date is set
// when it is valid.
namespace efd
{
struct TRegistroK010
{
    // A block whose K010 is left untouched counts as simplified, which from layout "018" keeps
    // registers such as K210 and K235 out of the file.
    TDOVaIndTipoLeiaute IND_TIPO_LEIAUTE = itlSimplificado;
};

struct TRegistroK200
{
    // Must equal DT_FIN of the K100 above when the register is written.
    QDate DT_EST;
    QString COD_ITEM;
    double QTD = 0;
    // With any other value than this default, COD_PART becomes mandatory.
    TDOVaIndEstoque IND_EST = estPropInformantePoder;
    QString COD_PART;
};
using TRegistroK200List = TDOVaRegistroList<TRegistroK200>;

struct TRegistroK215
{
    QString COD_ITEM_DES;
    double QTD_DES = 0;
};
using TRegistroK215List = TDOVaRegistroList<TRegistroK215>;

struct TRegistroK210
{
    // These two dates and COD_DOC_OS go together: the writer accepts all three blank or all three
    // filled.
    QDate DT_INI_OS, DT_FIN_OS;
    QString COD_DOC_OS, COD_ITEM_ORI;
    double QTD_ORI = 0;
    TRegistroK215List RegistroK215;
};
using TRegistroK210List = TDOVaRegistroList<TRegistroK210>;

struct TRegistroK220
{
    QDate DT_MOV;
    QString COD_ITEM_ORI, COD_ITEM_DEST;
    // QTD_DEST reaches the file only for periods from 2018 on.
    double QTD = 0, QTD_DEST = 0;
};
using TRegistroK220List = TDOVaRegistroList<TRegistroK220>;

struct TRegistroK235
{
    QDate DT_SAIDA;
    QString COD_ITEM;
    double QTD = 0;
    QString COD_INS_SUBST;
};
using TRegistroK235List = TDOVaRegistroList<TRegistroK235>;

struct TRegistroK230
{
    // DT_FIN_OP may stay unset while DT_INI_OP and COD_DOC_OP are filled; an end date alone is
    // refused.
    QDate DT_INI_OP, DT_FIN_OP;
    QString COD_DOC_OP, COD_ITEM;
    double QTD_ENC = 0;
    TRegistroK235List RegistroK235;
};
using TRegistroK230List = TDOVaRegistroList<TRegistroK230>;

struct TRegistroK255
{
    QDate DT_CONS;
    QString COD_ITEM;
    double QTD = 0;
    QString COD_INS_SUBST;
};
using TRegistroK255List = TDOVaRegistroList<TRegistroK255>;

struct TRegistroK250
{
    QDate DT_PROD;
    QString COD_ITEM;
    double QTD = 0;
    TRegistroK255List RegistroK255;
};
using TRegistroK250List = TDOVaRegistroList<TRegistroK250>;

struct TRegistroK265
{
    QString COD_ITEM;
    double QTD_CONS = 0, QTD_RET = 0;
};
using TRegistroK265List = TDOVaRegistroList<TRegistroK265>;

struct TRegistroK260
{
    QString COD_OP_OS, COD_ITEM;
    QDate DT_SAIDA;
    double QTD_SAIDA = 0;
    QDate DT_RET;
    double QTD_RET = 0;
    TRegistroK265List RegistroK265;
};
using TRegistroK260List = TDOVaRegistroList<TRegistroK260>;

struct TRegistroK275
{
    QString COD_ITEM;
    double QTD_COR_POS = 0, QTD_COR_NEG = 0;
    QString COD_INS_SUBST;
};
using TRegistroK275List = TDOVaRegistroList<TRegistroK275>;

struct TRegistroK270
{
    // Written as they stand: K270 has no check against the K100 period.
    QDate DT_INI_AP, DT_FIN_AP;
    QString COD_OP_OS, COD_ITEM;
    double QTD_COR_POS = 0, QTD_COR_NEG = 0;
    QString ORIGEM;
    TRegistroK275List RegistroK275;
};
using TRegistroK270List = TDOVaRegistroList<TRegistroK270>;

struct TRegistroK280
{
    // Must lie before DT_INI of the K100 above, since the register corrects an earlier stock
    // position.
    QDate DT_EST;
    QString COD_ITEM;
    double QTD_COR_POS = 0, QTD_COR_NEG = 0;
    TDOVaIndEstoque IND_EST = estPropInformantePoder;
    QString COD_PART;
};
using TRegistroK280List = TDOVaRegistroList<TRegistroK280>;

// K291, K292, K301 and K302: an item and its quantity.
struct TRegistroKItemQtd
{
    QString COD_ITEM;
    // The default does not pass the writer's check, which wants more than zero, so each item that
    // is written needs its quantity set.
    double QTD = 0;
};
using TRegistroK291 = TRegistroKItemQtd;
using TRegistroK292 = TRegistroKItemQtd;
using TRegistroK301 = TRegistroKItemQtd;
using TRegistroK302 = TRegistroKItemQtd;
using TRegistroK291List = TDOVaRegistroList<TRegistroK291>;
using TRegistroK292List = TDOVaRegistroList<TRegistroK292>;
using TRegistroK301List = TDOVaRegistroList<TRegistroK301>;
using TRegistroK302List = TDOVaRegistroList<TRegistroK302>;

struct TRegistroK290
{
    QDate DT_INI_OP, DT_FIN_OP;
    QString COD_DOC_OP;
    TRegistroK291List RegistroK291;
    TRegistroK292List RegistroK292;
};
using TRegistroK290List = TDOVaRegistroList<TRegistroK290>;

struct TRegistroK300
{
    QDate DT_PROD;
    TRegistroK301List RegistroK301;
    TRegistroK302List RegistroK302;
};
using TRegistroK300List = TDOVaRegistroList<TRegistroK300>;

struct TRegistroK100
{
    // The limits for the dates of many registers below; both must themselves fall within the
    // period of register 0000.
    QDate DT_INI, DT_FIN;
    TRegistroK200List RegistroK200;
    TRegistroK210List RegistroK210;
    TRegistroK220List RegistroK220;
    TRegistroK230List RegistroK230;
    TRegistroK250List RegistroK250;
    TRegistroK260List RegistroK260;
    TRegistroK270List RegistroK270;
    TRegistroK280List RegistroK280;
    TRegistroK290List RegistroK290;
    TRegistroK300List RegistroK300;
};
using TRegistroK100List = TDOVaRegistroList<TRegistroK100>;

struct TRegistroK001 : TOpenBlocos
{
    // A new block starts out marked as having no data.
    TRegistroK001() { IND_MOV = imSemDados; }
    // One per block, created and freed with K001.
    TRegistroK010 RegistroK010;
    TRegistroK100List RegistroK100;
};

struct TRegistroK990
{
    // Goes up by one for each K010 line and each record that the block's writers put out.
    int QTD_LIN_K = 0;
};
}
