#include "core/FuncoesGerais.h"
#include "finance/cartoes/dados/CartoesSql.h"
#include "finance/conciliacao/ConciliacaoSql.h"
#include "finance/pagamentos/dados/PagtoSql.h"
#include "finance/recebimentos/dados/RecebSql.h"
#include "finance/titulos/dados/TitulosSql.h"
#include "support/Cadastros.h"
#include "support/Corrida.h"
#include "support/TestDb.h"

#include <functional>
#include <gtest/gtest.h>
#include <vector>

// A title's value changed on one workstation while another settles it on the value its window read: the settlement
// waits for the change and is refused in Portuguese with nothing stored, so every title keeps value = paid + open;
// a reversal alike on the amount paid it read. The same OFX line reconciled on two workstations: the second is
// refused, nothing doubled.
namespace titulos_corrida
{
namespace
{
using Passo = std::function<QString(db::DbConnection &)>;

// The customer and supplier, the account, the history code, the revenue and expense.
const QString Cadastros =
    testsupport::parceiros({"11222333000181"}) +
    QStringLiteral("INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.02.01', 'VENDAS A PRAZO');"
                   "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'ENERGIA ELETRICA');"
                   "INSERT INTO bancos (id_banco, cd_banco, cod_agencia, cod_conta) "
                   "VALUES ('0001012340000001234501', '0001', '01234', '00000012345');"
                   "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0001', 'MOVIMENTO DE TITULOS');");
// An open hand-typed receivable (id 5, 100,00) and an authorised open payable (id 6, 100,00), both of store 01.
const QString Titulos =
    Cadastros +
    QStringLiteral(
        "INSERT INTO parcelas (id_parc, tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, "
        "vlpago, desp_rec, id_loja, origem_receita, id_cartao, condicao) VALUES "
        "(5, 'R', '11222333000181', '000000010', '001', '001', '270115', 100, ' ', ' ', ' ', ' ', ' ', 0, "
        "'01.02.01', 1, 'T', 0, 1), "
        "(6, 'P', '11222333000181', '000000020', '001', '001', '270115', 100, ' ', ' ', ' ', 'AU261201', ' ', 0, "
        "'02.01.01', 1, 'A', 0, 1);"
        "INSERT INTO parcelas_obs (id_parct, observacao) VALUES (5, 'VENDA A PRAZO');");

// What must stay true of the titles afterwards: value, paid and the account's movements.
const QString Dinheiro = QStringLiteral(
    "SELECT string_agg(id_parc || ':' || valor::numeric(18,2) || '/' || vlpago::numeric(18,2), ',' ORDER BY id_parc) "
    "|| '|' || (SELECT count(*) FROM bco_extrato) FROM parcelas");

QString alterado(const char *nota, const char *valor)
{
    return QStringLiteral("O Título %1/1 foi alterado em outra estação (valor 100,00 passou a %2). Nada foi gravado; "
                          "consulte novamente.")
        .arg(QLatin1String(nota), QLatin1String(valor));
}

// The receivables window's alteration of title 5 to `valor`, on the row as the window reads it.
QString alteraReceber(db::DbConnection &c, int valor)
{
    finance::recebimentos::RecebSql s(c);
    const QStringList lido = s.titulos(5).value(0);
    finance::recebimentos::AlteraTitulo t;
    t.id = 5;
    t.vencto = TFuncGerais::StrToDataInv(lido.value(6));
    t.receita = lido.value(8);
    t.obs = lido.value(17);
    t.valor = Money(valor);
    t.dataAlt = QStringLiteral("261218");
    t.hora = QStringLiteral("10:00:00");
    t.usuario = QStringLiteral("quilpo");
    return s.altera(t) ? QStringLiteral("alterado") : QStringLiteral("recusado");
}

// The installments window's alteration of a document's one installment (title `id`) to 150,00.
Passo alteraParcela(const char *tipo, const char *nota, const char *categoria, int id)
{
    return [=](db::DbConnection &c)
    {
        const QString texto = QStringLiteral("%1|11222333000181|%2|001|001|270115|150.00| | | | | |0|%3|261218|"
                                             "10:00:00|quilpo|01|1|%4")
                                  .arg(QLatin1String(tipo), QLatin1String(nota), QLatin1String(categoria))
                                  .arg(id);
        return finance::titulos::TitulosSql(c)
            .altParcelas(QStringLiteral("11222333000181"), QString::fromLatin1(nota), QStringLiteral("001"), texto)
            .text;
    };
}

const QString Receber = QStringLiteral("11222333000181|000000010|001|001|100.00|01.02.01|5|VENDA|01|100.00");
const QStringList Conta = {"0001", "01234", "00000012345", "00000099", "261218"};

QString recebeLote(db::DbConnection &c)
{
    return finance::recebimentos::RecebSql(c).recebeLote(Conta + QStringList{"100.00", " ", "0001", "0", Receber}).text;
}

QString recebeCliente(db::DbConnection &c)
{
    return finance::recebimentos::RecebSql(c)
        .recebeCliente(Conta +
                       QStringList{"0", " ", "0001", "0", "100,00", "100,00", "261218090", "503", "001", "01", Receber})
        .text;
}

QString pagaLote(db::DbConnection &c)
{
    return finance::pagamentos::PagtoSql(c)
        .pagaLote(Conta + QStringList{"100.00", " ", "0001", "0",
                                      "11222333000181|000000020|001|001|100.00|02.01.01|6|01|100.00"})
        .text;
}

QString paga(db::DbConnection &c)
{
    return finance::pagamentos::PagtoSql(c)
        .paga({"11222333000181", "000000020", "001", "001", "0001", "01234", "00000012345", "00000099", "261218",
               "100.00", "02.01.01", "", "0001", "0", "01", "100.00"})
        .text;
}

// Card 1 into the same account; terminal 001's closing of 18/12/26 made its open card receivable of 100,00.
const QString Cartao =
    Cadastros +
    QStringLiteral("INSERT INTO cartoes (id_cartao, desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, "
                   "cod_receita) VALUES (1, 'VISA CREDITO', 3, 30, 'Respeita prazo em DIAS', '0001', '01234', "
                   "'00000012345', '01.02.01');"
                   "INSERT INTO pdv_loja (id_loja, numpdv) VALUES (1, 1), (1, 2);"
                   "SELECT ins_fechafim_001('01', '261218', '001', 0, 0, 0, 0, '0', 'ANA', '22:00:00', '', '', '', '', "
                   "'', '1|VISA CREDITO|100.00|1|0001|01234|00000012345|01.02.01|30|261218|0');");
// Terminal 002 of the same day closed: its card sales add to the open receivable.
QString fechaOutroCaixa(db::DbConnection &c)
{
    return testsupport::valorDe(c, QStringLiteral("SELECT ins_fechafim_001('01', '261218', '002', 0, 0, 0, 0, '0', "
                                                  "'ANA', '22:00:00', '', '', '', '', '', '1|VISA CREDITO|50.00|1|"
                                                  "0001|01234|00000012345|01.02.01|30|261218|0')"));
}
// The card receivable as the settlement windows read it before the closing was stored.
QString idCartao(db::DbConnection &c)
{
    return testsupport::valorDe(c, QStringLiteral("SELECT id_parc FROM parcelas"));
}
QString recebeCartao(db::DbConnection &c)
{
    const QString tripa = QStringLiteral("Baixa VISA|0001|01234|00000012345|100.00|01.02.01|%1|00000000000001|"
                                         "012612180|001|001|3.00|01|100.00")
                              .arg(idCartao(c));
    return finance::cartoes::CartoesSql(c).recebe({"270117", "0001", "0", "LOTE 1", tripa}).text;
}
QString baixaCartao(db::DbConnection &c)
{
    const finance::cartoes::TituloBaixa t{.idParc = idCartao(c).toInt(),
                                          .doc = QStringLiteral("001-1"),
                                          .data = QStringLiteral("270117"),
                                          .despRec = QStringLiteral("01.02.01"),
                                          .cnpj = QStringLiteral("00000000000001"),
                                          .nota = QStringLiteral("012612180"),
                                          .serie = QStringLiteral("001"),
                                          .codlan = QString(),
                                          .obs = QStringLiteral("Baixa VISA CREDITO"),
                                          .liquido = Money(97),
                                          .valor = Money(100),
                                          .idLoja = 1};
    const bool feita = finance::cartoes::CartoesSql(c).baixa(
        {QStringLiteral("0001"), QStringLiteral("01234"), QStringLiteral("00000012345")}, {t}, [](int) {});
    return feita ? QStringLiteral("baixado") : QStringLiteral("recusado");
}
const QString DinheiroCartao =
    QStringLiteral("SELECT string_agg(valor::numeric(18,2) || '/' || vlpago::numeric(18,2), ',') || '|' || "
                   "(SELECT count(*) FROM bco_extrato) FROM parcelas");

struct Caso
{
    const char *nome;
    QString antes;
    Passo primeira, segunda; // the second starts while the first's transaction is open
    QString resposta1, resposta2;
    QString guardado, esperado;
};

void corre(const std::vector<Caso> &casos)
{
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(testsupport::corridaNumaBase(c.antes, c.primeira, c.segunda, c.guardado),
                  QStringList({"esperou", c.resposta1, c.resposta2, c.esperado}).join(QStringLiteral(" / ")));
    }
}

TEST(TitulosCorrida, ASettlementOnTheValueReadRefusesATitleChangedMeanwhile)
{
    const Passo receber150 = [](db::DbConnection &c) { return alteraReceber(c, 150); };
    corre({
        {"a batch receipt while the receivable is raised", Titulos, receber150, recebeLote, "alterado",
         alterado("10", "150,00"), Dinheiro, "5:150.00/0.00,6:100.00/0.00|0"},
        {"a batch receipt while the installments are raised", Titulos, alteraParcela("R", "000000010", "01.02.01", 5),
         recebeLote, "OK", alterado("10", "150,00"), Dinheiro, "5:150.00/0.00,6:100.00/0.00|0"},
        {"a customer receipt while the receivable is raised", Titulos, receber150, recebeCliente, "alterado",
         alterado("10", "150,00"), Dinheiro, "5:150.00/0.00,6:100.00/0.00|0"},
        {"a batch payment while the installments are raised", Titulos, alteraParcela("P", "000000020", "02.01.01", 6),
         pagaLote, "OK", alterado("20", "150,00"), Dinheiro, "5:100.00/0.00,6:150.00/0.00|0"},
        {"a single payment while the installments are raised", Titulos, alteraParcela("P", "000000020", "02.01.01", 6),
         paga, "OK", alterado("20", "150,00"), Dinheiro, "5:100.00/0.00,6:150.00/0.00|0"},
        {"a card settlement while another terminal's closing adds to the receivable", Cartao, fechaOutroCaixa,
         recebeCartao, "OK", alterado("12612180", "150,00"), DinheiroCartao, "150.00/0.00|0"},
        {"the card window's settlement while another terminal's closing adds to the receivable", Cartao,
         fechaOutroCaixa, baixaCartao, "OK", "recusado", DinheiroCartao, "150.00/0.00|0"},
    });
}

// The other order: a title settled first is no longer changed by the alterations.
TEST(TitulosCorrida, AnAlterationAfterTheSettlementIsRefused)
{
    corre({
        {"the receivable raised while a batch receipt settles it", Titulos, recebeLote,
         [](db::DbConnection &c) { return alteraReceber(c, 150); }, "OK", "recusado", Dinheiro,
         "5:100.00/100.00,6:100.00/0.00|1"},
        {"the installments raised while a batch payment settles them", Titulos, pagaLote,
         alteraParcela("P", "000000020", "02.01.01", 6), "OK",
         "Existe Pagamento da Parcela 001. Para alterar é preciso estornar primeiro.", Dinheiro,
         "5:100.00/0.00,6:100.00/100.00|1"},
    });
}

// A reversal confirmed on the amount paid its window showed, while another workstation reverses the payment and
// pays the title again at another amount: refused, the new payment stands.
TEST(TitulosCorrida, AReversalOnTheAmountReadRefusesAPaymentRedoneMeanwhile)
{
    // payable 6 paid with 100,00
    const QString pago = Titulos + QStringLiteral("SELECT ins_pagto_001('11222333000181', '000000020', '001', '001', "
                                                  "'0001', '01234', '00000012345', '00000099', '261218', '100.00', "
                                                  "'02.01.01', '', '0001', '0', '01', '100.00');");
    const auto estorna = [](db::DbConnection &c)
    {
        return finance::pagamentos::PagtoSql(c)
            .estorna({"6", "00000099", "261219", "ESTORNO", "0001", "0", "100.00"})
            .text;
    };
    const Passo refaz = [estorna](db::DbConnection &c)
    {
        const QString estornado = estorna(c);
        return estornado + u'+' +
               finance::pagamentos::PagtoSql(c)
                   .paga({"11222333000181", "000000020", "001", "001", "0001", "01234", "00000012345", "00000100",
                          "261219", "120.00", "02.01.01", "", "0001", "0", "01", "100.00"})
                   .text;
    };
    corre({
        {"a reversal while the payment is reversed and redone", pago, refaz, estorna, "OK+OK",
         "O Título 20/1 foi alterado em outra estação (valor pago 100,00 passou a 120,00). Nada foi gravado; "
         "consulte novamente.",
         Dinheiro, "5:100.00/0.00,6:100.00/120.00|3"},
    });
}

// One OFX line paired with two different entries on two workstations: the second is told the line was
// reconciled elsewhere, and neither its pairing nor its line is stored; a line stored unpaired meanwhile takes the
// second's pairing.
TEST(TitulosCorrida, OneStatementLineReconciledOnTwoWorkstations)
{
    const QString antes =
        Cadastros + QStringLiteral("INSERT INTO bco_extrato (id_extrato, banco, agencia, conta, doc, datamov, valor, "
                                   "tp, tipo, conc) VALUES (71, '0001', '01234', '00000012345', '1', '261218', 100, "
                                   "'C', 'R', ' '), (72, '0001', '01234', '00000012345', '1', '261218', 100, 'C', 'R', "
                                   "' ');");
    const QString chave = QStringLiteral("000100000012345FIT1").leftJustified(35, u'.');
    const auto concilia = [chave](const char *entrada) -> Passo
    {
        return [chave, entrada](db::DbConnection &c)
        {
            const QString id = QString::fromLatin1(entrada);
            return conciliacao::ConciliacaoSql(c)
                .concilia(QStringLiteral("0001"), QStringLiteral("01234"), QStringLiteral("00000012345"), 0,
                          chave + QStringLiteral("|261218|100|1|") + id + QStringLiteral("|TED"),
                          id == u"0" ? QString() : id + QStringLiteral("|1|261218"))
                .text;
        };
    };
    const QString guardado = QStringLiteral("SELECT string_agg(id_extrato_fk::text, ',') || '|' || (SELECT "
                                            "string_agg(id_extrato || conc, ',' ORDER BY id_extrato) FROM "
                                            "bco_extrato) FROM extrato_ofx");
    corre({
        {"the same line paired with two entries", antes, concilia("71"), concilia("72"), "OK",
         "O Lançamento do Banco FIT1 já foi conciliado em outra estação. Nada foi gravado; consulte novamente.",
         guardado, "71|71S,72 "},
        // as when saved one after the other: the pairing fills in the line stored without one
        {"the same line stored unpaired on one and paired on the other", antes, concilia("0"), concilia("72"), "OK",
         "OK", guardado, "72|71 ,72S"},
    });
}

// An error no check foresaw, in a function that answers text: Portuguese for the user, the database's words in
// the error log.
TEST(TitulosCorrida, UnforeseenErrorsAnswerPortugueseAndAreLogged)
{
    testdb::FreshDatabase base;
    db::DbConnection c;
    c.setParams(base.params());
    c.open();
    const struct
    {
        const char *estado, *mensagem, *texto;
    } casos[] = {
        {"23505", "duplicate key value violates unique constraint \"extrato_ofx_pkey\"",
         "Registro já gravado por outra estação. Nada foi gravado; consulte novamente."},
        {"40P01", "deadlock detected", "Conflito com outra estação ao mesmo tempo. Nada foi gravado; tente novamente."},
        {"23502", "null value in column \"valor\" violates not-null constraint",
         "Campo obrigatório não informado. Nada foi gravado."},
        {"23514", "new row for relation \"parcelas\" violates check constraint \"x\"",
         "Valor não aceito pelo banco de dados. Nada foi gravado."},
        {"P0001", "Título já Pago: 1", "Título já Pago: 1"},
    };
    for (const auto &caso : casos)
    {
        SCOPED_TRACE(caso.estado);
        db::DbQuery q(&c);
        q.setSql(QStringLiteral("SELECT texto_erro(:e, :m)"));
        q.ParamByName(QStringLiteral("e")).setAsString(QString::fromLatin1(caso.estado));
        q.ParamByName(QStringLiteral("m")).setAsString(QString::fromUtf8(caso.mensagem));
        q.Open();
        EXPECT_EQ(q.Fields(0).AsString(), QString::fromUtf8(caso.texto));
        q.Close();
    }
    EXPECT_EQ(testsupport::valorDe(c, QStringLiteral("SELECT string_agg(chamada, ' / ' ORDER BY id_erro) FROM erros")),
              QStringLiteral("Servidor 23505: duplicate key value violates unique constraint \"extrato_ofx_pkey\" / "
                             "Servidor 40P01: deadlock detected / Servidor 23502: null value in column \"valor\" "
                             "violates not-null constraint / Servidor 23514: new row for relation \"parcelas\" "
                             "violates check constraint \"x\""));
}
} // namespace
} // namespace titulos_corrida
