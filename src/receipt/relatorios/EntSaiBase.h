#pragma once

#include "core/FormPadrao.h"
#include "platform/sys/Money.h"

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QLayout;
class QVBoxLayout;

// What the two entry/exit reports share: the store list with "00-Todas as lojas", the period, the wait label,
// the button and the filter checks.
class TEntSaiBase : public TFormBase
{
    Q_OBJECT
public:
    explicit TEntSaiBase(QWidget *parent = nullptr);

    QComboBox *cmbLojas;
    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;
    QPushButton *btnAtualiza;
    QLabel *lblAguarde;

    void FormShow();
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void FormClose();

    // A quantity or value as the work lines hold it: up to four decimals, decimal comma, no thousands dots.
    static QString numeroLocal(Money valor);

protected:
    struct Filtro
    {
        QString ini, fim; // yymmdd
        QString loja;     // two digits; empty: every store
    };
    // The store and period checks; nullopt after the message that refused them.
    std::optional<Filtro> checaFiltro();
    void aguarde(bool mostra);
    // Lays out the common controls; `meio` goes between the period and the button.
    void montaJanela(const QString &titulo, QLayout *meio);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_mostrada = false;
};
