#pragma once

#include "core/janelas/FormPadrao.h"

class QComboBox;
class QPushButton;
class QTreeWidget;

// A saved income statement layout shown as a tree: titles at the root, subtitles and formula terms under their
// title, categories and variables under the line read last.
class TfrmDreConsulta : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmDreConsulta(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmDreConsulta() override;

    QComboBox *cmbDRE;
    QPushButton *BtcClonar; // "Consultar DRE"
    QTreeWidget *tvCategoria;
    int pId_DRE = 0;

    void FormShow() override;
    void BtcClonarClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
