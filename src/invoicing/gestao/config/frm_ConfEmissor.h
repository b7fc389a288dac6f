#pragma once

#include "core/janelas/FormPadrao.h"

#include <QStringList>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class QPushButton;
class QRadioButton;
class QButtonGroup;
class QSpinBox;

// The emitter configuration: the one Conf_NFe row (tipreg 8) that every NF-e action applies to the component.
// An empty table gets the default row on opening.
class TfrmConfEmissor : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConfEmissor(QWidget *parent, const janelas::Com<janelas::Leituras, janelas::Cifra> &m);
    ~TfrmConfEmissor() override;

    // The fixed alert format every save writes.
    static const QString FormatoAlerta;

    QComboBox *cbSSLLib, *cbCryptLib, *cbHttpLib, *cbXmlSignLib, *cbSSLType, *cbFormaEmissao, *cbModeloDF,
        *cbVersaoDF;
    QCheckBox *ckAtualizarXML, *ckExibirErroSchema, *ckRetirarAcentos, *ckSalvar, *ckVisualizar, *ckSalvarSOAP,
        *ckSalvarArquivos, *ckPastaMensal, *ckEmissaoPathNFe, *ckSalvaPathEvento, *ckSepararPorCNPJ,
        *ckAdicionaLiteral, *ckSepararPorModelo;
    QLineEdit *edtFormatoAlerta, *edtPathSalvar, *edtPathSchemas, *edtAguardar, *edtTentativas, *edtIntervalo,
        *edtProxyHost, *edtProxyPorta, *edtProxyUser, *edtProxySenha, *edtPathNFe, *edtPathCan, *edtPathCCe,
        *edtPathInu, *edtPathDPEC, *edtPathEvento, *edtLogoMarca;
    QSpinBox *seTimeOut;
    QButtonGroup *rgTipoAmb, *rgTipoDanfe;
    QPushButton *Btc2; // "Grava no Banco de Dados"
    QPushButton *Btc3; // "Retorna"

    void FormShow() override;
    void FormClose();
    void Btc2Click();
    void Btc3Click();
    bool InsereDados();
    bool AtualizaDados();
    // Chooses a folder for the edit; the NF-e folder also fills the five read-only folder fields.
    void PathClick(QLineEdit *edit);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Com<janelas::Leituras, janelas::Cifra> m_faces;
    // The three columns of fields; each answers its grid of label and field rows.
    QGridLayout *montaGeral(QHBoxLayout *colunas);
    QGridLayout *montaWebService(QHBoxLayout *colunas);
    QGridLayout *montaArquivos(QHBoxLayout *colunas);
    void montaBotoes(QVBoxLayout *raiz);
    bool leLinha(bool &achou);
    void copiaPastaNFe();
};
