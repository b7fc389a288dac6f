#include "core/FuncoesGeraisDoc.h"
#include "platform/fiscal/CheckDigits.h"
#include "platform/fiscal/Documentos.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <QStringList>
#include <algorithm>

namespace
{
// A pattern compiled once. Subjects go in as UTF-8 bytes without UTF mode, so only ASCII letters and digits can
// match the classes and case folding stays ASCII.
class Pattern
{
public:
    Pattern(const char *pattern, uint32_t options)
    {
        int error = 0;
        PCRE2_SIZE offset = 0;
        m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern), PCRE2_ZERO_TERMINATED,
                               options | PCRE2_DOLLAR_ENDONLY, &error, &offset, nullptr);
    }
    ~Pattern() { pcre2_code_free(m_code); }
    Pattern(const Pattern &) = delete;
    Pattern &operator=(const Pattern &) = delete;

    bool matches(const QString &subject) const
    {
        if (!m_code)
            return false;
        const QByteArray bytes = subject.toUtf8();
        pcre2_match_data *md = pcre2_match_data_create_from_pattern(m_code, nullptr);
        const int rc = pcre2_match(m_code, reinterpret_cast<PCRE2_SPTR>(bytes.constData()), size_t(bytes.size()), 0,
                                   0, md, nullptr);
        pcre2_match_data_free(md);
        return rc >= 0;
    }

private:
    pcre2_code *m_code = nullptr;
};

QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    return out;
}
} // namespace

bool TFuncGeraisDoc::isCNPJ(const QString &CNPJ)
{
    return fiscal::isCNPJ(CNPJ);
}

bool TFuncGeraisDoc::isCPF(const QString &CPF)
{
    return fiscal::isCPF(CPF);
}

bool TFuncGeraisDoc::ValidarCnpjNovo(const QString &CNPJ)
{
    // Any punctuation and lower-case letters pass, and one repeated character is not refused: only the check
    // digits are tested.
    QString cnpj;
    for (QChar c : CNPJ)
        if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'))
            cnpj += c;
    return fiscal::digitosCnpjConferem(asciiUpper(cnpj));
}

bool TFuncGeraisDoc::CnpjNovoRegex(const QString &ACNPJ)
{
    static const Pattern pattern(R"(^[A-Z0-9]{2}\.?[A-Z0-9]{3}\.?[A-Z0-9]{3}\/?[A-Z0-9]{4}-?[0-9]{2}$)",
                                 PCRE2_CASELESS);
    return pattern.matches(ACNPJ);
}

QString TFuncGeraisDoc::LimpaCnpjCpf(const QString &cCnpjCpf)
{
    QString out = cCnpjCpf;
    return out.remove(u'.').remove(u'/').remove(u'-');
}

QString TFuncGeraisDoc::mascaraCNPJ(const QString &CNPJ)
{
    return fiscal::mascaraCNPJ(CNPJ);
}

QString TFuncGeraisDoc::mascaraCPF(const QString &CPF)
{
    return CPF.mid(0, 3) + u'.' + CPF.mid(3, 3) + u'.' + CPF.mid(6, 3) + u'-' + CPF.mid(9, 2);
}

int TFuncGeraisDoc::inscricaoLength(const QString &uf)
{
    return fiscal::inscricaoLength(uf);
}

QString TFuncGeraisDoc::inscricaoMasked(const QString &uf, const QString &digits)
{
    return fiscal::inscricaoMasked(uf, digits);
}

QString TFuncGeraisDoc::mascaraInscricao(const QString &Inscricao, const QString &Estado)
{
    return fiscal::mascaraInscricao(Inscricao, Estado);
}

QString TFuncGeraisDoc::AcertaInscricao(const QString &lInscricao, int nTamanho)
{
    const QString digits = significantDigits(lInscricao);
    return digits.size() > nTamanho ? QStringLiteral("999999") : completaZerosEsquerda(digits, nTamanho);
}

bool TFuncGeraisDoc::ValidarPlaca(const QString &APlaca)
{
    static const Pattern pattern(R"(^[A-Z]{3}[0-9][A-Z0-9][0-9]{2}$)", 0);
    return pattern.matches(asciiUpper(APlaca));
}

bool TFuncGeraisDoc::ValidarEMail(const QString &aStr)
{
    const QString text = aStr.trimmed();
    const qsizetype at = text.indexOf(u'@');
    if (at <= 0)
        return false;
    const QString domain = text.mid(at + 1);
    // The domain needs at least two characters before its first dot.
    return !domain.isEmpty() && domain.indexOf(u'.') >= 2;
}

bool TFuncGeraisDoc::ChecaIP(const QString &lEndereco)
{
    QStringList parts{QString()};
    for (QChar c : lEndereco)
    {
        if (c == u'.')
            parts << QString();
        else if (c >= u'0' && c <= u'9')
            parts.last() += c;
        else
            return false;
    }
    if (lEndereco.size() < 7 || parts.size() != 4)
        return false;
    for (const QString &part : parts)
        if (significantDigits(part).size() > 3 || significantDigits(part).toInt() > 255)
            return false;
    return true;
}
