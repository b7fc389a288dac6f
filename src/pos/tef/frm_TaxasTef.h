#pragma once

#include "core/janelas/FormPadrao.h"

class QPushButton;
class StringGrid;

// Days until payment and fee of each TEF card name (table cartaotaxas), saved whole by ins_taxas_001.
class TfrmTaxasTef : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmTaxasTef(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmTaxasTef() override;

    StringGrid *StringGrid1;
    QPushButton *Btc1; // "Altera Taxas / Prazos"
    QPushButton *Btc3; // "Grava no Banco"
    int nCartoes = 0;

    void FormShow() override;
    void FormClose();
    void Btc1Click();
    void Btc3Click();
    // The grid's key filter: edits the current cell itself (Key becomes 0).
    void StringGrid1KeyPress(QObject *Sender, QChar &Key);
    // The packed text of every card with a name: name|days|fee, cards joined by "|".
    QString MontaTripa() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void montaGrade(int linhas);
    bool m_substitui = true; // the next accepted key replaces the cell
    bool m_editou = false;
};
