#pragma once

#include "nfe/componente/DOVaDFeConfiguracoes.h"
#include "nfe/componente/DOVaIniServicos.h"
#include "platform/dfessl/DFeSSL.h"

#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <memory>

// What every fiscal-document component shares: the configuration, the security facade, the endpoint table with
// its lookups and the schema-file search. Every failure raises RIREdEZiRuzoradir.
class TDOVaDFe
{
public:
    TDOVaDFe();
    virtual ~TDOVaDFe();
    TDOVaDFe(const TDOVaDFe &) = delete;
    TDOVaDFe &operator=(const TDOVaDFe &) = delete;

    TConfiguracoes &Configuracoes() const { return *m_configuracoes; }
    TDFeSSL &SSL() { return m_ssl; }

    virtual QString NomeServicoToNomeSchema(const QString &servico) const;
    virtual QString GetNomeModeloDFe() const;
    virtual QString GetNameSpaceURI() const;

    // Loads the endpoint table once (or again, without the flag) from WebServices.Params, the override file or
    // the built-in table.
    void LerParamsIni(bool apenasSeNaoLido = true);
    // Address of a service in one section for the version asked, or the highest lower version listed; versao
    // becomes the version found.
    QString LerServicoChaveDeParams(const QString &secao, const QString &servico, double &versao);
    QString LerDeParams(const QString &secao, const QString &servico, double &versao);
    // Address, WSDL namespace and SOAP action, following "Usar" and settling the version by the schema folder.
    void LerServicoDeParams(const QString &modelo, const QString &uf, TDOVaTipoAmbiente ambiente,
                            const QString &servico, double &versao, QString &url, QString &servicoNs,
                            QString &soapAction);
    QString LerServicoDeParams(const QString &modelo, const QString &uf, TDOVaTipoAmbiente ambiente,
                               const QString &servico, double &versao);
    virtual QString LerURLDeParams(const QString &modelo, const QString &uf, TDOVaTipoAmbiente ambiente,
                                   const QString &servico, double versao);
    virtual double LerVersaoDeParams(const QString &modelo, const QString &uf, TDOVaTipoAmbiente ambiente,
                                     const QString &servico, double versao);

    // Full name of the schema file nome_vX.YY.xsd, or the nearest lower version; versao becomes the one found.
    virtual QString AchaArquivoSchema(const QString &nome, double &versao);
    virtual double ExtrairVersaoNomeArquivoSchema(const QString &arquivo) const;
    virtual QString VersaoSchemaDoubleToString(double versao) const;
    virtual double VersaoSchemaStringToDouble(const QString &texto) const;

    const TDOVaIniServicos &TabelaServicos() const { return m_tabela; }

    // The one writer of every XML and log the component saves: a bare name goes into Arquivos.PathSalvar, the
    // folder is created, the text is written as UTF-8 with its declaration, through a temporary file renamed over
    // the old one. False only when a log handler took the error.
    bool Gravar(const QString &NomeArquivo, QString ConteudoXML, const QString &aPath = {},
                bool ConteudoEhUTF8 = true);
    // Offers the message to OnGerarLog; Tratado says whether the handler took it.
    void FazerLog(const QString &Msg, bool &Tratado);
    // The error rule: logs "ERRO: " and the text, then raises RIREdEZiRuzoradir unless the handler took it.
    void GerarException(const QString &Msg, const std::exception *E = nullptr);

    std::function<void(const QString &Msg, bool &Tratado)> OnGerarLog;
    // Shows a service's log text when WebServices.Visualizar is on; the window layer assigns it (QtCore has no
    // message box), unassigned nothing is shown.
    std::function<void(const QString &Msg)> OnVisualizar;

protected:
    // The derived component installs its own configuration; the current settings reach the facade.
    void SetConfiguracoes(std::unique_ptr<TConfiguracoes> conf);

private:
    TDFeSSL m_ssl;
    std::unique_ptr<TConfiguracoes> m_configuracoes;
    TDOVaIniServicos m_tabela;
    bool m_tabelaLida = false;
    QStringList m_schemas;
    QString m_pastaSchemas;
    bool m_schemasLidos = false;
    QString m_separadorVersao = QStringLiteral("_v");
};
