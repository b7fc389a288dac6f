/*
 * Sends each note to the registers that take it: notes not typed S to block C, energy, gas and
 * water to C500, models 21 and 22 to D500, marked services and rents to block C, and what is left
 * to the log.
 */
#include "sped/execucao/fiscal/LeituraNotasFiscal.h"

#include "platform/sys/Texto.h"

namespace sped::geracao
{
LeituraNotasFiscal::LeituraNotasFiscal(ExecucaoFiscal &run, BlocosFiscal &blocos)
    : LeituraNotas(run, GemeoSped::Fiscal), fiscal(run), blocos(blocos)
{
}

void LeituraNotasFiscal::finaliza(const NotaLida &nota)
{
    blocos.agrupaC190();
    // Cleared for each note, so the ISS of one service bill cannot pass to the next.
    fiscal.pValISS = Money();
    const TReg_C100 &n = fiscal.Reg_C100.constFirst();
    const QString &modelo = n.cod_mod;
    if (nota.tipoNf != u"S")
        blocos.Gera_BlocoC();
    else if (modelo == u"06" || modelo == u"28" || modelo == u"29")
        blocos.Gera_BlocoC500();
    else if (modelo == u"21" || modelo == u"22")
        blocos.Gera_D500(0, int(fiscal.Reg_C170.size()) - 1, modelo);
    else if (nota.marca == u"A100" || nota.marca == u"F100")
    {
        // A decimal comma becomes a point before parsing; text that cannot be read counts as zero.
        const QString iss = texto::So_Numerosv(texto::Le_Campo(5, nota.infAdic)).replace(u',', u'.');
        fiscal.pValISS = Money::fromString(iss).value_or(Money());
        blocos.Gera_BlocoC();
    }
    else if (registra)
        registra(QStringLiteral("Conta não levada ao Sped Fiscal: NF ") + n.num_doc + QStringLiteral(" Série ") +
                 n.ser + QStringLiteral(", Cnpj ") + n.cod_par + QStringLiteral(", Modelo ") + modelo +
                 QStringLiteral(", Registro ") + nota.marca);
    fiscal.Reg_C190.clear();
}
} // namespace sped::geracao
