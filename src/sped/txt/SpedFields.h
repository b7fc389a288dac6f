#pragma once

#include "sped/txt/DOVaTXTClass.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <type_traits>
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
    // As avalia, with the period's start already as a yyyymmdd number.
    bool avalia(int versao, int dtIni) const;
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

// What a field's getter gives: a member of the register of one of these types, or a function of the register.
enum class TipoValor : quint8
{
    Texto,
    Int,
    Int64,
    Double,
    Money,
    Data,
    Variant,
    FnTexto,
    FnInteiro
};

// A getter with its register type erased, so that the writer takes the register as `const void *` and is compiled
// once, not once per register: a member by its offset, or a function with a small caller made for its register type.
struct Leitor
{
    using Funcao = void (*)();
    TipoValor tipo = TipoValor::Texto;
    std::ptrdiff_t deslocamento = 0;
    Funcao funcao = nullptr;
    union
    {
        QString (*texto)(Funcao, const void *);
        qint64 (*inteiro)(Funcao, const void *);
    } chama{};

    // From a data member pointer (its offset, below).
    void membro(TipoValor t, const void *ponteiroMembro)
    {
        tipo = t;
        std::memcpy(&deslocamento, ponteiroMembro, sizeof deslocamento);
    }
    // The callers of a register's functions.
    template <class R>
    static QString chamaTexto(Funcao f, const void *r)
    {
        return reinterpret_cast<QString (*)(const R &)>(f)(*static_cast<const R *>(r));
    }
    template <class R>
    static qint64 chamaInteiro(Funcao f, const void *r)
    {
        return reinterpret_cast<qint64 (*)(const R &)>(f)(*static_cast<const R *>(r));
    }
};

// A data member pointer holds the member's offset (Itanium C++ ABI, as GCC and Clang lay it out), which the getters
// copy out of it.
#ifndef __GXX_ABI_VERSION
#error "The field tables need the Itanium C++ ABI"
#endif
static_assert(sizeof(int Leitor::*) == sizeof(std::ptrdiff_t));

// One row of a field table without its register type: what the writer and the conformance checks read.
struct CampoTabela
{
    Formato f;
    Leitor get;

protected:
    static CampoTabela monta(const char *nome, const char *leiaute, Forma forma, const Leitor &g, int size = 0,
                             int decimais = 0, bool nulo = false, const char *mascara = nullptr);
    static CampoTabela comGate(CampoTabela c, const Gate &g);
    static CampoTabela checadoNoRegistro(CampoTabela c);
};

// Builds "|REG" followed by every field whose gate is open at the end of the writer's buffer, without the closing
// delimiter: AddLinha then adds it as a line, or the register's hook takes it (textoLinha). `campos` holds `n` rows,
// each a Campo<R>: a CampoTabela and nothing more.
void montaLinha(TDOVaTXTClass &w, const char *reg, const void *r, const void *campos, size_t n, const Contexto &c);

// A row of register R's table. Only the getter's conversion is made per register; the rest is CampoTabela's.
template <class R>
struct Campo : CampoTabela
{
    using Texto = QString (*)(const R &);
    using Inteiro = qint64 (*)(const R &);

    // A member of the register, or a function of it.
    struct Getter : Leitor
    {
        Getter(QString R::*m) { membro(TipoValor::Texto, &m); }
        Getter(int R::*m) { membro(TipoValor::Int, &m); }
        Getter(qint64 R::*m) { membro(TipoValor::Int64, &m); }
        Getter(double R::*m) { membro(TipoValor::Double, &m); }
        Getter(Money R::*m) { membro(TipoValor::Money, &m); }
        Getter(QDate R::*m) { membro(TipoValor::Data, &m); }
        Getter(QVariant R::*m) { membro(TipoValor::Variant, &m); }
        Getter(Texto g)
        {
            tipo = TipoValor::FnTexto;
            funcao = reinterpret_cast<Funcao>(g);
            chama.texto = &chamaTexto<R>;
        }
        Getter(Inteiro g)
        {
            tipo = TipoValor::FnInteiro;
            funcao = reinterpret_cast<Funcao>(g);
            chama.inteiro = &chamaInteiro<R>;
        }
    };

    // Every builder takes the field's layout name, its official layout ("C 060 - O") and its getter.
    static Campo txt(const char *nome, const char *leiaute, Getter g, int size = 0)
    {
        return Campo{monta(nome, leiaute, Forma::Txt, g, size)};
    }
    static Campo inteiro(const char *nome, const char *leiaute, Getter g, int size = 0, bool nulo = false)
    {
        return Campo{monta(nome, leiaute, Forma::Int, g, size, 0, nulo)};
    }
    // Through the money mask, or through `mascara`; "#" takes `decimais` implied decimals and `size`.
    static Campo num(const char *nome, const char *leiaute, Getter g, bool nulo = false, const char *mascara = nullptr,
                     int size = 0, int decimais = 2)
    {
        return Campo{monta(nome, leiaute, Forma::Num, g, size, decimais, nulo, mascara)};
    }
    static Campo dec(const char *nome, const char *leiaute, Getter g, int decimais, bool nulo = false)
    {
        return Campo{monta(nome, leiaute, Forma::Dec, g, 0, decimais, nulo)};
    }
    static Campo vdec(const char *nome, const char *leiaute, Getter g, int decimais)
    {
        return Campo{monta(nome, leiaute, Forma::VDec, g, 0, decimais)};
    }
    static Campo vnum(const char *nome, const char *leiaute, Getter g, const char *mascara = nullptr)
    {
        return Campo{monta(nome, leiaute, Forma::VNum, g, 0, 2, false, mascara)};
    }
    static Campo data(const char *nome, const char *leiaute, Getter g, bool nulo = false)
    {
        return Campo{monta(nome, leiaute, Forma::Data, g, 0, 0, nulo)};
    }
    static Campo rfill(const char *nome, const char *leiaute, Getter g, int size)
    {
        return Campo{monta(nome, leiaute, Forma::RFill, g, size)};
    }

    // Written only from this layout version ordinal on / below it.
    Campo desdeVersao(int v) const { return gate(&Gate::desdeVersao, v); }
    Campo ateVersao(int v) const { return gate(&Gate::ateVersao, v); }
    // Written only for periods starting on or after / before the date (yyyymmdd).
    Campo desdeData(int d) const { return gate(&Gate::desdeData, d); }
    Campo ateData(int d) const { return gate(&Gate::ateData, d); }
    // The register's writer reports this field itself.
    Campo checadoNoRegistro() const { return Campo{CampoTabela::checadoNoRegistro(*this)}; }

private:
    Campo gate(int Gate::*limite, int valor) const
    {
        Gate g = f.gate;
        g.*limite = valor;
        g.sempre = false;
        return Campo{comGate(*this, g)};
    }
};

// A register's table as the writers take it: an array or a vector, or a part of one. Lighter than std::span, which
// every register type would instantiate with all its constructors.
template <class R>
class Campos
{
public:
    template <size_t N>
    Campos(const Campo<R> (&campos)[N]) : m_dados(campos), m_n(N)
    {
    }
    template <size_t N>
    Campos(const std::array<Campo<R>, N> &campos) : m_dados(campos.data()), m_n(N)
    {
    }
    Campos(const std::vector<Campo<R>> &campos) : m_dados(campos.data()), m_n(campos.size()) {}
    Campos(const Campo<R> *dados, size_t n) : m_dados(dados), m_n(n) {}

    const Campo<R> *begin() const { return m_dados; }
    const Campo<R> *end() const { return m_dados + m_n; }
    size_t size() const { return m_n; }

private:
    const Campo<R> *m_dados;
    size_t m_n;
};

// One register's line (see the untyped montaLinha above).
template <class R>
void montaLinha(TDOVaTXTClass &w, const char *reg, const R &r, std::type_identity_t<Campos<R>> campos,
                const Contexto &c = {})
{
    static_assert(std::is_standard_layout_v<Campo<R>> && sizeof(Campo<R>) == sizeof(CampoTabela));
    montaLinha(w, reg, &r, campos.begin(), campos.size(), c);
}

// A register's table as the conformance checks read it: its code and the layouts of its fields.
struct Tabela
{
    const char *reg;
    std::vector<const Formato *> campos;
};

// A table built by a function (registers that share their fields).
template <class R>
Tabela tabela(const char *reg, std::type_identity_t<Campos<R>> campos)
{
    Tabela t{reg, {}};
    for (const Campo<R> &c : campos)
        t.campos.push_back(&c.f);
    return t;
}

template <class R, size_t N>
Tabela tabela(const char *reg, const Campo<R> (&campos)[N])
{
    return tabela<R>(reg, Campos<R>(campos));
}

// yyyymmdd of a date (0 for none), for the date gates.
int dataNum(const QDate &d);
// A text of one to nine ASCII digits as its number; -1 for any other text (the codes of a document line, read in
// place, several per line).
inline int numeroDeDigitos(const QString &texto)
{
    const qsizetype n = texto.size();
    if (n < 1 || n > 9)
        return -1;
    const char16_t *u = reinterpret_cast<const char16_t *>(texto.constData());
    int v = 0;
    for (qsizetype i = 0; i < n; ++i)
    {
        const unsigned d = unsigned(u[i]) - u'0';
        if (d > 9)
            return -1;
        v = v * 10 + int(d);
    }
    return v;
}
// "ddmmyyyy" as QDate::fromString(texto, "ddMMyyyy") reads it; eight digits are read by hand.
QDate dataDeTexto(const QString &ddmmyyyy);
// A whole number as text; the digits 0 to 9 are shared texts, so a one-digit code costs no new text per line.
QString numeroTexto(int n);
}
