#include "CargaFixture.h"

#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "pos/Registro.h"
#include "pos/carga/frm_CargaPdv.h"
#include "pos/carga/frm_CargaPdvListas.h"
#include "pos/carga/frm_CargaPdvMono.h"
#include "support/Snapshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
class JanelasCarga : public CargaLoja
{
protected:
    void SetUp() override
    {
        CargaLoja::SetUp();
        // the user works on store 01 only; the product load lists every store anyway
        exec("INSERT INTO lojas (id_loja, razao_soc, fantasia, uf, regime) VALUES (3, 'SUL', 'SUL', 'RJ', '3')");
        entra({QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"),
               {QStringLiteral("01")}});
    }
    static void grava(QWidget *w, const QString &nome)
    {
        w->grab().save(testsupport::snapshotPath(QStringLiteral("i65-") + nome + QStringLiteral(".png")));
    }
};

TEST_F(JanelasCarga, RegisteredByClassName)
{
    pos::registraJanelas();
    for (const char *n : {"TfrmCargaPdvMono", "TfrmCargaPdv", "TfrmCarga_PDV_Operadores", "TfrmCarga_PDV_Finalizadoras",
                          "TfrmCarga_PDV_Configuracoes"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(n))) << n;
}

TEST_F(JanelasCarga, ProductLoadWindowSendsToMarkedTerminals)
{
    TfrmCargaPdvMono w(raiz(), meios());
    w.agora = [] { return Agora; };
    w.Ck_Clientes->setChecked(false);
    w.show();
    EXPECT_EQ(w.cb_Lojas->count(), 3);
    w.Btc1Click();
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(), QStringLiteral("Geração PLU: ATENÇÃO: Selecione a Loja"));

    w.cb_Lojas->setCurrentIndex(0);
    w.cb_LojasChange();
    EXPECT_EQ(w.edt_Loja->text(), "01 CENTRO  3-Lucro Real");
    dialogs.answerNo();
    w.Btc1Click();
    EXPECT_EQ(w.edt_Itens->text(), "6");
    EXPECT_EQ(w.StringGrid1->Cells(4, 3), "OK");
    w.alternaMarca(2);
    w.alternaMarca(3); // never communicated: cannot be unmarked by hand
    EXPECT_EQ(w.StringGrid1->Cells(4, 2), "");
    EXPECT_EQ(w.StringGrid1->Cells(4, 3), "OK");
    grava(&w, "CargaPdvMono");

    dialogs.clear();
    dialogs.answerYes();
    // the bar full at the end of each step, so when the load is done; back to 0 after its message
    QList<int> barra;
    QObject::connect(w.ProgressBar1, &QProgressBar::valueChanged, &w, [&barra](int v) { barra << v; });
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Não pude Acessar a Tabela Tira Teimas", "Procedimento Finalizado"}));
    EXPECT_EQ(barra, QList<int>({100, 0}));
    EXPECT_EQ(w.lbl_Progresso->text(), "Carga");
    EXPECT_TRUE(QFile::exists(leitura + "/PLU-Caixa.001"));
    EXPECT_FALSE(QFile::exists(leitura + "/PLU-Caixa.002"));
    EXPECT_EQ(w.StringGrid1->Cells(2, 1), "14/12/2026");
    EXPECT_EQ(w.StringGrid1->Cells(2, 2), "11/12/2026");
    EXPECT_FALSE(w.Btc1->isEnabled());
    EXPECT_TRUE(w.Btc3->isEnabled());
}

TEST_F(JanelasCarga, OldWindowIsNotReleased)
{
    TfrmCargaPdv w(raiz(), meios());
    w.show();
    EXPECT_EQ(w.StringGrid1->Cells(2, 3), "SUL");
    w.alternaMarca(1);
    EXPECT_EQ(w.StringGrid1->Cells(4, 1), "OK");
    grava(&w, "CargaPdv");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Rotina não Liberada p/ Usuário Normal"}));
}

TEST_F(JanelasCarga, ListWindowsCheckTheRightAndCloseWhenSent)
{
    exec("INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco) VALUES ('001', 'DINHEIRO', '01', 'S')");
    auto *w = new TfrmCarga_PDV_Finalizadoras(raiz(), meios());
    w->agora = [] { return Agora; };
    w->show();
    EXPECT_EQ(w->windowTitle(), "Carga de Finalizadoras para os PDVs");
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(), "Loja: Selecione a Loja");
    w->cb_Lojas->setCurrentIndex(1);
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(),
              QStringLiteral("Seleção de Loja: Usuário sem Permissão para Acessar a Loja 02"));
    grava(w, "CargaFinalizadoras");
    w->cb_Lojas->setCurrentIndex(0);
    dialogs.answerYes();
    QPointer<QWidget> vivo(w);
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Arquivo de Carga foi Gerado");
    EXPECT_EQ(le("leitura/FIN.Cnf"), "001DINHEIRO            01TN00000001\r\n");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
}
} // namespace
