#include "NotaEntrada.h"

#include "core/VarGlobais.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "receipt/resumo/frm_ResumoNF.h"

#include "core/Data_Module1R.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <functional>
#include <gtest/gtest.h>

namespace
{
using W = TfrmNotaEntrada;

class NotaEntradaGravacao : public testsupport::NotaEntrada
{
protected:
    // Header totals of the two items typed by itens(): 45,00 (ICMS 5,40) and 55,00 (ICMS 6,60).
    void totais(W &w)
    {
        w.edt_BaseIcms->setText("100,00");
        w.edt_ValIcms->setText("12,00");
    }
    void itens(W &w)
    {
        digita(w, {});
        digita(w, {.id = "1002", .total = "55,00", .base = "55,00", .icms = "6,60"});
        dialogs.clear();
    }
    // The summary's rows as the clerk sees them, kept when it closes.
    void guardaResumo(QList<QStringList> &linhas, int &totalLinhas)
    {
        dialogs.answerModal(
            [&linhas, &totalLinhas](QDialog *d)
            {
                auto &g = *static_cast<TfrmResumoNF *>(d)->StringGrid;
                totalLinhas = g.RowCount();
                for (int r = 0; r < g.RowCount(); ++r)
                    linhas << g.Rows(r);
                return 0;
            });
    }
    void grava(W &w, bool espelho = false)
    {
        QList<QStringList> linhas;
        int n = 0;
        guardaResumo(linhas, n);
        dialogs.answerYes(); // "Podemos Gravar a Nota ?"
        espelho ? dialogs.answerYes() : dialogs.answerNo();
        w.ColorButton2Click();
    }
    QString nota(const QString &colunas) { return scalar("SELECT " + colunas + " FROM nota WHERE id_nf = '" + IdNf + "'"); }
};

TEST_F(NotaEntradaGravacao, Divergencias)
{
    auto w = abreItens();
    itens(*w);
    w->edt_BaseIcms->setText("100,00");
    w->edt_ValIcms->setText("12,00");
    w->Grid_Item->setCells(W::cBaseIcms, 2, "45,00"); // items' bases: 90
    EXPECT_FALSE(w->ChecaNota());
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Calculado: 90 Informado: 100");
    EXPECT_EQ(dialogs.shown()[0].title, "Base Cálculo ICMS ");
    EXPECT_EQ(dialogs.shown()[1].text, "Base Cálculo ICMS  Divergência de -10");
    EXPECT_EQ(dialogs.shown()[1].title, "Checagem Entrada de Notas");
    EXPECT_EQ(w->focusWidget(), w->edt_BaseIcms);

    // one cent off the note total is a divergence
    dialogs.clear();
    w->Grid_Item->setCells(W::cBaseIcms, 2, "55,00");
    w->edt_TotalNota->setText("100,01");
    EXPECT_FALSE(w->ChecaNota());
    EXPECT_EQ(dialogs.messages(), QStringList({"Calculado: 100 Informado: 100,01", "Total da Nota Divergência de -0,01"}));
    EXPECT_EQ(w->focusWidget(), w->edt_TotalNota);

    dialogs.clear();
    w->edt_TotalNota->setText("100,00");
    EXPECT_TRUE(w->ChecaNota());
    EXPECT_EQ(w->edt_Ipi->text(), "0");
    EXPECT_TRUE(dialogs.shown().isEmpty());
}

TEST_F(NotaEntradaGravacao, ResumoDeCustos)
{
    auto w = abreItens("126,00");
    w->edt_BaseSt->setText("60,00");
    w->edt_ValorSt->setText("6,00");
    // ST only under a CST that carries it
    digita(*w, {.qtdEmb = "12", .qtde = "1", .total = "120,00", .cst = "10", .base = "0", .aliquota = "0",
                .icms = "0"});
    w->Grid_Item->setCells(W::cBaseSt, 1, "60,00");
    w->Grid_Item->setCells(W::cVlSt, 1, "6,00");
    dialogs.clear();
    QList<QStringList> linhas;
    int n = 0;
    guardaResumo(linhas, n);
    ASSERT_TRUE(w->ChecaNota());
    EXPECT_TRUE(w->cria_grade_nota());
    EXPECT_EQ(w->Grid_Item->Cells(W::cCustoUnit, 1), "10,5");
    EXPECT_EQ(n, 15);
    ASSERT_GE(linhas.size(), 2);
    EXPECT_EQ(linhas[0].mid(0, 3), QStringList({" Id Prod", " Descrição do Produto", "Qt.Emb."}));
    EXPECT_EQ(linhas[1].mid(0, 11), QStringList({"1001", "ARROZ 5KG", "12", "1", "12", "120,00", "10", "00", "5102",
                                                "5102", "10,5"}));
    EXPECT_EQ(linhas[1][W::cId + 24], "01");
    EXPECT_EQ(linhas[1][12], w->Grid_Item->Cells(W::cCustoFisc, 1));
    EXPECT_EQ(linhas[1][13], w->Grid_Item->Cells(W::cCustoImpo, 1));
}

TEST_F(NotaEntradaGravacao, Parcelas)
{
    auto w = abre();
    cabecalho(*w, "0,00");
    w->cmb_Pg->setCurrentIndex(1);
    QChar k(13);
    w->cmb_PgKeyPress(w->cmb_Pg, k);
    EXPECT_EQ(textos(), QStringList({"Informe o Valor da Nota"}));

    w->edt_TotalNota->setText("100,00");
    const auto dialogo = [this](QStringList vencimentos, int condicao)
    {
        dialogs.answerModal(
            [vencimentos, condicao](QDialog *d)
            {
                auto *p = static_cast<TfrmParcelamento *>(d);
                EXPECT_TRUE(p->Public_bParcelas);
                EXPECT_EQ(p->edt_TotalNota->text(), "100,00");
                for (int i = 0; i < vencimentos.size(); ++i)
                {
                    p->StringGrid->setCells(0, i + 1, QString::number(i + 1).rightJustified(2, u'0'));
                    p->StringGrid->setCells(1, i + 1, vencimentos[i]);
                    p->StringGrid->setCells(2, i + 1, "50,00");
                }
                p->cbCondicao->setCurrentIndex(condicao);
                return 1;
            });
    };
    dialogo({"10/01/2027", "10/02/2027"}, 3);
    w->cmb_PgKeyPress(w->cmb_Pg, k);
    ASSERT_EQ(w->pMatriz_Parc.size(), 2);
    EXPECT_EQ(w->pMatriz_Parc[1].vencimento, "270210");
    EXPECT_EQ(w->pMatriz_Parc[1].valor, "50,00");
    EXPECT_EQ(w->Public_Condicao, 3);
    // opened again: the earlier installments are gone; no condition chosen counts as 1
    dialogo({"10/03/2027"}, -1);
    w->cmb_PgKeyPress(w->cmb_Pg, k);
    ASSERT_EQ(w->pMatriz_Parc.size(), 1);
    EXPECT_EQ(w->pMatriz_Parc[0].vencimento, "270310");
    EXPECT_EQ(w->Public_Condicao, 1);
    // a bonus note opens nothing
    w->cmb_Pg->setCurrentIndex(2);
    w->cmb_PgKeyPress(w->cmb_Pg, k);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(NotaEntradaGravacao, TextoDosItens)
{
    auto w = abreItens();
    digita(*w, {.qtdEmb = "1.000,5", .qtde = "2", .total = "45,00"});
    w->Grid_Item->setCells(W::cVlIpi, 1, "1,5");
    const QStringList campos = w->GeraItens().split(u'|');
    ASSERT_EQ(campos.size(), 84);
    using receipt::CampoItem;
    const auto campo = [&](CampoItem c) { return campos[int(c)]; };
    EXPECT_EQ(campo(CampoItem::id_nfi), IdNf + "001");
    EXPECT_EQ(campo(CampoItem::ucom), "Cx");
    // the packages and the units; the units per package were typed with a thousands separator
    EXPECT_EQ(campo(CampoItem::qcom), "2");
    EXPECT_EQ(campo(CampoItem::qtrib), "2001");
    EXPECT_EQ(campo(CampoItem::qtd_entrada), "2001");
    EXPECT_EQ(campo(CampoItem::vuncom), "0.02");
    EXPECT_EQ(campo(CampoItem::vipi), "1.5");
    EXPECT_EQ(campo(CampoItem::cst), "00");
    EXPECT_EQ(campo(CampoItem::csosn), " ");
    EXPECT_EQ(campo(CampoItem::cstipi), "99");
    EXPECT_EQ(campo(CampoItem::tipo_nf), "E");
    EXPECT_EQ(w->pnSomaPis, Money::fromRaw(7400));
}

TEST_F(NotaEntradaGravacao, AliquotasPisCofinsDoResumo)
{
    using P = std::pair<Money, Money>;
    EXPECT_EQ(W::AliquotasPisCofins(configuracao(), "01", "3"), P(configuracao().pisReal, configuracao().cofReal));
    EXPECT_EQ(W::AliquotasPisCofins(configuracao(), "01", "2"),
              P(configuracao().pisPresumido, configuracao().cofPresumido));
    EXPECT_EQ(W::AliquotasPisCofins(configuracao(), "01", "1"), P());
    EXPECT_EQ(W::AliquotasPisCofins(configuracao(), "04", "3"), P());
    EXPECT_EQ(W::AliquotasPisCofins(configuracao(), "99", "2"), P());
}

TEST_F(NotaEntradaGravacao, GravaNoBanco)
{
    struct Caso
    {
        const char *nome;
        std::function<void(W &)> prepara;
        QString esperado; // tipo_lanc, indpag, iddest, crt, parcelas
    };
    const Caso casos[] = {
        {"parcelada", [](W &w)
         {
             w.cmb_Pg->setCurrentIndex(1);
             w.pMatriz_Parc = {{"01", "270110", "50,00"}, {"02", "270210", "50,00"}};
         },
         "M|1|1|3|2"},
        {"bonificacao", [](W &) {}, "M|2|1|3|0"},
        {"informal", [](W &w) { w.Public_Invisivel = "S"; }, "I|2|1|3|0"},
        {"outro estado",
         [](W &w)
         {
             w.edt_CnpjFab->setText(OutroEstado);
             w.Testa_Cnpj(OutroEstado);
         },
         "M|2|2|3|0"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        exec("DELETE FROM parcelas; DELETE FROM nota_items; DELETE FROM nota; UPDATE prodext SET qtest = 0");
        auto w = abreItens();
        totais(*w);
        itens(*w);
        c.prepara(*w);
        grava(*w);
        const QString cnpj = w->edt_CnpjFab->text();
        EXPECT_EQ(dialogs.messages(), QStringList({"Gravação bem Sucedida"}));
        EXPECT_TRUE(w->pEncerraDireto);
        const QString id = cnpj + Numero + Serie;
        EXPECT_EQ(scalar("SELECT tipo_lanc || '|' || indpag || '|' || iddest || '|' || crt || '|' || "
                         "(SELECT count(*) FROM parcelas) FROM nota WHERE id_nf = '" + id + "'"),
                  c.esperado);
        EXPECT_EQ(scalar("SELECT string_agg(id_prod || ':' || qtd_entrada::numeric(10,2) || ':' || cst || ':' || "
                         "cstpis || ':' || vpis::numeric(10,2) || ':' || custunit::numeric(10,2), ' ' ORDER BY sequencia) "
                         "FROM nota_items WHERE id_nfi LIKE '" + id + "%'"),
                  "1001:10.00:00:01:0.74:4.50 1002:10.00:00:01:0.90:5.50");
        EXPECT_EQ(scalar("SELECT vltotal::numeric(10,2) || '|' || vl_icms::numeric(10,2) || '|' || pis::numeric(10,2) "
                         "|| '|' || natop FROM nota WHERE id_nf = '" + id + "'"),
                  "100.00|12.00|1.64|Entrada Mercadorias Manual");
        EXPECT_EQ(scalar("SELECT sum(qtest)::numeric(10,2) FROM prodext"), "20.00");
    }
}

TEST_F(NotaEntradaGravacao, EspelhoSemConexaoENovaGravacaoRecusada)
{
    auto w = abreItens();
    totais(*w);
    itens(*w);
    dialogs.answerYes(); // "Tenta Novamente, do Contrário Programa será fechado."
    grava(*w, true);
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação bem Sucedida", "Sem Conexão com Banco de Dados"}));
    EXPECT_FALSE(w->pEncerraDireto);
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), "1");

    dialogs.clear();
    w->edt_Serie->setText(Serie);
    w->ColorButton2Click();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Nota Fiscal já Cadastrada em 05/01/2027"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), "1");
}

TEST_F(NotaEntradaGravacao, RecusaDaFuncaoNaoGrava)
{
    auto w = abreItens();
    totais(*w);
    itens(*w);
    exec("DELETE FROM prodext WHERE id_prod = 1002");
    QList<QStringList> linhas;
    int n = 0;
    guardaResumo(linhas, n);
    dialogs.answerYes();
    w->ColorButton2Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto 1002 sem cadastro na loja 01 do item 2",
                                               "Sem Sucesso na Gravação da Nota. Tente Novamente, por favor."}));
    EXPECT_FALSE(w->pEncerraDireto);
    EXPECT_EQ(scalar("SELECT count(*) FROM nota"), "0");
}
// The mirror after the save, from the shipped template, on the report module's own connection.
class NotaEntradaEspelho : public NotaEntradaGravacao
{
protected:
    void SetUp() override
    {
        NotaEntradaGravacao::SetUp();
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkdir("Relatorios");
        const QString origem = qEnvironmentVariable("VELQUOR_FIXTURES") + "/../../resources/Relatorios/";
        ASSERT_TRUE(QFile::copy(origem + "Rel_NFe_Entrada_2.fr3", pasta.path() + "/Relatorios/Rel_NFe_Entrada_2.fr3"));
        relatorios.FDConnection1.setParams(database->params());
        usaRelatorios(relatorios);
        sessao().idUsuario = scalar("SELECT id_usuario FROM usuarios WHERE login_usuario = 'quilpo'").toInt();
    }
    void TearDown() override
    {
        qunsetenv("VELQUOR_HOME");
        NotaEntradaGravacao::TearDown();
    }
    QTemporaryDir pasta;
    TDataModule1R relatorios;
};

TEST_F(NotaEntradaEspelho, ImprimeOEspelhoEFecha)
{
    auto w = abreItens();
    totais(*w);
    itens(*w);
    QString texto;
    QList<QStringList> linhas;
    int n = 0;
    guardaResumo(linhas, n);
    dialogs.answerYes(); // "Podemos Gravar a Nota ?"
    dialogs.answerYes(); // "Deseja Imprimir Espelho da Nota ?"
    dialogs.answerModal(
        [this, &texto](QDialog *)
        {
            const QString pdf = pasta.path() + "/espelho.pdf";
            EXPECT_TRUE(relatorios.frxReport11.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
            QProcess p;
            p.start("pdftotext", {"-layout", pdf, "-"});
            p.waitForFinished(30000);
            texto = QString::fromUtf8(p.readAllStandardOutput()).simplified();
            return int(QDialog::Accepted);
        });
    w->ColorButton2Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação bem Sucedida"}));
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_TRUE(w->pEncerraDireto);
    for (const char *parte : {"Espelho da Nota Fiscal de Entrada", "Loja: LOJA 01",
                              "Fornecedor: 11222333000181 FORNECEDOR TESTE LTDA", "Nota: 000000123 Série: 001 Modelo: 01",
                              "1001 ARROZ 5KG", "1002 FEIJAO 1KG", "Itens: 2", "Soma dos itens: 100,00"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(parte))) << parte << "\n" << texto.toStdString();
}
} // namespace
