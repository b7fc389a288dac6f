#pragma once

#include "sped/txt/DOVaTXTClass.h"

#include <span>
#include <type_traits>
#include <variant>

// Registers are written from field descriptions: one table per register type, in layout order, drives one
// generic line builder. Hand-written code remains only for checks and rules a table cannot say.
namespace sped
{
// How a field is written (the field-format notation of the register tables).
enum class Forma : quint8
{
    Txt,   // LFill text: size (cut or left fill with "0"), empty allowed
    Int,   // LFill integer: size, empty when 0 and allowed
    Num,   // LFill decimal through the money mask or the field's own mask
    Dec,   // DFill: fixed decimals
    VDec,  // VDFill: variant, empty when unassigned
    VNum,  // VLFill: variant through the money mask or the field's own mask
    Data,  // LFill date "ddmmyyyy"
    RFill  // right fill to size
};

// Layout version (COD_VER ordinal) and first day of the block's period that a field or a line depends on.
struct Contexto
{
    int versao = 0;
    QDate dtIni;
};

// Dates are yyyymmdd numbers; 0 (or -1 for versions) means no bound. Upper bounds are exclusive.
struct Gate
{
    int desdeVersao = -1;
    int ateVersao = -1;
    int desdeData = 0;
    int ateData = 0;

    bool aberto(const Contexto &c) const;
};

using Valor = std::variant<QString, qint64, double, Money, QDate, QVariant>;

struct Formato
{
    const char *nome = "";
    Forma forma = Forma::Txt;
    qint16 size = 0;
    qint8 decimais = 0;
    bool nulo = false;
    const char *mascara = nullptr;
    Gate gate;
};

// The field's text, delimiter first, through the writer's formatters and settings.
QString formataCampo(TDOVaTXTClass &w, const Formato &f, const Valor &v);

template <class R>
struct Campo
{
    using Texto = QString (*)(const R &);
    using Inteiro = qint64 (*)(const R &);
    using Getter =
        std::variant<QString R::*, int R::*, qint64 R::*, double R::*, Money R::*, QDate R::*, QVariant R::*, Texto, Inteiro>;

    Formato f;
    Getter get;

    Valor valor(const R &r) const
    {
        return std::visit(
            [&r](auto g) -> Valor {
                if constexpr (std::is_member_object_pointer_v<decltype(g)>)
                {
                    const auto &v = r.*g;
                    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>)
                        return qint64(v);
                    else
                        return v;
                }
                else
                    return g(r);
            },
            get);
    }

    static Campo txt(const char *nome, Getter g, int size = 0, bool nulo = false)
    {
        return make(nome, Forma::Txt, g, size, 0, nulo);
    }
    static Campo inteiro(const char *nome, Getter g, int size = 0, bool nulo = false)
    {
        return make(nome, Forma::Int, g, size, 0, nulo);
    }
    // Through the money mask, or through `mascara`; "#" takes `decimais` implied decimals and `size`.
    static Campo num(const char *nome, Getter g, bool nulo = false, const char *mascara = nullptr, int size = 0,
                     int decimais = 2)
    {
        return make(nome, Forma::Num, g, size, decimais, nulo, mascara);
    }
    static Campo dec(const char *nome, Getter g, int decimais, bool nulo = false)
    {
        return make(nome, Forma::Dec, g, 0, decimais, nulo);
    }
    static Campo vdec(const char *nome, Getter g, int decimais) { return make(nome, Forma::VDec, g, 0, decimais); }
    static Campo vnum(const char *nome, Getter g, const char *mascara = nullptr)
    {
        return make(nome, Forma::VNum, g, 0, 2, false, mascara);
    }
    static Campo data(const char *nome, Getter g, bool nulo = false) { return make(nome, Forma::Data, g, 0, 0, nulo); }
    static Campo rfill(const char *nome, Getter g, int size) { return make(nome, Forma::RFill, g, size); }

    // Written only from this layout version ordinal on / below it.
    Campo desdeVersao(int v) const { return with([v](Gate &g) { g.desdeVersao = v; }); }
    Campo ateVersao(int v) const { return with([v](Gate &g) { g.ateVersao = v; }); }
    // Written only for periods starting on or after / before the date (yyyymmdd).
    Campo desdeData(int d) const { return with([d](Gate &g) { g.desdeData = d; }); }
    Campo ateData(int d) const { return with([d](Gate &g) { g.ateData = d; }); }

private:
    static Campo make(const char *nome, Forma forma, Getter g, int size = 0, int decimais = 0, bool nulo = false,
                      const char *mascara = nullptr)
    {
        Campo c{Formato{}, g};
        c.f.nome = nome;
        c.f.forma = forma;
        c.f.size = qint16(size);
        c.f.decimais = qint8(decimais);
        c.f.nulo = nulo;
        c.f.mascara = mascara;
        return c;
    }

    template <class F>
    Campo with(F change) const
    {
        Campo c = *this;
        change(c.f.gate);
        return c;
    }
};

// "|REG" followed by every field whose gate is open, without the closing delimiter (Add puts it).
template <class R>
QString montaLinha(TDOVaTXTClass &w, const char *reg, const R &r, std::span<const Campo<R>> campos,
                   const Contexto &c = {})
{
    QString line = w.LFill(QString::fromLatin1(reg));
    for (const Campo<R> &campo : campos)
        if (campo.f.gate.aberto(c))
            line += formataCampo(w, campo.f, campo.valor(r));
    return line;
}

// yyyymmdd of a date (0 for none), for the date gates.
int dataNum(const QDate &d);
}
