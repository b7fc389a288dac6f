/*
 * Writes block A: for each establishment the A010 line, then its A100 documents, each followed
 * directly by its own A110, A111, A120 and A170 lines. The constant tables describe the columns of
 * the registers, the write methods settle empty and zero values in the record, and linha combines
 * record and table. RegistroA010Count serves both as the number of A010 written and as the
 * position where the next pass of WriteFilhos starts. The A100 list is emptied after each pass, so
 * a later pass finds just what was added since.
 */
#include "sped/epc/DOVaEPCBloco_A_Class.h"

#include "sped/txt/DOVaTXTUtils.h"

namespace epc
{
using sped::Campo;

namespace
{
QString codigoSit(const TRegistroA100 &r)
{
    return CodSitToStr(r.COD_SIT);
}

QString indPgto(const TRegistroA100 &r)
{
    switch (r.IND_PGTO)
    {
    case tpVista:
        return QStringLiteral("0");
    case tpPrazo:
        return QStringLiteral("1");
    case tpSemPagamento:
        return QStringLiteral("9");
    // tpNenhum ends here and leaves the field empty, which WriteRegistroA100 uses for cancelled
    // documents.
    default:
        return {};
    }
}

// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig" (Guia Prático EFD-Contribuições), value, form.
using CA010 = Campo<TRegistroA010>;
const CA010 kA010[] = {
    CA010::txt("CNPJ", "N 014* - O", &TRegistroA010::CNPJ, 14),
};

using CA100 = Campo<TRegistroA100>;
// The plus before a lambda turns it into an ordinary function pointer, the same kind of argument
// as &codigoSit; this works only while the lambda captures nothing. IND_OPER and IND_EMIT are
// written as the number of the enumerator, so the order of those enums is part of the file format.
const CA100 kA100[] = {
    CA100::txt("IND_OPER", "C 001* - O", +[](const TRegistroA100 &r) { return QString::number(int(r.IND_OPER)); }),
    CA100::txt("IND_EMIT", "C 001* - O", +[](const TRegistroA100 &r) { return QString::number(int(r.IND_EMIT)); }),
    CA100::txt("COD_PART", "C 060 - OC", &TRegistroA100::COD_PART),
    CA100::txt("COD_SIT", "N 002* - O", &codigoSit),
    CA100::txt("SER", "C 020 - OC", &TRegistroA100::SER),
    CA100::txt("SUB", "N 020 - OC", &TRegistroA100::SUB),
    CA100::txt("NUM_DOC", "C 128 - O", &TRegistroA100::NUM_DOC),
    CA100::txt("CHV_NFSE", "C 255 - OC", &TRegistroA100::CHV_NFSE),
    CA100::data("DT_DOC", "N 008* - OC", &TRegistroA100::DT_DOC, true),
    CA100::data("DT_EXE_SERV", "N 008* - OC", &TRegistroA100::DT_EXE_SERV, true),
    CA100::vnum("VL_DOC", "N - 02 OC", &TRegistroA100::VL_DOC),
    CA100::txt("IND_PGTO", "C 001* - OC", &indPgto),
    CA100::vnum("VL_DESC", "N - 02 OC", &TRegistroA100::VL_DESC),
    CA100::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroA100::VL_BC_PIS),
    CA100::vnum("VL_PIS", "N - 02 OC", &TRegistroA100::VL_PIS),
    CA100::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroA100::VL_BC_COFINS),
    CA100::vnum("VL_COFINS", "N - 02 OC", &TRegistroA100::VL_COFINS),
    CA100::vnum("VL_PIS_RET", "N - 02 OC", &TRegistroA100::VL_PIS_RET),
    CA100::vnum("VL_COFINS_RET", "N - 02 OC", &TRegistroA100::VL_COFINS_RET),
    CA100::vnum("VL_ISS", "N - 02 OC", &TRegistroA100::VL_ISS),
};

using CA110 = Campo<TRegistroA110>;
const CA110 kA110[] = {
    CA110::txt("COD_INF", "C 006 - O", &TRegistroA110::COD_INF),
    CA110::txt("TXT_COMPL", "C - - OC", &TRegistroA110::TXT_COMPL),
};

using CA111 = Campo<TRegistroA111>;
const CA111 kA111[] = {
    CA111::txt("NUM_PROC", "C 020 - O", &TRegistroA111::NUM_PROC),
    CA111::txt("IND_PROC", "C 001* - O", +[](const TRegistroA111 &r) { return OrigemProcessoToStr(r.IND_PROC); }),
};

using CA120 = Campo<TRegistroA120>;
const CA120 kA120[] = {
    CA120::vnum("VL_TOT_SERV", "N - 02 O", &TRegistroA120::VL_TOT_SERV),
    CA120::vnum("VL_BC_PIS", "N - 02 O", &TRegistroA120::VL_BC_PIS),
    CA120::vnum("VL_PIS_IMP", "N - 02 OC", &TRegistroA120::VL_PIS_IMP),
    CA120::data("DT_PAG_PIS", "N 008* - OC", &TRegistroA120::DT_PAG_PIS, true),
    CA120::vnum("VL_BC_COFINS", "N - 02 O", &TRegistroA120::VL_BC_COFINS),
    CA120::vnum("VL_COFINS_IMP", "N - 02 OC", &TRegistroA120::VL_COFINS_IMP),
    CA120::data("DT_PAG_COFINS", "N 008* - OC", &TRegistroA120::DT_PAG_COFINS, true),
    CA120::txt("LOC_EXE_SERV", "C 001* - O", +[](const TRegistroA120 &r) { return QString::number(int(r.LOC_EXE_SERV)); }),
};

using CA170 = Campo<TRegistroA170>;
// The rates use vdec with four decimals while the amounts use vnum; with two decimals a rate of
// 0.6543 would shrink to 0.65.
const CA170 kA170[] = {
    CA170::inteiro("NUM_ITEM", "N 004 - O", &TRegistroA170::NUM_ITEM),
    CA170::txt("COD_ITEM", "C 060 - O", &TRegistroA170::COD_ITEM),
    CA170::txt("DESCR_COMPL", "C - - OC", &TRegistroA170::DESCR_COMPL),
    CA170::vnum("VL_ITEM", "N - 02 O", &TRegistroA170::VL_ITEM),
    CA170::vnum("VL_DESC", "N - 02 OC", &TRegistroA170::VL_DESC),
    CA170::txt("NAT_BC_CRED", "C 002* - OC", +[](const TRegistroA170 &r) { return NatBcCredToStr(r.NAT_BC_CRED); }),
    CA170::txt("IND_ORIG_CRED", "C 001* - OC", +[](const TRegistroA170 &r) { return IndOrigCredToStr(r.IND_ORIG_CRED); }),
    CA170::txt("CST_PIS", "N 002* - O", +[](const TRegistroA170 &r) { return CstPisToStr(r.CST_PIS); }),
    CA170::vnum("VL_BC_PIS", "N - 02 OC", &TRegistroA170::VL_BC_PIS),
    CA170::vdec("ALIQ_PIS", "N - 04 OC", &TRegistroA170::ALIQ_PIS, 4),
    CA170::vnum("VL_PIS", "N - 02 OC", &TRegistroA170::VL_PIS),
    CA170::txt("CST_COFINS", "N 002* - O", +[](const TRegistroA170 &r) { return CstCofinsToStr(r.CST_COFINS); }),
    CA170::vnum("VL_BC_COFINS", "N - 02 OC", &TRegistroA170::VL_BC_COFINS),
    CA170::vdec("ALIQ_COFINS", "N - 04 OC", &TRegistroA170::ALIQ_COFINS, 4),
    CA170::vnum("VL_COFINS", "N - 02 OC", &TRegistroA170::VL_COFINS),
    CA170::txt("COD_CTA", "C 255 - OC", &TRegistroA170::COD_CTA),
    CA170::txt("COD_CCUS", "C 255 - OC", &TRegistroA170::COD_CCUS),
};
// clang-format on

struct ContadorA
{
    const char *reg;
    // A pointer to member lets one constant table serve any TBloco_A object; this->* binds it at
    // the point of use.
    int TBloco_A::*contador;
};
const ContadorA kContadores[] = {
    {"A010", &TBloco_A::RegistroA010Count}, {"A100", &TBloco_A::RegistroA100Count},
    {"A110", &TBloco_A::RegistroA110Count}, {"A111", &TBloco_A::RegistroA111Count},
    {"A120", &TBloco_A::RegistroA120Count}, {"A170", &TBloco_A::RegistroA170Count},
};
}

TBloco_A::TBloco_A()
{
    // In a constructor a virtual call reaches this class's own version, so a class derived from
    // TBloco_A would not have its override run here.
    CriaRegistros();
}

TBloco_A::~TBloco_A()
{
    LiberaRegistros();
}

void TBloco_A::CriaRegistros()
{
    TBlocoEPCPadrao::CriaRegistros();
    // The counters must go back to zero with the new tree, because RegistroA010Count is also a
    // list position. Left at 2 with one new A010, WriteFilhos would ask for item 1 of a list that
    // has only item 0.
    for (const ContadorA &c : kContadores)
        this->*c.contador = 0;
}

int TBloco_A::Contador(const QString &reg) const
{
    for (const ContadorA &c : kContadores)
        if (reg == QLatin1String(c.reg))
            return this->*c.contador;
    // A name that is not in kContadores gives 0, just like a known register without lines.
    return 0;
}

std::vector<sped::Tabela> TBloco_A::Tabelas()
{
    return {sped::tabela("A010", kA010), sped::tabela("A100", kA100), sped::tabela("A110", kA110),
            sped::tabela("A111", kA111), sped::tabela("A120", kA120), sped::tabela("A170", kA170)};
}

// A010 in passes: those added since the last pass, or else what was added under the last one written.
void TBloco_A::WriteFilhos()
{
    // With three A010 in the list and RegistroA010Count at 1, items 1 and 2 are written and the
    // counter becomes 3. If the next pass finds still three, it goes to item 2 and writes only the
    // documents added there, without a second A010 line.
    const TDOVaRegistroList<TRegistroA010> &l = m_abre->RegistroA010;
    if (l.Count() > RegistroA010Count)
    {
        for (int i = RegistroA010Count; i < l.Count(); ++i)
            WriteRegistroA010(*l.Items(i));
        RegistroA010Count = l.Count();
    }
    else
        WriteRegistroA100(*l.Items(RegistroA010Count - 1));
}

void TBloco_A::WriteRegistroA010(TRegistroA010 &r)
{
    // The CNPJ is checked before the line is built, and the message shows the value as it was
    // entered.
    Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(A-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
          {r.CNPJ});
    linha<TRegistroA010>("A010", r, kA010);
    WriteRegistroA100(r);
}

void TBloco_A::WriteRegistroA100(TRegistroA010 &pai)
{
    // lista walks the documents and gets the counter of the register along with the function that
    // writes one of them. The nested calls put all details of a document before the next A100.
    lista(pai.RegistroA100, RegistroA100Count, [this](TRegistroA100 &r) {
        // Only these two situations have a code in this register: another one would write a wrong document.
        if (r.COD_SIT != sdfRegular && r.COD_SIT != sdfCancelado)
            throw EDOVaSPEDPisCofinsException(
                QStringLiteral("(A-100) Documento %1: a situação \"%2\" não é aceita no registro A100; informe 00 "
                               "(regular) ou 02 (cancelado)!")
                    .arg(r.NUM_DOC, CodSitToStr(r.COD_SIT)));
        // Collects pointers to the record's own amounts, so both branches below change the record
        // itself and not copies.
        QVariant *valores[] = {&r.VL_DOC, &r.VL_DESC, &r.VL_BC_PIS, &r.VL_PIS, &r.VL_BC_COFINS,
                               &r.VL_COFINS, &r.VL_PIS_RET, &r.VL_COFINS_RET, &r.VL_ISS};
        if (r.COD_SIT == sdfCancelado)
        {
            // A cancelled service document carries no key, dates, payment or zero amounts.
            r.CHV_NFSE.clear();
            r.DT_DOC = QDate();
            r.DT_EXE_SERV = QDate();
            // Any other value would still produce a payment code, since tpVista is the default of
            // the record.
            r.IND_PGTO = tpNenhum;
            for (QVariant *v : valores)
                vazioSeZero(*v);
        }
        else
            for (QVariant *v : valores)
                zeroSeVazio(*v);
        // Must come after the adjustments above, because the line is made from the fields as they
        // stand now.
        linha<TRegistroA100>("A100", r, kA100);
        lista(r.RegistroA110, RegistroA110Count, [this](TRegistroA110 &f) { linha<TRegistroA110>("A110", f, kA110); });
        lista(r.RegistroA111, RegistroA111Count, [this](TRegistroA111 &f) { linha<TRegistroA111>("A111", f, kA111); });
        lista(r.RegistroA120, RegistroA120Count, [this](TRegistroA120 &f) {
            // A120 and A170 get zero for their empty amounts whatever the situation of the
            // document, so details added to a cancelled one show zeros.
            for (QVariant *v : {&f.VL_TOT_SERV, &f.VL_BC_PIS, &f.VL_PIS_IMP, &f.VL_BC_COFINS, &f.VL_COFINS_IMP})
                zeroSeVazio(*v);
            linha<TRegistroA120>("A120", f, kA120);
        });
        lista(r.RegistroA170, RegistroA170Count, [this](TRegistroA170 &f) {
            for (QVariant *v : {&f.VL_ITEM, &f.VL_DESC, &f.VL_BC_PIS, &f.ALIQ_PIS, &f.VL_PIS, &f.VL_BC_COFINS,
                                &f.ALIQ_COFINS, &f.VL_COFINS})
                zeroSeVazio(*v);
            linha<TRegistroA170>("A170", f, kA170);
        });
    });
    // Without this, the next pass over the same establishment would write its documents a second
    // time.
    pai.RegistroA100.Clear();
}
}
