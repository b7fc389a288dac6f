/*
 * Turns INI text into an in-memory list of sections and answers lookups on it. Raw bytes go
 * through Linhas, which decodes and splits them, and the lines then go to Carregar, which replaces
 * the previous content. Every lookup passes through secao, so until Carregar has run the sections
 * are empty and Valor answers with its default.
 */
#include "nfe/componente/DOVaIniServicos.h"

#include "platform/sys/CodePage.h"

namespace
{
// Windows upper-cases names in the ASCII range only.
QString maiusculaAscii(const QString &s)
{
    // Accented letters stay as they are: "ação" becomes "AçãO". Stored names and searched names
    // must both pass through here, or they stop matching.
    QString r(s);
    for (QChar &c : r)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    return r;
}

QString semEspacosADireita(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && s.at(n - 1).isSpace())
        --n;
    return s.left(n);
}

QString semEspacosAEsquerda(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && s.at(i).isSpace())
        ++i;
    return s.mid(i);
}
} // namespace

QStringList TDOVaIniServicos::Linhas(const QByteArray &bytes)
{
    QString texto = codepage::decode(bytes, CodePage::Windows1252);
    // CRLF must go first; replacing lone CR first would turn each CRLF into two breaks and add
    // empty lines.
    texto.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    texto.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return texto.split(QLatin1Char('\n'));
}

void TDOVaIniServicos::Carregar(const QStringList &linhas)
{
    m_secoes.clear();
    Secao *atual = nullptr;
    for (const QString &bruta : linhas)
    {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('[')) && linha.endsWith(QLatin1Char(']')))
        {
            const QString nome = linha.mid(1, linha.size() - 2).trimmed();
            const QString maiusculo = maiusculaAscii(nome);
            atual = nullptr;
            for (Secao &s : m_secoes)
                if (s.nomeMaiusculo == maiusculo)
                    atual = &s;
            if (!atual)
            {
                // push_back may move the sections in memory, so the pointer is taken again from
                // back().
                m_secoes.push_back({nome, maiusculo, {}});
                atual = &m_secoes.back();
            }
            continue;
        }
        // Entries before the first section header are dropped.
        if (!atual)
            continue;
        const qsizetype igual = linha.indexOf(QLatin1Char('='));
        // Only the first "=" splits, so "a = b=c" gives key "a" and value "b=c". A line without
        // "=" is a key with an empty value.
        const QString chave = igual < 0 ? linha : semEspacosADireita(linha.left(igual));
        const QString valor = igual < 0 ? QString() : semEspacosAEsquerda(linha.mid(igual + 1));
        const QString maiuscula = maiusculaAscii(chave);
        bool achou = false;
        for (Entrada &e : atual->entradas)
            if (e.chaveMaiuscula == maiuscula)
            {
                // Only the value changes; the key keeps its first spelling, which Chaves returns.
                e.valor = valor;
                achou = true;
            }
        if (!achou)
            atual->entradas.push_back({chave, maiuscula, valor});
    }
}

const TDOVaIniServicos::Secao *TDOVaIniServicos::secao(const QString &nome) const
{
    // The section name is trimmed here, but lookups compare keys untrimmed. The returned pointer
    // holds only until the sections are reloaded or cleared.
    const QString maiusculo = maiusculaAscii(nome.trimmed());
    for (const Secao &s : m_secoes)
        if (s.nomeMaiusculo == maiusculo)
            return &s;
    return nullptr;
}

bool TDOVaIniServicos::SecaoExiste(const QString &nome) const
{
    return secao(nome) != nullptr;
}

bool TDOVaIniServicos::ChaveExiste(const QString &nome, const QString &chave) const
{
    const Secao *s = secao(nome);
    const QString maiuscula = maiusculaAscii(chave);
    if (s)
        for (const Entrada &e : s->entradas)
            if (e.chaveMaiuscula == maiuscula)
                return true;
    return false;
}

QString TDOVaIniServicos::Valor(const QString &nome, const QString &chave, const QString &padrao) const
{
    const Secao *s = secao(nome);
    const QString maiuscula = maiusculaAscii(chave);
    if (s)
        for (const Entrada &e : s->entradas)
            if (e.chaveMaiuscula == maiuscula)
                return e.valor;
    // The default stands for an absent key only; a key present with an empty value returns empty
    // text.
    return padrao;
}

QStringList TDOVaIniServicos::Chaves(const QString &nome) const
{
    QStringList r;
    if (const Secao *s = secao(nome))
        for (const Entrada &e : s->entradas)
            r << e.chave;
    return r;
}

QStringList TDOVaIniServicos::Secoes() const
{
    QStringList r;
    for (const Secao &s : m_secoes)
        r << s.nome;
    return r;
}
