#pragma once

#include "receipt/dados/GravaNota.h"
#include "support/Logado.h"

namespace testsupport
{
// The logged-in fixture of goods receipt: two products with their rows in store 01, the registered supplier, an
// earlier note of the supplier to abate, and a note builder per kind of entry.
class Recebimento : public Logado
{
protected:
    static inline const QString Cnpj = QStringLiteral("11222333000181");
    static inline const QString Numero = QStringLiteral("000000123");
    static inline const QString Serie = QStringLiteral("001");
    static inline const QString IdNf = Cnpj + Numero + Serie;

    void SetUp() override
    {
        Logado::SetUp();
        exec("INSERT INTO produtos (id_produto, descricao) VALUES (1001, 'ARROZ 5KG'), (1002, 'FEIJAO 1KG'), "
             "(1003, 'SEM LOJA');"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, qtest, custunit, custmed, custimpo, custfisc, venda, "
             "dat_preco, dat_exc, cgcu, notau, serieu) VALUES "
             "('000000100101', 1001, 1, 5, 4, 4, 4.4, 3.5, 8, '261101', '010101', '99888777000100', '000000050', "
             "'001'), "
             "('000000100201', 1002, 1, 0, 0, 0, 0, 0, 6, '261101', ' ', ' ', ' ', ' ');"
             // the supplier of the notes, registered as a received note needs
             "INSERT INTO fornecclientes (id_cnpj, razaosocial, tipo_id) VALUES ('" + Cnpj + "', 'DISTRIBUIDORA "
             "TESTE LTDA', '2')");
    }

    // A note of two items (products 1001 and 1002) and, unless none is wanted, two installments.
    receipt::NotaParaGravar nota(const QString &tipoLanc, int parcelas = 2) const
    {
        using receipt::ArgNota;
        receipt::NotaParaGravar n;
        auto &c = n.cabecalho;
        const QList<std::pair<ArgNota, QString>> valores = {
            {ArgNota::id_nf, IdNf}, {ArgNota::tpnf, "0"}, {ArgNota::loja, "01"}, {ArgNota::cnpj, Cnpj},
            {ArgNota::nota, Numero}, {ArgNota::serie, Serie}, {ArgNota::modelo, "55"}, {ArgNota::emissao, "261210"},
            {ArgNota::recebimento, "261212"}, {ArgNota::dtdg, "261214"}, {ArgNota::hora_dg, "10:30:00"},
            {ArgNota::id_usu, "1"}, {ArgNota::vltotal, "145"}, {ArgNota::vlprod, "145"}, {ArgNota::frete, "2.5"},
            {ArgNota::base_icms, "145"}, {ArgNota::vl_icms, "17.4"}, {ArgNota::chave_nfe, QString(44, u'3')},
            {ArgNota::tipo_lanc, tipoLanc}, {ArgNota::indpag, "1"}, {ArgNota::crt, "3"}, {ArgNota::tipo_nf, "e"},
            {ArgNota::cuf, "35"}, {ArgNota::model, "55"}, {ArgNota::natop, "COMPRA PARA REVENDA"},
            {ArgNota::inf_adic, "PEDIDO 77"}};
        for (const auto &[a, v] : valores)
            c[a] = v;
        for (ArgNota a : {ArgNota::encargos, ArgNota::desconto, ArgNota::seguro, ArgNota::base_st, ArgNota::vl_st,
                          ArgNota::fecpicms, ArgNota::fecpst, ArgNota::perfecp, ArgNota::ipi, ArgNota::pis,
                          ArgNota::cofins})
            c[a] = "0";
        n.itens = {item("001", "1001", "10", "4.5", "5.2"), item("002", "1002", "20", "5", "5.6")};
        for (int i = 1; i <= parcelas; ++i)
            n.parcelas << parcela(i, QStringLiteral("27011%1").arg(i), i == 1 ? "72.5" : "72.5");
        return n;
    }

    receipt::ItemNota item(const QString &seq, const QString &prod, const QString &qtd, const QString &custo,
                           const QString &custoImpostos) const
    {
        using receipt::CampoItem;
        receipt::ItemNota i;
        for (QString &v : i.campos)
            v = "0";
        const QList<std::pair<CampoItem, QString>> valores = {
            {CampoItem::id_nfi, IdNf + seq}, {CampoItem::tpnf, "0"}, {CampoItem::loja, "01"},
            {CampoItem::cnpj, Cnpj}, {CampoItem::nota, Numero}, {CampoItem::serie, Serie},
            {CampoItem::sequencia, seq}, {CampoItem::cfop, "5102"}, {CampoItem::modelo, "55"},
            {CampoItem::recebimento, "261212"}, {CampoItem::dtdg, "261214"}, {CampoItem::hora_dg, "10:30:00"},
            {CampoItem::cean, "7891234567895"}, {CampoItem::extipi, " "}, {CampoItem::ucom, "CX"},
            {CampoItem::qcom, "1"}, {CampoItem::vuncom, custo}, {CampoItem::vprod, "45"},
            {CampoItem::ceantrib, "7891234567895"}, {CampoItem::utrib, "UN"}, {CampoItem::qtrib, qtd},
            {CampoItem::indtot, "1"}, {CampoItem::nitemped, " "}, {CampoItem::cst, "00"}, {CampoItem::modbc, "3"},
            {CampoItem::vbc, "45"}, {CampoItem::picms, "12"}, {CampoItem::vicms, "5.4"},
            {CampoItem::motdesicms, " "}, {CampoItem::modbcst, " "}, {CampoItem::csosn, " "},
            {CampoItem::cstpis, "01"}, {CampoItem::cstcofins, "01"}, {CampoItem::xped, " "},
            {CampoItem::cprod, "F-" + prod}, {CampoItem::xprod, "ITEM " + prod}, {CampoItem::dval, "270630"},
            {CampoItem::dfab, " "}, {CampoItem::cstipi, " "}, {CampoItem::nlote, "L1"},
            {CampoItem::qtd_entrada, qtd}, {CampoItem::id_prod, prod}, {CampoItem::custunit, custo},
            {CampoItem::custfisc, "3.9"}, {CampoItem::ncm, "10063021"}, {CampoItem::cest, " "},
            {CampoItem::custimpo, custoImpostos}, {CampoItem::custant, "4"}, {CampoItem::venda2, "8"},
            {CampoItem::cbenef, " "}, {CampoItem::tipo_nf, "E"}, {CampoItem::cst_ibs, "000"},
            {CampoItem::class_ibs, "000001"}};
        for (const auto &[c, v] : valores)
            i[c] = v;
        return i;
    }

    receipt::ParcelaNota parcela(int n, const QString &vencto, const QString &valor) const
    {
        using receipt::CampoParcela;
        receipt::ParcelaNota p;
        const QList<std::pair<CampoParcela, QString>> valores = {
            {CampoParcela::tipo, "P"}, {CampoParcela::cnpj, Cnpj}, {CampoParcela::nota, Numero},
            {CampoParcela::serie, Serie}, {CampoParcela::parcela, "00" + QString::number(n)},
            {CampoParcela::vencto, vencto}, {CampoParcela::valor, valor}, {CampoParcela::vlpago, "0"},
            {CampoParcela::desp_rec, " "}, {CampoParcela::dat_alt, "261214"}, {CampoParcela::hora_alt, "10:30:00"},
            {CampoParcela::usuario, "ADMINISTRADOR"}, {CampoParcela::id_loja, "01"},
            {CampoParcela::condicao, receipt::condicaoParaEnvio(-1)}};
        for (const auto &[c, v] : valores)
            p[c] = v;
        return p;
    }

    // Row counts of everything a note writes, to show that a refusal wrote nothing. On the data module's
    // connection, so that they see its open transaction.
    QString contagens()
    {
        db::DbQuery q(&dm.FDConnection1);
        q.Open("SELECT (SELECT count(*) FROM nota) || '/' || (SELECT count(*) FROM nota_items) || '/' || "
                      "(SELECT count(*) FROM parcelas) || '/' || (SELECT count(*) FROM alt_precos) || '/' || "
                      "(SELECT sum(qtest) FROM prodext) || '/' || (SELECT sum(custunit) FROM prodext)");
        return q.Fields(0).AsString();
    }
};
} // namespace testsupport
