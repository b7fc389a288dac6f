/*
 * Declares a Qt form whose input boxes, report box and last-read store values are public members,
 * driven by the click and show handlers.
 */
#pragma once

#include "core/janelas/FormPadrao.h"

#include <optional>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// A terminal's day-closing report (Z) of one date, shown as the terminal wrote it.
class TfrmConsultaZ : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConsultaZ(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmConsultaZ() override;

    QComboBox *cb_Lojas;
    QLineEdit *edt_Data;
    QLineEdit *edt_Pdv;
    QLineEdit *edt_Gravacao;
    QPushButton *btnConsulta;
    QPushButton *Btc3;
    QPlainTextEdit *Memo1;

    QString pCnpj_Loja;
    QString pLeitura;
    QString pGravacao;
    QString Public_ArquivoXML3;

    void FormShow() override;
    void btnConsultaClick();
    void LeXml();

protected:
    void closeEvent(QCloseEvent *event) override;
    // Held by value, so handlers that run after construction don't depend on the constructor's
    // argument still existing.
    const janelas::Com<janelas::Leituras> m_faces;
};
