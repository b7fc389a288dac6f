#include "ImpNFe.h"

#include "catalog/codigos/frm_CodigoBarrasInc.h"
#include "catalog/codigos/frm_CodigoFornecInc.h"
#include "catalog/visao/frm_ListasProduto.h"
#include "receipt/Registro.h"
#include "receipt/xml/frm_NotaSemCad.h"
#include "support/Limitado.h"

#include <QComboBox>
#include <QCoreApplication>

using testsupport::ItemXml;

namespace
{
// A user of store 01 whose profile holds only the XML receipt opens it from the main menu, as the store's buyer does.
class ImpNFeLimitado : public testsupport::ComLimitado<testsupport::ImpNFe>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        receipt::registraJanelas();
    }
    TfrmImpNFe *importaPeloMenu(const QList<ItemXml> &itens)
    {
        // the window of an earlier import went on closing, as the program's event loop lets it
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmImpNFe")});
        sessao().lojasRede = {QString(), QStringLiteral("01-LOJA 01 | SP | Regime: 3"),
                              QStringLiteral("02-LOJA 02 | RJ | Regime: 1")};
        sessao().qtLojas = 2;
        auto *w = abrePeloMenu<TfrmImpNFe>(QStringLiteral("TfrmImpNFe"));
        if (!w)
            return nullptr;
        w->cmb_Loja->setCurrentIndex(0);
        grava(nota(itens));
        w->edtChaveNFe->setText(Chave);
        w->img2Click();
        return w;
    }
    static ItemXml item(const QString &cProd, const QString &ean, const QString &descricao)
    {
        ItemXml i;
        i.cProd = cProd;
        i.cEANTrib = ean;
        i.xProd = descricao;
        return i;
    }
};

// The unlinked items' list opens the link windows on the item chosen: its supplier code, or its taxable barcode.
TEST_F(ImpNFeLimitado, TheLinkWindowsOpenOnTheChosenItem)
{
    dialogs.answerYes();
    QStringList fornecedor, barras;
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *s = qobject_cast<TfrmNotaSemCad *>(d);
            if (!s)
                return int(QDialog::Rejected);
            s->StringGridSelectCell(0, 2);
            s->StringGridDblClick();
            s->StringGridSelectCell(1, 1);
            s->StringGridDblClick();
            return int(QDialog::Accepted);
        });
    dialogs.answerModal(
        [&fornecedor](QDialog *d)
        {
            auto *f = qobject_cast<TfrmCodigoFornecInc *>(d);
            fornecedor << f->edt_CnpjFab->text() << f->edt_RazaoFab->text() << f->edt_CodForn->text()
                       << f->edt_Descricao->text();
            return int(QDialog::Rejected);
        });
    dialogs.answerModal(
        [&barras](QDialog *d)
        {
            auto *b = qobject_cast<TfrmCodigoBarrasInc *>(d);
            barras << b->edt_Ean->text() << b->edt_Descricao->text();
            return int(QDialog::Rejected);
        });
    ASSERT_NE(importaPeloMenu({item("SEM-1", "SEM GTIN", "PRIMEIRO"), item("SEM-2", "7890000000017", "SEGUNDO")}),
              nullptr);
    EXPECT_EQ(fornecedor, (QStringList{Fornecedor, "DISTRIBUIDORA EXEMPLO DE ALIMENTOS E BEBIDAS DO VALE LTDA",
                                       "SEM-2", "SEGUNDO"}));
    EXPECT_EQ(barras, (QStringList{"000000SEM GTIN", "PRIMEIRO"}));
}

// Items of inactive products: the list opens on them; a second import from the menu lists its own.
TEST_F(ImpNFeLimitado, TheInactiveListOpensOnTheNotesItems)
{
    for (const QString &descricao : {QStringLiteral("A"), QStringLiteral("B")})
    {
        SCOPED_TRACE(descricao.toStdString());
        dialogs.clear();
        dialogs.answerYes();
        QList<QStringList> lista;
        dialogs.answerModal(
            [&lista](QDialog *d)
            {
                auto *i = qobject_cast<TfrmInativos *>(d);
                for (int r = 0; r < 3; ++r)
                    lista << i->StringGrid->Rows(r);
                return int(QDialog::Accepted);
            });
        QList<ItemXml> itens{item("X", "7891000100103", "ARROZ")};
        if (descricao == u"A")
            itens.prepend(item("Y", "7891000100400", descricao));
        else
            itens.append(item("Y", "7891000100400", descricao));
        auto *w = importaPeloMenu(itens);
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(w->isVisible());
        EXPECT_EQ(lista, (QList<QStringList>{{" Id", " Descrição", " Status"},
                                             {" 2004", " DESATIVADO", " Desativado"},
                                             {"", "", ""}}));
    }
}
} // namespace
