/*
 * Turns the current row of the items statement into the text cells of one line of the return grid.
 * linhaDevolucao works out the quantity, the units per package and the unit value once, then walks
 * the Celulas table, where each entry's position fixes its column and its Tipo says whether the
 * cell is a field, a fixed text or a computed value. The small functions for CFOP, quantity and
 * unit value hold the rules for the computed cells. The query must already stand on a row, as
 * nothing here moves it.
 */
#include "receipt/notas/ItensDevolucao.h"

#include "platform/db/DbQuery.h"
#include "receipt/dados/CamposNota.h"

#include <array>

namespace receipt::notas
{
namespace
{
// A null amount counts as zero, so an item without ST or FCP values can still go through the
// arithmetic.
Money valor(const db::DbQuery &q, const char *nome)
{
    const db::DbField f = q.FieldByName(QLatin1String(nome));
    return f.IsNull() ? Money() : f.AsCurrency();
}

// Cells 1 to 82 of a line: a field's text, or a computed or fixed content.
enum class Tipo
{
    // Uses the field named in Celula::texto. The computed kinds leave that text empty, because
    // linhaDevolucao names their fields itself.
    Campo,
    Qtde,
    QtdEmb,
    ValorItem,
    Cfop,
    ValorUnit,
    ModBc,
    Fixo
};
struct Celula
{
    Tipo tipo;
    const char *texto;  // the field, or the fixed content
};
constexpr Celula campo(const char *nome) { return {Tipo::Campo, nome}; }
constexpr Celula fixo(const char *conteudo) { return {Tipo::Fixo, conteudo}; }

// Entry n fills cell n + 1, as cell 0 is the empty mark: id_prod is cell 1 and the first CFOP cell
// 9. Inserting or removing an entry shifts every later column. Some fields appear twice on purpose
// of position, such as vbc in cells 14 and 66. Each field named here must be in the select list of
// SqlItensDevolucao. An entry too many does not compile, but one too few leaves a Campo with a
// null name at the end.
constexpr std::array<Celula, 82> Celulas = {{
    campo("id_prod"), campo("descricao"), {Tipo::Qtde, ""}, {Tipo::QtdEmb, ""}, campo("qtd_entrada"),
    {Tipo::ValorItem, ""}, campo("origem"), campo("cst"), {Tipo::Cfop, ""}, fixo("0"),                 // 1-10
    fixo("0"), fixo("0"), fixo("0"), campo("vbc"), campo("picms"), campo("redbc"), campo("vicms"),
    campo("vicmsdeson"), campo("pfecp"), campo("fecpicms"),                                           // 11-20
    campo("modbcst"), campo("vbcst"), campo("picmsst"), campo("predbcst"), campo("pmvast"), campo("vicmsst"),
    campo("pfecpst"), campo("fecpst"), campo("ncm"), campo("cstcofins"),                               // 21-30
    campo("cst"), {Tipo::Cfop, ""}, campo("ncm"), campo("cest"), fixo("0"), fixo("0"), fixo("0"), fixo(""),
    campo("cest"), fixo(""),                                                                          // 31-40
    fixo(""), campo("cstpis"), campo("vbcpis"), campo("ppis"), campo("vpis"), campo("cstcofins"),
    campo("vbccofins"), campo("pcofins"), campo("vcofins"), campo("custunit"),                         // 41-50
    fixo("0"), fixo("0"), fixo("0"), campo("cstipi"), campo("vbcipi"), campo("pipi"), campo("vipi"),
    campo("ceantrib"), campo("cbenef"), {Tipo::ModBc, ""},                                            // 51-60
    campo("ucom"), campo("utrib"), campo("pdif"), {Tipo::ValorUnit, ""}, campo("qtd_entrada"), campo("vbc"),
    campo("vbcst"), fixo(""), fixo(""), fixo(""),                                                     // 61-70
    campo("cst_ibs"), campo("class_ibs"), campo("pcbs"), campo("pred_cbs"), campo("pefet_cbs"),
    campo("pibs_mun"), campo("pred_ibs_mun"), campo("pefet_ibs_mun"), campo("pibs_suf"),
    campo("pred_ibs_suf"),                                                                            // 71-80
    campo("pefet_ibs_suf"), campo("pis"),                                                             // 81-82
}};
} // namespace

// Only Money and double values get the number format; other types, integers included, keep the
// field's own text.
QString textoCampo(const db::DbField &f)
{
    const QVariant v = f.AsVariant();
    if (v.userType() == qMetaTypeId<Money>() || v.userType() == QMetaType::Double)
        return receipt::textoValor(f.AsCurrency());
    return v.isNull() ? QString() : f.AsString();
}

// CFOP "5405" has "405" after its first digit and becomes "5411"; "6102" becomes "6202", or "6411"
// with CST "10". An empty CFOP yields just the three digits, without a leading one.
QString cfopDevolucao(const QString &cfop, const QString &cst)
{
    const QString meio = cfop.mid(1, 3);
    const bool st = cst == u"10" || meio == u"405" || meio == u"403";
    return cfop.left(1) + (st ? QStringLiteral("411") : QStringLiteral("202"));
}

// 25 units in packages of 10 give 2.5, and 10 in packages of 3 give 3.33. The zero test avoids a
// division by zero.
Money qtdTributavel(Money qtdEntrada, Money qtrib)
{
    return qtrib.isZero() ? Money() : receipt::truncaCentavos(qtdEntrada / qtrib);
}

// An item of 110 with 8 of ST and 2 of FCP ST over 10 units gives (110 - 8 - 2) / 10 = 10.
Money valorUnitario(Money vprod, Money vicmsst, Money fecpst, Money qtdEntrada)
{
    return qtdEntrada.isZero() ? Money() : (vprod - vicmsst - fecpst) / qtdEntrada;
}

QStringList linhaDevolucao(const db::DbQuery &q)
{
    const Money qtd = valor(q, "qtd_entrada");
    const Money porEmbalagem = receipt::unidadesPorEmbalagem(qtd, valor(q, "qcom"));
    const Money unitario = valorUnitario(valor(q, "vprod"), valor(q, "vicmsst"), valor(q, "fecpst"), qtd);
    // This first empty cell makes the table's cells start at index 1.
    QStringList linha{QString()};
    linha.reserve(int(Celulas.size()) + 1);
    for (const Celula &c : Celulas)
    {
        switch (c.tipo)
        {
        case Tipo::Campo:
            linha << textoCampo(q.FieldByName(QLatin1String(c.texto)));
            break;
        case Tipo::Qtde:
            linha << receipt::textoValor(qtdTributavel(qtd, porEmbalagem));
            break;
        case Tipo::QtdEmb:
            linha << receipt::textoValor(porEmbalagem);
            break;
        case Tipo::ValorItem:
            // Multiplied back from the unit value, so the cell leaves out ST and FCP ST as well
            // and carries any rounding of the division: 10 x 10 units = 100 for an item of 110.
            // With a quantity of 0 it is 0, whatever vprod holds.
            linha << receipt::textoValor(unitario * qtd);
            break;
        case Tipo::Cfop:
            linha << cfopDevolucao(q.FieldByName(QStringLiteral("cfop")).AsString(),
                                   q.FieldByName(QStringLiteral("cst")).AsString());
            break;
        case Tipo::ValorUnit:
            linha << receipt::textoValor(unitario);
            break;
        case Tipo::ModBc:
        {
            const QString modbc = q.FieldByName(QStringLiteral("modbc")).AsString();
            // A null or blank modbc is sent as "3"; other contents pass unchanged.
            linha << (modbc.trimmed().isEmpty() ? QStringLiteral("3") : modbc);
            break;
        }
        case Tipo::Fixo:
            linha << QString::fromUtf8(c.texto);
            break;
        }
    }
    return linha;
}
} // namespace receipt::notas
