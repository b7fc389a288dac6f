#pragma once

#include "sped/execucao/comum/LeituraNotas.h"
#include "sped/execucao/fiscal/BlocosFiscal.h"

#include <functional>

namespace sped::geracao
{
// The EFD ICMS/IPI read of the month's notes: each note grouped by CST, CFOP and rate and handed to block C
// (goods, rent and service bills), C500 (energy, gas, water) or the D500 bills (communication).
class LeituraNotasFiscal : public LeituraNotas
{
public:
    LeituraNotasFiscal(ExecucaoFiscal &run, BlocosFiscal &blocos);
    // A log line: a bill that no register of the file takes.
    std::function<void(const QString &)> registra;

protected:
    void finaliza(const NotaLida &nota) override;

private:
    ExecucaoFiscal &fiscal;
    BlocosFiscal &blocos;
};
} // namespace sped::geracao
