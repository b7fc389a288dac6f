#pragma once

#include "invoicing/issuing/DialogoEmissao.h"

class QLineEdit;
class QPushButton;
class QToolButton;

// The carrier of the goods, taken from the supplier/customer registry and checked, with the volumes and weights.
// Writes nothing: the caller copies its fields.
class TfrmInfTransp : public TDialogoEmissao
{
    Q_OBJECT
public:
    explicit TfrmInfTransp(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmInfTransp() override;

    QLineEdit *edt_CnpjFab, *edt_RazaoFab, *edt_Endereco, *edt_Uf, *edt_Municipio, *edt_Inscricao, *edt_QtdVol,
        *edt_Especie, *edt_Liquido, *edt_Bruto;
    QToolButton *btnConsulta;
    QPushButton *BtcBtn_Grava, *Btc1;
    // ICMS taxpayer type of the carrier read last (2 read as 9).
    int pTipoIcms = 0;

    void FormShow() override;
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();
    void BtcBtn_GravaClick();
    void Btc1Click();
    void FormClose() override;
    bool Testa_Cnpj(const QString &texto);
    // The carrier of this CNPJ into the fields; false when it was not read (told), not found, or refused: `recusa`
    // then holds the refusal's text as the window shows it.
    bool leTransportadora(const QString &cnpj, QString &recusa);
    bool Valida(const QString &texto, int tipo, const QString &nomeCampo);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // the reads it uses; handed on to the supplier search it opens
    const janelas::Com<janelas::Leituras> m_faces;
    void setupUi();
};
