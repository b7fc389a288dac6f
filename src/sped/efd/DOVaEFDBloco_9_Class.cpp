/*
 * Writes the control block that ends the file: the opening line, one 9900 line per entry in its
 * list, the block's closing line and the file's closing line. The write methods share QTD_LIN_9,
 * which the first two raise and the third prints, so they must run in the order 9001, 9900, 9990,
 * 9999.
 */
#include "sped/efd/DOVaEFDBloco_9_Class.h"

#include "sped/txt/SpedFields.h"

namespace efd
{
using sped::Campo;

namespace
{
using C9001 = Campo<TRegistro9001>;
const C9001 k9001[] = {C9001::inteiro("IND_MOV", +[](const TRegistro9001 &r) { return qint64(r.IND_MOV); })};

using C9900 = Campo<TRegistro9900>;
const C9900 k9900[] = {C9900::txt("REG_BLC", &TRegistro9900::REG_BLC),
                       C9900::inteiro("QTD_REG_BLC", &TRegistro9900::QTD_REG_BLC)};

using C9990 = Campo<TRegistro9990>;
const C9990 k9990[] = {C9990::inteiro("QTD_LIN_9", &TRegistro9990::QTD_LIN_9)};

using C9999 = Campo<TRegistro9999>;
const C9999 k9999[] = {C9999::inteiro("QTD_LIN", &TRegistro9999::QTD_LIN)};
}

TBloco_9::TBloco_9()
{
    CriaRegistros();
}

TBloco_9::~TBloco_9()
{
    LiberaRegistros();
}

void TBloco_9::CriaRegistros()
{
    m_9001 = std::make_unique<TRegistro9001>();
    m_9900 = std::make_unique<TRegistro9900List>();
    m_9990 = std::make_unique<TRegistro9990>();
    m_9999 = std::make_unique<TRegistro9999>();
}

void TBloco_9::LiberaRegistros()
{
    // The write methods test these pointers, so a released record leaves its line out.
    m_9001.reset();
    m_9900.reset();
    m_9990.reset();
    m_9999.reset();
}

void TBloco_9::WriteRegistro9001()
{
    if (!m_9001)
        return;
    Add(sped::montaLinha<TRegistro9001>(*this, "9001", *m_9001, k9001));
    ++m_9990->QTD_LIN_9;
}

void TBloco_9::WriteRegistro9900()
{
    if (!m_9900)
        return;
    for (const TRegistro9900 &r : *m_9900)
        Add(sped::montaLinha<TRegistro9900>(*this, "9900", r, k9900));
    // The 9900 lines, and the 9990 and 9999 lines still to come.
    m_9990->QTD_LIN_9 += m_9900->Count() + 2;
}

// QTD_LIN_9 is printed as it stands, so this must follow 9900. With five 9900 entries and a count
// that began at zero, it prints 1 + 5 + 2 = 8.
void TBloco_9::WriteRegistro9990()
{
    if (m_9990)
        Add(sped::montaLinha<TRegistro9990>(*this, "9990", *m_9990, k9990));
}

// QTD_LIN is not computed here; the total must be in the record before this call.
void TBloco_9::WriteRegistro9999()
{
    if (m_9999)
        Add(sped::montaLinha<TRegistro9999>(*this, "9999", *m_9999, k9999));
}
}
