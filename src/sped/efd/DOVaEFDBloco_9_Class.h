#pragma once

#include "sped/efd/DOVaEFDBloco_9.h"

#include <memory>

namespace efd
{
// Block 9: the file summary. The file component fills the 9900 list and the total of 9999.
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
