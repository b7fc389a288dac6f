#include "sped/epc/DOVaEPCBloco_I_Class.h"

#include "sped/txt/DOVaTXTUtils.h"

namespace epc
{
using sped::Campo;

namespace
{
// clang-format off
// Each row: layout name, official layout "Tipo Tam Dec Obrig", value, form.
using CI010 = Campo<TRegistroI010>;
const CI010 kI010[] = {
    CI010::txt("CNPJ", "N 014* - O", &TRegistroI010::CNPJ, 14),
    CI010::inteiro("IND_ATIV", "N 002* - O", &TRegistroI010::IND_ATIV, 2),
    CI010::txt("INFO_COMPL", "C - - OC", &TRegistroI010::INFO_COMPL),
};

// The rates keep the layout's four decimals (the money mask would cut them to two).
using CI100 = Campo<TRegistroI100>;
const CI100 kI100[] = {
    CI100::num("VL_REC", "N - 02 O", &TRegistroI100::VL_REC),
    CI100::txt("CST_PIS_COFINS", "N 002* - O",
               +[](const TRegistroI100 &r) { return CstPisCofinsToStr(r.CST_PIS_COFINS); }),
    CI100::num("VL_TOT_DED_GER", "N - 02 O", &TRegistroI100::VL_TOT_DED_GER),
    CI100::num("VL_TOT_DED_ESP", "N - 02 O", &TRegistroI100::VL_TOT_DED_ESP),
    CI100::num("VL_BC_PIS", "N - 02 O", &TRegistroI100::VL_BC_PIS),
    CI100::dec("ALIQ_PIS", "N 008 04 O", &TRegistroI100::ALIQ_PIS, 4),
    CI100::num("VL_PIS", "N - 02 O", &TRegistroI100::VL_PIS),
    CI100::num("VL_BC_COFINS", "N - 02 O", &TRegistroI100::VL_BC_COFINS),
    CI100::dec("ALIQ_COFINS", "N 008 04 O", &TRegistroI100::ALIQ_COFINS, 4),
    CI100::num("VL_COFINS", "N - 02 O", &TRegistroI100::VL_COFINS),
    CI100::txt("INFO_COMPL", "C - - OC", &TRegistroI100::INFO_COMPL),
};

using CI200 = Campo<TRegistroI200>;
// The last argument is the size to fill with zeros on the left: NUM_CAMPO "4" goes out as "04" and
// COD_DET "12" as "00012". COD_CTA has only a maximum length, so no size is passed for it.
const CI200 kI200[] = {
    CI200::txt("NUM_CAMPO", "C 002* - O", &TRegistroI200::NUM_CAMPO, 2),
    CI200::txt("COD_DET", "C 005* - O", &TRegistroI200::COD_DET, 5),
    CI200::num("DET_VALOR", "N - 02 O", &TRegistroI200::DET_VALOR),
    CI200::txt("COD_CTA", "C 255 - OC", &TRegistroI200::COD_CTA),
    CI200::txt("INFO_COMPL", "C - - OC", &TRegistroI200::INFO_COMPL),
};

using CI300 = Campo<TRegistroI300>;
const CI300 kI300[] = {
    CI300::txt("COD_COMP", "C 060 - O", &TRegistroI300::COD_COMP),
    CI300::num("DET_VALOR", "N - 02 O", &TRegistroI300::DET_VALOR),
    CI300::txt("COD_CTA", "C 255 - OC", &TRegistroI300::COD_CTA),
    CI300::txt("INFO_COMPL", "C - - OC", &TRegistroI300::INFO_COMPL),
};
// clang-format on

struct ContadorI
{
    const char *reg;
    int TBloco_I::*contador;
};
// A new register needs its row here: without it CriaRegistros would not reset the counter and
// Contador would answer 0 for the code.
const ContadorI kContadores[] = {
    {"I010", &TBloco_I::RegistroI010Count}, {"I100", &TBloco_I::RegistroI100Count},
    {"I199", &TBloco_I::RegistroI199Count}, {"I200", &TBloco_I::RegistroI200Count},
    {"I299", &TBloco_I::RegistroI299Count}, {"I300", &TBloco_I::RegistroI300Count},
    {"I399", &TBloco_I::RegistroI399Count},
};
}

TBloco_I::TBloco_I()
{
    // Inside a constructor the virtual call runs this class's version, so the counters are reset
    // together with the tree.
    CriaRegistros();
}

TBloco_I::~TBloco_I()
{
    LiberaRegistros();
}

void TBloco_I::CriaRegistros()
{
    TBlocoEPCPadrao::CriaRegistros();
    for (const ContadorI &c : kContadores)
        this->*c.contador = 0;
}

int TBloco_I::Contador(const QString &reg) const
{
    for (const ContadorI &c : kContadores)
        if (reg == QLatin1String(c.reg))
            return this->*c.contador;
    // Codes without a row, I001 and I990 among them, count as 0.
    return 0;
}

std::vector<sped::Tabela> TBloco_I::Tabelas()
{
    return {sped::tabela("I010", kI010), sped::tabela("I100", kI100), sped::tabela("I199", kCamposProcesso),
            sped::tabela("I200", kI200), sped::tabela("I299", kCamposProcesso), sped::tabela("I300", kI300),
            sped::tabela("I399", kCamposProcesso)};
}

// I010 in passes: those added since the last pass, or else what was added under the last one written.
void TBloco_I::WriteFilhos()
{
    const TDOVaRegistroList<TRegistroI010> &l = m_abre->RegistroI010;
    if (l.Count() > RegistroI010Count)
    {
        // With 1 counted and 3 in the list, items 1 and 2 are written and the count becomes 3.
        for (int i = RegistroI010Count; i < l.Count(); ++i)
        {
            TRegistroI010 &r = *l.Items(i);
            Check(funChecaCNPJ(r.CNPJ), QStringLiteral("(I-010) ESTABELECIMENTO: O CNPJ \"%s\" digitado é inválido!"),
                  {r.CNPJ});
            linha<TRegistroI010>("I010", r, kI010);
            WriteRegistroI100(r);
        }
        RegistroI010Count = l.Count();
    }
    else if (RegistroI010Count > 0)
        WriteRegistroI100(*l.Items(RegistroI010Count - 1));
}

// Written registers are dropped, so a later pass writes only what is new.
void TBloco_I::WriteRegistroI100(TRegistroI010 &pai)
{
    // The generic list parameter takes I199, I299 and I399 alike, as all three derive from
    // TRegistroProcesso.
    const auto processos = [this](const char *reg, const auto &l, int &contador) {
        lista(l, contador, [this, reg](TRegistroProcesso &p) { linha<TRegistroProcesso>(reg, p, kCamposProcesso); });
    };
    // Children follow their parent at once: an I100 with one I199 and two I200, the first holding
    // an I300, gives I100, I199, I200, I300, I200.
    lista(pai.RegistroI100, RegistroI100Count, [&](TRegistroI100 &r) {
        linha<TRegistroI100>("I100", r, kI100);
        processos("I199", r.RegistroI199, RegistroI199Count);
        lista(r.RegistroI200, RegistroI200Count, [&](TRegistroI200 &d) {
            linha<TRegistroI200>("I200", d, kI200);
            processos("I299", d.RegistroI299, RegistroI299Count);
            lista(d.RegistroI300, RegistroI300Count, [&](TRegistroI300 &c) {
                linha<TRegistroI300>("I300", c, kI300);
                processos("I399", c.RegistroI399, RegistroI399Count);
            });
        });
    });
    // The I010 itself stays, since later I100 may still be added to it.
    pai.RegistroI100.Clear();
}
}
