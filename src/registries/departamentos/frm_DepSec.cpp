#include "registries/departamentos/frm_DepSec.h"

#include "core/ColorButton.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "registries/comum/Arvore.h"
#include "registries/comum/Conexao.h"
#include "registries/departamentos/dados/DepSecSql.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGridLayout>
#include <QGroupBox>
#include <QHash>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QTreeWidget>

using namespace departamentos;
using namespace janelas;

using registros::conecta;
using registros::desconecta;

namespace
{
const QString TituloDepSec = QStringLiteral("Cadastro de Departamento / Seções");
const QString TituloValidacaoDepSec = QStringLiteral("Validação DepSec");
const QString TituloExclusaoDepSec = QStringLiteral("Exclusão DepSec");
const QString LocalSelectDepSec = QStringLiteral("Erro Select frm_DepSec, DepSec");
const QString LocalDeleteDepSec = QStringLiteral("Erro Delete frm_DepSec, DepSec");
const QString NaoExisteDepSec = QStringLiteral("Este id de categoria não existe no sistema");

QString textoNoDepSec(const DepSec &d)
{
    return d.codigo + QStringLiteral(" - ") + d.descSec;
}
} // namespace

TfrmDepSec::TfrmDepSec(QWidget *parent) : TCrudPadrao(parent)
{
    setupUi();
    connect(btnBusca, &QPushButton::clicked, this, &TfrmDepSec::btnBuscaClick);
    connect(btnColapse, &QPushButton::clicked, this, &TfrmDepSec::btnColapseClick);
    connect(btc_Imagem, &QPushButton::clicked, this, &TfrmDepSec::btc_ImagemClick);
    connect(tvCategoria, &QTreeWidget::currentItemChanged, this, &TfrmDepSec::tvCategoriaClick);
    connect(tvCategoria, &QTreeWidget::itemClicked, this, &TfrmDepSec::tvCategoriaClick);
    connect(tvBusca, &QListWidget::currentItemChanged, this, &TfrmDepSec::tvBuscaClick);
    connect(tvBusca, &QListWidget::itemClicked, this, &TfrmDepSec::tvBuscaClick);
    tvCategoria->installEventFilter(this);
    tvBusca->installEventFilter(this);
    FormCreate();
    OnKeyPress(edtBusca, [](QObject *, QChar &k) { k = k.toUpper(); });
}

TfrmDepSec::~TfrmDepSec() = default;

void TfrmDepSec::setupUi()
{
    setObjectName(QStringLiteral("frmDepSec"));
    setWindowTitle(TituloDepSec);
    resize(900, 600);

    edtBusca = new QLineEdit(this);
    setMaxLength(edtBusca, 40);
    btnBusca = new QPushButton(QStringLiteral("Busca..."), this);
    btnBusca->setObjectName(QStringLiteral("btnBusca"));
    tvBusca = new QListWidget(this);
    lbl1 = new QLabel(this);
    edtCategoria = new QLineEdit(this);
    edtCategoria->setInputMask(QStringLiteral("99.999; "));
    edtCategoria->setMaximumWidth(edtCategoria->fontMetrics().horizontalAdvance(QStringLiteral("00.000")) + 40);
    edtDescCategoria = new QLineEdit(this);
    defineCampos({{.widget = edtCategoria,
                   .rotulo = QStringLiteral("Departamento/ Seção"),
                   .chave = true,
                   .limpaEmRepouso = true},
                  {.widget = edtDescCategoria,
                   .rotulo = QStringLiteral("Descrição"),
                   .limite = 40,
                   .limpaEmRepouso = true,
                   .tecla = [](QObject *, QChar &k) { k = k.toUpper(); },
                   .estica = 1}});
    btnColapse = new QPushButton(QStringLiteral("Expande/Recolhe"), this);
    btnColapse->setObjectName(QStringLiteral("btnColapse"));
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setHeaderHidden(true);
    lbl3 = new QLabel(this);
    Img_Produto01 = new QLabel(this);
    Img_Produto01->setFixedSize(160, 160);
    Img_Produto01->setScaledContents(true);
    Img_Produto01->setFrameShape(QFrame::StyledPanel);
    btc_Imagem = new TColorButton(QStringLiteral("Seleciona Imagem"), this);
    btc_Imagem->setObjectName(QStringLiteral("btc_Imagem"));
    chk1 = new QCheckBox(QStringLiteral("Imprime Impressora Remota"), this);

    QGroupBox *busca = registros::arvore::caixaBusca(this, QStringLiteral("Digite uma Seção ou parte desta."),
                                                     edtBusca, btnBusca, tvBusca, lbl1);
    QGridLayout *campos = gradeCampos();
    campos->addWidget(btnColapse, 1, 2);

    auto *imagem = new QVBoxLayout;
    imagem->addWidget(Img_Produto01);
    imagem->addWidget(btc_Imagem);
    imagem->addWidget(chk1);
    imagem->addStretch(1);
    auto *arvore = new QHBoxLayout;
    arvore->addWidget(tvCategoria, 1);
    arvore->addLayout(imagem);

    auto *direita = new QVBoxLayout;
    direita->addLayout(campos);
    direita->addLayout(arvore, 1);
    direita->addWidget(lbl3);
    auto *corpo = new QHBoxLayout;
    corpo->addWidget(busca, 2);
    corpo->addLayout(direita, 3);
    layoutPrincipal()->addLayout(corpo, 1);
}

void TfrmDepSec::showEvent(QShowEvent *event)
{
    TCrudPadrao::showEvent(event);
    FormShow();
}

void TfrmDepSec::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadrao::closeEvent(event);
}

void TfrmDepSec::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
    {
        close();
        return;
    }
    TCrudPadrao::keyPressEvent(event);
}

bool TfrmDepSec::eventFilter(QObject *watched, QEvent *event)
{
    // Esc on either tree closes the window (the picker's way out)
    if ((watched == tvCategoria || watched == tvBusca) && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
    {
        close();
        return true;
    }
    return TCrudPadrao::eventFilter(watched, event);
}

void TfrmDepSec::FormShow()
{
    pSelectText.clear();
    Repouso();
    recarregaTreeView();
    edtBusca->setFocus();
    if (!conecta(dados()) || !dados().AcessoPerfil(QStringLiteral("frmDepSec"), TituloDepSec))
        close();
}

void TfrmDepSec::FormClose()
{
    soltaConsultaCompartilhada(dados());
    desconecta(dados());
}

QString TfrmDepSec::codigo() const
{
    return edtCategoria->text();
}

std::optional<consulta::Codigo> TfrmDepSec::escolhida() const
{
    return consulta::Codigo{edtCategoria->text(), edtDescCategoria->text()};
}

bool TfrmDepSec::recarregaTreeView()
{
    QList<DepSec> linhas;
    tvCategoria->clear();
    if (!conecta(dados()) ||
        !passoBanco(this, {.local = LocalSelectDepSec}, [&] { linhas = DepSecSql(dados().FDConnection1).lista(); }))
        return false;
    // each section under its own department; one whose department is missing stays at the top
    QHash<QString, QTreeWidgetItem *> departamentos;
    for (const DepSec &d : linhas)
    {
        const QString dep = departamentoDe(d.codigo);
        if (dep.isEmpty())
            continue;
        QTreeWidgetItem *pai = dep == d.codigo ? nullptr : departamentos.value(dep);
        auto *no = pai ? new QTreeWidgetItem(pai) : new QTreeWidgetItem(tvCategoria);
        no->setText(0, textoNoDepSec(d));
        if (dep == d.codigo)
            departamentos.insert(dep, no);
    }
    registros::arvore::mostraTotal(tvCategoria, lbl3, linhas.size());
    desconecta(dados());
    return true;
}

void TfrmDepSec::btnBuscaClick()
{
    tvBusca->clear();
    QList<DepSec> linhas;
    if (!conecta(dados()))
        return;
    if (!passoBanco(this, janelas::semLeitura(),
                    [&] { linhas = DepSecSql(dados().FDConnection1).busca(edtBusca->text()); }))
        return;
    for (const DepSec &d : linhas)
        tvBusca->addItem(textoNoDepSec(d));
    lbl1->setText(QStringLiteral("Total de DepSec encontradas: ") + QString::number(linhas.size()));
    desconecta(dados());
}

void TfrmDepSec::btnColapseClick()
{
    registros::arvore::alterna(tvCategoria, expandiu);
}

void TfrmDepSec::tvCategoriaClick()
{
    if (const QTreeWidgetItem *i = tvCategoria->currentItem())
    {
        pSelectText = i->text(0);
        Transfere();
        NovosCampos();
    }
}

void TfrmDepSec::tvBuscaClick()
{
    if (const std::optional<QString> texto = registros::arvore::resultado(*this, tvBusca))
    {
        pSelectText = *texto;
        Transfere();
    }
}

void TfrmDepSec::Transfere()
{
    TCrudPadrao::Transfere();
    if (pSelectText.isEmpty())
        return;
    edtCategoria->setText(pSelectText.left(6));
    edtDescCategoria->setText(pSelectText.mid(9, 40));
}

void TfrmDepSec::mostraImagem(const QByteArray &bytes)
{
    QImage imagem;
    if (imagem.loadFromData(bytes))
        Img_Produto01->setPixmap(QPixmap::fromImage(imagem));
    else
        Img_Produto01->clear();
}

void TfrmDepSec::limpaImagem()
{
    Img_Produto01->clear();
    caminhoImagem.clear();
    imagemPendente.clear();
}

void TfrmDepSec::NovosCampos()
{
    const QString id = codigo().trimmed();
    std::optional<Extras> e;
    if (!conecta(dados()) ||
        !passoBanco(this, {.local = {}, .titulo = {}}, [&] { e = DepSecSql(dados().FDConnection1).extras(id); }))
        return;
    if (!e)
        return;
    mostraImagem(e->imagem);
    chk1->setChecked(e->impRemoto);
}

void TfrmDepSec::btc_ImagemClick()
{
    const QString arquivo = ui::openFileName(QStringLiteral("Selecione a Imagem"), programdir::path(),
                                             QStringLiteral("JPEG (*.jpg)"), this);
    if (arquivo.isEmpty())
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return;
    // never more than the limit in memory: a file that fills it is too big
    const QByteArray bytes = f.read(TamanhoMaximoImagem);
    if (bytes.size() >= TamanhoMaximoImagem)
    {
        Mensagem(QStringLiteral("O tamanho máximo da imagem não deve ultrapassar 140 Kbytes."),
                 QStringLiteral("Cadastro de produto."));
        return;
    }
    mostraImagem(bytes);
    caminhoImagem = arquivo;
    imagemPendente = bytes;
}

void TfrmDepSec::Habilita()
{
    TCrudPadrao::Habilita();
    if (pBotao == janelas::Estado::Inclui || pBotao == janelas::Estado::Altera)
    {
        btc_Imagem->setVisible(true);
        chk1->setEnabled(true);
        tvCategoria->setEnabled(false);
        tvBusca->setEnabled(false);
    }
}

void TfrmDepSec::Desabilita()
{
    TCrudPadrao::Desabilita();
    edtBusca->clear();
    tvCategoria->setEnabled(true);
    tvBusca->setEnabled(true);
    btc_Imagem->setVisible(false);
    chk1->setEnabled(false);
}

void TfrmDepSec::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    Limpa();
    Habilita();
    edtCategoria->setFocus();
}

void TfrmDepSec::btnEditarClick()
{
    TCrudPadrao::btnEditarClick();
    if (!registros::arvore::comCodigo(this, codigo(), TituloValidacaoDepSec))
        return;
    Habilita();
    const QString id = codigo().trimmed();
    std::optional<Extras> e;
    // a failed start returns to rest, so no save can follow it
    if (!conecta(dados()) || !passoBanco(this, {.local = {}, .titulo = {}, .depois = [this] { Repouso(); }},
                                         [&]
                                         {
                                             dados().TransfCampos(QStringLiteral("Depto_Secoes"));
                                             e = DepSecSql(dados().FDConnection1).extras(id);
                                         }))
    {
        if (pBotao != janelas::Estado::Repouso)
            Repouso();
        return;
    }
    if (e)
        mostraImagem(e->imagem);
    edtDescCategoria->setFocus();
}

void TfrmDepSec::btnSalvarClick()
{
    registros::arvore::salva(this, [this] { return incluir(); }, [this] { return alterar(); },
                             [this] { fimOperacao(); });
}

bool TfrmDepSec::incluir()
{
    const QString id = codigo().trimmed();
    const QString descricao = edtDescCategoria->text();
    if (departamentoDe(id).isEmpty() || descricao.trimmed().isEmpty() || id.startsWith(QStringLiteral("00")))
    {
        Mensagem(QStringLiteral("Informe corretamente o id(Completo) e a descrição do Departamento / Seção"),
                 TituloValidacaoDepSec);
        return false;
    }
    bool existe = false;
    const Falha falha{.local = LocalSelectDepSec, .titulo = {}};
    if (!passoBanco(this, falha, [&] { existe = DepSecSql(dados().FDConnection1).existe(id); }))
        return false;
    if (existe)
    {
        Mensagem(QStringLiteral("Este id de categoria já existe no sistema"));
        return false;
    }
    const QString departamento = departamentoDe(id);
    QString descDep = descricao;
    if (departamento != id)
    {
        descDep = dados().BuscaBanco(SqlDescDepartamento, QStringLiteral("Depto_Secoes"),
                                     {{QStringLiteral("id"), departamento}});
        if (descDep == u"Não Encontrado" || descDep.startsWith(QStringLiteral("ERR")))
        {
            Mensagem(QStringLiteral("Categoria sem Instância Superior"));
            return false;
        }
    }
    Gravacao g{id, descDep, descricao, TFuncGerais::Dat_Car(relogio::hoje()), chk1->isChecked(), std::nullopt};
    if (!caminhoImagem.isEmpty())
        g.imagem = imagemPendente;
    if (!passoBanco(this, falha, [&] { DepSecSql(dados().FDConnection1).inclui(g); }))
        return false;
    Mensagem(QStringLiteral("Registro gravado com sucesso"));
    limpaImagem();
    return true;
}

bool TfrmDepSec::alterar()
{
    const QString id = codigo().trimmed();
    Gravacao g{id, {}, edtDescCategoria->text(), TFuncGerais::Dat_Car(relogio::hoje()), chk1->isChecked(),
               std::nullopt};
    if (!caminhoImagem.isEmpty())
        g.imagem = imagemPendente;
    qint64 linhas = 0;
    if (!passoBanco(this, {.local = LocalDeleteDepSec, .titulo = {}},
                    [&] { linhas = DepSecSql(dados().FDConnection1).altera(g); }))
        return false;
    if (linhas == 0)
    {
        Mensagem(NaoExisteDepSec, TituloValidacaoDepSec);
        return false;
    }
    Mensagem(QStringLiteral("Registro alterado com sucesso"), QStringLiteral("Acesso ao Banco"));
    limpaImagem();
    return true;
}

void TfrmDepSec::fimOperacao()
{
    registros::arvore::fimOperacao(this, tvCategoria, [this] { return recarregaTreeView(); });
}

void TfrmDepSec::btnDeletarClick()
{
    const QString id = codigo().trimmed();
    registros::arvore::exclui(this,
                              {.arvore = tvCategoria,
                               .codigo = id,
                               .descricao = edtDescCategoria->text(),
                               .tituloEscolha = QStringLiteral("Exclusão de DepSec"),
                               .titulo = TituloExclusaoDepSec,
                               .local = LocalDeleteDepSec,
                               .naoExiste = NaoExisteDepSec,
                               .confere =
                                   [this, id]
                               {
                                   const bool existe = DepSecSql(dados().FDConnection1).existe(id);
                                   return std::pair{existe, existe && DepSecSql(dados().FDConnection1).temSecoes(id)};
                               },
                               .exclui = [this, id] { DepSecSql(dados().FDConnection1).exclui(id); },
                               .fim = [this] { fimOperacao(); }});
}

void TfrmDepSec::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    limpaImagem();
    Repouso();
    tvCategoria->setEnabled(true);
}
