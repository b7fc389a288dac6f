#pragma once

#include "finance/bancos/CadastroHistoricos.h"

class QLabel;
class QLineEdit;

// Links of a bank's own history codes and texts to our codes, with the direction; the reconciliation relies on
// the bank's text being the memo of its statement lines.
class TfrmBcoLinkLanctos : public TCadastroHistoricos
{
    Q_OBJECT
public:
    explicit TfrmBcoLinkLanctos(QWidget *parent = nullptr);
    ~TfrmBcoLinkLanctos() override;

    QLineEdit *edtBanco;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtIdLanBco;
    QLineEdit *edtDescLanBco;
    QLineEdit *edtIdLan;
    QLineEdit *edtDescLan;
    QLineEdit *edtTipo;
    QLineEdit *edtDescTipo;
    QLabel *lblDica;
    QLabel *lblAtencao;

    void FormShow() override;
    void FormClose();
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnDesfazClick() override;
    void edtBancoEnter();
    void edtBancoF2();
    void edtIdLanBcoEnter();
    void edtIdLanEnter();
    void edtTipoEnter();
    bool Validacoes() override;
    QString Gravar(janelas::Estado operacao) override;
    bool Carrega() override;
    void Transfere() override;

protected:
    QWidget *campoInicial() const override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void conectaSinais();
    bool escolhido();
};
