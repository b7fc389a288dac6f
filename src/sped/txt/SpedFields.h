#pragma once

#include "sped/txt/DOVaTXTClass.h"

#include <span>
#include <string>
#include <type_traits>
#include <variant>
#include <vector>

// Registers are written from field descriptions: one table per register type, in layout order, drives one
// generic line builder. Each row also carries the field's official layout (type, size, decimals, required), from
// which the builder checks sizes and required fields. Hand-written code remains only for checks and rules a table
// cannot say.
namespace sped
{
// How a field is written (the field-format notation of the register tables).
enum class Forma : quint8
{
    Txt,   // LFill text: size (cut or left fill with "0"); an empty text is an empty field
    Int,   // LFill integer: size, empty when 0 and allowed
    Num,   // LFill decimal through the money mask or the field's own mask
    Dec,   // DFill: fixed decimals
    VDec,  // VDFill: variant, empty when unassigned
    VNum,  // VLFill: variant through the money mask or the field's own mask
    Data,  // LFill date "ddmmyyyy"
    RFill  // right fill to size
};

enum class Obrig : quint8
{
    O,   // required
    OC,  // required when it exists / conditional
    N    // not filled
};

// The official layout of a field as the manuals print it, "Tipo Tam Dec Obrig": "C 100 - O", "N 014* - OC",
// "N - 02 O". A "*" marks an exact size; "-" no size or no decimals.
struct Leiaute
{
    char tipo = 'C';
    qint16 tam = 0;
    bool exato = false;
    qint8 dec = -1;
    Obrig obrig = Obrig::OC;
    const char *texto = "";
};
// Reads the layout text; a text that does not follow the form throws (a fault of the table, found by the tests).
Leiaute lerLeiaute(const char *texto);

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
    bool sempre = true;  // no bound at all

    bool aberto(const Contexto &c) const { return sempre || avalia(c); }
    bool avalia(const Contexto &c) const;
};

struct Formato
{
    const char *nome = "";
    Leiaute leiaute;
    Forma forma = Forma::Txt;
    qint16 size = 0;
    qint8 decimais = 0;
    bool nulo = false;
    // The register's writer checks this field itself: no generic required-field finding.
    bool checagemPropria = false;
    bool checaObrigatorio = false;  // required and not checked by the writer
    const char *mascara = nullptr;
    MascaraNum mascaraLida;
    Gate gate;
};

// One field onto the line being built, delimiter first, through the writer's settings; `reg` names the register in
// findings.
[[noreturn]] void tipoErrado(Forma forma);
void reportaObrigatorio(TDOVaTXTClass &w, const Formato &f, const char *reg);
void reportaTamanho(TDOVaTXTClass &w, const Formato &f, qint64 v, const char *reg);
void escreveCampo(TDOVaTXTClass &w, const Formato &f, const QVariant &v, sped::Linha &out, const char *reg);
void escreveRFill(TDOVaTXTClass &w, const Formato &f, const QString &v, sped::Linha &out);

// A required field that came out empty is reported (the line is written all the same).
inline void checaObrigatorio(TDOVaTXTClass &w, const Formato &f, const sped::Linha &out, size_t antes,
                             const char *reg)
{
    if (f.checaObrigatorio && out.size() - antes <= w.tamDelimitador())
        reportaObrigatorio(w, f, reg);
}

inline void escreveCampo(TDOVaTXTClass &w, const Formato &f, const QString &v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    if (f.forma == Forma::Txt)
        w.campoTexto(out, v, f.size, f.leiaute.tam, reg, f.nome);
    else if (f.forma == Forma::RFill)
        escreveRFill(w, f, v, out);
    else
        tipoErrado(f.forma);
    checaObrigatorio(w, f, out, antes, reg);
}

inline void escreveCampo(TDOVaTXTClass &w, const Formato &f, qint64 v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    switch (f.forma)
    {
    case Forma::Int:
        w.campoInteiro(out, v, f.size, f.nulo);
        if (f.leiaute.tam > 0 && f.leiaute.tam < 16 && (v < 0 ? 0 - uint64_t(v) : uint64_t(v)) >= kPow10[f.leiaute.tam])
            reportaTamanho(w, f, v, reg);
        break;
    case Forma::Txt:
        w.campoTexto(out, QString::number(v), f.size, f.leiaute.tam, reg, f.nome);
        break;
    case Forma::Num:
        w.campoNum(out, double(v), f.size, f.decimais, f.nulo, f.mascara ? &f.mascaraLida : nullptr);
        break;
    case Forma::Dec:
        w.campoDecimal(out, double(v), f.decimais, f.nulo);
        break;
    default:
        tipoErrado(f.forma);
    }
    checaObrigatorio(w, f, out, antes, reg);
}

inline void escreveCampo(TDOVaTXTClass &w, const Formato &f, int v, sped::Linha &out, const char *reg)
{
    escreveCampo(w, f, qint64(v), out, reg);
}

// Money and floating values: through the mask or with fixed decimals.
template <class N>
inline void escreveNumero(TDOVaTXTClass &w, const Formato &f, N v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    if (f.forma == Forma::Num)
        w.campoNum(out, v, f.size, f.decimais, f.nulo, f.mascara ? &f.mascaraLida : nullptr);
    else if (f.forma == Forma::Dec)
        w.campoDecimal(out, v, f.decimais, f.nulo);
    else
        tipoErrado(f.forma);
    checaObrigatorio(w, f, out, antes, reg);
}

inline void escreveCampo(TDOVaTXTClass &w, const Formato &f, double v, sped::Linha &out, const char *reg)
{
    escreveNumero(w, f, v, out, reg);
}

inline void escreveCampo(TDOVaTXTClass &w, const Formato &f, Money v, sped::Linha &out, const char *reg)
{
    escreveNumero(w, f, v, out, reg);
}

inline void escreveCampo(TDOVaTXTClass &w, const Formato &f, const QDate &v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    if (f.forma != Forma::Data)
        tipoErrado(f.forma);
    w.campoData(out, v, f.nulo);
    checaObrigatorio(w, f, out, antes, reg);
}

template <class R>
struct Campo
{
    using Texto = QString (*)(const R &);
    using Inteiro = qint64 (*)(const R &);
    using Getter =
        std::variant<QString R::*, int R::*, qint64 R::*, double R::*, Money R::*, QDate R::*, QVariant R::*, Texto, Inteiro>;

    Formato f;
    Getter get;

    void escreve(TDOVaTXTClass &w, const R &r, sped::Linha &out, const char *reg) const
    {
        std::visit(
            [&](auto g) {
                if constexpr (std::is_member_object_pointer_v<decltype(g)>)
                    escreveCampo(w, f, r.*g, out, reg);
                else
                    escreveCampo(w, f, g(r), out, reg);
            },
            get);
    }

    // Every builder takes the field's layout name, its official layout ("C 060 - O") and its getter.
    static Campo txt(const char *nome, const char *leiaute, Getter g, int size = 0)
    {
        return make(nome, leiaute, Forma::Txt, g, size);
    }
    static Campo inteiro(const char *nome, const char *leiaute, Getter g, int size = 0, bool nulo = false)
    {
        return make(nome, leiaute, Forma::Int, g, size, 0, nulo);
    }
    // Through the money mask, or through `mascara`; "#" takes `decimais` implied decimals and `size`.
    static Campo num(const char *nome, const char *leiaute, Getter g, bool nulo = false, const char *mascara = nullptr,
                     int size = 0, int decimais = 2)
    {
        return make(nome, leiaute, Forma::Num, g, size, decimais, nulo, mascara);
    }
    static Campo dec(const char *nome, const char *leiaute, Getter g, int decimais, bool nulo = false)
    {
        return make(nome, leiaute, Forma::Dec, g, 0, decimais, nulo);
    }
    static Campo vdec(const char *nome, const char *leiaute, Getter g, int decimais)
    {
        return make(nome, leiaute, Forma::VDec, g, 0, decimais);
    }
    static Campo vnum(const char *nome, const char *leiaute, Getter g, const char *mascara = nullptr)
    {
        return make(nome, leiaute, Forma::VNum, g, 0, 2, false, mascara);
    }
    static Campo data(const char *nome, const char *leiaute, Getter g, bool nulo = false)
    {
        return make(nome, leiaute, Forma::Data, g, 0, 0, nulo);
    }
    static Campo rfill(const char *nome, const char *leiaute, Getter g, int size)
    {
        return make(nome, leiaute, Forma::RFill, g, size);
    }

    // Written only from this layout version ordinal on / below it.
    Campo desdeVersao(int v) const { return with([v](Formato &f) { f.gate.desdeVersao = v; f.gate.sempre = false; }); }
    Campo ateVersao(int v) const { return with([v](Formato &f) { f.gate.ateVersao = v; f.gate.sempre = false; }); }
    // Written only for periods starting on or after / before the date (yyyymmdd).
    Campo desdeData(int d) const { return with([d](Formato &f) { f.gate.desdeData = d; f.gate.sempre = false; }); }
    Campo ateData(int d) const { return with([d](Formato &f) { f.gate.ateData = d; f.gate.sempre = false; }); }
    // The register's writer reports this field itself.
    Campo checadoNoRegistro() const
    {
        return with([](Formato &f) {
            f.checagemPropria = true;
            f.checaObrigatorio = false;
        });
    }

private:
    static Campo make(const char *nome, const char *leiaute, Forma forma, Getter g, int size = 0, int decimais = 0,
                      bool nulo = false, const char *mascara = nullptr)
    {
        Campo c{Formato{}, g};
        c.f.nome = nome;
        c.f.leiaute = lerLeiaute(leiaute);
        c.f.forma = forma;
        c.f.size = qint16(size);
        c.f.decimais = qint8(decimais);
        c.f.nulo = nulo;
        c.f.mascara = mascara;
        c.f.checaObrigatorio = c.f.leiaute.obrig == Obrig::O;
        if (mascara)
            c.f.mascaraLida = lerMascara(QString::fromLatin1(mascara));
        return c;
    }

    template <class F>
    Campo with(F change) const
    {
        Campo c = *this;
        change(c.f);
        return c;
    }
};

// Builds "|REG" followed by every field whose gate is open at the end of the writer's buffer, without the closing
// delimiter: AddLinha then adds it as a line, or the register's hook takes it (textoLinha).
template <class R>
void montaLinha(TDOVaTXTClass &w, const char *reg, const R &r, std::span<const Campo<R>> campos,
                const Contexto &c = {})
{
    sped::Linha &out = w.linhaNova();
    try
    {
        w.delimitador(out);
        out += reg;
        for (const Campo<R> &campo : campos)
            if (campo.f.gate.aberto(c))
                campo.escreve(w, r, out, reg);
    }
    catch (...)
    {
        w.descartaLinha();
        throw;
    }
}

// A register's table as the conformance checks read it: its code and the layouts of its fields.
struct Tabela
{
    const char *reg;
    std::vector<const Formato *> campos;
};

// A table built by a function (registers that share their fields).
template <class R>
Tabela tabela(const char *reg, std::span<const Campo<R>> campos)
{
    Tabela t{reg, {}};
    for (const Campo<R> &c : campos)
        t.campos.push_back(&c.f);
    return t;
}

template <class R, size_t N>
Tabela tabela(const char *reg, const Campo<R> (&campos)[N])
{
    return tabela<R>(reg, std::span<const Campo<R>>(campos));
}

// yyyymmdd of a date (0 for none), for the date gates.
int dataNum(const QDate &d);
}
