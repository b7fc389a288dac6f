#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QToolButton;
class StringGrid;

namespace finance::pagamentos
{
class EditorValor;
}

// "Fechamento Financeiro p/ Data, Caixa": one terminal's day of one store. The tender totals beside every card and
// tender operator, each operator's amount pre-filled from the TEF totals and from tenders of its name, the over or
// short against the tenders and the net sale; the save hands it all to ins_fechafim_001, which records the closing
// and turns the amounts into the operators' receivables.
class TfrmFechaFin : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmFechaFin(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmFechaFin() override;

    QComboBox *cmbLojas;
    QLineEdit *edtData;
    QLineEdit *edtCaixa;
    QToolButton *Btc1; // "Prossegue"
    QLineEdit *edtFinan;
    QLineEdit *edtLiquida;
    QLineEdit *edtSobra;
    QLineEdit *edtFalta;
    QLineEdit *edtFin; // total of the tenders, under the grid
    QLineEdit *edtInf; // total of the operators' amounts, under the grid
    QLabel *lblBanco;
    QLabel *lblAgencia;
    QLabel *lblAguarde;
    QToolButton *ColorButton1; // "Gravar Financeiro"
    ::StringGrid *StringGrid;

    QString pLoja, pNumLoja;
    Money pVendaFinanceira;
    QString cNaoCad;
    QString pBco, pAgen, pCC, pDesp, pRece;
    // The workstation's clock (tests fix it).
    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    void cmbLojasChange();
    void edtDataEnter();
    void edtCaixaEnter();
    // Loads the day; true when it was loaded.
    bool Btc1Click();
    // Saves the closing; true when the server recorded it.
    bool ColorButton1Click();
    // A key typed on the grid's current cell; true when used.
    bool StringGridKeyPress(QChar k);
    int BuscaCartao(const QString &nome) const;
    void BuscaFin();
    Money SomaColuna(int col) const;
    // The informed total, "Falta" and "Sobra" again from the grid.
    void Totaliza();
    QString GeraTripa() const;
    void Limpa();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void estadoEscolha(bool escolhendo);
    QString dataInv() const;
    std::unique_ptr<finance::pagamentos::EditorValor> m_editor;
    const janelas::Com<janelas::Leituras> m_faces;
};
