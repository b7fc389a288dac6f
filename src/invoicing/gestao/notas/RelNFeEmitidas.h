#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/Relatorio.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

namespace db
{
class DbQuery;
}

// What the two reports of the stores' own NF-e share: the period, the optional store, the existence check on the
// central module, the questions and the print through the report module. Neither checks the store right.
class TRelNFeEmitidas : public TFormBase, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    explicit TRelNFeEmitidas(QWidget *parent = nullptr);

    QCheckBox *chk1;
    QLabel *lbl1;

    void FormShow();
    void chk1Click();
    void Btc1Click();

protected:
    struct Periodo
    {
        QString ini, fim; // yymmdd
        QString loja;     // two digits, empty for every store
    };
    virtual QString tag() const = 0;    // error-log name: "EmissaoPropria", "EmissaoStatusNFe"
    virtual QString modelo() const = 0; // template file
    virtual bool atualizaModelo() const = 0;
    // The statements on the given query, values bound.
    virtual void existencia(db::DbQuery &q, const Periodo &p) const = 0;
    virtual void relatorio(db::DbQuery &q, const Periodo &p) const = 0;

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }
    QVBoxLayout *m_corpo; // the window's own controls go above the print button

private:
    bool existe(const Periodo &p);
    bool imprime(const Periodo &p);
    bool m_mostrada = false;
};
