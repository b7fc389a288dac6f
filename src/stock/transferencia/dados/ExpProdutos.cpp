/*
 * Turns products and their store data into "|" separated text records. Consulta::abre runs one of
 * two statements from a cut-off date; the caller then walks the rows and hands the query to
 * linhaProduto or linhaLoja, whichever fits the statement. Both read columns by name through
 * posicao, which gives the place in the SELECT list, so each statement and its column array must
 * change together. The small tables translate stored numbers into the codes written to the file.
 */
#include "stock/transferencia/dados/ExpProdutos.h"

#include "platform/db/DbQuery.h"
#include "platform/sys/TextoSaida.h"

#include <array>

namespace expprodutos
{
namespace
{
// The left joins keep products that lack a barcode, brand, unit or name. A product with several
// barcodes comes back once for each, in barcode order, and so gives several records.
const QString SqlProdutos = QStringLiteral(
    "SELECT p.id_produto, p.descricao, p.unidade, p.qtdcaixa, p.espec_produto, p.validade_dias, p.perfil_fiscal, "
    "p.categoria, p.markup, p.cnpj_fab, p.tipo_produto, p.ini_fidel, p.imp_gondola, p.controla_estoq, p.sazonal, "
    "p.sazo_ini, p.sazo_fim, p.nat_rec, p.icms_fora, p.peso_liq, p.ncm, p.origem, p.cfop, p.cst_piscofins, "
    "p.cst_ipi, p.ipi, p.mod_bc, p.red_icms, p.icms, p.mod_bcst, p.mva, p.red_st, p.icms_st, p.cest, "
    "p.fab_mercadoria, e.ean, n.nomeproduto, m.nomemarca, u.siglaunidade, f.cst AS cst_perfil FROM produtos p "
    "LEFT JOIN ean e ON p.id_produto = e.id_prod "
    "LEFT JOIN nomeprodutos n ON codigo_registro(p.id_nomeproduto) = n.id_nomeproduto "
    "LEFT JOIN marcas m ON codigo_registro(p.id_marca) = m.id_marca "
    "LEFT JOIN unidades u ON codigo_registro(p.id_unidade) = u.id_unidade "
    "LEFT JOIN perfil_fiscal f ON p.perfil_fiscal = f.id_perfil_fiscal "
    "WHERE p.ini_fidel >= :corte ORDER BY p.id_produto, e.ean");
// A store row qualifies by the date of its product or by its own price date, so a price change
// brings in a product older than the cut-off. The one parameter value serves both places.
const QString SqlLojas = QStringLiteral(
    "SELECT x.id_prod, x.ativo, x.id_loja, x.minimo, x.ideal, x.media_dia, x.venda, x.custunit, x.custmed, "
    "x.custfisc, x.alt_data, x.dat_cad, x.dat_preco, x.qtest, x.usu_alt, x.alt_hora, x.alt_custo, x.hora_custo, "
    "x.usu_custo, x.cgcu, x.notau, x.ult_venda, x.ult_compra, x.compraloja, x.vendeloja, x.abc, x.quebra_estimada, "
    "x.qtd_min, x.perecivel, x.fragil, x.serieu, x.custadm, x.pst_fecp, x.predbc_st, x.vl_st_compra, x.custimpo "
    "FROM prodext x LEFT JOIN produtos p ON x.id_prod = p.id_produto "
    "WHERE p.ini_fidel >= :corte OR x.dat_preco >= :corte ORDER BY x.id_prod, x.id_loja");

// Indexed by the profile number, so the order matters and the empty entries at 11 to 15 hold their
// places: number 5 gives "A" and number 16 gives "6". codigoPdv reads it.
const std::array<const char *, 26> TabelaPdv{"1", "3", "4", "5", "8", "A", "D", "E", "F", "G", "J", "", "", "",
                                             "",  "",  "6", "9", "E", "D", "10", "11", "10", "10", "", ""};
// The index is the stored number and not the code itself: 4 gives "06", because "05" is not in the
// list.
const std::array<const char *, 11> TabelaPisCofins{"01", "02", "03", "04", "06", "07", "08", "09", "49", "99", ""};
// Same scheme as above: 0 gives "50" and 6 gives "99".
const std::array<const char *, 8> TabelaIpi{"50", "51", "52", "53", "54", "55", "99", ""};

// Columns by position: the statements above list them in a fixed order (a name lookup per value costs too much
// over a million rows).
const char *const ColunasProduto[] = {"id_produto", "descricao", "unidade", "qtdcaixa", "espec_produto", "validade_dias", "perfil_fiscal", "categoria", "markup", "cnpj_fab", "tipo_produto", "ini_fidel", "imp_gondola", "controla_estoq", "sazonal", "sazo_ini", "sazo_fim", "nat_rec", "icms_fora", "peso_liq", "ncm", "origem", "cfop", "cst_piscofins", "cst_ipi", "ipi", "mod_bc", "red_icms", "icms", "mod_bcst", "mva", "red_st", "icms_st", "cest", "fab_mercadoria", "ean", "nomeproduto", "nomemarca", "siglaunidade", "cst_perfil"};
// Must follow the SELECT list of SqlLojas: "venda" is at position 6 in both. A column added to one
// alone would make the fields after it read their neighbours.
const char *const ColunasLoja[] = {"id_prod", "ativo", "id_loja", "minimo", "ideal", "media_dia", "venda", "custunit", "custmed", "custfisc", "alt_data", "dat_cad", "dat_preco", "qtest", "usu_alt", "alt_hora", "alt_custo", "hora_custo", "usu_custo", "cgcu", "notau", "ult_venda", "ult_compra", "compraloja", "vendeloja", "abc", "quebra_estimada", "qtd_min", "perecivel", "fragil", "serieu", "custadm", "pst_fecp", "predbc_st", "vl_st_compra", "custimpo"};

int posicao(const char *campo)
{
    for (int i = 0; i < int(std::size(ColunasProduto)); ++i)
        if (qstrcmp(ColunasProduto[i], campo) == 0)
            return i;
    for (int i = 0; i < int(std::size(ColunasLoja)); ++i)
        if (qstrcmp(ColunasLoja[i], campo) == 0)
            return i;
    // Neither list has the name, so a column used below has to be entered in one of them.
    return -1;
}

db::DbField campoDe(const db::DbQuery &q, const char *campo)
{
    // Both lists are searched; a name in both (none today) would take the product's position.
    return q.Fields(posicao(campo));
}

QString texto(const db::DbQuery &q, const char *campo)
{
    return campoDe(q, campo).AsString();
}

// A decimal column as stored: the driver's text with a decimal comma.
QString guardado(const db::DbQuery &q, const char *campo)
{
    return texto(q, campo).replace(u'.', u',');
}

// Rounded to four decimals, shortest form, decimal comma; "0" for zero or null.
QString numero(const db::DbQuery &q, const char *campo)
{
    const db::DbField f = campoDe(q, campo);
    if (f.IsNull())
        return QStringLiteral("0");
    QString t = f.AsCurrency().rounded(4).toString(4);
    // Strips the padding from the right: 12.5000 becomes 12.5, while 3.0000 becomes "3." and loses
    // the point in the next step. The point stops the loop, so 100.0000 keeps the zeros of its
    // whole part.
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    // A tiny negative value can round to zero and keep its sign; the file gets a plain 0.
    if (t == u"-0" || t.isEmpty())
        t = QStringLiteral("0");
    return t.replace(u'.', u',');
}

qint64 inteiro(const db::DbQuery &q, const char *campo)
{
    const db::DbField f = campoDe(q, campo);
    // Null counts as 0, which picks the first entry when the value goes on to one of the code
    // tables.
    return f.IsNull() ? 0 : f.AsInteger();
}

QString data(const db::DbQuery &q, const char *campo)
{
    const QString t = texto(q, campo).trimmed();
    // The column holds year, month and day in two digits each: 240315 becomes 15/03/24. A shorter
    // text, such as an empty one, gives an empty field.
    if (t.size() < 6)
        return {};
    return t.mid(4, 2) + u'/' + t.mid(2, 2) + u'/' + t.left(2);
}

QString flag(const db::DbQuery &q, const char *campo)
{
    // Anything but exactly "1" becomes "N", an empty column included.
    return texto(q, campo) == u"1" ? QStringLiteral("S") : QStringLiteral("N");
}

QString digitos(const QString &t)
{
    QString d;
    for (QChar c : t)
        if (c.isDigit())
            d += c;
    return d;
}
// "|" before each field (and after the last one when fecha). A field is written as the file holds it: converted,
// and a "|" in it (typed, or folded as "｜") a blank, so the record keeps its fields.
QString linha(const QStringList &campos, bool fecha)
{
    QString out;
    for (const QString &c : campos)
        out += u'|' + saida::campo(c, saida::Repertorio::Windows1252, u"|");
    if (fecha)
        out += u'|';
    return out;
}
} // namespace

QString codigoPdv(qint64 perfil)
{
    // Negative numbers give an empty code and those from 26 up give "10", while 24 and 25 are
    // inside the table and empty there.
    if (perfil < 0)
        return {};
    return perfil >= qint64(TabelaPdv.size()) ? QStringLiteral("10") : QString::fromLatin1(TabelaPdv[perfil]);
}

QString cstPisCofins(qint64 cst)
{
    // Unlike codigoPdv, a number past the end of the table gives an empty code here.
    return cst < 0 || cst >= qint64(TabelaPisCofins.size()) ? QString() : QString::fromLatin1(TabelaPisCofins[cst]);
}

QString cstIpi(qint64 cst)
{
    return cst < 0 || cst >= qint64(TabelaIpi.size()) ? QString() : QString::fromLatin1(TabelaIpi[cst]);
}

void produtos(db::DbQuery &q, const QString &corte)
{
    // Prepares the statement and its parameter only; opening the query is left to the caller, as
    // in lojas.
    q.setSql(SqlProdutos);
    q.ParamByName(QStringLiteral("corte")).setAsString(corte);
}

void lojas(db::DbQuery &q, const QString &corte)
{
    q.setSql(SqlLojas);
    q.ParamByName(QStringLiteral("corte")).setAsString(corte);
}

db::DbQuery &Consulta::abre(bool produtos, const QString &corte)
{
    // The one query object serves both statements, so the previous one is closed before its SQL is
    // replaced. The returned reference is to that member, and the next call ends the rows read
    // through it.
    m_q.Close();
    if (produtos)
        expprodutos::produtos(m_q, corte);
    else
        lojas(m_q, corte);
    m_q.Open();
    return m_q;
}

// Expects the products query on a row. ultima marks the last record of the file, which ends in
// "*@" instead of "*", so the caller has to know beforehand that no row follows.
QString linhaProduto(const db::DbQuery &q, bool ultima)
{
    const QString categoria = [&] {
        const QString d = digitos(texto(q, "categoria"));
        // Keeps the digits only, so separators in the category do not shift the positions cut out
        // below. mid past the end of a short code gives an empty text.
        return d.isEmpty() ? QStringLiteral("0") : d;
    }();
    const QString pis = cstPisCofins(inteiro(q, "cst_piscofins"));
    // The codes are two-digit texts, so comparing them as text follows their numeric order: 01 to
    // 03 take the rates 1,65 and 7,6, and 04 to 99 take 0.
    const bool credita = pis < QLatin1String("04");
    const QString aliqPis = credita ? QStringLiteral("1,65") : QStringLiteral("0");
    const QString aliqCofins = credita ? QStringLiteral("7,6") : QStringLiteral("0");
    const QString especie = [&] {
        switch (inteiro(q, "espec_produto"))
        {
        case 1:
            return QStringLiteral("F");
        case 2:
            return QStringLiteral("U");
        default:
            return QStringLiteral("I");
        }
    }();
    const QString descricao = texto(q, "descricao");
    const QString ncm = texto(q, "ncm");
    // The place in this list is the place in the record, so repeated values such as the
    // description or pis are separate fields and must stay. rightJustified pads without cutting:
    // product 123 becomes 000123, and a longer number stays whole.
    const QStringList campos{
        texto(q, "id_produto").rightJustified(6, u'0'),
        descricao,
        descricao,
        texto(q, "unidade"),
        QStringLiteral("M"),
        numero(q, "qtdcaixa"),
        especie,
        texto(q, "validade_dias").rightJustified(3, u'0'),
        codigoPdv(inteiro(q, "perfil_fiscal")),
        categoria.mid(6, 2),
        texto(q, "ean"),
        numero(q, "markup"),
        u'0' + texto(q, "cnpj_fab"),
        texto(q, "tipo_produto") == u"4" ? QStringLiteral("2") : QStringLiteral("1"),
        data(q, "ini_fidel"),
        flag(q, "imp_gondola"),
        categoria.mid(1, 1) + categoria.mid(2, 6) + categoria.mid(6, 2),
        flag(q, "controla_estoq"),
        QStringLiteral("S"),
        flag(q, "sazonal"),
        texto(q, "sazo_ini"),
        texto(q, "sazo_fim"),
        texto(q, "nat_rec"),
        numero(q, "icms_fora"),
        numero(q, "peso_liq"),
        QStringLiteral(" "),
        aliqPis,
        aliqCofins,
        ncm,
        ncm.left(2),
        texto(q, "origem") + texto(q, "cst_perfil"),
        texto(q, "cfop"),
        pis,
        pis,
        cstIpi(inteiro(q, "cst_ipi")),
        aliqPis,
        numero(q, "ipi"),
        aliqCofins,
        texto(q, "mod_bc"),
        numero(q, "red_icms"),
        numero(q, "icms"),
        texto(q, "mod_bcst"),
        numero(q, "mva"),
        numero(q, "red_st"),
        numero(q, "icms_st"),
        texto(q, "cest"),
        inteiro(q, "fab_mercadoria") != 0 ? QStringLiteral("N") : QStringLiteral(" "),
        texto(q, "nomeproduto"),
        texto(q, "nomemarca"),
        texto(q, "siglaunidade"),
        ultima ? QStringLiteral("*@") : QStringLiteral("*"),
    };
    // No closing "|" here, as the "*" or "*@" field ends the record; linhaLoja does close its own.
    return linha(campos, false);
}

// Expects the stores query on a row. As in linhaProduto, the order of the appends below is the
// order of the fields.
QString linhaLoja(const db::DbQuery &q)
{
    QStringList campos{texto(q, "id_prod").rightJustified(6, u'0'), texto(q, "ativo"),
                       texto(q, "id_loja").rightJustified(2, u'0')};
    // These amounts go out with the decimals they are stored with, where linhaProduto rounds its
    // own to four through numero.
    for (const char *c : {"minimo", "ideal", "media_dia", "venda", "custunit", "custmed", "custfisc"})
        campos << guardado(q, c);
    // Dates pass through data to become day/month/year, while alt_custo below is written as the
    // column holds it.
    campos << data(q, "alt_data") << data(q, "dat_cad") << data(q, "dat_preco") << guardado(q, "qtest");
    for (const char *c : {"usu_alt", "alt_hora", "alt_custo", "hora_custo", "usu_custo", "cgcu", "notau"})
        campos << texto(q, c);
    campos << data(q, "ult_venda") << data(q, "ult_compra");
    campos << texto(q, "compraloja") << texto(q, "vendeloja") << texto(q, "abc") << guardado(q, "quebra_estimada")
           << texto(q, "qtd_min") << texto(q, "perecivel") << texto(q, "fragil") << texto(q, "serieu");
    for (const char *c : {"custadm", "pst_fecp", "predbc_st", "vl_st_compra", "custimpo"})
        campos << guardado(q, c);
    return linha(campos, true);
}
} // namespace expprodutos
