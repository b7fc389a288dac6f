#include "../Precificacao.h"
#include "catalog/visao/frm_ListasProduto.h"
#include "core/FormRegistry.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "pricing/Registro.h"
#include "pricing/ofertas/frm_OfertasCons.h"
#include "pricing/ofertas/frm_OfertasInc.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

namespace
{
QString dia(int dias) { return relogio::hoje().addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); }
QString inv(int dias) { return relogio::hoje().addDays(dias).toString(QStringLiteral("yyMMdd")); }

class OfertasJanelas : public testsupport::Precificacao
{
protected:
    void SetUp() override
    {
        Precificacao::SetUp();
        exec("INSERT INTO ean (ean, id_prod) VALUES ('07891000100103', 100), ('07891000100110', 101), "
             "('07891000100127', 102)");
    }
    static QStringList linhas(const StringGrid &g)
    {
        QStringList l;
        for (int r = 1; r < g.RowCount(); ++r)
            if (!g.Cells(0, r).isEmpty())
                l << g.Rows(r).join(u'|');
        return l;
    }
    // The header of a new offer for the store entry that begins with `loja`.
    void cabecalho(TfrmOfertasInc &w, const char *loja, int tipo = 0)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QString::fromLatin1(loja)));
        w.cmbLojasChange();
        w.cmbTipo->setCurrentIndex(tipo);
        w.edtDescOferta->setText(QStringLiteral("FEIRA DE VERAO"));
        w.edtDataIni->setText(dia(1));
        w.edtDataFim->setText(dia(7));
    }
    void todasAsLojas()
    {
        sessao().lojasUsuario = {QStringLiteral("01-CENTRO"), QStringLiteral("02-NORTE"), QStringLiteral("03-SUL"),
                                 QStringLiteral("04-OESTE")};
    }
};

TEST_F(OfertasJanelas, NewOfferWithItsFamilySavedForEveryStore)
{
    todasAsLojas();
    TfrmOfertasInc w(raiz(), meios());
    cabecalho(w, "00", 3);
    EXPECT_EQ(w.cmbLojas->itemText(0), "00-Todas as lojas");
    w.edtCodigoBarras->setText(QStringLiteral("7891000100103"));
    dialogs.answerYes(); // see the family
    QStringList familia;
    dialogs.answerModal([&](QDialog *d) {
        auto *f = static_cast<TfrmBuscaFam *>(d);
        for (int r = 1; r < 3; ++r)
            familia << f->StringGrid->Rows(r).join(u'|');
        f->pIncluiFamilia = true;
        return 0;
    });
    w.edtCodigoBarrasEnter();
    EXPECT_EQ(w.edtCodigoBarras->text(), "07891000100103");
    EXPECT_EQ(w.edtDescricao->text(), "ARROZ 5KG");
    EXPECT_EQ(w.edtPrecoAtual->text(), "10,00"); // store "00" reads store 1
    EXPECT_EQ(w.edtCustoAtual->text(), "8,00");
    EXPECT_EQ(familia, (QStringList{"100|ARROZ 5KG|10,00|1", "101|ARROZ 1KG|5,00|1"}));
    EXPECT_EQ(w.pIncluiFamilia, 1);
    w.edtPromocao->setText(QStringLiteral("1.234,56"));
    dialogs.answerYes(); // the whole family
    w.btcConsultaClick();
    EXPECT_EQ(linhas(*w.StringGrid), (QStringList{"100|07891000100103|ARROZ 5KG|1.234,56|10,00|",
                                                  "101|07891000100110|ARROZ 1KG|1.234,56|10,00|"}));
    EXPECT_EQ(w.edtRetorno->text(), "10,00"); // kept for the next product
    EXPECT_TRUE(w.edtCodigoBarras->text().isEmpty());

    w.Btc2Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravado com Sucesso"});
    EXPECT_EQ(scalar("SELECT concat_ws(' ', desc_grup, tipo, loja, id_usu_inc) FROM grupoofertas"), "FEIRA DE VERAO 3 00 7");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws(' ', id_produto, data_ini, data_fim, venda_promo, venda_retorno, loja), "
                     "'; ' ORDER BY id_itensoferta) FROM itensoferta"),
              QStringLiteral("100 %1 %2 1234.5600 10.0000 00; 101 %1 %2 1234.5600 10.0000 00").arg(inv(1), inv(7)));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    foto(w, "TfrmOfertasInc");
}

TEST_F(OfertasJanelas, HeaderAndItemValidationMessages)
{
    struct Caso
    {
        std::function<void(TfrmOfertasInc &)> muda;
        const char *mensagem;
    };
    const Caso casos[] = {
        {[](TfrmOfertasInc &w) { w.cmbLojas->setCurrentIndex(-1); }, "Informe a Loja"},
        {[](TfrmOfertasInc &w) { w.cmbTipo->setCurrentIndex(-1); }, "Informe Tipo de Oferta"},
        {[](TfrmOfertasInc &w) { w.edtDescOferta->setText(QStringLiteral(" AB ")); }, "Descreva a Oferta"},
        {[](TfrmOfertasInc &w) { w.edtDataFim->clear(); }, "As duas Datas Deverão ser Informadas"},
        {[](TfrmOfertasInc &w) { w.edtDataIni->setText(dia(-1)); }, "Data Inicial não pode ser Menor que Atual"},
        {[](TfrmOfertasInc &w) { w.edtDataIni->setText(dia(8)); }, "Data Final deve ser Maior ou Igual a Inicial"},
    };
    for (const Caso &c : casos)
    {
        TfrmOfertasInc w(raiz(), meios());
        cabecalho(w, "01");
        c.muda(w);
        dialogs.clear();
        EXPECT_FALSE(w.Valida()) << c.mensagem;
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
    }

    TfrmOfertasInc w(raiz(), meios());
    cabecalho(w, "01");
    struct Item
    {
        const char *descricao;
        const char *promocao;
        const char *retorno;
        const char *mensagem;
    };
    const Item itens[] = {{"AR", "1,00", "2,00", "Selecione um Produto"},
                          {"ARROZ", "0,00", "2,00", "Informe o Preço"},
                          {"ARROZ", "1,00", "", "Informe o Preço"}};
    for (const Item &i : itens)
    {
        w.edtDescricao->setText(QString::fromUtf8(i.descricao));
        w.edtPromocao->setText(QString::fromUtf8(i.promocao));
        w.edtRetorno->setText(QString::fromUtf8(i.retorno));
        dialogs.clear();
        w.btcConsultaClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(i.mensagem)}) << i.mensagem;
    }
    EXPECT_TRUE(linhas(*w.StringGrid).isEmpty());

    // a short code is a product id; a product already in the grid is refused
    w.edtCodigoBarras->setText(QStringLiteral("102"));
    w.edtCodigoBarrasEnter();
    EXPECT_EQ(w.edtCodigoBarras->text(), "07891000100127");
    w.edtPromocao->setText(QStringLiteral("5,00"));
    w.btcConsultaClick();
    w.edtCodigoBarras->setText(QStringLiteral("102"));
    w.edtCodigoBarrasEnter();
    w.edtPromocao->setText(QStringLiteral("4,00"));
    dialogs.clear();
    w.btcConsultaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Item já Cadastrado na Promoção"});
    EXPECT_EQ(linhas(*w.StringGrid), QStringList{"102|07891000100127|ARROZ INTEGRAL|5,00|6,00|"});

    dialogs.clear();
    w.edtCodigoBarras->setText(QStringLiteral("7890000000000"));
    w.edtCodigoBarrasEnter();
    EXPECT_EQ(dialogs.messages(), QStringList{"Código Não Cadastrado"});
    EXPECT_TRUE(w.edtCodigoBarras->text().isEmpty());

    // typed dates: before today, and a last day before the first
    dialogs.clear();
    w.edtDataIni->setText(relogio::hoje().addDays(-1).toString(QStringLiteral("ddMMyy")));
    w.edtDataIniKeyPress();
    w.edtDataIni->setText(dia(5));
    w.edtDataFim->setText(dia(3));
    w.edtDataFimKeyPress();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Data Menor que Atual", "Data Final Menor que Inicial"}));
    EXPECT_TRUE(w.edtDataIni->text().isEmpty());
    EXPECT_TRUE(w.edtDataFim->text().isEmpty());

    // a store the user is not linked to
    dialogs.clear();
    w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QStringLiteral("02")));
    w.cmbLojasChange();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
}

TEST_F(OfertasJanelas, EveryOverlappingOfferOfTheProductIsShown)
{
    // enclosing, inner, ending inside; not: another store, after the period, another product
    exec(QStringLiteral("INSERT INTO grupoofertas (id_oferta, desc_grup, loja) VALUES (1, 'LONGA', '00'), (2, 'CURTA', '01'), "
                        "(3, 'FIM', '01'), (4, 'OUTRA LOJA', '02'), (5, 'DEPOIS', '01');"
                        "INSERT INTO itensoferta (id_grupooferta_fk, id_produto, data_ini, data_fim, venda_promo, "
                        "venda_retorno, loja) VALUES (1, 102, '%1', '%3', 5, 6, '00'), (2, 102, '%2', '%2', 4.5, 6, '01'),"
                        "(3, 102, '%1', '%2', 4, 6, '01'), (4, 102, '%2', '%2', 4, 6, '02'), (5, 102, '%4', '%4', 4, 6, '01'),"
                        "(2, 101, '%2', '%2', 4, 6, '01')")
             .arg(inv(0), inv(3), inv(30), inv(8)));
    TfrmOfertasInc w(raiz(), meios());
    cabecalho(w, "01");
    w.edtCodigoBarras->setText(QStringLiteral("102"));
    w.edtPromocao->setText(QStringLiteral("3,99"));
    dialogs.answerYes();
    QStringList vistas;
    dialogs.answerModal([&](QDialog *d) {
        auto *p = static_cast<TfrmBuscaProm *>(d);
        vistas << p->edtPromocaoP->text() + u' ' + p->edtRetornoP->text();
        for (int r = 1; r < p->StringGrid->RowCount() && !p->StringGrid->Cells(0, r).isEmpty(); ++r)
            vistas << p->StringGrid->Rows(r).join(u'|');
        return 0;
    });
    w.edtCodigoBarrasEnter();
    EXPECT_TRUE(dialogs.allAnswersUsed());
    const QString a = relogio::hoje().toString(QStringLiteral("dd/MM/yy"));
    const QString b = relogio::hoje().addDays(3).toString(QStringLiteral("dd/MM/yy"));
    const QString c = relogio::hoje().addDays(30).toString(QStringLiteral("dd/MM/yy"));
    EXPECT_EQ(vistas, (QStringList{"3,99 6,00", QStringLiteral("LONGA|%1|%2|5,00|6,00").arg(a, c),
                                   QStringLiteral("CURTA|%1|%1|4,50|6,00").arg(b),
                                   QStringLiteral("FIM|%1|%2|4,00|6,00").arg(a, b)}));
    EXPECT_TRUE(w.bValidou);
}

class ManutencaoOfertas : public OfertasJanelas
{
protected:
    void SetUp() override
    {
        OfertasJanelas::SetUp();
        exec(QStringLiteral("INSERT INTO grupoofertas (id_oferta, desc_grup, data_ini, data_fim, tipo, loja) VALUES "
                            "(1, 'TODAS', '%1', '%2', 2, '00'), (2, 'ABC', '%1', '%2', 4, '01'), "
                            "(3, 'NORTE', '%1', '%2', 0, '02'), (4, 'ENCERRADA', '%3', '%3', 0, '01');"
                            "INSERT INTO produtos (id_produto, descricao) VALUES (103, 'SEM CODIGO');"
                            "INSERT INTO itensoferta (id_itensoferta, id_grupooferta_fk, id_produto, data_ini, data_fim, "
                            "venda_promo, venda_retorno, loja) VALUES (1, 2, 100, '%1', '%2', 8, 10, '01'), "
                            "(2, 2, 100, '%1', '%2', 7, 10, '01'), (3, 2, 103, '%1', '%2', 1, 2, '01');"
                            "SELECT setval(pg_get_serial_sequence('itensoferta', 'id_itensoferta'), 3)")
                 .arg(inv(0), inv(5), inv(-1)));
    }
    // The offers window with store 01 listed and the offer that begins with `oferta` shown.
    void mostra(TfrmOfertasCons &w, const char *oferta)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QStringLiteral("01")));
        w.cmbLojasChange();
        w.ColorButton1Click();
        w.cmbOfertas->setCurrentIndex(item(w.cmbOfertas, QString::fromLatin1(oferta)));
        w.ColorButton2Click();
    }
};

TEST_F(ManutencaoOfertas, ListsShowsAddsAndDeletes)
{
    TfrmOfertasCons w(raiz(), meios());
    mostra(w, "ABC");
    QStringList ofertas;
    for (int i = 0; i < w.cmbOfertas->count(); ++i)
        ofertas << w.cmbOfertas->itemText(i);
    const QString a = relogio::hoje().toString(QStringLiteral("dd/MM/yy"));
    const QString b = relogio::hoje().addDays(5).toString(QStringLiteral("dd/MM/yy"));
    const QString o = relogio::hoje().addDays(-1).toString(QStringLiteral("dd/MM/yy"));
    EXPECT_EQ(ofertas, (QStringList{QStringLiteral("ENCERRADA | %1 | %1 | 4 | 0").arg(o),
                                    QStringLiteral("ABC | %1 | %2 | 2 | 4").arg(a, b),
                                    QStringLiteral("TODAS | %1 | %2 | 1 | 2").arg(a, b)}));
    EXPECT_EQ(w.edtDescOferta->text(), "ABC");
    EXPECT_EQ(w.cmbTipo->currentIndex(), 4);
    EXPECT_EQ(w.pId_Oferta, 2);
    // two items of one product show as one row; a product without barcode keeps its own row
    EXPECT_EQ(linhas(*w.StringGrid), (QStringList{"100|07891000100103|ARROZ 5KG|8,00|10,00|1", "103||SEM CODIGO|1,00|2,00|3"}));
    EXPECT_FALSE(w.edtCodigoBarras->isEnabled());

    dialogs.answerYes();
    w.btnEditarClick();
    EXPECT_TRUE(w.edtCodigoBarras->isEnabled());
    w.edtCodigoBarras->setText(QStringLiteral("7891000100127"));
    w.edtCodigoBarrasEnter();
    w.edtPromocao->setText(QStringLiteral("5,50"));
    w.btcConsOferta();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravado c/Sucesso"});
    EXPECT_EQ(scalar("SELECT concat_ws(' ', id_grupooferta_fk, id_produto, venda_promo, venda_retorno, loja) FROM itensoferta "
                     "WHERE id_itensoferta = 4"),
              "2 102 5.5000 6.0000 01");
    EXPECT_EQ(w.StringGrid->Rows(3).join(u'|'), "102|07891000100127|ARROZ INTEGRAL|5,50|6,00|");

    // a row not yet stored is left alone; a stored one is deleted
    dialogs.clear();
    w.StringGrid->setRow(3);
    dialogs.answerYes();
    w.StringGridDblClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    w.StringGrid->setRow(2);
    dialogs.answerYes();
    w.StringGridDblClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Excluído c/Sucesso"});
    EXPECT_EQ(scalar("SELECT string_agg(id_itensoferta::text, ' ' ORDER BY 1) FROM itensoferta"), "1 2 4");
    EXPECT_EQ(linhas(*w.StringGrid), (QStringList{"100|07891000100103|ARROZ 5KG|8,00|10,00|1",
                                                  "102|07891000100127|ARROZ INTEGRAL|5,50|6,00|"}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    foto(w, "TfrmOfertasCons");
}

TEST_F(ManutencaoOfertas, EndedOfferAndMissingChoicesRefused)
{
    TfrmOfertasCons w(raiz(), meios());
    mostra(w, "ENCERRADA");
    dialogs.clear();
    dialogs.answerYes();
    w.btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Oferta Encontra-se Encerrada"});
    EXPECT_FALSE(w.edtCodigoBarras->isEnabled());

    TfrmOfertasCons v(raiz(), meios());
    testsupport::mostra(v);
    dialogs.clear();
    v.ColorButton1Click();
    dialogs.answerYes();
    v.cmbLojas->setCurrentIndex(item(v.cmbLojas, QStringLiteral("01")));
    v.cmbLojasChange();
    v.edtQtde->setText(QStringLiteral("0"));
    v.ColorButton1Click();
    EXPECT_EQ(v.cmbOfertas->count(), 0);
    v.edtQtde->clear(); // up to 150
    v.ColorButton1Click();
    EXPECT_EQ(v.edtQtde->text(), "150");
    EXPECT_EQ(v.cmbOfertas->count(), 3);
    v.ColorButton1Click();
    v.edtQtde->setText(QStringLiteral("0"));
    v.ColorButton1Click();
    EXPECT_EQ(v.cmbOfertas->count(), 0);
    v.btnEditarClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Selecione uma Loja", "Selecione uma Oferta e Depois Confirme"}));
}

TEST_F(ManutencaoOfertas, RegisteredForTheMenus)
{
    pricing::registraJanelas();
    for (const char *nome : {"TfrmOfertasCons", "TfrmOfertasInc"})
    {
        auto classe = forms::findClass(QString::fromLatin1(nome));
        ASSERT_TRUE(classe.has_value()) << nome;
        std::unique_ptr<QWidget> janela(classe->create(raiz(), meios()));
        EXPECT_FALSE(janela->windowTitle().isEmpty());
    }
}
} // namespace
