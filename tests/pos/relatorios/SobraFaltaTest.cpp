#include "core/Data_Modulo1.h"
#include "pos/relatorios/frm_SobraFalta.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "support/Logado.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace
{
class SobraFalta : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        testsupport::Logado::SetUp();
        exec("INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
             "('1', '0001', 'BANCO DO BRASIL', '00012', 'CENTRO', '00000012345'), "
             "('2', '0341', 'ITAU', '00050', 'PAULISTA', '00000000777');"
             "INSERT INTO receitas (id_receita, desc_rece) VALUES ('03.01.02', 'SOBRA DE CAIXA');"
             "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('04.01.02', 'QUEBRA DE CAIXA');"
             "UPDATE par_sobrafalta SET banco = '0001', agencia = '00012', conta = '00000012345', "
             "nomebco = 'BANCO DO BRASIL', nomeage = 'CENTRO', receita = '03.01.02', despesa = '04.01.02', "
             "descrec = 'SOBRA DE CAIXA', descdes = 'QUEBRA DE CAIXA' WHERE id_par = '8'");
    }
    QString linha8()
    {
        return scalar("SELECT concat_ws('|', banco, agencia, conta, nomebco, nomeage, receita, despesa, descrec, "
                      "descdes) FROM par_sobrafalta WHERE id_par = '8'");
    }
    static void enter(QLineEdit *e, const QString &texto)
    {
        e->setText(texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
};

TEST_F(SobraFalta, EachFieldCheckedOnEnter)
{
    TfrmSobraFalta w(raiz(), meios());
    w.show();
    EXPECT_EQ(w.edtNomeBanco->text(), "BANCO DO BRASIL");
    EXPECT_FALSE(w.edtBanco->isEnabled());
    dialogs.answerYes();
    w.btnEditarClick();
    ASSERT_TRUE(w.edtBanco->isEnabled());
    struct Caso
    {
        QLineEdit *campo;
        QString texto, esperado, mensagem, titulo;
    };
    for (const Caso &c : std::initializer_list<Caso>{
             {w.edtBanco, "1", "0001", "", ""},
             {w.edtAgencia, "12", "00012", "", ""},
             {w.edtConta, "12345", "00000012345", "", ""},
             // an agency of another bank
             {w.edtAgencia, "50", "", "Banco/Agência não Cadastrados", "Banco e Agência"},
             {w.edtBanco, "9", "", "Banco não Cadastrado", "Banco"},
             {w.edtConta, "777", "", "Banco/Agência/Conta não Cadastrados", "Banco, Agência, Conta"},
             {w.edtDespesa, "04.01.02", "", "Receita não Cadastrada", "Receita"},
             {w.edtDespesa2, "03.01.02", "", "Despesa não Cadastrada", "Despesas"},
             {w.edtDespesa2, "04.01.02", "04.01.02", "", ""}})
    {
        enter(c.campo, c.texto);
        EXPECT_EQ(c.campo->text(), c.esperado) << c.texto.toStdString();
        EXPECT_EQ(dialogs.messages(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem});
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
        dialogs.clear();
    }
    EXPECT_EQ(w.edtDescDesp2->text(), "QUEBRA DE CAIXA");
}

TEST_F(SobraFalta, PickedAccountSavedWithItsNames)
{
    TfrmSobraFalta w(raiz(), meios());
    w.show();
    dialogs.answerYes();
    w.btnEditarClick();
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConsBanco *>(d);
            c->edtRazaoSocial->setText("ITAU");
            c->btnDespesasClick();
            c->close();
            return 0;
        });
    QTest::keyClick(w.edtConta, Qt::Key_F2);
    EXPECT_EQ(QStringList({w.edtBanco->text(), w.edtAgencia->text(), w.edtConta->text(), w.edtNomeBanco->text(),
                           w.edtNomeAgencia->text()}),
              QStringList({"0341", "00050", "00000000777", "ITAU", "PAULISTA"}));
    dialogs.answerYes();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Gravação OK"});
    EXPECT_EQ(dialogs.lastTitle(), "Param");
    EXPECT_EQ(linha8(), "0341|00050|00000000777|ITAU|PAULISTA|03.01.02|04.01.02|SOBRA DE CAIXA|QUEBRA DE CAIXA");
    EXPECT_FALSE(w.edtBanco->isEnabled());
}

TEST_F(SobraFalta, RefusedCodesWriteNothing)
{
    const QString antes = linha8();
    TfrmSobraFalta w(raiz(), meios());
    w.show();
    // a code typed without Enter is checked by the save all the same
    w.edtAgencia->setText("00050");
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Banco/Agência não Cadastrados"});
    EXPECT_EQ(linha8(), antes);
    dialogs.clear();
    w.edtAgencia->setText("00012");
    w.edtDespesa->setText("99.99.99");
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Receita não Cadastrada"});
    EXPECT_EQ(linha8(), antes);
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(SobraFalta, WithoutRowEightTheSaveFails)
{
    exec("DELETE FROM par_sobrafalta");
    TfrmSobraFalta w(raiz(), meios());
    w.show();
    EXPECT_EQ(w.edtBanco->text(), "");
    w.edtBanco->setText("0001");
    w.edtAgencia->setText("00012");
    w.edtConta->setText("00000012345");
    w.edtDespesa->setText("03.01.02");
    w.edtDespesa2->setText("04.01.02");
    dialogs.answerYes();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Problemas na Gravação,Tente Novamente por Gentileza"});
    EXPECT_EQ(dialogs.lastTitle(), "Banco de Dados");
    EXPECT_EQ(scalar("SELECT count(*) FROM par_sobrafalta"), "0");
}
} // namespace
