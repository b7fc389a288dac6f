/*
 * Closes the reading of a note for EFD-Contribuições. finaliza works on the header and items that
 * the read left in the shared run: it gives the items their account, hands them to BuscaCreditos
 * under a credit code chosen by CFOP, model or mark, and then has BlocosPis generate the register
 * that fits the note. The item loop and the final dispatch test the same conditions in the same
 * order, so a change to one needs the matching change in the other.
 */
#include "sped/execucao/pis/LeituraNotasPis.h"

#include "platform/sys/Texto.h"

namespace sped::geracao
{
// The run is passed to the base and also kept as pis, so both work on the same object. Run and
// blocos are held by reference and must outlive the reader.
LeituraNotasPis::LeituraNotasPis(ExecucaoPis &run, BlocosPis &blocos)
    : LeituraNotas(run, GemeoSped::Contribuicoes), pis(run), blocos(blocos)
{
}

// Needs a header in Reg_C100 and at least one item in Reg_C170, as the last item is read after the
// loop.
void LeituraNotasPis::finaliza(const NotaLida &nota)
{
    const TReg_C100 &n = pis.Reg_C100.constFirst();
    const QString &modelo = n.cod_mod;
    const bool conta = nota.tipoNf == u"S";
    // Cleared for every note, so that the service data of one bill does not carry over to the
    // next.
    pis.pValISS = Money();
    pis.PDescServ.clear();
    const bool servico = conta && !umDe(modelo, {u"06", u"28", u"29", u"21", u"22"});
    if (servico && (nota.marca == u"A100" || nota.marca == u"F100"))
    {
        // The comma becomes a dot before Money reads the text, as in 12,50 to 12.50; text that
        // does not parse counts as zero.
        const QString iss = texto::So_Numerosv(texto::Le_Campo(5, nota.infAdic)).replace(u',', u'.');
        pis.pValISS = Money::fromString(iss).value_or(Money());
        pis.PDescServ = texto::Le_Campo(6, nota.infAdic);
    }
    // the note's part of the items' accounts, taken once
    const QString *contaNota = blocos.contaDaNota(nota.marca, modelo);
    const QString &contaTipo = blocos.contaDoTipo(n.cod_sit);
    for (int i = 0; i < pis.Reg_C170.size(); ++i)
    {
        TReg_C170 &it = pis.Reg_C170[i];
        const QString *contaCfop = contaNota ? nullptr : blocos.contaDoCfop(it.CFOP);
        // First match wins: the note's account, then the CFOP's, then the one of the document
        // type. The CFOP is not looked up when the note has its own account.
        it.COD_CTA = contaNota ? *contaNota : contaCfop ? *contaCfop : contaTipo;
        if (!conta)
        {
            const int cfop = cfopNumero(it.CFOP);
            bool devolucao;
            if (cfop >= 0)
            {
                // Drops the leading digit, so 1202 and 5202 both give 202 and count as returns.
                const int c3 = cfop % 1000;
                devolucao = (c3 >= 202 && c3 <= 204) || (c3 >= 503 && c3 <= 506) || (c3 >= 660 && c3 <= 662);
            }
            else
            {
                // For a CFOP with no usable number the same ranges are compared as text, on its
                // second to fourth characters.
                const QStringView c3 = QStringView(it.CFOP).mid(1, 3);
                devolucao =
                    (c3 >= u"202" && c3 <= u"204") || (c3 >= u"503" && c3 <= u"506") || (c3 >= u"660" && c3 <= u"662");
            }
            if (devolucao)
                blocos.BuscaCreditos(i, QStringLiteral("12"), QStringLiteral("Devol."));
            else if (cfop >= 0 ? cfopConsumo(cfop) : cfopConsumo(it.CFOP))
                blocos.BuscaCreditos(i, QStringLiteral("02"), QString());
            else
                blocos.BuscaCreditos(i, QStringLiteral("01"), QStringLiteral("Aquisicao de bens para revenda"));
        }
        else if (modelo == u"06")
        {
            // Set before the dispatch below, which hands the last item's codes to Gera_BlocoC500.
            it.CST_PIS = it.CST_COFINS = QStringLiteral("50");
            blocos.BuscaCreditos(i, QStringLiteral("04"), QStringLiteral("Aquisicao Energia Eletrica"));
        }
        else if (umDe(modelo, {u"28", u"29", u"21", u"22"}))
        {
            it.CST_PIS = it.CST_COFINS = QStringLiteral("50");
            blocos.BuscaCreditos(i, QStringLiteral("13"), QStringLiteral("Desp.Div.Especificadas em C500/D500"));
        }
        else if (nota.marca == u"A100")
            blocos.BuscaCreditos(i, QStringLiteral("03"), QStringLiteral("Serv."));
        else if (nota.marca == u"F100")
            blocos.BuscaCreditos(i, QStringLiteral("05"), QStringLiteral("Despesas com Alugueis"));
    }
    const int ultimo = int(pis.Reg_C170.size()) - 1;
    const TReg_C170 &fim = pis.Reg_C170.at(ultimo);
    // The model is tested before the mark, so an energy bill goes to C500 even when marked A100 or
    // F100. A bill that fits no branch is only logged, and just when registra is set.
    if (!conta)
        blocos.Gera_BlocoC();
    else if (modelo == u"06")
        blocos.Gera_BlocoC500(fim.CST_PIS, fim.CST_COFINS, QStringLiteral("04"), pis.luz.cc);
    else if (modelo == u"28")
        blocos.Gera_BlocoC500(fim.CST_PIS, fim.CST_COFINS, QStringLiteral("13"), pis.gas.cc);
    else if (modelo == u"29")
        blocos.Gera_BlocoC500(fim.CST_PIS, fim.CST_COFINS, QStringLiteral("13"), pis.agua.cc);
    else if (modelo == u"21" || modelo == u"22")
        blocos.Gera_D500(0, modelo);
    else if (nota.marca == u"A100")
        blocos.Gera_A100(0, ultimo, QStringLiteral("03"));
    else if (nota.marca == u"F100")
        blocos.Gera_F100(0, ultimo, QStringLiteral("05"));
    else if (registra)
        registra(QStringLiteral("Conta não levada ao Sped Contribuições: NF ") + n.num_doc + QStringLiteral(" Série ") +
                 n.ser + QStringLiteral(", Cnpj ") + n.cod_par + QStringLiteral(", Modelo ") + modelo +
                 QStringLiteral(", Registro ") + nota.marca);
    // Reached on every path, including bills that were only logged.
    blocos.descarregaC();
}
} // namespace sped::geracao
