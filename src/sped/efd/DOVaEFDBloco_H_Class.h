#pragma once

#include "sped/efd/DOVaEFDBlocoBase.h"
#include "sped/efd/DOVaEFDBloco_H.h"
#include "sped/txt/SpedFields.h"

#include <vector>

namespace efd
{
// Block H of the EFD ICMS/IPI file: the stock inventories, their items and the items' complements.
class TBloco_H : public TBlocoEFDPadrao<TRegistroH001, TRegistroH990, &TRegistroH990::QTD_LIN_H, 'H'>
{
public:
    TBloco_H();
    ~TBloco_H() override;

    void CriaRegistros() override;

    TRegistroH001 *RegistroH001() const { return m_abre.get(); }
    TRegistroH990 *RegistroH990() const { return m_fecha.get(); }
    TRegistroH001 *RegistroH001New() { return RegistroH001(); }

    TRegistroH005 *RegistroH005New() { return m_abre->RegistroH005.New(); }
    TRegistroH010 *RegistroH010New() { return ultimoPai(m_abre->RegistroH005, "H010", "H005")->RegistroH010.New(); }
    // Under the last item of the last inventory; with no inventory at all, the list's index error.
    TRegistroH011 *RegistroH011New() { return h010("H011")->RegistroH011.New(); }
    TRegistroH020 *RegistroH020New() { return h010("H020")->RegistroH020.New(); }
    TRegistroH030 *RegistroH030New() { return h010("H030")->RegistroH030.New(); }

    void WriteRegistroH001() { WriteAbertura(); }
    void WriteRegistroH990() { WriteFechamento(); }
    int Contador(const QString &reg) const override;

    // The field tables of the block's registers, for the layout checks (H005 in its form with the reason).
    static std::vector<sped::Tabela> Tabelas();

    // In the order of the block 9 pairs.
    int RegistroH005Count = 0, RegistroH010Count = 0, RegistroH020Count = 0, RegistroH011Count = 0,
        RegistroH030Count = 0;

protected:
    void WriteFilhos() override;

    void WriteRegistroH005(TRegistroH001 &r);
    void WriteRegistroH010(TRegistroH005 &r);
    void WriteRegistroH011(TRegistroH010 &r);
    void WriteRegistroH020(TRegistroH010 &r);
    void WriteRegistroH030(TRegistroH010 &r);

private:
    TRegistroH010 *h010(const char *filho) const
    {
        return ultimoPai(m_abre->RegistroH005.Last()->RegistroH010, filho, "H010");
    }
    // H020 and H030 come with layout "005" and July 2012.
    bool complementosIcms() const;
};
}
