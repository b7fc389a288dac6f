// Number voiding: the numbers of the period without protocol, the seed row among them, one request per number,
// a refused number written with its reason and left voidable.

#include "EventoTeste.h"
#include "core/FuncoesGerais.h"
#include "invoicing/gestao/eventos/frm_NFeInutilizacao.h"
#include "platform/ui/StringGrid.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

namespace
{
class NFeInutilizacao : public EventoTeste
{
protected:
    testsefaz::RespostaSefaz retInut(const QString &cStat, const QString &xMotivo, int numero)
    {
        return corpo(QStringLiteral("<retInutNFe xmlns=\"%1\" versao=\"4.00\"><infInut><tpAmb>2</tpAmb><verAplic>SP</verAplic>"
                                    "<cStat>%2</cStat><xMotivo>%3</xMotivo><cUF>35</cUF><ano>26</ano><CNPJ>%4</CNPJ>"
                                    "<mod>55</mod><serie>1</serie><nNFIni>%5</nNFIni><nNFFin>%5</nNFFin><dhRecbto>"
                                    "2026-12-14T10:00:00-03:00</dhRecbto><nProt>135260000000%5</nProt></infInut></retInutNFe>")
                         .arg(Ns, cStat, xMotivo, testsefaz::certificados().cnpj, QString::number(numero)));
    }
    void digitaData(TfrmNFeInutilizacao &w, QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        QChar enter(13);
        w.edt_InicialKeyPress(e, enter);
    }
};

TEST_F(NFeInutilizacao, ThreeNumbersTheSecondRefused)
{
    const QString hoje = QStringLiteral("261231");
    const QString cnpj = testsefaz::certificados().cnpj;
    exec(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_loja, cnpj_dest, data_ocor, mensagem, "
                        "prot_aut, status) VALUES "
                        "('01001000000124', 1, 124, 1, '%1', ' ', '%2', 'Gravação Inicial, Parametrização', ' ', ' '), "
                        "('01001000000125', 1, 125, 1, '%1', ' ', '%2', 'Enviando...', ' ', ' '), "
                        "('01001000000126', 1, 126, 1, '%1', ' ', '%2', 'Enviando...', ' ', '000'), "
                        "('01001000000127', 1, 127, 1, '%1', ' ', '%2', 'Inutilizada', ' ', '102')")
             .arg(cnpj, hoje));
    TfrmNFeInutilizacao w(raiz(), meios());
    w.DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
    testsupport::mostra(w);
    ASSERT_EQ(w.pLoja, QStringLiteral("01"));
    digitaData(w, w.edt_Inicial, QStringLiteral("0101"));
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Entrada de Dados | Data Inválida")}));
    EXPECT_EQ(w.edt_Inicial->text(), QString());
    dialogs.clear();
    digitaData(w, w.edt_Inicial, QStringLiteral("311226"));
    digitaData(w, w.edt_Final, QStringLiteral("301226"));
    w.ColorButton1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Seleção de Data | Informe a Data Corretamente")}));
    dialogs.clear();
    digitaData(w, w.edt_Final, QStringLiteral("311226"));
    w.ColorButton1Click();
    EXPECT_TRUE(dialogs.shown().isEmpty()) << textos().join(u'\n').toStdString();
    EXPECT_EQ(w.StringGrid1->Cells(0, 1), QStringLiteral("124"));
    EXPECT_EQ(w.StringGrid1->Cells(4, 1), QStringLiteral("Gravação Inicial, Parametrização"));
    EXPECT_EQ(w.StringGrid1->Cells(0, 3), QStringLiteral("126"));
    EXPECT_EQ(w.StringGrid1->Cells(5, 4), QString());
    EXPECT_TRUE(w.Btc1->isEnabled());
    EXPECT_FALSE(w.ColorButton1->isEnabled());

    sefaz->roteirizar(retInut(QStringLiteral("102"), QStringLiteral("Inutilizacao de numero homologado"), 124));
    sefaz->roteirizar(retInut(QStringLiteral("241"), QStringLiteral("Rejeicao: Um numero da faixa ja foi utilizado"), 125));
    sefaz->roteirizar(retInut(QStringLiteral("102"), QStringLiteral("Inutilizacao de numero homologado"), 126));
    w.Btc1Click();
    EXPECT_EQ(sefaz->pedidos().size(), 3);
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Inutiliza Numeração | Veja na Grade as Notas Inutilizadas, por gentileza"),
                                     QStringLiteral("Inutiliza Numeração | Pressione ENTER p/Encerrar")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws('|', num_nfe, status, prot_aut, mensagem), ';' ORDER BY num_nfe) "
                                    "FROM nfe_lojas WHERE num_nfe BETWEEN 124 AND 126")),
              QStringLiteral("124|102|135260000000124|Inutilizacao de numero homologado 14/12/2026 10:00:00;"
                             "125|| |ERR.Rejeicao: Um numero da faixa ja foi utilizado ;"
                             "126|102|135260000000126|Inutilizacao de numero homologado 14/12/2026 10:00:00"));
    EXPECT_FALSE(w.Btc1->isEnabled());
}

// The voiding serves any store of the chain: a user without a right on the store still voids its numbers.
TEST_F(NFeInutilizacao, AUserOfAnotherStoreVoidsToo)
{
    const QString hoje = QStringLiteral("261231");
    exec(QStringLiteral("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_loja, cnpj_dest, data_ocor, mensagem, "
                        "prot_aut, status) VALUES ('01001000000124', 1, 124, 1, '%1', ' ', '%2', 'Enviando...', ' ', ' ')")
             .arg(testsefaz::certificados().cnpj, hoje));
    entra(QStringLiteral("caixa"), QStringLiteral("CAIXA"), QStringLiteral("1"), {QStringLiteral("02")});
    TfrmNFeInutilizacao w(raiz(), meios());
    w.DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
    testsupport::mostra(w);
    ASSERT_EQ(w.pLoja, QStringLiteral("01"));
    digitaData(w, w.edt_Inicial, QStringLiteral("311226"));
    digitaData(w, w.edt_Final, QStringLiteral("311226"));
    w.ColorButton1Click();
    ASSERT_EQ(w.StringGrid1->Cells(0, 1), QStringLiteral("124"));
    sefaz->roteirizar(retInut(QStringLiteral("102"), QStringLiteral("Inutilizacao de numero homologado"), 124));
    w.Btc1Click();
    EXPECT_EQ(sefaz->pedidos().size(), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT status FROM nfe_lojas WHERE num_nfe = 124")), QStringLiteral("102"));
    EXPECT_FALSE(textos().join(u'\n').contains(QStringLiteral("Permissão"))) << textos().join(u'\n').toStdString();
}
} // namespace
