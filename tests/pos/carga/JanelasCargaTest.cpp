/*
 * Drives the load windows by setting their widgets and calling their click handlers, then checks
 * dialogs, grid cells, the progress bar and the files written. Answers to questions are queued
 * before the click, because the question is asked inside the handler. JanelasCarga logs in a user
 * with the right to store 01 and builds the windows directly, while BarraCarga opens one through
 * the menu with limited rights. Where files or dates are compared, the window's clock is fixed
 * before the send.
 */
#include "CargaFixture.h"

#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "pos/Registro.h"
#include "pos/carga/frm_CargaPdv.h"
#include "pos/carga/frm_CargaPdvListas.h"
#include "pos/carga/frm_CargaPdvMono.h"
#include "support/Limitado.h"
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
        // The last list holds the stores the user may work on. The refusal of store 02 in the list
        // windows depends on it.
        entra({QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR"), QStringLiteral("8416"),
               {QStringLiteral("01")}});
    }
    static void grava(QWidget *w, const QString &nome)
    {
        // The result of save is not checked, so a snapshot that cannot be written does not fail a
        // test.
        w->grab().save(testsupport::snapshotPath(QStringLiteral("i65-") + nome + QStringLiteral(".png")));
    }
};

TEST_F(JanelasCarga, RegisteredByClassName)
{
    // Fills the registry that findClass searches by name, so it has to run first.
    pos::registraJanelas();
    for (const char *n : {"TfrmCargaPdvMono", "TfrmCargaPdv", "TfrmCarga_PDV_Operadores", "TfrmCarga_PDV_Finalizadoras",
                          "TfrmCarga_PDV_Configuracoes"})
        EXPECT_TRUE(forms::findClass(QString::fromLatin1(n))) << n;
}

TEST_F(JanelasCarga, ProductLoadWindowSendsToMarkedTerminals)
{
    TfrmCargaPdvMono w(raiz(), meios());
    w.agora = [] { return Agora; };
    // Leaves the customers out of the send, so the messages and the steps of the bar are those of
    // the product load alone.
    w.Ck_Clientes->setChecked(false);
    w.show();
    EXPECT_EQ(w.cb_Lojas->count(), 3);
    w.Btc1Click();
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(), QStringLiteral("Geração PLU: ATENÇÃO: Selecione a Loja"));

    w.cb_Lojas->setCurrentIndex(0);
    w.cb_LojasChange();
    EXPECT_EQ(w.edt_Loja->text(), "01 CENTRO  3-Lucro Real");
    // The No ends this click without a finished load, but the 6 counted barcodes and the marks
    // stay on show, so the marks can be changed before the real send.
    dialogs.answerNo();
    w.Btc1Click();
    EXPECT_EQ(w.edt_Itens->text(), "6");
    EXPECT_EQ(w.StringGrid1->Cells(4, 3), "OK");
    // Cells takes the column first, then the row. Each row from 1 on is a terminal and column 4
    // holds its mark, so this takes terminal 2 out.
    w.alternaMarca(2);
    w.alternaMarca(3); // never communicated: cannot be unmarked by hand
    EXPECT_EQ(w.StringGrid1->Cells(4, 2), "");
    EXPECT_EQ(w.StringGrid1->Cells(4, 3), "OK");
    grava(&w, "CargaPdvMono");

    dialogs.clear();
    dialogs.answerYes();
    // the bar full at the end of each step, so when the load is done; back to 0 after its message
    QList<int> barra;
    // valueChanged fires only when the value really changes, so setting the bar to the value it
    // already has adds no entry.
    QObject::connect(w.ProgressBar1, &QProgressBar::valueChanged, &w, [&barra](int v) { barra << v; });
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Não pude Acessar a Tabela Tira Teimas", "Procedimento Finalizado"}));
    // Protects the next line, which counts back two entries from the end.
    ASSERT_GE(barra.size(), 2);
    EXPECT_EQ(barra.mid(barra.size() - 2), QList<int>({100, 0}));
    EXPECT_EQ(w.lbl_Progresso->text(), "Carga");
    EXPECT_TRUE(QFile::exists(leitura + "/PLU-Caixa.001"));
    EXPECT_FALSE(QFile::exists(leitura + "/PLU-Caixa.002"));
    // Column 2 is the date of the last load. Terminal 1 moves to the fixed clock's day, while the
    // unmarked terminal 2 keeps the fixture's date.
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
    // Rows are stores in this window and start without a mark, so one toggle sets it. Marking
    // works; it is the click on Btc1 that is refused.
    w.alternaMarca(1);
    EXPECT_EQ(w.StringGrid1->Cells(4, 1), "OK");
    grava(&w, "CargaPdv");
    w.Btc1Click();
    EXPECT_EQ(dialogs.messages(), QStringList({"Rotina não Liberada p/ Usuário Normal"}));
}

TEST_F(JanelasCarga, ListWindowsCheckTheRightAndCloseWhenSent)
{
    exec("INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco) VALUES ('001', 'DINHEIRO', '01', 'S')");
    // Created with new because the window may delete itself once it has sent. An object on the
    // stack would then be destroyed twice.
    auto *w = new TfrmCarga_PDV_Finalizadoras(raiz(), meios());
    w->agora = [] { return Agora; };
    w->show();
    EXPECT_EQ(w->windowTitle(), "Carga de Finalizadoras para os PDVs");
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(), "Loja: Selecione a Loja");
    // Store 02 can be chosen although the user has no right to it. The right is checked at the
    // click.
    w->cb_Lojas->setCurrentIndex(1);
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.lastTitle() + ": " + dialogs.lastMessage(),
              QStringLiteral("Seleção de Loja: Usuário sem Permissão para Acessar a Loja 02"));
    grava(w, "CargaFinalizadoras");
    w->cb_Lojas->setCurrentIndex(0);
    dialogs.answerYes();
    // Taken before the click, since w may point to a deleted window afterwards. QPointer turns
    // null in that case.
    QPointer<QWidget> vivo(w);
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.lastMessage(), "Arquivo de Carga foi Gerado");
    // The code, then DINHEIRO filled with blanks to 20 characters, then the type 01.
    EXPECT_EQ(le("leitura/FIN.Cnf"), "001DINHEIRO            01TN00000001\r\n");
    // No event loop runs in the test, so a deletion asked for with deleteLater would stay pending
    // without this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vivo.isNull() || !vivo->isVisible());
}

// The bar as a user watches it in the window opened from the menu: each step starts empty, rises as its rows go
// (5 more after every rows / 20 + 1 of them, the product step counted on the barcodes the window showed) and
// is full at its end; after "Procedimento Finalizado" it is back at 0.
class BarraCarga : public testsupport::ComLimitado<CargaLoja>
{
};

TEST_F(BarraCarga, RisesThroughEachStepAndIsFullAtItsEnd)
{
    // 100 more barcodes: 106 counted, 105 read by the product step (one without description among them)
    exec("INSERT INTO produtos (id_produto, descricao, espec_produto, tipo_produto, cfop, perfil_fiscal, "
         "cst_piscofins, ncm, origem, id_cbsibs, permite_desconto) "
         "SELECT g, 'PRODUTO ' || g, 0, 0, '5102', 1, 0, '10063021', 0, 1, 1 FROM generate_series(101, 200) g;"
         "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, ativo) "
         "SELECT g || '-1', g, 1, 3.5, 1 FROM generate_series(101, 200) g;"
         "INSERT INTO ean (ean, id_prod, qtd_emb, multi_div, per_desc, qtd_atac, desc_atac, tip_preco) "
         "SELECT '0789200000' || g || '0', g, 1, 0, 0, 0, 0, 0 FROM generate_series(101, 200) g");
    pos::registraJanelas();
    // The rights must be in place before the window is opened, as the menu is used under this
    // login.
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmCargaPdvMono")});
    auto *w = abrePeloMenu<TfrmCargaPdvMono>(QStringLiteral("TfrmCargaPdvMono"));
    ASSERT_NE(w, nullptr);
    w->agora = [] { return Agora; };
    w->Ck_Clientes->setChecked(false);
    w->cb_Lojas->setCurrentIndex(0);
    w->cb_LojasChange();
    QStringList barra;
    bool meio = false;
    QObject::connect(w->ProgressBar1, &QProgressBar::valueChanged, w,
                     [&](int v)
                     {
                         // The label is read at the moment the bar moves. For an entry such as
                         // "Itens-Promo 0" the step's name must therefore be set before the bar is
                         // emptied.
                         barra << w->lbl_Progresso->text() + u' ' + QString::number(v);
                         // Only the product step passes through 50 here, as the others jump to 100
                         // from 0 or 10. The flag keeps it to one picture.
                         if (v == 50 && !meio)
                         {
                             meio = true;
                             w->resize(1366, 768);
                             w->grab().save(testsupport::snapshotPath(QStringLiteral("i171-CargaBarraMeio.png")));
                         }
                     });
    dialogs.answerYes();
    w->Btc1Click();
    EXPECT_EQ(w->edt_Itens->text(), "106");
    EXPECT_EQ(dialogs.lastMessage(), "Procedimento Finalizado");
    // A step without rows goes straight from 0 to 100. Fidelizado has 2 rows: 2 / 20 + 1 = 1, so
    // the bar gains 5 at each row and then jumps to 100.
    QStringList esperada = {"Header-Promo 0", "Header-Promo 100", "Itens-Promo 0", "Itens-Promo 100",
                            "Fidelizado 0",   "Fidelizado 5",     "Fidelizado 10", "Fidelizado 100",
                            "Carga 0"};
    // 105 rows, 5 more every 6
    for (int v = 5; v <= 85; v += 5)
        esperada << QStringLiteral("Carga %1").arg(v);
    esperada << "Carga 100" << "Carga 0";
    EXPECT_EQ(barra, esperada);
    EXPECT_TRUE(meio);
    EXPECT_EQ(w->ProgressBar1->value(), 0);
    // 104 records: the 100 added here and the fixture's 4. The row without description is read and
    // moves the bar, but is not written.
    EXPECT_EQ(le("leitura/Tarvela_Prod.OK"), "20261214-10:00:00-0000104-0014-0282\r\n");
}
} // namespace
