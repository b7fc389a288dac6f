#pragma once

#include "platform/sys/Money.h"
#include "sped/txt/SpedTexto.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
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
};
MascaraNum lerMascara(const QString &mask);
// The digits of a value, written straight into a byte buffer: the one formatter of every decimal field.
void appendMascara(std::string &out, Money value, const MascaraNum &mask);
void appendDecimal(std::string &out, Money value, int decimals);
void appendDecimal(std::string &out, double value, int decimals);
// "(0-0150)": the block and register that open a finding.
QString rotuloRegistro(const char *reg);
}

// Base of every error raised by the SPED writers: a Portuguese message for the user.
class EDOVaException : public std::runtime_error
{
public:
    explicit EDOVaException(const QString &message);
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

class EDOVaTXTClassErro : public EDOVaException
{
public:
    using EDOVaException::EDOVaException;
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

    // The field tables build a line straight into bytes: linhaNova() starts it, the campo* writers append one
    // field each (delimiter first), AddLinha() adds it as Add would.
    std::string &linhaNova();
    std::string &linha() { return m_linha; }
    int AddLinha();
    // Text as LFill writes it; an empty text stays empty (never a run of fill characters). A text longer than the
    // layout's size (tamLeiaute > 0) is reported and cut to it.
    void campoTexto(std::string &out, const QString &value, int size, int tamLeiaute = 0, const char *reg = nullptr,
                    const char *nome = nullptr);
    void campoInteiro(std::string &out, qint64 value, int size, bool nulo);
    // Through the mask (own, or CurMascara when null), as the decimal LFill.
    void campoNum(std::string &out, Money value, int size, int decimais, bool nulo, const sped::MascaraNum *mask);
    void campoNum(std::string &out, double value, int size, int decimais, bool nulo, const sped::MascaraNum *mask);
    void campoDecimal(std::string &out, Money value, int decimais, bool nulo);
    void campoDecimal(std::string &out, double value, int decimais, bool nulo);
    void campoData(std::string &out, const QDate &value, bool nulo);
    // A field formatted by one of the text formatters above.
    void campoFormatado(std::string &out, const QString &field) { sped::ansiAppend(out, field); }
    void delimitador(std::string &out) { out += m_delim; }
    size_t tamDelimitador() const { return m_delim.size(); }

    // "%s" placeholders replaced in order.
    static QString formatMessage(const QString &format, const QStringList &args);
    // Blanks and control characters at both ends removed.
    static QString trimText(const QString &text);

private:
    QString decimalField(Money value, bool viaMoney, double raw, int Size, int Decimal, bool Nulo, QChar Caracter,
                         const QString &Mascara);
    QString cleanText(const QString &value);
    void appendTo(const char *data, qint64 size);
    void afterAdd();
    const sped::MascaraNum &mascaraAtual();

    std::string m_linha;
    std::string m_delim;
    QString m_delimDe;
    char16_t m_delim1 = 0;  // the delimiter when it is one character
    QString m_mascaraDe;
    sped::MascaraNum m_mascara;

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
