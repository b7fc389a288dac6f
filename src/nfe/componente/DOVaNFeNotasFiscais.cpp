#include "nfe/componente/DOVaNFeNotasFiscais.h"

#include "nfe/DOVaDFeUtil.h"
#include "nfe/DOVaException.h"
#include "nfe/DOVaTimeZone.h"
#include "nfe/DOVaValidador.h"
#include "nfe/componente/DOVaNFe.h"
#include "nfe/componente/DOVaXmlDeclaracao.h"
#include "nfe/model/pcnNFe.h"
#include "nfe/xml/DOVaNFe.XmlWriter.h"
#include "nfe/xml/DOVaXmlReader.h"
#include "nfe/xml/NFeConferenciaTotais.h"
#include "nfe/xml/NFeXmlReader.h"
#include "platform/sys/Relogio.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStringDecoder>
#include <utility>

using namespace pcnConversaoNFe;

namespace
{
using dovadeclaracao::declaraUTF8;
using dovadeclaracao::semDeclaracao;
const QString &DeclaracaoUTF8 = dovadeclaracao::UTF8;
const QString CRLF_NFENOTASFISCAIS = QStringLiteral("\r\n");

bool temDeclaracao(const QString &xml)
{
    const qsizetype ini = xml.indexOf(QLatin1String("<?"));
    return ini >= 0 && xml.indexOf(QLatin1String("?>"), ini) > ini;
}

QString somenteLetrasEDigitos(const QString &s)
{
    QString r;
    for (const QChar c : s)
        if (c.isLetterOrNumber() && c.unicode() < 128)
            r += c;
    return r;
}

// Bytes of a file or stream as text: UTF-8 when declared (or undeclared), else one character per byte.
QString decodificar(const QByteArray &bytes, const QString &origem)
{
    QByteArray dados = bytes;
    if (dados.startsWith("\xEF\xBB\xBF"))
        dados.remove(0, 3);
    const QString inicio = QString::fromLatin1(dados.left(50));
    if (temDeclaracao(QString::fromLatin1(dados.left(4096))) && !declaraUTF8(inicio))
        return QString::fromLatin1(dados);
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(dados);
    if (utf8.hasError())
        throw EDOVaNFeException(QStringLiteral("Arquivo: ") + origem + QStringLiteral(" não está em UTF-8 válido."));
    return texto;
}
} // namespace

// Note

NotaFiscal::NotaFiscal(TNotasFiscais &lista) : m_lista(lista), m_nfe(std::make_unique<TNFe>()) {}

NotaFiscal::~NotaFiscal() = default;

TDOVaNFe &NotaFiscal::componente() const
{
    return m_lista.DOVaNFe();
}

TConfiguracoesNFe &NotaFiscal::conf() const
{
    return componente().Configuracoes();
}

int NotaFiscal::indice() const
{
    return m_lista.IndexOf(this);
}

void NotaFiscal::SetXMLOriginal(const QString &xml)
{
    m_xmlOriginal = declaraUTF8(xml) ? xml : DeclaracaoUTF8 + semDeclaracao(xml);
    m_xmlAssinado = DOVaDFeUtil::XmlEstaAssinado(m_xmlOriginal) ? m_xmlOriginal : QString();
}

QString NotaFiscal::XMLAssinado()
{
    if (m_xmlAssinado.isEmpty())
        Assinar();
    return m_xmlAssinado;
}

bool NotaFiscal::LerXML(const QString &xml)
{
    SetXMLOriginal(xml);
    TNFeXmlReader reader(m_nfe.get());
    reader.Arquivo = m_xmlOriginal;
    reader.LerXml();
    return true;
}

QString NotaFiscal::GerarXML()
{
    const TConfiguracoesNFe &c = conf();
    const QString idAnterior = m_nfe->infNFe.ID;

    TNFeXmlWriter writer(*m_nfe);
    TNFeXmlWriterOptions &o = writer.Opcoes();
    o.FormatoAlerta = c.Geral().FormatoAlerta();
    o.RetirarAcentos = c.Geral().RetirarAcentos;
    o.RetirarEspacos = c.Geral().RetirarEspacos;
    o.IdentarXML = c.Geral().IdentarXML;
    o.NormatizarMunicipios = c.Arquivos().NormatizarMunicipios;
    o.PathArquivoMunicipios = c.Arquivos().PathArquivoMunicipios;
    o.CamposFatObrigatorios = c.Geral().CamposFatObrigatorios;
    o.ForcarGerarTagRejeicao938 = c.Geral().ForcarGerarTagRejeicao938;
    o.ForcarGerarTagRejeicao906 = c.Geral().ForcarGerarTagRejeicao906;
    o.QuebraLinha = c.WebServices().QuebradeLinha;
    DOVaTimeZone::SetTimeZoneConf(c.WebServices().TimeZoneConf);
    writer.VersaoDF = VersaoDFToDbl(c.Geral().VersaoDF);
    writer.ModeloDF = c.Geral().ModeloDF();
    writer.tpAmb = c.WebServices().Ambiente;
    writer.tpEmis = c.Geral().FormaEmissao;
    writer.IdCSRT = c.RespTec().IdCSRT;
    writer.CSRT = c.RespTec().CSRT;
    writer.GerarXml();

    SetXMLOriginal(writer.Document().toString());
    if (!NomeArq.isEmpty() && m_nfe->infNFe.ID != idAnterior)
        NomeArq = CalcularNomeArquivoCompleto(QString(), QFileInfo(NomeArq).path());
    Alertas = writer.ListaDeAlertas.join(CRLF_NFENOTASFISCAIS);
    return m_xmlOriginal;
}

void NotaFiscal::Assinar()
{
    TDOVaNFe &comp = componente();
    TDFeSSL &ssl = comp.SSL();
    if (!ssl.AntesDeAssinar)
    {
        const QString documento = somenteLetrasEDigitos(m_nfe->Emit.CNPJCPF);
        const QString certificado = ssl.CertCNPJ();
        if (documento.size() == 14 && certificado.size() == 14)
        {
            if (!DOVaValidador::ValidarCNPJ(documento))
                throw EDOVaNFeException(QStringLiteral("Erro CNPJ Documento: CNPJ ") + documento +
                                        QStringLiteral(" inválido"));
            if (documento.left(8) != certificado.left(8))
                throw EDOVaNFeException(
                    QStringLiteral("O CNPJ do Documento é diferente do CNPJ do Certificado Digital"));
        }
    }

    // A note the authority would refuse for its sums is never signed, whoever asks for the signature.
    const QString xml = GerarXML();
    m_docAssinado.reset();
    m_textoDocAssinado.clear();
    auto doc = std::make_shared<TDOVaXmlDocument>();
    if (ssl.AntesDeAssinar)
    {
        // the text may change before it is signed: it is signed as text, and read back
        if (const QString erro = NFeConferenciaTotais::Divergencia(xml); !erro.isEmpty())
            throw EDOVaNFeException(erro);
        SetXMLOriginal(ssl.Assinar(xml, QStringLiteral("NFe"), QStringLiteral("infNFe")));
        doc->parse(m_xmlOriginal);
    }
    else
    {
        // The program's own text, parsed once: the sums checked, then signed in place, its signature read from
        // the signed document and that document kept for the validation.
        doc->parseOwn(xml.toUtf8());
        if (const QString erro = NFeConferenciaTotais::Divergencia(*doc); !erro.isEmpty())
            throw EDOVaNFeException(erro);
        SetXMLOriginal(ssl.AssinarDocumento(doc->handle(), xml, QStringLiteral("NFe"), QStringLiteral("infNFe")));
    }
    m_xmlAssinado = m_xmlOriginal;

    // The values come from the signature, so a later generation writes the same Signature again.
    TDOVaXmlNode raiz = doc->root();
    if (raiz.localName() != u"NFe")
        raiz = raiz.childByLocalName("NFe");
    m_nfe->signature.Clear();
    LerSignature(raiz.childByLocalName("Signature"), m_nfe->signature);
    if (!ssl.AntesDeAssinar && doc->root().localName() == u"NFe")
    {
        m_docAssinado = std::move(doc);
        m_textoDocAssinado = m_xmlAssinado;
    }

    const TDOVaTipoImpressao tpImp = m_nfe->Ide.tpImp;
    if (m_nfe->Ide.modelo == 65 || (m_nfe->Ide.modelo == 55 && tpImp == tiSimplificadoTipo2))
    {
        m_nfe->infNFeSupl.qrCode = comp.GetURLQRCode(*m_nfe);
        if (m_nfe->infNFe.Versao >= 4)
            m_nfe->infNFeSupl.urlChave =
                comp.GetURLConsultaNFCe(m_nfe->Ide.cUF, m_nfe->Ide.tpAmb, m_nfe->infNFe.Versao);
        GerarXML();
    }

    if (conf().Arquivos().Salvar && !conf().Arquivos().SalvarApenasNFeProcessadas)
        comp.Gravar(NomeArq.isEmpty() ? CalcularNomeArquivoCompleto() : NomeArq, m_xmlAssinado);
}

QString NotaFiscal::xmlParaValidar() const
{
    const QString texto = m_xmlAssinado.isEmpty() ? m_xmlOriginal : m_xmlAssinado;
    return DOVaDFeUtil::ObterDFeXML(texto, QStringLiteral("NFe"), componente().GetNameSpaceURI());
}

void NotaFiscal::Validar()
{
    TDOVaNFe &comp = componente();
    const TIde &ide = m_nfe->Ide;
    bool ok = false;
    const TpcnVersaoDF versao = DblToVersaoDF(ok, m_nfe->infNFe.Versao);
    const TLayOut layout = TDOVaNFe::EhAutorizacao(versao, ide.modelo == 65 ? moNFCe : moNFe, ide.cUF)
                               ? LayNfeAutorizacao
                               : LayNfeRecepcao;
    QString erro;
    bool valido = false;
    // the note as this process signed it, still the signed text: validated as parsed then, once
    const std::shared_ptr<TDOVaXmlDocument> assinado = std::exchange(m_docAssinado, nullptr);
    if (assinado && !m_xmlAssinado.isEmpty() && m_xmlAssinado == m_textoDocAssinado)
        valido = comp.SSL().ValidarDocumento(assinado->handle(), comp.GerarNomeArqSchema(layout, m_nfe->infNFe.Versao),
                                             erro);
    else if (const QString xml = xmlParaValidar(); xml.isEmpty())
        erro = QStringLiteral("NFe não encontrada no XML");
    else
        valido = comp.SSL().Validar(xml, comp.GerarNomeArqSchema(layout, m_nfe->infNFe.Versao), erro);
    m_textoDocAssinado.clear();
    if (valido)
        return;
    ErroValidacao = QStringLiteral("Falha na validação dos dados da nota: ") + QString::number(ide.nNF) +
                    CRLF_NFENOTASFISCAIS + Alertas;
    ErroValidacaoCompleto = ErroValidacao + CRLF_NFENOTASFISCAIS + erro;
    throw EDOVaNFeException(conf().Geral().ExibirErroSchema ? ErroValidacaoCompleto : ErroValidacao);
}

bool NotaFiscal::VerificarAssinatura()
{
    const QString xml = xmlParaValidar();
    QString erro;
    bool ok = false;
    if (xml.isEmpty())
        erro = QStringLiteral("NFe não encontrada no XML");
    else
        ok = componente().SSL().VerificarAssinatura(xml, erro, QStringLiteral("infNFe"));
    if (!ok)
        ErroValidacao = QStringLiteral("Falha na validação da assinatura da nota: ") + QString::number(m_nfe->Ide.nNF) +
                        CRLF_NFENOTASFISCAIS + erro;
    return ok;
}

bool NotaFiscal::GravarXML(const QString &NomeArquivo, const QString &PathArquivo)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    return componente().Gravar(NomeArq, m_xmlOriginal, QString(), true);
}

bool NotaFiscal::GravarStream(QIODevice &Stream)
{
    if (m_xmlOriginal.isEmpty())
        GerarXML();
    if (auto *buffer = qobject_cast<QBuffer *>(&Stream))
    {
        buffer->buffer().clear();
        buffer->seek(0);
    }
    Stream.write(m_xmlOriginal.toUtf8());
    return true;
}

bool NotaFiscal::GravarTXT(const QString &NomeArquivo, const QString &PathArquivo)
{
    NomeArq = CalcularNomeArquivoCompleto(NomeArquivo, PathArquivo);
    const QFileInfo info(NomeArq);
    return componente().Gravar(info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".txt"),
                               QString(), QString(), true);
}

TDOVaDFeDANFeReport *NotaFiscal::danfeExigido() const
{
    TDOVaDFeDANFeReport *danfe = componente().DANFE();
    if (!danfe)
        throw EDOVaNFeException(QStringLiteral("Componente DA") + componente().GetNomeModeloDFe() +
                                QStringLiteral(" não associado."));
    return danfe;
}

void NotaFiscal::Imprimir()
{
    TDOVaDFeDANFeReport *danfe = danfeExigido();
    danfe->ImprimirDANFE(m_nfe.get());
}

void NotaFiscal::ImprimirPDF()
{
    TDOVaDFeDANFeReport *danfe = danfeExigido();
    const QString classe = danfe->ClassName();
    const bool contaDeUm = classe == u"TDOVaNFeDANFEFR" || classe == u"TDOVaNFeDANFCEFR";
    danfe->IndexImpressaoIndividual = indice() + (contaDeUm ? 1 : 0);
    danfe->ImprimirDANFEPDF(m_nfe.get());
}

bool NotaFiscal::ImprimirPDF(QIODevice &Stream)
{
    TDOVaDFeDANFeReport *danfe = danfeExigido();
    if (auto *buffer = qobject_cast<QBuffer *>(&Stream))
    {
        buffer->buffer().clear();
        buffer->seek(0);
    }
    danfe->ImprimirDANFEPDF(Stream, m_nfe.get());
    return true;
}

QString NotaFiscal::CalcularNomeArquivo() const
{
    // Only a real key names a file, so an Id read from an outside file cannot lead out of the folder.
    const QString chave = NumID();
    static const QRegularExpression chave44(QStringLiteral("^[0-9]{44}$"));
    if (!chave44.match(chave).hasMatch())
        throw EDOVaNFeException(QStringLiteral("ID Inválido. Impossível Salvar XML"));
    return chave + QStringLiteral("-nfe.xml");
}

QString NotaFiscal::CalcularPathArquivo()
{
    TArquivosConfNFe &a = conf().Arquivos();
    const QDateTime data = a.EmissaoPathNFe ? m_nfe->Ide.dEmi : relogio::agora();
    QString pasta = a.GetPathNFe(data, m_nfe->Emit.CNPJCPF, m_nfe->Emit.IE, m_nfe->Ide.modelo);
    if (!pasta.endsWith(QLatin1Char('/')))
        pasta += QLatin1Char('/');
    return pasta;
}

QString NotaFiscal::CalcularNomeArquivoCompleto(QString NomeArquivo, QString PathArquivo)
{
    if (NomeArquivo.isEmpty())
        NomeArquivo = CalcularNomeArquivo();
    if (NomeArquivo.contains(QLatin1Char('/')))
        return NomeArquivo;
    if (PathArquivo.isEmpty())
        PathArquivo = CalcularPathArquivo();
    else if (!PathArquivo.endsWith(QLatin1Char('/')))
        PathArquivo += QLatin1Char('/');
    return PathArquivo + NomeArquivo;
}

int NotaFiscal::cStat() const
{
    return m_nfe->procNFe.cStat;
}

QString NotaFiscal::Msg() const
{
    return m_nfe->procNFe.xMotivo;
}

bool NotaFiscal::Confirmada() const
{
    return TDOVaNFe::CstatConfirmada(cStat());
}

bool NotaFiscal::Processada() const
{
    return TDOVaNFe::CstatProcessado(cStat());
}

bool NotaFiscal::Cancelada() const
{
    return TDOVaNFe::CstatCancelada(cStat());
}

QString NotaFiscal::NumID() const
{
    return DOVaDFeUtil::RemoverLiteralChave(m_nfe->infNFe.ID);
}

// List

TNotasFiscais::TNotasFiscais(TDOVaNFe &owner) : m_owner(owner) {}

TNotasFiscais::~TNotasFiscais() = default;

int TNotasFiscais::IndexOf(const NotaFiscal *nota) const
{
    for (size_t i = 0; i < m_notas.size(); ++i)
        if (m_notas[i].get() == nota)
            return int(i);
    return -1;
}

void TNotasFiscais::prepararNova(NotaFiscal &nota)
{
    const TConfiguracoesNFe &c = m_owner.Configuracoes();
    TNFe &nfe = nota.NFe();
    nfe.Ide.tpNF = tnSaida;
    nfe.Ide.indPag = ipVista;
    nfe.Ide.verProc = QStringLiteral("DOVaNFe");
    nfe.Emit.EnderEmit.xPais = QStringLiteral("BRASIL");
    nfe.Emit.EnderEmit.cPais = 1058;
    nfe.Dest.EnderDest.xPais = QStringLiteral("BRASIL");
    nfe.Dest.EnderDest.cPais = 1058;
    nfe.Emit.EnderEmit.nro = QStringLiteral("SEM NUMERO");
    nfe.Ide.modelo = c.Geral().ModeloDFCodigo();
    nfe.infNFe.Versao = VersaoDFToDbl(c.Geral().VersaoDF);
    nfe.Ide.tpAmb = c.WebServices().Ambiente;
    nfe.Ide.tpEmis = c.Geral().FormaEmissao;
    if (m_owner.DANFE())
        nfe.Ide.tpImp = m_owner.DANFE()->TipoDANFE;
}

NotaFiscal &TNotasFiscais::Add()
{
    return Insert(Count());
}

NotaFiscal &TNotasFiscais::Insert(int index)
{
    auto nota = std::make_unique<NotaFiscal>(*this);
    prepararNova(*nota);
    NotaFiscal &ref = *nota;
    m_notas.insert(m_notas.begin() + qBound(0, index, Count()), std::move(nota));
    return ref;
}

void TNotasFiscais::GerarNFe()
{
    for (const auto &nota : m_notas)
        nota->GerarXML();
}

void TNotasFiscais::Assinar()
{
    for (const auto &nota : m_notas)
        nota->Assinar();
}

void TNotasFiscais::Validar()
{
    for (const auto &nota : m_notas)
        nota->Validar();
}

bool TNotasFiscais::VerificarAssinatura(QString &Erros)
{
    Erros.clear();
    if (m_notas.empty())
    {
        Erros = QStringLiteral("Nenhuma ") + m_owner.GetNomeModeloDFe() + QStringLiteral(" carregada");
        return false;
    }
    bool todas = true;
    for (const auto &nota : m_notas)
        if (!nota->VerificarAssinatura())
        {
            todas = false;
            Erros += nota->ErroValidacao + CRLF_NFENOTASFISCAIS;
        }
    return todas;
}

bool TNotasFiscais::LoadFromFile(const QString &CaminhoArquivo, bool AGerarNFe)
{
    QFile arquivo(CaminhoArquivo);
    if (!arquivo.exists() || !arquivo.open(QIODevice::ReadOnly))
        throw EDOVaNFeException(QStringLiteral("Arquivo: ") + CaminhoArquivo + QStringLiteral(" não encontrado."));
    if (arquivo.size() > TDOVaXmlDocument::DefaultMaxSize)
        throw EDOVaNFeException(QStringLiteral("Arquivo: ") + CaminhoArquivo +
                                QStringLiteral(" excede o tamanho máximo de um XML (32 MB)."));
    QList<NotaFiscal *> adicionadas;
    if (!carregar(decodificar(arquivo.readAll(), CaminhoArquivo), AGerarNFe, &adicionadas))
        return false;
    for (NotaFiscal *nota : std::as_const(adicionadas))
        nota->NomeArq = CaminhoArquivo;
    return true;
}

bool TNotasFiscais::LoadFromStream(QIODevice &Stream, bool AGerarNFe)
{
    Stream.seek(0);
    const QByteArray bytes = Stream.read(TDOVaXmlDocument::DefaultMaxSize + 1);
    return carregar(decodificar(bytes, QStringLiteral("(stream)")), AGerarNFe, nullptr);
}

bool TNotasFiscais::LoadFromString(QString AXMLString, bool AGerarNFe)
{
    if (AXMLString.startsWith(QChar(0xFEFF)))
        AXMLString.remove(0, 1);
    return carregar(AXMLString, AGerarNFe, nullptr);
}

namespace
{
// Where the first note document of a text lies, as the load cuts the text into notes.
struct PrimeiroDocumento
{
    qsizetype inicio = 0, tamanho = 0;
    bool aberto = false; // the text starts with the document's own opening tag
};

PrimeiroDocumento primeiroDocumento(const QString &texto)
{
    qsizetype fim = texto.indexOf(QLatin1String("</nfeProc>"));
    QLatin1String abertura("<nfeProc");
    qsizetype fecho = 10;
    if (fim < 0)
    {
        fim = texto.indexOf(QLatin1String("</procNFe>"));
        abertura = QLatin1String("<procNFe");
    }
    if (fim < 0)
    {
        fim = texto.indexOf(QLatin1String("</NFe>"));
        abertura = QLatin1String("<NFe");
        fecho = 6;
    }
    qsizetype ini = texto.indexOf(abertura);
    if (ini < 0 || ini > fim)
        ini = 0;
    return {ini, fim + fecho - ini, texto.startsWith(abertura)};
}

// The whole text must be XML within the parser's limits before any note is made of it; several documents one
// after another are parsed as siblings.
void confereTextoInteiro(const QString &texto)
{
    TDOVaXmlDocument gate;
    gate.parse(QStringLiteral("<lote>") + texto + QStringLiteral("</lote>"));
}

// A text under this size cannot reach the parser's element limit with the one element the whole-text check adds.
constexpr qsizetype MaxDocumentoUnico = 1000000;
} // namespace

bool TNotasFiscais::carregar(QString texto, bool AGerarNFe, QList<NotaFiscal *> *adicionadas)
{
    texto = semDeclaracao(texto).trimmed();
    // A text that is one note document from its opening tag to its end, with no declaration left in it, is read as
    // it stands: whatever that read takes, the whole-text check takes too. The check then runs only when the read
    // fails, so a refused text is refused in the check's own words, as before.
    const QString inteiro = texto;
    bool unico = false;
    if (texto.size() < MaxDocumentoUnico && texto.contains(QLatin1String("</NFe>")) &&
        !texto.contains(QLatin1String("<?xml")))
    {
        const PrimeiroDocumento d = primeiroDocumento(texto);
        unico = d.aberto && d.inicio == 0 && d.tamanho == texto.size();
    }
    if (!unico)
        confereTextoInteiro(texto);

    while (texto.contains(QLatin1String("</NFe>")))
    {
        const PrimeiroDocumento d = primeiroDocumento(texto);
        const QString peca = texto.mid(d.inicio, d.tamanho);
        texto = texto.mid(d.inicio + d.tamanho).trimmed();

        NotaFiscal &nota = Add();
        try
        {
            nota.LerXML(peca);
            if (AGerarNFe)
                nota.GerarXML();
        }
        catch (...)
        {
            // A note the reader could not finish is not left half filled in the list.
            m_notas.erase(m_notas.begin() + IndexOf(&nota));
            if (unico)
                confereTextoInteiro(inteiro);
            throw;
        }
        if (adicionadas)
            adicionadas->append(&nota);
    }
    return Count() > 0;
}

bool TNotasFiscais::GravarXML(const QString &PathNomeArquivo)
{
    QString nome, pasta;
    if (!PathNomeArquivo.isEmpty())
    {
        const QFileInfo info(PathNomeArquivo);
        nome = info.fileName();
        pasta = PathNomeArquivo.contains(QLatin1Char('/')) ? info.path() : QString();
    }
    bool ok = true;
    for (const auto &nota : m_notas)
    {
        ok = nota->GravarXML(nome, pasta);
        if (!ok)
            break;
    }
    return ok;
}

bool TNotasFiscais::GravarTXT(const QString &PathNomeArquivo)
{
    if (m_notas.empty())
        return false;
    const QString caminho = PathNomeArquivo.isEmpty()
                                ? m_owner.Configuracoes().Arquivos().PathSalvar() + QStringLiteral("NFe.TXT")
                                : PathNomeArquivo;
    QDir().mkpath(QFileInfo(caminho).path());
    QSaveFile arquivo(caminho);
    if (!arquivo.open(QIODevice::WriteOnly))
        throw EDOVaNFeException(arquivo.errorString());
    arquivo.write(QStringLiteral("NOTA FISCAL|%1\r\n").arg(Count()).toUtf8());
    if (!arquivo.commit())
        throw EDOVaNFeException(arquivo.errorString());
    return true;
}

void TNotasFiscais::exigirDANFE() const
{
    if (!m_owner.DANFE())
        throw EDOVaNFeException(QStringLiteral("Componente DANFE não associado."));
}

void TNotasFiscais::Imprimir()
{
    exigirDANFE();
    m_owner.DANFE()->ImprimirDANFE(nullptr);
}

void TNotasFiscais::ImprimirCancelado()
{
    exigirDANFE();
    m_owner.DANFE()->ImprimirDANFECancelado(nullptr);
}

void TNotasFiscais::ImprimirResumido()
{
    exigirDANFE();
    m_owner.DANFE()->ImprimirDANFEResumido(nullptr);
}

void TNotasFiscais::ImprimirPDF()
{
    exigirDANFE();
    m_owner.DANFE()->ImprimirDANFEPDF(nullptr);
}

void TNotasFiscais::ImprimirPDF(QIODevice &Stream)
{
    exigirDANFE();
    m_owner.DANFE()->ImprimirDANFEPDF(Stream, nullptr);
}

void TNotasFiscais::ImprimirResumidoPDF()
{
    exigirDANFE();
    m_owner.DANFE()->ImprimirDANFEResumidoPDF(nullptr);
}

void TNotasFiscais::ImprimirResumidoPDF(QIODevice &Stream)
{
    exigirDANFE();
    m_owner.DANFE()->ImprimirDANFEResumidoPDF(Stream, nullptr);
}
