/*
 * Supplies the operations, the starting database and the checks for running store operations
 * against each other from two workstations. An operation reads what its window would read, calls
 * the hook it was given and then writes, so a caller can let another station act on data that has
 * already been read. Estacao holds one station's connection and session, and the outcome comes
 * back as a Resposta: accepted or not, with the text. The base is filled by preparaBase,
 * ledgerEstoque records its stock before anything runs, and the queries of invariantes look for
 * rows that break a rule afterwards. The dialogs must be installed before a reception or an end of
 * day, because their answers are built from the messages shown on the calling thread.
 */
#include "Operacoes.h"

#include "finance/cartoes/dados/CartoesSql.h"
#include "finance/conciliacao/ConciliacaoSql.h"
#include "finance/pagamentos/dados/PagtoSql.h"
#include "finance/recebimentos/dados/RecebSql.h"
#include "finance/titulos/dados/TitulosSql.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "pos/recepcao/FimDia.h"
#include "pos/recepcao/RecepcaoPdv.h"
#include "receipt/dados/GravaNota.h"
#include "registries/comum/Exclusao.h"
#include "stock/avarias/dados/AvariasSql.h"
#include "stock/inventario/dados/InventarioSql.h"
#include "stock/producao/dados/Producao.h"
#include "stock/transferencia/dados/TransferenciasSql.h"
#include "support/Cadastros.h"
#include "support/Corrida.h"
#include "support/DataModuloDb.h"

namespace pares
{
namespace
{
// The clock handed to the reception and the end of day, so a run does not depend on the real date.
// Its day is the "261212" written throughout the operations, and the stock check uses that same
// text to recognise a count applied by the run. Change them together.
const QDateTime Agora(QDate(2026, 12, 12), QTime(9, 0, 0));
const QString Loja = QStringLiteral("11222333000181"); // store 01's CNPJ: the issuer of its own notes
// Holds payables 11 and 12 in the base, and the damage is registered against it. The supplier
// deletion uses Distribuidor instead, which has no title in the base.
const QString Fornecedor = QStringLiteral("44555667000126");
const QString Distribuidor = QStringLiteral("33444555000191"); // the received notes' supplier, of no other document
const QString Cliente = QStringLiteral("99888777000100");
// Bank, agency and account, in the order the calls below take them. The base stores the same
// account, and the bank check names it literally in its SQL, so a change here has to be made in
// both of those too.
const QStringList Conta = {QStringLiteral("0001"), QStringLiteral("01234"), QStringLiteral("00000012345")};

QString valor(db::DbConnection &c, const QString &sql)
{
    return testsupport::valorDe(c, sql);
}

// A data unit's answer: "Ok…" / "OK" stored, anything else its refusal; a database failure as the window shows it.
Resposta resposta(const std::function<QString()> &passo, const std::function<bool(const QString &)> &sucesso = {})
{
    // Only database errors become a refusal. Any other exception leaves this function, so a broken
    // step is not mistaken for an operation that the database turned down.
    try
    {
        const QString t = passo();
        // Without a test of its own, a step succeeds when its text begins with "Ok" in any case:
        // "OK" and "Ok - 101" pass, while an empty text is a refusal.
        const bool ok = sucesso ? sucesso(t) : t.startsWith(QStringLiteral("Ok"), Qt::CaseInsensitive);
        return {ok, t};
    }
    catch (const db::DbError &e)
    {
        return {false, e.message()};
    }
}

// The day's reception and end of day as their windows run them: the window's messages are the answer.
struct Mensagens
{
    // One list per thread, created on first use there. The two operations that read it clear it
    // first, so an answer holds only the messages of that run even when a thread runs several
    // operations.
    static QStringList &daThread()
    {
        thread_local QStringList m;
        return m;
    }
};

// The dialogs of both workstations at once: each thread's messages kept apart, every question answered yes.
class Dialogos : public ui::DialogBackend
{
public:
    void message(QWidget *, const QString &text, const QString &, ui::MsgKind) override
    {
        Mensagens::daThread() << text;
    }
    // The question's text is recorded along with the plain messages, so it also appears in the
    // answer of the operation that asked it.
    bool question(QWidget *, const QString &text, const QString &, bool) override
    {
        Mensagens::daThread() << text;
        return true;
    }
    // No text, file or folder is ever supplied: the callers get what a cancelled dialog would give
    // them, and execModal's 0 is QDialog's rejected code. An operation that needs such input
    // therefore can't be driven through this backend.
    std::optional<QString> inputBox(QWidget *, const QString &, const QString &, const QString &, bool) override
    {
        return std::nullopt;
    }
    QString openFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString saveFileName(QWidget *, const QString &, const QString &, const QString &) override { return {}; }
    QString existingDirectory(QWidget *, const QString &, const QString &) override { return {}; }
    int execModal(QDialog *) override { return 0; }
};

// Runs the reception of 10/12/26 with the hook placed in its confirmation callback. At that moment
// the reception has asked to go on and is waiting for the reply, so whatever the other station
// does in the hook happens before the reception continues.
Resposta recepcao(Estacao &e, const std::function<void()> &depois)
{
    Mensagens::daThread().clear();
    recepcao::RecepcaoPdv r(e.meios());
    r.agora = [] { return Agora; };
    r.confirma = [&]
    {
        // The hook has to finish before true is returned, since the reply is what lets the
        // reception proceed.
        depois();
        return true;
    };
    std::optional<recepcao::Loja> loja;
    QList<recepcao::Terminal> t;
    // The day is passed twice, as "261210" and as "10/12/2026". Both must name the same day.
    const auto res =
        r.recebe(QStringLiteral("01"), QStringLiteral("261210"), QStringLiteral("10/12/2026"), false, loja, t);
    // Only Concluido counts as accepted. Every other result is a refusal, and its reason is
    // whatever messages the reception showed on this thread.
    return {res == recepcao::RecepcaoPdv::Resultado::Concluido, Mensagens::daThread().join(u'\n')};
}

// Closes the given day, written as yymmdd, with the hook placed at progress step 10. The hook runs
// once whenever encerra returns, whether or not that step was reached. This is shared by the two
// end-of-day operations and by fechaDiasAbertos, which passes a hook that does nothing.
Resposta fimDia(Estacao &e, const QString &data, const std::function<void()> &depois)
{
    Mensagens::daThread().clear();
    recepcao::FimDia f(e.meios());
    f.agora = [] { return Agora; };
    bool feito = false;
    // the checks are read; the end of day starts writing on its next step
    f.progresso = [&](int p, const QString &)
    {
        // The flag keeps a second report of 10 from running the hook again. It is set before the
        // call, so it already holds if progress is reported while the hook is running.
        if (p == 10 && !feito)
        {
            feito = true;
            depois();
        }
    };
    QList<recepcao::TerminalFim> t;
    const auto res = f.encerra(QStringLiteral("01"), data, t);
    // An end of day that stops at its checks never reports 10. The hook is still called here, so a
    // caller that waits for it is not left waiting.
    if (!feito)
        depois();
    return {res == recepcao::FimDia::Resultado::Concluido, Mensagens::daThread().join(u'\n')};
}

// A note of products 3 and 1 (in that order: another order than the end of day's), as the receipt windows build it.
receipt::NotaParaGravar nota(const QString &tipoLanc, const QString &numero, const QString &cnpj, const QString &tpnf)
{
    using receipt::ArgNota;
    using receipt::CampoItem;
    // tipoLanc selects how the note came in: "M" typed, "X" from XML, "N" the store's own. tpnf is
    // "1" for an exit and "0" for an entry, and the operation code and the entry or exit letter
    // follow from it. The rest is the same for every note, so two notes differ only in what the
    // caller passes.
    receipt::NotaParaGravar n;
    auto &c = n.cabecalho;
    // The key is the 14 digits of the CNPJ, the 9 of the number and the 3 of the series, 26 in
    // all: 33444555000191, 000000501 and 001. The checks cut an item's key with left(id_nfi, 26)
    // to find its note, so numero must come in already padded to nine digits.
    const QString idNf = cnpj + numero + QStringLiteral("001");
    // The totals have to agree with what is built further down: two items of 50 make the 100 of
    // vlprod and vltotal, and the single installment is also 100.
    const QList<std::pair<ArgNota, QString>> valores = {{ArgNota::id_nf, idNf},
                                                        {ArgNota::tpnf, tpnf},
                                                        {ArgNota::loja, "01"},
                                                        {ArgNota::cnpj, cnpj},
                                                        {ArgNota::nota, numero},
                                                        {ArgNota::serie, "001"},
                                                        {ArgNota::modelo, "55"},
                                                        {ArgNota::emissao, "261211"},
                                                        {ArgNota::recebimento, "261212"},
                                                        {ArgNota::dtdg, "261212"},
                                                        {ArgNota::hora_dg, "10:30:00"},
                                                        {ArgNota::id_usu, "1"},
                                                        {ArgNota::vltotal, "100"},
                                                        {ArgNota::vlprod, "100"},
                                                        {ArgNota::frete, "0"},
                                                        {ArgNota::base_icms, "0"},
                                                        {ArgNota::vl_icms, "0"},
                                                        {ArgNota::chave_nfe, QString(44, u'3')},
                                                        {ArgNota::tipo_lanc, tipoLanc},
                                                        {ArgNota::indpag, "1"},
                                                        {ArgNota::crt, "3"},
                                                        {ArgNota::tipo_nf, tpnf == u"1" ? "s" : "e"},
                                                        {ArgNota::cuf, "33"},
                                                        {ArgNota::model, "55"},
                                                        {ArgNota::natop, "COMPRA PARA REVENDA"},
                                                        {ArgNota::inf_adic, " "}};
    for (const auto &[a, v] : valores)
        c[a] = v;
    // Amounts this note does not use are sent as "0" and not left unset, so the header carries a
    // number in each of them.
    for (ArgNota a :
         {ArgNota::encargos, ArgNota::desconto, ArgNota::seguro, ArgNota::base_st, ArgNota::vl_st, ArgNota::fecpicms,
          ArgNota::fecpst, ArgNota::perfecp, ArgNota::ipi, ArgNota::pis, ArgNota::cofins})
        c[a] = "0";
    int seq = 0;
    // Product 3 comes first and gets sequence 001, with 4 units; product 1 gets 002, with 10. Rows
    // locked in this order can meet another operation that locks 1 before 3, which is the case the
    // order is there to produce. preparaBase also relies on it when it drops the first item.
    for (const auto &[prod, qtd] : {std::pair{"3", "4"}, std::pair{"1", "10"}})
    {
        receipt::ItemNota i;
        // Each field starts as "0" and the list below overwrites the ones that matter. A field
        // missing from that list is therefore sent as zero, and one that must be blank has to be
        // listed with " ".
        for (QString &v : i.campos)
            v = "0";
        // Pads the sequence to three digits, so the first item of a note ends in "001" and its key
        // has 29 characters.
        const QString s = QStringLiteral("%1").arg(++seq, 3, 10, QLatin1Char('0'));
        // qcom, qtrib and qtd_entrada all take the same quantity, because one unit bought is one
        // unit of stock here. The operation code is 5102 on an exit and 1102 on an entry, and
        // tipo_nf is upper case here although the header uses lower case.
        const QList<std::pair<CampoItem, QString>> campos = {
            {CampoItem::id_nfi, idNf + s},
            {CampoItem::tpnf, tpnf},
            {CampoItem::loja, "01"},
            {CampoItem::cnpj, cnpj},
            {CampoItem::nota, numero},
            {CampoItem::serie, "001"},
            {CampoItem::sequencia, s},
            {CampoItem::cfop, tpnf == u"1" ? "5102" : "1102"},
            {CampoItem::modelo, "55"},
            {CampoItem::recebimento, "261212"},
            {CampoItem::dtdg, "261212"},
            {CampoItem::hora_dg, "10:30:00"},
            {CampoItem::cean, " "},
            {CampoItem::extipi, " "},
            {CampoItem::ucom, "UN"},
            {CampoItem::qcom, qtd},
            {CampoItem::vuncom, "5"},
            {CampoItem::vprod, "50"},
            {CampoItem::ceantrib, " "},
            {CampoItem::utrib, "UN"},
            {CampoItem::qtrib, qtd},
            {CampoItem::indtot, "1"},
            {CampoItem::nitemped, " "},
            {CampoItem::cst, "00"},
            {CampoItem::modbc, "3"},
            {CampoItem::motdesicms, " "},
            {CampoItem::modbcst, " "},
            {CampoItem::csosn, " "},
            {CampoItem::cstpis, "01"},
            {CampoItem::cstcofins, "01"},
            {CampoItem::xped, " "},
            {CampoItem::cprod, QStringLiteral("F-") + QLatin1String(prod)},
            {CampoItem::xprod, QStringLiteral("ITEM ") + QLatin1String(prod)},
            {CampoItem::dval, " "},
            {CampoItem::dfab, " "},
            {CampoItem::cstipi, " "},
            {CampoItem::nlote, " "},
            {CampoItem::qtd_entrada, qtd},
            {CampoItem::id_prod, prod},
            {CampoItem::custunit, "5"},
            {CampoItem::custfisc, "5"},
            {CampoItem::ncm, "10063021"},
            {CampoItem::cest, " "},
            {CampoItem::custimpo, "5"},
            {CampoItem::custant, "5"},
            {CampoItem::venda2, "0"},
            {CampoItem::cbenef, " "},
            {CampoItem::tipo_nf, tpnf == u"1" ? "S" : "E"},
            {CampoItem::cst_ibs, "000"},
            {CampoItem::class_ibs, "000001"}};
        for (const auto &[k, v] : campos)
            i[k] = v;
        n.itens << i;
    }
    // Received notes bring one payable of 100 due 11/01/27. The store's own notes bring none,
    // which is why nfe_emissao does not list parcelas among its tables.
    if (tipoLanc != u"N")
    {
        receipt::ParcelaNota p;
        using receipt::CampoParcela;
        // The key fields repeat the header's CNPJ, number and series. The references check looks a
        // note's payables up by those three, so a difference here would show up as an installment
        // without its note.
        const QList<std::pair<CampoParcela, QString>> campos = {
            {CampoParcela::tipo, "P"},
            {CampoParcela::cnpj, cnpj},
            {CampoParcela::nota, numero},
            {CampoParcela::serie, "001"},
            {CampoParcela::parcela, "001"},
            {CampoParcela::vencto, "270111"},
            {CampoParcela::valor, "100"},
            {CampoParcela::vlpago, "0"},
            {CampoParcela::desp_rec, " "},
            {CampoParcela::dat_alt, "261212"},
            {CampoParcela::hora_alt, "10:30:00"},
            {CampoParcela::usuario, "ADMINISTRADOR"},
            {CampoParcela::id_loja, "01"},
            {CampoParcela::condicao, receipt::condicaoParaEnvio(-1)}};
        for (const auto &[k, v] : campos)
            p[k] = v;
        n.parcelas << p;
    }
    return n;
}

Resposta gravaNota(Estacao &e, const receipt::NotaParaGravar &n, const std::function<void()> &depois)
{
    // the window's read: the note not yet stored, the items' store rows
    valor(e.conexao(),
          QStringLiteral("SELECT count(*) FROM nota WHERE id_nf = '%1'").arg(n.cabecalho[receipt::ArgNota::id_nf]));
    // The count above is thrown away; it is run so that this connection has read before the hook.
    // The note itself was built before either, so nothing the other station does in between can
    // change what is sent.
    depois();
    const db::FunctionAnswer r = receipt::respostaDe([&] { return receipt::gravaNota(e.conexao(), n); });
    // Here the answer carries its own ok flag, so the "Ok" prefix used by resposta is not looked
    // at.
    return {r.ok, r.text};
}

// The issuing window's reservation of the next number: read the last, reserve the one after it.
Resposta numeroNfe(Estacao &e, const std::function<void()> &depois)
{
    // The last reservation is read before the hook and the next number is worked out from it
    // afterwards. Two stations that both read 100 therefore both ask for 101, and it is
    // reservaNumero's answer that tells which of them got it.
    janelas::Meios m = e.meios();
    std::optional<emissao::Reserva> ultima;
    try
    {
        ultima = emissao::leUltimaReserva(m.banco, m.leituras, 1, 1);
    }
    catch (const db::DbError &erro)
    {
        // A failed read ends the operation here, before the hook has been called.
        return {false, erro.message()};
    }
    // With no earlier reservation there is nothing to count from, and the operation refuses. The
    // base stores number 100 so that this does not happen in a run.
    if (!ultima)
        return {false, QStringLiteral("CUIDADO: Peça para Manutenção Parametrizar o Número Inicial/Série da NFe dessa "
                                      "Loja")};
    depois();
    // The last number read plus one, with no second read after the hook: 100 gives 101. The key
    // then becomes "01001" followed by 000000101, the same form as the 01001000000100 stored in
    // the base.
    const int nota = ultima->nota + 1;
    try
    {
        const ResultadoBanco r =
            emissao::reservaNumero(m.banco, m.leituras, QStringLiteral("01001%1").arg(nota, 9, 10, QLatin1Char('0')), 1,
                                   nota, 1, Loja, Cliente);
        // A false result means the number was not stored and no exception was raised. It is
        // reported with a different text from the database errors caught below, so the two can be
        // told apart in the answer.
        if (!r)
            return {false, QStringLiteral("Erro de Gravação Tabela NFe Lojas,Tente Novamente")};
    }
    catch (const db::DbError &erro)
    {
        return {false, QStringLiteral("Erro de Gravação ") + erro.message()}; // the window's step failure
    }
    // The reserved number is part of the text, as in "Ok - 101". The prefix matches what resposta
    // expects elsewhere, though success is decided here directly.
    return {true, QStringLiteral("Ok - ") + QString::number(nota)};
}

// A server function called as its data unit calls it, after the window's read.
Resposta leEGrava(Estacao &e, const QString &leitura, const std::function<void()> &depois,
                  const std::function<QString(const QString &lido)> &grava,
                  const std::function<bool(const QString &)> &sucesso = {})
{
    // Declared outside the try so that the value survives the hook: the write must use what was
    // read before it, however the row has changed since.
    QString lido;
    try
    {
        // An empty statement means the window reads nothing first. The write then receives an
        // empty text and the hook is the first thing to happen.
        lido = leitura.isEmpty() ? QString() : valor(e.conexao(), leitura);
    }
    catch (const db::DbError &erro)
    {
        // When the read fails there is nothing to confirm on, so neither the hook nor the write
        // runs.
        return {false, erro.message()};
    }
    depois();
    // The write runs under resposta, which turns its database errors into refusals and applies the
    // success test, or the "Ok" prefix when none was given.
    return resposta([&] { return grava(lido); }, sucesso);
}

// An operation of one read and one write: the read's first value handed to the write.
struct Leitura
{
    QString sql; // empty: the window reads nothing first
    std::function<QString(Estacao &, const QString &lido)> grava;
    // Left empty by the operations that answer with "Ok". It is needed when success looks
    // different, as in the production order, which answers with a number.
    std::function<bool(const QString &)> sucesso = {};

    // Gives the struct the signature of the hand-written operations, so either kind can be stored
    // in an Operacao. It is const and keeps nothing between calls, which lets both stations run
    // the same entry.
    Resposta operator()(Estacao &e, const std::function<void()> &depois) const
    {
        return leEGrava(
            e, sql, depois, [&](const QString &lido) { return grava(e, lido); }, sucesso);
    }
};

QString confirmado(const QString &numerico) // the value the user confirmed on, as the windows send it
{
    // Brings the column's text to two decimals: "100.0000" becomes "100.00". The text must parse
    // as money, because the result of fromString is used without a test; the same holds for the
    // two helpers that follow.
    return Money::fromString(numerico)->toString(2);
}
QString dinheiro(const QString &numerico) // "100.0000" as the packed texts take it
{
    return receipt::valorTripa(*Money::fromString(numerico));
}
QString tela(const QString &numerico) // "1.234,56" as the receipt windows show it
{
    return recepcao::valorBr(*Money::fromString(numerico));
}

// The payable 11 of 100,00, open and authorised; the receivable 21 of 100,00 of the customer; the payable 12 paid
// (80,00 on 09/12/26, doc PG1); the card receivable 31.
const QString TituloPagar = QStringLiteral("SELECT valor FROM parcelas WHERE id_parc = 11");
// Shared by the operations that collect or change receivable 21, so that they all start from the
// same read and meet on the same row.
const QString TituloReceber = QStringLiteral("SELECT valor FROM parcelas WHERE id_parc = 21");

// Builds the list in the order the operations are to be known by: a short name, a description, the
// names of the tables concerned and the function to run. Several entries aim at the same rows on
// purpose, such as payable 11, receivables 21 and 31, and products 1 and 3. Adding one means
// giving it documents and numbers that no other entry uses, or two operations could be confused in
// the checks.
std::vector<Operacao> monta()
{
    using finance::pagamentos::PagtoSql;
    using finance::recebimentos::RecebSql;
    std::vector<Operacao> ops;
    // Needs no wrapper, since recepcao already has the signature of an operation.
    ops.push_back(
        {"recepcao", "reception of 10/12/26, its first (`RecepcaoPdv::recebe`)", {"vendas", "cupons"}, recepcao});
    // The base has sales of 11/12/26 only, so what this finds for 10/12/26 depends on whether the
    // reception of that day has already stored its sales.
    ops.push_back({"fim_dia_10",
                   "end of day of 10/12/26 (`FimDia::encerra`)",
                   {"vendas", "prodext", "logfimdia"},
                   [](Estacao &e, const std::function<void()> &d) { return fimDia(e, QStringLiteral("261210"), d); }});
    // Closing this day matters for the check on days: if the sales of 10/12/26 are stored and
    // still open once this one is closed, an earlier day has been left behind.
    ops.push_back({"fim_dia_11",
                   "end of day of 11/12/26, received (`FimDia::encerra`)",
                   {"vendas", "prodext", "logfimdia"},
                   [](Estacao &e, const std::function<void()> &d) { return fimDia(e, QStringLiteral("261211"), d); }});
    // Number 000000501 differs from the 502 of the XML receipt, so both notes can be stored in one
    // run. They share the supplier and both products, which makes them meet on the same stock
    // rows.
    ops.push_back(
        {"nota_digitada",
         "typed goods receipt of products 3 and 1 (`gravaNota` \"M\")",
         {"prodext", "nota", "parcelas", "fornecclientes"},
         [](Estacao &e, const std::function<void()> &d)
         { return gravaNota(e, nota(QStringLiteral("M"), QStringLiteral("000000501"), Distribuidor, "0"), d); }});
    // Goes through the same builder as the typed receipt, so apart from the number the only
    // difference is the "X", which the stock check counts as received goods just like "M".
    ops.push_back(
        {"nota_xml",
         "XML goods receipt of products 3 and 1 (`gravaNota` \"X\")",
         {"prodext", "nota", "parcelas", "fornecclientes"},
         [](Estacao &e, const std::function<void()> &d)
         { return gravaNota(e, nota(QStringLiteral("X"), QStringLiteral("000000502"), Distribuidor, "0"), d); }});
    // The count of the supplier's notes is read before the hook and not used afterwards. The
    // deletion works on the state it finds then, which may include a receipt stored in the
    // meantime by one of the two entries above.
    ops.push_back(
        {"exclusao_parceiro",
         "the received notes' supplier deleted by the partner registry (`registros::excluiCadastro`)",
         {"fornecclientes"},
         Leitura{QStringLiteral("SELECT count(*) FROM nota WHERE cnpj = '33444555000191'"),
                 [](Estacao &e, const QString &) {
                     return registros::excluiCadastro(e.conexao(), QStringLiteral("fornecclientes"), Distribuidor).text;
                 }}});
    // The issuer is the store itself and the number 201 stays clear of note 100, which the base
    // already has. It moves the same products as the receipts, in the opposite direction.
    ops.push_back({"nfe_emissao",
                   "the store's own NF-e of products 3 and 1 stored (`gravaNota` \"N\", exit)",
                   {"prodext", "nota"},
                   [](Estacao &e, const std::function<void()> &d)
                   { return gravaNota(e, nota(QStringLiteral("N"), QStringLiteral("000000201"), Loja, "1"), d); }});
    ops.push_back({"numero_nfe",
                   "the next NF-e number of store 01 reserved, as the issuing windows take it "
                   "(`emissao::leUltimaReserva`, `emissao::reservaNumero`)",
                   {"nfe_lojas"},
                   numeroNfe});
    // Cancels the note that preparaBase stores for this purpose. The function takes the number and
    // series without padding, '100' and '1', while the column read before it holds the nine-digit
    // form.
    ops.push_back(
        {"nfe_cancelamento",
         "cancellation of the store's NF-e 100 (`del_nota_where_001`)",
         {"prodext", "nota"},
         Leitura{QStringLiteral("SELECT count(*) FROM nota WHERE nota = '000000100'"), [](Estacao &e, const QString &)
                 {
                     db::DbQuery q(&e.conexao());
                     q.setSql(QStringLiteral("SELECT del_nota_where_001(:c, '100', '1')"));
                     q.ParamByName(QStringLiteral("c")).setAsString(Loja);
                     q.Open();
                     // The function's only column is its answer text, judged by the "Ok" prefix
                     // like the other server functions.
                     return q.Fields(0).AsString();
                 }}});
    // Product 3 is read and then moved together with product 1, so this can meet the notes and the
    // damage on one stock row.
    ops.push_back(
        {"transferencia",
         "transfer of products 3 and 1 (`TransferenciasSql::grava`)",
         {"prodext"},
         Leitura{QStringLiteral("SELECT qtest FROM prodext WHERE id_prod = 3"), [](Estacao &e, const QString &)
                 {
                     // The last member packs both items in one text, eight fields each and joined
                     // by the same separator, with product 3 first. The sixth field of each item
                     // is empty but still has its place: removing it would shift every field that
                     // follows.
                     transferencia::NovaTransferencia t{"1",
                                                        "DEPOSITO",
                                                        "quilpo",
                                                        "261212",
                                                        "10:00:00",
                                                        "1",
                                                        "3|1|1|261212|10:00:00||5.00|1|1|1|2|261212|10:00:00||5.00|1"};
                     return transferencia::TransferenciasSql(e.conexao()).grava(t);
                 }}});
    // Success is the number of the order and not "Ok", so this entry brings its own test. A text
    // such as "57" passes; a refusal in words fails because toInt gives 0 for it.
    ops.push_back(
        {"producao",
         "production order of composite 4 from products 2 and 1 (`producao::gravaConferida`)",
         {"prodext"},
         Leitura{QStringLiteral("SELECT string_agg(qtest::text, '|') FROM prodext WHERE id_prod IN (1, 2)"),
                 [](Estacao &e, const QString &)
                 {
                     // The order is for composite 4 in store 1. The numbers are already in the
                     // form the order takes, and the quantity given here is repeated in the call
                     // that packs the items, so the two have to be changed together.
                     producao::Ordem o;
                     o.produto = 4;
                     o.descricao = QStringLiteral("COMPOSTO");
                     o.tempo = QTime(0, 10);
                     o.ganhoPerda = QStringLiteral("G");
                     o.data = QStringLiteral("261212");
                     o.hora = QStringLiteral("10:00:00");
                     o.usuario = 1;
                     o.custo = 10000;
                     o.peso = 10000;
                     o.custoTotal = 20000;
                     o.pesoTotal = 20000;
                     o.loja = 1;
                     o.quantidade = 20000;
                     // The items are listed as 2 and then 1, and the call below names the products
                     // in that same order for its stock check. The callback there always agrees,
                     // standing for a user who accepts whatever stock is shown.
                     o.itens = producao::tripa({{"2", "1", "0", "1", "1"}, {"1", "1", "0", "1", "1"}}, 20000, 1);
                     // the window's save: the items' stock read again under their locks, then the order
                     const std::optional<QString> r =
                         producao::gravaConferida(e.conexao(), o, {2, 1}, [](const auto &) { return true; });
                     // what the window shows when no order number comes back
                     return r && r->trimmed().toInt() > 0 ? *r : producao::semOrdem(e.conexao(), o.produto);
                 },
                 [](const QString &t) { return t.toInt() > 0; }}});
    // Aims at the product the production order makes. If an order is stored and its product is
    // deleted, the references check reports the order as pointing at a product that is gone.
    ops.push_back(
        {"exclusao_produto",
         "composite 4 deleted by the product registry (`del_produtos_where_001`)",
         {"produtos", "prodext"},
         Leitura{QStringLiteral("SELECT count(*) FROM ordem_prod WHERE id_prod = 4"), [](Estacao &e, const QString &)
                 {
                     return valor(e.conexao(), QStringLiteral("SELECT del_produtos_where_001(4, 'quilpo', "
                                                              "'261212', '10:00:00')"));
                 }}});
    // Uses product 3, which the notes and the transfer also move. The stock read before the hook
    // is not passed on: the registration sends only the quantity to take.
    ops.push_back(
        {"avaria",
         "damage of 2 units of product 3 registered (`AvariasSql::registra`)",
         {"prodext"},
         Leitura{QStringLiteral("SELECT qtest FROM prodext WHERE id_prod = 3"), [](Estacao &e, const QString &)
                 {
                     // Two units of product 3 for store 1. The stock check subtracts what is
                     // stored as damaged, so these 2 have to be missing from the product's stock
                     // once this is accepted.
                     const avarias::Registro r{.cnpj = Fornecedor,
                                               .motivo = 1,
                                               .produto = 3,
                                               .quantidade = Money(2),
                                               .custo = Money(20),
                                               .data = QStringLiteral("261212"),
                                               .hora = QStringLiteral("10:00:00"),
                                               .usuario = 1,
                                               .loja = 1};
                     const QString recusa = avarias::AvariasSql(e.conexao()).registra(r);
                     // registra answers with the refusal's text, so an empty text is the success.
                     // It is turned into "Ok" here because resposta would take an empty text as a
                     // refusal.
                     return recusa.isEmpty() ? QStringLiteral("Ok") : recusa;
                 }}});
    // In the base only product 2 is marked as counted, with 20 in stock and 15 counted. Applying
    // the count replaces its stock with a figure that no document explains, which is why the stock
    // check treats counted rows separately.
    ops.push_back(
        {"contagem",
         "counts of store 01 applied (`InventarioSql::aplica`)",
         {"prodext"},
         Leitura{QStringLiteral("SELECT count(*) FROM prodext WHERE fl_inv = '1'"), [](Estacao &e, const QString &)
                 {
                     return inventario::InventarioSql(e.conexao())
                         .aplica(QStringLiteral("01"), QStringLiteral("261212"), QStringLiteral("quilpo"));
                 }}});
    // The value read before the hook is sent twice, in the packed form and as the amount the user
    // confirmed. If alteracao_parcelas raises the payable to 150 in between, this operation still
    // asks to pay 100.
    ops.push_back({"pagamento_lote",
                   "batch payment of payable 11 at the value read (`PagtoSql::pagaLote`)",
                   {"parcelas", "bco_extrato"},
                   Leitura{TituloPagar, [](Estacao &e, const QString &lido)
                           {
                               const QString v = dinheiro(lido);
                               // The title travels as supplier, number, series and installment,
                               // then the value, the expense code, its id 11, the store and the
                               // confirmed amount. The order of the fields is the format, so a new
                               // one can't be put in the middle.
                               return PagtoSql(e.conexao())
                                   .pagaLote(
                                       {Conta[0], Conta[1], Conta[2], "PL1", "261212", v, " ", "0010", "1",
                                        Fornecedor + "|000000050|001|001|" + v + "|02.01.01|11|01|" + confirmado(lido)})
                                   .text;
                           }}});
    // Pays the same title as the batch under a document of its own, PG2 instead of PL1. The bank
    // check looks for a movement with the title's document and date, so separate documents show
    // which of the two payments was stored.
    ops.push_back({"pagamento",
                   "single payment of payable 11 at the value read (`PagtoSql::paga`)",
                   {"parcelas", "bco_extrato"},
                   Leitura{TituloPagar, [](Estacao &e, const QString &lido)
                           {
                               return PagtoSql(e.conexao())
                                   .paga({Fornecedor, "000000050", "001", "001", Conta[0], Conta[1], Conta[2], "PG2",
                                          "261212", dinheiro(lido), "02.01.01", "", "0010", "1", "01",
                                          confirmado(lido)})
                                   .text;
                           }}});
    // Written out in full because its read is not a single value: the whole set of installments is
    // read and sent back with the change, which Leitura's one-text read does not cover.
    ops.push_back({"alteracao_parcelas",
                   "installments of payable 11 changed to 150,00 (`TitulosSql::altParcelas`)",
                   {"parcelas"},
                   [](Estacao &e, const std::function<void()> &depois) -> Resposta
                   {
                       // The window sends back the installments as it read them.
                       finance::titulos::TitulosSql t(e.conexao());
                       QString lidas;
                       try
                       {
                           // Keeps the installments as text in the state they had before the hook.
                           // A payment made by the other station in the meantime is not in this
                           // text, and that lets the change be compared with what was really on
                           // screen.
                           lidas = finance::titulos::parcelasLidas(t.parcelas(Fornecedor, "000000050", "001"));
                       }
                       catch (const db::DbError &erro)
                       {
                           return {false, erro.message()};
                       }
                       depois();
                       return resposta(
                           [&]
                           {
                               // The new installment keeps number 001, its due date of 15/01/27
                               // and its id 11 at the end; the value goes from 100 to 150. Blank
                               // fields are sent as a single space and must stay, since the text
                               // is read by position.
                               return t
                                   .altParcelas(Fornecedor, "000000050", "001",
                                                "P|" + Fornecedor +
                                                    "|000000050|001|001|270115|150| | | | | |0|02.01.01|"
                                                    "261212|10:00:00|quilpo|1|1|11",
                                                lidas)
                                   .text;
                           },
                           {});
                   }});
    // Reads the 80 paid on title 12 and sends it as "80.00", the amount the user confirmed the
    // reversal on. The title's state before payment is stored by the base, and the check on
    // reversals compares the reopened title with it.
    ops.push_back(
        {"estorno_pagamento",
         "reversal of payable 12's payment (`PagtoSql::estorna`)",
         {"parcelas", "bco_extrato"},
         Leitura{QStringLiteral("SELECT vlpago FROM parcelas WHERE id_parc = 12"), [](Estacao &e, const QString &lido) {
                     return PagtoSql(e.conexao())
                         .estorna({"12", "EST1", "261212", "ESTORNO", "0010", "1", confirmado(lido)})
                         .text;
                 }}});
    // The receivable's counterpart of the batch payment. Besides the operations that collect this
    // title, alteracao_receber can change its value between the read and the write, and this still
    // sends the 100 that was read.
    ops.push_back({"recebimento_lote",
                   "batch receipt of receivable 21 at the value read (`RecebSql::recebeLote`)",
                   {"parcelas", "bco_extrato"},
                   Leitura{TituloReceber, [](Estacao &e, const QString &lido)
                           {
                               const QString v = dinheiro(lido);
                               return RecebSql(e.conexao())
                                   .recebeLote(
                                       {Conta[0], Conta[1], Conta[2], "RL1", "261212", v, " ", "0010", "1",
                                        Cliente + "|000000060|001|001|" + v + "|01.02.01|21| |01|" + confirmado(lido)})
                                   .text;
                           }}});
    // The value read goes out in three forms: packed in the title's text, as the window displays
    // it, and as the confirmed amount. All come from one read, so they can't disagree. Number
    // 000000061 is used by no title of the base, whose receivables from this customer are 60 and
    // 62.
    ops.push_back({"recebimento_cliente",
                   "customer receipt of receivable 21 at the value read (`RecebSql::recebeCliente`)",
                   {"parcelas", "bco_extrato"},
                   Leitura{TituloReceber, [](Estacao &e, const QString &lido)
                           {
                               const QString v = dinheiro(lido);
                               return RecebSql(e.conexao())
                                   .recebeCliente(
                                       {Conta[0], Conta[1], Conta[2], "RC1", "261212", "0", " ", "0010", "1",
                                        tela(lido), tela(lido), "000000061", "001", "001", "01",
                                        Cliente + "|000000060|001|001|" + v + "|01.02.01|21| |01|" + confirmado(lido)})
                                   .text;
                           }}});
    // Mirrors the reversal of the payment, on a receipt of 70. Titles 12 and 22 are the only ones
    // the base stores as already settled, so each reversal has a row of its own.
    ops.push_back(
        {"estorno_recebimento",
         "reversal of receivable 22's receipt (`RecebSql::estorna`)",
         {"parcelas", "bco_extrato"},
         Leitura{QStringLiteral("SELECT vlpago FROM parcelas WHERE id_parc = 22"), [](Estacao &e, const QString &lido) {
                     return RecebSql(e.conexao())
                         .estorna({"22", "EST2", "261212", "ESTORNO", "0010", "1", confirmado(lido)})
                         .text;
                 }}});
    // The value is read to place this station's read before the hook, and is then ignored: the
    // change sets 150 whatever the title held.
    ops.push_back({"alteracao_receber",
                   "receivable 21 changed to 150,00 (`RecebSql::altera`)",
                   {"parcelas"},
                   Leitura{TituloReceber, [](Estacao &e, const QString &)
                           {
                               // Against the base, only the due date, from 15/01/27 to 30/01/27,
                               // and the value, from 100 to 150, are different. The revenue code
                               // and the note text repeat what is already stored for title 21.
                               const finance::recebimentos::AlteraTitulo t{.id = 21,
                                                                           .vencto = QStringLiteral("270130"),
                                                                           .receita = QStringLiteral("01.02.01"),
                                                                           .dataAlt = QStringLiteral("261212"),
                                                                           .hora = QStringLiteral("10:00:00"),
                                                                           .usuario = QStringLiteral("quilpo"),
                                                                           .obs = QStringLiteral("VENDA A PRAZO"),
                                                                           .valor = Money(150)};
                               // altera answers only yes or no, so the texts are supplied here:
                               // "Ok" for the prefix test, and the refusal for a title that could
                               // no longer be changed.
                               return RecebSql(e.conexao()).altera(t)
                                          ? QStringLiteral("Ok")
                                          : QStringLiteral("Título Recebido não Permite Alteração");
                           }}});
    // The movement's id is read before the hook, and the pairing is written with it afterwards. A
    // reversal of payable 12 in between acts on the payment behind that movement, and the
    // references check then finds any OFX line that points at a movement no longer stored.
    ops.push_back({"conciliacao",
                   "OFX line paired with payable 12's payment (`ConciliacaoSql::concilia`)",
                   {"bco_extrato", "extrato_ofx"},
                   Leitura{QStringLiteral("SELECT id_extrato FROM bco_extrato WHERE doc = 'PG1'"),
                           [](Estacao &e, const QString &id)
                           {
                               // Bank and account make 15 characters and FIT1 brings them to 19,
                               // so 16 dots are added to reach 35. leftJustified pads but does not
                               // cut by default, so a longer identifier would give a longer key.
                               const QString chave = QStringLiteral("000100000012345FIT1").leftJustified(35, u'.');
                               // The amount is negative because the line is a payment, while the
                               // movement it is paired with stores 80 and marks the debit in
                               // another column. The id appears in both texts, once for the line
                               // and once for the movement.
                               return conciliacao::ConciliacaoSql(e.conexao())
                                   .concilia(Conta[0], Conta[1], Conta[2], 1,
                                             chave + "|261209|-80|PG1|" + id + "|PAGAMENTO", id + "|PG1|261209")
                                   .text;
                           }}});
    // Settles the same card title as recebimento_cartao, and fechamento_caixa can raise its value.
    // With the three together, a settlement may be confirmed on a value that has changed since it
    // was read.
    ops.push_back(
        {"baixa_cartao",
         "card receivable 31 settled (`CartoesSql::baixa`)",
         {"parcelas", "bco_extrato"},
         Leitura{
             QStringLiteral("SELECT valor FROM parcelas WHERE id_parc = 31"), [](Estacao &e, const QString &lido)
             {
                 // The net amount of 97 is the base's 100 less the 3 percent of card 1, while the
                 // gross value is the one read before the hook. The CNPJ, number and series repeat
                 // those of title 31, because the bank check matches card movements to titles by
                 // these three.
                 const finance::cartoes::TituloBaixa t{.idParc = 31,
                                                       .doc = QStringLiteral("LOTE 1"),
                                                       .data = QStringLiteral("261212"),
                                                       .despRec = QStringLiteral("01.02.01"),
                                                       .cnpj = QStringLiteral("00000000000001"),
                                                       .nota = QStringLiteral("012612100"),
                                                       .serie = QStringLiteral("001"),
                                                       .codlan = QStringLiteral("0010"),
                                                       .obs = QStringLiteral("Baixa VISA"),
                                                       .liquido = Money(97),
                                                       .valor = *Money::fromString(lido),
                                                       .idLoja = 1};
                 // The settlement takes a list, here of one title, and a progress callback that
                 // has nothing to show. False means that no title was settled, which the text
                 // below says as the window would.
                 const bool feita =
                     finance::cartoes::CartoesSql(e.conexao()).baixa({Conta[0], Conta[1], Conta[2]}, {t}, [](int) {});
                 return feita ? QStringLiteral("Ok")
                              : QStringLiteral("Título já Baixado por outra Estação; nenhum título foi baixado.");
             }}});
    // Works on title 31 like baixa_cartao but through a packed text and under its own document,
    // LOTE 2. Only the two value fields come from the read; the rest repeats the title's data in
    // the base.
    ops.push_back(
        {"recebimento_cartao",
         "card receivable 31 settled by its operator, less the fee (`CartoesSql::recebe`)",
         {"parcelas", "bco_extrato"},
         Leitura{QStringLiteral("SELECT valor FROM parcelas WHERE id_parc = 31"), [](Estacao &e, const QString &lido)
                 {
                     return finance::cartoes::CartoesSql(e.conexao())
                         .recebe({"261212", "0010", "1", "LOTE 2",
                                  "012612100|0001|01234|00000012345|" + dinheiro(lido) +
                                      "|01.02.01|31|00000000000001|012612100|001|001|3|01|" + confirmado(lido)})
                         .text;
                 }}});
    // Has no read, so the hook runs before anything else. The 50.00 of card 1 falls due on
    // 09/01/27, which is 30 days after 10/12/26 and the due date title 31 already has, so the sale
    // can be added to that title.
    ops.push_back({"fechamento_caixa",
                   "terminal 002's day of 10/12/26 closed, its card sales added to receivable 31 (`ins_fechafim_001`)",
                   {"parcelas"},
                   Leitura{{},
                           [](Estacao &e, const QString &)
                           {
                               return valor(e.conexao(),
                                            "SELECT ins_fechafim_001('01', '261210', '002', 0, 0, 0, 0, "
                                            "'0', 'ANA', '22:00:00', '', '', '', '', '', "
                                            "'1|VISA|50.00|1|0001|01234|00000012345|01.02.01|30|270109|0')");
                           }}});
    return ops;
}
} // namespace

// Must run before the operations that show dialogs, or nothing would fill the lists their answers
// are read from.
void instalaDialogos()
{
    // Static because the backend is kept by address and has to outlive every station. One object
    // can serve all threads, since it has no members and the messages are stored per thread.
    static Dialogos d;
    ui::setBackend(&d);
}

// Opens a connection of its own for this station and fills in the session a login would have left.
// Two stations share no connection, so the database sees them as two separate clients.
Estacao::Estacao(const db::ConnectionParams &params)
{
    // The server has to be set before Conecta, which uses it. The delay is set to 0 beforehand as
    // well, so that a failure does not slow a run down.
    useServer(m_dm, params);
    m_dm.failureDelayMs = 0;
    m_dm.Conecta();
    // The same user 1, "quilpo", that the operations write in their texts. The session and the
    // stored rows therefore name one user.
    m_sessao.idUsuario = 1;
    m_sessao.login = QStringLiteral("quilpo");
    m_sessao.nomeUsuario = QStringLiteral("ADMINISTRADOR");
    m_sessao.idPerfil = QStringLiteral("8416");
    // The network's list has an empty first entry, so store 01 is at index 1, whereas the user's
    // list holds it at index 0. The counts below are 1 in both cases: the empty entry is not a
    // store.
    m_sessao.lojasRede = QStringList{QString(), QStringLiteral("01-CENTRO | x y")};
    m_sessao.lojasUsuario = QStringList{QStringLiteral("01-CENTRO")};
    m_sessao.qtLojas = 1;
    m_sessao.qtLojasUsuario = 1;
}

const std::vector<Operacao> &operacoes()
{
    // Built on the first call and kept until the program ends, so the reference and pointers to
    // its entries stay valid. The language makes this first initialisation happen once even when
    // two threads arrive together.
    static const std::vector<Operacao> ops = monta();
    return ops;
}

// Fills a new database, once: the ids are fixed, so a second run on the same base would repeat
// them. gravacao is the folder stored as the store's writing path, and the reading path is its
// sibling "leitura". Both must exist as the reception expects to find its files there.
void preparaBase(db::DbConnection &c, const QString &gravacao)
{
    // The rows are chosen so that every check already holds. Payment 12 and receipt 22 have their
    // movements, so titles and account both give 70 - 80 = -10. Their state before settlement is
    // saved in parcelas_baixa with the payment fields blanked, for the reversals. Order matters
    // where a later row uses an earlier one: the products come before their stock, and the titles
    // before the copy made from them. Title ids stop at 31 and the sequence is set to 100, so new
    // titles start at 101.
    c.execScript(
        "UPDATE lojas SET cnpj = '11222333000181', fantasia = 'CENTRO', regime = '3', uf = 'RJ', leitura = '" +
        gravacao + "/../leitura/', gravacao = '" + gravacao +
        "/' WHERE id_loja = 1;"
        "INSERT INTO pdv_loja (id_loja, numpdv, datasolicita, horasolicita) VALUES "
        "(1, 1, '2026-12-09', '22:10:00'), (1, 2, NULL, NULL), (1, 3, '2026-12-01', '08:00:00');" +
        testsupport::produtos({1, 2, 3, 4}) +
        testsupport::parceiros({"44555667000126", "99888777000100", "33444555000191"}) +
        "UPDATE produtos SET tipo_produto = 4 WHERE id_produto = 4;"
        "INSERT INTO ean (ean, id_prod, qtd_emb) VALUES ('07891000000014', 1, 6), ('02000000123455', 2, 1), "
        "('07891000000038', 3, 1);"
        "INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit, custmed, qtest, qtd_inv, fl_inv, venda) VALUES "
        "('000000000101', 1, 1, 8, 7.5, 100, 0, ' ', 10), ('000000000201', 2, 1, 6, 6, 20, 15, '1', 10), "
        "('000000000301', 3, 1, 20, 20, 50, 0, ' ', 30), ('000000000401', 4, 1, 0, 0, 0, 0, ' ', 50);"
        // 11/12/26 received (its reception's process row released), not yet closed
        "SELECT ins_vendas_001('1', '001', '261211', '07891000000014|1|12.5|07891000000038|2|60');"
        "INSERT INTO tab_proc (cod_proc, desc_proc, hora_ini, data_ini, id_usu, nome_usu) VALUES "
        "('01Recebe_PDV', 'Recebe Vendas,Promoções,etc', '08:00:00', '000000', 1, 'ADMINISTRADOR');"
        "INSERT INTO despesas (id_despesa, desc_desp) VALUES ('02.01.01', 'MERCADORIAS');"
        "INSERT INTO receitas (id_receita, desc_rece) VALUES ('01.02.01', 'VENDAS');"
        "INSERT INTO bancos (id_banco, cd_banco, desc_banco, cod_agencia, desc_agencia, cod_conta) VALUES "
        "('0001012340000001234', '0001', 'BANCO', '01234', 'CENTRO', '00000012345');"
        "INSERT INTO bco_lanctos (id_lancto, desc_lancto) VALUES ('0010', 'MOVIMENTO');"
        "INSERT INTO cartoes (id_cartao, desc_cart, taxa, vencimento, dia_semana, banco, agencia, conta, "
        "cod_receita) VALUES (1, 'VISA', 3, 30, 'Respeita prazo em DIAS', '0001', '01234', '00000012345', "
        "'01.02.01');"
        "INSERT INTO parcelas (id_parc, tipo, cnpj, nota, serie, parcela, vencto, valor, bco, ag, cc, doc, datpag, "
        "vlpago, desp_rec, dat_alt, hora_alt, usuario, id_loja, origem_receita, id_cartao, condicao) VALUES "
        "(11, 'P', '44555667000126', '000000050', '001', '001', '270115', 100, ' ', ' ', ' ', 'AU261210', ' ', 0, "
        "'02.01.01', '261201', '09:00:00', 'ANA', 1, 'A', 0, 1),"
        "(12, 'P', '44555667000126', '000000051', '001', '001', '261209', 80, '0001', '01234', '00000012345', "
        "'PG1', '261209', 80, '02.01.01', '261209', '09:00:00', 'ANA', 1, 'P', 0, 1),"
        "(21, 'R', '99888777000100', '000000060', '001', '001', '270115', 100, ' ', ' ', ' ', ' ', ' ', 0, "
        "'01.02.01', '261201', '09:00:00', 'ANA', 1, 'T', 0, 1),"
        "(22, 'R', '99888777000100', '000000062', '001', '001', '261209', 70, '0001', '01234', '00000012345', "
        "'RC0', '261209', 70, '01.02.01', '261209', '09:00:00', 'ANA', 1, 'T', 0, 1),"
        "(31, 'R', '00000000000001', '012612100', '001', '001', '270109', 100, ' ', ' ', ' ', ' ', ' ', 0, "
        "'01.02.01', '261210', '09:00:00', 'ANA', 1, 'C', 1, 1);"
        "SELECT setval(pg_get_serial_sequence('parcelas', 'id_parc'), 100);"
        "INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_loja, cnpj_dest, data_ocor, hora_ocor, "
        "mensagem, status, prot_aut) VALUES ('01001000000100', 1, 100, 1, '11222333000181', '99888777000100', "
        "'261211', '10:00:00', 'Autorizado o uso da NF-e', '100', '1');"
        "INSERT INTO parcelas_obs (id_parct, observacao) VALUES (21, 'VENDA A PRAZO');"
        "INSERT INTO parcelas_baixa (id_parc, antes) SELECT id_parc, to_jsonb(p) || jsonb_build_object('bco', ' ', "
        "'ag', ' ', 'cc', ' ', 'doc', ' ', 'datpag', ' ', 'vlpago', 0) FROM parcelas p WHERE id_parc IN (12, 22);"
        "INSERT INTO bco_extrato (banco, agencia, conta, doc, datamov, valor, tp, tipo, desprec, codlan, cnpj, nota, "
        "serie, pc, codbco, conc, obs, idloja) VALUES ('0001', '01234', '00000012345', 'PG1', '261209', 80, 'D', "
        "'P', '02.01.01', '0010', '44555667000126', '000000051', '001', '001', ' ', ' ', ' ', 1), ('0001', '01234', "
        "'00000012345', 'RC0', '261209', 70, 'C', 'R', '01.02.01', '0010', '99888777000100', '000000062', '001', "
        "'001', ' ', ' ', ' ', 1);");
    // the store's own NF-e 100 of 2 units of product 1, to be cancelled
    receipt::NotaParaGravar n = nota(QStringLiteral("N"), QStringLiteral("000000100"), Loja, "1");
    // Drops product 3, the first item built, and leaves product 1 with its sequence 002.
    n.itens.removeFirst();
    // The received quantity is the one the stock works with, so it alone is changed to 2; the
    // header's totals play no part in the stock check.
    n.itens[0][receipt::CampoItem::qtd_entrada] = "2";
    const db::FunctionAnswer r = receipt::gravaNota(c, n);
    // Stops the preparation: without this note nfe_cancelamento would have nothing to cancel, and
    // its refusal would look like an outcome of the run.
    if (!r.ok)
        throw std::runtime_error(("nota 100: " + r.text).toStdString());
}

// Stock: every store and product's stored stock less what the documents moved stays what the base started with.
// Received notes add their units, the store's own notes what they moved (qtd_estoque), the end of day takes what
// it took (qtd_atu), damages and transfers take theirs, production orders take the items and add the composite. A
// count applied (dataefe of the run) sets the stock: then it is the count, or the count and what moved after it.
const QString Movimentos = QStringLiteral(
    "SELECT x.id_loja, x.id_prod, coalesce(x.qtest, 0) AS qtest, x.qtd_inv, x.dataefe = '261212' AS contada, "
    "coalesce((SELECT sum(i.qtd_entrada) FROM nota_items i JOIN nota n ON n.id_nf = left(i.id_nfi, 26) "
    "  WHERE n.tipo_lanc IN ('X', 'M', 'I') AND i.id_prod = x.id_prod AND i.loja::integer = x.id_loja), 0) "
    "+ coalesce((SELECT sum(i.qtd_estoque) FROM nota_items i WHERE i.id_prod = x.id_prod "
    "  AND i.loja::integer = x.id_loja), 0) "
    "- coalesce((SELECT sum(v.qtd_atu) FROM vendas v WHERE v.id_prod = x.id_prod AND v.id_loja = x.id_loja), 0) "
    "- coalesce((SELECT sum(a.quantidade) FROM avariastrocasfornec a WHERE a.id_produto_fk = x.id_prod "
    "  AND a.id_loja = x.id_loja), 0) "
    "- coalesce((SELECT sum(t.qtd_unid * t.qtd_caixas) FROM transferencias t WHERE t.id_produto = x.id_prod "
    "  AND t.id_loja = x.id_loja), 0) "
    "+ coalesce((SELECT sum(o.quant) FROM ordem_prod o WHERE o.id_prod = x.id_prod AND o.id_loja = x.id_loja), 0) "
    "- coalesce((SELECT sum(i.qtde * o.quant) FROM ordem_prod_itens i JOIN ordem_prod o ON o.id_ordem = "
    "  i.id_ordem_fk WHERE i.id_prod = x.id_prod AND o.id_loja = x.id_loja), 0) AS movido "
    "FROM prodext x");

// Gives the query, not the result. It has to be run after the base is filled and before the first
// operation, and its text made available to the stock check as the setting corrida.inicio.
QString ledgerEstoque()
{
    // One entry per store and product: store, product, starting stock and what was already moved,
    // joined by commas. Product 3 with 50 in stock and nothing moved gives "1|3|50|0". The start
    // is the stock less the movements, so later documents can be added to it again. trim_scale
    // drops the zeros at the end, so 50.0000 and 50 give the same text.
    return QStringLiteral("SELECT string_agg(id_loja || '|' || id_prod || '|' || trim_scale(qtest - movido) || '|' "
                          "|| trim_scale(movido), ',' ORDER BY id_loja, id_prod) FROM (") +
           Movimentos + QStringLiteral(") m");
}

// Each entry has a name, a description and a query that returns one line per violation, so no rows
// means the rule holds. They read stored rows only and say nothing of which operation broke the
// rule. For numbering, reservations 100 and 102 without 101 give a line saying that 101 is
// missing, and two rows with 101 give one saying it appears twice. A new operation that writes to
// another table needs its rows added here, or its effects go unnoticed.
const std::vector<Invariante> &invariantes()
{
    // Stock is compared with the start plus the movements: 50 with 4 received and 2 damaged must
    // be 52. A counted product passes with the count alone or with what moved since the start
    // added: a count of 15 and 2 units taken accept 15 or 13, since the count may come last or
    // first. A card title of 100 at 3 percent may be paid at 0, 100 or 97; any other title is
    // either open with nothing paid, or dated and paid in full. The stock query needs
    // corrida.inicio set on its connection.
    static const std::vector<Invariante> lista = {
        {"estoque", "stock: start + received − sold − issued ± moved = stored, per store and product",
         QStringLiteral("WITH m AS (") + Movimentos +
             QStringLiteral("), b AS (SELECT split_part(r, '|', 1)::integer AS loja, split_part(r, '|', 2)::bigint "
                            "AS prod, split_part(r, '|', 3)::numeric AS inicio, split_part(r, '|', 4)::numeric AS "
                            "movido FROM unnest(string_to_array(current_setting('corrida.inicio'), ',')) r) "
                            "SELECT 'loja ' || m.id_loja || ' produto ' || m.id_prod || ': guardado ' || "
                            "trim_scale(m.qtest) || ', esperado ' || trim_scale(b.inicio + m.movido) "
                            "FROM m JOIN b ON b.loja = m.id_loja AND b.prod = m.id_prod "
                            "WHERE CASE WHEN m.contada THEN m.qtest NOT IN (m.qtd_inv, m.qtd_inv + m.movido - "
                            "b.movido) ELSE m.qtest <> b.inicio + m.movido END")},
        {"titulos", "money: every title's value = paid + open",
         QStringLiteral("SELECT 'título ' || id_parc || ': valor ' || trim_scale(valor) || ', pago ' || "
                        "trim_scale(coalesce(vlpago, 0)) || CASE WHEN coalesce(datpag, ' ') = ' ' THEN ' em aberto' "
                        "ELSE ' em ' || datpag END FROM parcelas p WHERE CASE WHEN origem_receita = 'C' THEN "
                        // a card receivable is settled gross, or net of its card's fee
                        "coalesce(vlpago, 0) <> 0 AND vlpago <> valor AND vlpago <> (SELECT round(p.valor * (1 - "
                        "c.taxa / 100), 2) FROM cartoes c WHERE c.id_cartao = p.id_cartao) "
                        "WHEN coalesce(datpag, ' ') = ' ' THEN coalesce(vlpago, 0) <> 0 ELSE coalesce(vlpago, 0) "
                        "<> valor END")},
        {"banco", "money: every payment, receipt and reversal has its bank movement, and none without one",
         // a card receivable's movement is the amount less the operator's fee, which no row keeps: it is matched
         // by the title's key instead of by the account's balance
         QStringLiteral(
             "WITH cartao AS (SELECT * FROM parcelas WHERE origem_receita = 'C'), mov AS (SELECT e.*, EXISTS (SELECT "
             "1 FROM cartao c WHERE c.cnpj = e.cnpj AND c.nota = e.nota AND c.serie = e.serie) AS de_cartao FROM "
             "bco_extrato e WHERE e.banco = '0001' AND e.conta = '00000012345') "
             "SELECT 'conta 0001.01234.00000012345: movimentos ' || trim_scale(e.saldo) || ', títulos ' || "
             "trim_scale(t.saldo) FROM (SELECT coalesce(sum(CASE tp WHEN 'C' THEN valor ELSE -valor END), 0) AS "
             "saldo FROM mov WHERE NOT de_cartao) e, (SELECT coalesce(sum(CASE tipo WHEN 'R' THEN vlpago ELSE "
             "-vlpago END), 0) AS saldo FROM parcelas WHERE coalesce(datpag, ' ') <> ' ' AND origem_receita IS "
             "DISTINCT FROM 'C') t WHERE e.saldo <> t.saldo "
             "UNION ALL SELECT 'título ' || p.id_parc || ' pago sem movimento ' || p.doc FROM parcelas p "
             "WHERE coalesce(p.datpag, ' ') <> ' ' AND coalesce(p.vlpago, 0) > 0 AND origem_receita IS DISTINCT FROM "
             "'C' AND NOT EXISTS (SELECT 1 FROM bco_extrato e WHERE e.doc = p.doc AND e.datamov = p.datpag) "
             // the card window's movement names installment 001 whichever it settles: matched per card document
             "UNION ALL SELECT 'recebíveis de cartão ' || g.cnpj || g.nota || g.serie || ': ' || g.baixados || ' "
             "baixados, ' || g.movimentos || ' movimentos' FROM (SELECT c.cnpj, c.nota, c.serie, count(*) FILTER "
             "(WHERE coalesce(c.vlpago, 0) > 0) AS baixados, coalesce(sum(c.vlpago), 0) AS recebido, (SELECT "
             "count(*) FROM mov m WHERE m.de_cartao AND m.cnpj = c.cnpj AND m.nota = c.nota AND m.serie = c.serie) "
             "AS movimentos, (SELECT coalesce(sum(m.valor), 0) FROM mov m WHERE m.de_cartao AND m.cnpj = c.cnpj AND "
             "m.nota = c.nota AND m.serie = c.serie) AS movido FROM cartao c GROUP BY c.cnpj, c.nota, c.serie) g "
             "WHERE g.baixados <> g.movimentos OR g.movido > g.recebido")},
        {"estorno", "money: a reversal restores what it reverses",
         QStringLiteral("SELECT 'título ' || p.id_parc || ' estornado difere do que era: ' || "
                        "trim_scale(p.valor) || ' ' || p.vencto FROM parcelas p JOIN parcelas_baixa b ON b.id_parc "
                        "= p.id_parc WHERE coalesce(p.datpag, ' ') = ' ' AND ((b.antes->>'valor')::numeric <> "
                        "p.valor OR b.antes->>'vencto' <> p.vencto OR coalesce(p.bco, ' ') <> ' ')")},
        {"dias", "days: no received day left behind a closed later day (and every open day closes, below)",
         QStringLiteral("SELECT 'loja ' || v.id_loja || ' dia ' || v.dat_vend || ' recebido e aberto antes do "
                        "fechado ' || l.dat_fim FROM (SELECT DISTINCT id_loja, dat_vend FROM vendas WHERE dat_atu = "
                        "' ' OR qtd_atu IS DISTINCT FROM qtd_unid) v JOIN logfimdia l ON l.id_loja = v.id_loja AND "
                        "l.dat_fim > v.dat_vend")},
        {"numeracao", "numbering: no title or note number twice, none lost without its voiding",
         QStringLiteral("SELECT 'título ' || cnpj || nota || serie || parcela || ' ' || count(*) || ' vezes' FROM "
                        "parcelas GROUP BY tipo, cnpj, nota, serie, parcela HAVING count(*) > 1 "
                        "UNION ALL SELECT 'recebíveis de cartão ' || cnpj || nota || serie || ': ' || count(*) || "
                        "' números até ' || max(parcela) FROM parcelas WHERE origem_receita = 'C' AND parcela ~ "
                        "'^[0-9]+$' GROUP BY cnpj, nota, serie HAVING max(parcela::integer) <> count(*) "
                        "UNION ALL SELECT 'NF-e ' || id_loja || '/' || serie_nfe || '/' || num_nfe || ' ' || count(*) "
                        "|| ' vezes' FROM nfe_lojas GROUP BY id_loja, serie_nfe, num_nfe HAVING count(*) > 1 "
                        "UNION ALL SELECT 'NF-e ' || a.id_loja || '/' || a.serie_nfe || ': falta ' || (a.num_nfe + 1) "
                        "FROM nfe_lojas a WHERE a.num_nfe < (SELECT max(num_nfe) FROM nfe_lojas m WHERE m.id_loja = "
                        "a.id_loja AND m.serie_nfe = a.serie_nfe) AND NOT EXISTS (SELECT 1 FROM nfe_lojas b WHERE "
                        "b.id_loja = a.id_loja AND b.serie_nfe = a.serie_nfe AND b.num_nfe = a.num_nfe + 1)")},
        {"referencias", "references: nothing stored that points at nothing",
         QStringLiteral(
             "SELECT 'item ' || i.id_nfi || ' sem nota' FROM nota_items i WHERE NOT EXISTS (SELECT 1 FROM nota n "
             "WHERE n.id_nf = left(i.id_nfi, 26)) "
             "UNION ALL SELECT 'parcela da nota ' || p.nota || ' sem nota' FROM parcelas p WHERE p.tipo = 'P' AND "
             "p.origem_receita = 'N' AND NOT EXISTS (SELECT 1 FROM nota n WHERE n.cnpj = p.cnpj AND n.nota = "
             "p.nota AND n.serie = p.serie) "
             "UNION ALL SELECT 'ordem de produção ' || o.id_ordem || ' de produto excluído ' || o.id_prod FROM "
             "ordem_prod o WHERE NOT EXISTS (SELECT 1 FROM produtos p WHERE p.id_produto = o.id_prod) "
             "UNION ALL SELECT 'item de produção sem ordem ' || i.id_ordem_fk FROM ordem_prod_itens i WHERE NOT "
             "EXISTS (SELECT 1 FROM ordem_prod o WHERE o.id_ordem = i.id_ordem_fk) "
             "UNION ALL SELECT 'transferência sem cabeçalho ' || t.id_header FROM transferencias t WHERE NOT EXISTS "
             "(SELECT 1 FROM transf_header h WHERE h.id_transf = t.id_header) "
             "UNION ALL SELECT 'linha OFX ' || o.id_chave || ' aponta ' || o.id_extrato_fk FROM extrato_ofx o WHERE "
             "coalesce(o.id_extrato_fk, 0) <> 0 AND NOT EXISTS (SELECT 1 FROM bco_extrato e WHERE e.id_extrato = "
             "o.id_extrato_fk) "
             "UNION ALL SELECT 'baixa guardada sem título ' || b.id_parc FROM parcelas_baixa b WHERE NOT EXISTS "
             "(SELECT 1 FROM parcelas p WHERE p.id_parc = b.id_parc) "
             "UNION ALL SELECT 'obs sem título ' || o.id_parct FROM parcelas_obs o WHERE NOT EXISTS (SELECT 1 FROM "
             "parcelas p WHERE p.id_parc = o.id_parct)")},
    };
    return lista;
}

// Closes whatever days the run left open, on a station of its own, and returns the refusals. An
// empty list means that each day found open was closed.
QStringList fechaDiasAbertos(const db::ConnectionParams &params)
{
    Estacao e(params);
    QStringList recusas;
    // A day is open while a sale has no closing date or the quantity taken from stock differs from
    // the quantity sold. The dates are yymmdd text, so sorting them as text puts them in calendar
    // order: "261210,261211". The earlier day has to be closed first, or the later one would be
    // closed over it.
    const QString abertos = valor(e.conexao(), QStringLiteral("SELECT string_agg(DISTINCT dat_vend, ',' ORDER BY "
                                                              "dat_vend) FROM vendas WHERE id_loja = 1 AND "
                                                              "(dat_atu = ' ' OR qtd_atu IS DISTINCT FROM qtd_unid)"));
    // With no open day the text has no dates in it, and skipping empty parts keeps the loop from
    // trying to close a day without a name.
    for (const QString &dia : abertos.split(u',', Qt::SkipEmptyParts))
    {
        // The hook does nothing, because no other station is working at this point. A refused day
        // does not stop the loop, so the later ones are still tried and reported.
        const Resposta r = fimDia(e, dia, [] {});
        if (!r.ok)
            recusas << QStringLiteral("fim de dia de %1: %2").arg(dia, r.texto);
    }
    return recusas;
}
} // namespace pares
