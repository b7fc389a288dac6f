// The sums the authority recomputes, checked on a written note before it is signed.

#include "nfe/xml/NFeConferenciaTotais.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace
{
QString notaDeReferencia(const char *nome = "nfe-normal-400.xml")
{
    return QString::fromUtf8(
        testfiles::readBytes(QStringLiteral(VELQUOR_RESOURCES_DIR "/../tests/fixtures/nfe/") + QLatin1String(nome)));
}

TEST(NFeConferenciaTotais, EachTotalThatDisagreesIsNamed)
{
    const QString nota = notaDeReferencia();
    ASSERT_EQ(NFeConferenciaTotais::Divergencia(nota), QString()) << "vNF keeps the relieved ICMS in";
    struct Caso
    {
        std::vector<std::pair<const char *, const char *>> trocas;
        const char *mensagem;
    };
    const Caso casos[] = {
        {{{"<vProd>128.29</vProd>\n<vFrete>", "<vProd>128.30</vProd>\n<vFrete>"}},
         "Total dos Produtos (vProd) não confere com os itens: nota 128,30, itens 128,29"},
        {{{"<vICMS>13.33</vICMS>", "<vICMS>14.33</vICMS>"}},
         "Total do ICMS (vICMS) não confere com os itens: nota 14,33, itens 13,33"},
        {{{"<vST>4.84</vST>", "<vST>4.85</vST>"}},
         "Total do ICMS ST (vST) não confere com os itens: nota 4,85, itens 4,84"},
        {{{"<vFCP>0.20</vFCP>\n<vBCST>", "<vFCP>0.00</vFCP>\n<vBCST>"}},
         "Total do FCP (vFCP) não confere com os itens: nota 0,00, itens 0,20"},
        {{{"<vPIS>0.16</vPIS>\n<vCOFINS>", "<vPIS>1.16</vPIS>\n<vCOFINS>"}},
         "Total do PIS (vPIS) não confere com os itens: nota 1,16, itens 0,16"},
        {{{"<vCOFINS>0.76</vCOFINS>\n<vOutro>", "<vCOFINS>0.00</vCOFINS>\n<vOutro>"}},
         "Total da COFINS (vCOFINS) não confere com os itens: nota 0,00, itens 0,76"},
        {{{"<vIPI>0.00</vIPI>\n<vIPIDevol>", "<vIPI>5.00</vIPI>\n<vIPIDevol>"}},
         "Total do IPI (vIPI) não confere com os itens: nota 5,00, itens 0,00"},
        {{{"<vNF>133.44</vNF>", "<vNF>133.45</vNF>"}},
         "Total da Nota (vNF) não confere com os itens: nota 133,45, itens 133,44"},
        // item 4 keeps its relieved ICMS in (indDeduzDeson 0): the total without it is refused
        {{{"<vNF>133.44</vNF>", "<vNF>126.18</vNF>"}, {"<vPag>133.44</vPag>", "<vPag>126.18</vPag>"}},
         "Total da Nota (vNF) não confere com os itens: nota 126,18, itens 133,44"},
        // with indDeduzDeson 1 it must come off
        {{{"<indDeduzDeson>0</indDeduzDeson>", "<indDeduzDeson>1</indDeduzDeson>"}},
         "Total da Nota (vNF) não confere com os itens: nota 133,44, itens 126,18"},
        {{{"<indDeduzDeson>0</indDeduzDeson>", "<indDeduzDeson>1</indDeduzDeson>"},
          {"<vNF>133.44</vNF>", "<vNF>126.18</vNF>"},
          {"<vPag>133.44</vPag>", "<vPag>126.18</vPag>"}},
         ""},
        // without the indicator either way is taken
        {{{"<indDeduzDeson>0</indDeduzDeson>", ""}}, ""},
        {{{"<indDeduzDeson>0</indDeduzDeson>", ""},
          {"<vNF>133.44</vNF>", "<vNF>126.18</vNF>"},
          {"<vPag>133.44</vPag>", "<vPag>126.18</vPag>"}},
         ""},
        {{{"<vPag>133.44</vPag>", "<vPag>130.00</vPag>"}},
         "Pagamento (vPag) não confere com o Total da Nota (vNF): nota 133,44, pagamento 130,00"},
        {{{"<tPag>15</tPag>", "<tPag>90</tPag>"}},
         "Pagamento (vPag) informado em nota Sem Pagamento (tPag 90): 133,44"},
        {{{"<finNFe>1</finNFe>", "<finNFe>4</finNFe>"}},
         "Meio de Pagamento (tPag) de nota de ajuste ou devolução deve ser 90 (Sem Pagamento)"},
        {{{"<vDup>66.72</vDup>\n</dup>\n</cobr>", "<vDup>60.00</vDup>\n</dup>\n</cobr>"}},
         "Parcelas (vDup) não conferem com a Fatura (vLiq): fatura 133,44, parcelas 126,72"},
    };
    for (const Caso &c : casos)
    {
        QString xml = nota;
        for (const auto &[de, para] : c.trocas)
        {
            ASSERT_EQ(xml.count(QString::fromUtf8(de)), 1) << de;
            xml.replace(QString::fromUtf8(de), QString::fromUtf8(para));
        }
        EXPECT_EQ(NFeConferenciaTotais::Divergencia(xml), QString::fromUtf8(c.mensagem)) << c.trocas[0].second;
    }
}

// The reform totals, each moved alone inside its group of the header.
TEST(NFeConferenciaTotais, EachReformTotalThatDisagreesIsNamed)
{
    const QString nota = notaDeReferencia("nfe-ibscbs.xml");
    ASSERT_EQ(NFeConferenciaTotais::Divergencia(nota), QString());
    const qsizetype total = nota.indexOf(QStringLiteral("<total>"));
    ASSERT_GT(total, 0);
    const struct
    {
        const char *grupo, *de, *para, *mensagem;
    } casos[] = {
        {"IBSCBSTot", "<vBCIBSCBS>1000.00<", "<vBCIBSCBS>999.00<",
         "Total da BC do IBS/CBS (vBCIBSCBS) não confere com os itens: nota 999,00, itens 1.000,00"},
        {"gIBSUF", "<vDif>0.10<", "<vDif>0.00<",
         "Total do Diferimento do IBS da UF (gIBSUF/vDif) não confere com os itens: nota 0,00, itens 0,10"},
        {"gIBSUF", "<vDevTrib>0.05<", "<vDevTrib>0.06<",
         "Total da Devolução do IBS da UF (gIBSUF/vDevTrib) não confere com os itens: nota 0,06, itens 0,05"},
        {"gIBSUF", "<vIBSUF>0.40<", "<vIBSUF>0.41<",
         "Total do IBS da UF (vIBSUF) não confere com os itens: nota 0,41, itens 0,40"},
        {"gIBSMun", "<vDif>0.00<", "<vDif>0.01<",
         "Total do Diferimento do IBS do Município (gIBSMun/vDif) não confere com os itens: nota 0,01, itens 0,00"},
        {"gIBSMun", "<vDevTrib>0.00<", "<vDevTrib>0.01<",
         "Total da Devolução do IBS do Município (gIBSMun/vDevTrib) não confere com os itens: nota 0,01, itens 0,00"},
        {"gIBSMun", "<vIBSMun>0.50<", "<vIBSMun>0.00<",
         "Total do IBS do Município (vIBSMun) não confere com os itens: nota 0,00, itens 0,50"},
        {"gIBS", "<vIBS>0.90<", "<vIBS>0.00<", "Total do IBS (vIBS) não confere com os itens: nota 0,00, itens 0,90"},
        {"gIBS", "<vCredPres>10.00<", "<vCredPres>0.00<",
         "Total do Crédito Presumido do IBS (gIBS/vCredPres) não confere com os itens: nota 0,00, itens 10,00"},
        {"gIBS", "<vCredPresCondSus>0.00<", "<vCredPresCondSus>1.00<",
         "Total do Crédito Presumido em Condição Suspensiva do IBS (gIBS/vCredPresCondSus) não confere com os "
         "itens: nota 1,00, itens 0,00"},
        {"gCBS", "<vDif>0.00<", "<vDif>0.01<",
         "Total do Diferimento da CBS (gCBS/vDif) não confere com os itens: nota 0,01, itens 0,00"},
        {"gCBS", "<vDevTrib>0.00<", "<vDevTrib>0.01<",
         "Total da Devolução da CBS (gCBS/vDevTrib) não confere com os itens: nota 0,01, itens 0,00"},
        {"gCBS", "<vCBS>3.60<", "<vCBS>0.00<", "Total da CBS (vCBS) não confere com os itens: nota 0,00, itens 3,60"},
        {"gCBS", "<vCredPres>0.00<", "<vCredPres>0.01<",
         "Total do Crédito Presumido da CBS (gCBS/vCredPres) não confere com os itens: nota 0,01, itens 0,00"},
        {"gCBS", "<vCredPresCondSus>0.00<", "<vCredPresCondSus>0.01<",
         "Total do Crédito Presumido em Condição Suspensiva da CBS (gCBS/vCredPresCondSus) não confere com os "
         "itens: nota 0,01, itens 0,00"},
        {"gEstornoCred", "<vIBSEstCred>0.30<", "<vIBSEstCred>0.00<",
         "Total do IBS Estornado (vIBSEstCred) não confere com os itens: nota 0,00, itens 0,30"},
        {"gEstornoCred", "<vCBSEstCred>0.70<", "<vCBSEstCred>0.00<",
         "Total da CBS Estornada (vCBSEstCred) não confere com os itens: nota 0,00, itens 0,70"},
        {"ISTot", "<vIS>25.00<", "<vIS>24.00<",
         "Total do Imposto Seletivo (vIS) não confere com os itens: nota 24,00, itens 25,00"},
    };
    for (const auto &c : casos)
    {
        const qsizetype grupo = nota.indexOf(u'<' + QLatin1String(c.grupo) + u'>', total);
        ASSERT_GT(grupo, total) << c.grupo;
        const qsizetype em = nota.indexOf(QLatin1String(c.de), grupo);
        ASSERT_GT(em, grupo) << c.de;
        const QString xml = QString(nota).replace(em, qsizetype(qstrlen(c.de)), QLatin1String(c.para));
        EXPECT_EQ(NFeConferenciaTotais::Divergencia(xml), QString::fromUtf8(c.mensagem)) << c.grupo << ' ' << c.de;
    }
}
} // namespace
