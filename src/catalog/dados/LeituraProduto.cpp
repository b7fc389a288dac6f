/*
 * Turns the text outputs of the product stored procedures into the Produto shown on screen. le
 * drives the work: it cuts each output into fields with the splitter that fits its layout, passes
 * the fields through the small converters, and fills grid rows with columns already in display
 * order. The main record is cut first because the product's number, base price and type steer the
 * later steps. The functions keep no state between calls, and the price and percentage formulas
 * also stand alone for other callers.
 */
#include "catalog/dados/LeituraProduto.h"

#include "catalog/dados/ProdutoCodigos.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"

namespace catalog::leitura
{
namespace
{
// Both separators are three characters long, and the splitters skip them with a fixed at + 3. A
// separator of another length needs those offsets changed too.
const QString Barra = QStringLiteral(" | ");
const QString Estrela = QStringLiteral(" * ");
const QString Sim = QStringLiteral("       Sim");
const QString Nao = QStringLiteral("       Não");

Money centavos(Money v)
{
    // Integer division drops the last two of the four decimals without rounding: 8.9910 becomes
    // 8.99, and 8.9999 does too.
    return Money::fromRaw(v.raw() / 100 * 100);
}
} // namespace

QStringList registroBarra(const QString &saida)
{
    const qsizetype fim = saida.indexOf(Estrela);
    QStringList campos;
    if (fim >= 0)
        for (const QString &c : saida.left(fim).split(u'|'))
            campos << c.trimmed();
    // Padding gives positions 1 to 78 an entry even when the record is short or has no closing
    // separator; extra fields of a longer record are kept.
    while (campos.size() < 78)
        campos << QString();
    return campos;
}

QString campoBarra(const QString &registro, int posicao)
{
    return TFuncGerais::Le_Campo(posicao, registro);
}

QList<QStringList> linhasEspacadas(const QString &saida, int campos)
{
    QList<QStringList> linhas;
    QString resto = saida;
    // The test on campos matters: with no fields per row nothing would be removed from resto and
    // the loop would not end. With two fields, "a | b * c | d * " gives [a, b] and [c, d].
    while (campos > 0 && !resto.trimmed().isEmpty())
    {
        QStringList linha;
        for (int i = 0; i < campos; ++i)
        {
            const qsizetype at = resto.indexOf(i == campos - 1 ? Estrela : Barra);
            if (at < 0)
            {
                // The field still gets an entry, so a row has exactly campos entries and le can
                // index it without checking its size.
                linha << QString();
                resto.remove(0, 3);
            }
            else
            {
                linha << resto.left(at);
                resto.remove(0, at + 3);
            }
        }
        linhas << linha;
    }
    return linhas;
}

QStringList linhasLojas(const QString &saida)
{
    QStringList linhas;
    QString resto = saida;
    while (!resto.trimmed().isEmpty())
    {
        const qsizetype at = resto.indexOf(Estrela);
        // The added bar makes position 1 of campoBarra the row's first value. A last row without
        // its separator is taken whole, and the emptied remainder then ends the loop.
        linhas << u'|' + (at < 0 ? resto : resto.left(at));
        resto = at < 0 ? QString() : resto.mid(at + 3);
    }
    return linhas;
}

QString quantia(const QString &campo)
{
    return TFuncGerais::So_Numerosv(campo);
}

Money valor(const QString &campo)
{
    return br::parseMoney(quantia(campo)).value_or(Money());
}

int indice(const QString &campo)
{
    bool ok = false;
    const int n = TFuncGerais::So_NumerosT(campo).toInt(&ok);
    return ok ? n : -1;
}

bool marcado(const QString &campo)
{
    return campo.trimmed() == u"1";
}

QString data(const QString &campo)
{
    return campo.size() <= 5 ? QString() : TFuncGerais::DataInvToStr(campo);
}

QString dataLonga(const QString &campo)
{
    return campo.size() <= 5 ? QString() : TFuncGerais::RetornaStringData(campo);
}

QTime hora(const QString &campo)
{
    // An unreadable time and a real midnight give the same result, so callers cannot tell them
    // apart.
    const QTime t = QTime::fromString(campo.trimmed(), QStringLiteral("hh:mm:ss"));
    return t.isValid() ? t : QTime(0, 0);
}

QString curto(Money v)
{
    return br::formatFloat(QStringLiteral("0.####"), v);
}

QString curtoDoBanco(const QString &campo)
{
    // This reads the database form with a decimal point, while valor reads the Brazilian form with
    // a comma; the two are not interchangeable.
    const auto v = Money::fromString(campo.trimmed());
    return v ? curto(*v) : campo;
}

QString quantidadeTexto(const QString &campo)
{
    const QString a = quantia(campo);
    const qsizetype virgula = a.indexOf(u',');
    if (virgula < 0)
        return a;
    const QString depois = a.mid(virgula + 1);
    // Only an empty, one-zero or two-zero fraction is dropped: "1,00" becomes "1", but "1,000" and
    // "1,50" stay as they are.
    const bool semFracao = depois.isEmpty() || depois == u"0" || depois == u"00";
    return a.left(virgula) + (semFracao ? QString() : u',' + depois);
}

Situacao situacaoProduto(const QString &ativo)
{
    const QString a = ativo.trimmed();
    if (a == u"1")
        return {QStringLiteral("Produto Desativado"), QColor(0xB8, 0x76, 0x1D)};
    if (a == u"2")
        return {QStringLiteral("Produto EXCLUÍDO"), QColor(0xD5, 0x00, 0x00)};
    // Empty or unknown text also counts as active, in line with the look-up query, which treats a
    // null ativo as active.
    return {QStringLiteral("Produto Ativo"), QColor(0x00, 0x8E, 0xD2)};
}

QString situacaoLoja(const QString &ativo)
{
    const QString a = quantia(ativo);
    if (a == u"1")
        return QStringLiteral(" DES");
    if (a == u"2")
        return QStringLiteral(" EXC");
    return {};
}

Money precoEmbalagem(Money base, Money percentual, Money quantidade)
{
    // With base 3.33, 10 percent and quantity 3: 3.33 - 0.333 = 2.997, times 3 = 8.991, cut to
    // 8.99.
    return centavos((base - base * percentual / Money(100)) * quantidade);
}

Money precoAtacado(Money base, Money percentual, Money quantidade, Money qtdAtacado)
{
    // The wholesale quantity only switches the price on; the multiplication uses the package
    // quantity.
    return qtdAtacado > Money() ? precoEmbalagem(base, percentual, quantidade) : Money();
}

Money markup(Money venda, Money custo)
{
    // A zero cost would divide by zero, and a zero sale would show -100. Sale 15 over cost 10
    // gives 1500 / 10 - 100 = 50.
    if (venda.isZero() || custo.isZero())
        return {};
    return venda * Money(100) / custo - Money(100);
}

Money margem(Money venda, Money custo)
{
    if (venda.isZero() || custo.isZero())
        return {};
    // The base is the sale price, so sale 15 and cost 10 give 500 / 15 = 33.3333, against a markup
    // of 50.
    return (venda - custo) * Money(100) / venda;
}

Money estoqueCompra(Money estoque, Money fator)
{
    return fator.isZero() ? Money() : estoque / fator;
}

bool Produto::kitOuComposto() const
{
    const int tipo = tipoProduto();
    return tipo == codigos::TipoKit || tipo == codigos::TipoComposto;
}

namespace
{
// A value worked out from the stored ones, shown as the grids show numbers; blank when the stored values are so
// large that it leaves the money range.
template <class F> QString calculado(F f)
{
    try
    {
        // The formula must run inside this try, which is why callers pass a lambda and not a
        // finished value. Exceptions other than MoneyOverflow still leave the function.
        return curto(f());
    }
    catch (const MoneyOverflow &)
    {
        return QString();
    }
}
} // namespace

Produto le(const SaidasProduto &s, Leitura leitura)
{
    Produto p;
    p.campos = registroBarra(s.retProduto);
    const QString id = p.campo(1);
    const Money base = valor(p.campo(18));
    const int tipo = p.tipoProduto();
    // Kits (3), composites (4) and an unreadable type (-1) get blank cost, markup and margin in
    // the store grid.
    const bool custoPorLoja = tipo >= 0 && tipo <= 2;

    for (const QStringList &l : linhasEspacadas(s.retNcm, 1))
        p.descNcm = l[0];

    for (const QStringList &l : linhasEspacadas(s.retFornec_Codigos, 5))
        p.fornecedores << QStringList{l[1], l[3], l[2]};

    // Position 14 is the fallback; a manufacturer row, when there is one, replaces it with the
    // masked number.
    p.cnpjFab = p.campo(14);
    for (const QStringList &l : linhasEspacadas(s.retFabricante, 2))
    {
        // Exactly 14 characters take the CNPJ mask; every other length takes the CPF mask.
        p.cnpjFab = l[0].size() == 14 ? TFuncGerais::mascaraCNPJ(l[0]) : TFuncGerais::mascaraCPF(l[0]);
        p.razaoFab = l[1];
    }

    // Without this test a product with no category would show a lone " %".
    if (!s.retCategorias.trimmed().isEmpty())
    {
        p.descCategoria = campoBarra(s.retCategorias, 1);
        p.custoOperacionalTexto = campoBarra(s.retCategorias, 2).trimmed() + QStringLiteral(" %");
        p.custoOperacional = valor(campoBarra(s.retCategorias, 2));
    }

    for (const QStringList &l : linhasEspacadas(s.retPerfil_Fiscal, 7))
        p.perfil = l;

    // Group "0" means no group, so no family member is marked "OK", whatever its own flag says.
    const bool semGrupo = p.campo(7) == u"0";
    for (const QStringList &l : linhasEspacadas(s.retFamilia, 3))
        if (l[0].trimmed() != id)
            p.familia << QStringList{l[0], l[1],
                                     !semGrupo && l[2] == u"1" ? QStringLiteral("OK") : QStringLiteral("  ")};

    for (const QStringList &l : linhasEspacadas(s.retEan, 10))
    {
        const Money qtd = valor(l[2]);
        static const QStringList TiposPreco = {QStringLiteral(" Proporcional"), QStringLiteral(" Desconto"),
                                               QStringLiteral(" Não Vende")};
        // An unknown code becomes -1, for which QStringList::value returns an empty text instead
        // of failing.
        const int tipoPreco = l[4] == u"0" ? 0 : l[4] == u"1" ? 1 : l[4] == u"2" ? 2 : -1;
        p.eans << QStringList{l[1],
                              quantia(l[2]),
                              l[3] == u"0" ? QStringLiteral(" Multiplica") : QStringLiteral(" Divide"),
                              TiposPreco.value(tipoPreco),
                              quantia(l[5]),
                              calculado([&] { return precoEmbalagem(base, valor(l[5]), qtd); }),
                              l[6] == u"1" ? Sim : Nao,
                              l[7],
                              quantia(l[8]),
                              calculado([&] { return precoAtacado(base, valor(l[8]), qtd, valor(l[7])); }),
                              l[9] == u"1" ? Sim : Nao};
    }

    // retProdExt has a different layout for each Leitura, so leitura must be the value that was
    // given to leProduto.
    const QStringList lojas = leitura == Leitura::VariasLojas ? linhasLojas(s.retProdExt) : QStringList();
    for (const QString &r : lojas)
    {
        auto pos = [&r](int n) { return campoBarra(r, n); };
        const Money v = valor(pos(2));
        const Money c = valor(pos(3));
        auto dataOuBranco = [](const QString &t) { return t.size() >= 6 ? data(t) : QStringLiteral(" "); };
        p.lojas << QStringList{quantia(pos(1)),
                               pos(8),
                               situacaoLoja(pos(9)),
                               quantia(pos(2)),
                               custoPorLoja ? quantia(pos(3)) : QString(),
                               custoPorLoja ? calculado([&] { return markup(v, c); }) : QString(),
                               custoPorLoja ? calculado([&] { return margem(v, c); }) : QString(),
                               dataOuBranco(pos(4)),
                               dataOuBranco(pos(5)),
                               pos(6),
                               quantia(pos(7))};
    }
    // The single-store record: position n is the n-th value.
    if (leitura == Leitura::UmaLoja && !s.retProdExt.isEmpty())
        p.loja = s.retProdExt.split(u'|');

    p.composto = s.retComposto;
    p.descEcommerce = campoBarra(s.retecommerce, 3).trimmed();
    p.detalheEcommerce = campoBarra(s.retecommerce, 5).trimmed();
    // The joining space is always there, so this text is not empty even when both parts are.
    p.deptoEcommerce = campoBarra(s.retecommerce, 7) + u' ' + campoBarra(s.retecommerce, 9);
    return p;
}
} // namespace catalog::leitura
