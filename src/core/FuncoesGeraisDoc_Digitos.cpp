/*
 * Computes check digits, validates and masks state registrations, and makes random keys and MD5
 * texts. The digit arithmetic itself lies in the fiscal functions; the methods here bring the
 * input to the length and form these expect. They keep no state between calls.
 */
#include "core/FuncoesGeraisDoc.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/fiscal/Documentos.h"
#include "platform/fiscal/StateRegistration.h"
#include "platform/ui/Dialogs.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <algorithm>

namespace
{
// Accepts only 0 to 9, where QChar::isDigit would also take digits of other scripts. An empty text
// passes, so length has to be checked separately.
bool onlyDigits(const QString &text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}
} // namespace

QString TFuncGeraisDoc::Dv_Ean(const QString &Cod)
{
    return fiscal::Dv_Ean(Cod);
}

QString TFuncGeraisDoc::Dv_NFe(const QString &lNumNota)
{
    QString digits;
    for (QChar c : lNumNota)
        if (c >= u'0' && c <= u'9')
            digits += c;
    // The digit is worked out over exactly 43 digits. A full key of 44 is cut, so its own last
    // digit has no influence, and a shorter number is filled with zeros on the left.
    return QString::number(fiscal::digitoModulo11(completaZerosEsquerda(digits.left(43), 43)));
}

// Gives the masked registration when its length and check digits agree with the state, otherwise
// nothing. The steps build on each other: punctuation goes first, then the length is fitted, and
// only then are the digits compared.
std::optional<QString> TFuncGeraisDoc::calculaDvInscricao(const QString &Inscricao, const QString &Uf,
                                                          bool showLengthMessage)
{
    const QString uf = Uf.toUpper();
    const int length = inscricaoLength(uf);
    if (length < 0)
        return std::nullopt;
    QString ie = stripDocPunctuation(Inscricao);
    if (ie.isEmpty())
        ie = QStringLiteral("999999");
    // A fixed length of 9 fills a number of 7 digits with two zeros and passes one of 11 to
    // AcertaInscricao. Without a fixed length, BA and RN are shortened only when they exceed the
    // longer of their two lengths.
    if (length > 0)
        ie = ie.size() < length ? completaZerosEsquerda(ie, length)
                                : (ie.size() > length ? AcertaInscricao(ie, length) : ie);
    else if (uf == u"BA" && ie.size() > 9)
        ie = AcertaInscricao(ie, 9);
    else if (uf == u"RN" && ie.size() > 10)
        ie = AcertaInscricao(ie, 10);

    // The message depends on the caller's flag, the refusal does not: the result is empty either
    // way.
    auto refuse = [showLengthMessage](const char *text) {
        if (showLengthMessage)
            ui::showMessage(QString::fromUtf8(text));
        return std::nullopt;
    };
    if (uf == u"BA" && ie.size() != 8 && ie.size() != 9)
        return refuse("Informar a inscrição do estado da Bahia com 8 ou 9 dígitos.");
    if (uf == u"RN" && ie.size() != 9 && ie.size() != 10)
        return refuse("Informar a inscrição do estado do Rio Grande do Norte com 9 ou 10 dígitos.");
    if (uf == u"RO" && ie.size() != 9 && ie.size() != 14)
        return refuse("Informe a inscrição do estado de Rondônia com 9 ou 14 dígitos");
    // "999999" from a number with too many significant digits fails here. Only the check digits count: the
    // prefixes and kinds the states give their numbers are not looked at.
    if ((length > 0 && ie.size() != length) || !onlyDigits(ie) || !fiscal::digitosInscricaoConferem(ie, uf))
        return std::nullopt;
    // Masked by the normalised length, so a leading zero of a two-length state is kept.
    return inscricaoMasked(uf, ie);
}

QString TFuncGeraisDoc::GeraChaveAleatoria(int Size)
{
    static const QString Alphabet =
        QStringLiteral("1234567890ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    QString key;
    // bounded excludes its upper limit, so the index always falls inside the alphabet. The system
    // generator needs no seed, and a Size of 0 or less gives an empty key.
    for (int i = 0; i < Size; ++i)
        key += Alphabet[QRandomGenerator::system()->bounded(int(Alphabet.size()))];
    return key;
}

QString TFuncGeraisDoc::MD5_ENC(const QString &texto)
{
    // 7-bit ASCII: every character above 127 (a surrogate pair is one character) becomes "?".
    QByteArray ascii;
    for (qsizetype i = 0; i < texto.size(); ++i)
    {
        const QChar c = texto[i];
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto[i + 1].isLowSurrogate())
            ++i;
        ascii += c.unicode() > 127 ? '?' : char(c.unicode());
    }
    return QString::fromLatin1(QCryptographicHash::hash(ascii, QCryptographicHash::Md5).toHex());
}
