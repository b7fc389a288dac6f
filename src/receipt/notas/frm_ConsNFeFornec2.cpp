#include "receipt/notas/frm_ConsNFeFornec2.h"

#include "platform/ui/StringGrid.h"
#include "receipt/notas/ItensDevolucao.h"
#include "receipt/notas/LeituraNotas.h"
#include "receipt/notas/dados/NotasRecebidasSql.h"

#include <QLineEdit>

using namespace receipt::notas;

TfrmConsNFeFornec2::TfrmConsNFeFornec2(QWidget *parent) : TConsNFeFornecBase(parent)
{
    setObjectName(QStringLiteral("frmConsNFeFornec2"));
    StringGrid1->setColCount(3);
    StringGrid1->setRowCount(1);
    FormCreate();
}

TfrmConsNFeFornec2::~TfrmConsNFeFornec2() = default;

QList<int> TfrmConsNFeFornec2::larguras() const
{
    return {190, 70, 70, 70, 240, 70, 70, 80};
}

bool TfrmConsNFeFornec2::leItens()
{
    if (m_chave.isEmpty())
        return false;
    AtivaAguarde();
    const bool r = leLinhas(
        *this, QStringLiteral("NFeItens"), [this](db::DbQuery &q) { preparaItensBonificacao(q, m_chave); },
        [this](const db::DbQuery &q, int i)
        {
            StringGrid1->setRows(i, {q.FieldByName(QStringLiteral("id_prod")).AsString(),
                                     textoCampo(q.FieldByName(QStringLiteral("qtd_entrada"))),
                                     textoCampo(q.FieldByName(QStringLiteral("custunit")))});
            StringGrid1->setRowCount(i + 2);
        },
        0);
    DesAtivaAguarde();
    return r;
}

void TfrmConsNFeFornec2::Grid_ItemDblClick()
{
    const int row = Grid_Item->Row();
    if (lojaDaLinha(row) == 0)
        return;
    if (!Confirma(QStringLiteral("Deseja Selecionar Itens dessa Nota ?")))
    {
        close();
        return;
    }
    m_chave = chaveNota(row);
    edt_ChaveNFe->setText(Grid_Item->Cells(4, row));
    leItens();
    close();
}
