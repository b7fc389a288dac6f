#include "registries/categorias/frm_Categorias.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "registries/categorias/ArvoreCategorias.h"
#include "registries/categorias/dados/CategoriasSql.h"
#include "registries/comum/Conexao.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeWidget>

using namespace categorias;
using namespace janelas;

using registros::conecta;
using registros::desconecta;

namespace
{
const QString TituloCategorias = QStringLiteral("Cadastro de categorias");
const QString TituloValidacaoCategorias = QStringLiteral("Validação Categorias");
const QString TituloExclusaoCategorias = QStringLiteral("Exclusão Categorias");
const QString LocalSelectCategorias = QStringLiteral("Erro Select frm_Categorias, Categorias");
const QString LocalDeleteCategorias = QStringLiteral("Erro Delete frm_Categorias, Categorias");
const QString NaoExisteCategorias = QStringLiteral("Este id de categoria não existe no sistema");

// An edit's number as the statement takes it: "." decimal, empty as 0.
QString numeroCategorias(const QLineEdit *e)
{
    QString t = TFuncGerais::So_Numerosv(e->text());
    t.replace(u',', u'.');
    return t.isEmpty() || t == u"." ? QStringLiteral("0") : t;
}
} // namespace

TfrmCategorias::TfrmCategorias(QWidget *parent) : TCrudPadrao(parent)
{
    setupUi();
    connect(btnBusca, &QPushButton::clicked, this, &TfrmCategorias::btnBuscaClick);
    connect(btnColapse, &QPushButton::clicked, this, &TfrmCategorias::btnColapseClick);
    connect(tvCategoria, &QTreeWidget::currentItemChanged, this, &TfrmCategorias::tvCategoriaClick);
    connect(tvCategoria, &QTreeWidget::itemClicked, this, &TfrmCategorias::tvCategoriaClick);
    connect(tvBusca, &QListWidget::currentItemChanged, this, &TfrmCategorias::tvBuscaClick);
    connect(tvBusca, &QListWidget::itemClicked, this, &TfrmCategorias::tvBuscaClick);
    FormCreate();
    OnKeyPress(edtBusca, [](QObject *, QChar &k) { k = k.toUpper(); });
    OnKeyPress(edtDescCategoria, [](QObject *, QChar &k) { k = k.toUpper(); });
    OnKeyPress(edtMarkup, [this](QObject *s, QChar &k) { SoNumerosDecimais(s, k); });
    OnKeyPress(edtCustOper, [this](QObject *s, QChar &k) { SoNumerosDecimais(s, k); });
}

TfrmCategorias::~TfrmCategorias() = default;

void TfrmCategorias::setupUi()
{
    setObjectName(QStringLiteral("frmCategorias"));
    setWindowTitle(TituloCategorias);
    resize(900, 600);

    edtBusca = new QLineEdit(this);
    btnBusca = new QPushButton(QStringLiteral("Busca..."), this);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    tvBusca = new QListWidget(this);
    lbl1 = new QLabel(this);
    edtCategoria = criaEditCategoria(this);
    edtDescCategoria = new QLineEdit(this);
    setSavedColumn(edtDescCategoria, QStringLiteral("categorias.descricao"), 40);
    edtMarkup = new QLineEdit(this);
    setMaxLength(edtMarkup, 6);
    edtCustOper = new QLineEdit(this);
    setMaxLength(edtCustOper, 6);
    btnColapse = new QPushButton(QStringLiteral("Expande/Recolhe"), this);
    btnColapse->setObjectName(QStringLiteral("btnColapse"));
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setHeaderHidden(true);
    lbl3 = new QLabel(this);

    auto *busca = new QGroupBox(QStringLiteral("Busca"), this);
    auto *lb = new QGridLayout(busca);
    lb->addWidget(rotulo(QStringLiteral("Digite uma categoria ou parte desta."), this), 0, 0, 1, 2);
    lb->addWidget(edtBusca, 1, 0);
    lb->addWidget(btnBusca, 1, 1);
    lb->addWidget(tvBusca, 2, 0, 1, 2);
    lb->addWidget(lbl1, 3, 0, 1, 2);

    auto *campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Categoria"), this), 0, 0);
    campos->addWidget(edtCategoria, 1, 0);
    campos->addWidget(rotulo(QStringLiteral("Descrição da Categoria"), this), 0, 1);
    campos->addWidget(edtDescCategoria, 1, 1);
    campos->addWidget(rotulo(QStringLiteral("Markup"), this), 0, 2);
    campos->addWidget(edtMarkup, 1, 2);
    campos->addWidget(rotulo(QStringLiteral("Custo Operacional"), this), 0, 3);
    campos->addWidget(edtCustOper, 1, 3);
    campos->addWidget(btnColapse, 1, 4);
    campos->setColumnStretch(1, 1);

    auto *direita = new QVBoxLayout;
    direita->addLayout(campos);
    direita->addWidget(tvCategoria, 1);
    direita->addWidget(lbl3);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(busca, 2);
    corpo->addLayout(direita, 3);
    layoutPrincipal()->addLayout(corpo, 1);
}

void TfrmCategorias::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    FormShow();
}

void TfrmCategorias::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

void TfrmCategorias::FormShow()
{
    pSelectText.clear();
    Repouso();
    recarregaTreeView();
    edtBusca->setFocus();
    if (!conecta() || !DataModulo1->AcessoPerfil(QStringLiteral("frmCategorias"), TituloCategorias))
        close();
}

void TfrmCategorias::FormClose()
{
    if (DataModulo1)
        soltaConsultaCompartilhada();
    desconecta();
    setAttribute(Qt::WA_DeleteOnClose);
}

QString TfrmCategorias::codigo() const
{
    return edtCategoria->text();
}

bool TfrmCategorias::recarregaTreeView()
{
    QList<Categoria> linhas;
    tvCategoria->clear();
    Falha falha;
    falha.local = LocalSelectCategorias;
    if (!conecta() || !passoBanco(this, falha, [&] { linhas = CategoriasSql(DataModulo1->FDConnection1).lista(); }))
        return false;
    montaArvore(tvCategoria, linhas, true);
    lbl3->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(linhas.size()));
    if (tvCategoria->topLevelItemCount() > 0)
    {
        tvCategoria->setCurrentItem(nullptr);
        tvCategoria->setCurrentItem(tvCategoria->topLevelItem(0));
    }
    desconecta();
    return true;
}

void TfrmCategorias::btnBuscaClick()
{
    tvBusca->clear();
    QList<Categoria> linhas;
    if (!conecta())
        return;
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { linhas = CategoriasSql(DataModulo1->FDConnection1).busca(edtBusca->text()); }))
        return;
    for (const Categoria &c : linhas)
        tvBusca->addItem(textoNo(c, QStringLiteral("0"), true));
    lbl1->setText(QStringLiteral("Total de categorias encontradas: ") + QString::number(linhas.size()));
    desconecta();
}

void TfrmCategorias::btnColapseClick()
{
    if (expandiu)
        tvCategoria->collapseAll();
    else
        tvCategoria->expandAll();
    expandiu = !expandiu;
}

void TfrmCategorias::tvCategoriaClick()
{
    if (const QTreeWidgetItem *i = tvCategoria->currentItem())
    {
        pSelectText = i->text(0);
        Transfere();
    }
}

void TfrmCategorias::tvBuscaClick()
{
    // locked while including or altering: a result would replace the code being edited
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
        return;
    if (const QListWidgetItem *i = tvBusca->currentItem())
    {
        pSelectText = i->text();
        Transfere();
    }
}

void TfrmCategorias::Transfere()
{
    TCrudPadrao::Transfere();
    const NoCategoria no = leNo(pSelectText);
    if (pSelectText.isEmpty())
        return;
    edtCategoria->setText(no.codigo);
    edtDescCategoria->setText(no.descricao);
    edtMarkup->setText(no.markup);
    edtCustOper->setText(no.custoper);
}

void TfrmCategorias::Habilita()
{
    TCrudPadrao::Habilita();
    if (pBotao == janelas::Estado::Inclui)
        for (QLineEdit *e : {edtCategoria, edtDescCategoria, edtMarkup, edtCustOper})
            e->setEnabled(true);
    else if (pBotao == janelas::Estado::Altera)
    {
        edtCategoria->setEnabled(false);
        edtDescCategoria->setEnabled(true);
        const bool ultimo = !codigo().endsWith(QStringLiteral(".00"));
        edtMarkup->setEnabled(ultimo);
        edtCustOper->setEnabled(ultimo);
    }
    tvCategoria->setEnabled(false);
    tvBusca->setEnabled(false);
}

void TfrmCategorias::Desabilita()
{
    TCrudPadrao::Desabilita();
    edtBusca->clear();
    for (QLineEdit *e : {edtCategoria, edtDescCategoria, edtMarkup})
    {
        e->clear();
        e->setEnabled(false);
    }
    tvCategoria->setEnabled(true);
    tvBusca->setEnabled(true);
}

void TfrmCategorias::Limpa()
{
    TCrudPadrao::Limpa();
    edtCategoria->clear();
    edtDescCategoria->clear();
    edtMarkup->clear();
}

void TfrmCategorias::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    edtCategoria->setFocus();
}

void TfrmCategorias::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    if (TFuncGerais::So_NumerosT(codigo()).isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um item na tabela."), TituloValidacaoCategorias);
        Repouso();
        return;
    }
    Habilita();
    Falha falha;
    falha.local = LocalSelectCategorias;
    // a failed start returns to rest, so no save can follow it
    falha.depois = [this] { Repouso(); };
    const QString id = codigo().trimmed();
    if (!conecta() || !passoBanco(this, falha, [&] {
            DataModulo1->TransfCampos(QStringLiteral("Categorias"));
            DataModulo1->TransfDados(CategoriasSql::sqlRegistro(), id, 1, {{QStringLiteral("id"), id}});
        }))
    {
        if (pBotao != janelas::Estado::Repouso)
            Repouso();
        return;
    }
    edtDescCategoria->setFocus();
}

Categoria TfrmCategorias::campos() const
{
    return {codigo().trimmed(), edtDescCategoria->text(), numeroCategorias(edtMarkup), numeroCategorias(edtCustOper)};
}

bool TfrmCategorias::ValidaTree(const QString &c)
{
    if (!semLacuna(c))
        return false;
    const QString p = pai(c);
    return p.isEmpty() || CategoriasSql(DataModulo1->FDConnection1).existe(p);
}

void TfrmCategorias::btnSalvarClick()
{
    const QString markup = edtMarkup->text().trimmed();
    if ((markup.isEmpty() || numeroCategorias(edtMarkup).toDouble() == 0) &&
        !Confirma(QStringLiteral("Confirma Markup Zero ?")))
        return;
    if (!conecta())
        return;
    if (pBotao == janelas::Estado::Inclui && !incluir())
        return;
    if (pBotao == janelas::Estado::Altera && !alterar())
        return;
    fimOperacao();
}

bool TfrmCategorias::incluir()
{
    const Categoria c = campos();
    const QString incompleto = QStringLiteral("Informe corretamente o id(Completo) e a descrição da categoria");
    if (c.codigo.size() < 11 || TFuncGerais::So_NumerosT(c.codigo).size() < 8 || c.descricao.trimmed().isEmpty() ||
        c.codigo.startsWith(QStringLiteral("00")))
    {
        Mensagem(incompleto, TituloValidacaoCategorias);
        return false;
    }
    bool valido = false, existe = false;
    Falha falha;
    falha.local = LocalSelectCategorias;
    if (!passoBanco(this, falha, [&] {
            valido = ValidaTree(c.codigo);
            existe = valido && CategoriasSql(DataModulo1->FDConnection1).existe(c.codigo);
        }))
        return false;
    if (!valido)
    {
        Mensagem(QStringLiteral("Categoria sem Instância Superior"), TituloValidacaoCategorias);
        return false;
    }
    if (existe)
    {
        Mensagem(QStringLiteral("Este id de categoria já existe no sistema"), TituloValidacaoCategorias);
        return false;
    }
    if (!passoBanco(this, falha, [&] { CategoriasSql(DataModulo1->FDConnection1).inclui(c); }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"), QStringLiteral("Acesso ao Banco"));
    return true;
}

bool TfrmCategorias::alterar()
{
    const Categoria c = campos();
    qint64 linhas = 0;
    Falha falha;
    falha.local = LocalDeleteCategorias;
    if (!passoBanco(this, falha, [&] { linhas = CategoriasSql(DataModulo1->FDConnection1).altera(c); }))
        return false;
    if (linhas == 0)
    {
        Mensagem(NaoExisteCategorias, TituloValidacaoCategorias);
        return false;
    }
    DataModulo1->TransfDados(CategoriasSql::sqlRegistro(), c.codigo, 2, {{QStringLiteral("id"), c.codigo}});
    Mensagem(QStringLiteral("Registro alterado com sucesso"), QStringLiteral("Acesso ao Banco"));
    return true;
}

void TfrmCategorias::fimOperacao()
{
    Repouso();
    tvCategoria->setEnabled(true);
    recarregaTreeView();
    if (DataModulo1)
        fechaConsultaCompartilhada();
    desconecta();
}

void TfrmCategorias::btnDeletarClick()
{
    tvCategoria->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    if (!conecta())
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir o Registro:")))
    {
        fimOperacao();
        return;
    }
    const QString id = codigo().trimmed();
    if (id.startsWith(QStringLiteral("00")) || edtDescCategoria->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um Item p/ Excluir na relação abaixo"), QStringLiteral("Exclusão de Categorias"));
        return;
    }
    bool existe = false, filhos = false;
    Falha falha;
    falha.local = LocalDeleteCategorias;
    if (!passoBanco(this, falha, [&] {
            CategoriasSql dados(DataModulo1->FDConnection1);
            existe = dados.existe(id);
            filhos = existe && dados.temFilhos(id);
        }))
        return;
    if (!existe)
    {
        Mensagem(NaoExisteCategorias, TituloExclusaoCategorias);
        return;
    }
    if (filhos)
    {
        Mensagem(QStringLiteral("Existem subitens para este item selecionado.\nExclua primeiro os subitens."),
                 TituloExclusaoCategorias);
        Repouso();
        return;
    }
    if (!passoBanco(this, falha, [&] { CategoriasSql(DataModulo1->FDConnection1).exclui(id); }))
        return;
    Mensagem(QStringLiteral("Registro excluido com sucesso"), TituloExclusaoCategorias);
    fimOperacao();
}

void TfrmCategorias::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    tvCategoria->setEnabled(true);
}
