#pragma once

#include "core/janelas/FormPadrao.h"
#include "registries/janelas/Consulta.h"

class QLabel;
class StringGrid;

// A base the picker hands back: its id and description.
struct BaseDesmembra
{
    QString codigo;
    QString descricao;
};

// Picker of the bases that have items: the chosen one is handed back (escolhida).
class TfrmDesagregaCons : public TFormBase, public consulta::Devolve<BaseDesmembra>
{
    Q_OBJECT
public:
    explicit TfrmDesagregaCons(QWidget *parent, const janelas::MeiosJanela &m);

    ::StringGrid *Stg;
    QLabel *Label1;

    // The bases (id, description) into the grid.
    void carrega(const QList<QStringList> &bases);
    // The current row (or `linha`) as the choice.
    void escolhe(int linha = -1);
    void StgDblClick();
    // The row chosen, else the current one; none when neither holds a base.
    std::optional<BaseDesmembra> escolhida() const override;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    std::optional<BaseDesmembra> daLinha(int linha) const;
    std::optional<BaseDesmembra> m_escolhida;
};
