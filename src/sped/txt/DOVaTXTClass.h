#pragma once

#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <stdexcept>

class QIODevice;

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
    QStringList Conteudo;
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

    // "%s" placeholders replaced in order.
    static QString formatMessage(const QString &format, const QStringList &args);
    // Blanks and control characters at both ends removed.
    static QString trimText(const QString &text);

private:
    QString decimalField(Money value, bool viaMoney, double raw, int Size, int Decimal, bool Nulo, QChar Caracter,
                         const QString &Mascara);
    QString cleanText(const QString &value);
    void appendTo(const QByteArray &bytes);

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
// Windows-1252 bytes of the text; unmappable characters become "?".
QByteArray ansiBytes(const QString &text);
}
