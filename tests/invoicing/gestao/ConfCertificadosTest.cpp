// Store certificates: the certificate of the chosen PFX saved on its own store only, the password scrambled and
// never in the change log or the grid.

#include "GestaoTeste.h"
#include "invoicing/gestao/config/frm_ConfCertificados.h"
#include "platform/ui/StringGrid.h"
#include "support/LogRecusado.h"
#include "support/Mostra.h"
#include "support/Snapshots.h"
#include "support/TestCertificados.h"

#include <QLineEdit>
#include <QToolButton>

namespace
{
// Picks a PFX in the certificate window and checks what a save leaves in the store's row, the grid
// and the change log. Store 1 is given the test certificate's CNPJ and store 2 a different one, so
// the row chosen decides whether the save is accepted. The helper escolhe goes as far as the
// picked certificate and leaves the save to each test. Rows are set up before the window is built.
class ConfCertificados : public GestaoTeste
{
protected:
    void SetUp() override
    {
        GestaoTeste::SetUp();
        exec(QStringLiteral("UPDATE lojas SET cnpj = '%1', fantasia = 'LOJA A' WHERE id_loja = 1")
                 .arg(testsefaz::certificados().cnpj));
        exec(QStringLiteral("INSERT INTO lojas (id_loja, cnpj, fantasia, senhacert) VALUES (2, '99888777000100', 'LOJA B', '')"));
        janela = std::make_unique<TfrmConfCertificados>(raiz(), meios());
        testsupport::mostra(*janela);
    }
    void TearDown() override
    {
        // The window was built on raiz() and meios(), so it goes before the base fixture is torn
        // down.
        janela.reset();
        GestaoTeste::TearDown();
    }
    // Row r chosen, "Alterar", the typed password and PFX, the picker accepted.
    void escolhe(int r)
    {
        janela->Transfere(r);
        janela->btnEditarClick();
        janela->edtSenha->setText(QString::fromLatin1(testsefaz::certificados().senha));
        // The file answer must be waiting before the click that asks for it; the accepted picker
        // below is queued ahead of btn1Click for the same reason.
        dialogs.answerFile(testsefaz::certificados().clientePfx);
        janela->btnCaminhoCertClick();
        dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
        janela->btn1Click();
    }
    std::unique_ptr<TfrmConfCertificados> janela;
};

TEST_F(ConfCertificados, CertificateOfStoreAOnStoreBIsRefused)
{
    // A header and two stores, so row r is store r, and escolhe(2) picks store B.
    ASSERT_EQ(janela->StringGrid1->RowCount(), 3);
    escolhe(2);
    // The pick itself succeeds and shows the certificate's CNPJ; the comparison with the store's
    // comes only at the save.
    EXPECT_EQ(janela->edtCnpjCert->text(), testsefaz::certificados().cnpj);
    janela->btnSalvarClick();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("CNPJ do Certificado | Cnpj do Certificado Difere do Cnpj da Loja")}));
    // concat turns NULL into empty text, so this holds whether the untouched columns are NULL or
    // blank.
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat(serie, caminho) FROM lojas WHERE id_loja = 2")), QString());
}

TEST_F(ConfCertificados, SavedOnItsStoreWithoutThePasswordInTheLog)
{
    const auto &cert = testsefaz::certificados();
    escolhe(1);
    // Without a serial number the save would be refused, and the checks below would fail for the
    // wrong reason.
    ASSERT_FALSE(janela->edtNumSerie->text().isEmpty());
    // the certificate's own password, with signs the plain scrambled form cannot hold, is kept whole
    testsupport::fotografa(janela.get(), QStringLiteral("conf_certificados"));
    janela->btnSalvarClick();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Gravação Arquivo Certificados | Configurações Gravadas c/Sucesso")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT caminho FROM lojas WHERE id_loja = 1")), cert.clientePfx);
    // Compared through SenhaLida, because the column holds the scrambled form.
    EXPECT_EQ(dm.SenhaLida(scalar(QStringLiteral("SELECT senhacert FROM lojas WHERE id_loja = 1"))),
              QString::fromLatin1(cert.senha));
    janela->Transfere(1);
    EXPECT_EQ(janela->edtSenha->text(), QString::fromLatin1(cert.senha));
    // a row stored in the older form reads as it did
    exec(QStringLiteral("UPDATE lojas SET senhacert = '%1' WHERE id_loja = 2").arg(dm.EncryptSTR(QStringLiteral("Senha123"), 0)));
    janela->Transfere(2);
    EXPECT_EQ(janela->edtSenha->text(), QStringLiteral("Senha123"));
    // Column 4 of row 1, store A: the grid masks the password even after a save.
    EXPECT_EQ(janela->StringGrid1->Cells(4, 1), QStringLiteral("******"));
    const QString log = scalar(QStringLiteral("SELECT string_agg(campo || ':' || de_para, ';' ORDER BY id_log) FROM "
                                              "log_alteracoes WHERE tabela = 'Lojas'"));
    // For the password the log says only that it changed, while the path is logged with its old
    // and new values. The old path was empty, hence the two spaces after "De:" below.
    EXPECT_TRUE(log.contains(QStringLiteral("senhacert:Alterada"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("caminho:De:  p/ ") + cert.clientePfx)) << log.toStdString();
    EXPECT_FALSE(log.contains(QString::fromLatin1(cert.senha))) << log.toStdString();
    // The scrambled form must stay out of the log too, and this search covers the rows of every
    // table.
    const QString cifrada = scalar(QStringLiteral("SELECT senhacert FROM lojas WHERE id_loja = 1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM log_alteracoes WHERE de_para LIKE '%") + cifrada +
                     QStringLiteral("%'")),
              QStringLiteral("0"));
}

// A change-log row the database refuses takes the certificate back with it: the save says it failed.
using ConfCertificadosLog = testsupport::ComLogRecusado<ConfCertificados>;

TEST_F(ConfCertificadosLog, ARefusedChangeLogKeepsTheStoreAsItWas)
{
    // Four columns joined into one text, so a single comparison before and after shows a change in
    // any of them.
    const QString loja = QStringLiteral("SELECT concat_ws('|', serie, caminho, senhacert, validade) FROM lojas "
                                        "WHERE id_loja = 1");
    const QString antes = scalar(loja);
    // Refusal starts after the row is read and before the save, so the store update is attempted
    // and has to be undone with the log row.
    recusaLog();
    escolhe(1);
    ASSERT_FALSE(janela->edtNumSerie->text().isEmpty());
    confere({{"alteração", [&] { janela->btnSalvarClick(); },
              QStringLiteral("Problemas na Gravação da Tabela de Certificados/Loja")}},
            QStringLiteral("Gravação Arquivo Configurações"));
    EXPECT_EQ(scalar(loja), antes);
}

TEST_F(ConfCertificados, SaveWithoutPickingIsRefused)
{
    // Store A would match the certificate's CNPJ, so only the missing pick can stop this save.
    janela->Transfere(1);
    janela->btnEditarClick();
    janela->btnSalvarClick();
    // One save gives all three messages in this order: the missing password and path are only
    // advised against and do not stop the checks, while the missing serial number is what refuses.
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Senha Certificado | Não é obrigatório Informar a Senha, porém, aconselhável"),
                                     QStringLiteral("Caminho do Certificado | Não é obrigatório Informar o Caminho do "
                                                    "Certificado, porém, aconselhável"),
                                     QStringLiteral("Número de Série do Certificado | A Seleção do Certificado é obritatória")}));
}
} // namespace
