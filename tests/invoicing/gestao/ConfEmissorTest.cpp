// The emitter configuration: the default row of an empty table, the save of every column and the floors the
// NF-e actions apply to what was stored as typed.

#include "GestaoTeste.h"
#include "invoicing/gestao/config/frm_ConfEmissor.h"
#include "invoicing/issuing/Base_NFe.h"
#include "platform/sys/ProgramDir.h"
#include "support/Mostra.h"
#include "support/Snapshots.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QFile>
#include <QTemporaryDir>

namespace
{
class ConfEmissor : public GestaoTeste
{
protected:
    QString linha()
    {
        return scalar(QStringLiteral(
            "SELECT concat_ws('|', ssllib, cryptlib, httplib, caminho, senha, numserie, atualizarxml, exibeerschema, "
            "formatoalerta, formaemissao, modelodf, versaodf, retiraacento, salvar, pathsalvar, pathschemas, ambiente, "
            "visualizar, salvarsoap, ajustaraut, aguardar, tentativas, intervalo, timeout, sssltype, host, porta, user1, "
            "pass, salva2, pastamensal, emisspathnfe, salvapathevento, separarporcnpj, pathnfe, ssl, tipodanfe, "
            "logomarca, xmlsignlib, tipreg) FROM conf_nfe"));
    }
};

TEST_F(ConfEmissor, EmptyTableGetsTheDefaultRowShown)
{
    exec(QStringLiteral("DELETE FROM conf_nfe"));
    TfrmConfEmissor w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(linha(), QStringLiteral("1|1|3| | | |1|1|TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.|0|0|3|1|0| | |0|0|0|0|"
                                      "200|4|200|5000|0| | | | |1|1|1|1|0| |0|0| |4|8"));
    EXPECT_EQ(w.cbSSLLib->currentText(), QStringLiteral("libOpenSSL"));
    EXPECT_EQ(w.cbCryptLib->currentText(), QStringLiteral("cryOpenSSL"));
    EXPECT_EQ(w.cbHttpLib->currentText(), QStringLiteral("httpOpenSSL"));
    EXPECT_EQ(w.cbXmlSignLib->currentText(), QStringLiteral("xsLibXml2"));
    EXPECT_EQ(w.cbSSLLib->count(), 6);
    EXPECT_EQ(w.cbSSLType->itemText(7), QStringLiteral("LT_SSHv2"));
    EXPECT_EQ(w.rgTipoAmb->checkedId(), 0);
    EXPECT_EQ(w.rgTipoDanfe->checkedId(), 0);
    EXPECT_EQ(w.edtAguardar->text(), QStringLiteral("200"));
    EXPECT_EQ(w.edtTentativas->text(), QStringLiteral("4"));
    EXPECT_EQ(w.edtIntervalo->text(), QStringLiteral("200"));
    EXPECT_EQ(w.seTimeOut->value(), 5000);
    EXPECT_TRUE(w.ckPastaMensal->isChecked());
    EXPECT_FALSE(w.ckAdicionaLiteral->isEnabled());
    // left empty, the schemas shipped beside the program serve: the field says which
    EXPECT_EQ(w.edtPathSchemas->text(), QString());
    EXPECT_EQ(w.edtPathSchemas->placeholderText(), programdir::path() + QStringLiteral("Schemas"));
    EXPECT_EQ(w.edtPathSchemas->toolTip(), w.edtPathSchemas->placeholderText());
    // the frame fits a 1366x768 desktop beside its panel
    EXPECT_LE(w.width(), 1358);
    EXPECT_LE(w.height(), 690);
    testsupport::fotografa(&w, QStringLiteral("conf_emissor"));
}

// What was typed is stored as typed (digits only, none as 0); the fixed columns are rewritten; the NF-e actions
// apply their floors when they read the row.
TEST_F(ConfEmissor, SaveStoresAsTypedAndActionsApplyTheFloors)
{
    exec(QStringLiteral("UPDATE conf_nfe SET caminho = 'x', senha = 'y', numserie = 'z', formatoalerta = 'outro', "
                        "retiraacento = 0, ajustaraut = 1, ssl = 1"));
    QTemporaryDir pasta;
    TfrmConfEmissor w(raiz(), meios());
    testsupport::mostra(w);
    w.edtAguardar->setText(QStringLiteral("500"));
    w.edtTentativas->setText(QStringLiteral("abc"));
    w.edtIntervalo->clear();
    w.seTimeOut->setValue(3000);
    w.rgTipoAmb->button(1)->setChecked(true);
    // a proxy password with characters outside the scrambler's table is kept whole
    const QString senhaProxy = QStringLiteral("p\u00e7\u00e3o! x");
    w.edtProxySenha->setText(senhaProxy);
    w.edtPathSchemas->setText(QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas"));
    dialogs.answerFile(pasta.path());
    w.PathClick(w.edtPathNFe);
    EXPECT_EQ(w.edtPathNFe->text(), pasta.path() + u'/');
    EXPECT_EQ(w.edtPathEvento->text(), pasta.path() + u'/');
    w.Btc2Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Gravação Arquivo Configurações | Configurações Gravadas c/Sucesso")}));
    EXPECT_EQ(
        scalar(QStringLiteral("SELECT concat_ws('|', caminho, senha, numserie, formatoalerta, retiraacento, "
                              "ajustaraut, ssl, aguardar, tentativas, intervalo, timeout, ambiente, pass, pathnfe) "
                              "FROM conf_nfe")),
        QStringLiteral(" | | |TAG:%TAGNIVEL% ID:%ID%/%TAG%(%DESCRICAO%) - %MSG%.|1|0|0|500|0|0|3000|1|") +
            dm.SenhaGuardada(senhaProxy) + u'|' + pasta.path() + u'/');
    // the proxy password is never stored as typed, and reads back as typed
    EXPECT_NE(scalar(QStringLiteral("SELECT pass FROM conf_nfe")), senhaProxy);
    TfrmConfEmissor outra(raiz(), meios());
    testsupport::mostra(outra);
    EXPECT_EQ(outra.edtProxySenha->text(), senhaProxy);

    // The floors: 2000 ms wait, 5 attempts, 3000 ms interval, 5000 ms time-out.
    exec(QStringLiteral("UPDATE lojas SET uf = 'SP' WHERE id_loja = 1"));
    TBaseNFe base(raiz(), meios());
    ASSERT_TRUE(base.BuscaCertificados(QStringLiteral("01")));
    dialogs.clear();
    base.LeConfiguracoes(base.DOVaNFe1);
    const TWebServicesConf &ws = base.DOVaNFe1.Configuracoes().WebServices();
    EXPECT_EQ(ws.AguardarConsultaRet, 2000u);
    EXPECT_EQ(ws.Tentativas(), 5);
    EXPECT_EQ(ws.IntervaloTentativas(), 3000u);
    EXPECT_EQ(ws.TimeOut(), 5000);
    EXPECT_EQ(ws.Ambiente, taHomologacao);
    EXPECT_EQ(ws.ProxyPass(), senhaProxy.toUtf8());
}
// A proxy password an older version kept in clear: the database update scrambles it once, and the window and the
// NF-e actions read it as typed. A clear value the scrambled form cannot hold stays as it is and still reads right.
TEST_F(ConfEmissor, TheUpdateScramblesAClearProxyPasswordOnce)
{
    QFile f(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../db/update/141_4_a_proxy_senha.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString update = QString::fromUtf8(f.readAll());
    QTemporaryDir pasta;
    exec(QStringLiteral("UPDATE lojas SET uf = 'SP' WHERE id_loja = 1; UPDATE conf_nfe SET pathschemas = '") +
         QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas") + QStringLiteral("', pathnfe = '") + pasta.path() +
         QStringLiteral("/'"));
    const struct
    {
        QString guardada, lida;
    } casos[] = {{QStringLiteral("Proxy-2024@x"), QStringLiteral("Proxy-2024@x")},
                 {QStringLiteral("senha!forte"), QStringLiteral("senha!forte")},
                 {QStringLiteral(" "), QString()}};
    for (const auto &c : casos)
    {
        // as an older database holds it: in clear, the column without its mark
        exec(QStringLiteral("COMMENT ON COLUMN conf_nfe.pass IS NULL; UPDATE conf_nfe SET pass = '") + c.guardada +
             u'\'');
        exec(update);
        const QString convertida = scalar(QStringLiteral("SELECT pass FROM conf_nfe"));
        exec(update);
        EXPECT_EQ(scalar(QStringLiteral("SELECT pass FROM conf_nfe")), convertida) << c.lida.toStdString();
        // scrambled when the scrambled form can hold it, else left as stored
        EXPECT_EQ(convertida, c.guardada == u"Proxy-2024@x" ? dm.EncryptSTR(c.lida, 0) : c.guardada);

        TfrmConfEmissor w(raiz(), meios());
        testsupport::mostra(w);
        EXPECT_EQ(w.edtProxySenha->text(), c.lida);
        TBaseNFe base(raiz(), meios());
        ASSERT_TRUE(base.BuscaCertificados(QStringLiteral("01")));
        base.LeConfiguracoes(base.DOVaNFe1);
        EXPECT_EQ(base.DOVaNFe1.Configuracoes().WebServices().ProxyPass(), c.lida.toUtf8());
        dialogs.clear(); // the store's tax-table notices
    }
}
} // namespace
