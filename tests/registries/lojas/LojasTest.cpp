#include "core/VarGlobais.h"
#include "platform/sys/IniFile.h"
#include "platform/ui/StringGrid.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "registries/lojas/frm_Lojas.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"
#include "support/Mostra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
const char *const CnpjLojasTest = "11222333000181";
const char *const Inscricao = "110042490114"; // SP

class Lojas : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        sessao().idUsuario = scalar("SELECT id_usuario FROM usuarios WHERE login_usuario = 'quilpo'").toInt();
        ASSERT_TRUE(pasta.isValid());
        configuracao().dirExe = pasta.path() + '/';
        ini = configuracao().dirExe + "Config_Velquor.Ini";
        QFile f(ini);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[Db]\r\nDb=Retaguarda\r\nPs=Qz#19x\r\n\r\n[SERVIDORLOCAL]\r\nGravacao=/antigo/\r\n");
        f.close();
        w = new TfrmLojas(raiz(), meios());
        testsupport::mostra(*w);
        dialogs.clear();
    }
    void TearDown() override
    {
        delete w.data();
        configuracao().dirExe.clear();
        Logado::TearDown();
    }
    // Every field the checks require, from New or Alter.
    void preenche(bool documentos = true)
    {
        if (documentos)
        {
            w->edtCNPJ->setText("11.222.333/0001-81");
            w->edtInscricao->setText("110.042.490.114");
        }
        w->edtRazSoc->setText("MERCADO BOM PRECO LTDA");
        w->edtFantasia->setText("BOM PRECO 2");
        w->edtEndereco->setText("RUA A");
        w->edtNumero->setText("10");
        w->edtBairro->setText("CENTRO");
        w->edtCidade->setText("SAO PAULO");
        w->cmbUF->setCurrentIndex(w->cmbUF->findText("SP"));
        w->edtCEP->setText("01001000");
        w->edtCodigoUF->setText("35");
        w->edtCodMun->setText("50308");
        w->edtNumFun->setText("12");
        w->cmbRegime->setCurrentIndex(2);
        w->edtLocalLei->setText(" /mnt/Loja02/Carga ");
        w->edtLocalGrav->setText("/mnt/Loja02/Movimento/");
    }
    int linhaDaLoja(const QString &id) const
    {
        for (int r = 1; r < w->stgLoja->RowCount(); ++r)
            if (w->stgLoja->Cells(0, r) == id)
                return r;
        return -1;
    }
    void lojaDois();
    void escolhe(const QString &id)
    {
        w->stgLoja->setRow(linhaDaLoja(id));
        w->stgLojaClick();
    }
    QTemporaryDir pasta;
    QString ini;
    QPointer<TfrmLojas> w;
};

TEST_F(Lojas, TheAdministratorInsertsAStoreLinkedToHimAndTheFoldersGoToTheIni)
{
    w->btnNovoClick();
    preenche();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso\nOk - 02"});
    EXPECT_EQ(dialogs.lastTitle(), "Validação de Loja");
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_EQ(scalar("SELECT concat_ws('|', cnpj, inscricao, fantasia, complemen = ' ', fone = ' ', num_check, metros, "
                     "regime, leitura, gravacao, serie, cd IS NULL) FROM lojas WHERE id_loja = 2"),
              "11222333000181|110042490114|BOM PRECO 2|t|t|0|0|3|/mnt/Loja02/Carga/|/mnt/Loja02/Movimento/||t");
    EXPECT_EQ(scalar("SELECT u.login_usuario || '|' || l.cnpj_loja FROM usu_lojas l JOIN usuarios u "
                     "ON u.id_usuario = l.id_usuarios_fk WHERE l.id_lojas_fk = 2"),
              "quilpo|11222333000181");
    EXPECT_EQ(w->lbl26->text(), "Total de lojas cadastradas: 2");

    const IniFile lido(ini);
    EXPECT_EQ(lido.readString("SERVIDORLOCAL", "Gravacao"), "/mnt/Loja02/Movimento/");
    EXPECT_EQ(lido.readString("SERVIDORLOCAL", "Leitura"), "/mnt/Loja02/Carga/");
    EXPECT_EQ(lido.readString("Db", "Ps"), "Qz#19x");
    EXPECT_EQ(lido.readString("Db", "Db"), "Retaguarda");
    const QFileDevice::Permissions p = QFile::permissions(ini);
    EXPECT_TRUE((p & QFileDevice::ReadOwner) && (p & QFileDevice::WriteOwner));
    EXPECT_FALSE(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                      QFileDevice::WriteOther));
}

// The session's store lists follow the saves at once: the windows opened afterwards list a new store and a store's
// new state and regime without another login.
TEST_F(Lojas, TheSessionsStoreListsFollowTheSaves)
{
    w->btnNovoClick();
    preenche();
    w->btnSalvarClick();
    ASSERT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso\nOk - 02"});
    ASSERT_EQ(sessao().lojasRede.size(), 3);
    EXPECT_EQ(sessao().lojasRede.first(), "");
    EXPECT_EQ(sessao().lojasRede.last(), "02-BOM PRECO 2 | SP Regime: 3");
    EXPECT_TRUE(sessao().lojasUsuario.contains("02-BOM PRECO 2"));
    EXPECT_EQ(sessao().qtLojas, 2);
    EXPECT_TRUE(dm.ChecaUsuLoja("02"));

    dialogs.clear();
    escolhe("1");
    w->btnEditarClick();
    preenche(false);
    w->edtCNPJ->setText("11.444.777/0001-61");
    w->edtInscricao->setText("123.456.785.004");
    w->edtFantasia->setText("LOJA CENTRO");
    w->cmbRegime->setCurrentIndex(0);
    w->btnSalvarClick();
    ASSERT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    EXPECT_EQ(sessao().lojasRede.value(1), "01-LOJA CENTRO | SP Regime: " + scalar("SELECT regime FROM lojas WHERE id_loja = 1"));
}

// A configuration an editor saved as UTF-8 with a byte order mark: the store's save changes its two folders and
// keeps the connection, the comments and the keys it does not know, byte for byte, in UTF-8 after its mark.
TEST_F(Lojas, TheSaveKeepsTheConnectionOfAConfigurationWithAByteOrderMark)
{
    QFile f(ini);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF[Db]\r\n; servidor da matriz\r\nDb=Retaguarda\r\nPs=Qz#19x\r\nServer=10.1.1.1\r\n"
            "TempoLimite=60\r\n\r\n[SERVIDORLOCAL]\r\nGravacao=/antigo/\r\n");
    f.close();
    w->btnNovoClick();
    preenche();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro gravado com sucesso\nOk - 02"});
    QFile lidoBytes(ini);
    ASSERT_TRUE(lidoBytes.open(QIODevice::ReadOnly));
    EXPECT_EQ(lidoBytes.readAll(), QByteArray("\xEF\xBB\xBF[Db]\r\n; servidor da matriz\r\nDb=Retaguarda\r\nPs=Qz#19x\r\n"
                                              "Server=10.1.1.1\r\nTempoLimite=60\r\n\r\n[SERVIDORLOCAL]\r\n"
                                              "Gravacao=/mnt/Loja02/Movimento/\r\nLeitura=/mnt/Loja02/Carga/\r\n"));
}

TEST_F(Lojas, AnotherLoginIsRefusedAtOpening)
{
    entra("maria", "MARIA", "8416");
    TfrmLojas outra(raiz(), meios());
    EXPECT_EQ(dialogs.messages(), QStringList{"O usuário atual não pode fazer modificações no cadastro de lojas."});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de Lojas");
    EXPECT_TRUE(outra.recusada());
    testsupport::mostra(outra);
    EXPECT_TRUE(outra.stgLoja->Cells(0, 1).isEmpty());
    EXPECT_TRUE(outra.edtRazSoc->text().isEmpty());
}

TEST_F(Lojas, RefusedInputKeepsTheTypedDataAndWritesNothing)
{
    QFile::remove(ini);
    struct Caso
    {
        const char *cnpj, *inscricao, *mensagem;
    };
    const Caso casos[] = {{"", Inscricao, "Informe o CNPJ."},
                          {"11222333000180", Inscricao, "CNPJ não é valido."},
                          {CnpjLojasTest, "110042490115", "Inscrição estadual incorreta."}};
    w->btnNovoClick();
    preenche();
    for (const Caso &c : casos)
    {
        dialogs.clear();
        w->edtCNPJ->setText(c.cnpj);
        w->edtInscricao->setText(c.inscricao);
        w->btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)});
        EXPECT_EQ(dialogs.lastTitle(), "Validação loja");
        EXPECT_EQ(w->pBotao, "INC");
        EXPECT_EQ(w->edtRazSoc->text(), "MERCADO BOM PRECO LTDA");
        EXPECT_EQ(w->edtLocalLei->text(), " /mnt/Loja02/Carga ");
    }
    dialogs.clear();
    w->edtInscricao->setText(Inscricao);
    w->cmbRegime->setCurrentIndex(-1);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Informe o regime tributário."});
    EXPECT_EQ(scalar("SELECT count(*) FROM lojas"), "1");
    EXPECT_FALSE(QFile::exists(ini));
}

TEST_F(Lojas, ADuplicateCnpjOrRegistrationIsRefusedWhateverItsPunctuation)
{
    exec("INSERT INTO lojas (cnpj, inscricao, razao_soc, fantasia) VALUES ('11.222.333/0001-81', '1', 'A', 'A')");
    w->btnNovoClick();
    preenche();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Este CNPJ de loja já existe no sistema"});
    exec("UPDATE lojas SET cnpj = '99', inscricao = '110042490114' WHERE id_loja = 2");
    dialogs.clear();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Inscrição da loja já existe no sistema"});
    EXPECT_EQ(scalar("SELECT count(*) FROM lojas"), "2");
}

TEST_F(Lojas, TheSeededStoreIsCompletedWithItsCnpjAndItsLinksFollow)
{
    escolhe("1");
    EXPECT_TRUE(w->edtCNPJ->text().isEmpty());
    w->btnEditarClick();
    ASSERT_EQ(w->pBotao, "ALT");
    EXPECT_TRUE(w->edtCNPJ->isEnabled());
    EXPECT_TRUE(w->edtInscricao->isEnabled());
    preenche();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    EXPECT_EQ(scalar("SELECT cnpj || '|' || inscricao || '|' || serie_atual || '|' || cd FROM lojas WHERE id_loja = 1"),
              "11222333000181|110042490114|000|0");
    EXPECT_EQ(scalar("SELECT string_agg(DISTINCT cnpj_loja, ',') FROM usu_lojas WHERE id_lojas_fk = 1"), CnpjLojasTest);
    EXPECT_EQ(scalar("SELECT count(*) FROM log_alteracoes WHERE campo = 'cnpj' AND codigo = '11222333000181' "
                     "AND de_para = 'De:  p/ 11222333000181'"),
              "1");
}

// Store 02, complete, and the window opened again to list it.
void Lojas::lojaDois()
{
    exec("INSERT INTO lojas (cnpj, inscricao, razao_soc, fantasia, endereco, numero, complemen, bairro, cidade, uf, "
         "cep, fone, cod_uf, cod_mun, num_func, num_check, metros, regime, email, gerente, serie, senhacert, validade, "
         "caminho, leitura, gravacao, serie_atual, cd) VALUES ('11222333000181', '110042490114', 'MERCADO BOM PRECO "
         "LTDA', 'BOM PRECO 2', 'RUA A', '10', ' ', 'CENTRO', 'SAO PAULO', 'SP', '01001000', ' ', '35', '50308', 12, 0, "
         "0, '3', ' ', ' ', 'S1', 'x', '', '', '/mnt/Loja02/Carga/', '/mnt/Loja02/Movimento/', '004', '0')");
    delete w.data();
    w = new TfrmLojas(raiz(), meios());
    testsupport::mostra(*w);
    escolhe("2");
}

TEST_F(Lojas, AnAlterationLogsOnlyTheChangedColumns)
{
    lojaDois();
    EXPECT_EQ(w->edtSerie->text(), "004");
    w->btnEditarClick();
    EXPECT_FALSE(w->edtCNPJ->isEnabled());
    w->edtFantasia->setText("BOM PRECO II");
    w->Ck_CD->setChecked(true);
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Registro alterado com sucesso"});
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('|', tabela, campo, de_para, operacao, codigo, complemento), ';' "
                     "ORDER BY campo) FROM log_alteracoes"),
              "Lojas|cd|De: 0 p/ 1|A|11222333000181| Cnpj: 11222333000181  Razão: MERCADO BOM PRECO LTDA;"
              "Lojas|fantasia|De: BOM PRECO 2 p/ BOM PRECO II|A|11222333000181| Cnpj: 11222333000181  Razão: MERCADO "
              "BOM PRECO LTDA");
    EXPECT_EQ(scalar("SELECT serie || senhacert FROM lojas WHERE id_loja = 2"), "S1x");
}

// A change-log row the database refuses takes the update back, and says so, not that the server is out of reach.
using LojasLog = testsupport::ComLogRecusado<Lojas>;

TEST_F(LojasLog, AChangeLogRefusedKeepsTheStoreAsItWas)
{
    lojaDois();
    recusaLog();
    confere({{"alteração",
              [&]
              {
                  w->btnEditarClick();
                  w->edtFantasia->setText("BOM PRECO II");
                  w->btnSalvarClick();
              },
              testsupport::NaoAlterado}},
            "Acesso ao Banco de Dados");
    EXPECT_EQ(scalar("SELECT fantasia FROM lojas WHERE id_loja = 2"), "BOM PRECO 2");
    EXPECT_EQ(scalar("SELECT string_agg(chamada, ';') FROM erros"), "TransfDados em DataModulo1 passo 3");
}

TEST_F(Lojas, AlterNeedsAChosenStoreAndUndoLeavesTheFieldsEmpty)
{
    w->btnNovoClick();
    w->btnDesfazClick();
    EXPECT_EQ(w->pBotao, "NUL");
    EXPECT_TRUE(w->edtRazSoc->text().isEmpty());
    w->btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{"Selecione uma loja na lista abaixo."});
    EXPECT_EQ(dialogs.lastTitle(), "Cadastro de lojas");
    EXPECT_EQ(w->pBotao, "NUL");
}

TEST_F(Lojas, TheMunicipalityLookUpNeedsAStateAndLinkingOpensByClassName)
{
    w->btnNovoClick();
    w->btnMunicipioClick();
    EXPECT_EQ(dialogs.lastMessage(), "Selecione a Sigla do Estado");
    EXPECT_EQ(dialogs.lastTitle(), "Pesquisa IBGE");
    exec("DELETE FROM municipios; INSERT INTO municipios VALUES ('3550308', 'Sao Paulo', 'SP')");
    w->cmbUF->setCurrentIndex(w->cmbUF->findText("SP"));
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *m = static_cast<TfrmConsMun *>(d);
            testsupport::mostra(*m);
            m->edtMunicipio->setText("sao");
            return 0;
        });
    w->btnMunicipioClick();
    EXPECT_EQ(w->edtCodigoUF->text() + "|" + w->edtCodMun->text() + "|" + w->edtCidade->text(), "35|50308|Sao Paulo");
    w->btnDesfazClick();
    dialogs.clear();
    w->btnVincularClick(); // the product-linking window is not part of this build yet
    EXPECT_EQ(dialogs.messages(), QStringList{"Classe / Form não Registrado !"});
}

TEST_F(Lojas, FoldersEndWithASlash)
{
    const std::pair<const char *, const char *> casos[] = {
        {"", ""}, {"   ", ""}, {"/mnt/loja01", "/mnt/loja01/"}, {"/mnt/loja01/", "/mnt/loja01/"},
        {" /mnt/Loja 01 ", "/mnt/Loja 01/"}};
    for (const auto &[typed, stored] : casos)
        EXPECT_EQ(lojas::normalizaPasta(typed), stored) << typed;

    w->btnNovoClick();
    dialogs.answerFile("/mnt/Loja 03/Carga/produtos.txt");
    w->btnLocalLeiClick();
    EXPECT_EQ(w->edtLocalLei->text(), "/mnt/Loja 03/Carga/");
    dialogs.answerFile("");
    w->btnLocalGravClick();
    EXPECT_TRUE(w->edtLocalGrav->text().isEmpty());
}

TEST_F(Lojas, TheServerFunctionWritesBothOrNeither)
{
    const QString chamada = "SELECT retorno FROM ins_loja_usuario_001('22333444000181', '1', 'R', 'F', 'E', '1', ' ', "
                            "'B', 'C', 'SP', '1', ' ', '35', '50308', 1, 0, 0, '1', ' ', ' ', '', '', '', '', '', '', %1)";
    EXPECT_EQ(scalar(chamada.arg(999)), "Usuário não encontrado: 999");
    EXPECT_EQ(scalar("SELECT count(*) FROM lojas"), "1");
    EXPECT_EQ(scalar(chamada.arg(sessao().idUsuario)), "Ok - 02");
    EXPECT_EQ(scalar(chamada.arg(sessao().idUsuario)), "Este CNPJ de loja já existe no sistema");
    EXPECT_EQ(scalar("SELECT count(*) FROM usu_lojas WHERE id_lojas_fk = 2"), "1");
}
} // namespace
