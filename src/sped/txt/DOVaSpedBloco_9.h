#pragma once

#include "sped/txt/DOVaSped.h"
#include "sped/txt/SpedList.h"

#include <memory>

// Block 9, the same in both SPED text files: the file summary. The file component fills the 9900 list and the
// total of 9999; the block writes what it is given and counts its own lines.
namespace sped
{
// Block 9 always carries data: IND_MOV stays 0.
struct TRegistro9001
{
    int IND_MOV = 0;
};

// One 9900 line: a register type and its number of lines in the file.
struct TRegistro9900
{
    QString REG_BLC;
    int QTD_REG_BLC = 0;
};
using TRegistro9900List = TDOVaRegistroList<TRegistro9900>;

struct TRegistro9990
{
    int QTD_LIN_9 = 0;
};

struct TRegistro9999
{
    int QTD_LIN = 0;
};

class TBloco_9 : public TDOVaSPED
{
public:
    TBloco_9();
    ~TBloco_9() override;

    void CriaRegistros() override;
    void LiberaRegistros() override;

    TRegistro9001 *Registro9001() const { return m_9001.get(); }
    TRegistro9900List *Registro9900() const { return m_9900.get(); }
    TRegistro9990 *Registro9990() const { return m_9990.get(); }
    TRegistro9999 *Registro9999() const { return m_9999.get(); }

    void WriteRegistro9001();
    void WriteRegistro9900();
    void WriteRegistro9990();
    void WriteRegistro9999();

    // The field tables of the block's registers, for the layout checks.
    static std::vector<sped::Tabela> Tabelas();

private:
    std::unique_ptr<TRegistro9001> m_9001;
    std::unique_ptr<TRegistro9900List> m_9900;
    std::unique_ptr<TRegistro9990> m_9990;
    std::unique_ptr<TRegistro9999> m_9999;
};
}
