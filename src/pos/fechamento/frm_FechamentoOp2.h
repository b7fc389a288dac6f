#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Relogio.h"
#include "pos/fechamento/Fechamento.h"

#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

// The operator's day the query hands the closing: store and operator, the header as the query shows it, its tender
// summary rows (tender, description, amount) and the day's payments.
struct CaixaDoOperador
{
    QString idLoja = {};
    int idOperador = 0;
    QString loja = {};
    QString operador = {};
    QString data = {};
    QString pdv = {};
    QString total = {};
    QString dinheiro = {};
    QString sobra = {};
    QList<QStringList> resumo = {};
    QList<fechamento::TReg_FinAn2> pagamentos = {};
};

// What the closing hands back: the counted cash as it shows it and whether the day was closed.
struct CaixaFechado
{
    QString dinheiro = {};
    bool fechado = false;
};

// The closing by tender: the operator's tender totals set against the card operators, the over/short of the
// counted cash, and "Fecha o Caixa", which records the closing and writes one receivable per card payment.
class TfrmFechamentoOp2 : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmFechamentoOp2(QWidget *parent, const janelas::MeiosJanela &m);
    explicit TfrmFechamentoOp2(const CaixaDoOperador &caixa, QWidget *parent, const janelas::MeiosJanela &m);

    // Read by the query after the window closes.
    CaixaFechado resultado() const;

    QLineEdit *edtLoja, *edtOperador, *edt_Data, *edt_Pdv, *edt_Tot, *edtTotalDinheiro;
    QLineEdit *edtSobra, *edtFalta;
    ::StringGrid *StringGrid1; // tender summary
    ::StringGrid *StringGrid;  // card operators
    QLabel *lblRegistros;
    QPushButton *btnProssegue; // "Fecha o Caixa"
    QPushButton *Btc3;         // "Retorna"

    QString pIddaLoja;
    int pIdOperador = 0;
    QList<fechamento::TReg_FinAn2> Reg_FinAn2;
    Money pNaoApropriado, pFalta, pTotal, pSobra, pApropriado;
    int pLinha = 1, pColuna = 1;
    bool bMovFechado = false;
    std::function<QDateTime()> agora = relogio::agora;

    // A summary row as the query hands it over.
    void acrescentaResumo(const QString &tipo, const QString &desc, const QString &valor);
    void FormShow() override;
    bool carregaCartoes();
    void BuscaFin(bool bMensagem);
    void Recalc();
    void edtTotalDinheiroEnter();
    void BuscaModalidade(const QString &cFin, Money value);
    void StringGrid1DblClick();
    QString GeraTripa() const;
    void btnProssegueClick();

    // Grid row of the card that takes the amounts of a tender: the closing store's card first, else the first in
    // description order; -1 when none.
    int cartaoDe(const QString &desc, int coluna) const;

protected:

private:
    // The receivables of the closing, in batches of 3000 rows.
    QList<QJsonArray> LotesParcelas(const QString &hoje, const QString &hora);
    QString dataMov() const; // yymmdd
    int m_resumo = 0;        // summary rows filled
};
