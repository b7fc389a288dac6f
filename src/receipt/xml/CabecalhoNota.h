#pragma once

#include "core/janelas/FormPadrao.h"

#include <functional>

class QComboBox;
class QGridLayout;
class QLineEdit;
class StringGrid;

// What the conference of a received note and its price window share: the disabled header (store, supplier, note
// identity, regime, payment kind, key, dates and the note's totals, each with its caption) and an item grid with one
// column typed into, a row at a time.
class TCabecalhoNota : public TFormBase
{
    Q_OBJECT
public:
    explicit TCabecalhoNota(const QStringList &pagamentos, QWidget *parent, const janelas::MeiosJanela &m);

    QComboBox *cmb_Loja;
    QLineEdit *edt_CnpjFab, *edt_RazaoFab, *edt_Nota, *edt_Serie, *edt_Modelo;
    QComboBox *cmb_Regime;
    QComboBox *cmb_Pg;
    QLineEdit *edt_ChaveNF, *edt_Emissao, *edt_Recebimento;
    QLineEdit *edt_BaseIcms, *edt_ValIcms, *edt_BaseSt, *edt_ValorSt, *edt_TotalNota, *edt_Frete, *edt_Encargos,
        *edt_Seguro, *edt_Desconto, *edt_Fecp, *edt_FecpST, *edt_IPI, *edt_vProd, *edt_Deson;

    ::StringGrid *StringGrid;
    int PublicLinha = 0;       // grid row being edited
    bool PublicEntrada = false;  // the row's value was typed into

    // The texts of the other header's edits of the same name.
    void copiaTextos(const TCabecalhoNota &de);
    virtual void StringGridSelectCell(int col, int row) = 0;

protected:
    // One key typed into the grid: Enter runs `enter` on the row being edited and moves to the next row, the value
    // keys edit its column `coluna`; before a row is chosen any other key only moves down.
    void teclaGrade(QChar tecla, int coluna, const std::function<void(int row)> &enter);
    void vaiParaLinha(int row, int coluna);
    // The captions and fields in rows; `extra` (with its caption) ends the second row.
    QGridLayout *montaCabecalho(QWidget *extra = nullptr, const QString &rotuloExtra = {});
    QLineEdit *campo(const char *nome, int max);

private:
    QList<QLineEdit *> edits() const;
};
