#pragma once

#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/VarRecebimento.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "platform/fiscal/CheckDigits.h"
#include "support/ConfereNFe.h"
#include "support/Logado.h"
#include "support/TestFiles.h"

#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <functional>
#include <memory>

namespace testsupport
{
// An amount in cents, and its part at a rate in hundredths of a percent rounded to cents, as a supplier's program
// figures a tax.
using Centavos = qint64;
inline Centavos centavosDe(const QString &valor)
{
    return qRound64(valor.toDouble() * 100);
}
inline Centavos parte(Centavos valor, qint64 taxa)
{
    return (valor * taxa + 5000) / 10000;
}
inline QString reais(Centavos c)
{
    return QStringLiteral("%1.%2").arg(c / 100).arg(c % 100, 2, 10, QLatin1Char('0'));
}

// One item of a supplier note, as the tests write it.
struct ItemXml
{
    QString cProd = QStringLiteral("CX-2001");
    QString cEANTrib = QStringLiteral("7891000100103");
    QString xProd = QStringLiteral("ARROZ TIPO 1 5KG");
    QString qCom = QStringLiteral("10.0000");
    QString qTrib = QStringLiteral("10.0000");
    QString vUnTrib = QStringLiteral("11.5000000000");
    QString vProd = QStringLiteral("115.00");
    QString extra;  // elements after indTot (rastro)
};

// The XML receipt on store 01 (CNPJ 11222333000181, state SP, regime 3) of a chain of two stores, for a user of
// store 01. The note's supplier 12345678000195 is registered. Products (barcodes kept with 14 digits): 2001 by
// barcode 7891000100103, 2002 by the supplier's code CX-2002 (and barcode 7891000100202), 2003 with no row in
// store 01, 2004 deactivated in store 01, 2005 by the 18-character code BCDEFGHIJKLMNOPQRS. The program's folder
// is a temporary one.
class ImpNFe : public Logado
{
protected:
    static inline const QString Fornecedor = QStringLiteral("12345678000195");
    static inline const QString Chave = QStringLiteral("35261212345678000195550010000004561301948275");

    void SetUp() override
    {
        Logado::SetUp();
        m_home = qgetenv("VELQUOR_HOME");
        qputenv("VELQUOR_HOME", home.path().toUtf8());
        QDir(home.path()).mkpath(QStringLiteral("XML"));
        exec("UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, cnpj, razao_soc, fantasia) VALUES (2, '33000167000101', 'LOJA 02', "
             "'LOJA 02');"
             "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, estado, cd_despesa, pr1, pr2, pr3) "
             "VALUES ('12345678000195', '244123457116', 'DISTRIBUIDORA EXEMPLO', 'SP', '2010', '30', '60', '90');"
             "INSERT INTO categorias (id_categoria, descricao, markup, custoper) VALUES ('01', 'MERCEARIA', 30, 2.5), "
             "('02', 'BEBIDAS', 30, NULL);"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) VALUES "
             "(7, 'TRIBUTADO 18', 18, '00', 0, 2, 1);"
             "INSERT INTO produtos (id_produto, descricao, categoria, perfil_fiscal, ncm, cfop, cst_piscofins, "
             "qtdcaixa) VALUES (2001, 'ARROZ CADASTRO', '01', 7, '10063021', '5102', 0, 12), "
             "(2002, 'FEIJAO CADASTRO', '02', 7, '07133319', '5405', 12, 0), "
             "(2003, 'SEM LOJA', '01', 7, '1', '5102', 0, 1), (2004, 'DESATIVADO', '01', 7, '1', '5102', 0, 1), "
             "(2005, 'CODIGO LONGO', '01', 7, '1', '5102', 3, 1);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, ativo, venda, custunit) VALUES "
             "('000000200101', 2001, 1, 0, 15.9, 10), ('000000200201', 2002, 1, 0, 8, 0), "
             "('000000200302', 2003, 2, 0, 1, 1), ('000000200401', 2004, 1, 1, 1, 1), "
             "('000000200501', 2005, 1, 0, 3, 2);"
             "INSERT INTO ean (ean, id_prod) VALUES ('07891000100103', 2001), ('07891000100202', 2002), "
             "('07891000100301', 2003), ('07891000100400', 2004);"
             "INSERT INTO fornec_codigos (id_prod, cnpj, cod_fornec) VALUES (2002, '12345678000195', 'CX-2002'), "
             "(2005, '12345678000195', 'BCDEFGHIJKLMNOPQRS')");
        sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3"),
                              QStringLiteral("02-LOJA 02 | RJ | Regime: 1")};
        sessao().lojasUsuario = {QStringLiteral("01-LOJA 01")};
        sessao().qtLojas = 2;
        sessao().qtLojasUsuario = 1;
    }
    void TearDown() override
    {
        if (m_home.isNull())
            qunsetenv("VELQUOR_HOME");
        else
            qputenv("VELQUOR_HOME", m_home);
        Logado::TearDown();
    }

    static QString base()
    {
        QFile f(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/recebimento/nfe-entrada.xml"));
        f.open(QIODevice::ReadOnly);
        return QString::fromUtf8(f.readAll());
    }

    // An item as the supplier's program writes it: 18 % ICMS, 1,65 % PIS and 7,6 % COFINS on its value, each
    // rounded to cents.
    static QString det(int n, const ItemXml &i)
    {
        const Centavos v = centavosDe(i.vProd);
        return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>%4</xProd>"
                              "<NCM>10063021</NCM><CFOP>5102</CFOP><uCom>CX</uCom><qCom>%5</qCom>"
                              "<vUnCom>%7</vUnCom><vProd>%8</vProd><cEANTrib>%3</cEANTrib><uTrib>UN</uTrib>"
                              "<qTrib>%6</qTrib><vUnTrib>%7</vUnTrib><indTot>1</indTot>%9</prod>")
                   .arg(n)
                   .arg(i.cProd, i.cEANTrib, i.xProd, i.qCom, i.qTrib, i.vUnTrib, i.vProd, i.extra) +
               QStringLiteral("<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%1</vBC>"
                              "<pICMS>18.00</pICMS><vICMS>%2</vICMS></ICMS00></ICMS>"
                              "<PIS><PISAliq><CST>01</CST><vBC>%1</vBC><pPIS>1.6500</pPIS><vPIS>%3</vPIS></PISAliq>"
                              "</PIS><COFINS><COFINSAliq><CST>01</CST><vBC>%1</vBC><pCOFINS>7.6000</pCOFINS>"
                              "<vCOFINS>%4</vCOFINS></COFINSAliq></COFINS></imposto></det>")
                   .arg(reais(v), reais(parte(v, 1800)), reais(parte(v, 165)), reais(parte(v, 760)));
    }

    // The base note with its items replaced, its totals, installments and payment those of the items, the given
    // texts replaced, its key following its issuer, signed again as the supplier signs it: a note the authority
    // would take (testsupport::recusasNFe). A text that makes it one the authority would refuse makes a negative
    // the test hands over with grava(..., Negativa).
    static QString nota(const QList<ItemXml> &itens = {ItemXml{}}, const QList<std::pair<QString, QString>> &troca = {})
    {
        QString x = base();
        const auto entre = [&x](const QString &de, const QString &ate, const QString &por)
        {
            const qsizetype ini = x.indexOf(de);
            const qsizetype fim = x.indexOf(ate, ini) + ate.size();
            x.replace(ini, fim - ini, por);
        };
        QString dets;
        Centavos prod = 0, icms = 0, pis = 0, cofins = 0;
        for (int i = 0; i < itens.size(); ++i)
        {
            dets += det(i + 1, itens[i]);
            const Centavos v = centavosDe(itens[i].vProd);
            prod += v;
            icms += parte(v, 1800);
            pis += parte(v, 165);
            cofins += parte(v, 760);
        }
        const qsizetype ini = x.indexOf(QLatin1String("<det "));
        const qsizetype fim = x.lastIndexOf(QLatin1String("</det>")) + 6;
        x.replace(ini, fim - ini, dets);
        const QString total = reais(prod);
        entre(QStringLiteral("<ICMSTot>"), QStringLiteral("</ICMSTot>"),
              QStringLiteral("<ICMSTot><vBC>%1</vBC><vICMS>%2</vICMS><vICMSDeson>0.00</vICMSDeson><vFCP>0.00</vFCP>"
                             "<vBCST>0.00</vBCST><vST>0.00</vST><vFCPST>0.00</vFCPST><vFCPSTRet>0.00</vFCPSTRet>"
                             "<vProd>%1</vProd><vFrete>0.00</vFrete><vSeg>0.00</vSeg><vDesc>0.00</vDesc>"
                             "<vII>0.00</vII><vIPI>0.00</vIPI><vIPIDevol>0.00</vIPIDevol><vPIS>%3</vPIS>"
                             "<vCOFINS>%4</vCOFINS><vOutro>0.00</vOutro><vNF>%1</vNF></ICMSTot>")
                  .arg(total, reais(icms), reais(pis), reais(cofins)));
        entre(QStringLiteral("<vOrig>"), QStringLiteral("</vLiq>"),
              QStringLiteral("<vOrig>%1</vOrig><vDesc>0.00</vDesc><vLiq>%1</vLiq>").arg(total));
        const Centavos primeira = prod / 2;
        entre(QStringLiteral("<vDup>"), QStringLiteral("</vDup>"), QStringLiteral("<vDup>%1</vDup>").arg(reais(primeira)));
        const qsizetype segunda = x.indexOf(QLatin1String("<vDup>"), x.indexOf(QLatin1String("</vDup>")));
        x.replace(segunda, x.indexOf(QLatin1String("</vDup>"), segunda) + 7 - segunda,
                  QStringLiteral("<vDup>%1</vDup>").arg(reais(prod - primeira)));
        entre(QStringLiteral("<vPag>"), QStringLiteral("</vPag>"), QStringLiteral("<vPag>%1</vPag>").arg(total));
        for (const auto &[de, para] : troca)
            x.replace(de, para);
        // the key follows the issuer (a CPF supplier's holds it zero-padded to 14), with its check digit
        const qsizetype e = x.indexOf(QLatin1String("<emit>"));
        const qsizetype doc = x.indexOf(u'>', x.indexOf(QLatin1String("<C"), e)) + 1;
        const QString emitente = x.mid(doc, x.indexOf(u'<', doc) - doc).rightJustified(14, u'0');
        QString chave = Chave.left(6) + emitente + Chave.mid(20, 23);
        chave += QString::number(fiscal::digitoModulo11(chave));
        x.replace(Chave, chave);
        x.replace(QStringLiteral("<cDV>") + Chave.right(1) + QStringLiteral("</cDV>"),
                  QStringLiteral("<cDV>") + chave.right(1) + QStringLiteral("</cDV>"));
        return assinadaDeNovo(x);
    }

    // The note's access key, as its Id holds it.
    static QString chaveDe(const QString &xml)
    {
        const qsizetype i = xml.indexOf(QLatin1String("Id=\"NFe"));
        return i < 0 ? QString() : xml.mid(i + 7, 44);
    }

    enum Conferencia
    {
        Aceita,  // a note the authority would take
        Negativa // wrong on purpose: the authority would refuse it
    };

    // The note written into the search folder under its key's file name, checked as every fixture is.
    QString grava(const QString &xml, const QString &nome = {}, Conferencia conferencia = Aceita)
    {
        if (conferencia == Negativa)
            EXPECT_NE(recusasNFe(xml), QStringList()) << "a note named a negative";
        else
            EXPECT_EQ(recusasNFe(xml), QStringList());
        const QString caminho =
            home.path() + QStringLiteral("/XML/") + (nome.isEmpty() ? chaveDe(xml) + QStringLiteral(".xml") : nome);
        QFile f(caminho);
        f.open(QIODevice::WriteOnly | QIODevice::Truncate);
        f.write(xml.toUtf8());
        return caminho;
    }

    std::unique_ptr<TfrmImpNFe> abre(int loja = 0)
    {
        auto w = std::make_unique<TfrmImpNFe>(raiz(), meios());
        w->show();
        w->cmb_Loja->setCurrentIndex(loja);
        return w;
    }

    // Imports the note by its key in store 01; the dialogs answer as scripted before.
    std::unique_ptr<TfrmImpNFe> importa(const QString &xml, bool fornecedorPrioridade = false)
    {
        grava(xml);
        auto w = abre();
        if (fornecedorPrioridade)
            w->opRd_TipoCarga1->setChecked(true);
        w->edtChaveNFe->setText(chaveDe(xml));
        w->img2Click();
        return w;
    }

    // Texts and titles of the messages shown, in order.
    QStringList mensagens() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                out << s.text + QStringLiteral(" | ") + s.title;
        return out;
    }

    // The conference grid's rows as shown, read when the import shows the window.
    void capturaConferencia(QList<QStringList> &linhas, TfrmNotaXMLEntra **janela = nullptr)
    {
        dialogs.answerModal(
            [&linhas, janela](QDialog *d)
            {
                auto *c = qobject_cast<TfrmNotaXMLEntra *>(d);
                if (!c)
                    return int(QDialog::Rejected);
                for (int r = 0; r < c->StringGrid->RowCount(); ++r)
                    linhas << c->StringGrid->Rows(r);
                if (janela)
                    *janela = c;
                return int(QDialog::Accepted);
            });
    }

    QTemporaryDir home;

private:
    QByteArray m_home;
};
} // namespace testsupport
