/*
 * Works out an item's quantity, cost and sale value in fixed point, building each total from
 * figures already rounded or cut.
 */
#include "stock/desmembra/Simulacao.h"

namespace simulacao
{
namespace
{
// Halves away from zero at three decimals.
Money arredonda3(Money v)
{
    // Raw units are ten-thousandths: 1,2345 is 12345, plus 5 is 12350, giving 1,235.
    const int64_t r = v.raw();
    const int64_t meio = r >= 0 ? 5 : -5;
    return Money::fromRaw((r + meio) / 10 * 10);
}
} // namespace

Money parteDoCusto(Money participacao, Money fator)
{
    return participacao * fator;
}

Money trunca2(Money v)
{
    // Integer division cuts toward zero: 12399 becomes 12300, so 1,2399 gives 1,23.
    return Money::fromRaw(v.raw() / 100 * 100);
}

Money unitario(Money quantidade, Money valor)
{
    return trunca2(valor / quantidade);
}

Resultado calcula(Money quantidade, Money u, const Item &item)
{
    Resultado r;
    r.quantidade = arredonda3(quantidade * item.participacao / Money(100));
    r.custo = item.fator.isZero() ? Money() : trunca2(u * item.fator);
    r.venda = trunca2(r.custo + r.custo * item.markup / Money(100));
    r.custoTotal = trunca2(r.custo * r.quantidade);
    r.vendaTotal = trunca2(r.venda * r.quantidade);
    return r;
}

} // namespace simulacao
