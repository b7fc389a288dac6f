#pragma once

#include "registries/fiscal/ConsultaTabela.h"

class QLabel;
class QToolButton;
class QTreeWidget;

// Modal NCM look-up: the full list, or a description search shown as a tree. It hands back the code shown in
// edt_IdNCM and its description; nothing when no code is shown.
class TfrmConsNCM : public TConsultaTabela
{
    Q_OBJECT
public:
    explicit TfrmConsNCM(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsNCM() override;

    QLabel *lbl3;
    QLineEdit *edtBusca;
    QToolButton *btnBusca;
    QTreeWidget *tvBusca;

    void FormShow() override;
    void ListaGeral();
    void btnBuscaClick();
    void tvBuscaClick();
    void edt_DescEnter(); // Enter in the description refines the grid
    std::optional<consulta::Codigo> escolhida() const override;

private:
    void setupUi();
};
