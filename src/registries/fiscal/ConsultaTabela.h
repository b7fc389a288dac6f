#pragma once

#include "core/FormPadrao.h"
#include "registries/janelas/Consulta.h"

class QLineEdit;
class StringGrid;

// The grid part shared by the reference look-ups: a grid of the listed rows, the two result fields showing the row
// taken, a click taking a row, a double click or Escape closing. It hands back the row in the result fields (none when
// both are empty).
class TConsultaTabela : public TFormBase, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TConsultaTabela(QWidget *parent = nullptr);

    ::StringGrid *StringGrid;
    QLineEdit *edt_IdNCM;
    QLineEdit *edt_Desc;

    // The rows into the grid from row 1 (the grid gets exactly those rows and the title row).
    void preenche(const QList<QStringList> &linhas);
    // The row's code and description into the result fields; a row beyond the data takes nothing.
    void tomaLinha(int row);
    void StringGridClick();

    // Shown once: the list loaded, the grid focused.
    virtual void FormShow();
    virtual void Carrega() {}

    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // Reference rows into the grid, the first taken into the result fields.
    void mostra(const QList<QStringList> &linhas);
    int m_colunaDescricao = 1;
    consulta::Codigo linhaMostrada() const;

private:
    bool m_mostrada = false;
};
