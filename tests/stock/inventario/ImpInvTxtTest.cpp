#include "InventarioFixture.h"

#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/Coletor.h"
#include "stock/inventario/frm_ImpInvTxt.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace
{
QString linha(const QString &ean, const QString &qtd, const QString &fra, const QString &data = "150324")
{
    return ean + u' ' + qtd + fra + u' ' + data + QStringLiteral(" 07");
}

class ImpInvTxt : public InventarioFixture
{
protected:
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void SetUp() override
    {
        InventarioFixture::SetUp();
        abre();
    }
    void TearDown() override
    {
        delete w.data();
        InventarioFixture::TearDown();
    }
    void abre()
    {
        delete w.data();
        w = new TfrmImpInvTxt(raiz(), meios());
        w->show();
        dialogs.clear();
    }
    void escolhe(const QString &layout, int tipo, int tipoInv, const QString &loja = "01")
    {
        w->cmb_Loja->setCurrentIndex(item(w->cmb_Loja, loja));
        w->cmbLayOut->setCurrentIndex(w->cmbLayOut->findText(layout));
        w->cmbLayOutClick();
        w->cmbTipo->setCurrentIndex(tipo);
        w->cmbTipoInv->setCurrentIndex(tipoInv);
    }
    void importa(const QString &caminho)
    {
        dialogs.answerFile(caminho);
        dialogs.answerYes();
        w->Btc_AvulsoClick();
    }
    void envia()
    {
        dialogs.answerYes();
        w->btcAtualizaClick();
    }

    QPointer<TfrmImpInvTxt> w;
};

TEST_F(ImpInvTxt, OpensWithTheLayoutsAndNoChoice)
{
    EXPECT_EQ(w->windowTitle(), "Importa de Arquivo Texto");
    EXPECT_EQ(w->cmbLayOut->count(), 2);
    EXPECT_EQ(w->cmbLayOut->currentIndex(), -1);
    EXPECT_EQ(w->cmb_Loja->currentText().left(2), "01");
    EXPECT_FALSE(w->btcAtualiza->isEnabled());
    EXPECT_FALSE(w->btcEncerra->isEnabled());
    w->Btc_AvulsoClick();
    w->cmbTipo->setCurrentIndex(0);
    w->Btc_AvulsoClick();
    w->cmbLayOut->setCurrentIndex(0);
    w->Btc_AvulsoClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Escolha se Grava novos Valores ou Soma à Contagem", "Escolha o Formato de LayOut",
                           "Escolha o Tipo de Inventário"}));
}

TEST_F(ImpInvTxt, AFileOfAnotherStoreIsRefused)
{
    escolhe("PADRAO", 0, 2);
    dialogs.answerFile(arquivo("02coletor.txt", {linha("7891234567895", "00001", "000")}));
    w->Btc_AvulsoClick();
    EXPECT_EQ(textos(), QStringList({"Arquivo do Coletor não pertence a Loja"}));
    EXPECT_EQ(dialogs.shown().first().text, inventario::pastaColetores());
    EXPECT_FALSE(w->btcAtualiza->isEnabled());
}

TEST_F(ImpInvTxt, EveryLineOfABarcodeIsCountedAndUnrelatedLinesAreListedNotSent)
{
    QStringList linhas;
    for (int n = 1; n <= 10; ++n)
        linhas << linha(n == 3 || n == 9 ? "7891234567895" : n == 5 ? "7899999999999" : "7890000004565",
                        QStringLiteral("%1").arg(n, 5, 10, QLatin1Char('0')), "500");
    escolhe("PADRAO", 1, 1);
    importa(arquivo("01coletor.txt", linhas));
    EXPECT_EQ(dialogs.messages(), QStringList({"Códigos de Barras sem Produto Cadastrado, Linhas não Enviadas:\n"
                                               "Linha 5: 07899999999999"}));
    EXPECT_EQ(w->StringGrid1->Rows(3), QStringList({"07891234567895", "       3,500", "123", "ARROZ", "150324", "07"}));
    EXPECT_EQ(w->StringGrid1->Cells(2, 9), "123");
    EXPECT_EQ(w->edtLidos->text() + "|" + w->edtValidados->text() + "|" + w->edtNaoImportados->text(), "10|9|1");
    EXPECT_EQ(w->edtData->text() + "|" + w->edtColetor->text(), "15/03/24|07");
    EXPECT_FALSE(w->cmbTipoInv->isEnabled());
    ASSERT_TRUE(w->btcAtualiza->isEnabled());

    dialogs.clear();
    envia();
    EXPECT_EQ(dialogs.messages(), QStringList({"Dados Importados com Sucesso",
                                               "Confira os Dados de Iventário antes de Atualizar o Estoque"}));
    const QString hoje = QStringLiteral("261231");
    EXPECT_EQ(conta("1", "123"), "1|13.000|2|" + hoje);
    // 1+2+4+6+7+8+10 units and seven halves
    EXPECT_EQ(conta("1", "456"), "1|41.500|2|" + hoje);
    EXPECT_FALSE(w->btcAtualiza->isEnabled());
    EXPECT_TRUE(w->btcEncerra->isEnabled());
}

TEST_F(ImpInvTxt, AnUnreadableLineRefusesTheWholeFile)
{
    escolhe("PADRAO", 0, 2);
    importa(arquivo("01coletor.txt", {linha("7891234567895", "00001", "000"), linha("7891234567895", "0001A", "000"),
                                      linha("7891234567895", "00002", "000", "319924")}));
    EXPECT_EQ(dialogs.messages(), QStringList({"Arquivo Recusado, Linhas Ilegíveis:\nLinha 2: quantidade ilegível\n"
                                               "Linha 3: data ilegível"}));
    EXPECT_EQ(dialogs.lastTitle(), "Inventários");
    EXPECT_EQ(w->lidos(), 0);
    EXPECT_FALSE(w->btcAtualiza->isEnabled());
    EXPECT_TRUE(w->cmb_Loja->isEnabled());
}

TEST_F(ImpInvTxt, AddingTwiceDoublesOverwritingDoesNot)
{
    const QString f = arquivo("01coletor.txt", {linha("7891234567895", "00012", "500")});
    for (int tipo : {0, 1})
    {
        exec("UPDATE prodext SET fl_inv = ' ', qtd_inv = 0");
        for (int vez = 0; vez < 2; ++vez)
        {
            abre();
            escolhe("PADRAO", tipo, 2);
            importa(f);
            envia();
        }
        EXPECT_EQ(conta("1", "123").section('|', 0, 2), tipo == 0 ? "1|12.500|3" : "1|25.000|3");
    }
}

TEST_F(ImpInvTxt, TheFilesDateAgainstTheLastEndOfDay)
{
    struct Caso
    {
        const char *layout;
        const char *fimDia; // "" none
        int tipoInv;
        QStringList mensagens; // empty: accepted
    };
    const QStringList anterior{"Data do Arquivo de Inventário Anterior ao Último Fim de Dia",
                               "Consulte o Administrador de Sistemas"};
    const QStringList igual{"Data do Arquivo de Inventário Igual ao Último Fim de Dia",
                            "E Tipo=Antes do Expediente. Consulte o Administrador de Sistemas"};
    const Caso casos[] = {
        {"PADRAO", "240316", 0, anterior}, {"PADRAO", "240316", 1, anterior}, {"PADRAO", "240316", 2, anterior},
        {"PADRAO", "240315", 0, igual},    {"PADRAO", "240315", 1, {}},       {"PADRAO", "240315", 2, {}},
        {"PADRAO", "240314", 0, {}},       {"PADRAO", "", 0, {}},             {"SEMDATA", "240316", 0, {}},
    };
    const QString f = arquivo("01coletor.txt", {linha("7891234567895", "00001", "000")});
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.layout) + " " + c.fimDia + " " + std::to_string(c.tipoInv));
        exec("DELETE FROM logfimdia");
        if (*c.fimDia)
            exec(QStringLiteral("INSERT INTO logfimdia (id_loja, dat_fim, hora_fim) VALUES (1, '%1', '22:15:03'), "
                                "(1, '230101', '20:00:00'), (2, '991231', '20:00:00')")
                     .arg(c.fimDia));
        abre();
        escolhe(c.layout, 0, c.tipoInv);
        importa(f);
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_EQ(w->btcAtualiza->isEnabled(), c.mensagens.isEmpty());
        if (*c.fimDia)
        {
            EXPECT_EQ(w->edtFimDia->text(),
                      QString(c.fimDia).mid(4, 2) + "/" + QString(c.fimDia).mid(2, 2) + "/" +
                          QString(c.fimDia).left(2) + " - 22:15:03");
        }
    }
}

TEST_F(ImpInvTxt, ANewPickReplacesTheLinesOfTheRefusedOne)
{
    exec("INSERT INTO logfimdia (id_loja, dat_fim, hora_fim) VALUES (1, '240316', '22:00:00')");
    escolhe("PADRAO", 0, 2);
    importa(arquivo("01velho.txt", {linha("7891234567895", "00001", "000"), linha("7891234567895", "00002", "000"),
                                    linha("7890000004565", "00003", "000")}));
    ASSERT_FALSE(w->btcAtualiza->isEnabled());
    EXPECT_EQ(w->lidos(), 3);
    dialogs.clear();
    importa(arquivo("01novo.txt", {linha("7890000004565", "00004", "000", "170324")}));
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w->lidos(), 1);
    EXPECT_EQ(w->StringGrid1->Rows(2), QStringList(6, QString()));
    envia();
    EXPECT_EQ(conta("1", "123").left(1), " ");
    EXPECT_EQ(conta("1", "456").section('|', 0, 1), "1|4.000");
}

TEST_F(ImpInvTxt, AFailingBatchLeavesNoCount)
{
    // the third batch holds SAL, which has no row in store 01
    QStringList linhas;
    for (int n = 1; n <= 1200; ++n)
        linhas << linha(n == 1100 ? "7890000007894" : "7891234567895", "00001", "000");
    escolhe("PADRAO", 1, 2);
    importa(arquivo("01grande.txt", linhas));
    ASSERT_TRUE(w->btcAtualiza->isEnabled());
    EXPECT_EQ(w->validados(), 1200);
    dialogs.clear();
    envia();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Erro de Conexão Produto da loja não cadastrado: 000000078901",
                           "Erro de Conexão, Reinicie o Processo por Gentileza",
                           "Problemas de Conexão. Estoque não Atualizado. Comunique a Manutenção"}));
    EXPECT_EQ(conta("1", "123"), " |0.000||");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros WHERE chamada LIKE 'Erro TfrmImpInv%'"), "1");
    EXPECT_TRUE(w->btcEncerra->isEnabled());
}

TEST_F(ImpInvTxt, AFailedRelationEndsThePickWithTheChoicesFree)
{
    exec("DROP FUNCTION ins_inventario_001(text, text)");
    escolhe("PADRAO", 0, 2);
    importa(arquivo("01coletor.txt", {linha("7891234567895", "00001", "000")}));
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Erro de Conexão "));
    EXPECT_EQ(dialogs.messages().last(), "Erro de Conexão, Reinicie o Processo por Gentileza");
    EXPECT_EQ(w->lidos(), 0);
    EXPECT_FALSE(w->btcAtualiza->isEnabled());
    EXPECT_TRUE(w->Btc_Avulso->isEnabled());
}
} // namespace
