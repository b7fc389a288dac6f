// The central connection out of reach when a step starts: the module's notice, then the window's own words, nothing
// logged (the log needs the connection).

#include "Pagamentos.h"
#include "finance/pagamentos/frm_AutorizaPagto.h"
#include "support/FalhasBanco.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace
{
const QString Parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
const QString SemConexao = QStringLiteral("Conexão com Banco | Sem Conexão com Banco de Dados");

class SemServidor : public testsupport::ComFalhas<testsupport::Pagamentos>
{
protected:
    // the next opening of the central connection fails; the test's own connection still reads the log
    void derruba()
    {
        m_certo = dm.FDConnection1.params();
        testsupport::semServidor(dm.FDConnection1);
        exec("DELETE FROM erros");
        dialogs.clear();
    }
    void levanta() { dm.FDConnection1.setParams(m_certo); }

private:
    db::ConnectionParams m_certo;
};

TEST_F(SemServidor, AutorizacaoDePagamentos)
{
    titulo(Forn1, "000000010", "001", 1, "261210", "100.50");
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        auto w = std::make_unique<TfrmAutorizaPagto>(raiz(), meios());
        testsupport::mostra(*w);
        w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("01")));
        w->cmbLojasChange();
        w->edtDataIni->setText(QStringLiteral("011226"));
        w->edtDataFim->setText(QStringLiteral("311226"));

        derruba();
        EXPECT_FALSE(w->Btc1Click());
        EXPECT_EQ(textos(), QStringList({Parametros, SemConexao,
                                         QStringLiteral("Seleção de Títulos p/ Pagto | Não Encontrei nenhum Título na "
                                                        "Busca")}));
        EXPECT_EQ(erros(), QString());

        levanta();
        ASSERT_TRUE(w->Btc1Click());
        w->marca(1);
        derruba();
        dialogs.answerYes();
        w->Btc2Click();
        const QStringList t = textos();
        ASSERT_EQ(t.size(), 4);
        EXPECT_EQ(t[0], "Confirmação | Podemos Autorizar o Pagamento dos Títulos Selecionados ?");
        EXPECT_EQ(t.mid(1, 2), QStringList({Parametros, SemConexao}));
        // then the server's own reason, as the connection attempt gave it
        EXPECT_TRUE(t[3].startsWith("Autoriza Pagamentos | connection to server")) << t[3].toStdString();
        EXPECT_EQ(erros(), QString());
        EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE doc LIKE 'AU%'"), "0");
        levanta();
    }
}
} // namespace
