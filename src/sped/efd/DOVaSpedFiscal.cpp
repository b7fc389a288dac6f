/*
 * Writes the EFD ICMS/IPI file block by block and gathers the register counts that block 9 lists.
 * SaveFileTXT or a single WriteBloco call leads to writeBloco, which first has the preceding block
 * written, then writes the opening and closing registers, sends the block's text out and marks the
 * block in Gravado. The blocks between 0 and 9 share that path and differ only by their row in
 * m_meio and a few cases for C and K. Counts are handed to par in file order as the registers are
 * written, so the order of calls decides the order of the pairs.
 */
#include "sped/efd/DOVaSpedFiscal.h"

namespace efd
{
namespace
{
// Block 9 pairs of each block after its opening register's, in the layout's order (not sorted by code).
// clang-format off
const char *const kContadoresB[] = {"B020", "B025", "B030", "B035", "B350", "B420", "B440", "B460", "B470", "B500",
    "B510"};
const char *const kContadoresC[] = {"C100", "C101", "C105", "C110", "C111", "C112", "C113", "C114", "C115", "C116",
    "C120", "C130", "C140", "C141", "C160", "C165", "C170", "C171", "C172", "C173", "C174", "C175", "C176", "C177",
    "C178", "C179", "C180", "C181", "C185", "C186", "C190", "C191", "C195", "C197", "C300", "C310", "C320", "C321",
    "C330", "C350", "C370", "C380", "C390", "C400", "C405", "C410", "C420", "C425", "C430", "C460", "C465", "C470",
    "C480", "C490", "C495", "C500", "C510", "C590", "C591", "C595", "C597", "C600", "C601", "C610", "C690", "C700",
    "C790", "C791", "C800", "C810", "C815", "C850", "C855", "C857", "C860", "C870", "C880", "C890", "C895", "C897"};
const char *const kContadoresD[] = {"D100", "D101", "D110", "D120", "D130", "D140", "D150", "D160", "D161", "D162",
    "D170", "D180", "D190", "D195", "D197", "D300", "D301", "D310", "D350", "D355", "D360", "D365", "D370", "D390",
    "D400", "D410", "D411", "D420", "D500", "D510", "D530", "D590", "D600", "D610", "D690", "D695", "D696", "D697",
    "D700", "D730", "D731", "D735", "D737", "D750", "D760", "D761"};
const char *const kContadoresE[] = {"E100", "E110", "E111", "E112", "E113", "E115", "E116", "E200", "E210", "E220",
    "E230", "E240", "E250", "E300", "E310", "E311", "E312", "E313", "E316", "E500", "E510", "E520", "E530", "E531"};
const char *const kContadoresG[] = {"G110", "G125", "G126", "G130", "G140"};
const char *const kContadoresH[] = {"H005", "H010", "H020", "H011", "H030"};
// K010 is left out because paresMeio adds it itself, depending on the layout version.
const char *const kContadoresK[] = {"K100", "K200", "K210", "K215", "K220", "K230", "K235", "K250", "K255", "K260",
    "K265", "K270", "K275", "K280", "K290", "K291", "K292", "K300", "K301", "K302"};
const char *const kContadores1[] = {"1010", "1100", "1105", "1110", "1200", "1210", "1250", "1255", "1300", "1310",
    "1320", "1350", "1360", "1370", "1390", "1391", "1400", "1500", "1510", "1600", "1601", "1700", "1710", "1800",
    "1900", "1910", "1920", "1921", "1922", "1923", "1925", "1926", "1960", "1970", "1975", "1980"};
// clang-format on

constexpr int kDesde0002 = 20200101;

}

TDOVaSPEDFiscal::TDOVaSPEDFiscal()
{
    // The blocks must exist before the table below takes their plain pointers.
    m_bloco0 = std::make_unique<TBloco_0>();
    m_bloco1 = std::make_unique<TBloco_1>();
    m_blocoB = std::make_unique<TBloco_B>();
    m_blocoC = std::make_unique<TBloco_C>();
    m_blocoD = std::make_unique<TBloco_D>();
    m_blocoE = std::make_unique<TBloco_E>();
    m_blocoG = std::make_unique<TBloco_G>();
    m_blocoH = std::make_unique<TBloco_H>();
    m_blocoK = std::make_unique<TBloco_K>();
    // Each row holds the block, the first period start that includes it and its counted registers.
    // 20190101 leaves block B out of a period starting on 2018-12-01; 0 sets no limit.
    m_meio[kB] = {m_blocoB.get(), 20190101, kContadoresB};
    m_meio[kC] = {m_blocoC.get(), 0, kContadoresC};
    m_meio[kD] = {m_blocoD.get(), 0, kContadoresD};
    m_meio[kE] = {m_blocoE.get(), 0, kContadoresE};
    m_meio[kG] = {m_blocoG.get(), 20110101, kContadoresG};
    m_meio[kH] = {m_blocoH.get(), 0, kContadoresH};
    m_meio[kK] = {m_blocoK.get(), 20160101, kContadoresK};
    m_meio[k1] = {m_bloco1.get(), 0, kContadores1};
    // The middle blocks share one block 0 and can read its registers while writing their own.
    for (const BlocoMeio &m : m_meio)
        m.bloco->Bloco_0 = m_bloco0.get();
    aplicaPadroes();
}

TDOVaSPEDFiscal::~TDOVaSPEDFiscal()
{
    // Done in the destructor's body, while the blocks still exist and virtual calls still reach
    // this class.
    descartaArquivo();
}

std::vector<TDOVaSPED *> TDOVaSPEDFiscal::blocos() const
{
    // Plain pointers in file order; ownership stays with the members. It needs the table that the
    // constructor fills.
    std::vector<TDOVaSPED *> out{m_bloco0.get()};
    for (const BlocoMeio &m : m_meio)
        out.push_back(m.bloco);
    out.push_back(&const_cast<TDOVaSPEDFiscal *>(this)->Bloco_9());
    return out;
}

void TDOVaSPEDFiscal::erro(const QString &message) const
{
    // Gives errors raised through this hook the type that belongs to the ICMS/IPI file.
    throw EDOVaSPEDFiscalException(message);
}

void TDOVaSPEDFiscal::periodoMudou()
{
    // Register 0000 keeps its own copy of the period, which must follow each change.
    m_bloco0->Registro0000()->DT_INI = DT_INI();
    m_bloco0->Registro0000()->DT_FIN = DT_FIN();
}

int TDOVaSPEDFiscal::linhasAntesDo9() const
{
    // Adds up the blocks' own counters, so it is right only once these blocks are written. A block
    // left out for its period adds the 0 set by IniciaGeracao.
    int total = m_bloco0->Registro0990()->QTD_LIN_0;
    for (const BlocoMeio &m : m_meio)
        total += *m.bloco->QtdLin();
    return total;
}

void TDOVaSPEDFiscal::IniciaGeracao()
{
    // Later calls must not reset the counters of blocks already written.
    if (m_inicializado)
        return;
    abreArquivo();
    const QDate dtIni = DT_INI(), dtFin = DT_FIN();
    // The period must cover whole months: 2024-02-01 to 2024-02-29 passes, an end on 2024-02-28
    // does not.
    checa(dtIni.day() == 1,
          QStringLiteral("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    checa(dtIni <= dtFin, QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    checa(dtFin.day() == dtFin.daysInMonth(),
          QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));

    m_bloco0->Registro0990()->QTD_LIN_0 = 0;
    for (const BlocoMeio &m : m_meio)
        *m.bloco->QtdLin() = 0;
    // Set last, so that a check that throws leaves the start to be done again.
    m_inicializado = true;
}

void TDOVaSPEDFiscal::SaveFileTXT()
{
    salva([this] {
        IniciaGeracao();
        WriteBloco_0();
        WriteBloco_B();
        // True closes block C in this single pass.
        WriteBloco_C(true);
        WriteBloco_D();
        WriteBloco_E();
        WriteBloco_G();
        WriteBloco_H();
        WriteBloco_K();
        WriteBloco_1();
        WriteBloco_9();
    });
}

void TDOVaSPEDFiscal::WriteBloco_0()
{
    escreveBloco0(*m_bloco0, [this] {
        WriteRegistro0000();
        WriteRegistro0001();
        WriteRegistro0990();
    });
}

void TDOVaSPEDFiscal::WriteRegistro0000()
{
    par(QStringLiteral("0000"), 1);
    m_bloco0->WriteRegistro0000();
}

void TDOVaSPEDFiscal::WriteRegistro0001()
{
    TBloco_0 &b = *m_bloco0;
    b.WriteRegistro0001();
    par(QStringLiteral("0001"), 1);
    // Register 0002 is counted only for an industrial activity and a period from 2020 on: a start
    // on 2019-12-01 gives 20191201, below the limit.
    if (sped::dataNum(DT_INI()) >= kDesde0002 && b.Registro0000()->IND_ATIV == atIndustrial)
        par(QStringLiteral("0002"), 1);
    if (b.Registro0001()->IND_MOV != imComDados)
        return;
    // Two lists, because 0100 has its place between 0015 and 0150 and is counted as one without a
    // counter of its own.
    const std::pair<const char *, int> antes[] = {{"0005", b.Registro0005Count}, {"0015", b.Registro0015Count}};
    const std::pair<const char *, int> depois[] = {
        {"0150", b.Registro0150Count}, {"0175", b.Registro0175Count}, {"0190", b.Registro0190Count},
        {"0200", b.Registro0200Count}, {"0205", b.Registro0205Count}, {"0206", b.Registro0206Count},
        {"0210", b.Registro0210Count}, {"0220", b.Registro0220Count}, {"0221", b.Registro0221Count},
        {"0300", b.Registro0300Count}, {"0305", b.Registro0305Count}, {"0400", b.Registro0400Count},
        {"0450", b.Registro0450Count}, {"0460", b.Registro0460Count}, {"0500", b.Registro0500Count},
        {"0600", b.Registro0600Count}};
    // A register that did not occur gets no pair in block 9.
    for (const auto &[reg, qtd] : antes)
        if (qtd > 0)
            par(QLatin1String(reg), qtd);
    par(QStringLiteral("0100"), 1);
    for (const auto &[reg, qtd] : depois)
        if (qtd > 0)
            par(QLatin1String(reg), qtd);
}

void TDOVaSPEDFiscal::WriteRegistro0990()
{
    par(QStringLiteral("0990"), 1);
    m_bloco0->WriteRegistro0990();
}

void TDOVaSPEDFiscal::writeBloco(int i, bool fecha)
{
    const BlocoMeio &m = m_meio[size_t(i)];
    TBlocoEFD &b = *m.bloco;
    if (b.Gravado)
        return;
    // Pulls in what comes before. Calling for block E first on a new file goes back through D, C
    // and B to block 0, and the blocks are then written forwards. A block C left open is closed
    // here when D is asked for.
    if (i == kB)
        WriteBloco_0();
    else if (!m_meio[size_t(i - 1)].bloco->Gravado)
        writeBloco(i - 1, true);
    // Only block C may stay open for a further pass, and only while it has data.
    if (i != kC || b.Abertura()->IND_MOV == imSemDados)
        fecha = true;
    // A block that is too new for the period writes nothing, yet it is still marked below, so the
    // blocks after it can go on.
    if (sped::dataNum(DT_INI()) >= m.desde)
    {
        writeAbertura(i);
        if (fecha)
            writeFechamento(i);
        b.WriteBuffer();
    }
    // Emptied so that the next pass of block C does not write the same lines again.
    b.Conteudo.clear();
    // Stays false for a block C left open, which lets a later call come back to it.
    b.Gravado = fecha;
}

void TDOVaSPEDFiscal::paresMeio(int i)
{
    const BlocoMeio &m = m_meio[size_t(i)];
    // From vlVersao116 on, a block K with data also holds one K010, which the common path does not
    // know.
    if (i == kK && m.bloco->IndMov() == imComDados && m_bloco0->Registro0000()->COD_VER >= vlVersao116)
    {
        // K010 stands between K001 and the counted registers.
        par(QStringLiteral("K001"), 1);
        par(QStringLiteral("K010"), 1);
        paresContados(*m.bloco, m.contadores);
        return;
    }
    paresAbertura(*m.bloco, m.contadores);
}

void TDOVaSPEDFiscal::writeAbertura(int i)
{
    m_meio[size_t(i)].bloco->WriteAbertura();
    // Block C may be written in passes: its pairs wait for its closing.
    if (i != kC)
        paresMeio(i);
}

void TDOVaSPEDFiscal::writeFechamento(int i)
{
    TBlocoEFD &b = *m_meio[size_t(i)].bloco;
    // The pairs of block C are recorded once, with the counts of all passes, and must come before
    // the C990 pair.
    if (i == kC)
        paresMeio(i);
    par(b.Letra() + QLatin1String("990"), 1);
    b.WriteFechamento();
}

void TDOVaSPEDFiscal::WriteBloco_9()
{
    if (Bloco_9().Gravado)
        return;
    // Block 1 pulls in the blocks before it, so the line counts and pairs are complete when the
    // summary is written.
    if (!m_bloco1->Gravado)
        WriteBloco_1();
    writeBloco9();
}
}
