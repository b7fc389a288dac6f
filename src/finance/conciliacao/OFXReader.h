#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <stdexcept>

// One transaction of a bank statement file.
struct TOFXItem
{
    QString MovType; // "C", "D" or "OTHER"
    QDate MovDate;   // null when the file gives none
    QString Value;   // the amount as written ("-1234.56")
    QString ID;      // FITID
    QString Document;
    QString Description;
};

// A statement file the reader refuses; what() is the text shown to the user.
class OFXErro : public std::runtime_error
{
public:
    explicit OFXErro(const QString &texto) : std::runtime_error(texto.toStdString()), m_texto(texto) {}
    const QString &texto() const { return m_texto; }

private:
    QString m_texto;
};

// Reader of the banks' OFX statement files, the SGML form (1.x, closing tags optional) and the XML form (2.x),
// both read tag by tag, wherever the line breaks fall. The files come from outside: a bad date, an amount that is
// no number, a transaction never closed or a file over 16 MB is refused whole (OFXErro, no items).
class TOFXReader
{
public:
    static constexpr qint64 TamanhoMaximo = 16 * 1024 * 1024;

    QString BankID;
    QString BranchID;
    QString AccountID;
    QString AccountType;
    QString DateStart; // dd/mm/yyyy
    QString DateEnd;
    QString FinalBalance;
    QString BankName;
    QString OFXFile;

    // Reads OFXFile; true when the file holds an <OFX> (or <OFC>) aggregate. Throws OFXErro.
    bool Import();
    // The same over the file's bytes.
    bool ImportBytes(const QByteArray &bytes);

    int Count() const { return int(m_itens.size()); }
    // Throws std::out_of_range outside 0..Count()-1.
    const TOFXItem &Get(int index) const;

private:
    QList<TOFXItem> m_itens;
};
