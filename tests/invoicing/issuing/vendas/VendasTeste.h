#pragma once

#include "BaseNFeTeste.h"
#include "core/VarGlobais.h"
#include "invoicing/issuing/RetornoSefaz.h"
#include "invoicing/issuing/frm_ParcelamentoR.h"
#include "invoicing/issuing/vendas/EmissaoSaida.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/pcnConversaoNFe.h"
#include "nfe/componente/DOVaNFeNotasFiscais.h"
#include "platform/report/Report.h"
#include "platform/sys/Relogio.h"
#include "support/SefazStandIn.h"

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

// The issuing windows driven as the user drives them, over the SEFAZ stand-in: store 01 (SP) holding the test
// certificate, its numbering at 123, the recipient CLIENTE EXEMPLO, products 1 (CST 00, 18 %) and 2 (CST 60) kept
// by store 01.
class VendasTeste : public BaseNFeTeste
{
protected:
    inline static const QString Protocolo = QStringLiteral("135260000012345");
    inline static const QString Ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");

    void SetUp() override
    {
        BaseNFeTeste::SetUp();
        janela.reset();
        sefaz = std::make_unique<testsefaz::SefazStandIn>();
        sefaz->escreverTabela(home() + QStringLiteral("/DOVaNFeServicos.ini"));
        exec(QStringLiteral("UPDATE lojas SET senhacert = '%1', caminho = '%2', serie_atual = '001', fantasia = 'LOJA 01' "
                            "WHERE id_loja = 1")
                 .arg(dm.EncryptSTR(SenhaLoja, 0), repacota()));
        exec(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, status) "
                            "VALUES ('01001000000123', 1, 123, 1, '100')"));
        exec(QStringLiteral("DELETE FROM cfop"));
        exec(QStringLiteral("INSERT INTO cfop (id_cfop, desccfop) VALUES ('5102', 'Venda'), ('5405', 'Venda ST'), "
                            "('5152', 'Transferencia'), ('5409', 'Transferencia ST'), ('5927', 'Perda') "
                            "ON CONFLICT DO NOTHING"));
        exec(QStringLiteral(
            "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms, mod_bc) VALUES "
            "(1, 'TRIBUTADO', 18, '00', 0, 0, 1, 3), (2, 'ST', 0, '60', 0, 0, 0, 3)"));
        for (int id : {1, 2})
        {
            exec(QStringLiteral("INSERT INTO produtos (id_produto, descricao, controla_estoq, venda_padrao, ncm, origem, "
                                "perfil_fiscal, cfop, mod_bcst, icms, red_icms, icms_st, red_st, mva, fecp, "
                                "cst_piscofins, cst_ipi, ipi, mod_bc) VALUES (%1, 'PRODUTO %1', 'S', 10, '10063021', 0, "
                                "%1, '5102', 4, 0, 0, 0, 0, 0, 0, 1, 3, 0, 3)")
                     .arg(id));
            exec(QStringLiteral("INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, custunit) VALUES "
                                "('%1-1', %1, 1, 10, 6.5)")
                     .arg(id));
        }
        destinatario({});
        lojas({{QStringLiteral("01"), QStringLiteral("3")}});
        DataModuloDbTest::configuracao().pisReal = Money::fromRaw(16500);
        DataModuloDbTest::configuracao().cofReal = Money::fromRaw(76000);
    }
    void TearDown() override
    {
        for (auto &j : janelas)
            if (j)
                delete j.data();
        janelas.clear();
        sefaz.reset();
        DataModuloDbTest::configuracao().pisReal = DataModuloDbTest::configuracao().cofReal = Money();
        BaseNFeTeste::TearDown();
    }

    // The chain's stores as the login lists them: code and regime; the store rows exist for codes above 01.
    void lojas(const std::vector<std::pair<QString, QString>> &lista)
    {
        sessao().lojasRede = {QString()};
        for (const auto &[codigo, regime] : lista)
            sessao().lojasRede << codigo + QStringLiteral("-LOJA ") + codigo + QStringLiteral(" | SP Regime: ") +
                                      regime;
        sessao().qtLojas = int(lista.size());
    }
    void loja(int id, const QString &cnpj, const QString &regime = QStringLiteral("3"))
    {
        exec(QStringLiteral("INSERT INTO lojas (id_loja, cnpj, razao_soc, fantasia, uf, regime) VALUES "
                            "(%1, '%2', 'FILIAL %1', 'LOJA %1', 'SP', '%3')")
                 .arg(id)
                 .arg(cnpj, regime));
    }

    // The window shown as the menu shows it.
    template <class J> J *abre()
    {
        auto *j = new J(raiz(), this->meios());
        janelas << j;
        j->show();
        QCoreApplication::processEvents();
        return j;
    }

    // Recipient typed and confirmed with Enter, then "Prossegue".
    static void destinatarioPorEnter(TEmissaoSaida &j, const QString &cnpj = QStringLiteral("98765432000198"))
    {
        j.edt_CnpjFab->setText(cnpj);
        QTest::keyClick(j.edt_CnpjFab, Qt::Key_Return);
    }
    // A product read by Enter, its quantity typed, included after the questions of the inclusion.
    void item(TEmissaoSaida &j, const QString &id, const QString &qtde)
    {
        if (!id.isEmpty())
        {
            j.edt_IdProd->setText(id);
            QTest::keyClick(j.edt_IdProd, Qt::Key_Return);
        }
        j.edt_QtdEmb->setText(QStringLiteral("1"));
        j.edt_Qtde->setText(qtde);
        QTest::keyClick(j.edt_Qtde, Qt::Key_Return);
        j.edt_CustUnit->setText(QStringLiteral("10"));
        QTest::keyClick(j.edt_CustUnit, Qt::Key_Return);
        QTest::keyClick(j.edt_PerIcms, Qt::Key_Return);
        dialogs.answerYes();
        j.Btc5->click();
    }
    // Installments typed in the dialog: (days ahead, value) each, with the count of them.
    void parcelas(TEmissaoSaida &j, const std::vector<std::pair<int, QString>> &lista)
    {
        dialogs.answerModal(
            [&lista, this](QDialog *d)
            {
                auto &p = *static_cast<TfrmParcelamentoR *>(d);
                p.show();
                p.edt_Parcelas->setText(QString::number(lista.size()));
                for (const auto &[dias, valor] : lista)
                {
                    p.edt_Vencimento->setText(relogio::hoje().addDays(dias).toString(QStringLiteral("ddMMyy")));
                    QTest::keyClick(p.edt_Vencimento, Qt::Key_Return);
                    p.edt_Valor->setText(valor);
                    p.Btn_Inclui->click();
                }
                dialogs.answerYes();
                p.Btn_Grava->click();
                return p.result();
            });
        j.Btc4->click();
    }

    // The authority authorises the note the window sends: the answer is scripted once the note is signed, and
    // the DANFE goes to the PDF printer.
    // `aoResponder` runs when the authority's answer is shown.
    void autoriza(TEmissaoSaida &j, std::function<void()> aoResponder = {})
    {
        auto anterior = j.DOVaNFe1.OnStatusChange;
        j.DOVaNFe1.OnStatusChange = [this, &j, anterior]
        {
            if (anterior)
                anterior();
            if (j.DOVaNFe1.Status() != stNFeRecepcao || j.DOVaNFe1.NotasFiscais().Count() == 0)
                return;
            const QString chave = j.DOVaNFe1.NotasFiscais()[0].NumID();
            const QString digest = j.DOVaNFe1.NotasFiscais()[0].NFe().signature.DigestValue;
            sefaz->roteirizar(autorizada(chave, digest));
        };
        j.DOVaNFeDANFEFR1.MostraPreview = false;
        j.DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = pdf();
        dialogs.answerModal(
            [aoResponder](QDialog *)
            {
                if (aoResponder)
                    aoResponder();
                return int(QDialog::Accepted);
            });
    }
    // Sends after "Podemos Gerar e Transmitir a NFe ?".
    void envia(TEmissaoSaida &j)
    {
        // The component reads the CA of the stand-in from its SSL settings, set again by every configuration read.
        auto anterior = j.DOVaNFe1.OnStatusChange;
        j.DOVaNFe1.OnStatusChange = [&j, anterior]
        {
            j.DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
            if (anterior)
                anterior();
        };
        dialogs.answerYes();
        j.Btc_EnviaReceita->click();
    }
    // The note of a processed XML against the NF-e schemas PL_010_V1.30.
    static QString errosEsquema(TEmissaoSaida &j, const QString &xml)
    {
        QString erro;
        const qsizetype inicio = xml.indexOf(QLatin1String("<NFe"));
        const qsizetype fim = xml.indexOf(QLatin1String("</NFe>"));
        if (inicio < 0 || fim < 0)
            return QStringLiteral("sem NFe");
        const QString nota = xml.mid(inicio, fim + 6 - inicio);
        if (!j.DOVaNFe1.SSL().Validar(nota, fixture(QStringLiteral("../schemas/PL_010_V1.30/nfe_v4.00.xsd")), erro))
            return erro.isEmpty() ? QStringLiteral("inválido") : erro;
        return {};
    }
    QString pdf() const { return home() + QStringLiteral("/danfe.pdf"); }

    static testsefaz::RespostaSefaz autorizada(const QString &chave, const QString &digest)
    {
        testsefaz::RespostaSefaz r;
        r.tipo = testsefaz::RespostaSefaz::Corpo;
        r.corpo = QStringLiteral(
                      "<retEnviNFe xmlns=\"%1\" versao=\"4.00\"><tpAmb>2</tpAmb><verAplic>SP_NFE_PL009_V4</verAplic>"
                      "<cStat>104</cStat><xMotivo>Lote processado</xMotivo><cUF>35</cUF><dhRecbto>"
                      "2026-12-14T10:00:00-03:00</dhRecbto><protNFe versao=\"4.00\"><infProt><tpAmb>2</tpAmb>"
                      "<verAplic>SP_NFE_PL009_V4</verAplic><chNFe>%2</chNFe><dhRecbto>2026-12-14T10:00:00-03:00"
                      "</dhRecbto><nProt>%3</nProt><digVal>%4</digVal><cStat>100</cStat><xMotivo>Autorizado o uso "
                      "da NF-e</xMotivo></infProt></protNFe></retEnviNFe>")
                      .arg(Ns, chave, Protocolo, digest);
        return r;
    }

    // "title | text" of the messages and questions, emptied.
    QStringList ditos()
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            if (s.what == ui::ScriptedDialogs::Shown::Message || s.what == ui::ScriptedDialogs::Shown::Question)
                t << s.title + QStringLiteral(" | ") + s.text;
        dialogs.clear();
        return t;
    }
    static std::string str(const QStringList &l) { return l.join(u'\n').toStdString(); }

    std::unique_ptr<testsefaz::SefazStandIn> sefaz;
    QList<QPointer<QWidget>> janelas;

private:
    // The client PFX re-packed under the store's password.
    QString repacota()
    {
        const auto &cert = testsefaz::certificados();
        QFile f(cert.clientePfx);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray dados = f.readAll();
        const unsigned char *p = reinterpret_cast<const unsigned char *>(dados.constData());
        PKCS12 *p12 = d2i_PKCS12(nullptr, &p, dados.size());
        EVP_PKEY *chavePriv = nullptr;
        X509 *x509 = nullptr;
        STACK_OF(X509) *cadeia = nullptr;
        PKCS12_parse(p12, cert.senha.constData(), &chavePriv, &x509, &cadeia);
        PKCS12 *novo = PKCS12_create(SenhaLoja.toLatin1().constData(), nullptr, chavePriv, x509, cadeia, 0, 0, 0, 0, 0);
        unsigned char *saida = nullptr;
        const int n = i2d_PKCS12(novo, &saida);
        const QString nome = home() + QStringLiteral("/loja.pfx");
        QFile o(nome);
        if (o.open(QIODevice::WriteOnly))
            o.write(reinterpret_cast<const char *>(saida), n);
        OPENSSL_free(saida);
        PKCS12_free(novo);
        PKCS12_free(p12);
        EVP_PKEY_free(chavePriv);
        X509_free(x509);
        sk_X509_pop_free(cadeia, X509_free);
        return nome;
    }
};
