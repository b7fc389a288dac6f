#pragma once

#include "catalog/codigos/CamposEan.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/Estado.h"

class QLabel;
class QLineEdit;
class QPushButton;

// Attaches one barcode (given by goods receipt, never typed) to an existing product chosen with the product
// look-up; writes one barcode row and closes.
class TfrmCodigoBarrasInc : public TFormBase, public CamposEan
{
    Q_OBJECT
public:
    // The taxable barcode as the goods receipt read it from a note's item.
    struct EanDaNota
    {
        QString ean, descricao;
    };

    explicit TfrmCodigoBarrasInc(QWidget *parent, const janelas::Meios &m);
    TfrmCodigoBarrasInc(const EanDaNota &item, QWidget *parent, const janelas::Meios &m);
    ~TfrmCodigoBarrasInc() override;

    QLineEdit *edt_Descricao;
    QPushButton *btnSalvar;
    QPushButton *btnDesfaz;
    QLabel *&img_Produto01 = Img_Produto01;
    QPushButton *btnConsulta;
    QLineEdit *edt_Id;
    QLabel *lblInstrucao;

    void FormShow() override;
    void btnConsultaClick();
    void btnSalvarClick();
    void btnDesfazClick();
    bool validacoes();
    void Habilita();
    void Desabilita();
    // "OK" or an answer beginning "ERR".
    QString GravaEanBanco(janelas::Estado operacao);

protected:

private:
    const janelas::Meios m_faces;
    void setupUi();
};
