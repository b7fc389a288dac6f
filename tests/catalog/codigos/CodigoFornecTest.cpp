#include "../ProdutoFixture.h"
#include "catalog/Registro.h"
#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/frm_CodigoFornec.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/codigos/frm_CodigoFornecInc.h"
#include "catalog/produtos/frm_ConsProd.h"
#include "core/FormRegistry.h"
#include "platform/ui/StringGrid.h"
#include "registries/Registro.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"

#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <gtest/gtest.h>
#include <memory>

using namespace codigos;

namespace
{
class CodigoFornecBase : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(produtoFixture());
        exec("UPDATE fornecclientes SET tipo_id = '0'; "
             "INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('12345678909', 'JOAO DA SILVA', '1');"
             // the product fixture gives its two rows their keys
             "SELECT setval(pg_get_serial_sequence('fornec_codigos', 'id_chave'), 2);");
        catalog::registraJanelas();
        registries::registraJanelas();
    }
    template <class W> std::unique_ptr<W> cria(const char *classe, const QList<QStringList> &linhas)
    {
        auto c = forms::findClass(QString::fromLatin1(classe));
        EXPECT_TRUE(c.has_value());
        std::unique_ptr<W> w(qobject_cast<W *>(c->create(raiz(), meios())));
        StringGrid chamador;
        montaGradeFornec(chamador);
        chamador.setRowCount(int(linhas.size()) + 1);
        for (int r = 0; r < linhas.size(); ++r)
            chamador.setRows(r + 1, linhas[r]);
        copiaLinhas(chamador, *w->StringGrid, ColunasFornec);
        return w;
    }
    template <class W> static void enter(W &w, QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        QChar k(13);
        if (e == w.edt_CnpjFab)
            w.edt_CnpjFabKeyPress(e, k);
        else
            w.edt_CodFornKeyPress(e, k);
    }
    static QStringList caixas(const CamposFornec &w)
    {
        return {w.edt_CnpjFab->text(), w.edt_RazaoFab->text(), w.edt_CodForn->text()};
    }
    QString codigos()
    {
        return scalar("SELECT string_agg(concat_ws('|', id_prod, cnpj, cod_fornec), ';' ORDER BY id_chave) "
                      "FROM fornec_codigos");
    }
    static constexpr const char *Originais = "1000|44555667000126|BR-778;1000|11222333000181|FD 12";
};

using CodigoFornec = CodigoFornecBase;

TEST_F(CodigoFornec, EnterOnTheNumberShowsItMaskedByItsKindWithTheName)
{
    auto w = cria<TfrmCodigoFornec>("TfrmCodigoFornec", {});
    w->show();
    EXPECT_EQ(w->windowTitle(), " Manutenção Códigos de Fornecedores/Códigos - Inclusão");
    EXPECT_EQ(w->StringGrid->Rows(0), QStringList({" Cnpj", " Razão Social", " Código Fornecedor"}));
    w->btnNovoClick();
    enter(*w, w->edt_CnpjFab, "11222333000181");
    EXPECT_EQ(caixas(*w), QStringList({"11.222.333/0001-81", "FABRICA DOCE LTDA", ""}));
    enter(*w, w->edt_CnpjFab, "00012345678909");
    EXPECT_EQ(caixas(*w), QStringList({"123.456.789-09", "JOAO DA SILVA", ""}));
    EXPECT_TRUE(dialogs.shown().isEmpty());
    enter(*w, w->edt_CnpjFab, "99999999000191");
    EXPECT_EQ(dialogs.messages(), QStringList({"Fonecedor não Cadastrado"}));
    EXPECT_EQ(dialogs.lastTitle(), "Validação CNPJ");
    EXPECT_EQ(caixas(*w), QStringList({"", "", ""}));

    // the supplier look-up hands its number and name over
    dialogs.answerModal([](QDialog *d) {
        d->findChild<QLineEdit *>("edtCnpjCpf")->setText("44555667000126");
        d->findChild<QLineEdit *>("edtRazaoSocial")->setText("DISTRIBUIDORA * NORTE");
        return int(QDialog::Accepted);
    });
    w->btc_ConsFabClick();
    EXPECT_EQ(caixas(*w), QStringList({"44555667000126", "DISTRIBUIDORA * NORTE", ""}));
}

TEST_F(CodigoFornec, GridEditorRefusesARepeatedCodeAndAKnownPair)
{
    auto w = cria<TfrmCodigoFornec>("TfrmCodigoFornec", {{"44555667000126", "DISTRIBUIDORA * NORTE", "X-1"}});
    w->show();
    w->btnNovoClick();
    enter(*w, w->edt_CnpjFab, "11222333000181");
    enter(*w, w->edt_CodForn, "X-1");
    enter(*w, w->edt_CnpjFab, "44555667000126");
    w->edt_CodForn->setText("BR-778");
    w->btnSalvarClick();
    w->edt_CnpjFab->clear();
    w->edt_CodForn->setText("  ");
    w->btnSalvarClick();
    ASSERT_EQ(dialogs.shown().size(), 3);
    EXPECT_EQ(dialogs.shown()[0].text, "Código Fornecedor já Existente");
    EXPECT_EQ(dialogs.shown()[0].title, "Verificação Código");
    EXPECT_EQ(dialogs.shown()[1].text, "Cnpj e Código Fornecedor já Existente");
    EXPECT_EQ(dialogs.shown()[1].title, "Verificação Código");
    EXPECT_EQ(dialogs.shown()[2].text, "Código do Fornecedor");
    EXPECT_EQ(dialogs.shown()[2].title, "Validações Código Fornecedores");
    EXPECT_EQ(w->StringGrid->Cells(0, 2), "");

    dialogs.clear();
    enter(*w, w->edt_CnpjFab, "12345678909");
    enter(*w, w->edt_CodForn, "JS 1");
    EXPECT_TRUE(dialogs.shown().isEmpty());
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(w->StringGrid->Rows(2), QStringList({"00012345678909", "JOAO DA SILVA", "JS 1"}));
    EXPECT_EQ(codigos(), Originais);
}

TEST_F(CodigoFornec, GridEditorAltersOnlyTheCodeAndDeletesRows)
{
    auto w = cria<TfrmCodigoFornec>("TfrmCodigoFornec", {{"44555667000126", "DISTRIBUIDORA * NORTE", "X-1"},
                                                         {"11222333000181", "FABRICA DOCE LTDA", "X-2"}});
    w->show();
    w->StringGrid->setRow(2);
    w->StringGridClick();
    w->btnEditarClick();
    EXPECT_FALSE(w->edt_CnpjFab->isEnabled());
    enter(*w, w->edt_CodForn, "X-1"); // no duplicate test in an alteration
    EXPECT_EQ(w->StringGrid->Rows(2), QStringList({"11222333000181", "FABRICA DOCE LTDA", "X-1"}));

    w->StringGrid->setRow(1);
    w->StringGridClick();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(w->StringGrid->RowCount(), 2);
    EXPECT_EQ(w->StringGrid->Cells(0, 1), "11222333000181");
    dialogs.clear();
    w->btnEditarClick();
    w->btnDeletarClick();
    ASSERT_EQ(dialogs.shown().size(), 2);
    EXPECT_EQ(dialogs.shown()[0].text, "Selecione um Item na Grade");
    EXPECT_EQ(dialogs.shown()[0].title, "Alteração Fornecedores");
    EXPECT_EQ(dialogs.shown()[1].title, "Alteração EAN");
}

class CodigoFornecAlt : public CodigoFornecBase
{
protected:
    std::unique_ptr<TfrmCodigoFornecAlt> abre()
    {
        auto w = cria<TfrmCodigoFornecAlt>("TfrmCodigoFornecAlt",
                                           {{"44555667000126", "DISTRIBUIDORA * NORTE", "BR-778"},
                                            {"11222333000181", "FABRICA DOCE LTDA", "FD 12"}});
        w->lbl_idProd->setText("1000");
        w->lbl_DescProd->setText("BISCOITO | RECHEADO * CHOC");
        w->show();
        return w;
    }
};

TEST_F(CodigoFornecAlt, InclusionChecksTheGridTheTableAndTheRegistry)
{
    exec("INSERT INTO fornec_codigos (id_prod, cnpj, cod_fornec) VALUES (1003, '11222333000181', 'MOR-1')");
    auto w = abre();
    EXPECT_EQ(w->windowTitle(), " Manutenção Códigos de Fornecedores/Códigos - Alteração de Produtos");
    w->btnNovoClick();
    enter(*w, w->edt_CnpjFab, "11222333000181");
    enter(*w, w->edt_CodForn, "FD 12");
    enter(*w, w->edt_CodForn, "MOR-1");
    w->edt_CnpjFab->setText("99999999000191");
    enter(*w, w->edt_CodForn, "ZZ-9");
    enter(*w, w->edt_CodForn, "Z");
    ASSERT_EQ(dialogs.shown().size(), 4);
    EXPECT_EQ(dialogs.shown()[0].text, "Código Fornecedor já Existente");
    EXPECT_EQ(dialogs.shown()[1].text, "Cnpj e Código Fornecedor já Existente");
    EXPECT_EQ(dialogs.shown()[1].title, "Verificação Código");
    EXPECT_EQ(dialogs.shown()[2].text, "Fonecedor não Cadastrado, Validação CNPJ");
    EXPECT_EQ(dialogs.shown()[2].title, "Validações Código Fornecedores");
    EXPECT_EQ(dialogs.shown()[3].text, "Informa o Código do Fornecedor para Esse Produto");
    EXPECT_EQ(dialogs.shown()[3].title, "Validação Código Fornecedor");

    // the same code of another supplier is this product's new pair
    dialogs.clear();
    enter(*w, w->edt_CnpjFab, "44555667000126");
    dialogs.answerYes();
    enter(*w, w->edt_CodForn, "FD 12");
    EXPECT_EQ(dialogs.messages(), QStringList({"Incluído com Sucesso"}));
    EXPECT_EQ(dialogs.lastTitle(), "Fornecedores / Código");
    EXPECT_EQ(codigos(), QString(Originais) + ";1003|11222333000181|MOR-1;1000|44555667000126|FD 12");
    EXPECT_EQ(w->StringGrid->Rows(3), QStringList({"44555667000126", "DISTRIBUIDORA * NORTE", "FD 12"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");

    dialogs.clear();
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Operação Não Permitida", "Exclua o Código e Cadastre o Novo Código"}));
    EXPECT_EQ(dialogs.lastTitle(), "Alteração Cód.Fornecedores");
}

TEST_F(CodigoFornecAlt, DeletionIsLoggedUnderTheProduct)
{
    auto w = abre();
    w->StringGrid->setRow(1);
    w->StringGridClick();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Excluído com Sucesso"}));
    EXPECT_EQ(codigos(), "1000|11222333000181|FD 12");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', tabela, campo, de_para, operacao, codigo, complemento), ';') "
                     "FROM log_alteracoes"),
              "Fornec_Codigos|Exclusão|Cód.Fornec: BR-778 Razão Soc.:DISTRIBUIDORA * NORTE|E|1000|");
    EXPECT_EQ(w->StringGrid->RowCount(), 2);
    EXPECT_EQ(w->StringGrid->Cells(2, 1), "FD 12");
}

// A change-log row the database refuses takes the deletion back, and says so.
using CodigoFornecAltLog = testsupport::ComLogRecusado<CodigoFornecAlt>;

TEST_F(CodigoFornecAltLog, ADeletionWhoseLogIsRefusedKeepsTheCode)
{
    recusaLog();
    auto w = abre();
    confere({{"exclusão", [&] { excluiLinha(*w, 1); }, testsupport::NaoExcluido}}, "ERP Velquor");
    EXPECT_EQ(codigos(), Originais);
    EXPECT_EQ(w->StringGrid->RowCount(), 3);
}

class CodigoFornecInc : public CodigoFornecBase
{
protected:
    std::unique_ptr<TfrmCodigoFornecInc> abre(const QString &cnpj, const QString &codigo)
    {
        EXPECT_TRUE(forms::findClass(QStringLiteral("TfrmCodigoFornecInc")).has_value());
        auto w = std::make_unique<TfrmCodigoFornecInc>(
            TfrmCodigoFornecInc::CodigoDaNota{
                .cnpj = cnpj, .razao = "FORNECEDOR DA NOTA", .codigo = codigo, .descricao = "ITEM DA NOTA"},
            raiz(), meios());
        w->show();
        return w;
    }
    void escolhe(TfrmCodigoFornecInc &w, const QString &id)
    {
        dialogs.answerModal([id](QDialog *d) {
            auto *c = qobject_cast<TfrmConsProd *>(d);
            c->edt_RetornaId->setText(id);
            c->edt_Id->setText(id);
            c->edt_Desc->setText("BISCOITO RECHEADO MORANGO");
            return int(QDialog::Accepted);
        });
        w.btnConsultaClick();
        dialogs.clear();
    }
};

TEST_F(CodigoFornecInc, SavesForTheChosenProductAndCloses)
{
    auto w = abre("11222333000181", "NOVO-1");
    EXPECT_EQ(w->windowTitle(), " Inclusão de Código de Fornecedor via Importação XML NFe");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Informe o Código do Produto Relacionado"}));
    EXPECT_EQ(dialogs.lastTitle(), "Inclusão");

    escolhe(*w, "1003");
    EXPECT_EQ(w->edt_Descricao->text(), "BISCOITO RECHEADO MORANGO");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Inclusão com Sucesso"}));
    EXPECT_EQ(dialogs.lastTitle(), "Fornecedores / Código");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(codigos(), QString(Originais) + ";1003|11222333000181|NOVO-1");
}

// The receipt hands over a supplier registered by CPF zero-padded to 14: its code is kept under the registry's key,
// where the XML receipt's item match looks for it.
TEST_F(CodigoFornecInc, ACpfSuppliersCodeIsKeptUnderTheRegistrysKey)
{
    auto w = abre("00012345678909", "ROCA-1");
    escolhe(*w, "1003");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Inclusão com Sucesso"}));
    EXPECT_EQ(codigos(), QString(Originais) + ";1003|12345678909|ROCA-1");
}

TEST_F(CodigoFornecInc, AKnownPairClosesWithoutWritingARefusalStaysOpen)
{
    auto w = abre("44555667000126", "BR-778");
    escolhe(*w, "1003");
    dialogs.answerYes();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Cnpj e Código Fornecedor já Existente"}));
    EXPECT_EQ(dialogs.lastTitle(), "Verificação Código");
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(codigos(), Originais);

    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
         "RAISE EXCEPTION 'gravação recusada'; END $$; "
         "CREATE TRIGGER recusa BEFORE INSERT ON fornec_codigos FOR EACH ROW EXECUTE FUNCTION recusa();");
    auto outra = abre("11222333000181", "NOVO-2");
    escolhe(*outra, "1003");
    dialogs.answerYes();
    outra->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Problema de Conexão", "gravação recusada"}));
    EXPECT_TRUE(outra->isVisible());
    EXPECT_EQ(codigos(), Originais);
}
} // namespace
