#include "catalog/Registro.h"
#include "catalog/lojas/frm_VincProdLoja.h"
#include "core/FormRegistry.h"
#include "core/FuncoesGerais.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

namespace
{
const char *const FixtureVincProdLojaTest = R"SQL(
UPDATE lojas SET fantasia = 'MATRIZ', cnpj = '11222333000181' WHERE id_loja = 1;
INSERT INTO lojas (id_loja, cnpj, fantasia) VALUES (2, '12345678909', 'FILIAL CPF'), (3, '44555667000126', 'FILIAL 3');
INSERT INTO produtos (id_produto, descricao, venda_padrao) VALUES (7, 'ARROZ', 20.5), (8, 'FEIJAO', NULL),
    (1234567890, 'SAL', 2);
INSERT INTO prodext (id_prodext, ativo, id_prod, id_loja, venda) VALUES ('000000000703', 1, 7, 3, 19);
)SQL";

class VincProdLoja : public testsupport::Logado
{
protected:
    Usuario usuarioLogado() const override
    {
        Usuario u = Logado::usuarioLogado();
        u.lojas = {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")};
        return u;
    }
    void SetUp() override
    {
        Logado::SetUp();
        exec(QString::fromUtf8(FixtureVincProdLojaTest));
        entra(usuarioLogado()); // the store lists with the new stores
        catalog::registraJanelas();
        // as the store registry's "Vincular" opens it
        TFuncGerais::CriaForm(QStringLiteral("TfrmVincProdLoja"), false, raiz(), meios());
        w = forms::aberta<TfrmVincProdLoja>();
        ASSERT_TRUE(w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        Logado::TearDown();
    }
    void escolhe(const QString &codigo) { w->cmbLojas->setCurrentIndex(item(w->cmbLojas, codigo)); }

    QPointer<TfrmVincProdLoja> w;
};

TEST_F(VincProdLoja, OpensWithNoStoreChosen)
{
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(w->windowTitle(), "Vincula Produtos a Loja");
    EXPECT_EQ(w->cmbLojas->count(), 3);
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    EXPECT_FALSE(w->btnVincula->isEnabled());
    w->btnVinculaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja na lista acima."});
    EXPECT_EQ(dialogs.lastTitle(), "Vincula produtos a loja");
}

TEST_F(VincProdLoja, GeneratesEveryProductOnceAndRefusesASecondRun)
{
    const relogio::Fixo fixo(QDate(2025, 3, 14));
    escolhe("01");
    EXPECT_EQ(w->edtCNPJ->text(), "11.222.333/0001-81");
    EXPECT_TRUE(w->btnVincula->isEnabled());

    dialogs.answerNo();
    w->btnVinculaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Operação cancelada."});
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext WHERE id_loja = 1"), "0");

    dialogs.clear();
    dialogs.answerYes();
    w->btnVinculaClick();
    EXPECT_EQ(dialogs.shown()[0].text, "Tem certeza que deseja gerar produtos para esta loja???");
    EXPECT_EQ(dialogs.messages(), QStringList{"Registros gravados com sucesso\nOk - 3"});
    EXPECT_EQ(dialogs.lastTitle(), "Vínculo de produtos a loja");
    const QString hoje = QStringLiteral("250314");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', id_prodext, id_prod, id_loja, ativo, venda, custunit, qtest, "
                     "dat_cad = '" +
                     hoje + "', dat_preco = '" + hoje +
                     "', usu_alt, compraloja, vendeloja, "
                     "localizacao, temp_max, serieu), ';' ORDER BY id_prod) FROM prodext WHERE id_loja = 1"),
              "000000000701|7|1|0|20.5000|0.0000|0.0000|t|t|ADMINISTRADOR|1|1|0|45.0000|001;"
              "000000000801|8|1|0|0.0000|0.0000|0.0000|t|t|ADMINISTRADOR|1|1|0|45.0000|001;"
              "123456789001|1234567890|1|0|2.0000|0.0000|0.0000|t|t|ADMINISTRADOR|1|1|0|45.0000|001");

    dialogs.clear();
    dialogs.answerYes();
    w->btnVinculaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Já existem produtos gerados para esta loja."});
    EXPECT_EQ(dialogs.lastTitle(), "Vincula produtos a loja");
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext WHERE id_loja = 1"), "3");
}

TEST_F(VincProdLoja, AStoreWithOneRowIsRefusedAsAWholeAndACpfIsMasked)
{
    escolhe("03");
    dialogs.answerYes();
    w->btnVinculaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Já existem produtos gerados para esta loja."});
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext"), "1");

    escolhe("02");
    EXPECT_EQ(w->edtCNPJ->text(), "123.456.789-09");
}

TEST_F(VincProdLoja, AStoreWithoutRightIsRefused)
{
    entra("maria", "MARIA", "8416", {QStringLiteral("01")});
    testsupport::mostra(*w);
    escolhe("02");
    EXPECT_EQ(dialogs.messages(), QStringList{"Usuário sem Permissão para Acessar a Loja 02"});
    EXPECT_EQ(dialogs.lastTitle(), "Seleção de Loja");
    EXPECT_EQ(w->cmbLojas->currentIndex(), -1);
    EXPECT_FALSE(w->btnVincula->isEnabled());
    EXPECT_EQ(w->edtCNPJ->text(), "");
    EXPECT_EQ(w->lbl17->text(), "---------------------------");
}

TEST_F(VincProdLoja, OnlyAnOkAnswerIsASuccess)
{
    // a store in the lists that the database does not have
    sessao().lojasRede << QStringLiteral("99-FANTASMA | x y");
    sessao().lojasUsuario << QStringLiteral("99-FANTASMA");
    testsupport::mostra(*w);
    escolhe("99");
    dialogs.clear();
    dialogs.answerYes();
    w->btnVinculaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Loja não cadastrada: 99"});
    EXPECT_EQ(dialogs.lastTitle(), "Vínculo de produtos a loja");
}

TEST_F(VincProdLoja, TheServerRefusesABadCallAndWritesNothing)
{
    struct Caso
    {
        const char *loja, *data, *resposta;
    };
    const Caso casos[] = {{"1x", "261214", "Loja inválida: 1x"},
                          {"01", "14/12/26", "Data inválida: 14/12/26"},
                          {"04", "261214", "Loja não cadastrada: 04"}};
    for (const Caso &c : casos)
        EXPECT_EQ(scalar(QStringLiteral("SELECT ins_produto_loja_001('%1', '%2', 'X', '')").arg(c.loja, c.data)),
                  QString::fromUtf8(c.resposta));
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext"), "1");
    // an id too long for the key fails whole
    exec("INSERT INTO produtos (id_produto, descricao) VALUES (12345678901, 'LONGO')");
    EXPECT_THROW(scalar("SELECT ins_produto_loja_001('02', '261214', 'X', '')"), db::DbError);
    EXPECT_EQ(scalar("SELECT count(*) FROM prodext"), "1");
}
} // namespace
