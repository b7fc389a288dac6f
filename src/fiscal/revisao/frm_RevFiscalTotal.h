#pragma once

#include "core/janelas/FormPadrao.h"
#include "fiscal/revisao/CatalogoRevisao.h"

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class StringGrid;

// The whole-catalog revision: the service's file for every product beside the catalog's tax data in one grid,
// then written into the products.
class TfrmRevFiscalTotal : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmRevFiscalTotal(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmRevFiscalTotal() override;

    QString publicUrl, publicIdCliente, publicToken, publicDownload;
    QStringList VetCstPis;
    std::vector<revisao::RegCbs> Reg_CBS;

    QLineEdit *edtCaminho = nullptr;
    QPushButton *btnBenef = nullptr;
    QPushButton *btnAtualiza = nullptr;
    QRadioButton *rbEan = nullptr;    // item 0 of rgTipoCodigo
    QRadioButton *rbCodigo = nullptr; // item 1
    QComboBox *cmb_PerfilFiscal = nullptr;
    QLabel *lblAguarde = nullptr;
    QLabel *lblProgresso = nullptr;
    StringGrid *Grid = nullptr;

    void FormShow() override;
    void btnBenefClick();
    void btnAtualizaClick();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void etapa(const QString &texto);
    void mostra();
    bool lePerfis();
    bool leIntegracao();
    void falhaDownload(const QString &erro);
    // The run after the download: false when it stopped.
    bool processa(const QString &esperado);
    // The grid's data rows, row 1 to the last.
    std::vector<QStringList> linhasGrade() const;
};
