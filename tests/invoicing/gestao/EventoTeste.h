#pragma once

#include "GestaoTeste.h"
#include "nfe/DOVaDFeUtil.h"
#include "platform/sys/Relogio.h"
#include "support/SefazStandIn.h"
#include "support/TestCertificados.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

// The NF-e event windows against the SEFAZ stand-in: the program folder in a temporary folder with the
// approximate-tax table and the print templates, store 01 holding the test certificate (re-packed under a
// password the scrambler keeps), the emitter configuration in homologation, note 01/001/000000123 authorised.
class EventoTeste : public GestaoTeste
{
protected:
    inline static const QString Senha = QStringLiteral("Senha123");
    inline static const QString Protocolo = QStringLiteral("135260000012345");
    inline static const QString Ns = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
    // the store's certificate is valid until 31/12/2030; the events are dated and the voiding takes its year
    const relogio::Fixo fixo{QDateTime(QDate(2026, 12, 31), QTime(10, 0))};

    void SetUp() override
    {
        GestaoTeste::SetUp();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("VELQUOR_HOME", m_home->path().toUtf8());
        QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe/issuing/Impostometro-SP.Csv"),
                    home() + QStringLiteral("/Impostometro-SP.Csv"));
        QDir().mkpath(home() + QStringLiteral("/Relatorios"));
        for (const char *modelo : {"DANFeRetrato.fr3", "EVENTOS.fr3", "INUTILIZACAO.fr3"})
            QFile::copy(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/") + QLatin1String(modelo),
                        home() + QStringLiteral("/Relatorios/") + QLatin1String(modelo));
        sefaz = std::make_unique<testsefaz::SefazStandIn>();
        sefaz->escreverTabela(home() + QStringLiteral("/DOVaNFeServicos.ini"));
        const auto &cert = testsefaz::certificados();
        exec(QStringLiteral("UPDATE lojas SET cnpj = '%1', inscricao = '110042490114', razao_soc = 'EMPRESA TESTE LTDA', "
                            "uf = 'SP', cod_uf = '35', regime = '3', serie = '', senhacert = '%2', "
                            "validade = '31/12/2030', caminho = '%3', serie_atual = '001' WHERE id_loja = 1")
                 .arg(cert.cnpj, dm.EncryptSTR(Senha, 0), repacota(Senha.toLatin1(), QStringLiteral("loja.pfx"))));
        exec(QStringLiteral("UPDATE conf_nfe SET ambiente = 1, sssltype = 5, pathnfe = '%1', pathschemas = '%2'")
                 .arg(pastaXml(), QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas")));
        chave = DOVaDFeUtil::GerarChaveAcesso(35, QDateTime(QDate(2026, 12, 1), QTime(8, 0)), cert.cnpj, 1, 123, 1,
                                              42540505, 55);
        exec(QStringLiteral("INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('98765432000198', 'CLIENTE EXEMPLO LTDA')"));
        exec(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_loja, cnpj_dest, chave, "
                            "prot_aut, status, mensagem, data_ocor) VALUES ('01001000000123', 1, 123, 1, '%1', "
                            "'98765432000198', '%2', '%3', '100', 'Autorizado o uso da NF-e', '261201')")
                 .arg(cert.cnpj, chave, Protocolo));
    }
    void TearDown() override
    {
        sefaz.reset();
        qunsetenv("VELQUOR_HOME");
        m_home.reset();
        GestaoTeste::TearDown();
    }

    QString home() const { return m_home->path(); }
    QString pastaXml() const { return home() + QStringLiteral("/xml/"); }

    // The store's note as issuing stores it: header, one item, two open installments of the recipient.
    void notaGuardada()
    {
        const QString cnpj = testsefaz::certificados().cnpj;
        exec(QStringLiteral("INSERT INTO nota (id_nf, tpnf, loja, cnpj, nota, serie) VALUES ('%1' || '000000123001', '1', '01', "
                            "'%1', '000000123', '001')").arg(cnpj));
        exec(QStringLiteral("INSERT INTO nota_items (id_nfi, tpnf, loja, cnpj, nota, serie) VALUES "
                            "('%1' || '000000123001001', '1', '01', '%1', '000000123', '001')").arg(cnpj));
        exec(QStringLiteral("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor) VALUES "
                            "('R', '98765432000198', '000000123', '001', '1', '270115', 50), "
                            "('R', '98765432000198', '000000123', '001', '2', '270215', 50)"));
    }
    int contaGuardada()
    {
        return scalar(QStringLiteral("SELECT (SELECT count(*) FROM nota) + (SELECT count(*) FROM nota_items) + "
                                     "(SELECT count(*) FROM parcelas)")).toInt();
    }

    static testsefaz::RespostaSefaz corpo(const QString &texto)
    {
        testsefaz::RespostaSefaz r;
        r.tipo = testsefaz::RespostaSefaz::Corpo;
        r.corpo = texto;
        return r;
    }
    // A batch answer with one event result.
    testsefaz::RespostaSefaz retEnvEvento(const QString &tpEvento, int seq, const QString &cStat, const QString &xMotivo)
    {
        const QString evento =
            QStringLiteral("<retEvento versao=\"1.00\"><infEvento><tpAmb>2</tpAmb><verAplic>SP_EVENTOS_PL_100</verAplic>"
                           "<cOrgao>35</cOrgao><cStat>%1</cStat><xMotivo>%2</xMotivo><chNFe>%3</chNFe><tpEvento>%4"
                           "</tpEvento><xEvento>Registrado</xEvento><nSeqEvento>%5</nSeqEvento><dhRegEvento>"
                           "2026-12-14T10:20:30-03:00</dhRegEvento>%6</infEvento></retEvento>")
                .arg(cStat, xMotivo, chave, tpEvento, QString::number(seq),
                     cStat == u"135" ? QStringLiteral("<nProt>135260000099999</nProt>") : QString());
        return corpo(QStringLiteral("<retEnvEvento xmlns=\"%1\" versao=\"1.00\"><idLote>1</idLote><tpAmb>2</tpAmb>"
                                    "<verAplic>SP_EVENTOS_PL_100</verAplic><cOrgao>35</cOrgao><cStat>128</cStat>"
                                    "<xMotivo>Lote de Evento Processado</xMotivo>%2</retEnvEvento>")
                         .arg(Ns, evento));
    }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<testsefaz::SefazStandIn> sefaz;
    QString chave;

    // The client PFX re-packed under `senha` (the bytes OpenSSL gets) as `nome` in the program folder.
    QString repacota(const QByteArray &senha, const QString &nome)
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
        PKCS12 *novo = PKCS12_create(senha.constData(), nullptr, chavePriv, x509, cadeia, 0, 0, 0, 0, 0);
        unsigned char *saida = nullptr;
        const int n = i2d_PKCS12(novo, &saida);
        const QString caminho = home() + u'/' + nome;
        QFile o(caminho);
        if (o.open(QIODevice::WriteOnly))
            o.write(reinterpret_cast<const char *>(saida), n);
        OPENSSL_free(saida);
        PKCS12_free(novo);
        PKCS12_free(p12);
        EVP_PKEY_free(chavePriv);
        X509_free(x509);
        sk_X509_pop_free(cadeia, X509_free);
        return caminho;
    }
};
