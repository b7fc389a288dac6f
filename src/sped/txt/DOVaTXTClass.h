#pragma once

#include "platform/sys/Money.h"
#include "sped/txt/SpedTexto.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <charconv>
#include <functional>
#include <stdexcept>

class QIODevice;

namespace sped
{
// A number mask of "#", "0", "," (thousands with ".") and "." (decimal comma), read once.
struct MascaraNum
{
    bool implicita = true;  // empty or "#": implied decimals, no separator
    qint8 minInt = 0, minFrac = 0, maxFrac = 0;
    bool grouping = false;
    bool simples = false;  // "#0.00" and the like: one integer digit at least, fixed decimals up to four
    bool invalida = false; // not a mask: formatting through it raises the mask error
};
MascaraNum lerMascara(const QString &mask);

inline constexpr uint64_t kPow10[20] = {1,
                                      10,
                                      100,
                                      1000,
                                      10000,
                                      100000,
                                      1000000,
                                      10000000,
                                      100000000,
                                      1000000000,
                                      10000000000,
                                      100000000000,
                                      1000000000000,
                                      10000000000000,
                                      100000000000000,
                                      1000000000000000,
                                      10000000000000000,
                                      100000000000000000,
                                      1000000000000000000,
                                      10000000000000000000u};

// The digits of a value, written straight into a byte buffer: the one formatter of every decimal field.
void appendMascaraGeral(sped::Linha &out, Money value, const MascaraNum &mask);
inline void appendMascara(sped::Linha &out, Money value, const MascaraNum &m)
{
    if (!m.simples)
    {
        appendMascaraGeral(out, value, m);
        return;
    }
    // Rounded to the mask's decimals, ties to even, as Money rounds.
    const int64_t r = value.raw();
    uint64_t a = r < 0 ? 0 - uint64_t(r) : uint64_t(r);
    const int d = m.maxFrac;
    uint64_t ip, fp;
    if (d == 2)
    {
        const uint64_t q = a / 100, rem = a - q * 100;
        a = q + ((rem > 50 || (rem == 50 && (q & 1))) ? 1 : 0);
        ip = a / 100;
        fp = a - ip * 100;
    }
    else if (d == 4)
    {
        ip = a / 10000;
        fp = a - ip * 10000;
    }
    else
    {
        const uint64_t div = kPow10[4 - d];
        const uint64_t q = a / div, rem = a - q * div;
        a = q + ((2 * rem > div || (2 * rem == div && (q & 1))) ? 1 : 0);
        ip = a / kPow10[d];
        fp = a - ip * kPow10[d];
    }
    char *const inicio = out.reserva(32);
    char *o = inicio;
    if (r < 0 && a != 0)
        *o++ = '-';
    o = std::to_chars(o, o + 20, ip).ptr;
    if (d > 0)
    {
        *o++ = ',';
        for (int i = d - 1; i >= 0; --i)
        {
            o[i] = char('0' + fp % 10);
            fp /= 10;
        }
        o += d;
    }
    out.avanca(size_t(o - inicio));
}
void appendDecimal(sped::Linha &out, Money value, int decimals);
void appendDecimal(sped::Linha &out, double value, int decimals);
// "(0-0150)": the block and register that open a finding.
QString rotuloRegistro(const char *reg);
}

// Base of every error raised by the SPED writers: a Portuguese message for the user.
class EDOVaSpedException : public std::runtime_error
{
public:
    explicit EDOVaSpedException(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

class EDOVaTXTClassErro : public EDOVaSpedException
{
public:
    using EDOVaSpedException::EDOVaSpedException;
};

using TErrorEvent = std::function<void(const QString &MsnError)>;

// Line writer of the SPED files: field formatters, the line buffer and its buffered output.
// The decimal separator is always ",", whatever the process locale.
class TDOVaTXTClass
{
public:
    TDOVaTXTClass() = default;
    virtual ~TDOVaTXTClass() = default;
    TDOVaTXTClass(const TDOVaTXTClass &) = delete;
    TDOVaTXTClass &operator=(const TDOVaTXTClass &) = delete;

    int LinhasBuffer() const { return m_linhasBuffer; }
    void SetLinhasBuffer(int value) { m_linhasBuffer = value < 0 ? 0 : value; }
    const QString &NomeArquivo() const { return m_nomeArquivo; }
    void SetNomeArquivo(const QString &value) { m_nomeArquivo = value; }
    bool ReplaceDelimitador() const { return m_replaceDelimitador; }
    void SetReplaceDelimitador(bool value) { m_replaceDelimitador = value; }

    TErrorEvent OnError;
    QString Delimitador;
    bool TrimString = false;
    QString CurMascara;
    TSpedLinhas Conteudo;
    // Text values whose delimiter or line breaks were replaced, one note each (also handed to OnError).
    QStringList AjustesTexto;

    // Text: cut to Size, or left-filled with Caracter up to Size; empty field when Nulo and the text is empty.
    QString LFill(const QString &Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0');
    QString LFill(qint64 Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0');
    QString LFill(int Value, int Size = 0, bool Nulo = false, QChar Caracter = u'0')
    {
        return LFill(qint64(Value), Size, Nulo, Caracter);
    }
    // Decimal through a mask ("#0.00": rounded to the mask's decimals, ties to even), or, with the mask "#",
    // with Decimal implied decimals and no separator.
    QString LFill(double Value, int Size, int Decimal = 2, bool Nulo = false, QChar Caracter = u'0',
                  const QString &Mascara = {});
    QString LFill(Money Value, int Size, int Decimal = 2, bool Nulo = false, QChar Caracter = u'0',
                  const QString &Mascara = {});
    QString LFill(const QDate &Value, const QString &Mascara = QStringLiteral("ddmmyyyy"), bool Nulo = true);
    // Exactly Decimal decimals, rounded half away from zero.
    QString DFill(double Value, int Decimal, bool Nulo = false);
    QString DFill(Money Value, int Decimal, bool Nulo = false);
    QString VDFill(const QVariant &Value, int Decimal);
    QString VLFill(const QVariant &Value, int Size = 0, int Decimal = 2, QChar Caracter = u'0',
                   const QString &Mascara = {});
    QString RFill(const QString &Value, int Size = 0, QChar Caracter = u' ');

    // Appends one line (closed by the delimiter when asked); answers its index in the buffer, -1 when empty.
    int Add(const QString &AString, bool AddDelimiter = true);
    void WriteBuffer();
    void SaveToFile() { WriteBuffer(); }
    void LoadFromFile();
    void Reset();

    void Check(bool Condicao, const QString &Msg);
    void Check(bool Condicao, const QString &Msg, const QStringList &Args);
    void AssignError(const QString &MsnError);

    // While set, flushes go to this open device instead of NomeArquivo (the file component's pending file).
    void setOutput(QIODevice *device) { m_output = device; }
    QIODevice *output() const { return m_output; }

    // The field tables build a line straight into bytes: linhaNova() starts it, the campo* writers append one
    // field each (delimiter first), AddLinha() adds it as Add would.
    sped::Linha &linhaNova();
    int AddLinha();
    // The line begun by linhaNova(), as text; or dropped (after a failure while it was built).
    QString textoLinha() const;
    void descartaLinha() { Conteudo.buffer().resize(m_inicioLinha); }
    // Text as LFill writes it; an empty text stays empty (never a run of fill characters). A text longer than the
    // layout's size (tamLeiaute > 0) is reported and cut to it.
    void campoTexto(sped::Linha &out, const QString &value, int size, int tamLeiaute = 0, const char *reg = nullptr,
                    const char *nome = nullptr)
    {
        // Plain text (no blanks at its ends, no delimiter, no control character, printable Latin-1, within its
        // sizes) is what the conversion keeps as it is: copied in one pass. Anything else takes the general path.
        const qsizetype n = value.size();
        if (m_delimAscii && (size == 0 || n <= size) && (tamLeiaute == 0 || n <= tamLeiaute) && !m_replaceDelimitador)
        {
            if (n == 0)
            {
                out += char(m_delim1);
                return;
            }
            const char16_t *u = reinterpret_cast<const char16_t *>(value.constData());
            if (!TrimString || (u[0] > 32 && u[n - 1] > 32))
            {
                const size_t fill = size > n ? size_t(size - n) : 0;
                const size_t total = 1 + fill + size_t(n);
                char *o = out.reserva(total);
                *o++ = char(m_delim1);
                for (size_t k = 0; k < fill; ++k)
                    *o++ = '0';
                qsizetype i = 0;
                for (; i < n; ++i)
                {
                    const char16_t c = u[i];
                    if (c < 0x80)
                    {
                        if (c < 0x20 || c == 0x7F || c == m_delim1)
                            break;
                        o[i] = char(c);
                    }
                    else if (c >= 0xA0 && c < 0x100)
                        o[i] = m_latin[c - 0x80];
                    else
                        break;
                }
                if (i == n)
                {
                    out.avanca(total);
                    return;
                }
            }
        }
        campoTextoGeral(out, value, size, tamLeiaute, reg, nome);
    }
    void campoInteiro(sped::Linha &out, qint64 value, int size, bool nulo)
    {
        if (!m_delimNumerico)
        {
            campoFormatado(out, LFill(value, size, nulo));
            return;
        }
        out += char(m_delim1);
        if (nulo && value == 0)
            return;
        char buf[24];
        const int len = int(std::to_chars(buf, buf + sizeof buf, value).ptr - buf);
        if (size > 0 && len > size)
            out.append(buf, size_t(size));
        else
        {
            if (size > len)
                out.append(size_t(size - len), '0');
            out.append(buf, size_t(len));
        }
    }
    // Through the mask (own, or CurMascara when null), as the decimal LFill.
    // Inlined into the line builder: most fields of a document line are money.
    Q_ALWAYS_INLINE void campoNum(sped::Linha &out, Money value, int size, int decimais, bool nulo,
                                  const sped::MascaraNum *mask)
    {
        const sped::MascaraNum &m = mask ? *mask : m_mascara;
        if (m.implicita || m.invalida)
        {
            campoFormatado(out, LFill(value, size, decimais, nulo, u'0', mask ? QStringLiteral("#") : CurMascara));
            return;
        }
        delimitador(out);
        if (!(nulo && value.isZero()))
            sped::appendMascara(out, value, m);
    }
    void campoNum(sped::Linha &out, double value, int size, int decimais, bool nulo, const sped::MascaraNum *mask)
    {
        const sped::MascaraNum &m = mask ? *mask : m_mascara;
        if (m.implicita || m.invalida)
            campoFormatado(out, LFill(value, size, decimais, nulo, u'0', mask ? QStringLiteral("#") : CurMascara));
        else if (nulo && value == 0.0)
            delimitador(out);
        else
            campoNum(out, Money::fromDouble(value), size, decimais, false, mask);
    }
    void campoDecimal(sped::Linha &out, Money value, int decimais, bool nulo)
    {
        delimitador(out);
        if (!(nulo && value.isZero()))
            sped::appendDecimal(out, value, decimais);
    }
    void campoDecimal(sped::Linha &out, double value, int decimais, bool nulo)
    {
        delimitador(out);
        if (!(nulo && value == 0.0))
            sped::appendDecimal(out, value, decimais);
    }
    void campoData(sped::Linha &out, const QDate &value, bool nulo);
    // A variant number written straight into the line, as VDFill (decimal) or VLFill through the field's own
    // mask (`mascara`, read as `lida`; null: CurMascara) write it.
    void campoVariante(sped::Linha &out, const QVariant &value, bool decimal, int size, int decimais,
                       const char *mascara, const sped::MascaraNum *lida);
    // A field formatted by one of the text formatters above.
    void campoFormatado(sped::Linha &out, const QString &field) { sped::ansiAppend(out, field); }
    void delimitador(sped::Linha &out)
    {
        if (m_delimAscii)
            out.push_back(char(m_delim1));
        else
            out += m_delim;
    }
    size_t tamDelimitador() const { return m_delim.size(); }

    // "%s" placeholders replaced in order.
    static QString formatMessage(const QString &format, const QStringList &args);
    // Blanks and control characters at both ends removed.
    static QString trimText(const QString &text);

private:
    QString decimalField(Money value, bool viaMoney, double raw, int Size, int Decimal, bool Nulo, QChar Caracter,
                         const QString &Mascara);
    // The text as the file holds it: converted to the file's characters first, then a delimiter (typed or made by
    // the conversion, as "｜" becomes "|") and a line break become a blank, noted in AjustesTexto; trimmed when
    // TrimString. With tiraDelimitador the delimiter is dropped instead, without a note.
    QString textoArquivo(const QString &value, bool tiraDelimitador);
    void appendTo(const char *data, qint64 size);
    void afterAdd();
    void campoTextoGeral(sped::Linha &out, const QString &value, int size, int tamLeiaute, const char *reg,
                         const char *nome);

    size_t m_inicioLinha = 0;
    std::string m_delim;
    QString m_delimDe;
    char16_t m_delim1 = 0;        // the delimiter when it is one character
    bool m_delimAscii = false;    // ... and an ASCII one
    bool m_delimNumerico = false; // ... that cannot be part of a number
    const char *m_latin = nullptr;
    QString m_mascaraDe;
    sped::MascaraNum m_mascara;   // CurMascara, read when a line starts

    int m_linhasBuffer = 0;
    QString m_nomeArquivo;
    bool m_replaceDelimitador = false;
    QIODevice *m_output = nullptr;
};

namespace sped
{
// Digits of a decimal value: exactly `decimals` decimals with "," (none when 0), no thousands separator.
// Doubles round on their first 18 significant digits, half away from zero; Money exactly, half away from zero.
QString decimalText(double value, int decimals);
QString decimalText(Money value, int decimals);
// A mask of "#", "0", "," (thousands with ".") and "." (decimal comma), e.g. "#0.00"; rounds ties to even.
QString maskText(Money value, const QString &mask);
}
