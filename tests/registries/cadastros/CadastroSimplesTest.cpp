// The simple registries, each with its list declared on the registry base, each opened as the main menu opens it for a
// limited user: a row included, altered and deleted through the window's buttons, with the window's own words, the
// count under the list and the change log of the alteration and the deletion.

#include "core/janelas/Crud_Padrao.h"
#include "platform/ui/StringGrid.h"
#include "registries/Registro.h"
#include "registries/devolucoes/frm_Destinos.h"
#include "registries/devolucoes/frm_MotivoDevolucao.h"
#include "registries/fiscal/frm_NCM.h"
#include "registries/nomes/frm_Nomes.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <gtest/gtest.h>

namespace
{
struct Caso
{
    const char *classe;
    const char *entrada;  // the window's own profile entry
    const char *tabela;   // as the change log names it
    const char *contagem; // counts the table's rows
    const char *total;
    std::function<void(TCrudPadrao *, const QString &)> preenche; // after New, or to alter
    QStringList gravado, alterado;
    int perguntas; // questions a deletion asks
    QStringList excluido;
};

// The names' and brands' main edit (the units' key).
void chave(TCrudPadrao *w, const QString &texto)
{
    dynamic_cast<TfrmNomes *>(w)->edtChave->setText(texto);
}

const Caso Casos[] = {
    {"TfrmNomeProdutos",
     "frmNomeProdutos",
     "NomeProdutos",
     "SELECT count(*) FROM nomeprodutos",
     "Total de nomes de produtos cadastrados: ",
     chave,
     {"Registro gravado com sucesso"},
     {"Registro alterado com sucesso"},
     2,
     {"Registro excluído com sucesso"}},
    {"TfrmMarcas",
     "frmMarcas",
     "Marcas",
     "SELECT count(*) FROM marcas",
     "Total de nomes de marcas cadastradas: ",
     chave,
     {"Registro gravado com sucesso"},
     {"Registro alterado com sucesso"},
     2,
     {"Registro excluído com sucesso"}},
    {"TfrmUnidades",
     "frmUnidades",
     "Unidades",
     "SELECT count(*) FROM unidades",
     "Total de descrições de unidades cadastradas: ",
     [](TCrudPadrao *w, const QString &t)
     {
         if (w->pBotao == janelas::Estado::Inclui)
             chave(w, QStringLiteral("ZZ"));
         dynamic_cast<TfrmNomes *>(w)->edtDescricao->setText(t);
     },
     {"Registro gravado com sucesso"},
     {"Registro alterado com sucesso"},
     2,
     {"Registro excluído com sucesso"}},
    {"TfrmMotivoDevolucao",
     "frmMotivoDevolucao",
     "Devolucoes",
     "SELECT count(*) FROM devolucoes",
     "Total de registros: ",
     [](TCrudPadrao *w, const QString &t) { dynamic_cast<TfrmMotivoDevolucao *>(w)->edtDescricao->setText(t); },
     {"Registro gravado com sucesso"},
     {"Registro alterado com sucesso."},
     1,
     {"Registro excluido com sucesso"}},
    {"TfrmDestinos",
     "frmDestinos",
     "Destinos",
     "SELECT count(*) FROM destinos",
     "Total de destinos cadastrados: ",
     [](TCrudPadrao *w, const QString &t)
     {
         dynamic_cast<TfrmDestinos *>(w)->edtDescricao->setText(t);
         dynamic_cast<TfrmDestinos *>(w)->edtDespesa->setText(QStringLiteral("02.01.03"));
         dynamic_cast<TfrmDestinos *>(w)->edtDescDesp->setText(QStringLiteral("FRETES"));
     },
     {"Registro gravado com sucesso"},
     {"Registro alterado com sucesso"},
     1,
     {"Registro de destino excluido com sucesso."}},
    {"TfrmNCM",
     "frmNCM",
     "Ncm",
     "SELECT count(*) FROM ncm",
     "Total de códigos de NCM cadastradas: ",
     [](TCrudPadrao *w, const QString &t)
     {
         if (w->pBotao == janelas::Estado::Inclui)
             dynamic_cast<TfrmNCM *>(w)->mskNCM->setText(QStringLiteral("99999999"));
         dynamic_cast<TfrmNCM *>(w)->edtDescNcm->setText(t);
     },
     {"Registro gravado com sucesso"},
     {"Registro alterado com sucesso"},
     1,
     {"Registro excluído com sucesso"}},
};

class CadastroSimples : public testsupport::Limitado
{
protected:
    void SetUp() override
    {
        testsupport::Limitado::SetUp();
        registries::registraJanelas();
        exec("INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.03', 'FRETES')");
    }

    // The row just included: the last one of the list.
    static void escolheUltima(TCrudPadrao *w)
    {
        if (QListWidget *caixa = w->lista().caixa())
        {
            for (int i = 0; i < caixa->count(); ++i)
                if (caixa->item(i)->text().contains(QLatin1String("ZZ")))
                    caixa->setCurrentRow(i);
            w->lista().clica();
            return;
        }
        StringGrid *grade = w->lista().grade();
        for (int r = 1; r < grade->RowCount(); ++r)
            if (grade->Cells(1, r).contains(QLatin1String("ZZ")))
                grade->setRow(r);
        w->lista().clica();
    }
};

TEST_F(CadastroSimples, EachWindowIncludesAltersAndDeletesWithItsOwnWords)
{
    for (const Caso &c : Casos)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("01")}, {QLatin1String(c.classe), QLatin1String(c.entrada)});
        dialogs.clear();
        auto *w = abrePeloMenu<TCrudPadrao>(QLatin1String(c.classe));
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(dialogs.messages(), QStringList());
        testsupport::fotografa(w, QLatin1String(c.classe));
        const QString antes = scalar(c.contagem);
        EXPECT_EQ(w->lista().total()->text(), QString::fromUtf8(c.total) + antes);

        w->btnNovoClick();
        EXPECT_EQ(w->pBotao, "INC");
        c.preenche(w, QStringLiteral("ZZ UM"));
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), c.gravado);
        EXPECT_EQ(w->pBotao, "NUL");
        EXPECT_EQ(scalar(c.contagem).toInt(), antes.toInt() + 1);
        EXPECT_EQ(w->lista().total()->text(), QString::fromUtf8(c.total) + scalar(c.contagem));

        dialogs.clear();
        escolheUltima(w);
        w->btnEditarClick();
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_EQ(w->pBotao, "ALT");
        c.preenche(w, QStringLiteral("ZZ DOIS"));
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), c.alterado);
        EXPECT_EQ(w->pBotao, "NUL");

        dialogs.clear();
        escolheUltima(w);
        for (int i = 0; i < c.perguntas; ++i)
            dialogs.answerYes();
        w->btnDeletarClick();
        EXPECT_EQ(dialogs.messages(), c.excluido);
        EXPECT_EQ(scalar(c.contagem), antes);
        EXPECT_EQ(w->lista().total()->text(), QString::fromUtf8(c.total) + antes);
        EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(DISTINCT operacao, '' ORDER BY operacao) FROM "
                                        "log_alteracoes WHERE tabela = '%1'")
                             .arg(QLatin1String(c.tabela))),
                  "AE");
        w->close();
    }
}

TEST_F(CadastroSimples, TheWindowsOwnCheckClosesItWithoutItsEntry)
{
    for (const Caso &c : Casos)
    {
        SCOPED_TRACE(c.classe);
        entraLimitado({QStringLiteral("01")}, {QLatin1String(c.classe)});
        dialogs.clear();
        EXPECT_EQ(abrePeloMenu(QLatin1String(c.classe)), nullptr);
        EXPECT_EQ(dialogs.messages(), QStringList{"Usuário / Perfil sem Acesso ao Programa"});
    }
}
} // namespace
