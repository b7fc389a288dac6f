#pragma once

#include "../fontes/FontesFixture.h"

#include <QComboBox>
#include <QLineEdit>

// The reception's day of store 01 in Cupons and on the share, with the terminal operators of stores 01 and 02.
class RelatoriosLoja : public FontesLoja
{
protected:
    void SetUp() override
    {
        FontesLoja::SetUp();
        // the operators' registry numbers the stores from 0: store 01 is 0, store 02 is 1
        exec("INSERT INTO usu_pdv (nome, funcao, id_lj) VALUES ('MARIA', '1', 0), ('7', '1', 0), ('JOAO', '1', 1)");
    }
    // A cash-event line of the day: type, time, value (columns 21-30).
    static QString flash(char tipo, const char *hora, const char *valor)
    {
        return QLatin1Char(tipo) + QStringLiteral("10/12/2026") + QLatin1String(hora) + u'N' +
               QString::fromLatin1(valor).rightJustified(10) + QStringLiteral(" MARIA");
    }
    // A tender line: code, description, value.
    static QString tender(const char *codigo, const char *descricao, const char *valor)
    {
        return QStringLiteral("9998F") + QLatin1String(codigo) + QString::fromLatin1(descricao).leftJustified(17) +
               QString::fromLatin1(valor).rightJustified(10);
    }
    // The change line of a coupon closed by an operator.
    static QString troco(const char *valor, const char *cupom, const char *operador)
    {
        return QStringLiteral("9999T") + QStringLiteral("Troco").leftJustified(20) +
               QString::fromLatin1(valor).rightJustified(10) + QLatin1String(cupom) + QStringLiteral(" Op.") +
               QString::fromLatin1(operador).leftJustified(25) + QStringLiteral("Sp.JOSE");
    }
    void escreve(const QString &nome, const QStringList &linhas) { grava(dia(nome), (linhas.join("\r\n") + "\r\n").toLatin1()); }
    // The stored change line of a coupon of terminal 001 closed by another operator.
    void fechaCom(const char *cupom, const char *operador)
    {
        exec(QStringLiteral("UPDATE cupons SET reg = replace(reg, 'Op.MARIA', 'Op.%1') WHERE id_pk LIKE "
                            "'01261210001%2%%9999T'")
                 .arg(QLatin1String(operador), QLatin1String(cupom)));
        const QString arquivo = dia("Cupons_261210_001.Log");
        QFile f(arquivo);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QStringList linhas = QString::fromLatin1(f.readAll()).split("\r\n");
        f.close();
        for (QString &l : linhas)
            if (l.startsWith("9999") && l.mid(35, 9) == QLatin1String(cupom))
                l.replace("Op.MARIA   ", QStringLiteral("Op.") + QString::fromLatin1(operador).leftJustified(8));
        grava(arquivo, linhas.join("\r\n").toLatin1());
    }
    template <class W> void escolhe(W &w, const QString &loja, const QString &pdv, const QString &operador)
    {
        entra(w, loja, "10/12/2026", pdv);
        w.edt_PdvKeyPress();
        w.cbOperador->setCurrentIndex(w.cbOperador->findText(operador));
    }
};
