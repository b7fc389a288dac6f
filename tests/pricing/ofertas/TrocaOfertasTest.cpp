#include "../Precificacao.h"
#include "core/FormRegistry.h"
#include "core/janelas/Interfaces.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/ofertas/Registro.h"
#include "pricing/ofertas/frm_Ofertas.h"
#include "support/Cadastros.h"
#include "support/Mostra.h"

#include <QDate>
#include <QLabel>
#include <gtest/gtest.h>
#include <memory>

namespace
{
QString inv(int dias) { return relogio::hoje().addDays(dias).toString(QStringLiteral("yyMMdd")); }

class TrocaOfertas : public testsupport::Precificacao
{
protected:
    void SetUp() override
    {
        Precificacao::SetUp();
        // item 4 names product 999, gone from the catalog before the database kept the reference
        exec(testsupport::semChavesDeReferencia());
        exec(QStringLiteral(
                 "INSERT INTO ean (ean, id_prod) VALUES ('07891000100103', 100), ('07891000100110', 101);"
                 "INSERT INTO grupoofertas (id_oferta, desc_grup, tipo, loja) VALUES (1, 'A', 0, '01'), (2, 'B', 0, '00'), "
                 "(3, 'CLUBE', 6, '01'), (4, 'C', 1, '01'), (5, 'D', 0, '02');"
                 "INSERT INTO itensoferta (id_itensoferta, id_grupooferta_fk, id_produto, data_ini, data_fim, venda_promo, "
                 "venda_retorno, loja) VALUES "
                 "(1, 1, 101, '%1', '%3', 4, 5, '01'), (2, 2, 100, '%2', '%3', 9, 10, '00'), (3, 3, 102, '%1', '%3', 1, 6, '01'),"
                 "(4, 1, 999, '%1', '%3', 1, 2, '01'), (5, 1, 102, '%1', '%3', 5.5, 6, '01'), (6, 4, 102, '%2', '%3', 5.25, 6, '01'),"
                 "(7, 5, 101, '%4', '%1', 4.5, 5.1, '02'), (8, 1, 100, '%5', '%3', 1, 2, '01')")
                 .arg(inv(-1), inv(0), inv(5), inv(-10), inv(1)));
    }
    QString precos() { return scalar("SELECT string_agg(concat_ws(' ', id_prod, id_loja, venda, dat_preco, '[' || dat_exc || ']', "
                                     "usu_alt), '; ' ORDER BY id_prod, id_loja) FROM prodext"); }
    QString marcas() { return scalar("SELECT string_agg(id_itensoferta || '[' || ini_real || '|' || fim_real || ']', ' ' "
                                     "ORDER BY id_itensoferta) FROM itensoferta"); }
    // The window as the login makes it: by class name, the run and its count set through the interface.
    std::unique_ptr<QWidget> abre(const char *tipo, int itens)
    {
        pricing::ofertas::registraJanelas();
        auto classe = forms::findClass(QStringLiteral("TfrmOfertas"));
        EXPECT_TRUE(classe.has_value());
        std::unique_ptr<QWidget> w(classe->create(raiz(), meios()));
        if (*tipo == 'S')
            w->findChild<QLabel *>(QStringLiteral("lblCabecalho"))->setText(QStringLiteral("Itens Saindo de Oferta Hoje"));
        janelas::como<janelas::IOfertas>(w.get())->defineOfertas(QString::fromLatin1(tipo), itens);
        return w;
    }
    static QStringList linhas(const StringGrid &g)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount(); ++r)
            if (!g.Cells(5, r).isEmpty())
                l << g.Rows(r).join(u'|');
        return l;
    }
};

TEST_F(TrocaOfertas, StartThenEndSwitchEveryPendingItem)
{
    const QString h = hoje();
    auto janela = abre("E", 6);
    auto &w = *static_cast<TfrmOfertas *>(janela.get());
    EXPECT_EQ(w.windowTitle(), "Relação de Itens em Oferta");
    EXPECT_EQ(w.lblCabecalho->text(), "Itens em Oferta Iniciando Hoje");
    testsupport::mostra(w);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w.lblCodOferta->text(), "1");
    EXPECT_EQ(linhas(*w.StringGrid),
              (QStringList{"101|07891000100110|ARROZ 1KG|4,00|5,00|1|01", "100|07891000100103|ARROZ 5KG|9,00|10,00|2|00",
                           "|||1,00|2,00|4|01",
                           "102||ARROZ INTEGRAL|5,50|6,00|5|01", "102||ARROZ INTEGRAL|5,25|6,00|6|01",
                           "101|07891000100110|ARROZ 1KG|4,50|5,10|7|02"}));
    // "00" switches every store; two items of one product both apply, in item order; type 6 and the item without
    // a product stay pending
    EXPECT_EQ(marcas(), QStringLiteral("1[%1| ] 2[%1| ] 3[ | ] 4[ | ] 5[%1| ] 6[%1| ] 7[%1| ] 8[ | ]").arg(h));
    EXPECT_EQ(precos(), QStringLiteral("100 1 9.0000 %1 [ ] Oferta Nº 2; 100 2 9.0000 %1 [ ] Oferta Nº 2; "
                                       "100 3 9.0000 %1 [ ] Oferta Nº 2; 101 1 4.0000 %1 [ ] Oferta Nº 1; "
                                       "101 2 4.5000 %1 [ ] Oferta Nº 5; 102 1 5.2500 %1 [ ] Oferta Nº 4")
                            .arg(h));

    auto saida = abre("S", 1);
    auto &s = *static_cast<TfrmOfertas *>(saida.get());
    testsupport::mostra(s);
    EXPECT_EQ(s.lblCabecalho->text(), "Itens Saindo de Oferta Hoje");
    EXPECT_EQ(linhas(*s.StringGrid), QStringList{"101|07891000100110|ARROZ 1KG|4,50|5,10|7|02"});
    EXPECT_EQ(scalar("SELECT concat_ws(' ', venda, usu_alt) FROM prodext WHERE id_prod = 101 AND id_loja = 2"),
              "5.1000 Oferta Nº 5");
    EXPECT_EQ(scalar("SELECT fim_real FROM itensoferta WHERE id_itensoferta = 7"), h);

    // nothing is pending any more
    auto outra = abre("E", 1);
    testsupport::mostra(*outra);
    EXPECT_EQ(marcas(), QStringLiteral("1[%1| ] 2[%1| ] 3[ | ] 4[ | ] 5[%1| ] 6[%1| ] 7[%1|%1] 8[ | ]").arg(h));
    foto(w, "TfrmOfertas");
}

TEST_F(TrocaOfertas, AnItemAnotherLoginSwitchedMeanwhileIsLeftAlone)
{
    TfrmOfertas w(raiz(), meios());
    w.defineOfertas(QStringLiteral("E"), 6);
    w.StringGrid->setColCount(7);
    ASSERT_EQ(w.lista(), 0);
    // the other login switched item 2 after this one listed it, and a user repriced store 2 since
    exec(QStringLiteral("UPDATE itensoferta SET ini_real = '%1' WHERE id_itensoferta = 2;"
                        "UPDATE prodext SET venda = 77 WHERE id_prod = 100 AND id_loja = 2")
             .arg(hoje()));
    ASSERT_EQ(w.alteraPrecos(), 0);
    EXPECT_EQ(scalar("SELECT string_agg(venda::text, ' ' ORDER BY id_loja) FROM prodext WHERE id_prod = 100"),
              "10.0000 77.0000 11.0000");
    EXPECT_EQ(scalar("SELECT venda FROM prodext WHERE id_prod = 101 AND id_loja = 1"), "4.0000");
}

TEST_F(TrocaOfertas, FailedWriteKeepsEveryItemPendingAndSaysSo)
{
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'preço bloqueado'; END $$;"
         "CREATE TRIGGER recusa BEFORE UPDATE ON prodext FOR EACH ROW EXECUTE FUNCTION recusa()");
    TfrmOfertas w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(dialogs.messages(), (QStringList{"preço bloqueado Cheque Internet/Firewall",
                                               "Problemas ao Atualizar os Preços de Prmoção",
                                               "Feche o Programa e Tente Novamente, por gentileza"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM itensoferta WHERE ini_real <> ' '"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros WHERE chamada LIKE 'Erro Promoção AltPreco preço bloqueado%'"), "1");
}

// A refused stamping is the stamping's failure: its own log tag, and no word of the prices, which it kept as
// they were.
TEST_F(TrocaOfertas, FailedStampingSaysItsOwnText)
{
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION 'item bloqueado'; END $$;"
         "CREATE TRIGGER recusa BEFORE UPDATE ON itensoferta FOR EACH ROW EXECUTE FUNCTION recusa()");
    const QString antes = precos();
    auto w = abre("E", 6);
    testsupport::mostra(*w);
    EXPECT_EQ(dialogs.messages(), QStringList{"item bloqueado Cheque Internet/Firewall"});
    EXPECT_EQ(precos(), antes);
    EXPECT_EQ(scalar("SELECT count(*) FROM itensoferta WHERE ini_real <> ' '"), "0");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros WHERE chamada LIKE 'Erro Promoção AtuPromo item bloqueado%'"), "1");
}
} // namespace
