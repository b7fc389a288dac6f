#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class TDataModulo1;

// The first-run window: asks for the database connection and writes Config_Velquor.Ini beside the program.
class TfrmConfigBD : public QDialog
{
    Q_OBJECT
public:
    // `dados`: the central data module the file is written for.
    explicit TfrmConfigBD(TDataModulo1 &dados, QWidget *parent = nullptr);
    ~TfrmConfigBD() override;

    QLabel *lblTitulo;
    QLineEdit *edtIP;
    QPushButton *btnPegaIP;
    QLineEdit *edtCaminho;
    QLineEdit *edtCaminhoServLog;
    QLineEdit *edtPorta;
    QLineEdit *edtIPServidor;
    QLineEdit *edtUsuario;
    QLineEdit *edtSenha;
    QLineEdit *edtNomeBD;
    QPushButton *btnCriaINI;

    void FormShow();
    void btnPegaIPClick();
    static QString GetIP();
    bool validaCampos();
    void btnCriaINIClick();
    void FormClose();
    // The close button and Escape.
    void reject() override;

    // Shown by the central data module when the configuration file is missing: shows the window modally; true when
    // it wrote the file.
    static bool Executa(TDataModulo1 &dados);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    TDataModulo1 &m_dados;
    QList<QWidget *> m_chain; // where Enter moves the focus
};
