/*
 * Owns the registers of block 0, lends them to the code that fills them and writes them out as
 * lines. The object holds 0000, 0001 and 0990 itself; the registers reached by the inline New
 * methods hang from 0001, as list entries or as embedded members. Those methods return pointers
 * into the tree, so the caller fills the fields in place. A child goes under the parent added
 * last, which makes the order of calls matter: 0140 before its 0150, and 0200 before its 0205.
 */
#pragma once

#include "sped/epc/DOVaEPCBloco_0.h"
#include "sped/txt/DOVaSped.h"

#include <memory>

namespace epc
{
// Block 0 of the EFD-Contribuições file: the company, its regime, its establishments with their tables, its
// accounts.
class TBloco_0 : public TDOVaSPED
{
public:
    TBloco_0();
    ~TBloco_0() override;

    void CriaRegistros() override;
    void LiberaRegistros() override;

    // The pointer is lent: the unique_ptr keeps ownership, so the caller must not delete it, and
    // the result is null while the member is empty.
    TRegistro0000 *Registro0000() const { return m_0000.get(); }
    TRegistro0001 *Registro0001() const { return m_0001.get(); }
    TRegistro0990 *Registro0990() const { return m_0990.get(); }

    TRegistro0000 *Registro0000New() { return Registro0000(); }
    TRegistro0001 *Registro0001New() { return Registro0001(); }
    // 0110 and 0111 are embedded members rather than list entries, so a second call returns the
    // same object, still holding the values set before.
    TRegistro0110 *Registro0110New() { return &m_0001->Registro0110; }
    TRegistro0111 *Registro0111New() { return &m_0001->Registro0110.Registro0111; }
    TRegistro0035 *Registro0035New() { return m_0001->Registro0035.New(); }
    TRegistro0100 *Registro0100New() { return m_0001->Registro0100.New(); }
    TRegistro0120 *Registro0120New() { return m_0001->Registro0120.New(); }
    TRegistro0140 *Registro0140New() { return m_0001->Registro0140.New(); }
    TRegistro0500 *Registro0500New() { return m_0001->Registro0500.New(); }
    TRegistro0600 *Registro0600New() { return m_0001->Registro0600.New(); }
    TRegistro0900 *Registro0900New();
    // The 0140 group: always under the last 0140, an item's children under its last 0200.
    TRegistro0145 *Registro0145New() { return &m_0001->Registro0140.Last()->Registro0145; }
    TRegistro0150 *Registro0150New() { return estabelecimento("0150")->Registro0150.New(); }
    TRegistro0190 *Registro0190New() { return estabelecimento("0190")->Registro0190.New(); }
    TRegistro0200 *Registro0200New() { return estabelecimento("0200")->Registro0200.New(); }
    TRegistro0400 *Registro0400New() { return estabelecimento("0400")->Registro0400.New(); }
    TRegistro0450 *Registro0450New() { return estabelecimento("0450")->Registro0450.New(); }
    TRegistro0205 *Registro0205New() { return item("0205")->Registro0205.New(); }
    // One 0206 and one 0208 are embedded in each 0200, so calling twice for the same item yields
    // the same object; a new one comes with the next Registro0200New.
    TRegistro0206 *Registro0206New() { return &m_0001->Registro0140.Last()->Registro0200.Last()->Registro0206; }
    TRegistro0208 *Registro0208New() { return &m_0001->Registro0140.Last()->Registro0200.Last()->Registro0208; }

    void WriteRegistro0000();
    void WriteRegistro0001();
    void WriteRegistro0990();

    // The field tables of the block's registers, for the layout checks.
    static std::vector<sped::Tabela> Tabelas();

    // Layout version and period start that the writers compare.
    sped::Contexto contexto() const;

    int Registro0035Count = 0, Registro0100Count = 0, Registro0110Count = 0, Registro0111Count = 0,
        Registro0120Count = 0, Registro0140Count = 0, Registro0145Count = 0, Registro0150Count = 0,
        Registro0190Count = 0, Registro0200Count = 0, Registro0205Count = 0, Registro0206Count = 0,
        Registro0208Count = 0, Registro0400Count = 0, Registro0450Count = 0, Registro0500Count = 0,
        Registro0600Count = 0, Registro0900Count = 0;

    // The counters by register code, in the order of the block 9 summary.
    std::vector<std::pair<const char *, int>> Contadores() const;

private:
    // The argument is the code of the child about to be added, such as "0150" from
    // Registro0150New; the caller then appends to the list of the 0140 returned.
    TRegistro0140 *estabelecimento(const char *filho) const;
    TRegistro0200 *item(const char *filho) const;

    void WriteRegistro0035();
    void WriteRegistro0100();
    void WriteRegistro0110();
    void WriteRegistro0120();
    void WriteRegistro0140();
    // The writers that take a 0140 handle the children of that one establishment, so they depend
    // on their caller to pass each 0140 in turn.
    void WriteRegistro0145(const TRegistro0140 &r);
    void WriteRegistro0150(const TRegistro0140 &r);
    void WriteRegistro0190(const TRegistro0140 &r);
    void WriteRegistro0200(const TRegistro0140 &r);
    void WriteRegistro0400(const TRegistro0140 &r);
    void WriteRegistro0450(const TRegistro0140 &r);
    void WriteRegistro0500();
    void WriteRegistro0600();
    void WriteRegistro0900();

    // One line from the register's field table, then one more line in QTD_LIN_0.
    template <class R>
    void linha(const char *reg, const R &r, sped::Campos<R> campos);

    std::unique_ptr<TRegistro0000> m_0000;
    std::unique_ptr<TRegistro0001> m_0001;
    std::unique_ptr<TRegistro0990> m_0990;
};
}
