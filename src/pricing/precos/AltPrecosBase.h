#pragma once

#include "core/janelas/FormPadrao.h"
#include "pricing/dados/Precos.h"

class QLabel;
class StringGrid;
class TColorButton;

// The price editors' shared window: the price grid with its typing rules, the load, save and return buttons, the
// "Aguarde" label and the price write with its messages.
class TAltPrecosBase : public TFormBase
{
    Q_OBJECT
public:
    ::StringGrid *StringGrid;
    TColorButton *Btc1;
    TColorButton *Btc2;
    TColorButton *Btc3;
    QLabel *lbl_Aguarde;

    int PublicLinha = 0;        // the row being edited; 0 before the first row is entered
    bool PublicEntrada = true;  // the next digit starts a new price

    // A key typed into the grid, as the grid's key handler sees it (Enter included).
    void teclaGrade(int key, const QString &texto);
    // Enters a data row's price cell, as selecting it does.
    void entraLinha(int row);

    void Btc3Click();

protected:
    TAltPrecosBase(precos::Editor editor, int colunas, QWidget *parent, const janelas::MeiosJanela &m);

    // The price grid's title row: titles of columns 0..27/28 (widths fixed here).
    void montaGrade(const QStringList &titulos, int linhas);
    // Enter on a row: the window recomputes the row's percentages.
    virtual void recalcula(int row) = 0;
    // Whether Enter reformats the price cell.
    virtual bool reformata() const { return true; }
    // Keys the grid takes before a row is entered (only the repricing of every store takes the price keys).
    virtual bool aceitaSemLinha(QChar) const { return false; }
    // After Enter on the last row (the per-product window saves there).
    virtual void enterNaUltima() {}

    // Columns 9 to 26 of a row from a note item or a store row (the two readers share these field positions).
    void fiscais(int row, const QStringList &v);
    // Data rows whose price differs in value from the stored price in column `armazenado`.
    QList<int> linhasAlteradas(int armazenado) const;
    // The price write with its messages; true on success (buttons as after a save).
    bool grava(const precos::Gravacao &g, int contagem);
    // A changed row: the price cell against the stored price, compared as values.
    bool alterada(int row, const QString &armazenado) const;

    bool eventFilter(QObject *watched, QEvent *event) override;

    precos::Editor m_editor;
};

// "Nenhum Produto foi Alterado" and its caption.
inline const QString NenhumAlterado = QStringLiteral("Nenhum Produto foi Alterado");
inline const QString TituloAlteracao = QStringLiteral("Alteração de Preços");
