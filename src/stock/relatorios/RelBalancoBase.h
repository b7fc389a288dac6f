#pragma once

#include "stock/relatorios/dados/RelBalancoSql.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

// What the count sheets and the count reports share: store list, print order, category range, line field and the
// print through the report module. Plain windows: plain message boxes.
class TRelBalancoBase : public QDialog
{
    Q_OBJECT
public:
    QComboBox *cmbLojas;
    QRadioButton *rbDescricao;
    QRadioButton *rbCategorias;  // none in the report by product
    QRadioButton *rbIntervalo;
    QComboBox *cmbCategoria1;
    QComboBox *cmbCategoria2;
    QLineEdit *edtQuantLinhas;
    QPushButton *btnPlanilha;    // the count sheets only
    QPushButton *btnImprime;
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

private:
    relbalanco::Relatorio m_relatorio;
    bool m_checaLoja;
    bool m_aberta = false;
};
