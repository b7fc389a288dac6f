#pragma once

#include "core/Crud_PadraoGrid.h"

#include <QList>
#include <QStringList>

// What the route-sales registers share: their profile check on opening (the grouped menu asks none), the
// connection, the grid filled from typed rows and the click that shows a row.
class CadastroVendas : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit CadastroVendas(QWidget *parent = nullptr);

    virtual void FormShow() = 0;
    virtual void FormClose();
    void StringGridClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool conecta();
    // The grid emptied to 7 rows, then one row per entry from row 1.
    void preencheGrade(const QList<QStringList> &linhas);
    // A reading that could not be made.
    void semLeitura();
    // A grid reading failed.
    void falhaGrade(const QString &tag);
    // Fields and window end their use of the connection.
    virtual void soltaDados() {}

    bool m_preenchendo = false;
};
