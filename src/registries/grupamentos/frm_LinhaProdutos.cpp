#include "registries/grupamentos/frm_LinhaProdutos.h"

#include "core/janelas/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "registries/janelas/Consulta.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringList>
#include <QTableWidget>
#include <QVBoxLayout>

using grupamentos::celula;
using grupamentos::Item;
using grupamentos::linhaDoCodigo;
using grupamentos::poeCelula;
using grupamentos::primeiraLivre;

namespace
{
const QString TituloLinhaProdutos = QStringLiteral("Grupamentos de linhas de produtos.");

constexpr int LinhasVisiveis = 15;
} // namespace

grupamentos::Grupos::Forma TfrmLinhaProdutos::forma()
{
    const QString tabela = QStringLiteral("LinhaProdutos");
    return {.tipo = grupamentos::Tipo::Linha,
            .nome = QStringLiteral("frmLinhaProdutos"),
            .titulo = QStringLiteral("Cadastro de grupo de linha de produtos"),
            .dicaNome = QStringLiteral("Crie o nome da linha e selecione os produtos no botão ao lado..."),
            .tituloMsg = TituloLinhaProdutos,
            .tituloMsgPonto = TituloLinhaProdutos,
            .tabelaItens = QStringLiteral("GrLinhaItens"),
            .tabelaGrupo = QStringLiteral("GrLinhas"),
            .semGrupoAlterar = QStringLiteral("Informe um grupo de linha de produtos para ser alterado."),
            .incluido = QStringLiteral("Registro de grupamento de linhas gravado com sucesso."),
            .alterado = QStringLiteral("Registro de grupo de linha de produto alterado com sucesso."),
            .complemento = QStringLiteral(" Cód.GrLinhaItens: "),
            .localArvore = QStringLiteral("Erro Select frm_LinhaProdutos, ") + tabela,
            .localLista = QStringLiteral("Erro Select frm_LinhaProdutos, ") + tabela + QStringLiteral(", Produtos"),
            .localInsert = QStringLiteral("Erro Insert frm_LinhaProdutos - ins_GrupLinhaProduto_001, ") + tabela,
            .localUpdate = QStringLiteral("Erro Update frm_LinhaProdutos - alt_GrupoLinhaItens_001, ") + tabela,
            .localDelete = QStringLiteral("Erro Delete frm_LinhaProdutos - del_GrupLinhaProduto_Where_001, ") + tabela,
            .listaPacotada =
                [this]
            {
                QStringList codigos;
                for (int r = 1; r < grupos.stgSelecao->rowCount(); ++r)
                {
                    const QString codigo = celula(grupos.stgSelecao, 0, r).trimmed();
                    if (codigo.isEmpty())
                        break;
                    codigos << TFuncGerais::campoTripa(codigo);
                }
                return codigos.join(u'|');
            },
            .consultaProdutos =
                [this]
            {
                QList<Item> produtos;
                const auto modo =
                    VemDeCompradores ? consulta::ModoProdutos::Compradores : consulta::ModoProdutos::Linhas;
                for (const consulta::Codigo &p : consulta::produtosEntregues(this, m_faces, modo))
                    produtos.append({p.codigo, p.descricao});
                recebeProdutos(produtos);
            }};
}

TfrmLinhaProdutos::TfrmLinhaProdutos(QWidget *parent, const janelas::Meios &m)
    : TCrudPadrao(parent, m), m_faces(m), grupos(*this, m_faces.alteracoes, forma())
{
    ColorButton1 = new TColorButton(QStringLiteral("Seleciona Todos"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    ColorButton1->setToolTip(QStringLiteral("Inclui produto ..."));
    grupos.esquerda->insertWidget(
        0, janelas::rotulo(QStringLiteral("Pressione ESPAÇO ou ENTER sobre o Item p/Selecionar"), this));
    grupos.esquerda->addWidget(ColorButton1);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmLinhaProdutos::ColorButton1Click);
    grupos.stgProdutos->installEventFilter(this);
    grupos.edtNomeGrupo->installEventFilter(this);
}

TfrmLinhaProdutos::~TfrmLinhaProdutos() = default;

bool TfrmLinhaProdutos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(event)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (watched == grupos.edtNomeGrupo && enter)
        {
            grupos.btnConsultaClick();
            return true;
        }
        QTableWidget *produtos = grupos.stgProdutos;
        if (watched == produtos && (enter || k == Qt::Key_Space))
        {
            if (produtos->currentRow() >= 1 && !celula(produtos, 0, produtos->currentRow()).trimmed().isEmpty())
                grupos.btnNovoProdClick();
            return true;
        }
    }
    return TCrudPadrao::eventFilter(watched, event);
}

void TfrmLinhaProdutos::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    grupos.mostra();
}

void TfrmLinhaProdutos::closeEvent(QCloseEvent *event)
{
    grupos.FormClose();
    TCrudPadrao::closeEvent(event);
}

void TfrmLinhaProdutos::Habilita()
{
    TCrudPadrao::Habilita();
    grupos.habilita();
}

void TfrmLinhaProdutos::Desabilita()
{
    TCrudPadrao::Desabilita();
    grupos.desabilita();
    grupos.edtCodGrupo->clear();
    grupos.edtCodProduto->clear();
    grupos.edtDescricaoProd->clear();
}

void TfrmLinhaProdutos::recebeProdutos(const QList<Item> &produtos)
{
    QTableWidget *grade = grupos.stgProdutos;
    int p = 1;
    for (const Item &i : produtos)
    {
        if (i.produto.trimmed().isEmpty() || linhaDoCodigo(grade, i.produto) >= 0)
            continue;
        if (p >= grade->rowCount())
            grade->setRowCount(p + 1);
        poeCelula(grade, 0, p, i.produto.trimmed());
        poeCelula(grade, 1, p, i.descricao);
        if (p >= LinhasVisiveis - 1)
            grade->setRowCount(grade->rowCount() + 1);
        ++p;
    }
}

void TfrmLinhaProdutos::ColorButton1Click()
{
    const QTableWidget *produtos = grupos.stgProdutos;
    QTableWidget *selecao = grupos.stgSelecao;
    if (celula(produtos, 0, 1).trimmed().isEmpty())
        return;
    for (int r = 1; r < produtos->rowCount(); ++r)
    {
        const QString codigo = celula(produtos, 0, r).trimmed();
        if (codigo.isEmpty() || !grupos.acrescentaSelecao(codigo, celula(produtos, 1, r)))
            continue;
        if (primeiraLivre(selecao) >= selecao->rowCount())
            selecao->setRowCount(selecao->rowCount() + 1);
    }
}

void TfrmLinhaProdutos::btnDeletarClick()
{
    bool numero = false;
    grupos.edtCodigoGrupo->text().trimmed().toLongLong(&numero);
    if (!numero || grupos.edtNomeGrupo->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe um grupo de linha de produto para ser excluido."), TituloLinhaProdutos);
        return;
    }
    if (!grupos.conecta())
        return;
    Mensagem(QStringLiteral("Este evento EXCLUIRÁ O GRUPO DE LINHAS DE PRODUTOS INTEIRO."), TituloLinhaProdutos);
    MudaEstado(janelas::Estado::Exclui);
    Mensagem(QStringLiteral("CUIDADO: Os Compradores relacionados a essa Linha perderão o Vínculo"),
             QStringLiteral("Linha"));
    if (Confirma(QStringLiteral("TEM CERTEZA QUE DESEJA EXCLUIR O GRUPO? ")) &&
        !grupos.excluiGrupo(TituloLinhaProdutos))
        return;
    grupos.fimExclusao();
}
