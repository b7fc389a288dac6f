// The unified file of a month made from the store files the EFD-Contribuições run writes: the head office's month
// of the run's own tests and a branch of the same root with a small month of its own.

#include "sped/geracao/MesSped.h"
#include "sped/geracao/RegrasSped.h"
#include "sped/geracao/unificado/BlocoMUnificado.h"
#include "sped/geracao/unificado/frm_GeraUnificado.h"
#include "sped/txt/SpedPasta.h"
#include "support/ConfereNFe.h"
#include "support/Mostra.h"

namespace
{
const QString ChaveFilial = QStringLiteral("35250312345678000276650010000006011425405050");

class UnificacaoMes : public testsupport::MesSped
{
protected:
    QTemporaryDir xmlsFilial;
    const QString arquivoMatriz = sped::pastaSped() + "SpedPisCofins_Março-2025_12345678000195.Txt";
    const QString arquivoFilial = sped::pastaSped() + "SpedPisCofins_Março-2025_12345678000276.Txt";
    const QString unificado = sped::pastaSped() + "SpedPisCofins_03-2025_12345678000195-Unificado.Txt";

    void SetUp() override
    {
        MesSped::SetUp();
        for (const QString &a : {arquivoMatriz, arquivoFilial, unificado})
            QFile::remove(a);
        // store 02: a branch of the head office's root, same city and regime
        exec("INSERT INTO lojas (id_loja, cnpj, inscricao, razao_soc, fantasia, endereco, numero, bairro, cidade, uf, "
             "cep, cod_uf, cod_mun, regime) VALUES (2, '12345678000276', '110042490138', 'LOJA MODELO LTDA', "
             "'LOJA FILIAL', 'RUA B', '20', 'CENTRO', 'SAO PAULO', 'SP', '01002000', '35', '50308', '3');"
             "INSERT INTO prodext (id_prodext, id_prod, id_loja, custunit) VALUES ('000000200202', 2002, 2, 900);"
             // the chain's accounts, the same in every store's file
             "UPDATE contas_500 SET cc_merc = '1.1.3.01', pp_merc = '1.01.03.01.00', nvmerc = '4', "
             "cc_alug = '4.2.1.05', pp_alug = '3.01.01.05.01', nvalug = '4';");
        // the branch's month: a note of the head office's supplier (a full item and a substitution item), a note
        // it issued of a single-phase item, and one NFC-e of its own terminal
        notaRecebida("11222333000181", "000002000", "55", "35250311222333000181550010000020001000000027", "150",
                     {{"001", 1001, "5", "20", "00", "", "5102", "100", "18", "18", "0", "01"},
                      {"002", 1003, "2", "25", "60", "", "5405", "0", "0", "0", "0", "04"}},
                     "0", "0", "02");
        notaRecebida("12345678000276", "000000700", "55", "35250312345678000276550010000007001000000704", "60",
                     {{"001", 1001, "3", "20", "00", "", "5102", "60", "18", "10.8", "0", "04"}}, "1", "0", "02");
        exec("INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_loja, cnpj_dest, status, chave) VALUES "
             "('02000000700001', 2, 700, 1, '12345678000276', '33444555000181', '100', "
             "'35250312345678000276550010000007001000000704')");
        // the branch's NFC-e: the head office's coupon 502 as its terminal issues its own 601, signed again
        QString xml = QString::fromUtf8(le(testsupport::fixture("nfce/NFCe" + testsupport::K502 + ".xml")));
        for (const auto &[de, para] :
             {std::pair{testsupport::K502, ChaveFilial}, {QStringLiteral("12345678000195"), QStringLiteral("12345678000276")},
              {QStringLiteral("<nNF>502</nNF>"), QStringLiteral("<nNF>601</nNF>")},
              {QStringLiteral("<cDV>9</cDV>"), "<cDV>" + ChaveFilial.right(1) + "</cDV>"}})
        {
            ASSERT_TRUE(xml.contains(de)) << de.toStdString();
            xml.replace(de, para);
        }
        xml = testsupport::assinadaDeNovo(xml);
        EXPECT_EQ(testsupport::recusasNFe(xml), QStringList());
        QFile f(xmlsFilial.filePath(ChaveFilial + ".xml"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(xml.toUtf8());
    }
    void TearDown() override
    {
        for (const QString &a : {arquivoMatriz, arquivoFilial, unificado})
            QFile::remove(a);
        MesSped::TearDown();
    }

    // The store lists hold the branch alone: the windows pick it as they pick a single store.
    void naFilial()
    {
        sessao().lojasRede = {QString(), QStringLiteral("02-LOJA FILIAL | SP | x")};
        sessao().lojasUsuario = {QStringLiteral("02-LOJA FILIAL")};
        sessao().qtLojas = 1;
        exec(QStringLiteral("UPDATE param_nfce SET pasta_busca = '%1'").arg(xmlsFilial.path()));
    }

    // One run of March 2025 for the store the lists hold; answers its messages.
    QStringList roda()
    {
        auto w = abre<TfrmGeraSpedPis>();
        escolhe(*w);
        dialogs.clear();
        dialogs.answerYes();
        w->Btc3Click();
        return dialogs.messages();
    }
};

// Two store files of the run, chosen through the window, give the reviewed unified file byte for byte: the head
// office's block 0 with both stores' 0140 groups and accounts, both stores' groups in blocks A, C, D and F, block M
// merged by its keys; every opening says whether its block has data and every count holds.
TEST_F(UnificacaoMes, StoreFilesOfTheRunGiveTheReviewedUnifiedFile)
{
    contas(2003);
    EXPECT_EQ(roda(), (QStringList{"Fim de Processamento", "ATENÇÃO: Crédito a Transportar "}));
    naFilial();
    digita({"7", "11222333000181", "201", "900,00", "", 2002, "41"}); // the branch's rent
    EXPECT_EQ(roda(), (QStringList{"Fim de Processamento", "ATENÇÃO: Crédito a Transportar "}));
    ASSERT_TRUE(QFile::exists(arquivoMatriz));
    ASSERT_TRUE(QFile::exists(arquivoFilial));

    TfrmGeraUnificado w(raiz(), meios());
    testsupport::mostra(w);
    dialogs.clear();
    dialogs.answerFile(arquivoFilial);
    w.btcSelecionaClick();
    dialogs.answerFile(arquivoMatriz);
    w.btcSelecionaClick();
    dialogs.answerYes();
    w.ColorButton1Click();
    EXPECT_EQ(dialogs.messages(), QStringList());
    EXPECT_EQ(w.memoTXT->toPlainText().split(u'\n').first(2), QStringList({arquivoFilial, arquivoMatriz}));
    EXPECT_EQ(w.memoTXT->toPlainText().split(u'\n').last(4),
              QStringList({"----> Crédito Pis a Transportar 56,14", "----> Crédito Cofins a Transportar 258,59",
                           "----> Sped Unificado foi Gerado", "----> " + unificado}));
    const QByteArray gerado = le(unificado);
    ASSERT_FALSE(gerado.isEmpty()) << w.memoTXT->toPlainText().toStdString();
    testsupport::gravaSePedido(gerado, "SpedPisCofins_03-2025_12345678000195-Unificado.Txt");
    EXPECT_EQ(
        QString::fromLatin1(gerado),
        QString::fromLatin1(le(testsupport::fixture("unificado/SpedPisCofins_03-2025_12345678000195-Unificado.Txt"))));
    testsupport::confereLinhas(gerado, testsupport::camposEpc());
    const auto regs = testsupport::registros(gerado);
    testsupport::conferePartesEItens(regs, {{"C170", 2}, {"A170", 2}, {"F100", 3}});
    testsupport::confereContribuicoes(regs);

    // What the comparison rests on, read again from the lines: the stores' groups, and each opening's indicator.
    const QStringList linhas = QString::fromLatin1(gerado).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QStringList grupos;
    QHash<QChar, int> porBloco;
    for (const QString &l : linhas)
    {
        const QString r = l.section(u'|', 1, 1);
        ++porBloco[r[0]];
        if (r == u"0140" || r.endsWith(QStringLiteral("010")))
            grupos << l.section(u'|', 1, 2);
    }
    EXPECT_EQ(grupos, QStringList({"0140|12345678000195", "0140|12345678000276", "A010|12345678000195",
                                   "C010|12345678000195", "C010|12345678000276", "D010|12345678000195",
                                   "F010|12345678000195", "F010|12345678000276"}));
    for (const QString &l : linhas)
        if (l.mid(2, 3) == u"001" && l[1] != u'9')
        {
            EXPECT_EQ(l.section(u'|', 2, 2), porBloco[l[1]] > 2 ? u"0" : u"1") << l.toStdString();
        }

    // Each base of block M is the sum of the stores' bases of its key, one line per key.
    const QStringList bases = {"M100", "M105", "M210", "M500", "M505", "M610"};
    QMap<QString, Money> somadas, unificadas;
    for (const QString &a : {arquivoMatriz, arquivoFilial})
        for (const QString &l : QString::fromLatin1(le(a)).split(QStringLiteral("\r\n")))
            if (bases.contains(l.section(u'|', 1, 1)))
                somadas[l.section(u'|', 1, 2)] += unificado::valorCampo(l.section(u'|', 4, 4));
    for (const QString &l : linhas)
        if (bases.contains(l.section(u'|', 1, 1)))
        {
            EXPECT_FALSE(unificadas.contains(l.section(u'|', 1, 2))) << l.toStdString();
            unificadas[l.section(u'|', 1, 2)] = unificado::valorCampo(l.section(u'|', 4, 4));
        }
    EXPECT_EQ(unificadas.keys(), somadas.keys());
    for (auto it = somadas.cbegin(); it != somadas.cend(); ++it)
        EXPECT_EQ(unificado::textoCurto(unificadas.value(it.key())), unificado::textoCurto(it.value()))
            << it.key().toStdString();
}
} // namespace
