#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/Relatorio.h"

#include <functional>

namespace db
{
class DbQuery;
}

// The customer reports of the coupons' identified customers over every store: two dates, a row test on the
// central module, a confirmation, the print ("Imprime Relatório", btnImprime) through the report module; the
// window closes after the print.
class TAbcClientesBase : public TFormBase, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    void Btc1Click();
    void FormClose();

protected:
    struct Relatorio
    {
        QString modelo;
        QString nome; // AbcClientes, AbcProdCli, AbcCliProd: the error-log tags' end
    };
    TAbcClientesBase(QWidget *parent, const QString &titulo, Relatorio relatorio);
    // Lays out the dates, `meio` and the button.
    void montaJanela(QLayout *meio = nullptr);
    void closeEvent(QCloseEvent *event) override;

    // The statement and its values for the period (yymmdd); false stops the print.
    virtual bool preparaFiltro() { return true; }
    virtual void comando(db::DbQuery &q, const QString &ini, const QString &fim) const = 0;
    // Runs the statement on the central module; true when it has a row, which `le` reads. Failures are shown and
    // logged.
    bool existe(const std::function<void(db::DbQuery &)> &prepara,
                const std::function<void(const db::DbQuery &)> &le = {});
    virtual void semMovimento() {}
    void avisa(const QString &texto) override;

private:
    Relatorio m_rel;
};
