// The emitting store, its certificate and the emitter configuration applied to the NF-e component; the
// approximate-tax table and the DANFE templates.

#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "danfe/ConfiguraDanfe.h"
#include "invoicing/issuing/Base_NFe.h"
#include "invoicing/issuing/SenhaCertificado.h"
#include "invoicing/issuing/TextosEmissao.h"
#include "invoicing/issuing/dados/EmissaoSql.h"
#include "nfe/pcnConversao.h"
#include "platform/sys/ProgramDir.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLabel>
#include <QRegularExpression>
#include <mutex>
#include <stdexcept>

namespace
{

using emissao::TituloLeitura;
const QString TituloParametros = QStringLiteral("Dados de Parametrização da NFe");
const QString TituloImpostometro = QStringLiteral("Tabela de Impostometro");
const QString TituloDanfe = QStringLiteral("Configuração Impressão do DANFE");
const QString ErroLeituraNFe =
    QStringLiteral("Erro de Leitura. Cheque a Internet/Firewall, por Favor, Tente Novamente");

// An ordinal of a component enumeration; out of its range is an error, as a bad setting must not pass unseen.
template <typename E> E ordinal(int valor, E ultimo, const char *tipo)
{
    if (valor < 0 || valor > int(ultimo))
        throw std::runtime_error(QStringLiteral("Valor %1 fora da faixa de %2").arg(valor).arg(QLatin1String(tipo))
                                     .toStdString());
    return static_cast<E>(valor);
}

// The approximate-tax table, read once per file version: its lines and the first line of each 8-character code.
struct TabelaImpostometro
{
    QString arquivo;
    QDateTime modificado;
    qint64 tamanho = -1;
    QStringList linhas;
    QHash<QString, int> primeiraPorCodigo;

    // The first line whose first n characters equal those of the key (n the key's length); empty when none.
    QString busca(const QString &chave) const
    {
        const int n = int(chave.size());
        if (n == 8)
        {
            const auto it = primeiraPorCodigo.constFind(chave);
            return it == primeiraPorCodigo.cend() ? QString() : linhas.at(*it);
        }
        for (const QString &l : linhas)
            if (l.size() >= n && QStringView(l).left(n) == chave)
                return l;
        return {};
    }
};

const TabelaImpostometro *tabelaImpostometro(const QString &arquivo)
{
    static TabelaImpostometro tabela;
    const QFileInfo info(arquivo);
    if (!info.exists())
        return nullptr;
    if (tabela.arquivo != arquivo || tabela.modificado != info.lastModified() || tabela.tamanho != info.size())
    {
        QFile f(arquivo);
        if (!f.open(QIODevice::ReadOnly))
            return nullptr;
        tabela = {};
        tabela.arquivo = arquivo;
        tabela.modificado = info.lastModified();
        tabela.tamanho = info.size();
        tabela.linhas = QString::fromLatin1(f.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
        for (int i = 0; i < tabela.linhas.size(); ++i)
        {
            const QString &l = tabela.linhas.at(i);
            if (l.size() >= 8 && !tabela.primeiraPorCodigo.contains(l.left(8)))
                tabela.primeiraPorCodigo.insert(l.left(8), i);
        }
    }
    return &tabela;
}

// An empty setting (a new database keeps a blank) means the schemas shipped beside the program.
QString pastaSchemas(const QString &guardada)
{
    const QString pasta = guardada.trimmed();
    return pasta.isEmpty() ? programdir::path() + QStringLiteral("Schemas") : pasta;
}

Money moneyDe(const QString &texto)
{
    return Money::fromString(TFuncGerais::So_Numerosv(texto).replace(u',', u'.')).value_or(Money());
}
} // namespace

bool TBaseNFe::BuscaCertificados(const QString &lLoja, bool checaUsuario)
{
    // The store's certificate signs in its name: only a user of that store may load it.
    const QString codigo = TFuncGerais::completaZerosEsquerda(lLoja.trimmed(), 2);
    if (checaUsuario && !meios().acessos.ChecaUsuLoja(codigo))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + codigo, QStringLiteral("Emissão de NFe"));
        return false;
    }
    std::optional<QHash<QString, QString>> linha;
    if (!emissao::leLojaCertificado(meios().banco, m_faces.leituras, lLoja.trimmed(), linha))
    {
        janelas::falhou(this,
                        {.local = QStringLiteral("Open Query"),
                         .texto = QStringLiteral("Erro Conexão c/ Banco, Cheque Internet, tente Novamente"),
                         .titulo = TituloLeitura,
                         .desconecta = false},
                        QStringLiteral("Conexão com Banco, SELECT AltPrecosProd"));
        return false;
    }
    if (!linha)
    {
        // the caller's message names the certificate: the log keeps that the store itself was not found
        janelas::falhou(this, janelas::soRegistro(QStringLiteral("Lê Certificados NFe")),
                        QStringLiteral("Loja não Encontrada ") + lLoja.trimmed());
        return false;
    }
    const QString senha = m_faces.cifra.SenhaLida(linha->value(QStringLiteral("senhacert")));
    const auto leCertificado = [&]
    {
        const auto c = [&linha](const char *n) { return linha->value(QLatin1String(n)); };
        pCNPJ = c("cnpj");
        Public_Regime_Loja = c("regime");
        estado.CNPJ_Loja = pCNPJ;
        estado.UF_Loja = c("uf");
        Public_UF_Loja = estado.UF_Loja;
        pRazao_Soc = c("razao_soc");
        Pendereco = c("endereco");
        Pnumero = c("numero");
        pComplemen = c("complemen");
        Pbairro = c("bairro");
        Pcidade = c("cidade");
        Pcep = c("cep");
        pFone = c("fone");
        Pcod_uf = c("cod_uf");
        Pcod_mun = c("cod_mun");
        pSerieCert = c("serie");
        pValidade = c("validade");
        pCaminho = c("caminho");
        pSEnhaCert = senha;
        const auto ie = TFuncGerais::calculaDvInscricao(c("inscricao"), estado.UF_Loja, false);
        pInscricao = ie ? QString(*ie).remove(QRegularExpression(QStringLiteral("\\D"))) : QString();
        lbl_Certificado->setText(QStringLiteral("Validade Certificado: ") + pValidade);
    };
    return janelas::passoFalivel(this,
                                 {.local = QStringLiteral("Open Query Lê Certificados NFe, ConfCertificados"),
                                  .texto = ErroLeituraNFe,
                                  .titulo = TituloLeitura,
                                  .desconecta = false},
                                 leCertificado);
}

bool TBaseNFe::LeConfiguracoes(TDOVaNFe &nfe)
{
    QHash<QString, QVariant> colunas;
    if (!emissao::leConfNFe(meios().banco, m_faces.leituras, colunas))
    {
        janelas::falhou(this,
                        {.local = QStringLiteral("Open Query"),
                         .texto = QStringLiteral("Erro Conexão c/ Banco, Cheque Internet, tente Novamente"),
                         .titulo = TituloLeitura,
                         .desconecta = false},
                        QStringLiteral("Conexão com Banco, SELECT Base_NFe"));
        return false;
    }
    m_conf = {colunas};
    bool resposta = true;
    const bool rodou = janelas::passoFalivel(
        this,
        {.local = QStringLiteral("Open Query, Base_NFe"),
         .texto = ErroLeituraNFe,
         .titulo = TituloLeitura,
         .desconecta = false},
        [&]
        {
            if (!TransfereDados(pCaminho, pSEnhaCert, nfe, estado.UF_Loja, pSerieCert))
                resposta = false;
            if (!ProcuraImpostometro())
            {
                Mensagem(QStringLiteral("CUIDADO: Busque Orientação Junto a Manutenção imediatamente"),
                         TituloImpostometro);
                resposta = false;
            }
        });
    return rodou && resposta;
}

bool TBaseNFe::TransfereDados(const QString &lpathnfe, const QString &lSenha, TDOVaNFe &nfe, const QString &lUF,
                              const QString &lNumSerie)
{
    const ConfNFe &c = m_conf;
    const QByteArray senhaProxy = m_faces.cifra.DecryptGuardada(c.texto("pass")).toUtf8();
    bool resposta = true;
    const bool configurou = janelas::passoFalivel(
        this, janelas::soAviso(QStringLiteral("Erro: %1"), QStringLiteral("Parametrização Web Service Receita")),
        [&]
        {
            TConfiguracoesNFe &conf = nfe.Configuracoes();
            conf.Certificados().SetArquivoPFX(lpathnfe);
            conf.Certificados().SetSenha(emissao::bytesSenhaCertificado(lSenha));
            conf.Certificados().SetNumeroSerie(lNumSerie);
            nfe.SSL().DescarregarCertificado();

            TGeralConfNFe &geral = conf.Geral();
            geral.SetSSLLib(ordinal(c.inteiro("ssllib"), libCustom, "TSSLLib"));
            geral.SetSSLCryptLib(ordinal(c.inteiro("cryptlib"), cryCNGCrypt, "TSSLCryptLib"));
            geral.SetSSLHttpLib(ordinal(c.inteiro("httplib"), httpIndy, "TSSLHttpLib"));
            geral.SetSSLXmlSignLib(ordinal(c.inteiro("xmlsignlib"), xsLibXml2, "TSSLXmlSignLib"));
            geral.AtualizarXMLCancelado = true;
            geral.ExibirErroSchema = c.inteiro("exibeerschema") != 0;
            geral.RetirarAcentos = c.inteiro("retiraacento") != 0;
            geral.SetFormatoAlerta(c.texto("formatoalerta"));
            geral.FormaEmissao = ordinal(c.inteiro("formaemissao"), teOffLine, "TDOVaTipoEmissao");
            geral.SetModeloDF(ordinal(c.inteiro("modelodf"), moNFCe, "TpcnModeloDF"));
            geral.VersaoDF = ordinal(c.inteiro("versaodf"), ve400, "TpcnVersaoDF");
            geral.SetIdCSC(QString());
            geral.SetCSC(QString());
            geral.Salvar = c.inteiro("salvar") != 0;

            TWebServicesConf &ws = conf.WebServices();
            ws.SetUF(lUF);
            bool ok = false;
            const TDOVaTipoAmbiente ambiente = pcnConversao::StrToTpAmb(ok, QString::number(c.inteiro("ambiente") + 1));
            if (!ok)
                throw std::runtime_error(
                    QStringLiteral("Ambiente %1 inválido").arg(c.inteiro("ambiente")).toStdString());
            ws.Ambiente = ambiente;
            ws.Visualizar = c.inteiro("visualizar") != 0;
            ws.Salvar = c.inteiro("salvarsoap") != 0;
            ws.AjustaAguardaConsultaRet = false;
            const int aguardar = c.inteiro("aguardar");
            ws.AguardarConsultaRet = unsigned(aguardar < 1000 ? 2000 : aguardar);
            const int tentativas = c.inteiro("tentativas");
            ws.SetTentativas(tentativas <= 0 ? 5 : tentativas);
            const int intervalo = c.inteiro("intervalo");
            ws.SetIntervaloTentativas(unsigned(intervalo < 1000 ? 3000 : intervalo));
            const int timeout = c.inteiro("timeout");
            ws.SetTimeOut(timeout < 5000 ? 5000 : timeout);
            ws.SetProxyHost(c.texto("host"));
            ws.SetProxyPort(c.texto("porta"));
            ws.SetProxyUser(c.texto("user1"));
            ws.SetProxyPass(senhaProxy);

            if (TDOVaDFeDANFeReport *danfe = nfe.DANFE())
            {
                danfe->SetTipoDANFE(DOVaDFe::Conversao::StrToTpImp(QString::number(c.inteiro("tipodanfe") + 1)));
                danfe->Logo = c.texto("logomarca");
            }
            const TSSLType tipoSsl = ordinal(c.inteiro("sssltype"), LT_SSHv2, "TSSLType");
            ws.SetSSLType(tipoSsl);

            TArquivosConfNFe &arq = conf.Arquivos();
            arq.Salvar = c.inteiro("salva2") != 0;
            arq.SetSepararPorMes(c.inteiro("pastamensal") != 0);
            arq.AdicionarLiteral = false;
            arq.EmissaoPathNFe = c.inteiro("emisspathnfe") != 0;
            arq.SalvarEvento = c.inteiro("salvapathevento") != 0;
            arq.SepararPorCNPJ = c.inteiro("separarporcnpj") != 0;
            arq.SepararPorModelo = false;
            const QString pathnfe = c.texto("pathnfe");
            arq.SetPathSalvar(pathnfe);
            arq.PathNFe = pathnfe;
            arq.PathInu = pathnfe;
            arq.PathEvento = pathnfe;
            arq.SetPathSchemas(pastaSchemas(c.texto("pathschemas")));
            ws.SetSSLType(tipoSsl);
        });
    if (!configurou)
        resposta = false;

    Public_PathSalvar = c.texto("pathnfe");
    const QString schemas = pastaSchemas(c.texto("pathschemas"));
    if (!QFileInfo(schemas).isDir())
    {
        resposta = false;
        Mensagem(QStringLiteral("Pasta de Schemas não Encontrada ") + schemas, TituloParametros);
        Mensagem(QStringLiteral("Crie a Pasta e Coloque os Schemas da NFe na mesma"), TituloParametros);
        // the caller words the failure as its own step's: the log keeps which setting it was
        janelas::falhou(this, janelas::soRegistro(TituloParametros),
                        QStringLiteral("Pasta de Schemas não Encontrada ") + schemas);
    }
    if (Public_PathSalvar.isEmpty() || !TFuncGerais::ChecaCriaSub(Public_PathSalvar))
    {
        resposta = false;
        Mensagem(QStringLiteral("Pasta onde Salva XMLs ") + Public_PathSalvar, TituloParametros);
        Mensagem(QStringLiteral("Crie a Pasta. Certifique-se que o Caminho esteja Correto"), TituloParametros);
        janelas::falhou(this, janelas::soRegistro(TituloParametros),
                        QStringLiteral("Pasta onde Salva XMLs ") + Public_PathSalvar);
    }
    return resposta;
}

// The store's state names the file; anything but two letters cannot, so no path leads out of the program folder.
static QString arquivoImpostometro(const QString &uf)
{
    static const QRegularExpression sigla(QStringLiteral("^[A-Za-z]{2}$"));
    if (!sigla.match(uf).hasMatch())
        return {};
    return programdir::path() + QStringLiteral("Impostometro-") + uf + QStringLiteral(".Csv");
}

bool TBaseNFe::ProcuraImpostometro()
{
    const QString arquivo = arquivoImpostometro(estado.UF_Loja);
    if (!arquivo.isEmpty() && QFileInfo::exists(arquivo))
        return true;
    // the folder on a line of its own, so the user knows where the file goes; the log keeps it too
    const QString nome = QStringLiteral("Impostometro-") + estado.UF_Loja + QStringLiteral(".Csv");
    Mensagem(QStringLiteral("ATENÇÃO: Não Encontramos a Tabela Impostometro ") + nome +
                 QStringLiteral("\nPasta do Programa: ") + programdir::path(),
             TituloImpostometro);
    janelas::falhou(this, janelas::soRegistro(TituloImpostometro),
                    QStringLiteral("Tabela não Encontrada ") + programdir::path() + nome);
    return false;
}

bool TBaseNFe::BuscaImposto(const QString &lNCM, const QString &lOrigem, Money &nEstaduais, Money &nFederal)
{
    nEstaduais = Money();
    const QString arquivo = arquivoImpostometro(estado.UF_Loja);
    const TabelaImpostometro *tabela = arquivo.isEmpty() ? nullptr : tabelaImpostometro(arquivo);
    if (!tabela)
        return false;
    QString linha = tabela->busca(lNCM);
    if (linha.isEmpty() || linha.startsWith(QStringLiteral("cod")))
        linha = tabela->busca(QStringLiteral("00000000").left(lNCM.size()));
    const auto campo = [&linha](int n) { return moneyDe(TFuncGerais::Le_CampoCsv(n, linha)); };
    nEstaduais = campo(6);
    static const QStringList importados = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("6"),
                                           QStringLiteral("7")};
    nFederal = importados.contains(lOrigem) ? campo(5) : campo(4);
    return true;
}

bool TBaseNFe::ConfiguraDanfe(TDOVaNFeDANFEFR &danfe)
{
    const QStringList modelos = danfe::modelosPrograma();
    for (const QString &modelo : modelos)
        if (!QFileInfo::exists(modelo))
        {
            Mensagem(QStringLiteral("Não Achei o Modelo ") + modelo + QStringLiteral(", avise ao Suporte"), TituloDanfe);
            return false;
        }
    return janelas::passoFalivel(
        this, janelas::soAviso(QStringLiteral("Erro ao Tentar Configurar o Danfe, avise ao Suporte"), TituloDanfe),
        [&] { danfe::configuraVisualizacao(danfe, DOVaNFe1.DANFE(), modelos); });
}
