#pragma once

#include "receipt/notas/ConsNFeFornecBase.h"

// The supplier's-notes picker of the return-to-supplier NF-e: after the choice it opens the items picker and brings
// back the marked items in StringGrid1 (83 columns, rows from 0; column k is the items picker's column k + 1, so 0
// is the product id and 8 the return CFOP; one empty row when nothing was marked) with the note's access key in
// edt_ChaveNFe.
class TfrmConsNFeFornec : public TConsNFeFornecBase
{
    Q_OBJECT
public:
    static constexpr int ColunasOculta = 83;

    explicit TfrmConsNFeFornec(QWidget *parent = nullptr);
    ~TfrmConsNFeFornec() override;

    void Grid_ItemDblClick() override;

protected:
    QList<int> larguras() const override;
};
