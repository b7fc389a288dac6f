// Cancellation: the refusals before anything is sent, the accepted event with its local effects in one
// transaction, and a failed deletion completed later from the reply copy without a second post.

#include "EventoTeste.h"
#include "invoicing/gestao/eventos/frm_NFeCancelamento.h"
#include "platform/report/Report.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace
{
class NFeCancelamento : public EventoTeste
{
protected:
    std::unique_ptr<TfrmNFeCancelamento> abre()
    {
        auto w = std::make_unique<TfrmNFeCancelamento>(raiz(), meios());
        w->DOVaNFe1.SSL().CaBundle = testsefaz::certificados().caPem;
        w->DOVaNFeDANFEFR1.MostraPreview = false;
        w->DOVaNFeDANFEFR1.FDOVaNFeFRClass().Report().printOptions.outputFileName = home() + QStringLiteral("/evento.pdf");
        testsupport::mostra(*w);
        w->cb_Loja->setCurrentIndex(0);
        w->edt_Nota->setText(QStringLiteral("000000123"));
        w->edt_Serie->setText(QStringLiteral("001"));
        w->mm_Texto->setPlainText(QStringLiteral("Nota emitida com valor errado"));
        return w;
    }
};

TEST_F(NFeCancelamento, RefusalsSendNothing)
{
    struct Caso
    {
        QString ajuste, texto;
    };
    const Caso casos[] = {
        {QStringLiteral("UPDATE nfe_lojas SET status = '102'"),
         QStringLiteral("Cancelamento NFe | Numeração Inutilizada, não podemos Excluir")},
        {QStringLiteral("UPDATE nfe_lojas SET status = '135'"), QStringLiteral("Cancelamento NFe | Nota Já Cancelada")},
        {QStringLiteral("UPDATE nfe_lojas SET mensagem = '[CAN]01/12/2026 10:00:00'"),
         QStringLiteral("Cancelamento NFe | Nota Já Cancelada")},
        {QStringLiteral("UPDATE nfe_lojas SET prot_aut = '12345'"),
         QStringLiteral("Cancelamento NFe | Não temos o Protocolo de Autorização")},
        {QStringLiteral("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, datpag, vlpago) VALUES "
                        "('R', '98765432000198', '000000123', '001', '1', '261210', 0.01)"),
         QStringLiteral("Exclusão Parcelas | ATENÇÃO: A parcela 1 foi Paga. Não Podemos excluir antes do Estorno")},
    };
    for (const Caso &c : casos)
    {
        exec(QStringLiteral("BEGIN"));
        exec(c.ajuste);
        exec(QStringLiteral("COMMIT"));
        dialogs.clear();
        auto w = abre();
        w->Btc1Click();
        EXPECT_EQ(textos(), QStringList({c.texto})) << c.ajuste.toStdString();
        exec(QStringLiteral("UPDATE nfe_lojas SET status = '100', prot_aut = '%1', mensagem = 'Autorizado o uso da NF-e'")
                 .arg(Protocolo));
        exec(QStringLiteral("DELETE FROM parcelas"));
    }
    EXPECT_TRUE(sefaz->pedidos().isEmpty());

    // A paid date with nothing paid does not block; a short justification stops before the note is read.
    dialogs.clear();
    auto w = abre();
    w->mm_Texto->setPlainText(QStringLiteral("14 caracteres."));
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Cancelamento NFe | Mínimo de 15 Caracteres p/Justificar Cancelamento")}));
}

TEST_F(NFeCancelamento, AcceptedEventDeletesMarksCopiesAndPrints)
{
    notaGuardada();
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110111"), 1, QStringLiteral("135"),
                                   QStringLiteral("Evento registrado e vinculado a NF-e")));
    dialogs.answerYes();
    auto w = abre();
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Confirmação | Confirma a Exclusão da Nota na SEFAZ ?"),
                                     QStringLiteral("Exclusão NFe | Nota Excluída com Sucesso"),
                                     QStringLiteral("Cancelamento NFe | Pressione ENTER p/Encerrar")}));
    EXPECT_EQ(sefaz->pedidos().size(), 1);
    EXPECT_EQ(contaGuardada(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT mensagem FROM nfe_lojas")).startsWith(QStringLiteral("[CAN]")));
    // what the month files list of it stays: its key, number, series and model, as an exit
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(concat_ws(' ', id_nf, loja, tpnf, nota, serie, modelo, "
                                    "chave_nfe), '; ') FROM nota_cancelada")),
              testsefaz::certificados().cnpj + QStringLiteral("000000123001 01 1 000000123 001 55 ") + chave);
    EXPECT_TRUE(QFileInfo::exists(pastaXml() + chave + QStringLiteral("-Cancelamento.Xml")));
    EXPECT_TRUE(QFileInfo::exists(home() + QStringLiteral("/evento.pdf")));
    EXPECT_EQ(w->Public_RetornoCarta, 1);
}

TEST_F(NFeCancelamento, RejectedEventWritesNothing)
{
    notaGuardada();
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110111"), 1, QStringLiteral("501"),
                                   QStringLiteral("Rejeicao: Prazo de cancelamento superior ao previsto")));
    dialogs.answerYes();
    auto w = abre();
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Confirmação | Confirma a Exclusão da Nota na SEFAZ ?"),
                                     QStringLiteral("Exclusão NFe | Não Foi Possível Cancelar a NFe, Status: 501"),
                                     QStringLiteral("Cancelamento NFe | Não foi Possível Cancelar a Nota")}));
    EXPECT_EQ(contaGuardada(), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota_cancelada")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT mensagem FROM nfe_lojas")), QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_TRUE(w->mm_Texto->toPlainText().contains(QStringLiteral("\n501 - ")));
}

// The web service fails outright: the user is told as for a refused event, and the failure is kept for support.
TEST_F(NFeCancelamento, AFailedPostIsToldAndLogged)
{
    notaGuardada();
    sefaz->roteirizar({.tipo = testsefaz::RespostaSefaz::Http500});
    dialogs.answerYes();
    auto w = abre();
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Confirmação | Confirma a Exclusão da Nota na SEFAZ ?"),
                                     QStringLiteral("Exclusão NFe | Não Foi Possível Cancelar a NFe, Status: "),
                                     QStringLiteral("Cancelamento NFe | Não foi Possível Cancelar a Nota")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota_cancelada")), QStringLiteral("0"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada, ', ') FROM erros")),
              QStringLiteral("Envio Cancelamento NFe, NFeCancelamento"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT erro FROM erros")).isEmpty());
    EXPECT_EQ(w->Public_RetornoCarta, 0);
}

// The note was not stored yet when the event was registered: the deletion fails, nothing is marked; once the note
// is there, a new attempt completes from the reply copy without posting again.
TEST_F(NFeCancelamento, FailedDeletionIsCompletedWithoutASecondPost)
{
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110111"), 1, QStringLiteral("135"),
                                   QStringLiteral("Evento registrado e vinculado a NF-e")));
    dialogs.answerYes();
    auto w = abre();
    w->Btc1Click();
    const QString cnpj = testsefaz::certificados().cnpj;
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Confirmação | Confirma a Exclusão da Nota na SEFAZ ?"),
                                     QStringLiteral("Erro Gravando Tabela  | CUIDADO: Exclusão NF Entrada mal sucedida"),
                                     QStringLiteral("Exclusão NFe | Nota não encontrada: ") + cnpj + QStringLiteral(" 000000123/001"),
                                     QStringLiteral("Exclusão NFe | A Nota está Cancelada somente na SEFAZ. Clique em Assina e "
                                                    "Cancela novamente para concluir a Exclusão, sem novo envio"),
                                     QStringLiteral("Cancelamento NFe | Não foi Possível Cancelar a Nota")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT mensagem FROM nfe_lojas")), QStringLiteral("Autorizado o uso da NF-e"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota_cancelada")), QStringLiteral("0"));

    notaGuardada();
    dialogs.clear();
    dialogs.answerYes();
    w = abre();
    w->Btc1Click();
    EXPECT_EQ(textos(), QStringList({QStringLiteral("Confirmação | Confirma a Exclusão da Nota na SEFAZ ?"),
                                     QStringLiteral("Exclusão NFe | Nota Excluída com Sucesso"),
                                     QStringLiteral("Cancelamento NFe | Pressione ENTER p/Encerrar")}));
    EXPECT_EQ(sefaz->pedidos().size(), 1);
    EXPECT_EQ(contaGuardada(), 0);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT mensagem FROM nfe_lojas")).startsWith(QStringLiteral("[CAN]")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota_cancelada")), QStringLiteral("1"));
}

// The note deleted but its mark refused: the mark's own text, logged, and nothing of the deletion kept.
TEST_F(NFeCancelamento, FailedMarkIsToldByItsOwnText)
{
    notaGuardada();
    const int antes = contaGuardada();
    exec(QStringLiteral("CREATE FUNCTION recusa_marca() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN RAISE EXCEPTION "
                        "'marca recusada'; END $$; CREATE TRIGGER recusa_marca BEFORE UPDATE ON nfe_lojas FOR EACH ROW "
                        "EXECUTE FUNCTION recusa_marca();"));
    exec(QStringLiteral("DELETE FROM erros"));
    sefaz->roteirizar(retEnvEvento(QStringLiteral("110111"), 1, QStringLiteral("135"),
                                   QStringLiteral("Evento registrado e vinculado a NF-e")));
    dialogs.answerYes();
    auto w = abre();
    w->Btc1Click();
    const QStringList t = textos();
    ASSERT_EQ(t.size(), 4) << t.join(u'\n').toStdString();
    EXPECT_TRUE(t.at(1).startsWith(QStringLiteral("Erro Gravando Tabela  | Erro de Gravação Lojas ")))
        << t.at(1).toStdString();
    EXPECT_TRUE(t.at(1).contains(QStringLiteral("marca recusada"))) << t.at(1).toStdString();
    EXPECT_EQ(t.at(2), QStringLiteral("Exclusão NFe | A Nota está Cancelada somente na SEFAZ. Clique em Assina e "
                                      "Cancela novamente para concluir a Exclusão, sem novo envio"));
    EXPECT_EQ(t.at(3), QStringLiteral("Cancelamento NFe | Não foi Possível Cancelar a Nota"));
    EXPECT_EQ(contaGuardada(), antes);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota_cancelada")), QStringLiteral("0"));
    EXPECT_TRUE(scalar(QStringLiteral("SELECT string_agg(chamada, '/') FROM erros"))
                    .contains(QStringLiteral("Erro Gravação UpDate NFeCancelamento")));
}
} // namespace
