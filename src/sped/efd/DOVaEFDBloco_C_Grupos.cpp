// Block C after the C100 group: consumer sales on paper (C300, C350), fiscal printers (C400, C495), utility bills
// (C500, C600, C700) and electronic coupons (C800, C860).
#include "sped/efd/DOVaEFDBloco_C_Class.h"

#include "sped/efd/DOVaEFDBloco_0_Class.h"
#include "sped/txt/DOVaTXTUtils.h"

namespace efd
{
using sped::Campo;

namespace
{
// From this period start the coupon numbers of fiscal printers have nine digits (six before).
constexpr int kCoo2013 = 20131001;
// From this period start Bahia asks for C425 instead of C495.
const QDate kBahia2014(2014, 1, 1);

bool cancelado(TDOVaCodSit s)
{
    return s == sdCancelado || s == sdCanceladoExtemp || s == sdDoctoDenegado || s == sdDoctoNumInutilizada;
}

template <class R>
QString codSit(const R &r)
{
    return CodSitToStr(r.COD_SIT);
}

// The restitution or complement of tax-substitution ICMS of an item (C330, C380, C430, C480), with CST_ICMS and
// CFOP where the register has them. Quantity and unit values carry the layout's six decimals.
template <class R>
std::vector<Campo<R>> tabelaRestituicao()
{
    using C = Campo<R>;
    std::vector<C> t = {
        C::txt("COD_MOT_REST_COMPL", "C 005* - O", &R::COD_MOT_REST_COMPL),
        C::dec("QUANT_CONV", "N - 06 O", &R::QUANT_CONV, 6),
        C::txt("UNID", "C 006 - O", &R::UNID),
        C::dec("VL_UNIT_CONV", "N - 06 O", &R::VL_UNIT_CONV, 6),
        C::dec("VL_UNIT_ICMS_NA_OPERACAO_CONV", "N - 06 OC", &R::VL_UNIT_ICMS_NA_OPERACAO_CONV, 6),
        C::dec("VL_UNIT_ICMS_OP_CONV", "N - 06 OC", &R::VL_UNIT_ICMS_OP_CONV, 6),
        C::dec("VL_UNIT_ICMS_OP_ESTOQUE_CONV", "N - 06 OC", &R::VL_UNIT_ICMS_OP_ESTOQUE_CONV, 6),
        C::dec("VL_UNIT_ICMS_ST_ESTOQUE_CONV", "N - 06 OC", &R::VL_UNIT_ICMS_ST_ESTOQUE_CONV, 6),
        C::dec("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", "N - 06 OC", &R::VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, 6),
        C::vdec("VL_UNIT_ICMS_ST_CONV_REST", "N - 06 OC", &R::VL_UNIT_ICMS_ST_CONV_REST, 6),
        C::vdec("VL_UNIT_FCP_ST_CONV_REST", "N - 06 OC", &R::VL_UNIT_FCP_ST_CONV_REST, 6),
        C::vdec("VL_UNIT_ICMS_ST_CONV_COMPL", "N - 06 OC", &R::VL_UNIT_ICMS_ST_CONV_COMPL, 6),
        C::vdec("VL_UNIT_FCP_ST_CONV_COMPL", "N - 06 OC", &R::VL_UNIT_FCP_ST_CONV_COMPL, 6),
    };
    if constexpr (requires { &R::CST_ICMS; })
    {
        t.push_back(C::txt("CST_ICMS", "N 003* - O", &R::CST_ICMS));
        t.push_back(C::txt("CFOP", "N 004* - O", &R::CFOP));
    }
    return t;
}

const std::vector<Campo<TRegistroC330>> k330 = tabelaRestituicao<TRegistroC330>();
const std::vector<Campo<TRegistroC380>> k380 = tabelaRestituicao<TRegistroC380>();
const std::vector<Campo<TRegistroC430>> k430 = tabelaRestituicao<TRegistroC430>();
const std::vector<Campo<TRegistroC480>> k480 = tabelaRestituicao<TRegistroC480>();

// The same for electronic coupons (C815, C880): the unit values of C880 carry the three decimals of its layout.
template <class R>
std::vector<Campo<R>> tabelaRestituicaoCFe(const char *leiauteUnit, int decUnit)
{
    using C = Campo<R>;
    return {
        C::txt("COD_MOT_REST_COMPL", "C 005* - O", &R::COD_MOT_REST_COMPL),
        C::dec("QUANT_CONV", "N - 06 O", &R::QUANT_CONV, 6),
        C::txt("UNID", "C 006 - O", &R::UNID),
        decUnit == 6 ? C::dec("VL_UNIT_CONV", "N - 06 O", &R::VL_UNIT_CONV, 6)
                     : C::dec("VL_UNIT_CONV", "N - 03 O", &R::VL_UNIT_CONV, 3),
        C::vdec("VL_UNIT_ICMS_NA_OPERACAO_CONV", leiauteUnit, &R::VL_UNIT_ICMS_NA_OPERACAO_CONV, decUnit),
        C::vdec("VL_UNIT_ICMS_OP_CONV", leiauteUnit, &R::VL_UNIT_ICMS_OP_CONV, decUnit),
        C::vdec("VL_UNIT_ICMS_OP_ESTOQUE_CONV", leiauteUnit, &R::VL_UNIT_ICMS_OP_ESTOQUE_CONV, decUnit),
        C::vdec("VL_UNIT_ICMS_ST_ESTOQUE_CONV", leiauteUnit, &R::VL_UNIT_ICMS_ST_ESTOQUE_CONV, decUnit),
        C::vdec("VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV", leiauteUnit, &R::VL_UNIT_FCP_ICMS_ST_ESTOQUE_CONV, decUnit),
        C::vdec("VL_UNIT_ICMS_ST_CONV_REST", leiauteUnit, &R::VL_UNIT_ICMS_ST_CONV_REST, decUnit),
        C::vdec("VL_UNIT_FCP_ST_CONV_REST", leiauteUnit, &R::VL_UNIT_FCP_ST_CONV_REST, decUnit),
        C::vdec("VL_UNIT_ICMS_ST_CONV_COMPL", leiauteUnit, &R::VL_UNIT_ICMS_ST_CONV_COMPL, decUnit),
        C::vdec("VL_UNIT_FCP_ST_CONV_COMPL", leiauteUnit, &R::VL_UNIT_FCP_ST_CONV_COMPL, decUnit),
    };
}

const std::vector<Campo<TRegistroC815>> k815 = tabelaRestituicaoCFe<TRegistroC815>("N - 06 OC", 6);
const std::vector<Campo<TRegistroC880>> k880 = tabelaRestituicaoCFe<TRegistroC880>("N - 03 OC", 3);

// clang-format off
using C300 = Campo<TRegistroC300>;
const C300 k300[] = {
    C300::txt("COD_MOD", "C 002* - O", &TRegistroC300::COD_MOD, 2),
    C300::txt("SER", "C 004 - O", &TRegistroC300::SER),
    C300::txt("SUB", "C 003 - OC", &TRegistroC300::SUB),
    C300::txt("NUM_DOC_INI", "N 006 - O", &TRegistroC300::NUM_DOC_INI),
    C300::txt("NUM_DOC_FIN", "N 006 - O", &TRegistroC300::NUM_DOC_FIN),
    C300::data("DT_DOC", "N 008* - O", &TRegistroC300::DT_DOC, true),
    C300::num("VL_DOC", "N - 02 O", &TRegistroC300::VL_DOC),
    C300::num("VL_PIS", "N - 02 OC", &TRegistroC300::VL_PIS),
    C300::num("VL_COFINS", "N - 02 OC", &TRegistroC300::VL_COFINS),
    C300::txt("COD_CTA", "C - - OC", &TRegistroC300::COD_CTA),
};

using C310 = Campo<TRegistroC310>;
const C310 k310[] = {
    C310::txt("NUM_DOC_CANC", "N - - O", &TRegistroC310::NUM_DOC_CANC),
};

using C320 = Campo<TRegistroC320>;
const C320 k320[] = {
    C320::txt("CST_ICMS", "N 003* - O", &TRegistroC320::CST_ICMS, 3),
    C320::txt("CFOP", "N 004* - O", &TRegistroC320::CFOP, 4),
    C320::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC320::ALIQ_ICMS),
    C320::num("VL_OPR", "N - 02 O", &TRegistroC320::VL_OPR),
    C320::num("VL_BC_ICMS", "N - 02 O", &TRegistroC320::VL_BC_ICMS),
    C320::num("VL_ICMS", "N - 02 O", &TRegistroC320::VL_ICMS),
    C320::num("VL_RED_BC", "N - 02 O", &TRegistroC320::VL_RED_BC),
    C320::txt("COD_OBS", "C 006 - OC", &TRegistroC320::COD_OBS),
};

using C321 = Campo<TRegistroC321>;
const C321 k321[] = {
    C321::txt("COD_ITEM", "C 060 - O", &TRegistroC321::COD_ITEM),
    C321::dec("QTD", "N - 03 O", &TRegistroC321::QTD, 3),
    C321::txt("UNID", "C 006 - O", &TRegistroC321::UNID),
    C321::num("VL_ITEM", "N - 02 O", &TRegistroC321::VL_ITEM),
    C321::num("VL_DESC", "N - 02 OC", &TRegistroC321::VL_DESC),
    C321::num("VL_BC_ICMS", "N - 02 OC", &TRegistroC321::VL_BC_ICMS),
    C321::num("VL_ICMS", "N - 02 OC", &TRegistroC321::VL_ICMS),
    C321::num("VL_PIS", "N - 02 OC", &TRegistroC321::VL_PIS),
    C321::num("VL_COFINS", "N - 02 OC", &TRegistroC321::VL_COFINS),
};

using C350 = Campo<TRegistroC350>;
const C350 k350[] = {
    C350::txt("SER", "C 003 - OC", &TRegistroC350::SER),
    C350::txt("SUB_SER", "C 003 - OC", &TRegistroC350::SUB_SER),
    C350::txt("NUM_DOC", "N 006 - O", &TRegistroC350::NUM_DOC),
    C350::data("DT_DOC", "N 008* - O", &TRegistroC350::DT_DOC, true),
    C350::txt("CNPJ_CPF", "N 014 - OC", &TRegistroC350::CNPJ_CPF),
    C350::num("VL_MERC", "N - 02 O", &TRegistroC350::VL_MERC),
    C350::num("VL_DOC", "N - 02 O", &TRegistroC350::VL_DOC),
    C350::num("VL_DESC", "N - 02 OC", &TRegistroC350::VL_DESC),
    C350::num("VL_PIS", "N - 02 OC", &TRegistroC350::VL_PIS),
    C350::num("VL_COFINS", "N - 02 OC", &TRegistroC350::VL_COFINS),
    C350::txt("COD_CTA", "C - - OC", &TRegistroC350::COD_CTA),
};

using C370 = Campo<TRegistroC370>;
const C370 k370[] = {
    C370::txt("NUM_ITEM", "N 003 - O", &TRegistroC370::NUM_ITEM, 3),
    C370::txt("COD_ITEM", "C 060 - O", &TRegistroC370::COD_ITEM),
    C370::dec("QTD", "N - 03 O", &TRegistroC370::QTD, 3),
    C370::txt("UNID", "C 006 - O", &TRegistroC370::UNID),
    C370::num("VL_ITEM", "N - 02 O", &TRegistroC370::VL_ITEM),
    C370::num("VL_DESC", "N - 02 OC", &TRegistroC370::VL_DESC),
};

using C390 = Campo<TRegistroC390>;
const C390 k390[] = {
    C390::txt("CST_ICMS", "N 003* - O", &TRegistroC390::CST_ICMS, 3),
    C390::txt("CFOP", "N 004* - O", &TRegistroC390::CFOP, 4),
    C390::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC390::ALIQ_ICMS),
    C390::num("VL_OPR", "N - 02 O", &TRegistroC390::VL_OPR),
    C390::num("VL_BC_ICMS", "N - 02 OC", &TRegistroC390::VL_BC_ICMS),
    C390::num("VL_ICMS", "N - 02 OC", &TRegistroC390::VL_ICMS),
    C390::num("VL_RED_BC", "N - 02 OC", &TRegistroC390::VL_RED_BC),
    C390::txt("COD_OBS", "C 006 - OC", &TRegistroC390::COD_OBS),
};

using C400 = Campo<TRegistroC400>;
const C400 k400[] = {
    C400::txt("COD_MOD", "C 002* - O", &TRegistroC400::COD_MOD),
    C400::txt("ECF_MOD", "C 020 - O", &TRegistroC400::ECF_MOD),
    C400::txt("ECF_FAB", "C 021 - O", &TRegistroC400::ECF_FAB),
    C400::txt("ECF_CX", "N 003 - O", &TRegistroC400::ECF_CX),
};

using C405 = Campo<TRegistroC405>;
const C405 k405[] = {
    C405::data("DT_DOC", "N 008* - O", &TRegistroC405::DT_DOC, true),
    C405::inteiro("CRO", "N 003 - O", &TRegistroC405::CRO, 3),
    C405::inteiro("CRZ", "N 006 - O", &TRegistroC405::CRZ, 6),
    C405::inteiro("NUM_COO_FIN", "N 006 - O", &TRegistroC405::NUM_COO_FIN, 6).ateData(kCoo2013),
    C405::inteiro("NUM_COO_FIN", "N 009 - O", &TRegistroC405::NUM_COO_FIN, 9).desdeData(kCoo2013),
    C405::num("GT_FIN", "N - 02 O", &TRegistroC405::GT_FIN),
    C405::num("VL_BRT", "N - 02 O", &TRegistroC405::VL_BRT),
};

using C410 = Campo<TRegistroC410>;
const C410 k410[] = {
    C410::num("VL_PIS", "N - 02 OC", &TRegistroC410::VL_PIS),
    C410::num("VL_COFINS", "N - 02 OC", &TRegistroC410::VL_COFINS),
};

using C420 = Campo<TRegistroC420>;
const C420 k420[] = {
    C420::txt("COD_TOT_PAR", "C 007 - O", &TRegistroC420::COD_TOT_PAR),
    C420::num("VLR_ACUM_TOT", "N - 02 O", &TRegistroC420::VLR_ACUM_TOT),
    C420::inteiro("NR_TOT", "N 002 - OC", &TRegistroC420::NR_TOT, 2, true),
    C420::txt("DESCR_NR_TOT", "C - - OC", &TRegistroC420::DESCR_NR_TOT),
};

using C425 = Campo<TRegistroC425>;
const C425 k425[] = {
    C425::txt("COD_ITEM", "C 060 - O", &TRegistroC425::COD_ITEM),
    C425::dec("QTD", "N - 03 O", &TRegistroC425::QTD, 3),
    C425::txt("UNID", "C 006 - O", &TRegistroC425::UNID),
    C425::num("VL_ITEM", "N - 02 O", &TRegistroC425::VL_ITEM),
    C425::num("VL_PIS", "N - 02 OC", &TRegistroC425::VL_PIS),
    C425::num("VL_COFINS", "N - 02 OC", &TRegistroC425::VL_COFINS),
};

// A cancelled coupon carries only its model, situation and number: its date and value may be empty.
using C460 = Campo<TRegistroC460>;
const C460 k460[] = {
    C460::txt("COD_MOD", "C 002* - O", &TRegistroC460::COD_MOD),
    C460::txt("COD_SIT", "N 002* - O", codSit<TRegistroC460>),
    C460::txt("NUM_DOC", "N 006 - O", &TRegistroC460::NUM_DOC, 6).ateData(kCoo2013),
    C460::txt("NUM_DOC", "N 009 - O", &TRegistroC460::NUM_DOC, 9).desdeData(kCoo2013),
    C460::data("DT_DOC", "N 008* - O", &TRegistroC460::DT_DOC, true).checadoNoRegistro(),
    C460::num("VL_DOC", "N - 02 O", &TRegistroC460::VL_DOC, true).checadoNoRegistro(),
    C460::num("VL_PIS", "N - 02 OC", &TRegistroC460::VL_PIS, true),
    C460::num("VL_COFINS", "N - 02 OC", &TRegistroC460::VL_COFINS, true),
    C460::txt("CPF_CNPJ", "N 014 - OC", &TRegistroC460::CPF_CNPJ),
    C460::txt("NOM_ADQ", "C 060 - OC", &TRegistroC460::NOM_ADQ),
};

using C465 = Campo<TRegistroC465>;
const C465 k465[] = {
    C465::txt("CHV_CFE", "N 044 - O", &TRegistroC465::CHV_CFE),
    C465::txt("NUM_CCF", "N 009 - O", &TRegistroC465::NUM_CCF),
};

using C470 = Campo<TRegistroC470>;
const C470 k470[] = {
    C470::txt("COD_ITEM", "C 060 - O", &TRegistroC470::COD_ITEM),
    C470::dec("QTD", "N - 03 O", &TRegistroC470::QTD, 3),
    C470::dec("QTD_CANC", "N - 03 OC", &TRegistroC470::QTD_CANC, 3),
    C470::txt("UNID", "C 006 - O", &TRegistroC470::UNID),
    C470::num("VL_ITEM", "N - 02 O", &TRegistroC470::VL_ITEM),
    C470::txt("CST_ICMS", "N 003* - O", &TRegistroC470::CST_ICMS, 3),
    C470::txt("CFOP", "N 004* - O", &TRegistroC470::CFOP, 4),
    C470::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC470::ALIQ_ICMS),
    C470::num("VL_PIS", "N - 02 OC", &TRegistroC470::VL_PIS),
    C470::num("VL_COFINS", "N - 02 OC", &TRegistroC470::VL_COFINS),
};

using C490 = Campo<TRegistroC490>;
const C490 k490[] = {
    C490::txt("CST_ICMS", "N 003* - O", &TRegistroC490::CST_ICMS, 3),
    C490::txt("CFOP", "N 004* - O", &TRegistroC490::CFOP, 4),
    C490::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC490::ALIQ_ICMS),
    C490::num("VL_OPR", "N - 02 O", &TRegistroC490::VL_OPR),
    C490::num("VL_BC_ICMS", "N - 02 O", &TRegistroC490::VL_BC_ICMS),
    C490::num("VL_ICMS", "N - 02 O", &TRegistroC490::VL_ICMS),
    C490::txt("COD_OBS", "C 006 - OC", &TRegistroC490::COD_OBS),
};

using C495 = Campo<TRegistroC495>;
const C495 k495[] = {
    C495::num("ALIQ_ICMS", "N 006 02 OC", &TRegistroC495::ALIQ_ICMS),
    C495::txt("COD_ITEM", "C 060 - O", &TRegistroC495::COD_ITEM),
    C495::dec("QTD", "N - 03 O", &TRegistroC495::QTD, 3),
    C495::dec("QTD_CANC", "N - 03 OC", &TRegistroC495::QTD_CANC, 3),
    C495::txt("UNID", "C 006 - O", &TRegistroC495::UNID),
    C495::num("VL_ITEM", "N - 02 O", &TRegistroC495::VL_ITEM),
    C495::num("VL_DESC", "N - 02 OC", &TRegistroC495::VL_DESC),
    C495::num("VL_CANC", "N - 02 OC", &TRegistroC495::VL_CANC),
    C495::num("VL_ACMO", "N - 02 OC", &TRegistroC495::VL_ACMO),
    C495::num("VL_BC_ICMS", "N - 02 OC", &TRegistroC495::VL_BC_ICMS),
    C495::num("VL_ICMS", "N - 02 OC", &TRegistroC495::VL_ICMS),
    C495::num("VL_ISEN", "N - 02 OC", &TRegistroC495::VL_ISEN),
    C495::num("VL_NT", "N - 02 OC", &TRegistroC495::VL_NT),
    C495::num("VL_ICMS_ST", "N - 02 OC", &TRegistroC495::VL_ICMS_ST),
};
// clang-format on
}

TRegistroC310 *TBloco_C::RegistroC310New()
{
    if (m_abre->RegistroC300.Count() == 0)
        throw EDOVaException(
            QStringLiteral("O registro C310 deve ser filho do registro C300, e não existe nenhum C300 pai!"));
    return m_abre->RegistroC300.Last()->RegistroC310.New();
}

TRegistroC320 *TBloco_C::RegistroC320New()
{
    if (m_abre->RegistroC300.Count() == 0)
        throw EDOVaException(
            QStringLiteral("O registro C320 deve ser filho do registro C300, e não existe nenhum C300 pai!"));
    return m_abre->RegistroC300.Last()->RegistroC320.New();
}

TRegistroC321 *TBloco_C::RegistroC321New()
{
    if (m_abre->RegistroC300.Count() == 0)
        throw EDOVaException(QStringLiteral("O registro C321 deve ser filho de um registro C320 filho de um registro "
                                            "C300, e não existe nenhum C300 pai!"));
    TRegistroC300 *c300 = m_abre->RegistroC300.Last();
    if (c300->RegistroC320.Count() == 0)
        throw EDOVaException(
            QStringLiteral("O registro C321 deve ser filho do registro C320, e não existe nenhum C320 pai!"));
    return c300->RegistroC320.Last()->RegistroC321.New();
}

TRegistroC330 *TBloco_C::RegistroC330New()
{
    if (m_abre->RegistroC300.Count() == 0)
        throw EDOVaException(QStringLiteral("O registro C330 deve ser filho de um registro C321 filho de um registro "
                                            "C320 filho de um registro C300, e não existe nenhum C300 pai!"));
    TRegistroC300 *c300 = m_abre->RegistroC300.Last();
    if (c300->RegistroC320.Count() == 0)
        throw EDOVaException(QStringLiteral("O registro C330 deve ser filho do registro C321 filho de um registro "
                                            "C320, e não existe nenhum C320 pai!"));
    TRegistroC320 *c320 = c300->RegistroC320.Last();
    if (c320->RegistroC321.Count() == 0)
        throw EDOVaException(
            QStringLiteral("O registro C330 deve ser filho do registro C321, e não existe nenhum C321 pai!"));
    return c320->RegistroC321.Last()->RegistroC330.New();
}

bool TBloco_C::perfil(TDOVaIndPerfil p) const
{
    return Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->IND_PERFIL == p;
}

void TBloco_C::checaPerfil(int itens, TDOVaIndPerfil p, const char *mensagem)
{
    if (itens > 0 && perfil(p))
        Check(false, QString::fromUtf8(mensagem),
              {p == pfPerfilA ? QStringLiteral("PerfilA") : QStringLiteral("PerfilB")});
}

// C300: daily summaries of consumer sale notes.

void TBloco_C::WriteRegistroC300(TRegistroC001 &r)
{
    checaPerfil(r.RegistroC300.Count(), pfPerfilA,
                "O RegistroC300, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC300 &reg : r.RegistroC300)
    {
        linha<TRegistroC300>("C300", reg, k300);
        WriteRegistroC310(reg);
        WriteRegistroC320(reg);
    }
    RegistroC300Count += r.RegistroC300.Count();
    r.RegistroC300.Clear();
}

void TBloco_C::WriteRegistroC310(TRegistroC300 &r)
{
    checaPerfil(r.RegistroC310.Count(), pfPerfilA,
                "O RegistroC310, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    lista<TRegistroC310>("C310", r.RegistroC310, k310, RegistroC310Count);
}

void TBloco_C::WriteRegistroC320(TRegistroC300 &r)
{
    checaPerfil(r.RegistroC320.Count(), pfPerfilA,
                "O RegistroC320, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC320 &reg : r.RegistroC320)
    {
        linha<TRegistroC320>("C320", reg, k320);
        WriteRegistroC321(reg);
    }
    RegistroC320Count += r.RegistroC320.Count();
}

void TBloco_C::WriteRegistroC321(TRegistroC320 &r)
{
    checaPerfil(r.RegistroC321.Count(), pfPerfilA,
                "O RegistroC321, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC321 &reg : r.RegistroC321)
    {
        linha<TRegistroC321>("C321", reg, k321);
        WriteRegistroC330(reg);
    }
    RegistroC321Count += r.RegistroC321.Count();
}

void TBloco_C::WriteRegistroC330(TRegistroC321 &r)
{
    lista<TRegistroC330>("C330", r.RegistroC330, k330, RegistroC330Count);
}

// C350: single consumer sale notes.

void TBloco_C::WriteRegistroC350(TRegistroC001 &r)
{
    checaPerfil(r.RegistroC350.Count(), pfPerfilB,
                "O RegistroC350, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC350 &reg : r.RegistroC350)
    {
        linha<TRegistroC350>("C350", reg, k350);
        WriteRegistroC370(reg);
        WriteRegistroC390(reg);
    }
    RegistroC350Count += r.RegistroC350.Count();
    r.RegistroC350.Clear();
}

void TBloco_C::WriteRegistroC370(TRegistroC350 &r)
{
    checaPerfil(r.RegistroC370.Count(), pfPerfilB,
                "O RegistroC370, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC370 &reg : r.RegistroC370)
    {
        linha<TRegistroC370>("C370", reg, k370);
        WriteRegistroC380(reg);
    }
    RegistroC370Count += r.RegistroC370.Count();
}

void TBloco_C::WriteRegistroC380(TRegistroC370 &r)
{
    lista<TRegistroC380>("C380", r.RegistroC380, k380, RegistroC380Count);
}

void TBloco_C::WriteRegistroC390(TRegistroC350 &r)
{
    checaPerfil(r.RegistroC390.Count(), pfPerfilB,
                "O RegistroC390, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    lista<TRegistroC390>("C390", r.RegistroC390, k390, RegistroC390Count);
}

// C400: fiscal printers and their daily reductions.

void TBloco_C::WriteRegistroC400(TRegistroC001 &r)
{
    for (TRegistroC400 &reg : r.RegistroC400)
    {
        linha<TRegistroC400>("C400", reg, k400);
        WriteRegistroC405(reg);
    }
    RegistroC400Count += r.RegistroC400.Count();
    r.RegistroC400.Clear();
}

void TBloco_C::WriteRegistroC405(TRegistroC400 &r)
{
    for (TRegistroC405 &reg : r.RegistroC405)
    {
        linha<TRegistroC405>("C405", reg, k405);
        WriteRegistroC410(reg);
        WriteRegistroC420(reg);
        WriteRegistroC460(reg);
        WriteRegistroC490(reg);
    }
    RegistroC405Count += r.RegistroC405.Count();
}

void TBloco_C::WriteRegistroC410(TRegistroC405 &r)
{
    lista<TRegistroC410>("C410", r.RegistroC410, k410, RegistroC410Count);
}

void TBloco_C::WriteRegistroC420(TRegistroC405 &r)
{
    for (TRegistroC420 &reg : r.RegistroC420)
    {
        linha<TRegistroC420>("C420", reg, k420);
        WriteRegistroC425(reg);
    }
    RegistroC420Count += r.RegistroC420.Count();
}

void TBloco_C::WriteRegistroC425(TRegistroC420 &r)
{
    if (r.RegistroC425.Count() > 0 && perfil(pfPerfilA))
        Check(false, QStringLiteral("O RegistroC425, não é obrigatório no %s."), {QStringLiteral("PerfilA")});
    const TRegistro0001 *r0001 = Bloco_0 ? Bloco_0->Registro0001() : nullptr;
    for (TRegistroC425 &reg : r.RegistroC425)
    {
        if (r0001)
            Check(r0001->Registro0200.LocalizaRegistro(reg.COD_ITEM),
                  QStringLiteral("(C-C425) ITENS: O código do item \"%s\" não existe no registro 0200!"), {reg.COD_ITEM});
        linha<TRegistroC425>("C425", reg, k425);
        WriteRegistroC430(reg);
    }
    RegistroC425Count += r.RegistroC425.Count();
}

void TBloco_C::WriteRegistroC430(TRegistroC425 &r)
{
    lista<TRegistroC430>("C430", r.RegistroC430, k430, RegistroC430Count);
}

void TBloco_C::WriteRegistroC460(TRegistroC405 &r)
{
    checaPerfil(r.RegistroC460.Count(), pfPerfilB,
                "O RegistroC460, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC460 &reg : r.RegistroC460)
    {
        linha<TRegistroC460>("C460", reg, k460, OnWriteRegistroC460);
        WriteRegistroC465(reg);
        WriteRegistroC470(reg);
    }
    RegistroC460Count += r.RegistroC460.Count();
}

void TBloco_C::WriteRegistroC465(TRegistroC460 &r)
{
    hookLine(OnBeforeWriteRegistroC465);
    checaPerfil(r.RegistroC465.Count(), pfPerfilB,
                "O RegistroC465, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    lista<TRegistroC465>("C465", r.RegistroC465, k465, RegistroC465Count, OnWriteRegistroC465);
    hookLine(OnAfterWriteRegistroC465);
}

void TBloco_C::WriteRegistroC470(TRegistroC460 &r)
{
    hookLine(OnBeforeWriteRegistroC470);
    checaPerfil(r.RegistroC470.Count(), pfPerfilB,
                "O RegistroC470, não deve ser gerado em movimentações de saída, no %s, conforme ATO COTEPE 09/08");
    for (TRegistroC470 &reg : r.RegistroC470)
    {
        linha<TRegistroC470>("C470", reg, k470, OnWriteRegistroC470);
        WriteRegistroC480(reg);
    }
    RegistroC470Count += r.RegistroC470.Count();
    hookLine(OnAfterWriteRegistroC470);
}

void TBloco_C::WriteRegistroC480(TRegistroC470 &r)
{
    lista<TRegistroC480>("C480", r.RegistroC480, k480, RegistroC480Count);
}

void TBloco_C::WriteRegistroC490(TRegistroC405 &r)
{
    lista<TRegistroC490>("C490", r.RegistroC490, k490, RegistroC490Count);
}

void TBloco_C::WriteRegistroC495(TRegistroC001 &r)
{
    const bool bahia = Bloco_0 && Bloco_0->Registro0000() && Bloco_0->Registro0000()->UF == u"BA";
    if (r.RegistroC495.Count() > 0 && bahia && DT_INI >= kBahia2014)
        Check(false, QStringLiteral("A partir de 01/01/2014, os contribuintes situados na Bahia obrigados a este "
                                    "registro devem apresentar o registro C425."));
    lista<TRegistroC495>("C495", r.RegistroC495, k495, RegistroC495Count);
    r.RegistroC495.Clear();
}

std::vector<sped::Tabela> TBloco_C::tabelasGrupos()
{
    using sped::tabela;
    auto de = [](const char *reg, const auto &campos) {
        sped::Tabela t{reg, {}};
        for (const auto &c : campos)
            t.campos.push_back(&c.f);
        return t;
    };
    return {
        tabela("C300", k300), tabela("C310", k310), tabela("C320", k320), tabela("C321", k321), de("C330", k330),
        tabela("C350", k350), tabela("C370", k370), de("C380", k380),     tabela("C390", k390), tabela("C400", k400),
        tabela("C405", k405), tabela("C410", k410), tabela("C420", k420), tabela("C425", k425), de("C430", k430),
        tabela("C460", k460), tabela("C465", k465), tabela("C470", k470), de("C480", k480),     tabela("C490", k490),
        tabela("C495", k495),
    };
}
}
