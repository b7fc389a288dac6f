/*
 * Window for special groupings, which leaves most of its work to the shared `grupos` object and
 * supplies what is particular to it. forma() gives that object its texts and three callbacks:
 * packing the chosen products, filling the left grid from the product look-up, and showing a group
 * node. The show, close, enable and disable overrides pair the base window's step with the
 * group's. Deletion is handled here up to the confirmation, then passed to grupos.
 */
#include "registries/grupamentos/frm_GrupamentosEspeciais.h"

#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "registries/janelas/Consulta.h"

#include <QDate>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>

using grupamentos::celula;

namespace
{
const QString TituloGrupamentosEspeciais = QStringLiteral("Grupamentos especiais");
} // namespace

// Runs while `grupos` is still being constructed, so the lambdas only capture `this` and touch the
// grids later, when called.
grupamentos::Grupos::Forma TfrmGrupamentosEspeciais::forma()
{
    const QString tabela = QStringLiteral("Grupamentos especiais");
    return {.tipo = grupamentos::Tipo::Especial,
            .nome = QStringLiteral("frmGrupamentosEspeciais"),
            .titulo = QStringLiteral("Cadastro de grupamentos especiais"),
            .dicaNome = QStringLiteral("Crie o nome do grupamento e selecione os produtos no botão ao lado..."),
            .tituloMsg = TituloGrupamentosEspeciais,
            .tituloMsgPonto = QStringLiteral("Grupamentos especiais."),
            .tabelaItens = QStringLiteral("GrEspecItens"),
            .tabelaGrupo = QStringLiteral("GrEspec"),
            .semGrupoAlterar = QStringLiteral("Informe um grupo para ser alterado."),
            .incluido = QStringLiteral("Registro de grupamento gravado com sucesso."),
            .alterado = QStringLiteral("Registro de grupamento alterado com sucesso."),
            .complemento = QStringLiteral(" Cód.GrupametoEspeciais: "),
            .localArvore = QStringLiteral("Erro Select frm_GrupamentosEspeciais, ") + tabela,
            .localLista = QStringLiteral("Erro Select frm_GrupamentosEspeciais, ") + tabela,
            .localInsert = QStringLiteral("Erro Insert frm_GrupamentosEspeciais - ins_GrupEspecial_002, ") + tabela,
            .localUpdate = QStringLiteral("Erro Update frm_GrupamentosEspeciais - alt_GrupEspecial_001, ") + tabela,
            .localDelete = QStringLiteral("Erro Select frm_GrupamentosEspeciais, ") + tabela,
            .listaPacotada =
                [this]
            {
                // each item with its description, the day and the user
                const QString data = TFuncGerais::Dat_Car(relogio::hoje());
                // The day and the user are taken once per list, so every item of one save carries
                // the same pair.
                const QString usuario = TFuncGerais::campoTripa(sessao().nomeUsuario);
                QStringList campos;
                // Row 0 is the title. The first blank code ends the list, so products below a gap
                // are not sent.
                for (int r = 1; r < grupos.stgSelecao->rowCount(); ++r)
                {
                    const QString codigo = celula(grupos.stgSelecao, 0, r).trimmed();
                    if (codigo.isEmpty())
                        break;
                    // Four fields per item, in this order, joined by "|" with none at the end:
                    // products 10 and 20 give 10|descr|day|user|20|descr|day|user. The function
                    // splits the list into whole items, so a field added or dropped here breaks
                    // that split.
                    campos << codigo << TFuncGerais::campoTripa(celula(grupos.stgSelecao, 1, r)) << data << usuario;
                }
                return campos.join(u'|');
            },
            .consultaProdutos =
                [this]
            {
                const QList<consulta::Codigo> produtos =
                    consulta::produtosEntregues(this, m_faces, consulta::ModoProdutos::Grupamentos);
                // An empty hand-over leaves the left grid as it was.
                if (produtos.isEmpty())
                    return;
                // the rows listed replace the grid's, from row 1
                QTableWidget *grade = grupos.stgProdutos;
                // Keeps only the title row. Each product then goes into the row just added: three
                // products fill rows 1 to 3 and the row count ends at 4. The grid takes ownership
                // of the new items.
                grade->setRowCount(1);
                for (const consulta::Codigo &p : produtos)
                {
                    const int r = grade->rowCount();
                    grade->setRowCount(r + 1);
                    grade->setItem(r, 0, new QTableWidgetItem(p.codigo));
                    grade->setItem(r, 1, new QTableWidgetItem(p.descricao));
                }
            },
            .noDeGrupo =
                [this]
            {
                // Copies the name field, so that field must already hold the selected group's
                // name.
                grupos.edtDescricaoProd->setText(grupos.edtNomeGrupo->text());
                grupos.edtCodProduto->setText(QStringLiteral(" --- "));
            }};
}

// `grupos` receives m_faces.alteracoes, so m_faces must be initialised first; that follows the
// order of declaration in the class, not the order written here.
TfrmGrupamentosEspeciais::TfrmGrupamentosEspeciais(QWidget *parent, const janelas::Meios &m)
    : TCrudPadrao(parent, m), m_faces(m), grupos(*this, m_faces.alteracoes, forma())
{
}

TfrmGrupamentosEspeciais::~TfrmGrupamentosEspeciais() = default;

// Qt sends this event at each showing, so work meant for the first one only is held back inside
// mostra().
void TfrmGrupamentosEspeciais::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    grupos.mostra();
}

void TfrmGrupamentosEspeciais::closeEvent(QCloseEvent *event)
{
    grupos.FormClose();
    TCrudPadrao::closeEvent(event);
}

// The base goes first, so that the emptied fields and the focus on the name set by grupos come
// last.
void TfrmGrupamentosEspeciais::Habilita()
{
    TCrudPadrao::Habilita();
    grupos.habilita();
}

void TfrmGrupamentosEspeciais::Desabilita()
{
    TCrudPadrao::Desabilita();
    grupos.desabilita();
}

void TfrmGrupamentosEspeciais::btnDeletarClick()
{
    bool numero = false;
    // Only the flag matters here; the converted value is dropped. Empty text also fails the
    // conversion.
    grupos.edtCodigoGrupo->text().trimmed().toLongLong(&numero);
    if (!numero || grupos.edtNomeGrupo->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe um grupo para ser excluido."), TituloGrupamentosEspeciais);
        return;
    }
    const QString titulo = QStringLiteral("Exclusão de grupo");
    Mensagem(QStringLiteral("Este evento EXCLUIRÁ O GRUPO INTEIRO."), titulo);
    MudaEstado(janelas::Estado::Exclui);
    // A "no" skips excluiGrupo() and still reaches fimExclusao(), which returns the window to
    // rest. A confirmed deletion that fails returns early, without emptying the grids here.
    if (Confirma(QStringLiteral("TEM CERTEZA QUE DESEJA EXCLUIR O GRUPO???")) && !grupos.excluiGrupo(titulo))
        return;
    grupos.fimExclusao();
}
