#pragma once

#include "sped/efd/DOVaEFDBlocos.h"
#include "sped/txt/SpedFields.h"

#include <memory>

namespace efd
{
class TBloco_0;

// A block between 0 and 9 (B, C, D, E, G, H, K, 1) as the file component drives it: an opening register X001
// that says whether the block has data, the registers below it, and a closing X990 with the block's line count.
class TBlocoEFD : public TDOVaSPED
{
public:
    // The file's block 0: layout version, profile, state and items for the writers.
    TBloco_0 *Bloco_0 = nullptr;

    virtual QString Letra() const = 0;
    virtual TOpenBlocos *Abertura() const = 0;
    virtual int *QtdLin() const = 0;

    // X001 and, when it carries data, every register below it; then X001 counts in QTD_LIN_X.
    virtual void WriteAbertura();
    // X990 with the block's line count, itself included.
    virtual void WriteFechamento();
    // Lines of a register type written since the registers were created, for the block 9 summary.
    virtual int Contador(const QString &reg) const;

protected:
    // The registers under X001, in the layout's order; only called when X001 carries data.
    virtual void WriteFilhos() {}
    // Layout version and period start, as the writers compare them.
    sped::Contexto contexto() const;
};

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
};
}
