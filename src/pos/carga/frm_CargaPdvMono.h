#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Relogio.h"
#include "pos/carga/CargaPdv.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class StringGrid;

// Sends one store's load to its terminals, scales and price checkers. Lists every store of the chain.
class TfrmCargaPdvMono : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmCargaPdvMono(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmCargaPdvMono() override;

    QComboBox *cb_Lojas;
    QLineEdit *edt_Loja;
    QLineEdit *edt_Itens;
    QProgressBar *ProgressBar1;
    QLabel *lbl_Progresso;
    QLabel *lbl_Aguarde;
    StringGrid *StringGrid1;
    QCheckBox *Ck_TiraTeima;
    QCheckBox *Ck_Balanca;
    QCheckBox *Ck_Clientes;
    QLineEdit *edt_Leitura;
    QLineEdit *edt_Gravacao;
    QPushButton *Btc1;
    QPushButton *Btc3;

    // The workstation's clock; tests fix it.
    std::function<QDateTime()> agora = relogio::agora;

    QString pNumLoja;
    bool bPrimeiraVez = true;
    QList<carga::Terminal> cMatriz_PDV;

    void FormShow() override;
    void FormClose();
    void cb_LojasChange();
    void Btc1Click();
    // Enter, Space or a click on column 4 toggles the row's mark, for a terminal that has communicated.
    void alternaMarca(int row);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *obj, QEvent *event) override;

private:
    void mostraLoja(const carga::Loja &l);
    void listaTerminais(const QList<carga::Terminal> &lidos);
    const janelas::Com<janelas::Leituras> m_faces;
};
