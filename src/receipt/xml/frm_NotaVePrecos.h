#pragma once

#include "receipt/xml/CabecalhoNota.h"

#include <QList>
#include <QStringList>

class QComboBox;
class QLineEdit;
class StringGrid;
class TColorButton;

// " Itens NFe e Respectivos % Markup": the items of a note under conference with their cost with taxes, markups and
// margin over the registered sale price; the clerk types new prices in the price column. The conference opens it with
// its header and items, shows it modally and reads the prices back.
class TfrmNotaVePrecos : public TCabecalhoNota
{
    Q_OBJECT
public:
    explicit TfrmNotaVePrecos(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmNotaVePrecos() override;

    enum Coluna
    {
        cId = 0, cDescricao = 1, cCusto = 2, cQtd = 3, cCustoImp = 4, cMarkupOper = 5, cMarkup = 6, cVenda = 7,
        cValidade = 8, cMargem = 9, cCustoOper = 10, NumColunas = 11
    };

    // What the conference hands over besides its header's texts: its store as shown, the note's series, model and
    // regime code, and one row per item (the columns up to cCustoOper as shown; the percent columns are worked out
    // here).
    struct Itens
    {
        QString loja, serie, modelo, crt;
        QList<QStringList> linhas;
    };
    TfrmNotaVePrecos(const TCabecalhoNota &conferencia, const Itens &itens, QWidget *parent,
                     const janelas::MeiosJanela &m);

    // The sale price column of an item row as it stands.
    QString venda(int row) const;

    TColorButton *Btc2;

    // The 11 headings and widths; `itens` item rows.
    void montaGrade(int itens);
    // Columns 5, 6 and 9 of a row from its cost with taxes, price and operating cost, after `margem` blanks.
    void percentuais(int row, const QString &margem = {});

    void FormShow() override;
    void FormClose();
    void StringGridSelectCell(int col, int row) override;
    void StringGridKeyPress(QObject *Sender, QChar &Key);
    void StringGridKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void Btc2Click();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
