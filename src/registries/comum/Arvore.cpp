/*
 * Gives a registry window its search list, its tree and the flow of its buttons, while the Forma
 * supplies the texts and the database work of the particular table. The window must call the
 * constructor, criaArvore, dispoe and liga in that order, then FormShow and FormClose as it opens
 * and closes. Selecting a node or a result stores its text in pSelectText and has the window's
 * Transfere spread it over the fields. The window's pBotao decides what saving does, and a
 * completed save or deletion ends in fimOperacao, which returns to rest and reloads the tree.
 */
#include "registries/comum/Arvore.h"

#include "core/janelas/Controles.h"
#include "core/janelas/Crud_Padrao.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "registries/comum/Conexao.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace janelas;

namespace registros
{
Arvore::Arvore(TCrudPadrao &janela, Forma forma) : m_janela(janela), m_forma(std::move(forma))
{
    janela.setObjectName(m_forma.nome);
    janela.setWindowTitle(m_forma.titulo);
    janela.resize(900, 600);
    // The widgets are children of the window, which deletes them; this object only keeps the
    // pointers.
    edtBusca = new QLineEdit(&janela);
    btnBusca = new QPushButton(QStringLiteral("Busca..."), &janela);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    tvBusca = new QListWidget(&janela);
    lbl1 = new QLabel(&janela);
}

void Arvore::criaArvore(QLineEdit *codigo, QLineEdit *descricao)
{
    // Both edits belong to the window and are used by the button methods, so they must live as
    // long as it does.
    m_codigo = codigo;
    m_descricao = descricao;
    btnColapse = new QPushButton(QStringLiteral("Expande/Recolhe"), &m_janela);
    btnColapse->setObjectName(QStringLiteral("btnColapse"));
    tvCategoria = new QTreeWidget(&m_janela);
    tvCategoria->setHeaderHidden(true);
    lbl3 = new QLabel(&m_janela);
}

void Arvore::dispoe(const std::function<QLayout *()> &aoLado)
{
    auto *busca = new QGroupBox(QStringLiteral("Busca"), &m_janela);
    auto *lb = new QGridLayout(busca);
    lb->addWidget(janelas::rotulo(m_forma.rotuloBusca, &m_janela), 0, 0, 1, 2);
    lb->addWidget(edtBusca, 1, 0);
    lb->addWidget(btnBusca, 1, 1);
    lb->addWidget(tvBusca, 2, 0, 1, 2);
    lb->addWidget(lbl1, 3, 0, 1, 2);
    QGridLayout *campos = m_janela.gradeCampos();
    // The expand button goes in the column after the last field: with the four fields of the
    // category window, columns 0 to 3 are theirs and the button takes column 4.
    campos->addWidget(btnColapse, 1, static_cast<int>(m_janela.tabelaCampos().size()));

    auto *direita = new QVBoxLayout;
    direita->addLayout(campos);
    if (aoLado)
    {
        // The window may supply a layout to stand beside the tree; without one the tree takes the
        // full width.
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
    m_janela.layoutPrincipal()->addLayout(corpo, 1);
}

void Arvore::liga(const std::function<void()> &proprios)
{
    QObject::connect(btnBusca, &QPushButton::clicked, &m_janela, [this] { btnBuscaClick(); });
    QObject::connect(btnColapse, &QPushButton::clicked, &m_janela, [this] { btnColapseClick(); });
    QObject::connect(tvCategoria, &QTreeWidget::currentItemChanged, &m_janela, [this] { tvCategoriaClick(); });
    // A click on the current node raises no currentItemChanged, so itemClicked is connected too
    // and brings its text back into the fields.
    QObject::connect(tvCategoria, &QTreeWidget::itemClicked, &m_janela, [this] { tvCategoriaClick(); });
    QObject::connect(tvBusca, &QListWidget::currentItemChanged, &m_janela, [this] { tvBuscaClick(); });
    QObject::connect(tvBusca, &QListWidget::itemClicked, &m_janela, [this] { tvBuscaClick(); });
    if (proprios)
        proprios();
    m_janela.FormCreate();
    m_janela.OnKeyPress(edtBusca, [](QObject *, QChar &k) { k = k.toUpper(); });
}

void Arvore::FormShow()
{
    pSelectText.clear();
    m_janela.Repouso();
    recarregaTreeView();
    edtBusca->setFocus();
    // The reload gives the connection back when it succeeds, so it is taken again for the access
    // query. Without a connection the query is not made, and either failure closes the window.
    if (!conecta(m_janela.meios().banco) || !m_janela.meios().acessos.AcessoPerfil(m_forma.nome, m_forma.titulo))
        m_janela.close();
}

void Arvore::FormClose()
{
    soltaConsultaCompartilhada(m_janela.meios().banco);
    desconecta(m_janela.meios().banco);
}

QString Arvore::codigo() const
{
    return m_codigo->text();
}

bool Arvore::recarregaTreeView()
{
    std::function<qsizetype()> monta;
    tvCategoria->clear();
    // Only the reading runs inside the database step. It leaves in monta the function that fills
    // the widgets, which is called once the step has succeeded; on failure the tree stays empty
    // and false is returned.
    if (!conecta(m_janela.meios().banco) ||
        !passoBanco(&m_janela, m_forma.falhaLeitura, [&] { monta = m_forma.leArvore(); }))
        return false;
    const qsizetype linhas = monta();
    lbl3->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(linhas));
    // the first node chosen, so the fields show it
    if (tvCategoria->topLevelItemCount() > 0)
    {
        // currentItemChanged comes only on a change, so the selection is dropped first; the next
        // line then raises it even if the first node was already current. tvCategoriaClick ignores
        // the null item in between.
        tvCategoria->setCurrentItem(nullptr);
        tvCategoria->setCurrentItem(tvCategoria->topLevelItem(0));
    }
    desconecta(m_janela.meios().banco);
    return true;
}

void Arvore::btnBuscaClick()
{
    tvBusca->clear();
    QStringList linhas;
    if (!conecta(m_janela.meios().banco))
        return;
    // The results are gathered in a plain list inside the step, and the widget is filled only
    // after it has succeeded.
    if (!passoBanco(&m_janela, janelas::semLeitura(), [&] { linhas = m_forma.busca(edtBusca->text()); }))
        return;
    for (const QString &l : linhas)
        tvBusca->addItem(l);
    lbl1->setText(m_forma.totalBusca + QString::number(linhas.size()));
    desconecta(m_janela.meios().banco);
}

void Arvore::btnColapseClick()
{
    if (expandiu)
        tvCategoria->collapseAll();
    else
        tvCategoria->expandAll();
    expandiu = !expandiu;
}

void Arvore::tvCategoriaClick()
{
    if (const QTreeWidgetItem *i = tvCategoria->currentItem())
    {
        pSelectText = i->text(0);
        // Transfere is the window's own override, so the text must be stored before the call: the
        // window reads it back from pSelectText.
        m_janela.Transfere();
    }
}

void Arvore::tvBuscaClick()
{
    // a result replaces the code only when neither including nor altering
    if (m_janela.pBotao == janelas::Estado::Inclui || m_janela.pBotao == janelas::Estado::Altera)
        return;
    if (const QListWidgetItem *i = tvBusca->currentItem())
    {
        pSelectText = i->text();
        m_janela.Transfere();
    }
}

void Arvore::trava()
{
    tvCategoria->setEnabled(false);
    tvBusca->setEnabled(false);
}

void Arvore::solta()
{
    edtBusca->clear();
    tvCategoria->setEnabled(true);
    tvBusca->setEnabled(true);
}

void Arvore::btnNovoClick()
{
    // The qualified name calls the base version directly. The window's override leads back to this
    // method, so an ordinary call would recurse without end.
    m_janela.TCrudPadrao::btnNovoClick();
    m_janela.Limpa();
    m_janela.Habilita();
    m_codigo->setFocus();
}

void Arvore::btnEditarClick()
{
    m_janela.TCrudPadrao::btnEditarClick();
    // A masked code edit returns its points even when nothing is typed, so emptiness is judged by
    // the digits alone.
    if (TFuncGerais::So_NumerosT(codigo()).isEmpty())
    {
        m_janela.Mensagem(QStringLiteral("Selecione um item na tabela."), m_forma.tituloValidacao);
        m_janela.Repouso();
        return;
    }
    m_janela.Habilita();
    Falha falha = m_forma.falhaAlteracao;
    // a failed start returns to rest, so no save can follow it
    falha.depois = [this] { m_janela.Repouso(); };
    // The code is fixed here, after the fields are opened and before the record is read for the
    // alteration about to start.
    const QString id = codigo().trimmed();
    if (!conecta(m_janela.meios().banco) || !passoBanco(&m_janela, falha, [&] { m_forma.iniciaAlteracao(id); }))
    {
        // A refused connection never reaches the step and its failure handler, so the return to
        // rest is made here; the test avoids doing it twice when the handler already has.
        if (m_janela.pBotao != janelas::Estado::Repouso)
            m_janela.Repouso();
        return;
    }
    m_descricao->setFocus();
}

void Arvore::btnSalvarClick()
{
    if (!conecta(m_janela.meios().banco))
        return;
    // A callback that answers false has shown its own message; leaving here keeps the state and
    // the typed values for another try. In any other state both tests are passed over and the
    // operation simply ends.
    if (m_janela.pBotao == janelas::Estado::Inclui && !m_forma.incluir())
        return;
    if (m_janela.pBotao == janelas::Estado::Altera && !m_forma.alterar())
        return;
    fimOperacao();
}

void Arvore::fimOperacao()
{
    m_janela.Repouso();
    // Deletion disables the tree directly, so it is enabled again here whatever operation has
    // ended.
    tvCategoria->setEnabled(true);
    recarregaTreeView();
    fechaConsultaCompartilhada(m_janela.meios().banco);
    // A failed reload returns before its own disconnect, so the connection is released here as
    // well.
    desconecta(m_janela.meios().banco);
}

void Arvore::btnDeletarClick()
{
    // Code and description are taken before the state changes, so the checks and the deletion use
    // what was shown when the button was pressed.
    const QString id = codigo().trimmed();
    const QString descricao = m_descricao->text();
    tvCategoria->setEnabled(false);
    m_janela.MudaEstado(janelas::Estado::Exclui);
    if (!conecta(m_janela.meios().banco))
        return;
    if (!m_janela.Confirma(QStringLiteral("Deseja Excluir o Registro:")))
    {
        fimOperacao();
        return;
    }
    // A code beginning with "00" names no first-level group, and an empty description means that
    // no item fills the fields.
    if (id.startsWith(QStringLiteral("00")) || descricao.trimmed().isEmpty())
    {
        m_janela.Mensagem(QStringLiteral("Selecione um Item p/ Excluir na relação abaixo"), m_forma.tituloEscolha);
        return;
    }
    std::pair<bool, bool> estado;
    const Falha falha{.local = m_forma.localDelete};
    // Existence and children are learned in one step, and the deletion runs in another, only after
    // both answers allow it.
    if (!passoBanco(&m_janela, falha, [&] { estado = m_forma.confereExclusao(id); }))
        return;
    const auto [existe, filhos] = estado;
    if (!existe)
    {
        m_janela.Mensagem(m_forma.naoExiste, m_forma.tituloExclusao);
        return;
    }
    // Deleting a group that still has items would leave rows without their parent, so the items
    // have to go first.
    if (filhos)
    {
        m_janela.Mensagem(QStringLiteral("Existem subitens para este item selecionado.\nExclua primeiro os subitens."),
                          m_forma.tituloExclusao);
        m_janela.Repouso();
        return;
    }
    if (!passoBanco(&m_janela, falha, [&] { m_forma.exclui(id); }))
        return;
    m_janela.Mensagem(QStringLiteral("Registro excluido com sucesso"), m_forma.tituloExclusao);
    fimOperacao();
}

void Arvore::btnDesfazClick()
{
    // Qualified for the same reason as in btnNovoClick: the window's override calls this method.
    m_janela.TCrudPadrao::btnDesfazClick();
    m_janela.Repouso();
    tvCategoria->setEnabled(true);
}
} // namespace registros
