/*
 * Opens three report windows by class name as a user with limited rights, prints from them and
 * compares the text of the exported PDF line by line. A table of cases gives the class, a function
 * that fills and prints the window, and the expected lines. Dialog answers are queued before the
 * print click, because the preview is modal and opens inside that click. The expected figures come
 * from the notes and sales loaded by the Relatorios fixture, so a change to that data changes
 * these pages too.
 */
#include "Relatorios.h"
#include "core/FormRegistry.h"
#include "core/janelas/Controles.h"
#include "receipt/relatorios/Registro.h"
#include "receipt/relatorios/frm_EspelhoNotas.h"
#include "receipt/relatorios/frm_RelEnt_SaiCat.h"
#include "receipt/relatorios/frm_UnicaNota.h"
#include "support/Limitado.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace
{
// The printed pages' lines of the folder's reports, as the main menu opens their windows
// for a limited user: the mirrors and the entry/exit reports print on the report root and keep their pages line
// for line.
class ImpressaoPeloMenu : public testsupport::ComLimitado<testsupport::Relatorios>
{
protected:
    void SetUp() override
    {
        // The base prepares database, login and templates first. The window classes are registered
        // next, since abrePeloMenu is given nothing but a class name.
        ComLimitado::SetUp();
        receipt::relatorios::registraJanelas();
    }
};

TEST_F(ImpressaoPeloMenu, CadaRelatorioImprimeAsMesmasPaginas)
{
    struct Caso
    {
        // Used three times per case: as the trace label, as the one window granted to the limited
        // user, and as the name to open.
        const char *classe;
        // fills the window and prints it; the pages' text lands in `texto`
        std::function<void(QWidget *, QString &)> imprime;
        // Lines as paginas() returns them: runs of blanks reduced to one, empty lines dropped, the
        // printing time replaced by <agora>.
        QStringList paginas;
    };
    // The mirror's heading and its first note, as both mirrors print them.
    const QStringList nota123 = {
        "Espelho de Notas Fiscais de Entrada - RNF001",
        "Loja: MATRIZ CENTRO Emitido em <agora>",
        "Id Descrição Qt.Emb. Unidades Vl.Total CFOP CST Orig. %ICMS Red.BC NCM Custo Ant. Custo Unit. Custo Impo. "
        "Venda",
        "Fornecedor: 11222333000181 FORNECEDOR UM LTDA Loja da Nota: 01 - MATRIZ CENTRO",
        "Nota: 000000123 Série: 001 Modelo: 55 Emissão: 08/05/2024 Recebimento: 240509 Valor Total: 150,00",
        "Natureza: COMPRA PARA REVENDA Digitada em 240510 às 10:00:00 por Ana",
        "1001 ARROZ 5KG 1,00 10,00 100,00 5102 00 0 12,00 0,00 10063021 3,0000 3,3390 3,3390 8,50",
        "1002 FEIJAO 1KG 1,00 4,00 40,00 5102 00 0 12,00 0,00 10063021 3,0000 5,0000 5,0000 7,00",
        "Itens da nota: 2 Soma dos itens: 140,00"};
    const Caso casos[] = {
        {"TfrmUnicaNota",
         [this](QWidget *janela, QString &texto)
         {
             auto *w = qobject_cast<TfrmUnicaNota *>(janela);
             // A failed ASSERT leaves just this lambda. The loop goes on with an empty text, and
             // the page comparison then fails as well.
             ASSERT_NE(w, nullptr);
             w->edt_CnpjFab->setText(Forn1);
             // Enter is sent as a key, so the field's own handling of the supplier runs as it does
             // for a user; setText alone would not send it.
             QTest::keyClick(w->edt_CnpjFab, Qt::Key_Return);
             w->edt_Nota->setText(QStringLiteral("000000123"));
             w->edt_Serie->setText(QStringLiteral("001"));
             // Queue order matters: the yes answers the print confirmation, then the preview
             // handler takes the modal dialog that follows.
             dialogs.answerYes();
             previewParaPdf(relatorios.frxReport11, texto);
             w->Btc1->click();
         },
         nota123 + QStringList{"ERP Velquor V.01.001.259 Página 1 de 1"}},
        {"TfrmEspelhoNotas",
         [this](QWidget *janela, QString &texto)
         {
             auto *w = qobject_cast<TfrmEspelhoNotas *>(janela);
             ASSERT_NE(w, nullptr);
             w->opRd_Data->setItemIndex(1);
             // The emission, receipt and typing dates of the three incoming notes lie between
             // 01/05/24 and 30/06/24, so all three are listed whichever of those dates the period
             // is held against. The two outgoing notes do not appear.
             w->edt_Inicial->setText(QStringLiteral("010524"));
             w->edt_Final->setText(QStringLiteral("300624"));
             dialogs.answerYes();
             previewParaPdf(relatorios.frxReport11, texto);
             w->Btc1->click();
         },
         nota123 +
             QStringList{
                 "Fornecedor: 11222333000181 FORNECEDOR UM LTDA Loja da Nota: 01 - MATRIZ CENTRO",
                 "Nota: 000000124 Série: 001 Modelo: 55 Emissão: 20/05/2024 Recebimento: 240520 Valor Total: 10,00",
                 "Natureza: DEVOLUCAO Digitada em 240520 às 10:00:00 por Ana",
                 "1001 ARROZ 5KG 1,00 1,00 10,00 5202 00 0 12,00 0,00 10063021 3,0000 3,0000 3,0000 8,50",
                 "Itens da nota: 1 Soma dos itens: 10,00",
                 "Fornecedor: 44555668000170 DISTRIBUIDORA DOIS Loja da Nota: 02 - FILIAL NORTE",
                 "Nota: 000000777 Série: 002 Modelo: 55 Emissão: 30/05/2024 Recebimento: 240601 Valor Total: 0,00",
                 "Natureza: Bonificacao Recebida Digitada em 240601 às 10:00:00 por Ana",
                 "1001 ARROZ 5KG 1,00 5,00 50,00 5910 00 0 12,00 0,00 10063021 3,0000 3,5000 3,5000 8,50",
                 "1001 ARROZ 5KG 1,00 2,00 20,00 5910 00 0 12,00 0,00 10063021 3,0000 3,5000 3,5000 8,50",
                 "Itens da nota: 2 Soma dos itens: 70,00", "ERP Velquor V.01.001.259 Página 1 de 1"}},
        {"TfrmRelEnt_SaiCat",
         [this](QWidget *janela, QString &texto)
         {
             auto *w = qobject_cast<TfrmRelEnt_SaiCat *>(janela);
             ASSERT_NE(w, nullptr);
             w->cmbLojas->setCurrentIndex(item(w->cmbLojas, QStringLiteral("01")));
             w->edt_Inicial->setText(QStringLiteral("010524"));
             w->edt_Final->setText(QStringLiteral("300624"));
             w->edt_Categoria1->setText(QStringLiteral("01.01.01.01"));
             w->edt_Categoria2->setText(QStringLiteral("01.01.01.02"));
             // This window prints on a report of its own, not on the module's frxReport11, and no
             // yes is queued for it.
             previewParaPdf(w->frxReport1, texto);
             // Product 1001 at store 01 shows how the figures arise. Entries are 10 x 3,339 + 1 x
             // 3 = 36,39 for 11 units, so cost and not the item's total is used. Exits are sales
             // of 4 + 2 plus 2 on the issued note, 8 units for 40 + 19,98 + 20 = 79,98; the 3
             // units of the note of type V are not added.
             w->btnImprime->click();
         },
         {"MOV012 Entrada / Saída p/Categoria /Período Página: 1 de 1",
          "Loja: MATRIZ CENTRO <agora> ERP Velquor V.01.001.259",
          "Id Descrição Entradas Qt. Entradas R$ Saídas Qt. Saídas R$ Venda Padrão",
          "Categoria: 01.01.01.01 - ARROZ E FEIJAO", "1001 ARROZ 5KG 11 36,39 8 79,98 8,90",
          "1002 FEIJAO 1KG 4 20,00 0 0,00 6,50", "Total da categoria 56,39 79,98", "Categoria: 01.01.01.02 - OLEOS",
          "1003 OLEO SOJA 0 0,00 3 21,75 7,25", "Total da categoria 0,00 21,75"}},
    };
    for (const Caso &c : casos)
    {
        const QString classe = QString::fromLatin1(c.classe);
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, {classe});
        dialogs.clear();
        // A guarded pointer: if the window deletes itself while printing, it turns null and the
        // delete at the end of the loop does nothing.
        QPointer<QWidget> w = abrePeloMenu(classe);
        ASSERT_FALSE(w.isNull());
        QString texto;
        c.imprime(w, texto);
        // Expected empty in the cases that queue a yes as well, so an answered question does not
        // count as a message here.
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(paginas(texto), c.paginas) << texto.toStdString();
        delete w.data();
    }
}

} // namespace
