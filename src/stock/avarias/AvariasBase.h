#pragma once

#include "core/Crud_PadraoGrid.h"

class QGridLayout;
class QLineEdit;

// What the three damage and exchange registry windows share: FormShow at the first show, release on close, and
// the fields placed with their captions above them.
class TAvariasBase : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TAvariasBase(QWidget *parent = nullptr) : TCrudPadraoGrid(parent) {}

    virtual void FormShow() = 0;
    void FormClose();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    QLineEdit *campo(int largura = 0);
    void poe(QGridLayout *g, const QString &rotulo, QWidget *w, int linha, int coluna, int largura = 1);

private:
    bool m_mostrada = false;
};
