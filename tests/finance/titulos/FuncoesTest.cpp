#include "Titulos.h"
#include "finance/titulos/Titulos.h"

#include <gtest/gtest.h>

namespace
{
using finance::titulos::ParcelaTexto;

class FuncoesTitulos : public testsupport::Titulos
{
protected:
    ParcelaTexto registro(const QString &numero, const QString &vencto, const QString &valor,
                          const QString &id = QStringLiteral("0"))
    {
        ParcelaTexto p;
        p.cnpj = Cnpj;
        p.nota = Numero;
        p.serie = Serie;
        p.parcela = numero;
        p.vencto = vencto;
        p.valor = valor;
        p.despRec = QStringLiteral("02.01.01");
        p.datAlt = QStringLiteral("261215");
        p.horaAlt = QStringLiteral("10:30:00");
        p.usuario = QStringLiteral("ADMINISTRADOR");
        p.idLoja = QStringLiteral("01");
        p.condicao = QStringLiteral("1");
        p.idParc = id;
        return p;
    }
    QStringList cabecalho(const QString &parcelas)
    {
        return {Cnpj + Numero + Serie,
                "01",
                Cnpj,
                Numero,
                Serie,
                "261201",
                "261203",
                "261215",
                "10:30:00",
                "1",
                "300.00",
                "CONTA DE LUZ",
                parcelas};
    }
    QString insere(const QString &parcelas) { return chama("ins_notacontas_001", cabecalho(parcelas)); }
    QString conta(const QString &tabela) { return scalar("SELECT count(*) FROM " + tabela); }
    // the document's installments as the window reads them
    QString lidas()
    {
        return scalar("SELECT coalesce(string_agg(id_parc || '|' || valor || '|' || vencto, '|' ORDER BY id_parc), "
                      "'') FROM parcelas WHERE cnpj = '" +
                      Cnpj + "' AND nota = '" + Numero + "' AND serie = '" + Serie + "'");
    }
};

TEST_F(FuncoesTitulos, NotaGravadaComParcelasAbertas)
{
    using finance::titulos::texto19;
    ASSERT_EQ(insere(texto19({registro("001", "270115", "100.00"), registro("002", "270215", "200.00")})), "OK");
    EXPECT_EQ(linhas("parcela, vencto, valor::numeric(18,2), bco, ag, cc, doc, datpag, vlpago::numeric(18,2), "
                     "desp_rec, id_loja, origem_receita, id_cartao, condicao, tipo"),
              QStringList({"001|270115|100.00| | | | | |0.00|02.01.01|1|P|0|1|P",
                           "002|270215|200.00| | | | | |0.00|02.01.01|1|P|0|1|P"}));
}

TEST_F(FuncoesTitulos, RecusasNaoGravamNada)
{
    using finance::titulos::texto19;
    ASSERT_EQ(insere(texto19({registro("001", "270115", "300.00")})), "OK");
    const QString texto = texto19({registro("001", "270115", "300.00")});
    auto outro = cabecalho(texto);
    struct Caso
    {
        const char *nome;
        QStringList args;
        QString resposta;
    };
    auto com = [&](int i, const QString &v)
    {
        auto a = cabecalho(texto);
        a[i] = v;
        if (i == 3)
            a[0] = Cnpj + v + Serie;
        return a;
    };
    auto campos = [&](int campo, const QString &v)
    {
        QStringList f = registro("001", "270115", "300.00").campos19();
        f[2] = "000000999";
        f[campo] = v;
        auto a = com(3, "000000999");
        a[12] = f.join(u'|');
        return a;
    };
    const QList<Caso> casos = {
        {"chave já gravada", outro, "Nota Fiscal já Cadastrada: " + Cnpj + Numero + Serie},
        {"registro curto",
         [&]
         {
             auto a = com(3, "000000999");
             a[12] = "P|1|2";
             return a;
         }(),
         "Texto das parcelas: 3 campos, que não é múltiplo de 19"},
        {"outro documento",
         [&]
         {
             auto a = com(3, "000000999");
             a[12] = texto;
             return a;
         }(),
         "Parcela 1 não pertence à nota: \"" + Cnpj + Numero + Serie + "\""},
        {"recebível", campos(0, "R"), "Tipo inválido da parcela 1: \"R\""},
        {"vencimento", campos(5, "271332"), "Data inválida em vencto da parcela 1: \"271332\""},
        {"valor zero", campos(6, "0"), "Valor inválido da parcela 1: \"0\""},
        {"valor com vírgula", campos(6, "10,50"), "Valor inválido em valor da parcela 1: \"10,50\""},
        {"número 000", campos(4, "000"), "Número inválido da parcela 1: \"000\""},
        {"condição", campos(18, "12"), "Condição inválida da parcela 1: \"12\""},
        {"sem parcelas",
         [&]
         {
             auto a = com(3, "000000999");
             a[12] = "";
             return a;
         }(),
         "Nota sem parcelas"},
        {"loja",
         [&]
         {
             auto a = com(3, "000000999");
             a[1] = "07";
             return a;
         }(),
         "Loja não cadastrada: \"07\""},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(chama("ins_notacontas_001", c.args), c.resposta);
        EXPECT_EQ(conta("notacontas"), "1");
        EXPECT_EQ(conta("parcelas"), "1");
    }
}

TEST_F(FuncoesTitulos, ExclusaoRecusadaComParcelaPaga)
{
    using finance::titulos::texto19;
    ASSERT_EQ(insere(texto19({registro("001", "270115", "100.00"), registro("002", "270215", "200.00")})), "OK");
    exec("UPDATE parcelas SET vlpago = 100, datpag = '261220', doc = 'PAGTO 1' WHERE parcela = '001'");
    EXPECT_EQ(chama("del_contasdiv_001", {Cnpj, Numero, Serie}), "Não podemos Excluir porque alguma parcela foi Paga");
    EXPECT_EQ(conta("notacontas"), "1");
    EXPECT_EQ(conta("parcelas"), "2");

    exec("UPDATE parcelas SET vlpago = 0, datpag = ' ', doc = ' '");
    EXPECT_EQ(chama("del_contasdiv_001", {Cnpj, Numero, Serie}), "OK");
    EXPECT_EQ(conta("notacontas"), "0");
    EXPECT_EQ(conta("parcelas"), "0");
    EXPECT_EQ(chama("del_contasdiv_001", {Cnpj, Numero, Serie}), "Nota não encontrada: " + Cnpj + Numero + Serie);
}

TEST_F(FuncoesTitulos, AlteracaoSubstituiAsParcelas)
{
    using finance::titulos::texto20;
    const QString id1 = parcela("001", "270110", "100");
    const QString id2 = parcela("002", "270210", "100", "100"); // paid
    const QString id3 = parcela("003", "270310", "100");
    exec("UPDATE parcelas SET doc = 'AU 261212', origem_receita = 'A' WHERE id_parc = " + id1);

    // a new first installment, the paid one kept as it is but renumbered, the first one moved, the third removed
    ASSERT_EQ(chama("alt_parcelas_001",
                    {Cnpj, Numero, Serie,
                     texto20({registro("001", "270105", "50.00"), registro("002", "270120", "100.00", id1),
                              registro("003", "270210", "100.00", id2)}),
                     lidas()}),
              "OK");
    EXPECT_EQ(linhas("parcela, vencto, valor::numeric(18,2), vlpago::numeric(18,2), doc, datpag, desp_rec, "
                     "origem_receita, condicao, id_parc = " +
                     id1 + ", id_parc = " + id2),
              QStringList({"001|270105|50.00|0.00| | |02.01.01|P|1|f|f",
                           "002|270120|100.00|0.00|AU 261212| |02.01.01|A|1|t|f",
                           "003|270210|100.00|100.00|PAGTO 77|261210|02.01.01|A|1|f|t"}));
    EXPECT_EQ(scalar("SELECT count(*) FROM parcelas WHERE id_parc = " + id3), "0");
}

TEST_F(FuncoesTitulos, AlteracaoRecusadaNaoMudaNada)
{
    using finance::titulos::texto20;
    const QString id1 = parcela("001", "270110", "100");
    const QString id2 = parcela("002", "270210", "100", "100");
    exec("INSERT INTO parcelas (tipo, cnpj, nota, serie, parcela, vencto, valor, vlpago, id_loja, condicao) "
         "VALUES ('P', '99888777000100', '000000001', '001', '001', '270101', 10, 0, 1, 1)");
    const QString alheio = scalar("SELECT id_parc FROM parcelas WHERE cnpj = '99888777000100'");
    const QStringList antes = linhas();
    struct Caso
    {
        const char *nome;
        QList<ParcelaTexto> lista;
        QString resposta;
    };
    const QList<Caso> casos = {
        {"id de outro documento",
         {registro("001", "270110", "100.00", id1), registro("002", "270210", "100.00", id2),
          registro("003", "270310", "10.00", alheio)},
         "Parcela 3 não pertence ao documento: id " + alheio},
        {"parcela paga alterada",
         {registro("001", "270110", "100.00", id1), registro("002", "270215", "100.00", id2)},
         "Existe Pagamento da Parcela 002. Para alterar é preciso estornar primeiro."},
        {"parcela paga removida",
         {registro("001", "270110", "100.00", id1)},
         "Existe Pagamento da Parcela 002. Para excluir é preciso estornar primeiro."},
        {"id repetido",
         {registro("001", "270110", "100.00", id1), registro("002", "270110", "100.00", id1)},
         "Parcela repetida no texto: id " + id1},
        {"número repetido",
         {registro("001", "270110", "100.00", id1), registro("001", "270210", "100.00", id2)},
         "Parcela repetida: 001"},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(chama("alt_parcelas_001", {Cnpj, Numero, Serie, texto20(c.lista), lidas()}), c.resposta);
        EXPECT_EQ(linhas(), antes);
        EXPECT_EQ(scalar("SELECT count(*) FROM parcelas"), "3");
    }
}

TEST_F(FuncoesTitulos, NotaRecebidaGravaPagarNaoAutorizado)
{
    using finance::titulos::texto19;
    // the 54 arguments of ins_nota_001: a note without items and with one payable
    QStringList args = {Cnpj + Numero + Serie,
                        "0",
                        "01",
                        Cnpj,
                        Numero,
                        Serie,
                        "55",
                        "261201",
                        "261203",
                        "261215",
                        "10:30:00",
                        "1",
                        "300"};
    while (args.size() < 28)
        args << "0";
    while (args.size() < 52)
        args << " ";
    args[29] = "N";
    args << "" << texto19({registro("001", "270115", "300.00")});
    ASSERT_EQ(chama("ins_nota_001", args), "Ok - " + Cnpj + Numero + Serie);
    EXPECT_EQ(linhas("tipo, origem_receita, doc"), QStringList({"P|P| "}));
}

TEST(NumeroParcela, TresDigitosAte999)
{
    using finance::titulos::numeroParcela;
    const QList<std::pair<QString, QString>> casos = {{"01", "001"},  {"1", "001"}, {"12", "012"}, {"100", "100"},
                                                      {"999", "999"}, {"1000", ""}, {"00", ""},    {"", ""}};
    for (const auto &[digitado, esperado] : casos)
        EXPECT_EQ(numeroParcela(digitado), esperado) << qPrintable(digitado);
}

TEST(TextoParcelas, BarraNoNomeNaoDeslocaCampos)
{
    ParcelaTexto p;
    p.cnpj = "11222333000181";
    p.nota = "000000001";
    p.serie = "001";
    p.parcela = "001";
    p.vencto = "270101";
    p.valor = "10.00";
    p.despRec = "02.01.01";
    p.datAlt = "261215";
    p.horaAlt = "10:30:00";
    p.usuario = "ANA|MARIA";
    p.idLoja = "01";
    p.condicao = "1";
    EXPECT_EQ(finance::titulos::texto20({p, p}),
              "P|11222333000181|000000001|001|001|270101|10.00| | | | | |0|02.01.01|261215|10:30:00|ANA MARIA|01|1|0|"
              "P|11222333000181|000000001|001|001|270101|10.00| | | | | |0|02.01.01|261215|10:30:00|ANA MARIA|01|1|0");
}
} // namespace
