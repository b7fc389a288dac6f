// A database step of the NF-e management windows that fails: the messages the user gets, in order, and the error
// log's line, each window as it always told it.

#include "support/FalhasBanco.h"

#include "GestaoTeste.h"
#include "invoicing/gestao/config/frm_ConfCertificados.h"
#include "invoicing/gestao/config/frm_ConfEmissor.h"
#include "invoicing/gestao/eventos/frm_NFeCancelamento.h"
#include "invoicing/gestao/notas/frm_DadosCliente.h"
#include "invoicing/gestao/parametros/frm_ParamNFCeFuso.h"
#include "invoicing/gestao/series/frm_FixaNFe.h"
#include "support/Mostra.h"

#include <QComboBox>

#include <QLineEdit>
#include <QListWidget>
#include <functional>

namespace
{
class FalhasBanco : public GestaoTeste
{
protected:
    QString erros()
    {
        return scalar(QStringLiteral("SELECT string_agg(chamada || ' / ' || erro, ';' ORDER BY id_erro) FROM erros"));
    }
};

struct Caso
{
    const char *nome;
    const char *tabela; // renamed away for the step, then back
    std::function<void()> passo;
    QStringList textos;
    QString erro;
};

TEST_F(FalhasBanco, CadaJanelaDizOQueSempreDisse)
{
    const Caso casos[] = {
        {"numeração da série",
         "nfe_lojas",
         [this]
         {
             TfrmFixaNFe w(raiz(), meios());
             testsupport::mostra(w);
             w.lstLoja->setCurrentRow(0);
             w.edtSerie->setText(QStringLiteral("1"));
             w.edtNota->setText(QStringLiteral("123"));
             w.Btc1Click();
         },
         {QStringLiteral("ERP Velquor | Sem Conexão com Banco de Dados"),
          QStringLiteral(
              "Acesso a Tabela NFe_Lojas | Não foi possível Acessar a Tabela de NFe, pode ser conexão. Tente "
              "novamente, por favor")},
         QStringLiteral("Erro de Leitura 2 Numeração / relation \"public.nfe_lojas\" does not exist")},
        {"parâmetros NFC-e",
         "param_nfce",
         [this]
         {
             TfrmParamNFCeFuso w(raiz(), meios());
             w.Transfere();
         },
         {QStringLiteral("Acesso ao Banco de Dados | Erro de Conexão c/ Servidor/Internet")},
         QStringLiteral("Erro Select frm_ParamNFCeFuso, Param_NFCe / relation \"public.param_nfce\" does not exist")},
        // the log names the statement, not the database's text
        {"configuração dos certificados",
         "conf_nfe",
         [this]
         {
             TfrmConfCertificados w(raiz(), meios());
             testsupport::mostra(w);
         },
         {QStringLiteral("Erro Lendo Tabela | Erro Conexão c/ Banco, Cheque Internet, tente Novamente")},
         QStringLiteral("Open Query / Conexão com Banco, SELECT ConfEmissor")},
        // the emitter's settings: the database's text logged, the connection kept
        {"configuração do emissor",
         "conf_nfe",
         [this]
         {
             TfrmConfEmissor w(raiz(), meios());
             testsupport::mostra(w);
             EXPECT_TRUE(dm.FDConnection1.connected());
         },
         {QStringLiteral("Erro Lendo Tabela | Erro Conexão c/ Banco, Cheque Internet, tente Novamente")},
         QStringLiteral("Open Query / relation \"public.conf_nfe\" does not exist")},
        // the event windows' note: the lost connection, then the note not found; nothing logged
        {"nota do evento",
         "nfe_lojas",
         [this]
         {
             TfrmNFeCancelamento w(raiz(), meios());
             w.edt_Nota->setText(QStringLiteral("000000123"));
             w.edt_Serie->setText(QStringLiteral("001"));
             EXPECT_FALSE(w.AchaNota());
         },
         {QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados"),
          QStringLiteral("Acesso ao Banco de NFe Emitidas | Não Achei a Nota na Loja em nosso Banco de Dados")},
         QString()},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        const QString tabela = QString::fromLatin1(c.tabela);
        exec(QStringLiteral("DELETE FROM erros; ALTER TABLE %1 RENAME TO %1_fora").arg(tabela));
        dialogs.clear();
        c.passo();
        exec(QStringLiteral("ALTER TABLE %1_fora RENAME TO %1").arg(tabela));
        EXPECT_EQ(textos(), c.textos);
        EXPECT_EQ(erros(), c.erro);
    }
}

// The server out of reach when a window opens the connection: the module's notice, then what the window says of
// the step it could not run; nothing reaches the error log.
TEST_F(FalhasBanco, OServidorForaDeAlcance)
{
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    entra(QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"), {QStringLiteral("01")});
    TfrmConfEmissor emissor(raiz(), meios());
    testsupport::mostra(emissor);
    TfrmDadosCliente cliente(raiz(), meios());
    testsupport::mostra(cliente);
    cliente.cbLoja->setCurrentIndex(item(cliente.cbLoja, QStringLiteral("01")));
    const struct
    {
        const char *nome;
        std::function<void()> passo;
        QStringList textos;
    } casos[] = {
        {"configuração do emissor aberta", [&] { testsupport::mostra(emissor); }, {parametros}},
        {"configuração do emissor gravada",
         [&] { emissor.Btc2Click(); },
         {parametros,
          QStringLiteral("Gravação Arquivo Configurações | Problemas na Gravação da Tabela de Configurações")}},
        // the read runs on the closed connection; its log line cannot be written either
        {"dados do cliente",
         [&] { cliente.cbLojaChange(); },
         {parametros, QStringLiteral("Velquor | Erro de Conexão c/ Servidor/Internet"), parametros}},
    };
    const db::ConnectionParams certo = dm.FDConnection1.params();
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        exec(QStringLiteral("DELETE FROM erros"));
        testsupport::semServidor(dm.FDConnection1);
        dialogs.clear();
        c.passo();
        dm.FDConnection1.setParams(certo);
        EXPECT_EQ(textos(), c.textos);
        EXPECT_EQ(erros(), QString());
    }
}
} // namespace
