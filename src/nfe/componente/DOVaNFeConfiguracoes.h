#pragma once

#include "nfe/componente/DOVaDFeConfiguracoes.h"
#include "nfe/pcnConversaoNFe.h"

class TGeralConfNFe : public TGeralConf
{
public:
    using TGeralConf::TGeralConf;
    void Assign(const TGeralConf &src) override;

    TpcnModeloDF ModeloDF() const { return m_modeloDF; }
    void SetModeloDF(TpcnModeloDF value) { m_modeloDF = value; }
    int ModeloDFCodigo() const { return m_modeloDF == moNFCe ? 65 : 55; }
    TpcnVersaoDF VersaoDF = ve400;
    bool AtualizarXMLCancelado = false;
    QString IdCSC() const { return m_idCSC; }
    // Six digits, zero-filled; text that is not a number becomes "000000".
    void SetIdCSC(const QString &value);
    QString CSC() const { return m_csc; }
    void SetCSC(const QString &value);
    TpcnVersaoQrCode VersaoQRCode = veqr200;
    bool CamposFatObrigatorios = true;
    TForcarGeracaoTag ForcarGerarTagRejeicao938 = fgtNunca;
    TForcarGeracaoTag ForcarGerarTagRejeicao906 = fgtNunca;

private:
    TpcnModeloDF m_modeloDF = moNFe;
    QString m_idCSC, m_csc;
};

class TArquivosConfNFe : public TArquivosConf
{
public:
    using TArquivosConf::TArquivosConf;
    void Assign(const TArquivosConf &src) override;

    bool EmissaoPathNFe = false;
    bool SalvarEvento = false;
    bool SalvarApenasNFeProcessadas = false;
    bool NormatizarMunicipios = false;
    QString PathNFe, PathInu, PathEvento; // empty: PathSalvar
    QString PathArquivoMunicipios;

    // Notes: model code 0 takes the owner's model, 55 "NFe", 65 "NFCe", any other no model name.
    QString GetPathNFe(const QDateTime &data = {}, const QString &cnpj = {}, const QString &ie = {}, int modelo = 0);
    QString GetPathInu(const QString &cnpj = {}, const QString &ie = {}, const QString &modelo = {});
    QString GetPathEvento(TDOVaTipoEvento tipo, const QString &cnpj = {}, const QString &ie = {},
                          const QDateTime &data = {});
};

class TConfiguracoesNFe : public TConfiguracoes
{
public:
    explicit TConfiguracoesNFe(TDOVaDFe *owner = nullptr);

    TGeralConfNFe &Geral() const { return static_cast<TGeralConfNFe &>(*m_geral); }
    TArquivosConfNFe &Arquivos() const { return static_cast<TArquivosConfNFe &>(*m_arquivos); }
};
