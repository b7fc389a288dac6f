#pragma once

#include "core/janelas/FormPadrao.h"

#include <QList>
#include <QStringList>

class QLineEdit;
class QTableView;
class StringGrid;
class TColorButton;

// "Retorna a Nota de Entrada": shows a typed supplier note's header and one row per item as its caller hands
// them over (Resumo). It reads and writes nothing; its one button closes it.
class TfrmResumoNF : public TFormBase
{
    Q_OBJECT
public:
    // What the manual note hands over: its header as shown, the grid's row count, and per item row of its own
    // grid the 25 texts of the summary (an empty list leaves the row blank).
    struct Resumo
    {
        QString loja, cnpj, razao, nota, serie, total;
        int linhasGrade = 0;
        QList<QStringList> linhas;
    };

    explicit TfrmResumoNF(QWidget *parent, const janelas::MeiosJanela &m);
    TfrmResumoNF(const Resumo &resumo, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmResumoNF() override;

    static constexpr int ColunasFixas = 5;

    QLineEdit *edt_Loja;
    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_TotalNota;
    ::StringGrid *StringGrid;
    TColorButton *ColorButton1;

    // The view laid over the grid's left edge that keeps the first columns in place when it scrolls sideways.
    QTableView *colunasFixas() const { return m_fixas; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void ajustaFixas();

    QTableView *m_fixas = nullptr;
};
