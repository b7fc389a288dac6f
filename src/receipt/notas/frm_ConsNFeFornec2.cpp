/*
 * Lets the user pick a note and takes all its items that have a product, without a second window.
 * The double click stores the note's key in m_chave, which leItens needs to read the items into
 * m_itens, and escolhida hands back key and items after the window closes.
 */
#include "receipt/notas/frm_ConsNFeFornec2.h"

#include "platform/ui/StringGrid.h"
#include "receipt/dados/CamposNota.h"
#include "receipt/notas/ItensDevolucao.h"
#include "receipt/notas/LeituraNotas.h"
#include "receipt/notas/dados/NotasRecebidasSql.h"

#include <QLineEdit>

using namespace receipt::notas;

TfrmConsNFeFornec2::TfrmConsNFeFornec2(QWidget *parent, const janelas::MeiosJanela &m) : TConsNFeFornecBase(parent, m)
{
    setObjectName(QStringLiteral("frmConsNFeFornec2"));
    FormCreate();
}

TfrmConsNFeFornec2::~TfrmConsNFeFornec2() = default;

QList<int> TfrmConsNFeFornec2::larguras() const
{
    return {190, 70, 70, 70, 240, 70, 70, 80};
}

bool TfrmConsNFeFornec2::leItens()
{
    // Cleared first, so a second reading does not add to the items of an earlier one.
    m_itens.clear();
    if (m_chave.isEmpty())
        return false;
    AtivaAguarde();
    // The rows go into m_itens one by one, so those read before a failure stay there. An error
    // message counts rows from 0.
    const bool r = leLinhas(
        *this, QStringLiteral("NFeItens"), [this](db::DbQuery &q) { preparaItensBonificacao(q, m_chave); },
        [this](const db::DbQuery &q, int)
        {
            const QString prod = q.FieldByName(QStringLiteral("id_prod")).AsString();
            // an item without a product counts for nothing
            if (!prod.trimmed().isEmpty())
                m_itens.append({prod, receipt::valorDe(textoCampo(q.FieldByName(QStringLiteral("qtd_entrada")))),
                                receipt::valorDe(textoCampo(q.FieldByName(QStringLiteral("custunit"))))});
        },
        0);
    DesAtivaAguarde();
    return r;
}

void TfrmConsNFeFornec2::Grid_ItemDblClick()
{
    const int row = Grid_Item->Row();
    // Blank rows and the title are ignored without a message.
    if (lojaDaLinha(row) == 0)
        return;
    // Refusing closes the window with edt_ChaveNFe untouched, so a first refusal leaves escolhida
    // with nothing to return.
    if (!Confirma(QStringLiteral("Deseja Selecionar Itens dessa Nota ?")))
    {
        close();
        return;
    }
    m_chave = chaveNota(row);
    edt_ChaveNFe->setText(Grid_Item->Cells(4, row));
    // The result is not checked: the key is already set, so the note is handed back even if no
    // item could be read.
    leItens();
    close();
}

std::optional<NotaDeOrigem> TfrmConsNFeFornec2::escolhida() const
{
    if (edt_ChaveNFe->text().isEmpty() && m_itens.isEmpty())
        return std::nullopt;
    return NotaDeOrigem{edt_ChaveNFe->text(), m_itens};
}
