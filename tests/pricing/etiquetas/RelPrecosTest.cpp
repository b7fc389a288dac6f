#include "Etiquetas.h"
#include "../EscolheProduto.h"
#include "core/janelas/Controles.h"
#include "platform/sys/Relogio.h"
#include "pricing/Registro.h"
#include "pricing/etiquetas/frm_EtqBarras.h"
#include "pricing/relatorios/dados/RelPrecosSql.h"
#include "pricing/relatorios/frm_RelAltPrecos.h"
#include "pricing/relatorios/frm_RelPrecos.h"
#include "support/Limitado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
class RelPrecos : public testsupport::Etiquetas
{
protected:
    // The rows of the report module's query while the preview is up, fields joined by "|"; and the preview's texts.
    void noPreview(const QStringList &campos, QStringList &saida, report::Report *rel = nullptr,
                   QStringList *textos = nullptr)
    {
        dialogs.answerModal([this, campos, &saida, rel, textos](QDialog *) {
            db::DbQuery &q = relatorios.Qry1;
            if (!campos.isEmpty())
                for (q.First(); !q.Eof(); q.Next())
                {
                    QStringList l;
                    for (const QString &c : campos)
                        l << q.FieldByName(c).AsString();
                    saida << l.join(u'|');
                }
            if (rel && textos)
                for (const auto &p : rel->prepared().pages)
                    for (const auto &i : p.items)
                        if (i.kind == report::PreparedItem::Kind::Text)
                            *textos << rel->prepared().shownText(i);
            return int(QDialog::Accepted);
        });
    }
    void periodo(TfrmRelPrecos &w, QDate ini, QDate fim)
    {
        w.dtpInicio->setDate(ini);
        w.dtpFinal->setDate(fim);
    }
};

TEST_F(RelPrecos, ChangesOfEveryStoreOrOfOneProduct)
{
    const QStringList campos{"datpreco", "id_prod", "id_loja", "fantasia", "nome_usuario", "preco_atu", "data"};
    TfrmRelAltPrecos w(raiz(), meios());
    EXPECT_EQ(w.primeiraLoja(), QStringLiteral("MATRIZ"));
    // dates typed ddmmyy and ddmmyyyy
    w.edt_Inicial->setText(QStringLiteral("150126"));
    w.Datas(w.edt_Inicial);
    EXPECT_EQ(w.edt_Inicial->text(), QStringLiteral("15/01/2026"));
    w.edt_Inicial->setText(QStringLiteral("01012026"));
    w.Datas(w.edt_Inicial);
    w.edt_Final->setText(QStringLiteral("02/02/2026"));
    QStringList linhas, textos;
    dialogs.answerYes();
    noPreview(campos, linhas, &relatorios.frxReport11, &textos);
    w.btnImprimeClick();
    EXPECT_EQ(linhas, (QStringList{"260110|1001|1|MATRIZ|Ana|9.9000|10/01/2026", "260110|1001|2|FILIAL|Bia|9.5000|10/01/2026",
                                   "260110|1002|1|MATRIZ|Ana|6.5000|10/01/2026", "260115|7|2|FILIAL|Ana|2.2000|15/01/2026"}));
    EXPECT_TRUE(textos.contains(QStringLiteral("MATRIZ"))) << textos.join(u'\n').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("1001 - ARROZ 5KG")));
    EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Versao")).toString(), QStringLiteral("V.01.001.259"));
    // one product, checked first
    w.edt_IdProd->setText(QStringLiteral("7"));
    w.LeProduto(w.edt_IdProd->text());
    EXPECT_EQ(w.edt_Desc->text(), QStringLiteral("SAL 1KG"));
    linhas.clear();
    dialogs.answerYes();
    noPreview(campos, linhas);
    w.btnImprimeClick();
    EXPECT_EQ(linhas, QStringList{"260115|7|2|FILIAL|Ana|2.2000|15/01/2026"});
    w.LeProduto(QStringLiteral("999"));
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Produto não Cadastrado"));
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Acesso ao Banco Produtos"));
    EXPECT_TRUE(w.edt_IdProd->text().isEmpty());
    // refusals
    dialogs.clear();
    w.edt_Final->setText(QStringLiteral("01/12/2025"));
    w.btnImprimeClick();
    w.edt_Final->setText(QStringLiteral("0101"));
    w.btnImprimeClick();
    w.edt_Final->setText(QStringLiteral("31/12/2026"));
    w.edt_Inicial->setText(QStringLiteral("01/03/2026"));
    dialogs.answerYes();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Informe as Datas Corretamente", "Informe as Datas Corretamente",
                                               "Não Encontramos Registros no Intervalo"}));
    // a missing template still closes the window
    QFile::remove(modelo(QStringLiteral("Rel_AltPrecos_RPR001.fr3")));
    dialogs.clear();
    w.edt_Inicial->setText(QStringLiteral("01/01/2026"));
    w.edt_IdProd->clear();
    w.show();
    dialogs.answerYes();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(RelPrecos, LastChangesOfAStoreRecordByRecord)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    TfrmRelPrecos w(raiz(), janelas::paraImprimir(meios()), relprecos::Relatorio::UltimasAlteracoes);
    testsupport::mostra(w);
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});
    w.cmbLojas->setCurrentIndex(0);
    periodo(w, QDate(2025, 12, 1), QDate(2026, 1, 31));
    const auto elementos = [&w] {
        QStringList out;
        for (int r = 0; r < w.listaRegistros.size(); ++r)
        {
            QStringList l;
            for (int e = 1; e <= 7; ++e)
                l << relprecos::elemento(w.listaRegistros[r], QStringLiteral("element%1").arg(e)).toString();
            out << l.join(u'|');
        }
        return out;
    };
    QStringList nada, textos;
    // limit 0 (or empty) is every row; the kit (classification 1) is left out
    for (const char *limite : {"0", ""})
    {
        w.edtQuantLinhas->setText(QString::fromLatin1(limite));
        noPreview({}, nada);
        w.btnImprimeClick();
        EXPECT_EQ(elementos(), (QStringList{"1003|BISCOITO RECHEADO SABOR CHOCOLATE COM AVELA 140G X|3.7500|12/01/2026|2|NÃO|B",
                                            "7|SAL 1KG|2.0000|11/01/2026|1|NÃO|C",
                                            "1001|ARROZ 5KG|9.9000|10/01/2026|7,26|SIM|A",
                                            "1002|FEIJAO 1KG|6.5000|10/01/2026|0|NÃO|---",
                                            "1004|PRODUTO SEM EAN|4.0000|05/01/2026|3|NÃO|C"}))
            << limite;
    }
    EXPECT_EQ(relprecos::limite(QStringLiteral("0")), 50000);
    EXPECT_EQ(w.frxReport1.printOptions.copies, 1);
    EXPECT_EQ(w.frxReport1.variable(QStringLiteral("DataFim")).toDate(), QDate(2026, 12, 31));
    // a limit of 2: the two most recent; the template shows the elements
    w.edtQuantLinhas->setText(QStringLiteral("2"));
    noPreview({}, nada, &w.frxReport1, &textos);
    w.btnImprimeClick();
    EXPECT_EQ(w.listaRegistros.size(), 2);
    EXPECT_TRUE(textos.contains(QStringLiteral("12/01/2026"))) << textos.join(u'\n').toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("Loja: 01-MATRIZ")));
    // nothing in the period
    dialogs.clear();
    periodo(w, QDate(2027, 1, 1), QDate(2027, 1, 2));
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
    EXPECT_FALSE(relatorios.FDConnection1.connected());
}

TEST_F(RelPrecos, ChangesBySectionCoverEveryStore)
{
    TfrmRelPrecos w(raiz(), janelas::paraImprimir(meios()), relprecos::Relatorio::PorSecao);
    testsupport::mostra(w);
    periodo(w, QDate(2026, 1, 1), QDate(2026, 1, 31));
    QStringList linhas;
    noPreview({"descat", "id_prod", "id_loja", "datpreco"}, linhas);
    w.btnImprimeClick();
    EXPECT_EQ(linhas, (QStringList{"CEREAIS|7|2|260115", "CEREAIS|1001|1|260110", "CEREAIS|1001|2|260110",
                                   "CEREAIS|1002|1|260110"}));
    const report::Report &rel = relatorios.frxReport11;
    EXPECT_EQ(rel.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("01-MATRIZ"));
    EXPECT_EQ(rel.variable(QStringLiteral("DataIni")).toDate(), QDate(2026, 1, 1));
    EXPECT_EQ(rel.variable(QStringLiteral("DataFim")).toDate(), QDate(2026, 1, 31));
    // the row limit
    linhas.clear();
    w.edtQuantLinhas->setText(QStringLiteral("1"));
    noPreview({"id_prod"}, linhas);
    w.btnImprimeClick();
    EXPECT_EQ(linhas, QStringList{"7"});
    QFile::remove(modelo(QStringLiteral("PrecoUltAlteracaoSecao.fr3")));
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("ATENÇÃO: Relatório RT022 Não Encontrado. Avise ao Suporte.\n"
                                                    "Preços – Últimas Alterações p/ Seção - PrecoUltAlteracaoSecao.fr3"));
}

TEST_F(RelPrecos, ProductsAndPricesOfAStore)
{
    TfrmRelPrecos w(raiz(), janelas::paraImprimir(meios()), relprecos::Relatorio::ProdutosPrecos);
    testsupport::mostra(w);
    const struct
    {
        const char *loja;
        const char *cliente;
        QStringList linhas;
    } casos[] = {
        {"01", "11.222.333/0001-81   01-MATRIZ ",
         {"1001|ARROZ 5KG|9.9000", "1003|BISCOITO RECHEADO SABOR CHOCOLATE COM AVELA 140G X|3.7500",
          "1002|FEIJAO 1KG|6.5000", "1004|PRODUTO SEM EAN|4.0000", "7|SAL 1KG|2.0000"}},
        // no CNPJ: zeros in the mask; the zero price is left out
        {"02", "00.000.000/0000-00   02-FILIAL ", {"1001|ARROZ 5KG|9.5000", "7|SAL 1KG|2.2000"}},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.loja);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QString::fromLatin1(c.loja)));
        w.cmbLojasChange();
        QStringList linhas, textos;
        noPreview({"id_prod", "descricao", "venda"}, linhas, &w.frxReport1, &textos);
        w.btnImprimeClick();
        EXPECT_EQ(linhas, c.linhas);
        EXPECT_EQ(w.frxReport1.variable(QStringLiteral("Cliente")).toString(), QString::fromLatin1(c.cliente));
        EXPECT_TRUE(textos.contains(QStringLiteral("Produtos: %1").arg(c.linhas.size()))) << textos.join(u'\n').toStdString();
    }
    // a store picked without the right
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    w.cmbLojas->setCurrentIndex(1);
    w.cmbLojasChange();
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
}
class RelPrecosLimitado : public testsupport::ComLimitado<RelPrecos>
{
protected:
    void SetUp() override
    {
        testsupport::ComLimitado<RelPrecos>::SetUp();
    }
};

// The store reports as the main menu opens them for a user of store 02: store 01 is refused where it is chosen.
TEST_F(RelPrecosLimitado, AnotherStoreIsRefusedWhereItIsChosen)
{
    pricing::registraJanelas();
    for (const char *classe : {"TfrmRelPrecoUltAlt", "TfrmRelProdPreco"})
    {
        SCOPED_TRACE(classe);
        entraLimitado({"02"}, {QLatin1String(classe)});
        dialogs.clear();
        auto *w = abrePeloMenu<TfrmRelPrecos>(QLatin1String(classe));
        ASSERT_NE(w, nullptr);
        ASSERT_EQ(w->cmbLojas->count(), 2);
        EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
        w->cmbLojas->setCurrentIndex(0);
        emit w->cmbLojas->activated(0);
        EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 01"});
        EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
        dialogs.clear();
        w->cmbLojas->setCurrentIndex(1);
        emit w->cmbLojas->activated(1);
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(w->cmbLojas->currentText().left(2), "02");
    }
}

// The three price reports as the main menu opens them: each under its own name and title, a second opening raising
// the same window; the changes by section printed once.
TEST_F(RelPrecosLimitado, EachOpenedUnderItsOwnNameAndRaisedAgain)
{
    pricing::registraJanelas();
    const QString ultimas = QStringLiteral("TfrmRelPrecoUltAlt");
    const QString secao = QStringLiteral("TfrmRelPrecoUltAltSecao");
    const QString produtos = QStringLiteral("TfrmRelProdPreco");
    entraLimitado({QStringLiteral("02")}, {ultimas, secao, produtos});
    for (const auto &[nome, titulo] : {std::pair{ultimas, "Preços – Últimas Alterações - RPR002"},
                                       std::pair{secao, "Preços – Últimas Alterações p/ Seção - RPR003"},
                                       std::pair{produtos, "Relatório de Produtos / Preços - RPR004"}})
    {
        SCOPED_TRACE(nome.toStdString());
        QPointer<QWidget> w = abrePeloMenu(nome);
        ASSERT_FALSE(w.isNull());
        EXPECT_EQ(w->windowTitle(), QString::fromUtf8(titulo));
        EXPECT_EQ(forms::nomeDe(w), nome);
        EXPECT_EQ(abrePeloMenu(nome), w.data());
        EXPECT_EQ(forms::findOpenWindow(nome), w.data());
    }
    EXPECT_NE(forms::findOpenWindow(ultimas), forms::findOpenWindow(produtos));
    auto *w = dynamic_cast<janelas::BaseRelatorio *>(forms::findOpenWindow(secao));
    ASSERT_NE(w, nullptr);
    w->dtpInicio->setDate(QDate(2026, 1, 1));
    w->dtpFinal->setDate(QDate(2026, 1, 31));
    QStringList linhas;
    noPreview({"id_prod", "id_loja"}, linhas);
    w->btnImprime->click();
    EXPECT_EQ(linhas, (QStringList{"7|2", "1001|1", "1001|2", "1002|1"}));
    EXPECT_EQ(dialogs.messages(), QStringList());
}
// The windows that take a product through the product look-up, as the main menu opens them: the product chosen
// there comes back into the window.
TEST_F(RelPrecosLimitado, TheProductLookUpOpensFromTheWindowsThatTakeAProduct)
{
    pricing::registraJanelas();
    const QString relatorio = QStringLiteral("TfrmRelAltPrecos");
    const QString etiquetas = QStringLiteral("TfrmEtqBarras");
    entraLimitado({QStringLiteral("02")}, {relatorio, etiquetas});
    const auto escolhe = [this] { testsupport::escolheProduto(dialogs, QStringLiteral("7"), QStringLiteral("SAL 1KG")); };
    auto *r = abrePeloMenu<TfrmRelAltPrecos>(relatorio);
    ASSERT_NE(r, nullptr);
    escolhe();
    r->btnConsulta->click();
    EXPECT_EQ(r->edt_IdProd->text(), QStringLiteral("7"));
    auto *e = abrePeloMenu<TfrmEtqBarras>(etiquetas);
    ASSERT_NE(e, nullptr);
    escolhe();
    e->btnBusca->click();
    EXPECT_EQ(e->edtCodigo->text(), QStringLiteral("7"));
    EXPECT_EQ(e->edtProduto->text(), QStringLiteral("SAL 1KG"));
}
} // namespace
