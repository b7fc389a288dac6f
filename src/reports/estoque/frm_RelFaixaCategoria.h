#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "reports/estoque/FaixaCategoria.h"
#include "reports/estoque/dados/EstoqueSql.h"

class QLineEdit;

// Reports over a range of categories picked through the category look-up (`categorias`), for one store, read by
// the template straight from the report module's query. The store is not checked against the user's rights.

// EST010: the stock line of every product and store within a category range.
class TfrmRelEstoqueSecao : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelEstoqueSecao(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelEstoqueSecao() override;

    estoque::FaixaCategoria categorias;
    int pRecnos = 0;

    void FormShow() override;
    void btnImprimeClick();
    // EST010's product rows into pRecnos; false when the count failed (said and logged).
    bool contaRegistros(const estoque::sql::FaixaCategorias &faixa);

protected:
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
};

// MVE002: per category, the value sold beside its cost at average and at unit cost of the sale rows.
class TfrmRelCmvEstatico : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelCmvEstatico(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelCmvEstatico() override;

    estoque::FaixaCategoria categorias;
    // an optional period, typed or formatted, read day first
    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;

    void FormShow() override;
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void Btc1Click();

protected:
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
};
