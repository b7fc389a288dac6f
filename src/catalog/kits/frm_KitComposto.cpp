#include "catalog/kits/frm_KitComposto.h"

#include "core/FuncoesGerais.h"
#include "platform/ui/StringGrid.h"

#include <QLineEdit>

TfrmKitComposto::TfrmKitComposto(QWidget *parent, const ProdutoDoKit &produto)
    : TKitCompostoBase(false, parent, produto)
{
    setObjectName(QStringLiteral("frmKitComposto"));
    setWindowTitle(QStringLiteral(" Manutenção Kit / Compostos: Produtos Novos - Inclusão"));
}

TfrmKitComposto::~TfrmKitComposto() = default;

void TfrmKitComposto::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (TFuncGerais::So_NumerosT(edt_Id->text().trimmed()).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Selecione um Item na Grade"));
        MudaEstado(janelas::Estado::Repouso);
    }
    else
    {
        if (Confirma(QStringLiteral("Deseja Excuir esse Item ?")))
            GridDeleteRow(Public_Chave, StringGrid);
        MudaEstado(janelas::Estado::Repouso);
        Limpa();
    }
    Desabilita();
}
