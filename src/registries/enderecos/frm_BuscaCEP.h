#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

// Address of a CEP from the public postal-code service. A registry opens it modally (origem "form") and reads the
// result fields; the menu search opens it as a stand-alone query (origem "consulta").
class TfrmBuscaCEP : public QDialog
{
    Q_OBJECT
    Q_PROPERTY(QString origem MEMBER origem)
public:
    explicit TfrmBuscaCEP(QWidget *parent = nullptr);
    ~TfrmBuscaCEP() override;

    QLineEdit *edtCEP;
    QPushButton *btnBusca;
    QPushButton *btnFechar;
    QLineEdit *edtEndereco;
    QLineEdit *edtBairro;
    QLineEdit *edtCidade;
    QLineEdit *edtUF;
    QLineEdit *edtCodUF;
    QLineEdit *edtCodMun;
    QString cep;
    QString origem;
    int cepInt = 0;

    void FormShow();
    void btnBuscaClick();
    bool validaCEP();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
};

extern TfrmBuscaCEP *frmBuscaCEP;
