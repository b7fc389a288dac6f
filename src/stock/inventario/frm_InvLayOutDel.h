/*
 * Declares the delimited layout window, which joins the registry's common cycle from
 * TLayOutColetor with the field set from CamposLayoutDelimitado.
 */
#pragma once

#include "stock/inventario/CamposLayout.h"
#include "stock/inventario/LayOutColetor.h"

class QComboBox;
class QLabel;

// Registry of the delimited collector layouts.
class TfrmInvLayOutDel : public TLayOutColetor, public CamposLayoutDelimitado
{
    Q_OBJECT
public:
    explicit TfrmInvLayOutDel(QWidget *parent = nullptr);
    ~TfrmInvLayOutDel() override;

    // Created in the constructor with the window as its parent, which deletes it.
    QLabel *lblAtencao;

    // Rows outside the grid's data, the title row included, leave the fields as they are.
    void Clicou(int linha) override;
    bool valida() override;

protected:
    QList<QStringList> linhas(inventario::InventarioSql &dados) override;
    void grava(inventario::InventarioSql &dados) override;
    QList<QWidget *> campos() const override;
    QList<QLineEdit *> limpaNoNovo() const override;
    QString falhaGravacao(const QString &erro) const override;
};
