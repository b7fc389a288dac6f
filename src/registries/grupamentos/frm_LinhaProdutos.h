#pragma once

#include "registries/grupamentos/GrupamentoBase.h"

class TColorButton;

// Product lines: named lists of products that buyers are linked to.
class TfrmLinhaProdutos : public TGrupamentoBase
{
    Q_OBJECT
public:
    explicit TfrmLinhaProdutos(QWidget *parent = nullptr);
    ~TfrmLinhaProdutos() override;

    TColorButton *ColorButton1;
    bool VemDeCompradores = false; // opened from the buyers' window

    void btnDeletarClick() override;
    void ColorButton1Click();
    void Desabilita() override;
    // The products handed over, in order, into the left grid from row 1 on, skipping codes it already holds.
    void recebeProdutos(const QList<grupamentos::Item> &produtos);

protected:
    QString listaPacotada() const override;
    void consultaProdutos() override;
    void noDeGrupo() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
