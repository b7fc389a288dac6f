#pragma once

#include "core/janelas/FormPadrao.h"
#include "registries/janelas/Consulta.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeWidget;

// What the category look-up hands back: code, description and markup in its fields as it closes.
struct CategoriaConsultada
{
    QString categoria;
    QString descricao;
    QString markup;
};

// The modal category look-up. It hands back edtCategoria, edtDescCategoria and edtMarkup: the node last selected,
// the first category when closed without a choice (none when all three are empty).
class TfrmConsCategorias : public TFormBase, public consulta::Devolve<CategoriaConsultada>
{
    Q_OBJECT
public:
    explicit TfrmConsCategorias(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsCategorias() override;

    QLineEdit *edtBusca;
    QPushButton *btnBusca;
    QListWidget *tvBusca;
    QLabel *lbl1;
    QTreeWidget *tvCategoria;
    QLabel *lbl3;
    QLineEdit *edtCategoria;
    QLineEdit *edtDescCategoria;
    QLineEdit *edtMarkup;
    QString pSelectText;

    void FormShow() override;
    void FormClose();
    void btnBuscaClick();
    void tvCategoriaClick();
    void tvBuscaClick();
    bool recarregaTreeView();
    void Transfere();
    std::optional<CategoriaConsultada> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;
    // Esc closes the look-up like a double click: the chosen node stays in the fields.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void setupUi();
};
