#include "core/VarGlobais.h"
#include "fiscal/relatorios/frm_CompVendCfop.h"
#include "platform/report/ReportDataset.h"
#include "platform/report/StagingLocal.h"
#include "fiscal/ComModelo.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// A store of the real-profit regime with a month of purchases and sales, the template in a program folder of the
// test's own.
class CompVendCfop : public ComModelo
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        preparaPasta(QStringLiteral("Rel_ComprasVendasCfop.fr3"));
        exec("UPDATE lojas SET regime = '3' WHERE id_loja = 1;"
             "INSERT INTO nota_items (id_nfi, tpnf, loja, recebimento, cfop, cst, vprod, vbc, vicms, cstpis, vbcpis, "
             "vpis, cstcofins, vbccofins, vcofins) VALUES "
             "('a1', '0', '01', '240110', '1102', '00', 100, 100, 18, '50', 100, 1.65, '50', 100, 7.6), "
             "('a2', '0', '01', '240131', '1102', '40', 50, 0, 0, '70', 0, 0, '70', 0, 0), "
             "('a3', '0', '01', '240201', '1102', '00', 999, 999, 99, '50', 1, 1, '50', 1, 1), "
             "('a4', '1', '01', '240110', '5202', '00', 999, 999, 99, '50', 1, 1, '50', 1, 1), "
             "('a5', '0', '02', '240110', '1102', '00', 999, 999, 99, '50', 1, 1, '50', 1, 1);"
             "INSERT INTO perfil_fiscal (id_perfil_fiscal, desc_perfil, icms, cst, redbc) VALUES "
             "(1, '18%', 18, '00', 0), (2, 'ST', 0, '60', 0);"
             "INSERT INTO produtos (id_produto, descricao, perfil_fiscal, cfop, cst_piscofins) VALUES "
             "(1, 'ARROZ', 1, '5102', 0), (2, 'CERVEJA', 2, '5405', 3);"
             "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, val_vend) VALUES "
             "(1, '240115', '001', 1, 1234.56), (1, '240120', '001', 2, 100), (1, '240201', '001', 1, 5), "
             "(2, '240115', '001', 1, 7)");
    }
    // The rows staged in the local file.
    QStringList staged()
    {
        report::StagingLocal s(QStringLiteral("fiscal.db"), QStringLiteral("cfopcst"),
                               {{QStringLiteral("tp"), {}}, {QStringLiteral("vprod"), {}}, {QStringLiteral("baseicms"), {}},
                                {QStringLiteral("vlicms"), {}}, {QStringLiteral("cfop"), {}}, {QStringLiteral("cst"), {}}});
        report::TableDataset ds(QStringLiteral("x"), s.nomes());
        EXPECT_EQ(s.le(ds), QString());
        QStringList out;
        for (ds.First(); !ds.Eof(); ds.Next())
        {
            QStringList l;
            for (const QString &c : s.nomes())
                l << ds.value(c).toString();
            out << l.join(u'|');
        }
        return out;
    }
};

TEST_F(CompVendCfop, SeisGruposEncenadosEImpressos)
{
    TfrmCompVendCfop w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->currentIndex(), 0); // the chain's only store
    // six digits left without Enter are read day first, as Enter reads them
    w.edt_Inicial->setText(QStringLiteral("010124"));
    w.edt_Final->setText(QStringLiteral("310124"));
    dialogs.answerYes(); // "Podemos Imprimir ?"
    dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(w.edt_Inicial->text(), QStringLiteral("01/01/2024"));
    EXPECT_EQ(staged(), (QStringList{
                            "Entradas Icms|100|100|18|1102|00",
                            "Entradas Icms|50|0|0|1102|40", // exempt purchase: no base, still staged
                            "Saídas Icms|1234,56|1234,56|222,22|5102|00",
                            "Saídas Icms|100|100|0|5405|60",
                            "Pis Entradas|100|100|1,65||50",
                            "Pis Entradas|50|0|0||70",
                            "Cofins Entradas|100|100|7,6||50",
                            "Cofins Entradas|50|0|0||70",
                            "Pis Saídas|1234,56|1234,56|20,37||01", // 20,3702 cut to cents
                            "Pis Saídas|100|100|1,65||04",
                            "Cofins Saídas|1234,56|1234,56|93,82||01",
                            "Cofins Saídas|100|100|7,6||04",
                        }));
}

TEST_F(CompVendCfop, RegimeSemPisCofinsDeVendas)
{
    exec("UPDATE lojas SET regime = '1'");
    TfrmCompVendCfop w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    w.edt_Inicial->setText(QStringLiteral("010124"));
    w.edt_Final->setText(QStringLiteral("310124"));
    dialogs.answerYes();
    dialogs.answerModal([](QDialog *) { return int(QDialog::Accepted); });
    w.Btc1Click();
    const QStringList linhas = staged();
    EXPECT_EQ(linhas.filter(QStringLiteral(" Saídas|")),
              (QStringList{"Pis Saídas|1234,56|1234,56|0||01", "Pis Saídas|100|100|0||04",
                           "Cofins Saídas|1234,56|1234,56|0||01", "Cofins Saídas|100|100|0||04"}));
}

TEST_F(CompVendCfop, LojaObrigatoriaEGrupoFalhoParaTudo)
{
    exec("INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'FILIAL', 'FILIAL')");
    entra(QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("8416"), {QStringLiteral("01")});
    TfrmCompVendCfop w(raiz(), janelas::paraImprimir(meios()));
    testsupport::mostra(w);
    EXPECT_EQ(w.cmbLojas->currentIndex(), -1);
    w.edt_Inicial->setText(QStringLiteral("010124"));
    w.edt_Final->setText(QStringLiteral("310124"));
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja."});

    // a store the user is not linked to: no right is checked
    dialogs.clear();
    w.cmbLojas->setCurrentIndex(1);
    exec("ALTER TABLE vendas RENAME TO vendas_x");
    dialogs.answerYes();
    w.Btc1Click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("Problema na Gravação")));
    EXPECT_FALSE(dialogs.allAnswersUsed()); // nothing was staged or asked
    EXPECT_FALSE(QFile::exists(pasta.path() + QStringLiteral("/fiscal.db")));
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), QStringLiteral("ExecSql GravaEanBanco, Desagregação Saídas Icms"));
}
} // namespace
