#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/DOVaSpedBloco.h"

#include <memory>
#include <type_traits>
#include <utility>

namespace efd
{
class TBloco_0;

// A block between 0 and 9 of the EFD ICMS/IPI file (B, C, D, E, G, H, K, 1).
class TBlocoEFD : public TDOVaSPEDBloco
{
public:
    // The file's block 0: layout version, profile, state and items for the writers.
    TBloco_0 *Bloco_0 = nullptr;

    virtual TOpenBlocos *Abertura() const = 0;
    int IndMov() const override { return Abertura() ? int(Abertura()->IND_MOV) : -1; }

protected:
    // Layout version and period start, as the writers compare them.
    sped::Contexto contexto() const;
};

// A block's counters by register code, in the order of its block 9 pairs: set to 0, or read by code (0 for a code
// the block lacks).
template <class B, size_t N>
void zeraContadores(B &b, const std::pair<const char *, int B::*> (&contadores)[N])
{
    for (const auto &[reg, contador] : contadores)
        b.*contador = 0;
}
template <class B, size_t N>
int contadorPorCodigo(const B &b, const std::pair<const char *, int B::*> (&contadores)[N], const QString &reg)
{
    for (const auto &[codigo, contador] : contadores)
        if (reg == QLatin1String(codigo))
            return b.*contador;
    return 0;
}

// The opening and closing registers, held the same way by every block; Qtd is the X990 line count field.
template <class Abre, class Fecha, int Fecha::*Qtd, char L>
class TBlocoEFDPadrao : public TBlocoEFD
{
public:
    QString Letra() const override { return QString(QLatin1Char(L)); }
    TOpenBlocos *Abertura() const override { return m_abre.get(); }
    int *QtdLin() const override { return m_fecha ? &(m_fecha.get()->*Qtd) : nullptr; }

    void CriaRegistros() override
    {
        m_abre = std::make_unique<Abre>();
        m_fecha = std::make_unique<Fecha>();
    }
    void LiberaRegistros() override
    {
        m_abre.reset();
        m_fecha.reset();
    }

protected:
    std::unique_ptr<Abre> m_abre;
    std::unique_ptr<Fecha> m_fecha;

    // One register's line from its field table, one more line in the block's line count.
    template <class R>
    void linha(const char *reg, const R &r, sped::Campos<R> campos, const TWriteRegistroEvent &hook = {})
    {
        escreveLinha(reg, r, campos, contexto(), hook);
        ++(m_fecha.get()->*Qtd);
    }

    // Each register of a list as a line, its children (filhos) right after it, then the list's count.
    template <class R, class List, class Filhos = std::nullptr_t>
    void lista(const char *reg, const List &list, sped::Campos<R> campos, int &contador, Filhos filhos = nullptr,
               const TWriteRegistroEvent &hook = {})
    {
        for (R &r : list)
        {
            linha<R>(reg, r, campos, hook);
            if constexpr (!std::is_null_pointer_v<Filhos>)
                filhos(r);
        }
        contador += list.Count();
    }
};
}
