/*
 * Adds items to and removes items from the composition of a stored product, one database write per
 * action. The product's id sits in lbl_idProd, and the id check, the inclusion and the removal all
 * read their base from that label. idAceito refuses an item that would close a cycle and gravaItem
 * writes the one in the boxes; the removal runs from the click to the change log in
 * btnDeletarClick. Database work goes through passoBanco after conecta, and the two writes run
 * between Aguarde(true) and Aguarde(false).
 */
#include "catalog/kits/frm_KitCompostoAlt.h"

#include "catalog/kits/dados/KitsSql.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const QString LocalExec = QStringLiteral("QueryExec, KitCompostoAlt");
const QString TituloKitCompostoAlt = QStringLiteral("Kit / Compostos");
} // namespace

TfrmKitCompostoAlt::TfrmKitCompostoAlt(QWidget *parent, const ProdutoDoKit &dados)
    : TKitCompostoBase(true, parent, dados)
{
    setObjectName(QStringLiteral("frmKitCompostoAlt"));
    setWindowTitle(QStringLiteral(" Manutenção de Kit / Compostos"));
    lbl_idProd = new QLabel(dados.id, this);
    auto *produto = new QHBoxLayout;
    produto->addWidget(new QLabel(QStringLiteral("Cód.Produto:"), this));
    produto->addWidget(lbl_idProd);
    produto->addStretch();
    layoutPrincipal()->insertLayout(1, produto);
}

TfrmKitCompostoAlt::~TfrmKitCompostoAlt() = default;

// Equal texts in the box and the label settle the case without the database. Otherwise alcanca
// follows the composition from the item towards the base: with base 10, item 20 is refused if 20
// already contains 10.
bool TfrmKitCompostoAlt::idAceito()
{
    const qint64 item = TFuncGerais::So_NumerosT(edt_Id->text()).toLongLong();
    const qint64 base = TFuncGerais::So_NumerosT(lbl_idProd->text()).toLongLong();
    bool ciclo = edt_Id->text() == lbl_idProd->text();
    // An item whose own composition holds the base would make the product contain itself.
    if (!ciclo && item > 0 && janelas::conecta(this))
    {
        // A failed query refuses the id without the invalid-code message, since nothing was proved
        // about the item.
        if (!passoBanco(this, semConexao(LocalExec),
                        [&] { ciclo = kits::KitsSql(dados().FDConnection1).alcanca(item, base); }))
            return false;
    }
    if (ciclo)
        Mensagem(QStringLiteral("Código Inválido"), QStringLiteral("Verificação Id"));
    return !ciclo;
}

bool TfrmKitCompostoAlt::gravaItem()
{
    kits::ItemComposto i;
    i.base = TFuncGerais::So_NumerosT(lbl_idProd->text()).toLongLong();
    i.item = TFuncGerais::So_NumerosT(edt_Id->text()).toLongLong();
    i.qtde = valor(edt_Quantidade->text());
    // Only the first character of the level and of the type is stored, so any text after the code
    // in the box is ignored.
    i.nivel = edt_nivel->text().left(1);
    i.tipo = TFuncGerais::So_NumerosT(edt_Tipo->text().left(1)).toInt();
    i.venda = valor(edtPeso->text());
    Aguarde(true);
    // The && keeps the write from starting without a connection; Aguarde(false) below still runs
    // on either outcome.
    const bool ok =
        janelas::conecta(this) &&
        passoBanco(this, semConexao(LocalExec),
                   [&] { kits::KitsSql(dados().FDConnection1).incluiItem(i, valor(edt_CustoCad->text())); });
    Aguarde(false);
    if (ok)
        Mensagem(QStringLiteral("Incluído com Sucesso"), TituloKitCompostoAlt);
    return ok;
}

void TfrmKitCompostoAlt::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    // An empty box or one without digits converts to 0, which stands for no item selected.
    if (TFuncGerais::So_NumerosT(edt_Id->text().trimmed()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Selecione um Item na Grade"));
        MudaEstado(janelas::Estado::Repouso);
    }
    else if (!Confirma(QStringLiteral("Deseja Excuir esse Item ?")))
    {
        MudaEstado(janelas::Estado::Repouso);
        Limpa();
    }
    else
    {
        const qint64 base = TFuncGerais::So_NumerosT(lbl_idProd->text()).toLongLong();
        const qint64 item = TFuncGerais::So_NumerosT(edt_Id->text()).toLongLong();
        // The text is put together while the boxes still describe the item, because Limpa runs
        // after the removal.
        const QString log = QStringLiteral(" Cód.Produto: ") + lbl_idProd->text() + QStringLiteral("  Descrição: ") +
                            lbl_DescProd->text() + QStringLiteral("   Cód.Item: ") + edt_Id->text() +
                            QStringLiteral("  Desc.Item: ") + edt_descricao->text() + QStringLiteral(" Qt.") +
                            edt_Quantidade->text();
        // Two answers are kept apart: ok tells that the database step ran through, resultado that
        // the removal and its log were kept.
        ResultadoLog resultado;
        Aguarde(true);
        // The removal and its change-log row are kept together or not at all.
        const bool ok =
            janelas::conecta(this) &&
            passoBanco(this, semConexao(LocalExec),
                       [&]
                       {
                           // Zero removed rows make the first step answer false, so a removal that
                           // found nothing is not reported as done.
                           resultado = dados().GravaComLog(
                               [&] { return kits::KitsSql(dados().FDConnection1).excluiItem(base, item) > 0; },
                               [&]
                               {
                                   dados().logAlt.tabela = QStringLiteral("Composto");
                                   return dados().TransfDados(log, lbl_idProd->text(), 3);
                               });
                       });
        Aguarde(false);
        if (ok && resultado)
        {
            Mensagem(QStringLiteral("Excluído com Sucesso"), TituloKitCompostoAlt);
            // The grid is not read again here, so its row goes only after the removal and its log
            // were kept.
            GridDeleteRow(Public_Chave, StringGrid);
            Limpa();
        }
        else if (ok)
            avisaSemConexao(this);
        MudaEstado(janelas::Estado::Repouso);
    }
    Desabilita();
}
