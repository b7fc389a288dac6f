#include "pricing/etiquetas/EtiquetasBase.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pricing/etiquetas/frm_VisualizadorEtiquetas.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace etiquetas;

namespace
{
const QString TituloPrecos = QStringLiteral("Precos");
const QString TituloEtiquetas = QStringLiteral("Etiquetas");

QLineEdit *campoEtiqueta(QWidget *pai, const char *nome, int largura, bool leitura = false)
{
    auto *e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setFixedWidth(largura);
    if (leitura)
        e->setReadOnly(true);
    return e;
}

TColorButton *botaoColorido(QWidget *pai, const char *nome, const QString &texto, const QString &dica = {})
{
    auto *b = new TColorButton(texto, pai);
    b->setObjectName(QString::fromLatin1(nome));
    b->setToolTip(dica);
    b->setMinimumHeight(30);
    return b;
}

// Template, the name the missing-template message gives, whether it takes the store and version, and whether its
// price object follows the price switch.
struct Modelo
{
    QString arquivo;
    QString nomeNaMensagem;
    bool variaveis;
    bool memoPreco;
};
} // namespace

const QStringList &TEtiquetasBase::Formatos()
{
    static const QStringList f{QStringLiteral("105 mm X 35 mm - Etiqueta de gôndola - 1 coluna"),
                               QStringLiteral("27 mm X 15 mm - Etiqueta de produto - 3 colunas"),
                               QStringLiteral("105 mm X 35 mm - Etiqueta de promoção - 1 coluna deitada"),
                               QStringLiteral("105 mm X 35 mm - Etiqueta de gôndola - 1 coluna c/ 2 etiquetas"),
                               QStringLiteral("33 mm X 22 mm - Etiqueta de produto - 3 colunas")};
    return f;
}

TEtiquetasBase::TEtiquetasBase(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    frxReport1.addDataset(&cds);
    frxReport1.onBeforePrint = [this](report::ReportComponent &c) { preparaSimbolo(c); };
}

void TEtiquetasBase::montaJanela(QWidget *extras)
{
    cmbLojas = new QComboBox(this);
    cmbLojas->setObjectName(QStringLiteral("cmbLojas"));
    cmbLojas->setMinimumWidth(300);
    cmbEtiquetas = new QComboBox(this);
    cmbEtiquetas->setObjectName(QStringLiteral("cmbEtiquetas"));
    cmbEtiquetas->addItems(Formatos());
    cmbEtiquetas->setCurrentIndex(-1);
    rgSelecao = new TRadioGroup(QStringLiteral("Tipo da seleção"),
                                {QStringLiteral("Seleção manual"), QStringLiteral("Preço de início de promoção"),
                                 QStringLiteral("Preço de retorno de promoção"),
                                 QStringLiteral("Data de Alteração de Preços")},
                                this);
    rgSelecao->setItemIndex(0);
    rgModo = new TRadioGroup(QStringLiteral("Modo de saída"),
                             {QStringLiteral("Imprimir direto"), QStringLiteral("Visualização")}, this);
    rgModo->setItemIndex(1);
    rgPreco = new TRadioGroup(QStringLiteral("Com ou sem preço"),
                              {QStringLiteral("Com preço"), QStringLiteral("Sem preço")}, this);
    rgPreco->setItemIndex(0);
    cmbPromocoes = new QComboBox(this);
    cmbPromocoes->setObjectName(QStringLiteral("cmbPromocoes"));
    cmbPromocoes->setMinimumWidth(360);
    dtpInicio = novoSeletorData(this);
    dtpFim = novoSeletorData(this);
    edtCodigoBarras = campoEtiqueta(this, "edtCodigoBarras", 130);
    setMaxLength(edtCodigoBarras, 14);
    setNumbersOnly(edtCodigoBarras);
    btnBusca = janelas::botao(QStringLiteral("btnBusca"), QStringLiteral("..."), QStringLiteral("Consulta Produtos (F2)"),
                              this);
    btnBusca->setFixedWidth(32);
    edtProduto = campoEtiqueta(this, "edtProduto", 300, true);
    edtCodigo = campoEtiqueta(this, "edtCodigo", 80, true);
    edtCodigo->setText(QStringLiteral("0"));
    edtQuantidade = campoEtiqueta(this, "edtQuantidade", 60);
    setNumbersOnly(edtQuantidade);
    btnInclui = botaoColorido(this, "btnInclui", QStringLiteral("Incluir..."), QStringLiteral("Inclui o produto la lista ao lado...."));
    btnVisual = botaoColorido(this, "btnVisual", QStringLiteral("Visualizador de etiquetas"));
    btnImprime = botaoColorido(this, "btnImprime", QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."));
    stgProdutos = new ::StringGrid(this);
    stgProdutos->setObjectName(QStringLiteral("stgProdutos"));
    stgProdutos->setColCount(4);
    stgProdutos->setRowCount(15);
    janelas::montaTitulos(stgProdutos, {{"EAN", 125}, {"Descrição", 230}, {"Valor", 60}, {"Categoria", 210}});

    auto *topo = new QGridLayout;
    topo->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), 0, 0);
    topo->addWidget(cmbLojas, 0, 1);
    topo->addWidget(janelas::rotulo(QStringLiteral("Tamanho da etiqueta:"), this), 1, 0);
    topo->addWidget(cmbEtiquetas, 1, 1);
    topo->addWidget(janelas::rotulo(QStringLiteral("Promoções:"), this), 2, 0);
    topo->addWidget(cmbPromocoes, 2, 1);
    topo->setColumnStretch(2, 1);

    auto *periodo = new QGroupBox(QStringLiteral("Período de alteração de preços:"), this);
    auto *pl = new QHBoxLayout(periodo);
    pl->addWidget(janelas::rotulo(QStringLiteral("Início:"), this));
    pl->addWidget(dtpInicio);
    pl->addWidget(janelas::rotulo(QStringLiteral("Fim:"), this));
    pl->addWidget(dtpFim);
    pl->addStretch();

    auto *produto = new QGridLayout;
    produto->addWidget(janelas::rotulo(QStringLiteral("Código de barras:"), this), 0, 0, 1, 2);
    produto->addWidget(janelas::rotulo(QStringLiteral("Descrição"), this), 0, 2);
    produto->addWidget(janelas::rotulo(QStringLiteral("Id"), this), 0, 3);
    produto->addWidget(edtCodigoBarras, 1, 0);
    produto->addWidget(btnBusca, 1, 1);
    produto->addWidget(edtProduto, 1, 2);
    produto->addWidget(edtCodigo, 1, 3);
    produto->setColumnStretch(4, 1);

    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(rgModo);
    opcoes->addWidget(rgPreco);

    auto *esquerda = new QVBoxLayout;
    esquerda->addLayout(topo);
    esquerda->addWidget(rgSelecao);
    esquerda->addWidget(periodo);
    esquerda->addLayout(produto);
    esquerda->addLayout(opcoes);
    if (extras)
        esquerda->addWidget(extras);
    esquerda->addStretch();
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btnInclui);
    botoes->addWidget(btnVisual);
    botoes->addWidget(btnImprime);
    esquerda->addLayout(botoes);

    auto *direita = new QVBoxLayout;
    direita->addWidget(janelas::rotulo(QStringLiteral("Etiquetas a serem impressas"), this));
    direita->addWidget(stgProdutos, 1);

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(12, 10, 12, 10);
    layout->setSpacing(12);
    layout->addLayout(esquerda);
    layout->addLayout(direita, 1);
    resize(1300, 600);

    connect(cmbLojas, &QComboBox::activated, this, [this] { cmbLojasChange(); });
    connect(cmbEtiquetas, &QComboBox::activated, this, [this] { cmbEtiquetasChange(); });
    for (QRadioButton *r : rgSelecao->findChildren<QRadioButton *>())
        connect(r, &QRadioButton::clicked, this, [this] { rgSelecaoClick(); });
    connect(dtpFim, &TSeletorData::dateChanged, this, [this] { dtpFimChange(); });
    connect(btnBusca, &QToolButton::clicked, this, [this] { btnBuscaClick(); });
    connect(btnInclui, &QPushButton::clicked, this, [this] { btnIncluiClick(); });
    connect(btnVisual, &QPushButton::clicked, this, [this] { btnVisualClick(); });
    connect(btnImprime, &QPushButton::clicked, this, [this] { btnImprimeClick(); });
    FormCreate();
    painel::ligaCodigoBarras(
        *this, edtCodigoBarras, [this] { edtCodigoBarrasEnter(); }, [this] { btnBuscaClick(); });
}

void TEtiquetasBase::carregaLojas()
{
    cmbLojas->clear();
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLojas->addItem(sessao().lojasRede[i]);
    cmbLojas->setCurrentIndex(-1);
}

bool TEtiquetasBase::lojaEscolhida() const
{
    return cmbLojas->currentIndex() >= 0;
}

int TEtiquetasBase::numeroLoja() const
{
    return cmbLojas->currentText().left(2).toInt();
}

void TEtiquetasBase::desabilita()
{
    Data_Inicial = Data_Final = relogio::hoje().toString(QStringLiteral("dd/MM/yyyy"));
    dtpInicio->setDate(relogio::hoje());
    dtpFim->setDate(relogio::hoje());
    dtpInicio->setEnabled(false);
    dtpFim->setEnabled(false);
    rgSelecao->setItemIndex(0);
    rgSelecao->setEnabled(false);
    cmbPromocoes->setCurrentIndex(-1);
    cmbPromocoes->setEnabled(false);
    for (QWidget *w : {static_cast<QWidget *>(edtCodigoBarras), static_cast<QWidget *>(btnBusca),
                       static_cast<QWidget *>(edtProduto), static_cast<QWidget *>(edtCodigo),
                       static_cast<QWidget *>(edtQuantidade), static_cast<QWidget *>(rgModo)})
        w->setEnabled(false);
    rgPreco->setItemIndex(0);
    rgPreco->setEnabled(false);
    btnInclui->setEnabled(true);
}

void TEtiquetasBase::escolheSelecao(int tipo)
{
    if (rgSelecao->ItemIndex() == tipo)
        return;
    rgSelecao->setItemIndex(tipo);
    rgSelecaoClick();
}

void TEtiquetasBase::limpaLista()
{
    for (int r = 1; r < stgProdutos->RowCount(); ++r)
        stgProdutos->setRows(r, {QString(), QString(), QString(), QString()});
}

void TEtiquetasBase::esvaziaLista()
{
    stgProdutos->setRowCount(1);
    stgProdutos->setRowCount(15);
}

void TEtiquetasBase::rgSelecaoClick()
{
    limpaLista();
    dtpInicio->setDate(relogio::hoje());
    dtpFim->setDate(relogio::hoje());
    edtProduto->clear();
    edtCodigo->setText(QStringLiteral("0"));
    edtCodigoBarras->clear();
    edtCodigoBarras->setEnabled(false);
    cmbPromocoes->setCurrentIndex(-1);
    const int tipo = rgSelecao->ItemIndex();
    if (tipo == 0)
    {
        edtCodigoBarras->setEnabled(true);
        btnBusca->setEnabled(true);
        cmbPromocoes->setEnabled(false);
        dtpInicio->setEnabled(false);
        dtpFim->setEnabled(false);
        rgPreco->setEnabled(true);
        rgPreco->setItemIndex(0);
    }
    else
    {
        const bool promocao = tipo == 1 || tipo == 2;
        cmbPromocoes->setEnabled(promocao);
        dtpInicio->setEnabled(!promocao);
        dtpFim->setEnabled(!promocao);
        btnBusca->setEnabled(false);
        edtQuantidade->setEnabled(false);
    }
}

void TEtiquetasBase::dtpFimChange()
{
    if (dtpFim->date().isValid() && dtpInicio->date().isValid() && dtpFim->date() < dtpInicio->date())
    {
        Mensagem(QStringLiteral("A data inicial não pode ser maior que a data final."));
        dtpFim->setDate(relogio::hoje());
    }
}

bool conectaEtiquetas(TFormBase &janela, std::unique_ptr<EtiquetasSql> &dados)
{
    if (!painel::conectaCentral(janela))
        return false;
    if (!dados)
        dados = std::make_unique<EtiquetasSql>(janela.meios().banco.conexao());
    return true;
}

void TEtiquetasBase::cmbLojasChange()
{
    confereLojaEscolhida(*this, cmbLojas);
}

bool TEtiquetasBase::passo(const QString &operacao, const std::function<void()> &f)
{
    return conecta() && painel::leitura(*this, QStringLiteral("Etiquetas"), operacao, f);
}

void TEtiquetasBase::recarregaPromocoes()
{
    QList<Promocao> lista;
    if (!passo(QStringLiteral("Promocoes"), [&] { lista = sql().promocoes(); }))
        return;
    cmbPromocoes->clear();
    const auto data = [](const QString &d) { return d.size() < 6 ? QString() : d.mid(4, 2) + u'/' + d.mid(2, 2) + QStringLiteral("/20") + d.left(2); };
    for (const Promocao &p : lista)
        cmbPromocoes->addItem(QStringLiteral(" | ") + p.id + QStringLiteral(" | ") + p.descricao + QStringLiteral(" | ") +
                              data(p.inicio) + QStringLiteral(" | ") + data(p.fim) + QStringLiteral(" | "));
    cmbPromocoes->setCurrentIndex(-1);
}

int TEtiquetasBase::BuscaVago(int coluna)
{
    return painel::linhaVaga(*stgProdutos, coluna);
}

void TEtiquetasBase::poeNaLista(const Etiqueta &e)
{
    stgProdutos->setRows(BuscaVago(ColDescricao), {e.ean, e.descricao, e.valor, e.categoria});
}

void TEtiquetasBase::edtCodigoBarrasEnter()
{
    const QString ean = TFuncGerais::ZeroEsquerda(edtCodigoBarras->text().trimmed(), 14);
    edtCodigoBarras->setText(ean);
    if (ean == u"00000000000000")
        return;
    if (!lojaEscolhida())
    {
        Mensagem(QStringLiteral("Informe a Loja"), TituloPrecos);
        return;
    }
    std::optional<ProdutoEan> p;
    if (!passo(QStringLiteral("Ean"), [&] { p = sql().porEan(ean, numeroLoja()); }))
        return;
    if (!p)
    {
        painel::semProduto(*this, edtCodigoBarras);
        return;
    }
    edtProduto->setText(p->descricao);
    edtCodigo->setText(p->id);
    btnIncluiClick();
}

void TEtiquetasBase::btnBuscaClick()
{
    painel::buscaProduto(*this, m_faces, edtCodigo, edtProduto, edtCodigoBarras);
}

void TEtiquetasBase::btnIncluiClick()
{
    if (!lojaEscolhida())
    {
        Mensagem(QStringLiteral("Informe a Loja"), TituloPrecos);
        return;
    }
    const int tipo = rgSelecao->ItemIndex();
    if (somenteManual() && tipo != 0)
    {
        Mensagem(QStringLiteral("Somente Seleção Manual é Permitida p/Etiqueta de Produtos ou Preços"), TituloPrecos);
        return;
    }
    QList<Etiqueta> linhas;
    if (tipo == 3)
    {
        const QDate ini = dtpInicio->date(), fim = dtpFim->date();
        if (!ini.isValid() || !fim.isValid() || fim < ini)
        {
            Mensagem(QStringLiteral("Informe a Data Inicial e Final corretamente"), TituloPrecos);
            return;
        }
        const QString i = TFuncGerais::Dat_Car(ini), f = TFuncGerais::Dat_Car(fim);
        if (!passo(QStringLiteral("Precos"),
                   [&] {
                       linhas = buscaNoLog() ? sql().alteradosNoLog(numeroLoja(), i, f)
                                             : sql().alterados(numeroLoja(), i, f);
                   }))
            return;
        if (linhas.isEmpty())
        {
            Mensagem(QStringLiteral("Não Achei Itens nas Datas"), TituloEtiquetas);
            return;
        }
    }
    else if (tipo == 1 || tipo == 2)
    {
        if (cmbPromocoes->currentIndex() < 0)
        {
            Mensagem(QStringLiteral("Escolha uma Promoção"), TituloEtiquetas);
            return;
        }
        const int grupo = TFuncGerais::Le_Campo(1, cmbPromocoes->currentText()).trimmed().toInt();
        if (!passo(QStringLiteral("Promo"), [&] { linhas = sql().promocao(grupo, tipo == 2); }))
            return;
        if (linhas.isEmpty())
        {
            Mensagem(QStringLiteral("Não Achei Itens na Promoção"), TituloEtiquetas);
            return;
        }
    }
    else
    {
        const QString id = edtCodigo->text().trimmed();
        if (edtProduto->text().isEmpty() || id.isEmpty() || id == u"0")
        {
            Mensagem(QStringLiteral("Selecione um produto."));
            return;
        }
        std::optional<Etiqueta> e;
        if (!passo(QStringLiteral("Inc"), [&] { e = sql().produto(id.toLongLong(), numeroLoja()); }))
            return;
        if (e)
            poeNaLista(*e);
        edtCodigo->clear();
        edtProduto->clear();
        edtCodigoBarras->clear();
        cmbLojas->setEnabled(false);
        cmbEtiquetas->setEnabled(false);
        edtCodigoBarras->setFocus();
        depoisInclusaoManual();
        return;
    }
    for (const Etiqueta &e : linhas)
        poeNaLista(e);
    btnInclui->setEnabled(false);
    cmbLojas->setEnabled(false);
    cmbEtiquetas->setEnabled(false);
}

void TEtiquetasBase::btnVisualClick()
{
    TfrmVisualizadorEtiquetas v(this);
    ui::execModal(&v);
}

void TEtiquetasBase::GravaTabelaMemoria()
{
    cds.clearRows();
    for (int r = 1; r < stgProdutos->RowCount(); ++r)
        if (!stgProdutos->Cells(ColDescricao, r).trimmed().isEmpty())
            cds.appendRow({stgProdutos->Cells(ColDescricao, r).left(TamDescricao),
                           stgProdutos->Cells(ColValor, r).left(TamValor), stgProdutos->Cells(ColEan, r).left(TamEan),
                           stgProdutos->Cells(ColCategoria, r).left(TamCategoria)});
}

void TEtiquetasBase::GravaCopias(int copias)
{
    cds.clearRows();
    for (int i = 0; i < copias; ++i)
        cds.appendRow({stgProdutos->Cells(ColDescricao, 1).left(TamDescricao),
                       stgProdutos->Cells(ColValor, 1).left(TamValor), stgProdutos->Cells(ColEan, 1).left(TamEan),
                       stgProdutos->Cells(ColCategoria, 1).left(TamCategoria)});
}

void TEtiquetasBase::preparaSimbolo(report::ReportComponent &c)
{
    auto *o = dynamic_cast<report::ReportObject *>(&c);
    if (!o || cds.Eof())
        return;
    const bool barras = o->type() == report::ReportObject::Type::Barcode && o->name().startsWith(QStringLiteral("Barras"));
    const bool texto = o->name().startsWith(QStringLiteral("TextoEan"));
    if (!barras && !texto)
        return;
    const Simbolo s = simboloDoEan(cds.value(QStringLiteral("ean")).toString());
    if (texto)
    {
        o->setVisible(s.tipo == Simbolo::Texto);
        return;
    }
    o->setVisible(s.tipo != Simbolo::Texto);
    if (s.tipo == Simbolo::Texto)
        return;
    auto *b = static_cast<report::BarcodeObject *>(o);
    b->barType = s.tipo == Simbolo::Ean8 ? report::BarcodeType::Ean8 : report::BarcodeType::Ean13;
    b->content = report::TextTemplate::parse(s.dados, false, nullptr);
}

bool TEtiquetasBase::confirmaImpressao(const QString &etiquetas)
{
    if (!lojaEscolhida())
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return false;
    }
    if (stgProdutos->Cells(ColDescricao, 1).isEmpty())
    {
        Mensagem(QStringLiteral("Carregue a lista clicando no botão \"Incluir\"."));
        return false;
    }
    return Confirma(etiquetas.isNull() ? QStringLiteral("Imprime ?")
                                       : QStringLiteral("Imprime ") + etiquetas + QStringLiteral(" Etiquetas de Produtos ?"));
}

void TEtiquetasBase::reabreListas()
{
    esvaziaLista();
    cmbLojas->setEnabled(true);
    cmbEtiquetas->setEnabled(true);
    btnInclui->setEnabled(true);
    cmbEtiquetas->setFocus();
}

bool TEtiquetasBase::imprimeFormato(int formato)
{
    Modelo m;
    switch (formato)
    {
    case Produto27x15:
        m = {QStringLiteral("Et27x15uma-New.fr3"), QStringLiteral("Et27X15uma-New.fr3"), false, true};
        break;
    case Deitada:
        m = {QStringLiteral("Et105X35deitada.fr3"), QStringLiteral("Et105X35deitado.fr3"), false, false};
        break;
    case GondolaDupla:
        m = {QStringLiteral("Et105X35PorDois-New.fr3"), QStringLiteral("Et105X35PorDois-New.fr3"), true, false};
        break;
    case Produto33x22:
        m = {QStringLiteral("Et33x22uma-New.fr3"), QStringLiteral("Et27X15uma-New.fr3"), false, true};
        break;
    default:
        m = {modeloGondola(), QStringLiteral("Et105X35-New.fr3"), true, false};
        break;
    }
    const QString caminho = TDataModule1R::templatePath(m.arquivo);
    // only the main window's gondola template is fetched from the update folder
    if (m.arquivo == u"Et105X35-New4.fr3" && !QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, m.arquivo, sessao().pastaVersao);
    frxReport1.printOptions.showDialog = false;
    frxReport1.printOptions.copies = 1;
    if (!frxReport1.loadFromFile(caminho))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório ETQ01 Não Encontrado. Avise ao Suporte.\n"
                                "Impressão Etiquestas de Barras – ") +
                 m.nomeNaMensagem);
        return false;
    }
    frxReport1.setFileName(m.arquivo);
    if (m.variaveis)
    {
        frxReport1.setVariable(QStringLiteral("LojaAtual"), TFuncGerais::parteTexto(cmbLojas->currentText(), QStringLiteral(" | ")));
        frxReport1.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    }
    if (m.memoPreco && rgPreco->ItemIndex() == 1)
        if (report::ReportObject *memo = frxReport1.findObject(QStringLiteral("Memo3")))
            memo->setVisible(false);
    if (!frxReport1.prepare())
    {
        Mensagem(frxReport1.errorString());
        return true;
    }
    if (rgModo->ItemIndex() == 0)
        frxReport1.print(this);
    else
        frxReport1.showPreview(this);
    return true;
}

void TEtiquetasBase::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    m_dados.reset();
    TFormBase::closeEvent(event);
}
