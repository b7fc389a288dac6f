#include "CargaFixture.h"

#include "platform/sys/IniFile.h"
#include "pos/carga/CargaListas.h"
#include "pos/carga/CargaPdv.h"
#include "pos/carga/LinhaFixa.h"

#include <gtest/gtest.h>
#include <random>

using namespace carga;

namespace
{
QStringList linhasDe(const QByteArray &bytes)
{
    QStringList out = QString::fromLatin1(bytes).split(QStringLiteral("\r\n"));
    if (!out.isEmpty() && out.last().isEmpty())
        out.removeLast();
    return out;
}

TEST(Embaralhador, SubstitutesByPositionAndDropsForeignCharacters)
{
    const Embaralhador e = Embaralhador::padrao();
    EXPECT_EQ(e.EncryptSTR2("AB"), "Qn");
    EXPECT_EQ(e.EncryptSTR2("0A"), "9m");
    EXPECT_EQ(e.EncryptSTR2("AÉB").size(), 2);
    EXPECT_EQ(e.DecryptSTR2(e.EncryptSTR2("CAÇÃO;: ,.-9")), "CAÇÃO;: ,.-9");
}

TEST(Embaralhador, TablesFromTheFileBesideTheProgram)
{
    QTemporaryDir dir;
    const QString arq = dir.filePath("Tarvela_Tabelas.Txt");
    const QByteArray base = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-:;ÇÃ").toLatin1();
    const QByteArray outra = "abcdefghijklmnopqrstuvwxyz0123456789!#$%&*+=";
    testfiles::writeBytes(arq, base + "\r\n" + outra + "\r\n" + outra + "\r\n");
    QString erro;
    const auto e = Embaralhador::le(arq, &erro);
    ASSERT_TRUE(e) << erro.toStdString();
    EXPECT_EQ(e->EncryptSTR2("AB"), "ab");

    testfiles::writeBytes(arq, base + "\r\n" + outra + "\r\n");
    EXPECT_FALSE(Embaralhador::le(arq, &erro));
    EXPECT_EQ(erro, "Tabela de Embaralhamento Inválida: " + arq + " - são esperadas 3 linhas");
}

// The two outside files the loads read: the scrambler's tables and a terminal's configuration.
TEST(Embaralhador, MutatedTableAndConfigurationFilesReadSoundlyOrFailClearly)
{
    // thousands of small writes: in memory where the system offers it
    QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm/velquor-XXXXXX")
                                                                 : QDir::tempPath() + QStringLiteral("/velquor-XXXXXX"));
    const QString arq = dir.filePath("t.txt");
    const QByteArray base = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .,-:;ÇÃ").toLatin1() + "\r\n" +
                            "QWERTYUIOPASDFGHJKLZXCVBNM9876543210!#$%&*+=\r\n" +
                            "mnbvcxzlkjhgfdsapoiuytrewq0123456789@?/<>()[\r\n";
    const QByteArray ini = "[EMITENTE]\r\nEmit_Cnpj=11.222.333/0001-81\r\n[TEF]\r\nTemTEF=1\r\n";
    std::mt19937 gerador(65);
    int validas = 0;
    for (int i = 0; i < 3000; ++i)
    {
        QByteArray m = (i % 2) ? ini : base;
        const int mudancas = 1 + int(gerador() % 4);
        for (int k = 0; k < mudancas && !m.isEmpty(); ++k)
        {
            const int pos = int(gerador() % m.size());
            switch (gerador() % 4)
            {
            case 0: m[pos] = char(gerador() % 256); break;
            case 1: m.remove(pos, 1 + int(gerador() % 8)); break;
            case 2: m.insert(pos, m.mid(int(gerador() % m.size()), 1 + int(gerador() % 50))); break;
            default: m.truncate(pos); break;
            }
        }
        ASSERT_TRUE(testfiles::writeBytes(arq, m));
        if (i % 2)
        {
            const IniFile f(arq);
            const QString cnpj = f.readString("EMITENTE", "Emit_Cnpj");
            EXPECT_LE(cnpj.size(), m.size());
            (void)f.readBool("TEF", "TemTEF");
            continue;
        }
        QString erro;
        const auto e = Embaralhador::le(arq, &erro);
        if (!e)
        {
            EXPECT_TRUE(erro.startsWith("Tabela de Embaralhamento Inválida: ")) << erro.toStdString();
            continue;
        }
        ++validas;
        EXPECT_EQ(e->base().size(), 44);
        const QString plano = QStringLiteral("OPERADOR 01;: ,.-ÇÃ");
        EXPECT_EQ(e->DecryptSTR2(e->EncryptSTR2(plano)), plano);
    }
    EXPECT_GT(validas, 0);
}

TEST(LinhasDasListas, PlainLines)
{
    EXPECT_EQ(CargaLista::linhaOperador("00001234", "S", "maria souza"),
              "000000000000000" "0000000001234" "S" "MARIA SOUZA                   " "A");
    EXPECT_EQ(CargaLista::linhaFinalizadora("001", "DINHEIRO", "01", "S"), "001DINHEIRO            01TN00000001");
    EXPECT_EQ(CargaLista::linhaFinalizadora("002", "CHEQUE", "", "N"), "002CHEQUE              NN000000");
    EXPECT_EQ(CargaLista::linhaPermissao("Cancelar Item", "s"), "CANCELAR ITEM                         1");
    EXPECT_EQ(CargaLista::linhaPermissao("Sangria", "n"), "SANGRIA                               4");
    EXPECT_EQ(CargaLista::linhaPermissao("Sangria", "X"), "SANGRIA                               X");
}

class ListasPdv : public CargaLoja
{
protected:
    bool envia(carga::Lista l, const QString &codigo = QStringLiteral("01"), int posicao = 0)
    {
        CargaLista c(l, meios());
        c.agora = [] { return Agora; };
        return c.envia(codigo, posicao);
    }
};

TEST_F(ListasPdv, OperatorsTendersAndPermissionsWithTheirMarkers)
{
    exec("INSERT INTO usu_pdv (nome, senha, funcao, id_lj) VALUES ('joao lima', '" +
         dm.EncryptSTR(QStringLiteral("00000000004321"), 0) + "', 'O', 0), ('JOSÉ', '" +
         dm.EncryptSTR(QStringLiteral("00000000000007"), 0) + "', 'G', 0), ('OUTRA LOJA', '" +
         dm.EncryptSTR(QStringLiteral("00000000000001"), 0) + "', 'O', 1);"
         "INSERT INTO finalizadoras (codigo_final, descricao, tipo, p_troco) VALUES ('001', 'DINHEIRO', '01', 'S'), "
         "('002', 'CARTAO DE CREDITO PA', '03', 'N');"
         "INSERT INTO pdv_rotinas (id_rotina, desc_rotina, funcao) VALUES (1, 'Cancelar Item', 's'), "
         "(2, 'Sangria', 'D')");
    ASSERT_TRUE(envia(Lista::Operadores));
    ASSERT_TRUE(envia(Lista::Finalizadoras));
    ASSERT_TRUE(envia(Lista::Configuracoes));
    EXPECT_EQ(dialogs.messages(), QStringList(3, "Arquivo de Carga foi Gerado"));

    const Embaralhador e = Embaralhador::padrao();
    const QStringList ope = linhasDe(le("leitura/OpeSup.Cnf"));
    ASSERT_EQ(ope.size(), 2);
    EXPECT_EQ(e.DecryptSTR2(ope[0]), CargaLista::linhaOperador("4321", "O", "JOAO LIMA"));
    EXPECT_EQ(ope[1].size(), 59); // É is not a terminal character and is dropped
    EXPECT_EQ(le("leitura/FIN.Cnf"), "001DINHEIRO            01TN00000001\r\n002CARTAO DE CREDITO PA03NN00000003\r\n");
    const QStringList conf = linhasDe(le("leitura/Conf_PDV.Cnf"));
    ASSERT_EQ(conf.size(), 2);
    EXPECT_EQ(e.DecryptSTR2(conf[0]), "CANCELAR ITEM                         1");
    EXPECT_EQ(e.DecryptSTR2(conf[1]), "SANGRIA                               3");
    for (const char *t : {"001", "002", "003"})
        for (const char *m : {"OPE-Caixa.", "FIN-Caixa.", "ACE-Caixa."})
            EXPECT_EQ(le(QStringLiteral("leitura/") + m + t), QByteArray("14/12/2026-10:00:00-") + t + "\r\n");
}

TEST_F(ListasPdv, RefusalsLeaveTheFolderUntouched)
{
    EXPECT_FALSE(envia(Lista::Finalizadoras));
    EXPECT_EQ(dialogs.messages(), QStringList({"Não encontrei Finalizadoras Cadastrados nessa Loja"}));

    dialogs.clear();
    exec("INSERT INTO pdv_rotinas (id_rotina, desc_rotina, funcao) VALUES (1, 'Sangria', 'D')");
    configuracao(gravacao, "Config_Tarvela-001.Ini", "99888777000100");
    EXPECT_FALSE(envia(Lista::Configuracoes));
    EXPECT_EQ(vistos(), QStringList({"Loja: Cnpj Arquivo Local 99888777000100 e Cnpj Loja Selecionada 11222333000181",
                                     "Loja: Somente Loja Local terá acesso"}));

    dialogs.clear();
    QFile::remove(gravacao + "/Config_Tarvela-001.Ini");
    EXPECT_FALSE(envia(Lista::Configuracoes));
    EXPECT_EQ(vistos(), QStringList({"Loja: Não encontrei Arquivo de Cupons nessa Rede Interna"}));

    dialogs.clear();
    exec("DELETE FROM pdv_loja WHERE id_loja = 2");
    EXPECT_FALSE(envia(Lista::Configuracoes, "02", 1));
    EXPECT_EQ(vistos().first(), "Loja: Não foi Possível Acessar o Banco de Dados PDVs");
    EXPECT_TRUE(QDir(leitura).isEmpty());
}

class Promocoes : public CargaLoja
{
protected:
    bool envia(bool clientes = false)
    {
        CargaPdv c(meios());
        c.agora = [] { return Agora; };
        c.clientes = clientes;
        auto loja = c.leLoja(QStringLiteral("01"));
        auto terminais = c.leTerminais(QStringLiteral("01"));
        return loja && terminais && c.envia(*loja, *terminais);
    }
};

TEST_F(Promocoes, HeaderAndItemsOfRunningPromotions)
{
    exec("INSERT INTO paguexlevey (id_promox, inicio, fim, qt_comp, qt_leva, per_desc, desc_promo, id_lj) VALUES "
         "(1, '261201', '261231', 3, 2, 0, 'LEVE 3 PAGUE 2', 0), (2, '261210', '261220', 2, 1, 10, 'DEZ POR CENTO', 1),"
         "(3, '261101', '261130', 1, 1, 0, 'ACABOU', 0), (4, '261215', '261231', 4, 3, 5.5, 'OUTRA LOJA', 2),"
         "(5, '261215', '261231', 6, 5, 9.9999, 'QUASE DEZ', 1);"
         "INSERT INTO pagueleveitens (id_promo_fk, ean, tipo, inicio, fim, id_lj) VALUES "
         "(1, '7891000000014', 'L', '261201', '261231', 0), (2, '07891000000038', 'L', '261210', '261220', 1), "
         "(5, '07891000000045', 'P', '261215', '261231', 1)");
    ASSERT_TRUE(envia());
    EXPECT_EQ(le("leitura/Header_Promo.Log"),
              "000000001261201261231000003000000002000S00000LEVE 3 PAGUE 2                          \r\n"
              "000000005261215261231000006000000005000S99999QUASE DEZ                               \r\n");
    EXPECT_EQ(le("leitura/Itens_Promo.Log"), "07891000000014000000001L\r\n07891000000045000000005P\r\n");
    EXPECT_TRUE(vistos().contains("Header Promoção: Promoção 2 - DEZ POR CENTO não Enviada: Desconto de 10% ou mais "
                                  "não cabe na Carga"));
}

TEST_F(Promocoes, NoPromotionEmptiesTheStaleFiles)
{
    testfiles::writeBytes(leitura + "/Header_Promo.Log", "velho\r\n");
    testfiles::writeBytes(leitura + "/itens_promo.log", "velho\r\n");
    ASSERT_TRUE(envia());
    EXPECT_EQ(le("leitura/Header_Promo.Log"), "");
    EXPECT_EQ(le("leitura/Itens_Promo.Log"), "");
    EXPECT_FALSE(QFile::exists(leitura + "/itens_promo.log"));
}

TEST_F(Promocoes, CustomersWithCnpjAndCpf)
{
    exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, endereco, numero, bairro, cidade, cep, ddd, "
         "celular, limite, consumido, observacoes, tipo_id, tip_icms) VALUES "
         "('11222333000181', '12345674', 'MERCADO BOM PRECO LTDA', 'RUA DAS FLORES COM UM NOME BEM LONGO DEMAIS', "
         "'123', 'CENTRO', 'RIO DE JANEIRO', '20040030', '21', '987654321', 500, 120.50, 'CLIENTE ANTIGO', '1', '1'),"
         "('12345678062', NULL, 'ANA PAULA', 'RUA A', '1', 'MEIER', 'RIO', '20720010', NULL, NULL, NULL, NULL, "
         "NULL, '2', '9'),"
         "('99888777000100', NULL, 'FORNECEDOR', 'RUA B', '2', 'X', 'Y', '1', NULL, NULL, 0, 0, NULL, '2', '1')");
    ASSERT_TRUE(envia(true));
    const QStringList r = linhasDe(le("leitura/ArqCli.Txt"));
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0], "011222333000181" "0000000000" "MERCADO BOM PRECO LTDA             "
                    "RUA DAS FLORES COM UM NOME BEM,123 " "RIO DE JANEIRO      " "CENTRO              "
                    "20.040-030" "987654321ddd 21                " "00000" "011222333000181"
                    "CLIENTE ANTIGO                          " "12345674-                               "
                    "     37950" "PR");
    EXPECT_EQ(r[1].left(15), "000012345678062");
    EXPECT_EQ(r[1].mid(181, 15), "000012345678062");
    EXPECT_EQ(r[1].mid(236, 52), "-                                                0PR");
    for (const QString &l : r)
        EXPECT_EQ(l.size(), 288);
    EXPECT_EQ(le("leitura/ArqCli.OK"), "20261214-10:00:00-0000002-0015-0290\r\n");
    EXPECT_EQ(le("leitura/CLI-Caixa.002"), "20261214-10:00:00-0015-0290\r\n");
}
} // namespace
