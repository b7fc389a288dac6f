#pragma once

#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/GlobaisEmissao.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "support/Logado.h"
#include "support/TestCertificados.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <map>
#include <memory>

// One item row of the grid: a normal-regime sale of 100.00 with ICMS 18 %, FCP 2 %, PIS 1.65 and COFINS 7.60
// and IBS/CBS CST 200.
inline std::map<int, QString> itemPadrao()
{
    std::map<int, QString> c = {
        {0, QStringLiteral("1")},        {1, QStringLiteral("ARROZ TIPO 1")}, {2, QStringLiteral("1")},
        {3, QStringLiteral("1")},        {4, QStringLiteral("1")},            {5, QStringLiteral("100")},
        {6, QStringLiteral("0")},        {7, QStringLiteral("00")},           {8, QStringLiteral("5102")},
        {13, QStringLiteral("100")},     {14, QStringLiteral("18")},          {16, QStringLiteral("18")},
        {18, QStringLiteral("2")},       {19, QStringLiteral("2")},           {20, QStringLiteral("4")},
        {28, QStringLiteral("10063021")}, {30, QStringLiteral("00")},         {31, QStringLiteral("5102")},
        {40, QStringLiteral("100")},     {41, QStringLiteral("01")},          {42, QStringLiteral("100")},
        {43, QStringLiteral("1,65")},    {44, QStringLiteral("1,65")},        {45, QStringLiteral("01")},
        {46, QStringLiteral("100")},     {47, QStringLiteral("7,6")},         {48, QStringLiteral("7,6")},
        {59, QStringLiteral("3")},       {60, QStringLiteral("CX")},          {61, QStringLiteral("UN")},
        {70, QStringLiteral("200")},     {71, QStringLiteral("200001")},      {72, QStringLiteral("0,9")},
        {73, QStringLiteral("60")},      {74, QStringLiteral("0,36")},        {75, QStringLiteral("0")},
        {76, QStringLiteral("0")},       {77, QStringLiteral("0")},           {78, QStringLiteral("0,1")},
        {79, QStringLiteral("60")},      {80, QStringLiteral("0,04")},
    };
    for (int col = 0; col < 82; ++col)
        c.emplace(col, QStringLiteral("0"));
    for (int col : {38, 53, 57, 58})
        c[col].clear();
    return c;
}

// The issuing base window on a fresh database, with the program folder in a temporary folder holding the
// approximate-tax table and the three print templates, store 01 registered with the test certificate and the
// emitter configuration pointing at the shipped schemas.
class BaseNFeTeste : public testsupport::Logado
{
protected:
    // the note is dated, its key carries year and month, its folder the month, its due dates count from today
    const relogio::Fixo fixo{QDateTime(QDate(2026, 12, 31), QTime(10, 0))};

    static QString fixture(const QString &nome)
    {
        return qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/nfe/issuing/") + nome;
    }
    // The store's certificate password as kept scrambled in Lojas.
    inline static const QString SenhaLoja = QStringLiteral("Senha123");
    static QString schemas() { return QStringLiteral(VELQUOR_RESOURCES_DIR "/Schemas"); }

    void SetUp() override
    {
        Logado::SetUp();
        m_home = std::make_unique<QTemporaryDir>();
        qputenv("VELQUOR_HOME", m_home->path().toUtf8());
        QFile::copy(fixture(QStringLiteral("Impostometro-SP.Csv")), home() + QStringLiteral("/Impostometro-SP.Csv"));
        QDir().mkpath(home() + QStringLiteral("/Relatorios"));
        for (const char *modelo : {"DANFeRetrato.fr3", "EVENTOS.fr3", "INUTILIZACAO.fr3"})
            QFile::copy(QStringLiteral(VELQUOR_RESOURCES_DIR "/Relatorios/") + QLatin1String(modelo),
                        home() + QStringLiteral("/Relatorios/") + QLatin1String(modelo));
        const auto &cert = testsefaz::certificados();
        exec(QStringLiteral("UPDATE lojas SET cnpj = '%1', inscricao = '110042490114', razao_soc = 'EMPRESA TESTE LTDA', "
                            "endereco = 'RUA DAS FLORES', numero = '100', complemen = '', bairro = 'CENTRO', "
                            "cidade = 'SAO PAULO', uf = 'SP', cep = '01001000', fone = '1133334444', cod_uf = '35', "
                            "cod_mun = '50308', regime = '3', serie = '', senhacert = '%2', validade = '31/12/2030', "
                            "caminho = '%3' WHERE id_loja = 1")
                 .arg(cert.cnpj, dm.EncryptSTR(SenhaLoja, 0), cert.clientePfx));
        configuracao({});
        janela = std::make_unique<TBaseNFe>(raiz(), meios());
    }
    void TearDown() override
    {
        janela.reset();
        qunsetenv("VELQUOR_HOME");
        m_home.reset();
        Logado::TearDown();
    }

    QString home() const { return m_home->path(); }

    // The configuration row: the defaults below, then the given columns (SQL literals).
    void configuracao(const std::map<QString, QString> &colunas)
    {
        std::map<QString, QString> c = {{QStringLiteral("ssllib"), QStringLiteral("1")},
                                        {QStringLiteral("cryptlib"), QStringLiteral("1")},
                                        {QStringLiteral("httplib"), QStringLiteral("3")},
                                        {QStringLiteral("xmlsignlib"), QStringLiteral("1")},
                                        {QStringLiteral("sssltype"), QStringLiteral("5")},
                                        {QStringLiteral("ambiente"), QStringLiteral("1")},
                                        {QStringLiteral("aguardar"), QStringLiteral("3000")},
                                        {QStringLiteral("tentativas"), QStringLiteral("3")},
                                        {QStringLiteral("intervalo"), QStringLiteral("4000")},
                                        {QStringLiteral("timeout"), QStringLiteral("9000")},
                                        {QStringLiteral("versaodf"), QStringLiteral("3")},
                                        {QStringLiteral("exibeerschema"), QStringLiteral("1")},
                                        {QStringLiteral("salvar"), QStringLiteral("0")},
                                        {QStringLiteral("salva2"), QStringLiteral("0")},
                                        {QStringLiteral("tipodanfe"), QStringLiteral("0")},
                                        {QStringLiteral("pathnfe"), u'\'' + home() + QStringLiteral("/xml'")},
                                        {QStringLiteral("pathschemas"), u'\'' + schemas() + u'\''}};
        for (const auto &[k, v] : colunas)
            c[k] = v;
        QStringList nomes{QStringLiteral("tipreg")}, valores{QStringLiteral("8")};
        for (const auto &[k, v] : c)
        {
            nomes << k;
            valores << v;
        }
        exec(QStringLiteral("DELETE FROM conf_nfe"));
        exec(QStringLiteral("INSERT INTO conf_nfe (%1) VALUES (%2)").arg(nomes.join(u','), valores.join(u',')));
    }

    // A recipient of FornecClientes; the given columns (SQL literals) over a contributor company in SP.
    void destinatario(const std::map<QString, QString> &colunas)
    {
        std::map<QString, QString> c = {
            {QStringLiteral("id_cnpj"), QStringLiteral("'98765432000198'")},
            {QStringLiteral("inscricao"), QStringLiteral("'110042490114'")},
            {QStringLiteral("razaosocial"), QStringLiteral("'CLIENTE EXEMPLO LTDA'")},
            {QStringLiteral("tip_icms"), QStringLiteral("'0'")},
            {QStringLiteral("endereco"), QStringLiteral("'AV PAULISTA'")},
            {QStringLiteral("tipo_id"), QStringLiteral("'0'")},
            {QStringLiteral("crt"), QStringLiteral("2")},
            {QStringLiteral("estado"), QStringLiteral("'SP'")},
            {QStringLiteral("numero"), QStringLiteral("'1000'")},
            {QStringLiteral("bairro"), QStringLiteral("'BELA VISTA'")},
            {QStringLiteral("cidade"), QStringLiteral("'SAO PAULO'")},
            {QStringLiteral("cep"), QStringLiteral("'01310100'")},
            {QStringLiteral("cod_uf"), QStringLiteral("'35'")},
            {QStringLiteral("cod_mun"), QStringLiteral("'50308'")},
            {QStringLiteral("fones"), QStringLiteral("'1130000000'")}};
        for (const auto &[k, v] : colunas)
            c[k] = v;
        QStringList nomes, valores;
        for (const auto &[k, v] : c)
        {
            nomes << k;
            valores << v;
        }
        exec(QStringLiteral("DELETE FROM fornecclientes WHERE id_cnpj = ") + c[QStringLiteral("id_cnpj")]);
        exec(QStringLiteral("INSERT INTO fornecclientes (%1) VALUES (%2)").arg(nomes.join(u','), valores.join(u',')));
    }

    // The recipient look-up as the issuing windows run it: the name when accepted, the refusal's text, or "ERR."
    // when there is no such recipient.
    QString buscaDestinatario(const QString &cnpj)
    {
        QString recusa;
        if (janela->LeDestinatario(cnpj, recusa))
            return janela->PdRazao;
        return recusa.isEmpty() ? QStringLiteral("ERR.") : recusa;
    }

    QStringList textos() const
    {
        QStringList t;
        for (const auto &s : dialogs.shown())
            t << s.title + QStringLiteral(" | ") + s.text;
        return t;
    }

    std::unique_ptr<QTemporaryDir> m_home;
    std::unique_ptr<TBaseNFe> janela;
};
