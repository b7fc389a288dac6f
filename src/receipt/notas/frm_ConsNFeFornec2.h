#pragma once

#include "receipt/notas/ConsNFeFornecBase.h"

// The supplier's-notes picker of a bonus note's conference: the chosen earlier note's items come back in StringGrid1
// (3 columns from row 0: product id, quantity entered as plain money text, unit cost as stored; then one empty row)
// with the note's access key in edt_ChaveNFe. Declining the choice closes it with nothing returned.
class TfrmConsNFeFornec2 : public TConsNFeFornecBase
{
    Q_OBJECT
public:
    explicit TfrmConsNFeFornec2(QWidget *parent = nullptr);
    ~TfrmConsNFeFornec2() override;

    // The chosen note's items into StringGrid1; false after a failure or when it has none.
    bool leItens();
    void Grid_ItemDblClick() override;

protected:
    QList<int> larguras() const override;

private:
    QString m_chave; // the note whose items leItens reads
};
