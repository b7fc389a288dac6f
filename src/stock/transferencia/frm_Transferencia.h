#pragma once

#include "core/janelas/Crud_PadraoGrid.h"
#include "platform/sys/Money.h"

#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace transferencia
{
class TransferenciasSql;
}

// Goods of a store sent to a registered destination: the lines typed here are stored by one server call, and the
// saved transfer is listed at once for printing. A stored transfer is never altered nor deleted here.
class TfrmTransferencia : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TfrmTransferencia(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmTransferencia() override;

    // Grid columns of a line.
    enum Coluna
    {
        ColId,
        ColDescricao,
        ColCaixas,
        ColUnidades,
        ColValor,
        ColPerfil
    };

    QString pLoja;
    int totalItens = 0;

    QComboBox *cmbLoja;
    QComboBox *cmbDestino;
    QLineEdit *edtId;
    QLineEdit *edtCC;
    QLineEdit *edtDespesaRel;
    QLineEdit *edtCodProduto;
    QPushButton *btnConsulta;
    QLineEdit *edtEAN;
    QLineEdit *edtProduto;
    QLineEdit *edtPerfil;
    QLineEdit *edtQuantCaixa;
    QLineEdit *edtQuantUnCaixa;
    QLineEdit *edtQuantUnid;
    QLineEdit *edtValUnit;
    QLineEdit *edtValTotal;
    QPushButton *btnNovoProd;
    QLabel *lbl17;
    QLineEdit *edtTotalGeral;
    QPushButton *btnImprime;

    void FormShow() override;
    void btnNovoClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Habilita() override;
    void Desabilita() override;
    void cmbLojaChange();
    void cmbDestinoChange();
    void cmbDestinoExit();
    void edtCodProdutoKeyPress(QObject *Sender, QChar &Key);
    void edtCodProdutoKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();
    void ChangeExit(QObject *Sender) override;
    void btnNovoProdClick();
    void btnImprimeClick();
    void testaLiberacao();
    bool Transf_DadosProdutos(const QString &id);
    void inicializaGrid();

    // The lines as the server function takes them: 8 fields each, all joined by "|".
    QString empacota() const;
    // The code in a save's answer: the text after its last " - ".
    static QString codigoDoRetorno(const QString &retorno);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    bool conecta();
    void totaliza();
    void limpaProduto();
    transferencia::TransferenciasSql &sql();

    std::unique_ptr<transferencia::TransferenciasSql> m_sql;
    // the transfer list it prints, the product look-up it opens
    const janelas::MeiosRelatorio m_faces;
};
