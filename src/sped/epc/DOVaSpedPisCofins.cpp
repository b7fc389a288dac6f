/*
 * Builds the EFD-Contribuições text file by writing its blocks in layout order and recording the
 * register counts that block 9 sums up. The m_meio table drives the work: each entry names a
 * block, its predecessor and its register codes, and writeBloco follows the predecessors back to
 * block 0, so asking for a late block writes the earlier ones first. Gravado keeps a block from
 * being written twice. Block C can also go ahead in portions to a temporary file, but only before
 * IniciaGeracao; its line count is then kept and copiaAdiantadoC puts the lines in their place.
 */
#include "sped/epc/DOVaSpedPisCofins.h"

#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"

#include <QTemporaryFile>

namespace epc
{
namespace
{
// Block 9 pairs of each block after its opening register's, in the layout's order (not sorted by code).
// clang-format off
const char *const kContadoresA[] = {"A010", "A100", "A110", "A111", "A120", "A170"};
const char *const kContadoresC[] = {"C010", "C100", "C110", "C111", "C120", "C170", "C175", "C180", "C181", "C185",
    "C188", "C190", "C191", "C195", "C198", "C199", "C380", "C381", "C385", "C395", "C396", "C400", "C405", "C481",
    "C485", "C489", "C490", "C491", "C495", "C499", "C500", "C501", "C505", "C509", "C600", "C601", "C605", "C609",
    "C860", "C870", "C880", "C890"};
const char *const kContadoresD[] = {"D010", "D100", "D101", "D105", "D111", "D200", "D201", "D205", "D209", "D300",
    "D309", "D350", "D359", "D500", "D501", "D505", "D509", "D600", "D601", "D605", "D609"};
// F509, F519 and F569 follow their parents.
const char *const kContadoresF[] = {"F010", "F100", "F111", "F120", "F129", "F130", "F139", "F150", "F200", "F205",
    "F210", "F211", "F500", "F509", "F510", "F519", "F525", "F550", "F559", "F560", "F569", "F600", "F700", "F800"};
const char *const kContadoresI[] = {"I010", "I100", "I199", "I200", "I299", "I300", "I399"};
const char *const kContadoresM[] = {"M100", "M105", "M110", "M115", "M200", "M205", "M210", "M211", "M215", "M220",
    "M225", "M230", "M300", "M350", "M400", "M410", "M500", "M505", "M510", "M515", "M600", "M605", "M610", "M611",
    "M615", "M620", "M625", "M630", "M700", "M800", "M810"};
const char *const kContadoresP[] = {"P010", "P100", "P110", "P199", "P200", "P210"};
// Must stay equal to kContadores1Sem1011 but for 1011: paresMeio picks one or the other by the
// count of 1010.
const char *const kContadores1[] = {"1010", "1011", "1020", "1050", "1100", "1101", "1102", "1200", "1210", "1220",
    "1300", "1500", "1501", "1502", "1600", "1610", "1620", "1700", "1800", "1809", "1900"};
// 1011 details a 1010: no pair for it without one.
const char *const kContadores1Sem1011[] = {"1010", "1020", "1050", "1100", "1101", "1102", "1200", "1210", "1220",
    "1300", "1500", "1501", "1502", "1600", "1610", "1620", "1700", "1800", "1809", "1900"};
// clang-format on

// Block I (financial entities) is in the file from 2014 on; the payroll-based contribution's regime (0145) ends
// with 2024.
constexpr int kDesdeBlocoI = 20140101;
}

TDOVaSPEDPisCofins::TDOVaSPEDPisCofins()
{
    m_bloco0 = std::make_unique<TBloco_0>();
    m_blocoA = std::make_unique<TBloco_A>();
    m_blocoC = std::make_unique<TBloco_C>();
    m_blocoD = std::make_unique<TBloco_D>();
    m_blocoF = std::make_unique<TBloco_F>();
    m_blocoI = std::make_unique<TBloco_I>();
    m_blocoM = std::make_unique<TBloco_M>();
    m_blocoP = std::make_unique<TBloco_P>();
    m_bloco1 = std::make_unique<TBloco_1>();
    // The table keeps bare pointers to blocks the unique_ptr members own, so it is filled once
    // they exist and before IniciaDados, which walks it.
    m_meio[kA] = {m_blocoA.get(), -1, kContadoresA};
    m_meio[kC] = {m_blocoC.get(), kA, kContadoresC};
    m_meio[kD] = {m_blocoD.get(), kC, kContadoresD};
    m_meio[kF] = {m_blocoF.get(), kD, kContadoresF};
    m_meio[kI] = {m_blocoI.get(), kF, kContadoresI};
    m_meio[kM] = {m_blocoM.get(), kF, kContadoresM};
    m_meio[kP] = {m_blocoP.get(), kM, kContadoresP};
    m_meio[k1] = {m_bloco1.get(), kP, kContadores1};
    IniciaDados();
    for (const BlocoMeio &m : m_meio)
        m.bloco->Bloco_0 = m_bloco0.get();
    m_hoje = relogio::hoje;
    aplicaPadroes();
}

TDOVaSPEDPisCofins::~TDOVaSPEDPisCofins()
{
    // The block lets go of the temporary file before anything is destroyed.
    descartaAdiantadoC();
    descartaArquivo();
}

std::vector<TDOVaSPED *> TDOVaSPEDPisCofins::blocos() const
{
    std::vector<TDOVaSPED *> out{m_bloco0.get()};
    for (const BlocoMeio &m : m_meio)
        out.push_back(m.bloco);
    // Bloco_9() is not const, hence the cast. The order of this list is the order of the file.
    out.push_back(&const_cast<TDOVaSPEDPisCofins *>(this)->Bloco_9());
    return out;
}

void TDOVaSPEDPisCofins::erro(const QString &message) const
{
    throw EDOVaSPEDPisCofinsException(message);
}

void TDOVaSPEDPisCofins::periodoMudou()
{
    m_bloco0->Registro0000()->DT_INI = DT_INI();
    m_bloco0->Registro0000()->DT_FIN = DT_FIN();
}

int TDOVaSPEDPisCofins::linhasAntesDo9() const
{
    int total = m_bloco0->Registro0990()->QTD_LIN_0;
    for (int i = 0; i < kMeios; ++i)
        if (i != kI || sped::dataNum(DT_INI()) >= kDesdeBlocoI)
            total += *m_meio[size_t(i)].bloco->QtdLin();
    return total;
}

void TDOVaSPEDPisCofins::IniciaDados()
{
    for (const BlocoMeio &m : m_meio)
        m.bloco->Abertura()->IND_MOV = imSemDados;
}

void TDOVaSPEDPisCofins::IniciaGeracao()
{
    // Each way of starting the file may call this; the first call that passes the checks does the
    // work, and a refused period leaves m_inicializado false.
    if (m_inicializado)
        return;
    abreArquivo();
    const QDate dtIni = DT_INI(), dtFin = DT_FIN(), hoje = m_hoje();
    // An invalid start date has day() 0, so it is refused here as well.
    checa(dtIni.day() == 1,
          QStringLiteral("CHECAGEM INICIAL: A data inicial deve corresponder ao primeiro dia do mês informado!"));
    checa(dtIni <= dtFin, QStringLiteral("CHECAGEM INICIAL: A data final deve se maior que a data inicial!"));
    checa(dtFin <= hoje, QStringLiteral("CHECAGEM INICIAL: A data final \"%1\" não pode ser superior a data atual \"%2\"!")
                             .arg(br::formatDate(dtFin), br::formatDate(hoje)));
    // The last day follows the calendar: 29/02/2024 passes, 28/02/2024 does not.
    checa(dtFin.day() == dtFin.daysInMonth(),
          QStringLiteral("CHECAGEM INICIAL: A data final deve corresponder ao último dia do mês informado!"));

    m_bloco0->Registro0990()->QTD_LIN_0 = 0;
    // Lines of block C written ahead are already counted in its QtdLin and are copied later as
    // plain bytes, without a new count. Zeroing it here would leave them out of the block's total.
    for (const BlocoMeio &m : m_meio)
        if (m.bloco != m_blocoC.get() || !m_adiantadoC.aberto())
            *m.bloco->QtdLin() = 0;
    m_inicializado = true;
}

void TDOVaSPEDPisCofins::SaveFileTXT()
{
    salva([this] {
        IniciaGeracao();
        WriteBloco_0();
        // Only blocks with data are asked for here; writeBloco adds the predecessors they need,
        // and WriteBloco_9 brings in what is left of the chain up to block 1.
        for (int i = 0; i < kMeios; ++i)
            if (m_meio[size_t(i)].bloco->IndMov() == imComDados)
                writeBloco(i, true);
        WriteBloco_9();
    });
}

void TDOVaSPEDPisCofins::WriteBloco_0()
{
    escreveBloco0(*m_bloco0, [this] {
        WriteRegistro0000();
        WriteRegistro0001();
        WriteRegistro0990();
    });
}

void TDOVaSPEDPisCofins::WriteRegistro0000()
{
    par(QStringLiteral("0000"), 1);
    m_bloco0->WriteRegistro0000();
}

void TDOVaSPEDPisCofins::WriteRegistro0001()
{
    TBloco_0 &b = *m_bloco0;
    b.WriteRegistro0001();
    par(QStringLiteral("0001"), 1);
    // A block 0 without data has the opening register alone, so no further pairs are added. With
    // data, a register that never occurred gets no pair.
    if (b.Registro0001()->IND_MOV != imComDados)
        return;
    for (const auto &[reg, qtd] : b.Contadores())
        if (qtd > 0)
            par(QLatin1String(reg), qtd);
}

void TDOVaSPEDPisCofins::WriteRegistro0990()
{
    par(QStringLiteral("0990"), 1);
    m_bloco0->WriteRegistro0990();
}

// Whether a block goes into the file once its predecessor is written.
bool TDOVaSPEDPisCofins::escreveNoArquivo(int i)
{
    if (i == kI)
        return sped::dataNum(DT_INI()) >= kDesdeBlocoI;
    if (i == kP && m_blocoP->IndMov() == imComDados && m_bloco0->Registro0145Count == 0)
    {
        // Without a 0145 the block's data would be lost from the file without a word.
        erro(QStringLiteral("O bloco P tem dados, mas o bloco 0 não tem nenhum registro 0145 (regime da "
                            "contribuição previdenciária sobre a receita bruta): o arquivo não foi gerado!"));
    }
    return true;
}

void TDOVaSPEDPisCofins::writeBloco(int i, bool fecha)
{
    // On a fresh file, asking for D finds C unwritten, which finds A, which finds block 0: the
    // file receives 0, A, C, D. A predecessor is always closed on the way, so a block A or C left
    // open ends when a later block is asked for.
    const BlocoMeio &m = m_meio[size_t(i)];
    TBlocoEPC &b = *m.bloco;
    if (b.Gravado)
        return;
    if (m.anterior < 0)
        WriteBloco_0();
    else if (!m_meio[size_t(m.anterior)].bloco->Gravado)
        writeBloco(m.anterior, true);
    // Tested after the predecessors are written. A false answer leaves the block out with no
    // opening or closing register.
    if (!escreveNoArquivo(i))
        return;
    // Only blocks A and C may stay open for a further pass, and only while they have data.
    if ((i != kA && i != kC) || b.IndMov() == imSemDados)
        fecha = true;
    // The lines written ahead must come before what the block still holds. A later pass finds
    // nothing to copy, as the first one discarded them.
    if (i == kC)
        copiaAdiantadoC();
    b.WriteAbertura();
    // Blocks A and C add their pairs when they close, with the counts of every pass.
    if (i != kA && i != kC)
        paresMeio(i);
    if (fecha)
    {
        if (i == kA || i == kC)
            paresMeio(i);
        par(b.Letra() + QLatin1String("990"), 1);
        b.WriteFechamento();
    }
    descarrega(b, fecha);
}

void TDOVaSPEDPisCofins::paresMeio(int i)
{
    const BlocoMeio &m = m_meio[size_t(i)];
    // Without a 1010 register the shorter list is used, so 1011 gets no pair.
    if (i == k1 && m.bloco->Contador(QStringLiteral("1010")) == 0)
        paresAbertura(*m.bloco, kContadores1Sem1011);
    else
        paresAbertura(*m.bloco, m.contadores);
}

void TDOVaSPEDPisCofins::registrosRecriados()
{
    // Lines written ahead came from the registers that were just replaced, so they go too, and the
    // blocks return to having no data.
    descartaAdiantadoC();
    IniciaDados();
}

void TDOVaSPEDPisCofins::DescarregaBloco_C()
{
    TBloco_C &c = *m_blocoC;
    // Does nothing when block C has no data, when the file has been started, or while the period
    // is not set. May be called many times before that; each call adds to the same temporary file.
    if (c.IndMov() != imComDados || m_inicializado || !DT_INI().isValid())
        return;
    if (!m_adiantadoC.aberto())
    {
        // Clears what an earlier use left behind, so old findings and adjustments do not mix with
        // the new lines.
        m_adiantadoC.descarta();
        QTemporaryFile &lado = m_adiantadoC.abre(PastaAdiantado, QStringLiteral("velquor-bloco-c-XXXXXX"));
        c.SetNomeArquivo(lado.fileName());
        c.setOutput(&lado);
        c.Conteudo.clear();
        *c.QtdLin() = 0;
    }
    const TErrorEvent avisa = c.OnError;
    // Findings are held back and told by copiaAdiantadoC, when the lines take their place in the
    // file. The block's own handler is put back on success and on failure alike.
    c.OnError = [this](const QString &achado) { m_adiantadoC.achados << achado; };
    try
    {
        c.WriteDocumentosAdiantados();
        descarrega(c, false);
    }
    catch (...)
    {
        c.OnError = avisa;
        throw;
    }
    c.OnError = avisa;
    // Gathered here and cleared in the block, so the next portion does not add the same text
    // again.
    m_adiantadoC.ajustes += c.AjustesTexto;
    c.AjustesTexto.clear();
}

// The lines written ahead go to the file in block C's place, their findings told there.
void TDOVaSPEDPisCofins::copiaAdiantadoC()
{
    if (!m_adiantadoC.aberto())
        return;
    TBloco_C &c = *m_blocoC;
    m_adiantadoC.devolve(
        [&c](const QByteArray &parte)
        {
            c.Conteudo.clear();
            c.Conteudo.buffer().append(parte.constData(), size_t(parte.size()));
            c.WriteBuffer();
            c.Conteudo.clear();
        },
        c.output());
    if (OnError())
        for (const QString &achado : std::as_const(m_adiantadoC.achados))
            OnError()(achado);
    // The adjustments of the lines written ahead go first, as their lines do in the file.
    c.AjustesTexto = m_adiantadoC.ajustes + c.AjustesTexto;
    m_adiantadoC.descarta();
}

void TDOVaSPEDPisCofins::descartaAdiantadoC()
{
    // The block's output points to the temporary file, so it is cleared before that file goes
    // away.
    if (m_blocoC && m_adiantadoC.aberto())
        m_blocoC->setOutput(nullptr);
    m_adiantadoC.descarta();
}

void TDOVaSPEDPisCofins::WriteBloco_9()
{
    if (Bloco_9().Gravado)
        return;
    // Block 1 ends the chain of predecessors, so this call alone completes a file of which nothing
    // was written yet.
    if (!m_bloco1->Gravado)
        WriteBloco_1();
    writeBloco9();
}
}
