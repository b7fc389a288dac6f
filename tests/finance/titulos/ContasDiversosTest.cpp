#include "Titulos.h"
#include "core/janelas/ColorButton.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "finance/titulos/frm_ContasDiversos.h"
#include "finance/titulos/frm_ParcelasAlt.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "support/Mostra.h"

#include <QComboBox>
#include <QLineEdit>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace
{

class ContasDiversos : public testsupport::Titulos
{
protected:
    static void enter(QLineEdit *e, void (TfrmContasDiversos::*handler)(QObject *, QChar &), TfrmContasDiversos &w)
    {
        QChar k(13);
        (w.*handler)(e, k);
    }

    std::unique_ptr<TfrmContasDiversos> abre()
    {
        auto w = std::make_unique<TfrmContasDiversos>(raiz(), meios());
        w->agora = agora;
        testsupport::mostra(*w);
        return w;
    }

    // The installments dialog answered with the given values, due on the 15th of the months after the note.
    void parcelas(const QStringList &valores, int condicao = 2)
    {
        dialogs.answerModal(
            [valores, condicao](QDialog *d)
            {
                auto *p = static_cast<TfrmParcelamento *>(d);
                for (int i = 0; i < valores.size(); ++i)
                    p->StringGrid->setRows(i + 1,
                                           {QString::number(i + 1).rightJustified(2, u'0'),
                                            QStringLiteral("15/%1/2027").arg(i + 1, 2, 10, QChar(u'0')), valores[i]});
                p->cbCondicao->setCurrentIndex(condicao);
                return 1;
            });
    }

    // A new note typed as the clerk does, its installments taken from the dialog.
    std::unique_ptr<TfrmContasDiversos> digita(const QString &total = QStringLiteral("300,00"),
                                               const QStringList &valores = {"100,00", "100,00", "100,00"})
    {
        auto w = abre();
        w->btnIncluirClick();
        w->edt_CnpjFab->setText(Cnpj);
        enter(w->edt_CnpjFab, &TfrmContasDiversos::edt_CnpjFabKeyPress, *w);
        w->edt_Nota->setText("4567");
        w->edt_Serie->setText("1");
        enter(w->edt_Serie, &TfrmContasDiversos::edt_SerieKeyPress, *w);
        w->edt_Emissao->setText("011226");
        enter(w->edt_Emissao, &TfrmContasDiversos::edt_EmissaoKeyPress, *w);
        w->edt_Recebimento->setText("031226");
        enter(w->edt_Recebimento, &TfrmContasDiversos::edt_EmissaoKeyPress, *w);
        w->edt_TotalNota->setText(total);
        w->edt_Obs->setText("CONTA DE LUZ");
        w->cmb_Pg->setCurrentIndex(1);
        parcelas(valores);
        QChar k(u'1');
        w->cmb_PgKeyPress(w->cmb_Pg, k);
        dialogs.clear();
        return w;
    }

    // The chosen note of the look-up, searched by the fixture's supplier.
    void escolheNota()
    {
        dialogs.answerModal(
            [](QDialog *d)
            {
                auto *c = static_cast<TfrmConsPagDiv *>(d);
                c->edt_CnpjFab->setText(Cnpj);
                QChar k(13);
                c->edt_CnpjFabKeyPress(c->edt_CnpjFab, k);
                c->btnAltVencClick();
                return 1;
            });
    }

    QString notas() { return scalar("SELECT count(*) FROM notacontas"); }
    QStringList botoes(const TfrmContasDiversos &w)
    {
        QStringList on;
        for (const TColorButton *b :
             {w.btnIncluir, w.btnConsultar, w.btnExcluir, w.btnDesfazer, w.btnGravar, w.btnAltVenc})
            if (b->isEnabled())
                on << b->text();
        return on;
    }
};

TEST_F(ContasDiversos, GravaNotaComTresParcelas)
{
    auto w = digita();
    EXPECT_EQ(w->edtDespesa->text(), "02.01.01");
    EXPECT_EQ(w->StringGrid->Rows(3), QStringList({"03", "15/03/2027", "100,00"}));
    dialogs.answerYes(); // "Podemos Gravar a Nota ?"
    w->btnGravarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Gravação bem Sucedida"}));
    EXPECT_EQ(dialogs.lastTitle(), "Gravação da Nota");
    EXPECT_TRUE(dialogs.allAnswersUsed());
    EXPECT_EQ(botoes(*w), QStringList({"Inclui Contas a Pagar Diversos", "Consulta Contas a Pagar Diversos"}));
    EXPECT_TRUE(w->edt_CnpjFab->text().isEmpty());

    EXPECT_EQ(scalar("SELECT concat_ws('|', id_nf, loja, cnpj, nota, serie, emissao, recebimento, dtdg, hora_dg, "
                     "id_usu, vltotal, observacao) FROM notacontas"),
              Cnpj + Numero + Serie + "|01|" + Cnpj + "|" + Numero + "|" + Serie +
                  "|261201|261203|261215|10:30:00|0|300.0000|CONTA DE LUZ");
    EXPECT_EQ(linhas("tipo, parcela, vencto, valor, bco, ag, cc, doc, datpag, vlpago, desp_rec, dat_alt, hora_alt, "
                     "usuario, id_loja, origem_receita, id_cartao, condicao"),
              QStringList({"P|001|270115|100.0000| | | | | |0.0000|02.01.01|261215|10:30:00|ADMINISTRADOR|1|P|0|2",
                           "P|002|270215|100.0000| | | | | |0.0000|02.01.01|261215|10:30:00|ADMINISTRADOR|1|P|0|2",
                           "P|003|270315|100.0000| | | | | |0.0000|02.01.01|261215|10:30:00|ADMINISTRADOR|1|P|0|2"}));
}

TEST_F(ContasDiversos, ChaveRepetidaMostraDataDaDigitacao)
{
    auto w = digita();
    dialogs.answerYes();
    w->btnGravarClick();
    dialogs.clear();

    w->btnIncluirClick();
    w->edt_CnpjFab->setText(Cnpj);
    w->edt_Nota->setText(Numero);
    w->edt_Serie->setText("1");
    enter(w->edt_Serie, &TfrmContasDiversos::edt_SerieKeyPress, *w);
    EXPECT_EQ(dialogs.messages(), QStringList({"Nota Fiscal já Cadastrada em 15/12/2026"}));
    EXPECT_EQ(dialogs.lastTitle(), "Acesso ao Banco Notas");
    EXPECT_TRUE(w->edt_Serie->text().isEmpty());
}

// The duplicate test that cannot read says so and stops the save: a failed read is no "not stored yet".
TEST_F(ContasDiversos, TesteDeDuplicataIlegivelRecusaAGravacao)
{
    auto w = digita();
    dialogs.clear();
    exec("DELETE FROM erros");
    semTabela("notacontas", [&] { w->btnGravarClick(); });
    EXPECT_EQ(dialogs.messages(), QStringList({"Erro de Leitura TestaNota Cheque a Internet/Firewall, por Favor"}));
    EXPECT_EQ(dialogs.shown().size(), 1u);
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "0");
    EXPECT_EQ(scalar("SELECT chamada FROM erros"), "frm_ContasDiversos TestaNota");
    EXPECT_TRUE(w->btnGravar->isEnabled());
}

TEST_F(ContasDiversos, EntradaRecusadaNaoGrava)
{
    exec("INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'LOJA 02', 'LOJA 02')");
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmContasDiversos &)> muda;
        QString texto, titulo;
    };
    const QList<Caso> casos = {
        {"sem categoria", [](TfrmContasDiversos &w) { w.edtDespesa->setText("02.01"); },
         "Especifique o Centro de Custo (Despesa)", "ERP Velquor"},
        {"número zero", [](TfrmContasDiversos &w) { w.edt_Nota->setText("000"); }, "Digite o Número da Nota",
         "ERP Velquor"},
        {"total zero", [](TfrmContasDiversos &w) { w.edt_TotalNota->setText("0,00"); }, "Digite o Valor Total da Nota",
         "Validação Nota"},
        {"sem emissão", [](TfrmContasDiversos &w) { w.edt_Emissao->clear(); },
         "Digite Corretamente Recebimento e Emissão", "Validação Nota"},
        {"recebimento inválido", [](TfrmContasDiversos &w) { w.edt_Recebimento->setText("31/02/2026"); },
         "Digite Corretamente Recebimento e Emissão", "Validação Nota"},
        {"fornecedor", [](TfrmContasDiversos &w) { w.edt_CnpjFab->setText("12345670000129"); },
         "Fornecedor não Cadastrado", "Acesso ao Banco Fornecedores"},
        {"sem parcelas", [](TfrmContasDiversos &w) { w.pMatriz_Parc.clear(); },
         "É necessário informar os Dados Financeiros da Nota", "Parcelamento Nota"},
        {"parcelas somam zero",
         [](TfrmContasDiversos &w)
         {
             for (auto &p : w.pMatriz_Parc)
                 p.valor = "0,00";
         },
         "É necessário informar os Dados Financeiros da Nota", "Parcelamento Nota"},
        {"milésima parcela", [](TfrmContasDiversos &w) { w.pMatriz_Parc[2].numero = "1000"; },
         "Número de Parcela Inválido: 1000 (de 1 a 999)", "Parcelamento Nota"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto w = digita();
        c.muda(*w);
        w->btnGravarClick();
        EXPECT_EQ(dialogs.messages(), QStringList({c.texto}));
        EXPECT_EQ(dialogs.lastTitle(), c.titulo);
        EXPECT_EQ(notas(), "0");
        EXPECT_TRUE(w->btnGravar->isEnabled());
        dialogs.clear();
    }
}

TEST_F(ContasDiversos, ParcelasAbaixoDoTotalSoDepoisDosDoisAvisos)
{
    auto w = digita("100,00", {"90,00"});
    dialogs.answerYes();
    w->btnGravarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Valor das Parcelas Inferior ao Total da Nota",
                                               "Será Considerado Desconto no Boleto", "Gravação bem Sucedida"}));
    EXPECT_EQ(dialogs.shown()[0].title, "Parcelamento Nota");
    EXPECT_EQ(dialogs.shown()[1].title, "Parcelamento Nota");
    EXPECT_EQ(linhas("parcela, valor::numeric(18,2)"), QStringList({"001|90.00"}));
    EXPECT_EQ(scalar("SELECT vltotal FROM notacontas"), "100.0000");
}

TEST_F(ContasDiversos, RecusaDoServidorMostradaSemSucesso)
{
    // installments of a received invoice with the same key already exist
    parcela("001", "270101", "50");
    auto w = digita();
    dialogs.answerYes();
    w->btnGravarClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Sem Sucesso na Gravação da Nota. Tente Novamente, por favor.", "Parcela repetida: 001"}));
    EXPECT_EQ(notas(), "0");
    EXPECT_EQ(linhas("parcela"), QStringList({"001"}));
    EXPECT_TRUE(w->btnGravar->isEnabled());
    EXPECT_EQ(w->edt_CnpjFab->text(), Cnpj);
}

TEST_F(ContasDiversos, AvisosDeData)
{
    struct Caso
    {
        const char *emissao, *recebimento;
        QStringList mensagens, titulos;
        QString textoEmissao, textoRecebimento;
    };
    const QList<Caso> casos = {
        {"131126",
         "",
         {"ATENÇÃO: Emissão Anterior a 30 Dias, CUIDADO"},
         {"Data de Emissão Anterior a 30 Dias"},
         "13/11/2026",
         ""},
        {"141126", "", {}, {}, "14/11/2026", ""},
        {"",
         "131126",
         {"ATENÇÃO: RECEBIMENTO Anterior a 30 Dias, CUIDADO"},
         {"Data de Recebimento Anterior a 30 Dias"},
         "",
         "13/11/2026"},
        {"121226",
         "10122026",
         {"ATENÇÃO: RECEBIMENTO Anterior a Emissão, CUIDADO"},
         {"Data de Recebimento Anterior a Emissão"},
         "12/12/2026",
         "10/12/2026"},
        {"1234", "", {"Data Inválida"}, {"Entrada de Dados"}, "", ""},
        {"311326", "", {"Data Inválida"}, {"Entrada de Dados"}, "", ""},
        {"15122026", "15/12/26", {}, {}, "15/12/2026", "15/12/2026"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.emissao) + " " + c.recebimento);
        auto w = abre();
        w->btnIncluirClick();
        w->edt_Emissao->setText(QString::fromLatin1(c.emissao));
        enter(w->edt_Emissao, &TfrmContasDiversos::edt_EmissaoKeyPress, *w);
        w->edt_Recebimento->setText(QString::fromLatin1(c.recebimento));
        enter(w->edt_Recebimento, &TfrmContasDiversos::edt_EmissaoKeyPress, *w);
        EXPECT_EQ(dialogs.messages(), c.mensagens);
        QStringList titulos;
        for (const auto &s : dialogs.shown())
            titulos << s.title;
        EXPECT_EQ(titulos, c.titulos);
        EXPECT_EQ(w->edt_Emissao->text(), c.textoEmissao);
        EXPECT_EQ(w->edt_Recebimento->text(), c.textoRecebimento);
        dialogs.clear();
    }
}

TEST_F(ContasDiversos, FornecedorECategoria)
{
    auto w = abre();
    w->btnIncluirClick();
    w->edt_CnpjFab->setText("99888777000100");
    enter(w->edt_CnpjFab, &TfrmContasDiversos::edt_CnpjFabKeyPress, *w);
    w->edt_CnpjFab->setText("4321");
    enter(w->edt_CnpjFab, &TfrmContasDiversos::edt_CnpjFabKeyPress, *w);
    EXPECT_EQ(w->edt_CnpjFab->text(), "00000000004321");
    w->edtDespesa->setText("020102");
    enter(w->edtDespesa, &TfrmContasDiversos::edtDespesaKeyPress, *w);
    EXPECT_EQ(w->edtDespesa->text(), "02.01.02");
    EXPECT_EQ(w->edtDescDesp->text(), "AGUA E ESGOTO");
    w->edtDespesa->setText("090909");
    enter(w->edtDespesa, &TfrmContasDiversos::edtDespesaKeyPress, *w);
    EXPECT_TRUE(w->edtDespesa->text().isEmpty());
    EXPECT_EQ(dialogs.messages(), QStringList({"Fornecedor não tem Centro de Custo Relacionado, acerte o Cadastro",
                                               "Fornecedor não Cadastrado", "Informe Corretamente o Fornecedor",
                                               "Despesa não Cadastrada"}));
    QStringList titulos;
    for (const auto &s : dialogs.shown())
        titulos << s.title;
    EXPECT_EQ(titulos, QStringList({"Centro Custo", "Acesso ao Banco Fornecedores", "Cnpj Fornecedor", "Despesas"}));
}

TEST_F(ContasDiversos, ConsultaEExclusao)
{
    auto w = digita();
    dialogs.answerYes();
    w->btnGravarClick();
    exec("INSERT INTO notacontas (id_nf, loja, cnpj, nota, serie, dtdg, vltotal, observacao) VALUES "
         "('" +
         Cnpj + "000000001001', '01', '" + Cnpj + "', '000000001', '001', '261101', 50, 'AGUA')");
    exec("UPDATE parcelas SET vlpago = 100, datpag = '261220' WHERE parcela = '002'");
    dialogs.clear();

    // the look-up lists the supplier's notes newest first and takes the first
    escolheNota();
    w->btnConsultarClick();
    EXPECT_EQ(botoes(*w), QStringList({"Exclui Contas a Pagar Diversos", "Desfazer", "Altera Parcelas / Vencimento"}));
    EXPECT_EQ(w->edt_Nota->text(), Numero);
    EXPECT_EQ(w->edt_Recebimento->text(), "15/12/26");
    EXPECT_EQ(w->edt_TotalNota->text(), "300,00");
    EXPECT_EQ(w->pLoja2, "01");
    EXPECT_EQ(w->edtDespesa->text(), "02.01.01");
    EXPECT_EQ(w->StringGrid->Rows(2), QStringList({"002", "15/02/27", "100,00"}));

    dialogs.answerYes(); // "Confirma Exclusão ?"
    w->btnExcluirClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Não podemos Excluir porque alguma parcela foi Paga",
                                               "Se necesário, estorne o pagamento antes"}));
    EXPECT_EQ(linhas("parcela").size(), 3);
    EXPECT_EQ(botoes(*w), QStringList({"Inclui Contas a Pagar Diversos", "Consulta Contas a Pagar Diversos"}));

    exec("UPDATE parcelas SET vlpago = 0, datpag = ' '");
    dialogs.clear();
    escolheNota();
    w->btnConsultarClick();
    dialogs.answerYes();
    w->btnExcluirClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"Excluído c/Sucesso"}));
    EXPECT_TRUE(linhas("parcela").isEmpty());
    EXPECT_EQ(notas(), "1");
}

TEST_F(ContasDiversos, ConsultaSemNotas)
{
    auto w = abre();
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConsPagDiv *>(d);
            c->btnAltVencClick();
            c->edt_CnpjFab->setText(Cnpj);
            c->btnAltVencClick();
            return 1;
        });
    w->btnConsultarClick();
    EXPECT_EQ(dialogs.messages(),
              QStringList({"Escolhar um Fornecedor p/Consulta", "Não Achei lançamentos p/ Esse Fornecedor"}));
    EXPECT_EQ(botoes(*w), QStringList({"Inclui Contas a Pagar Diversos", "Consulta Contas a Pagar Diversos"}));
}

TEST_F(ContasDiversos, AlteracaoRecebeANotaEscolhida)
{
    auto w = digita();
    dialogs.answerYes();
    w->btnGravarClick();
    dialogs.clear();
    escolheNota();
    w->btnConsultarClick();

    dialogs.answerNo(); // "Deseja Visualizar ou Alterar ?"
    w->btnAltVencClick();
    EXPECT_FALSE(w->btnAltVenc->isEnabled());

    w->btnAltVenc->setEnabled(true);
    dialogs.answerYes();
    QStringList recebido;
    dialogs.answerModal(
        [&recebido](QDialog *d)
        {
            auto *a = static_cast<TfrmParcelasAlt *>(d);
            recebido = {a->pLoja,
                        a->edt_CnpjFab->text(),
                        a->edt_Nota->text(),
                        a->edt_Serie->text(),
                        a->edt_TotalNota->text(),
                        a->edt_RazaoFab->text()};
            return 1;
        });
    w->btnAltVencClick();
    EXPECT_EQ(recebido, QStringList({"01", Cnpj, Numero, Serie, "300,00", "ENERGIA PAULISTA SA"}));
    EXPECT_EQ(botoes(*w), QStringList({"Inclui Contas a Pagar Diversos", "Consulta Contas a Pagar Diversos"}));
    EXPECT_EQ(w->StringGrid->Rows(1), QStringList({"001", "15/01/27", "100,00"}));

    w->edt_Nota->setText("000000000");
    w->btnAltVencClick();
    EXPECT_EQ(dialogs.lastMessage(), "Informe os Dados da Nota");
    EXPECT_FALSE(w->btnAltVenc->isEnabled());
}
// The look-up hands back the note the user moves to, not only the first one it lists (the newest).
TEST_F(ContasDiversos, ConsultaDevolveANotaParaAQualOUsuarioSeMove)
{
    auto w = digita();
    dialogs.answerYes();
    w->btnGravarClick();
    exec("INSERT INTO notacontas VALUES ('11222333000181000000999001', '01', '11222333000181', '000000999', '001', "
         "'261101', '261102', '261103', '09:00:00', 'ANA', 55, 'AGUA')");
    dialogs.clear();
    dialogs.answerModal(
        [](QDialog *d)
        {
            auto *c = static_cast<TfrmConsPagDiv *>(d);
            c->edt_CnpjFab->setText(Cnpj);
            c->btnAltVencClick();
            c->StringGrid->setRow(2);
            return 1;
        });
    w->btnConsultarClick();
    EXPECT_EQ((QStringList{w->edt_CnpjFab->text(), w->edt_Nota->text(), w->edt_Serie->text(), w->edt_TotalNota->text(),
                           w->edt_Obs->text()}),
              (QStringList{Cnpj, "000000999", "001", "55,00", "AGUA"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}
TEST_F(ContasDiversos, LojaEscolhidaSemDireitoDeLoja)
{
    // the window records a note for any store of the chain, the user's store links aside
    exec("INSERT INTO lojas (id_loja, fantasia, razao_soc) VALUES (2, 'LOJA 02', 'LOJA 02')");
    entra("ana", "ANA", "8416", {"01"});
    auto w = abre();
    EXPECT_EQ(w->cb_Loja->count(), 3);
    EXPECT_TRUE(w->pLoja.isEmpty());
    w->btnIncluirClick();
    QChar k(13);
    w->cb_Loja->setCurrentIndex(2);
    w->cb_LojaKeyPress(w->cb_Loja, k);
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(w->pLoja, "02");
    EXPECT_EQ(w->cb_Loja->currentText(), "02-LOJA 02");
}
TEST_F(ContasDiversos, DialogoRefeitoSubstituiParcelas)
{
    auto w = digita();
    ASSERT_EQ(w->pMatriz_Parc.size(), 3);
    parcelas({"300,00"}, -1);
    QChar k(u' ');
    w->cmb_PgKeyPress(w->cmb_Pg, k);
    EXPECT_EQ(w->pMatriz_Parc, QList<TfrmContasDiversos::EntradaParcela>({{"01", "270115", "300,00"}}));
    EXPECT_EQ(w->StringGrid->Rows(1), QStringList({"01", "15/01/2027", "300,00"}));
    EXPECT_EQ(w->StringGrid->Rows(2), QStringList({"", "", ""}));
    EXPECT_EQ(w->Public_Condicao, 1); // none chosen

    // after a consultation, a new note typed without the dialog has no installments
    dialogs.answerYes();
    w->btnGravarClick();
    escolheNota();
    w->btnConsultarClick();
    ASSERT_EQ(w->pMatriz_Parc.size(), 1);
    w->btnDesfazerClick();
    w->btnIncluirClick();
    w->edt_CnpjFab->setText(Cnpj);
    w->edt_Nota->setText("4568");
    w->edt_Serie->setText("001");
    w->edt_Emissao->setText("01/12/2026");
    w->edt_Recebimento->setText("03/12/2026");
    w->edt_TotalNota->setText("50,00");
    w->edtDespesa->setText("02.01.01");
    dialogs.clear();
    w->btnGravarClick();
    EXPECT_EQ(dialogs.messages(), QStringList({"É necessário informar os Dados Financeiros da Nota"}));
}

// A read of the installments that fails (the table gone) says the window's own messages with the database's text,
// and logs the place the window names only where it always did.
TEST_F(ContasDiversos, FalhaDoBancoDizSuaMensagem)
{
    struct Caso
    {
        std::function<void()> passo; // the user's action
        QStringList mensagens;       // "%1": the database's text
        QString local;               // error-log place; empty: nothing logged
    };
    std::unique_ptr<TfrmContasDiversos> nota;
    std::unique_ptr<TfrmParcelasAlt> parcelas;
    const Caso casos[] = {
        {[&]
         {
             dialogs.answerYes(); // "Confirma Exclusão ?"
             nota->btnExcluirClick();
         },
         {"Erro de Leitura Exclusão Cheque a Internet/Firewall, por Favor"},
         "frm_ContasDiversos Exclusão"},
        {[&]
         {
             parcelas = std::make_unique<TfrmParcelasAlt>(raiz(), meios());
             parcelas->edt_CnpjFab->setText(Cnpj);
             parcelas->edt_Nota->setText(Numero);
             parcelas->edt_Serie->setText(Serie);
             testsupport::mostra(*parcelas);
         },
         {"Falha Leitura Carrega Parcelas", "%1"},
         {}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.mensagens.first().toStdString());
        exec("DELETE FROM erros; DELETE FROM parcelas; DELETE FROM notacontas");
        nota = digita();
        if (c.local.endsWith(u"Exclusão"))
        {
            dialogs.answerYes();
            nota->btnGravarClick();
            escolheNota();
            nota->btnConsultarClick();
        }
        dialogs.clear();
        exec("ALTER TABLE parcelas RENAME TO parcelas_fora");
        QString erro;
        try
        {
            exec("SELECT 1 FROM parcelas");
        }
        catch (const db::DbError &e)
        {
            erro = e.message().trimmed();
        }
        c.passo();
        exec("ALTER TABLE parcelas_fora RENAME TO parcelas");
        QStringList esperadas;
        for (const QString &m : c.mensagens)
            esperadas << QString(m).replace(QStringLiteral("%1"), erro);
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_EQ(dialogs.messages(), esperadas);
        EXPECT_EQ(scalar("SELECT string_agg(chamada, ';') FROM erros"), c.local);
        EXPECT_TRUE(dialogs.allAnswersUsed());
    }
}
} // namespace
