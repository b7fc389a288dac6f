/*
 * Builds the delimited text lines of SPED registers from tables that describe each field.
 * CampoTabela::monta parses a field's layout text and mask once, when its row is made; montaLinha
 * then walks the rows for a record, skips those whose gate is closed for the version and period,
 * and has escreveCampo read the value. The value's type picks an escreve overload, and the field's
 * form picks the writer's campo method. A bad layout or a value that does not suit its form
 * throws, while an empty required field or an oversized integer is only reported to the writer.
 */
#include "sped/txt/SpedFields.h"

#include <array>
#include <cstring>

namespace sped
{
// Packs the date so that numbers compare as dates do: 5 March 2024 gives 20240305. An invalid date
// gives 0, which fails a gate's starting date but passes its end date.
int dataNum(const QDate &d)
{
    int y = 0, m = 0, dia = 0;
    d.getDate(&y, &m, &dia);
    return d.isValid() ? y * 10000 + m * 100 + dia : 0;
}

QDate dataDeTexto(const QString &ddmmyyyy)
{
    if (ddmmyyyy.size() == 8)
    {
        // Quick path for eight plain digits, read by position: "05032024" gives day 5, month 3,
        // year 2024. The loop stops at the first other character and leaves the rest of v unset,
        // so v may be read only when digitos held.
        const char16_t *u = reinterpret_cast<const char16_t *>(ddmmyyyy.constData());
        int v[8];
        bool digitos = true;
        for (int i = 0; i < 8 && digitos; ++i)
        {
            v[i] = int(u[i]) - '0';
            digitos = v[i] >= 0 && v[i] <= 9;
        }
        if (digitos)
        {
            const int y = v[4] * 1000 + v[5] * 100 + v[6] * 10 + v[7];
            const QDate d(y, v[2] * 10 + v[3], v[0] * 10 + v[1]);
            // year 0 and impossible days are left to the parser's own answer
            if (y > 0 && d.isValid())
                return d;
        }
    }
    return QDate::fromString(ddmmyyyy, QStringLiteral("ddMMyyyy"));
}

QString numeroTexto(int n)
{
    // One-digit numbers share strings built at the first call; negative and larger numbers are
    // converted each time.
    static const std::array<QString, 10> digitos = []
    {
        std::array<QString, 10> t;
        for (int i = 0; i < 10; ++i)
            t[size_t(i)] = QString::number(i);
        return t;
    }();
    return n >= 0 && n < 10 ? digitos[size_t(n)] : QString::number(n);
}

bool Gate::avalia(const Contexto &c) const
{
    // The date is converted only when the gate has a date bound; otherwise the 0 passed is not
    // looked at.
    return avalia(c.versao, desdeData > 0 || ateData > 0 ? dataNum(c.dtIni) : 0);
}

// Starting bounds are included and ending bounds are not: from version 3 until 5 accepts 3 and 4.
// A negative version bound or a date bound of 0 or less is switched off.
bool Gate::avalia(int versao, int dt) const
{
    if (desdeVersao >= 0 && versao < desdeVersao)
        return false;
    if (ateVersao >= 0 && versao >= ateVersao)
        return false;
    if (desdeData > 0 && dt < desdeData)
        return false;
    if (ateData > 0 && dt >= ateData)
        return false;
    return true;
}

Leiaute lerLeiaute(const char *texto)
{
    Leiaute l;
    l.texto = texto;
    // Four parts in order: type, size, decimals, obligation. "N 14* 2 O" reads as type N, exact
    // size 14, two decimals, required; "-" leaves size or decimals at their defaults.
    const QStringList partes = QString::fromLatin1(texto).split(u' ', Qt::SkipEmptyParts);
    bool ok = partes.size() == 4 && (partes[0] == u"C" || partes[0] == u"N");
    if (ok)
    {
        l.tipo = char(partes[0][0].unicode());
        QString tam = partes[1];
        l.exato = tam.endsWith(u'*');
        // The star must go before the conversion, which would fail on it.
        if (l.exato)
            tam.chop(1);
        if (tam != u"-")
            l.tam = qint16(tam.toInt(&ok));
        // toInt overwrites ok, so it is tested first; otherwise valid decimals would hide a size
        // that failed to parse.
        if (ok && partes[2] != u"-")
            l.dec = qint8(partes[2].toInt(&ok));
        if (partes[3] == u"O")
            l.obrig = Obrig::O;
        else if (partes[3] == u"OC")
            l.obrig = Obrig::OC;
        else if (partes[3] == u"N")
            l.obrig = Obrig::N;
        else
            ok = false;
    }
    if (!ok)
        throw EDOVaTXTClassErro(QStringLiteral("Leiaute de campo inválido: \"%1\"").arg(QLatin1String(texto)));
    return l;
}

namespace
{
[[noreturn]] void tipoErrado(Forma forma)
{
    switch (forma)
    {
    case Forma::Txt:
    case Forma::RFill:
        throw EDOVaTXTClassErro(QStringLiteral("Campo de texto com valor de outro tipo."));
    case Forma::Int:
        throw EDOVaTXTClassErro(QStringLiteral("Campo inteiro com valor de outro tipo."));
    case Forma::VDec:
    case Forma::VNum:
        throw EDOVaTXTClassErro(QStringLiteral("Campo variante com valor de outro tipo."));
    case Forma::Data:
        throw EDOVaTXTClassErro(QStringLiteral("Campo de data com valor de outro tipo."));
    case Forma::Num:
    case Forma::Dec:
        // Both numeric forms leave the switch for the throw below it, so no path returns.
        break;
    }
    throw EDOVaTXTClassErro(QStringLiteral("Campo numérico com valor de outro tipo."));
}

void reportaObrigatorio(TDOVaTXTClass &w, const Formato &f, const char *reg)
{
    w.AssignError(QStringLiteral("%1 O campo %2 é obrigatório!").arg(rotuloRegistro(reg), QLatin1String(f.nome)));
}

void reportaTamanho(TDOVaTXTClass &w, const Formato &f, qint64 v, const char *reg)
{
    w.AssignError(QStringLiteral("%1 O campo %2 \"%3\" excede o tamanho de %4 dígitos do leiaute!")
                      .arg(rotuloRegistro(reg), QLatin1String(f.nome), QString::number(v),
                           QString::number(f.leiaute.tam)));
}

// A required field that came out empty is reported (the line is written all the same).
inline void checaObrigatorio(TDOVaTXTClass &w, const Formato &f, const sped::Linha &out, size_t antes,
                             const char *reg)
{
    // The test is on growth, not on the value: a field that added no more than its delimiter came
    // out empty, whatever its type or null rule.
    if (f.checaObrigatorio && out.size() - antes <= w.tamDelimitador())
        reportaObrigatorio(w, f, reg);
}

inline void escreve(TDOVaTXTClass &w, const Formato &f, const QString &v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    if (f.forma == Forma::Txt)
        w.campoTexto(out, v, f.size, f.leiaute.tam, reg, f.nome);
    else if (f.forma == Forma::RFill)
        w.campoFormatado(out, w.RFill(v, f.size));
    else
        tipoErrado(f.forma);
    checaObrigatorio(w, f, out, antes, reg);
}

inline void escreve(TDOVaTXTClass &w, const Formato &f, qint64 v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    switch (f.forma)
    {
    case Forma::Int:
        w.campoInteiro(out, v, f.size, f.nulo);
        // The range test on the size comes first because it also bounds the index into kPow10.
        // Subtracting from 0 as unsigned gives the magnitude even of the smallest qint64, whose
        // plain negation would overflow.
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

// Money and floating values: through the mask or with fixed decimals.
template <class N>
inline void escreveNumero(TDOVaTXTClass &w, const Formato &f, N v, sped::Linha &out, const char *reg)
{
    // The value goes on in its own type, so Money is not turned into a double here.
    const size_t antes = out.size();
    if (f.forma == Forma::Num)
        w.campoNum(out, v, f.size, f.decimais, f.nulo, f.mascara ? &f.mascaraLida : nullptr);
    else if (f.forma == Forma::Dec)
        w.campoDecimal(out, v, f.decimais, f.nulo);
    else
        tipoErrado(f.forma);
    checaObrigatorio(w, f, out, antes, reg);
}

inline void escreve(TDOVaTXTClass &w, const Formato &f, const QDate &v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    if (f.forma != Forma::Data)
        tipoErrado(f.forma);
    w.campoData(out, v, f.nulo);
    checaObrigatorio(w, f, out, antes, reg);
}

void escreve(TDOVaTXTClass &w, const Formato &f, const QVariant &v, sped::Linha &out, const char *reg)
{
    const size_t antes = out.size();
    if (f.forma == Forma::VDec || f.forma == Forma::VNum)
        w.campoVariante(out, v, f.forma == Forma::VDec, f.size, f.decimais, f.mascara,
                        f.mascara ? &f.mascaraLida : nullptr);
    else
        tipoErrado(f.forma);
    checaObrigatorio(w, f, out, antes, reg);
}

// Reads the member lying deslocamento bytes into the record. Nothing checks the cast: T must be
// the member's real type, and r must point to the kind of record the table was made for.
template <class T>
const T &membro(const Leitor &g, const void *r)
{
    return *reinterpret_cast<const T *>(static_cast<const char *>(r) + g.deslocamento);
}

inline void escreveCampo(TDOVaTXTClass &w, const CampoTabela &c, const void *r, sped::Linha &out, const char *reg)
{
    const Leitor &g = c.get;
    switch (g.tipo)
    {
    case TipoValor::Texto:
        escreve(w, c.f, membro<QString>(g, r), out, reg);
        break;
    case TipoValor::Int:
        // Widened so that int, qint64 and computed integers share one overload.
        escreve(w, c.f, qint64(membro<int>(g, r)), out, reg);
        break;
    case TipoValor::Int64:
        escreve(w, c.f, membro<qint64>(g, r), out, reg);
        break;
    case TipoValor::Double:
        escreveNumero(w, c.f, membro<double>(g, r), out, reg);
        break;
    case TipoValor::Money:
        escreveNumero(w, c.f, membro<Money>(g, r), out, reg);
        break;
    case TipoValor::Data:
        escreve(w, c.f, membro<QDate>(g, r), out, reg);
        break;
    case TipoValor::Variant:
        escreve(w, c.f, membro<QVariant>(g, r), out, reg);
        break;
    case TipoValor::FnTexto:
        // Computed values come from the row's stored function, called with the record; chama must
        // hold the member that matches tipo.
        escreve(w, c.f, g.chama.texto(g.funcao, r), out, reg);
        break;
    case TipoValor::FnInteiro:
        escreve(w, c.f, g.chama.inteiro(g.funcao, r), out, reg);
        break;
    default:
        // A new TipoValor needs its own case above, since arriving here is undefined behaviour.
        Q_UNREACHABLE();
    }
}
}

void montaLinha(TDOVaTXTClass &w, const char *reg, const void *r, const void *campos, size_t n, const Contexto &c)
{
    sped::Linha &out = w.linhaNova();
    try
    {
        w.delimitador(out);
        out += reg;
        // Every register's rows are walked as their common part, so one loop serves all (and stays as quick as a
        // loop made per register).
        const char *linha = static_cast<const char *>(campos);
        int dtIni = -1; // the period's start as a number, worked out at the first dated gate of the line
        // The step is the size of CampoTabela, so a row type that adds data to it would throw off
        // every row after the first.
        for (const char *fim = linha + n * sizeof(CampoTabela); linha != fim; linha += sizeof(CampoTabela))
        {
            const CampoTabela &campo = *reinterpret_cast<const CampoTabela *>(linha);
            const Gate &g = campo.f.gate;
            if (!g.sempre)
            {
                if (dtIni < 0 && (g.desdeData > 0 || g.ateData > 0))
                    dtIni = dataNum(c.dtIni);
                // A closed gate leaves the field out altogether, delimiter included, so later
                // fields move up one place. The -1 is passed as 0 only while no gate has had a
                // date bound, when the date is not compared.
                if (!g.avalia(c.versao, dtIni < 0 ? 0 : dtIni))
                    continue;
            }
            escreveCampo(w, campo, r, out, reg);
        }
    }
    catch (...)
    {
        // A field may throw halfway through the line, so the writer is told to discard it before
        // the error goes on to the caller.
        w.descartaLinha();
        throw;
    }
}

// Layout mistakes surface here, as the row is built, rather than when a line is written.
CampoTabela CampoTabela::monta(const char *nome, const char *leiaute, Forma forma, const Leitor &g, int size,
                               int decimais, bool nulo, const char *mascara)
{
    CampoTabela c{Formato{}, g};
    c.f.nome = nome;
    c.f.leiaute = lerLeiaute(leiaute);
    c.f.forma = forma;
    // Stored in narrow types: size must fit 16 bits and decimais 8, or the value changes silently.
    c.f.size = qint16(size);
    c.f.decimais = qint8(decimais);
    c.f.nulo = nulo;
    c.f.mascara = mascara;
    // Only "O" turns on the check for an empty field; "OC" and "N" may come out empty unreported.
    c.f.checaObrigatorio = c.f.leiaute.obrig == Obrig::O;
    if (mascara)
        c.f.mascaraLida = lerMascara(QString::fromLatin1(mascara));
    return c;
}

// Works on its own copy of the row and returns it, so it can be wrapped around monta and combined
// with checadoNoRegistro.
CampoTabela CampoTabela::comGate(CampoTabela c, const Gate &g)
{
    c.f.gate = g;
    return c;
}

// Switches off the general check for an empty field while the layout still says what it said. It
// must be applied to a row monta has finished, since monta sets that flag from the layout.
CampoTabela CampoTabela::checadoNoRegistro(CampoTabela c)
{
    c.f.checagemPropria = true;
    c.f.checaObrigatorio = false;
    return c;
}
}
