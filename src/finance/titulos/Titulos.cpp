/*
 * Holds the fixed texts of the payment conditions and packs installments into one bar-separated
 * string for the database functions. A packed text has no mark between records, so its reader must
 * count fields, and each record must keep its exact number of them.
 */
#include "finance/titulos/Titulos.h"

#include "core/FuncoesGerais.h"

namespace finance::titulos
{
// Position is meaning here: inserting or reordering a row would relabel the conditions already
// stored.
const std::array<Condicao, 10> Condicoes = {{
    {QStringLiteral("0 Boleto Pendente"), QStringLiteral("Boleto Pendente"), QStringLiteral("0-Boleto Pendente")},
    {QStringLiteral("1 Veio Boleto"), QStringLiteral("Veio Boleto"), QStringLiteral("1-Veio Boleto")},
    {QStringLiteral("2 Carteira"), QStringLiteral("Carteira"), QStringLiteral("2-Carteira")},
    {QStringLiteral("3 Prorrogação"), QStringLiteral("Prorrogação"), QStringLiteral("3-Prorrogação")},
    {QStringLiteral("4 Vale Interno"), QStringLiteral("Vale Interno"), QStringLiteral("4-Vale Interno")},
    {QStringLiteral("5 Dup.c/Desconto"), QStringLiteral("Dup.c/Desconto"), QStringLiteral("5-Dup.c/Desconto")},
    {QStringLiteral("6 Cartão "), QStringLiteral("Cartão"), QStringLiteral("6-Cartão")},
    {QStringLiteral("7 Dup.Vinculada "), QStringLiteral("Dup.Vinculada"), QStringLiteral("7-Dup.Vinculada")},
    {QStringLiteral("8 Dup.c/Encargos"), QStringLiteral("Dup.c/Encargos"), QStringLiteral("8-Dup.c/Encargos")},
    {QStringLiteral("9 Débito"), QStringLiteral("Débito"), QStringLiteral("9-Bonificação")},
}};

QStringList rotulosCondicao()
{
    QStringList out;
    for (const Condicao &c : Condicoes)
        out << c.seletor;
    return out;
}

// The range test comes before the index, so -1, which the installment read gives for a null
// condition, yields an empty text; 2 yields "2-Carteira".
QString condicaoGrade(int condicao)
{
    return condicao >= 0 && condicao < int(Condicoes.size()) ? Condicoes[std::size_t(condicao)].grade : QString();
}

// Builds the fields in the fixed order the database functions expect. Each one is cleaned, since a
// bar inside a value would shift all the fields after it.
QStringList ParcelaTexto::campos19() const
{
    const QString b = QStringLiteral(" ");
    QStringList f = {QStringLiteral("P"), cnpj,    nota,   serie,   parcela, vencto, valor,   b, b, b, b, b,
                     QStringLiteral("0"), despRec, datAlt, horaAlt, usuario, idLoja, condicao};
    for (QString &c : f)
        c = TFuncGerais::campoTripa(c);
    return f;
}

// Two installments give 38 fields and 37 bars; an empty list gives an empty text.
QString texto19(const QList<ParcelaTexto> &parcelas)
{
    QStringList registros;
    for (const ParcelaTexto &p : parcelas)
        registros << p.campos19().join(u'|');
    return registros.join(u'|');
}

// The id is appended as field 20 and cleaned separately, because campos19 has already cleaned the
// others.
QString texto20(const QList<ParcelaTexto> &parcelas)
{
    QStringList registros;
    for (const ParcelaTexto &p : parcelas)
        registros << (p.campos19() << TFuncGerais::campoTripa(p.idParc)).join(u'|');
    return registros.join(u'|');
}

// Keeping nine characters at most bounds the conversion. An entry without digits converts to 0 and
// is refused like 0 itself; 7 gives "007", 1000 gives an empty text.
QString numeroParcela(const QString &digitado)
{
    const qint64 n = TFuncGerais::So_NumerosT(digitado).right(9).toLongLong();
    if (n <= 0 || n > 999)
        return {};
    return QString::number(n).rightJustified(3, u'0');
}
} // namespace finance::titulos
