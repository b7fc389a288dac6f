/*
 * Pins down what the event model derives by itself, with no XML involved. The type in tpEvento
 * decides the code, description and title, the access key supplies the body until one is set, and
 * an empty conditions text turns into the fixed one. The last test fills nested collections and
 * then empties the batch.
 */
#include "nfe/model/pcnEventoNFe.h"

#include <gtest/gtest.h>

namespace
{
TEST(EventoModel, DescriptionsAndTitlesByType)
{
    // Codes are not unique: teCancSubst and teEncerramento both give 110112, so the enum value,
    // not the code, tells the events apart.
    const struct
    {
        TDOVaTipoEvento tipo;
        const char *codigo;
        const char *desc;
        const char *titulo;
    } casos[] = {
        {teCCe, "110110", "Carta de Correcao", "CARTA DE CORREÇÃO ELETRÔNICA"},
        {teCancelamento, "110111", "Cancelamento", "CANCELAMENTO DE NF-e"},
        {teManifDestCiencia, "210210", "Ciencia da Operacao", "CIÊNCIA DA OPERAÇÃO"},
        {teCancSubst, "110112", "Cancelamento por substituicao", "Cancelamento por substituicao"},
        {teEncerramento, "110112", "Encerramento", "ENCERRAMENTO"},
        {teCancGenerico, "110001", "Cancelamento de Evento", "Evento de Cancelamento"},
        {teAtualizacaoDataPrevisaoEntrega, "112150", "Atualização da Data de Previsão de Entrega", "Não Definido"},
        {teImobilizacaoItem, "211130", "Imobilização de Item", "Imobilização de Item"},
        {teRegistroPassagemNFe, "610500", "Registro de Passagem NF-e", "REGISTRO DE PASSAGEM NF-e"},
        {teMDFeAutorizadoComCTe, "610614", "", "Não Definido"},
        {teVinculoPgto, "110300", "", "Não Definido"},
    };
    for (const auto &c : casos)
    {
        TInfEvento e;
        e.tpEvento = c.tipo;
        EXPECT_EQ(e.TipoEvento(), QString::fromUtf8(c.codigo)) << c.codigo;
        EXPECT_EQ(e.DescEvento(), QString::fromUtf8(c.desc)) << c.codigo;
        EXPECT_EQ(e.DescricaoTipoEvento(), QString::fromUtf8(c.titulo)) << c.codigo;
    }
}

TEST(EventoModel, OrgaoComesFromTheKeyUntilSet)
{
    TInfEvento e;
    e.chNFe = QStringLiteral("35240112345678000195550010000001231301949509");
    EXPECT_EQ(e.cOrgao(), 35);
    e.setCOrgao(91);
    EXPECT_EQ(e.cOrgao(), 91);
    TInfEvento letras;
    // With the prefix, the key starts with letters instead of the state digits 35, and the result
    // is 0 rather than an error.
    letras.chNFe = QStringLiteral("NFe35240112345678000195550010000001231301949509");
    EXPECT_EQ(letras.cOrgao(), 0);
}

TEST(EventoModel, EmptyConditionsStoreTheFixedText)
{
    TDetEvento d;
    EXPECT_TRUE(d.xCondUso().isEmpty());
    // Storing an empty text is what puts the 525 characters in; a new object starts out empty.
    d.setXCondUso(QString());
    EXPECT_EQ(d.xCondUso().size(), 525);
    EXPECT_TRUE(d.xCondUso().startsWith(u"A Carta de Correcao e disciplinada"));
    EXPECT_TRUE(d.xCondUso().endsWith(u"III - a data de emissao ou de saida."));
    d.setXCondUso(QStringLiteral("Outras condicoes"));
    EXPECT_EQ(d.xCondUso(), QStringLiteral("Outras condicoes"));
}

TEST(EventoModel, ClearingTheBatchFreesEveryEvent)
{
    TInfEventoCollection lote;
    auto &e = lote.New();
    // Gives the event children in two nested lists, so that Clear has more than the event itself
    // to release.
    e.InfEvento.detEvento.gConsumo.New().nItem = 1;
    e.RetInfEvento.chNFePend.New().ChavePend = QStringLiteral("x");
    lote.Add();
    EXPECT_EQ(lote.Count(), 2);
    lote.Clear();
    EXPECT_EQ(lote.Count(), 0);
}
} // namespace
