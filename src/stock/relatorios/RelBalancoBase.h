#pragma once

#include "core/janelas/Relatorio.h"
#include "stock/relatorios/dados/RelBalancoSql.h"

#include <QDialog>

class QComboBox;
class QRadioButton;

// What the count sheets and the count reports share: the report controls without a period (the spreadsheet button
// on the count sheets only), print order, category range and the print through the report module. Plain windows:
// plain message boxes.
class TRelBalancoBase : public QDialog, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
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
    struct Modelo
    {
        QString arquivo;
        bool atualiza;           // fetched from the update folder when missing
        bool lojaPorNome;        // LojaAtual is the store name, else the entry up to " | "
        QString semModelo;       // the missing-template message
        QString tagErro;
        bool fecha;              // the window closes after the print
    };
    TRelBalancoBase(QWidget *parent, const QString &titulo, relbalanco::Relatorio relatorio, bool checaLoja,
                    const QString &rotuloIntervalo, bool comCategorias, bool comPlanilha);
    virtual Modelo modelo(relbalanco::Ordem o) const = 0;
    // Where a template missing after the update-folder fetch may still come from.
    virtual void ultimoRecurso(relbalanco::Ordem) const {}
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mensagem(const QString &texto);
    void avisa(const QString &texto) override { mensagem(texto); }

private:
    relbalanco::Relatorio m_relatorio;
    bool m_checaLoja;
    bool m_aberta = false;
};
