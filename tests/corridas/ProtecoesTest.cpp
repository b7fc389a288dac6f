#include "catalog/codigos/dados/CodigosSql.h"
#include "catalog/kits/dados/KitsSql.h"
#include "finance/cartoes/dados/CartoesSql.h"
#include "finance/recebimentos/dados/RecebSql.h"
#include "platform/db/DbError.h"
#include "platform/db/DbTransaction.h"
#include "pricing/etiquetas/dados/EtiquetasSql.h"
#include "pricing/ofertas/dados/TrocaOfertas.h"
#include "purchasing/pedidos/PedidosSql.h"
#include "receipt/xml/dados/ImpNFeSql.h"
#include "registries/comum/Exclusao.h"
#include "sales/orcamentos/dados/OrcamentosSql.h"
#include "support/Cadastros.h"
#include "stock/avarias/dados/AvariasSql.h"
#include "support/Corrida.h"
#include "support/TestDb.h"

#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

// Two workstations doing the same thing to the same rows at once, for each kind of protection of the shared writes:
// the first holds its transaction open until the second waits on it; then the second's answer must be the sound one
// and the rows must hold both, or the first's alone, never anything twice.
namespace
{
// What a workstation runs on its connection: a server function's answer, or a data unit's answer as text.
using Passo = std::function<QString(db::DbConnection &)>;

Passo sql(const QString &texto)
{
    return [texto](db::DbConnection &c) { return testsupport::valorDe(c, texto); };
}

struct Caso
{
    const char *nome;
    QString antes;           // the rows both workstations read
    Passo primeira, segunda; // the second starts while the first's transaction is open
    QString resposta1, resposta2;
    QString guardado; // a select of what must be stored afterwards, as one text
    QString esperado;
};

// Each case on a database of its own: both connections opened as the program opens them.
void corre(const std::vector<Caso> &casos)
{
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        testdb::FreshDatabase base;
        db::DbConnection a;
        a.setParams(base.params());
        a.open();
        a.execScript(c.antes);
        QString r1, r2;
        const bool esperou = testsupport::corrida(
            a, base.params(), [&] { r1 = c.primeira(a); }, [&](db::DbConnection &b) { r2 = c.segunda(b); });
        EXPECT_TRUE(esperou) << "the second workstation never waited on the first";
        EXPECT_EQ(r1, c.resposta1);
        EXPECT_EQ(r2, c.resposta2);
        EXPECT_EQ(testsupport::valorDe(a, c.guardado), c.esperado);
    }
}

// Product 100 in store 01 with 100 units; 2 units of it sold on 18/12/26 and not yet taken from the stock.
const QString Estoque = QStringLiteral(
    "INSERT INTO produtos (id_produto, descricao) VALUES (100, 'ARROZ 5KG'), (101, 'FEIJAO 1KG'), (102, 'SAL 1KG');"
    "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, venda) VALUES ('000000010001', 100, 1, 100, 10);"
    "INSERT INTO vendas (id_loja, dat_vend, serie, id_prod, qtd_vend, qtd_unid, val_vend, dat_atu) "
    "VALUES (1, '261218', '001', 100, 2, 2, 10, ' ');");
const QString FimDia = QStringLiteral("SELECT ins_fimdia_0011('261218', '261218', '22:00:00', '01')");
const QString Posicao =
    QStringLiteral("SELECT qtest || '|' || (SELECT string_agg(qtd_atu::text, ',') FROM vendas) FROM prodext");

// Open order 7 of supplier 11222333000181 with one line (70) of product 100 for store 01; its receipt by a note.
const QString Pedido =
    Estoque + testsupport::parceiros({"11222333000181"}) +
    QStringLiteral(
        "INSERT INTO pedidos (id_pedido_pk, cnpj_forn, dt_rec, dat_imp, tot_pedido) "
        "VALUES (7, '11222333000181', ' ', ' ', 60);"
        "INSERT INTO pedidos_itens (id_itens, id_pedido_fk, id_loja, id_prod, dtrec) VALUES (70, 7, 1, 100, ' ');");
const QString Recebe = QStringLiteral(
    "SELECT alt_pedidos_001(1, '261218|1|261218|10:00:00|2|20|0|11222333000181|000000010|001|261217|0|100', 7, "
    "'261218')");
const QString PedidoGuardado = QStringLiteral("SELECT (SELECT count(*) FROM pedidos) || '|' || (SELECT "
                                              "string_agg(id_itens || ':' || coalesce(rec_unid::text, ''), "
                                              "',') FROM pedidos_itens)");

// Quotation 1 with one item of 10,00; an item added by the alteration window, with the quotation's new total.
const QString Orcamento =
    Estoque + testsupport::parceiros({"11222333000181"}) +
    QStringLiteral("INSERT INTO orca (id_orca, id_loja, cnpj_cli, data_orca, vl_total, dat_limite) "
                   "VALUES (1, 1, '11222333000181', '261218', 10, '261231');"
                   "INSERT INTO orca_itens (id_orca_fk, id_loja, id_prod, venda, qtde) VALUES (1, 1, 100, 10, 1);");
// `propria`: in a transaction of its own, as the window runs it; otherwise inside the race's first transaction.
Passo itemOrcado(qint64 produto, const char *venda, const char *qtde, bool propria)
{
    return [=](db::DbConnection &c)
    {
        orcamentos::OrcamentosSql s(c);
        const orcamentos::Item item{produto, *Money::fromString(QString::fromLatin1(venda)),
                                    *Money::fromString(QString::fromLatin1(qtde))};
        std::optional<db::DbTransaction> tx;
        if (propria)
            tx.emplace(c);
        s.insereItem(1, 1, item);
        s.recalculaTotal(1);
        if (tx)
            tx->commit();
        return QString();
    };
}

// Card 1 of store 01 and the receivables of its card operator, into the card's account; terminals 1 and 2 of
// store 01 and their operator 7.
const QString Cartao = QStringLiteral(
    "INSERT INTO cartoes (id_cartao, desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, cod_receita) "
    "VALUES (1, 'VISA CREDITO', 3, 30, 'Respeita prazo em DIAS', '0001', '01234', '00000012345', '01.02.01');"
    "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.02.01', 'VENDAS CARTAO');"
    "INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('11222333000181', 'CLIENTE SA', '0');"
    "INSERT INTO bancos (id_banco, cd_banco, cod_agencia, cod_conta) "
    "VALUES ('0001012340000001234501', '0001', '01234', '00000012345');"
    "INSERT INTO pdv_loja (id_loja, numpdv) VALUES (1, 1), (1, 2);"
    "INSERT INTO usu_pdv (id_usu_pdv, nome, id_lj) VALUES (7, 'MARIA', 0);");
QString fechaCaixa(const char *pdv, const char *valor)
{
    return QStringLiteral("SELECT ins_fechafim_001('01', '261218', '%1', 0, 0, 0, 0, '0', 'ANA', '22:00:00', '', '', "
                          "'', '', '', '1|VISA CREDITO|%2|1|0001|01234|00000012345|01.02.01|30|261218|0')")
        .arg(QLatin1String(pdv), QLatin1String(valor));
}
const QString Recebiveis =
    QStringLiteral("SELECT (SELECT count(*) FROM fechafim_itens) || '|' || "
                   "(SELECT string_agg(parcela || ':' || valor, ',' ORDER BY id_parc) FROM parcelas)");

// Operator 7's day closed at terminal 001; a card sale of terminal 001 received.
const QString FechaOperador = QStringLiteral(
    "SELECT ins_fechaop_001('01', '261218', '001', 150, 7, 'MARIA', '261218', '22:00:00', 'quilpo', 100, 0, "
    "'1|VISA CREDITO|50.00|1|0001|01234|00000012345|01.02.01|30|270117|3')");
const QString Tef = QStringLiteral("SELECT ins_tef_001('261218', '01', '001|VISA|123456|A1|000000042|50.00')");

// One receivable typed by hand (the key 11222333000181 000000010 001 001).
const QString TituloDigitado = QStringLiteral(
    "SELECT ins_titreceber_001('R', '11222333000181', '000000010', '001', '001', '270115', 100, '', '', '', '', '', "
    "0, '01.02.01', '261218', '10:00:00', 'quilpo', 1, 'T', 0, 'VENDA A PRAZO')");

// Promotional price 8,00 of product 100 in store 01 from 01/12/26 (the offer's switch at the first login).
const QString Oferta =
    Estoque +
    QStringLiteral(
        "INSERT INTO grupoofertas (id_oferta, desc_grup, data_ini, data_fim, tipo, loja) "
        "VALUES (1, 'NATAL', '261201', '261231', 1, '01');"
        "INSERT INTO itensoferta (id_grupooferta_fk, id_produto, data_ini, data_fim, venda_promo, venda_retorno, loja) "
        "VALUES (1, 100, '261201', '261231', 8, 10, '01');");
// The other login's switch, its own statements in the race's first transaction.
QString outraTroca(db::DbConnection &c)
{
    c.execScript("UPDATE prodext SET venda = 8, usu_alt = 'Oferta Nº 1' WHERE id_prod = 100 AND id_loja = 1");
    return testsupport::valorDe(c,
                                "UPDATE itensoferta SET ini_real = '261218' WHERE ini_real = ' ' RETURNING 'trocada'");
}
QString trocaOferta(db::DbConnection &c)
{
    const auto itens = ofertas::pendentes(c, ofertas::Troca::Entrada, QStringLiteral("261218"));
    return QString::number(
        ofertas::aplica(c, ofertas::Troca::Entrada, itens, QStringLiteral("261218"), QStringLiteral("08:00:00")));
}

// A card receivable of 100,00 and its settlement into the card's account, net of the fee.
const QString RecebivelCartao =
    Cartao +
    QStringLiteral(
        "INSERT INTO parcelas (id_parc, tipo, cnpj, nota, serie, parcela, vencto, valor, id_loja, origem_receita, "
        "id_cartao) VALUES (5, 'R', '00000000000001', '012612180', '001', '001', '270117', 100, 1, 'C', 1);");
// The other workstation's settlement, its own statements in the race's first transaction.
QString outraBaixa(db::DbConnection &c)
{
    c.execScript("INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo) "
                 "VALUES ('0001', '01234', '00000012345', 'LOTE 0', '270117', 97, 'C', 'R')");
    return testsupport::valorDe(c, "UPDATE parcelas SET vlpago = 97, datpag = '270117' WHERE id_parc = 5 "
                                   "AND vlpago = 0 RETURNING 'baixado'");
}
QString baixaCartao(db::DbConnection &c)
{
    const finance::cartoes::TituloBaixa t{.idParc = 5,
                                          .doc = QStringLiteral("LOTE 1"),
                                          .data = QStringLiteral("270117"),
                                          .despRec = QStringLiteral("01.02.01"),
                                          .cnpj = QStringLiteral("00000000000001"),
                                          .nota = QStringLiteral("012612180"),
                                          .serie = QStringLiteral("001"),
                                          .codlan = QStringLiteral("0001"),
                                          .obs = QStringLiteral("Baixa VISA CREDITO"),
                                          .liquido = Money(97),
                                          .valor = Money(100),
                                          .idLoja = 1};
    try
    {
        const bool feita = finance::cartoes::CartoesSql(c).baixa(
            {QStringLiteral("0001"), QStringLiteral("01234"), QStringLiteral("00000012345")}, {t}, [](int) {});
        return feita ? QStringLiteral("baixado") : QStringLiteral("recusado");
    }
    catch (const db::DbError &e)
    {
        return e.message(); // the window's step failure shows it
    }
}

// Composite 102 of store 01 made of 2 units of 100 (cost 3,00); a kit of base 101 takes it as an item.
const QString Composto =
    Estoque + QStringLiteral("UPDATE produtos SET tipo_produto = 4, nivel = '2' WHERE id_produto = 102;"
                             "UPDATE produtos SET nivel = '1' WHERE id_produto = 100;"
                             "UPDATE prodext SET custunit = 3 WHERE id_prod = 100;"
                             "INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit) VALUES "
                             "('000000010201', 102, 1, 6);"
                             "INSERT INTO composto (id_prodbase, id_proditem, qtde, nivel, tipo, venda) "
                             "VALUES (102, 100, 2, '1', 0, 0);");
QString incluiNoKit(db::DbConnection &c)
{
    const kits::ItemComposto i{
        .base = 101, .item = 102, .qtde = Money(1), .nivel = QStringLiteral("2"), .tipo = 4, .venda = Money()};
    const QString recusa = kits::KitsSql(c).incluiItem(i);
    return recusa.isEmpty() ? QStringLiteral("incluido") : recusa;
}

// Prices of 100 (10,00) and 101 (5,00) in store 01 changed on 18/12/26, their labels listed and printed; the list's
// marks cleared ("Limpa os Alterados").
const QString Etiquetas =
    Estoque + QStringLiteral("UPDATE prodext SET dat_preco = '261218', dat_exc = ' ';"
                             "INSERT INTO prodext (id_prodext, id_prod, id_loja, venda, dat_preco, dat_exc) "
                             "VALUES ('000000010101', 101, 1, 5, '261218', ' ');"
                             "INSERT INTO ean (ean, id_prod) VALUES ('07891000100110', 100), ('07891000101117', 101);");
QString limpaAlterados(db::DbConnection &c)
{
    const QList<etiquetas::Etiqueta> lista{
        {QStringLiteral("07891000100110"), QStringLiteral("ARROZ 5KG"), QStringLiteral("10,00"), {}, {}},
        {QStringLiteral("07891000101117"), QStringLiteral("FEIJAO 1KG"), QStringLiteral("5,00"), {}, {}}};
    return QString::number(
        etiquetas::EtiquetasSql(c).marcaEtiquetados(1, QStringLiteral("261218"), QStringLiteral("261218"), lista));
}

// An open hand-typed receivable (id 5) and its alteration by the receivables window.
const QString ReceberAberto =
    Cartao +
    QStringLiteral(
        "INSERT INTO parcelas (id_parc, tipo, cnpj, nota, serie, parcela, vencto, valor, desp_rec, id_loja, "
        "origem_receita) VALUES (5, 'R', '11222333000181', '000000010', '001', '001', '270115', 100, '01.02.01', 1, "
        "'T');"
        "INSERT INTO parcelas_obs (id_parct, observacao) VALUES (5, 'VENDA A PRAZO');");
QString alteraReceber(db::DbConnection &c)
{
    const finance::recebimentos::AlteraTitulo t{.id = 5,
                                                .vencto = QStringLiteral("270130"),
                                                .receita = QStringLiteral("01.02.01"),
                                                .dataAlt = QStringLiteral("261218"),
                                                .hora = QStringLiteral("10:00:00"),
                                                .usuario = QStringLiteral("quilpo"),
                                                .obs = QStringLiteral("VENDA A PRAZO"),
                                                .valor = Money(120)};
    return finance::recebimentos::RecebSql(c).altera(t) ? QStringLiteral("alterado") : QStringLiteral("recusado");
}

// The row each workstation waits for: the second takes what the first left, so the stock moves once per
// document and an order received meanwhile is refused.
TEST(Protecoes, RowLock)
{
    corre({
        {"two ends of day of one store and date take the stock once", Estoque, sql(FimDia), sql(FimDia), "Ok", "Ok",
         Posicao, "98.0000|2.0000"},
        {"a transfer and the end of day both lower the stock", Estoque,
         sql("SELECT ins_transferencia_001('1', 'DEPOSITO', 'quilpo', '261218', '10:00:00', '1', "
             "'100|1|3|261218|10:00:00||5.00|1')"),
         sql(FimDia), "Ok - 1", "Ok", Posicao, "95.0000|2.0000"},
        {"an order deleted while a note receives it", Pedido, sql(Recebe), sql("SELECT del_pedidos_001(7)"), "Ok - 7",
         "Pedido Recebido em 18/12/26 Não podemos Alterar", PedidoGuardado, "1|70:2.0000"},
        {"an order line removed while a note receives it", Pedido, sql(Recebe),
         [](db::DbConnection &c) {
             return purchasing::PedidosSql(c)
                 .removeLinha(7, 70, QStringLiteral("0"))
                 .value_or(QStringLiteral("removida"));
         },
         "Ok - 7", "Pedido Recebido em 18/12/26 Não podemos Alterar", PedidoGuardado, "1|70:2.0000"},
        {"an order closed while it is altered", Pedido,
         sql("UPDATE pedidos SET dat_imp = '261218' RETURNING 'Fechado'"), sql("SELECT del_pedidos_001(7)"), "Fechado",
         "Pedido Fechado em 18/12/26 Não podemos Alterar", PedidoGuardado, "1|70:0.0000"},
        {"two items added to one quotation at once", Orcamento, itemOrcado(101, "10", "1.5", false),
         itemOrcado(102, "2.333", "3", true), "", "",
         "SELECT vl_total || '|' || (SELECT count(*) FROM orca_itens) FROM orca", "31.9900|3"},
        {"a composite put in a kit while a note stores a new cost of its component", Composto,
         sql("UPDATE prodext SET custunit = 4 WHERE id_prod = 100 RETURNING 'nota'"), incluiNoKit, "nota", "incluido",
         "SELECT custunit || '|' || (SELECT count(*) FROM composto WHERE id_prodbase = 101) FROM prodext "
         "WHERE id_prod = 102",
         "8.0000|1"},
    });
}

// A write through a data unit whose refusal comes as an exception: its text, as the window shows it.
Passo texto(const Passo &passo)
{
    return [passo](db::DbConnection &c)
    {
        try
        {
            return passo(c);
        }
        catch (const db::DbError &e)
        {
            return e.message();
        }
    };
}

Passo codigoFornecedor(qint64 produto)
{
    return texto(
        [produto](db::DbConnection &c)
        {
            const QString recusa =
                codigos::CodigosSql(c).insereFornec(produto, QStringLiteral("11222333000181"), QStringLiteral("F-1"));
            return recusa.isEmpty() ? QStringLiteral("gravado") : recusa;
        });
}

// One lock per store and day (or per key where no row exists yet to lock): the second waits for the first, then
// finds its rows.
TEST(Protecoes, StoreDayLock)
{
    corre({
        {"one terminal's day closed on two workstations", Cartao, sql(fechaCaixa("001", "100.00")),
         sql(fechaCaixa("001", "100.00")), "OK", "Movimento desse Caixa já encontra-se encerrado", Recebiveis,
         "1|001:100.0000"},
        {"two terminals of one day close into one card receivable", Cartao, sql(fechaCaixa("001", "100.00")),
         sql(fechaCaixa("002", "50.00")), "OK", "OK", Recebiveis, "2|001:150.0000"},
        {"one receivable typed on two workstations", Cartao, sql(TituloDigitado), sql(TituloDigitado), "OK",
         "Título já Cadastrado: 11222333000181000000010001001",
         "SELECT count(*) || '|' || (SELECT count(*) FROM parcelas_obs) FROM parcelas", "1|1"},
        {"one base's reclassification saved on two workstations", Estoque,
         sql("SELECT ins_desagrega_001('100|101|50|10|1')"), sql("SELECT ins_desagrega_001('100|102|40|10|1')"), "Ok",
         "Ok", "SELECT string_agg(id_base || '>' || id_item, ',') FROM reclassificacao", "100>102"},
    });
}

// The write names what it read: a row another workstation changed meanwhile is left alone and the second is told.
TEST(Protecoes, CompareAndRefuse)
{
    corre({
        {"one offer switched at two logins", Oferta, outraTroca, trocaOferta, "trocada", "0",
         "SELECT venda || '|' || usu_alt || '|' || (SELECT ini_real FROM itensoferta) FROM prodext",
         "8.0000|Oferta Nº 1|261218"},
        {"card receivables settled on two workstations", RecebivelCartao, outraBaixa, baixaCartao, "baixado",
         "recusado", "SELECT vlpago || '|' || (SELECT count(*) FROM bco_extrato) FROM parcelas", "97.0000|1"},
        {"a receivable altered while another workstation deletes it", ReceberAberto,
         [](db::DbConnection &c) {
             return finance::recebimentos::RecebSql(c).exclui(5) ? QStringLiteral("excluido")
                                                                 : QStringLiteral("recusado");
         },
         alteraReceber, "excluido", "recusado",
         "SELECT count(*) || '|' || (SELECT count(*) FROM parcelas_obs) FROM parcelas", "0|0"},
        {"the labels' marks cleared while a price of the list is changed", Etiquetas,
         sql("UPDATE prodext SET venda = 11, dat_exc = ' ' WHERE id_prod = 100 RETURNING 'alterado'"), limpaAlterados,
         "alterado", "1", "SELECT string_agg(id_prod || ':' || dat_exc, ',' ORDER BY id_prod) FROM prodext",
         "100: ,101:010101"},
    });
}

// A registry row and a document naming it at once (FOR KEY SHARE against the deletion's FOR UPDATE): a document
// after the deletion is refused and stores nothing; a deletion after the document finds it.
TEST(Protecoes, RegistryLock)
{
    const QString cnpj = QStringLiteral("11222333000181");
    const QString cadastros = Estoque + Cartao;
    const auto exclui = [](const char *cadastro, const char *chave) -> Passo
    {
        return [=](db::DbConnection &c)
        { return registros::excluiCadastro(c, QString::fromLatin1(cadastro), QString::fromLatin1(chave)).text; };
    };
    const Passo excluiParceiro = exclui("fornecclientes", "11222333000181");
    const Passo excluiConta = exclui("bancos", "0001012340000001234501");
    const Passo excluiProduto = sql("SELECT del_produtos_where_001(101, 'quilpo', '261218', '10:00:00')");
    const Passo orcamento = [&](db::DbConnection &c)
    {
        const orcamentos::Cabecalho cab{1, cnpj, QStringLiteral("261218"), Money(10), QStringLiteral("261231")};
        const auto g = orcamentos::OrcamentosSql(c).grava(cab, {{100, Money(10), Money(1)}});
        return g.recusa.isEmpty() ? QStringLiteral("gravado") : g.recusa;
    };
    const Passo avaria = [&](db::DbConnection &c)
    {
        const avarias::Registro r{.cnpj = cnpj,
                                  .motivo = 1,
                                  .produto = 100,
                                  .quantidade = Money(1),
                                  .custo = Money(3),
                                  .data = QStringLiteral("261218"),
                                  .hora = QStringLiteral("10:00:00"),
                                  .usuario = 1,
                                  .loja = 1};
        const QString recusa = avarias::AvariasSql(c).registra(r);
        return recusa.isEmpty() ? QStringLiteral("gravado") : recusa;
    };
    const Passo movimento = sql("SELECT ins_bcoentracp_001('0001', '01234', '00000012345', '261218', 'DOC', 10, "
                                "'01.02.01', '0001', '', 1, '0002', '01234', '00000054321', '02.01.01', '0001', '')");
    const Passo talao = sql("SELECT ins_talao_cheque_001('0001', '01234', '00000012345', '1', '20', 20)");
    const QString naoCadastrado = QStringLiteral("Fornecedor/Cliente não cadastrado: ") + cnpj;
    const QString contaNaoCadastrada = QStringLiteral("Banco/Agência/Conta não Cadastrados: 0001.01234.00000012345");
    const QString parceiroExiste =
        QStringLiteral("SELECT count(*) FROM fornecclientes WHERE id_cnpj = '11222333000181'");
    corre({
        {"a receivable typed while its customer is deleted", cadastros, excluiParceiro, sql(TituloDigitado), "Ok",
         naoCadastrado, "SELECT count(*) FROM parcelas", "0"},
        {"a customer deleted while a receivable of it is typed", cadastros, sql(TituloDigitado), excluiParceiro, "OK",
         "Fornecedor/Cliente não pode ser Excluído, está em uso em: Títulos a Pagar/Receber", parceiroExiste, "1"},
        {"a quotation saved while its customer is deleted", cadastros, excluiParceiro, orcamento, "Ok", naoCadastrado,
         "SELECT count(*) FROM orca", "0"},
        {"a damage registered while its supplier is deleted", cadastros, excluiParceiro, avaria, "Ok", naoCadastrado,
         "SELECT count(*) || '|' || (SELECT qtest FROM prodext) FROM avariastrocasfornec", "0|100.0000"},
        {"a quotation item added while its product is deleted", Orcamento, excluiProduto,
         [](db::DbConnection &c)
         {
             const auto g = orcamentos::OrcamentosSql(c).insereItem(1, 1, {101, Money(5), Money(1)});
             return g.recusa.isEmpty() ? QStringLiteral("gravado") : g.recusa;
         },
         "Ok", "Produto não cadastrado: 101", "SELECT count(*) FROM orca_itens", "1"},
        {"a kit item added while its base is deleted", Composto, excluiProduto, incluiNoKit, "Ok",
         "Produto não cadastrado: 101", "SELECT count(*) FROM composto", "1"},
        {"a bank movement while its account is deleted", cadastros, excluiConta, movimento, "Ok", contaNaoCadastrada,
         "SELECT count(*) FROM bco_extrato", "0"},
        {"a cheque book while its account is deleted", cadastros, excluiConta, talao, "Ok", contaNaoCadastrada,
         "SELECT count(*) FROM cheques", "0"},
        {"a card settlement while its account is deleted", RecebivelCartao, excluiConta, baixaCartao, "Ok",
         "Banco/Agência/Conta não Cadastrados: 0001.01234.00000012345", "SELECT vlpago FROM parcelas", "0.0000"},
        {"a card sale received while its terminal is deleted", cadastros, exclui("pdv_loja", "1"), sql(Tef), "Ok",
         "TEF: Terminal não cadastrado: Loja 01 PDV 001", "SELECT count(*) FROM cartaoanalitico", "0"},
        {"a terminal's day closed while the terminal is deleted", cadastros, exclui("pdv_loja", "1"),
         sql(fechaCaixa("001", "100.00")), "Ok", "Terminal não cadastrado: Loja 01 PDV 001",
         "SELECT count(*) FROM fechafim_itens", "0"},
        {"an operator's day closed while the operator is deleted", cadastros, exclui("usu_pdv", "7"),
         sql(FechaOperador), "Ok", "Operador não cadastrado: 7", "SELECT count(*) FROM ope_fecha", "0"},
    });
}

// A key the database keeps unique: the second insert waits for the first and is refused in Portuguese, or stores
// nothing a second time.
TEST(Protecoes, UniqueKey)
{
    const QString notaDespesa = QStringLiteral(
        "SELECT ins_notacontas_001('11222333000181000000010001', '01', '11222333000181', '000000010', '001', "
        "'261215', '261218', '261218', '10:00:00', '1', '100.00', 'CONTA DE LUZ', "
        "'P|11222333000181|000000010|001|001|270115|100.00| | | | | |0|02.01.01|261218|10:00:00|quilpo|01|0')");
    // the XML import registering the note's new supplier
    const Passo cadastra = [](db::DbConnection &c)
    {
        receipt::xml::FornecedorNovo f;
        f.idCnpj = QStringLiteral("44555667000126");
        f.razao = QStringLiteral("DISTRIBUIDORA NORTE LTDA");
        f.estado = QStringLiteral("SP");
        f.tipoId = QStringLiteral("0");
        f.data = QDate(2026, 12, 18);
        return QString::number(receipt::xml::ImpNFeSql(c).insereFornecedor(f));
    };
    corre({
        {"one operator's day closed on two workstations", Cartao + testsupport::operadores({7}), sql(FechaOperador),
         sql(FechaOperador), "Ok - 1",
         "Movimento já Encerrado em 18/12/26 p/quilpo",
         "SELECT count(*) || '|' || (SELECT count(*) FROM ope_fecha_filho) FROM ope_fecha", "1|1"},
        {"one expense note typed on two workstations", Cartao, sql(notaDespesa), sql(notaDespesa), "OK",
         "Nota Fiscal já Cadastrada: 11222333000181000000010001",
         "SELECT count(*) || '|' || (SELECT count(*) FROM parcelas) FROM notacontas", "1|1"},
        {"one new supplier registered by two XML imports", Cartao, cadastra, cadastra, "1", "0",
         "SELECT count(*) || '|' || max(razaosocial) FROM fornecclientes WHERE id_cnpj = '44555667000126'",
         "1|DISTRIBUIDORA NORTE LTDA"},
        {"one card transaction received on two workstations", Cartao, sql(Tef), sql(Tef), "Ok", "Ok",
         "SELECT count(*) || '|' || sum(valor) FROM cartaoanalitico", "1|50.0000"},
    });
}
// A reference the database keeps: a document written while its product, partner or operator is deleted waits for
// the deletion and is refused in the writers' words; a deletion that comes second waits for the document and
// refuses with where it is used. Never a document naming a registry row that is gone.
TEST(Protecoes, ForeignKey)
{
    const QString excluiProduto = QStringLiteral("SELECT del_produtos_where_001(101, 'quilpo', '261218', '10:00:00')");
    const QString codigos = QStringLiteral(
        "SELECT (SELECT count(*) FROM produtos WHERE id_produto = 101) || '|' || (SELECT count(*) FROM fornec_codigos)");
    corre({
        {"a supplier code saved while its product is deleted", Estoque + testsupport::parceiros({"11222333000181"}),
         sql(excluiProduto), codigoFornecedor(101), "Ok", "Produto não cadastrado: 101", codigos, "0|0"},
        {"a product deleted while a supplier code for it is saved", Estoque + testsupport::parceiros({"11222333000181"}),
         codigoFornecedor(101), sql(excluiProduto), "gravado",
         "Produto não pode ser Excluído, encontra-se na Relação Código de Fornecedor", codigos, "1|1"},
        // a statement that takes no lock of its own: only the key stands between it and the deletion
        {"a note item written alone while its product is deleted", Estoque, sql(excluiProduto),
         texto(sql(QStringLiteral("INSERT INTO nota_items (id_nfi, id_prod) VALUES "
                                  "('11222333000181000000010001001', 101) RETURNING 'gravado'"))),
         "Ok", "Produto não cadastrado: 101", "SELECT count(*) FROM nota_items", "0"},
        {"a closing written alone while its operator is deleted", Cartao + testsupport::operadores({7}),
         sql(QStringLiteral("SELECT del_cadastro_001('usu_pdv', '7')")),
         texto(sql(QStringLiteral("INSERT INTO ope_fecha (id_ope) VALUES (7) RETURNING 'gravado'"))), "Ok",
         "Operador não cadastrado: 7", "SELECT count(*) FROM ope_fecha", "0"},
    });
}

// A registry row deleted past its server deletion, by a statement of its own, is still refused by the key, in the
// deletion's words; the row stays.
TEST(Protecoes, ForeignKeyAloneRefusesADeletion)
{
    testdb::FreshDatabase base;
    db::DbConnection c;
    c.setParams(base.params());
    c.open();
    c.execScript(Estoque + testsupport::parceiros({"11222333000181"}) +
                 QStringLiteral("INSERT INTO nota_items (id_nfi, id_prod) VALUES ('11222333000181000000010001001', "
                                "101);"
                                "INSERT INTO pedidos (cnpj_forn) VALUES ('11222333000181');"));
    const struct
    {
        const char *exclusao, *texto;
    } casos[] = {
        {"DELETE FROM produtos WHERE id_produto = 101",
         "Produto não pode ser Excluído, está em uso em: Notas Fiscais"},
        {"DELETE FROM fornecclientes", "Fornecedor/Cliente não pode ser Excluído, está em uso em: Pedidos de Compra"},
    };
    for (const auto &caso : casos)
    {
        try
        {
            c.execScript(QString::fromLatin1(caso.exclusao));
            ADD_FAILURE() << caso.exclusao;
        }
        catch (const db::DbError &e)
        {
            EXPECT_EQ(e.sqlState(), QStringLiteral("23503"));
            EXPECT_EQ(e.message(), QString::fromUtf8(caso.texto));
        }
    }
    // a server function that answers its failures as text words it alike
    EXPECT_EQ(testsupport::valorDe(c, QStringLiteral("SELECT texto_erro('23503', 'update or delete on table "
                                                     "\"produtos\" violates foreign key constraint "
                                                     "\"nota_items_id_prod_fkey\" on table \"nota_items\"')")),
              QStringLiteral("Produto não pode ser Excluído, está em uso em: Notas Fiscais"));
    EXPECT_EQ(testsupport::valorDe(c, QStringLiteral("SELECT (SELECT count(*) FROM produtos WHERE id_produto = 101) "
                                                     "|| '|' || (SELECT count(*) FROM fornecclientes)")),
              QStringLiteral("1|1"));
}
} // namespace
