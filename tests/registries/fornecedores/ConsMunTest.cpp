#include "platform/ui/StringGrid.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QDialog>
#include <QLineEdit>
#include <QPointer>
#include <gtest/gtest.h>

namespace
{
class ConsMun : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        // a small list of its own instead of the shipped one, not in name order, as the database may return them
        exec("DELETE FROM municipios");
        exec("INSERT INTO municipios VALUES ('3304557', 'Rio de Janeiro', 'RJ'), ('3300100', 'Angra dos Reis', 'RJ'), "
             "('3303302', 'Niteroi', 'RJ'), ('3550308', 'Sao Paulo', 'SP')");
        exec("CLUSTER municipios USING municipios_pkey"); // list order: by code
    }
};

TEST_F(ConsMun, ListsTheStateAndSearchesAsTyped)
{
    TfrmConsMun w(raiz(), meios());
    w.edtUF->setText("RJ");
    testsupport::mostra(w);
    ASSERT_EQ(w.StringGrid->RowCount(), 4);
    EXPECT_EQ(w.StringGrid->Rows(0), (QStringList{"Município", "UF", "Código Mun."}));
    w.edtMunicipio->setText("s"); // every name is below "S": nothing is picked
    EXPECT_TRUE(w.edtCidadeSelect->text().isEmpty());
    // the first listed row whose start is not below the typed text, in list order
    w.edtMunicipio->setText("ni");
    EXPECT_EQ(w.edtCodMun->text(), "3303302");
    EXPECT_EQ(w.edtCidadeSelect->text(), "Niteroi");
    w.edtMunicipio->setText("ri");
    EXPECT_EQ(w.edtCidadeSelect->text(), "Rio de Janeiro");
}

// The table a new database ships with: accents and letter case do not matter, and "Águas" sorts among the A's.
using ConsMunOficial = testsupport::Logado;

TEST_F(ConsMunOficial, FindsTheCityAsTypedWithOrWithoutAccents)
{
    const struct
    {
        const char *uf, *digitado, *codigo, *nome;
    } casos[] = {
        {"SP", "SAO PAULO", "3550308", "São Paulo"},
        {"SP", "São Paulo", "3550308", "São Paulo"},
        {"SP", "sao p", "3550308", "São Paulo"},
        {"SP", "aguas da", "3500402", "Águas da Prata"},
        {"RJ", "rio de janeiro", "3304557", "Rio de Janeiro"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.digitado);
        TfrmConsMun w(raiz(), meios());
        w.edtUF->setText(c.uf);
        testsupport::mostra(w);
        w.edtMunicipio->setText(QString::fromUtf8(c.digitado));
        EXPECT_EQ(w.edtCodMun->text() + '|' + w.edtCidadeSelect->text(),
                  QString::fromUtf8(c.codigo) + '|' + QString::fromUtf8(c.nome));
        EXPECT_EQ(w.StringGrid->Cells(0, w.StringGrid->Row()), QString::fromUtf8(c.nome));
    }
}

TEST_F(ConsMun, ADatabaseFailureClosesOnlyTheLookUp)
{
    exec("ALTER TABLE municipios RENAME TO municipios_x");
    TfrmConsMun w(raiz(), meios());
    w.edtUF->setText("RJ");
    testsupport::mostra(w);
    EXPECT_EQ(dialogs.messages(), (QStringList{"Não foi Possível Conectar-se ao Banco de Dados",
                                               "Cheque a Internet, por Gentileza"}));
    EXPECT_EQ(dialogs.lastTitle(), "Erro de Conexão ao Banco");
}

TEST_F(ConsMun, TheRegistryTakesTheSplitCode)
{
    QPointer<TfrmFornecCli> f = new TfrmFornecCli(raiz(), meios());
    testsupport::mostra(*f);
    f->btnNovoClick();
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *m = static_cast<TfrmConsMun *>(d);
            testsupport::mostra(*m);
            m->edtMunicipio->setText("rio");
            return 0;
        });
    f->btnMunicipiosClick();
    EXPECT_EQ(f->edtCodigoUF->text(), "33");
    EXPECT_EQ(f->edtCodMun->text(), "04557");
    EXPECT_EQ(f->edtCidade->text(), "Rio de Janeiro");
    f->edtEstado->clear();
    f->btnMunicipiosClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe a Sigla do Estado");
    EXPECT_EQ(dialogs.lastTitle(), "Pesquisa IBGE");
    delete f.data();
}
} // namespace
