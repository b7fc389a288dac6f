#pragma once

// Settings every fiscal-document print shares: printer, copies, preview, PDF folder and name, margins, logo and
// footer texts, decimal places, and the number texts built from them.

#include "nfe/DOVaDANFETipos.h"

#include <QString>

// Decimal places and masks of quantities, unit values and rates.
class TCasasDecimais
{
public:
    TDetFormato Formato = tdetInteger;
    int qCom() const { return m_qCom; }
    void SetqCom(int v);  // 0..4
    int vUnCom() const { return m_vUnCom; }
    void SetvUnCom(int v);  // 0..10
    int Aliquota() const { return m_aliquota; }
    void SetAliquota(int v);  // 0..4
    QString MaskqCom = QStringLiteral(",0.00");
    QString MaskvUnCom = QStringLiteral(",0.00");
    QString MaskAliquota = QStringLiteral(",0.00");

private:
    int m_qCom = 2;
    int m_vUnCom = 2;
    int m_aliquota = 2;
};

// Position and size of the expanded logo; stored, read by no print.
struct TExpandeLogoMarcaConfig
{
    int Altura = 0;
    int Esquerda = 0;
    int Topo = 0;
    int Largura = 0;
    bool Dimensionar = false;
    bool Esticar = true;
};

class TDOVaDFeReport
{
public:
    TDOVaDFeReport() = default;
    virtual ~TDOVaDFeReport() = default;
    TDOVaDFeReport(const TDOVaDFeReport &) = delete;
    TDOVaDFeReport &operator=(const TDOVaDFeReport &) = delete;

    bool FormularioContinuo = false;
    // The folder as stored; PathPDF() answers the folder a print uses.
    QString PathPDFArmazenado() const { return m_pathPDF; }
    QString PathPDF();
    // A full file name splits into the folder kept here and the name kept in NomeDocumento; empty changes nothing.
    void SetPathPDF(const QString &valor);
    bool UsaSeparadorPathPDF = false;
    QString Impressora;
    int NumCopias() const { return m_numCopias; }
    void SetNumCopias(int v);  // negative values are ignored
    bool MostraSetup = false;
    bool MostraPreview = true;
    bool MostraStatus = true;
    QString Logo;
    QString Sistema = SistemaPadrao();
    QString Usuario;
    QString Site;
    QString Email;
    double MargemInferior = 8.0;
    double MargemSuperior = 8.0;
    double MargemEsquerda = 6.0;
    double MargemDireita = 5.1;
    TCasasDecimais CasasDecimais;
    bool ExpandeLogoMarca = false;
    TExpandeLogoMarcaConfig ExpandeLogoMarcaConfig;
    QString NomeDocumento() const { return m_nomeDocumento; }
    // A folder in the name moves to PathPDF; a name without extension gets ".pdf"; empty changes nothing.
    void SetNomeDocumento(const QString &valor);
    bool AlterarEscalaPadrao = false;
    int NovaEscala = 96;
    QString ArquivoPDF;
    int IndexImpressaoIndividual = 0;
    int IndexImpressaoEventosIndividual = 0;

    // The component pack's project and its address.
    static QString SistemaPadrao();
    static QString SiteProjeto();

    virtual QString GetSeparadorPathPDF(const QString &pasta);
    virtual QString FormatarQuantidade(double valor, bool forcarDecimais = false);
    virtual QString FormatarValorUnitario(double valor);
    virtual QString FormatarAliquota(double valor);

private:
    QString m_pathPDF;
    QString m_nomeDocumento;
    int m_numCopias = 1;
};
