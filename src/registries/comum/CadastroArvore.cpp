#include "registries/comum/CadastroArvore.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "registries/comum/Conexao.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace janelas;

using registros::conecta;
using registros::desconecta;

TCadastroArvore::TCadastroArvore(Forma forma, QWidget *parent) : TCrudPadrao(parent), m_forma(std::move(forma))
{
    setObjectName(m_forma.nome);
    setWindowTitle(m_forma.titulo);
    resize(900, 600);
}

void TCadastroArvore::criaBusca()
{
    edtBusca = new QLineEdit(this);
    btnBusca = new QPushButton(QStringLiteral("Busca..."), this);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    tvBusca = new QListWidget(this);
    lbl1 = new QLabel(this);
}

void TCadastroArvore::criaArvore()
{
    btnColapse = new QPushButton(QStringLiteral("Expande/Recolhe"), this);
    btnColapse->setObjectName(QStringLiteral("btnColapse"));
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setHeaderHidden(true);
    lbl3 = new QLabel(this);
}

void TCadastroArvore::dispoe(const std::function<QLayout *()> &aoLado)
{
    auto *busca = new QGroupBox(QStringLiteral("Busca"), this);
    auto *lb = new QGridLayout(busca);
    lb->addWidget(janelas::rotulo(m_forma.rotuloBusca, this), 0, 0, 1, 2);
    lb->addWidget(edtBusca, 1, 0);
    lb->addWidget(btnBusca, 1, 1);
    lb->addWidget(tvBusca, 2, 0, 1, 2);
    lb->addWidget(lbl1, 3, 0, 1, 2);
    QGridLayout *campos = gradeCampos();
    campos->addWidget(btnColapse, 1, static_cast<int>(tabelaCampos().size()));

    auto *direita = new QVBoxLayout;
    direita->addLayout(campos);
    if (aoLado)
    {
        QLayout *lado = aoLado();
        auto *arvore = new QHBoxLayout;
        arvore->addWidget(tvCategoria, 1);
        arvore->addLayout(lado);
        direita->addLayout(arvore, 1);
    }
    else
        direita->addWidget(tvCategoria, 1);
    direita->addWidget(lbl3);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(busca, 2);
    corpo->addLayout(direita, 3);
    layoutPrincipal()->addLayout(corpo, 1);
}

void TCadastroArvore::ligaArvore(const std::function<void()> &proprios)
{
    connect(btnBusca, &QPushButton::clicked, this, &TCadastroArvore::btnBuscaClick);
    connect(btnColapse, &QPushButton::clicked, this, &TCadastroArvore::btnColapseClick);
    connect(tvCategoria, &QTreeWidget::currentItemChanged, this, [this] { tvCategoriaClick(); });
    connect(tvCategoria, &QTreeWidget::itemClicked, this, [this] { tvCategoriaClick(); });
    connect(tvBusca, &QListWidget::currentItemChanged, this, &TCadastroArvore::tvBuscaClick);
    connect(tvBusca, &QListWidget::itemClicked, this, &TCadastroArvore::tvBuscaClick);
    if (proprios)
        proprios();
    FormCreate();
    OnKeyPress(edtBusca, [](QObject *, QChar &k) { k = k.toUpper(); });
}

void TCadastroArvore::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    FormShow();
}

void TCadastroArvore::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

void TCadastroArvore::FormShow()
{
    pSelectText.clear();
    Repouso();
    recarregaTreeView();
    edtBusca->setFocus();
    if (!conecta(dados()) || !dados().AcessoPerfil(m_forma.nome, m_forma.titulo))
        close();
}

void TCadastroArvore::FormClose()
{
    soltaConsultaCompartilhada(dados());
    desconecta(dados());
}

QString TCadastroArvore::codigo() const
{
    return edtCategoria->text();
}

bool TCadastroArvore::recarregaTreeView()
{
    std::function<qsizetype()> monta;
    tvCategoria->clear();
    if (!conecta(dados()) || !passoBanco(this, m_forma.falhaLeitura, [&] { monta = leArvore(); }))
        return false;
    const qsizetype linhas = monta();
    lbl3->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(linhas));
    // the first node chosen, so the fields show it
    if (tvCategoria->topLevelItemCount() > 0)
    {
        tvCategoria->setCurrentItem(nullptr);
        tvCategoria->setCurrentItem(tvCategoria->topLevelItem(0));
    }
    desconecta(dados());
    return true;
}

void TCadastroArvore::btnBuscaClick()
{
    tvBusca->clear();
    QStringList linhas;
    if (!conecta(dados()))
        return;
    if (!passoBanco(this, janelas::semLeitura(), [&] { linhas = busca(edtBusca->text()); }))
        return;
    for (const QString &l : linhas)
        tvBusca->addItem(l);
    lbl1->setText(m_forma.totalBusca + QString::number(linhas.size()));
    desconecta(dados());
}

void TCadastroArvore::btnColapseClick()
{
    if (expandiu)
        tvCategoria->collapseAll();
    else
        tvCategoria->expandAll();
    expandiu = !expandiu;
}

void TCadastroArvore::tvCategoriaClick()
{
    if (const QTreeWidgetItem *i = tvCategoria->currentItem())
    {
        pSelectText = i->text(0);
        Transfere();
    }
}

void TCadastroArvore::tvBuscaClick()
{
    // a result replaces the code only when neither including nor altering
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
        return;
    if (const QListWidgetItem *i = tvBusca->currentItem())
    {
        pSelectText = i->text();
        Transfere();
    }
}

void TCadastroArvore::Habilita()
{
    TCrudPadrao::Habilita();
    tvCategoria->setEnabled(false);
    tvBusca->setEnabled(false);
}

void TCadastroArvore::Desabilita()
{
    TCrudPadrao::Desabilita();
    edtBusca->clear();
    tvCategoria->setEnabled(true);
    tvBusca->setEnabled(true);
}

void TCadastroArvore::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    edtCategoria->setFocus();
}

void TCadastroArvore::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    if (TFuncGerais::So_NumerosT(codigo()).isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um item na tabela."), m_forma.tituloValidacao);
        Repouso();
        return;
    }
    Habilita();
    Falha falha = m_forma.falhaAlteracao;
    // a failed start returns to rest, so no save can follow it
    falha.depois = [this] { Repouso(); };
    const QString id = codigo().trimmed();
    if (!conecta(dados()) || !passoBanco(this, falha, [&] { iniciaAlteracao(id); }))
    {
        if (pBotao != janelas::Estado::Repouso)
            Repouso();
        return;
    }
    edtDescCategoria->setFocus();
}

void TCadastroArvore::btnSalvarClick()
{
    if (!conecta(dados()))
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (pBotao == janelas::Estado::Altera && !alterar())
        return;
    fimOperacao();
}

void TCadastroArvore::fimOperacao()
{
    Repouso();
    tvCategoria->setEnabled(true);
    recarregaTreeView();
    fechaConsultaCompartilhada(dados());
    desconecta(dados());
}

void TCadastroArvore::btnDeletarClick()
{
    const QString id = codigo().trimmed();
    const QString descricao = edtDescCategoria->text();
    tvCategoria->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (!conecta(dados()))
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir o Registro:")))
    {
        fimOperacao();
        return;
    }
    if (id.startsWith(QStringLiteral("00")) || descricao.trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Item p/ Excluir na relação abaixo"), m_forma.tituloEscolha);
        return;
    }
    std::pair<bool, bool> estado;
    const Falha falha{.local = m_forma.localDelete};
    if (!passoBanco(this, falha, [&] { estado = confereExclusao(id); }))
        return;
    const auto [existe, filhos] = estado;
    if (!existe)
    {
        Mensagem(m_forma.naoExiste, m_forma.tituloExclusao);
        return;
    }
    if (filhos)
    {
        Mensagem(QStringLiteral("Existem subitens para este item selecionado.\nExclua primeiro os subitens."),
                 m_forma.tituloExclusao);
        Repouso();
        return;
    }
    if (!passoBanco(this, falha, [&] { exclui(id); }))
        return;
    Mensagem(QStringLiteral("Registro excluido com sucesso"), m_forma.tituloExclusao);
    fimOperacao();
}

void TCadastroArvore::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    tvCategoria->setEnabled(true);
}
