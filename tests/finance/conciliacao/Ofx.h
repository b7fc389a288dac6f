#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Statement files of the tests. A transaction is "TYPE|yyyymmdd...|amount|FITID|document|memo"; an empty field
// leaves its tag out.
namespace ofx
{
inline QByteArray cabecalhoSgml(const QByteArray &charset = "1252")
{
    return "OFXHEADER:100\r\nDATA:OFXSGML\r\nVERSION:102\r\nSECURITY:NONE\r\nENCODING:USASCII\r\nCHARSET:" + charset +
           "\r\nCOMPRESSION:NONE\r\nOLDFILEUID:NONE\r\nNEWFILEUID:NONE\r\n\r\n";
}

// The statement aggregate of an account, one tag a line; `fecha` writes the closing tags of the values.
inline QString extrato(const QString &banco, const QString &conta, const QStringList &transacoes, bool fecha = true,
                       const QString &inicio = "20240101", const QString &fim = "20240131")
{
    const auto tag = [fecha](const QString &nome, const QString &valor) {
        return "<" + nome + ">" + valor + (fecha ? "</" + nome + ">" : QString()) + "\n";
    };
    QString t = "<STMTTRNRS>\n<TRNUID>1\n<STMTRS>\n" + tag("CURDEF", "BRL") + "<BANKACCTFROM>\n" + tag("BANKID", banco) +
                tag("BRANCHID", "0123") + tag("ACCTID", conta) + tag("ACCTTYPE", "CHECKING") +
                "</BANKACCTFROM>\n<BANKTRANLIST>\n" + tag("DTSTART", inicio) + tag("DTEND", fim);
    const char *nomes[] = {"TRNTYPE", "DTPOSTED", "TRNAMT", "FITID", "CHECKNUM", "MEMO"};
    for (const QString &tr : transacoes)
    {
        const QStringList f = tr.split(u'|');
        t += "<STMTTRN>\n";
        for (int i = 0; i < 6 && i < f.size(); ++i)
            if (!f[i].isEmpty())
                t += tag(nomes[i], f[i]);
        t += "</STMTTRN>\n";
    }
    t += "</BANKTRANLIST>\n<LEDGERBAL>\n" + tag("BALAMT", "100.00") + tag("DTASOF", fim) +
         "</LEDGERBAL>\n<AVAILBAL>\n" + tag("BALAMT", "90.00") + tag("DTASOF", fim) +
         "</AVAILBAL>\n</STMTRS>\n</STMTTRNRS>\n";
    return t;
}

inline QString ofx(const QString &extratos, const QString &banco = "BANCO DO BRASIL")
{
    return "<OFX>\n<SIGNONMSGSRSV1>\n<SONRS>\n<STATUS>\n<CODE>0\n<SEVERITY>INFO\n</STATUS>\n<DTSERVER>20240131\n"
           "<LANGUAGE>POR\n<FI>\n<ORG>" +
           banco + "\n<FID>001\n</FI>\n</SONRS>\n</SIGNONMSGSRSV1>\n<BANKMSGSRSV1>\n" + extratos +
           "</BANKMSGSRSV1>\n</OFX>\n";
}

// An SGML file in Windows-1252.
inline QByteArray sgml(const QString &banco, const QString &conta, const QStringList &transacoes, bool fecha = true)
{
    return cabecalhoSgml() + ofx(extrato(banco, conta, transacoes, fecha)).toLatin1();
}
} // namespace ofx
