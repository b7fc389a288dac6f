#include "registries/grupamentos/frm_GrupamentosEspeciais.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "registries/janelas/Consulta.h"

#include <QDate>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>

namespace
{
const QString TituloGrupamentosEspeciais = QStringLiteral("Grupamentos especiais");

TGrupamentoBase::Textos textosGrupamentosEspeciais()
{
    const QString tabela = QStringLiteral("Grupamentos especiais");
    return {grupamentos::Tipo::Especial,
            QStringLiteral("frmGrupamentosEspeciais"),
            QStringLiteral("Cadastro de grupamentos especiais"),
            QStringLiteral("Crie o nome do grupamento e selecione os produtos no botão ao lado..."),
            TituloGrupamentosEspeciais,
            QStringLiteral("Grupamentos especiais."),
            QStringLiteral("GrEspecItens"),
            QStringLiteral("GrEspec"),
            QStringLiteral("Informe um grupo para ser alterado."),
            QStringLiteral("Registro de grupamento gravado com sucesso."),
            QStringLiteral("Registro de grupamento alterado com sucesso."),
            QStringLiteral(" Cód.GrupametoEspeciais: "),
            QStringLiteral("Erro Select frm_GrupamentosEspeciais, ") + tabela,
            QStringLiteral("Erro Select frm_GrupamentosEspeciais, ") + tabela,
            QStringLiteral("Erro Insert frm_GrupamentosEspeciais - ins_GrupEspecial_002, ") + tabela,
            QStringLiteral("Erro Update frm_GrupamentosEspeciais - alt_GrupEspecial_001, ") + tabela,
            QStringLiteral("Erro Select frm_GrupamentosEspeciais, ") + tabela};
}
} // namespace

TfrmGrupamentosEspeciais::TfrmGrupamentosEspeciais(QWidget *parent)
    : TGrupamentoBase(textosGrupamentosEspeciais(), parent)
{
    setObjectName(QStringLiteral("frmGrupamentosEspeciais"));
}

TfrmGrupamentosEspeciais::~TfrmGrupamentosEspeciais() = default;

QString TfrmGrupamentosEspeciais::listaPacotada() const
{
    const QString data = TFuncGerais::Dat_Car(relogio::hoje());
    const QString usuario = TFuncGerais::campoTripa(sessao().nomeUsuario);
    QStringList campos;
    for (int r = 1; r < stgSelecao->rowCount(); ++r)
    {
        const QString codigo = celula(stgSelecao, 0, r).trimmed();
        if (codigo.isEmpty())
            break;
        campos << codigo << TFuncGerais::campoTripa(celula(stgSelecao, 1, r)) << data << usuario;
    }
    return campos.join(u'|');
}

void TfrmGrupamentosEspeciais::consultaProdutos()
{
    const QList<consulta::Codigo> produtos =
        consulta::produtosEntregues(this, consulta::ModoProdutos::Grupamentos);
    if (produtos.isEmpty())
        return;
    // the rows listed replace the grid's, from row 1
    stgProdutos->setRowCount(1);
    for (const consulta::Codigo &p : produtos)
    {
        const int r = stgProdutos->rowCount();
        stgProdutos->setRowCount(r + 1);
        stgProdutos->setItem(r, 0, new QTableWidgetItem(p.codigo));
        stgProdutos->setItem(r, 1, new QTableWidgetItem(p.descricao));
    }
}

void TfrmGrupamentosEspeciais::noDeGrupo()
{
    edtDescricaoProd->setText(edtNomeGrupo->text());
    edtCodProduto->setText(QStringLiteral(" --- "));
}

void TfrmGrupamentosEspeciais::btnDeletarClick()
{
    bool numero = false;
    edtCodigoGrupo->text().trimmed().toLongLong(&numero);
    if (!numero || edtNomeGrupo->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe um grupo para ser excluido."), TituloGrupamentosEspeciais);
        return;
    }
    const QString titulo = QStringLiteral("Exclusão de grupo");
    Mensagem(QStringLiteral("Este evento EXCLUIRÁ O GRUPO INTEIRO."), titulo);
    MudaEstado(janelas::Estado::Exclui);
    if (Confirma(QStringLiteral("TEM CERTEZA QUE DESEJA EXCLUIR O GRUPO???")) && !excluiGrupo(titulo))
        return;
    fimExclusao();
}
