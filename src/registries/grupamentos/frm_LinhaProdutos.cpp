#include "registries/grupamentos/frm_LinhaProdutos.h"

#include "core/ColorButton.h"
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

using grupamentos::Item;

namespace
{
const QString TituloLinhaProdutos = QStringLiteral("Grupamentos de linhas de produtos.");

TGrupamentoBase::Textos textosLinhaProdutos()
{
    const QString tabela = QStringLiteral("LinhaProdutos");
    return {grupamentos::Tipo::Linha,
            QStringLiteral("frmLinhaProdutos"),
            QStringLiteral("Cadastro de grupo de linha de produtos"),
            QStringLiteral("Crie o nome da linha e selecione os produtos no botão ao lado..."),
            TituloLinhaProdutos,
            TituloLinhaProdutos,
            QStringLiteral("GrLinhaItens"),
            QStringLiteral("GrLinhas"),
            QStringLiteral("Informe um grupo de linha de produtos para ser alterado."),
            QStringLiteral("Registro de grupamento de linhas gravado com sucesso."),
            QStringLiteral("Registro de grupo de linha de produto alterado com sucesso."),
            QStringLiteral(" Cód.GrLinhaItens: "),
            QStringLiteral("Erro Select frm_LinhaProdutos, ") + tabela,
            QStringLiteral("Erro Select frm_LinhaProdutos, ") + tabela + QStringLiteral(", Produtos"),
            QStringLiteral("Erro Insert frm_LinhaProdutos - ins_GrupLinhaProduto_001, ") + tabela,
            QStringLiteral("Erro Update frm_LinhaProdutos - alt_GrupoLinhaItens_001, ") + tabela,
            QStringLiteral("Erro Delete frm_LinhaProdutos - del_GrupLinhaProduto_Where_001, ") + tabela};
}

constexpr int LinhasVisiveis = 15;
} // namespace

TfrmLinhaProdutos::TfrmLinhaProdutos(QWidget *parent) : TGrupamentoBase(textosLinhaProdutos(), parent)
{
    setObjectName(QStringLiteral("frmLinhaProdutos"));
    ColorButton1 = new TColorButton(QStringLiteral("Seleciona Todos"), this);
    ColorButton1->setObjectName(QStringLiteral("ColorButton1"));
    ColorButton1->setToolTip(QStringLiteral("Inclui produto ..."));
    m_esquerda->insertWidget(0, janelas::rotulo(QStringLiteral("Pressione ESPAÇO ou ENTER sobre o Item p/Selecionar"),
                                                this));
    m_esquerda->addWidget(ColorButton1);
    connect(ColorButton1, &QPushButton::clicked, this, &TfrmLinhaProdutos::ColorButton1Click);
    stgProdutos->installEventFilter(this);
    edtNomeGrupo->installEventFilter(this);
}

TfrmLinhaProdutos::~TfrmLinhaProdutos() = default;

bool TfrmLinhaProdutos::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress)
    {
        const int k = static_cast<QKeyEvent *>(event)->key();
        const bool enter = k == Qt::Key_Return || k == Qt::Key_Enter;
        if (watched == edtNomeGrupo && enter)
        {
            btnConsultaClick();
            return true;
        }
        if (watched == stgProdutos && (enter || k == Qt::Key_Space))
        {
            if (stgProdutos->currentRow() >= 1 && !celula(stgProdutos, 0, stgProdutos->currentRow()).trimmed().isEmpty())
                btnNovoProdClick();
            return true;
        }
    }
    return TGrupamentoBase::eventFilter(watched, event);
}

void TfrmLinhaProdutos::Desabilita()
{
    TGrupamentoBase::Desabilita();
    edtCodGrupo->clear();
    edtCodProduto->clear();
    edtDescricaoProd->clear();
}

QString TfrmLinhaProdutos::listaPacotada() const
{
    QStringList codigos;
    for (int r = 1; r < stgSelecao->rowCount(); ++r)
    {
        const QString codigo = celula(stgSelecao, 0, r).trimmed();
        if (codigo.isEmpty())
            break;
        codigos << TFuncGerais::campoTripa(codigo);
    }
    return codigos.join(u'|');
}

void TfrmLinhaProdutos::recebeProdutos(const QList<Item> &produtos)
{
    int p = 1;
    for (const Item &i : produtos)
    {
        if (i.produto.trimmed().isEmpty() || linhaDoCodigo(stgProdutos, i.produto) >= 0)
            continue;
        if (p >= stgProdutos->rowCount())
            stgProdutos->setRowCount(p + 1);
        poeCelula(stgProdutos, 0, p, i.produto.trimmed());
        poeCelula(stgProdutos, 1, p, i.descricao);
        if (p >= LinhasVisiveis - 1)
            stgProdutos->setRowCount(stgProdutos->rowCount() + 1);
        ++p;
    }
}

void TfrmLinhaProdutos::consultaProdutos()
{
    QList<Item> produtos;
    const auto modo = VemDeCompradores ? consulta::ModoProdutos::Compradores : consulta::ModoProdutos::Linhas;
    for (const consulta::Codigo &p : consulta::produtosEntregues(this, modo))
        produtos.append({p.codigo, p.descricao});
    recebeProdutos(produtos);
}

void TfrmLinhaProdutos::noDeGrupo() {}

void TfrmLinhaProdutos::ColorButton1Click()
{
    if (celula(stgProdutos, 0, 1).trimmed().isEmpty())
        return;
    for (int r = 1; r < stgProdutos->rowCount(); ++r)
    {
        const QString codigo = celula(stgProdutos, 0, r).trimmed();
        if (codigo.isEmpty() || !acrescentaSelecao(codigo, celula(stgProdutos, 1, r)))
            continue;
        if (primeiraLivre(stgSelecao) >= stgSelecao->rowCount())
            stgSelecao->setRowCount(stgSelecao->rowCount() + 1);
    }
}

void TfrmLinhaProdutos::btnDeletarClick()
{
    bool numero = false;
    edtCodigoGrupo->text().trimmed().toLongLong(&numero);
    if (!numero || edtNomeGrupo->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Informe um grupo de linha de produto para ser excluido."), TituloLinhaProdutos);
        return;
    }
    if (!conecta())
        return;
    Mensagem(QStringLiteral("Este evento EXCLUIRÁ O GRUPO DE LINHAS DE PRODUTOS INTEIRO."), TituloLinhaProdutos);
    MudaEstado(janelas::Estado::Exclui);
    Mensagem(QStringLiteral("CUIDADO: Os Compradores relacionados a essa Linha perderão o Vínculo"),
             QStringLiteral("Linha"));
    if (Confirma(QStringLiteral("TEM CERTEZA QUE DESEJA EXCLUIR O GRUPO? ")) && !excluiGrupo(TituloLinhaProdutos))
        return;
    fimExclusao();
}
