#include "Abc.h"
#include "core/janelas/Controles.h"
#include "platform/sys/Relogio.h"
#include "reports/abc/frm_RelABCQuantidade.h"
#include "reports/abc/frm_RelABCValor.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class CurvaAbc : public testsupport::Abc
{
protected:
    void SetUp() override
    {
        Abc::SetUp();
        // 01/01: 50, 30, 20; 02/01: 80, 15, 5; 03/01: peers 25 and 25 after 50; 04/01: a product not registered
        vendas("240101", {{1, 1, 50}, {1, 2, 30}, {1, 3, 20}});
        vendas("240201", {{1, 1, 80}, {1, 2, 15}, {1, 3, 5}});
        vendas("240301", {{1, 1, 50}, {1, 2, 25}, {1, 3, 25}});
        vendas("240401", {{1, 1, 60}, {1, 9999, 40}});
        // 05/01: product 1 in both stores
        vendas("240501", {{1, 1, 6}, {2, 1, 4}, {2, 2, 8}});
        // 06/01: twelve products worth 12 .. 1
        for (int i = 1; i <= 12; ++i)
            vendas("240601", {{1, 100 + i, double(13 - i)}});
    }

    // Prints one day of one store through the window; the rows as codigo|percent|percent_acum|classe.
    template <class Janela>
    QStringList imprime(Janela &w, const QDate &dia, const QString &loja, const QString &limite = "0",
                        QString *texto = nullptr)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, loja));
        w.dtpInicio->setDate(dia);
        w.dtpFinal->setDate(dia);
        w.edtQuantLinhas->setText(limite);
        QStringList linhas;
        QString t;
        capturaPreview(relatorios.frxReport11, {"codigo", "percent", "percent_acum", "classe"}, linhas, t);
        w.btnImprimeClick();
        if (texto)
            *texto = t;
        return linhas;
    }
};

TEST_F(CurvaAbc, SharesRunningSharesAndClassesOfBothWindows)
{
    struct Caso
    {
        QDate dia;
        QString loja;
        QString limite;
        QStringList linhas;
    };
    const QList<Caso> casos = {
        {{2024, 1, 1}, "01", "0", {"1|50.00|50.00|A", "2|30.00|80.00|A", "3|20.00|100.00|C"}},
        // exactly 95 is B
        {{2024, 2, 1}, "01", "0", {"1|80.00|80.00|A", "2|15.00|95.00|B", "3|5.00|100.00|C"}},
        // equal values are peers: both take the running share that includes both
        {{2024, 3, 1}, "01", "0", {"1|50.00|50.00|A", "2|25.00|100.00|C", "3|25.00|100.00|C"}},
        // the unregistered product counts in the total only
        {{2024, 4, 1}, "01", "", {"1|60.00|60.00|A"}},
        // all stores: one row per product, the store unbound
        {{2024, 5, 1}, "00", "0", {"1|55.56|55.56|A", "2|44.44|100.00|C"}},
        // the limit cuts the listing, not the classes
        {{2024, 6, 1}, "01", "10",
         {"101|15.38|15.38|A", "102|14.10|29.49|A", "103|12.82|42.31|A", "104|11.54|53.85|A", "105|10.26|64.10|A",
          "106|8.97|73.08|A", "107|7.69|80.77|B", "108|6.41|87.18|B", "109|5.13|92.31|B", "110|3.85|96.15|C"}},
    };
    for (const bool porValor : {true, false})
        for (const Caso &c : casos)
        {
            SCOPED_TRACE((porValor ? "valor " : "quantidade ") + c.dia.toString().toStdString());
            dialogs.clear();
            const auto confere = [&](auto &w)
            {
                EXPECT_EQ(imprime(w, c.dia, c.loja, c.limite), c.linhas);
                EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
                EXPECT_EQ(relatorios.Qry1.FindParam(QStringLiteral("LOJ")) != nullptr, c.loja != u"00");
                EXPECT_FALSE(relatorios.Qry1.Active());
            };
            if (porValor)
            {
                TfrmRelABCValor w(raiz(), janelas::paraImprimir(meios()));
                confere(w);
            }
            else
            {
                TfrmRelABCQuantidade w(raiz(), janelas::paraImprimir(meios()));
                confere(w);
            }
        }
    // every row of the limit table for "0" and for an emptied limit
    TfrmRelABCValor w(raiz(), janelas::paraImprimir(meios()));
    EXPECT_EQ(imprime(w, {2024, 6, 1}, "01", "0").size(), 12);
    EXPECT_EQ(imprime(w, {2024, 6, 1}, "01", "").size(), 12);
}

TEST_F(CurvaAbc, HeadingsAndPrintOptions)
{
    TfrmRelABCValor valor(raiz(), janelas::paraImprimir(meios()));
    QString texto;
    imprime(valor, {2024, 5, 1}, "02", "0", &texto);
    report::Report &rel = relatorios.frxReport11;
    EXPECT_EQ(rel.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("MATRIZ CENTRO"));
    EXPECT_EQ(rel.variable(QStringLiteral("Versao")).toString(), QStringLiteral("V.01.001.259"));
    EXPECT_EQ(rel.variable(QStringLiteral("DataIni")).toDate(), QDate(2024, 5, 1));
    EXPECT_TRUE(rel.printOptions.showDialog);
    EXPECT_EQ(rel.printOptions.copies, 1);
    EXPECT_TRUE(texto.contains(QStringLiteral("ABC Produtos mais Vendidos p/ Valor - RTR001"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("FEIJAO 1KG"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Medicamento"))) << texto.toStdString();
    imprime(valor, {2024, 5, 1}, "00");
    EXPECT_EQ(rel.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("Todas as lojas"));

    TfrmRelABCQuantidade quantidade(raiz(), janelas::paraImprimir(meios()));
    imprime(quantidade, {2024, 5, 1}, "02", "0", &texto);
    EXPECT_EQ(rel.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("02-FILIAL NORTE"));
    EXPECT_TRUE(texto.contains(QStringLiteral("02-FILIAL NORTE"))) << texto.toStdString();
    imprime(quantidade, {2024, 5, 1}, "00");
    EXPECT_EQ(rel.variable(QStringLiteral("LojaAtual")).toString(), QStringLiteral("00-Todas as lojas"));
}

TEST_F(CurvaAbc, StorePeriodAndNoRows)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    TfrmRelABCValor w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->itemText(0), QStringLiteral("00-Todas as lojas"));
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    EXPECT_FALSE(w.btnExcel->isEnabled());
    EXPECT_EQ(w.dtpFinal->date(), QDate(2026, 12, 31));
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});

    // a store the user may not use leaves none chosen
    dialogs.clear();
    entra(QStringLiteral("bia"), QStringLiteral("Bia"), QStringLiteral("8416"), {QStringLiteral("01")});
    for (const char *loja : {"02", "00"})
    {
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QLatin1String(loja)));
        w.cmbLojasChange();
        EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    }
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Usuário sem Permissão para Acessar a Loja 02",
                                               "Usuário sem Permissão para Acessar a Loja 00", "Selecione uma loja."}));

    // the initial date moved past the final one is refused at print too
    dialogs.clear();
    w.cmbLojas->setCurrentIndex(item(w.cmbLojas, "01"));
    w.dtpInicio->setDate({2024, 1, 1});
    w.dtpFinal->setDate({2024, 1, 31});
    EXPECT_TRUE(dialogs.messages().isEmpty());
    w.dtpInicio->setDate({2024, 2, 1});
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"A data inicial não pode ser maior que a data final."});
    EXPECT_EQ(w.dtpFinal->date(), QDate(2026, 12, 31));

    dialogs.clear();
    w.dtpInicio->setDate({2023, 1, 1});
    w.dtpFinal->setDate({2023, 1, 31});
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
    EXPECT_FALSE(relatorios.FDConnection1.connected());
}

TEST_F(CurvaAbc, TemplateFromTheUpdateFolderMissingTemplateAndTheErrorLog)
{
    QTemporaryDir atualizacao;
    sessao().pastaVersao = atualizacao.path() + u'/';
    ASSERT_TRUE(QFile::rename(modelo("ABCValor-3.fr3"), atualizacao.filePath("ABCValor-3.fr3")));
    TfrmRelABCValor w(raiz(), janelas::paraImprimir(meios()));
    EXPECT_EQ(imprime(w, {2024, 1, 1}, "01").size(), 3);
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_TRUE(QFile::exists(modelo("ABCValor-3.fr3")));

    QFile::remove(modelo("ABCValor-3.fr3"));
    QFile::remove(atualizacao.filePath("ABCValor-3.fr3"));
    dialogs.clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"});
    EXPECT_FALSE(relatorios.FDConnection1.connected());

    dialogs.clear();
    exec("ALTER TABLE vendas RENAME TO vendas_fora");
    TfrmRelABCQuantidade q(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(q);
    q.cmbLojas->setCurrentIndex(0);
    q.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
    EXPECT_EQ(scalar("SELECT chamada FROM erros ORDER BY id_erro DESC LIMIT 1"),
              QStringLiteral("Erro Select frm_Rel1, Impressão de ABC Produtos mais vendidos p/ Valor"));
    EXPECT_FALSE(dm.FDConnection1.connected());
}
} // namespace
