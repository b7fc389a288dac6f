/*
 * Builds one terminal's day as fixed-column text and NFC-e files, so that a test states each
 * record by its values. The builders return lines in which a field is known by its position alone;
 * grava joins them into a day file, and gravaXml writes a whole NFC-e under a name that begins
 * with its key. The coupon number ties the records together, as nota9 and chave put the same one
 * into lines and file names.
 */
#pragma once

#include "../recepcao/RecepcaoFixture.h"
#include "platform/fiscal/CheckDigits.h"
#include "support/ConfereNFe.h"

#include <QFile>

// The reception's day folder 261210 of store 01, with terminal 001's day rewritten by the test: coupons, cash
// events, event log and NFC-e files built line by line. Operators MARIA and JOAO of store 01.
class FechamentoLoja : public RecepcaoLoja
{
protected:
    void SetUp() override
    {
        RecepcaoLoja::SetUp();
        exec("INSERT INTO usu_pdv (id_usu_pdv, nome, id_lj) VALUES (7, 'MARIA', 0), (8, 'JOAO', 0), (9, 'ANA', 1)");
        dialogs.clear();
    }

    // The last argument cuts a longer text to n, so a long name cannot push the fields after it
    // out of their columns.
    static QString esq(const QString &s, int n) { return s.leftJustified(n, u' ', true); }
    static QString dir(const QString &s, int n) { return s.rightJustified(n, u' ', true); }
    static QString nota9(int n) { return QString::number(n).rightJustified(9, u'0'); }
    static QString chave(int n)
    {
        // 25 fixed digits, 9 of the number and 9 more make 43; the modulo 11 digit completes the
        // 44 that gravaXml takes back from a name.
        const QString k = QStringLiteral("3326121122233300018165001") + nota9(n) + "142540505";
        return k + QString::number(fiscal::digitoModulo11(k));
    }

    // Coupon file lines.
    static QString cabecalho(int nota, const QString &total, bool cancelado = false, const QString &st = "OK")
    {
        return "0000H" + nota9(nota) + "261210" + "10:15:00" + "10:16:30" + chave(nota) + "-" + st +
               (cancelado ? "-CAN" : "-ATV") + dir(total, 10);
    }
    static QString pagto(const QString &codigo, const QString &desc, const QString &valor)
    {
        return "9998F" + codigo + esq(desc, 17) + dir(valor, 10);
    }
    static QString troco(int nota, const QString &valor, const QString &operador)
    {
        return "9999T" + esq("Troco", 20) + dir(valor, 10) + nota9(nota) + "Op." + esq(operador, 25) + "Sp.JOSE";
    }
    // Cash-event lines.
    static QString flash(const QString &tipo, const QString &hora, const QString &sinal, const QString &valor,
                         const QString &operador, const QString &codigo, const QString &desc, int nota = 0)
    {
        // 81 characters come before the part that varies: 1 + 10 + 8 + 1 + 10 + 1 + 25 + 25. Type
        // V ends in the coupon number and ignores code and description.
        QString l = tipo + "10/12/2026" + hora + sinal + dir(valor, 10) + " " + esq(operador, 25) + esq("JOSE", 25);
        if (tipo == u"V")
            return l + "Venda Cupom: " + nota9(nota);
        l += codigo + esq(desc, 17);
        if (tipo == u"C")
            l += QString(11, u' ') + nota9(nota);
        return l;
    }
    // Event-log lines.
    static QString log(const QString &codigo, const QString &valor, int nota, const QString &st)
    {
        return codigo + esq("Venda", 22) + "10/12/2026" + "10:16:30" + "Valor:" + dir(valor, 10) + "  Cupom" +
               nota9(nota) + QString(46, u' ') + st;
    }

    void grava(const QString &nome, const QStringList &linhas)
    {
        QFile f(dia(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Latin-1 writes one byte per character, so columns counted in characters are also columns
        // in bytes.
        f.write((linhas.join("\r\n") + "\r\n").toLatin1());
    }
    void gravaXml(const QString &nome, const QString &vNF)
    {
        QFile f(dia(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // the coupon the name's key gives, whole and authorised as the terminal keeps it
        const QString xml = testsupport::nfceAutorizada(nome.left(44), vNF);
        EXPECT_EQ(testsupport::recusasNFe(xml), QStringList()) << nome.toStdString();
        f.write(xml.toUtf8());
    }
    bool existe(const QString &nome) const { return QFile::exists(dia(nome)); }
};
