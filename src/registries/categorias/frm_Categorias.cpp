#include "registries/categorias/frm_Categorias.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "registries/categorias/ArvoreCategorias.h"
#include "registries/categorias/dados/CategoriasSql.h"
#include "registries/comum/Arvore.h"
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
    edtMarkup = new QLineEdit(this);
    edtCustOper = new QLineEdit(this);
    // markup and cost belong to the last level only; the cost is left as it is at rest
    const auto ultimo = [this] { return !codigo().endsWith(QStringLiteral(".00")); };
    const auto decimais = [this](QObject *s, QChar &k) { SoNumerosDecimais(s, k); };
    defineCampos({{.widget = edtCategoria, .rotulo = QStringLiteral("Categoria"), .chave = true, .limpaEmRepouso = true},
                  {.widget = edtDescCategoria,
                   .rotulo = QStringLiteral("Descrição da Categoria"),
                   .coluna = QStringLiteral("categorias.descricao"),
                   .limite = 40,
                   .limpaEmRepouso = true,
                   .tecla = [](QObject *, QChar &k) { k = k.toUpper(); },
                   .estica = 1},
                  {.widget = edtMarkup,
                   .rotulo = QStringLiteral("Markup"),
                   .limite = 6,
                   .alteravel = ultimo,
                   .limpaEmRepouso = true,
                   .tecla = decimais},
                  {.widget = edtCustOper,
                   .rotulo = QStringLiteral("Custo Operacional"),
                   .limite = 6,
                   .alteravel = ultimo,
                   .limpa = false,
                   .repousa = false,
                   .tecla = decimais}});
    btnColapse = new QPushButton(QStringLiteral("Expande/Recolhe"), this);
    btnColapse->setObjectName(QStringLiteral("btnColapse"));
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setHeaderHidden(true);
    lbl3 = new QLabel(this);

    QGroupBox *busca = registros::arvore::caixaBusca(this, QStringLiteral("Digite uma categoria ou parte desta."),
                                                     edtBusca, btnBusca, tvBusca, lbl1);
    QGridLayout *campos = gradeCampos();
    campos->addWidget(btnColapse, 1, 4);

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
    if (!conecta(dados()) || !dados().AcessoPerfil(QStringLiteral("frmCategorias"), TituloCategorias))
        close();
}

void TfrmCategorias::FormClose()
{
    soltaConsultaCompartilhada(dados());
    desconecta(dados());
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
    if (!conecta(dados()) || !passoBanco(this, falha, [&] { linhas = CategoriasSql(dados().FDConnection1).lista(); }))
        return false;
    montaArvore(tvCategoria, linhas, true);
    registros::arvore::mostraTotal(tvCategoria, lbl3, linhas.size());
    desconecta(dados());
    return true;
}

void TfrmCategorias::btnBuscaClick()
{
    tvBusca->clear();
    QList<Categoria> linhas;
    if (!conecta(dados()))
        return;
    if (!janelas::passoBanco(this, janelas::semLeitura(),
                             [&] { linhas = CategoriasSql(dados().FDConnection1).busca(edtBusca->text()); }))
        return;
    for (const Categoria &c : linhas)
        tvBusca->addItem(textoNo(c, QStringLiteral("0"), true));
    lbl1->setText(QStringLiteral("Total de categorias encontradas: ") + QString::number(linhas.size()));
    desconecta(dados());
}

void TfrmCategorias::btnColapseClick()
{
    registros::arvore::alterna(tvCategoria, expandiu);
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
    if (const std::optional<QString> texto = registros::arvore::resultado(*this, tvBusca))
    {
        pSelectText = *texto;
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
    tvCategoria->setEnabled(false);
    tvBusca->setEnabled(false);
}

void TfrmCategorias::Desabilita()
{
    TCrudPadrao::Desabilita();
    edtBusca->clear();
    tvCategoria->setEnabled(true);
    tvBusca->setEnabled(true);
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
    if (!registros::arvore::comCodigo(this, codigo(), TituloValidacaoCategorias))
        return;
    Habilita();
    Falha falha;
    falha.local = LocalSelectCategorias;
    // a failed start returns to rest, so no save can follow it
    falha.depois = [this] { Repouso(); };
    const QString id = codigo().trimmed();
    if (!conecta(dados()) ||
        !passoBanco(this, falha,
                    [&]
                    {
                        dados().TransfCampos(QStringLiteral("Categorias"));
                        dados().TransfDados(CategoriasSql::sqlRegistro(), id, 1, {{QStringLiteral("id"), id}});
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
    return p.isEmpty() || CategoriasSql(dados().FDConnection1).existe(p);
}

void TfrmCategorias::btnSalvarClick()
{
    const QString markup = edtMarkup->text().trimmed();
    if ((markup.isEmpty() || numeroCategorias(edtMarkup).toDouble() == 0) &&
        !Confirma(QStringLiteral("Confirma Markup Zero ?")))
        return;
    registros::arvore::salva(this, [this] { return incluir(); }, [this] { return alterar(); },
                             [this] { fimOperacao(); });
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
            existe = valido && CategoriasSql(dados().FDConnection1).existe(c.codigo);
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
    if (!passoBanco(this, falha, [&] { CategoriasSql(dados().FDConnection1).inclui(c); }))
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
    if (!passoBanco(this, falha, [&] { linhas = CategoriasSql(dados().FDConnection1).altera(c); }))
        return false;
    if (linhas == 0)
    {
        Mensagem(NaoExisteCategorias, TituloValidacaoCategorias);
        return false;
    }
    dados().TransfDados(CategoriasSql::sqlRegistro(), c.codigo, 2, {{QStringLiteral("id"), c.codigo}});
    Mensagem(QStringLiteral("Registro alterado com sucesso"), QStringLiteral("Acesso ao Banco"));
    return true;
}

void TfrmCategorias::fimOperacao()
{
    registros::arvore::fimOperacao(this, tvCategoria, [this] { return recarregaTreeView(); });
}

void TfrmCategorias::btnDeletarClick()
{
    const QString id = codigo().trimmed();
    registros::arvore::exclui(this, {.arvore = tvCategoria,
                                     .codigo = id,
                                     .descricao = edtDescCategoria->text(),
                                     .tituloEscolha = QStringLiteral("Exclusão de Categorias"),
                                     .titulo = TituloExclusaoCategorias,
                                     .local = LocalDeleteCategorias,
                                     .naoExiste = NaoExisteCategorias,
                                     .confere =
                                         [this, id]
                                     {
                                         CategoriasSql sql(dados().FDConnection1);
                                         const bool existe = sql.existe(id);
                                         return std::pair{existe, existe && sql.temFilhos(id)};
                                     },
                                     .exclui = [this, id] { CategoriasSql(dados().FDConnection1).exclui(id); },
                                     .fim = [this] { fimOperacao(); }});
}

void TfrmCategorias::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    Repouso();
    tvCategoria->setEnabled(true);
}
