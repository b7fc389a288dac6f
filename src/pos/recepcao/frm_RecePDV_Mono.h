#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Relogio.h"
#include "pos/recepcao/RecepcaoPdv.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StringGrid;

// Receives one business date of a store's terminals. Lists every store of the chain; the user's right on the
// chosen store is checked.
class TfrmRecePDV_Mono : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmRecePDV_Mono(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmRecePDV_Mono() override;

    QComboBox *cb_Lojas;
    QLineEdit *edt_Inicial;
    QPushButton *btcConsulta;
    QLineEdit *edt_Loja;
    QLabel *lbl_Progresso;
    QProgressBar *ProgressBar1;
    QLabel *lblRotina;
    StringGrid *StringGrid1;
    QLineEdit *edtCupons;
    QLineEdit *edtNFCe;
    QLineEdit *edtTotal;
    QLineEdit *edtCan;
    QLineEdit *edt_Leitura;
    QLineEdit *edt_Gravacao;
    QLabel *lblExemplo;
    QPushButton *Btc1;
    QPushButton *Btc3;

    // The workstation's clock; tests fix it.
    std::function<QDateTime()> agora = relogio::agora;

    QString pLoja;
    QString pNumLoja;
    QString pData;
    QString pTipoBotao;

    void FormShow() override;
    void FormClose();
    void cb_LojasChange();
    void edt_InicialKeyPress();
    void Btc1Click();
    void btcConsultaClick();
    void StringGrid1DblClick(int row);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void mostraLoja(const recepcao::Loja &l);
    void mostraTerminais(const QList<recepcao::Terminal> &terminais);
    const janelas::Com<janelas::Leituras> m_faces;
};

// The date entry of the reception and end-of-day windows on Enter: "Data Inválida" and an empty field, or the date
// shown as "dd/mm/yyyy".
void entraData(TFormBase *janela, QLineEdit *campo);
// Opens a terminal's day-closing report when its row is double-clicked (reception and end of day).
void mostraReducaoZ(TFormBase *janela, const QString &gravacao, const QString &dataCampo, const QString &pdv);
