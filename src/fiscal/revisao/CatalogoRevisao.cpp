/*
 * Prepares, reads and applies the fiscal revision XML for a grid of 58 columns. limpaXml rewrites
 * the downloaded XML in plain form, percorreCatalogo streams it and hands each record to a
 * callback, and leCatalogo collects the records instead. On the database side cadastro builds one
 * grid row per product and EAN, and IndiceGrade finds the row for a record. aplicaRegistro then
 * copies the record into that row, and passaPerfis, which needs the codes it brought, links the
 * row to a CBS/IBS profile.
 */
#include "fiscal/revisao/CatalogoRevisao.h"

#include "core/FuncoesGerais.h"
#include "fiscal/revisao/AtualizaCatalogo.h"
#include "fiscal/revisao/RevisaoFiscal.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/CodePage.h"
#include "platform/sys/XmlAttributeCap.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cstring>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlreader.h>
#include <memory>

namespace revisao
{
namespace
{
struct TituloColunaRevisao
{
    const char *titulo;
    int largura;
};

// The position in the table is the grid column number, so an entry inserted in the middle would
// shift the titles and widths of all the columns after it.
const TituloColunaRevisao kTitulosColunasRevisao[ColunasGrade] = {
    {" Id", 45},          {" Descrição", 280},    {" Ncm Cd", 65},       {" Ncm", 65},         {" Cest Cd", 56},
    {" Cest", 56},        {" Orig.Cd", 50},       {" Orig", 50},         {" Cst Cd", 55},      {" Cst", 55},
    {" Cfop Cd", 60},     {" Cfop", 60},          {" Icms Cd", 60},      {" Icms", 60},        {" Fecp Cd", 60},
    {" Fecp", 60},        {" Des.Cd", 60},        {" Deson", 60},        {" Benef.Cd", 70},    {" Benef", 70},
    {" Nat.Rec", 60},     {" Nat.Rec", 60},       {" % Des.Cd", 55},     {" % Deson", 55},     {" MVA Int.Cd", 60},
    {" MVA Int.", 60},    {" MVA Ext. Cd", 60},   {" Ncm Ext", 60},      {" MVA Imp. Cd", 60}, {" MVA Imp", 60},
    {" Base Red.Cd", 60}, {" Base Red", 60},      {" Icms St Cd", 60},   {" Icms ST", 60},     {" Fecp St.Cd", 60},
    {" Fecp St", 60},     {" Cst Pis", 55},       {" Cst Pis", 55},      {" Atu.Fisc.", 70},   {" EAN", 95},
    {" Perf_fis", 70},    {" Perf Xml", 70},      {" Perf Ibs/Cbs", 60}, {" Novo Perfil", 60}, {" Cst Ibs/Cbs", 60},
    {" Classif", 60},     {" % CBS", 60},         {" % IS", 60},         {" % pRedCbs", 60},   {" % pEfeCbs", 60},
    {" cst_is", 60},      {" class_trib_is", 60}, {" pibsMun", 60},      {" pRedMun", 60},     {" pEfeMun", 60},
    {" pCbsUF", 60},      {" pRedUF", 60},        {" pEfeUF", 60},
};

// elementos lists the element names from the record inwards. An initializer_list does not own its
// items, so entries belong in the constant table below, whose items live as long as the program.
struct CaminhoRegistro
{
    int coluna;
    std::initializer_list<const char *> elementos;
};

// Grid column of each value of a record (columns 7 and 9 come from icmsCstSaida).
const CaminhoRegistro CaminhosRegistro[] = {
    {3, {"detalhes", "ncm"}},
    {5, {"saida", "cest"}},
    {11, {"saida", "cfopOut"}},
    {13, {"saida", "icmsSaidaCheia"}},
    {15, {"saida", "fcpSaida"}},
    {17, {"saida", "baseReduzida"}},
    {19, {"saida", "cBenefout"}},
    {21, {"federal", "piscofinsNatRec"}},
    {23, {"saida", "aliqIcmsDesonout"}},
    {25, {"entrada", "mvaInterno"}},
    {27, {"entrada", "mvaExterno"}},
    {29, {"entrada", "mvaImportado"}},
    {31, {"entrada", "baseReduzidaSaidaSt"}},
    {33, {"entrada", "icms"}},
    {35, {"entrada", "fecp"}},
    {37, {"federal", "piscofinsCstSaida"}},
    {44, {"IBSCBS", "CST"}},
    {45, {"IBSCBS", "cClassTrib"}},
    {46, {"IBSCBS", "CBS", "pCBS"}},
    {47, {"IBSCBS", "IS", "pIS"}},
    {48, {"IBSCBS", "CBS", "pRedAliq_CBS"}},
    {49, {"IBSCBS", "CBS", "pAliqEfet_CBS"}},
    {50, {"IBSCBS", "IS", "CSTIS"}},
    {51, {"IBSCBS", "IS", "cClassTribIS"}},
    {52, {"IBSCBS", "IBSMun", "pIBSMun"}},
    {53, {"IBSCBS", "IBSMun", "pRedAliq_IBSMun"}},
    {54, {"IBSCBS", "IBSMun", "pAliqEfet_IBSMun"}},
    {55, {"IBSCBS", "IBSUF", "pIBSUF"}},
    {56, {"IBSCBS", "IBSUF", "pRedAliq_IBSUF"}},
    {57, {"IBSCBS", "IBSUF", "pAliqEfet_IBSUF"}},
};

const QString Ilegivel = QStringLiteral("Arquivo XML da Revisão Fiscal ilegível, Avise ao Suporte");

RegistroRevisao registroCatalogo(xmlNode *r)
{
    RegistroRevisao reg{
        textoNoCaminho(r, {"produtoCliente", "codigoInterno"}), textoNoCaminho(r, {"produto", "codigoEan"}), {}};
    // The code joins two values: "060" gives "0" for column 7 and "60" for column 9. A shorter
    // code leaves the missing part empty.
    const QString cst = textoNoCaminho(r, {"saida", "icmsCstSaida"});
    reg.celulas.reserve(std::size(CaminhosRegistro) + 2);
    reg.celulas.append({7, cst.left(1)});
    reg.celulas.append({9, cst.mid(1, 2)});
    for (const CaminhoRegistro &c : CaminhosRegistro)
        reg.celulas.append({c.coluna, textoNoCaminho(r, c.elementos)});
    return reg;
}

// A record holds some forty short codes and rates, a couple of kilobytes; one is expanded whole, at about ten
// times its size in memory, so a record (or anything between records) larger than this is refused.
constexpr qsizetype LimiteRegistro = 256 * 1024;

// Bytes handed to the streaming reader pass the pre-parse scan first; a read error stops the reader. The reader
// asks for bytes only while it builds the node or record it is on, so what it reads between two returns to the
// walk is that node's size.
struct FonteCatalogo
{
    // When null, the bytes come from memoria, which is a view: its buffer must outlive the walk.
    QFile *arquivo = nullptr;
    QByteArrayView memoria;
    // Also the read position inside memoria.
    qsizetype lidos = 0;
    qsizetype marca = 0; // bytes read when the walk last called the reader
    XmlAttributeCap limite{XmlAttributeCap::Decoding::Declared};
};

int leFonteCatalogo(void *contexto, char *buffer, int tamanho)
{
    auto *f = static_cast<FonteCatalogo *>(contexto);
    qint64 n = 0;
    if (f->arquivo)
        n = f->arquivo->read(buffer, tamanho);
    else
    {
        // Becomes 0 once the view is used up, which tells the reader that the input has ended.
        n = qMin<qint64>(tamanho, f->memoria.size() - f->lidos);
        std::memcpy(buffer, f->memoria.data() + f->lidos, size_t(n));
    }
    if (n < 0)
        return -1;
    f->lidos += n;
    // Measured from the mark, not from the start: with the mark at 1000000 the read that takes
    // lidos past 1262144 is refused. A long file passes as long as each step stays within the
    // limit.
    if (f->lidos - f->marca > LimiteRegistro)
        return -1;
    return f->limite.feed(QByteArrayView(buffer, n)) ? int(n) : -1;
}

// There is nothing to close here, because the QFile belongs to percorreCatalogo and closes when
// that returns.
int fechaFonteCatalogo(void *)
{
    return 0;
}

// No network access, and no messages from libxml2 itself, so errors show up only in the return
// codes. CDATA is delivered as ordinary text. XML_PARSE_HUGE is not set, which keeps the parser's
// own limits in force.
constexpr int Opcoes = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_NOCDATA;

// Each child of the root is expanded alone and released once passed, so memory stays that of one record (at most
// the limit) whatever the file's size.
ContagemCatalogo percorreFonteCatalogo(FonteCatalogo &fonte,
                                       const std::function<void(const RegistroRevisao &)> &porRegistro)
{
    ContagemCatalogo c;
    const std::unique_ptr<xmlTextReader, decltype(&xmlFreeTextReader)> leitor(
        xmlReaderForIO(leFonteCatalogo, fechaFonteCatalogo, &fonte, nullptr, nullptr, Opcoes), &xmlFreeTextReader);
    // Every advance of the reader goes through here so that the size count restarts first; a
    // direct call would charge it with bytes read for earlier nodes.
    const auto passa = [&fonte](int (*f)(xmlTextReaderPtr), xmlTextReaderPtr r)
    {
        fonte.marca = fonte.lidos;
        return f(r);
    };
    // Stays false for a document without any element, which is then reported as unreadable.
    bool raiz = false;
    int passo = leitor ? passa(xmlTextReaderRead, leitor.get()) : -1;
    while (passo == 1)
    {
        const int tipo = xmlTextReaderNodeType(leitor.get());
        // A document with a DTD is refused: no entity of it is ever expanded.
        if (tipo == XML_READER_TYPE_DOCUMENT_TYPE)
        {
            passo = -1;
            break;
        }
        if (tipo == XML_READER_TYPE_ELEMENT)
            raiz = true;
        // Depth 0 is the root, so depth 1 is a whole record; deeper elements are reached through
        // the expanded record.
        if (tipo == XML_READER_TYPE_ELEMENT && xmlTextReaderDepth(leitor.get()) == 1)
        {
            // Expanding reads the rest of the record, so the count restarts to give the record its
            // full allowance.
            fonte.marca = fonte.lidos;
            // The node belongs to the reader and is valid until the next advance. Its texts
            // therefore have to be copied into the RegistroRevisao before the reader moves on.
            xmlNode *no = xmlTextReaderExpand(leitor.get());
            if (!no)
            {
                passo = -1;
                break;
            }
            ++c.registros;
            if (porRegistro)
                porRegistro(registroCatalogo(no));
            // Next jumps over the expanded subtree, whereas Read would step into it. The continue
            // avoids advancing a second time in the same turn.
            passo = passa(xmlTextReaderNext, leitor.get());
            continue;
        }
        passo = passa(xmlTextReaderRead, leitor.get());
    }
    // An error halfway resets the count to 0, but the callback has already received the earlier
    // records. A caller must wait for an empty erro before relying on them.
    if (passo < 0 || !raiz)
        c = {Ilegivel, 0};
    return c;
}

LeituraCatalogo
juntaCatalogo(const std::function<ContagemCatalogo(const std::function<void(const RegistroRevisao &)> &)> &le)
{
    LeituraCatalogo l;
    l.erro = le([&l](const RegistroRevisao &r) { l.registros.push_back(r); }).erro;
    // Records gathered before an error are dropped, so the result is either the whole catalog or
    // none of it.
    if (!l.erro.isEmpty())
        l.registros.clear();
    return l;
}

QString numero(const db::DbQuery &q, const char *campo)
{
    const db::DbField f = q.FieldByName(QString::fromLatin1(campo));
    // NULL becomes an empty cell, which keeps it apart from a stored zero.
    return f.IsNull() ? QString() : escreve(f.AsCurrency().raw());
}

} // namespace

const QStringList &titulosGrade()
{
    // Built on the first call and kept, so the returned reference stays valid.
    static const QStringList t = [] {
        QStringList l;
        for (const TituloColunaRevisao &c : kTitulosColunasRevisao)
            l << QString::fromUtf8(c.titulo);
        return l;
    }();
    return t;
}

int larguraColuna(int coluna)
{
    // A column outside the grid has width 0 instead of reading past the table.
    return coluna >= 0 && coluna < ColunasGrade ? kTitulosColunasRevisao[coluna].largura : 0;
}

QString limpaXml(const QString &origem, const QString &destino)
{
    // Every failure starts with "ERR.", while success is an empty string.
    const auto falha = [](const QString &erro) { return QStringLiteral("ERR.") + erro + QStringLiteral(" Cria Árquivo "); };
    QFile entrada(origem);
    if (!entrada.open(QIODevice::ReadOnly))
        return falha(entrada.errorString());
    if (entrada.size() > LimiteXml)
        return falha(QStringLiteral("Arquivo maior que o permitido"));
    QSaveFile saida(destino);
    if (!saida.open(QIODevice::WriteOnly))
        return falha(saida.errorString());
    qint64 lidos = 0;
    while (!entrada.atEnd())
    {
        const QByteArray linha = entrada.readLine(); // the size was checked: no line is longer than the file
        lidos += linha.size();
        // Counted again while reading, because the file may have grown since its size was checked.
        if (lidos > LimiteXml)
            return falha(QStringLiteral("Arquivo maior que o permitido"));
        // Works on whole lines: whatever shares a line with one of these two tags is dropped with
        // it.
        if (linha.contains("<icmsAtacado") || linha.contains("<icmsIndustria"))
            continue;
        // The service writes UTF-8; an older file may be in the Windows code page.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString texto = utf8.decode(linha);
        if (utf8.hasError())
            texto = codepage::decode(linha, CodePage::Windows1252);
        const QByteArray ascii = TFuncGerais::RemoveAcento(texto).toLatin1();
        if (saida.write(ascii) != ascii.size())
            return falha(saida.errorString());
    }
    // A failed read must not pass for the end of the input, or a truncated copy would be
    // committed.
    if (entrada.error() != QFileDevice::NoError)
        return falha(entrada.errorString());
    // The destination is replaced only here; every earlier return leaves it untouched.
    return saida.commit() ? QString() : falha(saida.errorString());
}

ContagemCatalogo percorreCatalogo(const QString &arquivo,
                                  const std::function<void(const RegistroRevisao &)> &porRegistro)
{
    QFile f(arquivo);
    const QFileInfo info(arquivo);
    // A missing file, a folder, an oversized file and one that cannot be opened all give the same
    // error, with no record delivered.
    if (!info.isFile() || info.size() > LimiteXml || !f.open(QIODevice::ReadOnly))
        return {Ilegivel, 0};
    FonteCatalogo fonte;
    fonte.arquivo = &f;
    return percorreFonteCatalogo(fonte, porRegistro);
}

ContagemCatalogo percorreCatalogo(const QByteArray &xml,
                                  const std::function<void(const RegistroRevisao &)> &porRegistro)
{
    if (xml.size() > LimiteXml)
        return {Ilegivel, 0};
    FonteCatalogo fonte;
    // Holds a view without copying; xml stays alive because the walk finishes before this returns.
    fonte.memoria = xml;
    return percorreFonteCatalogo(fonte, porRegistro);
}

LeituraCatalogo leCatalogo(const QString &arquivo)
{
    return juntaCatalogo([&arquivo](const auto &porRegistro) { return percorreCatalogo(arquivo, porRegistro); });
}

LeituraCatalogo leCatalogo(const QByteArray &xml)
{
    return juntaCatalogo([&xml](const auto &porRegistro) { return percorreCatalogo(xml, porRegistro); });
}

std::vector<QStringList> cadastro(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    // The join with ean yields one row per code: a product with three codes appears three times,
    // and one with none appears once with a NULL ean. The profile's rates carry the suffix "cad"
    // to keep them apart from the product's columns of the same name.
    q.setSql(QStringLiteral(
        "SELECT ean,id_produto, descricao,tipo_produto,espec_produto,classificacao,ncm,cest,origem,perfil_fiscal,"
        "benef_fiscal,cst_pisCofins,cfop,icms_fora,p.mod_bc,mod_bcst,p.icms,p.red_icms,icms_st,red_st,mva,mva_fora,"
        "ipi,p.fecp,nat_rec,p.fim_fidelizado,f.icms as icmscad,f.cst as cstcad,f.redbc as redbccad,"
        "f.fecp as fecpcad,f.mod_bc as modbccad,p.id_cbsibs "
        "FROM produtos as p left join perfil_fiscal as f on (p.perfil_fiscal=f.id_perfil_fiscal) "
        "left join ean as e on (p.id_produto=e.id_prod) where p.classificacao < :classe "
        "order by descricao, p.id_produto, ean"));
    q.ParamByName(QStringLiteral("classe")).setAsInteger(8);
    q.Open();
    std::vector<QStringList> linhas;
    linhas.reserve(size_t(q.RecordCount()));
    for (; !q.Eof(); q.Next())
        linhas.push_back(linhaCadastro(q));
    return linhas;
}

QStringList linhaCadastro(const db::DbQuery &q)
{
    // Cells start empty. The registered values go mostly into the even columns, leaving the odd
    // ones beside them for aplicaRegistro.
    QStringList l(ColunasGrade);
    const auto t = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
    l[0] = t("id_produto");
    l[1] = t("descricao");
    l[2] = t("ncm");
    l[4] = t("cest");
    l[6] = t("origem");
    l[8] = t("cstcad");
    l[10] = t("cfop");
    l[12] = numero(q, "icmscad");
    // The FECP of the linked profile; the product's own fecp goes to column 34.
    l[14] = numero(q, "fecpcad");
    l[16] = numero(q, "redbccad");
    l[18] = t("benef_fiscal");
    l[20] = t("nat_rec");
    l[24] = numero(q, "mva");
    l[26] = numero(q, "mva_fora");
    l[30] = numero(q, "red_st");
    l[32] = numero(q, "icms_st");
    l[34] = numero(q, "fecp");
    // An index outside the list shows nothing rather than some other CST.
    const db::DbField pis = q.FieldByName(QStringLiteral("cst_piscofins"));
    // NULL is treated as index 0, so the cell shows the first code of the list.
    const qint64 indice = pis.IsNull() ? 0 : pis.AsInteger();
    l[36] = indice >= 0 && indice < VetCstPis.size() ? VetCstPis.at(indice).left(2) : QString();
    l[38] = TFuncGerais::DataInvToStr(t("fim_fidelizado"));
    l[39] = t("ean");
    l[40] = t("perfil_fiscal");
    l[42] = t("id_cbsibs");
    return l;
}

IndiceGrade::IndiceGrade(const std::vector<QStringList> &linhas)
{
    m_ean.reserve(qsizetype(linhas.size()));
    m_codigo.reserve(qsizetype(linhas.size()));
    for (int i = int(linhas.size()) - 1; i >= 0; --i)
    {
        // From the bottom up, so the first row of a key is the one kept.
        const QStringList &l = linhas[size_t(i)];
        // Rows without an EAN share the empty key. porEan pads what it looks for to 14 characters,
        // so it does not find them through a blank code.
        m_ean.insert(l.at(39), i);
        const QString d = digitos(l.at(0));
        // Up to 18 digits always fit in 64 bits, while 19 may not, so longer codes are not
        // indexed. Numeric keys make "000123" and "123" the same product.
        if (!d.isEmpty() && d.size() < 19)
            m_codigo.insert(d.toLongLong(), i);
    }
}

int IndiceGrade::porEan(const QString &codigoEan) const
{
    // Only the searched code is padded: "7891234567895" is looked up as "07891234567895", so
    // column 39 has to hold codes in their 14-character form to match.
    const QString chave = codigoEan.size() < 14 ? codigoEan.rightJustified(14, u'0') : codigoEan;
    return m_ean.value(chave, -1);
}

int IndiceGrade::porCodigo(const QString &codigo) const
{
    const QString d = digitos(codigo);
    // The same length limit as in the constructor, so a code that could not be indexed is reported
    // as absent.
    if (d.isEmpty() || d.size() >= 19)
        return -1;
    return m_codigo.value(d.toLongLong(), -1);
}

void aplicaRegistro(QStringList &linha, const RegistroRevisao &r)
{
    // The row must already have all 58 cells: the columns of a record reach 57 and are written
    // without a size check.
    for (const auto &[coluna, texto] : r.celulas)
        linha[coluna] = texto;
    linha[42].clear();
    // "0" means no CBS/IBS profile yet; passaPerfis replaces it when it finds one.
    linha[43] = QStringLiteral("0");
}

std::vector<RegCbs> perfisCbs(db::DbConnection &conexao)
{
    db::DbQuery q(&conexao);
    q.Open(QStringLiteral("SELECT id_ibs_cbs,cst_ibs_cbs,class_ibs_cbs,pcbs,pred_cbs,pefet_cbs,cst_is,class_is,pis,"
                          "pibs_mun,pred_ibs_mun,pefet_ibs_mun,pibs_suf,pred_ibs_suf,pefet_ibs_suf FROM ibs_cbs "
                          "order by cst_ibs_cbs,class_ibs_cbs"));
    std::vector<RegCbs> perfis;
    for (; !q.Eof(); q.Next())
        perfis.push_back(regCbs(q));
    return perfis;
}

RegCbs regCbs(const db::DbQuery &q)
{
    const auto t = [&q](const char *campo) { return q.FieldByName(QString::fromLatin1(campo)).AsString(); };
    const auto n = [&q](const char *campo) {
        const db::DbField f = q.FieldByName(QString::fromLatin1(campo));
        // NULL counts as zero here, unlike in numero, because passaPerfis compares these values as
        // numbers.
        return f.IsNull() ? int64_t(0) : f.AsCurrency().raw();
    };
    // Filled by position, so the order must follow the members of RegCbs; swapping two values of
    // the same type would still compile.
    return {int(q.FieldByName(QStringLiteral("id_ibs_cbs")).AsInteger()),
            t("cst_ibs_cbs"),
            t("class_ibs_cbs"),
            n("pcbs"),
            n("pred_cbs"),
            n("pefet_cbs"),
            t("cst_is"),
            t("class_is"),
            n("pis"),
            n("pibs_mun"),
            n("pred_ibs_mun"),
            n("pefet_ibs_mun"),
            n("pibs_suf"),
            n("pred_ibs_suf"),
            n("pefet_ibs_suf")};
}

QStringList passaPerfis(std::vector<QStringList> &linhas, const std::vector<RegCbs> &perfis)
{
    QHash<QString, const RegCbs *> porChave;
    // Inserted from last to first, so the first profile of a repeated key remains. The map points
    // into perfis, which must not change while it is in use.
    for (auto it = perfis.rbegin(); it != perfis.rend(); ++it)
        porChave.insert(it->cst + it->classe, &*it);
    for (QStringList &l : linhas)
    {
        const QString chave = l.at(44) + l.at(45);
        const RegCbs *p = chave.isEmpty() ? nullptr : porChave.value(chave);
        if (!p)
        {
            // A CST of three or more characters without a profile stops the run with a message,
            // and the rows already passed keep their changes. A row with a shorter or empty CST is
            // just skipped.
            if (l.at(44).size() > 2)
                return {QStringLiteral("Não Achei o CST/Class.Fiscal ") + l.at(44) + QStringLiteral(" - ") + l.at(45),
                        QStringLiteral("Produto ") + l.at(1),
                        QStringLiteral("Cadastre esse Perfil Fiscal CBS/IBS e Retorne ao Programa")};
            continue;
        }
        l[43] = QString::number(p->id);
        // The main rate decides for its whole group: when it differs, the rate and its two
        // companions are replaced from the profile, and when it agrees, all three cells stay as
        // they came.
        if (quatroCasas(l.at(46)) != p->pcbs)
        {
            l[46] = escreve(p->pcbs);
            l[48] = escreve(p->pred_cbs);
            l[49] = escreve(p->pefet_cbs);
        }
        if (quatroCasas(l.at(47)) != p->pis)
        {
            // In this group the companions are codes, not rates, so they are copied as text.
            l[47] = escreve(p->pis);
            l[50] = p->cst_is;
            l[51] = p->class_is;
        }
        if (quatroCasas(l.at(52)) != p->pibs_mun)
        {
            l[52] = escreve(p->pibs_mun);
            l[53] = escreve(p->pred_ibs_mun);
            l[54] = escreve(p->pefet_ibs_mun);
        }
    }
    // An empty list tells the caller that no row stopped the run.
    return {};
}
} // namespace revisao
