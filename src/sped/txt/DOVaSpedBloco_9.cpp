/*
 * Builds and writes the registers that close a SPED text file, each through a field table that
 * ties a name and a layout code to a member. The 9001 and 9900 writers also add to the line count
 * kept in the 9990 record, so both have to run before the 9990 line is written. CriaRegistros
 * allocates the records and LiberaRegistros drops them, after which the accessors return null.
 */
#include "sped/txt/DOVaSpedBloco_9.h"

#include "sped/txt/SpedFields.h"

namespace sped
{

namespace
{
// clang-format off
using C9001 = Campo<TRegistro9001>;
const C9001 k9001[] = {
    C9001::inteiro("IND_MOV", "N 001* - O", +[](const TRegistro9001 &r) { return qint64(r.IND_MOV); }),
};

using C9900 = Campo<TRegistro9900>;
const C9900 k9900[] = {
    C9900::txt("REG_BLC", "C 004 - O", &TRegistro9900::REG_BLC),
    C9900::inteiro("QTD_REG_BLC", "N - - O", &TRegistro9900::QTD_REG_BLC),
};

using C9990 = Campo<TRegistro9990>;
const C9990 k9990[] = {C9990::inteiro("QTD_LIN_9", "N - - O", &TRegistro9990::QTD_LIN_9)};

using C9999 = Campo<TRegistro9999>;
const C9999 k9999[] = {C9999::inteiro("QTD_LIN", "N - - O", &TRegistro9999::QTD_LIN)};
// clang-format on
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
    // New records start with zero counts; reusing the old ones would add a second run to the
    // previous QTD_LIN_9.
    m_9001 = std::make_unique<TRegistro9001>();
    m_9900 = std::make_unique<TRegistro9900List>();
    m_9990 = std::make_unique<TRegistro9990>();
    m_9999 = std::make_unique<TRegistro9999>();
}

void TBloco_9::LiberaRegistros()
{
    m_9001.reset();
    m_9900.reset();
    m_9990.reset();
    m_9999.reset();
}

void TBloco_9::WriteRegistro9001()
{
    if (!m_9001)
        return;
    escreveLinha<TRegistro9001>("9001", *m_9001, k9001);
    ++m_9990->QTD_LIN_9;
}

// With 10 entries the count goes from 1, after the 9001 line, to 1 + 10 + 2 = 13.
void TBloco_9::WriteRegistro9900()
{
    if (!m_9900)
        return;
    for (const TRegistro9900 &r : *m_9900)
        escreveLinha<TRegistro9900>("9900", r, k9900);
    // The 9900 lines, and the 9990 and 9999 lines still to come.
    m_9990->QTD_LIN_9 += m_9900->Count() + 2;
}

void TBloco_9::WriteRegistro9990()
{
    if (m_9990)
        escreveLinha<TRegistro9990>("9990", *m_9990, k9990);
}

void TBloco_9::WriteRegistro9999()
{
    if (m_9999)
        escreveLinha<TRegistro9999>("9999", *m_9999, k9999);
}

std::vector<sped::Tabela> TBloco_9::Tabelas()
{
    return {sped::tabela("9001", k9001), sped::tabela("9900", k9900), sped::tabela("9990", k9990),
            sped::tabela("9999", k9999)};
}
}
