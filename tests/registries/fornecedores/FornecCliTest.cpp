#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "registries/fornecedores/frm_FornecCli.h"
#include "registries/Registro.h"
#include "registries/enderecos/ComServicosWeb.h"
#include "registries/enderecos/frm_BuscaCEP.h"
#include "support/Cadastros.h"
#include "support/Limitado.h"
#include "support/Snapshots.h"
#include "support/TestFiles.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace
{
const char *const CnpjFornecCliTest = "11222333000181";
const char *const Cpf = "52998224725";

// A partner that passes every check.
void preencheParceiro(TfrmFornecCli *w, const QString &numero, bool cpf = false)
{
    w->btnNovoClick();
    w->cmbCnpjCpf->setCurrentIndex(cpf ? 1 : 0);
    w->mascaracnpjcpf();
    w->edtCnpjCpf->setText(numero);
    w->edtRazaoSocial->setText("Mercearia são jorge");
    w->edtFantasia->setText("SAO JORGE");
    w->edtContato->setText("ANA");
    w->edtEmail->setText("ana@exemplo.com.br");
    w->edtEndereco->setText("RUA DAS FLORES");
    w->edtNumero->setText("120");
    w->edtComplemento->setText("LOJA 2");
    w->edtBairro->setText("CENTRO");
    w->edtCidade->setText("SAO PAULO");
    w->cmbUF->setCurrentIndex(w->cmbUF->findText("SP"));
    w->cmbUFChange();
    w->edtCep->setText("01001000");
    w->edtCodigoUF->setText("35");
    w->edtCodMun->setText("50308");
    w->edtTelefones->setText("1133334444");
    w->edtObservacoes->setText("ENTREGA DE MANHA");
    w->edtPrazo1->setText("30");
    w->edtPrazo2->setText("60");
    w->edtCredEfet->setText("1.1.01");
    w->edtDebEfet->setText("2.1.01");
    w->edtCredAqui->setText("1.1.02");
    w->edtDebAqui->setText("2.1.02");
    w->edtDespesa->setText("01.02.03");
    w->cmb_Regime->setCurrentIndex(2);
    w->edtDDD->setText("11");
    w->edtCelular->setText("912345678");
    w->edtLimite->setText("1.500,50");
    w->edtConv1->setText("7");
    if (!cpf)
    {
        w->ComboBox1->setCurrentIndex(0);
        w->edtInscricao->setText("110042490114");
    }
    w->cbbTipCli->setCurrentIndex(3);
}

class FornecCli : public ComServicosWeb
{
protected:
    void SetUp() override
    {
        ComServicosWeb::SetUp();
        w = new TfrmFornecCli(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        ComServicosWeb::TearDown();
    }
    // A partner that passes every check.
    void preenche(const QString &numero, bool cpf = false) { preencheParceiro(w, numero, cpf); }
    QPointer<TfrmFornecCli> w;
};

TEST_F(FornecCli, SavesACnpjPartnerAndShowsEveryFieldAgain)
{
    const relogio::Fixo fixo(QDate(2026, 12, 31));
    preenche(CnpjFornecCliTest);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso."});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro fornecedores/clientes");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(scalar("SELECT concat_ws('|', id_cnpj, inscricao, razaosocial, tip_icms, estado, cep, cod_uf, cod_mun, "
                     "cd_despesa, tipo_id, data_cad, crt, clifunc, limite, consumido, conv1, conv2, tipcli) "
                     "FROM fornecclientes"),
              "11222333000181|110042490114|MERCEARIA SãO JORGE|0|SP|01001000|35|50308|01.02.03|0|2026-12-31|2|0|"
              "1500.5000|0.0000|7|0|3");

    delete w.data();
    w = new TfrmFornecCli(raiz(), meios());
    testsupport::mostra(*w);
    EXPECT_EQ(w->StringGrid->Cells(0, 1), CnpjFornecCliTest);
    EXPECT_EQ(w->StringGrid->Cells(35, 1), "1.500,50");
    EXPECT_EQ(w->edtCnpjCpf->text(), CnpjFornecCliTest);
    EXPECT_EQ(w->edtInscricao->text(), "110042490114");
    EXPECT_EQ(w->edtRazaoSocial->text(), "MERCEARIA SãO JORGE");
    EXPECT_EQ(w->edtFantasia->text(), "SAO JORGE");
    EXPECT_EQ(w->edtContato->text(), "ANA");
    EXPECT_EQ(w->ComboBox1->currentText(), " 1 = Contribuinte ICMS");
    EXPECT_EQ(w->edtEmail->text(), "ana@exemplo.com.br");
    EXPECT_EQ(w->edtEndereco->text(), "RUA DAS FLORES");
    EXPECT_EQ(w->edtNumero->text(), "120");
    EXPECT_EQ(w->edtComplemento->text(), "LOJA 2");
    EXPECT_EQ(w->edtBairro->text(), "CENTRO");
    EXPECT_EQ(w->edtCidade->text(), "SAO PAULO");
    EXPECT_EQ(w->edtEstado->text(), "SP");
    EXPECT_EQ(w->cmbUF->currentText(), "SP");
    EXPECT_EQ(w->edtNomeEstado->text(), "São Paulo");
    EXPECT_EQ(w->edtCep->text(), "01001000");
    EXPECT_EQ(w->edtCodigoUF->text(), "35");
    EXPECT_EQ(w->edtCodMun->text(), "50308");
    EXPECT_EQ(w->edtTelefones->text(), "1133334444");
    EXPECT_EQ(w->edtObservacoes->text(), "ENTREGA DE MANHA");
    EXPECT_EQ(w->edtPrazo1->text(), "30");
    EXPECT_EQ(w->edtPrazo2->text(), "60");
    EXPECT_EQ(w->edtCredEfet->text(), "1.1.01");
    EXPECT_EQ(w->edtDebEfet->text(), "2.1.01");
    EXPECT_EQ(w->edtCredAqui->text(), "1.1.02");
    EXPECT_EQ(w->edtDebAqui->text(), "2.1.02");
    EXPECT_EQ(w->edtDespesa->text(), "01.02.03");
    EXPECT_EQ(w->cmb_Regime->currentIndex(), 2);
    EXPECT_EQ(w->edtDDD->text(), "11");
    EXPECT_EQ(w->edtCelular->text(), "912345678");
    EXPECT_EQ(w->Rd_CliFunc->ItemIndex(), 0);
    EXPECT_EQ(w->edtLimite->text(), "1.500,50");
    EXPECT_EQ(w->edtConsumido->text(), "0,00");
    EXPECT_EQ(w->edtSaldo->text(), "1.500,50");
    EXPECT_EQ(w->edtConv1->text(), "7");
    EXPECT_EQ(w->cbbTipCli->currentText(), "3-Fornecedor");
    EXPECT_EQ(w->cmbCnpjCpf->currentText(), " Informa CNPJ");
}

TEST_F(FornecCli, ACpfPartnerIsStoredUnderElevenDigitsAndFoundByNumber)
{
    preenche(Cpf, true);
    w->btnSalvarClick();
    ASSERT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso."});
    EXPECT_EQ(scalar("SELECT id_cnpj || '|' || tipo_id || '|' || tip_icms FROM fornecclientes"), "52998224725|1|2");

    TfrmConsFornec cons(raiz(), meios());
    testsupport::mostra(cons);
    cons.edtCnpjCpf->setText(Cpf);
    cons.btnDespesasClick();
    EXPECT_EQ(cons.StringGrid->RowCount(), 2);
    EXPECT_EQ(cons.edtCnpjCpf->text(), Cpf);
    EXPECT_EQ(cons.edtRazaoSocial->text(), "MERCEARIA SãO JORGE");
    EXPECT_EQ(cons.edt_TipoCnpj->text(), "1");

    // the same CPF again, in either form, is refused
    dialogs.clear();
    preenche(Cpf, true);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Cnpj / Cpf já Cadastrado", "CPF Inválido"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM fornecclientes"), "1");
}

TEST_F(FornecCli, OnlyTheLastFailingCheckIsShownAndNothingIsWritten)
{
    const struct
    {
        std::function<void(TfrmFornecCli *)> estraga;
        const char *mensagem;
    } casos[] = {
        {[](TfrmFornecCli *f) { f->edtRazaoSocial->clear(); }, "Razão Social / Nome do Usuário"},
        {[](TfrmFornecCli *f) { f->edtInscricao->setText("110042490115"); }, "Inscrição Estadual Inválida"},
        // an empty expense chart on a new database: the message says where expenses are made
        {[](TfrmFornecCli *f) { f->edtDespesa->setText("01.02"); },
         "Informe o Centro de Custo\nEscolha-o em \"Consulta Despesas\" (F2 no Código da Despesa); as despesas são "
         "cadastradas em \"Rotinas Financeiras\" > \"Contas a Pagar\" > \"Cadastro de Despesas\"."},
        // a contributor without registration and without municipality code: the last one wins
        {[](TfrmFornecCli *f)
         {
             f->edtInscricao->clear();
             f->edtCodMun->clear();
         },
         "Informe o Código do Município\nEscolha o município em \"Consulta Código Municípios\"."},
        // what the NF-e will need of its recipient
        {[](TfrmFornecCli *f) { f->edtNumero->clear(); }, "Informe o Número do Endereço"},
        {[](TfrmFornecCli *f) { f->edtCep->setText("0100100"); }, "Informe o CEP"},
        {[](TfrmFornecCli *f) { f->edtCidade->setText("  "); }, "Informe a Cidade"},
        {[](TfrmFornecCli *f)
         {
             f->edtCep->clear();
             f->edtCodigoUF->clear();
         },
         "Informe o Cód.Estado IBGE\nEscolha o município em \"Consulta Código Municípios\"."},
        {[](TfrmFornecCli *f) { f->edtCodigoUF->setText("33"); },
         "O Cód.Estado IBGE não corresponde à UF\nEscolha o município em \"Consulta Código Municípios\"."},
        {[](TfrmFornecCli *f) { f->edtCnpjCpf->setText("11222333000182"); }, "CNPJ Inválido"},
        {[](TfrmFornecCli *f) { f->edtCnpjCpf->setText("AB222333000181"); }, "CNPJ Inválido"},
    };
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.mensagem);
        dialogs.clear();
        preenche(CnpjFornecCliTest);
        c.estraga(w);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(dialogs.lastTitle(), "Validações Usuário");
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_EQ(scalar("SELECT count(*) FROM fornecclientes"), "0");
        w->btnDesfazClick();
    }
}

class FornecCliPeloMenu : public testsupport::ComLimitado<ComServicosWeb>
{
};

// A character that neither the NF-e, the SPED nor the terminals' customer file can carry is refused in the window,
// named; nothing is written. The window opened from the menu by a limited user; what every file holds is saved.
TEST_F(FornecCliPeloMenu, UmCaractereQueNenhumArquivoLevaERecusadoNoCampo)
{
    registries::registraJanelas();
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmFornecCli"), QStringLiteral("frmFornecCli")});
    const QString destinos = QStringLiteral(", que a NF-e, o SPED e o arquivo de clientes dos PDVs não levam. Retire-o "
                                            "ou troque-o por outro.");
    const struct
    {
        const char *campo;
        QLineEdit *TfrmFornecCli::*edit;
        QString texto, caractere;
    } casos[] = {
        {"Razão Social", &TfrmFornecCli::edtRazaoSocial, QStringLiteral("MERCEARIA 🍎"), QStringLiteral("\"🍎\" (U+1F34E)")},
        {"Endereço", &TfrmFornecCli::edtEndereco, QStringLiteral("RUA 中山"), QStringLiteral("\"中\" (U+4E2D)")},
        {"Observações", &TfrmFornecCli::edtObservacoes, QStringLiteral("A\tB"),
         QStringLiteral("um caractere de controle (U+0009)")},
        // what folds into a file's delimiter would part a field
        {"Razão Social", &TfrmFornecCli::edtRazaoSocial, QStringLiteral("CAFE ｜ LEITE"),
         QStringLiteral("\"｜\" (U+FF5C)")},
        {"Endereço", &TfrmFornecCli::edtEndereco, QStringLiteral("RUA A ¦ B"), QStringLiteral("\"¦\" (U+00A6)")},
        {"Bairro", &TfrmFornecCli::edtBairro, QStringLiteral("CENTRO ；"), QStringLiteral("\"；\" (U+FF1B)")},
    };
    auto *f = abrePeloMenu<TfrmFornecCli>(QStringLiteral("TfrmFornecCli"));
    ASSERT_TRUE(f) << dialogs.messages().join(u'|').toStdString();
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.campo);
        preencheParceiro(f, QString::fromLatin1(CnpjFornecCliTest));
        (f->*c.edit)->setText(c.texto);
        dialogs.clear();
        f->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(),
                  QStringList{QStringLiteral("O campo %1 tem %2").arg(QString::fromUtf8(c.campo), c.caractere) +
                              destinos});
        EXPECT_EQ(dialogs.lastTitle(), "Validações Usuário");
        EXPECT_EQ(scalar("SELECT count(*) FROM fornecclientes"), "0");
        f->btnDesfazClick();
    }
    // "€", "ª" and accents have a place (or a folded form) in every file: saved
    preencheParceiro(f, QString::fromLatin1(CnpjFornecCliTest));
    f->edtObservacoes->setText(QStringLiteral("1ª ENTREGA € 5 ÀS 8H"));
    dialogs.clear();
    f->btnSalvarClick();
    EXPECT_EQ(scalar("SELECT observacoes FROM fornecclientes"), "1ª ENTREGA € 5 ÀS 8H");
}

TEST_F(FornecCli, ARefusedInsertOrUpdateSaysSoAndWritesNothing)
{
    exec("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS "
         "$$BEGIN IF NEW.fantasia = 'RECUSADA' THEN RAISE EXCEPTION 'fantasia recusada'; END IF; RETURN NEW; END$$;"
         "CREATE TRIGGER recusa BEFORE INSERT OR UPDATE ON fornecclientes FOR EACH ROW EXECUTE FUNCTION recusa()");
    preenche(CnpjFornecCliTest);
    w->edtFantasia->setText("RECUSADA");
    w->btnSalvarClick();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[0], "Erro de INSERT na Gravação");
    EXPECT_TRUE(dialogs.messages()[1].contains("fantasia recusada")) << dialogs.messages()[1].toStdString();
    EXPECT_EQ(w->pBotao, "INC");
    EXPECT_EQ(scalar("SELECT count(*) FROM fornecclientes"), "0");
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "Inseri, FornecCli");

    w->edtFantasia->setText("SAO JORGE");
    w->btnSalvarClick();
    ASSERT_EQ(scalar("SELECT count(*) FROM fornecclientes"), "1");
    dialogs.clear();
    w->btnEditarClick();
    w->edtFantasia->setText("RECUSADA");
    w->edtContato->setText("BIA");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro de UPDATE na Gravação"});
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_EQ(scalar("SELECT fantasia || '|' || contato FROM fornecclientes"), "SAO JORGE|ANA");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
}

// The postal-code look-up fills the address whole; the save (as its button runs it) refuses a name longer than its
// column and stores nothing; the name shortened by the user, the alteration saves it.
TEST_F(FornecCli, AnAddressLookedUpLongerThanItsColumnsStaysWholeAndTheSaveRefusesIt)
{
    preenche(CnpjFornecCliTest);
    w->btnSalvarClick();
    testsupport::mostra(*w);
    dialogs.clear();
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    w->edtCep->setText("01310100");
    dialogs.answerModal(
        [](QDialog *d)
        {
            static_cast<TfrmBuscaCEP *>(d)->btnBusca->click();
            return 0;
        });
    dialogs.answerYes();
    w->btnBuscCEPClick();
    EXPECT_EQ((QStringList{w->edtEndereco->text(), w->edtBairro->text(), w->edtCidade->text()}),
              (QStringList{"Avenida Presidente Juscelino Kubitschek de Oliveira",
                           "Jardim Paulistano Residencial das Palmeiras", "Sao Jose do Vale do Rio Preto das Flores"}));
    const QString antes = scalar("SELECT endereco || '|' || bairro || '|' || cidade FROM fornecclientes");
    dialogs.clear();
    w->btnSalvar->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"O campo Endereço aceita no máximo 45 caracteres (informados 51)."});
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_EQ(scalar("SELECT endereco || '|' || bairro || '|' || cidade FROM fornecclientes"), antes);

    w->edtEndereco->setText("Av. Pres. Juscelino Kubitschek de Oliveira");
    w->edtBairro->setText("Jardim Paulistano");
    w->edtCidade->setText("Sao Jose do Vale do Rio Preto");
    dialogs.clear();
    w->btnSalvar->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro Gravado com Sucesso"});
    EXPECT_EQ(scalar("SELECT endereco || '|' || bairro || '|' || cidade FROM fornecclientes"),
              "Av. Pres. Juscelino Kubitschek de Oliveira|Jardim Paulistano|Sao Jose do Vale do Rio Preto");
}

TEST_F(FornecCli, AlterationsAreLoggedFieldByFieldAndADeletionOnce)
{
    preenche(CnpjFornecCliTest);
    w->btnSalvarClick();
    exec("UPDATE fornecclientes SET tip_icms = '9'");
    testsupport::mostra(*w);
    dialogs.clear();
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    EXPECT_FALSE(w->edtCnpjCpf->isEnabled());
    EXPECT_EQ(w->ComboBox1->currentText(), " 9 = Não contribuinte");
    w->edtFantasia->setText("SAO JORGE II");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro Gravado com Sucesso"});
    EXPECT_EQ(scalar("SELECT fantasia || '|' || tip_icms FROM fornecclientes"), "SAO JORGE II|2");
    EXPECT_EQ(scalar("SELECT string_agg(campo || ':' || de_para || ':' || operacao, ';' ORDER BY campo) "
                     "FROM log_alteracoes"),
              "fantasia:De: SAO JORGE p/ SAO JORGE II:A;tip_icms:De: 9 p/ 2:A");

    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.shown().first().text, "Deseja Excluir MERCEARIA SãO JORGE ?");
    // the emptied list is no failed search
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro excluído com sucesso"});
    EXPECT_EQ(scalar("SELECT count(*) FROM fornecclientes"), "0");
    EXPECT_EQ(scalar("SELECT campo || '|' || operacao || '|' || codigo FROM log_alteracoes WHERE operacao = 'E'"),
              "Exclusão|E|11222333000181");
    // the deleted partner does not stay in the list
    EXPECT_EQ(w->StringGrid->Cells(0, 1), "");
    EXPECT_EQ(w->pBotao, "NUL");
}

// A partner whose notes and titles are stored is not deleted: the window says where it is used, logs nothing and
// keeps the row.
TEST_F(FornecCli, APartnerInUseIsNotDeletedAndTheWindowSaysWhere)
{
    preenche(CnpjFornecCliTest);
    w->btnSalvarClick();
    exec("INSERT INTO nota (id_nf, cnpj, loja, tipo_lanc) VALUES ('11222333000181000000001001', '11222333000181', "
         "'01', 'M'); INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela) VALUES ('P', '11222333000181', "
         "'000000001', '001', '001')");
    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Fornecedor/Cliente não pode ser Excluído, está em uso em: Notas "
                                              "Fiscais, Títulos a Pagar/Receber"});
    EXPECT_EQ(scalar("SELECT count(*) FROM fornecclientes"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes WHERE operacao = 'E'"), "0");
    EXPECT_EQ(w->pBotao, "NUL");
}

// The log row refused, not the deletion: the log's own text, the partner kept, only the log's failure logged.
TEST_F(FornecCli, ADeletionWhoseLogRowFailsKeepsThePartner)
{
    preenche(CnpjFornecCliTest);
    w->btnSalvarClick();
    exec("ALTER TABLE log_alteracoes ADD CONSTRAINT sem_exclusao CHECK (operacao <> 'E')");
    dialogs.clear();
    dialogs.answerYes();
    w->btnDeletarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro Gravação Log Alterações. Registro não excluído."});
    EXPECT_EQ(dialogs.lastTitle(), "Exclusão Fornec/Clientes");
    EXPECT_EQ(scalar("SELECT count(*) FROM fornecclientes"), "1");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(scalar("SELECT string_agg(chamada, ',' ORDER BY chamada) FROM erros"),
              "TransfDados em DataModulo1 INSERT");
    EXPECT_EQ(w->pBotao, "NUL");
}

// The same for an alteration: its log rows refused say the log's text, not the update's, and the partner stays as
// it was, the typed values kept for another try.
TEST_F(FornecCli, AnAlterationWhoseLogRowFailsKeepsThePartnerAsItWas)
{
    preenche(CnpjFornecCliTest);
    w->btnSalvarClick();
    exec("ALTER TABLE log_alteracoes ADD CONSTRAINT sem_alteracao CHECK (operacao <> 'A')");
    dialogs.clear();
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    w->edtFantasia->setText("SAO JORGE II");
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Erro Gravação Log Alterações. Registro não alterado."});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro fornecedores/clientes");
    EXPECT_EQ(w->pBotao, "ALT");
    EXPECT_EQ(w->edtFantasia->text(), "SAO JORGE II");
    EXPECT_EQ(scalar("SELECT fantasia FROM fornecclientes"), "SAO JORGE");
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes"), "0");
    EXPECT_EQ(scalar("SELECT string_agg(chamada, ',' ORDER BY chamada) FROM erros"),
              "TransfDados em DataModulo1 passo 3");
}

// An employee buys on credit and gets no NF-e: the address the note needs is not asked of one.
TEST_F(FornecCli, AnEmployeeIsSavedWithoutTheAddressANoteNeeds)
{
    preenche(Cpf, true);
    w->Rd_CliFunc->setItemIndex(1);
    for (QLineEdit *e : {w->edtNumero, w->edtCep, w->edtCidade})
        e->clear();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso."});
    EXPECT_EQ(scalar("SELECT id_cnpj || '|' || clifunc || '|' || cep FROM fornecclientes"), "52998224725|1|");
}

// A new database: the list is empty and nothing is said; "Novo" shows one state in the list and in its IBGE code,
// and a state chosen afterwards takes its own code and drops the other state's municipality.
TEST_F(FornecCli, OpeningEmptyAndNewKeepTheStateAndItsCodeTogether)
{
    delete w.data();
    dialogs.clear();
    w = new TfrmFornecCli(raiz(), meios());
    testsupport::mostra(*w);
    EXPECT_TRUE(dialogs.shown().isEmpty()) << dialogs.messages().join(u'|').toStdString();

    preenche(CnpjFornecCliTest);
    w->btnSalvarClick();
    ASSERT_EQ(w->edtCodigoUF->text(), "35");
    w->btnNovoClick();
    EXPECT_EQ(w->cmbUF->currentText(), "RJ");
    EXPECT_EQ(w->edtEstado->text(), "RJ");
    EXPECT_EQ(w->edtCodigoUF->text(), "33");
    EXPECT_EQ(w->edtCodMun->text(), "");
    testsupport::fotografa(w, QStringLiteral("fornecedores_novo"));
    w->edtCodMun->setText("04557");
    w->cmbUF->setCurrentIndex(w->cmbUF->findText("MG"));
    w->cmbUFChange();
    EXPECT_EQ(w->edtCodigoUF->text(), "31");
    EXPECT_EQ(w->edtCodMun->text(), "");
    w->btnDesfazClick();

    // the advanced search still says when it found nothing
    dialogs.clear();
    w->preencheTabelaNoGrid("SELECT * FROM fornecclientes WHERE false");
    EXPECT_EQ(dialogs.messages(), QStringList{"Não foram encontrados registros para esta pesquisa."});
    EXPECT_EQ(dialogs.lastTitle(), "Busca Avança");
}

// A person the XML receipt registered under the CPF padded to 14 takes the registry window's key, the 11 digits,
// in the registry and in the tables that keep a partner's key; note keys, a card receivable's key, CNPJs and a CPF
// registered in both forms stay.
TEST_F(FornecCli, TheDatabaseUpdateGivesAPersonOneKey)
{
    exec(testsupport::semChavesDeReferencia());
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('00052998224725', 'PRODUTOR', '1'), "
         "('00039053344705', 'DOIS', '1'), ('39053344705', 'DOIS', '1'), ('00011222333001', 'EMPRESA', '0');"
         "INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, origem_receita) VALUES "
         "('P', '00052998224725', '000000010', '001', '001', 'N'), ('R', '00052998224725', '011225100', '001', '001', 'C'), "
         "('P', '00039053344705', '000000012', '001', '001', 'N');"
         "INSERT INTO notacontas (id_nf, cnpj, nota, serie) VALUES ('00052998224725000000099001', '00052998224725', "
         "'000000099', '001');"
         "INSERT INTO nota (id_nf, cnpj, nota, serie) VALUES ('00052998224725000000555001', '00052998224725', "
         "'000000555', '001');"
         "INSERT INTO nota_items (id_nfi, cnpj, nota, serie, sequencia) VALUES ('00052998224725000000555001001', "
         "'00052998224725', '000000555', '001', '001');"
         "INSERT INTO nfe_lojas (id_nfe, cnpj_dest) VALUES ('01001000000001', '00052998224725');"
         "INSERT INTO cupomfuncionario (cpfcnpj) VALUES ('00052998224725');"
         "INSERT INTO fornec_codigos (id_prod, cnpj, cod_fornec) VALUES (1, '00052998224725', 'A1');"
         "INSERT INTO pedidos (cnpj_forn) VALUES ('00052998224725');"
         "INSERT INTO orca (id_loja, cnpj_cli) VALUES (1, '00052998224725')");
    const QString update = QString::fromUtf8(testfiles::readBytes(
        qEnvironmentVariable("VELQUOR_FIXTURES") + QStringLiteral("/../../db/update/143_1_a_chave_cpf.sql")));
    ASSERT_FALSE(update.isEmpty());
    for (int vez = 0; vez < 2; ++vez)
    {
        SCOPED_TRACE(vez);
        exec(update); // one implicit transaction, as the updater runs it
        EXPECT_EQ(scalar("SELECT string_agg(id_cnpj, ',' ORDER BY id_cnpj) FROM fornecclientes"),
                  "00011222333001,00039053344705,39053344705,52998224725");
        EXPECT_EQ(scalar("SELECT string_agg(cnpj, ',' ORDER BY nota) FROM parcelas"),
                  "52998224725,00039053344705,00052998224725");
        EXPECT_EQ(scalar("SELECT id_nf || '|' || cnpj FROM notacontas"), "52998224725000000099001|52998224725");
        EXPECT_EQ(scalar("SELECT id_nf || '|' || cnpj FROM nota"), "00052998224725000000555001|52998224725");
        EXPECT_EQ(scalar("SELECT id_nfi || '|' || cnpj FROM nota_items"), "00052998224725000000555001001|52998224725");
        EXPECT_EQ(scalar("SELECT concat_ws('|', (SELECT cnpj_dest FROM nfe_lojas), (SELECT cpfcnpj FROM cupomfuncionario), "
                         "(SELECT cnpj FROM fornec_codigos), (SELECT cnpj_forn FROM pedidos), (SELECT cnpj_cli FROM orca))"),
                  "52998224725|52998224725|52998224725|52998224725|52998224725");
    }
}

TEST_F(FornecCli, TypeSwitchSetsTheListsAndMasks)
{
    w->btnNovoClick();
    w->cbbTipCli->setCurrentIndex(5);
    w->cmbCnpjCpf->setCurrentIndex(1);
    w->mascaracnpjcpf();
    EXPECT_EQ(w->ComboBox1->currentText(), " 9 = Não contribuinte");
    EXPECT_EQ(w->cbbTipCli->currentText(), "0-Cliente Regular");
    w->edtCnpjCpf->setText(Cpf);
    EXPECT_EQ(w->edtCnpjCpf->text(), "529.982.247-25");
    w->cmbCnpjCpf->setCurrentIndex(0);
    w->mascaracnpjcpf();
    EXPECT_EQ(w->ComboBox1->currentText(), " 1 = Contribuinte ICMS");
    EXPECT_EQ(w->cbbTipCli->currentText(), "1-Cliente Empresa");
    w->edtCnpjCpf->setText("12abc34501de35");
    EXPECT_EQ(w->edtCnpjCpf->text(), "12.ABC.345/01DE-35");
}

TEST_F(FornecCli, EnterInTheNumberChecksIt)
{
    w->btnNovoClick();
    w->cmbCnpjCpf->setCurrentIndex(1);
    w->mascaracnpjcpf();
    w->edtCnpjCpfKeyPress(); // empty: fourteen zeros
    EXPECT_EQ(dialogs.messages(), QStringList{"CPF Inválido"});
    EXPECT_EQ(dialogs.lastTitle(), "Validação CPF");

    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('11222333000181', 'X', '0')");
    dialogs.clear();
    w->cmbCnpjCpf->setCurrentIndex(0);
    w->mascaracnpjcpf();
    w->edtCnpjCpf->setText(CnpjFornecCliTest);
    w->edtCnpjCpfKeyPress();
    EXPECT_EQ(dialogs.messages(), QStringList{"Cnpj / Cpf já Cadastrado"});
    EXPECT_EQ(TFuncGerais::So_NumerosT(w->edtCnpjCpf->text()), "0");

    dialogs.clear();
    dialogs.answerYes();
    w->edtCnpjCpf->setText("11222333000182"); // wrong check digits
    w->edtCnpjCpfKeyPress();
    EXPECT_EQ(dialogs.shown().first().text, "Confirma ainda assim ?");
    EXPECT_EQ(w->edtCnpjCpf->text(), "11.222.333/0001-82");
}

TEST_F(FornecCli, LookUpTexts)
{
    exec("INSERT INTO fornecclientes (id_cnpj, razaosocial, fantasia, endereco, tipo_id) VALUES "
         "('11222333000181', 'MERCEARIA 100% BOA', 'M', 'R', '0'), ('52998224725', 'JOAO_SILVA', 'J', 'S', '1')");
    TfrmConsFornec cons(raiz(), meios());
    testsupport::mostra(cons);
    cons.edtCnpjCpf->setText("123");
    cons.edtRazaoSocial->setText("x");
    cons.btnDespesasClick();
    cons.edtCnpjCpf->setText("000");
    cons.btnDespesasClick();
    cons.edtRazaoSocial->setText("nada");
    cons.btnDespesasClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Preencha apenas um dos Campos p/ Pesquisa",
                                               "Informe corretamente os argumentos", "Registro Não Encontrado"}));
    EXPECT_TRUE(cons.edtRazaoSocial->text().isEmpty());
    EXPECT_EQ(cons.StringGrid->RowCount(), 1);

    // wildcards typed by the user are plain text
    dialogs.clear();
    cons.edtRazaoSocial->setText("0% b");
    cons.btnDespesasClick();
    EXPECT_EQ(cons.StringGrid->RowCount(), 2);
    EXPECT_EQ(cons.edtCnpjCpf->text(), CnpjFornecCliTest);
    cons.edtCnpjCpf->clear();
    cons.edtRazaoSocial->setText("o_s");
    cons.btnDespesasClick();
    EXPECT_EQ(cons.edtRazaoSocial->text(), "JOAO_SILVA");
    cons.edtCnpjCpf->clear();
    cons.edtRazaoSocial->setText("oas");
    cons.btnDespesasClick();
    EXPECT_EQ(dialogs.lastMessage(), "Registro Não Encontrado");
}
} // namespace
