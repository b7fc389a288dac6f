// A database read of the operator enquiries and of the product-by-operator enquiry that fails: what the user is
// told, in order, and the error log, as the windows always told them.

#include "RelatoriosFixture.h"
#include "pos/consultas/frm_ConsProdOp.h"
#include "pos/relatorios/frm_ConsMovOp.h"
#include "pos/relatorios/frm_ConsResOp.h"
#include "support/FalhasBanco.h"

#include <gtest/gtest.h>

namespace
{
using FalhasBanco = testsupport::ComFalhas<RelatoriosLoja>;

TEST_F(FalhasBanco, CadaJanelaDizOQueSempreDisse)
{
    TfrmConsMovOp mov(raiz(), meios());
    mov.show();
    TfrmConsResOpG res(raiz(), meios());
    res.show();
    escolhe(res, "01", "1", "MARIA");
    TfrmConsProdOp prod(raiz(), meios());
    prod.show();
    confereLinhas({
        {"operadores da loja",
         "usu_pdv",
         [&]
         {
             entra(mov, "01", "10/12/2026", "1");
             mov.edt_PdvKeyPress();
         },
         {QStringLiteral("ERP Velquor | Não foi Possível Acessar o Banco de Dados Operadores"),
          QStringLiteral("Err | relation \"usu_pdv\" does not exist")},
         QString()},
        {"terminais da loja",
         "pdv_loja",
         [&] { res.Btc1Click(); },
         {QStringLiteral("Loja | Não foi Possível Acessar o Banco de Dados PDVs"),
          QStringLiteral("Err | relation \"pdv_loja\" does not exist")},
         QString()},
        {"produto",
         "produtos",
         [&]
         {
             prod.edt_IdProd->setText(QStringLiteral("1"));
             prod.edt_IdProdKeyPress();
         },
         {QStringLiteral("ERP Velquor | Erro de Leitura Prd relation \"produtos\" does not exist")},
         QString()},
    });
}

// A server out of reach when the operators are listed is told, and the enquiry goes on once it is back.
TEST_F(FalhasBanco, ServidorForaAoListarOperadores)
{
    TfrmConsMovOp w(raiz(), meios());
    w.show();
    entra(w, "01", "10/12/2026", "1");
    const db::ConnectionParams certo = dm.FDConnection1.params();
    db::ConnectionParams fora = certo;
    fora.port = QStringLiteral("1");
    dm.FDConnection1.close();
    dm.FDConnection1.setParams(fora);
    w.edt_PdvKeyPress();
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0], "ERP Velquor | Não foi Possível Acessar o Banco de Dados Operadores");
    EXPECT_TRUE(t[1].startsWith("Err | ")) << t[1].toStdString();
    EXPECT_FALSE(w.cbOperador->isEnabled());

    dm.FDConnection1.setParams(certo);
    dialogs.clear();
    w.edt_PdvKeyPress();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(w.cbOperador->isEnabled());
}
} // namespace
