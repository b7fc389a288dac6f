/*
 * Opens the modal editors for a product's barcodes, supplier codes and kit items from the window's
 * three buttons. Each handler picks the editor for a new or an existing product and passes it to
 * edita, which fills the editor's grid from the window's, waits for it to close and copies the
 * rows back. The window must have set the pointers and callbacks a handler uses: just ecommerce
 * and depoisKit are tested before they are called.
 */
#include "catalog/inclusao/SubRegistros.h"

#include "catalog/codigos/CodigosComum.h"
#include "catalog/codigos/frm_CodigoBarras.h"
#include "catalog/codigos/frm_CodigoBarrasAlt.h"
#include "catalog/codigos/frm_CodigoFornec.h"
#include "catalog/codigos/frm_CodigoFornecAlt.h"
#include "catalog/dados/ProdutoCodigos.h"
#include "catalog/kits/frm_KitComposto.h"
#include "core/janelas/FormPadrao.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <memory>

namespace inclusao
{
namespace
{
const QString TituloKit = QStringLiteral("Cadastramento de Kit/Comostos");

// Runs its step when it goes out of scope, an exception included.
struct AoSair
{
    // Must be set: the destructor calls it without a test.
    std::function<void()> passo;
    ~AoSair() { passo(); }
};

Money precoPadrao(const QLineEdit *preco)
{
    return codigos::valorDe(preco->text());
}

// Shows the editor modally over a copy of the window's grid and copies its rows back; the editor is freed in
// every case, and a failure inside it reaches the caller only after that.
template <class Editor> void edita(Editor *editor, StringGrid *grade, int colunas)
{
    std::unique_ptr<Editor> dono(editor);
    codigos::copiaLinhas(*grade, *editor->StringGrid, colunas);
    QPointer<Editor> vivo(editor);
    ui::execModal(editor);
    if (!vivo)
    {
        // A null QPointer means the editor was destroyed while it was shown: ownership is given up
        // to avoid a second delete, and the window's grid keeps its rows.
        dono.release();
        return;
    }
    codigos::copiaLinhas(*editor->StringGrid, *grade, colunas);
}
} // namespace

void SubRegistros::btc_IncluiEanClick() const
{
    const Money venda = precoPadrao(edt_PrecoPadrao);
    if (!alteracao)
        return edita(new TfrmCodigoBarras(janela, *meios, venda), Grid_Ean, codigos::ColunasEan);
    // An unset ecommerce counts as not exported.
    edita(new TfrmCodigoBarrasAlt(janela, *meios, {id(), descricao(), venda, ecommerce && ecommerce()}),
          Grid_Ean, codigos::ColunasEan);
}

void SubRegistros::btc_IncFornecClick() const
{
    if (!alteracao)
        return edita(new TfrmCodigoFornec(janela, *meios), Grid_Fornec, codigos::ColunasFornec);
    edita(new TfrmCodigoFornecAlt(janela, *meios, {id(), descricao(), {}, false}), Grid_Fornec,
          codigos::ColunasFornec);
}

void SubRegistros::btc_KitClick() const
{
    const int tipo = Cb_TipoProduto->currentIndex();
    // With nothing selected the index is -1, which is refused here as well.
    if (tipo < catalog::codigos::TipoKit)
    {
        janela->Mensagem(QStringLiteral("Só podemos cadastrar se Compostos ou Kit"), TituloKit);
        return;
    }
    const QString perda = Cb_GanhoPerda->currentIndex() < 0 ? QString() : Cb_GanhoPerda->currentText();
    // Only a new composite product must state gain or loss; a kit or an existing product skips
    // these checks.
    if (!alteracao && tipo == catalog::codigos::TipoComposto)
    {
        if (perda.trimmed().isEmpty())
        {
            janela->Mensagem(QStringLiteral("Informe se há ganho ou perda"), TituloKit);
            return;
        }
        // A choice starting with "2" needs no percentage; any other needs one above zero.
        if (!perda.startsWith(u'2') && !(codigos::valorDe(edt_GanhoPerda->text()) > Money()))
        {
            janela->Mensagem(QStringLiteral("Informe % de Ganho ou Perda"), TituloKit);
            return;
        }
    }
    const QString composicao =
        tipo == catalog::codigos::TipoKit ? QStringLiteral("3.KIT de Produtos") : QStringLiteral("4.Produto Composto");
    ProdutoDoKit produto;
    produto.descricao = descricao();
    produto.nivel = Cb_TipoProduto->currentText();
    produto.composicao = composicao;
    // A choice "1 Perda" with "5" gives the label "Perda 5%" and the type "1"; without a choice
    // the type is empty.
    produto.rotuloPerda = perda.mid(2) + u' ' + edt_GanhoPerda->text() + u'%';
    produto.tipoPerda = perda.left(1);
    produto.percentualPerda = edt_GanhoPerda->text();
    if (!alteracao)
        return edita(new TfrmKitComposto(janela, *meios, produto), Grid_Kit, Grid_Kit->ColCount());
    {
        // The store list and the recalculation follow, whether the editor ended well or not.
        const AoSair depois{[this]
                            {
                                if (depoisKit)
                                    depoisKit();
                            }};
        produto.id = id();
        produto.chamada = composicao;
        auto *e = new TfrmKitComposto(janela, *meios, produto, kits::Editor::Tabela);
        // The narrower grid sets the width of the copy, so neither is read or written past its
        // last column.
        edita(e, Grid_Kit, qMin(Grid_Kit->ColCount(), e->StringGrid->ColCount()));
    }
}
} // namespace inclusao
