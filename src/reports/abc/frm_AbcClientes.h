#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

#include <QSize>
#include <functional>

class QLayout;
class QLineEdit;
class QPushButton;

namespace db
{
class DbQuery;
}

// The customer reports of the coupons' identified customers over every store, three windows given their
// `Relatorio`: the customers ranked ("TfrmAbcClientes"), the products they bought most ("TfrmAbcProdCli") and every
// product bought by each customer or by the one given ("TfrmAbcCliProd"). Two dates, a row test on the central
// module, a confirmation, the print ("Imprime Relatório", btnImprime) through the report module; the window closes
// after the print.
class TfrmAbcClientes : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    // What tells the three windows apart.
    struct Relatorio
    {
        QString registro; // the name the window is registered and found open under
        QString nome, titulo;
        QString modelo;
        QString tag; // AbcClientes, AbcProdCli, AbcCliProd: the error-log tags' end
        // The statement for the period (yymmdd) and the customer (14 digits; empty: every customer).
        void (*abre)(db::DbQuery &q, const QString &ini, const QString &fim, const QString &cliente);
        bool cliente; // a customer may be given
        QSize tamanho;
    };
    static const Relatorio Clientes;
    static const Relatorio Produtos;
    static const Relatorio ClientesProdutos;

    TfrmAbcClientes(QWidget *parent, const janelas::MeiosRelatorio &m, const Relatorio &relatorio);
    ~TfrmAbcClientes() override;

    // The customer, where one may be given; null otherwise.
    QLineEdit *edt_CnpjFab = nullptr;
    QPushButton *btnConsulta = nullptr;
    QLineEdit *edt_RazaoFab = nullptr;

    void Btc1Click();
    void FormClose();
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override;

private:
    // The customer's fields, their row and their keys.
    QLayout *montaCliente();
    // Lays out the dates, `meio` and the button.
    void montaJanela(QLayout *meio = nullptr);
    // The customer given, into m_cliente.
    void leCliente();
    // Runs the statement on the central module; true when it has a row, which `le` reads. Failures are shown and
    // logged.
    bool existe(const std::function<void(db::DbQuery &)> &prepara,
                const std::function<void(const db::DbQuery &)> &le = {});

    Relatorio m_rel;
    QString m_cliente; // 14 digits; empty: every customer
    const janelas::MeiosRelatorio m_faces;
};
