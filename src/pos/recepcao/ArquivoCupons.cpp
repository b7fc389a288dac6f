#include "pos/recepcao/ArquivoCupons.h"

#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/CodePage.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>
#include <algorithm>
#include <array>
#include <cstring>

namespace recepcao
{
namespace
{
const QString Problema = QStringLiteral("ATENÇÃO: Cupom com Problema. Avise a Manutenção. Procedimento Abortado");
const QString Sequencia = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");

QString semBarra(QString s)
{
    return s.endsWith(u'/') || s.endsWith(u'\\') ? s.chopped(1) : s;
}

bool ehItem(QStringView linha)
{
    const QStringView ind = linha.left(4);
    return ind.size() == 4 && ind.compare(QLatin1String("0000")) > 0 && ind.compare(QLatin1String("8888")) < 0;
}
} // namespace

std::optional<QStringList> leLinhas(const QString &caminho, QString *erro, qint64 limite)
{
    LeitorLinhas leitor;
    if (!leitor.abre(caminho, erro, limite))
        return std::nullopt;
    QStringList out;
    QString linha;
    while (leitor.proxima(linha))
        out << linha;
    if (!leitor.erro().isEmpty())
    {
        if (erro)
            *erro = leitor.erro();
        return std::nullopt;
    }
    return out;
}

namespace
{
// One line's bytes as its text. A UTF-8 file's line is decoded on its own, a U+FEFF at its start kept as the
// character it is (the file's mark is only its first three bytes). Strict, the reason of a refused line goes to
// *motivo: a NUL byte, a broken UTF-8 sequence, a U+FEFF opening the line (it would shift the line's fixed
// columns and key).
bool textoDaLinha(const char *p, qsizetype n, bool utf8, bool estrito, QString &linha, QString *motivo)
{
    if (estrito && n > 0 && std::memchr(p, 0, size_t(n)))
    {
        *motivo = QStringLiteral("tem um byte nulo");
        return false;
    }
    if (!utf8)
    {
        codepage::decodeInto(p, n, CodePage::Windows1252, linha);
        return true;
    }
    QStringDecoder utf(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom);
    linha = utf.decode(QByteArrayView(p, n));
    if (!estrito)
        return true;
    if (utf.hasError())
        *motivo = QStringLiteral("tem UTF-8 inválido");
    else if (linha.startsWith(QChar(0xFEFF)))
        *motivo = QStringLiteral("começa com U+FEFF (marca de ordem de bytes)");
    else
        return true;
    return false;
}

QString recusa(const QString &caminho, int numero, const QString &motivo)
{
    return QStringLiteral("%1: a linha %2 %3 e não foi lida").arg(QFileInfo(caminho).fileName()).arg(numero).arg(motivo);
}

// The lines of a whole file's bytes, split as LeitorLinhas splits them.
std::optional<QStringList> linhasDeBytes(const QByteArray &bytes, const QString &nome, bool estrito, QString *erro)
{
    const qsizetype bom = codepage::bomLength(bytes.constData(), bytes.size());
    const char *p = bytes.constData();
    const qsizetype n = bytes.size();
    QStringList out;
    QString linha, motivo;
    auto entrega = [&](qsizetype de, qsizetype ate)
    {
        if (textoDaLinha(p + de, ate - de, bom > 0, estrito, linha, &motivo))
        {
            out << linha;
            return true;
        }
        if (erro)
            *erro = recusa(nome, int(out.size() + 1), motivo);
        return false;
    };
    qsizetype inicio = bom;
    for (qsizetype i = bom; i < n; ++i)
    {
        if (p[i] != '\r' && p[i] != '\n')
            continue;
        if (!entrega(inicio, i))
            return std::nullopt;
        if (p[i] == '\r' && i + 1 < n && p[i + 1] == '\n')
            ++i;
        inicio = i + 1;
    }
    if (inicio < n && !entrega(inicio, n))
        return std::nullopt;
    return out;
}
} // namespace

QStringList linhasDe(const QByteArray &bytes)
{
    return *linhasDeBytes(bytes, QString(), false, nullptr);
}

std::optional<QStringList> linhasDe(const QByteArray &bytes, const QString &nome, QString *erro)
{
    return linhasDeBytes(bytes, nome, true, erro);
}

bool LeitorLinhas::abre(const QString &caminho, QString *erro, qint64 limite)
{
    m_arquivo.setFileName(caminho);
    m_caminho = caminho;
    m_limite = limite;
    if (!m_arquivo.open(QIODevice::ReadOnly))
    {
        if (erro)
            *erro = m_arquivo.errorString();
        return false;
    }
    if (m_arquivo.size() > limite)
    {
        if (erro)
            *erro = QStringLiteral("Arquivo maior que o limite: ") + caminho;
        return false;
    }
    while (m_buf.size() < 3 && !m_fim)
        if (!enche())
        {
            if (erro)
                *erro = m_erro;
            return false;
        }
    // a file shorter than the mark is read as the code page, as the whole-file reading does
    m_pos = codepage::bomLength(m_buf.constData(), m_buf.size());
    m_utf8 = m_pos > 0;
    return true;
}

// Appends the next block to what is left unread; false on a read failure or past the limit.
bool LeitorLinhas::enche()
{
    if (m_fim)
        return true;
    if (m_pos > 0)
    {
        m_buf.remove(0, m_pos);
        m_pos = 0;
    }
    const qsizetype antes = m_buf.size();
    m_buf.resize(antes + m_bloco);
    const qint64 n = m_arquivo.read(m_buf.data() + antes, m_bloco);
    if (n < 0)
    {
        m_buf.resize(antes);
        m_erro = m_arquivo.errorString();
        return false;
    }
    m_buf.resize(antes + n);
    m_lidos += n;
    if (m_lidos > m_limite)
    {
        // the size was checked: a file still growing is refused, not cut
        m_erro = QStringLiteral("Arquivo maior que o limite: ") + m_caminho;
        return false;
    }
    if (n == 0)
        m_fim = true;
    return true;
}

// The line's text; false when it is refused (the reason in erro()).
bool LeitorLinhas::entrega(const char *p, qsizetype n, QString &linha)
{
    ++m_numero;
    QString motivo;
    if (textoDaLinha(p, n, m_utf8, estrito, linha, &motivo))
        return true;
    m_erro = recusa(m_caminho, m_numero, motivo);
    m_recusou = true;
    return false;
}

bool LeitorLinhas::proxima(QString &linha)
{
    if (!m_erro.isEmpty())
        return false;
    for (qsizetype de = m_pos;;)
    {
        const char *base = m_buf.constData();
        const qsizetype n = m_buf.size();
        // the first CR or LF, looked for a window at a time so a file of one kind of line end is not searched
        // to the end of the block for the other
        qsizetype i = de;
        for (qsizetype w = de; w < n; w += 256)
        {
            const size_t janela = size_t(std::min<qsizetype>(256, n - w));
            const void *lf = std::memchr(base + w, '\n', janela);
            const void *cr = std::memchr(base + w, '\r', lf ? size_t(static_cast<const char *>(lf) - (base + w)) : janela);
            i = cr ? static_cast<const char *>(cr) - base : lf ? static_cast<const char *>(lf) - base : w + qsizetype(janela);
            if (cr || lf)
                break;
        }
        // a CR at the end of the block may be the first half of CR LF
        if (i < n && !(base[i] == '\r' && i + 1 == n && !m_fim))
        {
            const qsizetype de = m_pos;
            m_pos = i + (base[i] == '\r' && i + 1 < n && base[i + 1] == '\n' ? 2 : 1);
            return entrega(base + de, i - de, linha);
        }
        if (m_fim)
        {
            if (m_pos >= n)
                return false;
            const qsizetype de = m_pos;
            m_pos = n;
            return entrega(base + de, n - de, linha);
        }
        de = i - m_pos; // what was searched stays searched after the block moves
        if (!enche())
            return false;
        de += m_pos;
    }
}

QString pastaDoDia(const QString &gravacao, const QString &data)
{
    return semBarra(gravacao.trimmed()) + u'/' + data;
}
QString nomeCupons(const QString &data, const QString &pdv)
{
    return QStringLiteral("Cupons_") + data + u'_' + pdv + QStringLiteral(".Log");
}
QString nomeFlash(const QString &data, const QString &pdv)
{
    return QStringLiteral("Flash-") + data + u'-' + pdv + QStringLiteral(".Log");
}
QString nomeZ(const QString &data, const QString &pdv)
{
    return QStringLiteral("Z-") + data + u'-' + pdv + QStringLiteral(".Log");
}

Money valorDoCampo(const QString &campo)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(campo.trimmed())).value_or(Money());
}

Money valorDoCampo(QStringView campo)
{
    // the terminal's usual field, blanks, digits and a decimal comma, read here; anything else as above
    qsizetype i = 0, f = campo.size();
    while (i < f && campo[i] == u' ')
        ++i;
    while (f > i && campo[f - 1] == u' ')
        --f;
    int64_t inteiro = 0, fracao = 0;
    int digitos = 0, decimais = -1;
    for (qsizetype k = i; k < f; ++k)
    {
        const char16_t c = campo[k].unicode();
        if (c >= u'0' && c <= u'9')
        {
            if (decimais < 0)
            {
                inteiro = inteiro * 10 + (c - u'0');
                ++digitos;
            }
            else
            {
                fracao = fracao * 10 + (c - u'0');
                ++decimais;
            }
        }
        else if (c == u',' && decimais < 0)
            decimais = 0;
        else
            return valorDoCampo(campo.toString());
        if (digitos > 13 || decimais > 4)
            return valorDoCampo(campo.toString());
    }
    if (digitos == 0)
        return valorDoCampo(campo.toString());
    for (int k = std::max(decimais, 0); k < 4; ++k)
        fracao *= 10;
    return Money::fromRaw(inteiro * 10000 + fracao);
}

QString numeroPonto(Money valor)
{
    QString t = valor.toString();
    while (t.endsWith(u'0'))
        t.chop(1);
    if (t.endsWith(u'.'))
        t.chop(1);
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

LeitorCupons::LeitorCupons(const QString &loja, const QString &data, const QString &pdv, Destino linha)
    : m_prefixo(loja + data + pdv), m_linha(std::move(linha))
{
}

void LeitorCupons::vende(QStringView ean, Money qtd, Money val)
{
    if (guardaVendas)
        m_r.vendas << ean.toString() + u'|' + numeroPonto(qtd) + u'|' + numeroPonto(val);
    // a barcode with "|" cannot travel in the packed text: never sent
    if (ean.contains(u'|'))
        return;
    m_ean.resize(ean.size());
    std::copy(ean.begin(), ean.end(), m_ean.begin());
    auto it = m_posicao.constFind(m_ean);
    if (it == m_posicao.constEnd())
    {
        it = m_posicao.insert(m_ean, m_somas.size());
        m_somas.append({m_ean, {}, {}});
    }
    Soma &s = m_somas[*it];
    if (s.estourou)
        return;
    try
    {
        s.qtd += qtd;
        s.val += val;
    }
    catch (const MoneyOverflow &)
    {
        // told once the whole file is read: a line beginning "ERR" after it still stops the reading silently
        s.estourou = true;
        if (!m_estourou)
            m_linhaEstouro = m_numero;
        m_estourou = true;
    }
}

bool LeitorCupons::le(QStringView l)
{
    if (m_parou)
        return false;
    ++m_numero;
    // sales, cancellations and discounts; sums beyond the money range make the file unreadable, not negative
    const bool item = ehItem(l);
    const bool anteriorC = m_anteriorC;
    m_anteriorC = item && l.size() > 4 && l[4] == u'C';
    try
    {
        if (l.startsWith(QLatin1String("ERR")))
        {
            m_r.completo = false;
            m_r.erro.clear();
            m_parou = true;
            m_linhaParou = m_numero;
            return false;
        }
        if (l.startsWith(QLatin1String("0000H")))
        {
            const Money v = valorDoCampo(l.mid(87, 10));
            if (l.mid(84, 3) == QLatin1String("CAN"))
                m_r.cancelados += v;
            else
            {
                m_r.total += v;
                ++m_r.cupons;
            }
        }
        else if (item)
        {
            const QChar tipo = l.size() > 4 ? l[4] : QChar();
            const QStringView ean = l.mid(5, 14);
            if (tipo == u'V')
                vende(ean, valorDoCampo(l.mid(69, 10)), valorDoCampo(l.mid(79, 10)));
            else if (tipo == u'C')
                m_r.cancelados += valorDoCampo(l.mid(79, 10));
            else if (tipo == u'D' && !anteriorC) // a discount on a cancelled item was never granted
            {
                const Money d = valorDoCampo(l.mid(79, 10));
                m_r.descontos += d;
                vende(ean, Money(), -d);
            }
        }
    }
    catch (const MoneyOverflow &)
    {
        m_r.completo = false;
        m_r.erro = Problema;
        m_parou = true;
        m_linhaParou = m_numero;
        return false;
    }
    // an empty line is no line of a coupon: it has no kind to key it by and nothing to store
    if (m_erroChave.isEmpty() && !l.isEmpty())
    {
        chave(l);
        if (!m_erroChave.isEmpty())
            m_linhaChave = m_numero;
    }
    return true;
}

// Every line under its key.
void LeitorCupons::chave(QStringView l)
{
    if (l.startsWith(QLatin1String("0000H")))
    {
        m_cupom = l.mid(5, 9).toString();
        m_modelo = l.mid(56, 2) == QLatin1String("55") ? QStringLiteral("2") : QStringLiteral("1");
        m_situacao = l.mid(84, 3) == QLatin1String("CAN") ? QStringLiteral("C") : QStringLiteral("A");
        m_seq = 0;
    }
    m_chave.resize(0); // its room kept from line to line
    m_chave += m_prefixo;
    m_chave += m_cupom;
    m_chave += m_modelo;
    m_chave += m_situacao;
    m_chave += l.left(5);
    // the key travels in a "|"-separated text too
    m_chave.replace(u'|', u' ');
    if (l.size() > 4 && l[4] == u'F')
    {
        if (m_seq >= Sequencia.size())
        {
            m_erroChave = QStringLiteral("ATENÇÃO: Cupom com Problema.") + m_chave;
            return;
        }
        m_chave += Sequencia[m_seq++];
    }
    if (QStringView(m_chave).trimmed().size() < 8 || (!l.isEmpty() && l.size() < 97))
    {
        m_erroChave = Problema;
        return;
    }
    if (m_chave.size() > 28)
    {
        m_erroChave = QStringLiteral("ATENÇÃO: Cupom com Problema.") + m_chave;
        return;
    }
    const QStringView reg = l.mid(5, 98).trimmed();
    m_reg.resize(reg.size());
    QChar *d = m_reg.data();
    for (qsizetype k = 0; k < reg.size(); ++k)
        d[k] = reg[k] == u'|' ? QChar(u' ') : reg[k];
    m_linha(m_chave, m_reg);
}

LeituraCupons LeitorCupons::fim()
{
    m_r.linha = m_linhaParou;
    if (m_r.completo && m_estourou)
    {
        m_r.completo = false;
        m_r.erro = Problema;
        m_r.linha = m_linhaEstouro;
    }
    if (m_r.completo)
    {
        m_r.somadas.reserve(m_somas.size());
        for (const Soma &s : m_somas)
            m_r.somadas << s.codigo + u'|' + numeroPonto(s.qtd) + u'|' + numeroPonto(s.val);
        if (!m_erroChave.isEmpty())
        {
            m_r.completo = false;
            m_r.erro = m_erroChave;
            m_r.linha = m_linhaChave;
        }
    }
    return m_r;
}

LeituraCupons leCupons(const QStringList &linhas, const QString &loja, const QString &data, const QString &pdv)
{
    QStringList guardadas;
    LeitorCupons leitor(loja, data, pdv,
                        [&](const QString &chave, const QString &reg) { guardadas << chave + u'|' + reg; });
    leitor.guardaVendas = true;
    for (const QString &l : linhas)
        if (!leitor.le(l))
            break;
    LeituraCupons r = leitor.fim();
    // a reading stopped before the keys were looked at keeps none of them
    if (!leitor.parou())
        r.linhas = guardadas;
    return r;
}

std::optional<QString> cnpjDaLinha(QStringView linha)
{
    if (!linha.startsWith(QLatin1String("0000H")))
        return std::nullopt;
    return linha.mid(42, 14).toString();
}

QString cnpjDoCupom(const QStringList &linhas)
{
    for (const QString &l : linhas)
        if (const auto cnpj = cnpjDaLinha(l))
            return *cnpj;
    return {};
}

QString localDoProblema(const QString &arquivo, int linha)
{
    return QStringLiteral("%1: problema na linha %2").arg(QFileInfo(arquivo).fileName()).arg(linha);
}

std::optional<QList<Finalizadora>> leFlash(const QStringList &linhas)
{
    QList<Finalizadora> lista;
    for (const QString &l : linhas)
    {
        if (l.startsWith(QLatin1String("ERR")))
            return std::nullopt;
        const QChar tipo = l.isEmpty() ? QChar() : l[0];
        if (tipo != u'P' && tipo != u'T' && tipo != u'C')
            continue;
        Money valor = valorDoCampo(l.mid(20, 10));
        if (l.mid(19, 1) == QLatin1String("D"))
            valor = -valor;
        const QString codigo = l.mid(81, 3);
        const QString chave = codigo == QLatin1String("000") ? QStringLiteral("001") : codigo;
        Finalizadora *f = nullptr;
        for (Finalizadora &x : lista)
            if (x.ind == chave)
                f = &x;
        if (f)
        {
            f->val += valor;
            if ((codigo == QLatin1String("001") && tipo != u'C') || codigo > QLatin1String("001"))
                ++f->qtde;
            continue;
        }
        Finalizadora n{chave, l.mid(84, 17).trimmed(), 1, valor};
        if (n.desc.startsWith(QLatin1String("Troco")))
        {
            n.desc = QStringLiteral("Dinheiro");
            n.qtde = 0;
        }
        lista << n;
    }
    return lista;
}

QString tripaFinalizadoras(const QList<Finalizadora> &lista, const QString &loja, const QString &data,
                           const QString &pdv)
{
    QStringList partes;
    for (const Finalizadora &f : lista)
    {
        QString desc = f.desc.trimmed();
        desc.replace(u'|', u' ');
        QString chave = loja + data + pdv + f.ind;
        chave.replace(u'|', u' ');
        partes << chave << desc << QString::number(f.qtde) << numeroPonto(f.val);
    }
    return partes.join(u'|');
}
} // namespace recepcao
