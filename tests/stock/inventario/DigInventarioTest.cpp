#include "InventarioFixture.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "platform/db/DbTransaction.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/dados/InventarioSql.h"
#include "stock/inventario/frm_DigInventario.h"
#include "support/EstadosCampos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <thread>

namespace
{
class DigInventario : public InventarioFixture
{
protected:
    void SetUp() override
    {
        InventarioFixture::SetUp();
        exec("UPDATE prodext SET fl_inv = '1', qtd_inv = 5 WHERE id_prodext = '000000012301'");
        w = new TfrmDigInventario(raiz(), meios());
        w->show();
        dialogs.clear();
        w->Btc3Click();
    }
    void TearDown() override
    {
        delete w.data();
        InventarioFixture::TearDown();
    }
    // New, the code with Enter, the quantity, Save (answering the question when one is queued)
    void digita(const QString &codigo, const QString &qtd)
    {
        if (w->pBotao != "INC")
            w->btnNovoClick();
        w->edtCodigo->setText(codigo);
        int enter = Qt::Key_Return;
        w->edtCodigoKeyDown(w->edtCodigo, enter, Qt::NoModifier);
        w->edtQuantNova->setText(qtd);
        w->btnSalvarClick();
    }
    void responde(QMessageBox::StandardButton b)
    {
        dialogs.answerModal([b](QDialog *d) {
            EXPECT_EQ(d->windowTitle(), "Confirma");
            return int(b);
        });
    }

    QPointer<TfrmDigInventario> w;
};

TEST_F(DigInventario, TheStoresCountedProductsAreListed)
{
    EXPECT_EQ(w->windowTitle(), "Digitação Manual de Inventário");
    EXPECT_FALSE(w->cmbLojas->isEnabled());
    EXPECT_EQ(w->edtId->text(), "01");
    EXPECT_EQ(w->StringGrid->Rows(1), QStringList({"1", "01", "       123", "ARROZ", "07891234567895", "       5.000"}));
    EXPECT_EQ(w->StringGrid->RowCount(), 8);
}

TEST_F(DigInventario, TheProductTakenInTheLookUpFillsTheCodeByTheChosenKind)
{
    struct Caso
    {
        int tipo;       // 0 internal code, 1 barcode
        QString busca;  // the id searched in the look-up; none: closed without a product
        QString codigo; // what the code box then holds
        QString descricao;
    };
    const Caso casos[] = {{0, "123", "123", "ARROZ"}, {1, "123", "07891234567895", "ARROZ"}, {0, "", "", ""}};
    for (const Caso &c : casos)
    {
        w->ComboBox1->setCurrentIndex(c.tipo);
        w->btnNovoClick();
        w->edtCodigo->setText("999");
        w->edtDescricao->setText("VELHO");
        dialogs.answerModal([&c](QDialog *d) {
            auto *consulta = static_cast<TfrmConsProd *>(d);
            consulta->edt_Id->setText(c.busca);
            if (!c.busca.isEmpty())
                consulta->btnBuscaClick();
            return 0;
        });
        w->btnConsultaClick();
        EXPECT_EQ(w->edtCodigo->text() + "|" + w->edtDescricao->text(), c.codigo + "|" + c.descricao) << c.tipo;
    }
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(DigInventario, AListThatCannotBeReadIsOnlyLoggedAndAFailedProductReadIsTold)
{
    exec("DROP FUNCTION sel_inventario_001(text)");
    dialogs.clear();
    w->Btc3Click();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Erro Select frm_DigInventario, Lista");
    EXPECT_EQ(w->StringGrid->Cells(2, 1), "");

    exec("ALTER TABLE produtos RENAME TO produtos_fora");
    w->btnNovoClick();
    w->edtCodigo->setText("123");
    EXPECT_FALSE(w->BuscaProduto());
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Erro de Acesso relation \"produtos\" does not exist", "Produto Não Encontrado"}));
    EXPECT_EQ(dialogs.shown().first().title, "Acesso ao Banco de Dados");
    EXPECT_EQ(scalar("SELECT count(*) FROM erros"), "1");
}

TEST_F(DigInventario, OverwriteAddOrCancelOverAPreviousCount)
{
    struct Caso
    {
        QMessageBox::StandardButton resposta;
        const char *guardado;
        QStringList mensagens;
    };
    const Caso casos[] = {
        {QMessageBox::Yes, "1|3.000", {"Gravado, Informe o Próximo Item"}},
        {QMessageBox::No, "1|8.000", {"Gravado, Informe o Próximo Item"}},
        {QMessageBox::Cancel, "1|5.000", {"Operação cancelada."}},
    };
    for (const Caso &c : casos)
    {
        exec("UPDATE prodext SET qtd_inv = 5 WHERE id_prodext = '000000012301'");
        dialogs.clear();
        responde(c.resposta);
        digita("123", "3");
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        EXPECT_EQ(conta("1", "123").section('|', 0, 1), c.guardado);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
    // each save logged under the store row's key
    EXPECT_EQ(scalar("SELECT string_agg(de_para || ' ' || codigo || ' ' || operacao, ',' ORDER BY id_log) "
                     "FROM log_alteracoes WHERE tabela = 'ProdExt'"),
              "De: 5.000 p/ 3.000 000000012301 A,De: 5.000 p/ 8.000 000000012301 A");
    EXPECT_EQ(w->StringGrid->Rows(1), QStringList({"01", "01", "123", "ARROZ", "07891234567895", "           8"}));
}

TEST_F(DigInventario, NoQuestionWithoutAPreviousCountAndTheShownProductIsWritten)
{
    // by barcode: 13 digits searched with a leading zero
    w->btnNovoClick();
    w->ComboBox1->setCurrentIndex(1);
    digita("7890000004565", "12,5");
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravado, Informe o Próximo Item"}));
    EXPECT_EQ(conta("1", "456").section('|', 0, 1), "1|12.500");
    EXPECT_EQ(w->StringGrid->Rows(2), QStringList({"01", "01", "456", "FEIJAO", "07890000004565", "      12,500"}));
    // a code changed without Enter: the count goes to the code on screen, found again at Save
    dialogs.clear();
    w->ComboBox1->setCurrentIndex(0);
    w->edtCodigo->setText("456");
    int enter = Qt::Key_Return;
    w->edtCodigoKeyDown(w->edtCodigo, enter, Qt::NoModifier);
    w->edtCodigo->setText("789");
    w->edtQuantNova->setText("1");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Produto Não Encontrado"}));
    EXPECT_EQ(conta("1", "456").section('|', 0, 1), "1|12.500");
    EXPECT_EQ(conta("2", "789").left(1), " ");
}

TEST_F(DigInventario, TypedQuantityKeepsThreeDecimals)
{
    w->btnNovoClick();
    const auto tecla = [&](QChar c)
    {
        w->edtQuantNova->setFocus();
        w->edtQuantNovaKeyPress(w->edtQuantNova, c);
        if (!c.isNull())
            w->edtQuantNova->insert(c);
    };
    for (QChar c : QStringLiteral("12.5,.0x07"))
        tecla(c);
    EXPECT_EQ(w->edtQuantNova->text(), "12,500");
}

TEST_F(DigInventario, EditAndDeleteAreDisabled)
{
    w->btnEditarClick();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Opção desabilitada.", "Opção desabilitada."}));
    EXPECT_EQ(w->pBotao, "NUL");
}

// The product's fields per button: rest, New, a code with Enter, Undo.
TEST_F(DigInventario, TheFieldsFollowTheButtons)
{
    const QList<QWidget *> campos{w->edtId,       w->edtCodigo,    w->edtDescricao, w->edt_Ean,
                                  w->edtQuantAnt, w->edtQuantNova, w->btnConsulta,  w->StringGrid};
    QStringList passos{testsupport::estadosCampos(campos)};
    w->btnNovoClick();
    passos << testsupport::estadosCampos(campos);
    w->edtCodigo->setText(QStringLiteral("123"));
    int enter = Qt::Key_Return;
    w->edtCodigoKeyDown(w->edtCodigo, enter, Qt::NoModifier);
    passos << testsupport::estadosCampos(campos);
    w->btnDesfazClick();
    passos << testsupport::estadosCampos(campos);
    EXPECT_EQ(passos, (QStringList{
                          // id, code, name, barcode, last count, quantity, search; the grid
                          "-[01] -[] -[] -[] -[] -[] E E",
                          "-[] E[] -[] -[] -[] E[] E -",
                          "-[] E[123] -[ARROZ] -[07891234567895] -[5.000] E[] E -",
                          // the barcode stays at rest
                          "-[] -[] -[] -[07891234567895] -[] -[] - E",
                      }));
}

// Two workstations adding to the same count at once: neither count is lost.
TEST_F(DigInventario, TwoConnectionsAddingAtOnceKeepBothCounts)
{
    ASSERT_TRUE(dm.Conecta());
    db::DbTransaction tx(dm.FDConnection1);
    inventario::InventarioSql a(dm.FDConnection1);
    ASSERT_TRUE(a.gravaManual("01", "123", Money(3), true));
    std::thread outra(
        [&]
        {
            inventario::InventarioSql b(conn);
            b.gravaManual("01", "123", Money(4), true);
        });
    tx.commit();
    outra.join();
    EXPECT_EQ(conta("1", "123").section('|', 0, 1), "1|12.000");
}

TEST_F(DigInventario, AUserWithoutRightOnTheStoreIsRefusedAtSave)
{
    delete w.data();
    entra("maria", "MARIA", "8416", {"02"});
    w = new TfrmDigInventario(raiz(), meios());
    w->show();
    EXPECT_EQ(w->cmbLojas->currentText().left(2), "01");
    w->Btc3Click();
    dialogs.clear();
    digita("123", "3");
    EXPECT_EQ(dialogs.messages(), QStringList({"Usuário sem Permissão para Acessar a Loja 01"}));
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    EXPECT_EQ(conta("1", "123").section('|', 0, 1), "1|5.000");
}
} // namespace
