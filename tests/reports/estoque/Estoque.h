#pragma once

#include "../abc/Abc.h"
#include "core/FormRegistry.h"

#include <QPointer>

namespace testsupport
{
// The ABC fixture's stores, categories and products, with the stock and sales listings' templates beside them.
class Estoque : public Abc
{
protected:
    void SetUp() override
    {
        Abc::SetUp();
        for (const char *nome : {"ProdQtdEstoque.fr3", "EstoquePorSecao.fr3", "Rel_EtoqueSecao.fr3",
                                 "ProdutosPorSecao.fr3", "Categorias.fr3", "ProdutosVinculados.fr3",
                                 "ProdutosCompostos.fr3", "GrupEspeciais.fr3", "Rel_CmvEstatico-2.fr3",
                                 "ProdMaisVendidos.fr3", "RelVendaProdPeriodo.fr3", "ProdEstatico2.fr3"})
            ASSERT_TRUE(QFile::copy(origem() + QLatin1String(nome), modelo(QLatin1String(nome))));
        exec("UPDATE produtos SET classificacao = 0");
    }
    void TearDown() override
    {
        for (const QPointer<QWidget> &w : m_janelas)
            delete w.data();
        Abc::TearDown();
    }

    // The stock of a product in a store; null values stay null.
    void estoque(int loja, qint64 prod, const QString &qtest, const QString &custunit = QStringLiteral("NULL"))
    {
        exec(QStringLiteral("INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, custunit, venda, custmed) "
                            "VALUES ('%1', %2, %3, %4, %5, 9.9, 1.5)")
                 .arg(QString::number(prod).rightJustified(8, u'0') + QString::number(loja).rightJustified(2, u'0'))
                 .arg(prod)
                 .arg(loja)
                 .arg(qtest, custunit));
    }

    // While the preview is up: the pages' text.
    void capturaTexto(report::Report &rel, QString &texto)
    {
        dialogs.answerModal(
            [this, &rel, &texto](QDialog *)
            {
                const QString pdf = pasta.path() + QStringLiteral("/saida.pdf");
                EXPECT_TRUE(rel.exportTo(report::ExportFormat::Pdf, pdf, report::Overwrite::Always));
                if (!qEnvironmentVariableIsEmpty("VELQUOR_KEEP_PDF"))
                    QFile::copy(pdf, qEnvironmentVariable("VELQUOR_KEEP_PDF") + u'/' +
                                         QFileInfo(rel.fileName()).completeBaseName() + QStringLiteral(".pdf"));
                texto = textoDoPdf(pdf);
                return int(QDialog::Accepted);
            });
    }

    // A window that closes itself lives on the heap.
    template <class T> T &nova()
    {
        auto *w = forms::constroi<T>(raiz(), this->meios());
        m_janelas << w;
        return *w;
    }
    QList<QPointer<QWidget>> m_janelas;
};
} // namespace testsupport
