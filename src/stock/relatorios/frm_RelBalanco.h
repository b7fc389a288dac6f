#pragma once

#include "core/janelas/Relatorio.h"
#include "stock/relatorios/Balancos.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

// The count sheets and the count reports, one window given the report it prints (relbalanco::janela and modelo say
// the rest, its registered name among it): the report controls without a period (the spreadsheet button on the
// count sheets only), print order, category range and the print through the report module. Plain windows: plain
// message boxes.
class TfrmRelBalanco : public janelas::JanelaRelatorio<QDialog>
{
    Q_OBJECT
public:
    TfrmRelBalanco(QWidget *parent, const janelas::MeiosRelatorio &m, relbalanco::Relatorio relatorio);

    QRadioButton *rbDescricao;
    QRadioButton *rbCategorias;  // none in the report by product
    QRadioButton *rbIntervalo;
    QComboBox *cmbCategoria1;
    QComboBox *cmbCategoria2;
    QString categoria1;
    QString categoria2;

    void FormShow();
    void ordemClick();
    void cmbLojasChange();
    void categoriaChange();
    void btnImprimeClick();
    relbalanco::Ordem ordem() const;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mensagem(const QString &texto);
    void avisa(const QString &texto) override { mensagem(texto); }

private:
    TfrmRelBalanco(QWidget *parent, const janelas::MeiosRelatorio &m, relbalanco::Relatorio relatorio,
                   const relbalanco::Janela &janela);
    relbalanco::Relatorio m_relatorio;
    bool m_checaLoja;
    bool m_aberta = false;
};
