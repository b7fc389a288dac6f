#pragma once

#include "core/janelas/FormPadrao.h"
#include "sped/geracao/unificado/Unificacao.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

// Merges the EFD-Contribuições files of a head office and its branches for one month into one file.
class TfrmGeraUnificado : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmGeraUnificado(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmGeraUnificado() override;

    static const QString Titulo;

    QPushButton *btcSeleciona, *ColorButton1;
    QLineEdit *edtIni, *edtFim, *edtCnpj, *edtRazao;
    QPlainTextEdit *memoTXT;

    unificado::UnificacaoSped unificacao;

    void FormShow() override;
    void FormClose();
    void btcSelecionaClick();
    // Always false, as nobody reads it: the outcome is the list of accepted files.
    bool BuscaValida(const QString &caminho);
    void ColorButton1Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
};
