#pragma once

#include "stock/inventario/Coletor.h"

#include <QList>
#include <QPair>
#include <QString>

class QComboBox;
class QLineEdit;
class QWidget;

// The fields of a fixed-width layout, shared by its registry and its import window.
class CamposLayoutFixo
{
public:
    QLineEdit *edtEanIni, *edtEanFim, *edtQtdIni, *edtQtdFim, *edtFraIni, *edtFraFim;
    QComboBox *cmbFormatoData;
    QLineEdit *edtDataIni, *edtDataFim, *edtColIni, *edtColFim;

    // The positions as typed (digits only, empty = 0) and the chosen format.
    inventario::LayoutFixo layoutDosCampos() const;
    void mostraLayout(const inventario::LayoutFixo &l);
    // The ten position fields in the order of the layout's columns.
    QList<QLineEdit *> posicoes() const;
    // Every field with its caption, in screen order.
    QList<QPair<QString, QWidget *>> camposLayout() const;

    explicit CamposLayoutFixo(QWidget *dono);
};

// The fields of a delimited layout, shared by its registry and its import window.
class CamposLayoutDelimitado
{
public:
    QLineEdit *edtPosEan;
    QLineEdit *edtPosQtd;
    QComboBox *cmbDelimitador;
    QComboBox *cmbVirgPonto;

    inventario::LayoutDelimitado layoutDosCampos() const;
    void mostraLayout(const inventario::LayoutDelimitado &l);
    QList<QPair<QString, QWidget *>> camposLayout() const;

    explicit CamposLayoutDelimitado(QWidget *dono);
};
