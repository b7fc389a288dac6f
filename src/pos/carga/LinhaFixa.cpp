/*
 * Builds fixed-width lines in a character buffer and turns money and integers into the digits that
 * go in them. Linha walks its field table with an index, so values must arrive in table order.
 * numero and vezes write digits into a stack buffer and pass them to poe, which does the padding
 * and cutting. The arithmetic stays on Money's raw integers, so no binary fraction enters.
 */
#include "pos/carga/LinhaFixa.h"

#include "platform/sys/TextoSaida.h"

#include <algorithm>

namespace carga
{
namespace
{
// The decimal digits of v written backwards from fim, as QString::number writes them; answers where they start.
char16_t *numeroAntes(char16_t *fim, qint64 v)
{
    // Negating in unsigned arithmetic also covers the lowest qint64, whose magnitude does not fit
    // the signed type.
    quint64 u = v < 0 ? 0 - quint64(v) : quint64(v);
    do
    {
        *--fim = char16_t(u'0' + u % 10);
        u /= 10;
    } while (u);
    if (v < 0)
        *--fim = u'-';
    return fim;
}

// vezes written into d (room for 48 characters); answers how many.
qsizetype vezesEm(char16_t *d, Money valor, int fator, bool corta)
{
    // 1.2345 × 100 is raw 1234500: the integer part is 123, the fraction 4500, and the text
    // "123,45".
    const qint64 raw = valor.raw() * fator;
    const qint64 inteiro = raw / Money::Scale;
    const qint64 fracao = raw % Money::Scale;
    qsizetype n = 0;
    const bool decimais = !corta && fracao != 0;
    // Division truncates toward zero, so -0.5 has integer part 0 and would lose its sign; it is
    // written here to give "-0,5".
    if (decimais && raw < 0 && inteiro == 0)
        d[n++] = u'-';
    char16_t b[24];
    for (const char16_t *c = numeroAntes(std::end(b), inteiro); c != std::end(b); ++c)
        d[n++] = *c;
    if (!decimais)
        return n;
    // four decimals, those ending in zero dropped
    d[n++] = u',';
    char16_t casas[4];
    qint64 f = fracao < 0 ? -fracao : fracao;
    for (int k = 3; k >= 0; --k, f /= 10)
        casas[k] = char16_t(u'0' + f % 10);
    int m = 4;
    // This needs no lower bound: the fraction is not zero here, so some digit stops it.
    while (casas[m - 1] == u'0')
        --m;
    for (int k = 0; k < m; ++k)
        d[n++] = casas[k];
    return n;
}
} // namespace

QString digitos(const QString &valor, int largura)
{
    return valor.size() >= largura ? valor : QString(largura - valor.size(), u'0') + valor;
}

QString soDigitos(const QString &s)
{
    QString out;
    for (const QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

QString convertido(QStringView valor)
{
    return saida::converte(valor, saida::Repertorio::Windows1252);
}

QString texto(const QString &valor, int largura)
{
    return saida::ajusta(valor, saida::Repertorio::Windows1252, largura);
}

QString vezes(Money valor, int fator, bool corta)
{
    char16_t d[48];
    const qsizetype n = vezesEm(d, valor, fator, corta);
    return QString(reinterpret_cast<const QChar *>(d), n);
}

qint64 centavos(Money valor)
{
    // The cut is toward zero: raw 12399 gives 123 and raw -12399 gives -123.
    return valor.raw() / (Money::Scale / 100);
}

Money cortaCentavos(Money valor)
{
    return Money::fromRaw(centavos(valor) * (Money::Scale / 100));
}

QString monta(std::span<const Campo> campos, std::span<const QString> valores)
{
    Linha linha(campos);
    // A missing value counts as empty: zeros in a Digitos field, blanks in a Texto field, nothing
    // in a Livre one. Values beyond the table are not read.
    for (size_t i = 0; i < campos.size(); ++i)
        linha.poe(i < valores.size() ? QStringView(valores[i]) : QStringView());
    return linha.linha();
}

Linha::Linha(std::span<const Campo> campos) : m_campos(campos) {}

Linha &Linha::poe(QStringView v)
{
    if (m_campo >= m_campos.size())
        return *this;
    const Campo &campo = m_campos[m_campo++];
    const qsizetype largura = campo.largura;
    // Widths count the file's characters: the value is converted before it is measured.
    QString arquivo;
    // Printable ASCII skips the conversion. The converted text is held outside this block because
    // v points into it until the characters are appended.
    if (!std::all_of(v.begin(), v.end(), [](QChar c) { return c.unicode() >= 0x20 && c.unicode() < 0x7F; }))
    {
        arquivo = convertido(v);
        v = arquivo;
    }
    const char16_t *dados = v.utf16();
    switch (campo.forma)
    {
    case Forma::Digitos:
        if (v.size() < largura)
            m_linha.insert(m_linha.end(), largura - v.size(), u'0');
        m_linha.append(dados, v.size());
        break;
    case Forma::Texto:
        m_linha.append(dados, qMin(v.size(), largura));
        if (v.size() < largura)
            m_linha.insert(m_linha.end(), largura - v.size(), u' ');
        break;
    case Forma::Livre:
        m_linha.append(dados, v.size());
        break;
    }
    return *this;
}

Linha &Linha::numero(qint64 valor)
{
    char16_t b[24];
    // The view of the local buffer is good only during this call; poe copies the characters before
    // it returns.
    const char16_t *inicio = numeroAntes(std::end(b), valor);
    return poe(QStringView(inicio, std::end(b)));
}

Linha &Linha::vezes(Money valor, int fator, bool corta)
{
    char16_t d[48];
    return poe(QStringView(d, vezesEm(d, valor, fator, corta)));
}
} // namespace carga
