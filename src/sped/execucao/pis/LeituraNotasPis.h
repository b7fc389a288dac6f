#pragma once

#include "sped/execucao/comum/LeituraNotas.h"
#include "sped/execucao/pis/BlocosPis.h"

#include <functional>

namespace sped::geracao
{
// The EFD-Contribuições read of the month's notes: each item gets its account and goes to the credits or the
// contribution of block M; the note goes to block C (goods), C500 (energy, gas, water), D500 (communication),
// A100 (services) or F100 (rent).
class LeituraNotasPis : public LeituraNotas
{
public:
    LeituraNotasPis(ExecucaoPis &run, BlocosPis &blocos);
    // A log line: a bill that no register of the file takes.
    std::function<void(const QString &)> registra;

protected:
    void finaliza(const NotaLida &nota) override;

private:
    ExecucaoPis &pis;
    BlocosPis &blocos;
};
} // namespace sped::geracao
