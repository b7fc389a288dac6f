#include "core/JanelasTestBase.h"
#include "core/VarGlobais.h"
#include "fiscal/ComModelo.h"
#include "fiscal/Registro.h"
#include "fiscal/exporta/frm_RevFaltantes.h"
#include "fiscal/parametros/frm_ParamFiscal.h"
#include "platform/ui/StringGrid.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{
const QString Sucesso = QStringLiteral("Planilha Calc(Open Office) exportada com sucesso!");

// Products revised and not, the template in a program folder of the test's own.
class RevFaltantes : public ComModelo
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        preparaPasta(QStringLiteral("ExportaProdutosXLS.fr3"));
        exec("INSERT INTO categorias (id_categoria, descricao) VALUES ('01.01.01.01', 'MERCEARIA');"
             "INSERT INTO produtos (id_produto, descricao, categoria, ncm, ini_fidel, fim_fidelizado) VALUES "
             "(30, 'ARROZ 5KG', '01.01.01.01', '10063021', '240105', ' '), "
             "(10, 'SEM CATEGORIA', NULL, '22030000', '231231', ' '), "
             "(20, 'JA REVISADO', '01.01.01.01', '1', '240105', '250101'), "
             "(40, 'ANTIGO', '01.01.01.01', '1', '231230', ' ');"
             "INSERT INTO ean (ean, id_prod) VALUES ('7891234567895', 30), ('17891234567892', 30), ('7890', 20)");
        janela = new TfrmRevFaltantes(raiz(), janelas::paraImprimir(meios()));
        janela->show();
    }
    void TearDown() override
    {
        delete janela.data();
        ComModelo::TearDown();
    }
    QString arquivo() const { return pasta.path() + QStringLiteral("/Exporta/RevFiscal.ods"); }
    // What the template gets for the current record.
    QStringList linhaAtual() const
    {
        QStringList l;
        for (int c = 0; c < 20; ++c)
            l << janela->frxUserDataSet1.onGetValue(QStringLiteral("element%1").arg(c + 1)).toString();
        return l;
    }

    QPointer<TfrmRevFaltantes> janela;
};

TEST_F(RevFaltantes, ListaOsNaoRevisadosEExporta)
{
    EXPECT_EQ(janela->lblPasta->text(), QStringLiteral("A planilha RevFiscal.ods será Gerada em ") +
                                            QDir::toNativeSeparators(pasta.path() + QStringLiteral("/Exporta/")));
    dialogs.answerFile(arquivo());
    janela->btnAtualizaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{Sucesso});
    EXPECT_TRUE(QFileInfo(arquivo()).size() > 0);
    // header, three rows (one per barcode), and the grid's empty rows
    ASSERT_EQ(janela->listaRegistros.size(), 13);
    EXPECT_EQ(janela->listaRegistros.mid(1, 4),
              (QStringList{"10 |  |  | SEM CATEGORIA | 0 | 0 | 0 | 22030000 | 0 | 0 | 99 | 99 |   | 0 | 00 | 0 | 0 | 0 | 0 | 0",
                           "30 | 17891234567892 | MERCEARIA | ARROZ 5KG | 0 | 0 | 0 | 10063021 | 0 | 0 | 99 | 99 |   | 0 | 00 | 0 | 0 | 0 | 0 | 0",
                           "30 | 7891234567895 | MERCEARIA | ARROZ 5KG | 0 | 0 | 0 | 10063021 | 0 | 0 | 99 | 99 |   | 0 | 00 | 0 | 0 | 0 | 0 | 0",
                           " |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  |  | "}));
    // the template gets every one of the 20 columns
    janela->frxUserDataSet1.First();
    EXPECT_EQ(linhaAtual().first(), QStringLiteral(" Id"));
    EXPECT_EQ(linhaAtual().last(), QStringLiteral(" Diferido"));

    // an existing spreadsheet is kept unless the user agrees
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anterior");
    f.close();
    dialogs.clear();
    dialogs.answerFile(arquivo());
    dialogs.answerNo();
    janela->btnAtualizaClick();
    EXPECT_FALSE(dialogs.messages().contains(Sucesso));
    EXPECT_EQ(QFileInfo(arquivo()).size(), 8);
}

TEST_F(RevFaltantes, GradeEsvaziadaENadaExportadoAposFalha)
{
    dialogs.answerFile(arquivo());
    janela->btnAtualizaClick();
    exec("ALTER TABLE categorias RENAME TO categorias_x");
    dialogs.clear();
    dialogs.answerFile(arquivo());
    janela->btnAtualizaClick();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith(QStringLiteral("Erro de Leitura Rev ")));
    EXPECT_FALSE(dialogs.allAnswersUsed()); // no file was asked for
    EXPECT_EQ(janela->StringGrid1->Cells(0, 1), QString()); // the former rows are gone
    EXPECT_EQ(janela->StringGrid1->RowCount(), 13);
}

TEST_F(RevFaltantes, SemModelo)
{
    QFile::remove(modelo(QStringLiteral("ExportaProdutosXLS.fr3")));
    janela->btnAtualizaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("ATENÇÃO: Relatório Não Encontrado. Avise ao Suporte")});
    EXPECT_EQ(dialogs.lastTitle(), QStringLiteral("Impressão de grade produtos"));
}

// The server out of reach when a read starts: the module's notice, then each window's own words; nothing logged.
TEST_F(RevFaltantes, SemServidorCadaJanelaDizOQueSempreDisse)
{
    struct Caso
    {
        const char *nome;
        std::function<void()> passo;
        QStringList textos;
    };
    const QString parametros = QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.");
    QPointer<TParam_Fiscal> param;
    const Caso casos[] = {
        {"revisão dos faltantes",
         [&] { EXPECT_FALSE(janela->leFaltantes()); },
         {parametros, QStringLiteral("ERP Velquor | Sem Conexão com Banco de Dados")}},
        {"parâmetros fiscais",
         [&]
         {
             param = new TParam_Fiscal(raiz(), meios());
             param->show();
         },
         {parametros, QStringLiteral("ERP Velquor | Sem Conexão c/Banco de Dados")}},
    };
    const db::ConnectionParams certo = dm.FDConnection1.params();
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        testsupport::semServidor(dm.FDConnection1);
        dialogs.clear();
        c.passo();
        dm.FDConnection1.setParams(certo);
        QStringList textos;
        for (const auto &m : dialogs.shown())
            textos << m.title + QStringLiteral(" | ") + m.text;
        EXPECT_EQ(textos, c.textos);
        EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "0");
    }
    delete param.data();
}

// The export as the main menu opens the window for a limited user: the exported report's pages line for line.
class RevFaltantesPeloMenu : public testsupport::ComLimitado<RevFaltantes>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        delete janela.data(); // the menu opens its own
        fiscal::registraJanelas();
    }
};

TEST_F(RevFaltantesPeloMenu, ExportaAsMesmasPaginas)
{
    const QString nome = QStringLiteral("TfrmRevFaltantes");
    entraLimitado({QStringLiteral("01")}, {nome});
    auto *w = abrePeloMenu<TfrmRevFaltantes>(nome);
    ASSERT_NE(w, nullptr);
    dialogs.answerFile(arquivo());
    w->btnAtualiza->click();
    EXPECT_EQ(dialogs.messages(), QStringList{Sucesso});
    const QString pdf = pasta.path() + QStringLiteral("/paginas.pdf");
    ASSERT_TRUE(w->frxReport1.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
    QStringList paginas;
    for (const QString &l : textoDoPdf(pdf).split(u'\n'))
        if (!l.simplified().isEmpty())
            paginas << l.simplified();
    EXPECT_EQ(paginas, (QStringList{"Produtos p/ Revisão Fiscal - LOJA 01 V.01.001.259",
                                    "Id Ean Setor Descrição Qt.Vend Cust.Md Venda NCM % Pis % Cof Cst Sai Pis Cst Ent "
                                    "Pis Nat.Rec. % Icms Cst Icms Subst Cst bas Importado Isento Diferido",
                                    "10 SEM CATEGORIA 0 0 0 22030000 0 0 99 99 0 00 0 0 0 0 0",
                                    "30 17891234567892 MERCEARIA ARROZ 5KG 0 0 0 10063021 0 0 99 99 0 00 0 0 0 0 0",
                                    "30 7891234567895 MERCEARIA ARROZ 5KG 0 0 0 10063021 0 0 99 99 0 00 0 0 0 0 0"}));
}
} // namespace
