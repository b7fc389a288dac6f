#include "ProducaoFixture.h"
#include "platform/sys/CodePage.h"
#include "platform/ui/StringGrid.h"
#include "stock/relatorios/dados/ArquivoColetor.h"
#include "stock/relatorios/frm_ExpProd.h"
#include "support/Mostra.h"
#include "support/TextosGerados.h"

#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>
#include <unistd.h>

namespace
{
class ExpProd : public ProducaoFixture
{
protected:
    void SetUp() override
    {
        ProducaoFixture::SetUp();
        exec(QStringLiteral("INSERT INTO produtos (id_produto, descricao, categoria, controla_estoq) VALUES "
                            "(31, 'ZÉ DOCE', '01.02.03.05', '1'), (32, 'ZZ NAO CONTROLA', '01.02.03.05', '0'); "
                            "INSERT INTO ean (ean, id_prod) VALUES ('07890000000017', 31), ('07890000000024', 32)"));
    }
    // The window ready to write into the test's folder with N characters of description.
    void prepara(TfrmExpProd &w, bool treze, bool brancos, const QString &n = QStringLiteral("15"))
    {
        testsupport::mostra(w);
        w.rbEan13->setChecked(treze);
        w.rbEan14->setChecked(!treze);
        w.rbBrancos->setChecked(brancos);
        w.rbZeros->setChecked(!brancos);
        w.edtTamanho->setText(n);
        w.edtPasta->setText(saida.path());
    }
    QByteArray arquivo() const
    {
        QFile f(saida.filePath(QStringLiteral("Produtos.Txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }
    QTemporaryDir saida;
};

TEST_F(ExpProd, FileBytesForEachSizeAndFormat)
{
    struct Caso
    {
        bool treze, brancos;
        QByteArray esperado;
    };
    const Caso casos[] = {
        {false, false,
         "00000078912342ARROZ TIPO 1 5K\r\n07891234567895ARROZ TIPO 1 5K\r\n07891234567901ARROZ TIPO 1 5K\r\n"
         "07890000004565FEIJAO\r\n07890000000017Z\xc9 DOCE\r\n"},
        {false, true,
         "78912342      ARROZ TIPO 1 5K\r\n7891234567895 ARROZ TIPO 1 5K\r\n7891234567901 ARROZ TIPO 1 5K\r\n"
         "7890000004565 FEIJAO\r\n7890000000017 Z\xc9 DOCE\r\n"},
        {true, false,
         "0000078912342ARROZ TIPO 1 5K\r\n7891234567895ARROZ TIPO 1 5K\r\n7891234567901ARROZ TIPO 1 5K\r\n"
         "7890000004565FEIJAO\r\n7890000000017Z\xc9 DOCE\r\n"},
        {true, true,
         "78912342     ARROZ TIPO 1 5K\r\n7891234567895ARROZ TIPO 1 5K\r\n7891234567901ARROZ TIPO 1 5K\r\n"
         "7890000004565FEIJAO\r\n7890000000017Z\xc9 DOCE\r\n"},
    };
    for (const Caso &c : casos)
    {
        TfrmExpProd w(raiz(), meios());
        prepara(w, c.treze, c.brancos);
        dialogs.clear();
        dialogs.answerYes();
        dialogs.answerYes();
        w.btnProssegueClick();
        EXPECT_EQ(arquivo(), c.esperado) << c.treze << c.brancos;
        // the folder typed without its separator gets one
        EXPECT_EQ(w.edtPasta->text(), saida.path() + u'/');
        EXPECT_EQ(w.edtLidos->text(), QStringLiteral("7")); // SAL and the product without category have no barcode
        EXPECT_EQ(w.edtGerados->text(), QStringLiteral("5"));
        EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Fim de Geração"));
        EXPECT_FALSE(w.btnProssegue->isEnabled());
    }
    // N = 15: 29 characters before the line end with 14 digits, 28 with 13
    EXPECT_EQ(coletor::campoEan(QStringLiteral("07891234567895"), false, false).size() + 15, 29);
    EXPECT_EQ(coletor::campoEan(QStringLiteral("7891234567895"), true, true).size() + 15, 28);
    // a left-aligned code of zeros only is not written
    EXPECT_EQ(coletor::campoEan(QStringLiteral("00000000000000"), false, true), QString());
}

// Generated descriptions through the collector's export as the window writes it: one line per barcode, the
// barcode at its place and the description the model cut to the chosen size.
TEST_F(ExpProd, DescricoesGeradasGuardamALinha)
{
    gerados::Gerador g(169);
    QMap<QString, QString> descricoes;
    for (int i = 1; i <= 80; ++i)
    {
        const QString ean = QStringLiteral("0788%1").arg(i, 10, 10, QChar(u'0'));
        const QString d = gerados::guardavel(g.texto(std::min(g.tamanho(50), 50)));
        exec(QStringLiteral("INSERT INTO produtos (id_produto, descricao, categoria, controla_estoq) VALUES "
                            "(%1, $g$%2$g$, '01.02.03.05', '1'); INSERT INTO ean (ean, id_prod) VALUES ('%3', %1)")
                 .arg(QString::number(7000 + i), d, ean));
        descricoes.insert(ean, d);
    }
    for (const int tamanho : {15, 50})
    {
        TfrmExpProd w(raiz(), meios());
        prepara(w, false, false, QString::number(tamanho));
        dialogs.clear();
        dialogs.answerYes();
        dialogs.answerYes();
        w.btnProssegueClick();
        const QStringList linhas =
            codepage::decode(arquivo(), CodePage::Windows1252).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        int vistos = 0;
        for (const QString &l : linhas)
        {
            if (!descricoes.contains(l.left(14)))
                continue;
            EXPECT_EQ(l.mid(14), gerados::modelo(descricoes[l.left(14)], {}, tamanho)) << tamanho;
            ++vistos;
        }
        EXPECT_EQ(vistos, descricoes.size()) << tamanho;
        EXPECT_EQ(linhas.size(), descricoes.size() + 5);
    }
}

TEST_F(ExpProd, RefusalsAndACategory)
{
    TfrmExpProd w(raiz(), meios());
    prepara(w, false, false, QStringLiteral(""));
    for (const char *n : {"", "14", "51"})
    {
        w.edtTamanho->setText(QString::fromLatin1(n));
        w.btnProssegueClick();
        EXPECT_EQ(w.edtTamanho->text(), QStringLiteral("50"));
    }
    w.edtPasta->setText(saida.filePath(QStringLiteral("nao_existe")));
    w.btnProssegueClick();
    w.edtPasta->setText(saida.path());
    w.rbCategoria->setChecked(true);
    w.tipoClick();
    EXPECT_TRUE(w.btnConsulta->isEnabled());
    w.btnProssegueClick();
    w.cmbLojas->setCurrentIndex(item(w.cmbLojas, QStringLiteral("03")));
    w.btnProssegueClick();
    EXPECT_EQ(dialogs.messages(),
              (QStringList{"Mínimo 15 Caracteres", "Mínimo 15 Caracteres", "Máximo 50 Caracteres",
                           "Pasta não Encontrada. Selecione uma Pasta p/Geração do Arquivo Produtos.Txt",
                           "Selecione a Categoria", "Usuário sem Permissão para Acessar a Loja 03"}));
    // one category: its stock-controlled products only
    w.cmbLojas->setCurrentIndex(0);
    w.edtCodCategoria->setText(QStringLiteral("01.02.03.05"));
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerYes();
    w.btnProssegueClick();
    EXPECT_EQ(arquivo(), QByteArray("07890000000017Z\xc9 DOCE\r\n"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Fim de Geração"});
}

TEST_F(ExpProd, NothingToWriteOrAFailedWriteKeepsTheOldFile)
{
    const QString caminho = saida.filePath(QStringLiteral("Produtos.Txt"));
    QFile velho(caminho);
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("VELHO\r\n");
    velho.close();
    // a category without barcodes: nothing written, the old file stays
    exec(QStringLiteral("DELETE FROM ean WHERE id_prod = 31"));
    TfrmExpProd w(raiz(), meios());
    prepara(w, false, false);
    w.rbCategoria->setChecked(true);
    w.tipoClick();
    w.edtCodCategoria->setText(QStringLiteral("01.02.03.05"));
    dialogs.answerYes();
    dialogs.answerYes();
    w.btnProssegueClick();
    EXPECT_EQ(dialogs.lastMessage(), QStringLiteral("Nenhum Produto para Gerar. O Arquivo ") + saida.path() +
                                         QStringLiteral("/Produtos.Txt Anterior foi Mantido."));
    EXPECT_EQ(arquivo(), QByteArray("VELHO\r\n"));
    EXPECT_EQ(w.edtGerados->text(), QStringLiteral("0"));
    EXPECT_TRUE(w.btnProssegue->isEnabled());

    // a file that cannot be replaced
    bool travado = false;
    if (geteuid() != 0)
        travado = QFile::setPermissions(saida.path(), QFile::ReadOwner | QFile::ExeOwner);
    else
        travado = QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), caminho}) == 0;
    if (!travado)
        GTEST_SKIP() << "no way to refuse the write here";
    const QString erro = coletor::grava(caminho, {QStringLiteral("NOVO")});
    if (geteuid() != 0)
        QFile::setPermissions(saida.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    else
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), caminho});
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(arquivo(), QByteArray("VELHO\r\n"));
    EXPECT_EQ(QDir(saida.path()).entryList(QDir::Files), QStringList{"Produtos.Txt"});
}
} // namespace
