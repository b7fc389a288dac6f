/*
 * Builds the tree of block D records under a single D001 and declares the methods that turn it
 * into lines. Callers grow the tree through the `RegistroD...New` methods, which find the parent
 * by taking the last record at each level, so records must be created in file order: parent first,
 * then its children, then the next parent. Writing goes down the same tree, with `WriteFilhos`
 * starting it and each register writer receiving the parent whose children it handles. The public
 * counters belong to the writing side; creating a record leaves them alone.
 */
#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_D.h"
#include "sped/efd/DOVaEFDBloco_D_Events.h"
#include "sped/txt/SpedFields.h"

#include <type_traits>
#include <vector>

namespace efd
{
// Block D of the EFD ICMS/IPI file: transport documents, passenger transport, communication bills and their
// consolidations, electronic communication invoices.
class TBloco_D : public TBlocoEFDPadrao<TRegistroD001, TRegistroD990, &TRegistroD990::QTD_LIN_D, 'D'>,
                 public TEventsBloco_D
{
public:
    TBloco_D();
    ~TBloco_D() override;

    void CriaRegistros() override;

    // The block keeps ownership of both records: these are bare pointers for reading and filling,
    // and must not be deleted by the caller.
    TRegistroD001 *RegistroD001() const { return m_abre.get(); }
    TRegistroD990 *RegistroD990() const { return m_fecha.get(); }
    // Creates nothing: a second call gives back the same D001 with whatever is already below it.
    TRegistroD001 *RegistroD001New() { return RegistroD001(); }

    // Children land under the last parent; only D110 names its missing parent, the others fail with the list's
    // index error. Nothing is created either way.
    TRegistroD100 *RegistroD100New() { return m_abre->RegistroD100.New(); }
    TRegistroD101 *RegistroD101New() { return d100()->RegistroD101.New(); }
    TRegistroD110 *RegistroD110New() { return ultimoPai(m_abre->RegistroD100, "D110", "D100")->RegistroD110.New(); }
    // Looks only in the last D100. If a first D100 has a D110 and a second one has none yet, this
    // fails instead of going back to the D110 of the first.
    TRegistroD120 *RegistroD120New() { return d100()->RegistroD110.Last()->RegistroD120.New(); }
    TRegistroD130 *RegistroD130New() { return d100()->RegistroD130.New(); }
    TRegistroD140 *RegistroD140New() { return d100()->RegistroD140.New(); }
    TRegistroD150 *RegistroD150New() { return d100()->RegistroD150.New(); }
    TRegistroD160 *RegistroD160New() { return d100()->RegistroD160.New(); }
    // D161 and D162 both hang from the last D160, so they can be added in either order, but once a
    // new D160 exists the earlier one can no longer be reached from here.
    TRegistroD161 *RegistroD161New() { return d100()->RegistroD160.Last()->RegistroD161.New(); }
    TRegistroD162 *RegistroD162New() { return d100()->RegistroD160.Last()->RegistroD162.New(); }
    TRegistroD170 *RegistroD170New() { return d100()->RegistroD170.New(); }
    TRegistroD180 *RegistroD180New() { return d100()->RegistroD180.New(); }
    TRegistroD190 *RegistroD190New() { return d100()->RegistroD190.New(); }
    TRegistroD195 *RegistroD195New() { return d100()->RegistroD195.New(); }
    // Needs a D195 in the last D100; a D197 cannot be put straight under the document.
    TRegistroD197 *RegistroD197New() { return d100()->RegistroD195.Last()->RegistroD197.New(); }

    TRegistroD300 *RegistroD300New() { return m_abre->RegistroD300.New(); }
    // D301 and D310 are siblings under the last D300, so adding one does not change where the
    // other goes.
    TRegistroD301 *RegistroD301New() { return m_abre->RegistroD300.Last()->RegistroD301.New(); }
    TRegistroD310 *RegistroD310New() { return m_abre->RegistroD300.Last()->RegistroD310.New(); }
    TRegistroD350 *RegistroD350New() { return m_abre->RegistroD350.New(); }
    TRegistroD355 *RegistroD355New() { return m_abre->RegistroD350.Last()->RegistroD355.New(); }
    // D360, D365 and D390 share the same parent, found through `d355()`: the last D355 of the last
    // D350.
    TRegistroD360 *RegistroD360New() { return d355()->RegistroD360.New(); }
    TRegistroD365 *RegistroD365New() { return d355()->RegistroD365.New(); }
    // The deepest path of the block: last D350, its last D355, its last D365. A new D355 therefore
    // needs its own D365 before the next D370.
    TRegistroD370 *RegistroD370New() { return d355()->RegistroD365.Last()->RegistroD370.New(); }
    TRegistroD390 *RegistroD390New() { return d355()->RegistroD390.New(); }
    TRegistroD400 *RegistroD400New() { return m_abre->RegistroD400.New(); }
    TRegistroD410 *RegistroD410New() { return m_abre->RegistroD400.Last()->RegistroD410.New(); }
    // Depends on the last D410 only. A D420 added in between hangs from the D400 and does not
    // disturb it.
    TRegistroD411 *RegistroD411New() { return m_abre->RegistroD400.Last()->RegistroD410.Last()->RegistroD411.New(); }
    TRegistroD420 *RegistroD420New() { return m_abre->RegistroD400.Last()->RegistroD420.New(); }

    TRegistroD500 *RegistroD500New() { return m_abre->RegistroD500.New(); }
    TRegistroD510 *RegistroD510New() { return m_abre->RegistroD500.Last()->RegistroD510.New(); }
    TRegistroD530 *RegistroD530New() { return m_abre->RegistroD500.Last()->RegistroD530.New(); }
    TRegistroD590 *RegistroD590New() { return m_abre->RegistroD500.Last()->RegistroD590.New(); }
    TRegistroD600 *RegistroD600New() { return m_abre->RegistroD600.New(); }
    TRegistroD610 *RegistroD610New() { return m_abre->RegistroD600.Last()->RegistroD610.New(); }
    TRegistroD690 *RegistroD690New() { return m_abre->RegistroD600.Last()->RegistroD690.New(); }
    TRegistroD695 *RegistroD695New() { return m_abre->RegistroD695.New(); }
    TRegistroD696 *RegistroD696New() { return m_abre->RegistroD695.Last()->RegistroD696.New(); }
    // Three levels down: the last D696 of the last D695. Starting a new D695 means a new D696 must
    // come before the next D697.
    TRegistroD697 *RegistroD697New() { return m_abre->RegistroD695.Last()->RegistroD696.Last()->RegistroD697.New(); }

    TRegistroD700 *RegistroD700New() { return m_abre->RegistroD700.New(); }
    TRegistroD730 *RegistroD730New() { return m_abre->RegistroD700.Last()->RegistroD730.New(); }
    // D731 follows the D730 branch and D737 the D735 branch. The two are independent under one
    // D700: after D730, D735, a D731 still lands under that D730.
    TRegistroD731 *RegistroD731New() { return m_abre->RegistroD700.Last()->RegistroD730.Last()->RegistroD731.New(); }
    TRegistroD735 *RegistroD735New() { return m_abre->RegistroD700.Last()->RegistroD735.New(); }
    TRegistroD737 *RegistroD737New() { return m_abre->RegistroD700.Last()->RegistroD735.Last()->RegistroD737.New(); }
    TRegistroD750 *RegistroD750New() { return m_abre->RegistroD750.New(); }
    TRegistroD760 *RegistroD760New() { return m_abre->RegistroD750.Last()->RegistroD760.New(); }
    TRegistroD761 *RegistroD761New() { return m_abre->RegistroD750.Last()->RegistroD760.Last()->RegistroD761.New(); }

    // Both only forward to the inherited methods; this class does not override either of them.
    void WriteRegistroD001() { WriteAbertura(); }
    void WriteRegistroD990() { WriteFechamento(); }
    int Contador(const QString &reg) const override;

    // The field tables of the block's registers, for the layout checks (some registers have one per form of line).
    static std::vector<sped::Tabela> Tabelas();

    // One counter for each register below D001; D001 and D990 have none. They start at zero and
    // the New methods do not raise them, so after building three D100 records and before writing,
    // `RegistroD100Count` is still 0.
    int RegistroD100Count = 0, RegistroD101Count = 0, RegistroD110Count = 0, RegistroD120Count = 0,
        RegistroD130Count = 0, RegistroD140Count = 0, RegistroD150Count = 0, RegistroD160Count = 0,
        RegistroD161Count = 0, RegistroD162Count = 0, RegistroD170Count = 0, RegistroD180Count = 0,
        RegistroD190Count = 0, RegistroD195Count = 0, RegistroD197Count = 0, RegistroD300Count = 0,
        RegistroD301Count = 0, RegistroD310Count = 0, RegistroD350Count = 0, RegistroD355Count = 0,
        RegistroD360Count = 0, RegistroD365Count = 0, RegistroD370Count = 0, RegistroD390Count = 0,
        RegistroD400Count = 0, RegistroD410Count = 0, RegistroD411Count = 0, RegistroD420Count = 0,
        RegistroD500Count = 0, RegistroD510Count = 0, RegistroD530Count = 0, RegistroD590Count = 0,
        RegistroD600Count = 0, RegistroD610Count = 0, RegistroD690Count = 0, RegistroD695Count = 0,
        RegistroD696Count = 0, RegistroD697Count = 0, RegistroD700Count = 0, RegistroD730Count = 0,
        RegistroD731Count = 0, RegistroD735Count = 0, RegistroD737Count = 0, RegistroD750Count = 0,
        RegistroD760Count = 0, RegistroD761Count = 0;

protected:
    // Entry to the writers that take a `TRegistroD001`, which are the tops of the branches: D100,
    // D300, D350, D400, D500, D600, D695, D700 and D750.
    void WriteFilhos() override;

    // The transport documents and the analytic totals of one; a derived block may write them its own way.
    virtual void WriteRegistroD100(TRegistroD001 &r);
    // Besides D100 this is the only register writer that is virtual. A derived class declaring
    // another one with the same name would just hide it, and calls made from this class would
    // still reach the version here.
    virtual void WriteRegistroD190(TRegistroD100 &r);

    // The argument is the parent, not the record in the method's name: this one takes the D100
    // whose D101 records are to be written. A new writer has to follow the same pattern to fit its
    // place in the tree.
    void WriteRegistroD101(TRegistroD100 &r);
    void WriteRegistroD110(TRegistroD100 &r);
    // One level deeper than its neighbours: it takes a D110, so it belongs to the writing of each
    // D110 and not to that of the D100.
    void WriteRegistroD120(TRegistroD110 &r);
    void WriteRegistroD130(TRegistroD100 &r);
    void WriteRegistroD140(TRegistroD100 &r);
    void WriteRegistroD150(TRegistroD100 &r);
    void WriteRegistroD160(TRegistroD100 &r);
    void WriteRegistroD161(TRegistroD160 &r);
    void WriteRegistroD162(TRegistroD160 &r);
    void WriteRegistroD170(TRegistroD100 &r);
    void WriteRegistroD180(TRegistroD100 &r);
    void WriteRegistroD195(TRegistroD100 &r);
    void WriteRegistroD197(TRegistroD195 &r);

    void WriteRegistroD300(TRegistroD001 &r);
    void WriteRegistroD301(TRegistroD300 &r);
    void WriteRegistroD310(TRegistroD300 &r);
    void WriteRegistroD350(TRegistroD001 &r);
    void WriteRegistroD355(TRegistroD350 &r);
    void WriteRegistroD360(TRegistroD355 &r);
    void WriteRegistroD365(TRegistroD355 &r);
    // Takes a D365, since D370 is the one register here that sits below it; D360 and D390 are
    // handled from the D355.
    void WriteRegistroD370(TRegistroD365 &r);
    void WriteRegistroD390(TRegistroD355 &r);
    void WriteRegistroD400(TRegistroD001 &r);
    void WriteRegistroD410(TRegistroD400 &r);
    void WriteRegistroD411(TRegistroD410 &r);
    void WriteRegistroD420(TRegistroD400 &r);

    void WriteRegistroD500(TRegistroD001 &r);
    void WriteRegistroD510(TRegistroD500 &r);
    void WriteRegistroD530(TRegistroD500 &r);
    void WriteRegistroD590(TRegistroD500 &r);
    void WriteRegistroD600(TRegistroD001 &r);
    void WriteRegistroD610(TRegistroD600 &r);
    void WriteRegistroD690(TRegistroD600 &r);
    void WriteRegistroD695(TRegistroD001 &r);
    void WriteRegistroD696(TRegistroD695 &r);
    void WriteRegistroD697(TRegistroD696 &r);

    void WriteRegistroD700(TRegistroD001 &r);
    void WriteRegistroD730(TRegistroD700 &r);
    void WriteRegistroD731(TRegistroD730 &r);
    void WriteRegistroD735(TRegistroD700 &r);
    void WriteRegistroD737(TRegistroD735 &r);
    void WriteRegistroD750(TRegistroD001 &r);
    void WriteRegistroD760(TRegistroD750 &r);
    void WriteRegistroD761(TRegistroD760 &r);

private:
    // The last D100 (and below it the last D355 of the last D350); with none, the list's index error.
    TRegistroD100 *d100() const { return m_abre->RegistroD100.Last(); }
    // Both lookups must succeed. A last D350 without a D355 fails here even when an earlier D350
    // has some.
    TRegistroD355 *d355() const { return m_abre->RegistroD350.Last()->RegistroD355.Last(); }
};
}
