#include "receipt/notas/frm_ConsNFeFornec.h"

#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/notas/frm_ConsNFeItens.h"

#include <QLineEdit>

TfrmConsNFeFornec *frmConsNFeFornec = nullptr;

TfrmConsNFeFornec::TfrmConsNFeFornec(QWidget *parent) : TConsNFeFornecBase(parent)
{
    setObjectName(QStringLiteral("frmConsNFeFornec"));
    StringGrid1->setColCount(ColunasOculta);
    StringGrid1->setRowCount(7);
    FormCreate();
}

TfrmConsNFeFornec::~TfrmConsNFeFornec()
{
    if (frmConsNFeFornec == this)
        frmConsNFeFornec = nullptr;
}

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
    {
        TfrmConsNFeItens itens(this);
        itens.Public_IdNF = chaveNota(row);
        itens.edt_Cnpj->setText(receipt::digitos(edt_Cnpj->text()));
        itens.edt_Razao->setText(edt_Razao->text());
        ui::execModal(&itens);

        // The marked items, in the picker's order, one column to the left; one empty row when none was marked.
        const ::StringGrid &origem = *itens.Grid_Item;
        QList<int> marcadas;
        for (int r = 1; r < origem.RowCount(); ++r)
            if (origem.Cells(0, r) == u"OK")
                marcadas << r;
        StringGrid1->setRowCount(0);
        StringGrid1->setRowCount(qMax(1, int(marcadas.size())));
        for (int i = 0; i < marcadas.size(); ++i)
            for (int c = 1; c < origem.ColCount(); ++c)
                StringGrid1->setCells(c - 1, i, origem.Cells(c, marcadas[i]));
    }
    close();
}
