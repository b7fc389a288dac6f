#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/sys/Relogio.h"

#include <QDateTime>
#include <QList>
#include <functional>

class QComboBox;
class QLineEdit;
class QToolButton;
class StringGrid;
class TColorButton;

// "Lançamento Contas a Pagar Diversos": expense notes without goods typed by hand (a notacontas header and its
// payables, one call of ins_notacontas_001); finds a typed note, opens the installment alteration on it and
// deletes it while nothing of it is paid.
class TfrmContasDiversos : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmContasDiversos(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmContasDiversos() override;

    QComboBox *cb_Loja;
    QLineEdit *edt_CnpjFab;
    QToolButton *btnConsulta;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_Emissao;
    QLineEdit *edt_Recebimento;
    QLineEdit *edt_TotalNota;
    QComboBox *cmb_Pg;
    QLineEdit *edt_Obs;
    QLineEdit *edtDespesa;
    QToolButton *btcConsDesp;
    QLineEdit *edtDescDesp;
    ::StringGrid *StringGrid;
    TColorButton *btnIncluir;
    TColorButton *btnConsultar;
    TColorButton *btnExcluir;
    TColorButton *btnDesfazer;
    TColorButton *btnGravar;
    TColorButton *btnAltVenc;

    QString pLoja;
    QString pLoja2;
    QString Public_Desp;
    int Public_Condicao = 1;
    // One installment to save: number as the dialog gives it ("01"), due date "yymmdd", value text.
    struct EntradaParcela
    {
        QString numero, vencto, valor;
        friend bool operator==(const EntradaParcela &, const EntradaParcela &) = default;
    };
    QList<EntradaParcela> pMatriz_Parc;

    std::function<QDateTime()> agora = relogio::agora;

    void FormShow() override;
    void cb_LojaKeyPress(QObject *Sender, QChar &Key);
    void btnIncluirClick();
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void edtDespesaKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();
    void btcConsDespClick();
    void edtDespesaKeyPress(QObject *Sender, QChar &Key);
    void edt_SerieKeyPress(QObject *Sender, QChar &Key);
    void edt_EmissaoKeyPress(QObject *Sender, QChar &Key);
    void cmb_PgKeyPress(QObject *Sender, QChar &Key);
    void btnGravarClick();
    void btnConsultarClick();
    void btnExcluirClick();
    void btnAltVencClick();
    void btnDesfazerClick();

    bool Testa_Cnpj();
    bool TestaNota(); // true when the note is already stored, or when that could not be read
    void CarregaParcelas();
    void Limpa();

protected:

private:
    void setupUi();
    void habilitaCampos(bool on);
    void botoes(bool inclui, bool consulta, bool exclui, bool desfaz, bool grava, bool altVenc);
    bool le(const QString &operacao, const std::function<void()> &passo);

};
