// The series and number fix: the seed row and the series written together, a later number refused, a colliding
// seed leaving the store's series as it was.

#include "GestaoTeste.h"
#include "invoicing/gestao/series/frm_FixaNFe.h"
#include "platform/sys/Relogio.h"
#include "support/Mostra.h"

#include <QLineEdit>
#include <QListWidget>

namespace
{
class FixaNFe : public GestaoTeste
{
protected:
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void SetUp() override
    {
        GestaoTeste::SetUp();
        exec(QStringLiteral("UPDATE lojas SET cnpj = '12345678000195', serie_atual = '002' WHERE id_loja = 1"));
        testsupport::mostra(janela);
    }
    void digita(const QString &serie, const QString &nota)
    {
        janela.lstLoja->setCurrentRow(0);
        janela.edtSerie->setText(serie);
        janela.edtNota->setText(nota);
    }
    TfrmFixaNFe janela{raiz(), meios()};
};

TEST_F(FixaNFe, SeriesAndSeedRowAreWritten)
{
    ASSERT_EQ(janela.lstLoja->count(), 1);
    EXPECT_EQ(janela.lstLoja->item(0)->text(), QStringLiteral("01-LOJA 01"));
    digita(QStringLiteral("1"), QStringLiteral("123"));
    dialogs.answerYes();
    janela.Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Confirmação | Deseja Atualizar o Emissor da Loja com Esses Dados ?"),
                                     QStringLiteral("ERP Velquor | Dados Atualizados")}));
    EXPECT_EQ(janela.edtSerie->text(), QStringLiteral("001"));
    EXPECT_EQ(janela.edtNota->text(), QStringLiteral("000000123"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT serie_atual FROM lojas WHERE id_loja = 1")), QStringLiteral("001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT concat_ws('|', id_nfe, id_loja, num_nfe, cnpj_loja, cnpj_dest, mensagem, "
                                    "serie_nfe, prot_aut, status, data_ocor) FROM nfe_lojas")),
              QStringLiteral("01001000000123|1|123|12345678000195| |Gravação Inicial, Parametrização|1| | |261231"));
}

TEST_F(FixaNFe, BadInputIsRefusedWithItsText)
{
    struct Caso
    {
        bool loja;
        QString serie, nota, texto;
    };
    const Caso casos[] = {{false, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Informe a Loja")},
                          {true, QString(), QStringLiteral("1"), QStringLiteral("Informe o Número de Série")},
                          {true, QStringLiteral("000"), QStringLiteral("1"), QStringLiteral("Informe o Número de Série")},
                          {true, QStringLiteral("1"), QString(), QStringLiteral("Informe o Número da Nota")}};
    for (const Caso &c : casos)
    {
        dialogs.clear();
        janela.lstLoja->setCurrentRow(c.loja ? 0 : -1);
        janela.edtSerie->setText(c.serie);
        janela.edtNota->setText(c.nota);
        janela.Btc1Click();
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto})) << c.texto.toStdString();
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nfe_lojas")), QStringLiteral("0"));
}

TEST_F(FixaNFe, LaterNumberRefusedAndCollisionKeepsTheSeries)
{
    exec(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, status) VALUES "
                        "('01001000000125', 1, 125, 1, '100')"));
    digita(QStringLiteral("1"), QStringLiteral("123"));
    janela.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Existe Nota Posterior a 000000123. A Nota 125")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT serie_atual FROM lojas WHERE id_loja = 1")), QStringLiteral("002"));

    // The highest number typed again: the seed collides, the series stays.
    dialogs.clear();
    digita(QStringLiteral("1"), QStringLiteral("125"));
    dialogs.answerYes();
    janela.Btc1Click();
    const QStringList m = dialogs.messages();
    ASSERT_EQ(m.size(), 2);
    EXPECT_TRUE(m.at(0).startsWith(QStringLiteral("Erro de Gravação "))) << m.at(0).toStdString();
    EXPECT_EQ(textos().last(), QStringLiteral("Acesso a Tabela NFe_Lojas | Não foi possível Acessar a Tabela de NFe, "
                                              "pode ser conexão. Tente novamente, por favor"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT serie_atual FROM lojas WHERE id_loja = 1")), QStringLiteral("002"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nfe_lojas")), QStringLiteral("1"));
}

// A failed series statement is told by its own text, its error-log entry naming the database's words; the
// seed's failure above keeps its own. Nothing is written.
TEST_F(FixaNFe, FailedSeriesStatementIsToldApartFromTheSeed)
{
    exec(QStringLiteral("CREATE FUNCTION recusa_serie() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                        "'serie travada'; END $$; CREATE TRIGGER recusa_serie BEFORE UPDATE ON lojas FOR EACH ROW "
                        "EXECUTE FUNCTION recusa_serie();"));
    exec(QStringLiteral("DELETE FROM erros"));
    digita(QStringLiteral("1"), QStringLiteral("123"));
    dialogs.answerYes();
    janela.Btc1Click();
    EXPECT_EQ(dialogs.messages(),
              QStringList({QStringLiteral("Erro QueryExecSql 1 Lojas "),
                           QStringLiteral("Não foi possível Acessar a Tabela de NFe, pode ser conexão. Tente novamente, "
                                          "por favor")}));
    const QString log = scalar(QStringLiteral("SELECT string_agg(chamada || ' | ' || erro, '/') FROM erros"));
    EXPECT_TRUE(log.startsWith(QStringLiteral("Erro QueryExecSql 1 Lojas "))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("serie travada"))) << log.toStdString();
    EXPECT_TRUE(log.endsWith(QStringLiteral(" | QueryExecSQL"))) << log.toStdString();
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nfe_lojas")), QStringLiteral("0"));
}
// The store's own data not read: said in its words, logged under the read's place, nothing written.
TEST_F(FixaNFe, StoreNotReadIsToldAndLogged)
{
    exec(QStringLiteral("ALTER TABLE lojas RENAME COLUMN cnpj TO cnpj_antigo"));
    exec(QStringLiteral("DELETE FROM erros"));
    digita(QStringLiteral("1"), QStringLiteral("123"));
    janela.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList({QStringLiteral("Erro de Acesso a Dados da Loja")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada, '/') FROM erros")), QStringLiteral("Acesso_Sql"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nfe_lojas")), QStringLiteral("0"));
}
} // namespace
