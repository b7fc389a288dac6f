#include "core/janelas/ColorButton.h"
#include "platform/sys/Relogio.h"
#include "registries/departamentos/frm_DepSec.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
const char *Incompleto = "Informe corretamente o id(Completo) e a descrição do Departamento / Seção";

class DepSec : public testsupport::Logado
{
protected:
    const relogio::Fixo fixo{QDate(2026, 12, 31)};

    void TearDown() override
    {
        delete w.data();
        testsupport::Logado::TearDown();
    }
    TfrmDepSec *abre()
    {
        w = new TfrmDepSec(raiz(), meios());
        testsupport::mostra(*w);
        return w;
    }
    void inclui(const QString &codigo, const QString &descricao)
    {
        w->btnNovoClick();
        w->edtCategoria->setText(codigo);
        w->edtDescCategoria->setText(descricao);
        w->btnSalvarClick();
    }
    void escolhe(const QString &codigo)
    {
        const auto achados = w->arvore.tvCategoria->findItems(codigo, Qt::MatchStartsWith | Qt::MatchRecursive);
        ASSERT_EQ(achados.size(), 1) << codigo.toStdString();
        w->arvore.tvCategoria->setCurrentItem(achados.first());
    }
    // A real JPEG padded to `tamanho` bytes (readers stop at the end-of-image mark).
    QString figura(qint64 tamanho)
    {
        QImage img(8, 8, QImage::Format_RGB32);
        img.fill(Qt::red);
        QByteArray bytes;
        QBuffer buf(&bytes);
        buf.open(QIODevice::WriteOnly);
        img.save(&buf, "JPG");
        bytes.append(QByteArray(tamanho - bytes.size(), '\0'));
        const QString caminho = pasta.filePath(QString::number(tamanho) + ".jpg");
        QFile f(caminho);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return caminho;
    }
    QTemporaryDir pasta;
    QPointer<TfrmDepSec> w;
};

TEST_F(DepSec, InclusionChecksTheCodeAndCopiesTheDepartmentDescription)
{
    const struct
    {
        const char *codigo;
        const char *descricao;
        const char *mensagem;
    } casos[] = {
        {"01.005", "ARROZ", "Categoria sem Instância Superior"},
        {"01.000", "MERCEARIA", "Registro gravado com sucesso"},
        {"01.005", "ARROZ", "Registro gravado com sucesso"},
        {"01.005", "FEIJAO", "Este id de categoria já existe no sistema"},
        {"00.000", "RESERVADO", Incompleto},
        {"00.001", "RESERVADO", Incompleto},
        {"01.5", "CURTO", Incompleto},
        {"02.000", "", Incompleto},
    };
    abre();
    for (const auto &c : casos)
    {
        dialogs.clear();
        inclui(c.codigo, QString::fromUtf8(c.descricao));
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo;
        if (QString::fromUtf8(c.mensagem) != u"Registro gravado com sucesso")
        {
            EXPECT_EQ(w->pBotao, "INC") << c.codigo;
            w->btnDesfazClick();
        }
    }
    const QString hoje = QStringLiteral("261231");
    EXPECT_EQ(scalar("SELECT string_agg(id_depto || '|' || desc_dep || '|' || desc_sec || '|' || dat_alt || '|' || "
                     "dat_exp || '|' || hora_exp || '|' || imp_remoto, ';' ORDER BY id_depto) FROM depto_secoes"),
              "01.000|MERCEARIA|MERCEARIA|" + hoje + "| | |0;01.005|MERCEARIA|ARROZ|" + hoje + "| | |0");
    EXPECT_EQ(w->arvore.tvCategoria->topLevelItem(0)->child(0)->text(0), "01.005 - ARROZ");
    EXPECT_EQ(w->arvore.lbl3->text(), "Total de componentes cadastrados: 2");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(DepSec, AlteringADepartmentKeepsTheCopiedDescriptions)
{
    exec("INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec, imp_remoto) VALUES "
         "('01.000', 'MERCEARIA', 'MERCEARIA', '0'), ('01.005', 'MERCEARIA', 'ARROZ', '1')");
    abre();
    EXPECT_EQ(w->edtCategoria->text(), "01.000"); // the first department is shown at opening
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    EXPECT_FALSE(w->edtCategoria->isEnabled());
    w->edtDescCategoria->setText("MERCEARIA SECA");
    w->chk1->setChecked(true);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    EXPECT_EQ(scalar("SELECT string_agg(id_depto || '|' || desc_dep || '|' || desc_sec || '|' || imp_remoto || '|' "
                     "|| coalesce(dat_exp, '-'), ';' ORDER BY id_depto) FROM depto_secoes"),
              "01.000|MERCEARIA|MERCEARIA SECA|1| ;01.005|MERCEARIA|ARROZ|1|-");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");

    // a row deleted meanwhile is not written again
    escolhe("01.005");
    w->btnEditarClick();
    exec("DELETE FROM depto_secoes WHERE id_depto = '01.005'");
    dialogs.clear();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Este id de categoria não existe no sistema"});
    EXPECT_EQ(w->pBotao, "ALT");
}

TEST_F(DepSec, ADepartmentWithSectionsIsNotDeleted)
{
    exec("INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec) VALUES ('01.000', 'MERCEARIA', 'MERCEARIA'), "
         "('01.005', 'MERCEARIA', 'ARROZ'), ('02.000', 'BEBIDAS', 'BEBIDAS'), ('10.000', 'OUTROS', 'OUTROS')");
    abre();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList{"Existem subitens para este item selecionado.\nExclua primeiro os subitens."});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão DepSec");
    EXPECT_EQ(w->pBotao, "NUL");

    for (const char *codigo : {"01.005", "02.000"}) // a section, and a department whose code begins like another's
    {
        dialogs.clear();
        escolhe(codigo);
        dialogs.answerYes();
        w->btnDeletarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluido com sucesso"}) << codigo;
    }
    EXPECT_EQ(scalar("SELECT string_agg(id_depto, ',' ORDER BY id_depto) FROM depto_secoes"), "01.000,10.000");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(DepSec, PicturesUpTo139999BytesAreStored)
{
    exec("INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec, imagem, imp_remoto) VALUES "
         "('01.000', 'MERCEARIA', 'MERCEARIA', '\\x0102', '0'), ('02.000', 'BEBIDAS', 'BEBIDAS', NULL, '1')");
    abre();
    w->btnNovoClick();
    EXPECT_TRUE(w->btc_Imagem->isVisibleTo(w));
    dialogs.answerFile(figura(140000));
    w->btc_ImagemClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"O tamanho máximo da imagem não deve ultrapassar 140 Kbytes."});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de produto.");
    EXPECT_TRUE(w->caminhoImagem.isEmpty());

    dialogs.clear();
    const QString aceita = figura(139999);
    dialogs.answerFile(aceita);
    w->btc_ImagemClick();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->caminhoImagem, aceita);
    EXPECT_FALSE(w->Img_Produto01->pixmap().isNull());
    w->edtCategoria->setText("03.000");
    w->edtDescCategoria->setText("LIMPEZA");
    w->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT length(imagem) FROM depto_secoes WHERE id_depto = '03.000'"), "139999");
    EXPECT_TRUE(w->caminhoImagem.isEmpty());

    // an alteration without a new picture keeps the stored one; the flag is shown and saved
    escolhe("01.000");
    EXPECT_FALSE(w->chk1->isChecked());
    escolhe("02.000");
    EXPECT_TRUE(w->chk1->isChecked());
    escolhe("01.000");
    w->btnEditarClick();
    w->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT encode(imagem, 'hex') FROM depto_secoes WHERE id_depto = '01.000'"), "0102");
    escolhe("03.000");
    EXPECT_FALSE(w->Img_Produto01->pixmap().isNull()); // shown from the stored bytes
}

TEST_F(DepSec, PickerClosedWithEscHandsBackTheFirstDepartment)
{
    exec("INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec) VALUES ('02.000', 'BEBIDAS', 'BEBIDAS'), "
         "('01.000', 'MERCEARIA', 'MERCEARIA'), ('01.005', 'MERCEARIA', 'ARROZ'), ('03.001', 'X', 'ORFA')");
    w = new TfrmDepSec(raiz(), meios());
    w->show();
    EXPECT_EQ(w->arvore.lbl3->text(), "Total de componentes cadastrados: 4");
    ASSERT_EQ(w->arvore.tvCategoria->topLevelItemCount(), 3); // a section without its department stays at the top
    EXPECT_EQ(w->arvore.tvCategoria->topLevelItem(0)->childCount(), 1);
    QTest::keyClick(w->arvore.tvCategoria, Qt::Key_Escape);
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->edtCategoria->text(), "01.000");
    EXPECT_EQ(w->edtDescCategoria->text(), "MERCEARIA");
}

TEST_F(DepSec, SearchLooksAtTheDescriptionWithWildcardsAsText)
{
    exec("INSERT INTO depto_secoes (id_depto, desc_dep, desc_sec) VALUES ('01.000', 'MERCEARIA', 'MERCEARIA'), "
         "('01.005', 'MERCEARIA', 'ARROZ 5%')");
    abre();
    w->arvore.edtBusca->setText("Z 5%");
    w->arvore.btnBuscaClick();
    ASSERT_EQ(w->arvore.tvBusca->count(), 1);
    EXPECT_EQ(w->arvore.tvBusca->item(0)->text(), "01.005 - ARROZ 5%");
    EXPECT_EQ(w->arvore.lbl1->text(), "Total de DepSec encontradas: 1");
    w->arvore.edtBusca->setText("_");
    w->arvore.btnBuscaClick();
    EXPECT_EQ(w->arvore.lbl1->text(), "Total de DepSec encontradas: 0");

    w->arvore.edtBusca->clear();
    w->arvore.btnBuscaClick();
    w->arvore.tvBusca->setCurrentRow(1);
    EXPECT_EQ(w->edtCategoria->text(), "01.005");
    w->btnNovoClick();
    w->arvore.tvBusca->setCurrentRow(0); // locked while including
    EXPECT_NE(w->edtCategoria->text(), "01.000");
}
} // namespace
