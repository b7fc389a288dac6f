#pragma once

#include "core/Crud_Padrao.h"
#include "finance/convenios/dados/ConveniosSql.h"

#include <memory>

class QLineEdit;
class QToolButton;
class StringGrid;

// What the agreements list and the agreement look-up share: the read-only fields of the selected agreement, the
// grid and its loading.
class TConveniosLista : public TCrudPadrao
{
    Q_OBJECT
public:
    TConveniosLista(bool consulta, QWidget *parent);
    ~TConveniosLista() override;

    QLineEdit *edtId;
    QLineEdit *edtDescricao;
    QLineEdit *edtInicio;
    QLineEdit *edtFim;
    QToolButton *btnRefresh;
    ::StringGrid *StringGrid;

    void FormShow();
    void btnRefreshClick();
    void StringGridClick();
    void Transfere() override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    convenios::ConveniosSql &dados();
    // Grid emptied and filled; false after a database failure (the rows read before it stay).
    bool carrega(bool recarga);

private:
    void setupUi();
    const bool m_consulta;
    bool m_mostrada = false;
    std::unique_ptr<convenios::ConveniosSql> m_dados;
};
