#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// General exception of the fiscal-document code; the message is what the user is shown.
class EDOVaException : public std::exception
{
public:
    explicit EDOVaException(const QString &msg) : m_msg(msg), m_utf8(msg.toUtf8()) {}
    const QString &Message() const { return m_msg; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_msg;
    QByteArray m_utf8;
};

// Exception of the DF-e component and its utilities (signature reference, municipality table).
class RIREdEZiRuzoradir : public EDOVaException
{
public:
    using EDOVaException::EDOVaException;
    // The code is accepted and ignored, as callers of the component pass one.
    static RIREdEZiRuzoradir CreateDef(const QString &msg, int) { return RIREdEZiRuzoradir(msg); }
};

// Raised by the note list and the DANFE classes.
class EDOVaNFeException : public RIREdEZiRuzoradir
{
public:
    using RIREdEZiRuzoradir::RIREdEZiRuzoradir;
};

// The authority did not answer in time.
class RIREdEZiRuzoradirTimeOut : public RIREdEZiRuzoradir
{
public:
    RIREdEZiRuzoradirTimeOut() : RIREdEZiRuzoradir(QStringLiteral("Connection Time Out")) {}
    using RIREdEZiRuzoradir::RIREdEZiRuzoradir;
};
