#include "platform/ui/StringGrid.h"
#include "registries/bancos/frm_Bancos.h"
#include "registries/bancos/frm_ConsBanco.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
class Bancos : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO bancos VALUES ('0001.00123.00000012345', '0001', 'BANCO DO BRASIL', '00123', 'CENTRO', "
             "'00000012345', '1.1.01', '2.1.01', '2'), "
             "('0341.00050.00000000777', '0341', 'ITAU', '00050', 'PAULISTA', '00000000777', '', '', '0')");
        w = new TfrmBancos(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        Logado::TearDown();
    }
    // An account typed into New with the checks on Enter and on leaving the account.
    void nova(const QString &banco, const QString &agencia, const QString &conta, int tipo = 0)
    {
        w->btnNovoClick();
        w->edtBanco->setText(banco);
        w->edtBancoEnter();
        if (w->edtNomeBanco->text().isEmpty())
            w->edtNomeBanco->setText("BANCO NOVO");
        w->edtAgencia->setText(agencia);
        w->edtAgenciaEnter();
        if (w->edtNomeAgencia->text().isEmpty())
            w->edtNomeAgencia->setText("AGENCIA NOVA");
        w->edtConta->setText(conta);
        w->edtContaExit(w->edtConta);
        w->cmbTipo->setCurrentIndex(tipo);
    }
    void escolhe(int banco, int conta)
    {
        w->tvCategoria->setCurrentItem(w->tvCategoria->topLevelItem(banco)->child(conta));
    }
    QStringList arvore() const
    {
        QStringList out;
        for (int i = 0; i < w->tvCategoria->topLevelItemCount(); ++i)
        {
            const QTreeWidgetItem *b = w->tvCategoria->topLevelItem(i);
            out << b->text(0);
            for (int j = 0; j < b->childCount(); ++j)
                out << "  " + b->child(j)->text(0);
        }
        return out;
    }
    QPointer<TfrmBancos> w;
};

TEST_F(Bancos, ShowsTheTreeAndTheFirstAccount)
{
    EXPECT_EQ(arvore(), (QStringList{"0001 - BANCO DO BRASIL", "  00123 - CENTRO - 00000012345", "0341 - ITAU",
                                     "  00050 - PAULISTA - 00000000777"}));
    EXPECT_EQ(w->lbl3->text(), "Total de componentes cadastrados: 2");
    escolhe(0, 0);
    EXPECT_EQ(w->pSelectText, "0001.00123.00000012345");
    EXPECT_EQ(w->edtNomeAgencia->text(), "CENTRO");
    EXPECT_EQ(w->edtDebito->text(), "1.1.01");
    EXPECT_EQ(w->cmbTipo->currentText(), "2-Somente TEF");
    w->tvCategoria->setCurrentItem(w->tvCategoria->topLevelItem(1)); // a bank node shows nothing
    EXPECT_TRUE(w->pSelectText.isEmpty());
    EXPECT_TRUE(w->edtNomeBanco->text().isEmpty());
}

TEST_F(Bancos, ASecondAccountUnderAKnownBankAndAgencyTakesTheirNames)
{
    nova("1", "123", "999", 1);
    EXPECT_EQ(w->edtBanco->text(), "0001");
    EXPECT_EQ(w->edtNomeBanco->text(), "BANCO DO BRASIL");
    EXPECT_FALSE(w->edtNomeBanco->isEnabled());
    EXPECT_EQ(w->edtNomeAgencia->text(), "CENTRO");
    EXPECT_FALSE(w->edtNomeAgencia->isEnabled());
    EXPECT_EQ(w->edtConta->text(), "00000000999");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso"});
    EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(scalar("SELECT concat_ws('|', cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta, tipo_doc) "
                     "FROM bancos WHERE id_banco = '0001.00123.00000000999'"),
              "0001|BANCO DO BRASIL|00123|CENTRO|00000000999|1");
    EXPECT_EQ(arvore().mid(0, 3), (QStringList{"0001 - BANCO DO BRASIL", "  00123 - CENTRO - 00000000999",
                                               "  00123 - CENTRO - 00000012345"}));
}

TEST_F(Bancos, UnknownCodesAskForTheirNames)
{
    w->btnNovoClick();
    w->edtBanco->setText("237");
    w->edtBancoEnter();
    w->edtAgencia->setText("9");
    w->edtAgenciaEnter();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Banco não Cadastrado", "Banco/Agência não Cadastrados"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Banco");
    EXPECT_TRUE(w->edtNomeBanco->isEnabled());
    EXPECT_TRUE(w->edtNomeAgencia->isEnabled());
    EXPECT_EQ(w->edtAgencia->text(), "00009");
}

TEST_F(Bancos, AnAccountNumberIsRegisteredOnce)
{
    nova("237", "1", "12345");
    EXPECT_EQ(dialogs.lastMessage(), "Conta Corrente já Cadastrada");
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de Bancos");
    EXPECT_TRUE(w->edtConta->text().isEmpty());
    dialogs.clear();
    w->edtConta->setText("0"); // a bank-only row of any bank
    w->edtContaExit(w->edtConta);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->edtConta->text(), "00000000000");
}

TEST_F(Bancos, AnAccountNeedsAnAgency)
{
    struct Caso
    {
        const char *agencia, *conta, *mensagem;
    };
    const Caso casos[] = {{"0", "1", "Categoria sem Instância Superior"},
                          {"0", "0", "Registro gravado com sucesso"},
                          {"10", "1", "Registro gravado com sucesso"}};
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.agencia) + "/" + c.conta);
        dialogs.clear();
        nova("237", c.agencia, c.conta);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.lastMessage(), QString::fromUtf8(c.mensagem));
        if (QString::fromUtf8(c.mensagem).startsWith("Categoria"))
        {
            EXPECT_EQ(dialogs.lastTitle(), "Validação Bancos");
            EXPECT_EQ(w->pBotao, "INC");
            EXPECT_EQ(w->edtNomeBanco->text(), "BANCO NOVO"); // the entry stays
            w->btnDesfazClick();
        }
    }
    EXPECT_EQ(scalar("SELECT string_agg(id_banco, ',' ORDER BY id_banco) FROM bancos WHERE cd_banco = '0237'"),
              "0237.00000.00000000000,0237.00010.00000000001");
}

TEST_F(Bancos, MissingFieldsAndADuplicateKey)
{
    w->btnNovoClick();
    w->edtBanco->setText("0001");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe Bco/Agência/Cc e a descrição completa do banco / agência");
    EXPECT_EQ(w->pBotao, "INC");
    w->btnDesfazClick();
    dialogs.clear();
    // typed without the checks on Enter and on leaving the account
    w->btnNovoClick();
    for (auto [e, t] : {std::pair{w->edtBanco, "1"}, {w->edtNomeBanco, "X"}, {w->edtAgencia, "123"},
                        {w->edtNomeAgencia, "Y"}, {w->edtConta, "12345"}})
        e->setText(t);
    w->cmbTipo->setCurrentIndex(0);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Banco/Agência/Conta já Cadastrado"});
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(scalar("SELECT count(*) FROM bancos"), "2");
}

TEST_F(Bancos, AnAlterationLogsOnlyChangedColumnsAndKeepsAnUnlistedKind)
{
    exec("UPDATE bancos SET tipo_doc = '7' WHERE cd_banco = '0001'");
    escolhe(0, 0);
    EXPECT_EQ(w->cmbTipo->currentIndex(), -1);
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    EXPECT_FALSE(w->edtBanco->isEnabled());
    EXPECT_TRUE(w->edtDebito->isEnabled());
    w->edtDebito->setText("1.1.09");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    EXPECT_EQ(scalar("SELECT cc_debito || '|' || tipo_doc FROM bancos WHERE cd_banco = '0001'"), "1.1.09|7");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', tabela, campo, de_para, operacao, codigo, complemento), ';') "
                     "FROM log_alteracoes"),
              "Bancos|cc_debito|De: 1.1.01 p/ 1.1.09|A|0001|Banco: 0001 Agência: 00123 CENTRO CC: 00000012345");
}

TEST_F(Bancos, AlterAndDeleteNeedAnAccount)
{
    w->tvCategoria->setCurrentItem(w->tvCategoria->topLevelItem(0));
    w->btnEditarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um item na tabela.");
    EXPECT_EQ(w->pBotao, "NUL");
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione um Item p/ Excluir na Árvore a Direita");
    EXPECT_EQ(w->pBotao, "EXC");
    w->btnDesfazClick();
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(Bancos, ADeletionIsLogged)
{
    escolhe(1, 0);
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro excluido com sucesso");
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Bancos");
    EXPECT_EQ(scalar("SELECT count(*) FROM bancos WHERE cd_banco = '0341'"), "0");
    EXPECT_EQ(scalar("SELECT concat_ws('|', tabela, campo, de_para, operacao, codigo) FROM log_alteracoes"),
              "Bancos|Exclusão|Banco 0341 Agência: 00050 PAULISTA CC: 00000000777|E|0341");
    EXPECT_EQ(arvore().size(), 2);
}

// A change-log row the database refuses takes the alteration or the deletion back, and says so, not that the
// database is out of reach.
using BancosLog = testsupport::ComLogRecusado<Bancos>;

TEST_F(BancosLog, AChangeLogRefusedKeepsTheAccountAsItWas)
{
    recusaLog();
    const auto contas = [&]
    { return scalar("SELECT string_agg(concat_ws('|', id_banco, cc_debito), ';' ORDER BY id_banco) FROM bancos"); };
    const QString antes = contas();
    confere({{"alteração",
              [&]
              {
                  escolhe(0, 0);
                  w->btnEditarClick();
                  w->edtDebito->setText("1.1.09");
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado},
             {"exclusão",
              [&]
              {
                  escolhe(1, 0);
                  dialogs.answerYes();
                  w->btnDeletarClick();
              },
              testsupport::NaoExcluido}},
            "Conexão com Banco",
            [&]
            {
                EXPECT_EQ(contas(), antes);
                w->btnDesfazClick();
            });
    EXPECT_EQ(scalar("SELECT string_agg(chamada, ';' ORDER BY id_erro) FROM erros"),
              "TransfDados em DataModulo1 passo 3;TransfDados em DataModulo1 INSERT");
}

// An account a paid title names is not deleted: the window says where it is used and nothing is logged.
TEST_F(Bancos, AnAccountInUseIsNotDeleted)
{
    exec("INSERT INTO parcelas (tipo, cnpj, bco, ag, cc) VALUES ('P', '11222333000181', '0341', '00050', "
         "'00000000777')");
    escolhe(1, 0);
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.lastMessage(), "Banco/Conta não pode ser Excluído, está em uso em: Títulos a Pagar/Receber");
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Bancos");
    EXPECT_EQ(scalar("SELECT count(*) FROM bancos WHERE cd_banco = '0341'"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

TEST_F(Bancos, TheLookUpNeedsTwoLettersAndHandsBackTheFirstRow)
{
    TfrmConsBanco c(raiz(), meios());
    c.edtRazaoSocial->setText("b");
    c.btnDespesasClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe o Nome do Banco");
    EXPECT_EQ(dialogs.lastTitle(), "Consulta Bancos");
    dialogs.clear();
    c.edtRazaoSocial->setText("%a"); // the wildcard is taken as typed
    c.btnDespesasClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro Não Encontrado");
    EXPECT_TRUE(c.edtRazaoSocial->text().isEmpty());
    c.edtRazaoSocial->setText(" bRasil ");
    c.btnDespesasClick();
    ASSERT_EQ(c.StringGrid->RowCount(), 2);
    EXPECT_EQ(c.StringGrid->Rows(0), (QStringList{"Cód.Bco", "Nome", "Cd.Ag.", "Nome Ag.", "Conta"}));
    EXPECT_EQ(c.StringGrid->Rows(1), (QStringList{"0001", "BANCO DO BRASIL", "00123", "CENTRO", "00000012345"}));
    c.close();
    EXPECT_EQ(QStringList({c.cBco, c.cNomeBco, c.cAge, c.cNomeAge, c.cCC}),
              (QStringList{"0001", "BANCO DO BRASIL", "00123", "CENTRO", "00000012345"}));
}

TEST_F(Bancos, TheRegistryTakesTheLookUpsCodes)
{
    w->btnNovoClick();
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConsBanco *>(d);
            c->edtRazaoSocial->setText("ITAU");
            c->btnDespesasClick();
            c->close();
            return 0;
        });
    w->btnConsultaClick();
    EXPECT_EQ(w->edtBanco->text(), "0341");
    EXPECT_EQ(w->edtAgencia->text(), "00050");
    EXPECT_EQ(w->edtConta->text(), "00000000777");
}
} // namespace
