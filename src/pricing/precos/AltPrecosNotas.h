#pragma once

#include "pricing/precos/AltPrecosBase.h"

class QLabel;
class QLineEdit;
class TRadioGroup;

// Repricing from entry notes: the period, the kind of date, the load of the notes' items and the row arithmetic
// the two windows share.
class TAltPrecosNotas : public TAltPrecosBase
{
    Q_OBJECT
public:
    QLineEdit *edt_Inicial;
    QLineEdit *edt_Final;
    TRadioGroup *Rb_TipoData;
    QLabel *lbl2;

    virtual void Btc1Click() = 0;
    virtual void Btc2Click() = 0;

protected:
    TAltPrecosNotas(precos::Editor editor, int colunas, QWidget *parent, const janelas::MeiosJanela &m);

    // Enter in a date field normalises it (after FormCreate, which wires the fields' keys).
    void ligaDatas();
    // The period as "yymmdd"; false after the window's message.
    bool periodo(QString &inicio, QString &fim);
    // The notes' items of the period (every store with an empty code); false when the load stops.
    bool carregaItens(const QString &loja, const QString &local, QList<QStringList> &itens);
    // The window's layout: `antes` before the dates, `depois` after the kind of date.
    void montaJanela(const QString &titulo, QWidget *antes, QWidget *depois);
    QStringList titulos(const QString &col8, const QString &col27) const;
    // After the rows are in: sorted by description, load disabled, grid enabled and focused.
    void mostraLinhas();
};
