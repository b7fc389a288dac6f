#include "Precificacao.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "platform/ui/StringGrid.h"
#include "pricing/precos/frm_AltPrecosLj.h"
#include "pricing/precos/frm_AltPrecosTodas.h"

#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace precos;

namespace
{
// Two entry notes of store 01 (products 100 and 101) and one of store 02 (product 100); an outgoing note.
const char *NotasSql = R"SQL(
INSERT INTO fornecclientes (id_cnpj, razaosocial) VALUES ('11222333000181', 'CEREALISTA BOM GRAO');
INSERT INTO nota (id_nf, cnpj, nota, serie, loja, recebimento, dtdg, cuf, crt, tipo_nf) VALUES
    ('11222333000181000000010001', '11222333000181', '000000010', '001', '01', '260301', '260305', '35', '3', 'E'),
    ('11222333000181000000011001', '11222333000181', '000000011', '001', '02', '260309', '260310', '35', '3', 'e'),
    ('11222333000181000000012001', '11222333000181', '000000012', '001', '01', '260301', '260305', '35', '3', 'S');
INSERT INTO nota_items (id_nfi, cnpj, nota, serie, sequencia, id_prod, custunit, custimpo, cfop, cst, qtd_entrada, vbc,
                        redbc, picms, fecpicms, vicms, vprod) VALUES
    ('11222333000181000000010001001', '11222333000181', '000000010', '001', '001', 100, 7.5, 8, '5102', '00', 10, 75,
     0, 18, 0, 13.5, 75),
    ('11222333000181000000010001002', '11222333000181', '000000010', '001', '002', 101, 3, 3.5, '5102', '00', 10, 30,
     0, 18, 0, 5.4, 30),
    ('11222333000181000000011001001', '11222333000181', '000000011', '001', '001', 100, 7.6, 8.1, '5102', '00', 5, 38,
     0, 18, 0, 6.84, 38),
    ('11222333000181000000012001001', '11222333000181', '000000012', '001', '001', 102, 4, 4, '5102', '00', 1, 4, 0,
     18, 0, 0.72, 4);
)SQL";

class Notas : public testsupport::Precificacao
{
protected:
    void SetUp() override
    {
        Precificacao::SetUp();
        exec(QString::fromUtf8(NotasSql));
    }
    template <class W> void periodo(W &w, const char *ini, const char *fim, int tipo = 0)
    {
        w.edt_Inicial->setText(QString::fromLatin1(ini));
        w.edt_Final->setText(QString::fromLatin1(fim));
        w.Rb_TipoData->setItemIndex(tipo);
    }
    static QStringList ids(const StringGrid &g)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount() && !g.Cells(0, r).isEmpty(); ++r)
            l << g.Cells(0, r) + '/' + g.Cells(ColCusto, r);
        return l;
    }
    // Types a price into a row and presses Enter.
    template <class W> void digita(W &w, int row, const char *preco)
    {
        w.entraLinha(row);
        for (const char *c = preco; *c; ++c)
            w.teclaGrade(0, QString(QChar::fromLatin1(*c)));
        w.teclaGrade(Qt::Key_Return, QStringLiteral("\r"));
    }
    QString log()
    {
        return scalar("SELECT string_agg(concat_ws(' ', id_prod, id_loja, preco_ant, preco_atu, cust_impo), '; ' "
                      "ORDER BY id_prod, id_loja) FROM alt_precos");
    }
};

TEST_F(Notas, DatesAreNormalisedOnEnter)
{
    TfrmAltPrecosLj w(raiz(), meios());
    const struct
    {
        const char *digitado, *mostrado;
        bool invalida;
    } casos[] = {{"", "", true}, {"010325", "01/03/2025", false}, {"1032", "", true}, {"310225", "", true}};
    for (const auto &c : casos)
    {
        dialogs.clear();
        w.edt_Inicial->setText(QString::fromLatin1(c.digitado));
        w.edt_Inicial->setFocus();
        QTest::keyClick(w.edt_Inicial, Qt::Key_Return);
        EXPECT_EQ(w.edt_Inicial->text(), QString::fromLatin1(c.mostrado)) << c.digitado;
        EXPECT_EQ(dialogs.messages(), c.invalida ? QStringList{"Data Inválida"} : QStringList()) << c.digitado;
    }
    periodo(w, "10/03/2025", "01/03/2025");
    w.Btc1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Data Inicial Maior que Final");
    EXPECT_EQ(dialogs.lastTitle(), "Validação de Datas");
    periodo(w, "01/03/2026", "1");
    w.Btc1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Informe corretamente as Datas");
}

TEST_F(Notas, OneStoreFiltersByDateKindAndStore)
{
    const struct
    {
        const char *ini, *fim;
        int tipo;
        int loja;
        QStringList linhas;
    } casos[] = {
        {"05/03/2026", "05/03/2026", 0, 0, {"101/3", "100/7,5"}},  // sorted by description
        {"01/03/2026", "01/03/2026", 1, 0, {"101/3", "100/7,5"}},
        {"10/03/2026", "10/03/2026", 0, 1, {"100/7,6"}},
        {"09/03/2026", "09/03/2026", 1, 1, {"100/7,6"}},
        {"10/03/2026", "10/03/2026", 0, 0, {}},
    };
    for (const auto &c : casos)
    {
        TfrmAltPrecosLj w(raiz(), meios());
        periodo(w, c.ini, c.fim, c.tipo);
        w.cb_Lojas->setCurrentIndex(c.loja);
        dialogs.clear();
        dialogs.answerYes();
        w.Btc1Click();
        EXPECT_EQ(ids(*w.StringGrid), c.linhas) << c.ini << " " << c.tipo << " " << c.loja;
        if (c.linhas.isEmpty())
        {
            EXPECT_EQ(dialogs.lastMessage(), "Não Encontrei Notas na Data");
        }
    }
    TfrmAltPrecosLj w(raiz(), meios());
    periodo(w, "05/03/2026", "05/03/2026");
    w.Btc1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione a Loja");
    EXPECT_EQ(dialogs.lastTitle(), "Validação Loja");
}

TEST_F(Notas, OneStoreRowTypingAndSave)
{
    exec("UPDATE prodext SET custunit = NULL WHERE id_prodext = '000000010101'");
    TfrmAltPrecosLj w(raiz(), meios());
    periodo(w, "05/03/2026", "05/03/2026");
    w.cb_Lojas->setCurrentIndex(0);
    dialogs.answerYes();
    w.Btc1Click();
    EXPECT_EQ(dialogs.shown().first().text, "Confirma Consulta Notas Loja -CENTRO | SP Regime: 3 ?");
    const QStringList linha = w.StringGrid->Rows(2);
    EXPECT_EQ(linha.mid(0, 9),
              (QStringList{"100", "ARROZ 5KG", "10,00", "7,5", "8", "33,33 %", "25 %", "20 %", "10,00 / 7,50"}));
    EXPECT_EQ(linha.mid(9), (QStringList{"75", "0", "18", "0", "10", "13,5", "75", "0", "18", "0", "00", "5102", "00",
                                         "5102", "1", "SP", "3", "01", "CEREALISTA BOM GRAO"}));
    EXPECT_EQ(w.StringGrid->Cells(ColLoja, 1), "5,00 / 0,00");  // no previous cost
    foto(w, "TfrmAltPrecosLj");

    digita(w, 2, "12.5");
    EXPECT_EQ(w.StringGrid->Rows(2).mid(2, 6), (QStringList{"12,50", "7,5", "8", "66,66 %", "56,25 %", "36 %"}));
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Preços Alterados de 1 Produtos");
    EXPECT_EQ(dialogs.lastTitle(), "Alteração de Preços NF Entrada");
    EXPECT_EQ(log(), "100 1 10.0000 12.5000 8.0000");
    EXPECT_FALSE(w.Btc1->isEnabled());
    EXPECT_FALSE(w.Btc2->isEnabled());
}

TEST_F(Notas, NothingChanged)
{
    TfrmAltPrecosLj w(raiz(), meios());
    periodo(w, "05/03/2026", "05/03/2026");
    w.cb_Lojas->setCurrentIndex(0);
    dialogs.answerYes();
    w.Btc1Click();
    digita(w, 1, "5");  // the same price typed again
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.lastMessage(), "Nenhum Produto foi Alterado");
    EXPECT_EQ(dialogs.lastTitle(), "Alteração de Preços");
    EXPECT_EQ(log(), "");
}

TEST_F(Notas, CostWithTaxesOfEveryStore)
{
    // price 10 over an item of 10 units for 75, ICMS 18 % on a base of 75 (13,50)
    const struct
    {
        const char *caso, *cstPis, *loja, *cstCd, *cfop, *custo;
    } casos[] = {
        {"PIS/COFINS on the sale, regime 3", "01", "01", "00", "5102", "8,7085"},
        {"CST 04: no PIS/COFINS", "04", "01", "00", "5102", "7,95"},
        {"regime 1: no taxes", "01", "02", "00", "5102", "7,5"},
        {"profile CST 60: no credit, no debit", "01", "01", "60", "5102", "8,425"},
        {"bonus CFOP 5910: no credit", "01", "01", "00", "5910", "10,0585"},
    };
    TfrmAltPrecosTodas w(raiz(), meios());
    w.StringGrid->setRowCount(2);
    for (const auto &c : casos)
    {
        const QStringList celulas = {"100", "ARROZ 5KG", "10.0000", "7.5000", "", "", "", "", "", "75", "0", "18", "0",
                                     "10", "13.5", "75", "0", "18", "0", "00", QString::fromLatin1(c.cfop),
                                     QString::fromLatin1(c.cstCd), "5102", "1", "SP", "3",
                                     QString::fromLatin1(c.cstPis), "10.0000", QString::fromLatin1(c.loja)};
        w.StringGrid->setRows(1, celulas);
        w.CustoComImpostos(1);
        EXPECT_EQ(w.StringGrid->Cells(ColCustoImp, 1), QString::fromLatin1(c.custo)) << c.caso;
    }
}

TEST_F(Notas, EveryStoreOptionZeroWritesEachStoreAndLogsItsOwnPrice)
{
    TfrmAltPrecosTodas w(raiz(), meios());
    periodo(w, "05/03/2026", "05/03/2026");
    dialogs.answerYes();
    w.Btc1Click();
    ASSERT_EQ(ids(*w.StringGrid), (QStringList{"101/3", "100/7,5"}));
    EXPECT_EQ(w.StringGrid->Cells(ColLoja, 1), "CENTRO");
    EXPECT_EQ(w.StringGrid->Cells(ColIdLoja, 1), "01");
    const QString custo = w.StringGrid->Cells(ColCustoImp, 2);
    foto(w, "TfrmAltPrecosTodas");
    digita(w, 1, "6");
    EXPECT_EQ(w.StringGrid->Cells(ColVenda, 1), "6");  // kept as typed
    digita(w, 2, "12");
    EXPECT_EQ(w.StringGrid->Cells(ColCustoImp, 2), custo);  // not recomputed for the new price
    dialogs.answerYes();
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"ATENÇÃO: Você Selecionou preço Igual em Todas as Lojas",
                                               "Preços Alterados de 2 Produtos"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM alt_precos"), "8");
    // each store's own stored price; store 04 holds neither product and logs the buying store's
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_prod, id_loja, preco_ant, preco_atu), '; ' "
                     "ORDER BY id_prod, id_loja) FROM alt_precos"),
              "100 1 10.0000 12.0000; 100 2 10.0000 12.0000; 100 3 11.0000 12.0000; 100 4 10.0000 12.0000; "
              "101 1 5.0000 6.0000; 101 2 5.0000 6.0000; 101 3 5.0000 6.0000; 101 4 5.0000 6.0000");
    EXPECT_EQ(scalar("SELECT string_agg(id_prodext || ' ' || venda, '; ' ORDER BY id_prodext) FROM prodext"),
              "000000010001 12.0000; 000000010002 12.0000; 000000010003 12.0000; 000000010101 6.0000; "
              "000000010102 6.0000; 000000010201 6.0000");
    EXPECT_EQ(scalar("SELECT string_agg(id_produto || ' ' || venda_padrao, '; ' ORDER BY id_produto) FROM produtos"),
              "100 12.0000; 101 6.0000; 102 4.0000");
    EXPECT_EQ(scalar("SELECT count(*) FROM ecommerce WHERE dat_preco = '" + hoje() + "'"), "2");
}

TEST_F(Notas, EveryStoreOptionOneWritesTheBuyingStoreOnly)
{
    TfrmAltPrecosTodas w(raiz(), meios());
    periodo(w, "05/03/2026", "10/03/2026");
    dialogs.answerYes();
    w.Btc1Click();
    ASSERT_EQ(ids(*w.StringGrid), (QStringList{"101/3", "100/7,5", "100/7,6"}));
    digita(w, 3, "13");
    w.Rb_TipoPreco->setItemIndex(1);
    dialogs.answerYes();
    dialogs.answerYes();
    w.Btc2Click();
    EXPECT_EQ(dialogs.messages(), (QStringList{"CUIDADO: Você Marcou Alteração de Preço somente na Loja",
                                               "Preços Alterados de 1 Produtos"}));
    EXPECT_EQ(log(), "100 2 10.0000 13.0000 " + numero(w.StringGrid->Cells(ColCustoImp, 3)).toString());
}
// A price saved by another workstation after the window loaded it is not overwritten: the save is refused with the
// price named, nothing is written, and the load button is enabled again.
TEST_F(Notas, APriceChangedSinceTheLoadIsNotOverwritten)
{
    const QString texto = QStringLiteral(
        "Preço Alterado por Outro Usuário depois da Leitura: Produto 100 Loja %1 de 10,00 para 10,90. Nenhum Preço "
        "foi Gravado: Carregue Novamente e Refaça a Alteração");
    const struct
    {
        const char *nome;
        bool todas;
        int opcao, linha;
        const char *loja;
        QStringList avisos;
    } casos[] = {
        {"one store", false, 0, 2, "01", {}},
        {"every store, same price", true, 0, 2, "01", {"ATENÇÃO: Você Selecionou preço Igual em Todas as Lojas"}},
        {"every store, the buying one only", true, 1, 3, "02", {"CUIDADO: Você Marcou Alteração de Preço somente na Loja"}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        exec("UPDATE prodext SET venda = 10 WHERE id_prod = 100 AND id_loja < 3");
        std::unique_ptr<TAltPrecosNotas> w;
        if (c.todas)
        {
            auto *t = new TfrmAltPrecosTodas(raiz(), meios());
            w.reset(t);
            periodo(*t, "05/03/2026", "10/03/2026");
            t->Rb_TipoPreco->setItemIndex(c.opcao);
        }
        else
        {
            auto *l = new TfrmAltPrecosLj(raiz(), meios());
            w.reset(l);
            periodo(*l, "05/03/2026", "05/03/2026");
            l->cb_Lojas->setCurrentIndex(0);
        }
        dialogs.clear();
        dialogs.answerYes();
        w->Btc1Click();
        ASSERT_EQ(w->StringGrid->Cells(ColId, c.linha), "100");
        exec(QStringLiteral("UPDATE prodext SET venda = 10.9 WHERE id_prodext = '00000001000%1'").arg(c.loja[1]));
        digita(*w, c.linha, "12");
        dialogs.clear();
        dialogs.answerYes();
        dialogs.answerYes();
        w->Btc2Click();
        EXPECT_EQ(dialogs.messages(), c.avisos + QStringList{texto.arg(QLatin1String(c.loja))});
        EXPECT_EQ(dialogs.lastTitle(), "Alteração de Preços");
        EXPECT_EQ(log(), "");
        EXPECT_EQ(scalar("SELECT string_agg(venda::text, ' ' ORDER BY id_prodext) FROM prodext WHERE id_prod = 100"),
                  c.loja == QLatin1String("01") ? "10.9000 10.0000 11.0000" : "10.0000 10.9000 11.0000");
        EXPECT_TRUE(w->Btc1->isEnabled());
    }
}
} // namespace
