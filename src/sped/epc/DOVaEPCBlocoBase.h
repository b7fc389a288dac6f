#pragma once

#include "sped/epc/DOVaEPCBlocos.h"
#include "sped/txt/DOVaSpedBloco.h"
#include "sped/txt/SpedList.h"

#include <memory>

namespace epc
{
class TBloco_0;

// A block between 0 and 9 of the EFD-Contribuições file (A, C, D, F, I, M, P, 1).
class TBlocoEPC : public TDOVaSPEDBloco
{
public:
    // The file's block 0: layout version, regime and period for the writers.
    TBloco_0 *Bloco_0 = nullptr;

    virtual TOpenBlocos *Abertura() const = 0;
    int IndMov() const override { return Abertura() ? int(Abertura()->IND_MOV) : -1; }

    // The opening line once per file, then the registers held now: blocks A and C may be written in passes.
    void WriteAbertura() override;

protected:
    // Layout version and period start, as the writers compare them.
    sped::Contexto contexto() const;

    // One register's line from its field table, counted in the block's lines.
    template <class R>
    void linha(const char *reg, const R &r, sped::Campos<R> campos, const TWriteRegistroEvent &hook = {})
    {
        escreveLinha(reg, r, campos, contexto(), hook);
        ++*QtdLin();
    }
    // Every register of a list in order, then the list's count into its counter.
    template <class R, class F>
    void lista(const TDOVaRegistroList<R> &l, int &contador, F escreve)
    {
        for (R &r : l)
            escreve(r);
        contador += l.Count();
    }
    // The layout version of the file (COD_VER ordinal of 0000).
    int versao() const { return contexto().versao; }

    bool m_abertoNoArquivo = false;
};

// The opening and closing registers, held the same way by every block; Qtd is the X990 line count field.
template <class Abre, class Fecha, int Fecha::*Qtd, char L>
class TBlocoEPCPadrao : public TBlocoEPC
{
public:
    QString Letra() const override { return QString(QLatin1Char(L)); }
    TOpenBlocos *Abertura() const override { return m_abre.get(); }
    int *QtdLin() const override { return m_fecha ? &(m_fecha.get()->*Qtd) : nullptr; }

    void CriaRegistros() override
    {
        m_abre = std::make_unique<Abre>();
        m_fecha = std::make_unique<Fecha>();
        m_abertoNoArquivo = false;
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

namespace epc
{
// A variant amount written through the money mask: unset and null both count as 0.
inline void zeroSeVazio(QVariant &v)
{
    if (!v.isValid() || v.isNull())
        v = QVariant::fromValue(Money());
}
// The same amount left empty when it is 0 (a cancelled document).
void vazioSeZero(QVariant &v);
}
