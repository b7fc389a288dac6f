#include "finance/convenios/frm_Convenios.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/PassoBanco.h"
#include "finance/convenios/frm_ConveniosAlt.h"
#include "platform/db/DbTransaction.h"

#include <QLineEdit>

TfrmConvenios::TfrmConvenios(QWidget *parent) : TConveniosLista(false, parent)
{
    setObjectName(QStringLiteral("frmConvenios"));
    setWindowTitle(QStringLiteral("Manutenção Cadastro de Convênios"));
}

TfrmConvenios::~TfrmConvenios() = default;

void TfrmConvenios::btnNovoClick()
{
    // the inclusion window's own profile right decides (the check says its refusal)
    if (!TFormBase::dados().AcessoPerfil(QStringLiteral("frmConveniosInc"),
                                         QStringLiteral("Inclusão de Novos Convênios")))
        return;
    TFuncGerais::CriaForm(QStringLiteral("TfrmConveniosInc"), false);
}

void TfrmConvenios::btnEditarClick()
{
    if (edtId->text().trimmed().isEmpty())
        return;
    auto *alt = new TfrmConveniosAlt(
        {edtId->text(), edtDescricao->text(), edtInicio->text().trimmed(), edtFim->text().trimmed()}, this);
    alt->setAttribute(Qt::WA_DeleteOnClose);
    alt->setWindowFlag(Qt::Window);
    alt->show();
}

void TfrmConvenios::btnDeletarClick()
{
    if (!TFormBase::dados().AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    const int id = edtId->text().trimmed().toInt();
    if (id == 0)
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir ") + edtDescricao->text() + QStringLiteral(" ?")))
        return;
    const janelas::Falha falha{.local = QStringLiteral("Del"),
                               .texto = QStringLiteral("%1"),
                               .titulo = QStringLiteral("Erro Excluindo Tabela"),
                               .depois = [this] {
                                   Mensagem(QStringLiteral("Erro Exclusão Del Cheque a Internet/Firewall, por Favor"),
                                            QStringLiteral("Erro"));
                               }};
    int vinculados = 0;
    if (janelas::passoBanco(this, falha, [&] { vinculados = dados().clientesVinculados(id); }))
    {
        if (vinculados > 0)
            Mensagem(QStringLiteral("Convênio Vinculado a %1 Cliente(s), Não Pode ser Excluído").arg(vinculados));
        else
            janelas::passoBanco(this, falha,
                                [&]
                                {
                                    // items and agreement together
                                    db::DbTransaction tx(TFormBase::dados().FDConnection1);
                                    dados().excluiConvenio(id);
                                    tx.commit();
                                });
    }
    btnRefreshClick();
}
