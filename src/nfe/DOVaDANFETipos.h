#pragma once

// Option types of the DANFE print settings that the note model does not already hold.

#include <cstdint>
#include <initializer_list>

enum TDetFormato : std::uint8_t
{
    tdetInteger, tdetMascara
};

enum TpcnTributos : std::uint8_t
{
    trbNenhum, trbNormal, trbSeparadamente
};

enum TinfAdcProd : std::uint8_t
{
    infNenhum, infDescricao, infSeparadamente
};

enum TDetVeiculo : std::uint8_t
{
    dv_tpOp, dv_chassi, dv_cCor, dv_xCor, dv_pot, dv_cilin, dv_pesoL, dv_pesoB, dv_nSerie, dv_tpComb, dv_nMotor,
    dv_CMT, dv_dist, dv_anoMod, dv_anoFab, dv_tpPint, dv_tpVeic, dv_espVeic, dv_VIN, dv_condVeic, dv_cMod,
    dv_cCorDENATRAN, dv_lota, dv_tpRest
};

enum TDetMedicamento : std::uint8_t
{
    dm_nLote, dm_qLote, dm_dFab, dm_dVal, dm_vPMC
};

enum TDetArmamento : std::uint8_t
{
    da_tpArma, da_nSerie, da_nCano, da_descr
};

enum TDetCombustivel : std::uint8_t
{
    dc_cProdANP, dc_CODIF, dc_qTemp, dc_UFCons, dc_CIDE, dc_qBCProd, dc_vAliqProd, dc_vCIDE
};

enum TDetRastro : std::uint8_t
{
    dr_nLote, dr_qLote, dr_dFab, dr_dVal, dr_cAgreg
};

enum TValorLiquido : std::uint8_t
{
    TVLFrete, TVLDesconto, TVLOutros, TVLSeguros
};

// A set of the members of a small enumeration (up to 32 values).
template <typename E>
class TConjunto
{
public:
    constexpr TConjunto() = default;
    constexpr TConjunto(std::initializer_list<E> membros)
    {
        for (E m : membros)
            m_bits |= bit(m);
    }
    constexpr bool contem(E m) const { return (m_bits & bit(m)) != 0; }
    constexpr bool vazio() const { return m_bits == 0; }
    constexpr void incluir(E m) { m_bits |= bit(m); }
    constexpr void excluir(E m) { m_bits &= ~bit(m); }
    friend constexpr bool operator==(TConjunto, TConjunto) = default;

private:
    static constexpr std::uint32_t bit(E m) { return std::uint32_t(1) << unsigned(m); }
    std::uint32_t m_bits = 0;
};
