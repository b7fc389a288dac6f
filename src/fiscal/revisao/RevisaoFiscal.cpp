#include "fiscal/revisao/RevisaoFiscal.h"

#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Money.h"
#include "platform/sys/XmlAttributeCap.h"

#include <QUrl>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

namespace revisao
{
namespace
{
struct CaminhoCampo
{
    const char *campo;
    std::initializer_list<const char *> elementos;
};

// Result field and its element under the record, in the order the answer fills them.
const CaminhoCampo CamposFgf[] = {
    {"edtDescProd", {"produto", "descricaoProduto"}},
    {"edtNcm", {"detalhes", "ncm"}},
    {"edtDescNcm", {"detalhes", "descricaoNcm"}},
    {"edtIdSegmento", {"detalhes", "idSegmento"}},
    {"edtDescSegmento", {"detalhes", "nomeSegmento"}},
    {"edtTipo", {"detalhes", "tipoProduto"}},
    {"edtObs", {"detalhes", "observacao"}},
    {"edtAtualizacao", {"detalhes", "dtUltimaAtualizacao"}},
    {"edtCfopSaida", {"saida", "cfopOut"}},
    {"edtIcmsSaidaCheia", {"saida", "icmsSaidaCheia"}},
    {"edtRedBaseIcms", {"saida", "baseReduzida"}},
    {"edtFecpSai", {"saida", "fcpSaida"}},
    {"edtIcmsSai", {"saida", "icmsSaida"}},
    {"edtCstSaida", {"saida", "icmsCstSaida"}},
    {"edtSaidaCheiaSt", {"saida", "icmsSaidaSt"}},
    {"edtRedST", {"saida", "baseReduzidaSaidaSt"}},
    {"edtFecpST", {"saida", "fcpSTSaida"}},
    {"edtIcmsSaidaST", {"saida", "icmsSaidaSt"}},
    {"edtCsosnSai", {"saida", "icmsCsosnSaida"}},
    {"edtBenefSai", {"saida", "cBenefout"}},
    {"edtCest", {"saida", "cest"}},
    {"edtDescCest", {"saida", "cestDesc"}},
    {"edtMotDes", {"saida", "motDesICMSout"}},
    {"edtDescSai", {"saida", "icmsSituacao"}},
    {"edtFecpStSaidaCheia", {"saida", "icmsFCPSaidaCheiaSt"}},
    {"edtCfopEntra", {"entrada", "cfopIn"}},
    {"edtIcmsEntraCheia", {"entrada", "icmsInternoCheia"}},
    {"edtRedBcEntra", {"entrada", "baseReduzida"}},
    {"edtIcmsEntra", {"entrada", "icmsEntrada"}},
    {"edtFecpEntra", {"entrada", "fcpEntrada"}},
    {"edtMvaInterno", {"entrada", "mvaInterno"}},
    {"edtEntraCheiaSt", {"entrada", "cmsEntradaSt"}},
    {"edtFecpStEntradaCheia", {"entrada", "icmsInternoCheia"}},
    {"edtMvaExterno", {"entrada", "mvaExterno"}},
    {"edtBenefEntra", {"entrada", "cBenefin"}},
    {"edtPisCofSituacao", {"federal", "piscofinsSituacao"}},
    {"edtCstPisCofSaida", {"federal", "piscofinsCstSaida"}},
    {"edtCstPisCofEntrada", {"federal", "piscofinsCstEntrada"}},
    {"edtPisSaida", {"federal", "pisSaida"}},
    {"edtPisEntrada", {"federal", "pisEntrada"}},
    {"edtCofinsSaida", {"federal", "cofinsSaida"}},
    {"edtCofinsEntrada", {"federal", "cofinsEntrada"}},
    {"edtNatRec", {"federal", "piscofinsNatRec"}},
    {"edtCstIbs", {"IBSCBS", "CST"}},
    {"edtClassCbs", {"IBSCBS", "cClassTrib"}},
    {"edtPerCbs", {"IBSCBS", "CBS", "pCBS"}},
    {"edtRedCbs", {"IBSCBS", "CBS", "pRedAliq_CBS"}},
    {"edtEfetCBS", {"IBSCBS", "CBS", "pAliqEfet_CBS"}},
    {"edtCstIS", {"IBSCBS", "IS", "CSTIS"}},
    {"edtClassIS", {"IBSCBS", "IS", "cClassTribIS"}},
    {"edtPerIs", {"IBSCBS", "IS", "pIS"}},
    {"edtPerSuf", {"IBSCBS", "IBSUF", "pIBSUF"}},
    {"edtRedSuf", {"IBSCBS", "IBSUF", "pRedAliq_IBSUF"}},
    {"edtEfeSuf", {"IBSCBS", "IBSUF", "pAliqEfet_IBSUF"}},
    {"edtPerMun", {"IBSCBS", "IBSMun", "pIBSMun"}},
    {"edtRedMun", {"IBSCBS", "IBSMun", "pRedAliq_IBSMun"}},
    {"edtEfetMun", {"IBSCBS", "IBSMun", "pAliqEfet_IBSMun"}},
};

xmlNode *filho(xmlNode *no, const char *nome)
{
    for (xmlNode *c = no ? no->children : nullptr; c; c = c->next)
        if (c->type == XML_ELEMENT_NODE && xmlStrcmp(c->name, BAD_CAST nome) == 0)
            return c;
    return nullptr;
}

using Json = nlohmann::ordered_json;

// The first member of that name in document order, at any depth; walked with a stack of its own, so a deep answer
// cannot exhaust the program's.
const Json *primeira(const Json &j, const std::string &chave)
{
    struct Nivel
    {
        Json::const_iterator it, fim;
        bool objeto;
    };
    std::vector<Nivel> pilha;
    if (j.is_structured())
        pilha.push_back({j.cbegin(), j.cend(), j.is_object()});
    while (!pilha.empty())
    {
        Nivel &n = pilha.back();
        if (n.it == n.fim)
        {
            pilha.pop_back();
            continue;
        }
        const Json &v = *n.it;
        if (n.objeto && n.it.key() == chave)
            return &v;
        ++n.it;
        if (v.is_structured())
            pilha.push_back({v.cbegin(), v.cend(), v.is_object()});
    }
    return nullptr;
}

// No answer of the service nests deeper than a few levels; a deeper text is refused before it is parsed.
constexpr int ProfundidadeMaximaJson = 64;

bool profundidadeAceita(const QByteArray &json)
{
    int nivel = 0;
    bool texto = false, escape = false;
    for (const char c : json)
    {
        if (texto)
        {
            if (escape)
                escape = false;
            else if (c == '\\')
                escape = true;
            else if (c == '"')
                texto = false;
        }
        else if (c == '"')
            texto = true;
        else if ((c == '[' || c == '{') && ++nivel > ProfundidadeMaximaJson)
            return false;
        else if (c == ']' || c == '}')
            --nivel;
    }
    return true;
}

QString valorJson(const Json &doc, const char *chave)
{
    const Json *v = primeira(doc, chave);
    if (!v)
        return {};
    if (v->is_null())
        return QStringLiteral("0");
    if (v->is_string())
    {
        const QString s = QString::fromStdString(v->get<std::string>());
        return s.compare(QLatin1String("null"), Qt::CaseInsensitive) == 0 ? QStringLiteral("0") : s;
    }
    if (v->is_number() || v->is_boolean())
        return QString::fromStdString(v->dump());
    return {};
}

QString pct(const QString &v)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(v));
}
} // namespace

int64_t quatroCasas(const QString &texto)
{
    const auto m = br::parseMoney(TFuncGerais::So_Numerosv(texto));
    return m ? m->raw() : 0;
}

QString escreve(int64_t raw)
{
    const bool negativo = raw < 0;
    const uint64_t a = negativo ? uint64_t(-raw) : uint64_t(raw);
    QString s = QString::number(a / 10000);
    QString dec = QStringLiteral("%1").arg(a % 10000, 4, 10, QLatin1Char('0'));
    while (dec.endsWith(u'0'))
        dec.chop(1);
    if (!dec.isEmpty())
        s += u',' + dec;
    return negativo && a != 0 ? u'-' + s : s;
}

QString textoNoCaminho(xmlNode *no, std::initializer_list<const char *> caminho)
{
    for (const char *e : caminho)
        if (!(no = filho(no, e)))
            return {};
    if (!no)
        return {};
    std::unique_ptr<xmlChar, decltype(xmlFree)> t(xmlNodeGetContent(no), xmlFree);
    return t ? QString::fromUtf8(reinterpret_cast<const char *>(t.get())) : QString();
}

const QStringList &origens()
{
    static const QStringList o = {
        QStringLiteral("Nacional, exceto as indicada nos códigos 3, 4, 5 e 8"),
        QStringLiteral("Estrangeira, importação direta, exceto a indicada no código 6"),
        QStringLiteral("Estrangeira, adquirida no mercado interno, exceto a indicada no código 7"),
        QStringLiteral("Nacional com conteúdo superior a 40% e inferior a 70%"),
        QStringLiteral("Nacional cuja produção esteja em conformidade com os processos que tratam o Decreto-Lei "
                       "288/67, 8,248/91 10.176/01 e 11.484/07"),
        QStringLiteral("Nacional com conteúdo de importação igual ou inferior a 40%"),
        QStringLiteral("Estrangeira, importação direta sem similar nacional, Camex 79/2012 e gás natural"),
        QStringLiteral("Estrangeira, Adquirida no mercado interno, sem similar nacional, Camex79/2012"),
        QStringLiteral("Nacional, mercadoria ou bem com conteúdo de importação superior a 70%"),
    };
    return o;
}

QString formaEan(const QString &codigo)
{
    QString d;
    for (QChar c : codigo.trimmed())
        if (c >= u'0' && c <= u'9')
            d += c;
    while (d.size() > 1 && d.startsWith(u'0'))
        d.remove(0, 1);
    if (d.isEmpty())
        d = QStringLiteral("0");
    d = d.rightJustified(14, u'0');
    if (d.startsWith(u'0'))
        d.remove(0, 1);
    return d;
}

QString aliquotaEfetiva(const QString &aliquota, const QString &reducao)
{
    const int64_t r = quatroCasas(aliquota), red = quatroCasas(reducao);
    // r x red is in units of 1e-8; over 100 and back to 1e-4 is a division by 1e6, ties to even.
    const __int128 p = __int128(r) * red;
    const __int128 div = 1000000;
    __int128 q = p / div, resto = p % div;
    if (resto < 0)
    {
        resto = -resto;
        const __int128 dobro = resto * 2;
        if (dobro > div || (dobro == div && (q & 1)))
            --q;
    }
    else
    {
        const __int128 dobro = resto * 2;
        if (dobro > div || (dobro == div && (q & 1)))
            ++q;
    }
    return escreve(r - int64_t(q));
}

QString enderecoConsulta(const Configuracao &c, const QString &ean)
{
    if (c.integrador == Fgf)
        return c.url + QStringLiteral("?idCliente=") + pct(c.idCliente) + QStringLiteral("&token=") + pct(c.token) +
               QStringLiteral("&ean=") + pct(ean);
    if (c.integrador == FiscalMais)
    {
        QString base = c.url;
        while (base.endsWith(u'/'))
            base.chop(1);
        return base + QStringLiteral("/consulta-ean/") + pct(c.idCliente) + u'/' + pct(c.cnpj) + u'/' +
               pct(c.token) + QStringLiteral("?ean=") + pct(ean) + QStringLiteral("&codinterno=") + pct(ean) +
               QStringLiteral("&descricao=Simples%20Consulta");
    }
    return {};
}

QString paraAscii(const QString &texto)
{
    QString out;
    out.reserve(texto.size());
    for (QChar c : texto.normalized(QString::NormalizationForm_D))
    {
        if (c.unicode() < 128)
            out += c;
        else if (c.category() != QChar::Mark_NonSpacing)
            out += u'?';
    }
    return out;
}

QString cest(const QString &valor)
{
    return valor == u"0" || valor.trimmed().size() < 5 ? QStringLiteral(" ") : valor;
}

Resposta leFgf(const QByteArray &xml)
{
    Resposta r;
    // The parser decodes the answer as it declares itself; what the scan refuses is never parsed.
    if (xml.size() > 1024 * 1024 || !XmlAttributeCap::refusalOf(xml, XmlAttributeCap::Decoding::Declared).isEmpty())
        return r;
    std::unique_ptr<xmlDoc, decltype(&xmlFreeDoc)> doc(
        xmlReadMemory(xml.constData(), int(xml.size()), nullptr, nullptr,
                      XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING),
        &xmlFreeDoc);
    if (!doc)
        return r;
    xmlNode *raiz = xmlDocGetRootElement(doc.get());
    xmlNode *registro = nullptr;
    for (xmlNode *c = raiz ? raiz->children : nullptr; c && !registro; c = c->next)
        if (c->type == XML_ELEMENT_NODE)
            registro = c;
    const auto valor = [registro](std::initializer_list<const char *> caminho)
    { return textoNoCaminho(registro, caminho); };
    if (valor({"produto", "codigoEan"}).trimmed().isEmpty())
    {
        r.leitura = Leitura::ProdutoNaoEncontrado;
        return r;
    }
    for (const CaminhoCampo &c : CamposFgf)
    {
        QString v = valor(c.elementos);
        if (qstrcmp(c.campo, "edtCest") == 0)
            v = cest(v);
        r.campos.append({QString::fromLatin1(c.campo), v});
    }
    r.leitura = Leitura::Aceita;
    return r;
}

Resposta leFiscalMais(const QByteArray &json)
{
    Resposta r{.leitura = Leitura::SemComunicacao, .campos = {}};
    if (!profundidadeAceita(json))
        return r;
    const Json doc = Json::parse(json.constData(), json.constData() + json.size(), nullptr, false);
    if (doc.is_discarded() || valorJson(doc, "mensagem") != u"sucesso")
        return r;
    const QString itens = TFormBase::So_Numeros(valorJson(doc, "itens_encontrados"));
    if (itens.isEmpty() || itens.toLongLong() < 1)
    {
        r.leitura = Leitura::NaoEncontradoNaRevisao;
        return r;
    }
    const auto v = [&doc](const char *chave) { return valorJson(doc, chave); };
    const QString dt = v("dttransacao");
    const QString codOrigem = TFormBase::So_Numeros(v("icms_saida_origem"));
    const int origem = codOrigem.isEmpty() ? 0 : codOrigem.toInt();
    const QString zero = QStringLiteral("0");
    r.campos = {
        {QStringLiteral("edtDescProd"), v("descricao")},
        {QStringLiteral("edtNcm"), v("ncm")},
        {QStringLiteral("edtDescNcm"), {}},
        {QStringLiteral("edtIdSegmento"), v("idsegmento")},
        {QStringLiteral("edtDescSegmento"), v("segmento")},
        {QStringLiteral("edtObs"), {}},
        {QStringLiteral("edtAtualizacao"), dt.mid(8, 2) + u'/' + dt.mid(5, 2) + u'/' + dt.mid(2, 2)},
        {QStringLiteral("edtTipo"), origem >= 0 && origem < origens().size() ? origens().at(origem) : QString()},
        {QStringLiteral("edtCfopSaida"), v("cfop_venda")},
        {QStringLiteral("edtRedBaseIcms"), v("icms_saida_percentual_reducao")},
        {QStringLiteral("edtFecpSai"), v("icms_fcp")},
        {QStringLiteral("edtIcmsSai"), v("icms_saida")},
        {QStringLiteral("edtIcmsSaidaCheia"), v("icms_saida")},
        {QStringLiteral("edtCstSaida"), v("icms_saida_cst")},
        {QStringLiteral("edtSaidaCheiaSt"), v("icms_interno_st")},
        {QStringLiteral("edtRedST"), v("base_reduzida")},
        {QStringLiteral("edtFecpST"), v("icms_fcp_st")},
        {QStringLiteral("edtIcmsSaidaST"), v("icms_interno_st")},
        {QStringLiteral("edtCsosnSai"), v("icms_saida_csosn")},
        {QStringLiteral("edtBenefSai"), v("cod_beneficio")},
        {QStringLiteral("edtCest"), cest(v("cest"))},
        {QStringLiteral("edtDescCest"), {}},
        {QStringLiteral("edtMotDes"), v("desoneracao_motivo")},
        {QStringLiteral("edtDescSai"), {}},
        {QStringLiteral("edtFecpStSaidaCheia"), v("icms_fcp_st")},
        {QStringLiteral("edtCfopEntra"), {}},
        {QStringLiteral("edtIcmsEntraCheia"), v("icms_entrada")},
        {QStringLiteral("edtRedBcEntra"), zero},
        {QStringLiteral("edtIcmsEntra"), v("icms_entrada")},
        {QStringLiteral("edtFecpEntra"), zero},
        {QStringLiteral("edtMvaInterno"), v("mva")},
        {QStringLiteral("edtEntraCheiaSt"), v("icms_entrada")},
        {QStringLiteral("edtFecpStEntradaCheia"), v("icms_fcp_st")},
        {QStringLiteral("edtMvaExterno"), v("mva_ajustado_RJ_cd")},
        {QStringLiteral("edtBenefEntra"), zero},
        {QStringLiteral("edtPisCofSituacao"), v("piscofins_situacao")},
        {QStringLiteral("edtCstPisCofSaida"), v("piscofins_cst_saida")},
        {QStringLiteral("edtCstPisCofEntrada"), v("piscofins_cst_entrada")},
        {QStringLiteral("edtPisSaida"), v("pis")},
        {QStringLiteral("edtPisEntrada"), v("pis")},
        {QStringLiteral("edtCofinsSaida"), v("cofins")},
        {QStringLiteral("edtCofinsEntrada"), v("cofins")},
        {QStringLiteral("edtNatRec"), v("piscofins_naturezarec")},
        {QStringLiteral("edtCstIbs"), v("cst_ibs_cbs")},
        {QStringLiteral("edtClassCbs"), v("cst_classtrib")},
        {QStringLiteral("edtPerCbs"), v("aliquota_cbs")},
        {QStringLiteral("edtRedCbs"), v("percentual_reducao_cbs")},
        {QStringLiteral("edtEfetCBS"), aliquotaEfetiva(v("aliquota_cbs"), v("percentual_reducao_cbs"))},
        {QStringLiteral("edtPerIs"), {}},
        {QStringLiteral("edtPerSuf"), v("aliquota_ibs_uf")},
        {QStringLiteral("edtRedSuf"), v("percentual_reducao_ibs_uf")},
        {QStringLiteral("edtEfeSuf"), aliquotaEfetiva(v("aliquota_ibs_uf"), v("percentual_reducao_ibs_uf"))},
        {QStringLiteral("edtPerMun"), v("aliquota_ibs_mun")},
        {QStringLiteral("edtRedMun"), v("percentual_reducao_ibs_mun")},
        {QStringLiteral("edtEfetMun"), {}},
    };
    r.leitura = Leitura::Aceita;
    return r;
}
} // namespace revisao
