#include "registries/grupamentos/frm_GrupamentosEspeciais.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "registries/janelas/AbreConsulta.h"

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
    const QString usuario = TFuncGerais::campoTripa(PublicNomeUsuario);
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
    // in this mode the look-up fills stgProdutos itself
    registries::abreConsulta(
        QStringLiteral("TfrmConsProd"), this,
        [](QWidget *w) { w->setProperty("vemDeOutroForm", QStringLiteral("GrupamentosEspeciais")); }, {});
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
