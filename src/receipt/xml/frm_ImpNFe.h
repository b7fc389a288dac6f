#pragma once

#include "core/janelas/FormPadrao.h"
#include "receipt/xml/LeituraNota.h"
#include "receipt/xml/frm_NotaXMLEntra.h"

#include <QList>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QRadioButton;
class QToolButton;
class QPushButton;
class TDOVaNFe;

namespace receipt::xml
{
class ImpNFeSql;
}

// "Entrada NFe via XML - RNF001": a supplier's NF-e XML, found by its access key or picked in the file dialog, is
// loaded for a store, checked (outgoing note of the supplier, supplier registered or registered now, not recorded
// yet, addressed to the store), its items matched to the catalog, and handed to the conference window; items that
// link to no product, or to inactive ones, are listed instead.
class TfrmImpNFe : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmImpNFe(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmImpNFe() override;

    QComboBox *cmb_Loja;
    QLineEdit *edtChaveNFe;
    QRadioButton *opRd_TipoCarga0;  // "0-Ean Tributado, depois Cód.Fornecedor"
    QRadioButton *opRd_TipoCarga1;  // "1-Cód.Fornecedor,depois Ean Tributado"
    QToolButton *img2;
    QPushButton *btnDesfaz;
    QLineEdit *edt_Cnpj, *edt_Razao, *edt_endereco, *edt_Emissao, *edt_TotalNota, *edt_InfAdic;
    QPlainTextEdit *m1;
    QLabel *lbl_Regime, *lbl_Operacao, *lblBuscaPadrao, *lblPedido, *lbl_Aguarde;

    QString pLoja = QStringLiteral("00");
    QString wUF, wRegime;
    QString Public_ArquivoXML1;
    // The order grid opens the import for one of its orders: the note then answers that order.
    void importaPedido(const QString &numero)
    {
        Public_Pedidos = true;
        Public_NumPedido = numero;
    }
    bool Public_Pedidos = false;
    QString Public_NumPedido;
    QString Public_cUF, Public_Ie, Public_Desp, Public_PrazosPagto;
    // The match list, or after a failed match the unlinked items (six texts each).
    QList<QStringList> pMatriz_Prod;
    int nLinhasNota = 0;
    QString pcNF, pSerie, pModelo, pcEmissao, pCRT, ppChave, pcValorNota;

    TDOVaNFe &DOVaNFe1() { return *m_nfe; }

    void FormShow() override;
    void cmb_LojaChange();
    void img2Click();
    void edtChaveNFeKeyPress(QObject *Sender, QChar &Key);
    void btnDesfazClick();

    // The search folder file beside the program: its first line, or nothing when it is missing or empty.
    static std::optional<QString> pastaDoArquivo();
    static QString arquivoPasta();
    // The one folder shown, searched by key and opened by the file dialog: the folder of the last file picked,
    // else "XML/" in the program's folder.
    static QString pastaDeBusca();

    bool Testa_Cnpj(const QString &lCnpj);
    bool TestaNota(const QString &lCnpj, const QString &lNota, const QString &lSerie);
    void Carrega_XML();
    void CriaBform(int nImportados);
    void CriaFormInativos();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    receipt::xml::ImpNFeSql &sql();
    // One database step: a failure shows the connection messages, is logged, and answers false.
    bool leTabela(const QString &lOperacao, const std::function<bool()> &passo);
    void aguarde(bool mostra);
    void porChave();
    void porDialogo();
    bool carrega(const QString &arquivo);
    bool cadastraFornecedor(const QString &cnpj);
    void guardaCabecalho();
    TfrmNotaXMLEntra::Importacao importacao(const QString &cnpj, QList<QStringList> itens) const;
    void importaItens();
    bool preparaTabela(const QString &tabela);
    bool apagaTabela(const QString &tabela);
    bool gravaItens(const QString &tabela, QList<QStringList> &linhas, const QString &chave);
    bool casaItens(const QString &tabela);
    bool temInativos() const;
    void encaminha(const QString &tabela, const QString &cnpj, QList<QStringList> linhas);
    void listaSemRelacao(QList<QStringList> &linhas, const QList<int> &quais, int colDescricao);
    void fecha();

    std::unique_ptr<TDOVaNFe> m_nfe;
    std::unique_ptr<receipt::xml::ImpNFeSql> m_dados;
    receipt::xml::CabecalhoXml m_cab;
    QList<QStringList> m_linhas;
    const janelas::MeiosTodosRelatorio m_faces;
};
