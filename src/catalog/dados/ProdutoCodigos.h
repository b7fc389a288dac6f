/*
 * Holds the product's choice lists and the few numeric values that code tests by name. Screens and
 * stored columns meet through the position of an entry, so the order of each list is part of the
 * stored data: inserting, removing or moving an entry changes the meaning of rows already saved.
 * Some lists come in pairs, one with bare codes and one with descriptions, and a pair must keep
 * the same order. posicao goes from a text back to its position.
 */
#pragma once

#include <QString>
#include <QStringList>

// The fixed lists of the product record. A column holds the position of the chosen entry (from 0), not the code
// printed in it.
namespace catalog::codigos
{
// Positions 3 and 4 must agree with TipoKit and TipoComposto below, and the product reading shows
// a cost per store only for positions 0 to 2.
inline const QStringList TipoProduto = {"Produto normal", "Recarga", "Medicamento", "Kit", "Produto composto"};
inline const QStringList EspecProduto = {"Produto inteiro", "Produto fracionado", "Unitário balança"};
inline const QStringList ConfirmaPreco = {"Não confirma preço no checkout", "Confirma preço no checkout"};
inline const QStringList TipoComissao = {"Comissão do cadastro de produtos", "Comissão por vendedor"};
// Position 0 is the permissive choice here, whereas in ConfirmaPreco and PermiteDesconto position
// 0 is the "no".
inline const QStringList Multiplicacao = {"Permite Multiplicação", "Não Permite Multiplicação",
                                          "Multiplicação só c/ Autorização"};
inline const QStringList PermiteDesconto = {"Não permite desconto", "Permite desconto"};
inline const QStringList FabMercadoria = {"Produto de Terceiros", "Fabricação Própria"};
// Position and printed code agree up to "10-Outros Insumos", but "99-Outros" is stored as 11, not
// 99.
inline const QStringList Classificacao = {"00-Mercadoria para Revenda", "01-Matéria Prima", "02-Embalagem",
                                          "03-Produto em Processo", "04-Produto Acabado", "05-Sub Produto",
                                          "06-Produto Intermediário", "07-Material de Uso e Consumo",
                                          "08-Ativo Imobilizado", "09-Serviços", "10-Outros Insumos", "99-Outros",
                                          ""};
inline const QStringList ModBc = {"Margem de Valor Agregado(%)", "Pauta(valor)", "Preco Tabelado Máximo(Valor)",
                                  "Valor da Operação"};
// Not interchangeable with ModBc: the added-value margin is position 0 there and 4 here, and the
// "Pauta" entry is 1 there and 5 here.
inline const QStringList ModBcSt = {"Preco Tabelado ou maximo Sugerido", "Lista Negativa(Valor)",
                                    "Lista Positiva(Valor)", "Lista Neutra(Valor)", "Margem Valor Agregado (%)",
                                    "Pauta(Valor)"};
inline const QStringList TipoExportacao = {"Envia Estoque Real", "Envia Estoque Real Descontando Giro Médio Diário",
                                           "Não Envia Quantidade de Estoque"};
inline const QStringList TipoCarga = {"Carrega Todos Itens", "Somente c/Estoque"};
// There is no "05", so positions drift from the codes: "04" is 3, "06" is 4, "49" is 8 and "99" is
// 9.
inline const QStringList CstPisCofins = {"01", "02", "03", "04", "06", "07", "08", "09", "49", "99"};
// The same codes as the product windows list them.
inline const QStringList CstPisCofinsDescricao = {"01-Base Calc=Vl.Alíq.Normal (Cumul./Não Cumul.)",
                                                  "02-Base Calc=Valor Operação (Alíq.Diferenciada)",
                                                  "03-Base Calc=Qtd.Vendida x Alíq.p/Unid.de Produto",
                                                  "04-Tributação Monofásica (Alíq.Zero)",
                                                  "06-Alíquota Zero",
                                                  "07-Isenta de Contribuição",
                                                  "08-Sem Incidência de Contribuição",
                                                  "09-Suspensão da Contribuição",
                                                  "49-Outras Saídas",
                                                  "99-Outras Operações"};
// The list as the product grid editor and the fiscal revision index it by `cst_piscofins`: item 8 keeps its longer
// text there.
inline const QStringList CstPisCofinsLista = []
{
    // Starts from a copy, so this list must stay defined after CstPisCofinsDescricao, which has to
    // be initialised first.
    QStringList l = CstPisCofinsDescricao;
    // The fixed index 8 is the "49" entry; an entry added before it would make this line overwrite
    // the wrong text.
    l[8] = QStringLiteral("49-Outras Operações de Saída");
    return l;
}();
// Runs parallel to CstIpiDescricao: "50" to "55" are positions 0 to 5 and "99" is 6.
inline const QStringList CstIpi = {"50", "51", "52", "53", "54", "55", "99"};
// The goods origins and the IPI CSTs as the product windows list them.
inline const QStringList OrigemDescricao = {
    "0-Nacional, exceto as indicada nos códigos 3, 4, 5 e 8",
    "1-Estrangeira, importação direta, exceto a indicada no código 6",
    "2-Estrangeira, adquirida no mercado interno, exceto a indicada no código 7",
    "3-Nacional com conteúdo superior a 40% e inferior a 70%",
    "4-Nacional cuja produção esteja em conformidade com os processos que tratam o Decreto-Lei 288/67, "
    "8,248/91 10.176/01 e 11.484/07",
    "5-Nacional com conteúdo de importação igual ou inferior a 40%",
    "6-Estrangeira, importação direta sem similar nacional, Camex 79/2012 e gás natural",
    "7-Estrangeira, Adquirida no mercado interno, sem similar nacional, Camex79/2012",
    "8-Nacional, mercadoria ou bem com conteúdo de importação superior a 70%"};
// The blank after "52-Saída Isenta" is part of the entry, so an exact search must include it.
inline const QStringList CstIpiDescricao = {"50-Saída Tributada",    "51-Saída Tributada c/Alíquota Zero",
                                            "52-Saída Isenta ",      "53-Saída Não Tributada",
                                            "54-Saída Imune",        "55-Saída com Suspensão",
                                            "99-Outras Saídas"};
inline const QStringList TipoPerda = {"Possui Perda no Processo", "Possui Ganho no Processo", "Processo Neutro"};
// A new unit belongs at the end; placed earlier, it would shift the positions after it and rename
// units already stored.
inline const QStringList UnidadeCompra = {"CX",  "UN",  "FD",   "PCT",  "KG",  "MT",      "CM",
                                          "KW",  "M3",  "LATA", "COPO", "ROLO", "BALDE",  "GFA",
                                          "SAC", "CONJ", "EMB", "CARTELA", "BANDEJA"};

// Values of tipo_produto that carry kit or composite items.
inline constexpr int TipoKit = 3;
// Produto::kitOuComposto compares the product's type with this value and TipoKit.
inline constexpr int TipoComposto = 4;
// Values of ativo.
inline constexpr int Desativado = 1;
// The look-up's SQL and the status texts write 1 and 2 out literally, so changing these constants
// alone does not change them.
inline constexpr int Excluido = 2;

// Position of a code in its list, -1 when absent.
inline int posicao(const QStringList &lista, const QString &codigo)
{
    // The match is exact, including case and blanks, and the first match wins: "49" in
    // CstPisCofins gives 8, while "49-Outras Saídas" gives -1.
    return int(lista.indexOf(codigo));
}
} // namespace catalog::codigos
