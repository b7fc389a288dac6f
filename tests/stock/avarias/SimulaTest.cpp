#include "support/Logado.h"

#include "platform/ui/StringGrid.h"
#include "stock/desmembra/Simulacao.h"
#include "stock/desmembra/frm_DesagregaSimula.h"

#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
class Simula : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        exec("INSERT INTO produtos (id_produto, descricao) VALUES (10, 'BOI'), (11, 'PICANHA'), (12, 'ALCATRA'), "
             "(13, 'MUSCULO'), (20, 'PORCO'), (30, 'FRANGO'), (40, 'PEIXE');"
             "INSERT INTO reclassificacao (id_base, id_item, participacao, markup, indice_custo) VALUES "
             "(10, 11, 60, 30, 1.2), (10, 12, 40, 50, 0.7), (20, 11, 50, 0, 1), (20, 12, 50, 0, 1), "
             "(30, 11, 33.33, 0, 1), (30, 12, 33.33, 0, 1), (30, 13, 33.34, 0, 1), (40, 13, 100, 10, 1)");
        qputenv("VELQUOR_HOME", pasta.path().toUtf8());
        QDir(pasta.path()).mkpath(QStringLiteral("Relatorios"));
        QDir(pasta.path()).mkpath(QStringLiteral("atualiza"));
        sessao().pastaVersao = pasta.path() + QStringLiteral("/atualiza");
        // the template is only in the update folder
        ASSERT_TRUE(QFile::copy(qEnvironmentVariable("VELQUOR_FIXTURES") +
                                    QStringLiteral("/../../resources/Relatorios/Rel_Desmembramento.fr3"),
                                sessao().pastaVersao + QStringLiteral("/Rel_Desmembramento.fr3")));
        w = new TfrmDesagregaSimula(raiz(), meios());
        w->show();
    }
    void TearDown() override
    {
        delete w.data();
        qunsetenv("VELQUOR_HOME");
        sessao().pastaVersao.clear();
        testsupport::Logado::TearDown();
    }
    void simula(const QString &base, const QString &q, const QString &v)
    {
        w->cbItem->setCurrentIndex(w->cbItem->findText(base));
        w->edtQtde->setText(q);
        w->edtValor->setText(v);
        w->btnNovoProdClick();
    }
    QStringList linha(int r) { return w->StringGrid->Rows(r).mid(1); }
    QTemporaryDir pasta;
    QPointer<TfrmDesagregaSimula> w;
};

TEST_F(Simula, TheBaseIsSpreadOverItsItems)
{
    EXPECT_EQ(w->cbItem->count(), 4);
    simula("BOI", "100", "1000");
    EXPECT_EQ(linha(1), (QStringList{"11", "PICANHA", "60", "12,00", "720,00", "15,60", "936,00"}));
    EXPECT_EQ(linha(2), (QStringList{"12", "ALCATRA", "40", "7,00", "280,00", "10,50", "420,00"}));
    EXPECT_EQ(w->edtParticipacao1->text(), "100,00");
    EXPECT_EQ(w->edtFator1->text(), "1.000,00");

    simula("PORCO", "10", "100");
    EXPECT_EQ(w->edtParticipacao1->text(), "10,00");
    EXPECT_EQ(w->edtFator1->text(), "100,00");

    simula("FRANGO", "10", "30");
    EXPECT_EQ((QStringList{w->StringGrid->Cells(3, 1), w->StringGrid->Cells(3, 2), w->StringGrid->Cells(3, 3)}),
              (QStringList{"3,333", "3,333", "3,334"}));

    // V / Q = 33,3333 is cut to 33,33; the cost total falls short by 0,01, which goes to the greatest cost
    EXPECT_EQ(simulacao::unitario(Money(3), Money(100)), Money::fromRaw(333300));
    simula("PEIXE", "3", "100");
    EXPECT_EQ(linha(1), (QStringList{"13", "MUSCULO", "3", "33,33", "100", "36,66", "109,98"}));
    EXPECT_EQ(w->edtFator1->text(), "100");
}

TEST_F(Simula, BadInputIsRefused)
{
    struct Caso
    {
        const char *base, *q, *v, *mensagem;
    } casos[] = {
        {"", "10", "10", "Selecione um Item, por Gentileza"},
        {"BOI", "0", "10", "Informe a Qtd.Total"},
        {"BOI", "", "10", "Informe a Qtd.Total"},
        {"BOI", "10", "0,00", "Informe o Valor Total"},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        simula(QString::fromUtf8(c.base), QString::fromUtf8(c.q), QString::fromUtf8(c.v));
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
    }
}

TEST_F(Simula, EachPrintRecreatesTheLocalFileWithTheGridsRows)
{
    QList<QStringList> lidas;
    auto preview = [&](QDialog *) {
        lidas.clear();
        report::TableDataset &d = w->frxDBDataset1;
        for (d.First(); !d.Eof(); d.Next())
        {
            QStringList l;
            for (const QString &f : d.fields())
                l << d.value(f).toString();
            lidas << l;
        }
        return int(QDialog::Accepted);
    };
    simula("BOI", "100", "1000");
    dialogs.answerYes();
    dialogs.answerModal(preview);
    dialogs.clear();
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{});
    EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/desmembra.db")));
    EXPECT_TRUE(QFile::exists(pasta.path() + QStringLiteral("/Relatorios/Rel_Desmembramento.fr3")));
    EXPECT_EQ(lidas, (QList<QStringList>{{"11", "PICANHA", "60", "15,60", "12,00", "720,00", "936,00"},
                                        {"12", "ALCATRA", "40", "10,50", "7,00", "280,00", "420,00"}}));

    simula("PEIXE", "3", "100");
    dialogs.answerYes();
    dialogs.answerModal(preview);
    w->ColorButton1Click();
    EXPECT_EQ(lidas, (QList<QStringList>{{"13", "MUSCULO", "3", "36,66", "33,33", "100", "109,98"}}));

    // a no prints nothing; a template missing everywhere is said
    QFile::remove(pasta.path() + QStringLiteral("/Relatorios/Rel_Desmembramento.fr3"));
    QFile::remove(sessao().pastaVersao + QStringLiteral("/Rel_Desmembramento.fr3"));
    dialogs.answerNo();
    w->ColorButton1Click();
    dialogs.clear();
    dialogs.answerYes();
    w->ColorButton1Click();
    EXPECT_EQ(dialogs.messages(), QStringList{"ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"});
}
} // namespace
