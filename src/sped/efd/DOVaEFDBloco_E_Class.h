#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_E.h"
#include "sped/efd/DOVaEFDBloco_E_Events.h"
#include "sped/txt/SpedFields.h"

#include <vector>

namespace efd
{
// Block E of the EFD ICMS/IPI file: the assessments of ICMS, ICMS-ST, rate difference and poverty fund, and IPI.
// The writer does no arithmetic and checks no value: each is written as set.
class TBloco_E : public TBlocoEFDPadrao<TRegistroE001, TRegistroE990, &TRegistroE990::QTD_LIN_E, 'E'>,
                 public TEventsBloco_E
{
public:
    TBloco_E();
    ~TBloco_E() override;

    void CriaRegistros() override;

    TRegistroE001 *RegistroE001() const { return m_abre.get(); }
    TRegistroE990 *RegistroE990() const { return m_fecha.get(); }
    TRegistroE001 *RegistroE001New() { return RegistroE001(); }

    TRegistroE100 *RegistroE100New() { return m_abre->RegistroE100.New(); }
    // The one E110 of the last E100; with no E100, the list's index error.
    TRegistroE110 *RegistroE110New() { return &m_abre->RegistroE100.Last()->RegistroE110; }
    TRegistroE111 *RegistroE111New() { return e110("E111")->RegistroE111.New(); }
    TRegistroE112 *RegistroE112New() { return e111("E112")->RegistroE112.New(); }
    TRegistroE113 *RegistroE113New() { return e111("E113")->RegistroE113.New(); }
    TRegistroE115 *RegistroE115New() { return e110("E115")->RegistroE115.New(); }
    TRegistroE116 *RegistroE116New() { return e110("E116")->RegistroE116.New(); }

    TRegistroE200 *RegistroE200New() { return m_abre->RegistroE200.New(); }
    TRegistroE210 *RegistroE210New() { return ultimoPai(m_abre->RegistroE200, "E210", "E200")->RegistroE210.New(); }
    TRegistroE220 *RegistroE220New() { return e210("E220")->RegistroE220.New(); }
    TRegistroE230 *RegistroE230New() { return e220("E230")->RegistroE230.New(); }
    TRegistroE240 *RegistroE240New() { return e220("E240")->RegistroE240.New(); }
    TRegistroE250 *RegistroE250New() { return e210("E250")->RegistroE250.New(); }

    TRegistroE300 *RegistroE300New() { return m_abre->RegistroE300.New(); }
    TRegistroE310 *RegistroE310New() { return ultimoPai(m_abre->RegistroE300, "E310", "E300")->RegistroE310.New(); }
    TRegistroE311 *RegistroE311New() { return e310("E311")->RegistroE311.New(); }
    TRegistroE312 *RegistroE312New() { return e311("E312")->RegistroE312.New(); }
    TRegistroE313 *RegistroE313New() { return e311("E313")->RegistroE313.New(); }
    TRegistroE316 *RegistroE316New() { return e310("E316")->RegistroE316.New(); }

    TRegistroE500 *RegistroE500New() { return m_abre->RegistroE500.New(); }
    TRegistroE510 *RegistroE510New() { return ultimoPai(m_abre->RegistroE500, "E510", "E500")->RegistroE510.New(); }
    TRegistroE520 *RegistroE520New() { return ultimoPai(m_abre->RegistroE500, "E520", "E500")->RegistroE520.New(); }
    TRegistroE530 *RegistroE530New()
    {
        return ultimoPai(m_abre->RegistroE500.Last()->RegistroE520, "E530", "E520")->RegistroE530.New();
    }
    TRegistroE531 *RegistroE531New()
    {
        const TRegistroE520 *e520 = m_abre->RegistroE500.Last()->RegistroE520.Last();
        return ultimoPai(e520->RegistroE530, "E531", "E530")->RegistroE531.New();
    }

    void WriteRegistroE001() { WriteAbertura(); }
    void WriteRegistroE990() { WriteFechamento(); }
    // E990 with its hooks: the line counts itself even when the write hook empties it.
    void WriteFechamento() override;
    int Contador(const QString &reg) const override;

    // The field tables of the block's registers in their present forms (E310 also in its form up to 2016), for the
    // layout checks.
    static std::vector<sped::Tabela> Tabelas();

    // In the order of the block 9 pairs.
    int RegistroE100Count = 0, RegistroE110Count = 0, RegistroE111Count = 0, RegistroE112Count = 0,
        RegistroE113Count = 0, RegistroE115Count = 0, RegistroE116Count = 0, RegistroE200Count = 0,
        RegistroE210Count = 0, RegistroE220Count = 0, RegistroE230Count = 0, RegistroE240Count = 0,
        RegistroE250Count = 0, RegistroE300Count = 0, RegistroE310Count = 0, RegistroE311Count = 0,
        RegistroE312Count = 0, RegistroE313Count = 0, RegistroE316Count = 0, RegistroE500Count = 0,
        RegistroE510Count = 0, RegistroE520Count = 0, RegistroE530Count = 0, RegistroE531Count = 0;

protected:
    void WriteFilhos() override;

    void WriteRegistroE100(TRegistroE001 &r);
    void WriteRegistroE110(TRegistroE100 &r);
    void WriteRegistroE111(TRegistroE110 &r);
    void WriteRegistroE112(TRegistroE111 &r);
    void WriteRegistroE113(TRegistroE111 &r);
    void WriteRegistroE115(TRegistroE110 &r);
    void WriteRegistroE116(TRegistroE110 &r);
    void WriteRegistroE200(TRegistroE001 &r);
    void WriteRegistroE210(TRegistroE200 &r);
    void WriteRegistroE220(TRegistroE210 &r);
    void WriteRegistroE230(TRegistroE220 &r);
    void WriteRegistroE240(TRegistroE220 &r);
    void WriteRegistroE250(TRegistroE210 &r);
    void WriteRegistroE300(TRegistroE001 &r);
    void WriteRegistroE310(TRegistroE300 &r);
    void WriteRegistroE311(TRegistroE310 &r);
    void WriteRegistroE312(TRegistroE311 &r);
    void WriteRegistroE313(TRegistroE311 &r);
    void WriteRegistroE316(TRegistroE310 &r);
    void WriteRegistroE500(TRegistroE001 &r);
    void WriteRegistroE510(TRegistroE500 &r);
    void WriteRegistroE520(TRegistroE500 &r);
    void WriteRegistroE530(TRegistroE520 &r);
    void WriteRegistroE531(TRegistroE530 &r);

private:
    // The parents of a child's creation: each names the missing one; a missing register further up the chain
    // surfaces as the list's index error. E110 is there whenever its E100 is.
    TRegistroE110 *e110(const char *filho) const
    {
        return &ultimoPai(m_abre->RegistroE100, filho, "E110")->RegistroE110;
    }
    TRegistroE111 *e111(const char *filho) const
    {
        return ultimoPai(m_abre->RegistroE100.Last()->RegistroE110.RegistroE111, filho, "E111");
    }
    TRegistroE210 *e210(const char *filho) const
    {
        return ultimoPai(m_abre->RegistroE200.Last()->RegistroE210, filho, "E210");
    }
    TRegistroE220 *e220(const char *filho) const
    {
        return ultimoPai(m_abre->RegistroE200.Last()->RegistroE210.Last()->RegistroE220, filho, "E220");
    }
    TRegistroE310 *e310(const char *filho) const
    {
        return ultimoPai(m_abre->RegistroE300.Last()->RegistroE310, filho, "E310");
    }
    TRegistroE311 *e311(const char *filho) const
    {
        return ultimoPai(m_abre->RegistroE300.Last()->RegistroE310.Last()->RegistroE311, filho, "E311");
    }
};
}
