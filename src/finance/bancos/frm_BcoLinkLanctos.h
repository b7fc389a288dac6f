#pragma once

#include "core/janelas/Crud_Padrao.h"

class QLabel;
class QLineEdit;
class StringGrid;

// Links of a bank's own history codes and texts to our codes, with the direction; the reconciliation relies on
// the bank's text being the memo of its statement lines.
class TfrmBcoLinkLanctos : public TCrudPadrao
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
    ::StringGrid *StringGrid;

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnDeletarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void edtBancoEnter();
    void edtBancoF2();
    void edtIdLanBcoEnter();
    void edtIdLanEnter();
    void edtTipoEnter();
    void StringGridClick();
    bool Validacoes();
    QString Gravar(janelas::Estado operacao);
    bool Carrega();
    void Habilita() override;
    void Desabilita() override;
    void Transfere() override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void conectaSinais();
    bool escolhido();
};
