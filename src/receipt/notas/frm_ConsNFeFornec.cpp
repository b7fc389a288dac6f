#include "receipt/notas/frm_ConsNFeFornec.h"

#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/notas/frm_ConsNFeItens.h"

#include <QLineEdit>

TfrmConsNFeFornec::TfrmConsNFeFornec(QWidget *parent) : TConsNFeFornecBase(parent)
{
    setObjectName(QStringLiteral("frmConsNFeFornec"));
    StringGrid1->setColCount(ColunasOculta);
    StringGrid1->setRowCount(7);
    FormCreate();
}

TfrmConsNFeFornec::~TfrmConsNFeFornec() = default;

QList<int> TfrmConsNFeFornec::larguras() const
{
    return {190, 70, 70, 68, 254, 68, 70, 70};
}

void TfrmConsNFeFornec::Grid_ItemDblClick()
{
    const int row = Grid_Item->Row();
    if (lojaDaLinha(row) == 0)
    {
        Mensagem(QStringLiteral("Selecione uma Nota Válida"), QStringLiteral("Consulta Itens NFe"));
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Selecionar Itens dessa Nota ?")))
        return;
    edt_ChaveNFe->setText(Grid_Item->Cells(4, row));
    const QString cnpj = receipt::digitos(edt_Cnpj->text());
    const QString chave = chaveNota(row);
    const auto itens = consulta::abre<TfrmConsNFeItens>(this,
                                                        [&](TfrmConsNFeItens &j)
                                                        {
                                                            j.Public_IdNF = chave;
                                                            j.edt_Cnpj->setText(cnpj);
                                                            j.edt_Razao->setText(edt_Razao->text());
                                                        })
                           .value_or(QList<QStringList>{});
    // The marked items, in the picker's order, one column to the left; one empty row when none was marked.
    StringGrid1->setRowCount(0);
    StringGrid1->setRowCount(qMax(1, int(itens.size())));
    for (int i = 0; i < itens.size(); ++i)
        for (int c = 0; c < itens[i].size(); ++c)
            StringGrid1->setCells(c, i, itens[i][c]);
    close();
}
