#pragma once

#include "catalog/inclusao/PerfilFiscal.h"
#include "core/janelas/FormPadrao.h"
#include "fiscal/revisao/RevisaoFiscal.h"

#include <QHash>

class QLabel;
class QLineEdit;
class QPushButton;

// The tax data of one barcode at the integration in use. The product windows open it by class name, ask it for
// the barcode and get the answer back; it records the answer's CBS/IBS profile.
class TfrmIntegracaoFiscal : public TFormBase, public inclusao::IRevisaoFiscal
{
    Q_OBJECT
public:
    explicit TfrmIntegracaoFiscal(QWidget *parent, const janelas::MeiosJanela &m);

    QString publicUrl, publicIdCliente, publicToken, publicCnpjIntegracao;
    QStringList Origens;
    bool bPublicLiberaEan = false;
    bool bConsultou = false;
    int Public_id_ibs_cbs = 0;

    QLabel *lblFiscal = nullptr;
    QLineEdit *edtEan = nullptr;
    QPushButton *btnBenef = nullptr;
    QPushButton *btnSair = nullptr;

    // A result field by its name ("edtNcm", ...).
    QLineEdit *campo(const QString &nome) const { return m_campos.value(nome); }

    void FormShow() override;
    void btnBenefClick();
    void edtEanKeyPress(QObject *Sender, QChar &Key);
    void btnSairClick();
    void Limpa();

    void pede(const QString &ean, bool liberaEan) override;
    std::optional<inclusao::RespostaFiscal> escolhida() const override;

protected:
    // The menu's window: the barcode always editable, nothing written to the database.
    TfrmIntegracaoFiscal(QWidget *parent, const janelas::MeiosJanela &m, bool doMenu);
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    bool configuracao();
    void falhaPedido(const QString &status);
    void gravaPerfilCbs();

    bool m_doMenu = false;
    QString m_integrador;
    QHash<QString, QLineEdit *> m_campos;
};

// The same query opened from the menu.
class TfrmIntegracaoFiscal2 : public TfrmIntegracaoFiscal
{
    Q_OBJECT
public:
    explicit TfrmIntegracaoFiscal2(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmIntegracaoFiscal2() override;
};
