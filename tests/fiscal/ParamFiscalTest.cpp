#include "core/VarGlobais.h"
#include "fiscal/parametros/frm_ParamFiscal.h"
#include "support/Logado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
class ParamFiscal : public testsupport::Logado
{
protected:
    void TearDown() override
    {
        configuracao().revisaoFiscal.clear();
        Logado::TearDown();
    }
    QPointer<TParam_Fiscal> abre()
    {
        QPointer<TParam_Fiscal> w = new TParam_Fiscal(raiz(), meios());
        w->show();
        return w;
    }
    QString linhas()
    {
        return scalar("SELECT string_agg(concat_ws('|', id, id_integrador, id_url, id_cliente, id_token, "
                      "id_reservado1, id_reservado2, id_reservado3), ';' ORDER BY id) FROM integracaofiscal");
    }
};

TEST_F(ParamFiscal, IntegracaoEmUsoLidaDaPrimeiraLinha)
{
    struct Caso
    {
        const char *ajuste;
        const char *emUso;
    };
    const Caso casos[] = {
        {"", ""},                                                    // id_reservado3 null
        {"UPDATE integracaofiscal SET id_reservado3 = 7 WHERE id = 1", ""}, // names no row
        {"UPDATE integracaofiscal SET id_reservado3 = 2 WHERE id = 1", "Fiscal Mais"},
        {"UPDATE integracaofiscal SET id_reservado3 = 2 WHERE id = 2", ""}, // only the first row counts
        // the first row is the lowest id, whatever order the table returns its rows in
        {"UPDATE integracaofiscal SET id_reservado3 = NULL; INSERT INTO integracaofiscal (id, id_integrador, "
         "id_reservado3) VALUES (0, 'Outra', 1)",
         "FGF"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.ajuste);
        exec(c.ajuste[0] ? QString::fromUtf8(c.ajuste) : QStringLiteral("SELECT 1"));
        configuracao().revisaoFiscal = QStringLiteral("velho");
        auto w = abre();
        EXPECT_EQ(w->edtIntegracaoAtual->text(), QString::fromUtf8(c.emUso));
        EXPECT_EQ(configuracao().revisaoFiscal, QString::fromUtf8(c.emUso));
        EXPECT_EQ(dialogs.messages(), QStringList());
        w->btnDesfaz->click();
        exec("DELETE FROM integracaofiscal WHERE id = 0; UPDATE integracaofiscal SET id_reservado3 = NULL");
    }
}

TEST_F(ParamFiscal, GravaOutraLinhaETornaEmUso)
{
    auto w = abre();
    QStringList itens;
    for (int i = 0; i < w->cb_integracao->count(); ++i)
        itens << w->cb_integracao->itemText(i);
    EXPECT_EQ(itens, (QStringList{QStringLiteral("FGF"), QStringLiteral("Fiscal Mais")}));
    EXPECT_FALSE(w->edtURL->isEnabled());
    w->cb_integracao->setCurrentIndex(1);
    w->cb_integracaoChange();
    EXPECT_EQ(w->edtIntegracao->text(), QStringLiteral("Fiscal Mais"));
    w->btnEditar->click();
    EXPECT_TRUE(w->edtURL->isEnabled());
    EXPECT_FALSE(w->cb_integracao->isEnabled());
    w->edtURL->setText(QStringLiteral("https://fm.exemplo/api "));
    w->edtIdCliente->setText(QStringLiteral("c1"));
    w->edtToken->setText(QStringLiteral("tk"));
    w->edtRetornoZip->setText(QStringLiteral("11222333000181"));
    w->edtAtualizaVersao->setText(QStringLiteral("cnpj"));
    w->btnSalvar->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Atualizado")});
    EXPECT_EQ(linhas(), QStringLiteral("1|FGF|||||cnpj|2;2|Fiscal Mais|https://fm.exemplo/api |c1|tk|11222333000181|cnpj|2"));
    EXPECT_EQ(configuracao().revisaoFiscal, QStringLiteral("Fiscal Mais")); // in use at once
    EXPECT_FALSE(w->isVisible());
}

TEST_F(ParamFiscal, GravaAPrimeiraLinha)
{
    auto w = abre();
    w->btnEditar->click();
    w->edtURL->setText(QStringLiteral("https://fgf.exemplo/ws"));
    w->btnSalvar->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Atualizado")});
    EXPECT_EQ(linhas(), QStringLiteral("1|FGF|https://fgf.exemplo/ws|||||1;2|Fiscal Mais|||||"));
}

TEST_F(ParamFiscal, FalhaNaSegundaGravacaoNaoGuardaNada)
{
    auto w = abre();
    w->cb_integracao->setCurrentIndex(1);
    w->cb_integracaoChange();
    w->btnEditar->click();
    w->edtURL->setText(QStringLiteral("https://novo"));
    // the first row is gone meanwhile: neither row changes
    exec("DELETE FROM integracaofiscal WHERE id = 1");
    w->btnSalvar->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Registro não encontrado no Banco de Dados.")});
    EXPECT_EQ(linhas(), QStringLiteral("2|Fiscal Mais|||||"));
    EXPECT_EQ(configuracao().revisaoFiscal, QString());

    // a database refusal names the statement that failed
    exec("INSERT INTO integracaofiscal (id, id_integrador) VALUES (1, 'FGF')");
    auto w2 = abre();
    w2->btnEditar->click();
    w2->edtIdCliente->setText(QString(60, u'x')); // longer than the column
    w2->btnSalvar->click();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().at(1).startsWith(QStringLiteral("Erro de Gravação "))) << dialogs.messages().at(1).toStdString();
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), QStringLiteral("ExecSql Gravação Int.Fiscal "));
}
// The row saved, then the one in use refused: the second statement's own text and log place, neither row changed.
TEST_F(ParamFiscal, RecusaDaLinhaEmUsoDizOSegundoPasso)
{
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'em uso recusado'; "
         "END $$; CREATE TRIGGER recusa BEFORE UPDATE ON integracaofiscal FOR EACH ROW WHEN (OLD.id = 1) "
         "EXECUTE FUNCTION recusa()");
    const QString antes = linhas();
    auto w = abre();
    const QString emUso = configuracao().revisaoFiscal;
    w->cb_integracao->setCurrentIndex(1);
    w->cb_integracaoChange();
    w->btnEditar->click();
    w->edtURL->setText(QStringLiteral("https://novo"));
    w->btnSalvar->click();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Erro de Gravação 2 em uso recusado")});
    EXPECT_EQ(linhas(), antes);
    EXPECT_EQ(configuracao().revisaoFiscal, emUso);
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), QStringLiteral("ExecSql Gravação Int.Fiscal2 "));
}
} // namespace
