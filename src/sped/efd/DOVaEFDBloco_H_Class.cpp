/*
 * Writes the stock inventories of block H: each H005 inventory, its H010 items and the H011, H020
 * and H030 lines under an item. Static field tables describe the columns, and each writer passes
 * its table, its register list and a counter to lista, with a callback for the children where
 * there are any. The layout version and the dates of the period decide which form H005 takes and
 * which complements are written. A single table of counters serves both to reset them and to find
 * a count by register code.
 */
#include "sped/efd/DOVaEFDBloco_H_Class.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"

namespace efd
{
using sped::Campo;

namespace
{
// From this period the inventory carries its reason, and the items their owner and ICMS complements.
constexpr int kInventarioJulho2012 = 20120701;
// From this period start the item carries its value for income tax.
constexpr int kInventarioIR2015 = 20150101;

// The enumerator's value plus one, padded with a zero to two digits: value 0 gives "01" and value
// 4 gives "05". Renumbering the enumeration would change the codes in the file.
QString motivoInventario(const TRegistroH005 &r)
{
    return QStringLiteral("%1").arg(int(r.MOT_INV) + 1, 2, 10, QChar(u'0'));
}

// Layouts before "005" know the reason only for profile D, and only as "determined by the tax authority".
QString motivoInventarioFisco(const TRegistroH005 &)
{
    return QStringLiteral("05");
}

// clang-format off
using H005 = Campo<TRegistroH005>;
// The two other forms of H005 are built on the first two entries, so a column put in before
// MOT_INV changes them as well.
const H005 kH005[] = {
    H005::data("DT_INV", "N 008* - O", &TRegistroH005::DT_INV, true),
    H005::num("VL_INV", "N - 02 O", &TRegistroH005::VL_INV),
    H005::txt("MOT_INV", "C 002* - O", motivoInventario),
};
const H005 kH005Fisco[] = {
    kH005[0],
    kH005[1],
    H005::txt("MOT_INV", "C 002* - O", motivoInventarioFisco),
};
// Without the reason: the line ends after VL_INV.
const sped::Campos<TRegistroH005> kH005SemMotivo(kH005, 2);

using H010 = Campo<TRegistroH010>;
// IND_PROP is written as the number behind its enumerator; the unary plus turns the lambda into a
// plain function pointer. VL_ITEM_IR depends on the period, and as the last column it shifts no
// other when it does not apply.
const H010 kH010[] = {
    H010::txt("COD_ITEM", "C 060 - O", &TRegistroH010::COD_ITEM),
    H010::txt("UNID", "C 006 - O", &TRegistroH010::UNID),
    H010::dec("QTD", "N - 03 O", &TRegistroH010::QTD, 3),
    H010::dec("VL_UNIT", "N - 06 O", &TRegistroH010::VL_UNIT, 6),
    H010::num("VL_ITEM", "N - 02 O", &TRegistroH010::VL_ITEM),
    H010::inteiro("IND_PROP", "C 001* - O", +[](const TRegistroH010 &r) { return qint64(r.IND_PROP); }),
    H010::txt("COD_PART", "C 060 - OC", &TRegistroH010::COD_PART),
    H010::txt("TXT_COMPL", "C - - OC", &TRegistroH010::TXT_COMPL),
    H010::txt("COD_CTA", "C - - OC", &TRegistroH010::COD_CTA),
    H010::num("VL_ITEM_IR", "N - 02 OC", &TRegistroH010::VL_ITEM_IR).desdeData(kInventarioIR2015),
};

using H011 = Campo<TRegistroH011>;
const H011 kH011[] = {
    H011::txt("CNPJ", "N 014* - O", &TRegistroH011::CNPJ),
};

using H020 = Campo<TRegistroH020>;
const H020 kH020[] = {
    H020::txt("CST_ICMS", "N 003* - O", &TRegistroH020::CST_ICMS),
    H020::num("BC_ICMS", "N - 02 O", &TRegistroH020::BC_ICMS),
    H020::num("VL_ICMS", "N - 02 O", &TRegistroH020::VL_ICMS),
};

using H030 = Campo<TRegistroH030>;
const H030 kH030[] = {
    H030::dec("VL_ICMS_OP", "N - 06 O", &TRegistroH030::VL_ICMS_OP, 6),
    H030::dec("VL_BC_ICMS_ST", "N - 06 O", &TRegistroH030::VL_BC_ICMS_ST, 6),
    H030::dec("VL_ICMS_ST", "N - 06 O", &TRegistroH030::VL_ICMS_ST, 6),
    H030::dec("VL_FCP", "N - 06 O", &TRegistroH030::VL_FCP, 6),
};
// clang-format on

using ContadoresBlocoH = std::pair<const char *, int TBloco_H::*>;
// A register needs its entry here both to be reset and to be found by its code.
const ContadoresBlocoH kContadoresBlocoH[] = {
    {"H005", &TBloco_H::RegistroH005Count}, {"H010", &TBloco_H::RegistroH010Count},
    {"H020", &TBloco_H::RegistroH020Count}, {"H011", &TBloco_H::RegistroH011Count},
    {"H030", &TBloco_H::RegistroH030Count},
};
}

TBloco_H::TBloco_H()
{
    // Inside the constructor this call resolves to this class's own override, so the counters are
    // reset too.
    CriaRegistros();
}

TBloco_H::~TBloco_H()
{
    LiberaRegistros();
}

void TBloco_H::CriaRegistros()
{
    TBlocoEFDPadrao::CriaRegistros();
    zeraContadores(*this, kContadoresBlocoH);
}

int TBloco_H::Contador(const QString &reg) const
{
    return contadorPorCodigo(*this, kContadoresBlocoH, reg);
}

// Both conditions must hold: a July 2012 period under an older layout gets neither H020 nor H030,
// and nor does a June 2012 period under layout "005".
bool TBloco_H::complementosIcms() const
{
    return contexto().versao >= vlVersao104 && sped::dataNum(DT_INI) >= kInventarioJulho2012;
}

void TBloco_H::WriteFilhos()
{
    WriteRegistroH005(*m_abre);
}

void TBloco_H::WriteRegistroH005(TRegistroH001 &r)
{
    sped::Campos<TRegistroH005> forma = kH005SemMotivo;
    // Without a block 0 the profile cannot be D, so an older layout falls back to H005 without the
    // reason.
    const TRegistro0000 *r0000 = Bloco_0 ? Bloco_0->Registro0000() : nullptr;
    // From layout "005" the date alone decides and the profile is not looked at: a DT_FIN of
    // 20120731 gives the coded reason, 20120630 a line that ends after VL_INV.
    if (contexto().versao >= vlVersao104)
    {
        if (sped::dataNum(DT_FIN) >= kInventarioJulho2012)
            forma = kH005;
    }
    else if (r0000 && r0000->IND_PERFIL == pfPerfilD)
    {
        forma = kH005Fisco;
    }
    lista<TRegistroH005>("H005", r.RegistroH005, forma, RegistroH005Count, [this](TRegistroH005 &x) {
        WriteRegistroH010(x);
    });
}

void TBloco_H::WriteRegistroH010(TRegistroH005 &r)
{
    // The order of these calls is the order of the lines under an item. It differs from the
    // counter table, where H020 comes before H011.
    lista<TRegistroH010>("H010", r.RegistroH010, kH010, RegistroH010Count, [this](TRegistroH010 &x) {
        WriteRegistroH011(x);
        WriteRegistroH020(x);
        WriteRegistroH030(x);
    });
}

void TBloco_H::WriteRegistroH011(TRegistroH010 &r)
{
    // H011 depends on the period only, not on the layout as H020 and H030 do. The start of the
    // period counts here, while the reason in H005 goes by its end.
    if (sped::dataNum(DT_INI) >= kInventarioJulho2012)
        lista<TRegistroH011>("H011", r.RegistroH011, kH011, RegistroH011Count);
}

void TBloco_H::WriteRegistroH020(TRegistroH010 &r)
{
    if (complementosIcms())
        lista<TRegistroH020>("H020", r.RegistroH020, kH020, RegistroH020Count);
}

void TBloco_H::WriteRegistroH030(TRegistroH010 &r)
{
    if (complementosIcms())
        lista<TRegistroH030>("H030", r.RegistroH030, kH030, RegistroH030Count);
}

std::vector<sped::Tabela> TBloco_H::Tabelas()
{
    using sped::tabela;
    return {tabela("H005", kH005), tabela("H010", kH010), tabela("H011", kH011), tabela("H020", kH020),
            tabela("H030", kH030)};
}
}
