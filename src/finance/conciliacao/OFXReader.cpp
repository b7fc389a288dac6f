#include "finance/conciliacao/OFXReader.h"

#include "platform/sys/CodePage.h"
#include "platform/sys/XmlAttributeCap.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cerrno>
#include <iconv.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <vector>

namespace
{
// One tag of the file with the text that follows it (an opening tag) and the line it stands on.
struct Marca
{
    QString nome; // capitals, without "/"
    bool fecha = false;
    QString valor;
    int linha = 0;
};

QString invalido(const QString &motivo, int linha)
{
    QString t = QStringLiteral("Arquivo OFX inválido: ") + motivo;
    if (linha > 0)
        t += QStringLiteral(", linha ") + QString::number(linha);
    return t;
}

// UTF-16 through iconv; a broken sequence ends the text where it breaks.
QString deUtf16(const QByteArray &bytes, const char *de)
{
    iconv_t cd = iconv_open("UTF-8", de);
    if (cd == iconv_t(-1))
        return QString();
    QByteArray saida(bytes.size() * 2 + 16, '\0');
    char *in = const_cast<char *>(bytes.constData());
    size_t inLeft = size_t(bytes.size());
    char *out = saida.data();
    size_t outLeft = size_t(saida.size());
    iconv(cd, &in, &inLeft, &out, &outLeft);
    iconv_close(cd);
    saida.truncate(saida.size() - qsizetype(outLeft));
    return QString::fromUtf8(saida);
}

// The header's CHARSET or ENCODING (or the XML declaration's encoding); Windows-1252 when none names another.
QString decodifica(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.mid(3));
    if (bytes.startsWith("\xFF\xFE"))
        return deUtf16(bytes.mid(2), "UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return deUtf16(bytes.mid(2), "UTF-16BE");
    const int fim = bytes.indexOf('<') < 0 ? int(qMin<qsizetype>(bytes.size(), 1024)) : int(bytes.indexOf('<'));
    QByteArray cabecalho = bytes.left(qMax(fim, 0)).toUpper();
    if (bytes.startsWith("<?"))
        cabecalho = bytes.left(qMax<qsizetype>(bytes.indexOf("?>"), 0)).toUpper();
    static const QRegularExpression charset(QStringLiteral("(CHARSET|ENCODING)\\s*[:=]\\s*\"?([A-Z0-9_-]+)"));
    auto it = charset.globalMatch(QString::fromLatin1(cabecalho));
    bool utf8 = false;
    bool latin1 = false;
    while (it.hasNext())
    {
        const QString valor = it.next().captured(2);
        if (valor == u"UTF-8" || valor == u"UTF8")
            utf8 = true;
        else if (valor.contains(QStringLiteral("8859-1")))
            latin1 = true;
    }
    if (utf8)
        return QString::fromUtf8(bytes);
    return codepage::decode(bytes, latin1 ? CodePage::Latin1 : CodePage::Windows1252);
}

// The line of a position, counted as the tags' lines are: LF, CR LF or a lone CR ends a line.
int linhaDe(const QString &texto, qsizetype posicao)
{
    int linha = 1;
    for (qsizetype i = 0; i < posicao; ++i)
        if (texto[i] == u'\n' || (texto[i] == u'\r' && texto[i + 1] != u'\n'))
            ++linha;
    return linha;
}

QString entidades(QString v)
{
    if (!v.contains(u'&'))
        return v;
    v.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    v.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    v.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return v;
}

bool caractereDeNome(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'.' ||
           c == u'_';
}

// The SGML form: every "<NAME>" or "</NAME>" wherever it stands; the value of an opening tag is the text up to the
// next tag or the end of its line, blanks after the tag kept.
std::vector<Marca> marcasSgml(const QString &texto)
{
    std::vector<Marca> marcas;
    const qsizetype n = texto.size();
    int linha = 1;
    qsizetype i = 0;
    Marca *aberta = nullptr;
    qsizetype inicioValor = -1;
    auto fechaValor = [&](qsizetype ate) {
        if (!aberta)
            return;
        QString v = texto.mid(inicioValor, ate - inicioValor);
        static const QRegularExpression fimDeLinha(QStringLiteral("[\r\n]"));
        const qsizetype quebra = v.indexOf(fimDeLinha);
        if (quebra >= 0)
        {
            v.truncate(quebra);
            while (!v.isEmpty() && v.back().isSpace())
                v.chop(1);
        }
        aberta->valor = entidades(v);
        aberta = nullptr;
    };
    while (i < n)
    {
        const QChar c = texto[i];
        if (c == u'\n' || (c == u'\r' && (i + 1 >= n || texto[i + 1] != u'\n')))
        {
            ++linha;
            ++i;
            continue;
        }
        if (c != u'<')
        {
            ++i;
            continue;
        }
        qsizetype j = i + 1;
        const bool fecha = j < n && texto[j] == u'/';
        if (fecha)
            ++j;
        const qsizetype inicioNome = j;
        while (j < n && caractereDeNome(texto[j]))
            ++j;
        if (j == inicioNome || j >= n || texto[j] != u'>')
        {
            ++i; // not a tag: a "<" of the text
            continue;
        }
        fechaValor(i);
        Marca m;
        m.nome = texto.mid(inicioNome, j - inicioNome).toUpper();
        m.fecha = fecha;
        m.linha = linha;
        marcas.push_back(std::move(m));
        if (!fecha)
        {
            aberta = &marcas.back();
            inicioValor = j + 1;
        }
        i = j + 1;
    }
    fechaValor(n);
    return marcas;
}

// The XML form through libxml2, network, DTD and entities off; the same tags in document order.
void marcasXml(xmlNode *no, std::vector<Marca> &marcas, int profundidade)
{
    if (profundidade > 64)
        throw OFXErro(invalido(QStringLiteral("aninhamento excessivo"), int(xmlGetLineNo(no))));
    for (xmlNode *x = no; x; x = x->next)
    {
        if (x->type != XML_ELEMENT_NODE)
            continue;
        Marca m;
        m.nome = QString::fromUtf8(reinterpret_cast<const char *>(x->name)).toUpper();
        m.linha = int(xmlGetLineNo(x));
        bool temFilho = false;
        QByteArray texto;
        for (xmlNode *f = x->children; f; f = f->next)
        {
            if (f->type == XML_ELEMENT_NODE)
                temFilho = true;
            else if ((f->type == XML_TEXT_NODE || f->type == XML_CDATA_SECTION_NODE) && f->content)
                texto += reinterpret_cast<const char *>(f->content);
        }
        if (!temFilho)
        {
            QString v = QString::fromUtf8(texto);
            while (!v.isEmpty() && v.back().isSpace())
                v.chop(1);
            m.valor = v;
        }
        marcas.push_back(m);
        marcasXml(x->children, marcas, profundidade + 1);
        marcas.push_back(Marca{m.nome, true, QString(), m.linha});
    }
}

std::vector<Marca> leXml(const QString &texto)
{
    static const QRegularExpression dtd(QStringLiteral("<!(DOCTYPE|ENTITY)"),
                                        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = dtd.match(texto);
    if (m.hasMatch())
        throw OFXErro(invalido(QStringLiteral("DTD ou entidade não aceita"),
                               int(texto.left(m.capturedStart()).count(u'\n')) + 1));
    const QByteArray utf8 = texto.toUtf8();
    if (XmlAttributeCap cap; !cap.feed(utf8))
    {
        // The scan refuses more than attributes: each refusal in the reader's own words.
        QString motivo;
        switch (cap.refusal())
        {
        case XmlAttributeCap::Refusal::Attributes:
            motivo = QStringLiteral("elemento com mais de %1 atributos").arg(cap.maximum());
            break;
        case XmlAttributeCap::Refusal::Doctype:
            motivo = QStringLiteral("DTD ou entidade não aceita");
            break;
        case XmlAttributeCap::Refusal::Character:
            motivo = QStringLiteral("caractere não permitido");
            break;
        default:
            motivo = QStringLiteral("XML malformado");
            break;
        }
        throw OFXErro(invalido(motivo, int(cap.line())));
    }
    xmlParserCtxtPtr ctx = xmlNewParserCtxt();
    if (!ctx)
        throw OFXErro(invalido(QStringLiteral("sem memória"), 0));
    xmlDocPtr doc = xmlCtxtReadMemory(ctx, utf8.constData(), int(utf8.size()), nullptr, "UTF-8",
                                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
    if (!doc)
    {
        const int linha = ctx->lastError.line;
        xmlFreeParserCtxt(ctx);
        throw OFXErro(invalido(QStringLiteral("XML malformado"), linha));
    }
    std::vector<Marca> marcas;
    try
    {
        marcasXml(xmlDocGetRootElement(doc), marcas, 0);
    }
    catch (...)
    {
        xmlFreeDoc(doc);
        xmlFreeParserCtxt(ctx);
        throw;
    }
    xmlFreeDoc(doc);
    xmlFreeParserCtxt(ctx);
    return marcas;
}

QDate dataOfx(const Marca &m)
{
    static const QRegularExpression oito(QStringLiteral("^[0-9]{8}"));
    const QString v = m.valor.trimmed();
    const QDate d = oito.match(v).hasMatch() ? QDate(v.left(4).toInt(), v.mid(4, 2).toInt(), v.mid(6, 2).toInt())
                                             : QDate();
    if (!d.isValid())
        throw OFXErro(invalido(QStringLiteral("data inválida em <") + m.nome + QStringLiteral(">"), m.linha));
    return d;
}

QString valorOfx(const Marca &m)
{
    static const QRegularExpression numero(QStringLiteral("^[+-]?[0-9]{1,13}([.,][0-9]{1,4})?$"));
    if (!numero.match(m.valor.trimmed()).hasMatch())
        throw OFXErro(invalido(QStringLiteral("valor inválido em <TRNAMT>"), m.linha));
    return m.valor;
}

QString tipoMovimento(const QString &v)
{
    if (v == u"0" || v == u"CREDIT" || v == u"DEP")
        return QStringLiteral("C");
    if (v == u"1" || v == u"DEBIT" || v == u"XFER")
        return QStringLiteral("D");
    return QStringLiteral("OTHER");
}
} // namespace

bool TOFXReader::Import()
{
    m_itens.clear();
    DateStart.clear();
    DateEnd.clear();
    QFile f(OFXFile);
    if (OFXFile.isEmpty() || !QFileInfo(OFXFile).isFile() || !f.open(QIODevice::ReadOnly))
        throw OFXErro(QStringLiteral("Arquivo Não Encontrado !"));
    if (f.size() > TamanhoMaximo)
        throw OFXErro(invalido(QStringLiteral("maior que 16 MB"), 0));
    return ImportBytes(f.read(TamanhoMaximo + 1));
}

bool TOFXReader::ImportBytes(const QByteArray &bytes)
{
    m_itens.clear();
    DateStart.clear();
    DateEnd.clear();
    if (bytes.size() > TamanhoMaximo)
        throw OFXErro(invalido(QStringLiteral("maior que 16 MB"), 0));
    const QString texto = decodifica(bytes);
    // A NUL would cut a value wherever it is stored or shown: a damaged file, refused whole like any other fault.
    if (const qsizetype nulo = texto.indexOf(QChar(u'\0')); nulo >= 0)
        throw OFXErro(invalido(QStringLiteral("byte nulo"), linhaDe(texto, nulo)));
    const bool xml = texto.trimmed().startsWith(QStringLiteral("<?xml"), Qt::CaseInsensitive);
    const std::vector<Marca> marcas = xml ? leXml(texto) : marcasSgml(texto);

    // Header fields change only when the whole file reads.
    struct Cabecalho
    {
        QString bank, branch, account, type, start, end, balance, name;
    } c{BankID, BranchID, AccountID, AccountType, QString(), QString(), FinalBalance, BankName};
    QList<TOFXItem> itens;
    bool ofx = false;
    const size_t n = marcas.size();
    for (size_t i = 0; i < n; ++i)
    {
        const Marca &m = marcas[i];
        if (!ofx)
        {
            ofx = !m.fecha && (m.nome == u"OFX" || m.nome == u"OFC");
            continue;
        }
        if (m.fecha)
            continue;
        if (m.nome == u"BANKID")
            c.bank = m.valor;
        else if (m.nome == u"ORG")
            c.name = m.valor;
        else if (m.nome == u"BRANCHID")
            c.branch = m.valor;
        else if (m.nome == u"ACCTID")
            c.account = m.valor;
        else if (m.nome == u"ACCTTYPE")
            c.type = m.valor;
        else if (m.nome == u"DTSTART")
            c.start = dataOfx(m).toString(QStringLiteral("dd/MM/yyyy"));
        else if (m.nome == u"DTEND")
            c.end = dataOfx(m).toString(QStringLiteral("dd/MM/yyyy"));
        else if (m.nome == u"LEDGER" || m.nome == u"BALAMT")
            c.balance = m.valor;
        else if (m.nome == u"STMTTRN")
        {
            TOFXItem item;
            size_t j = i + 1;
            for (; j < n; ++j)
            {
                const Marca &t = marcas[j];
                if (t.nome == u"STMTTRN")
                {
                    if (t.fecha)
                        break;
                    j = n; // a second transaction opened before the first closed
                    break;
                }
                if (t.fecha)
                    continue;
                if (t.nome == u"TRNTYPE")
                    item.MovType = tipoMovimento(t.valor);
                else if (t.nome == u"DTPOSTED")
                    item.MovDate = dataOfx(t);
                else if (t.nome == u"FITID")
                    item.ID = t.valor;
                else if (t.nome == u"CHKNUM" || t.nome == u"CHECKNUM")
                    item.Document = t.valor;
                else if (t.nome == u"MEMO")
                    item.Description = t.valor;
                else if (t.nome == u"TRNAMT")
                    item.Value = valorOfx(t);
            }
            if (j >= n)
                throw OFXErro(invalido(QStringLiteral("<STMTTRN> sem </STMTTRN>"), m.linha));
            itens.push_back(item);
            i = j;
        }
    }
    BankID = c.bank;
    BranchID = c.branch;
    AccountID = c.account;
    AccountType = c.type;
    DateStart = c.start;
    DateEnd = c.end;
    FinalBalance = c.balance;
    BankName = c.name;
    m_itens = std::move(itens);
    return ofx;
}

const TOFXItem &TOFXReader::Get(int index) const
{
    if (index < 0 || index >= m_itens.size())
        throw std::out_of_range("TOFXReader::Get");
    return m_itens[index];
}
