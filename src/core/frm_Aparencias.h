#pragma once

#include "core/Meios.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// "Aparência do sistema.": discontinued. It shows only the notice and "Fechar"; the controls that once set the
// main menu's background picture are kept, hidden and out of the focus chain, with their handlers.
class TfrmAparencias : public QDialog
{
    Q_OBJECT
public:
    TfrmAparencias(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAparencias() override;

    QLabel *lblAviso;
    QPushButton *Button1; // "Fechar"

    QLineEdit *edtId;
    QLineEdit *edtFundoSistema;
    QPushButton *btnBuscaImagem;
    QLineEdit *edtPastaSistema;
    QPushButton *btnPastaSistema;
    QLineEdit *edtPasta;
    QPushButton *btnAplicar;
    QPushButton *btnDescartar;
    QString caminhoArquivo;

    void FormShow();
    void FormClose();
    void btnBuscaImagemClick();
    void btnPastaSistemaClick();
    void btnAplicarClick();
    void btnDescartarClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    janelas::MeiosJanela m_meios;
    void setupUi();
    QWidget *m_descontinuados;
};
