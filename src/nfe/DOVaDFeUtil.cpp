/*
 * Builds, splits and checks the 44-character access key of fiscal documents, checks the codes that
 * go into their XML, and cuts or prepares pieces of that XML for signing. The key functions first
 * drop any literal prefix with RemoverLiteralChave and then read fixed positions, so the widths
 * written by GerarChaveAcesso and the offsets in the Extrair functions must change together.
 * ValidarChave joins these readers with the state, month and taxpayer checks. Municipality lookups
 * go through one static table whose file path is set again on every access.
 */
#include "nfe/DOVaDFeUtil.h"

#include "nfe/DOVaException.h"
#include "nfe/DOVaIBGE.h"
#include "nfe/DOVaValidador.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"

#include <QCryptographicHash>
#include <QDate>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cmath>

namespace
{
// Accepts ASCII digits only; QChar::isDigit would also take digits of other scripts, which the
// arithmetic on u'0' here cannot handle.
bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

bool allDigitsDFeUtil(const QString &s)
{
    // The empty test is needed because all_of answers true for an empty range.
    return !s.isEmpty() && std::all_of(s.begin(), s.end(), isDigit);
}

// Decimal text padded on the left with "0" to the width; a longer text keeps its first characters.
QString zeroFillDFeUtil(const QString &text, int width)
{
    return text.size() > width ? text.left(width) : text.rightJustified(width, u'0');
}
QString zeroFillDFeUtil(qint64 n, int width)
{
    return zeroFillDFeUtil(QString::number(n), width);
}

int toNumberDFeUtil(const QString &s)
{
    bool ok = false;
    const int v = s.toInt(&ok);
    // toInt also takes signs and surrounding spaces, so the digit test turns "+5" into 0. Text too
    // large for an int gives 0 as well, which callers cannot tell from a real zero.
    return ok && allDigitsDFeUtil(s) ? v : 0;
}

bool isIn(int value, std::initializer_list<int> list) { return std::find(list.begin(), list.end(), value) != list.end(); }

// Codes are compared as numbers, so the last entry, 1234567, stands for the eight-digit text
// "01234567".
const int forbidden8[] = {0,        11111111, 22222222, 33333333, 44444444, 55555555, 66666666,
                          77777777, 88888888, 99999999, 12345678, 23456789, 34567890, 45678901,
                          56789012, 67890123, 78901234, 89012345, 90123456, 1234567};
// The seven-digit counterpart; its last entry, 123456, is "0123456" once padded.
const int forbidden7[] = {0,       1111111, 2222222, 3333333, 4444444, 5555555, 6666666,
                          7777777, 8888888, 9999999, 1234567, 2345678, 3456789, 4567890,
                          5678901, 6789012, 7890123, 8901234, 9012345, 123456};

// Country codes accepted as listed, whatever their check digit; ValidarCodigoPais tries the digit
// only for a code not found here.
const int paises[] = {
    132,  175,  230,  310,  370,  400,  418,  434,  477,  531,  590,  639,  647,  655,  698,  699,  728,  736,  779,
    809,  817,  833,  850,  876,  884,  906,  930,  973,  981,  990,  1015, 1058, 1082, 1112, 1155, 1198, 1279, 1376,
    1414, 1457, 1490, 1504, 1508, 1511, 1538, 1546, 1589, 1600, 1619, 1635, 1651, 1694, 1732, 1775, 1830, 1872, 1902,
    1937, 1953, 1961, 1988, 1996, 2003, 2291, 2321, 2356, 2399, 2402, 2437, 2445, 2453, 2461, 2470, 2496, 2518, 2534,
    2550, 2593, 2674, 2712, 2755, 2810, 2852, 2895, 2917, 2933, 2976, 3018, 3050, 3093, 3131, 3174, 3255, 3298, 3310,
    3344, 3379, 3417, 3450, 3514, 3557, 3573, 3595, 3611, 3654, 3697, 3727, 3751, 3794, 3832, 3867, 3913, 3964, 3999,
    4030, 4111, 4200, 4235, 4260, 4278, 4316, 4340, 4383, 4405, 4421, 4456, 4472, 4499, 4502, 4525, 4553, 4588, 4618,
    4642, 4677, 4723, 4740, 4766, 4774, 4855, 4880, 4885, 4901, 4936, 4944, 4952, 4979, 4985, 4995, 5010, 5053, 5070,
    5088, 5118, 5177, 5215, 5258, 5282, 5312, 5355, 5380, 5428, 5452, 5487, 5517, 5568, 5665, 5738, 5754, 5762, 5780,
    5800, 5860, 5894, 5932, 5991, 6033, 6076, 6114, 6238, 6254, 6289, 6408, 6475, 6602, 6653, 6700, 6750, 6769, 6777,
    6781, 6858, 6874, 6904, 6912, 6955, 6971, 6980, 6998, 7005, 7056, 7102, 7153, 7200, 7285, 7315, 7358, 7370, 7412,
    7447, 7480, 7501, 7544, 7560, 7595, 7600, 7641, 7676, 7706, 7722, 7765, 7803, 7820, 7838, 7889, 7919, 7951, 8001,
    8052, 8109, 8150, 8206, 8230, 8249, 8273, 8281, 8311, 8338, 8451, 8478, 8486, 8508, 8583, 8630, 8664, 8702, 8737,
    8885, 8907, 8958, 9903, 9946, 9950, 9970,
};
// Stops the build if an entry is lost or doubled while the list is edited; change the count
// together with the list.
static_assert(std::size(paises) == 254);

// Service list items as ranges of item numbers (101 is item 1.01).
const std::pair<int, int> servicos[] = {
    {101, 108},   {201, 201},   {302, 305},   {401, 423},   {501, 509},   {601, 605},   {701, 713},
    {716, 722},   {801, 802},   {901, 903},   {1001, 1010}, {1101, 1104}, {1201, 1217}, {1302, 1305},
    {1401, 1413}, {1501, 1518}, {1601, 1601}, {1701, 1706}, {1708, 1724}, {1801, 1801}, {1901, 1901},
    {2001, 2003}, {2101, 2101}, {2201, 2201}, {2301, 2301}, {2401, 2401}, {2501, 2504}, {2601, 2601},
    {2701, 2701}, {2801, 2801}, {2901, 2901}, {3001, 3001}, {3101, 3101}, {3201, 3201}, {3301, 3301},
    {3401, 3401}, {3501, 3501}, {3601, 3601}, {3701, 3701}, {3801, 3801}, {3901, 3901}, {4001, 4001},
};

// Valid municipality codes whose check digit does not follow the rule.
const int municipiosExcecao[] = {2201919, 2202251, 2201988, 2611533, 3117836, 3152131, 4305871, 5203939, 5203962};

bool yearNear(const QString &yy, int within)
{
    // Compares two-digit years: with today in 2025, "23" is 2 away, so it passes a limit of 2 but
    // not a limit of 1.
    return std::abs(yy.toInt() - relogio::hoje().year() % 100) <= within;
}

// The start of the first element named grupo (letter case ignored, a longer name not counting), or -1.
int findElement(const QString &xml, const QString &grupo, int &contentStart)
{
    const QString open = u'<' + grupo;
    for (int p = xml.indexOf(open, 0, Qt::CaseInsensitive); p >= 0;
         p = xml.indexOf(open, p + 1, Qt::CaseInsensitive))
    {
        // The character after the name decides the match: for grupo "infNFe", "<infNFe " counts
        // and "<infNFeSupl>" does not, and the search goes on from there.
        const int after = p + open.size();
        if (after >= xml.size())
            return -1;
        const QChar c = xml.at(after);
        if (c == u'>' || c == u'/' || c.isSpace())
        {
            const int gt = xml.indexOf(u'>', after);
            if (gt < 0)
                return -1;
            // Set only when an element is found. For an empty-element tag such as "<a/>" it points
            // past the ">", so the character two places before it is the slash; ObterDFeXML relies
            // on that.
            contentStart = gt + 1;
            return p;
        }
    }
    return -1;
}
}

namespace DOVaDFeUtil
{
QString RemoverLiteralChave(const QString &AChave)
{
    // The key starts at the first two digits in a row, so "NFe3525..." becomes "3525..." and a
    // lone digit in the prefix is passed over. Text after the key stays, and text without such a
    // pair gives an empty string. Running it again on its own result changes nothing, which lets
    // the Extrair functions call one another with a key already stripped.
    for (int i = 0; i + 1 < AChave.size(); ++i)
        if (isDigit(AChave.at(i)) && isDigit(AChave.at(i + 1)))
            return AChave.mid(i);
    return QString();
}

bool ValidarCodigoDFe(int AcDF, int AnDF, int ADigitos)
{
    // The code may not repeat the document number. For lengths other than 7 and 8 this is the sole
    // test.
    if (AcDF == AnDF)
        return false;
    if (ADigitos == 8)
        return std::find(std::begin(forbidden8), std::end(forbidden8), AcDF) == std::end(forbidden8);
    if (ADigitos == 7)
        return std::find(std::begin(forbidden7), std::end(forbidden7), AcDF) == std::end(forbidden7);
    return true;
}

int GerarCodigoDFe(int AnDF, int ADigitos)
{
    // Nine digits is the most that fits: 999999999 is within an int, while ten nines would
    // overflow.
    const int digits = std::clamp(ADigitos, 1, 9);
    int limit = 0;  // the number written with that many nines
    for (int i = 0; i < digits; ++i)
        limit = limit * 10 + 9;
    // The code guards the key against guessing, so it comes from the system's secure source.
    for (;;)
    {
        // The upper bound is exclusive, so eight digits give 0 to 99999998. The few values that
        // ValidarCodigoDFe refuses are simply drawn again.
        const int code = static_cast<int>(QRandomGenerator::system()->bounded(limit));
        if (ValidarCodigoDFe(code, AnDF, ADigitos))
            return code;
    }
}

QString GerarChaveAcesso(int AUF, const QDateTime &ADataEmissao, const QString &ACNPJ, int ASerie, int ANumero,
                         int AtpEmi, int ACodigo, int AModelo, int ASiteAutorizador)
{
    // Both 0 and -1 ask for a random code, and anything below -1 is written as zeros. A positive
    // code is used as given, without going through ValidarCodigoDFe.
    int codigo = ACodigo;
    if (codigo == -1)
        codigo = 0;
    if (codigo == 0)
        codigo = GerarCodigoDFe(ANumero, 8);
    else if (codigo < -1)
        codigo = 0;

    // Drops punctuation but keeps letters, since a CNPJ may contain them.
    QString documento;
    for (const QChar c : ACNPJ)
        if (isDigit(c) || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            documento.append(c);

    // The widths fix the offsets: state at 0, year and month at 2, taxpayer at 6, model at 20,
    // series at 22, number at 25, emission type at 34. A CPF gets three zeros on its left and so
    // starts at 9. The date must be valid, because an invalid one yields no text and shortens the
    // key.
    QString chave = zeroFillDFeUtil(AUF, 2) + ADataEmissao.toString(QStringLiteral("yyMM")) +
                    zeroFillDFeUtil(documento, 14) + zeroFillDFeUtil(AModelo, 2) + zeroFillDFeUtil(ASerie, 3) +
                    zeroFillDFeUtil(ANumero, 9) + zeroFillDFeUtil(AtpEmi, 1);
    if (ASiteAutorizador == -1)
        chave += zeroFillDFeUtil(codigo, 8);
    else
        chave += zeroFillDFeUtil(ASiteAutorizador, 1) + zeroFillDFeUtil(codigo, 8).mid(1, 7);
    // The check digit covers the 43 characters before it and becomes the 44th.
    return chave + QString::number(fiscal::digitoModulo11(chave));
}

bool GerarDigito(int &Digito, const QString &chave)
{
    Digito = 0;
    const QString body = RemoverLiteralChave(chave);
    // Expects the key without its check digit. A full 44-character key is refused, and Digito is
    // then left at 0.
    if (body.size() != 43)
        return false;
    // Letters of a CNPJ are raised to upper case so that the digit does not depend on how they
    // were typed.
    Digito = fiscal::digitoModulo11(body.toUpper());
    return true;
}

QString ExtrairModeloChaveAcesso(const QString &AChave) { return RemoverLiteralChave(AChave).mid(20, 2); }

int ExtrairUFChaveAcesso(const QString &AChave)
{
    return toNumberDFeUtil(RemoverLiteralChave(AChave).mid(0, 2));
}

int ExtrairSerieChaveAcesso(const QString &AChave)
{
    const QString chave = RemoverLiteralChave(AChave);
    // Model 59 has a nine-digit series at offsets 22 to 30; the other models use three digits.
    return toNumberDFeUtil(chave.mid(22, ExtrairModeloChaveAcesso(chave) == QLatin1String("59") ? 9 : 3));
}

int ExtrairTipoEmissaoChaveAcesso(const QString &AChave)
{
    const QString chave = RemoverLiteralChave(AChave);
    // Model 59 carries no emission type, as offset 34 belongs to another field there, so 0 is
    // answered.
    return ExtrairModeloChaveAcesso(chave) == QLatin1String("59") ? 0 : toNumberDFeUtil(chave.mid(34, 1));
}

int ExtrairCodigoChaveAcesso(const QString &AChave)
{
    const QString chave = RemoverLiteralChave(AChave);
    const int modelo = toNumberDFeUtil(ExtrairModeloChaveAcesso(chave));
    // In model 59 the code is the six digits at offsets 37 to 42, just before the check digit.
    if (modelo == 59)
        return toNumberDFeUtil(chave.mid(37, 6));
    if (isIn(modelo, {62, 66, 99}))
        return toNumberDFeUtil(chave.mid(36, 7));
    return toNumberDFeUtil(chave.mid(35, 8));
}

int ExtrairDigitoChaveAcesso(const QString &AChave)
{
    // Reads the last character without stripping the prefix or checking the length; a letter there
    // gives 0.
    return toNumberDFeUtil(AChave.trimmed().right(1));
}

QString ExtrairCNPJCPFChaveAcesso(const QString &AChave)
{
    const QString chave = RemoverLiteralChave(AChave);
    const int modelo = toNumberDFeUtil(ExtrairModeloChaveAcesso(chave));
    const int tpEmis = ExtrairTipoEmissaoChaveAcesso(chave);
    const int serie = ExtrairSerieChaveAcesso(chave);
    bool cpf = false;
    // The key does not say whether the issuer is a CNPJ or a CPF, so model, emission type and
    // series decide. For models 55 and 65, type 3 looks at the character at offset 29, inside the
    // document number, and other types look for a series from 910 to 969: series 920 with type 1
    // means a CPF.
    if (modelo == 55 || modelo == 65)
        cpf = (tpEmis == 3 && chave.mid(29, 1) == QLatin1String("2")) || (tpEmis != 3 && serie >= 910 && serie <= 969);
    else if (modelo == 57)
        cpf = tpEmis == 3;
    else if (modelo == 58)
        cpf = serie >= 920 && serie <= 969;
    // A CPF is read from offset 9, past its three padding zeros. The result has 11 or 14
    // characters, and ValidarChave uses that length to pick the check.
    return cpf ? chave.mid(9, 11) : chave.mid(6, 14);
}

bool ValidarChave(const QString &chave)
{
    const QString s = RemoverLiteralChave(chave);
    // Checked after the prefix is gone, so "NFe" plus 44 characters passes while trailing text
    // fails. The fixed offsets used below depend on this length.
    if (s.size() != 44)
        return false;
    int digito = 0;
    // The digit is tested before the fields, so a mistyped key is normally refused before its
    // parts are looked at.
    if (!GerarDigito(digito, s.left(43)) || QString::number(digito) != s.right(1))
        return false;
    bool ok = false;
    const int uf = s.left(2).toInt(&ok);
    if (!ok || !ValidarCodigoUF(uf) || !ValidarAAMM(s.mid(2, 4)))
        return false;
    const QString documento = ExtrairCNPJCPFChaveAcesso(s);
    return documento.size() == 11 ? ValidarCPF(documento) : ValidarCNPJ(documento);
}

QString FormatarChaveAcesso(const QString &AValue)
{
    const QString s = RemoverLiteralChave(AValue);
    QStringList groups;
    // A full key gives eleven groups of four; a shorter text ends in a shorter group.
    for (int i = 0; i < s.size(); i += 4)
        groups << s.mid(i, 4);
    return groups.join(u' ');
}

QString FormatarNumeroDocumentoFiscal(const QString &AValue)
{
    // "1234" becomes "000001234" and then "000.001.234". A text longer than nine characters keeps
    // its first nine.
    const QString s = zeroFillDFeUtil(AValue.trimmed(), 9);
    return s.mid(0, 3) + u'.' + s.mid(3, 3) + u'.' + s.mid(6, 3);
}

bool ValidarCodigoUF(int Codigo)
{
    return isIn(Codigo, {12, 27, 16, 13, 29, 23, 53, 32, 52, 21, 51, 50, 31, 15, 25,
                         41, 26, 22, 33, 24, 43, 11, 14, 42, 35, 28, 17, 90, 91});
}

bool ValidarUF(const QString &UF)
{
    // The comparison is case-sensitive, so "sp" is refused. "EX" is accepted although it is no
    // Brazilian state.
    static const QStringList ufs{"AC", "AL", "AP", "AM", "BA", "CE", "DF", "ES", "GO", "MA",
                                 "MT", "MS", "MG", "PA", "PB", "PR", "PE", "PI", "RJ", "RN",
                                 "RS", "RO", "RR", "SC", "SP", "SE", "TO", "EX"};
    return ufs.contains(UF);
}

bool ValidarMunicipio(int Municipio)
{
    // Must come first: 99 is not among the state codes, so the checks below would refuse this
    // value.
    if (Municipio == 9999999)
        return true;
    // A code sharing its first six digits with an exception is valid only if listed whole. The
    // rule below would ask for 3117835, but the listed 3117836 is the one accepted, so this has to
    // run before that rule.
    for (const int excecao : municipiosExcecao)
        if (Municipio / 10 == excecao / 10)
            return std::find(std::begin(municipiosExcecao), std::end(municipiosExcecao), Municipio) !=
                   std::end(municipiosExcecao);
    // Guarantees seven digits, which the indexing up to position 6 needs.
    if (Municipio < 1000000 || Municipio > 9999999)
        return false;
    const QString s = QString::number(Municipio);
    if (!ValidarCodigoUF(s.left(2).toInt()) || s.mid(2, 4) == QLatin1String("0000"))
        return false;
    int sum = 0;
    for (int i = 0; i < 6; ++i)
    {
        // Weights alternate 1 and 2, and a two-digit product counts as the sum of its digits. For
        // 3550308 the sum is 3 + 1 + 5 + 0 + 3 + 0 = 12, so the check digit is 10 - 2 = 8.
        const int p = (s.at(i).unicode() - u'0') * (i % 2 == 0 ? 1 : 2);
        sum += p >= 10 ? p / 10 + p % 10 : p;
    }
    const int r = sum % 10;
    return (r == 0 ? 0 : 10 - r) == s.at(6).unicode() - u'0';
}

short ValidarCodigoPais(int iPais)
{
    // Three answers are possible: 1 for a listed country, 0 for an unlisted code whose check digit
    // fits, and -1 for an invalid one. Treating the result as a boolean would take -1 for success.
    if (iPais < 0)
        return -1;
    // Only the last four digits count, and padding makes sure there is a fourth character to
    // compare: 132 is checked as "0132".
    const QString s = zeroFillDFeUtil(iPais % 10000, 4);
    const int codigo = s.toInt();
    if (std::find(std::begin(paises), std::end(paises), codigo) != std::end(paises))
        return 1;
    return fiscal::digitoModulo11(s.left(3)) == s.at(3).unicode() - u'0' ? 0 : -1;
}

bool ValidarAAMM(const QString &AAMM)
{
    if (AAMM.size() != 4 || !allDigitsDFeUtil(AAMM))
        return false;
    // Only the month has a range to check; any two digits pass as the year, so "2512" is valid and
    // "2513" is not.
    const int mes = AAMM.mid(2, 2).toInt();
    return mes >= 1 && mes <= 12;
}

bool ValidarCListServ(int cListServ)
{
    // Both ends of a range are included. The gaps matter: 713 and 716 are valid, 714 and 715 are
    // not.
    for (const auto &[lo, hi] : servicos)
        if (cListServ >= lo && cListServ <= hi)
            return true;
    return false;
}

bool ValidarMod(int modelo, double versao)
{
    // NaN needs its own test because a comparison with it is false, which would otherwise let it
    // through as version 4.0 or later.
    if (std::isnan(versao) || versao < 4.0)
        return modelo == 1;
    return modelo == 1 || modelo == 2;
}

bool ValidarNumeros(const QString &s)
{
    return allDigitsDFeUtil(s);
}

bool ValidarISUF(const QString &ISUF)
{
    // Nine digits anywhere in the text are enough to go on, which also guarantees that the first
    // nine characters exist.
    if (std::count_if(ISUF.begin(), ISUF.end(), isDigit) < 9)
        return false;
    const QString s = ISUF.left(9);
    // A non-digit there gives "invalid", not an error: the writer reports bad values as alerts.
    if (!allDigitsDFeUtil(s))
        return false;
    int sum = 0;
    for (int i = 0; i < 9; ++i)
        sum += (s.at(i).unicode() - u'0') * (9 - i);
    int dv = 11 - sum % 11;
    if (dv > 9)
        dv = 0;
    return dv == s.at(8).unicode() - u'0';
}

bool ValidaRE(const QString &AValue)
{
    // An empty value and twelve zeros both count as valid, so a caller that requires a number must
    // test for that itself.
    if (AValue.isEmpty() || AValue == QLatin1String("000000000000"))
        return true;
    if (AValue.size() != 12 || !allDigitsDFeUtil(AValue) || !yearNear(AValue.left(2), 1))
        return false;
    // The last three digits are a sequence starting at 001, so a value ending in "000" is refused.
    const int seq = AValue.right(3).toInt();
    return seq >= 1 && seq <= 999;
}

bool ValidaDrawback(const QString &AValue)
{
    QString s;
    for (const QChar c : AValue)
        if (isDigit(c))
            s.append(c);
    // The eleven-digit form has two more digits in front, which are dropped: "20251234567" is
    // checked as "251234567", with 25 as the year.
    if (s.size() == 11)
        s = s.mid(2);
    if (s.size() != 9 || !yearNear(s.left(2), 2))
        return false;
    return fiscal::digitoModulo11(s.left(8)) == s.at(8).unicode() - u'0';
}

bool ValidaRECOPI(const QString &AValue)
{
    QString s;
    for (const QChar c : AValue)
        if (isDigit(c))
            s.append(c);
    if (s.size() != 20)
        return false;
    // Two check digits are chained: the 19th digit covers the first 18, and the 20th covers the
    // first 19, including the check digit before it.
    return fiscal::digitoModulo11(s.left(18), 1, 18) == s.at(18).unicode() - u'0' &&
           fiscal::digitoModulo11(s.left(19), 1, 19) == s.at(19).unicode() - u'0';
}

bool ValidaNVE(const QString &AValue)
{
    if (AValue.size() != 6)
        return false;
    // Two ASCII letters in either case followed by four digits, as in "AB0001".
    for (int i = 0; i < 2; ++i)
    {
        const QChar c = AValue.at(i);
        if (!((c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z')))
            return false;
    }
    return allDigitsDFeUtil(AValue.mid(2));
}

bool ValidarCNPJ(const QString &numero) { return DOVaValidador::ValidarCNPJ(numero); }
bool ValidarCPF(const QString &numero) { return DOVaValidador::ValidarCPF(numero); }
bool ValidarCNPJouCPF(const QString &numero) { return ValidarCNPJ(numero) || ValidarCPF(numero); }
bool ValidarIE(const QString &IE, const QString &UF) { return DOVaValidador::ValidarIE(IE, UF); }
bool ValidarGTIN(const QString &numero) { return DOVaValidador::ValidarGTIN(numero); }
bool ValidarPrefixoGTIN(const QString &numero) { return DOVaValidador::ValidarPrefixoGTIN(numero); }

QString ExecutarAjusteTagNro(bool Corrigir, const QString &Nro)
{
    const QString s = Nro.trimmed();
    // "7" becomes "007", while "S/N" and an empty text are only trimmed. Numbers of three or more
    // digits keep their length.
    if (Corrigir && allDigitsDFeUtil(s) && s.size() < 3)
        return s.rightJustified(3, u'0');
    return s;
}

bool XmlEstaAssinado(const QString &AXML)
{
    // Lowering makes no '<', and an ASCII character lowers to one: only a '<' followed by "signature" in any case
    // matches. A character past ASCII before the first that differs is left to the lowering of the whole text.
    static constexpr char alvo[] = "signature";
    for (qsizetype i = AXML.indexOf(u'<'); i >= 0; i = AXML.indexOf(u'<', i + 1))
    {
        qsizetype k = 0;
        // k reaches 9 only if all nine letters match, so text that ends in the middle of the name
        // does not count as signed.
        for (; k < 9 && i + 1 + k < AXML.size(); ++k)
        {
            const char16_t c = AXML[i + 1 + k].unicode();
            if (c >= 0x80)
                return AXML.toLower().contains(QLatin1String("<signature"));
            // Setting bit 0x20 lowers an ASCII capital letter. No character other than the two
            // cases of a letter maps to that letter, so this gives no false match.
            if ((c | 0x20) != alvo[k])
                break;
        }
        if (k == 9)
            return true;
    }
    return false;
}

// Returns an unsigned skeleton: the digest, the signature value and the certificate stay empty for
// the signing step to fill. IdSignature and IdSignatureValue go into their start tags unchanged,
// so each must be empty or a whole attribute with a space in front.
QString SignatureElement(const QString &URI, bool AddX509Data, const QString &IdSignature, TSSLDgst Digest,
                         const QString &IdSignatureValue, TSSLC14NMode C14NMode)
{
    QString signatureMethod, digestMethod;
    switch (Digest)
    {
    case dgstSHA256:
        signatureMethod = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha256");
        digestMethod = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha256");
        break;
    case dgstSHA512:
        signatureMethod = QStringLiteral("http://www.w3.org/2001/04/xmldsig-more#rsa-sha512");
        digestMethod = QStringLiteral("http://www.w3.org/2001/04/xmlenc#sha512");
        break;
    // Any other digest value falls back to SHA-1. Signature and digest methods are set in pairs so
    // that both name the same hash.
    default:
        signatureMethod = QStringLiteral("http://www.w3.org/2000/09/xmldsig#rsa-sha1");
        digestMethod = QStringLiteral("http://www.w3.org/2000/09/xmldsig#sha1");
        break;
    }
    // The same canonicalization is declared for SignedInfo and for the reference's transform.
    const QString c14n = C14NMode == cmC14N_EXCLUSIVE
                             ? QStringLiteral("http://www.w3.org/2001/10/xml-exc-c14n#")
                             : QStringLiteral("http://www.w3.org/TR/2001/REC-xml-c14n-20010315");
    // An empty reference means the whole document in XML Signature; otherwise "#" points at the
    // element with that Id.
    const QString reference = URI.isEmpty() ? QString() : u'#' + URI;

    return QStringLiteral("<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"") + IdSignature +
           QStringLiteral(">") + QStringLiteral("<SignedInfo>") +
           QStringLiteral("<CanonicalizationMethod Algorithm=\"%1\" />").arg(c14n) +
           QStringLiteral("<SignatureMethod Algorithm=\"%1\" />").arg(signatureMethod) +
           QStringLiteral("<Reference URI=\"%1\">").arg(reference) + QStringLiteral("<Transforms>") +
           QStringLiteral("<Transform Algorithm=\"http://www.w3.org/2000/09/xmldsig#enveloped-signature\" />") +
           QStringLiteral("<Transform Algorithm=\"%1\" />").arg(c14n) + QStringLiteral("</Transforms>") +
           QStringLiteral("<DigestMethod Algorithm=\"%1\" />").arg(digestMethod) +
           QStringLiteral("<DigestValue></DigestValue></Reference></SignedInfo>") + QStringLiteral("<SignatureValue") +
           IdSignatureValue + QStringLiteral("></SignatureValue>") + QStringLiteral("<KeyInfo>") +
           (AddX509Data ? QStringLiteral("<X509Data><X509Certificate></X509Certificate></X509Data>") : QString()) +
           QStringLiteral("</KeyInfo></Signature>");
}

QString EncontrarURI(const QString &AXML, const QString &docElement, const QString &IdAttr)
{
    const QString attr = IdAttr.isEmpty() ? QStringLiteral("Id") : IdAttr;
    int start = 0;
    // With docElement given, the search starts at that element, so an Id on an outer element
    // before it is not taken.
    if (!docElement.isEmpty())
    {
        start = AXML.indexOf(u'<' + docElement);
        if (start < 0)
            return QString();
    }
    const int p = AXML.indexOf(attr + u'=', start);
    // A missing element or attribute gives an empty string, whereas an attribute without its
    // double quotes raises an exception.
    if (p < 0)
        return QString();
    const int open = AXML.indexOf(u'"', p + 2);
    if (open < 0)
        throw RIREdEZiRuzoradir(QStringLiteral("Não encontrei inicio do URI: aspas inicial"));
    const int close = AXML.indexOf(u'"', open + 1);
    if (close < 0)
        throw RIREdEZiRuzoradir(QStringLiteral("Não encontrei inicio do URI: aspas final"));
    return AXML.mid(open + 1, close - open - 1);
}

QString ObterDFeXML(const QString &AXML, const QString &Grupo, const QString &NameSpace)
{
    QString result;
    const QString close = QStringLiteral("</") + Grupo + u'>';
    // An element whose first attribute is already xmlns is copied unchanged, own namespace
    // included, and NameSpace is not used. Without a closing tag the result is empty.
    const int p = AXML.indexOf(u'<' + Grupo + QStringLiteral(" xmlns"));
    if (p >= 0)
    {
        const int end = AXML.indexOf(close, p);
        if (end >= 0)
            result = AXML.mid(p, end + close.size() - p);
    }
    else
    {
        int contentStart = 0;
        // Here the name is matched in any letter case and the start tag is written anew with
        // NameSpace, so the original attributes are not carried over. Both tags take the spelling
        // given in Grupo.
        const int start = findElement(AXML, Grupo, contentStart);
        if (start >= 0)
        {
            QString content;
            if (AXML.at(contentStart - 2) != u'/')  // not an empty-element tag
            {
                const int end = AXML.indexOf(close, contentStart, Qt::CaseInsensitive);
                // Without a closing tag, the length -1 takes everything up to the end of the text.
                content = AXML.mid(contentStart, end < 0 ? -1 : end - contentStart);
            }
            result = u'<' + Grupo + QStringLiteral(" xmlns=\"") + NameSpace + QStringLiteral("\">") + content + close;
        }
    }
    if (!result.isEmpty())
    {
        // The declaration is carried over so that the extracted piece keeps the encoding stated in
        // the source text.
        const int declStart = AXML.indexOf(QLatin1String("<?"));
        const int declEnd = declStart < 0 ? -1 : AXML.indexOf(QLatin1String("?>"), declStart);
        if (declEnd >= 0)
            result.prepend(AXML.mid(declStart, declEnd + 2 - declStart));
    }
    return result;
}

QString CalcularHashCSRT(const QString &ACSRT, const QString &AChave)
{
    const QByteArray bytes = codepage::encode(ACSRT + AChave, CodePage::Windows1252);
    // Base64 is applied to the 20 raw bytes of the SHA-1, not to their hexadecimal text, giving 28
    // characters. The CSRT comes before the key, and swapping them changes the hash.
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha1).toBase64());
}

TDOVaIBGE &GetDOVaIBGE(const QString &APathArqMun)
{
    // One table serves all callers, and every call sets its path again. A call with an empty
    // APathArqMun points it back to the program folder, even after an earlier call chose another
    // one.
    static TDOVaIBGE table;
    QString folder = APathArqMun.isEmpty() ? programdir::path() : APathArqMun;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // A file name set earlier is kept and only its folder is replaced.
    const QString name = table.CacheArquivo().isEmpty() ? QStringLiteral("DOVaIBGE.txt")
                                                        : QFileInfo(table.CacheArquivo()).fileName();
    table.SetCacheArquivo(folder + name);
    return table;
}

QString ObterNomeMunicipio(int AcMun, QString &AxUF, const QString &APathArqMun, bool RaiseException)
{
    // Cleared first, so every path that finds no municipality leaves the state empty together with
    // the name.
    AxUF.clear();
    // The first two of seven digits are the state: 3550308 / 100000 = 35. An unknown state ends
    // here without touching the table.
    if (!ValidarCodigoUF(AcMun / 100000))
        return QString();
    try
    {
        const TDOVaIBGECidade *cidade = GetDOVaIBGE(APathArqMun).BuscarPorCodigo(AcMun);
        if (!cidade)
            return QString();
        AxUF = cidade->uf;
        return cidade->nome;
    }
    catch (const EDOVaException &e)
    {
        // Failures while reaching or searching the table are rethrown as one exception type on
        // request; otherwise they look the same as a municipality that was not found.
        if (RaiseException)
            throw RIREdEZiRuzoradir(e.Message());
        return QString();
    }
}

int ObterCodigoMunicipio(const QString &AxMun, const QString &AxUF, const QString &APathArqMun)
{
    // Unlike ObterNomeMunicipio, this catches nothing, so exceptions from the table reach the
    // caller; 0 means that no match was found.
    const TDOVaIBGECidade *cidade = GetDOVaIBGE(APathArqMun).BuscarPorNome(AxMun, AxUF);
    return cidade ? cidade->codigo : 0;
}

QDateTime DataHoraTimeZoneModoDeteccao(const TTimeZoneConf &conf, const QString &UF)
{
    if (conf.ModoDeteccao == tzSistema)
        return relogio::agora();
    // TimeZoneSetting receives only UF, so conf has to be set before it is called. The time starts
    // from UTC, which keeps the machine's own zone out of the result.
    DOVaTimeZone::SetTimeZoneConf(conf);
    return relogio::agoraUtc().toTimeZone(DOVaTimeZone::TimeZoneSetting(UF));
}
}
