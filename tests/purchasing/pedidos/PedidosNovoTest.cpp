/*
 * Drives the new-order window through its stages, buyer and password first, then the terms, then
 * lines, storing and printing, and checks the messages shown, the controls enabled and the rows in
 * the database. The helpers of PedidosNovo follow that order: prossegue() passes the buyer stage,
 * termos() fills valid terms, itens() does both and confirms them, and adicionaLinha() then works
 * in the entry window. Questions and modal windows are answered through the shared dialogs object,
 * whose answers are queued ahead of the click that needs them. Two further fixtures run parts of
 * the path under a user of limited rights.
 */
#include "Pedidos.h"

#include "core/usuarios/SenhaUsuario.h"
#include "support/Limitado.h"
#include "catalog/visao/frm_ListasProduto.h"
#include "purchasing/Registro.h"

#include "platform/sys/Relogio.h"
#include "purchasing/pedidos/frm_AltPedidos.h"
#include "purchasing/pedidos/frm_PedidosNovo.h"
#include "support/Mostra.h"

#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QPalette>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace
{
// Typed as the buyer's password. SenhaComprador asserts that the stored hash starts as the MD5 of
// this text, so the two have to change together.
const QString Senha = QStringLiteral("segredo");

class PedidosNovo : public PedidosFixture
{
protected:
    // A user of both stores, so the order may be for all of them.
    Usuario usuarioLogado() const override
    {
        Usuario u{QStringLiteral("quilpo"), QStringLiteral("ADMINISTRADOR")};
        u.lojas = {QStringLiteral("01"), QStringLiteral("02")};
        return u;
    }
    // Ten days after the test clock's today, so the limit date is in the future whatever day the
    // clock holds. With the clock at 2 January 2027 it gives 120127, which the alteration window
    // later shows as 12/01/2027.
    static QString futuro() { return relogio::hoje().addDays(10).toString(QStringLiteral("ddMMyy")); }

    // Index 0 of the store list is the order for all stores and index 2 is store 02. The outcome
    // is not checked here, because some tests expect a refusal.
    void prossegue(TfrmPedidosNovo &w, int loja = 0)
    {
        w.cb_Loja->setCurrentIndex(loja);
        w.cb_Comprador->setCurrentIndex(0);
        w.edt_Senha->setText(Senha);
        w.btnProssegueClick();
    }
    // A full set of terms that passes the checks, which tests then spoil or replace field by
    // field. The installment count goes in before edt_ParcelasEnter() and the terms after it, and
    // as many terms are filled as there are installments: 2, at 30 and 60 days.
    void termos(TfrmPedidosNovo &w)
    {
        w.edt_Cnpj->setText(QStringLiteral("11.222.333/0001-81"));
        w.edt_Parcelas->setText(QStringLiteral("2"));
        w.edt_ParcelasEnter();
        w.edt_Pr[0]->setText(QStringLiteral("30"));
        w.edt_Pr[1]->setText(QStringLiteral("60"));
        w.edt_Limite->setText(futuro());
        w.edt_PrazoEntrega->setText(QStringLiteral("8"));
        w.edt_ComprasDias->setText(QStringLiteral("20"));
        w.edt_DiasGiro->setText(QStringLiteral("30"));
    }
    void itens(TfrmPedidosNovo &w)
    {
        prossegue(w);
        termos(w);
        dialogs.answerYes();
        w.Btc_IniciaPedidoClick();
        // A failed ASSERT returns from this helper alone; the calling test would run on with the
        // line button still disabled.
        ASSERT_TRUE(w.Btc_Linha->isEnabled());
        // Drops what the first stages showed, so that a later message list holds the caller's own
        // steps and nothing earlier.
        dialogs.clear();
    }
    // The line added through the entry window; `digita` fills it as the buyer would.
    void adicionaLinha(TPedidoBase &w, const std::function<void(TfrmDigitaPedido &)> &digita)
    {
        w.cb_GrupoProdutos->setCurrentIndex(0);
        // Queued before the click, because the entry window runs modally inside Btc_LinhaClick().
        // The cast in the answer is unchecked, so the next modal window has to be a
        // TfrmDigitaPedido. The returned 1 is the value of QDialog::Accepted.
        dialogs.answerModal([digita](QDialog *d) {
            digita(*static_cast<TfrmDigitaPedido *>(d));
            return 1;
        });
        w.Btc_LinhaClick();
    }
    // Column 9 takes the cost and column 10 the boxes, both as text with a decimal comma.
    // RecalculaLinha() then works out the rest of the row: 2 boxes of 12 at 2,50 give 24,000 units
    // in column 11 and 60,00 in column 12.
    static void caixas(TfrmDigitaPedido &d, int r, const char *custo, const char *cx)
    {
        d.StringGrid->setCells(9, r, QString::fromLatin1(custo));
        d.StringGrid->setCells(10, r, QString::fromLatin1(cx));
        d.RecalculaLinha(r);
    }
    // The two lines of the product line: 2 boxes of rice in store 1 at 2,50, 5 beans at 4.
    void duasLinhas(TfrmPedidosNovo &w)
    {
        // Row 2 is the same rice for store 2. It is left without boxes and so puts no line in the
        // order.
        adicionaLinha(w, [](TfrmDigitaPedido &d) {
            caixas(d, 1, "2,50", "2");
            caixas(d, 3, "4", "5");
        });
    }
    int pedidos() { return scalar(QStringLiteral("SELECT count(*) FROM pedidos")).toInt(); }
};

TEST_F(PedidosNovo, TermsAreCheckedInOrderAndNothingIsWritten)
{
    struct Caso
    {
        const char *nome;
        std::function<void(TfrmPedidosNovo &)> muda;
        // Compared with titulos(), whose entries are the message followed by its window title in
        // brackets. A yes/no question does not appear in the list, even when it was asked and
        // answered.
        QStringList mensagens;
        bool pergunta; // reaches the confirmation
    };
    // Each case spoils one part of the valid terms. Most stop at a refusal; 150 days of statistics
    // and the supplier from outside the state only warn, so those two go on to the confirmation.
    const QList<Caso> casos = {
        {"parcelas", [](TfrmPedidosNovo &w) { w.edt_Parcelas->clear(); },
         {"Informe o Número de Parcelas p/Prazo de Pagamento (Prazo de Pagamento)"}, false},
        {"sem data", [](TfrmPedidosNovo &w) { w.edt_Limite->setText(QStringLiteral("12")); },
         {"Informe a Data Limite p/Recebimento do Pedido (Data Limite Recebimento)"}, false},
        {"hoje", [](TfrmPedidosNovo &w) { w.edt_Limite->setText(QStringLiteral("020127")); },
         {"Informe Corretamente a Data Limite p/Recebimento do Pedido (Data Limite Recebimento)"}, false},
        {"prazo", [](TfrmPedidosNovo &w) { w.edt_PrazoEntrega->setText(QStringLiteral("0")); },
         {"Informe o Prazo de Entrega em Dias. Será utilizado no Cálculo da Reposição de Estoque (Prazo de Entrega em "
          "Dias)"}, false},
        {"giro", [](TfrmPedidosNovo &w) { w.edt_ComprasDias->clear(); },
         {"Informe o Prazo em Dias de quanto tempo deverá girar a Compra Efetuada (Duração das Compras em Dias)"}, false},
        {"estatistica 0", [](TfrmPedidosNovo &w) { w.edt_DiasGiro->setText(QStringLiteral("0")); },
         {"Informe qtos.Dias para Cálculo de Giro. Será utilizado no Cálculo de Venda Média Diária (Análise para Venda "
          "Média Diária)"}, false},
        {"estatistica 150", [](TfrmPedidosNovo &w) { w.edt_DiasGiro->setText(QStringLiteral("150")); },
         {"ATENÇÃO: Você pediu mais de 100 dias para Cáculo da Venda Média Diária (Análise para Venda Média Diária)"},
         true},
        {"prazo 2", [](TfrmPedidosNovo &w) { w.edt_Pr[1]->clear(); },
         {"Informe Corretamente os Vencimentos em Dias (Vencimento em Dias)"}, false},
        {"9 parcelas, sete prazos", [](TfrmPedidosNovo &w) {
             w.edt_Parcelas->setText(QStringLiteral("9"));
             w.edt_ParcelasEnter();
             // Fills six of the seven term fields, with 30 to 180 days. With 9 installments all
             // seven are required, so the empty last one is refused.
             for (int i = 0; i < 6; ++i)
                 w.edt_Pr[i]->setText(QString::number(30 * (i + 1)));
         },
         {"Informe Corretamente os Vencimentos em Dias (Vencimento em Dias)"}, false},
        {"fornecedor", [](TfrmPedidosNovo &w) { w.edt_Cnpj->setText(QStringLiteral("999")); },
         {"Acerte o Cadastro de Fornecedores (Acesso ao Banco Fornecedores)",
          "Informe Corretamente o Fornecedor para Continuar (Cnpj Fornecedor)"}, false},
        {"simples de fora", [](TfrmPedidosNovo &w) { w.edt_Cnpj->setText(QStringLiteral("123.456.789-09")); },
         {"Empresa no Simples, cuidado. Crédito Muito Reduzido ou Sem Crédito (Crédito Reduzido ou Sem Crédito)",
          "Cuidado: Empresa fora do Estado. Crédito Reduzido (Crédito Reduzido)"}, true},
    };
    for (const Caso &c : casos)
    {
        // A new window for each case, so that a field spoiled by one case cannot cause the
        // messages of the next.
        TfrmPedidosNovo w(raiz(), meios());
        testsupport::mostra(w);
        prossegue(w);
        termos(w);
        c.muda(w);
        dialogs.clear();
        if (c.pergunta)
            dialogs.answerNo();
        w.Btc_IniciaPedidoClick();
        EXPECT_EQ(titulos(), c.mensagens) << c.nome;
        // Catches a case marked as reaching the confirmation that stopped earlier: its queued No
        // would still be waiting.
        EXPECT_TRUE(dialogs.allAnswersUsed()) << c.nome;
        // Start still enabled and lines still disabled mean the window has stayed at the terms,
        // whether they were refused or the buyer answered No.
        EXPECT_TRUE(w.Btc_IniciaPedido->isEnabled()) << c.nome;
        EXPECT_FALSE(w.Btc_Linha->isEnabled()) << c.nome;
    }
    // seven terms filled pass with 9 installments, and 9 is what is sent
    TfrmPedidosNovo w(raiz(), meios());
    testsupport::mostra(w);
    prossegue(w);
    termos(w);
    w.edt_Parcelas->setText(QStringLiteral("9"));
    w.edt_ParcelasEnter();
    for (int i = 0; i < 7; ++i)
        w.edt_Pr[i]->setText(QString::number(10 * (i + 1)));
    dialogs.clear();
    dialogs.answerYes();
    w.Btc_IniciaPedidoClick();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_TRUE(w.Btc_Linha->isEnabled());
    // The terms are locked once the order is started, even the last field, which was in use here.
    EXPECT_FALSE(w.edt_Pr[6]->isEnabled());
    EXPECT_EQ(w.cb_GrupoProdutos->itemText(0), QStringLiteral("1 | MERCEARIA"));
    // Starting an order writes nothing; the row in pedidos comes only when the order is stored.
    EXPECT_EQ(pedidos(), 0);
}

TEST_F(PedidosNovo, BuyerStageNeedsThePasswordAndTheStoreRight)
{
    TfrmPedidosNovo w(raiz(), meios());
    testsupport::mostra(w);
    EXPECT_EQ(w.cb_Loja->itemText(0) + u';' + w.cb_Loja->itemText(2), QStringLiteral("00-Pedido p/Todas as Lojas ;02-LOJA DOIS | SP x"));
    // No buyer is chosen yet, so this click gives the first message of the list below; the wrong
    // password gives the second.
    w.btnProssegueClick();
    w.cb_Comprador->setCurrentIndex(0);
    w.edt_Senha->setText(QStringLiteral("errada"));
    w.btnProssegueClick();
    EXPECT_EQ(titulos(), (QStringList{"Selecione o Comprador, por gentileza (Seleção do Comprador)",
                                      "Senha Inválida! Tente Novamente (Seleção do Comprador)"}));
    // The buyer's purchase limit is on display although the password was refused.
    EXPECT_EQ(w.edt_LimiteCompra->text(), QStringLiteral("50,00"));
    EXPECT_TRUE(w.cb_Loja->isEnabled());
    EXPECT_FALSE(w.edt_Cnpj->isEnabled());

    // a user of store 01 only: another store is refused, an order for every store goes on
    entra(QStringLiteral("ana"), QStringLiteral("ANA"), QStringLiteral("8416"), {QStringLiteral("01")});
    dialogs.clear();
    // The window was opened under the previous user and is not rebuilt, so the store right has to
    // be judged at the click, for the user logged in by then.
    prossegue(w, 2);
    EXPECT_EQ(titulos(), QStringList{"Usuário sem Permissão para Acessar a Loja 02 (Seleção de Loja)"});
    EXPECT_TRUE(w.cb_Loja->isEnabled());
    prossegue(w, 0);
    // Passing the stage locks the store and opens the supplier field. The refusals above left both
    // as they were.
    EXPECT_FALSE(w.cb_Loja->isEnabled());
    EXPECT_TRUE(w.edt_Cnpj->isEnabled());
}

// A buyer whose password an older version kept as an unsalted MD5, the window used by a limited user: a wrong
// password is refused and changes nothing; the right one lets him in once and is kept in the users'
// salted form, which the next opening checks. A password changed by another workstation meanwhile stays.
class SenhaComprador : public testsupport::ComLimitado<PedidosFixture>
{
protected:
    // Reads the password of buyer 1, who has to be the first entry of the buyer list, since
    // entraComo() picks index 0.
    QString guardada() { return scalar(QStringLiteral("SELECT senha FROM compradores WHERE id_comprador = 1")); }
    void entraComo(TfrmPedidosNovo &w, const QString &senha)
    {
        w.cb_Loja->setCurrentIndex(0);
        w.cb_Comprador->setCurrentIndex(0);
        w.edt_Senha->setText(senha);
        // Cleared right before the click, so the messages belong to this attempt alone.
        dialogs.clear();
        w.btnProssegueClick();
    }
};

TEST_F(SenhaComprador, AnOldHashIsAcceptedOnceAndReplacedByTheSaltedForm)
{
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, {QStringLiteral("TfrmPedidosNovo")});
    // The test proves nothing unless the stored password starts as plain MD5, so this is checked
    // before any window opens.
    ASSERT_EQ(guardada(), scalar(QStringLiteral("SELECT md5('") + Senha + QStringLiteral("')")));
    // The first opening starts from the MD5 and must replace it. The second starts from the salted
    // form, must accept the same password and must leave the text as it is.
    for (int abertura = 0; abertura < 2; ++abertura)
    {
        TfrmPedidosNovo proprio(raiz(), meios());
        TfrmPedidosNovo *w = &proprio;
        testsupport::mostra(proprio);
        const QString antes = guardada();
        entraComo(*w, QStringLiteral("errada"));
        EXPECT_EQ(dialogs.messages(), QStringList{"Senha Inválida! Tente Novamente"});
        EXPECT_FALSE(w->edt_Cnpj->isEnabled());
        // A refused password must not trigger the change of form, neither from the MD5 nor from
        // the salted text.
        EXPECT_EQ(guardada(), antes);
        entraComo(*w, Senha);
        EXPECT_EQ(dialogs.messages(), QStringList());
        EXPECT_TRUE(w->edt_Cnpj->isEnabled());
        const QString depois = guardada();
        EXPECT_TRUE(depois.startsWith(QStringLiteral("pbkdf2-sha256$"))) << depois.toStdString();
        EXPECT_TRUE(senhausuario::confere(Senha, depois));
        if (abertura == 1)
        {
            EXPECT_EQ(depois, antes); // the salted form is not rewritten at every use
        }
    }

    // read as MD5 by the window, changed by another workstation before the buyer goes on
    exec(QStringLiteral("UPDATE compradores SET senha = md5('") + Senha + QStringLiteral("')"));
    TfrmPedidosNovo w(raiz(), meios());
    testsupport::mostra(w);
    // Runs between opening the window and entering the password. The buyer still gets in with the
    // password read at opening, but the salted replacement must not overwrite the hash stored
    // since, or the other workstation's change would be lost.
    exec(QStringLiteral("UPDATE compradores SET senha = md5('outra')"));
    entraComo(w, Senha);
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(guardada(), scalar(QStringLiteral("SELECT md5('outra')")));
}

TEST_F(PedidosNovo, ALineAddedTwiceRewritesTheSameRowsAndTheOrderOpensForAlteration)
{
    TfrmPedidosNovo w(raiz(), meios());
    testsupport::mostra(w);
    prossegue(w);
    termos(w);
    w.cb_CifFob->setCurrentIndex(1);
    w.edtFreteSeguro->setText(QStringLiteral("12,50"));
    w.edt_Observacao->setText(QStringLiteral("URGENTE"));
    dialogs.answerYes();
    w.Btc_IniciaPedidoClick();
    dialogs.clear();

    QStringList entrada;
    QString notas;
    QColor corLocal, corRegime;
    // Copies texts and colours out while the entry window is open, since the checks run after it
    // has closed. The labels are joined with bars so that one comparison covers them all.
    auto leNotas = [&](TfrmDigitaPedido &d) {
        notas = QStringList{d.lbl_Local->text(), d.lbl_Prazo->text(), d.lbl_Giro->text(), d.lbl_Media->text(),
                            d.lbl_Sugestao->text(), d.lbl_Regime->text()}
                    .join(u'|');
        corLocal = d.lbl_Local->palette().color(QPalette::WindowText);
        corRegime = d.lbl_Regime->palette().color(QPalette::WindowText);
    };
    adicionaLinha(w, [&](TfrmDigitaPedido &d) {
        leNotas(d);
        // Row 0 is the header. The rows are read before caixas() changes them, so they show what
        // the window itself filled in.
        for (int r = 1; r < d.StringGrid->RowCount(); ++r)
            entrada << linha(d.StringGrid, r, {0, 1, 2, 5, 6, 9, 10, 11, 13, 14, 15, 16});
        caixas(d, 1, "2,50", "2");
        caixas(d, 3, "4", "5");
    });
    // 30 sold in 30 days: 1 a day; 30 in stock cover 28 days of need; the beans without a box size count one
    EXPECT_EQ(entrada, (QStringList{"1-MATRIZ |123|ARROZ 5KG UN c/ 12|12|2,5||0,00|0,00|30,00|1,00|30|12",
                                    "2-LOJA DOIS |123|ARROZ 5KG UN c/ 12|12|0||||||0|12",
                                    "1-MATRIZ |456|FEIJAO 1KG PC c/ 1|0|3||||||3|0"}));
    // The rice gives 2 boxes x 12 x 2,50 = 60,00. The beans have box size 0, which counts as 1, so
    // 5 x 1 x 4 = 20,00.
    EXPECT_EQ(w.edt_TotalNota->text(), QStringLiteral("80,00"));
    EXPECT_EQ(notas, QStringLiteral("OK, Empresa dentro do Estado|Prazo de Entrega estimado em 8 Dias|Tempo Estimado "
                                    "para o Giro da Mercdoria em 20 Dias|Cálculo da Venda Média nos Últimos 30 Dias|"
                                    "Sugestão de Compras baseada em: Pelo Giro e considerando o Estoque Atual|Empresa "
                                    "no Regime de 2=Simples menos sublimite receita bruta"));
    EXPECT_EQ(corLocal, QColor(0x40, 0x80, 0x80));
    EXPECT_EQ(corRegime, QColor(0x40, 0x80, 0x80));

    // the chain's first store now in another state
    for (QString &l : sessao().lojasRede)
        l.replace(QStringLiteral(" | SP x"), QStringLiteral(" | RJ x"));
    entrada.clear();
    adicionaLinha(w, [&](TfrmDigitaPedido &d) {
        leNotas(d);
        entrada << linha(d.StringGrid, 1, {9, 10, 11, 12});
        caixas(d, 1, "2,50", "3");
    });
    // The second opening brings back what was entered the first time: 2 boxes, 24,000 units,
    // 60,00.
    EXPECT_EQ(entrada, QStringList{"2,50|2|24,000|60,00"});
    // The state is taken from the chain's store list at each opening of the entry window, so the
    // warning appears without restarting the order. The section call picks the first label, up to
    // the first bar.
    EXPECT_EQ(notas.section(u'|', 0, 0), QStringLiteral("CUIDADO: Empresa fora do Estado, crédito reduzido"));
    EXPECT_EQ(corLocal, QColor(165, 0, 0));
    // Now 3 boxes x 12 = 36,000 units, at 2,50 = 90,00. Column 15 is the description with the
    // store joined straight on, which is why "c/ 12" runs into "1-MATRIZ".
    EXPECT_EQ(linha(w.Grid_Item, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 15}),
              QStringLiteral("66,00|1-MATRIZ |123|ARROZ 5KG UN c/ 12|12|3|36,000|2,50|90,00|ARROZ 5KG UN c/ 121-MATRIZ "));
    EXPECT_EQ(linha(w.Grid_Item, 2, {1, 2, 5, 6}), QStringLiteral("1-MATRIZ |456|5|5,000"));
    // An empty third row shows that the second pass rewrote the rice row instead of appending
    // another.
    EXPECT_EQ(w.Grid_Item->Cells(2, 3), QString());
    // 90,00 for the rice plus the unchanged 20,00 for the beans.
    EXPECT_EQ(w.edt_TotalNota->text(), QStringLiteral("110,00"));

    dialogs.answerYes(); // gravar
    dialogs.answerYes(); // pré pedido
    dialogs.answerNo();  // imprimir
    dialogs.clear();
    w.Btc_GravaPedidoClick();
    EXPECT_EQ(titulos(), (QStringList{"Pedido será Gravado como Pré Pedido, permitindo alterações. (Gravação de Pedidos)",
                                      "Pedido Gravado com Sucesso (Gravação de Pedidos)"}));
    const QString numero = w.Public_Pedido;
    // The blank dat_imp marks a pre-order, which can still be altered; a closed order carries a
    // date there. Store 00 stands for all stores, and the typed 12,50 is stored as 12.50.
    EXPECT_EQ(scalar(QStringLiteral("SELECT loja || '|' || dat_imp || '|' || tot_pedido::numeric(9,2) || '|' || crt "
                                    "|| '|' || cif_fob || '|' || frete_seguro::numeric(9,2) || '|' || qt_parc FROM pedidos")),
              QStringLiteral("00| |110.00|2|1|12.50|2"));
    EXPECT_EQ(linhasGuardadas(numero), QStringLiteral("1:123:3.00:36.00:2.50 1:456:5.00:5.00:4.00"));

    // Reads the stored order back through another window, so the values below come from the
    // database and not from the window that entered them.
    TfrmAltPedidos a(raiz(), meios());
    a.definePedido({.pedido = numero});
    testsupport::mostra(a);
    QStringList campos = {a.lbl_Pedido->text(), a.edt_Comprador->text(), a.edt_Lj->text(), a.edt_Cnpj->text(),
                          a.edt_Razao->text(), a.edt_Endereco->text(), a.edt_Crt->text(),
                          a.cb_TipoEntrega->currentText(), a.cb_TipoVencimento->currentText(), a.edt_Parcelas->text()};
    for (QLineEdit *p : a.edt_Pr)
        campos << p->text();
    campos << a.edt_Limite->text() << a.edt_PrazoEntrega->text() << a.edt_ComprasDias->text()
           << a.cb_TipoSugestao->currentText() << a.edt_DiasGiro->text() << a.edt_Observacao->text()
           << a.cb_CifFob->currentText() << a.edtFreteSeguro->text() << a.edt_TotalNota->text();
    // The supplier's number comes back as bare digits though it was typed with punctuation. The
    // five term fields that were not used come back empty.
    EXPECT_EQ(campos, (QStringList{"Pedido Nº " + numero, "JOAO", "00", "11222333000181", "FORNECEDOR SA",
                                   "RUA A, 10 SALA 2", "2=Simples menos sublimite receita bruta", "Entrega nas Lojas",
                                   "Vencimento a partir do Faturamento", "2", "30", "60", "", "", "", "", "",
                                   "12/01/2027", "8", "20",
                                   "Pelo Giro e considerando o Estoque Atual", "30", "URGENTE", "1 - FOB", "12,50",
                                   "110,00"}));
    EXPECT_EQ(linha(a.Grid_Item, 1, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 13, 14, 16}),
              QStringLiteral("66|1-MATRIZ |123|ARROZ 5KG|12|3|36|2,5|90|30|360|66|1|A"));
    // The header and the two stored lines.
    EXPECT_EQ(a.Grid_Item->RowCount(), 3);
}

TEST_F(PedidosNovo, AnOrderNotStoredKeepsTheWindow)
{
    TfrmPedidosNovo w(raiz(), meios());
    w.show();
    itens(w);
    // no line: the server stores nothing and answers 0
    dialogs.answerYes();
    // Not a pre-order, so the window goes on to ask whether the order is to be closed, which the
    // next answer confirms.
    dialogs.answerNo();
    dialogs.answerYes(); // closed order
    w.Btc_GravaPedidoClick();
    EXPECT_EQ(titulos(), QStringList{"Pedido Não Gravado. Confira os Itens e Tente Novamente, por favor (Gravação de "
                                     "Pedidos)"});
    // The window stays open and still accepts lines, so the buyer can complete the order and try
    // again.
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Btc_Linha->isEnabled());
    EXPECT_EQ(pedidos(), 0);
}

// A line the database cannot write (a lock another workstation holds) is the call's failure, not an order of
// unreadable items: its texts, logged, nothing stored and the window kept.
TEST_F(PedidosNovo, ALineTheDatabaseCannotWriteSaysTheCallsFailure)
{
    // Raising lock_not_available from a trigger gives the error of a held lock without needing a
    // second connection.
    exec(QStringLiteral("CREATE FUNCTION recusa() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                        "RAISE EXCEPTION 'recusado' USING ERRCODE = 'lock_not_available'; END $$;"
                        "CREATE TRIGGER recusa BEFORE INSERT ON pedidos_itens FOR EACH ROW EXECUTE FUNCTION recusa()"));
    TfrmPedidosNovo w(raiz(), meios());
    w.show();
    itens(w);
    duasLinhas(w);
    // Empties the log, so the string_agg below sees only what this save writes. It would join
    // several entries with a semicolon, so the match also shows there is exactly one.
    exec(QStringLiteral("DELETE FROM erros"));
    dialogs.clear();
    dialogs.answerYes();
    dialogs.answerNo();
    dialogs.answerYes(); // closed order
    w.Btc_GravaPedidoClick();
    EXPECT_EQ(titulos(), (QStringList{"Problema de Conexão c/Banco (ERP Velquor)",
                                      "Conflito com outra estação ao mesmo tempo. Nada foi gravado; tente novamente. "
                                      "(Inclusão Pedidos)"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(chamada, ';') FROM erros")),
              QStringLiteral("Erro Select frm_PedidosGrade, PedidosGrade"));
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.Btc_Linha->isEnabled());
    // The failure came on a line, yet no header is left in pedidos either.
    EXPECT_EQ(pedidos(), 0);
}

TEST_F(PedidosNovo, AfterAFailedPrintTheButtonOnlyPrints)
{
    TfrmPedidosNovo w(raiz(), meios());
    w.show();
    itens(w);
    duasLinhas(w);
    // Only the report connection gets the unusable port. The window's own connection still works,
    // so the order is stored and then the print fails.
    db::ConnectionParams fora = database->params();
    fora.port = QStringLiteral("1");
    relatorios.FDConnection1.setParams(fora);
    dialogs.answerYes(); // gravar
    dialogs.answerNo();  // not a pre-order
    dialogs.answerYes(); // closed
    dialogs.answerYes(); // imprimir
    w.Btc_GravaPedidoClick();
    EXPECT_EQ(titulos(), (QStringList{"Pedido Gravado com Sucesso (Gravação de Pedidos)",
                                      "Sem Conexão c/Banco de Dados. Tente Novamente, por favor. (Impressão da Nota)"}));
    EXPECT_TRUE(w.isVisible());
    // The order was closed on storing, with today's date as yymmdd, although nothing was printed.
    EXPECT_EQ(scalar(QStringLiteral("SELECT dat_imp FROM pedidos")), QStringLiteral("270102"));

    // by store, then by description: both templates print the stored order
    relatorios.FDConnection1.setParams(database->params());
    for (bool porLoja : {true, false})
    {
        dialogs.clear();
        QStringList impresso;
        const QString pdf = pasta.path() + (porLoja ? QStringLiteral("/lojas.pdf") : QStringLiteral("/pedido.pdf"));
        // Only two answers are queued, print and by store. The same button no longer asks whether
        // to store the order.
        dialogs.answerYes(); // imprimir
        porLoja ? dialogs.answerYes() : dialogs.answerNo();
        preview(pdf, &impresso);
        w.Btc_GravaPedidoClick();
        EXPECT_EQ(titulos(), QStringList());
        // Both layouts must print the same two stored lines, as store:product.
        EXPECT_EQ(impresso, (QStringList{"1:123", "1:456"}));
        EXPECT_GT(QFile(pdf).size(), 1000);
        EXPECT_EQ(relatorios.frxReport11.variable(QStringLiteral("Fornec")).toString() + u'|' +
                      relatorios.frxReport11.variable(QStringLiteral("Comprador")).toString() + u'|' +
                      relatorios.frxReport11.variable(QStringLiteral("Loja")).toString(),
                  QStringLiteral("11.222.333/0001-81 FORNECEDOR SA|JOAO / Entrega nas Lojas|MATRIZ"));
        w.show();
    }
    // Three clicks on the store button have left a single order.
    EXPECT_EQ(pedidos(), 1);
}
// A user of both stores whose profile holds only the new orders opens them from the main menu: "+" on a line hands
// the cost dialog the product and its cost, and the confirmed cost comes back to the product's rows of every store.
class PedidosNovoLimitado : public testsupport::ComLimitado<PedidosNovo>
{
protected:
    void SetUp() override
    {
        // The base SetUp prepares the limited user's environment, and the windows are registered
        // after it so that the menu can open them by class name.
        ComLimitado::SetUp();
        purchasing::registraJanelas();
    }
};

TEST_F(PedidosNovoLimitado, TheCostDialogTakesTheLinesCostAndHandsBackTheConfirmedOne)
{
    entraLimitado({QStringLiteral("01"), QStringLiteral("02")}, {QStringLiteral("TfrmPedidosNovo")});
    auto *w = abrePeloMenu<TfrmPedidosNovo>(QStringLiteral("TfrmPedidosNovo"));
    ASSERT_NE(w, nullptr);
    itens(*w);
    QStringList visto;
    QString depois;
    adicionaLinha(*w,
                  [&](TfrmDigitaPedido &d)
                  {
                      caixas(d, 1, "2,50", "2");
                      // The arguments are column and row. Selecting row 1 makes the "+" below
                      // apply to the rice of store 1.
                      d.StringGridSelectCell(10, 1);
                      // Queued from inside the entry window's own answer, because the cost dialog
                      // opens on top of it during the key press.
                      dialogs.answerModal(
                          [&visto](QDialog *c)
                          {
                              auto *custo = static_cast<TfrmInfCusto *>(c);
                              visto << custo->lbl_Id->text() << custo->lbl_desc->text()
                                    << custo->edt_CustUnit->text();
                              custo->edt_CustUnit->setText(QStringLiteral("3,10"));
                              custo->Btc_GravaClick();
                              return 1;
                          });
                      QChar mais = u'+';
                      d.StringGridKeyPress(nullptr, mais);
                      // Rows 1 and 2 are the same product in stores 1 and 2. Only row 1 was
                      // selected, and both must hold the new cost.
                      depois = d.StringGrid->Cells(9, 1) + u'|' + d.StringGrid->Cells(9, 2);
                  });
    EXPECT_EQ(visto, (QStringList{"Id 123", "ARROZ 5KG UN c/ 12", "2,50"}));
    EXPECT_EQ(depois, QStringLiteral("3,10|3,10"));
}
} // namespace
