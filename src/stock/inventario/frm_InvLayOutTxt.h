/*
 * Declares the fixed-width layout window, which joins the registry's common cycle from
 * TLayOutColetor with the field set from CamposLayoutFixo.
 */
#pragma once

#include "stock/inventario/CamposLayout.h"
#include "stock/inventario/LayOutColetor.h"

class QComboBox;

// Registry of the fixed-width collector layouts.
class TfrmInvLayOutTxt : public TLayOutColetor, public CamposLayoutFixo
{
    Q_OBJECT
public:
    explicit TfrmInvLayOutTxt(QWidget *parent = nullptr);
    ~TfrmInvLayOutTxt() override;

    void Clicou(int linha) override;
    // Not a pure check: with no date positions it also changes the selected date format, so it has
    // to run before grava.
    bool valida() override;
    // End positions not before their starts.
    bool Posicoes();

protected:
    QList<QStringList> linhas(inventario::InventarioSql &dados) override;
    void grava(inventario::InventarioSql &dados) override;
    QList<QWidget *> campos() const override;
    QList<QLineEdit *> limpaNoNovo() const override;
    QString falhaGravacao(const QString &erro) const override;
};
