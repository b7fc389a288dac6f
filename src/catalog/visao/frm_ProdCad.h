#pragma once

#include "catalog/visao/dados/VisaoSql.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

#include <QDate>

class QLabel;
class QLineEdit;
class QToolButton;
class TRadioGroup;

// The product register report: the store rows of products, in description order, with optional limits. Of the
// report base it takes only the print button.
class TfrmProdCad : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmProdCad(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmProdCad() override;

    QLineEdit *edt_IdProd, *edt_DescProd, *edt_IdProd2, *edt_DescProd2;
    QToolButton *btnCons1, *btnCons2;
    TRadioGroup *Rd_Filtro, *Rd_Margem, *Rd_SemVenda;
    QLabel *lblAguarde;

    void btnCons1Click();
    void btnCons2Click();
    void btnImprimeClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;
    // a report that could not be prepared is said under the report's name
    void avisa(const QString &texto) override;

private:
    const janelas::MeiosTodosRelatorio m_faces;
    void ConsultaProduto(QLineEdit *id, QLineEdit *descricao);
};
