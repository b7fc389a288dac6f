#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/sys/Money.h"

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QLayout;
class QVBoxLayout;

namespace receipt::relatorios
{
class RelatoriosSql;
}

// What the two entry/exit reports share: the store list with "00-Todas as lojas", the typed period, the wait
// label, the button ("Gera Relatório", btnImprime) and the filter checks.
class TEntSaiBase : public TFormBase, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    explicit TEntSaiBase(QWidget *parent = nullptr);

    QLabel *lblAguarde;

    void FormShow();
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
    // One statement of the report on the central module: a failure says the lost-connection notice, is
    // logged under `local` and adds nothing, and the next statement still runs on the same connection.
    void passo(const QString &local, const std::function<void(receipt::relatorios::RelatoriosSql &)> &f);
    void avisa(const QString &texto) override;
    // Lays out the common controls; `meio` goes between the period and the button.
    void montaJanela(const QString &titulo, QLayout *meio);
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_mostrada = false;
};
