#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Estado.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Attaches a supplier's code (CNPJ, name and code given by goods receipt) to an existing product chosen with the
// product look-up; writes one row and closes.
class TfrmCodigoFornecInc : public TFormBase
{
    Q_OBJECT
public:
    // The supplier's code as the goods receipt read it from a note's item.
    struct CodigoDaNota
    {
        QString cnpj, razao, codigo, descricao;
    };

    explicit TfrmCodigoFornecInc(QWidget *parent, const janelas::MeiosJanela &m);
    TfrmCodigoFornecInc(const CodigoDaNota &item, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmCodigoFornecInc() override;

    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_CodForn;
    QLineEdit *edt_Descricao;
    QLineEdit *edt_Id;
    QPushButton *btnSalvar;
    QPushButton *btnDesfaz;
    QPushButton *btnConsulta;
    QLabel *img_Produto01;
    QLabel *lbl_Aguarde;
    QLabel *lblInstrucao;

    void FormShow() override;
    void btnConsultaClick();
    void btnSalvarClick();
    void btnDesfazClick();
    bool ChecaCodForBanco(const QString &cnpj, const QString &codigo);
    // "OK" (also when the pair exists and nothing was written) or an answer beginning "ERR".
    QString GravaCodForBanco(janelas::Estado operacao);
    void Aguarde(bool mostra);

protected:

private:
    void setupUi();
};
