/*
 * Writes whole EFD-Contribuições files with the EPC writer and checks them as bytes, as lines and
 * by what the writer holds afterwards. A test sets the period, fills registers through the New
 * methods of the blocks and calls SaveFileTXT, or the step calls from IniciaGeracao to
 * WriteBloco_9; the file is then read back from a temporary directory. A save, done or failed,
 * empties the model, header dates included, so a further file needs the period set and the
 * registers filled again. Findings gather in a list while the generation goes on; refusals come as
 * exceptions.
 */
#include "LinhasArquivo.h"
#include "sped/epc/DOVaSpedPisCofins.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

namespace
{
using testfiles::readBytes;

using testsped::fixture;
using testsped::linesOf;
using testsped::regsOf;

// Each test runs on a new instance, so it has its own directory, writer and list of findings.
class SpedPisCofins : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        sped.SetPath(m_dir.path());
        sped.SetArquivo(QStringLiteral("SpedPisCofins_Março-2024_11222333000181.Txt"));
        sped.SetOnError([this](const QString &m) { reported << m; });
        // The period check compares the final date with this day: March 2024 is over by then, a
        // period ending on 30/04/2024 is not and gives a finding.
        sped.SetHoje([] { return QDate(2024, 4, 15); });
    }

    // The parts are joined with no separator, though SetPath is given a directory without a
    // trailing slash: Path() has to return it with one, or the file would be looked for beside the
    // directory.
    QString file() const { return sped.Path() + sped.Arquivo(); }

    void period(int y, int m)
    {
        sped.SetDT_INI(QDate(y, m, 1));
        sped.SetDT_FIN(QDate(y, m, QDate(y, m, 1).daysInMonth()));
    }

    // The header the generation fills for a store.
    void fill0000()
    {
        // The dates are left out because setting the period puts them in the header.
        epc::TRegistro0000 *r = sped.Bloco_0().Registro0000New();
        r->COD_VER = epc::vlVersao320;
        r->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
        r->CNPJ = QStringLiteral("11222333000181");
        r->UF = QStringLiteral("RJ");
        r->COD_MUN = 3304557;
        r->IND_ATIV = epc::indAtivComercio;
    }

    // Gives the text of the refusal, or an empty string when f ends normally, so equality with
    // QString() means success. An exception of another type passes through and fails the test.
    QString message(const std::function<void()> &f)
    {
        try
        {
            f();
        }
        catch (const EDOVaSpedException &e)
        {
            return e.message();
        }
        return {};
    }

    QTemporaryDir m_dir;
    epc::TDOVaSPEDPisCofins sped;
    QStringList reported;
};

TEST_F(SpedPisCofins, EmptyModelIsByteExact)
{
    period(2024, 3);
    sped.SaveFileTXT();
    EXPECT_EQ(readBytes(file()), fixture("epc_vazio.txt"));
}

TEST_F(SpedPisCofins, StoreFileIsByteExact)
{
    period(2024, 3);
    fill0000();
    epc::TBloco_0 &b = sped.Bloco_0();
    b.Registro0001New()->IND_MOV = epc::imComDados;
    epc::TRegistro0100 *c = b.Registro0100New();
    // The accents in texts such as JOÃO and AÇÚCAR make the byte comparison cover the encoding as
    // well as the layout.
    c->NOME = QStringLiteral("JOÃO CONTADOR");
    c->CPF = QStringLiteral("52998224725");
    c->CRC = QStringLiteral("RJ-123456/O");
    c->CEP = QStringLiteral("20040020");
    c->END = QStringLiteral("AV RIO BRANCO");
    c->NUM = QStringLiteral("1");
    c->COMPL = QStringLiteral("SALA 2");
    c->BAIRRO = QStringLiteral("CENTRO");
    c->FONE = QStringLiteral("21987654321");
    c->EMAIL = QStringLiteral("contador@exemplo.com.br");
    c->COD_MUN = 3304557;
    epc::TRegistro0110 *reg = b.Registro0110New();
    reg->COD_INC_TRIB = epc::codEscrOpIncCumulativo;
    reg->IND_APRO_CRED = epc::indMetodoApropriacaoDireta;
    reg->COD_TIPO_CONT = epc::codIndTipoConExclAliqBasica;
    reg->IND_REG_CUM = epc::codRegimeCompetEscritDetalhada;
    epc::TRegistro0140 *est = b.Registro0140New();
    est->COD_EST = QStringLiteral("01");
    est->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
    est->CNPJ = QStringLiteral("11222333000181");
    est->UF = QStringLiteral("RJ");
    est->IE = QStringLiteral("99999993");
    est->COD_MUN = 3304557;
    // The first column serves both as participant code and as CNPJ. The name goes through fromUtf8
    // because BRÁS has a letter outside ASCII; the other columns are plain ASCII and can be read
    // as Latin-1.
    const char *const participantes[][4] = {{"11444777000161", "DISTRIBUIDORA NORTE", "3550308", "RUA A"},
                                            {"11222333000262", "FILIAL BRÁS", "3550308", "RUA B"}};
    for (const auto &p : participantes)
    {
        epc::TRegistro0150 *r = b.Registro0150New();
        r->COD_PART = QLatin1String(p[0]);
        r->NOME = QString::fromUtf8(p[1]);
        r->COD_PAIS = QStringLiteral("1058");
        r->CNPJ = QLatin1String(p[0]);
        r->COD_MUN = QByteArray(p[2]).toInt();
        r->END = QLatin1String(p[3]);
    }
    for (auto [unid, descr] : {std::pair{"UN", "Unidade"}, std::pair{"KG", "QuiloGrama"}})
    {
        epc::TRegistro0190 *u = b.Registro0190New();
        u->UNID = QLatin1String(unid);
        u->DESCR = QLatin1String(descr);
    }
    epc::TRegistro0200 *acucar = b.Registro0200New();
    acucar->COD_ITEM = QStringLiteral("000123");
    acucar->DESCR_ITEM = QStringLiteral("AÇÚCAR CRISTAL 5KG");
    acucar->COD_BARRA = QStringLiteral("7891234567895");
    acucar->UNID_INV = QStringLiteral("UN");
    acucar->COD_NCM = QStringLiteral("17019900");
    acucar->ALIQ_ICMS = 18;
    epc::TRegistro0200 *queijo = b.Registro0200New();
    queijo->COD_ITEM = QStringLiteral("000456");
    queijo->DESCR_ITEM = QStringLiteral("QUEIJO MINAS KG");
    queijo->UNID_INV = QStringLiteral("KG");
    queijo->COD_NCM = QStringLiteral("04069090");
    queijo->ALIQ_ICMS = 7;
    const char *const textos[][2] = {{"000001", "Consumo Energia Eletrica"}, {"000002", "Consumo Agua"},
                                     {"000003", "Consumo Gas"}, {"000004", "Comunic./Telecom"}};
    for (const auto &t : textos)
    {
        epc::TRegistro0450 *r = b.Registro0450New();
        r->COD_INF = QLatin1String(t[0]);
        r->TXT = QLatin1String(t[1]);
    }
    epc::TRegistro0500 *cta = b.Registro0500New();
    cta->DT_ALT = QDate(2020, 1, 1);
    cta->COD_NAT_CC = epc::ncgAtivo;
    cta->IND_CTA = epc::indCTAnalitica;
    cta->NIVEL = QStringLiteral("5");
    cta->COD_CTA = QStringLiteral("1.1.03.001");
    cta->NOME_CTA = QStringLiteral("ESTOQUE DE MERCADORIAS");

    sped.SaveFileTXT();
    EXPECT_EQ(readBytes(file()), fixture("epc_loja.txt"));
    // The period is a whole month already over and the values fit, so not even a finding may
    // appear.
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

// Every 9900 line counts the lines of its register type, and the totals count every line.
TEST_F(SpedPisCofins, SummaryCountsEveryLine)
{
    period(2024, 3);
    fill0000();
    // The 0145 is a member of its 0140, with no New call here; filling COD_INC_TRIB is enough for
    // its line to be written. Block P has data below, so without it the save would be refused.
    sped.Bloco_0().Registro0140New()->Registro0145.COD_INC_TRIB = QStringLiteral("1");
    sped.Bloco_0().Registro0150New()->NOME = QStringLiteral("ANA");
    sped.Bloco_P().RegistroP001New()->IND_MOV = epc::imComDados;
    sped.Bloco_I().RegistroI001New()->IND_MOV = epc::imComDados;
    sped.SaveFileTXT();
    const QStringList lines = linesOf(file());
    QMap<QString, int> counts;
    for (const QString &r : regsOf(lines))
        ++counts[r];
    int pairs = 0;
    for (const QString &l : lines)
    {
        if (!l.startsWith(QLatin1String("|9900|")))
            continue;
        ++pairs;
        // In |9900|C170|6| section 0 is the empty text before the first bar, 1 is 9900, 2 the
        // register and 3 its count. value() doesn't insert a missing register, so counts.size()
        // below is still the number of register types in the file.
        EXPECT_EQ(l.section(u'|', 3, 3).toInt(), counts.value(l.section(u'|', 2, 2))) << l.toStdString();
    }
    // The 9900 lines have a pair for themselves too, whose count is the number of pairs. With one
    // pair for each type, block 9's own included, pairs equals the size of the map.
    EXPECT_EQ(pairs, counts.value(QStringLiteral("9900")));
    EXPECT_EQ(pairs, int(counts.size()));
    EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size()));
    // The three beyond the pairs are 9001, 9990 itself and 9999, which is counted although it
    // comes after.
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("|9990|%1|").arg(pairs + 3));
    // A block with just its opening register closes with 2: I001 and I990 themselves. The amounts
    // left unfilled in the 0145 come out as 0,00.
    for (const char *l : {"|0145|1|0,00|0,00|0,00||", "|I001|0|", "|I990|2|", "|P001|0|", "|P990|2|"})
        EXPECT_TRUE(lines.contains(QLatin1String(l))) << l;
}

// Which blocks a file has, by period and data: block I only with data from 2014, block P always, with data only
// beside a 0145 (refused without one, in any year).
TEST_F(SpedPisCofins, BlocksOfTheFile)
{
    struct Caso
    {
        const char *nome;
        QDate dtIni;
        bool dadosI, dadosP, com0145;
        const char *blocos;  // first letters of the registers, in file order; empty when refused
    };
    const Caso casos[] = {
        {"I sem dados", QDate(2014, 1, 1), false, false, false, "0ACDFMP19"},
        {"I dezembro 2013", QDate(2013, 12, 1), true, false, false, "0ACDFMP19"},
        {"I janeiro 2014", QDate(2014, 1, 1), true, false, false, "0ACDFIMP19"},
        {"P com 0145", QDate(2024, 12, 1), false, true, true, "0ACDFMP19"},
        {"P sem 0145", QDate(2024, 12, 1), false, true, false, ""},
        {"P sem dados", QDate(2024, 12, 1), false, false, false, "0ACDFMP19"},
        // 2025 and later: block P always there; with data refused, since no 0145 is written from 2025
        {"P sem dados em 2025", QDate(2025, 1, 1), false, false, false, "0ACDFMP19"},
        {"P com 0145 em 2025", QDate(2025, 1, 1), false, true, true, ""},
        {"P sem 0145 em 2025", QDate(2025, 1, 1), false, true, false, ""},
    };
    for (const Caso &c : casos)
    {
        // A failed save leaves an earlier file in place, so the file of the case before has to go,
        // or the check that none exists would fail.
        QFile::remove(file());
        sped.SetDT_INI(c.dtIni);
        sped.SetDT_FIN(QDate(c.dtIni.year(), c.dtIni.month(), c.dtIni.daysInMonth()));
        fill0000();
        if (c.com0145)
            sped.Bloco_0().Registro0140New()->Registro0145.COD_INC_TRIB = QStringLiteral("1");
        if (c.dadosI)
            sped.Bloco_I().RegistroI001New()->IND_MOV = epc::imComDados;
        if (c.dadosP)
            sped.Bloco_P().RegistroP001New()->IND_MOV = epc::imComDados;
        const QString erro = message([&] { sped.SaveFileTXT(); });
        // In a refused case the whole message is compared, and the directory must hold neither the
        // file nor a partial one under another name.
        if (!*c.blocos)
        {
            EXPECT_EQ(erro, QStringLiteral("O bloco P tem dados, mas o bloco 0 não tem nenhum registro 0145 (regime "
                                           "da contribuição previdenciária sobre a receita bruta): o arquivo não foi "
                                           "gerado!")) << c.nome;
            EXPECT_FALSE(QFile::exists(file())) << c.nome;
            EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList()) << c.nome;
            continue;
        }
        ASSERT_EQ(erro, QString()) << c.nome;
        const QStringList lines = linesOf(file());
        QString seen;
        // A first letter is kept where it first turns up: 0000, 0001, A001, A990 give 0A. One
        // comparison so checks both which blocks there are and their order.
        for (const QString &reg : regsOf(lines))
            if (!seen.contains(reg.left(1)))
                seen += reg.left(1);
        EXPECT_EQ(seen, QLatin1String(c.blocos)) << c.nome;
        // No pair for a block left out, and the total counts the lines of the file.
        for (const QString &l : lines)
            if (l.startsWith(QLatin1String("|9900|")))
            {
                EXPECT_TRUE(seen.contains(l.mid(6, 1))) << c.nome << " " << l.toStdString();
            }
        EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size())) << c.nome;
    }
}

TEST_F(SpedPisCofins, PeriodChecksAreReportedOnly)
{
    // The third row starts on a first day and ends on a last day, but of the month before, so the
    // order of the dates is its one finding. In the last row both dates are the same day, which
    // passes as order and fails only as first day.
    const struct
    {
        QDate ini, fin;
        QStringList mensagens;
    } casos[] = {
        {QDate(2024, 3, 1), QDate(2024, 3, 31), {}},
        {QDate(2024, 3, 2), QDate(2024, 3, 30),
         {"CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!",
          "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"}},
        {QDate(2024, 3, 1), QDate(2024, 2, 29), {"CHECAGEM INICIAL: A data final deve se maior que a data inicial!"}},
        {QDate(2024, 4, 1), QDate(2024, 4, 30),
         {"CHECAGEM INICIAL: A data final \"30/04/2024\" não pode ser superior a data atual \"15/04/2024\"!"}},
        {QDate(2024, 3, 31), QDate(2024, 3, 31),
         {"CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"}},
    };
    for (const auto &c : casos)
    {
        // List and file are cleared in each round, so the checks below speak of this save and not
        // of an earlier one.
        reported.clear();
        QFile::remove(file());
        sped.SetDT_INI(c.ini);
        sped.SetDT_FIN(c.fin);
        fill0000();
        sped.SaveFileTXT();
        EXPECT_EQ(reported, c.mensagens) << c.ini.toString(Qt::ISODate).toStdString();
        EXPECT_TRUE(QFile::exists(file()));
    }
}

TEST_F(SpedPisCofins, StartingNeedsPeriodAndName)
{
    fill0000();
    EXPECT_EQ(message([&] { sped.SaveFileTXT(); }),
              QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    // The model is cleared all the same.
    EXPECT_EQ(sped.Bloco_0().Registro0000()->NOME, QString());
    sped.SetDT_INI(QDate(2024, 3, 1));
    EXPECT_EQ(message([&] { sped.SaveFileTXT(); }),
              QStringLiteral("Informe a data final das informações contidas no arquivo!"));
    epc::TDOVaSPEDPisCofins semNome;
    semNome.SetDT_INI(QDate(2024, 3, 1));
    semNome.SetDT_FIN(QDate(2024, 3, 31));
    EXPECT_EQ(message([&] { semNome.SaveFileTXT(); }), QStringLiteral("Caminho ou nome do arquivo não informado!"));
    sped.SetDT_FIN(QDate(2024, 3, 31));
    // Period, path and name are all set by now; what is missing is IniciaGeracao, which has to
    // come before a direct call to WriteBloco_9.
    EXPECT_EQ(message([&] { sped.WriteBloco_9(); }), QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

// A failure while the blocks are written: the model is cleared, no partial file takes the final name and the previous
// file stays as it was.
TEST_F(SpedPisCofins, FailureLeavesThePreviousFileAndNoPartialOne)
{
    period(2024, 3);
    fill0000();
    sped.SaveFileTXT();
    const QByteArray previous = readBytes(file());
    ASSERT_FALSE(previous.isEmpty());

    // The buffer goes from its default of 1000 down to 1, so that the failure is tried with lines
    // already passed on, not with all of them still in memory.
    sped.SetLinhasBuffer(1);
    // The first save emptied the header, dates included, though the writer still knows the period:
    // setting it again brings the dates back to the header.
    period(2024, 3);
    fill0000();
    sped.Bloco_0().Registro0140New();
    sped.Bloco_0().Registro0190New()->UNID = QStringLiteral("UN");
    // The field takes a text as readily as a number: the assignment passes, and the conversion
    // fails only while the file is being written.
    sped.Bloco_0().Registro0200New()->ALIQ_ICMS = QStringLiteral("dezoito");
    // Block C comes after the failing line; it is filled to show that blocks not yet written are
    // cleared as well.
    sped.Bloco_C().RegistroC001New()->IND_MOV = epc::imComDados;
    EXPECT_EQ(message([&] { sped.SaveFileTXT(); }), QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    EXPECT_EQ(readBytes(file()), previous);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{sped.Arquivo()});
    EXPECT_FALSE(sped.Inicializado());
    EXPECT_EQ(sped.Bloco_0().Registro0001()->Registro0140.Count(), 0);
    EXPECT_EQ(sped.Bloco_C().RegistroC001()->IND_MOV, epc::imSemDados);
}

TEST_F(SpedPisCofins, ValuesAtCreationAndAfterAFile)
{
    epc::TDOVaSPEDPisCofins fresh;
    EXPECT_EQ(fresh.LinhasBuffer(), 1000);
    EXPECT_EQ(fresh.Delimitador(), QStringLiteral("|"));
    EXPECT_EQ(fresh.CurMascara(), QStringLiteral("#0.00"));
    EXPECT_TRUE(fresh.TrimString());
    EXPECT_FALSE(fresh.ReplaceDelimitador());
    EXPECT_FALSE(fresh.Inicializado());
    EXPECT_EQ(fresh.Bloco_P().Delimitador, QStringLiteral("|"));
    // Addresses are compared: block M has to point to the block 0 of this same writer, not to a
    // copy.
    EXPECT_EQ(fresh.Bloco_M().Bloco_0, &fresh.Bloco_0());
    EXPECT_EQ(fresh.Bloco_0().Registro0001()->IND_MOV, epc::imComDados);
    EXPECT_EQ(fresh.Bloco_9().Registro9001()->IND_MOV, 0);
    for (epc::TBlocoEPC *b : std::initializer_list<epc::TBlocoEPC *>{
             &fresh.Bloco_A(), &fresh.Bloco_C(), &fresh.Bloco_D(), &fresh.Bloco_F(), &fresh.Bloco_I(), &fresh.Bloco_M(),
             &fresh.Bloco_P(), &fresh.Bloco_1()})
        EXPECT_EQ(b->IndMov(), epc::imSemDados) << b->Letra().toStdString();

    // The period reaches every block and the header; a new model after a file, with the settings kept.
    period(2024, 3);
    EXPECT_EQ(sped.Bloco_1().DT_INI, QDate(2024, 3, 1));
    EXPECT_EQ(sped.Bloco_0().Registro0000()->DT_FIN, QDate(2024, 3, 31));
    fill0000();
    sped.Bloco_D().RegistroD001New()->IND_MOV = epc::imComDados;
    sped.Bloco_0().Registro0900New();
    sped.SaveFileTXT();
    EXPECT_TRUE(linesOf(file()).contains(QStringLiteral("|9900|0900|1|")));
    EXPECT_TRUE(linesOf(file()).contains(QStringLiteral("|D001|0|")));
    EXPECT_EQ(sped.Bloco_D().IndMov(), epc::imSemDados);
    EXPECT_EQ(sped.Bloco_0().Registro0900Count, 0);
    sped.SaveFileTXT();
    const QStringList lines = linesOf(file());
    // Name, CNPJ and version of the first file are gone, and the municipality is seven zeros in
    // place of 3304557. The dates are blank here although DT_INI() of the writer still returns the
    // period, which is what lets this save start.
    EXPECT_EQ(lines.first(), QStringLiteral("|0000|001|0|0|||||||0000000||00|0|"));
    EXPECT_FALSE(lines.contains(QStringLiteral("|9900|0900|1|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|D001|1|")));
    EXPECT_EQ(sped.DT_INI(), QDate(2024, 3, 1));
}

// Blocks A and C may be written in passes: one opening line, the pairs when the block closes.
TEST_F(SpedPisCofins, BlocksAAndCInPasses)
{
    period(2024, 3);
    fill0000();
    sped.Bloco_A().RegistroA001New()->IND_MOV = epc::imComDados;
    sped.Bloco_A().RegistroA010New()->CNPJ = QStringLiteral("11222333000181");
    sped.Bloco_C().RegistroC001New()->IND_MOV = epc::imComDados;
    sped.Bloco_C().RegistroC010New()->CNPJ = QStringLiteral("11222333000181");
    sped.IniciaGeracao();
    sped.WriteBloco_A(false);
    // The second pass meets an unchanged model and must add nothing: A990 ends at 3, for A001,
    // A010 and itself.
    sped.WriteBloco_A(false);
    EXPECT_FALSE(sped.Bloco_A().Gravado);
    // Block 0 has been written on the way, though no call here asks for it.
    EXPECT_TRUE(sped.Bloco_0().Gravado);
    // Starting block C is what closes block A, which the false had kept open; WriteBloco_9 does
    // the same for block C further down.
    sped.WriteBloco_C(false);
    EXPECT_TRUE(sped.Bloco_A().Gravado);
    EXPECT_FALSE(sped.Bloco_C().Gravado);
    sped.WriteBloco_C(false);
    sped.WriteBloco_9();
    EXPECT_TRUE(sped.Bloco_C().Gravado);
    const QStringList lines = linesOf(file());
    for (const char *l : {"|A001|0|", "|A990|3|", "|C001|0|", "|C990|3|", "|9900|A001|1|", "|9900|C990|1|"})
        EXPECT_EQ(lines.count(QLatin1String(l)), 1) << l;
    EXPECT_LT(lines.indexOf(QStringLiteral("|A990|3|")), lines.indexOf(QStringLiteral("|C001|0|")));
    sped.CancelaGeracao();
    EXPECT_EQ(sped.Bloco_A().IndMov(), epc::imSemDados);
}

// Block C written ahead while its documents are read: each document's registers are freed once written to the
// temporary lines, and the file, its findings (in block order) and its text adjustments are those of the block
// held whole until the file is written.
TEST_F(SpedPisCofins, BlockCWrittenAheadGivesTheSameFile)
{
    // What a run leaves to compare, taken at once because the second run writes over the same file
    // and clears the findings.
    struct Escrita
    {
        QByteArray bytes;
        QStringList achados, ajustes;
    };
    // Builds the same model and saves it, with block C either held whole or sent ahead after each
    // document. The data are equal in both runs, so a difference can only come from the writing
    // ahead.
    const auto escreve = [this](bool adiantado)
    {
        reported.clear();
        period(2024, 3);
        fill0000();
        epc::TBloco_C &c = sped.Bloco_C();
        c.RegistroC001New()->IND_MOV = epc::imComDados;
        c.RegistroC010New()->CNPJ = QStringLiteral("11222333000181");
        for (int n = 1; n <= 3; ++n)
        {
            epc::TRegistroC100 *d = c.RegistroC100New();
            d->COD_PART = n == 2 ? QStringLiteral("11444777|000161") : QStringLiteral("11444777000161"); // adjusted
            d->COD_MOD = QStringLiteral("55");
            d->SER = QStringLiteral("1");
            d->NUM_DOC = QString::number(n);
            d->DT_DOC = d->DT_E_S = QDate(2024, 3, n);
            d->VL_DOC = Money(100 * n);
            for (int i = 1; i <= 2; ++i)
            {
                epc::TRegistroC170 *it = c.RegistroC170New();
                it->NUM_ITEM = QString::number(i);
                it->COD_ITEM = QString(70, u'9'); // longer than the layout's 60: a finding, cut
                it->VL_ITEM = Money(50 * n);
                it->CFOP = QStringLiteral("1102");
            }
            if (n == 1)
            {
                // a bill between two notes: its C500 group still follows every C100 of the establishment
                epc::TRegistroC500 *conta = c.RegistroC500New();
                conta->COD_PART = QStringLiteral("11444777000161");
                conta->COD_MOD = QStringLiteral("06");
                conta->NUM_DOC = 7;
                conta->DT_DOC = conta->DT_ENT = QDate(2024, 3, 9);
                conta->VL_DOC = Money(80);
            }
            if (adiantado)
            {
                // Called when the document has all its items, because the call frees it: d must
                // not be used from here on.
                sped.DescarregaBloco_C();
                EXPECT_TRUE(sped.BlocoCAdiantado());
                EXPECT_EQ(c.RegistroC001()->RegistroC010.Items(0)->RegistroC100.Count(), 0) << "freed";
            }
        }
        // Block 0 gets its registers only now, when in the second run block C has already been set
        // aside; the findings still have to come out with block 0 first.
        sped.Bloco_0().Registro0001New()->IND_MOV = epc::imComDados;
        sped.Bloco_0().Registro0140New()->CNPJ = QStringLiteral("11222333000181");
        epc::TRegistro0150 *p = sped.Bloco_0().Registro0150New();
        p->COD_PART = QStringLiteral("11444777000161");
        p->NOME = QString(120, u'N'); // a block 0 finding, told before block C's
        p->COD_PAIS = QStringLiteral("1058");
        p->COD_MUN = 3304557;
        sped.SaveFileTXT();
        EXPECT_FALSE(sped.BlocoCAdiantado());
        return Escrita{readBytes(file()), reported, sped.AjustesTexto()};
    };
    const Escrita inteiro = escreve(false);
    const Escrita adiantado = escreve(true);
    ASSERT_FALSE(inteiro.bytes.isEmpty());
    EXPECT_EQ(adiantado.bytes, inteiro.bytes);
    EXPECT_EQ(adiantado.achados, inteiro.achados);
    EXPECT_EQ(adiantado.ajustes, inteiro.ajustes);
    ASSERT_GE(inteiro.achados.size(), 3);
    EXPECT_TRUE(inteiro.achados.first().startsWith(QStringLiteral("(0-0"))) << inteiro.achados.first().toStdString();
    EXPECT_EQ(inteiro.ajustes.size(), 1);
    const QStringList lines = linesOf(file());
    EXPECT_EQ(lines.count(QStringLiteral("|C001|0|")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("|9900|C170|6|")));
    // The patterns end in .* because QStringList matches a regular expression against the whole
    // string. The last C100 or C170 has to come before the first C500, although the bill was
    // filled right after the first note.
    EXPECT_LT(lines.lastIndexOf(QRegularExpression(QStringLiteral("\\|C1.*"))),
              lines.indexOf(QRegularExpression(QStringLiteral("\\|C500.*"))));
}

// A run stopped after block C was written ahead leaves nothing behind: the next file has none of its lines and
// the temporary file is gone.
TEST_F(SpedPisCofins, BlockCWrittenAheadIsDroppedWithTheRegisters)
{
    // TMPDIR points to a directory of its own so that the temporary file can be counted; it has to
    // be set before DescarregaBloco_C creates that file.
    QTemporaryDir temporarios;
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", temporarios.path().toLocal8Bit());
    period(2024, 3);
    fill0000();
    sped.Bloco_C().RegistroC001New()->IND_MOV = epc::imComDados;
    sped.Bloco_C().RegistroC010New()->CNPJ = QStringLiteral("11222333000181");
    sped.DescarregaBloco_C();
    ASSERT_TRUE(sped.BlocoCAdiantado());
    EXPECT_EQ(QDir(temporarios.path()).entryList(QDir::Files).size(), 1);
    sped.LimpaRegistros();
    // qgetenv gives a null array for a variable that isn't set, so in that case it is unset again
    // instead of being left with an empty value.
    tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
    EXPECT_FALSE(sped.BlocoCAdiantado());
    EXPECT_TRUE(QDir(temporarios.path()).entryList(QDir::Files).isEmpty());
    // Dropping the registers empties the header too; the period puts its dates back, and the file
    // must then equal that of an empty model.
    period(2024, 3);
    sped.SaveFileTXT();
    EXPECT_EQ(readBytes(file()), fixture("epc_vazio.txt"));
}
}

namespace
{
// Block 9 writes the pairs it is given and counts its own lines.
TEST(Bloco9, WritesThePairsItIsGiven)
{
    sped::TBloco_9 b;
    b.Delimitador = QStringLiteral("|");
    b.WriteRegistro9001();
    b.WriteRegistro9900();
    // Without a pair the count is already 3: the 9001 just written, and the 9990 and 9999 still to
    // come.
    EXPECT_EQ(b.Registro9990()->QTD_LIN_9, 3);
    // Count and lines have to start over here; with the first round's 9001 still in, the second
    // would not end at 23.
    b.LimpaRegistros();
    // The same pair twenty times stays twenty lines: the block does not merge what it is given.
    for (int i = 0; i < 20; ++i)
    {
        sped::TRegistro9900 *r = b.Registro9900()->New();
        r->REG_BLC = QStringLiteral("C170");
        r->QTD_REG_BLC = 12;
    }
    b.WriteRegistro9001();
    b.WriteRegistro9900();
    // The total of the whole file comes from the caller and is written as given, here 57 beside a
    // block of 23 lines.
    b.Registro9999()->QTD_LIN = 57;
    b.WriteRegistro9990();
    b.WriteRegistro9999();
    const QStringList lines = b.Conteudo.toStringList();
    EXPECT_EQ(lines.size(), 23);
    EXPECT_EQ(lines.first(), QStringLiteral("|9001|0|"));
    EXPECT_EQ(lines.count(QStringLiteral("|9900|C170|12|")), 20);
    // Index 0 is the 9001 and 1 to 20 are the pairs, so 21 and 22 are the closing lines: 1 + 20 +
    // 2 = 23.
    EXPECT_EQ(lines.mid(21), QStringList({"|9990|23|", "|9999|57|"}));
}
}
