#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "fiscal/relatorios/frm_RelProdVendICMS.h"
#include "fiscal/ComModelo.h"
#include "fiscal/Registro.h"
#include "support/Limitado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Two stores, the shipped template in a program folder of the test's own, the report module on the test database.
class RelProdVendICMS : public ComModelo
{
protected:
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"),
                {QStringLiteral("01"), QStringLiteral("02")}};
    }
    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        exec("UPDATE lojas SET fantasia = 'MATRIZ CENTRO' WHERE id_loja = 1;"
             "INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'FILIAL NORTE', 'FILIAL NORTE');"
             "INSERT INTO produtos (id_produto, descricao, icms) VALUES (1, 'ARROZ 5KG', 7), (2, 'CERVEJA', 18), "
             "(3, 'SABAO', 12), (4, 'OLEO', NULL)");
        entra(usuarioLogado());
        preparaPasta(QStringLiteral("ProdVendICMS.fr3"));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
        configuracao().versao = QStringLiteral("01.001.259");
    }
    void TearDown() override
    {
        delete janela.data();
        ComModelo::TearDown();
    }
    void venda(int loja, const char *dia, int prod, const char *qtd, const char *valor, const char *ean)
    {
        exec(QStringLiteral("INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, ean) "
                            "VALUES (%1, '%2', '001', %3, %4, %4, %5, '%6')")
                 .arg(loja)
                 .arg(QLatin1String(dia))
                 .arg(prod)
                 .arg(QLatin1String(qtd), QLatin1String(valor), QLatin1String(ean)));
    }
    // Prints store `loja` for January 2024; the product lines handed to the template.
    QStringList imprime(const QString &loja, const QString &limite)
    {
        if (!janela)
        {
            janela = new TfrmRelProdVendICMS(raiz(), janelas::paraImprimir(meios()));
            testsupport::mostra(*janela);
        }
        janela->cmbLojas->setCurrentIndex(item(janela->cmbLojas, loja));
        janela->dtpInicio->setDate({2024, 1, 1});
        janela->dtpFinal->setDate({2024, 1, 31});
        janela->edtQuantLinhas->setText(limite);
        janela->impressao().listaRegistros.clear();
        QStringList elementos;
        dialogs.answerModal(
            [this, &elementos](QDialog *)
            {
                // what the template asks of its first record
                janela->impressao().frxUserDataSet1.First();
                for (int i = 0; i < 6; ++i)
                    elementos << janela->impressao()
                                     .frxUserDataSet1GetValue(QStringLiteral("element%1").arg(i))
                                     .value_or(QVariant())
                                     .toString();
                return int(QDialog::Accepted);
            });
        janela->btnImprimeClick();
        primeiroRegistro = elementos;
        return janela->impressao().listaRegistros;
    }

    TDataModule1R relatorios;
    QPointer<TfrmRelProdVendICMS> janela;
    QStringList primeiroRegistro;
};

TEST_F(RelProdVendICMS, UmaLinhaPorProdutoComAAliquotaDoProduto)
{
    venda(1, "240105", 2, "3", "30", "7890000000024");
    venda(1, "240110", 1, "2", "20.5", "7890000000017");
    venda(1, "240111", 2, "1.5", "15.25", "7890000000031");
    venda(1, "240131", 2, "1", "10", "");
    venda(1, "240131", 4, "1", "9.9", "");
    venda(1, "240201", 1, "9", "90", "");   // after the period
    venda(2, "240115", 3, "50", "500", ""); // another store
    EXPECT_EQ(imprime(QStringLiteral("01"), QStringLiteral("0")),
              (QStringList{"1 | ARROZ 5KG | 7890000000017 | 2 | 20,5 | 7",
                           "2 | CERVEJA | 7890000000024 | 5,5 | 55,25 | 18", "4 | OLEO |  | 1 | 9,9 | 0"}));
    EXPECT_EQ(primeiroRegistro, (QStringList{"1", "ARROZ 5KG", "7890000000017", "2", "20,5", "7"}));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(dialogs.allAnswersUsed()); // the preview was shown

    // the limit counts products; an empty limit is every product
    EXPECT_EQ(imprime(QStringLiteral("01"), QStringLiteral("2")).size(), 2);
    EXPECT_EQ(imprime(QStringLiteral("01"), QString()).size(), 3);
}

TEST_F(RelProdVendICMS, LojasSemTodasEMensagens)
{
    janela = new TfrmRelProdVendICMS(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(*janela);
    QStringList lojas;
    for (int i = 0; i < janela->cmbLojas->count(); ++i)
        lojas << janela->cmbLojas->itemText(i).left(16);
    EXPECT_EQ(lojas, (QStringList{"01-MATRIZ CENTRO", "02-FILIAL NORTE "}));
    EXPECT_EQ(janela->cmbLojas->currentIndex(), -1);
    janela->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});

    dialogs.clear();
    janela->cmbLojas->setCurrentIndex(0);
    janela->dtpInicio->setDate({2024, 1, 1});
    janela->dtpFinal->setDate({2024, 1, 31});
    janela->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});

    dialogs.clear();
    venda(1, "240110", 1, "2", "20", "");
    QFile::remove(modelo(QStringLiteral("ProdVendICMS.fr3")));
    janela->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório RTR025 Não Encontrado. Avise ao Suporte.\r"
                                              "Produtos Vendidos por Alíquota de ICMS – ProdVendICMS.fr3"});
}

// As the menu opens it for a user of store 02 alone: store 01 refused as it is chosen, store 02 printed.
class RelProdVendICMSPeloMenu : public testsupport::ComLimitado<RelProdVendICMS>
{
};

TEST_F(RelProdVendICMSPeloMenu, OutraLojaRecusadaALojaDoUsuarioImpressa)
{
    fiscal::registraJanelas();
    venda(2, "240115", 3, "50", "500", "");
    entraLimitado({QStringLiteral("02")}, {QStringLiteral("TfrmRelProdVendICMS")});
    auto *w = abrePeloMenu<TfrmRelProdVendICMS>(QStringLiteral("TfrmRelProdVendICMS"));
    ASSERT_NE(w, nullptr);
    const int loja01 = item(w->cmbLojas, QStringLiteral("01"));
    w->cmbLojas->setCurrentIndex(loja01);
    emit w->cmbLojas->activated(loja01);
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 01"});
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    dialogs.clear();
    w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("02")));
    w->dtpInicio->setDate({2024, 1, 1});
    w->dtpFinal->setDate({2024, 1, 31});
    dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
    w->btnImprime->click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(dialogs.allAnswersUsed()); // the preview was shown
    EXPECT_EQ(w->impressao().listaRegistros, QStringList{"3 | SABAO |  | 50 | 500 | 12"});
}
} // namespace
