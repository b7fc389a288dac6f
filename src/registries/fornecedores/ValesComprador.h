#pragma once

#include "platform/sys/Money.h"
#include "registries/janelas/Consulta.h"

#include <QString>

namespace fornecedores
{
// A charge-sale buyer as the partner registry shows him: name, CPF digits, limit, balance and consumption, and the
// limit and balance as its fields write them.
struct CompradorVales
{
    QString nome;
    QString cpf;
    Money limite;
    Money saldo;
    Money consumo;
    QString textoLimite;
    QString textoSaldo;
};

// The buyer's balance and consumption as the voucher statement leaves them.
struct DividaComprador
{
    Money saldo;
    Money consumo;
};

// The voucher statement (a window of a higher area, opened by class name): the registry hands it the buyer before
// it shows and takes back the debt it worked out.
class IValesComprador : public consulta::Devolve<DividaComprador>
{
public:
    virtual void defineComprador(const CompradorVales &comprador) = 0;

protected:
    ~IValesComprador() = default;
};
} // namespace fornecedores
