#pragma once

#include "core/janelas/Crud_Padrao.h"

class QButtonGroup;
class QGroupBox;
class QLineEdit;
class QToolButton;

// The one Param_NFCe row: where the SPED generation finds the terminals' NFC-e files, the time-zone flag and the
// update folder. Only "Alterar", "Gravar" and "Desfazer" act.
class TfrmParamNFCeFuso : public TCrudPadrao
{
    Q_OBJECT
public:
    explicit TfrmParamNFCeFuso(QWidget *parent, const janelas::Com<janelas::Alteracoes> &m);
    ~TfrmParamNFCeFuso() override;

    static const QString Titulo;

    QGroupBox *gbTipoBusca, *gbTipoPasta, *gbFuso;
    QButtonGroup *rgTipoBusca; // prefix (0) or suffix (1)
    QButtonGroup *rgTipoPasta; // folder scheme 0..2
    QButtonGroup *rgFuso;      // "-03:00" (0) or any other (1); never enabled
    QLineEdit *edtPrefSuf;     // digits only
    QLineEdit *edtPasta;       // root folder of the NFC-e files
    QToolButton *btnPasta;
    QLineEdit *edtPastaVersao; // update folder

    void FormShow() override;
    void FormClose();
    void btnNovoClick() override;
    void btnEditarClick() override;
    void btnSalvarClick() override;
    void btnDesfazClick() override;
    void Transfere() override;
    void Habilita() override;
    void Desabilita() override;
    bool valida();
    // The workstation's standard offset in whole hours and ":00" ("-03:00").
    static QString pegaTimeZone();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    const janelas::Com<janelas::Alteracoes> m_faces;
    AntesAlteracao m_antes; // the row as "Alterar" found it, until the alteration ends
};
