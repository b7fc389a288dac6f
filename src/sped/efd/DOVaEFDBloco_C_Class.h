#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_C.h"
#include "sped/efd/DOVaEFDBloco_C_Events.h"
#include "sped/txt/SpedFields.h"

#include <vector>

namespace efd
{
// Block C of the EFD ICMS/IPI file: the goods documents (C100 group).
class TBloco_C : public TBlocoEFDPadrao<TRegistroC001, TRegistroC990, &TRegistroC990::QTD_LIN_C, 'C'>,
                 public TEventsBloco_C,
                 public TChecksBloco_C
{
public:
    TBloco_C();
    ~TBloco_C() override;

    void CriaRegistros() override;

    TRegistroC001 *RegistroC001() const { return m_abre.get(); }
    TRegistroC990 *RegistroC990() const { return m_fecha.get(); }
    TRegistroC001 *RegistroC001New() { return RegistroC001(); }

    TRegistroC100 *RegistroC100New() { return m_abre->RegistroC100.New(); }
    TRegistroC101 *RegistroC101New() { return c100()->RegistroC101.New(); }
    TRegistroC105 *RegistroC105New() { return ultimoPai(m_abre->RegistroC100, "C105", "C100")->RegistroC105.New(); }
    TRegistroC110 *RegistroC110New() { return ultimoPai(m_abre->RegistroC100, "C110", "C100")->RegistroC110.New(); }
    TRegistroC111 *RegistroC111New() { return c110()->RegistroC111.New(); }
    TRegistroC112 *RegistroC112New() { return c110()->RegistroC112.New(); }
    TRegistroC113 *RegistroC113New() { return c110()->RegistroC113.New(); }
    TRegistroC114 *RegistroC114New() { return c110()->RegistroC114.New(); }
    TRegistroC115 *RegistroC115New() { return c110()->RegistroC115.New(); }
    TRegistroC116 *RegistroC116New() { return c110()->RegistroC116.New(); }
    TRegistroC120 *RegistroC120New() { return c100()->RegistroC120.New(); }
    TRegistroC130 *RegistroC130New() { return c100()->RegistroC130.New(); }
    TRegistroC140 *RegistroC140New() { return c100()->RegistroC140.New(); }
    TRegistroC141 *RegistroC141New() { return c100()->RegistroC140.Last()->RegistroC141.New(); }
    TRegistroC160 *RegistroC160New() { return c100()->RegistroC160.New(); }
    TRegistroC165 *RegistroC165New() { return c100()->RegistroC165.New(); }
    TRegistroC170 *RegistroC170New() { return c100()->RegistroC170.New(); }
    TRegistroC171 *RegistroC171New() { return c170()->RegistroC171.New(); }
    TRegistroC172 *RegistroC172New() { return c170()->RegistroC172.New(); }
    TRegistroC173 *RegistroC173New() { return c170()->RegistroC173.New(); }
    TRegistroC174 *RegistroC174New() { return c170()->RegistroC174.New(); }
    TRegistroC175 *RegistroC175New() { return c170()->RegistroC175.New(); }
    TRegistroC176 *RegistroC176New() { return c170()->RegistroC176.New(); }
    TRegistroC177 *RegistroC177New() { return c170()->RegistroC177.New(); }
    TRegistroC178 *RegistroC178New() { return c170()->RegistroC178.New(); }
    TRegistroC179 *RegistroC179New() { return c170()->RegistroC179.New(); }
    TRegistroC180 *RegistroC180New() { return c170()->RegistroC180.New(); }
    TRegistroC181 *RegistroC181New() { return c170()->RegistroC181.New(); }
    TRegistroC185 *RegistroC185New() { return c100()->RegistroC185.New(); }
    TRegistroC186 *RegistroC186New() { return c100()->RegistroC186.New(); }
    TRegistroC190 *RegistroC190New() { return c100()->RegistroC190.New(); }
    TRegistroC191 *RegistroC191New() { return c100()->RegistroC190.Last()->RegistroC191.New(); }
    TRegistroC195 *RegistroC195New() { return c100()->RegistroC195.New(); }
    TRegistroC197 *RegistroC197New() { return c100()->RegistroC195.Last()->RegistroC197.New(); }

    // C001 once (also over passes) and, while it carries data, the groups filled since the last pass.
    void WriteAbertura() override;
    void WriteRegistroC001() { WriteAbertura(); }
    void WriteRegistroC990() { WriteFechamento(); }
    int Contador(const QString &reg) const override;

    // The field tables of the block's registers, for the layout checks (C100 has one per form of its line).
    static std::vector<sped::Tabela> Tabelas();

    int RegistroC100Count = 0, RegistroC101Count = 0, RegistroC105Count = 0, RegistroC110Count = 0,
        RegistroC111Count = 0, RegistroC112Count = 0, RegistroC113Count = 0, RegistroC114Count = 0,
        RegistroC115Count = 0, RegistroC116Count = 0, RegistroC120Count = 0, RegistroC130Count = 0,
        RegistroC140Count = 0, RegistroC141Count = 0, RegistroC160Count = 0, RegistroC165Count = 0,
        RegistroC170Count = 0, RegistroC171Count = 0, RegistroC172Count = 0, RegistroC173Count = 0,
        RegistroC174Count = 0, RegistroC175Count = 0, RegistroC176Count = 0, RegistroC177Count = 0,
        RegistroC178Count = 0, RegistroC179Count = 0, RegistroC180Count = 0, RegistroC181Count = 0,
        RegistroC185Count = 0, RegistroC186Count = 0, RegistroC190Count = 0, RegistroC191Count = 0,
        RegistroC195Count = 0, RegistroC197Count = 0;

protected:
    void WriteFilhos() override;

    void WriteRegistroC100(TRegistroC001 &r);
    void WriteRegistroC101(TRegistroC100 &r);
    void WriteRegistroC105(TRegistroC100 &r);
    void WriteRegistroC110(TRegistroC100 &r);
    void WriteRegistroC111(TRegistroC110 &r);
    void WriteRegistroC112(TRegistroC110 &r);
    void WriteRegistroC113(TRegistroC110 &r);
    void WriteRegistroC114(TRegistroC110 &r);
    void WriteRegistroC115(TRegistroC110 &r);
    void WriteRegistroC116(TRegistroC110 &r);
    void WriteRegistroC120(TRegistroC100 &r);
    void WriteRegistroC130(TRegistroC100 &r);
    void WriteRegistroC140(TRegistroC100 &r);
    void WriteRegistroC141(TRegistroC140 &r);
    void WriteRegistroC160(TRegistroC100 &r);
    void WriteRegistroC165(TRegistroC100 &r);
    // The items of one document; a derived block may write them its own way.
    virtual void WriteRegistroC170(TRegistroC100 &r);
    void WriteRegistroC171(TRegistroC170 &r);
    void WriteRegistroC172(TRegistroC170 &r);
    void WriteRegistroC173(TRegistroC170 &r);
    void WriteRegistroC174(TRegistroC170 &r);
    void WriteRegistroC175(TRegistroC170 &r);
    void WriteRegistroC176(TRegistroC170 &r);
    void WriteRegistroC177(TRegistroC170 &r);
    void WriteRegistroC178(TRegistroC170 &r);
    void WriteRegistroC179(TRegistroC170 &r);
    void WriteRegistroC180(TRegistroC100 &doc, TRegistroC170 &r);
    void WriteRegistroC181(TRegistroC100 &doc, TRegistroC170 &r);
    void WriteRegistroC185(TRegistroC100 &r);
    void WriteRegistroC186(TRegistroC100 &r);
    void WriteRegistroC190(TRegistroC100 &r);
    void WriteRegistroC191(TRegistroC190 &r);
    void WriteRegistroC195(TRegistroC100 &r);
    void WriteRegistroC197(TRegistroC195 &r);

private:
    // The last C100 (and below it the last C110 or C170); with none, the list's index error.
    TRegistroC100 *c100() const { return m_abre->RegistroC100.Last(); }
    TRegistroC110 *c110() const { return c100()->RegistroC110.Last(); }
    TRegistroC170 *c170() const { return c100()->RegistroC170.Last(); }

    // Each register of a list from its field table, one more line in QTD_LIN_C each, then the list's count.
    template <class R, class List>
    void lista(const char *reg, const List &list, std::span<const sped::Campo<R>> campos, int &contador,
               const TWriteRegistroEvent &hook = {});
    template <class R>
    void linha(const char *reg, const R &r, std::span<const sped::Campo<R>> campos,
               const TWriteRegistroEvent &hook = {});
};
}
