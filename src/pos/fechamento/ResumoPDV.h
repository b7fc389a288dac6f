/*
 * Declares a window with inputs for a store, a date and a terminal and, for four sources, a pair
 * of fields holding sales value and coupon count, so the figures can be compared side by side. The
 * ConfereDia member lives as long as the window, so its contents carry over from one query to the
 * next unless the code resets them.
 */
#pragma once

#include "core/janelas/FormPadrao.h"
#include "pos/fechamento/ConfereArquivos.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// " Resumo Operações por PDV": whether one terminal's four records of a day agree. Stays above other windows.
class TResumo_PDV : public TFormBase
{
    Q_OBJECT
public:
    explicit TResumo_PDV(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TResumo_PDV() override;

    QComboBox *cb_Lojas;
    QLineEdit *edtData;
    QLineEdit *edtPDV;
    QLineEdit *edt_Gravacao;
    QLineEdit *edtVendasLog, *edtQtCupLog;
    QLineEdit *edtVendasCupons, *edtQtCupCupons;
    QLineEdit *edtVendasFlash, *edtQtCupFlash;
    QLineEdit *edtVlLiqNFCe, *edtQtCupNFCe;
    QLabel *lblAguarde1, *lblAguarde2;
    QPushButton *Color_Acesso; // "Consulta"
    QPushButton *ColorButton1; // "Fechar"

    QString pLoja;
    QString pCnpj_Loja;
    QString pLeitura;
    QString pGravacao;
    QString ClObjetoIniGravacao;
    fechamento::ConfereDia confere;

    void FormShow() override;
    void Color_AcessoClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void aguarde(bool on);
    const janelas::Com<janelas::Leituras> m_faces;
};
