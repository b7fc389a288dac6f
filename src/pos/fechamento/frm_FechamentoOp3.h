#pragma once

#include "core/janelas/FormPadrao.h"
#include "pos/fechamento/Fechamento.h"

#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// One destination of a move: a card-grid row of the closing by tender.
struct TReg_FinAn3
{
    int INDICE; // card-grid row
    QString FINALIZADORA;
    Money VL_FIN;
};

// What the payments dialog is given: the tender, the destinations, the closing's analytic copy and the card the
// closing gives a tender to (its position in the destinations; -1 none).
struct PagamentosDaFinalizadora
{
    QString finalizadora;
    QList<TReg_FinAn3> destinos;
    QList<fechamento::TReg_FinAn22> analitica;
    std::function<int(const QString &)> preferido;
};

// What a move there did: the amount, its destination tender, and the destinations and analytic copy after it.
struct PagamentoTransferido
{
    Money valor;
    QString destino;
    QList<TReg_FinAn3> destinos;
    QList<fechamento::TReg_FinAn22> analitica;
};

// "Confirma Pagamentos": one tender's coupon payments; a double click moves one of them.
class TfrmFechamentoOp3 : public TFormBase
{
    Q_OBJECT
public:
    TfrmFechamentoOp3(const PagamentosDaFinalizadora &pagamentos, QWidget *parent, const janelas::MeiosJanela &m);

    // The move made; none when nothing moved.
    std::optional<PagamentoTransferido> transferido() const;

    QLabel *lblFinalizadora;
    ::StringGrid *StringGrid;
    QPushButton *btcDesmarca, *btcMarca, *btcConfirmaGravacao, *Btc2;
    QCheckBox *chkParcial;

    QList<TReg_FinAn3> Reg_FinAn3;
    QList<fechamento::TReg_FinAn22> Reg_FinAn22;
    Money nValTot;
    int pLinha = 1, pColuna = 1;
    // Position in the destination list of the card the closing gives a tender to (its store's first); -1 none.
    std::function<int(const QString &)> preferido;

    // Lists the tender's payments from the analytic copy (cash less its coupon's change).
    void carrega(const QString &finalizadora);
    void StringGridDblClick();
    void MarcaDesmarca(int linha);
    void btcDesmarcaClick();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QList<int> m_analitica; // analytic row of each listed payment
    int m_linhas = 0;
    std::optional<PagamentoTransferido> m_transferido; // the move made
};

// The payment a move is given: its tender, the selection's total and its value as shown, and the destinations.
struct PagamentoAMover
{
    QString origem;
    QString totalSelecionado;
    QString valor;
    QList<TReg_FinAn3> destinos;
    // Position in the destinations of the card the closing gives a tender to; -1 none.
    std::function<int(const QString &)> preferido;
};

// What a move did: whether it moved, how much, and the positions of its destination and origin among the
// destinations (origin -1: none).
struct PagamentoMovido
{
    bool transferiu = false;
    Money valor;
    int destino = 0, origem = 0;
};

// "Transfere Valores Recebimento Finalizadoras Parciais": the whole payment or a part of it to another tender.
class TfrmFechamentoOp5 : public TFormBase
{
    Q_OBJECT
public:
    TfrmFechamentoOp5(const PagamentoAMover &pagamento, QWidget *parent, const janelas::MeiosJanela &m);

    PagamentoMovido resultado() const;

    QLineEdit *edtOrigem, *edtTotalSelecionado, *edtValorOrigem, *edtValorDestino, *edtValorTransferir;
    QComboBox *cb_Finaliza;
    QPushButton *btnConfirma, *btnGrava, *btnAbandona;

    QStringList destinos; // texts of the destination list
    int nIndiceOrigem = 0, nIndiceDestino = 0;
    Money nValRecebido, nValOrigem;
    bool bTransferiu = false, bAbandonou = false;
    std::function<int(const QString &)> preferido;

    void RetornaValor();
    void Btc2Click();
    void btnAbandonaClick();
    // Position of the destination whose text equals cFin (trimmed, upper case), the preferred card first; -1
    // when none.
    int BuscaIndice(const QString &cFin) const;
};
