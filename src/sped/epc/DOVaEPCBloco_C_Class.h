/*
 * Holds block C of the EFD-Contribuições file as a tree of registers and declares how it is filled
 * and written. Callers build it top down with the ...New methods: a C010 first, then a document
 * group under it, then that group's children, each call attaching to the parent added last.
 * Writing then runs from the opening line through the C010 groups to the closing line.
 * WriteDocumentosAdiantados can put part of the tree out earlier, and it frees the C100 documents
 * it writes, so a C100 and its children must be complete before that call.
 */
#pragma once

#include "sped/epc/DOVaEPCBlocoBase.h"
#include "sped/epc/DOVaEPCBloco_C.h"

#include <functional>
#include <vector>

namespace epc
{
// Hooks of the coupon item registers: the register about to be written and, per numeric field of its PIS or
// COFINS part in line order, whether a zero there is written as an empty field.
using TWriteRegistroC481Event = std::function<void(const TRegistroC481 &, bool &, bool &, bool &, bool &, bool &)>;
using TWriteRegistroC485Event = std::function<void(const TRegistroC485 &, bool &, bool &, bool &, bool &, bool &)>;
using TWriteRegistroC491Event = std::function<void(const TRegistroC491 &, bool &, bool &, bool &, bool &, bool &)>;
using TWriteRegistroC495Event = std::function<void(const TRegistroC495 &, bool &, bool &, bool &, bool &, bool &)>;

// The template arguments bind the shared block logic to this block: the opening and closing
// register types, the C990 member that belongs to the line total, and the block letter. The
// opening and closing registers themselves sit in m_abre and m_fecha, which come from the base.
class TBloco_C : public TBlocoEPCPadrao<TRegistroC001, TRegistroC990, &TRegistroC990::QTD_LIN_C, 'C'>
{
public:
    TBloco_C();
    ~TBloco_C() override;

    void CriaRegistros() override;

    // Both accessors hand out the raw pointer of a holder that the block keeps. The caller must
    // not delete it, nor keep it beyond the life of the block's registers.
    TRegistroC001 *RegistroC001() const { return m_abre.get(); }
    TRegistroC990 *RegistroC990() const { return m_fecha.get(); }
    // Unlike the other New methods, this one creates nothing: it returns the opening register that
    // already exists, so two calls give the same object.
    TRegistroC001 *RegistroC001New() { return RegistroC001(); }
    // The new C010 at once becomes the parent for the creators below. Add the documents of one
    // establishment completely before calling this for the next, since there is no way here to go
    // back to an earlier C010.
    TRegistroC010 *RegistroC010New() { return m_abre->RegistroC010.New(); }
    // Under the last parent, level by level; without one, the list's index error and nothing is created.
    TRegistroC100 *RegistroC100New() { return c010()->RegistroC100.New(); }
    TRegistroC180 *RegistroC180New() { return c010()->RegistroC180.New(); }
    TRegistroC190 *RegistroC190New() { return c010()->RegistroC190.New(); }
    TRegistroC380 *RegistroC380New() { return c010()->RegistroC380.New(); }
    TRegistroC395 *RegistroC395New() { return c010()->RegistroC395.New(); }
    TRegistroC400 *RegistroC400New() { return c010()->RegistroC400.New(); }
    TRegistroC490 *RegistroC490New() { return c010()->RegistroC490.New(); }
    TRegistroC500 *RegistroC500New() { return c010()->RegistroC500.New(); }
    TRegistroC600 *RegistroC600New() { return c010()->RegistroC600.New(); }
    TRegistroC860 *RegistroC860New() { return c010()->RegistroC860.New(); }
    // Second-level creators follow the last C010 and then the last register of the group. After
    // two calls of RegistroC100New, a C110 created here belongs to the second C100; the first can
    // no longer be reached through these methods.
    TRegistroC110 *RegistroC110New() { return c010()->RegistroC100.Last()->RegistroC110.New(); }
    TRegistroC111 *RegistroC111New() { return c010()->RegistroC100.Last()->RegistroC111.New(); }
    TRegistroC120 *RegistroC120New() { return c010()->RegistroC100.Last()->RegistroC120.New(); }
    TRegistroC170 *RegistroC170New() { return c010()->RegistroC100.Last()->RegistroC170.New(); }
    TRegistroC175 *RegistroC175New() { return c010()->RegistroC100.Last()->RegistroC175.New(); }
    TRegistroC181 *RegistroC181New() { return c010()->RegistroC180.Last()->RegistroC181.New(); }
    TRegistroC185 *RegistroC185New() { return c010()->RegistroC180.Last()->RegistroC185.New(); }
    TRegistroC188 *RegistroC188New() { return c010()->RegistroC180.Last()->RegistroC188.New(); }
    TRegistroC191 *RegistroC191New() { return c010()->RegistroC190.Last()->RegistroC191.New(); }
    TRegistroC195 *RegistroC195New() { return c010()->RegistroC190.Last()->RegistroC195.New(); }
    TRegistroC198 *RegistroC198New() { return c010()->RegistroC190.Last()->RegistroC198.New(); }
    TRegistroC199 *RegistroC199New() { return c010()->RegistroC190.Last()->RegistroC199.New(); }
    TRegistroC381 *RegistroC381New() { return c010()->RegistroC380.Last()->RegistroC381.New(); }
    TRegistroC385 *RegistroC385New() { return c010()->RegistroC380.Last()->RegistroC385.New(); }
    TRegistroC396 *RegistroC396New() { return c010()->RegistroC395.Last()->RegistroC396.New(); }
    TRegistroC405 *RegistroC405New() { return c010()->RegistroC400.Last()->RegistroC405.New(); }
    // C489 hangs directly under C400, beside C405, so it needs a C400 but no C405.
    TRegistroC489 *RegistroC489New() { return c010()->RegistroC400.Last()->RegistroC489.New(); }
    // C481 and C485 sit one level deeper, under the last C405 of the last C400. A newly added C400
    // starts with no C405 of its own, so RegistroC405New has to come before these two, even if the
    // previous C400 had one.
    TRegistroC481 *RegistroC481New() { return c010()->RegistroC400.Last()->RegistroC405.Last()->RegistroC481.New(); }
    TRegistroC485 *RegistroC485New() { return c010()->RegistroC400.Last()->RegistroC405.Last()->RegistroC485.New(); }
    TRegistroC491 *RegistroC491New() { return c010()->RegistroC490.Last()->RegistroC491.New(); }
    TRegistroC495 *RegistroC495New() { return c010()->RegistroC490.Last()->RegistroC495.New(); }
    TRegistroC499 *RegistroC499New() { return c010()->RegistroC490.Last()->RegistroC499.New(); }
    TRegistroC501 *RegistroC501New() { return c010()->RegistroC500.Last()->RegistroC501.New(); }
    TRegistroC505 *RegistroC505New() { return c010()->RegistroC500.Last()->RegistroC505.New(); }
    TRegistroC509 *RegistroC509New() { return c010()->RegistroC500.Last()->RegistroC509.New(); }
    TRegistroC601 *RegistroC601New() { return c010()->RegistroC600.Last()->RegistroC601.New(); }
    TRegistroC605 *RegistroC605New() { return c010()->RegistroC600.Last()->RegistroC605.New(); }
    TRegistroC609 *RegistroC609New() { return c010()->RegistroC600.Last()->RegistroC609.New(); }
    TRegistroC870 *RegistroC870New() { return c010()->RegistroC860.Last()->RegistroC870.New(); }
    TRegistroC880 *RegistroC880New() { return c010()->RegistroC860.Last()->RegistroC880.New(); }
    TRegistroC890 *RegistroC890New() { return c010()->RegistroC860.Last()->RegistroC890.New(); }
    // The CF-e SAT document group is never written to this file: filling it would lose its data.
    [[noreturn]] void RegistroC800New() const { grupoC800("C800"); }
    [[noreturn]] void RegistroC810New() const { grupoC800("C810"); }
    [[noreturn]] void RegistroC820New() const { grupoC800("C820"); }
    [[noreturn]] void RegistroC830New() const { grupoC800("C830"); }

    void WriteRegistroC001() { WriteAbertura(); }
    // Written ahead of the file: the opening line once, each new C010 and the C100 documents held now, which are
    // freed. The other groups stay for the block's close, so every C010 keeps the layout's group order.
    void WriteDocumentosAdiantados();
    void WriteRegistroC990() { WriteFechamento(); }

    int Contador(const QString &reg) const override;
    // Static, so the layout tables can be read without building a block.
    static std::vector<sped::Tabela> Tabelas();

    // The four coupon item hooks; OnAfter... names the same hook (there is none after a line).
    TWriteRegistroC481Event OnBeforeWriteRegistroC481;
    // The hooks start as empty std::function objects, and calling an empty one throws
    // std::bad_function_call, so the writer has to test a hook before use. The register arrives
    // const; a hook can influence the line just through the five bool references.
    TWriteRegistroC485Event OnBeforeWriteRegistroC485;
    TWriteRegistroC491Event OnBeforeWriteRegistroC491;
    TWriteRegistroC495Event OnBeforeWriteRegistroC495;
    // Returned by reference, so an assignment through this name replaces the handler set under the
    // OnBefore name. Only the last one assigned is kept.
    TWriteRegistroC481Event &OnAfterWriteRegistroC481() { return OnBeforeWriteRegistroC481; }
    TWriteRegistroC485Event &OnAfterWriteRegistroC485() { return OnBeforeWriteRegistroC485; }
    TWriteRegistroC491Event &OnAfterWriteRegistroC491() { return OnBeforeWriteRegistroC491; }
    TWriteRegistroC495Event &OnAfterWriteRegistroC495() { return OnBeforeWriteRegistroC495; }

    // Plain int members, one per register type, starting at zero in a new block. They are public
    // and writable, so outside code should treat them as read-only.
    int RegistroC010Count = 0, RegistroC100Count = 0, RegistroC110Count = 0, RegistroC111Count = 0,
        RegistroC120Count = 0, RegistroC170Count = 0, RegistroC175Count = 0, RegistroC180Count = 0,
        RegistroC181Count = 0, RegistroC185Count = 0, RegistroC188Count = 0, RegistroC190Count = 0,
        RegistroC191Count = 0, RegistroC195Count = 0, RegistroC198Count = 0, RegistroC199Count = 0,
        RegistroC380Count = 0, RegistroC381Count = 0, RegistroC385Count = 0, RegistroC395Count = 0,
        RegistroC396Count = 0, RegistroC400Count = 0, RegistroC405Count = 0, RegistroC481Count = 0,
        RegistroC485Count = 0, RegistroC489Count = 0, RegistroC490Count = 0, RegistroC491Count = 0,
        RegistroC495Count = 0, RegistroC499Count = 0, RegistroC500Count = 0, RegistroC501Count = 0,
        RegistroC505Count = 0, RegistroC509Count = 0, RegistroC600Count = 0, RegistroC601Count = 0,
        RegistroC605Count = 0, RegistroC609Count = 0, RegistroC800Count = 0, RegistroC810Count = 0,
        RegistroC820Count = 0, RegistroC830Count = 0, RegistroC860Count = 0, RegistroC870Count = 0,
        RegistroC880Count = 0, RegistroC890Count = 0;

protected:
    // Protected on purpose of the class contract: outside code goes through the public Write
    // methods, which keep the opening line ahead of the children.
    void WriteFilhos() override;

private:
    // The single place that picks the current establishment. The creators for the document groups
    // and their children pass through here, so a change to this choice moves where new registers
    // land throughout the block.
    TRegistroC010 *c010() const { return m_abre->RegistroC010.Last(); }
    // Must leave by an exception or end the program: returning from a [[noreturn]] function is
    // undefined behaviour, and the four public callers rely on that promise too.
    [[noreturn]] static void grupoC800(const char *reg);
    void WriteRegistroC010(TRegistroC010 &r);
    // Kept apart from WriteGrupos because the early pass puts out a C010 line while most of its
    // groups still wait for the close of the block.
    void WriteLinhaC010(TRegistroC010 &r);
    void WriteGrupos(TRegistroC010 &r);
    // From here down the parameter is the parent C010, not the register in the method's name: each
    // method receives the establishment and finds its own group's list inside it.
    void WriteRegistroC100(TRegistroC010 &r);
    void WriteRegistroC180(TRegistroC010 &r);
    void WriteRegistroC190(TRegistroC010 &r);
    void WriteRegistroC380(TRegistroC010 &r);
    void WriteRegistroC395(TRegistroC010 &r);
    void WriteRegistroC400(TRegistroC010 &r);
    void WriteRegistroC490(TRegistroC010 &r);
    void WriteRegistroC500(TRegistroC010 &r);
    void WriteRegistroC600(TRegistroC010 &r);
    void WriteRegistroC860(TRegistroC010 &r);
};
}
