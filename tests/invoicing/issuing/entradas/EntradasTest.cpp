// The free-CFOP, own entry, complementary tax and DDM return windows over the SEFAZ stand-in.

#include "VendasTeste.h"
#include "invoicing/issuing/entradas/frm_NFeEntrada.h"
#include "invoicing/issuing/entradas/frm_NFeEntradaDDM.h"
#include "invoicing/issuing/entradas/frm_NFeImpostos.h"
#include "invoicing/issuing/entradas/frm_NFeLivre.h"
#include "invoicing/issuing/Registro.h"
#include "invoicing/issuing/RetornoSefaz.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "receipt/parcelamento/frm_Parcelamento.h"
#include "support/Limitado.h"

namespace
{
// The tests open an issuing window over a seeded database, fill its header and items as a user
// would, and compare the messages shown, the row stored in nota and the XML built. Where the note
// refers to another one, comChave types its key and presses Btc1; item, autoriza and envia then
// take the note to the answer. Reading ditos also empties it, so a comparison covers only what was
// said since the read before it, and a bare ditos() call serves to drop earlier messages. Entradas
// holds the shared helpers, and EntradasLimitado reuses them under a user with a restricted
// profile.
const QString Chave = QStringLiteral("35261211222333000181550010000000451425405056");
// Expected messages are written as title, bar and text, the form in which ditos gives them, so a
// comparison fails when either half changes.
const QString ChaveRecusada = QStringLiteral("Nota Fiscal Referenciada | Informa a Chave da NFe Referenciada");
const QString Podemos = QStringLiteral("Confirmação | Podemos Gerar e Transmitir a NFe ?");
const QString SemCadastro = QStringLiteral("Acesso ao Banco Fornecedores | Acerte o Cadastro de Fornecedores");
const QString CadastreLoja =
    QStringLiteral("Emissão NFe Perda | Cadastre sua Loja em Fornecedores/Clientes para Emissão desse tipo de Nota");

// Adds the CFOP codes to the base fixture and offers helpers that type into the windows and
// collect what they produce. The store's own customer row and the Rio customer are left to the
// tests, because having or lacking them is part of what is checked.
class Entradas : public VendasTeste
{
protected:
    void SetUp() override
    {
        VendasTeste::SetUp();
        // Must run after the base SetUp, which prepares the database. ON CONFLICT DO NOTHING
        // leaves a code that is already in the table as it is, instead of failing on the
        // duplicate.
        exec(QStringLiteral("INSERT INTO cfop (id_cfop, desccfop) VALUES ('5949', 'Outras'), ('6949', 'Outras'), "
                            "('1102', 'Compra'), ('2102', 'Compra'), ('1403', 'Compra ST'), ('1202', 'Devolucao'), "
                            "('5202', 'Devolucao'), ('5926', 'Reclassificacao'), ('5111', 'Complemento') "
                            "ON CONFLICT DO NOTHING"));
    }
    // The store registered as its own customer.
    void lojaCliente()
    {
        // The values are pasted as SQL literals, so a text needs its own single quotes inside the
        // string. The CNPJ is taken from the test certificate so that the row matches the store
        // that issues the notes.
        destinatario({{QStringLiteral("id_cnpj"), u'\'' + testsefaz::certificados().cnpj + u'\''},
                      {QStringLiteral("razaosocial"), QStringLiteral("'EMPRESA TESTE LTDA'")}});
    }
    // A customer in Rio de Janeiro, not a contributor.
    void clienteRio()
    {
        // State, state code and municipality change together to keep the address consistent, since
        // a note to this customer is later checked against the schema. The DDM test also expects
        // cb_Regime at index 2 for this row.
        destinatario({{QStringLiteral("id_cnpj"), QStringLiteral("'11222333000181'")},
                      {QStringLiteral("estado"), QStringLiteral("'RJ'")},
                      {QStringLiteral("cod_uf"), QStringLiteral("'33'")},
                      {QStringLiteral("cod_mun"), QStringLiteral("'04557'")},
                      {QStringLiteral("cidade"), QStringLiteral("'RIO DE JANEIRO'")},
                      {QStringLiteral("cep"), QStringLiteral("'20010000'")},
                      {QStringLiteral("tip_icms"), QStringLiteral("'2'")},
                      {QStringLiteral("inscricao"), QStringLiteral("''")}});
    }
    // A template, so it serves windows of different types as long as they have edt_Referenciada
    // and Btc1. Messages are dropped just before the click, so the caller's next ditos() holds
    // only what proceeding said; anything needed from before must be read first. The window is
    // returned so that the call can wrap abre.
    template <class J> J *comChave(J *j, const QString &chave)
    {
        j->edt_Referenciada->setText(chave);
        ditos();
        j->Btc1->click();
        return j;
    }
    // Two installments of `valor`, due in 30 and 60 days, typed in the open dialog under condition 3; "Podemos
    // Gravar ?" answered yes.
    void duasParcelas(TfrmParcelamento &p, const QString &valor)
    {
        p.edt_Parcelas->setText(QStringLiteral("2"));
        for (int dias : {30, 60})
        {
            // Due dates count from the application's clock and not from a fixed day, so they lie
            // ahead of today whenever the test runs.
            p.edt_Vencimento->setText(br::formatDate(relogio::hoje().addDays(dias)));
            p.edt_Valor->setText(valor);
            // The include belongs inside the loop because the next pass overwrites the date and
            // value fields. With valor "5" the dialog ends up with two installments that sum to
            // 10,00.
            p.Btn_IncluiClick();
        }
        p.cbCondicao->setCurrentIndex(3);
        // This only queues the answer; the question opens when the caller runs Btn_GravaClick. A
        // case that raises a second question has to queue another answer before that call.
        dialogs.answerYes();
    }
    // Return is the key on which the window reads the product and proposes its CFOP, so the item
    // fields can be checked right after this call.
    static void le(TEmissaoSaida &j, const QString &id)
    {
        j.edt_IdProd->setText(id);
        QTest::keyClick(j.edt_IdProd, Qt::Key_Return);
    }
    // For a window, focusWidget() gives the child that has the focus or would get it on
    // activation, so the check does not depend on the window being active on the screen. The
    // result is empty when there is no such child.
    static QString foco(QWidget *j) { return j->focusWidget() ? j->focusWidget()->objectName() : QString(); }
    // Takes note 0 of the window's component, so it is for use after a send has put a note there.
    QString xml(TEmissaoSaida &j) { return j.DOVaNFe1.NotasFiscais()[0].XMLOriginal(); }
    // Every text of the list in the XML; the first one missing.
    static QString falta(const QString &xml, const QStringList &textos)
    {
        // Returning the text and not a bool makes a failed comparison print which tag is absent.
        // Given A and B with only A in the XML, the result is B; with both there, or with an empty
        // list, it is an empty string.
        for (const QString &t : textos)
            if (!xml.contains(t))
                return t;
        return {};
    }
    // The highest number before a send is 123, and reserving one would raise it to 124. An
    // unchanged maximum together with an empty nota shows that the window stopped before it took a
    // number.
    void nadaEnviado()
    {
        EXPECT_EQ(scalar(QStringLiteral("SELECT max(num_nfe) FROM nfe_lojas")), QStringLiteral("123"));
        EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM nota")), QStringLiteral("0"));
    }
};

// The obstacles come in order: no customer row, then bad keys, then a good key altered before the
// send, and last a user without the right. The first part has to precede lojaCliente, because the
// row stays for the rest of the test.
TEST_F(Entradas, ReferencedKeyAndStoreRowAtProceedAndAtSend)
{
    // The store without its customer row: the header stays open.
    auto *s = comChave(abre<TfrmNFeEntrada>(), Chave);
    EXPECT_EQ(ditos(), QStringList({SemCadastro, CadastreLoja}));
    EXPECT_FALSE(s->edt_IdProd->isEnabled());
    EXPECT_TRUE(s->cb_Loja->isEnabled());
    s->close();

    lojaCliente();
    struct Caso
    {
        const char *nome;
        QString chave, fica;
    };
    // The field pads on the left to 44 characters: "4512" gets 40 zeros and an empty key becomes
    // 44 zeros, while keys already 44 long stay as typed. The third row ends in 3 where the
    // accepted key ends in 6, so its last digit alone makes it wrong.
    const Caso casos[] = {
        {"vazia", QString(), QString(44, u'0')},
        {"oito zeros", QStringLiteral("00000000") + Chave.mid(8), QStringLiteral("00000000") + Chave.mid(8)},
        {"dígito errado", Chave.left(43) + u'3', Chave.left(43) + u'3'},
        {"curta", QStringLiteral("4512"), QString(40, u'0') + QStringLiteral("4512")},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        auto *j = comChave(abre<TfrmNFeEntrada>(), c.chave);
        EXPECT_EQ(ditos(), QStringList{ChaveRecusada});
        EXPECT_EQ(j->edt_Referenciada->text(), c.fica);
        EXPECT_EQ(foco(j), QStringLiteral("edt_Referenciada"));
        EXPECT_FALSE(j->edt_IdProd->isEnabled());
        j->close();
    }

    auto *j = comChave(abre<TfrmNFeEntrada>(), Chave);
    ASSERT_EQ(ditos(), QStringList());
    // The recipient was never typed: proceeding filled it from the store's own customer row and
    // then locked it, so the store issues the note to itself.
    EXPECT_EQ(j->edt_CnpjFab->text() + u'|' + j->edt_RazaoFab->text() + u'|' + j->cb_Regime->currentText(),
              testsefaz::certificados().cnpj + QStringLiteral("|EMPRESA TESTE LTDA|3=Regime Normal"));
    EXPECT_FALSE(j->edt_CnpjFab->isEnabled());
    le(*j, QStringLiteral("1"));
    EXPECT_EQ(j->edt_Cfop->text(), QStringLiteral("1102"));
    // With an empty id, item goes on with the product that le has just read and types only the
    // quantity.
    item(*j, QString(), QStringLiteral("2"));
    ASSERT_EQ(j->Grid_Item->Cells(0, 1), QStringLiteral("1")) << str(ditos());
    // The key changed to a wrong one after proceed is refused at the send.
    j->edt_Referenciada->setText(Chave.left(43) + u'0');
    ditos();
    j->Btc_EnviaReceita->click();
    EXPECT_EQ(ditos(), QStringList{ChaveRecusada});
    // A refusal at this point must leave the window idle, with no request under way and no number
    // taken.
    EXPECT_FALSE(j->enviando());
    nadaEnviado();

    // A user without the store's right.
    entra(Usuario{QStringLiteral("quilpo"), QStringLiteral("OPERADOR"), QStringLiteral("8416"), {QStringLiteral("02")}});
    // Store 01 is still offered while the user holds only 02, so the refusal comes from the
    // missing right and not from a missing store.
    lojas({{QStringLiteral("01"), QStringLiteral("3")}});
    auto *r = comChave(abre<TfrmNFeEntrada>(), Chave);
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("Seleção de Loja | Usuário sem Permissão para Acessar a Loja 01")});
    EXPECT_FALSE(r->edt_IdProd->isEnabled());
}

TEST_F(Entradas, OwnEntryRefusesCfop2AndIsSentWithoutPayablesAfterTheQuestion)
{
    lojaCliente();
    auto *j = comChave(abre<TfrmNFeEntrada>(), Chave);
    EXPECT_EQ(j->lbl_MensagemNFe->text(), QStringLiteral("< NFe de Entrada, Prod.Rural, Uso Consumo >"));
    // Product 2 is read only to see the CFOP follow the product. Reading product 1 next replaces
    // it in the item fields, so product 2 does not reach the grid.
    le(*j, QStringLiteral("2"));
    EXPECT_EQ(j->edt_Cfop->text(), QStringLiteral("1403"));
    le(*j, QStringLiteral("1"));
    // 2102 is among the codes that SetUp inserts, so what is refused here is the leading 2 and not
    // an unknown CFOP.
    j->edt_Cfop->setText(QStringLiteral("2102"));
    j->edt_QtdEmb->setText(QStringLiteral("1"));
    j->edt_Qtde->setText(QStringLiteral("2"));
    QTest::keyClick(j->edt_Qtde, Qt::Key_Return);
    ditos();
    j->Btc5->click();
    EXPECT_EQ(ditos(), QStringList{QStringLiteral("CFOP do Produto | ATENÇÃO: Primeiro Dígito do CFOP está como 2")});
    EXPECT_EQ(foco(j), QStringLiteral("edt_Cfop"));
    EXPECT_EQ(j->Grid_Item->Cells(0, 1), QString());
    j->edt_Cfop->setText(QStringLiteral("1102"));
    item(*j, QString(), QStringLiteral("2"));
    ASSERT_EQ(j->Grid_Item->Cells(8, 1), QStringLiteral("1102")) << str(ditos());

    const QString pergunta = QStringLiteral("Confirmação | ATENÇÃO: Você não Informou Dados Financeiros. Confirma ?");
    ditos();
    // The answer is queued before the click because the question opens inside it. After a no, the
    // focus lands on Btc4, the button that opens the installments dialog.
    dialogs.answerNo();
    j->Btc_EnviaReceita->click();
    EXPECT_EQ(ditos(), QStringList{pergunta});
    EXPECT_EQ(foco(j), QStringLiteral("Btc4"));
    nadaEnviado();

    // The authority's answer is arranged before the send, which will need it. The yes queued next
    // is for the financial question; the transmit question needs none from the test, as the other
    // sends show.
    autoriza(*j);
    dialogs.answerYes();
    envia(*j);
    EXPECT_EQ(ditos(), QStringList({pergunta, Podemos}));
    // Joining the columns checks them in one comparison, and a null in one of them would turn the
    // whole text null and fail it. In the NF-e layout tpNF 0 is an inbound note and finNFe 1 a
    // normal one.
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop || '|' || finfnfe || '|' || tpnf || '|' || refnfe "
                                    "FROM nota")),
              QStringLiteral("E|NFe Entrada|1|0|") + Chave);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("0"));
    // The casts round to two decimals and fix the text form, so the stored scale does not matter.
    // The three costs differ, which would reveal a value written to the wrong column.
    EXPECT_EQ(scalar(QStringLiteral("SELECT custunit::numeric(10,2) || '|' || custfisc::numeric(10,2) || '|' || "
                                    "custimpo::numeric(10,2) FROM nota_items")),
              QStringLiteral("10.00|7.27|9.83"));
    const QString x = xml(*j);
    EXPECT_EQ(falta(x, {QStringLiteral("<tpNF>0</tpNF>"), QStringLiteral("<finNFe>1</finNFe>"),
                        QStringLiteral("<refNFe>") + Chave + QStringLiteral("</refNFe>"),
                        QStringLiteral("<tPag>90</tPag>")}),
              QString());
    EXPECT_FALSE(x.contains(QStringLiteral("<cobr>")));
    // An empty result means the XML passed the schema. Finding the expected tags does not prove
    // their order or nesting, so this check is made as well.
    EXPECT_EQ(errosEsquema(*j, x), QString());
}

// The note totals 20,00 (2 units at 10,00) and gets two installments of 5,00, so the dialog has to
// take the remaining 10,00 as a discount. The send then asks no financial question, and both
// installments are stored as type P under condition 3.
TEST_F(Entradas, OwnEntryInstallmentsOfAnotherSumBecomePayables)
{
    lojaCliente();
    auto *j = comChave(abre<TfrmNFeEntrada>(), Chave);
    item(*j, QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_EQ(j->edt_TotalNota->text(), QStringLiteral("20,00")) << str(ditos());
    j->cb_Pg->setCurrentIndex(1);
    // The handler is registered before Btc4 is clicked because the dialog runs modally inside that
    // click. It returns p.result() so that the window receives the outcome set by Btn_GravaClick.
    dialogs.answerModal(
        [this](QDialog *d)
        {
            // The cast is unchecked, so it relies on the next modal dialog being the installments
            // one.
            auto &p = *static_cast<TfrmParcelamento *>(d);
            p.show();
            duasParcelas(p, QStringLiteral("5"));
            dialogs.answerYes(); // the difference as a discount
            p.Btn_GravaClick();
            return p.result();
        });
    j->Btc4->click();
    ASSERT_EQ(j->pMatriz_Parc.size(), 2u) << str(ditos());
    autoriza(*j);
    ditos();
    envia(*j);
    EXPECT_EQ(ditos(), QStringList{Podemos});
    EXPECT_EQ(scalar(QStringLiteral("SELECT string_agg(tipo || ' ' || parcela || ' ' || valor::numeric(10,2) || ' ' || "
                                    "condicao, ', ' ORDER BY parcela) FROM parcelas")),
              QStringLiteral("P 001 5.00 3, P 002 5.00 3"));
    const QString x = xml(*j);
    EXPECT_EQ(falta(x, {QStringLiteral("<tPag>05</tPag>")}), QString());
    EXPECT_FALSE(x.contains(QStringLiteral("<cobr>")));
    EXPECT_EQ(errosEsquema(*j, x), QString());
}

// A code that belongs to another window draws a hint naming that purpose and then the general
// warning, in this order, and the focus stays on the CFOP. One window serves all the rows, so
// messages are dropped before each Return.
TEST_F(Entradas, FreeCfopWarnsAgainstPurposeBuiltCfops)
{
    clienteRio();
    auto *j = abre<TfrmNFeLivre>();
    EXPECT_EQ(j->cb_Pg->currentText(), QStringLiteral("2-Sem Recebimento"));
    EXPECT_EQ(j->lbl_MensagemNFe->text(), QStringLiteral("< NFe de Saída CFOP Livre >"));
    EXPECT_TRUE(j->edt_CstIPI->isEnabled());
    destinatarioPorEnter(*j);
    j->Btc1->click();
    le(*j, QStringLiteral("1"));
    const QString atento = QStringLiteral("Somente Cfop Diversos | Fique Atento ao CFOP Informado");
    struct Caso
    {
        const char *cfop, *aviso;
    };
    const Caso casos[] = {
        {"5152", "CFOP Livre | Para Transferências Utilize o Programa com essa Finalidade"},
        {"5202", "CFOP Livre | Para Devoluções Utilize o Programa com essa Finalidade"},
        {"5926", "CFOP Livre | Para Reclassificação Utilize o Programa com essa Finalidade"},
        {"5102", "CFOP Livre | Para VENDAS Utilize o Programa com essa Finalidade"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.cfop);
        j->edt_Cfop->setText(QLatin1String(c.cfop));
        ditos();
        QTest::keyClick(j->edt_Cfop, Qt::Key_Return);
        EXPECT_EQ(ditos(), QStringList({QString::fromUtf8(c.aviso), atento}));
        EXPECT_EQ(foco(j), QStringLiteral("edt_Cfop"));
    }
    j->edt_Cfop->setText(QStringLiteral("5949"));
    QTest::keyClick(j->edt_Cfop, Qt::Key_Return);
    // Other messages may appear for an accepted code, so the loop rules out just the two warnings
    // and does not demand an empty list.
    for (const QString &t : ditos())
        EXPECT_FALSE(t.startsWith(QStringLiteral("CFOP Livre")) || t == atento) << t.toStdString();
    EXPECT_EQ(j->edt_Cfop->text(), QStringLiteral("5949"));

    // A recipient of another state turns 5949 into 6949.
    auto *k = abre<TfrmNFeLivre>();
    // This CNPJ is the Rio customer inserted at the start. The store is in SP, so the operation
    // crosses states and the first digit of the CFOP goes from 5 to 6 while the other three stay.
    destinatarioPorEnter(*k, QStringLiteral("11222333000181"));
    k->Btc1->click();
    le(*k, QStringLiteral("1"));
    k->edt_Cfop->setText(QStringLiteral("5949"));
    QTest::keyClick(k->edt_Cfop, Qt::Key_Return);
    EXPECT_EQ(k->edt_Cfop->text(), QStringLiteral("6949"));
}

TEST_F(Entradas, FreeCfopInstallmentChecksAndSendWithoutReceivables)
{
    auto *j = abre<TfrmNFeLivre>();
    destinatarioPorEnter(*j);
    j->Btc1->click();
    le(*j, QStringLiteral("1"));
    j->edt_Cfop->setText(QStringLiteral("5949"));
    item(*j, QString(), QStringLiteral("10"));
    ASSERT_EQ(j->edt_TotalNota->text(), QStringLiteral("100,00")) << str(ditos());
    const QString titulo = QStringLiteral("Dados Financeiros da NFe | ");
    struct Caso
    {
        const char *nome;
        int modo;
        std::vector<std::pair<int, QString>> parcelas;
        QString texto;
        const char *foco;
    };
    // The note totals 100,00. One installment of 99,99 falls 0,01 short and is refused for that
    // single cent; 60 plus 50 is 110, which is 10,00 over.
    const Caso casos[] = {
        {"à vista sem parcelas", 0, {}, titulo + QStringLiteral("ATENÇÃO: Informe os Dados Financeiros"), "Btc1"},
        {"soma menor", 1, {{30, QStringLiteral("99,99")}},
         titulo + QStringLiteral("ATENÇÃO: Valor Informado Menor que Total da Nota: R$ 0,01"), "Btc1"},
        {"soma maior", 1, {{30, QStringLiteral("60")}, {60, QStringLiteral("50")}},
         titulo + QStringLiteral("ATENÇÃO: Valor Informado Maior que Total da Nota: R$ 10,00"), "Btc4"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        j->cb_Pg->setCurrentIndex(c.modo);
        // The last row also shows that parcelas replaces what was typed before: added to the
        // earlier 99,99, its 60 and 50 would give 209,99 and not a difference of 10,00.
        if (!c.parcelas.empty())
            parcelas(*j, c.parcelas);
        ditos();
        j->Btc_EnviaReceita->click();
        EXPECT_EQ(ditos(), QStringList{c.texto});
        EXPECT_EQ(foco(j), QLatin1String(c.foco));
    }
    nadaEnviado();
    // "2-Sem Recebimento" discards the installments typed.
    j->cb_Pg->setCurrentIndex(2);
    autoriza(*j);
    ditos();
    envia(*j);
    EXPECT_EQ(ditos(), QStringList{Podemos});
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop || '|' || finfnfe FROM nota")),
              QStringLiteral("L|NFe Saida|1"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("0"));
    const QString x = xml(*j);
    EXPECT_EQ(falta(x, {QStringLiteral("<tPag>90</tPag>"), QStringLiteral("<CFOP>5949</CFOP>")}), QString());
    EXPECT_FALSE(x.contains(QStringLiteral("<cobr>")));
    EXPECT_EQ(errosEsquema(*j, x), QString());
}

// The note moves no goods: quantity 1 and cost 0 are locked, so its product and note totals are
// 0.00 and the ICMS is what it carries. Keys in the CST and CEST fields empty the tax base, so
// base and rate have to be typed after them.
TEST_F(Entradas, ComplementaryTaxItemRulesAndSend)
{
    auto *j = abre<TfrmNFeImpostos>();
    EXPECT_EQ(j->lbl_MensagemNFe->text(), QStringLiteral("< NFe de Ajuste de Impostos >"));
    EXPECT_EQ(j->Grid_Item->ColCount(), 59);
    EXPECT_EQ(j->edt_Cst->text(), QStringLiteral("90"));
    EXPECT_EQ(foco(j), QStringLiteral("cb_Loja"));
    EXPECT_FALSE(j->cb_Pg->isEnabled());
    EXPECT_TRUE(j->Btc4->isHidden());
    destinatarioPorEnter(*j);
    comChave(j, Chave);
    ASSERT_EQ(ditos(), QStringList());
    le(*j, QStringLiteral("1"));
    EXPECT_EQ(j->edt_Cst->text() + u'|' + j->edt_Qtde->text() + u'|' + j->edt_CustUnit->text(),
              QStringLiteral("90|1|0"));
    EXPECT_FALSE(j->edt_Qtde->isEnabled());
    EXPECT_FALSE(j->edt_CustUnit->isEnabled());

    j->edt_Cst->setText(QStringLiteral("41"));
    ditos();
    QTest::keyClick(j->edt_Cst, Qt::Key_Return);
    EXPECT_TRUE(ditos().contains(QStringLiteral("CST Item | Cst Não Permitido para essa Nota")));
    EXPECT_EQ(j->edt_Cst->text(), QStringLiteral("00"));

    j->edt_Cst->setText(QStringLiteral("90"));
    j->edt_Cfop->setText(QStringLiteral("5102"));
    j->edt_Bicms->setText(QStringLiteral("5"));
    QTest::keyClick(j->edt_Cst, Qt::Key_Return);
    // Return with CST 90 rewrites the fields that depend on it: CFOP 5102 becomes 5111, IPI gets
    // 53 and PIS/COFINS 08. The base of 5 typed above is emptied, hence the blank last part.
    EXPECT_EQ(j->edt_Cfop->text() + u'|' + j->edt_CstIPI->text() + u'|' + j->cb_CstPisCof->currentText().left(2) +
                  u'|' + j->edt_Bicms->text(),
              QStringLiteral("5111|53|08|"));
    EXPECT_FALSE(j->edt_CstIPI->isEnabled());
    // A key in the CEST field empties the ICMS base again.
    j->edt_Bicms->setText(QStringLiteral("5"));
    QTest::keyClick(j->edt_Cest, Qt::Key_Return);
    EXPECT_EQ(j->edt_Bicms->text(), QString());
    EXPECT_FALSE(j->edt_ModBc->isEnabled());

    // ICMS of 18 on a base of 100 complemented.
    ditos();
    j->edt_Bicms->setText(QStringLiteral("100"));
    j->edt_PerIcms->setText(QStringLiteral("18"));
    QTest::keyClick(j->edt_PerIcms, Qt::Key_Return);
    dialogs.answerYes();
    j->Btc5->click();
    ASSERT_EQ(j->Grid_Item->Cells(0, 1), QStringLiteral("1")) << str(ditos());
    EXPECT_EQ(j->Grid_Item->Cells(16, 1), QStringLiteral("18"));

    // The send's print is moved aside when the answer is shown: the window prints again after it.
    autoriza(*j, [this] { QFile::rename(pdf(), home() + QStringLiteral("/primeira.pdf")); });
    ditos();
    envia(*j);
    EXPECT_EQ(ditos(), QStringList{Podemos});
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop || '|' || finfnfe || '|' || indpres || '|' || "
                                    "vltotal::numeric(10,2) || '|' || refnfe FROM nota")),
              QStringLiteral("I|Complementar Impostos|3|0|0.00|") + Chave);
    const QString x = xml(*j);
    EXPECT_EQ(falta(x, {QStringLiteral("<finNFe>3</finNFe>"), QStringLiteral("<indPres>0</indPres>"),
                        QStringLiteral("<modFrete>9</modFrete>"), QStringLiteral("<vProd>0.00</vProd>"),
                        QStringLiteral("<vNF>0.00</vNF>"), QStringLiteral("<vICMS>18.00</vICMS>"),
                        QStringLiteral("<refNFe>") + Chave + QStringLiteral("</refNFe>")}),
              QString());
    EXPECT_FALSE(x.contains(QStringLiteral("<IBSCBS>")));
    EXPECT_EQ(errosEsquema(*j, x), QString());
    // Two files prove two prints. Without the move, the later print would go to the same path, and
    // one file could not tell whether it was printed once or twice.
    EXPECT_TRUE(QFile::exists(pdf()));
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/primeira.pdf")));

    // A Simples Nacional store proceeds, but no item is included.
    lojas({{QStringLiteral("01"), QStringLiteral("1")}});
    auto *k = abre<TfrmNFeImpostos>();
    destinatarioPorEnter(*k);
    comChave(k, Chave);
    ASSERT_EQ(ditos(), QStringList());
    le(*k, QStringLiteral("1"));
    ditos();
    k->Btc5->click();
    // The refusal comes at the inclusion and not at Btc1, since comChave raised no message above.
    EXPECT_EQ(ditos(), QStringList({QStringLiteral("Emissão NFe | ATENÇÃO: Essa Emissão é para Empresas do Lucro Real ou "
                                                   "Presumido"),
                                    QStringLiteral("Emissão NFe | Utilize a Nota de Venda para Simples Nacional")}));
    EXPECT_EQ(k->Grid_Item->Cells(0, 1), QString());
}

// Although the goods come in, the store stays the issuer and the customer the recipient. The XML
// must therefore pair tpNF 0 with SP in the issuer's address and RJ in the recipient's.
TEST_F(Entradas, DdmReturnOfACustomerOfAnotherState)
{
    clienteRio();
    auto *j = abre<TfrmNFeEntradaDDM>();
    EXPECT_EQ(j->Btc1->text(), QStringLiteral("Prossegue c/ Nota Devolução"));
    EXPECT_EQ(j->edt_CstIPI->text(), QStringLiteral("53"));
    EXPECT_TRUE(j->Btc4->isHidden());
    EXPECT_FALSE(j->cb_Pg->isEnabled());
    comChave(j, QString());
    EXPECT_EQ(ditos(), QStringList{ChaveRecusada});
    destinatarioPorEnter(*j, QStringLiteral("11222333000181"));
    EXPECT_EQ(ditos(), QStringList());
    EXPECT_EQ(j->cb_Regime->currentIndex(), 2);
    comChave(j, Chave);
    ASSERT_EQ(ditos(), QStringList());
    le(*j, QStringLiteral("2"));
    // The own entry proposed 1403 for this same product, so the CFOP depends on the window's
    // operation and not on the product alone.
    EXPECT_EQ(j->edt_Cfop->text(), QStringLiteral("1202"));
    item(*j, QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_EQ(j->Grid_Item->Cells(8, 1), QStringLiteral("1202")) << str(ditos());
    autoriza(*j);
    ditos();
    envia(*j);
    EXPECT_EQ(ditos(), QStringList{Podemos});
    EXPECT_EQ(scalar(QStringLiteral("SELECT tipo_nf || '|' || natop || '|' || finfnfe || '|' || tpnf || '|' || refnfe "
                                    "FROM nota")),
              QStringLiteral("d|NFe Entrada Devolução DDM|4|0|") + Chave);
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM parcelas")), QStringLiteral("0"));
    const QString x = xml(*j);
    // Both states occur in the XML, so a search over the whole text could not tell issuer from
    // recipient; each UF is looked for inside its own address block. mid takes a length, hence the
    // subtraction of the start position.
    const qsizetype emitente = x.indexOf(QStringLiteral("<enderEmit>"));
    const qsizetype destino = x.indexOf(QStringLiteral("<enderDest>"));
    EXPECT_EQ(x.mid(emitente, x.indexOf(QStringLiteral("</enderEmit>")) - emitente).contains(QStringLiteral("<UF>SP</UF>")),
              true);
    EXPECT_EQ(x.mid(destino, x.indexOf(QStringLiteral("</enderDest>")) - destino).contains(QStringLiteral("<UF>RJ</UF>")),
              true);
    EXPECT_EQ(falta(x, {QStringLiteral("<tpNF>0</tpNF>"), QStringLiteral("<finNFe>4</finNFe>"),
                        QStringLiteral("<tPag>90</tPag>"), QStringLiteral("<refNFe>") + Chave + QStringLiteral("</refNFe>")}),
              QString());
    EXPECT_EQ(errosEsquema(*j, x), QString());
}

// A user of store 01 whose profile holds only the own entry opens it from the main menu: the installments dialog
// shows the note the entry handed it, and the authority's answer window the answer the note got.
class EntradasLimitado : public testsupport::ComLimitado<Entradas>
{
protected:
    void SetUp() override
    {
        ComLimitado::SetUp();
        // abrePeloMenu opens a window by its name, which needs the windows registered; the tests
        // that use abre do without this.
        nfe::issuing::registraJanelas();
    }
};

TEST_F(EntradasLimitado, InstallmentsAndAnswerShowWhatTheEntryHandedThem)
{
    lojaCliente();
    entraLimitado({QStringLiteral("01")}, {QStringLiteral("TfrmNFeEntrada")});
    lojas({{QStringLiteral("01"), QStringLiteral("3")}});
    auto *j = abrePeloMenu<TfrmNFeEntrada>(QStringLiteral("TfrmNFeEntrada"));
    ASSERT_NE(j, nullptr);
    comChave(j, Chave);
    item(*j, QStringLiteral("1"), QStringLiteral("2"));
    ASSERT_EQ(j->edt_TotalNota->text(), QStringLiteral("20,00")) << str(ditos());
    j->cb_Pg->setCurrentIndex(1);
    QStringList visto;
    dialogs.answerModal(
        [&](QDialog *d)
        {
            auto &p = *static_cast<TfrmParcelamento *>(d);
            p.show();
            // The fields are read before duasParcelas, which overwrites the installment count of 1
            // with 2. These nine texts, the mode and the enabled flag written as 1 or 0 must keep
            // the order of the expected list below.
            for (QLineEdit *e : {p.edt_Loja, p.edt_CnpjFab, p.edt_RazaoFab, p.edt_Nota, p.edt_Serie, p.edt_TotalNota,
                                 p.edt_Recebimento, p.edt_Emissao, p.edt_Parcelas})
                visto << e->text();
            visto << p.cmb_Pg->currentText() << QString::number(int(p.edt_Parcelas->isEnabled()));
            // Two installments of 10 equal the total of 20,00, so no difference is left to ask
            // about and the single yes queued by the helper is enough.
            duasParcelas(p, QStringLiteral("10"));
            p.Btn_GravaClick();
            return p.result();
        });
    j->Btc4->click();
    EXPECT_EQ(visto, (QStringList{j->cb_Loja->currentText(), j->edt_CnpjFab->text(), j->edt_RazaoFab->text(),
                                  j->edt_Nota->text(), j->edt_Serie->text(), QStringLiteral("20,00"),
                                  j->edt_Emissao->text(), j->edt_Emissao->text(), QStringLiteral("1"),
                                  QStringLiteral("1-Parcelado"), QStringLiteral("1")}));
    // The comparison above would also pass with both store texts empty; this makes sure that a
    // store was really shown.
    EXPECT_TRUE(visto.first().startsWith(QStringLiteral("01"))) << str(visto);
    ASSERT_EQ(j->pMatriz_Parc.size(), 2u) << str(ditos());

    QString retorno;
    autoriza(*j,
             [&]
             {
                 // The answer window is looked up among the entry's children from inside the
                 // callback, while the answer is being shown. If it were not there, retorno would
                 // stay empty and the comparison below would fail.
                 if (auto *r = j->findChild<TfrmRetornoSefaz *>())
                     retorno = r->edt_Status->text() + u'|' + r->edt_Motivo->text() + u'|' + r->edt_Recibo->text() +
                               u'|' + r->edt_Protocolo->text();
             });
    ditos();
    envia(*j);
    EXPECT_EQ(ditos(), QStringList{Podemos});
    EXPECT_EQ(retorno, QStringLiteral("100|Autorizado o uso da NF-e|") + Protocolo + u'|' + Protocolo);
}
} // namespace
