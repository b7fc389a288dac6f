#include "core/Data_Module1R.h"
#include "core/VarGlobais.h"
#include "finance/Registro.h"
#include "finance/dre/frm_DreConsulta.h"
#include "finance/dre/frm_DreImpressao.h"
#include "finance/dre/frm_RelDespesas.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/Mostra.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// Every source of the statement for store 1 in January 2025, with rows of store 2 and of February beside them.
const char *const Movimento =
    "UPDATE lojas SET fantasia = 'MATRIZ CENTRO' WHERE id_loja = 1;"
    "INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'FILIAL NORTE', 'FILIAL NORTE');"
    "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, val_vend, custmed, qtd_unid) VALUES "
    "(1, '250105', '001', 1, 100, 2, 10), (1, '250131', '001', 2, 50, 1, 5), (2, '250105', '001', 1, 999, 1, 1), "
    "(1, '250201', '001', 1, 777, 1, 1);"
    "INSERT INTO prod_estatico (id_estatico, id_loja, dat_fim, qtest, custunit) VALUES "
    "('a', 1, '250101', 10, 3), ('b', 1, '250131', 4, 5), ('c', 2, '250101', 1000, 1), ('d', 1, '250115', 9, 9);"
    "INSERT INTO nota (id_nf, loja, emissao, vltotal, tipo_nf) VALUES ('n1', '01', '250110', 12, 'd'), "
    "('n2', '01', '250111', 8, 'D'), ('n3', '02', '250110', 99, 'd'), ('n4', '01', '250110', 1000, 'V'), "
    "('n5', '01', '250201', 5, 'd');"
    "INSERT INTO bco_extrato (datamov, valor, tipo, desprec, idloja) VALUES ('250110', 30, 'P', '03.01.02', 1), "
    "('250110', 7, 'R', '03.01.02', 1), ('250112', 40, 'R', '05.01.01', 1), ('250110', 500, 'P', '03.01.02', 2), "
    "('250201', 60, 'P', '03.01.02', 1)";

const char *const Layout =
    "SELECT ins_dre_001(0, 'MENSAL', '01|RECEITA| |T| |01.01|Vendas| |S| |01.01VENDAS|Vendas|Vendas||V|"
    "01.02|Financeiras| |S| |01.0205.01.01|Financeiras|APLICACOES|R|C|02|CUSTOS| |T| |"
    "02.01|Estoque inicial| |S| |02.01ESTO_INI|Estoque inicial|Estoque Inicial||V|"
    "02.02|Estoque final| |S| |02.02ESTO_FIM|Estoque final|Estoque Final||V|02.03|CMV| |S| |02.03CMV|CMV|CMV Adm||V|"
    "02.04|Aluguel| |S| |02.0403.01.02|Aluguel|ALUGUEL|D|C|02.05|Devolucoes| |S| |"
    "02.05DEV_VEND|Devolucoes|Devolução de Vendas||V|02.06|Devolvido| |S| |"
    "02.06DEV_FORN|Devolvido|Devolução a Fornecedores||V|03|RESULTADO| |T| |0301|RESULTADO|RECEITA|+|F|"
    "0302|RESULTADO|CUSTOS|-|F')";

QString textoPdf(const QString &arquivo)
{
    if (!qEnvironmentVariableIsEmpty("VELQUOR_KEEP_PDF"))
        QFile::copy(arquivo, qEnvironmentVariable("VELQUOR_KEEP_PDF") + u'/' + QFileInfo(arquivo).fileName());
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    EXPECT_TRUE(p.waitForFinished(30000));
    QStringList linhas;
    for (const QString &l : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n'))
        if (!l.simplified().isEmpty())
            linhas << l.simplified();
    return linhas.join(u'\n');
}

class Impressos : public testsupport::Logado
{
protected:
    Usuario usuarioLogado() const override
    {
        return {QStringLiteral("ana"), QStringLiteral("Ana"), QStringLiteral("8416"), {QStringLiteral("01")}, 11};
    }
    void SetUp() override
    {
        Logado::SetUp();
        exec(Movimento);
        ASSERT_EQ(scalar(Layout), "OK");
        id = scalar("SELECT id_dre FROM dre_pai");
        entra(usuarioLogado());
        configuracao().versaoIni = QStringLiteral("01.001.259");
        configuracao().versao = QStringLiteral("01.001.260");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir(QStringLiteral("Relatorios"));
        for (const QString nome : {"DRE.fr3", "Despesas_Cadastro.fr3"})
            ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/" + nome,
                                    pasta.path() + "/Relatorios/" + nome));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        Logado::TearDown();
    }
    QString valores(const QString &chave)
    {
        return scalar("SELECT string_agg(chave || '=' || trim_scale(valor), ' ' ORDER BY chave COLLATE \"C\") "
                      "FROM dre_trab WHERE id_trab LIKE '" +
                      chave + "%' AND oper IN ('T', 'S')");
    }
    // The print window with the layout, the store and the period chosen.
    TfrmDreImpressao *janela(const QString &ini = "010125", const QString &fim = "310125")
    {
        auto *w = new TfrmDreImpressao(raiz(), janelas::paraImprimir(meios()));
        testsupport::mostra(*w);
        w->cmbDRE->setCurrentIndex(0);
        w->cmbLojas->setCurrentIndex(0);
        w->edtDataIni->setText(ini);
        w->edtDataFim->setText(fim);
        w->geraChave = [] { return QStringLiteral("Tst00001"); };
        return w;
    }
    // The preview's pages as text.
    void pdfDaPrevia(QString &texto)
    {
        dialogs.answerModal(
            [&](QDialog *)
            {
                const QString pdf = pasta.path() + "/saida.pdf";
                EXPECT_TRUE(relatorios.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                texto = textoPdf(pdf);
                return int(QDialog::Accepted);
            });
    }
    QTemporaryDir pasta;
    TDataModule1R relatorios;
    QString id;
};

TEST_F(Impressos, ComputesEachSourceForTheStoreAndPeriodAndKeepsKeysApart)
{
    EXPECT_EQ(scalar("SELECT sel_dre_001('AAAAAAAA%', 'AAAAAAAA', 1, '250101', '250131', " + id + ")"), "OK");
    EXPECT_EQ(scalar("SELECT sel_dre_001('BBBBBBBB%', 'BBBBBBBB', 2, '250101', '250131', " + id + ")"), "OK");
    // sales 150, bank revenue 40; stock 30 and 20, average cost 25, rent 30, returns 12 and 8
    EXPECT_EQ(valores("AAAAAAAA"), "01=190 01.01=150 01.02=40 02=125 02.01=30 02.02=20 02.03=25 02.04=30 02.05=12 "
                                   "02.06=8 03=65");
    EXPECT_EQ(valores("BBBBBBBB"), "01=999 01.01=999 01.02=0 02=1600 02.01=1000 02.02=0 02.03=1 02.04=500 02.05=99 "
                                   "02.06=0 03=-601");
    EXPECT_EQ(scalar("SELECT string_agg(chave || '=' || trim_scale(valor), ' ' ORDER BY chave COLLATE \"C\") FROM "
                     "dre_trab WHERE id_trab LIKE 'AAAAAAAA%' AND tipo = 'F'"),
              "0301=190 0302=-125");
    struct Caso
    {
        QString chamada;
        QString resposta;
    };
    const Caso casos[] = {
        {"'AAAAAAAA%', 'AAAAAAAA', 1, '250101', '250131', " + id, "Chave AAAAAAAA já em uso"},
        {"'A%', 'A_%', 1, '250101', '250131', " + id, "Chave da DRE inválida"},
        {"'CCCCCCCC%', 'CCCCCCCC', 1, '250201', '250131', " + id, "Período da DRE inválido"},
        {"'CCCCCCCC%', 'CCCCCCCC', 1, '250101', '250131', 999", "DRE 999 não encontrada"},
    };
    for (const Caso &c : casos)
        EXPECT_EQ(scalar("SELECT sel_dre_001(" + c.chamada + ")"), c.resposta) << c.chamada.toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM dre_trab WHERE id_trab LIKE 'CCCCCCCC%'"), "0");
}

TEST_F(Impressos, PrintsTheTitlesAndSubtitlesAndLeavesNoWorkRow)
{
    QPointer<TfrmDreImpressao> w = janela();
    QString texto;
    QString durante;
    dialogs.answerYes();
    dialogs.answerModal(
        [&](QDialog *)
        {
            durante = valores("Tst00001");
            const QString pdf = pasta.path() + "/dre.pdf";
            EXPECT_TRUE(relatorios.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
            texto = textoPdf(pdf);
            return int(QDialog::Accepted);
        });
    w->BtcImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(w->p_dini + " " + w->p_dfim, "250101 250131");
    EXPECT_EQ(durante.left(15), "01=190 01.01=15");
    EXPECT_EQ(texto, "Demonstrativo de Resultado do Exercício\n"
                     "DRE " +
                         id +
                         " MENSAL\n"
                         "Loja: MATRIZ CENTRO Período: 01/01/2025 a 31/01/2025 V.01.001.259\n"
                         "Código Título / Sub Título Valor\n"
                         "01 RECEITA 190,00\n"
                         "01.01 Vendas 150,00\n"
                         "01.02 Financeiras 40,00\n"
                         "02 CUSTOS 125,00\n"
                         "02.01 Estoque inicial 30,00\n"
                         "02.02 Estoque final 20,00\n"
                         "02.03 CMV 25,00\n"
                         "02.04 Aluguel 30,00\n"
                         "02.05 Devolucoes 12,00\n"
                         "02.06 Devolvido 8,00\n"
                         "03 RESULTADO 65,00\n"
                         "Página 1 de 1");
    EXPECT_EQ(scalar("SELECT count(*) FROM dre_trab"), "0");
    EXPECT_TRUE(w.isNull() || !w->isVisible());
    delete w.data();
}

TEST_F(Impressos, RefusalsStopThePrintAndRemoveTheWorkRows)
{
    struct Caso
    {
        QString ini, fim;
        std::function<void()> prepara;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {"010225", "310125", {}, {"Data Final deve ser Maior ou Igual a Inicial"}},
        {"010125", "", {}, {"As duas Datas Deverão ser Informadas"}},
        // a key already taken twice over
        {"010125",
         "310125",
         [&] { exec("INSERT INTO dre_trab (id_trab, chave) VALUES ('Tst00001x', '01')"); },
         {"Problemas na Geração da Chave Aleatória. Tente Novamente, por favor"}},
        // the computation's own refusal is shown and nothing is printed
        {"010125", "310125", [&] { exec("DELETE FROM dre_pai"); }, {"DRE " + id + " não encontrada"}},
    };
    for (const Caso &c : casos)
    {
        QPointer<TfrmDreImpressao> w = janela(c.ini, c.fim);
        if (c.prepara)
            c.prepara();
        dialogs.clear();
        dialogs.answerYes();
        w->BtcImprimeClick();
        EXPECT_EQ(dialogs.messages(), c.mensagens) << c.ini.toStdString();
        EXPECT_EQ(scalar("SELECT count(*) FROM dre_trab WHERE id_trab <> 'Tst00001x'"), "0");
        exec("DELETE FROM dre_trab");
        delete w.data();
    }
    EXPECT_EQ(dialogs.lastTitle(), "Gravação DRE");
}

class ImpressosLimitado : public testsupport::ComLimitado<Impressos>
{
};

// The print makes no store check: a user of store 02, on the window's own menu entry, prints store 01.
TEST_F(ImpressosLimitado, AUserOfAnotherStorePrintsTheChosenOne)
{
    finance::registraJanelas();
    entraLimitado({"02"}, {"TfrmDreImpressao"});
    auto *w = abrePeloMenu<TfrmDreImpressao>("TfrmDreImpressao");
    ASSERT_NE(w, nullptr);
    testsupport::fotografa(w, "TfrmDreImpressao");
    // the print after the dates
    EXPECT_EQ(w->edtDataFim->nextInFocusChain(), w->btnImprime);
    w->cmbDRE->setCurrentIndex(0);
    w->cmbLojas->setCurrentIndex(0);
    emit w->cmbLojas->activated(0);
    EXPECT_EQ(w->cmbLojas->currentText().left(2), "01");
    w->edtDataIni->setText("010125");
    w->edtDataFim->setText("310125");
    w->geraChave = [] { return QStringLiteral("Tst00001"); };
    QString texto;
    dialogs.answerYes();
    pdfDaPrevia(texto);
    w->btnImprime->click();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(texto.contains("01 RECEITA 190,00")) << texto.toStdString();
    EXPECT_EQ(scalar("SELECT count(*) FROM dre_trab"), "0");
}

TEST_F(Impressos, ViewShowsOnlyTheChosenLayoutAsATree)
{
    ASSERT_EQ(scalar("SELECT ins_dre_001(0, 'CURTA', '01|UNICO| |T| |01.01|Sub| |S| |01.0103.01.02|Sub|ALUGUEL|D|C')"),
              "OK");
    TfrmDreConsulta w(raiz(), meios());
    testsupport::mostra(w);
    ASSERT_EQ(w.cmbDRE->count(), 2);
    auto arvore = [&]
    {
        QStringList l;
        for (QTreeWidgetItemIterator it(w.tvCategoria); *it; ++it)
        {
            int nivel = 0;
            for (auto *p = (*it)->parent(); p; p = p->parent())
                ++nivel;
            l << QString(2 * nivel, u' ') + (*it)->text(0);
        }
        return l;
    };
    w.cmbDRE->setCurrentIndex(0);
    dialogs.answerYes();
    w.BtcClonarClick();
    EXPECT_EQ(arvore().mid(0, 4),
              (QStringList{"01 - RECEITA", "  01.01 - Vendas", "    01.01VENDAS - Vendas", "  01.02 - Financeiras"}));
    EXPECT_EQ(arvore().mid(18), (QStringList{"03 - RESULTADO", "  0301 - RECEITA", "  0302 - CUSTOS"}));
    w.cmbDRE->setCurrentIndex(1);
    dialogs.answerYes();
    w.BtcClonarClick();
    EXPECT_EQ(arvore(), (QStringList{"01 - UNICO", "  01.01 - Sub", "    01.0103.01.02 - ALUGUEL"}));
    w.cmbDRE->setCurrentIndex(-1);
    dialogs.clear();
    w.BtcClonarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione a DRE, por favor"});
}

TEST_F(Impressos, AViewThatCannotReadTheLayoutSaysSoTwiceLogsAndDisconnects)
{
    TfrmDreConsulta w(raiz(), meios());
    testsupport::mostra(w);
    w.cmbDRE->setCurrentIndex(0);
    exec("ALTER TABLE dre_filho RENAME TO dre_filho_fora");
    dialogs.clear();
    dialogs.answerYes();
    w.BtcClonarClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Sem Conexão com Banco de Dados", "relation \"dre_filho\" does not exist"}));
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[1].title, "Conexão com Banco");
    EXPECT_EQ(dialogs.shown()[2].title, "DRE");
    EXPECT_EQ(scalar("SELECT chamada || ' / ' || erro FROM erros"),
              "Erro frm_DreConsulta, Dre_Pai/Dre_Filho / relation \"dre_filho\" does not exist");
    EXPECT_FALSE(dm.FDConnection1.connected());
}

TEST_F(Impressos, ChartListingsPrintEveryCategoryOrSayThereIsNone)
{
    QPointer<TfrmRelDespesas> w = new TfrmRelDespesas(raiz(), janelas::paraImprimir(meios()), TfrmRelDespesas::Despesas);
    testsupport::mostra(*w);
    EXPECT_EQ(w->cmbLojas->currentText(), "00-Todas as lojas");
    EXPECT_FALSE(w->cmbLojas->isEnabled());
    EXPECT_EQ(w->edtQuantLinhas->text(), "0");
    EXPECT_FALSE(w->btnExcel->isEnabled());
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
    dialogs.clear();

    exec("INSERT INTO despesas (id_despesa, desc_desp, prov_debito, prov_credito, efet_debito, efet_credito) VALUES "
         "('03.01.02', 'ALUGUEL', '3.1.1', '2.1.1', '2.1.1', '1.1.1'), ('03.00.00', 'GERAIS', '', '', '', ''), "
         "('03.01.00', 'ADM', '', '', '', '')");
    QString texto;
    pdfDaPrevia(texto);
    w->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_EQ(texto, "Despesas / Listagem - RT029\n"
                     "Loja: 00-Todas as lojas V.01.001.260\n"
                     "Código Despesa Déb. Provisão Créd. Provisão Déb. Efetivação Créd. Efetivação\n"
                     "03.00.00 GERAIS\n"
                     "03.01.00 ADM\n"
                     "03.01.02 ALUGUEL 3.1.1 2.1.1 2.1.1 1.1.1\n"
                     "Total de categorias: 3\n"
                     "Página 1 de 1");
    delete w.data();

    // the revenue listing's template is not in the folder
    exec("INSERT INTO receitas (id_receita, desc_rece) VALUES ('05.00.00', 'FINANCEIRAS')");
    QPointer<TfrmRelDespesas> r = new TfrmRelDespesas(raiz(), janelas::paraImprimir(meios()), TfrmRelDespesas::Receitas);
    testsupport::mostra(*r);
    r->btnImprimeClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Relatório RT030 Não Encontrado. Avise ao Suporte.\n"
                                              "Receitas / Listagem – RelReceitasListagem.fr3"});
    EXPECT_EQ(r->windowTitle(), "Receitas / Listagem");
    delete r.data();
}
// The chart listings as the main menu opens them for a user of one store: every store, fixed; nothing to list yet.
TEST_F(ImpressosLimitado, ChartListingsOpenFromTheMenuOnEveryStore)
{
    finance::registraJanelas();
    for (const char *classe : {"TfrmRelDespesas", "TfrmRelReceitas"})
    {
        SCOPED_TRACE(classe);
        entraLimitado({"02"}, {QLatin1String(classe)});
        dialogs.clear();
        auto *w = abrePeloMenu<TfrmRelDespesas>(QLatin1String(classe));
        ASSERT_NE(w, nullptr);
        testsupport::fotografa(w, QLatin1String(classe));
        // a second opening raises it
        EXPECT_EQ(abrePeloMenu(QLatin1String(classe)), w);
        EXPECT_EQ(std::ranges::count_if(QApplication::topLevelWidgets(), [w](const QWidget *t)
                                        { return t->objectName() == w->objectName(); }),
                  1);
        EXPECT_EQ(w->cmbLojas->currentText(), "00-Todas as lojas");
        EXPECT_FALSE(w->cmbLojas->isEnabled());
        EXPECT_EQ(w->edtQuantLinhas->text(), "0");
        w->btnImprime->click();
        EXPECT_EQ(dialogs.messages(), QStringList{"Não existem registros para esta pesquisa."});
    }
}

// A step of the DRE print or of a chart listing that fails: what the user is told and the error log's place, as
// each window always told it; no work row is left.
class ImpressosFalhas : public testsupport::ComFalhas<Impressos>
{
};

TEST_F(ImpressosFalhas, EachWindowSaysWhatItAlwaysSaid)
{
    const auto imprime = [&]
    {
        QPointer<TfrmDreImpressao> w = janela();
        dialogs.answerYes();
        w->BtcImprimeClick();
        delete w.data();
    };
    confere({
        {"computation",
         "FUNCTION sel_dre_001",
         imprime,
         {"Confirmação | Confirma ?",
          "DRE | Problemas na Geração da DRE.Tente Novamente, por favor ou Avise a Manutenção"},
         "Erro frm_DreImpressao, Dre_Trab"},
        // the computation's own failure is its answer: shown, nothing logged
        {"computation's answer",
         "vendas",
         imprime,
         {"Confirmação | Confirma ?", "Gravação DRE | relation \"vendas\" does not exist"},
         ""},
        {"expense listing",
         "despesas",
         [&]
         {
             QPointer<TfrmRelDespesas> w = new TfrmRelDespesas(raiz(), janelas::paraImprimir(meios()), TfrmRelDespesas::Despesas);
             testsupport::mostra(*w);
             w->btnImprimeClick();
             delete w.data();
         },
         {"Velquor | Erro de Conexão c/ Servidor/Internet"},
         "Erro Select RT029 \"Despesas / Listagem\" – RelDespesasListagem.fr3"},
    });
    EXPECT_EQ(scalar("SELECT count(*) FROM dre_trab"), "0");
}

// The report module out of reach: the chart listing says it in an untitled box and logs nothing.
TEST_F(ImpressosFalhas, AChartListingWithoutTheReportModuleSaysSo)
{
    QPointer<TfrmRelDespesas> w = new TfrmRelDespesas(raiz(), janelas::paraImprimir(meios()), TfrmRelDespesas::Despesas);
    testsupport::mostra(*w);
    dialogs.clear();
    testsupport::semServidor(relatorios.FDConnection1);
    w->btnImprimeClick();
    EXPECT_EQ(textos(), QStringList{"Velquor | Erro de Conexão c/ Servidor/Internet"});
    EXPECT_EQ(erros(), QString());
    delete w.data();
}
} // namespace
