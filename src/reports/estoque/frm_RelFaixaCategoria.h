#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "reports/estoque/dados/EstoqueSql.h"

#include <functional>

class QLineEdit;
class QToolButton;
class QWidget;
class QGridLayout;

class TDataModule1R;

// Reports over a range of categories picked through the category look-up, for one store, read by the template
// straight from the report module's query. The store is not checked against the user's rights.
class TRelFaixaCategoria : public TFormBase, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    QToolButton *btn1;
    QToolButton *btn2;
    QLineEdit *edt_Categoria;
    QLineEdit *edt_DescCategoria;
    QLineEdit *edt_Categoria2;
    QLineEdit *edt_DescCategoria2;

    void btn1Click();
    void btn2Click();
    void BotaoConsulta(const QString &lChamada);
    virtual void FormShow() = 0;

protected:
    void showEvent(QShowEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }
    // The store list and the print button, as `imprime` draws it; no period, no row limit.
    TRelFaixaCategoria(QWidget *parent, const QString &titulo, janelas::PartesRelatorio imprime = {});
    // The categories' rows from `linha` on; the next free row.
    int montaCategorias(QGridLayout *g, int linha);
    // Store chosen, both codes given, in order; false after the message.
    bool checaLojaECategorias();
    QString codigoLoja() const { return m_loja; }

    // Runs the statement on the report module and shows the template with the first store's name; false when the
    // connection or the statement failed (said and logged).
    bool imprimeModulo(const std::function<void(TDataModule1R &)> &abre, const QString &tagErro, const QString &modelo,
                       bool atualiza, const QString &tituloFalta);

private:
    QString m_loja;
    bool m_mostrada = false;
};

// EST010: the stock line of every product and store within a category range.
class TfrmRelEstoqueSecao : public TRelFaixaCategoria
{
    Q_OBJECT
public:
    explicit TfrmRelEstoqueSecao(QWidget *parent = nullptr);
    ~TfrmRelEstoqueSecao() override;

    int pRecnos = 0;

    void FormShow() override;
    void btnImprimeClick();
    // EST010's product rows into pRecnos; false when the count failed (said and logged).
    bool contaRegistros(const estoque::sql::FaixaCategorias &faixa);
};

// MVE002: per category, the value sold beside its cost at average and at unit cost of the sale rows.
class TfrmRelCmvEstatico : public TRelFaixaCategoria
{
    Q_OBJECT
public:
    explicit TfrmRelCmvEstatico(QWidget *parent = nullptr);
    ~TfrmRelCmvEstatico() override;

    // an optional period, typed or formatted, read day first
    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;

    void FormShow() override;
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void Btc1Click();
};
