#pragma once

#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QLineEdit;

// The reference look-ups: a grid of the listed rows, the two result fields showing the row taken, a click taking a
// row, a double click closing. It hands back the row in the result fields (none when both are empty).
class TConsultaTabela : public TConsultaLista, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TConsultaTabela(QWidget *parent, const janelas::MeiosJanela &m);

    QLineEdit *edt_IdNCM;
    QLineEdit *edt_Desc;

    // The row's code and description into the result fields; a row beyond the data takes nothing.
    void tomaLinha(int row);
    void StringGridClick() override;

    // Shown once: the list loaded, the grid focused.
    void FormShow() override;
    virtual void Carrega() {}

    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Reference rows into the grid, the first taken into the result fields.
    void mostra(const QList<QStringList> &linhas);
    int m_colunaDescricao = 1;
    consulta::Codigo linhaMostrada() const;

private:
};
