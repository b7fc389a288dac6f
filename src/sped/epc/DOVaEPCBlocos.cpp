/*
 * Converts between the codes written in the EFD-Contribuições file and the program's enumerations.
 * Most conversions rest on one rule: the position of a code in its table is the ordinal of the
 * enumeration value, so tables and enumerations must keep the same order. Where codes are simply
 * consecutive numbers, the ordinal itself is read or printed and no table is used. Unknown input
 * is treated in one of three ways, depending on the type: an exception, a "none" value or an empty
 * text. The tax situation codes use indexes built once and then shared, because they are looked up
 * for every document line.
 */
#include "sped/epc/DOVaEPCBlocos.h"

#include "sped/txt/SpedFields.h"

#include <array>
#include <iterator>

namespace epc
{
namespace
{
// clang-format off
const char *const kCstPisCofins[] = { "01", "02", "03", "04", "05", "06", "07", "08", "09", "49", "50", "51", "52",
    "53", "54", "55", "56", "60", "61", "62", "63", "64", "65", "66", "67", "70", "71", "72", "73", "74", "75",
    "98", "99", "" };
// Some codes appear twice: "300" is at 34 and 106, "400" at 45 and 107, "500" at 56 and 108, "102"
// at 101 and 114, "202" at 104 and 118. Both positions write the same text, but reading gives the
// lower one. Don't remove the repeats, since every later position would shift.
const char *const kCstIcms[] = { "", "000", "010", "020", "030", "040", "041", "050", "051", "060", "070", "090",
    "100", "110", "120", "130", "140", "141", "150", "151", "160", "170", "190", "200", "210", "220", "230", "240",
    "241", "250", "251", "260", "270", "290", "300", "310", "320", "330", "340", "341", "350", "351", "360", "370",
    "390", "400", "410", "420", "430", "440", "441", "450", "451", "460", "470", "490", "500", "510", "520", "530",
    "540", "541", "550", "551", "560", "570", "590", "600", "610", "620", "630", "640", "641", "650", "651", "660",
    "670", "690", "700", "710", "720", "730", "740", "741", "750", "751", "760", "770", "790", "800", "810", "820",
    "830", "840", "841", "850", "851", "860", "870", "890", "101", "102", "103", "201", "202", "203", "300", "400",
    "500", "900", "002", "015", "053", "061", "102", "115", "153", "161", "202", "215", "253", "261" };
// A separate, shorter list for its own enumeration; ordinals don't carry over from kCstPisCofins.
// Position 1 is "06" here and "02" there.
const char *const kCstPisCofinsI[] = { "01", "06", "07", "08", "09", "49", "99", "" };
const char *const kCstIpi[] = { "00", "01", "02", "03", "04", "05", "49", "50", "51", "52", "53", "54", "55", "99",
    "" };
// Two versions share "002", so positions 1 and 2 write the same text.
const char *const kCodVer[] = { "001", "002", "002", "003", "004", "005", "006" };
const char *const kCodCont[] = { "01", "02", "03", "04", "31", "32", "51", "52", "53", "54", "70", "71", "72",
    "99" };
const char *const kCodAj[] = { "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12", "25" };
const char *const kTabCodAjBc[] = { "01", "02", "21", "25", "41", "42" };
const char *const kIndApropAj[] = { "01", "02", "03" };
const char *const kIndTipCoop[] = { "01", "02", "03", "04", "05", "06", "99" };
const char *const kCodSitF[] = { "00", "02", "99" };
const char *const kIdentBemImob[] = { "01", "03", "04", "05", "06", "99" };
const char *const kIndUtilBemImob[] = { "1", "2", "3", "9" };
const char *const kIndNrParc[] = { "1", "2", "3", "4", "5", "9" };
const char *const kOrigemProcesso[] = { "1", "3", "9", "" };
const char *const kNaturezaConta[] = { "01", "02", "03", "04", "05", "09" };
// clang-format on

static_assert(std::size(kCstPisCofins) == 34 && std::size(kCstIcms) == 122 && std::size(kCstIpi) == 15);

// N is taken from the array, so a table can grow without a size to update. The match is exact: "1"
// doesn't find "01".
template <std::size_t N>
int procura(const char *const (&tabela)[N], const QString &s)
{
    for (std::size_t i = 0; i < N; ++i)
        if (s == QLatin1String(tabela[i]))
            return int(i);
    return -1;
}

// The entry at the value's ordinal; `foraDaTabela` for a value the enumeration does not hold.
template <std::size_t N>
QString entrada(const char *const (&tabela)[N], int ordinal, const QString &foraDaTabela = QString())
{
    // The sign is tested before the cast to size_t, which would turn a negative ordinal into a
    // huge one.
    return ordinal >= 0 && std::size_t(ordinal) < N ? QString::fromLatin1(tabela[ordinal]) : foraDaTabela;
}

// For codes that may not be left blank: an ordinal outside the table raises an exception naming
// the type.
template <std::size_t N>
QString entradaOuErro(const char *const (&tabela)[N], int ordinal, const char *tipo)
{
    if (ordinal < 0 || std::size_t(ordinal) >= N)
        throw EDOVaSpedException(QStringLiteral("Valor informado inválido para ser convertido em %1").arg(
            QLatin1String(tipo)));
    return QString::fromLatin1(tabela[ordinal]);
}

// The text as a whole decimal number, or `padrao` when it is not one.
int numero(const QString &s, int padrao)
{
    bool ok = false;
    // The base is fixed at 10, so a leading zero doesn't mean octal and "08" reads as 8.
    const int n = s.toInt(&ok, 10);
    return ok ? n : padrao;
}

// A number taken as an ordinal: one that names no value is refused rather than cast into the enumeration.
template <class E>
E ordinal(const QString &s, int n, E ultimo, const char *tipo)
{
    // `ultimo` must be the value with the highest ordinal, as it is the upper limit; `s` is passed
    // only for the message.
    if (n < 0 || n > int(ultimo))
        throw EDOVaSpedException(QStringLiteral("Valor informado [%1] inválido para ser convertido em %2")
                                 .arg(s, QLatin1String(tipo)));
    return E(n);
}

// A table's entries made into texts once: the codes of every document line are shared, not made per line.
template <std::size_t N>
std::array<QString, N> textos(const char *const (&tabela)[N])
{
    std::array<QString, N> t;
    for (std::size_t i = 0; i < N; ++i)
        t[i] = QString::fromLatin1(tabela[i]);
    return t;
}
template <std::size_t N>
QString feito(const std::array<QString, N> &t, int ordinal)
{
    // Returning a QString from the array shares its data, so no text is built per call.
    return ordinal >= 0 && std::size_t(ordinal) < N ? t[std::size_t(ordinal)] : QString();
}
// The position of a text in a table made into texts: each entry compared by its length first, with no scan of the
// table's C strings.
template <std::size_t N>
int procuraEm(const std::array<QString, N> &t, const QString &s)
{
    for (std::size_t i = 0; i < N; ++i)
        if (s == t[i])
            return int(i);
    return -1;
}
// A code of one to three digits as a slot of its own ("5", "05" and "005" apart); -1 for any other text.
int chaveCurta(const QString &s)
{
    const qsizetype n = s.size();
    const int v = n <= 3 ? sped::numeroDeDigitos(s) : -1;
    // Each length has its own range: one digit 0 to 9, two digits 10 to 109, three digits 110 to
    // 1109. So "5" gives 5, "05" gives 15 and "005" gives 115.
    return v < 0 ? -1 : (n == 1 ? 0 : n == 2 ? 10 : 110) + v;
}
// A table's texts with, for its codes of up to three digits, their position found by the code's digits: every
// document line names several codes.
template <std::size_t N> struct TextosIndexados
{
    std::array<QString, N> t;
    // One slot for each possible chaveCurta result, 0 to 1109, holding a table position or -1. If
    // longer codes are ever given slots, this size must grow too.
    std::array<qint16, 1110> curtos;

    explicit TextosIndexados(const char *const (&tabela)[N]) : t(textos(tabela))
    {
        // Must come before the loop, which takes a negative slot to mean "still free".
        curtos.fill(-1);
        for (std::size_t i = 0; i < N; ++i)
        {
            const int k = chaveCurta(t[i]);
            // Only a free slot is filled, so the first of two equal codes keeps it: "300" stays at
            // 34 when the loop reaches 106.
            if (k >= 0 && curtos[std::size_t(k)] < 0)
                curtos[std::size_t(k)] = qint16(i);
        }
    }
    // As procuraEm: the first equal entry.
    int procura(const QString &s) const
    {
        const int k = chaveCurta(s);
        // An empty slot answers -1 with no further scan, because the constructor has entered every
        // short code of the table. Only texts without a slot are searched one by one.
        return k >= 0 ? curtos[std::size_t(k)] : procuraEm(t, s);
    }
};
const auto &indiceCstPisCofins()
{
    // Built on first use and kept for the whole run. PIS and COFINS share this index, so their
    // enumerations must follow the same order.
    static const TextosIndexados t(kCstPisCofins);
    return t;
}
const auto &indiceCstIcms()
{
    static const TextosIndexados t(kCstIcms);
    return t;
}
const auto &textosCstPisCofins()
{
    return indiceCstPisCofins().t;
}
const auto &textosCstIcms()
{
    return indiceCstIcms().t;
}
// Pads with zeros on the left: 5 in width 2 gives "05". A longer number is not cut.
QString digitos(int n, int largura) { return QStringLiteral("%1").arg(n, largura, 10, QChar(u'0')); }
}

// A blank version is accepted and read as vlVersao101; an unlisted code such as "007" raises an
// exception.
TDOVaVersaoLeiauteSPEDContribuicoes StrToCodVer(const QString &s)
{
    if (s.isEmpty())
        return vlVersao101;
    // "002" is read as the later of the two versions that share it.
    if (s == QLatin1String("002"))
        return vlVersao200;
    // "002" must be settled before this search, which would stop at position 1, the first of the
    // two equal entries.
    const int i = procura(kCodVer, s);
    if (i < 0)
        throw EDOVaSpedException(
            QStringLiteral("Valor informado [%1] deve estar entre ['001', '002', '003', '004', '005', '006']").arg(s));
    return TDOVaVersaoLeiauteSPEDContribuicoes(i);
}

// The position becomes the ordinal, not the number in the code: "31" is at position 4 and "99" at
// 13. A blank text is refused, as the table has no empty entry.
TDOVaCodCont StrToCodCont(const QString &s)
{
    const int i = procura(kCodCont, s);
    if (i < 0)
        throw EDOVaSpedException(
            QStringLiteral("Valor informado [%1] deve estar entre (01,02,03,04,31,32,51,52,53,54,70,71,72 ou 99)")
                .arg(s));
    return TDOVaCodCont(i);
}

// "09" is at position 5. The text must have both digits, so "9" is refused.
TDOVaNaturezaConta StrToNaturezaConta(const QString &s)
{
    const int i = procura(kNaturezaConta, s);
    if (i < 0)
        throw EDOVaSpedException(QStringLiteral("Valor informado [%1] deve estar entre (01,02,03,04,05 e 09)").arg(s));
    return TDOVaNaturezaConta(i);
}

// Accepts just the capitals "S" and "A"; a blank or lower-case letter raises an exception.
TDOVaIndCTA StrToIndCTA(const QString &s)
{
    if (s == QLatin1String("S"))
        return indCTASintetica;
    if (s == QLatin1String("A"))
        return indCTAnalitica;
    throw EDOVaSpedException(QStringLiteral("Valor informado [%1] deve estar entre (S e A)").arg(s));
}

// Codes count from 1 and ordinals from 0, so "1" becomes ordinal 0 and "2" ordinal 1.
TDOVaIndRegCum StrToIndRegCum(const QString &s)
{
    if (s == QLatin1String("9"))
        return codRegimeCompetEscritDetalhada;
    // Blank or non-numeric text falls back to 1 and so gives the first value, while "0" becomes -1
    // and is refused.
    return ordinal(s, numero(s, 1) - 1, codRegimeCompetEscritDetalhada, "TDOVaIndRegCum");
}

// "99" is handled apart because it doesn't follow the numbering, in which "07" is ordinal 7. Blank
// or non-numeric text gives ordinal 0.
TDOVaTipoItem StrToTipoItem(const QString &s)
{
    if (s == QLatin1String("99"))
        return tiOutras;
    return ordinal(s, numero(s, 0), tiOutras, "TDOVaTipoItem");
}

TDOVaIndPgto StrToIndPgto(const QString &s)
{
    // "9" and the blank text have values of their own and must be tested before the number is
    // taken as an ordinal.
    if (s == QLatin1String("9"))
        return tpSemPagamento;
    if (s.isEmpty())
        return tpNenhum;
    return ordinal(s, numero(s, 9), tpNenhum, "TDOVaIndPgto");
}

// Blank has its own value, which NatBcCredToStr turns back into an empty text. Other text that is
// no number is read as ordinal 1, and a number past the last value is refused.
TDOVaNatBcCred StrToNatBcCred(const QString &s)
{
    if (s.isEmpty())
        return bccVazio;
    return ordinal(s, numero(s, 1), bccEstoqueAberturaBens, "TDOVaNatBcCred");
}

// Blank is kept apart from "0": without this test the fallback in numero would turn it into
// ordinal 0.
TDOVaIndOrigCred StrToIndOrigCred(const QString &s)
{
    if (s.isEmpty())
        return opcVazio;
    return ordinal(s, numero(s, 0), opcVazio, "TDOVaIndOrigCred");
}

// In this and the next four conversions the number is the ordinal, and blank or non-numeric text
// counts as 0, the first value. Only a number out of range raises an exception.
TDOVaIndOper StrToIndOper(const QString &s) { return ordinal(s, numero(s, 0), itoPrestado, "TDOVaIndOper"); }
TDOVaIndEmit StrToIndEmit(const QString &s) { return ordinal(s, numero(s, 0), iedfTerceiro, "TDOVaIndEmit"); }
TDOVaCodSit StrToCodSit(const QString &s) { return ordinal(s, numero(s, 0), sdfEspecial, "TDOVaCodSit"); }

TDOVaIndTpOperacaoReceita StrToIndTpOperacaoReceita(const QString &s)
{
    return ordinal(s, numero(s, 0), indRepReceitaNaoAuferida, "TDOVaIndTpOperacaoReceita");
}

TDOVaIndMovFisica StrToIndMovFisica(const QString &s)
{
    return ordinal(s, numero(s, 0), mfNao, "TDOVaIndMovFisica");
}

// An unknown code is no error here: it gives stpisNenhum. The digits must match the table, so "01"
// is found and "1" is not.
TDOVaCstPis StrToCstPis(const QString &s)
{
    const int i = indiceCstPisCofins().procura(s);
    return i < 0 ? stpisNenhum : TDOVaCstPis(i);
}

// Uses the same index as StrToCstPis, with its own "none" value.
TDOVaCstCofins StrToCstCofins(const QString &s)
{
    const int i = indiceCstPisCofins().procura(s);
    return i < 0 ? stcofinsNenhum : TDOVaCstCofins(i);
}

// The first equal entry wins, so codes the table holds twice give the lower ordinal.
TDOVaCstIcms StrToCstIcms(const QString &s)
{
    // Codes need all three digits: "000" is at position 1, while "00" falls in another slot and
    // gives sticmsNenhum.
    const int i = indiceCstIcms().procura(s);
    return i < 0 ? sticmsNenhum : TDOVaCstIcms(i);
}

// Doesn't return: it raises the error for a child register added without a parent. The message
// names the parent twice, both times from `pai`.
void semPai(const char *filho, const char *pai)
{
    throw EDOVaSPEDPisCofinsException(
        QStringLiteral("O registro %1 deve ser filho do registro %2, e não existe nenhum %2 pai!").arg(filho, pai));
}

// The reverse of StrToCodVer, but not for every value: two versions write "002", and reading that
// back always gives vlVersao200.
QString CodVerToStr(TDOVaVersaoLeiauteSPEDContribuicoes v) { return entradaOuErro(kCodVer, v, "TDOVaCodVer"); }
QString CodContToStr(TDOVaCodCont v) { return entradaOuErro(kCodCont, v, "TDOVaCodCont"); }
// Position and code part ways at the end of the list: position 12 writes "25".
QString CodAjToStr(TDOVaCodAj v) { return entradaOuErro(kCodAj, v, "TDOVaCodAj"); }
QString IndTipCoopToStr(TDOVaIndTipCoop v) { return entradaOuErro(kIndTipCoop, v, "TDOVaIndTipCoop"); }

QString TabCodAjBaseCalcToStr(TDOVaTabCodAjBaseCalcContrib v)
{
    return entradaOuErro(kTabCodAjBc, v, "TDOVaTabCodAjBaseCalcContrib");
}

QString IndicadorApropAjusteToStr(TDOVaIndicadorApropAjuste v)
{
    return entradaOuErro(kIndApropAj, v, "TDOVaIndicadorApropAjuste");
}

QString CodSitFToStr(TDOVaCodSitF v) { return entradaOuErro(kCodSitF, v, "TDOVaCodSitF"); }
// In this and the next three, an ordinal outside the table gives an empty field where CodSitFToStr
// would raise an exception.
QString IdentBemImobToStr(TDOVaIdentBemImob v) { return entrada(kIdentBemImob, v); }
QString IndUtilBemImobToStr(TDOVaIndUtilBemImob v) { return entrada(kIndUtilBemImob, v); }
QString IndNrParcToStr(TDOVaIndNrParc v) { return entrada(kIndNrParc, v); }
QString OrigemProcessoToStr(TDOVaOrigemProcesso v) { return entrada(kOrigemProcesso, v); }
// The ordinal is printed as the code, so the enumeration has to stay in code order: ordinal 8
// writes "08", which StrToCodSit reads back as 8.
QString CodSitToStr(TDOVaCodSit v) { return digitos(int(v), 2); }
// The "empty" value must be caught first, or its ordinal would be written as if it were a code.
QString NatBcCredToStr(TDOVaNatBcCred v) { return v == bccVazio ? QString() : digitos(int(v), 2); }
QString IndOrigCredToStr(TDOVaIndOrigCred v) { return v == opcVazio ? QString() : QString::number(int(v)); }

// Two values don't write their ordinal: one writes "9" and one leaves the field empty. The rest
// print the ordinal, so a new value placed among them would change the codes after it.
QString IndFrtToStr(TDOVaIndFrt v)
{
    if (v == tfSemCobrancaFrete)
        return QStringLiteral("9");
    if (v == tfNenhum)
        return QString();
    return QString::number(int(v));
}

// These three print the ordinal with no table and no range check; the order of the enumeration is
// the code.
QString IndAJToStr(TDOVaIndAJ v) { return QString::number(int(v)); }
QString IndTpOperacaoReceitaToStr(TDOVaIndTpOperacaoReceita v) { return QString::number(int(v)); }
QString IndTipoOperToStr(TDOVaIndTipoOper v) { return QString::number(int(v)); }
// The texts come from the table StrToCstPis reads, so each code written is read back as the same
// value. An ordinal outside the table gives an empty text.
QString CstPisToStr(TDOVaCstPis v)
{
    return feito(textosCstPisCofins(), v);
}
QString CstCofinsToStr(TDOVaCstCofins v)
{
    return feito(textosCstPisCofins(), v);
}
QString CstPisCofinsToStr(TDOVaCstPisCofins v) { return entrada(kCstPisCofinsI, v); }
// The table is turned into texts on the first call and shared by later ones. It needs no index,
// since this type is only written here.
QString CstIpiToStr(TDOVaCstIpi v)
{
    static const auto t = textos(kCstIpi);
    return feito(t, v);
}
// Ordinals of repeated codes write the same text, 34 and 106 both giving "300", so reading it back
// can give a different value from the one written.
QString CstIcmsToStr(TDOVaCstIcms v)
{
    return feito(textosCstIcms(), v);
}
}
