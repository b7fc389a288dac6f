// The sums the authority recomputes, checked on a written note before it is signed.

#include "nfe/xml/NFeConferenciaTotais.h"

#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace
{
QString notaDeReferencia()
{
    return QString::fromUtf8(
        testfiles::readBytes(QStringLiteral(VELQUOR_RESOURCES_DIR "/../tests/fixtures/nfe/nfe-normal-400.xml")));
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
        {{{"<vNF>133.44</vNF>", "<vNF>126.18</vNF>"}, {"<vPag>133.44</vPag>", "<vPag>126.18</vPag>"}}, ""},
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
} // namespace
