#include "nfe/componente/DOVaNFeConfiguracoes.h"

#include "nfe/componente/DOVaDFe.h"
#include "nfe/pcnConversao.h"
#include "platform/sys/Relogio.h"

#include <QDir>

void TGeralConfNFe::Assign(const TGeralConf &src)
{
    TGeralConf::Assign(src);
    if (const auto *nfe = dynamic_cast<const TGeralConfNFe *>(&src))
    {
        m_modeloDF = nfe->m_modeloDF;
        VersaoDF = nfe->VersaoDF;
        AtualizarXMLCancelado = nfe->AtualizarXMLCancelado;
        m_idCSC = nfe->m_idCSC;
        m_csc = nfe->m_csc;
        VersaoQRCode = nfe->VersaoQRCode;
        CamposFatObrigatorios = nfe->CamposFatObrigatorios;
        ForcarGerarTagRejeicao938 = nfe->ForcarGerarTagRejeicao938;
        ForcarGerarTagRejeicao906 = nfe->ForcarGerarTagRejeicao906;
    }
}

void TGeralConfNFe::SetIdCSC(const QString &value)
{
    if (value == m_idCSC)
        return;
    bool ok = false;
    const qlonglong n = value.trimmed().toLongLong(&ok);
    m_idCSC = QStringLiteral("%1").arg(ok ? n : 0, 6, 10, QLatin1Char('0'));
}

void TGeralConfNFe::SetCSC(const QString &value)
{
    if (value != m_csc)
        m_csc = value.trimmed();
}

void TArquivosConfNFe::Assign(const TArquivosConf &src)
{
    TArquivosConf::Assign(src);
    if (const auto *nfe = dynamic_cast<const TArquivosConfNFe *>(&src))
    {
        EmissaoPathNFe = nfe->EmissaoPathNFe;
        SalvarEvento = nfe->SalvarEvento;
        SalvarApenasNFeProcessadas = nfe->SalvarApenasNFeProcessadas;
        NormatizarMunicipios = nfe->NormatizarMunicipios;
        PathNFe = nfe->PathNFe;
        PathInu = nfe->PathInu;
        PathEvento = nfe->PathEvento;
        PathArquivoMunicipios = nfe->PathArquivoMunicipios;
    }
}

QString TArquivosConfNFe::GetPathNFe(const QDateTime &data, const QString &cnpj, const QString &ie, int modelo)
{
    QString nome;
    if (modelo == 0)
        nome = m_conf->Owner() ? m_conf->Owner()->GetNomeModeloDFe() : QStringLiteral("NFe");
    else if (modelo == 55)
        nome = QStringLiteral("NFe");
    else if (modelo == 65)
        nome = QStringLiteral("NFCe");
    return GetPath(PathNFe, nome, cnpj, ie, data, nome);
}

QString TArquivosConfNFe::GetPathInu(const QString &cnpj, const QString &ie, const QString &modelo)
{
    return GetPath(PathInu, QStringLiteral("Inu"), cnpj, ie, relogio::agora(), modelo);
}

QString TArquivosConfNFe::GetPathEvento(TDOVaTipoEvento tipo, const QString &cnpj, const QString &ie,
                                        const QDateTime &data)
{
    QString pasta = GetPath(PathEvento, QStringLiteral("Evento"), cnpj, ie, data, QString());
    if (AdicionarLiteral)
    {
        QString nome;
        for (QChar c : pcnConversao::TpEventoToDescStr(tipo))
            if (c.isLetterOrNumber())
                nome += c;
        pasta += QLatin1Char('/') + nome;
        QDir().mkpath(pasta);
    }
    return pasta;
}

TConfiguracoesNFe::TConfiguracoesNFe(TDOVaDFe *owner) : TConfiguracoes(owner)
{
    SessaoIni = QStringLiteral("NFe");
    m_geral = std::make_unique<TGeralConfNFe>(this);
    m_arquivos = std::make_unique<TArquivosConfNFe>(this);
    WebServices().ResourceName = QStringLiteral("DOVaNFeServicos");
}
