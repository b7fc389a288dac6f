/*
 * Lets the user pick a note and then the items of it to return. The double click checks the row,
 * asks for confirmation, opens the items window with the note's key and closes this one; escolhida
 * then builds the result from edt_ChaveNFe and m_itens.
 */
#include "receipt/notas/frm_ConsNFeFornec.h"

#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/notas/frm_ConsNFeItens.h"

#include <QLineEdit>

TfrmConsNFeFornec::TfrmConsNFeFornec(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsNFeFornecBase(parent, m)
{
    setObjectName(QStringLiteral("frmConsNFeFornec"));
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
    const QString razao = edt_Razao->text();
    // If the items window yields no value, the list is empty, but the access key set above still
    // makes the note count as chosen.
    m_itens =
        consulta::abre<TfrmConsNFeItens>(this, meios(), [&](TfrmConsNFeItens &j) { j.pedeItens(chave, cnpj, razao); })
            .value_or(QList<QStringList>{});
    close();
}

std::optional<NotaParaDevolucao> TfrmConsNFeFornec::escolhida() const
{
    // Both must be empty to mean no choice: a note with a blank access key still counts when it
    // has items.
    if (edt_ChaveNFe->text().isEmpty() && m_itens.isEmpty())
        return std::nullopt;
    return NotaParaDevolucao{edt_ChaveNFe->text(), m_itens};
}
