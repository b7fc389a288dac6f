#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedList.h"

#include <QDate>

// Register tree of block H (inventory) of the EFD ICMS/IPI file.
namespace efd
{
// Owner of an item held by a third party.
struct TRegistroH011
{
    QString CNPJ;
};
using TRegistroH011List = TDOVaRegistroList<TRegistroH011>;

// ICMS of an item, for an inventory taken on a change of taxation.
struct TRegistroH020
{
    QString CST_ICMS;
    Money BC_ICMS, VL_ICMS;
};
using TRegistroH020List = TDOVaRegistroList<TRegistroH020>;

// Average unit ICMS of an item under tax substitution.
struct TRegistroH030
{
    double VL_ICMS_OP = 0, VL_BC_ICMS_ST = 0, VL_ICMS_ST = 0, VL_FCP = 0;
};
using TRegistroH030List = TDOVaRegistroList<TRegistroH030>;

// An item in stock.
struct TRegistroH010
{
    QString COD_ITEM, UNID;
    double QTD = 0;
    double VL_UNIT = 0;
    Money VL_ITEM;
    TDOVaIndProp IND_PROP = piInformante;
    QString COD_PART, TXT_COMPL, COD_CTA;
    double VL_ITEM_IR = 0;
    TRegistroH011List RegistroH011;
    TRegistroH020List RegistroH020;
    TRegistroH030List RegistroH030;
};

class TRegistroH010List : public TDOVaRegistroList<TRegistroH010>
{
public:
    // Whether an item of the list has this code (letter case counts).
    bool LocalizaRegistro(const QString &pCOD_ITEM) const
    {
        for (const TRegistroH010 &r : *this)
            if (r.COD_ITEM == pCOD_ITEM)
                return true;
        return false;
    }
};

// One inventory: its date, total value and reason.
struct TRegistroH005
{
    QDate DT_INV;
    Money VL_INV;
    TDOVaMotInv MOT_INV = miFinalPeriodo;
    TRegistroH010List RegistroH010;
};
using TRegistroH005List = TDOVaRegistroList<TRegistroH005>;

struct TRegistroH001 : TOpenBlocos
{
    TRegistroH001() { IND_MOV = imSemDados; }
    TRegistroH005List RegistroH005;
};

struct TRegistroH990
{
    int QTD_LIN_H = 0;
};
}
