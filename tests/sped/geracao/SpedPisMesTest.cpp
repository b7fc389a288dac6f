#include "MesSped.h"
#include "RegrasSped.h"
#include "sped/geracao/comum/frm_OcorrenciasSped.h"
#include "sped/txt/SpedPasta.h"

#include <QDir>
#include <QListWidget>
#include <QPushButton>

namespace
{
class SpedPisMes : public testsupport::MesSped
{
protected:
    const QString arquivo = sped::pastaSped() + "SpedPisCofins_Março-2025_12345678000195.Txt";

    std::unique_ptr<TfrmGeraSpedPis> roda()
    {
        QFile::remove(arquivo);
        auto w = abre<TfrmGeraSpedPis>();
        escolhe(*w);
        dialogs.clear();
        dialogs.answerYes();
        w->Btc3Click();
        return w;
    }

    // The run as roda() makes it, with the findings its occurrences window lists.
    QStringList rodaComAchados()
    {
        QFile::remove(arquivo);
        auto w = abre<TfrmGeraSpedPis>();
        escolhe(*w);
        dialogs.clear();
        dialogs.answerYes();
        QStringList achados;
        dialogs.answerModal(
            [&achados](QDialog *d)
            {
                auto *o = static_cast<sped::geracao::TfrmOcorrenciasSped *>(d);
                for (int i = 0; i < o->lista->count(); ++i)
                    achados << o->lista->item(i)->text();
                o->btnFechar->click();
                return d->result();
            });
        w->Btc3Click();
        return achados;
    }

    // M100/M500 from the credit to the available credit, and every M110/M510.
    static QStringList creditos(const QList<QStringList> &regs)
    {
        QStringList out;
        for (const QStringList &r : regs)
            if (r[0] == "M100" || r[0] == "M500")
                out << r[0] + u'|' + r.mid(7, 5).join(u'|');
            else if (r[0] == "M110" || r[0] == "M510")
                out << r.join(u'|');
        return out;
    }

    // The C100 of a document and its C170, by number.
    static QList<QStringList> nota(const QList<QStringList> &regs, const QString &numero)
    {
        QList<QStringList> out;
        bool dentro = false;
        for (const QStringList &r : regs)
        {
            if (r[0] == "C100")
                dentro = r[7] == numero;
            if (dentro && (r[0] == "C100" || r[0] == "C170"))
                out << r;
        }
        return out;
    }
};

// The month run through the window gives the reviewed file byte for byte; each line has its register's field
// count, each block's closing counts its lines, block 9 counts every register and the file's lines.
TEST_F(SpedPisMes, ArquivoDoMes)
{
    contas(2003); // energy and communication bills of one product would stop this run: energy drops it
    auto w = roda();
    EXPECT_EQ(dialogs.messages(), (QStringList{"Fim de Processamento", "ATENÇÃO: Crédito a Transportar "}));
    EXPECT_TRUE(w->memoTXT->toPlainText().contains("Conta não levada ao Sped Contribuições: NF 000000102 Série 001, "
                                                   "Cnpj 61000001000120, Modelo 07, Registro D100"));
    const QByteArray gerado = le(arquivo);
    ASSERT_FALSE(gerado.isEmpty());
    testsupport::gravaSePedido(gerado, "epc_mes.txt");
    EXPECT_EQ(QString::fromLatin1(gerado), QString::fromLatin1(le(testsupport::fixture("epc_mes.txt"))));
    testsupport::confereLinhas(gerado, testsupport::camposEpc());
    const auto regs = testsupport::registros(gerado);
    testsupport::conferePartesEItens(regs, {{"C170", 2}, {"A170", 2}, {"F100", 3}});
    testsupport::confereContribuicoes(regs);
}

// An NFC-e file that cannot be read stops the run with its texts; no file is written and the log keeps the file.
TEST_F(SpedPisMes, NfceIlegivelPara)
{
    QFile f(xmls.path() + "/35ruim.xml");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // a negative on purpose: a cut file
    EXPECT_NE(testsupport::recusasNFe(QStringLiteral("<NFe><infNFe")), QStringList());
    f.write("<NFe><infNFe");
    f.close();
    auto w = roda();
    EXPECT_EQ(textos().mid(1), (QStringList{"Erro ao Ler XML, avise ao Suporte / Sped",
                                            "Avise ao Suporte. XML " + f.fileName() + " / ERP Velquor"}));
    EXPECT_FALSE(QFile::exists(arquivo));
    EXPECT_TRUE(w->isVisible());
}

// A product the store only sold that month (its own note, no purchase) is listed in 0200 like the bought ones, so
// the note's C170 finds it and the file is written.
TEST_F(SpedPisMes, ItemDeNotaPropriaSemCompraVaiAo0200)
{
    exec("INSERT INTO produtos (id_produto, descricao, ncm, cest, classificacao, espec_produto, cst_piscofins, "
         "perfil_fiscal) VALUES (1004, 'CAFE MOIDO 250G', '09012100', '', 1, 0, 8, 7);"
         "UPDATE nota_items SET id_prod = 1004 WHERE nota = '000000500'");
    contas(2003);
    roda();
    EXPECT_EQ(dialogs.messages().value(0), "Fim de Processamento");
    QStringList itens;
    for (const QString &l : QString::fromLatin1(le(arquivo)).split("\r\n"))
        if (l.startsWith("|0200|"))
            itens << l.section(u'|', 2, 3);
    EXPECT_EQ(itens.mid(0, 4), (QStringList{"00000000001001|ARROZ 5KG", "00000000001002|FEIJAO GRANEL",
                                            "00000000001003|CAFE 500G", "00000000001004|CAFE MOIDO 250G"}));
}

// The month's notes come in round trips of a fixed number of rows, never the month at once: every row is read
// once and in order, also when the rows fill the last trip exactly or there are none.
TEST_F(SpedPisMes, NotasLidasEmViagens)
{
    for (const int linhas : {0, 1, 3, 9, 10})
    {
        sped::geracao::LeituraSped leitura(dm.FDConnection1);
        leitura.setLinhasPorViagem(3);
        leitura.abre(QStringLiteral("SELECT g FROM generate_series(1, :n) g ORDER BY g"),
                     {{QStringLiteral("n"), linhas}});
        QStringList lidas, esperadas;
        for (; !leitura.eof(); leitura.proxima())
            lidas << leitura.texto(QStringLiteral("g"));
        for (int g = 1; g <= linhas; ++g)
            esperadas << QString::number(g);
        EXPECT_EQ(lidas, esperadas) << linhas;
        leitura.termina();
    }
    EXPECT_LT(TfrmGeraSpedPis::LinhasNotasPorViagem, 50000); // a trip's rows stay a small part of a month
}

// An exit whose PIS/COFINS code says no contribution is due (single-phase, substitution, zero rate, exempt, not
// levied, suspended) carries no base, rate or value in C170 and C100, as block M counts it among the revenues without
// contribution.
TEST_F(SpedPisMes, SaidaSemContribuicaoSemValores)
{
    contas(2003);
    for (const char *cst : {"04", "06", "07", "08", "09", "05"})
    {
        SCOPED_TRACE(cst);
        exec(QStringLiteral("UPDATE nota_items SET cstpis = '%1' WHERE nota = '000000500'").arg(cst));
        roda();
        EXPECT_EQ(dialogs.messages().value(0), "Fim de Processamento");
        const auto regs = testsupport::registros(le(arquivo));
        const auto doc = nota(regs, "000000500");
        ASSERT_EQ(doc.size(), 2);
        const QStringList &i = doc[1];
        const QString valores = QStringList{i[24], i[25], i[26], i[29], i[30], i[31], i[32], i[35]}.join(u'|');
        const QString totais = doc[0][25] + u'|' + doc[0][26];
        EXPECT_EQ(valores, QStringLiteral("%1|0,00|0,0000|0,00|%1|0,00|0,0000|0,00").arg(cst));
        EXPECT_EQ(totais, "0,00|0,00");
        QStringList semContribuicao;
        for (const QStringList &r : regs)
            if (r[0] == "M400" || r[0] == "M800")
                semContribuicao << r.mid(0, 3).join(u'|');
        EXPECT_TRUE(semContribuicao.contains(QStringLiteral("M400|%1|45,00").arg(cst)))
            << semContribuicao.join(' ').toStdString();
        testsupport::confereContribuicoes(regs);
    }
}

// A return of goods bought (an exit of purpose 4, or of a purchase-return CFOP on a note without purpose) is no
// revenue: its items are other exits (CST 49) without base, rate or value, and block M counts them neither as
// revenue (M210/M610: the month's 135,00 less the 45,00 returned) nor among the revenues without contribution; the
// credit it takes back reduces the goods' credit (M110/M510).
TEST_F(SpedPisMes, DevolucaoDeCompraNaoEReceita)
{
    contas(2003);
    for (const char *caso : {"5202|4", "5411|", "6202|4"})
    {
        SCOPED_TRACE(caso);
        const QStringList c = QString::fromLatin1(caso).split(u'|');
        exec(QStringLiteral("UPDATE nota SET finfnfe = nullif('%2', '') WHERE nota = '000000500';"
                            "UPDATE nota_items SET cfop = '%1' WHERE nota = '000000500'")
                 .arg(c[0], c[1]));
        // the note references no entry, and its recipient sent the store none: the credit taken back is the
        // return's own, and the run says so
        EXPECT_EQ(rodaComAchados(),
                  QStringList{"Devolução de compra: a nota 000000500 não tem nota de entrada encontrada para os "
                              "produtos 00000000001003 (nenhuma nota referenciada com o produto, ou quantidade "
                              "devolvida maior que a de entrada); o crédito estornado (registros M110/M510) desses "
                              "itens é o PIS/COFINS da própria nota de devolução. Confira as notas referenciadas na "
                              "devolução."});
        EXPECT_EQ(dialogs.messages().value(0), "Fim de Processamento");
        const auto regs = testsupport::registros(le(arquivo));
        const auto doc = nota(regs, "000000500");
        ASSERT_EQ(doc.size(), 2);
        const QStringList &i = doc[1];
        EXPECT_EQ(QStringList({i[10], i[24], i[25], i[29], i[30], i[31], i[35]}).join(u'|'),
                  c[0] + "|49|0,00|0,00|49|0,00|0,00");
        EXPECT_EQ(doc[0][25] + u'|' + doc[0][26], "0,00|0,00");
        QStringList blocoM;
        for (const QStringList &r : regs)
            if (r[0] == "M210" || r[0] == "M610" || r[0] == "M400" || r[0] == "M800")
                blocoM << r.mid(0, 4).join(u'|');
        EXPECT_EQ(blocoM, (QStringList{"M210|01|90,00|90,00", "M610|01|90,00|90,00"}));
        // the return takes back the credit of the goods as its note carries it (0,62 and 2,85): an adjustment that
        // reduces the goods' credit
        EXPECT_EQ(creditos(regs),
                  (QStringList{"M100|43,06|0,00|0,62|0,00|42,44",
                               "M110|0|0,62|06|000000500|Estorno de credito: devolucao de compra|05032025",
                               "M500|198,36|0,00|2,85|0,00|195,51",
                               "M510|0|2,85|06|000000500|Estorno de credito: devolucao de compra|05032025"}));
        testsupport::confereContribuicoes(regs);
    }
}

// A return takes back the credit its goods took on entry: the returned quantity's share of the base of the entry
// items of its product, at the month's rates (3 of the 10 bags of 20,00 the supplier's note 1234 brought: 60,00 at
// 1,65 % and 7,6 %), found from the note the return references, or, when it references none, from its recipient's
// notes to the store; never its own PIS/COFINS (figured on its value less its ICMS). An entry item whose code gave no
// credit (the substitution item of single-phase PIS) takes nothing back.
TEST_F(SpedPisMes, DevolucaoEstornaOCreditoDaEntrada)
{
    contas(2003);
    struct Caso
    {
        const char *referencia, *destinatario, *produto;
        QStringList creditos;
    };
    const QString m110 = "M110|0|0,99|06|000000500|Estorno de credito: devolucao de compra|05032025";
    const QString m510 = "M510|0|4,56|06|000000500|Estorno de credito: devolucao de compra|05032025";
    const Caso casos[] = {
        {"35250311222333000181550010000012341000000013 ", "33444555000181", "1001",
         {"M100|43,06|0,00|0,99|0,00|42,07", m110, "M500|198,36|0,00|4,56|0,00|193,80", m510}},
        {" ", "11222333000181", "1001", {"M100|43,06|0,00|0,99|0,00|42,07", m110, "M500|198,36|0,00|4,56|0,00|193,80", m510}},
        {"35250311222333000181550010000012341000000013 ", "33444555000181", "1003",
         {"M100|43,06|0,00|0,00|0,00|43,06", "M500|198,36|0,00|0,00|0,00|198,36"}},
    };
    for (const Caso &c : casos)
    {
        SCOPED_TRACE(std::string(c.referencia) + c.produto);
        exec(QStringLiteral("UPDATE nota SET finfnfe = '4', refnfe = '%1' WHERE nota = '000000500';"
                            "UPDATE nota_items SET cfop = '5202', id_prod = %3 WHERE nota = '000000500';"
                            "UPDATE nfe_lojas SET cnpj_dest = '%2' WHERE num_nfe = 500")
                 .arg(QLatin1String(c.referencia), QLatin1String(c.destinatario), QLatin1String(c.produto)));
        EXPECT_EQ(rodaComAchados(), QStringList());
        EXPECT_EQ(dialogs.messages().value(0), "Fim de Processamento");
        const auto regs = testsupport::registros(le(arquivo));
        EXPECT_EQ(creditos(regs), c.creditos);
        testsupport::confereContribuicoes(regs);
    }
}

// What the returns take back cannot be placed when it is more than the goods' credit, or the month has none: the
// file keeps the credit as it is and the run names the notes and the amounts.
TEST_F(SpedPisMes, EstornoQueNaoCabeVaiAsOcorrencias)
{
    contas(2003);
    exec("UPDATE nota SET finfnfe = '4' WHERE nota = '000000500';"
         "UPDATE nota_items SET cfop = '5202', vpis = 50, vcofins = 230 WHERE nota = '000000500'");
    const QString semEntrada = "Devolução de compra: a nota 000000500 não tem nota de entrada encontrada para os "
                               "produtos 00000000001003 (nenhuma nota referenciada com o produto, ou quantidade "
                               "devolvida maior que a de entrada); o crédito estornado (registros M110/M510) desses "
                               "itens é o PIS/COFINS da própria nota de devolução. Confira as notas referenciadas na "
                               "devolução.";
    EXPECT_EQ(rodaComAchados(),
              (QStringList{semEntrada, "Devolução de compra: o crédito a estornar das notas 000000500 (PIS 50,00, "
                                       "COFINS 230,00) é maior que o crédito das aquisições do mês (registros "
                                       "M100/M500: PIS 43,06, COFINS 198,36) e não foi lançado nos registros "
                                       "M110/M510. Lance o estorno à mão na escrituração."}));
    auto regs = testsupport::registros(le(arquivo));
    EXPECT_EQ(creditos(regs), (QStringList{"M100|43,06|0,00|0,00|0,00|43,06", "M500|198,36|0,00|0,00|0,00|198,36"}));
    testsupport::confereContribuicoes(regs);
    // a month without any purchase credit
    exec("DELETE FROM nota_items WHERE nota <> '000000500'; DELETE FROM nota WHERE nota <> '000000500'");
    EXPECT_EQ(rodaComAchados(),
              (QStringList{semEntrada, "Devolução de compra: o crédito a estornar das notas 000000500 (PIS 50,00, "
                                       "COFINS 230,00) não foi lançado nos registros M110/M510: o mês não tem crédito "
                                       "de aquisições (registros M100/M500) a reduzir. Lance o estorno à mão na "
                                       "escrituração."}));
    regs = testsupport::registros(le(arquivo));
    EXPECT_EQ(creditos(regs), QStringList());
}

// The files read the values the notes hold: an item's value as the document gives it (never a quantity times
// the unit cost with the rest put on the largest item) and its PIS/COFINS as issued (never recomputed and cut):
// a sale of 115,60 and 57,80 whose unit cost is unknown, PIS 1,91 and COFINS 8,79 where the cut gives 1,90 and 8,78.
TEST_F(SpedPisMes, ValoresDaNotaComoEmitidos)
{
    contas(2003);
    notaRecebida("12345678000195", "000000600", "55", "35250312345678000195550010000006001000000609", "173.4",
                 {{"001", 1001, "2", "57.8", "00", "", "5102", "115.6", "18", "20.81", "0", "01"},
                  {"002", 1003, "1", "57.8", "00", "", "5102", "57.8", "18", "10.40", "0", "01"}},
                 "1");
    exec("UPDATE nota_items SET custunit = 0 WHERE nota = '000000600';"
         "INSERT INTO nfe_lojas (id_nfe, id_loja, num_nfe, serie_nfe, cnpj_loja, cnpj_dest, status, chave) VALUES "
         "('01000000600001', 1, 600, 1, '12345678000195', '33444555000181', '100', "
         "'35250312345678000195550010000006001000000609')");
    EXPECT_EQ(scalar("SELECT string_agg(concat_ws('/', vprod, vpis, vcofins), ' ' ORDER BY sequencia) FROM nota_items "
                     "WHERE nota = '000000600'"),
              "115.6000/1.9100/8.7900 57.8000/0.9500/4.3900");
    roda();
    EXPECT_EQ(dialogs.messages().value(0), "Fim de Processamento");
    QStringList linhas;
    for (const QStringList &r : nota(testsupport::registros(le(arquivo)), "000000600"))
        linhas << (r[0] == "C100" ? QStringList{r[0], r[11], r[15], r[25], r[26]}
                                  : QStringList{r[0], r[2], r[6], r[25], r[29], r[31], r[35]})
                      .join(u'|');
    EXPECT_EQ(linhas, (QStringList{"C100|173,40|173,40|2,86|13,18", "C170|00000000001001|115,60|115,60|1,91|115,60|8,79",
                                   "C170|00000000001003|57,80|57,80|0,95|57,80|4,39"}));
}

// A note the store issued whose recipient the number register does not keep is never filed under the store's own
// CNPJ (which has no 0150): its C100 is left without a participant and the run lists it, naming the window where the
// note is checked.
TEST_F(SpedPisMes, NotaEmitidaSemDestinatarioVaiAsOcorrencias)
{
    contas(2003);
    exec("DELETE FROM nfe_lojas WHERE num_nfe = 500");
    const QStringList achados = rodaComAchados();
    EXPECT_EQ(achados.value(0),
              "Grade de Notas Fiscais: a nota emitida 000000500 série 001 (chave "
              "35250312345678000195550010000005001000000506) não tem destinatário no registro das NF-e emitidas "
              "(registro C100, campo COD_PART, deixado vazio). Confira o destinatário da nota no programa Grade de "
              "Notas Fiscais.");
    QStringList participantes, c100;
    for (const QStringList &r : testsupport::registros(le(arquivo)))
    {
        if (r[0] == "0150")
            participantes << r[1];
        if (r[0] == "C100" && r[7] == "000000500")
            c100 << r.mid(1, 7).join(u'|');
    }
    EXPECT_FALSE(participantes.contains("12345678000195"));
    EXPECT_FALSE(participantes.contains("33444555000181"));
    EXPECT_EQ(c100, QStringList{"1|0||55|00|001|000000500"});
}

// A participant whose key is no valid CNPJ (nor a CPF) is written without a made-up number: its 0150 carries
// neither, and the run lists it, naming the window that mends it.
TEST_F(SpedPisMes, ParticipanteSemCnpjValidoVaiAsOcorrencias)
{
    contas(2003);
    exec("INSERT INTO fornecclientes (id_cnpj, inscricao, razaosocial, endereco, numero, estado, cod_uf, cod_mun, "
         "tipo_id) VALUES ('11222333000100', 'ISENTO', 'ATACADO GAMA LTDA', 'AV G', '7', 'SP', '35', '50308', '0')");
    notaRecebida("11222333000100", "000000088", "01", "", "40",
                 {{"001", 1001, "2", "20", "00", "", "5102", "40", "18", "7.2", "0", "01"}});
    QFile::remove(arquivo);
    auto w = abre<TfrmGeraSpedPis>();
    escolhe(*w);
    dialogs.clear();
    dialogs.answerYes();
    QStringList achados;
    dialogs.answerModal(
        [&achados](QDialog *d)
        {
            auto *o = static_cast<sped::geracao::TfrmOcorrenciasSped *>(d);
            for (int i = 0; i < o->lista->count(); ++i)
                achados << o->lista->item(i)->text();
            o->btnFechar->click();
            return d->result();
        });
    w->Btc3Click();
    EXPECT_EQ(achados, QStringList{"Cadastro fornecedores/clientes: o CNPJ/CPF 11222333000100 do participante ATACADO "
                                   "GAMA LTDA não é válido (registro 0150, campos CNPJ e CPF, deixados vazios). "
                                   "Corrija-o no programa Cadastro fornecedores/clientes."});
    QStringList participantes;
    for (const QStringList &r : testsupport::registros(le(arquivo)))
        if (r[0] == "0150")
            participantes << r.mid(1, 5).join(u'|');
    EXPECT_EQ(participantes, (QStringList{"00012345678909|MARIA DA SILVA|1058||12345678909",
                                          "11222333000100|ATACADO GAMA LTDA|1058||",
                                          "11222333000181|DISTRIBUIDORA ALFA LTDA|1058|11222333000181|",
                                          "33444555000181|MERCADO BETA LTDA|1058|33444555000181|",
                                          "55000003000117|SERVICOS GERAIS ME|1058|55000003000117|",
                                          "61000001000120|ENERGIA PAULISTA SA|1058|61000001000120|"}));
}
} // namespace
