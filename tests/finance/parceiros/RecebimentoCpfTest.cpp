// A rural producer registered by CPF (its 11 digits) delivers through both goods receipts, each opened by class name
// under the application-modal menu: the note keeps its 26-character key (the CPF zero-padded to 14), while the
// note, its items, the store row's last purchase and the payables keep the registry's key, so the payables enquiry
// names the producer.

#include "JanelaPeloMenu.h"

#include "finance/Registro.h"
#include "finance/consultas/frm_ConsultaContasPagar.h"
#include "platform/db/DbQuery.h"
#include "platform/dfessl/DFeSSL.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "receipt/Registro.h"
#include "receipt/manual/frm_NotaEntrada.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/xml/frm_ImpNFe.h"
#include "receipt/xml/frm_NotaXMLEntra.h"
#include "support/TestFiles.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// The registry's form, 11 digits with no padding. Zero-padded to 14 it becomes 00052998224725, the
// form expected in the supplier field and at the head of both notes' keys.
const QString CpfProdutor = QStringLiteral("52998224725");
const QString NomeProdutor = QStringLiteral("JOSE DA SILVA PRODUTOR RURAL");
// The 44-digit access key holds the padded CPF (00052998224725) after the state and the year and
// month, and note number 000000789 further on. It also names the file that importaXml writes, so
// the fixture's note and this key must agree.
const QString ChaveXml = QStringLiteral("35261200052998224725550010000007891301956160");

// Prepares one producer, two products and one store for both receipts. digitaNota saves a typed
// note by itself, while importaXml stops with the key filled in, so that the test can queue its
// answers before the search runs.
class RecebimentoCpf : public testsupport::JanelaPeloMenu
{
protected:
    void SetUp() override
    {
        JanelaPeloMenu::SetUp();
        // Kept so that TearDown can put the variable back; it is replaced here for the length of
        // one test.
        m_home = qgetenv("VELQUOR_HOME");
        qputenv("VELQUOR_HOME", home.path().toUtf8());
        // importaXml writes its file into this folder, so it has to exist first.
        QDir(home.path()).mkpath(QStringLiteral("XML"));
        // The producer is registered under the bare 11 digits. Product 2001 has a barcode and 2002
        // has none, being tied to the producer by the code CX-2002, so the XML's two items take
        // different ways to their products. The prodext rows start with no value given for cgcu,
        // which the test reads after the receipts.
        exec("UPDATE lojas SET cnpj = '11222333000181' WHERE id_loja = 1;"
             "INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, tipo_id, crt, estado, cd_despesa) VALUES "
             "('52998224725', 'ISENTO', 'JOSE DA SILVA PRODUTOR RURAL', '1', 2, 'SP', '2010');"
             "INSERT INTO categorias (id_categoria, descricao, markup, custoper) VALUES ('01', 'MERCEARIA', 30, 0);"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc, fecp, cred_icms) VALUES "
             "(7, 'TRIBUTADO 18', 18, '00', 0, 0, 1);"
             "INSERT INTO produtos (id_produto, descricao, categoria, perfil_fiscal, ncm, cfop, cst_piscofins, "
             "qtdcaixa) VALUES (2001, 'ARROZ T1 5KG', '01', 7, '10063021', '5102', 0, 1), "
             "(2002, 'FEIJAO CARIOCA 1KG', '01', 7, '07133319', '5102', 0, 1);"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, ativo, venda, custunit) VALUES "
             "('000000200101', 2001, 1, 0, 15.9, 11.5), ('000000200201', 2002, 1, 0, 8, 5);"
             "INSERT INTO ean (ean, id_prod) VALUES ('07891000100103', 2001);"
             "INSERT INTO fornec_codigos (id_prod, cnpj, cod_fornec) VALUES (2002, '52998224725', 'CX-2002');"
             "INSERT INTO cfop (id_cfop, desccfop) VALUES ('5102', 'VENDA') ON CONFLICT DO NOTHING;"
             "INSERT INTO ncm (id_ncm, descncm) VALUES ('10063021', 'ARROZ') ON CONFLICT DO NOTHING");
        // Position 0 is left blank so that store 01 sits at index 1.
        sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3")};
        // The windows are opened by class name, so both modules register theirs before a test
        // calls abre.
        receipt::registraJanelas();
        finance::registraJanelas();
    }
    void TearDown() override
    {
        JanelaPeloMenu::TearDown();
        // A null value means the variable was not set before the test; it is then removed rather
        // than left behind as an empty one.
        if (m_home.isNull())
            qunsetenv("VELQUOR_HOME");
        else
            qputenv("VELQUOR_HOME", m_home);
    }

    // The producer's note 790, typed by hand with the CPF masked: ten bags at 10,00, two installments.
    void digitaNota()
    {
        auto *w = abre<TfrmNotaEntrada>(QStringLiteral("TfrmNotaEntrada"));
        // A failed ASSERT leaves only this helper, not the test that called it, so the test checks
        // the success message afterwards.
        ASSERT_NE(w, nullptr);
        QChar enter(13);
        w->edt_CnpjFab->setText(QStringLiteral("529.982.247-25"));
        // setText does not press a key, so the handler is called with Enter (character 13) to look
        // the producer up.
        w->edt_CnpjFabKeyPress(w->edt_CnpjFab, enter);
        EXPECT_EQ(w->edt_RazaoFab->text(), NomeProdutor);
        // The mask goes and three zeros come in front: 529.982.247-25 has 11 digits and the field
        // ends with 14.
        EXPECT_EQ(w->edt_CnpjFab->text(), QStringLiteral("00052998224725"));
        w->edt_Nota->setText(QStringLiteral("790"));
        w->RotZer(w->edt_Nota);
        w->edt_Serie->setText(QStringLiteral("1"));
        w->edt_SerieKeyPress(w->edt_Serie, enter);
        w->edt_Modelo->setText(QStringLiteral("04"));
        w->edt_Emissao->setText(QStringLiteral("11/12/2026"));
        w->edt_Recebimento->setText(QStringLiteral("12/12/2026"));
        w->edt_TotalNota->setText(QStringLiteral("100,00"));
        w->edt_BaseIcms->setText(QStringLiteral("100,00"));
        w->edt_ValIcms->setText(QStringLiteral("18,00"));
        w->cmb_Pg->setCurrentIndex(1);
        // The answer is queued before the key press below, because the installments window opens
        // and closes inside that call.
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *p = static_cast<TfrmParcelamento *>(d);
                const char *parcelas[][3] = {{"01", "11/01/2027", "50,00"}, {"02", "11/02/2027", "50,00"}};
                // Row 0 of the grid is skipped, so installment i goes to row i + 1. The two of
                // 50,00 add up to the note's 100,00.
                for (int i = 0; i < 2; ++i)
                    for (int c = 0; c < 3; ++c)
                        p->StringGrid->setCells(c, i + 1, QString::fromLatin1(parcelas[i][c]));
                p->cbCondicao->setCurrentIndex(0);
                return 1;
            });
        w->cmb_PgKeyPress(w->cmb_Pg, enter);
        w->ColorButton1Click();
        w->edt_IdProd->setText(QStringLiteral("2001"));
        w->edt_IdProdKeyPress(w->edt_IdProd, enter);
        w->edt_Cfop->setText(QStringLiteral("5102"));
        w->edt_Origem->setText(QStringLiteral("0"));
        w->edt_Cst->setText(QStringLiteral("00"));
        w->edt_QtdEmb->setText(QStringLiteral("1"));
        w->edt_Qtde->setText(QStringLiteral("10"));
        w->edt_QtdeKeyPress(w->edt_Qtde, enter);
        // Ten at 10,00 give 100,00, and 18 per cent of that is the 18,00 of ICMS. The item's
        // figures match the note's totals typed above.
        w->edt_TotItem->setText(QStringLiteral("100,00"));
        w->edt_Ncm->setText(QStringLiteral("10063021"));
        w->edt_Bicms->setText(QStringLiteral("100,00"));
        w->edt_PerIcms->setText(QStringLiteral("18"));
        w->edt_VlIcms->setText(QStringLiteral("18,00"));
        w->edt_VlSt->setText(QStringLiteral("0"));
        w->edt_VlIPI->setText(QStringLiteral("0"));
        dialogs.answerYes(); // "Podemos Incluir ?"
        w->btc_IncItemClick();
        // The three answers are queued in the order in which saving asks for them; another order
        // would give an answer to the wrong dialog.
        dialogs.answerModal([](QDialog *) { return 0; }); // the costs summary
        dialogs.answerYes();                              // "Podemos Gravar a Nota ?"
        dialogs.answerNo();                               // no mirror
        w->ColorButton2Click();
    }

    // The producer's NF-e 789 (emit/CPF; one item by barcode, one by the producer's own code) found by its key.
    TfrmImpNFe *importaXml()
    {
        const QByteArray xml =
            testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") + "/recebimento/nfe-entrada-cpf.xml");
        // The file has to be in place under the key's name before the window searches for it.
        testfiles::writeBytes(home.path() + "/XML/" + ChaveXml + ".xml", xml);
        auto *w = abre<TfrmImpNFe>(QStringLiteral("TfrmImpNFe"));
        // The helper returns a pointer, so it cannot use ASSERT, which needs a void function; the
        // caller asserts on the null instead.
        if (!w)
            return nullptr;
        w->cmb_Loja->setCurrentIndex(0);
        w->cmb_LojaChange();
        w->edtChaveNFe->setText(ChaveXml);
        return w;
    }

    // Texts of the dialogs of whatever kind, questions included, in the order shown since the last
    // clear.
    QStringList textos() const
    {
        QStringList out;
        for (const auto &s : dialogs.shown())
            out << s.text;
        return out;
    }

    QTemporaryDir home;
    // Fixes the clock at 15/12/2026, after the receipt date of 12/12/2026 used for both notes, so
    // the result does not depend on the day the test runs.
    const relogio::Fixo fixo{QDateTime(QDate(2026, 12, 15), QTime(10, 30))};

private:
    QByteArray m_home;
};

// The generated note is one a SEFAZ would take: valid against the layout's schema.
TEST_F(RecebimentoCpf, ANotaDoProdutorValeNoEsquema)
{
    const QString xml = QString::fromUtf8(
        testfiles::readBytes(qEnvironmentVariable("VELQUOR_FIXTURES") + "/recebimento/nfe-entrada-cpf.xml"));
    TDFeSSL validador;
    QString erro;
    EXPECT_TRUE(validador.Validar(xml,
                                  qEnvironmentVariable("VELQUOR_FIXTURES") +
                                      QStringLiteral("/nfe/schemas/PL_010_V1.30/nfe_v4.00.xsd"),
                                  erro))
        << erro.toStdString();
    // The layout takes a CNPJ or a CPF for the issuer, so a valid file alone would not prove that
    // this one is a producer's.
    EXPECT_TRUE(xml.contains(QStringLiteral("<CPF>52998224725</CPF>")));
}

// Both notes are stored under the registry's key and their payables are listed under the producer's name.
TEST_F(RecebimentoCpf, NotasDigitadaEXmlGravamEAsParcelasNomeiamOProdutor)
{
    digitaNota();
    EXPECT_TRUE(textos().contains(QStringLiteral("Gravação bem Sucedida"))) << textos().join(" / ").toStdString();
    EXPECT_FALSE(textos().contains(QStringLiteral("Fornecedor não Cadastrado")));

    // Without this the success message of the typed note would still be listed and would satisfy
    // the check after the import.
    dialogs.clear();
    TfrmImpNFe *imp = importaXml();
    ASSERT_NE(imp, nullptr);
    dialogs.answerYes(); // "Prossegue com a Importação ?"
    dialogs.answerModal(
        [this](QDialog *d)
        {
            // Should some other dialog open here, it is rejected and the test goes on to fail at
            // its checks, instead of using a wrong pointer.
            auto *c = qobject_cast<TfrmNotaXMLEntra *>(d);
            if (!c)
                return int(QDialog::Rejected);
            c->show();
            c->edt_Recebimento->setText(QStringLiteral("12/12/2026"));
            // Queued from inside the open window, just before the click that asks these two
            // questions.
            dialogs.answerYes(); // "Podemos Gravar a Nota ?"
            dialogs.answerNo();  // no mirror
            c->Btc2Click();
            return int(QDialog::Accepted);
        });
    imp->img2Click();
    EXPECT_TRUE(textos().contains(QStringLiteral("Gravação bem Sucedida"))) << textos().join(" / ").toStdString();

    // The key is 14 digits of supplier, 9 of note and 3 of series, 26 in all, while cnpj keeps 11.
    // The imported note is marked X and the typed one M; it comes first because the rows are
    // sorted by key, not by time of entry.
    EXPECT_EQ(scalar("SELECT string_agg(id_nf || '|' || cnpj || '|' || tipo_lanc, ' ' ORDER BY id_nf) FROM nota"),
              "00052998224725000000789001|52998224725|X 00052998224725000000790001|52998224725|M");
    // An item's id begins with its note's 26 characters. Note 789 shows both products found, 2001
    // by barcode and 2002 by the producer's code.
    EXPECT_EQ(scalar("SELECT string_agg(left(id_nfi, 26) || ':' || cnpj || ':' || id_prod, ' ' ORDER BY id_nfi) "
                     "FROM nota_items"),
              "00052998224725000000789001:52998224725:2001 00052998224725000000789001:52998224725:2002 "
              "00052998224725000000790001:52998224725:2001");
    // The imported note leaves one payable of 215 and the typed one its two installments of 50.
    // trim_scale drops the trailing zeros, so the text does not depend on the column's decimals.
    EXPECT_EQ(scalar("SELECT string_agg(cnpj || ':' || nota || ':' || trim_scale(valor), ' ' ORDER BY nota, parcela) "
                     "FROM parcelas WHERE tipo = 'P'"),
              "52998224725:000000789:215 52998224725:000000790:50 52998224725:000000790:50");
    // DISTINCT folds both products into one value; the padded form on either of them would show up
    // as a second one after a comma.
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT cgcu, ',') FROM prodext"), CpfProdutor);

    // the payables enquiry, from the menu, filtered by the producer's number as typed
    dialogs.clear();
    auto *pagar = abre<TfrmConsultaContasPagar>(QStringLiteral("TfrmConsultaContasPagar"));
    ASSERT_NE(pagar, nullptr);
    QChar enter(13);
    pagar->cmbLojas->setCurrentIndex(item(pagar->cmbLojas, QStringLiteral("01")));
    pagar->cmbLojasChange();
    // The period is wide enough for the typed installments, due on 11/01/2027 and 11/02/2027.
    pagar->edtDataIni->setText(QStringLiteral("01/12/2026"));
    pagar->edtDataFim->setText(QStringLiteral("28/02/2027"));
    pagar->edt_CnpjFab->setText(QStringLiteral("529.982.247-25"));
    pagar->edt_CnpjFabKeyPress(pagar->edt_CnpjFab, enter);
    EXPECT_EQ(pagar->edt_RazaoFab->text(), NomeProdutor);
    ASSERT_TRUE(pagar->Btc1Click());
    EXPECT_EQ(dialogs.messages(), QStringList());
    QStringList linhas;
    // Reads from row 1, below the heading, and stops at the first row with no note number in
    // column 3.
    for (int r = 1; r < pagar->StringGrid->RowCount() && !pagar->StringGrid->Cells(3, r).trimmed().isEmpty(); ++r)
        linhas << QStringList{pagar->StringGrid->Cells(1, r), pagar->StringGrid->Cells(2, r),
                              pagar->StringGrid->Cells(3, r), pagar->StringGrid->Cells(7, r)}
                      .join(u'|');
    // The cells are compared untrimmed, so the leading space of each is part of what is expected.
    EXPECT_EQ(linhas, QStringList({" 52998224725| " + NomeProdutor + "| 000000789| 215,00",
                                   " 52998224725| " + NomeProdutor + "| 000000790| 50,00",
                                   " 52998224725| " + NomeProdutor + "| 000000790| 50,00"}));
    // its print finds each payable's note, under the note's 26-character key, for the receipt date
    db::DbQuery q(&dm.FDConnection1);
    // Runs the print's own statement without printing; its first field is the receipt date.
    pagar->pSql.aplica(q);
    q.Open();
    QStringList recebimentos;
    for (; !q.Eof(); q.Next())
        recebimentos << q.Fields(0).AsString();
    // Both notes were received on 12/12/2026, so one date stands for the three payables. The check
    // for empty keeps three blank results from passing as equal.
    const QString recebido = scalar("SELECT min(recebimento) FROM nota");
    EXPECT_FALSE(recebido.isEmpty());
    EXPECT_EQ(recebimentos, QStringList({recebido, recebido, recebido}));
}
} // namespace
