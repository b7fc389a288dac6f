#include "Abc.h"
#include "core/janelas/Controles.h"
#include "reports/abc/frm_RelABCSecao.h"
#include "reports/abc/frm_RelABCSecaoSint.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace
{
class AbcSecao : public testsupport::Abc
{
protected:
    void SetUp() override
    {
        Abc::SetUp();
        vendas("240101", {{1, 1, 40}, {1, 2, 20}, {1, 3, 15}, {1, 4, 20}, {1, 5, 5}, {2, 1, 10}});
    }
    template <class Janela> QStringList imprime(Janela &w, const QString &loja, QString *texto = nullptr)
    {
        testsupport::mostra(w);
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, loja));
        w.dtpInicio->setDate({2024, 1, 1});
        w.dtpFinal->setDate({2024, 1, 1});
        QStringList linhas;
        QString t;
        capturaPreview(w.impressao().frxReport1,
                       {"codigo", "categoria", "descricao_1", "percent", "percent_acum", "classe"}, linhas, t);
        w.btnImprimeClick();
        if (texto)
            *texto = t;
        return linhas;
    }
};

TEST_F(AbcSecao, RangeKeepsThePeriodsSharesAndACategoryWithoutARowIsEmpty)
{
    TfrmRelABCSecao w(raiz(), janelas::paraImprimir(meios()));
    w.edt_Categoria1->setText(QStringLiteral("01.00.00.00"));
    w.edt_Categoria2->setText(QStringLiteral("01.99.99.99"));
    QString texto;
    // store 01: 40, 20, 15, 20, 5 of 100; the products of top-level 01 only, by category then value
    EXPECT_EQ(imprime(w, "01", &texto),
              (QStringList{"1|01.01.01.01|ARROZ E FEIJAO|40.00|40.00|A", "2|01.01.01.01|ARROZ E FEIJAO|20.00|80.00|A",
                           "3|01.01.01.02|OLEOS|15.00|95.00|B", "5|01.09.09.09||5.00|100.00|C"}));
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.lastMessage().toStdString();
    EXPECT_EQ(w.impressao().frxReport1.variable(QStringLiteral("LojaAtual")).toString(),
              QStringLiteral("MATRIZ CENTRO"));
    EXPECT_TRUE(texto.contains(QStringLiteral("01.01.01.01 - ARROZ E FEIJAO"))) << texto.toStdString();
    EXPECT_TRUE(texto.contains(QStringLiteral("Total da seção"))) << texto.toStdString();
    // all stores: one row per product, the store unbound; the heading still names the first store
    EXPECT_EQ(imprime(w, "00").first(), QStringLiteral("1|01.01.01.01|ARROZ E FEIJAO|45.45|45.45|A"));
    EXPECT_EQ(relatorios.Qry1.FindParam(QStringLiteral("LOJ")), nullptr);
    EXPECT_EQ(w.impressao().frxReport1.variable(QStringLiteral("LojaAtual")).toString(),
              QStringLiteral("MATRIZ CENTRO"));
}

TEST_F(AbcSecao, RangeChecks)
{
    TfrmRelABCSecao w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    struct Caso
    {
        const char *ini, *fim, *mensagem;
    };
    for (const Caso &c : {Caso{"", "02.01.01.01", "Selecione o intervalo das categorias."},
                          Caso{"  .  .  .  ", "02.01.01.01", "Selecione o intervalo das categorias."},
                          Caso{"02.01.01.01", "01.01.01.01", "Categoria Final deve ser maior ou Igual a Inicial"}})
    {
        dialogs.clear();
        w.cmbLojas->setCurrentIndex(item(w.cmbLojas, "01"));
        w.edt_Categoria1->setText(QLatin1String(c.ini));
        w.edt_Categoria2->setText(QLatin1String(c.fim));
        w.btnImprimeClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
    }
    // a failure while the rows are read goes the family's way
    dialogs.clear();
    exec("ALTER TABLE categorias RENAME TO categorias_fora");
    w.edt_Categoria1->setText(QStringLiteral("01.01.01.01"));
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de Conexão c/ Servidor/Internet"});
    EXPECT_EQ(scalar("SELECT chamada FROM erros ORDER BY id_erro DESC LIMIT 1"),
              QStringLiteral("Erro Select frm_RelABCSecao, Impressão de ABC Produtos p/ Seção"));
}

TEST_F(AbcSecao, SyntheticListsEveryCategoryAndNamesItsMissingTemplate)
{
    TfrmRelABCSecaoSint w(raiz(), janelas::paraImprimir(meios()));
    QString texto;
    const QStringList linhas = imprime(w, "01", &texto);
    EXPECT_EQ(linhas.size(), 5);
    EXPECT_EQ(linhas.last(), QStringLiteral("4|02.01.01.01|LIMPEZA|20.00|80.00|A"));
    EXPECT_EQ(w.cmbCatIni->count(), 3);
    EXPECT_EQ(w.cmbCatIni->itemText(0), QStringLiteral("01.01.01.01 - ARROZ E FEIJAO"));
    EXPECT_FALSE(w.rgOrdem->isEnabled());
    EXPECT_TRUE(texto.contains(QStringLiteral("02.01.01.01 - LIMPEZA"))) << texto.toStdString();

    // never taken from the update folder
    QTemporaryDir atualizacao;
    sessao().pastaVersao = atualizacao.path() + u'/';
    ASSERT_TRUE(QFile::rename(modelo("ABCSecaoSint.fr3"), atualizacao.filePath("ABCSecaoSint.fr3")));
    dialogs.clear();
    w.btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório ABC p/ Seção Sintético Não Encontrado. Avise ao "
                                              "Suporte.\nABCSecaoSint.fr3"});
    EXPECT_FALSE(QFile::exists(modelo("ABCSecaoSint.fr3")));
}
} // namespace
