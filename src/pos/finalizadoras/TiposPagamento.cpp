/*
 * Holds the fixed list of payment kinds and turns stored codes and S/N flags into display text.
 * Code and name are both cut from the same "NN - name" strings, so a new kind must keep that
 * shape.
 */
#include "pos/finalizadoras/TiposPagamento.h"

namespace pos
{
const QStringList &tiposPagamento()
{
    static const QStringList tipos = {QStringLiteral("01 - Dinheiro"),
                                      QStringLiteral("02 - Cheque"),
                                      QStringLiteral("03 - Cartão de Crédito"),
                                      QStringLiteral("04 - Cartão de Débito"),
                                      QStringLiteral("05 - Crédito Loja"),
                                      QStringLiteral("10 - Vale Alimentação"),
                                      QStringLiteral("11 - Vale Refeição"),
                                      QStringLiteral("12 - Vale Presente"),
                                      QStringLiteral("13 - Vale Combustível"),
                                      QStringLiteral("15 - Boleto Bancário"),
                                      QStringLiteral("99 - Outros")};
    return tipos;
}

QString nomeDoTipo(const QString &codigo)
{
    // The separator is part of the match, so "1" does not find "10 - Vale Alimentação". mid(5)
    // drops the two digits and " - ": "03" gives "Cartão de Crédito".
    for (const QString &t : tiposPagamento())
        if (!codigo.isEmpty() && t.startsWith(codigo + QStringLiteral(" - ")))
            return t.mid(5);
    return QStringLiteral("Outros");
}

QString simNao(const QString &flag)
{
    if (flag == u"S")
        return QStringLiteral("SIM");
    if (flag == u"N")
        return QStringLiteral("NÃO");
    return {};
}
} // namespace pos
