#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TRadioGroup;

// Writes the recently changed products and their store rows as two text files into a chosen folder.
class TfrmExpProdutos : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmExpProdutos(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmExpProdutos() override;

    QString pPasta;

    TRadioGroup *Rd_Dias;
    QLineEdit *edtPasta;
    QPushButton *btc_Gera;
    QPlainTextEdit *mImp;
    QLabel *lblProd;
    QPlainTextEdit *mImp1;
    QLabel *lblProdExt;

    void btc_GeraClick();
    // Reads the operation's rows ("Produtos" or "ProdExt") and writes its file; true when rows were written.
    bool exporta(const QString &operacao);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    QString m_corte;
};
