/*
 * Exercises the writer of the EFD text file by filling registers, saving and reading the result
 * back from disk. The usual path is to set a period, fill register 0000 and what the case needs,
 * call SaveFileTXT, then compare the bytes with a fixture or inspect the lines, along with the
 * findings gathered through the error callback. A save, whether it succeeds or fails, empties the
 * registers but keeps the settings, so a second file needs its registers filled again. Some cases
 * drive IniciaGeracao, the WriteBloco calls and CancelaGeracao by hand, and the last one checks
 * how the SPED folder is chosen.
 */
#include "LinhasArquivo.h"
#include "sped/efd/DOVaSpedFiscal.h"
#include "sped/txt/SpedPasta.h"
#include "support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>

using namespace efd;

namespace
{
using testfiles::readBytes;

using testsped::fixture;
using testsped::linesOf;
using testsped::regsOf;

// GoogleTest builds a new fixture object for each test, so the folder, the writer and the list of
// findings carry nothing over from one test to the next.
class SpedFiscal : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        sped.SetPath(m_dir.path());
        sped.SetArquivo(QStringLiteral("SpedFiscal_Janeiro-2024_11222333000181.Txt"));
        // The callback only appends and nothing clears the list, so a test that saves twice would
        // see the findings of both saves.
        sped.SetOnError([this](const QString &m) { reported << m; });
    }

    // Joins the two without a separator because Path() comes back ending in a slash, which
    // SettingsAndTheirErrors checks.
    QString file() const { return sped.Path() + sped.Arquivo(); }

    // Ends on the last day of the month, since the opening checks report any other: period(2024,
    // 2) runs from 1 to 29 February, as daysInMonth() knows the leap year.
    void period(int y, int m)
    {
        sped.SetDT_INI(QDate(y, m, 1));
        sped.SetDT_FIN(QDate(y, m, QDate(y, m, 1).daysInMonth()));
    }

    // The registers that the SPED generation fills for a store that is not industrial.
    void fill0000() { fill0000(sped); }
    // Takes the writer as a parameter so that a test which builds its own TDOVaSPEDFiscal can fill
    // it with the same values.
    static void fill0000(TDOVaSPEDFiscal &sped)
    {
        TRegistro0000 *r = sped.Bloco_0().Registro0000New();
        // Written as layout code 017, as the 0000 line expected in
        // FailureLeavesThePreviousFileAndNoPartialOne shows.
        r->COD_VER = vlVersao116;
        r->COD_FIN = raOriginal;
        r->NOME = QStringLiteral("MERCADO VELQUOR LTDA");
        r->CNPJ = QStringLiteral("11222333000181");
        r->UF = QStringLiteral("RJ");
        r->IE = QStringLiteral("99999993");
        r->COD_MUN = 3304557;
        r->IND_PERFIL = pfPerfilA;
        r->IND_ATIV = atOutros;
    }

    // Members are destroyed in reverse order, so with m_dir first the writer goes away while its
    // folder still exists; QTemporaryDir then removes the folder with its contents.
    QTemporaryDir m_dir;
    TDOVaSPEDFiscal sped;
    QStringList reported;
};

TEST_F(SpedFiscal, MinimalFileIsByteExact)
{
    period(2024, 1);
    fill0000();
    sped.SaveFileTXT();
    EXPECT_EQ(readBytes(file()), fixture("efd_minimo.txt"));
    EXPECT_TRUE(reported.isEmpty()) << reported.join(u'\n').toStdString();
}

TEST_F(SpedFiscal, SmallFilledFileIsByteExact)
{
    period(2024, 1);
    fill0000();
    TBloco_0 &b = sped.Bloco_0();
    b.Registro0001New()->IND_MOV = imComDados;
    TRegistro0005 *r0005 = b.Registro0005New();
    r0005->FANTASIA = QStringLiteral("VELQUOR CENTRO");
    // Seven digits, which the writer reports as invalid for RJ; the first finding expected below
    // depends on this value.
    r0005->CEP = QStringLiteral("2040020");
    r0005->ENDERECO = QStringLiteral("RUA DA ASSEMBLEIA");
    r0005->NUM = QStringLiteral("10");
    r0005->BAIRRO = QStringLiteral("CENTRO");
    r0005->FONE = QStringLiteral("2122223333");
    r0005->EMAIL = QStringLiteral("fiscal@velquor.com.br");
    TRegistro0100 *r0100 = b.Registro0100New();
    r0100->NOME = QStringLiteral("JOÃO CONTADOR");
    r0100->CPF = QStringLiteral("52998224725");
    r0100->CRC = QStringLiteral("RJ-123456/O");
    // The hyphen makes nine characters for a field of eight, which gives the second finding below.
    r0100->CEP = QStringLiteral("20040-020");
    r0100->ENDERECO = QStringLiteral("AV RIO BRANCO");
    r0100->NUM = QStringLiteral("1");
    r0100->COMPL = QStringLiteral("SALA 2");
    r0100->BAIRRO = QStringLiteral("CENTRO");
    r0100->EMAIL = QStringLiteral("contador@exemplo.com.br");
    r0100->COD_MUN = 3304557;
    TRegistro0150 *p = b.Registro0150New();
    p->COD_PART = QStringLiteral("F1");
    // The bar becomes one space and the CR LF pair another, so three characters turn into two.
    // This happens with ReplaceDelimitador left at its default of false.
    p->NOME = QStringLiteral("DISTRIBUIDORA|NORTE\r\nFILIAL");
    p->COD_PAIS = QStringLiteral("1058");
    p->CNPJ = QStringLiteral("11444777000161");
    p->IE = QStringLiteral("110042490114");
    p->COD_MUN = 3550308;
    p->ENDERECO = QStringLiteral("RUA A");
    p->NUM = QStringLiteral("100");
    p->BAIRRO = QStringLiteral("BRÁS");
    // No parent is named when a child register such as 0175, 0205 or 0221 is created, so it has to
    // follow the parent it is meant for; keep the order of these calls.
    TRegistro0175 *alt = b.Registro0175New();
    alt->DT_ALT = QDate(2024, 1, 15);
    alt->NR_CAMPO = QStringLiteral("3");
    alt->CONT_ANT = QStringLiteral("DISTRIBUIDORA NORTE");
    TRegistro0150 *ext = b.Registro0150New();
    ext->COD_PART = QStringLiteral("X1");
    ext->NOME = QStringLiteral("IMPORTS INC");
    ext->COD_PAIS = QStringLiteral("0249");
    ext->COD_MUN = 3304557;
    ext->ENDERECO = QStringLiteral("MAIN ST");
    // std::pair{...} decays the literals to const char *, which gives both pairs one type despite
    // their different lengths; the braced list could not be deduced otherwise.
    for (auto [unid, descr] : {std::pair{"UN", "Unidade"}, std::pair{"KG", "Quilograma"}})
    {
        TRegistro0190 *u = b.Registro0190New();
        u->UNID = QLatin1String(unid);
        u->DESCR = QLatin1String(descr);
    }
    TRegistro0200 *item = b.Registro0200New();
    item->COD_ITEM = QStringLiteral("000123");
    item->DESCR_ITEM = QStringLiteral("AÇÚCAR CRISTAL 5KG");
    item->COD_BARRA = QStringLiteral("7891234567895");
    item->UNID_INV = QStringLiteral("UN");
    item->TIPO_ITEM = tiMercadoriaRevenda;
    item->COD_NCM = QStringLiteral("17019900");
    item->COD_GEN = QStringLiteral("17");
    // The field is a QVariant, so a value of the wrong kind compiles and only shows when the line
    // is written; the failure test stores a word here for that purpose.
    item->ALIQ_ICMS = QVariant::fromValue(Money(18));
    item->CEST = QStringLiteral("1710100");
    TRegistro0205 *ant = b.Registro0205New();
    ant->DESCR_ANT_ITEM = QStringLiteral("ACUCAR 5KG");
    ant->DT_INI = QDate(2023, 1, 1);
    ant->DT_FIN = QDate(2023, 12, 31);
    b.Registro0206New()->COD_COMB = QStringLiteral("910101001");
    TRegistro0210 *comp = b.Registro0210New();
    comp->COD_ITEM_COMP = QStringLiteral("000124");
    comp->QTD_COMP = 0.5;
    comp->PERDA = 1.25;
    TRegistro0220 *conv = b.Registro0220New();
    conv->UNID_CONV = QStringLiteral("CX");
    conv->FAT_CONV = 12;
    conv->COD_BARRA = QStringLiteral("17891234567892");
    TRegistro0221 *atom = b.Registro0221New();
    atom->COD_ITEM_ATOMICO = QStringLiteral("000125");
    atom->QTDE_CONTIDA = 6;
    TRegistro0200 *outro = b.Registro0200New();
    outro->COD_ITEM = QStringLiteral("000999");
    outro->DESCR_ITEM = QStringLiteral("SACOLA");
    outro->UNID_INV = QStringLiteral("UN");
    outro->TIPO_ITEM = tiOutras;
    outro->COD_GEN = QStringLiteral("5");
    TRegistro0300 *bem = b.Registro0300New();
    bem->COD_IND_BEM = QStringLiteral("BEM01");
    bem->IDENT_MERC = 1;
    bem->DESCR_ITEM = QStringLiteral("BALCAO REFRIGERADO");
    bem->COD_CTA = QStringLiteral("1.2.3");
    bem->NR_PARC = 48;
    TRegistro0305 *uso = b.Registro0305New();
    uso->COD_CCUS = QStringLiteral("CC1");
    uso->FUNC = QStringLiteral("CONSERVACAO DE FRIOS");
    uso->VIDA_UTIL = 120;
    TRegistro0400 *nat = b.Registro0400New();
    nat->COD_NAT = QStringLiteral("5102");
    nat->DESCR_NAT = QStringLiteral("VENDA");
    TRegistro0450 *inf = b.Registro0450New();
    inf->COD_INF = QStringLiteral("1");
    inf->TXT = QStringLiteral("INFORMACAO COMPLEMENTAR");
    TRegistro0460 *obs = b.Registro0460New();
    obs->COD_OBS = QStringLiteral("OBS1");
    obs->TXT = QStringLiteral("OBSERVACAO DO LANCAMENTO");
    TRegistro0500 *cta = b.Registro0500New();
    cta->DT_ALT = QDate(2020, 1, 1);
    cta->COD_NAT_CC = QStringLiteral("01");
    cta->IND_CTA = QStringLiteral("A");
    cta->NIVEL = QStringLiteral("5");
    cta->COD_CTA = QStringLiteral("1.1.01.001");
    cta->NOME_CTA = QStringLiteral("ESTOQUE DE MERCADORIAS");
    TRegistro0600 *cc = b.Registro0600New();
    cc->DT_ALT = QDate(2020, 1, 1);
    cc->COD_CCUS = QStringLiteral("CC1");
    cc->CCUS = QStringLiteral("LOJA");

    sped.SaveFileTXT();
    EXPECT_EQ(readBytes(file()), fixture("efd_bloco0.txt"));
    // The participant's name lost its bar and line break, and the change was noted.
    const QString ajuste = QStringLiteral("Texto com delimitador ou quebra de linha ajustado: "
                                          "\"DISTRIBUIDORA|NORTE\r\nFILIAL\" gravado como \"DISTRIBUIDORA NORTE FILIAL\".");
    // AjustesTexto holds the text changes alone, while the callback receives them too. In the list
    // below the note comes last because its register, 0150, is written after 0005 and 0100.
    EXPECT_EQ(sped.AjustesTexto(), QStringList{ajuste});
    EXPECT_EQ(reported, QStringList({"(0-0005) COMPLEMENTO DA ENTIDADE \"VELQUOR CENTRO\": O CEP \"2040020\" digitada é "
                                     "inválido para a unidade de federação \"RJ\"!",
                                     "(0-0100) O campo CEP \"20040-020\" excede o tamanho de 8 caracteres do leiaute e "
                                     "foi cortado!",
                                     ajuste}));
}

// Which blocks a period has: B from 2019, K from 2016, G from 2011.
TEST_F(SpedFiscal, BlocksFollowThePeriodStart)
{
    // Each December start is the last month before a block appears, so a limit moved one month
    // earlier would fail here.
    const std::pair<QDate, QStringList> cases[] = {
        {QDate(2024, 1, 1), {"0", "B", "C", "D", "E", "G", "H", "K", "1", "9"}},
        {QDate(2018, 12, 1), {"0", "C", "D", "E", "G", "H", "K", "1", "9"}},
        {QDate(2015, 12, 1), {"0", "C", "D", "E", "G", "H", "1", "9"}},
        {QDate(2010, 12, 1), {"0", "C", "D", "E", "H", "1", "9"}},
    };
    for (const auto &[start, blocks] : cases)
    {
        sped.SetDT_INI(start);
        sped.SetDT_FIN(QDate(start.year(), start.month(), start.daysInMonth()));
        // The save of the previous round emptied the registers, so 0000 is filled again in each
        // round.
        fill0000();
        sped.SaveFileTXT();
        const QStringList lines = linesOf(file());
        // Keeps the first character of a register when it is first met, so 0000, 0001 and 0990
        // give a single "0". The comparison thus covers the order of the blocks as well as their
        // presence.
        QStringList seen;
        for (const QString &reg : regsOf(lines))
            if (!seen.contains(reg.left(1)))
                seen << reg.left(1);
        EXPECT_EQ(seen, blocks) << start.toString(Qt::ISODate).toStdString();
        // A skipped block has no 9900 pair either.
        for (const QString &l : lines)
        {
            if (l.startsWith(QLatin1String("|9900|")))
            {
                // The prefix "|9900|" takes six characters, so mid(6, 1) is the first character of
                // the counted register: C for "|9900|C001|1|".
                EXPECT_TRUE(blocks.contains(l.mid(6, 1))) << l.toStdString();
            }
        }
    }
}

TEST_F(SpedFiscal, SummaryCountsEveryLine)
{
    period(2024, 3);
    fill0000();
    sped.Bloco_0().Registro0000New()->IND_ATIV = atIndustrial;
    sped.Bloco_0().Registro0002New()->CLAS_ESTAB_IND = QStringLiteral("01");
    sped.Bloco_0().Registro0001New()->IND_MOV = imComDados;
    sped.SaveFileTXT();
    const QStringList lines = linesOf(file());
    const QStringList regs = regsOf(lines);
    QMap<QString, int> counts;
    for (const QString &r : regs)
        ++counts[r];
    int pairs = 0;
    for (const QString &l : lines)
    {
        if (!l.startsWith(QLatin1String("|9900|")))
            continue;
        ++pairs;
        // The leading bar makes section 0 empty, so in "|9900|0002|1|" section 2 is the register
        // and section 3 its count. A register that is not in the file counts as 0 here.
        EXPECT_EQ(l.section(u'|', 3, 3).toInt(), counts.value(l.section(u'|', 2, 2))) << l.toStdString();
    }
    EXPECT_EQ(pairs, counts.value(QStringLiteral("9900")));
    // 9999 counts itself. linesOf has dropped the empty piece after the last CR LF, so
    // lines.size() is the true number of lines.
    EXPECT_EQ(lines.last(), QStringLiteral("|9999|%1|").arg(lines.size()));
    // The three lines besides the 9900 ones are 9001, 9990 itself and 9999, which counts in block
    // 9 although it closes the file.
    EXPECT_EQ(lines[lines.size() - 2], QStringLiteral("|9990|%1|").arg(pairs + 3));
    // An industrial store from 2020 on has 0002; with data in 0001, 0100 is counted even when empty.
    EXPECT_TRUE(lines.contains(QStringLiteral("|0002|01|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|9900|0002|1|")));
    // An unfilled COD_MUN is written as seven zeros, not as an empty field.
    EXPECT_TRUE(lines.contains(QStringLiteral("|0100|||||||||||||0000000|")));
    EXPECT_TRUE(lines.contains(QStringLiteral("|9900|0100|1|")));
}

TEST_F(SpedFiscal, LayoutTypeOfBlockKIsCountedFromVersion017)
{
    // K001 is marked as having data in both rounds, so the version alone decides whether 9900 has
    // a line for K010.
    for (auto [versao, expected] : {std::pair{vlVersao115, false}, std::pair{vlVersao116, true}})
    {
        period(2024, 1);
        fill0000();
        sped.Bloco_0().Registro0000New()->COD_VER = versao;
        sped.Bloco_K().RegistroK001New()->IND_MOV = imComDados;
        sped.SaveFileTXT();
        EXPECT_EQ(linesOf(file()).contains(QStringLiteral("|9900|K010|1|")), expected) << versao;
    }
}

TEST_F(SpedFiscal, BlockCMayStayOpenForAFurtherPass)
{
    period(2024, 1);
    fill0000();
    sped.Bloco_C().RegistroC001New()->IND_MOV = imComDados;
    sped.IniciaGeracao();
    // Passing false keeps block C open, so its Gravado stays false, while block B, which no call
    // here names, is written on the way. WriteBloco_9 later closes C.
    sped.WriteBloco_C(false);
    EXPECT_FALSE(sped.Bloco_C().Gravado);
    EXPECT_TRUE(sped.Bloco_B().Gravado);
    sped.WriteBloco_9();
    EXPECT_TRUE(sped.Bloco_C().Gravado);
    const QStringList lines = linesOf(file());
    // The second pass adds no second C001.
    EXPECT_EQ(lines.count(QStringLiteral("|C001|0|")), 1);
    // The count of 2 is C001 and C990 itself.
    EXPECT_EQ(lines.count(QStringLiteral("|C990|2|")), 1);
    EXPECT_EQ(lines.count(QStringLiteral("|9900|C001|1|")), 1);
    sped.CancelaGeracao();
}

// Documents beyond the limit held in memory are written ahead to a side file and freed: the file, its block 9
// counts, the findings in their order (block 0's before block C's) and the text notes are those of a file whose
// documents all stayed in memory.
TEST_F(SpedFiscal, DocumentsWrittenAheadGiveTheSameFile)
{
    struct Gerado
    {
        QByteArray arquivo;
        QStringList avisos, ajustes;
        int retidos = 0;
        qsizetype laterais = 0, lateraisDepois = 0; // side files in their folder before and after the writing
    };
    // Builds one file with a new writer, so emMemoria is the only thing that differs between runs.
    // Both runs use the same path and the second replaces the first file, which is why the bytes
    // are read into the result here.
    auto gera = [this](int emMemoria)
    {
        // Declared before the writer and so destroyed after it, which keeps the reference held by
        // the callback valid for the writer's whole life.
        Gerado g;
        TDOVaSPEDFiscal s;
        s.SetPath(m_dir.path());
        s.SetArquivo(QStringLiteral("Adiantado.Txt"));
        s.SetOnError([&g](const QString &m) { g.avisos << m; });
        s.SetDT_INI(QDate(2024, 1, 1));
        s.SetDT_FIN(QDate(2024, 1, 31));
        fill0000(s);
        s.Bloco_0().Registro0001New()->IND_MOV = imComDados;
        s.Bloco_0().Registro0005New()->CEP = QStringLiteral("2040020"); // not a CEP of RJ: a finding of block 0
        TBloco_C &c = s.Bloco_C();
        c.RegistroC001New()->IND_MOV = imComDados;
        // With 0 the five documents stay in memory; with 2, documents 1 and 2 and then 3 and 4
        // leave it, and only 5 is still held.
        c.DocumentosEmMemoria = emMemoria;
        c.PastaDocumentos = m_dir.path() + QStringLiteral("/lado");
        // Document n gets n items, so the C170 lines total 1 + 2 + 3 + 4 + 5 = 15. The odd cases,
        // a missing key in document 2 and a bar in the participant of document 3, fall among those
        // written ahead in the second run.
        for (int n = 1; n <= 5; ++n)
        {
            TRegistroC100 *d = c.RegistroC100New();
            d->IND_EMIT = edTerceiros;
            d->COD_MOD = QStringLiteral("55");
            d->COD_PART = n == 3 ? QStringLiteral("F|3") : QStringLiteral("F%1").arg(n); // a text note
            d->NUM_DOC = QString::number(n);
            d->SER = QStringLiteral("1");
            // 25 fixed digits and n padded with zeros to 19 make up the 44 digits of an NF-e key.
            d->CHV_NFE = n == 2 ? QString() : QStringLiteral("3524011122233300018155001%1").arg(n, 19, 10, QChar(u'0'));
            d->DT_DOC = d->DT_E_S = QDate(2024, 1, n);
            d->VL_DOC = d->VL_MERC = Money(10 * n);
            for (int i = 1; i <= n; ++i)
            {
                TRegistroC170 *it = c.RegistroC170New();
                it->NUM_ITEM = QString::number(i);
                it->COD_ITEM = QStringLiteral("%1").arg(i, 6, 10, QChar(u'0'));
                it->QTD = i;
                it->VL_ITEM = Money(i);
                it->CFOP = QStringLiteral("1102");
                it->CST_ICMS = QStringLiteral("000");
            }
            TRegistroC190 *g190 = c.RegistroC190New();
            g190->CST_ICMS = QStringLiteral("000");
            g190->CFOP = QStringLiteral("1102");
            g190->VL_OPR = Money(10 * n);
        }
        // A document of another register after the C100 ones: it has to land behind those already
        // moved to the side file.
        TRegistroC500 *conta = c.RegistroC500New();
        conta->COD_MOD = QStringLiteral("06");
        conta->NUM_DOC = QStringLiteral("77");
        conta->DT_DOC = conta->DT_E_S = QDate(2024, 1, 9);
        // Taken before the save, which would empty the registers and leave 0.
        g.retidos = c.RegistroC001()->RegistroC100.Count();
        // Hidden files are included so that a side file with a dot name is counted too. A folder
        // that does not exist gives an empty list, hence 0.
        g.laterais = QDir(c.PastaDocumentos).entryList(QDir::Files | QDir::Hidden).size();
        s.SaveFileTXT();
        g.lateraisDepois = QDir(c.PastaDocumentos).entryList(QDir::Files | QDir::Hidden).size();
        g.arquivo = readBytes(s.Path() + s.Arquivo());
        g.ajustes = s.AjustesTexto();
        return g;
    };
    const Gerado todos = gera(0), adiantado = gera(2);
    EXPECT_EQ(todos.retidos, 5);
    EXPECT_EQ(adiantado.retidos, 1); // two passes of two went ahead
    EXPECT_EQ(todos.laterais, 0);
    EXPECT_EQ(adiantado.laterais, 1);     // in the folder it was given
    EXPECT_EQ(adiantado.lateraisDepois, 0); // and gone once the file is written
    // Two empty files would also compare equal, so this has to hold before the comparisons mean
    // anything.
    ASSERT_FALSE(todos.arquivo.isEmpty());
    EXPECT_EQ(adiantado.arquivo, todos.arquivo);
    EXPECT_EQ(adiantado.avisos, todos.avisos);
    EXPECT_EQ(adiantado.ajustes, todos.ajustes);
    ASSERT_EQ(todos.ajustes.size(), 1);
    const auto primeiro = [&todos](const QString &inicio)
    {
        for (qsizetype i = 0; i < todos.avisos.size(); ++i)
            if (todos.avisos[i].startsWith(inicio))
                return i;
        return qsizetype(-1);
    };
    // primeiro returns -1 when nothing matches, so this line rules out a missing block 0 finding,
    // which would let the order check below pass with any finding for document 2.
    EXPECT_GE(primeiro(QStringLiteral("(0-0005)")), 0) << todos.avisos.join(u'\n').toStdString();
    EXPECT_GT(primeiro(QStringLiteral("(C-C100) Nota: 2")), primeiro(QStringLiteral("(0-0005)")));
    const QStringList linhas = QString::fromLatin1(todos.arquivo).split(QStringLiteral("\r\n"));
    EXPECT_EQ(linhas.count(QStringLiteral("|9900|C100|5|")), 1);
    EXPECT_EQ(linhas.count(QStringLiteral("|9900|C170|15|")), 1);
    // C001, 5 C100, 15 C170, 5 C190, the C500 and C990 itself: 28 lines.
    EXPECT_EQ(linhas.count(QStringLiteral("|C990|%1|").arg(1 + 5 + 15 + 5 + 1 + 1)), 1);
}

TEST_F(SpedFiscal, RegistersAreFreshAfterASave)
{
    period(2024, 1);
    fill0000();
    sped.Bloco_0().Registro0001New()->IND_MOV = imComDados;
    sped.Bloco_0().Registro0190New()->UNID = QStringLiteral("UN");
    sped.SaveFileTXT();
    EXPECT_FALSE(sped.Inicializado());
    EXPECT_EQ(sped.Bloco_0().Registro0001()->IND_MOV, imSemDados);
    EXPECT_EQ(sped.Bloco_0().Registro0001()->Registro0190.Count(), 0);
    EXPECT_EQ(sped.Bloco_0().Registro0190Count, 0);
    sped.SaveFileTXT();
    const QStringList lines = linesOf(file());
    // The two dates are blank here although DT_INI() still returns its value, so a further file
    // needs the period set again, not just register 0000 filled.
    EXPECT_EQ(lines.first(), QStringLiteral("|0000|001|0||||||||0000000|||A|0|"));
    EXPECT_FALSE(lines.contains(QStringLiteral("|0190|UN||")));
    // The settings survive.
    EXPECT_EQ(sped.DT_INI(), QDate(2024, 1, 1));
    EXPECT_EQ(sped.Delimitador(), QStringLiteral("|"));
}

// A failure while the blocks are written: the registers are cleared, no partial file takes the final name, the
// previous file stays as it was and no temporary file is left behind.
TEST_F(SpedFiscal, FailureLeavesThePreviousFileAndNoPartialOne)
{
    period(2024, 1);
    fill0000();
    sped.SaveFileTXT();
    const QByteArray previous = readBytes(file());
    ASSERT_FALSE(previous.isEmpty());

    // Down from the default of 1000 lines, so that the lines before the failing one need not wait
    // in memory when it is reached.
    sped.SetLinhasBuffer(1);
    period(2024, 2);
    fill0000();
    sped.Bloco_0().Registro0001New()->IND_MOV = imComDados;
    sped.Bloco_0().Registro0190New()->UNID = QStringLiteral("UN");
    // Storing the word raises nothing, as this stands outside the try; the error comes from the
    // save, when the value has to be written as a number.
    sped.Bloco_0().Registro0200New()->ALIQ_ICMS = QStringLiteral("dezoito");
    try
    {
        sped.SaveFileTXT();
        // FAIL() records a fatal failure and returns from the test, so the catch below does not
        // swallow it.
        FAIL();
    }
    catch (const EDOVaTXTClassErro &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("Parâmetro \"Value\" não possui um valor numérico."));
    }
    EXPECT_EQ(readBytes(file()), previous);
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{sped.Arquivo()});
    EXPECT_FALSE(sped.Inicializado());
    EXPECT_EQ(sped.Bloco_0().Registro0001()->Registro0200.Count(), 0);

    // The next file is written whole.
    period(2024, 2);
    fill0000();
    sped.SaveFileTXT();
    EXPECT_TRUE(readBytes(file()).startsWith("|0000|017|0|01022024|29022024|"));
}

TEST_F(SpedFiscal, FolderThatCannotBeWrittenFailsBeforeAnyBlock)
{
    // This subfolder is never created. SetPath accepts it all the same, and the error comes only
    // with the save.
    sped.SetPath(m_dir.filePath(QStringLiteral("missing")));
    period(2024, 1);
    fill0000();
    EXPECT_THROW(sped.SaveFileTXT(), EDOVaSPEDFiscalException);
    EXPECT_FALSE(sped.Inicializado());
    // The name set by fill0000 is gone, so the registers are emptied on this early failure too.
    EXPECT_EQ(sped.Bloco_0().Registro0000()->NOME, QString());
}

TEST_F(SpedFiscal, CancellingDiscardsTheFileBeingWritten)
{
    period(2024, 1);
    fill0000();
    sped.IniciaGeracao();
    // Some blocks have been written by now, so the cancel has a started file to discard.
    sped.WriteBloco_D();
    sped.CancelaGeracao();
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
    EXPECT_FALSE(sped.Inicializado());
}

TEST_F(SpedFiscal, StartingNeedsPeriodAndName)
{
    auto message = [this] {
        try
        {
            sped.SaveFileTXT();
        }
        catch (const EDOVaSPEDFiscalException &e)
        {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(message(), QStringLiteral("Informe a data inicial das informações contidas no arquivo!"));
    sped.SetDT_INI(QDate(2024, 1, 1));
    EXPECT_EQ(message(), QStringLiteral("Informe a data final das informações contidas no arquivo!"));
    sped.SetDT_FIN(QDate(2024, 1, 31));
    // The name is checked after both dates, and the fixture's writer already has one from SetUp,
    // so a second writer without a name is needed to reach this message.
    TDOVaSPEDFiscal semNome;
    semNome.SetDT_INI(QDate(2024, 1, 1));
    semNome.SetDT_FIN(QDate(2024, 1, 31));
    try
    {
        semNome.SaveFileTXT();
        FAIL();
    }
    catch (const EDOVaSPEDFiscalException &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("Caminho ou nome do arquivo não informado!"));
    }
    try
    {
        // The failed saves above have not left a generation started, so a block cannot be written.
        sped.WriteBloco_9();
        FAIL();
    }
    catch (const EDOVaSPEDFiscalException &e)
    {
        EXPECT_EQ(e.message(), QStringLiteral("Métodos \"IniciaGeracao\" não foi executado"));
    }
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(SpedFiscal, OpeningChecksAreReportedOnly)
{
    // These dates break three rules at once: the start is not the first of the month, the end does
    // not come after the start, and the end is not the last of the month.
    sped.SetDT_INI(QDate(2024, 1, 2));
    sped.SetDT_FIN(QDate(2024, 1, 1));
    sped.IniciaGeracao();
    // A second start while one is under way repeats no check: the list below has each message
    // once.
    sped.IniciaGeracao();
    EXPECT_EQ(reported, QStringList({"CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!",
                                     "CHECAGEM INICIAL: A data final deve se maior que a data inicial!",
                                     "CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"}));
    sped.CancelaGeracao();
}

TEST_F(SpedFiscal, SettingsAndTheirErrors)
{
    auto message = [](auto &&set) {
        try
        {
            set();
        }
        catch (const EDOVaSPEDFiscalException &e)
        {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(message([&] { sped.SetDelimitador(QString()); }), QStringLiteral("Campo não pode ser vazio!"));
    EXPECT_EQ(message([&] { sped.SetCurMascara(QString()); }),
              QStringLiteral("Campo não pode ser vazio! Para deixar sem mascara digite #"));
    EXPECT_EQ(message([&] { sped.SetPath(QStringLiteral("  ")); }), QStringLiteral("Campo não pode ser vazio!"));
    EXPECT_EQ(sped.Delimitador(), QStringLiteral("|"));

    // Outer spaces are trimmed and the closing slash is added.
    sped.SetPath(QStringLiteral("  /srv/sped  "));
    EXPECT_EQ(sped.Path(), QStringLiteral("/srv/sped/"));
    // A name with folders is split: an absolute one replaces Path, a bare name leaves it alone,
    // and a relative one such as loja01/nome.txt is appended to the current folder.
    sped.SetArquivo(QStringLiteral("/srv/outra/arq.txt"));
    EXPECT_EQ(sped.Arquivo(), QStringLiteral("arq.txt"));
    EXPECT_EQ(sped.Path(), QStringLiteral("/srv/outra/"));
    sped.SetArquivo(QStringLiteral("nome.txt"));
    EXPECT_EQ(sped.Path(), QStringLiteral("/srv/outra/"));
    sped.SetArquivo(QStringLiteral("loja01/nome.txt"));
    EXPECT_EQ(sped.Path(), QStringLiteral("/srv/outra/loja01/"));
    // A name may not lead out of the folder.
    EXPECT_EQ(message([&] { sped.SetArquivo(QStringLiteral("../../etc/nome.txt")); }),
              QStringLiteral("O arquivo deve ficar na pasta \"/srv/outra/loja01/\": \"../../etc/nome.txt\""));
    // ".." leaves no file name at all, hence the other message. After both refusals Path and
    // Arquivo keep their former values.
    EXPECT_EQ(message([&] { sped.SetArquivo(QStringLiteral("..")); }),
              QStringLiteral("Caminho ou nome do arquivo não informado!"));
    EXPECT_EQ(sped.Path(), QStringLiteral("/srv/outra/loja01/"));
    EXPECT_EQ(sped.Arquivo(), QStringLiteral("nome.txt"));

    TDOVaSPEDFiscal fresh;
    EXPECT_EQ(fresh.LinhasBuffer(), 1000);
    EXPECT_EQ(fresh.CurMascara(), QStringLiteral("#0.00"));
    EXPECT_TRUE(fresh.TrimString());
    EXPECT_FALSE(fresh.ReplaceDelimitador());
    EXPECT_EQ(fresh.Bloco_C().Delimitador, QStringLiteral("|"));
}

TEST(SpedPasta, DefaultsToAFolderBesideTheProgram)
{
    QTemporaryDir home;
    qputenv("VELQUOR_HOME", home.path().toUtf8());
    EXPECT_EQ(sped::pastaSped(), home.path() + QStringLiteral("/Sped/"));
    QFile ini(home.filePath(QStringLiteral("Config_Velquor.Ini")));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Sped]\r\nPasta=/dados/sped\r\n");
    // Closing flushes the text to disk, so that the next call can read it. That call returns the
    // new folder, so the first answer is not kept.
    ini.close();
    EXPECT_EQ(sped::pastaSped(), QStringLiteral("/dados/sped/"));
    // The environment belongs to the whole process, so the variable is removed for the tests that
    // run later.
    qunsetenv("VELQUOR_HOME");
}
}
