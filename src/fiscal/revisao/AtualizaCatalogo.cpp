/*
 * Writes the tax data held in the revision grid into the produtos table. atualizaCatalogo picks
 * the rows to write, finds an ICMS profile for each through TabelaPerfis, converts every cell into
 * the text of a Valores, and only then opens a transaction and sends the rows in batches. Each
 * batch is one UPDATE built by comandoLote, whose parameters are PostgreSQL arrays assembled by
 * Vetor, one per column. Bad data ends the run with messages in the result before the database is
 * touched.
 */
#include "fiscal/revisao/AtualizaCatalogo.h"

#include "catalog/dados/ProdutoCodigos.h"

#include "platform/db/DbConnection.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/db/DbTransaction.h"
#include "platform/sys/Money.h"

#include <QHash>
#include <optional>

namespace revisao
{
const QStringList VetCstPis = catalog::codigos::CstPisCofinsLista;

namespace
{
constexpr int kColunasAtualiza = 58;
constexpr int Lote = 2000;

// Grid columns read or written by the update.
enum ColunaAtualiza
{
    // From 3 on, each column is the right half of a pair whose left half holds the registered
    // value, such as 2 against 3 for the NCM. The update fills cPerfil and reads the others.
    cId = 0,
    cDescricao = 1,
    cNcm = 3,
    cCest = 5,
    cOrigem = 7,
    cCst = 9,
    cCfop = 11,
    cIcms = 13,
    cFecp = 15,
    cReducao = 17,
    cBenef = 19,
    cNatRec = 21,
    cMva = 25,
    cMvaFora = 27,
    cRedSt = 31,
    cIcmsSt = 33,
    cFecpSt = 35,
    cCstPis = 37,
    cPerfil = 41,
    cCbsIbs = 43,
};

QString celula(const QStringList &linha, int coluna)
{
    // A row shorter than the grid reads as empty cells instead of failing.
    return coluna < linha.size() ? linha.at(coluna) : QString();
}

// A rate as the profile search compares it: only digits, the minus sign and the decimal separator kept; a "."
// followed by a comma is a thousands dot. Empty counts as 0; nullopt for a text that is no number.
std::optional<Money> valorNormalizado(const QString &texto)
{
    // In "1.234,56" the dot stands before the last comma and is dropped, giving "1234.56". In
    // "18.00" there is no comma, so the dot is kept.
    const qsizetype ultimaVirgula = texto.lastIndexOf(u',');
    QString limpo;
    bool negativo = false;
    for (qsizetype i = 0; i < texto.size(); ++i)
    {
        const QChar ch = texto.at(i);
        if (ch >= u'0' && ch <= u'9')
            limpo += ch;
        else if (ch == u'-')
            negativo = true;
        else if (ch == u',' || (ch == u'.' && ultimaVirgula < i))
            limpo += u'.';
    }
    // Several separators: the last is the decimal one.
    const qsizetype ultimo = limpo.lastIndexOf(u'.');
    // "1,234.56" arrives here as "1.234.56"; the part before the last dot loses its dots and the
    // result is "1234.56".
    if (ultimo >= 0)
        limpo = limpo.left(ultimo).remove(u'.') + limpo.mid(ultimo);
    // Nothing numeric was left: a blank text counts as zero, while a text such as "abc" is
    // refused.
    if (limpo.isEmpty() || limpo == QStringLiteral("."))
        return texto.trimmed().isEmpty() ? std::optional<Money>(Money()) : std::nullopt;
    if (limpo.startsWith(u'.'))
        limpo.prepend(u'0');
    const auto valor = Money::fromString(limpo);
    if (!valor)
        return std::nullopt;
    return negativo ? -*valor : *valor;
}

// A written decimal column: empty is 0, "." and "," both the decimal separator.
std::optional<Money> valorDecimal(const QString &texto)
{
    QString t = texto.trimmed();
    if (t.isEmpty())
        return Money();
    t.replace(u',', u'.');
    // Stricter than valorNormalizado, since this value is stored: "12,5" becomes "12.5", but
    // "1.234,56" becomes "1.234.56" and is refused rather than interpreted.
    if (t.count(u'.') > 1)
        return std::nullopt;
    if (t.startsWith(u'.'))
        t.prepend(u'0');
    return Money::fromString(t);
}

// The rate as searched and shown: every "," a ".", empty "0".
QString comoBuscado(const QString &texto)
{
    QString t = texto;
    t.replace(u',', u'.');
    return t.isEmpty() ? QStringLiteral("0") : t;
}

// A code with fewer than seven digits is stored as a single space; "28.038.00" has seven and is
// stored as "2803800".
QString cestGravado(const QString &texto)
{
    const QString d = digitos(texto);
    return d.size() < 7 ? QStringLiteral(" ") : d;
}

// One PostgreSQL array literal of texts, every element quoted: it travels as one bound parameter.
class Vetor
{
public:
    void limpa() { m_texto = QStringLiteral("{"); }
    void anexa(const QString &valor)
    {
        // The opening brace alone has size 1, so anything longer already holds an element and
        // needs a comma.
        if (m_texto.size() > 1)
            m_texto += u',';
        m_texto += u'"';
        for (const QChar ch : valor)
        {
            // Inside the quotes only the quote and the backslash need escaping. Commas, braces and
            // the word NULL in a value stay plain text because each element is quoted.
            if (ch == u'"' || ch == u'\\')
                m_texto += u'\\';
            m_texto += ch;
        }
        m_texto += u'"';
    }
    // Adds the closing brace to a copy, so elements can still be appended afterwards.
    QString texto() const { return m_texto + u'}'; }

private:
    QString m_texto = QStringLiteral("{");
};

// The values of one row to write, in the statement's order.
struct Valores
{
    qint64 id = 0;
    // Position j here, in kCamposCatalogo and in the batch's column arrays means the same database
    // column, so a new column has to be added to all three at the same place.
    QString campos[17];
};

// Statement columns after the key: name and array type.
constexpr const char *kCamposCatalogo[17][2] = {
    {"ncm", "text"},
    {"cest", "text"},
    {"origem", "integer"},
    {"cfop", "text"},
    {"perfil_fiscal", "integer"},
    {"benef_fiscal", "text"},
    {"nat_rec", "text"},
    {"cst_piscofins", "integer"},
    {"fim_fidelizado", "text"},
    {"mva", "numeric"},
    {"mva_fora", "numeric"},
    {"red_st", "numeric"},
    {"icms_st", "numeric"},
    {"fecp", "numeric"},
    {"icms", "numeric"},
    {"red_icms", "numeric"},
    {"id_cbsibs", "integer"},
};

// Builds "UPDATE produtos AS p SET ncm = v.ncm, ... FROM unnest(:id_produto::bigint[],
// :ncm::text[], ...) AS v(id_produto, ncm, ...)". unnest lines the arrays up by position, so
// element n of every array must belong to the same product.
QString comandoLote()
{
    QString set;
    QString arrays = QStringLiteral(":id_produto::bigint[]");
    QString nomes = QStringLiteral("id_produto");
    for (const auto &c : kCamposCatalogo)
    {
        const QString nome = QLatin1String(c[0]);
        set += (set.isEmpty() ? QString() : QStringLiteral(", ")) + nome + QStringLiteral(" = v.") + nome;
        arrays += QStringLiteral(", :") + nome + QStringLiteral("::") + QLatin1String(c[1]) + QStringLiteral("[]");
        nomes += QStringLiteral(", ") + nome;
    }
    return QStringLiteral("UPDATE produtos AS p SET ") + set + QStringLiteral(" FROM unnest(") + arrays +
           QStringLiteral(") AS v(") + nomes + QStringLiteral(") WHERE p.id_produto = v.id_produto");
}

// The profile list read once: the search runs for every row of the catalog.
class TabelaPerfis
{
public:
    explicit TabelaPerfis(const QStringList &cmb)
    {
        for (const QString &entrada : cmb)
        {
            // An item starts with "|", so part 0 is empty, the id is part 1, the ICMS part 3, the
            // CST part 4, the base reduction part 5 and the FECP part 6.
            const QStringList f = entrada.split(u'|');
            if (f.size() < 7 || f.at(4) == u"EX")
                continue;
            const auto icms = valorNormalizado(f.at(3));
            const auto reducao = valorNormalizado(f.at(5));
            const auto fecp = valorNormalizado(f.at(6));
            bool ok = false;
            const int id = digitos(f.at(1)).toInt(&ok);
            // A profile with an unreadable rate is left out of the table. One whose id has no
            // usable digits is kept with -1, which a search returns just like "not found".
            if (icms && reducao && fecp)
                m_perfis.push_back({f.at(4), *icms, *reducao, *fecp, ok ? id : -1});
        }
    }

    int busca(const QString &cicms, const QString &ccst, const QString &credBc, const QString &cFecp) const
    {
        const auto icms = valorNormalizado(cicms);
        const auto reducao = valorNormalizado(credBc);
        const auto fecp = valorNormalizado(cFecp);
        if (ccst == u"EX" || !icms || !reducao || !fecp)
            return -1;
        // Rates are compared as numbers, so "18" finds a profile written "18,00". The list is
        // walked in its own order and the first equal profile wins.
        for (const Perfil &p : m_perfis)
            if (p.cst == ccst && p.icms == *icms && p.reducao == *reducao && p.fecp == *fecp)
                return p.id;
        return -1;
    }

private:
    struct Perfil
    {
        QString cst;
        Money icms, reducao, fecp;
        int id;
    };
    std::vector<Perfil> m_perfis;
};

QString rotulo(int linha, const QStringList &l)
{
    // The id and the description go in through a single arg call, so a "%3" inside the id is not
    // taken for a placeholder.
    return QStringLiteral("Linha %1 (Id %2-%3)").arg(linha).arg(celula(l, cId), celula(l, cDescricao));
}
} // namespace

int retonaIndiceComboPerfil2(const QStringList &cmb, const QString &cicms, const QString &ccst,
                             const QString &credBc, const QString &cFecp)
{
    return TabelaPerfis(cmb).busca(cicms, ccst, credBc, cFecp);
}

int retornaIndiceCstPis(const QString &cCst)
{
    for (int i = 0; i < VetCstPis.size(); ++i)
        if (VetCstPis.at(i).left(2) == cCst)
            return i;
    // An unknown code gets the same index as the first entry of the list, so a caller cannot tell
    // the two cases apart.
    return 0;
}

ResultadoAtualizacao atualizaCatalogo(db::DbConnection &c, std::vector<QStringList> &linhas,
                                      const QStringList &perfis, const QDate &hoje,
                                      const std::function<void(int)> &progresso)
{
    ResultadoAtualizacao r;
    std::vector<int> escrever;
    // The test counts characters, punctuation included: "1234.56.78" has ten and is selected,
    // while a bare "12345678" has eight and is skipped.
    for (int i = 0; i < int(linhas.size()); ++i)
        if (celula(linhas[i], cNcm).trimmed().size() > 8)
            escrever.push_back(i);

    // First pass: the ICMS profile of every row to write.
    const TabelaPerfis tabela(perfis);
    // Indexed by grid row, not by position in escrever; rows that are not selected keep -1.
    std::vector<int> perfilDe(linhas.size(), -1);
    for (const int i : escrever)
    {
        const QStringList &l = linhas[i];
        const QString cst = celula(l, cCst);
        QString icms = comoBuscado(celula(l, cIcms));
        QString reducao = comoBuscado(celula(l, cReducao));
        QString fecp = comoBuscado(celula(l, cFecp));
        // These two CSTs are looked up under zero rates whatever the cells say. The zeros serve
        // the search and its message; the icms and red_icms columns are still written from the
        // cells.
        if (cst == u"40" || cst == u"60")
            icms = reducao = fecp = QStringLiteral("0");
        const int perfil = tabela.busca(icms, cst, reducao, fecp);
        // The first row without a profile ends the run, before the grid or the database has been
        // changed.
        if (perfil < 0)
        {
            r.semPerfil = true;
            r.mensagens << QStringLiteral("Não temos essa alíquota Cadastrada em Perfil Fiscal")
                        << QStringLiteral("Cst %1, Icms %2, Fecp %3, Redução %4").arg(cst, icms, fecp, reducao)
                        << QStringLiteral("Id %1-%2").arg(celula(l, cId), celula(l, cDescricao))
                        << QStringLiteral("Procedimento Abortado, acerte a Aliquota");
            return r;
        }
        perfilDe[i] = perfil;
    }

    // Every value converted before anything is sent: a row that cannot be read stops the update whole.
    const QString fimFidelizado = hoje.toString(QStringLiteral("yyMMdd"));
    std::vector<Valores> valores;
    valores.reserve(escrever.size());
    for (const int i : escrever)
    {
        const QStringList &l = linhas[i];
        // Rows are numbered from 1 in the messages, while i starts at 0.
        const int numero = i + 1;
        Valores v;
        bool ok = false;
        v.id = celula(l, cId).trimmed().toLongLong(&ok);
        if (!ok)
        {
            r.mensagens << QStringLiteral("Linha %1: o Id \"%2\" não é um número").arg(numero).arg(celula(l, cId))
                        << QStringLiteral("Procedimento Abortado, nada foi gravado");
            return r;
        }
        const QString origem = celula(l, cOrigem).trimmed();
        if (origem.size() != 1 || origem.at(0) < u'0' || origem.at(0) > u'9')
        {
            r.mensagens << rotulo(numero, l) + QStringLiteral(": Origem \"%1\" inválida").arg(celula(l, cOrigem))
                        << QStringLiteral("Procedimento Abortado, nada foi gravado");
            return r;
        }
        const QString cfop = digitos(celula(l, cCfop));
        const QString benef = celula(l, cBenef);
        // Digits only: "1234.56.78" is stored as "12345678".
        v.campos[0] = digitos(celula(l, cNcm));
        v.campos[1] = cestGravado(celula(l, cCest));
        v.campos[2] = origem;
        v.campos[3] = cfop.isEmpty() ? QStringLiteral("0") : cfop;
        v.campos[4] = QString::number(perfilDe[i]);
        // A blank benefit code is stored as one space, while any other text goes in as it stands,
        // outer spaces included.
        v.campos[5] = benef.trimmed().isEmpty() ? QStringLiteral(" ") : benef;
        v.campos[6] = celula(l, cNatRec);
        v.campos[7] = QString::number(retornaIndiceCstPis(celula(l, cCstPis)));
        v.campos[8] = fimFidelizado;
        // The order must follow kCamposCatalogo from position 9 to 15: entry d is stored in
        // campos[9 + d], so swapping two entries would write one rate into the other's column.
        const std::pair<int, const char *> decimais[] = {{cMva, "MVA Int."}, {cMvaFora, "MVA Ext."},
                                                         {cRedSt, "Base Red"}, {cIcmsSt, "Icms ST"},
                                                         {cFecpSt, "Fecp St"}, {cIcms, "Icms"},
                                                         {cReducao, "Deson"}};
        for (int d = 0; d < 7; ++d)
        {
            const auto valor = valorDecimal(celula(l, decimais[d].first));
            if (!valor)
            {
                r.mensagens << rotulo(numero, l) +
                                   QStringLiteral(": %1 \"%2\" inválido")
                                       .arg(QLatin1String(decimais[d].second), celula(l, decimais[d].first))
                            << QStringLiteral("Procedimento Abortado, nada foi gravado");
                return r;
            }
            v.campos[9 + d] = valor->toString();
        }
        const QString cbs = digitos(celula(l, cCbsIbs));
        // Passing through a number removes leading zeros, so "007" is sent as "7".
        v.campos[16] = cbs.isEmpty() ? QStringLiteral("0") : QString::number(cbs.toLongLong());
        valores.push_back(std::move(v));
    }

    // Runs after every row has been converted, so a run stopped by bad data leaves the grid as it
    // came. It also runs before the database work, so column 41 stays filled when that fails.
    for (const int i : escrever)
    {
        if (linhas[i].size() < kColunasAtualiza)
            linhas[i].resize(kColunasAtualiza);
        linhas[i][cPerfil] = QString::number(perfilDe[i]);
    }

    // Second pass: batches of 2000 rows, all in one transaction so that a failure leaves every product as it was.
    try
    {
        // Opened inside the try so that a failed connection also ends up as a message in the
        // result.
        if (!c.connected())
            c.open();
        db::DbTransaction tx(c);
        db::DbQuery q(&c);
        q.setSql(comandoLote());
        Vetor ids;
        Vetor colunas[17];
        int enviados = 0;
        const int total = int(valores.size());
        while (enviados < total)
        {
            // 4500 rows go out as 2000, 2000 and 500.
            const int fim = std::min(total, enviados + Lote);
            ids.limpa();
            for (auto &col : colunas)
                col.limpa();
            // One product named twice in a batch: the later row wins, as it would one statement after another.
            QHash<qint64, bool> vistos;
            // Walking backwards keeps the last row of a repeated id. PostgreSQL applies just one
            // of several source rows joined to the same target and does not promise which, so
            // repeats must not reach the statement.
            for (int k = fim - 1; k >= enviados; --k)
            {
                const Valores &v = valores[k];
                if (vistos.contains(v.id))
                    continue;
                vistos.insert(v.id, true);
                ids.anexa(QString::number(v.id));
                for (int j = 0; j < 17; ++j)
                    colunas[j].anexa(v.campos[j]);
            }
            q.ParamByName(QStringLiteral("id_produto")).setValue(ids.texto());
            for (int j = 0; j < 17; ++j)
                q.ParamByName(QLatin1String(kCamposCatalogo[j][0])).setValue(colunas[j].texto());
            q.ExecSQL();
            enviados = fim;
            // Called while the transaction is still open, so the number reported is of rows sent,
            // not yet of rows committed.
            if (progresso)
                progresso(enviados);
        }
        tx.commit();
        // Set after the commit, so an error raised by the commit itself still leaves ok false.
        r.ok = true;
        // Counts grid rows, so a product that appears twice counts twice.
        r.gravados = total;
    }
    catch (const db::DbError &e)
    {
        r.mensagens << QStringLiteral("Erro Atualização. Acesso ao Banco de Dados") << e.message();
    }
    return r;
}
} // namespace revisao
