#pragma once

#include "core/janelas/FormPadrao.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Creates the per-store rows of every product for a store that has none, in one server call.
class TfrmVincProdLoja : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmVincProdLoja(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmVincProdLoja() override;

    QComboBox *cmbLojas;
    QLineEdit *edtCNPJ;
    QPushButton *btnVincula;
    QLabel *Label2;
    QLabel *lbl17;

    QString pLoja;

    void FormShow() override;
    void cmbLojasChange();
    void btnVinculaClick();
    void Habilita();
    void Desabilita();

protected:

private:
    void setupUi();
    bool m_preenchendo = false;
};
