#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_K.h"
#include "sped/txt/SpedFields.h"

#include <vector>

namespace efd
{
// Block K of the EFD ICMS/IPI file: production and stock. Its writers check the registers as they write them and
// stop the file at the first register that fails, with the check's message.
class TBloco_K : public TBlocoEFDPadrao<TRegistroK001, TRegistroK990, &TRegistroK990::QTD_LIN_K, 'K'>
{
public:
    TBloco_K();
    ~TBloco_K() override;

    void CriaRegistros() override;

    TRegistroK001 *RegistroK001() const { return m_abre.get(); }
    TRegistroK990 *RegistroK990() const { return m_fecha.get(); }
    TRegistroK001 *RegistroK001New() { return RegistroK001(); }
    TRegistroK010 *RegistroK010New() { return &m_abre->RegistroK010; }

    TRegistroK100 *RegistroK100New() { return m_abre->RegistroK100.New(); }
    TRegistroK200 *RegistroK200New() { return ultimoK100("K200")->RegistroK200.New(); }
    TRegistroK210 *RegistroK210New() { return ultimoK100("K210")->RegistroK210.New(); }
    TRegistroK215 *RegistroK215New() { return ultimoPai(ultimo()->RegistroK210, "K215", "K210")->RegistroK215.New(); }
    TRegistroK220 *RegistroK220New() { return ultimoK100("K220")->RegistroK220.New(); }
    TRegistroK230 *RegistroK230New() { return ultimoK100("K230")->RegistroK230.New(); }
    TRegistroK235 *RegistroK235New() { return ultimoPai(ultimo()->RegistroK230, "K235", "K230")->RegistroK235.New(); }
    TRegistroK250 *RegistroK250New() { return ultimoK100("K250")->RegistroK250.New(); }
    TRegistroK255 *RegistroK255New() { return ultimoPai(ultimo()->RegistroK250, "K255", "K250")->RegistroK255.New(); }
    TRegistroK260 *RegistroK260New() { return ultimoK100("K260")->RegistroK260.New(); }
    TRegistroK265 *RegistroK265New() { return ultimoPai(ultimo()->RegistroK260, "K265", "K260")->RegistroK265.New(); }
    TRegistroK270 *RegistroK270New() { return ultimoK100("K270")->RegistroK270.New(); }
    TRegistroK275 *RegistroK275New() { return ultimoPai(ultimo()->RegistroK270, "K275", "K270")->RegistroK275.New(); }
    TRegistroK280 *RegistroK280New() { return ultimoK100("K280")->RegistroK280.New(); }
    TRegistroK290 *RegistroK290New() { return ultimoK100("K290")->RegistroK290.New(); }
    TRegistroK291 *RegistroK291New() { return ultimoPai(ultimo()->RegistroK290, "K291", "K290")->RegistroK291.New(); }
    TRegistroK292 *RegistroK292New() { return ultimoPai(ultimo()->RegistroK290, "K292", "K290")->RegistroK292.New(); }
    TRegistroK300 *RegistroK300New() { return ultimoK100("K300")->RegistroK300.New(); }
    TRegistroK301 *RegistroK301New() { return ultimoPai(ultimo()->RegistroK300, "K301", "K300")->RegistroK301.New(); }
    TRegistroK302 *RegistroK302New() { return ultimoPai(ultimo()->RegistroK300, "K302", "K300")->RegistroK302.New(); }

    // The layout type chosen in K010.
    TDOVaIndTipoLeiaute TipoLeiaute() const;
    // From layout "018" a layout type other than the complete one leaves out K210, K215, K235, K255, K260, K265,
    // K275, K292 and K302.
    bool ValidacaoVersaoeLeiaute() const;

    void WriteRegistroK001() { WriteAbertura(); }
    void WriteRegistroK990() { WriteFechamento(); }
    int Contador(const QString &reg) const override;

    static std::vector<sped::Tabela> Tabelas();

    int RegistroK100Count = 0, RegistroK200Count = 0, RegistroK210Count = 0, RegistroK215Count = 0,
        RegistroK220Count = 0, RegistroK230Count = 0, RegistroK235Count = 0, RegistroK250Count = 0,
        RegistroK255Count = 0, RegistroK260Count = 0, RegistroK265Count = 0, RegistroK270Count = 0,
        RegistroK275Count = 0, RegistroK280Count = 0, RegistroK290Count = 0, RegistroK291Count = 0,
        RegistroK292Count = 0, RegistroK300Count = 0, RegistroK301Count = 0, RegistroK302Count = 0;

protected:
    void WriteFilhos() override;

    void WriteRegistroK010(TRegistroK001 &r);
    void WriteRegistroK100(TRegistroK001 &r);
    void WriteRegistroK200(TRegistroK100 &r);
    void WriteRegistroK210(TRegistroK100 &r);
    void WriteRegistroK215(TRegistroK210 &r);
    void WriteRegistroK220(TRegistroK100 &r);
    void WriteRegistroK230(TRegistroK100 &r);
    void WriteRegistroK235(TRegistroK230 &r);
    void WriteRegistroK250(TRegistroK100 &r);
    void WriteRegistroK255(TRegistroK250 &r);
    void WriteRegistroK260(TRegistroK100 &r);
    void WriteRegistroK265(TRegistroK260 &r);
    void WriteRegistroK270(TRegistroK100 &r);
    void WriteRegistroK275(TRegistroK270 &r);
    void WriteRegistroK280(TRegistroK100 &r);
    void WriteRegistroK290(TRegistroK100 &r);
    void WriteRegistroK291(TRegistroK290 &r);
    void WriteRegistroK292(TRegistroK290 &r);
    void WriteRegistroK300(TRegistroK100 &r);
    void WriteRegistroK301(TRegistroK300 &r);
    void WriteRegistroK302(TRegistroK300 &r);

private:
    // The last K100, for a register under it; with none, the error that names both.
    TRegistroK100 *ultimoK100(const char *filho) const { return ultimoPai(m_abre->RegistroK100, filho, "K100"); }
    // The last K100 where the checked parent is a level below it: with none, the list's index error.
    TRegistroK100 *ultimo() const { return m_abre->RegistroK100.Last(); }

    // Each register of a list: its checks, its line, its children, one more line in QTD_LIN_K; then the list's
    // count. A list the reduced layout leaves out is skipped whole.
    template <class R, class List, class Checa, class Filhos>
    void lista(const char *reg, const List &list, sped::Campos<R> campos, int &contador, bool reduzida, Checa checa,
               Filhos filhos);
};
}
