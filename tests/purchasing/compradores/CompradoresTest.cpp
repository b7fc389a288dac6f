#include "core/FormRegistry.h"
#include "core/usuarios/SenhaUsuario.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/Registro.h"
#include "purchasing/compradores/frm_Compradores.h"
#include "support/EstadosCampos.h"
#include "support/Limitado.h"
#include "support/LogRecusado.h"
#include "support/Logado.h"
#include "support/Snapshots.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace
{
// Two product lines with products; buyer 1 places an order.
class Compradores : public testsupport::Logado
{
protected:
    void SetUp() override
    {
        Logado::SetUp();
        exec(QStringLiteral(R"SQL(
INSERT INTO produtos (id_produto, descricao) VALUES (10, 'AGUA'), (11, 'SUCO');
INSERT INTO grlinhas (id_grlinha, descricao) VALUES (5, 'BEBIDAS'), (6, 'LIMPEZA');
INSERT INTO grlinhaitens (id_grlinha_fk, id_produto_fk) VALUES (5, 10), (5, 11);
INSERT INTO compradores (nome, cod_usuario, senha, limite_compra, email)
    VALUES ('ANA', 'ana', md5('x'), 1500, 'ana@loja.com');
INSERT INTO pedidos (id_comprador, dat_imp) VALUES (1, ' ');
)SQL"));
        dialogs.clear();
    }

    // The window opened, the buyer of the grid row chosen.
    static void escolhe(TfrmCompradores &w, int row)
    {
        w.StringGrid->setCurrentIndex(w.StringGrid->model()->index(row - 1, 0));
        w.StringGridClick();
    }
    // The buyer's stored password is the users' salted form of `senha`.
    ::testing::AssertionResult senhaGuardada(const QString &senha, const QString &login = QStringLiteral("ana"))
    {
        const QString guardada =
            scalar(QStringLiteral("SELECT senha FROM compradores WHERE cod_usuario = '") + login + u'\'');
        if (guardada.startsWith(QStringLiteral("pbkdf2-sha256$")) && senhausuario::confere(senha, guardada))
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "stored: " << guardada.toStdString();
    }
    QString compradores()
    {
        return scalar(QStringLiteral("SELECT string_agg(id_comprador || '|' || nome || '|' || cod_usuario || '|' || "
                                     "limite_compra::numeric(12,2) || '|' || email, ' ' ORDER BY id_comprador) "
                                     "FROM compradores"));
    }
};

TEST_F(Compradores, IncludeSaveAndReopen)
{
    TfrmCompradores w(raiz(), meios());
    w.show();
    EXPECT_EQ(w.lbl17->text(), QStringLiteral("Total de registros cadastrados: 1"));
    EXPECT_EQ(w.StringGrid->Rows(1).join(u'|'), QStringLiteral("1|ANA|ana|1.500,00|ana@loja.com"));
    EXPECT_EQ(w.cbbGrupoProdutos->itemText(1), QStringLiteral("6 - LIMPEZA"));

    struct Caso
    {
        const char *nome, *codigo, *senha, *conf, *email, *mensagem;
    };
    const Caso recusas[] = {
        {"BIA", " ", "abc", "abc", "bia@loja.com", "Informe um nome e um apelido para o comprador."},
        {"BIA", "bia", "", "", "bia@loja.com", "Confirmação de senha não confere."},
        {"BIA", "bia", "abc", "abd", "bia@loja.com", "Confirmação de senha não confere."},
        // compared as typed: a blank at the edge is part of the password
        {"BIA", "bia", " abc", "abc", "bia@loja.com", "Confirmação de senha não confere."},
        {"BIA", "bia", "abc", "abc", "bia@l.com", "Informe um e-mail válido."},
        {"BIA", "ana", "abc", "abc", "bia@loja.com", "Código de usuário ou email já foram cadastrados."},
        {"BIA", "bia", "abc", "abc", "ana@loja.com", "Código de usuário ou email já foram cadastrados."},
    };
    w.btnNovoClick();
    for (const Caso &c : recusas)
    {
        dialogs.clear();
        w.edt_NomeComprador->setText(QString::fromUtf8(c.nome));
        w.edtCodUsuario->setText(QString::fromUtf8(c.codigo));
        w.edt_Senha->setText(QString::fromUtf8(c.senha));
        w.edtConfSenha->setText(QString::fromUtf8(c.conf));
        w.edt_email->setText(QString::fromUtf8(c.email));
        w.btnSalvarClick();
        EXPECT_EQ(dialogs.messages(), QStringList{QString::fromUtf8(c.mensagem)}) << c.codigo << c.senha;
        EXPECT_EQ(w.pBotao, QStringLiteral("INC"));
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM compradores")), QStringLiteral("1"));

    dialogs.clear();
    w.edtCodUsuario->setText(QStringLiteral("bia"));
    w.edt_Senha->setText(QStringLiteral(" abc"));
    w.edtConfSenha->setText(QStringLiteral(" abc"));
    w.edt_email->setText(QStringLiteral("Ana@loja.com"));
    w.edt_Limite->setText(QStringLiteral("1.234,50"));
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Registro gravado com sucesso.")});
    EXPECT_EQ(w.pBotao, QStringLiteral("NUL"));
    EXPECT_TRUE(senhaGuardada(QStringLiteral(" abc"), QStringLiteral("bia")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM log_alteracoes")), QStringLiteral("0"));
    w.close();

    TfrmCompradores de_novo(raiz(), meios());
    de_novo.show();
    EXPECT_EQ(de_novo.lbl17->text(), QStringLiteral("Total de registros cadastrados: 2"));
    escolhe(de_novo, 2);
    EXPECT_EQ(de_novo.edt_NomeComprador->text() + u'|' + de_novo.edtCodUsuario->text() + u'|' +
                  de_novo.edt_Limite->text() + u'|' + de_novo.edt_email->text(),
              QStringLiteral("BIA|bia|1.234,50|Ana@loja.com"));
}

TEST_F(Compradores, AlterationAndPasswordLogWithoutDigests)
{
    TfrmCompradores w(raiz(), meios());
    w.show();
    w.btnEditarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Selecione um comprador la lista abaixo.")});
    escolhe(w, 1);
    w.btnEditarClick();
    EXPECT_FALSE(w.edtCodUsuario->isEnabled());
    w.edt_NomeComprador->setText(QStringLiteral("ANA MARIA"));
    w.edt_Limite->setText(QStringLiteral("2.000,00"));
    dialogs.clear();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Registro alterado com sucesso.")});
    EXPECT_EQ(compradores(), QStringLiteral("1|ANA MARIA|ana|2000.00|ana@loja.com"));

    escolhe(w, 1);
    w.btnSenhaClick();
    EXPECT_EQ(w.pBotao, QStringLiteral("SEN"));
    EXPECT_TRUE(w.btnSalvar->isEnabled());
    EXPECT_FALSE(w.StringGrid->isEnabled());
    dialogs.clear();
    w.btnSalvarClick();
    w.edt_Senha->setText(QStringLiteral("nova1"));
    w.edtConfSenha->setText(QStringLiteral("nova2"));
    w.btnSalvarClick();
    w.edtConfSenha->setText(QStringLiteral("nova1"));
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Informe uma senha válida."),
                                               QStringLiteral("Confirmação de senha não confere."),
                                               QStringLiteral("Senha alterada com sucesso.")}));
    EXPECT_TRUE(senhaGuardada(QStringLiteral("nova1")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(tabela || '|' || campo || '|' || de_para || '|' || operacao "
                                    "|| '|' || codigo || '|' || complemento, E'\\n' ORDER BY id_log) FROM log_alteracoes")),
              QStringLiteral("Compradores|nome|De: ANA p/ ANA MARIA|A|1| Cód.Id_campo: 1  Nome do comprador: ANA MARIA\n"
                             "Compradores|limite_compra|De: 1500.0000 p/ 2000.0000|A|1| Cód.Id_campo: 1  Nome do "
                             "comprador: ANA MARIA\n"
                             "Compradores|senha|De: ******** p/ (senha alterada)|A|1| Cód.Id_campo: 1  Nome do "
                             "comprador: ANA MARIA"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM log_alteracoes l, compradores c WHERE strpos(l.de_para, "
                                    "c.senha) > 0 OR strpos(l.de_para, md5('x')) > 0")),
              QStringLiteral("0"));
}

// A change-log row the database refuses takes the alteration or the new password back, and says so.
using CompradoresLog = testsupport::ComLogRecusado<Compradores>;

TEST_F(CompradoresLog, AChangeLogRefusedKeepsTheBuyerAndThePassword)
{
    recusaLog();
    TfrmCompradores w(raiz(), meios());
    w.show();
    const QString antes = compradores();
    confere({{"alteração",
              [&]
              {
                  escolhe(w, 1);
                  w.btnEditarClick();
                  w.edt_NomeComprador->setText(QStringLiteral("ANA MARIA"));
                  w.btnSalvarClick();
              },
              testsupport::NaoAlterado},
             {"senha",
              [&]
              {
                  w.btnDesfazClick();
                  escolhe(w, 1);
                  w.btnSenhaClick();
                  w.edt_Senha->setText(QStringLiteral("nova1"));
                  w.edtConfSenha->setText(QStringLiteral("nova1"));
                  w.btnSalvarClick();
              },
              testsupport::NaoAlterado}},
            QStringLiteral("Cadastro compradores"), [&] { EXPECT_EQ(compradores(), antes); });
    EXPECT_EQ(scalar(QStringLiteral("SELECT senha FROM compradores WHERE cod_usuario = 'ana'")),
              scalar(QStringLiteral("SELECT md5('x')")));
}

TEST_F(Compradores, PasswordWindowChangesOnlyThePassword)
{
    TfrmCompradores w(raiz(), meios(), purchasing::SenhaCompradores);
    w.show();
    EXPECT_FALSE(w.btnNovo->isEnabled());
    EXPECT_EQ(w.StringGrid->Rows(1).join(u'|'), QStringLiteral("1|ANA|ana|1.500,00|ana@loja.com"));
    w.btnSenhaClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Selecione um comprador la lista abaixo.")});
    escolhe(w, 1);
    w.btnSenhaClick();
    w.edt_Senha->setText(QStringLiteral("abc "));
    w.edtConfSenha->setText(QStringLiteral("abc "));
    dialogs.clear();
    w.btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Senha alterada com sucesso.")});
    EXPECT_TRUE(senhaGuardada(QStringLiteral("abc ")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT de_para || '|' || complemento FROM log_alteracoes")),
              QStringLiteral("De: ******** p/ (senha alterada)| Cód.Comprador: 1  Nome: ANA"));
    EXPECT_FALSE(w.btnNovo->isEnabled());
    EXPECT_EQ(w.edt_IdComprador->text(), QString());
}

TEST_F(Compradores, LinksTreeAndDeletion)
{
    TfrmCompradores w(raiz(), meios());
    w.show();
    w.btnVinculaClick();
    w.cbbGrupoProdutos->setCurrentIndex(0);
    w.btnVinculaClick();
    escolhe(w, 1);
    w.cbbGrupoProdutos->setCurrentIndex(0);
    w.btnVinculaClick();
    escolhe(w, 1);
    w.cbbGrupoProdutos->setCurrentIndex(0);
    w.btnVinculaClick();
    EXPECT_EQ(dialogs.messages(), (QStringList{QStringLiteral("Selecione uma linha de produtos ao lado."),
                                               QStringLiteral("Selecione um comprador na lista abaixo."),
                                               QStringLiteral("Vínculo gravado com sucesso."),
                                               QStringLiteral("Este vínculo já existe para este comprador.")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM linha_compradores")), QStringLiteral("1"));
    escolhe(w, 1);
    ASSERT_EQ(w.tvGruposEspeciais->topLevelItemCount(), 1);
    const QTreeWidgetItem *no = w.tvGruposEspeciais->topLevelItem(0);
    EXPECT_EQ(no->text(0) + u'|' + no->child(0)->text(0) + u'|' + no->child(1)->text(0),
              QStringLiteral("5 - BEBIDAS|10 - AGUA|11 - SUCO"));

    // a buyer named by an order is kept, with the function's reason
    dialogs.clear();
    escolhe(w, 1);
    dialogs.answerYes();
    dialogs.answerYes();
    w.btnDeletarClick();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Comprador com pedidos não pode ser excluído."));
    EXPECT_EQ(compradores(), QStringLiteral("1|ANA|ana|1500.00|ana@loja.com"));

    exec(QStringLiteral("DELETE FROM pedidos"));
    escolhe(w, 1);
    dialogs.answerYes();
    dialogs.answerNo();
    w.btnDeletarClick();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Registro não deletado"));
    escolhe(w, 1);
    dialogs.answerYes();
    dialogs.answerYes();
    w.btnDeletarClick();
    EXPECT_EQ(dialogs.messages().last(), QStringLiteral("Registro de comprador excluido com sucesso."));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM compradores")) +
                  scalar(QStringLiteral("SELECT count(*) FROM linha_compradores")),
              QStringLiteral("00"));
    EXPECT_EQ(w.lbl17->text(), QStringLiteral("Total de registros cadastrados: 0"));
    EXPECT_TRUE(dialogs.allAnswersUsed());
}
// As the main menu opens the buyers for a limited user: the fields locked at rest, New opening all but the id,
// Alter keeping the user code and the password locked, an alteration written; a second opening starts at rest.
class CompradoresPeloMenu : public testsupport::ComLimitado<Compradores>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        purchasing::registraJanelas();
    }
    static QString ativos(const TfrmCompradores &w)
    {
        return testsupport::ativos({w.edt_IdComprador, w.edt_NomeComprador, w.edtCodUsuario, w.edt_Senha,
                                    w.edtConfSenha, w.edt_Limite, w.edt_email});
    }
};

TEST_F(CompradoresPeloMenu, FieldsFollowTheStateAndAnAlterationIsWritten)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmCompradores"), QStringLiteral("frmCompradores")});
    auto *w = abrePeloMenu<TfrmCompradores>(QStringLiteral("TfrmCompradores"));
    ASSERT_NE(w, nullptr);
    testsupport::fotografa(w, QStringLiteral("TfrmCompradores"));
    const QString repouso = QStringLiteral("-------");
    EXPECT_EQ(ativos(*w), repouso);
    EXPECT_EQ(w->edt_Limite->text(), QStringLiteral("0,00"));

    escolhe(*w, 1);
    EXPECT_EQ(w->edt_Limite->text(), QStringLiteral("1.500,00"));
    w->btnNovoClick();
    EXPECT_EQ(ativos(*w), QStringLiteral("-EEEEEE"));
    EXPECT_EQ(w->edt_NomeComprador->text() + w->edt_IdComprador->text() + w->edt_Limite->text(),
              QStringLiteral("0,00"));
    w->btnDesfazClick();
    EXPECT_EQ(ativos(*w), repouso);

    escolhe(*w, 1);
    w->btnEditarClick();
    EXPECT_EQ(ativos(*w), QStringLiteral("-E---EE"));
    w->edt_NomeComprador->setText(QStringLiteral("ANA LUIZA"));
    dialogs.clear();
    w->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Registro alterado com sucesso.")});
    EXPECT_EQ(compradores(), QStringLiteral("1|ANA LUIZA|ana|1500.00|ana@loja.com"));
    EXPECT_EQ(ativos(*w), repouso);
    w->close();
    QApplication::processEvents();

    auto *outra = abrePeloMenu<TfrmCompradores>(QStringLiteral("TfrmCompradores"));
    ASSERT_NE(outra, nullptr);
    EXPECT_EQ(ativos(*outra), repouso);
    EXPECT_EQ(outra->edt_NomeComprador->text(), QString());
    EXPECT_EQ(outra->StringGrid->Rows(1).join(u'|'), QStringLiteral("1|ANA LUIZA|ana|1.500,00|ana@loja.com"));
}

// Both windows from the menu, each under its own name and once: a second opening raises it; the password window
// changes a password.
TEST_F(CompradoresPeloMenu, EachWindowOpensOnceUnderItsOwnName)
{
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmCompradores"), QStringLiteral("frmCompradores"),
                                           QStringLiteral("TfrmAltSenhaCompradores"),
                                           QStringLiteral("frmAltSenhaCompradores")});
    const struct
    {
        const char *nome, *titulo;
    } casos[] = {{"TfrmCompradores", " Manutenção Cadastro de Compradores"},
                 {"TfrmAltSenhaCompradores", "Alteração de Senha de Compradores"}};
    for (const auto &c : casos)
    {
        SCOPED_TRACE(c.nome);
        QWidget *w = abrePeloMenu(QLatin1String(c.nome));
        ASSERT_NE(w, nullptr);
        w->resize(1366, 768);
        testsupport::fotografa(w, QLatin1String(c.nome));
        EXPECT_EQ(w->windowTitle() + u'|' + forms::nomeDe(w), QString::fromUtf8(c.titulo) + u'|' + QLatin1String(c.nome));
        EXPECT_EQ(abrePeloMenu(QLatin1String(c.nome)), w);
        EXPECT_EQ(forms::findOpenWindow(QLatin1String(c.nome)), w);
    }
    EXPECT_NE(forms::findOpenWindow(QStringLiteral("TfrmCompradores")),
              forms::findOpenWindow(QStringLiteral("TfrmAltSenhaCompradores")));

    auto *senha = abrePeloMenu<TfrmCompradores>(QStringLiteral("TfrmAltSenhaCompradores"));
    ASSERT_NE(senha, nullptr);
    escolhe(*senha, 1);
    senha->btnSenhaClick();
    senha->edt_Senha->setText(QStringLiteral("nova1"));
    senha->edtConfSenha->setText(QStringLiteral("nova1"));
    dialogs.clear();
    senha->btnSalvarClick();
    EXPECT_EQ(dialogs.messages(), QStringList{QStringLiteral("Senha alterada com sucesso.")});
    EXPECT_TRUE(senhaGuardada(QStringLiteral("nova1")));
}
} // namespace
