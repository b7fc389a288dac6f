#pragma once

#include "core/VarGlobais.h"
#include "platform/ui/ScriptedDialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/VarRecebimento.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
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

    static QString det(int n, const ItemXml &i)
    {
        return QStringLiteral("<det nItem=\"%1\"><prod><cProd>%2</cProd><cEAN>%3</cEAN><xProd>%4</xProd>"
                              "<NCM>10063021</NCM><CFOP>5102</CFOP><uCom>CX</uCom><qCom>%5</qCom>"
                              "<vUnCom>%7</vUnCom><vProd>%8</vProd><cEANTrib>%3</cEANTrib><uTrib>UN</uTrib>"
                              "<qTrib>%6</qTrib><vUnTrib>%7</vUnTrib><indTot>1</indTot>%9</prod>"
                              "<imposto><ICMS><ICMS00><orig>0</orig><CST>00</CST><modBC>3</modBC><vBC>%8</vBC>"
                              "<pICMS>18.00</pICMS><vICMS>0.00</vICMS></ICMS00></ICMS>"
                              "<PIS><PISAliq><CST>01</CST><vBC>0</vBC><pPIS>1.65</pPIS><vPIS>0</vPIS></PISAliq></PIS>"
                              "<COFINS><COFINSAliq><CST>01</CST><vBC>0</vBC><pCOFINS>7.60</pCOFINS><vCOFINS>0"
                              "</vCOFINS></COFINSAliq></COFINS></imposto></det>")
            .arg(n)
            .arg(i.cProd, i.cEANTrib, i.xProd, i.qCom, i.qTrib, i.vUnTrib, i.vProd, i.extra);
    }

    // The base note with its items replaced and the given texts replaced.
    static QString nota(const QList<ItemXml> &itens = {ItemXml{}}, const QList<std::pair<QString, QString>> &troca = {})
    {
        QString x = base();
        const qsizetype ini = x.indexOf(QLatin1String("<det "));
        const qsizetype fim = x.indexOf(QLatin1String("</det>")) + 6;
        QString dets;
        for (int i = 0; i < itens.size(); ++i)
            dets += det(i + 1, itens[i]);
        x.replace(ini, fim - ini, dets);
        for (const auto &[de, para] : troca)
            x.replace(de, para);
        return x;
    }

    // The note written into the search folder under the key's file name.
    QString grava(const QString &xml, const QString &nome = {})
    {
        const QString caminho =
            home.path() + QStringLiteral("/XML/") + (nome.isEmpty() ? Chave + QStringLiteral(".xml") : nome);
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
        w->edtChaveNFe->setText(Chave);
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
