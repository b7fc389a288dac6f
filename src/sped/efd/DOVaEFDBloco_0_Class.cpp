/*
 * Turns the in-memory records of block 0 into text lines. A static table per register lists its
 * fields in output order; each writer runs its checks on a record, then hands record and table to
 * escreveLinha, mostly through linha, which also counts the line. The caller enters three times,
 * in this order: WriteRegistro0000, WriteRegistro0001, which walks the registers in between depth
 * first, and WriteRegistro0990, which has to come last because it writes the accumulated count.
 * The writers share the records made by CriaRegistros, the counter in m_0990 and the period DT_INI
 * to DT_FIN of the object.
 */
#include "sped/efd/DOVaEFDBloco_0_Class.h"

#include "platform/sys/BrFormat.h"
#include "platform/fiscal/Municipalities.h"
#include "sped/txt/DOVaTXTUtils.h"

namespace efd
{
using sped::Campo;

namespace
{
// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig", value; then the writer's own form (size, decimals,
// empty when zero) and gates.
using C0000 = Campo<TRegistro0000>;
// The order of the rows is the order of the fields in the line, so a row may not be moved or
// inserted freely. A row reads a member directly or through a captureless lambda, where the
// leading + turns the lambda into a plain function pointer. COD_FIN and IND_ATIV are written as
// the numeric value of their enumerators, so renumbering those enums would change the file.
const C0000 k0000[] = {
    C0000::txt("COD_VER", "N 003* - O", +[](const TRegistro0000 &r) { return CodVerToStr(r.COD_VER); }),
    C0000::inteiro("COD_FIN", "N 001 - O", +[](const TRegistro0000 &r) { return qint64(r.COD_FIN); }, 1),
    C0000::data("DT_INI", "N 008* - O", &TRegistro0000::DT_INI, true),
    C0000::data("DT_FIN", "N 008* - O", &TRegistro0000::DT_FIN, true),
    C0000::txt("NOME", "C 100 - O", &TRegistro0000::NOME),
    C0000::txt("CNPJ", "N 014* - OC", &TRegistro0000::CNPJ),
    C0000::txt("CPF", "N 011* - OC", &TRegistro0000::CPF),
    C0000::txt("UF", "C 002* - O", &TRegistro0000::UF).checadoNoRegistro(),
    C0000::txt("IE", "C 014 - O", &TRegistro0000::IE).checadoNoRegistro(),
    C0000::inteiro("COD_MUN", "N 007* - O", &TRegistro0000::COD_MUN, 7),
    C0000::txt("IM", "C - - OC", &TRegistro0000::IM),
    C0000::txt("SUFRAMA", "C 009* - OC", &TRegistro0000::SUFRAMA),
    C0000::txt("IND_PERFIL", "C 001 - O", +[](const TRegistro0000 &r) { return IndPerfilToStr(r.IND_PERFIL); })
        .checadoNoRegistro(),
    C0000::inteiro("IND_ATIV", "N 001 - O", +[](const TRegistro0000 &r) { return qint64(r.IND_ATIV); }, 1),
};

using C0001 = Campo<TRegistro0001>;
const C0001 k0001[] = {
    C0001::inteiro("IND_MOV", "N 001 - O", +[](const TRegistro0001 &r) { return qint64(r.IND_MOV); }),
};

using C0002 = Campo<TRegistro0002>;
// Rows marked checadoNoRegistro, here and in the other tables, have a matching Check in the writer
// of their register. Keep the two together: removing such a Check means that the mark no longer
// holds.
const C0002 k0002[] = {
    C0002::txt("CLAS_ESTAB_IND", "N 002 - O", &TRegistro0002::CLAS_ESTAB_IND).checadoNoRegistro(),
};

using C0005 = Campo<TRegistro0005>;
// The first string is the layout's field name and need not match the member: END reads ENDERECO.
// In the same way DT_FIM of 0205 reads DT_FIN, and QTD_CONTIDA of 0221 reads QTDE_CONTIDA.
const C0005 k0005[] = {
    C0005::txt("FANTASIA", "C 060 - O", &TRegistro0005::FANTASIA),
    C0005::txt("CEP", "N 008* - O", &TRegistro0005::CEP, 8).checadoNoRegistro(),
    C0005::txt("END", "C 060 - O", &TRegistro0005::ENDERECO),
    C0005::txt("NUM", "C 010 - OC", &TRegistro0005::NUM),
    C0005::txt("COMPL", "C 060 - OC", &TRegistro0005::COMPL),
    C0005::txt("BAIRRO", "C 060 - O", &TRegistro0005::BAIRRO),
    C0005::txt("FONE", "C 11 - OC", &TRegistro0005::FONE),
    C0005::txt("FAX", "C 11 - OC", &TRegistro0005::FAX),
    C0005::txt("EMAIL", "C - - OC", &TRegistro0005::EMAIL),
};

using C0015 = Campo<TRegistro0015>;
const C0015 k0015[] = {
    C0015::txt("UF_ST", "C 002* - O", &TRegistro0015::UF_ST).checadoNoRegistro(),
    C0015::txt("IE_ST", "C 014 - O", &TRegistro0015::IE_ST).checadoNoRegistro(),
};

using C0100 = Campo<TRegistro0100>;
const C0100 k0100[] = {
    C0100::txt("NOME", "C 100 - O", &TRegistro0100::NOME).checadoNoRegistro(),
    C0100::txt("CPF", "N 011* - O", &TRegistro0100::CPF),
    C0100::txt("CRC", "C 015 - O", &TRegistro0100::CRC),
    C0100::txt("CNPJ", "N 014* - OC", &TRegistro0100::CNPJ),
    C0100::txt("CEP", "N 008* - OC", &TRegistro0100::CEP, 8),
    C0100::txt("END", "C 060 - OC", &TRegistro0100::ENDERECO),
    C0100::txt("NUM", "C 010 - OC", &TRegistro0100::NUM),
    C0100::txt("COMPL", "C 060 - OC", &TRegistro0100::COMPL),
    C0100::txt("BAIRRO", "C 060 - OC", &TRegistro0100::BAIRRO),
    C0100::txt("FONE", "C 11 - OC", &TRegistro0100::FONE),
    C0100::txt("FAX", "C 11 - OC", &TRegistro0100::FAX),
    C0100::txt("EMAIL", "C - - O", &TRegistro0100::EMAIL),
    C0100::inteiro("COD_MUN", "N 007* - O", &TRegistro0100::COD_MUN, 7),
};

bool noExterior(const TRegistro0150 &r)
{
    // Brazil's country code is accepted with and without its leading zero. Whatever else the field
    // holds counts as abroad, and that includes an empty COD_PAIS.
    return r.COD_PAIS != u"01058" && r.COD_PAIS != u"1058";
}

// Abroad: "9999999"; a Brazilian participant without a municipality: empty (reported by the writer).
QString codMun0150(const TRegistro0150 &r)
{
    // The country is tested first, so a municipality left in the record of a foreign participant
    // is ignored.
    if (noExterior(r))
        return QStringLiteral("9999999");
    // Zero means that no municipality was set, and it must not reach the file as the digit 0. With
    // COD_PAIS "01058", a COD_MUN of 3550308 gives "3550308" and a COD_MUN of 0 gives an empty
    // field.
    return r.COD_MUN == 0 ? QString() : QString::number(r.COD_MUN);
}

using C0150 = Campo<TRegistro0150>;
// COD_MUN is a text row fed by codMun0150, not an integer row as in 0000 and 0100, because here
// the field can also be empty or hold the fixed code for abroad.
const C0150 k0150[] = {
    C0150::txt("COD_PART", "C 060 - O", &TRegistro0150::COD_PART),
    C0150::txt("NOME", "C 100 - O", &TRegistro0150::NOME).checadoNoRegistro(),
    C0150::txt("COD_PAIS", "N 005 - O", &TRegistro0150::COD_PAIS),
    C0150::txt("CNPJ", "N 014* - OC", &TRegistro0150::CNPJ),
    C0150::txt("CPF", "N 011* - OC", &TRegistro0150::CPF),
    C0150::txt("IE", "C 014 - OC", &TRegistro0150::IE),
    C0150::txt("COD_MUN", "N 007* - OC", codMun0150, 7),
    C0150::txt("SUFRAMA", "C 009* - OC", &TRegistro0150::SUFRAMA),
    C0150::txt("END", "C 060 - O", &TRegistro0150::ENDERECO).checadoNoRegistro(),
    C0150::txt("NUM", "C 010 - OC", &TRegistro0150::NUM),
    C0150::txt("COMPL", "C 060 - OC", &TRegistro0150::COMPL),
    C0150::txt("BAIRRO", "C 060 - OC", &TRegistro0150::BAIRRO),
};

using C0175 = Campo<TRegistro0175>;
const C0175 k0175[] = {
    C0175::data("DT_ALT", "N 008* - O", &TRegistro0175::DT_ALT, true).checadoNoRegistro(),
    C0175::txt("NR_CAMPO", "C 002 - O", &TRegistro0175::NR_CAMPO, 2),
    C0175::txt("CONT_ANT", "C 100 - O", &TRegistro0175::CONT_ANT),
};

using C0190 = Campo<TRegistro0190>;
const C0190 k0190[] = {
    C0190::txt("UNID", "C 006 - O", &TRegistro0190::UNID),
    C0190::txt("DESCR", "C - - O", &TRegistro0190::DESCR),
};

QString tipoItem(TDOVaTipoItem t)
{
    // The enumerator's value is the code itself, padded to two digits, so a value of 4 becomes
    // "04". Only tiOutras breaks the pattern and is mapped to "99" by hand; a new type outside the
    // sequence would need the same treatment.
    return t == tiOutras ? QStringLiteral("99") : QStringLiteral("%1").arg(int(t), 2, 10, QChar(u'0'));
}

using C0200 = Campo<TRegistro0200>;
// CEST depends on the start of the period, given as a yyyymmdd number: a period starting on 1
// December 2016 lies before the gate, one starting on 1 January 2017 is on it. WriteRegistro0200
// therefore has to pass contexto() along with the table.
const C0200 k0200[] = {
    C0200::txt("COD_ITEM", "C 060 - O", &TRegistro0200::COD_ITEM),
    C0200::txt("DESCR_ITEM", "C - - O", &TRegistro0200::DESCR_ITEM),
    C0200::txt("COD_BARRA", "C - - OC", &TRegistro0200::COD_BARRA),
    C0200::txt("COD_ANT_ITEM", "C 060 - N", &TRegistro0200::COD_ANT_ITEM),
    C0200::txt("UNID_INV", "C 006 - O", &TRegistro0200::UNID_INV),
    C0200::txt("TIPO_ITEM", "N 2 - O", +[](const TRegistro0200 &r) { return tipoItem(r.TIPO_ITEM); }),
    C0200::txt("COD_NCM", "C 008* - OC", &TRegistro0200::COD_NCM),
    C0200::txt("EX_IPI", "C 003 - OC", &TRegistro0200::EX_IPI),
    C0200::txt("COD_GEN", "N 002* - OC", &TRegistro0200::COD_GEN),
    C0200::txt("COD_LST", "C 005 - OC", &TRegistro0200::COD_LST),
    C0200::vnum("ALIQ_ICMS", "N 006 02 OC", &TRegistro0200::ALIQ_ICMS),
    C0200::txt("CEST", "N 007* - OC", &TRegistro0200::CEST).desdeData(20170101),
};

using C0205 = Campo<TRegistro0205>;
const C0205 k0205[] = {
    C0205::txt("DESCR_ANT_ITEM", "C - - OC", &TRegistro0205::DESCR_ANT_ITEM),
    C0205::data("DT_INI", "N 008* - O", &TRegistro0205::DT_INI, true),
    C0205::data("DT_FIM", "N 008* - O", &TRegistro0205::DT_FIN, true),
    C0205::txt("COD_ANT_ITEM", "C 060 - OC", &TRegistro0205::COD_ANT_ITEM),
};

using C0206 = Campo<TRegistro0206>;
const C0206 k0206[] = {C0206::txt("COD_COMB", "C - - O", &TRegistro0206::COD_COMB)};

using C0210 = Campo<TRegistro0210>;
const C0210 k0210[] = {
    C0210::txt("COD_ITEM_COMP", "C 60 - O", &TRegistro0210::COD_ITEM_COMP),
    C0210::dec("QTD_COMP", "N - 6 O", &TRegistro0210::QTD_COMP, 6),
    C0210::dec("PERDA", "N - 4 O", &TRegistro0210::PERDA, 4),
};

using C0220 = Campo<TRegistro0220>;
// COD_BARRA depends on the layout version, unlike CEST in 0200, which depends on the date. The
// version comes from COD_VER of register 0000 by way of contexto().
const C0220 k0220[] = {
    C0220::txt("UNID_CONV", "C 006 - O", &TRegistro0220::UNID_CONV),
    C0220::dec("FAT_CONV", "N - 6 O", &TRegistro0220::FAT_CONV, 6),
    C0220::txt("COD_BARRA", "C - - OC", &TRegistro0220::COD_BARRA).desdeVersao(vlVersao115),
};

using C0221 = Campo<TRegistro0221>;
const C0221 k0221[] = {
    C0221::txt("COD_ITEM_ATOMICO", "C 060 - O", &TRegistro0221::COD_ITEM_ATOMICO),
    C0221::dec("QTD_CONTIDA", "N - 6 O", &TRegistro0221::QTDE_CONTIDA, 6),
};

using C0300 = Campo<TRegistro0300>;
// The closing true of NR_PARC, like that of VIDA_UTIL in 0305, asks for an empty field when the
// value is zero, so a record without instalments does not show a 0.
const C0300 k0300[] = {
    C0300::txt("COD_IND_BEM", "C 060 - O", &TRegistro0300::COD_IND_BEM),
    C0300::inteiro("IDENT_MERC", "C 001* - O", &TRegistro0300::IDENT_MERC, 1, true),
    C0300::txt("DESCR_ITEM", "C - - O", &TRegistro0300::DESCR_ITEM),
    C0300::txt("COD_PRNC", "C 060 - OC", &TRegistro0300::COD_PRNC),
    C0300::txt("COD_CTA", "C 060 - O", &TRegistro0300::COD_CTA),
    C0300::dec("NR_PARC", "N 003 - OC", &TRegistro0300::NR_PARC, 0, true),
};

using C0305 = Campo<TRegistro0305>;
const C0305 k0305[] = {
    C0305::txt("COD_CCUS", "C 060 - O", &TRegistro0305::COD_CCUS),
    C0305::txt("FUNC", "C - - O", &TRegistro0305::FUNC),
    C0305::dec("VIDA_UTIL", "N 003 - OC", &TRegistro0305::VIDA_UTIL, 0, true),
};

using C0400 = Campo<TRegistro0400>;
const C0400 k0400[] = {
    C0400::txt("COD_NAT", "C 010 - O", &TRegistro0400::COD_NAT),
    C0400::txt("DESCR_NAT", "C - - O", &TRegistro0400::DESCR_NAT),
};

using C0450 = Campo<TRegistro0450>;
const C0450 k0450[] = {
    C0450::txt("COD_INF", "C 006 - O", &TRegistro0450::COD_INF),
    C0450::txt("TXT", "C - - O", &TRegistro0450::TXT),
};

using C0460 = Campo<TRegistro0460>;
const C0460 k0460[] = {
    C0460::txt("COD_OBS", "C 006 - O", &TRegistro0460::COD_OBS),
    C0460::txt("TXT", "C - - O", &TRegistro0460::TXT),
};

using C0500 = Campo<TRegistro0500>;
const C0500 k0500[] = {
    C0500::data("DT_ALT", "N 008* - O", &TRegistro0500::DT_ALT, true),
    C0500::txt("COD_NAT_CC", "C 002* - O", &TRegistro0500::COD_NAT_CC, 2).checadoNoRegistro(),
    C0500::txt("IND_CTA", "C 001* - O", &TRegistro0500::IND_CTA, 1).checadoNoRegistro(),
    C0500::txt("NIVEL", "N 005 - O", &TRegistro0500::NIVEL),
    C0500::txt("COD_CTA", "C 60 - O", &TRegistro0500::COD_CTA),
    C0500::txt("NOME_CTA", "C 60 - O", &TRegistro0500::NOME_CTA),
};

using C0600 = Campo<TRegistro0600>;
const C0600 k0600[] = {
    C0600::data("DT_ALT", "N 008* - O", &TRegistro0600::DT_ALT, true),
    C0600::txt("COD_CCUS", "C 060 - O", &TRegistro0600::COD_CCUS),
    C0600::txt("CCUS", "C 060 - O", &TRegistro0600::CCUS),
};

using C0990 = Campo<TRegistro0990>;
const C0990 k0990[] = {C0990::inteiro("QTD_LIN_0", "N - - O", &TRegistro0990::QTD_LIN_0)};
// clang-format on

// Assets, their use and the accounts are in the layout from July 2010 on; the standard consumption of 0210 ended
// with 2021.
constexpr int kDesde0300 = 20100701;
// This is the first day on which 0210 is no longer written, not the last day on which it is: a
// period starting on 20211201 still has the register, one starting on 20220101 does not.
constexpr int kAte0210 = 20220101;
// First period start for which 0002 is written; the day itself is included.
constexpr int kDesde0002 = 20200101;
}

TBloco_0::TBloco_0()
{
    // A virtual call inside a constructor runs this class's own version, so an override in a
    // derived class is not reached from here.
    CriaRegistros();
}

TBloco_0::~TBloco_0()
{
    LiberaRegistros();
}

// Gives the block a fresh, empty set of records and zeroes the counters, which makes it the way to
// start another file with the same object. The previous records are destroyed by the assignments,
// so pointers handed out earlier by the accessors or the New methods become invalid.
void TBloco_0::CriaRegistros()
{
    m_0000 = std::make_unique<TRegistro0000>();
    m_0001 = std::make_unique<TRegistro0001>();
    m_0002 = std::make_unique<TRegistro0002>();
    m_0990 = std::make_unique<TRegistro0990>();
    // The writers only ever add to these counters. Without this reset a second file would report
    // the registers of both.
    Registro0005Count = Registro0015Count = Registro0150Count = Registro0175Count = Registro0190Count =
        Registro0200Count = Registro0205Count = Registro0206Count = Registro0210Count = Registro0220Count =
            Registro0221Count = Registro0400Count = Registro0300Count = Registro0305Count = Registro0450Count =
                Registro0460Count = Registro0500Count = Registro0600Count = 0;
}

// Frees the four records and, through m_0001, everything stored below it. The counters keep their
// values, so they can still be read afterwards. The New methods that reach into m_0001 may not be
// called again until CriaRegistros has run.
void TBloco_0::LiberaRegistros()
{
    m_0000.reset();
    m_0001.reset();
    m_0002.reset();
    m_0990.reset();
}

// Hangs the new record under the 0150 that ultimoPai finds in the list, so the caller has to add a
// participant before its changes. The two strings name the child and the parent register. The
// methods below do the same for the children of an item in 0200.
TRegistro0175 *TBloco_0::Registro0175New()
{
    return ultimoPai(m_0001->Registro0150, "0175", "0150")->Registro0175.New();
}

TRegistro0205 *TBloco_0::Registro0205New()
{
    return ultimoPai(m_0001->Registro0200, "0205", "0200")->Registro0205.New();
}

TRegistro0206 *TBloco_0::Registro0206New()
{
    return ultimoPai(m_0001->Registro0200, "0206", "0200")->Registro0206.New();
}

TRegistro0210 *TBloco_0::Registro0210New()
{
    return ultimoPai(m_0001->Registro0200, "0210", "0200")->Registro0210.New();
}

TRegistro0220 *TBloco_0::Registro0220New()
{
    return ultimoPai(m_0001->Registro0200, "0220", "0200")->Registro0220.New();
}

TRegistro0221 *TBloco_0::Registro0221New()
{
    return ultimoPai(m_0001->Registro0200, "0221", "0200")->Registro0221.New();
}

sped::Contexto TBloco_0::contexto() const
{
    // The version is read from register 0000 and the date from the block's own DT_INI, not from
    // the DT_INI stored in that register. Once the records are released the version falls back to
    // 0, which keeps the call from dereferencing a null pointer.
    return {m_0000 ? int(m_0000->COD_VER) : 0, DT_INI};
}

// The usual way to write a line. Registers 0001, 0200 and 0990 call escreveLinha themselves
// because they count their line at another moment. It needs m_0990 to exist, so CriaRegistros must
// have run.
template <class R>
void TBloco_0::linha(const char *reg, const R &r, sped::Campos<R> campos, const TWriteRegistroEvent &hook)
{
    escreveLinha(reg, r, campos, contexto(), hook);
    ++m_0990->QTD_LIN_0;
}

// Writes the opening line of the file's first block. The checks run before the line is written and
// the two outer hooks enclose them, so a handler of OnBeforeWriteRegistro0000 can still correct
// the record before it is checked.
void TBloco_0::WriteRegistro0000()
{
    if (!m_0000)
        return;
    const TRegistro0000 &r = *m_0000;
    hookLine(OnBeforeWriteRegistro0000);
    // CNPJ and CPF both go to their checks here whether filled or not, unlike in 0150, where an
    // empty one is skipped.
    Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(0-0000) ENTIDADE: O CNPJ \"%s\" digitado é inválido!"), {r.CNPJ});
    Check(funChecaCPF(r.CPF), QStringLiteral("(0-0000) ENTIDADE: O CPF \"%s\" digitado é inválido!"), {r.CPF});
    Check(funChecaUF(r.UF), QStringLiteral("(0-0000) ENTIDADE: A UF \"%s\" digitada é inválido!"), {r.UF});
    // The state goes in with the registration number because each Brazilian state has its own
    // format for it.
    Check(funChecaIE(r.IE, r.UF), QStringLiteral("(0-0000) ENTIDADE: A inscrição estadual \"%s\" digitada é inválida!"),
          {r.IE});
    Check(funChecaMUN(r.COD_MUN), QStringLiteral("(0-0000) ENTIDADE: O código do município \"%s\" digitado é inválido!"),
          {QString::number(r.COD_MUN)});
    // The layout knows the profiles A, B and C only.
    Check(r.IND_PERFIL == pfPerfilA || r.IND_PERFIL == pfPerfilB || r.IND_PERFIL == pfPerfilC,
          QStringLiteral("(0-0000) ENTIDADE: O perfil de apresentação \"%s\" digitado é inválido! Informe A, B ou C."),
          {IndPerfilToStr(r.IND_PERFIL)});
    linha<TRegistro0000>("0000", r, k0000, OnWriteRegistro0000);
    hookLine(OnAfterWriteRegistro0000);
}

// Drives the body of the block: the 0001 line, then each register in ascending order, which is the
// order of the lines in the file. A new register has to be called at its numeric place.
void TBloco_0::WriteRegistro0001()
{
    if (!m_0001)
        return;
    TRegistro0001 &r = *m_0001;
    // Neither context nor hook is passed: the table of 0001 has a single row without a gate.
    escreveLinha<TRegistro0001>("0001", r, k0001);
    // Called outside the test on IND_MOV, so 0002 depends only on its own conditions and can
    // appear in a block that declares no data.
    WriteRegistro0002();
    // With another indicator the records may be filled but stay out of the file, and their
    // counters do not move.
    if (r.IND_MOV == imComDados)
    {
        WriteRegistro0005(r);
        WriteRegistro0015(r);
        WriteRegistro0100(r);
        WriteRegistro0150(r);
        WriteRegistro0190(r);
        WriteRegistro0200(r);
        WriteRegistro0300(r);
        WriteRegistro0400(r);
        WriteRegistro0450(r);
        WriteRegistro0460(r);
        WriteRegistro0500(r);
        WriteRegistro0600(r);
    }
    // Counts the 0001 line itself, after its children have counted theirs. The late moment is
    // harmless because the total is not written before 0990.
    ++m_0990->QTD_LIN_0;
}

void TBloco_0::WriteRegistro0002()
{
    // Three conditions must all hold: the record exists, the period starts in 2020 or later, and
    // the taxpayer's activity in 0000 is industrial. The activity is read from m_0000, so that
    // record must be filled in first.
    if (!m_0002 || sped::dataNum(DT_INI) < kDesde0002 || m_0000->IND_ATIV != atIndustrial)
        return;
    Check(!m_0002->CLAS_ESTAB_IND.isEmpty(),
          QStringLiteral("(0-0002) Contribuinte Industrial ou equiparado a industrial deve ser informada a "
                         "classificação do estabelecimento conforme tabela 4.5.5!"));
    linha<TRegistro0002>("0002", *m_0002, k0002);
}

// Writes exactly one line when the block has data, since the record is a member of 0001 and not a
// list. The postal code is checked against the state given in 0000.
void TBloco_0::WriteRegistro0005(TRegistro0001 &r)
{
    const TRegistro0005 &reg = r.Registro0005;
    Check(funChecaCEP(reg.CEP, m_0000->UF),
          QStringLiteral("(0-0005) COMPLEMENTO DA ENTIDADE \"%s\": O CEP \"%s\" digitada é inválido para a unidade de "
                         "federação \"%s\"!"),
          {reg.FANTASIA, reg.CEP, m_0000->UF});
    linha<TRegistro0005>("0005", reg, k0005);
    ++Registro0005Count;
}

void TBloco_0::WriteRegistro0015(TRegistro0001 &r)
{
    for (const TRegistro0015 &reg : r.Registro0015)
    {
        Check(funChecaUF(reg.UF_ST),
              QStringLiteral("(0-0015) CONTRIBUINTE SUBSTITUTO: A UF \"%s\" digitada é inválido!"), {reg.UF_ST});
        Check(funChecaIE(reg.IE_ST, reg.UF_ST),
              QStringLiteral("(0-0015) CONTRIBUINTE SUBSTITUTO: A Inscrição Estadual \"%s\" digitada é inválida!"),
              {reg.IE_ST});
        linha<TRegistro0015>("0015", reg, k0015);
    }
    // Adds the size of the list once after the loop, as the other list registers do. For a
    // register with a parent this sums over the parents: three items with 2, 0 and 1 conversion
    // factors leave Registro0220Count at 3.
    Registro0015Count += r.Registro0015.Count();
}

// Writes the single accountant record. No counter is kept for this register; its line shows up
// only in QTD_LIN_0.
void TBloco_0::WriteRegistro0100(TRegistro0001 &r)
{
    const TRegistro0100 &reg = r.Registro0100;
    Check(funChecaCPF(reg.CPF), QStringLiteral("(0-0100) CONTADOR: %s, o CPF \"%s\" digitado é inválido!"),
          {reg.NOME, reg.CPF});
    Check(funChecaCNPJ(reg.CNPJ), QStringLiteral("(0-0100) CONTADOR: %s, o CNPJ \"%s\" digitado é inválido!"),
          {reg.NOME, reg.CNPJ});
    Check(funChecaMUN(reg.COD_MUN),
          QStringLiteral("(0-0100) CONTADOR: %s, o código do município \"%s\" digitado é inválido!"),
          {reg.NOME, QString::number(reg.COD_MUN)});
    Check(!reg.NOME.isEmpty(), QStringLiteral("(0-0100) CONTADOR: O nome do contabilista/escritório é obrigatório!"));
    linha<TRegistro0100>("0100", reg, k0100);
}

void TBloco_0::WriteRegistro0150(TRegistro0001 &r)
{
    for (TRegistro0150 &reg : r.Registro0150)
    {
        // An empty CNPJ or CPF is not an error here, since a participant is normally a company or
        // a person and one abroad may have neither.
        if (!reg.CNPJ.isEmpty())
            Check(funChecaCNPJ(reg.CNPJ), QStringLiteral("(0-0150) %s-%s, o CNPJ \"%s\" digitado é inválido!"),
                  {reg.COD_PART, reg.NOME, reg.CNPJ});
        if (!reg.CPF.isEmpty())
            Check(funChecaCPF(reg.CPF), QStringLiteral("(0-0150) %s-%s, o CPF \"%s\" digitado é inválido!"),
                  {reg.COD_PART, reg.NOME, reg.CPF});
        // The two numbers are joined because normally just one is filled, so the message shows
        // whichever is there.
        Check(!reg.NOME.isEmpty(), QStringLiteral("(0-0150) O nome do participante com CPF/CNPJ %s é obrigatório!"),
              {reg.CNPJ + reg.CPF});
        Check(!reg.ENDERECO.isEmpty(),
              QStringLiteral("(0-150) O Endereço do participante \"%s - %s - CPF/CNPJ %s\" é obrigatório!"),
              {reg.COD_PART, reg.NOME, reg.CNPJ + reg.CPF});
        // A participant in Brazil needs a municipality of the IBGE list ("9999999" stands for abroad only).
        if (!noExterior(reg))
            Check(fiscal::municipioPorCodigo(reg.COD_MUN) != nullptr,
                  QStringLiteral("(0-0150) %s-%s, o código do município \"%s\" digitado é inválido!"),
                  {reg.COD_PART, reg.NOME, QString::number(reg.COD_MUN)});
        linha<TRegistro0150>("0150", reg, k0150);
        // The changes must follow their own participant directly. The 0175 line carries no
        // participant code, so its position is what ties it to the 0150 above it.
        WriteRegistro0175(reg);
    }
    Registro0150Count += r.Registro0150.Count();
}

void TBloco_0::WriteRegistro0175(TRegistro0150 &r)
{
    for (const TRegistro0175 &reg : r.Registro0175)
    {
        // Both ends of the period are allowed. For January, a change dated the 31st passes and one
        // dated 1 February is reported, as is an invalid date.
        Check(reg.DT_ALT.isValid() && reg.DT_ALT >= DT_INI && reg.DT_ALT <= DT_FIN,
              QStringLiteral("(0-0175) ALTERAÇÃO NO CADASTRO DE CLIENTES/FORNECEDORES: A data da alteração deve estar "
                             "no intervalo de: %s a %s!"),
              {br::formatDate(DT_INI), br::formatDate(DT_FIN)});
        linha<TRegistro0175>("0175", reg, k0175);
    }
    Registro0175Count += r.Registro0175.Count();
}

void TBloco_0::WriteRegistro0190(TRegistro0001 &r)
{
    for (const TRegistro0190 &reg : r.Registro0190)
        linha<TRegistro0190>("0190", reg, k0190);
    Registro0190Count += r.Registro0190.Count();
}

// Writes the items, each followed by its own children. The two outer hooks fire once for the whole
// list, also when it is empty, while OnWriteRegistro0200 is passed along with each line.
void TBloco_0::WriteRegistro0200(TRegistro0001 &r)
{
    hookLine(OnBeforeWriteRegistro0200);
    for (TRegistro0200 &reg : r.Registro0200)
    {
        if (!reg.COD_GEN.isEmpty())
        {
            // The two-character form is stored back into the record, so that the check, the
            // message and the field table see the same value. This is why the loop takes its items
            // by non-const reference, and the caller's record stays changed.
            reg.COD_GEN = funStrZero(reg.COD_GEN, 2);
            Check(funChecaGENERO(reg.COD_GEN),
                  QStringLiteral("(0-0200) O código do gênero \"%s\" digitado é inválido! Produto %s %s"),
                  {reg.COD_GEN, reg.COD_BARRA, reg.DESCR_ITEM});
        }
        escreveLinha<TRegistro0200>("0200", reg, k0200, contexto(), OnWriteRegistro0200);
        // The children go out before the next item, in ascending order. Their lines do not repeat
        // the code of the item they belong to, so an item's group may not be split.
        WriteRegistro0205(reg);
        WriteRegistro0206(reg);
        WriteRegistro0210(reg);
        WriteRegistro0220(reg);
        WriteRegistro0221(reg);
        ++m_0990->QTD_LIN_0;
    }
    hookLine(OnAfterWriteRegistro0200);
    Registro0200Count += r.Registro0200.Count();
}

void TBloco_0::WriteRegistro0205(TRegistro0200 &r)
{
    for (const TRegistro0205 &reg : r.Registro0205)
        linha<TRegistro0205>("0205", reg, k0205);
    Registro0205Count += r.Registro0205.Count();
}

// Runs once per item, so its before and after hooks fire for every 0200, including items that have
// no 0206 at all.
void TBloco_0::WriteRegistro0206(TRegistro0200 &r)
{
    hookLine(OnBeforeWriteRegistro0206);
    for (const TRegistro0206 &reg : r.Registro0206)
        linha<TRegistro0206>("0206", reg, k0206, OnWriteRegistro0206);
    hookLine(OnAfterWriteRegistro0206);
    Registro0206Count += r.Registro0206.Count();
}

void TBloco_0::WriteRegistro0210(TRegistro0200 &r)
{
    // Records added for a later period are passed over without a message, and Registro0210Count
    // stays as it was, so the counter agrees with the lines written.
    if (sped::dataNum(DT_INI) >= kAte0210)
        return;
    for (const TRegistro0210 &reg : r.Registro0210)
        linha<TRegistro0210>("0210", reg, k0210);
    Registro0210Count += r.Registro0210.Count();
}

void TBloco_0::WriteRegistro0220(TRegistro0200 &r)
{
    for (const TRegistro0220 &reg : r.Registro0220)
        linha<TRegistro0220>("0220", reg, k0220);
    Registro0220Count += r.Registro0220.Count();
}

void TBloco_0::WriteRegistro0221(TRegistro0200 &r)
{
    // Gated by layout version, not by date as 0210 is, so it follows the COD_VER set in register
    // 0000.
    if (m_0000->COD_VER < vlVersao116)
        return;
    for (const TRegistro0221 &reg : r.Registro0221)
        linha<TRegistro0221>("0221", reg, k0221);
    Registro0221Count += r.Registro0221.Count();
}

void TBloco_0::WriteRegistro0300(TRegistro0001 &r)
{
    // Leaving here also drops 0305, which is reached only through its 0300.
    if (sped::dataNum(DT_INI) < kDesde0300)
        return;
    for (TRegistro0300 &reg : r.Registro0300)
    {
        linha<TRegistro0300>("0300", reg, k0300);
        WriteRegistro0305(reg);
    }
    Registro0300Count += r.Registro0300.Count();
}

void TBloco_0::WriteRegistro0305(TRegistro0300 &r)
{
    const TRegistro0305 &reg = r.Registro0305;
    // Each asset owns one 0305 whether or not the caller used it. Both texts must be filled for it
    // to count as present; with only one of them the line is left out.
    if (reg.COD_CCUS.isEmpty() || reg.FUNC.isEmpty())
        return;
    linha<TRegistro0305>("0305", reg, k0305);
    ++Registro0305Count;
}

void TBloco_0::WriteRegistro0400(TRegistro0001 &r)
{
    for (const TRegistro0400 &reg : r.Registro0400)
        linha<TRegistro0400>("0400", reg, k0400);
    Registro0400Count += r.Registro0400.Count();
}

void TBloco_0::WriteRegistro0450(TRegistro0001 &r)
{
    for (const TRegistro0450 &reg : r.Registro0450)
        linha<TRegistro0450>("0450", reg, k0450);
    Registro0450Count += r.Registro0450.Count();
}

void TBloco_0::WriteRegistro0460(TRegistro0001 &r)
{
    for (const TRegistro0460 &reg : r.Registro0460)
        linha<TRegistro0460>("0460", reg, k0460);
    Registro0460Count += r.Registro0460.Count();
}

void TBloco_0::WriteRegistro0500(TRegistro0001 &r)
{
    // Shares the starting date of 0300. The return comes before the hooks, so for earlier periods
    // no 0500 handler is called, whereas an empty list still triggers the outer two.
    if (sped::dataNum(DT_INI) < kDesde0300)
        return;
    hookLine(OnBeforeWriteRegistro0500);
    for (const TRegistro0500 &reg : r.Registro0500)
    {
        Check(!reg.COD_NAT_CC.isEmpty() && QStringLiteral("01,02,03,04,05,09,10,99").contains(reg.COD_NAT_CC),
              QStringLiteral("(0-0500) O código da natureza da conta/grupo de contas \"%s\" digitado é inválido!"),
              {reg.COD_NAT_CC});
        Check(reg.IND_CTA == u"S" || reg.IND_CTA == u"A",
              QStringLiteral("(0-0500) O indicador \"%s\" do tipo de conta, deve ser informado  S ou A!"),
              {reg.IND_CTA});
        linha<TRegistro0500>("0500", reg, k0500, OnWriteRegistro0500);
    }
    hookLine(OnAfterWriteRegistro0500);
    Registro0500Count += r.Registro0500.Count();
}

void TBloco_0::WriteRegistro0600(TRegistro0001 &r)
{
    hookLine(OnBeforeWriteRegistro0600);
    for (const TRegistro0600 &reg : r.Registro0600)
        linha<TRegistro0600>("0600", reg, k0600, OnWriteRegistro0600);
    hookLine(OnAfterWriteRegistro0600);
    Registro0600Count += r.Registro0600.Count();
}

// Closes the block and must run after all its other lines. The two outer hooks fire even when the
// record has been released.
void TBloco_0::WriteRegistro0990()
{
    hookLine(OnBeforeWriteRegistro0990);
    if (m_0990)
    {
        // The closing line is part of the total, so it is counted before it is written. Starting
        // from zero, a block with only 0000 and 0001 has counted 2 and writes 3 here.
        ++m_0990->QTD_LIN_0;
        // The empty braces stand for a context without version or date, which is enough because
        // the table has no gated row.
        escreveLinha<TRegistro0990>("0990", *m_0990, k0990, {}, OnWriteRegistro0990);
    }
    hookLine(OnAfterWriteRegistro0990);
}

// The tables have internal linkage, so code outside this source file can reach them only through
// this list. A new table must be added here as well as to its writer, or the layout checks will
// not see it.
std::vector<sped::Tabela> TBloco_0::Tabelas()
{
    using sped::tabela;
    return {tabela("0000", k0000), tabela("0001", k0001), tabela("0002", k0002), tabela("0005", k0005),
            tabela("0015", k0015), tabela("0100", k0100), tabela("0150", k0150), tabela("0175", k0175),
            tabela("0190", k0190), tabela("0200", k0200), tabela("0205", k0205), tabela("0206", k0206),
            tabela("0210", k0210), tabela("0220", k0220), tabela("0221", k0221), tabela("0300", k0300),
            tabela("0305", k0305), tabela("0400", k0400), tabela("0450", k0450), tabela("0460", k0460),
            tabela("0500", k0500), tabela("0600", k0600), tabela("0990", k0990)};
}
}
