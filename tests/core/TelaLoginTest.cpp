#include "UpdateFixtures.h"
#include "core/AtualizaVersao.h"
#include "core/FormRegistry.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/Tela_Login.h"
#include "core/janelas/Interfaces.h"
#include "core/usuarios/SenhaUsuario.h"
#include "platform/sys/Relogio.h"
#include "support/Cadastros.h"
#include "support/DataModuloDb.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace
{
// Stand-ins for the main menu and the offers window of other areas, with the parts the login prepares.
class MenuFalso : public QDialog, public janelas::IMenuPrincipal
{
public:
    explicit MenuFalso(QWidget *owner) : QDialog(owner) {}
    void CarregaImagem(const QString &nome) override { imagem = nome; }
    void MostraUsuario(const QString &usuario) override { usuarioMostrado = usuario; }
    QString imagem;
    QString usuarioMostrado;
};

class OfertasFalsa : public QDialog, public janelas::IOfertas
{
public:
    explicit OfertasFalsa(QWidget *owner) : QDialog(owner)
    {
        auto *heading = new QLabel(QStringLiteral("Itens Entrando em Oferta Hoje"), this);
        heading->setObjectName(QStringLiteral("lblCabecalho"));
    }
    void defineOfertas(const QString &tipo, int itens) override
    {
        pTipoOferta = tipo;
        PublicItens = itens;
    }
    QString pTipoOferta;
    int PublicItens = 0;
};

class TelaLoginTest : public DataModuloDbTest
{
protected:
    void SetUp() override
    {
        DataModuloDbTest::SetUp();
        configuracao().dirExe = dir.path() + u'/';
        configuracao().versaoIni = QString::fromLatin1(VersaoPrograma);
        configuracao().servidorBanco = QStringLiteral("servidor.local");
        login = std::make_unique<TTelaLogin>(raiz(), meios());
        login->Ping = [this](const QString &address)
        {
            pinged << address;
            return true;
        };
        login->EncerraAplicacao = [this] { ++encerrou; };
        TAtualizaVersao &up = login->Atualizacao();
        up.arquivoPrograma = configuracao().dirExe + QStringLiteral("velquor");
        up.iniciaProcesso = [this](const QString &, const QStringList &args)
        {
            iniciados << args;
            return true;
        };
    }
    void TearDown() override
    {
        login.reset();
        qunsetenv("VELQUOR_HOME");
        forms::unregisterClass(QStringLiteral("TFormMenuPrincipal"));
        forms::unregisterClass(QStringLiteral("TfrmOfertas"));
        configuracao().dirExe.clear();
        configuracao().servidorBanco.clear();
        DataModuloDbTest::TearDown();
    }

    // The main menu as the login hands it over: the user shown, the picture, and whether the login hid itself.
    struct MenuVisto
    {
        QString usuario;
        QString caminhoImagem;
        bool loginVisivel = true;
    };
    void registraMenu()
    {
        forms::registerClass(QStringLiteral("TFormMenuPrincipal"), [](QWidget *owner, const janelas::Meios &) { return new MenuFalso(owner); });
        dialogs.answerModal(
            [this](QDialog *menu)
            {
                auto *m = static_cast<MenuFalso *>(menu);
                menuVisto.usuario = m->usuarioMostrado;
                menuVisto.caminhoImagem = m->imagem;
                menuVisto.loginVisivel = !login->isHidden();
                return 0;
            });
    }
    void entra(const QString &usuario, const QString &senha)
    {
        login->edtUsuario->setText(usuario);
        login->edtSenha->setText(senha);
        login->btnLoginClick();
    }
    int idAdministrador() { return scalar(QStringLiteral("SELECT id_usuario FROM usuarios WHERE login_usuario = 'quilpo'")).toInt(); }
    void expectNotLoggedIn()
    {
        EXPECT_EQ(sessao().idUsuario, 0);
        EXPECT_TRUE(sessao().lojasRede.isEmpty());
        EXPECT_TRUE(sessao().lojasUsuario.isEmpty());
        EXPECT_EQ(sessao().qtLojas, 0);
        EXPECT_EQ(sessao().qtLojasUsuario, 0);
    }

    QTemporaryDir dir;
    std::unique_ptr<TTelaLogin> login;
    QStringList pinged;
    int encerrou = 0;
    QList<QStringList> iniciados;
    MenuVisto menuVisto;
};

TEST_F(TelaLoginTest, SuccessFillsTheLoggedInStateAndShowsTheMenu)
{
    exec(QStringLiteral(
        "UPDATE lojas SET uf = 'SP', regime = '1' WHERE id_loja = 1;"
        "INSERT INTO lojas (id_loja, razao_soc, fantasia, uf, regime) VALUES (2, 'CENTRO LTDA', 'CENTRO', 'RJ', '3'),"
        "  (3, 'DEPOSITO LTDA', '', 'MG', '2');"
        "INSERT INTO usu_lojas (id_usuarios_fk, id_lojas_fk) SELECT id_usuario, 3 FROM usuarios WHERE login_usuario = 'quilpo';"
        "INSERT INTO nomeprodutos (id_nomeproduto, nomeproduto) VALUES (7, 'ARROZ');"
        "UPDATE configuracao_sistema SET caminho_img = 'C:\\Velquor\\Imagens\\fundo.png'"));
    QDir(dir.path()).mkdir(QStringLiteral("Imagens"));
    QPixmap picture(8, 8);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(configuracao().dirExe + QStringLiteral("Imagens/fundo.png")));
    updatefix::writeFile(configuracao().dirExe + QStringLiteral("NovoExe.Exe"), "resto da atualização");
    registraMenu();

    // shown as the entry window shows it: the configuration file beside the program is read again
    qputenv("VELQUOR_HOME", dir.path().toUtf8());
    ASSERT_TRUE(dm.GravaIniFile(dir.path()));
    login->show();
    EXPECT_EQ(sessao().fusoHorario, QStringLiteral("-03:00"));
    EXPECT_EQ(configuracao().dirExe, dir.path() + u'/');
    EXPECT_EQ(dm.Public_Db, database->name());
    EXPECT_TRUE(login->edtUsuario->isVisible() && login->btnSairA->isVisible());
    configuracao().servidorBanco = QStringLiteral("servidor.local");
    TFormBase aberta(raiz(), meios()); // open before the login

    // blanks around the user and the password do not count
    entra(QStringLiteral("  quilpo "), u' ' + testdb::adminPassword() + QStringLiteral("  "));

    EXPECT_EQ(pinged, QStringList{QStringLiteral("servidor.local")});
    // the update folder is empty in a new database: the version check says nothing
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(sessao().idUsuario, idAdministrador());
    EXPECT_EQ(sessao().nomeUsuario, QStringLiteral("ADMINISTRADOR"));
    EXPECT_EQ(sessao().login, QStringLiteral("quilpo"));
    EXPECT_EQ(aberta.sessao().login, QStringLiteral("quilpo"));
    EXPECT_EQ(sessao().tipoUsuario, QStringLiteral("8416"));
    EXPECT_EQ(sessao().idPerfil, QStringLiteral("8416"));
    EXPECT_EQ(sessao().lojasRede, (QStringList{QString(), QStringLiteral("01-LOJA 01 | SP Regime: 1"),
                                               QStringLiteral("02-CENTRO | RJ Regime: 3"),
                                               QStringLiteral("03-DEPOSITO LTDA | MG Regime: 2")}));
    EXPECT_EQ(sessao().qtLojas, 3);
    EXPECT_EQ(sessao().numLojas, 3);
    EXPECT_EQ(sessao().lojasUsuario, (QStringList{QStringLiteral("01-LOJA 01"), QStringLiteral("03-DEPOSITO LTDA")}));
    EXPECT_EQ(sessao().lojasServidor, sessao().lojasUsuario);
    EXPECT_EQ(sessao().qtLojasUsuario, 2);
    EXPECT_EQ(sessao().idLoja, 3);
    EXPECT_EQ(sessao().autorizaPagto, QStringLiteral("S"));
    EXPECT_EQ(sessao().nomesProduto, QStringList{QStringLiteral("ARROZ-7")});
    EXPECT_TRUE(sessao().pastaVersao.isEmpty());

    EXPECT_EQ(menuVisto.usuario, QStringLiteral("  quilpo "));
    EXPECT_EQ(menuVisto.caminhoImagem, QStringLiteral("C:\\Velquor\\Imagens\\fundo.png"));
    EXPECT_FALSE(menuVisto.loginVisivel);
    EXPECT_TRUE(login->FormMenuPrincipal.isNull()); // released when the menu closed
    EXPECT_FALSE(QFile::exists(configuracao().dirExe + QStringLiteral("NovoExe.Exe")));
    EXPECT_EQ(encerrou, 1); // closing the menu ends the program
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(TelaLoginTest, WithoutAConfiguredPictureTheMenuGetsNoName)
{
    registraMenu();
    entra(QStringLiteral("quilpo"), testdb::adminPassword());
    EXPECT_EQ(menuVisto.caminhoImagem, QString());  // the menu falls back to SemImagem.jpg itself
}

TEST_F(TelaLoginTest, WrongUserOrPasswordIsRefused)
{
    const QString wrong = QStringLiteral("Usuário ou senha digitados incorretamente ou usuário não existe.");
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("quilpo"), QStringLiteral("errada")},
        {QStringLiteral("quilpo"), QString()},
        {QStringLiteral("ninguem"), testdb::adminPassword()},
        {QStringLiteral("QUILPO"), testdb::adminPassword()}, // the login name is compared exactly
    };
    for (const auto &[usuario, senha] : cases)
    {
        dialogs.clear();
        entra(usuario, senha);
        EXPECT_EQ(dialogs.messages(), QStringList{wrong}) << usuario.toStdString();
        EXPECT_FALSE(login->lblAguarde->isVisibleTo(login.get()));
        expectNotLoggedIn();
    }
}

// A password stored by an older version (unsalted MD5) still logs in and is then replaced by the salted form, which
// logs in from then on; each user's salted form differs even for the same password.
TEST_F(TelaLoginTest, AnOldPasswordHashIsReplacedAtTheNextSuccessfulLogin)
{
    const QString senha = QStringLiteral("SELECT senha FROM usuarios WHERE login_usuario = 'quilpo'");
    ASSERT_EQ(scalar(senha), TFuncGerais::MD5_ENC(testdb::adminPassword()));
    registraMenu();
    entra(QStringLiteral("quilpo"), testdb::adminPassword());
    EXPECT_EQ(sessao().idUsuario, idAdministrador());
    const QString nova = scalar(senha);
    EXPECT_TRUE(nova.startsWith(QStringLiteral("pbkdf2-sha256$310000$"))) << nova.toStdString();
    EXPECT_TRUE(senhausuario::confere(testdb::adminPassword(), nova));
    EXPECT_FALSE(senhausuario::confere(QStringLiteral("errada"), nova));
    EXPECT_NE(senhausuario::gera(testdb::adminPassword()), nova);

    sessao().idUsuario = 0;
    dialogs.clear();
    registraMenu();
    entra(QStringLiteral("quilpo"), testdb::adminPassword());
    EXPECT_EQ(sessao().idUsuario, idAdministrador());
    EXPECT_EQ(scalar(senha), nova);
    dialogs.clear();
    entra(QStringLiteral("quilpo"), QStringLiteral("errada"));
    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Usuário ou senha digitados incorretamente ou usuário não existe.")});
}

// The new form is only a betterment: a refused update is logged and the login goes on with the old form.
TEST_F(TelaLoginTest, AFailedPasswordRenewalIsLoggedAndTheLoginGoesOn)
{
    exec(QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "RAISE EXCEPTION 'senha recusada'; END $$; "
                        "CREATE TRIGGER recusa BEFORE UPDATE ON usuarios FOR EACH ROW EXECUTE FUNCTION recusa();"));
    exec(QStringLiteral("DELETE FROM erros"));
    registraMenu();
    entra(QStringLiteral("quilpo"), testdb::adminPassword());
    EXPECT_EQ(sessao().idUsuario, idAdministrador());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_FALSE(menuVisto.loginVisivel);
    EXPECT_EQ(scalar(QStringLiteral("SELECT senha FROM usuarios WHERE login_usuario = 'quilpo'")),
              TFuncGerais::MD5_ENC(testdb::adminPassword()));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada || ' / ' || erro, ';') FROM erros")),
              QStringLiteral("Login: nova forma da senha / senha recusada"));
}

TEST_F(TelaLoginTest, UnreachableServerAsksBeforeGoingOn)
{
    // a real reachability test on a closed port: "Não" stops there
    TTelaLogin fresh(raiz(), meios());
    configuracao().servidorBanco = QStringLiteral("127.0.0.1");
    dm.Public_Port = QStringLiteral("1");
    dialogs.answerNo();
    fresh.edtUsuario->setText(QStringLiteral("quilpo"));
    fresh.btnLoginClick();
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].what, ui::ScriptedDialogs::Shown::Question);
    EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Sem conexão c/Banco de Dados. Tenta Novamente ?"));
    EXPECT_TRUE(fresh.lblAguarde->text().isEmpty());
    expectNotLoggedIn();

    // five digits or a short name are never pinged; "Sim" goes on without pinging again
    for (const char *address : {"10.0.0.1", "srv01"})
    {
        dialogs.clear();
        pinged.clear();
        configuracao().servidorBanco = QString::fromLatin1(address);
        dialogs.answerYes();
        entra(QStringLiteral("quilpo"), testdb::adminPassword());
        EXPECT_TRUE(pinged.isEmpty()) << address;
        EXPECT_EQ(dialogs.shown()[0].text, QStringLiteral("Sem conexão c/Banco de Dados. Tenta Novamente ?"));
        // no main menu registered: the registry's own message
        EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Classe / Form não Registrado !")});
        EXPECT_EQ(sessao().idUsuario, idAdministrador());
    }
}

TEST_F(TelaLoginTest, ConnectionFailureIsReported)
{
    dm.Public_Db = QStringLiteral("nao_existe_velquor");
    dm.Parametriza();
    configuracao().servidorBanco = QStringLiteral("servidor.local");
    entra(QStringLiteral("quilpo"), testdb::adminPassword());
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Parâmetros de conexão com o Banco de Dados incorretos."),
                                               QStringLiteral("Não foi possível Conectar ao Banco de Dados")}));
    expectNotLoggedIn();
}

TEST_F(TelaLoginTest, ServerFunctionFailureDisconnects)
{
    exec(QStringLiteral("DROP FUNCTION sel_usuario_lojas_componentes_001"));
    exec(QStringLiteral("DELETE FROM erros"));
    entra(QStringLiteral("quilpo"), testdb::adminPassword());
    ASSERT_EQ(dialogs.shown().size(), 1);
    EXPECT_EQ(dialogs.shown()[0].kind, ui::MsgKind::Plain);
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta")});
    EXPECT_FALSE(dm.FDConnection1.connected());
    EXPECT_TRUE(login->lblAguarde->text().isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM erros")), QStringLiteral("0")); // never logged
    expectNotLoggedIn();
}

TEST_F(TelaLoginTest, UserWithoutStoresIsRefused)
{
    exec(QStringLiteral("DELETE FROM usu_lojas"));
    entra(QStringLiteral("quilpo"), testdb::adminPassword());
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Usuário não está vinculado a nenhuma Loja")});
    expectNotLoggedIn();
}

TEST_F(TelaLoginTest, OffersDueTodayAreAnnouncedAndShown)
{
    // the year turns between yesterday and today
    const relogio::Fixo fixo(QDate(2027, 1, 1));
    const QDate today = relogio::hoje();
    const QString ontem = TFuncGerais::Dat_Car(today.addDays(-1));
    const QString hoje = TFuncGerais::Dat_Car(today);
    const QString amanha = TFuncGerais::Dat_Car(today.addDays(1));
    const QString antes = TFuncGerais::Dat_Car(today.addDays(-10));
    exec(testsupport::produtos({1, 2, 3, 4, 5, 6, 7, 8, 9}));
    exec(QStringLiteral("INSERT INTO grupoofertas (id_oferta, desc_grup, tipo) VALUES (1, 'NORMAL', 1), (2, 'CLUBE', 6);"
                        "INSERT INTO itensoferta (id_grupooferta_fk, id_produto, data_ini, data_fim, ini_real, fim_real) VALUES "
                        // starting: due yesterday and today; not: tomorrow, already applied, type 6
                        "(1, 1, '%1', '%3', ' ', ' '), (1, 2, '%2', '%3', ' ', ' '), (1, 3, '%3', '%3', ' ', ' '),"
                        "(1, 4, '%1', '%3', '%1', ' '), (2, 5, '%1', '%3', ' ', ' '),"
                        // ending: ended yesterday; not: ends today, already reverted, type 6
                        "(1, 6, '%4', '%1', '%4', ' '), (1, 7, '%4', '%2', '%4', ' '), (1, 8, '%4', '%1', '%4', '%2'),"
                        "(2, 9, '%4', '%1', '%4', ' ')")
             .arg(ontem, hoje, amanha, antes));
    forms::registerClass(QStringLiteral("TfrmOfertas"), [](QWidget *owner, const janelas::Meios &) { return new OfertasFalsa(owner); });
    QStringList abertas;
    const auto ofertas = [&](QDialog *w)
    {
        EXPECT_EQ(w->parent(), login.get());
        const auto *o = dynamic_cast<OfertasFalsa *>(w);
        abertas << o->pTipoOferta + u' ' + QString::number(o->PublicItens) + u' ' +
                       w->findChild<QLabel *>(QStringLiteral("lblCabecalho"))->text();
        return 0;
    };
    dialogs.answerModal(ofertas);
    dialogs.answerModal(ofertas);
    forms::registerClass(QStringLiteral("TFormMenuPrincipal"), [](QWidget *owner, const janelas::Meios &) { return new MenuFalso(owner); });
    dialogs.answerModal([](QDialog *) { return 0; });

    entra(QStringLiteral("quilpo"), testdb::adminPassword());

    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Atenção: 2 Produtos entrando em Oferta"),
                                               QStringLiteral("Atenção: 1 Produtos Saindo de Oferta")}));
    EXPECT_EQ(abertas, (QStringList{QStringLiteral("E 2 Itens Entrando em Oferta Hoje"),
                                    QStringLiteral("S 1 Itens Saindo de Oferta Hoje")}));
    EXPECT_TRUE(login->findChildren<OfertasFalsa *>().isEmpty()); // freed after each show
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

TEST_F(TelaLoginTest, OfferCountFailureIsShownAndTheLoginGoesOn)
{
    exec(QStringLiteral("DROP TABLE itensoferta"));
    registraMenu();
    entra(QStringLiteral("quilpo"), testdb::adminPassword());
    const QStringList messages = dialogs.messages();
    ASSERT_EQ(messages.size(), 4);
    EXPECT_EQ(messages[0], QStringLiteral("Sem Conexão com Banco de Dados"));
    EXPECT_TRUE(messages[1].contains(QStringLiteral("itensoferta"))) << messages[1].toStdString();
    EXPECT_EQ(messages[2], messages[0]);
    EXPECT_EQ(dialogs.shown()[0].title, QStringLiteral("Conexão com Banco"));
    EXPECT_EQ(sessao().idUsuario, idAdministrador());
    EXPECT_FALSE(menuVisto.loginVisivel); // the menu was shown
}

TEST_F(TelaLoginTest, StartedUpdateEndsTheProgramWithoutTheMenu)
{
    QTemporaryDir pasta;
    const updatefix::Key key = updatefix::newKey();
    updatefix::writePublicKey(key.get(), login->Atualizacao().chavePublica);
    updatefix::writeFile(pasta.filePath(QStringLiteral("Versao_Velquor.Cnf")), "|VELQUOR|2025|01.001.260|\r\n");
    updatefix::writeSignedZip(key.get(), pasta.filePath(QStringLiteral("NovoExe.zip")), {{"NovoExe.Exe", "novo"}, {"Versao_Velquor.Cnf", "|VELQUOR|2025|01.001.260|"}});
    db::DbQuery q(&conn);
    q.setSql(QStringLiteral("UPDATE param_nfce SET pasta_versao = :p WHERE id_param = 1"));
    q.ParamByName(QStringLiteral("p")).setValue(pasta.path() + u'/');
    q.ExecSQL();
    forms::registerClass(QStringLiteral("TFormMenuPrincipal"), [](QWidget *owner, const janelas::Meios &) { return new MenuFalso(owner); });

    entra(QStringLiteral("quilpo"), testdb::adminPassword());

    EXPECT_EQ(dialogs.messages(),
              QStringList{QStringLiteral("Existe uma nova versão disponível.Ver 01.001.260 Vamos baixá-la. Pressione uma Tecla")});
    EXPECT_EQ(sessao().pastaVersao, pasta.path() + u'/');
    EXPECT_EQ(iniciados.size(), 1);
    EXPECT_EQ(encerrou, 1);
    EXPECT_TRUE(login->FormMenuPrincipal.isNull());
    EXPECT_TRUE(dialogs.allAnswersUsed()); // the menu was never shown
}

// The server function on its own.
class LoginFunctionTest : public testdb::DbTest
{
protected:
    struct Saida
    {
        QString lojas, usuario, componentes, config;
    };
    Saida chama(const QString &usuario, const QString &hash)
    {
        db::DbQuery q(&conn);
        q.setSql(QStringLiteral("SELECT * FROM sel_usuario_lojas_componentes_001(codusu => :u, senhausu => :s)"));
        q.ParamByName(QStringLiteral("u")).setValue(usuario);
        q.ParamByName(QStringLiteral("s")).setValue(hash);
        q.Open();
        return {q.FieldByName(QStringLiteral("retlojas")).AsString(),
                q.FieldByName(QStringLiteral("retusuariolojas")).AsString(),
                q.FieldByName(QStringLiteral("retcomponentes")).AsString(),
                q.FieldByName(QStringLiteral("retconfigsistema")).AsString()};
    }
    QString hash() const { return TFuncGerais::MD5_ENC(testdb::adminPassword()); }
};

TEST_F(LoginFunctionTest, AnswersTheStoresTheUserAndTheAppearance)
{
    exec(QStringLiteral("UPDATE lojas SET uf = 'SP', regime = '1', fantasia = 'LOJA | *UM' WHERE id_loja = 1;"
                        "INSERT INTO lojas (id_loja, razao_soc, fantasia, uf, regime) VALUES (2, 'DOIS LTDA', NULL, 'RJ', '3');"
                        "UPDATE usuarios SET nome_usuario = 'ADM | *CHEFE';"
                        "UPDATE configuracao_sistema SET caminho_img = '/srv/img/fundo.jpg', caminho_sistema = '/srv'"));
    const QString id = scalar(QStringLiteral("SELECT id_usuario FROM usuarios WHERE login_usuario = 'quilpo'"));
    const Saida s = chama(QStringLiteral("quilpo"), hash());
    EXPECT_EQ(s.lojas, QStringLiteral("1|LOJA    UM|SP|Regime: 1 * 2|DOIS LTDA|RJ|Regime: 3 * "));
    EXPECT_EQ(s.usuario, id + QStringLiteral(" | ADM    CHEFE | quilpo | 8416 | 8416 | 1 | LOJA    UM | *"));
    EXPECT_EQ(s.componentes, QString());
    EXPECT_EQ(s.config, QStringLiteral("/srv/img/fundo.jpg | 1 | /srv *"));
    // the stored hash is never answered
    EXPECT_FALSE(s.usuario.contains(hash()));
}

TEST_F(LoginFunctionTest, TakesTheSaltedFormStoredForTheUser)
{
    const QString salgada = senhausuario::gera(QStringLiteral("outra12"));
    exec(QStringLiteral("UPDATE usuarios SET senha = '") + salgada + QStringLiteral("'"));
    EXPECT_FALSE(chama(QStringLiteral("quilpo"), salgada).usuario.isEmpty());
    EXPECT_TRUE(chama(QStringLiteral("quilpo"), TFuncGerais::MD5_ENC(QStringLiteral("outra12"))).usuario.isEmpty());
    // another salt of the same password is another form
    EXPECT_TRUE(chama(QStringLiteral("quilpo"), senhausuario::gera(QStringLiteral("outra12"))).usuario.isEmpty());
}

TEST_F(LoginFunctionTest, AnythingButTheRightPairAnswersNothing)
{
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("quilpo"), TFuncGerais::MD5_ENC(QStringLiteral("errada"))},
        {QStringLiteral("quilpo"), hash().toUpper()},  // the client sends lower case
        {QStringLiteral("quilpo"), testdb::adminPassword()}, // the password itself is no hash
        {QStringLiteral("quilpo"), QString()},
        {QStringLiteral("Quilpo"), hash()},
        {QStringLiteral("quilpo' OR '1'='1"), hash()},
    };
    for (const auto &[usuario, senha] : cases)
    {
        const Saida s = chama(usuario, senha);
        EXPECT_TRUE(s.lojas.isEmpty() && s.usuario.isEmpty() && s.componentes.isEmpty() && s.config.isEmpty())
            << usuario.toStdString() << " " << senha.toStdString();
    }
}
} // namespace

