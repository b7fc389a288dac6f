// The accountant window: first save inserts row 1, later ones update it; what the SPED runs would refuse is
// refused at saving; the Enter checks and the municipality look-up.

#include "Janelas.h"
#include "registries/enderecos/frm_ConsMun.h"
#include "sped/geracao/Registro.h"
#include "sped/geracao/cadastros/frm_DadosContador.h"
#include "support/FalhasBanco.h"
#include "support/Limitado.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>

#include <functional>

namespace
{
// Drives TfrmDadosContador from an empty contador table through the first insert, later updates,
// refusals at saving and the municipality look-up. preenche gives the window a complete,
// acceptable set of data, which tests save as it is or spoil in one field. linha() then reads the
// stored row back as one text, while textos() gives the messages shown. Modal look-ups are
// answered by a handler that must be registered before the click that opens them.
class DadosContador : public JanelasSped
{
protected:
    QString linha()
    {
        // concat_ws leaves out NULL values but keeps empty texts, so the double bar after the
        // street number in the expected row shows an empty complemento stored as text. With no row
        // the result compares equal to QString().
        return scalar(QStringLiteral("SELECT concat_ws('|', cnpj_cpf, tipo_id, nome, crc, endereco, numero, complemento, "
                                     "bairro, cidade, estado, cep, cod_uf, cod_mun, fones, email, id) FROM contador"));
    }
    static void preenche(TfrmDadosContador &w)
    {
        // The type is chosen and its mask applied before the number is typed: the digits then take
        // the punctuation that the stored value shows, 529.982.247-25. The state is not filled
        // here, because the window already starts with RJ.
        w.cmbCnpjCpf->setCurrentIndex(1);
        w.mascaracnpjcpf();
        w.edtCnpjCpf->setText(QStringLiteral("52998224725"));
        w.edtRazaoSocial->setText(QStringLiteral("Ana Contábil"));
        w.edtCRC->setText(QStringLiteral("RJ-123456"));
        w.edtEndereco->setText(QStringLiteral("Rua A"));
        w.edtNumero->setText(QStringLiteral("10"));
        w.edtBairro->setText(QStringLiteral("Centro"));
        w.edtCidade->setText(QStringLiteral("Rio de Janeiro"));
        w.edtCep->setText(QStringLiteral("20000000"));
        // State and municipality codes are separate fields: 33 and 04557 together make the
        // seven-digit 3304557, and the leading zero must survive as text.
        w.edtCodigoUF->setText(QStringLiteral("33"));
        w.edtCodMun->setText(QStringLiteral("04557"));
        w.edtTelefones->setText(QStringLiteral("(21) 2222-3333"));
        w.edtEmail->setText(QStringLiteral("ana@contab.com.br"));
    }
};

TEST_F(DadosContador, FirstUseInsertsRowOneAndLaterUsesUpdateIt)
{
    {
        TfrmDadosContador w(raiz(), meios());
        testsupport::mostra(w);
        // bExiste decides between inserting and updating at the save; it is false here because no
        // row was found.
        EXPECT_FALSE(w.bExiste);
        EXPECT_EQ(w.edtEstado->text(), QStringLiteral("RJ"));
        EXPECT_TRUE(dialogs.shown().isEmpty());
        preenche(w);
        w.btnSalvarClick();
        EXPECT_EQ(textos(), QStringList{QStringLiteral("Contador | Gravado com Sucesso")});
    }
    EXPECT_EQ(linha(), QStringLiteral("529.982.247-25|1|Ana Contábil|RJ-123456|Rua A|10||Centro|Rio de Janeiro|RJ|"
                                      "20000000|33|04557|(21) 2222-3333|ana@contab.com.br|1"));
    dialogs.clear();
    // A second window has to find the stored row by itself, which is what turns the next save into
    // an update.
    TfrmDadosContador w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_TRUE(w.bExiste);
    EXPECT_EQ(w.Public_id, 1);
    EXPECT_EQ(w.cmbCnpjCpf->currentIndex(), 1);
    EXPECT_EQ(w.edtCodMun->text(), QStringLiteral("04557"));
    w.edtNumero->setText(QStringLiteral("12"));
    w.btnSalvarClick();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Contador | Atualizado com Sucesso")});
    // The count and the number are joined as text: 1 row with numero 12 reads 112. An insert in
    // place of the update would leave the old row as well and could not give a single group of
    // that kind.
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) || numero FROM contador GROUP BY numero")), QStringLiteral("112"));
}

TEST_F(DadosContador, SavingRefusesWhatTheRunsWouldRefuse)
{
    struct Caso
    {
        const char *nome;
        // Spoils one field after preenche has filled the window, so the remaining data is
        // acceptable and the message can be traced to that change.
        std::function<void(TfrmDadosContador &)> muda;
        QString esperado;
    };
    // Empty and too short are told apart: a cleared postal code asks for it, while 2000000, one
    // digit short of eight, is called invalid. The first case also removes the input mask, so the
    // CPF is left under the CNPJ type without a mask shaping it.
    const Caso casos[] = {
        {"CPF under CNPJ", [](TfrmDadosContador &w) { w.cmbCnpjCpf->setCurrentIndex(0); w.edtCnpjCpf->setInputMask({}); },
         QStringLiteral("Validação Cnpj | CNPJ Inválido")},
        {"e-mail", [](TfrmDadosContador &w) { w.edtEmail->clear(); }, QStringLiteral("Validação | Email Inválido")},
        {"neighbourhood", [](TfrmDadosContador &w) { w.edtBairro->clear(); },
         QStringLiteral("Validação | Bairro, informe, por favor.")},
        {"postal code", [](TfrmDadosContador &w) { w.edtCep->clear(); }, QStringLiteral("Validação | CEP, informe, por favor.")},
        {"short name", [](TfrmDadosContador &w) { w.edtRazaoSocial->setText(QStringLiteral("Ana")); },
         QStringLiteral("Validação | Nome Contador Inválido")},
        {"short postal code", [](TfrmDadosContador &w) { w.edtCep->setText(QStringLiteral("2000000")); },
         QStringLiteral("Validação | Código de CEP Contador Inválido")},
        {"no municipality", [](TfrmDadosContador &w) { w.edtCodMun->clear(); },
         QStringLiteral("Validação | Código do Estado Município do Contador Inválido")},
    };
    for (const Caso &c : casos)
    {
        dialogs.clear();
        TfrmDadosContador w(raiz(), meios());
        testsupport::mostra(w);
        preenche(w);
        c.muda(w);
        w.btnSalvarClick();
        // Exactly one message is expected, so saving stops at the first refusal instead of listing
        // several.
        EXPECT_EQ(textos(), QStringList{c.esperado}) << c.nome;
        // Besides proving the refusal, an empty table keeps the next case on the first-use path.
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM contador")), QStringLiteral("0")) << c.nome;
    }
}

TEST_F(DadosContador, EnterChecksEmailAndState)
{
    // The window is not shown here: the key handlers are called directly and work on the field
    // texts alone.
    TfrmDadosContador w(raiz(), meios());
    const std::pair<const char *, bool> emails[] = {
        {"ana@contab.com", true}, {"contab.com.br", true}, {"a@b@contab.com", false}, {"a@b.com", false},
        {"ana@contab", false}};
    for (const auto &[email, aceito] : emails)
    {
        dialogs.clear();
        w.edtEmail->setText(QString::fromLatin1(email));
        w.edtEmailKeyPress();
        // A refused address is cleared from its field, so an empty field after the call stands for
        // a refusal and a kept text for acceptance.
        EXPECT_EQ(w.edtEmail->text().isEmpty(), !aceito) << email;
        EXPECT_EQ(textos(), aceito ? QStringList{} : QStringList{QStringLiteral("email | Informe corretamente o Email")})
            << email;
    }
    dialogs.clear();
    // The check on Enter is case-sensitive: sp is refused, and SP brings up the state's name. The
    // look-up button, by contrast, accepts lower case.
    w.edtEstado->setText(QStringLiteral("sp"));
    w.edtEstadoKeyPress();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Valida UF | Sigla de UF Incorreta")});
    w.edtEstado->setText(QStringLiteral("SP"));
    w.edtEstadoKeyPress();
    EXPECT_EQ(w.edtNomeEstado->text(), QStringLiteral("São Paulo"));
}

TEST_F(DadosContador, LookUpFillsCodeAndCity)
{
    TfrmDadosContador w(raiz(), meios());
    // Without a state the click must end in a message; no modal answer is registered yet at this
    // point.
    w.edtEstado->clear();
    w.btnMunicipiosClick();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Pesquisa IBGE | Informe a Sigla do Estado")});
    // With a single row in the table the search cannot pick another municipality. The INSERT names
    // no columns, so its values depend on the column order of municipios.
    exec(QStringLiteral("DELETE FROM municipios; INSERT INTO municipios VALUES ('3550308', 'Sao Paulo', 'SP')"));
    w.edtEstado->setText(QStringLiteral("sp"));
    // Registered before the click, because the look-up is modal and the click does not return
    // until it has been answered.
    dialogs.answerModal(
        [](QDialog *d)
        {
            // The cast is unchecked and holds because the look-up opened by this button is a
            // TfrmConsMun.
            auto *m = static_cast<TfrmConsMun *>(d);
            EXPECT_EQ(m->edtUF->text(), QStringLiteral("SP"));
            testsupport::mostra(*m);
            m->edtMunicipio->setText(QStringLiteral("sao"));
            return 0;
        });
    w.btnMunicipiosClick();
    // 3550308 is split after two digits into 35 and 50308, and the city takes the table's spelling
    // instead of the typed sao.
    EXPECT_EQ(w.edtCodigoUF->text() + u'|' + w.edtCodMun->text() + u'|' + w.edtCidade->text(),
              QStringLiteral("35|50308|Sao Paulo"));
}

// Opened from the menu by a limited user, the look-up opens on the state typed and hands the municipality back.
class DadosContadorPeloMenu : public testsupport::ComLimitado<DadosContador>
{
protected:
    void SetUp() override
    {
        // The limited-user set-up runs before the windows are registered for opening by name.
        ComLimitado::SetUp();
        sped::geracao::registraJanelas();
    }
};

TEST_F(DadosContadorPeloMenu, TheLookUpTakesTheStateAndHandsTheMunicipalityBack)
{
    exec(QStringLiteral("DELETE FROM municipios; INSERT INTO municipios VALUES ('3304557', 'Rio de Janeiro', 'RJ')"));
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmDadosContador"), QStringLiteral("frmDadosContador")});
    auto *w = abrePeloMenu<TfrmDadosContador>(QStringLiteral("TfrmDadosContador"));
    ASSERT_NE(w, nullptr);
    w->edtEstado->setText(QStringLiteral("rj"));
    // Filled inside the handler and checked after the click, so it would still be empty if the
    // look-up had not opened.
    QString uf;
    dialogs.answerModal(
        [&uf](QDialog *d)
        {
            auto *m = static_cast<TfrmConsMun *>(d);
            uf = m->edtUF->text();
            testsupport::mostra(*m);
            m->edtMunicipio->setText(QStringLiteral("rio"));
            return 0;
        });
    w->btnMunicipiosClick();
    EXPECT_EQ(uf, QStringLiteral("RJ"));
    EXPECT_EQ(w->edtCodigoUF->text() + u'|' + w->edtCodMun->text() + u'|' + w->edtCidade->text(),
              QStringLiteral("33|04557|Rio de Janeiro"));
}

// With the server out of reach the window tells the module's notice when it reads and when it saves, and writes
// nothing; back, the save goes through.
TEST_F(DadosContador, TheServerOutOfReach)
{
    TfrmDadosContador w(raiz(), meios());
    // A copy taken while the connection is good; the same object is broken on the next line and
    // needs these values to be restored.
    const db::ConnectionParams certo = dm.FDConnection1.params();
    testsupport::semServidor(dm.FDConnection1);
    // Reading happens on showing, after the window was built with the server in reach, so the
    // first notice comes from this call.
    testsupport::mostra(w);
    const QStringList parametros{QStringLiteral("Velquor | Parâmetros de conexão com o Banco de Dados incorretos.")};
    EXPECT_EQ(textos(), parametros);
    // False here follows from the failed read and says nothing about the table, which happens to
    // be empty, so the later insert is the right outcome.
    EXPECT_FALSE(w.bExiste);
    preenche(w);
    dialogs.clear();
    w.btnSalvarClick();
    EXPECT_EQ(textos(), parametros);

    // The connection is restored before the table is queried, so the empty result shows that the
    // failed save wrote nothing.
    dm.FDConnection1.setParams(certo);
    EXPECT_EQ(linha(), QString());
    dialogs.clear();
    // The same window saves without being filled again, which shows that the failed attempt kept
    // what was typed.
    w.btnSalvarClick();
    EXPECT_EQ(textos(), QStringList{QStringLiteral("Contador | Gravado com Sucesso")});
    EXPECT_FALSE(linha().isEmpty());
}
} // namespace
