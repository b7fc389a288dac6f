#include "pricing/etiquetas/frm_EtqBarras.h"

#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "pricing/etiquetas/frm_UnicaNotaEtq.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QWidget>

TfrmEtqBarras::TfrmEtqBarras(QWidget *parent, const janelas::Meios &m) : TEtiquetasBase(parent, m)
{
    setWindowTitle(QStringLiteral("Impressão Etiquetas de Barras Impressora Térmica"));
    auto *extras = new QWidget(this);
    edtUnidades = new QLineEdit(extras);
    edtUnidades->setObjectName(QStringLiteral("edtUnidades"));
    edtUnidades->setFixedWidth(60);
    edtUnidades->setReadOnly(true);
    btcNota = new TColorButton(QStringLiteral("Inclui Itens da NFe"), extras);
    btcNota->setObjectName(QStringLiteral("btcNota"));
    btcNota->setMinimumHeight(30);
    Btc1 = new TColorButton(QStringLiteral("Esvazia Arquivo Alterados"), extras);
    Btc1->setObjectName(QStringLiteral("Btc1"));
    Btc1->setMinimumHeight(30);
    auto *g = new QGridLayout(extras);
    g->setContentsMargins(0, 0, 0, 0);
    // the quantity field is built by the base; here it sits beside the total
    g->addWidget(janelas::rotulo(QStringLiteral("Qt.de linhas:"), extras), 0, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Tot.etiquetas:"), extras), 0, 1);
    g->addWidget(btcNota, 1, 2);
    g->addWidget(Btc1, 1, 3);
    montaJanela(extras);
    g->addWidget(edtQuantidade, 1, 0);
    g->addWidget(edtUnidades, 1, 1);
    g->setColumnStretch(4, 1);

    connect(btcNota, &QPushButton::clicked, this, &TfrmEtqBarras::btcNotaClick);
    connect(Btc1, &QPushButton::clicked, this, &TfrmEtqBarras::Btc1Click);
    connect(stgProdutos, &::StringGrid::celulaClicada, this, [this](int, int row) { stgProdutosSelectCell(row); });
    connect(stgProdutos, &QAbstractItemView::doubleClicked, this, [this] { stgProdutosDblClick(); });
    OnExit(edtQuantidade, [this](QObject *) { edtQuantidadeExit(); });
}

TfrmEtqBarras::~TfrmEtqBarras() = default;

void TfrmEtqBarras::FormShow()
{
    carregaLojas();
    esvaziaLista();
    if (cmbLojas->count() > 0)
        cmbLojas->setCurrentIndex(0);
    cmbEtiquetas->setCurrentIndex(Gondola);
    desabilita();
    Organiza();
    edtCodigoBarras->setFocus();
}

void TfrmEtqBarras::cmbEtiquetasChange()
{
    Organiza();
}

void TfrmEtqBarras::Organiza()
{
    if (!lojaEscolhida() || cmbEtiquetas->currentIndex() < 0)
        return;
    const int formato = cmbEtiquetas->currentIndex();
    escolheSelecao(0);
    cmbPromocoes->setEnabled(false);
    dtpInicio->setEnabled(false);
    dtpFim->setEnabled(false);
    edtCodigoBarras->setEnabled(true);
    btnBusca->setEnabled(true);
    edtProduto->setEnabled(false);
    edtCodigo->setEnabled(false);
    btnInclui->setEnabled(true);
    rgModo->setEnabled(true);
    if (formato == Gondola || formato == GondolaDupla)
    {
        rgSelecao->setEnabled(true);
        edtQuantidade->setEnabled(false);
        rgPreco->setItemIndex(0);
        rgPreco->setEnabled(false);
        recarregaPromocoes();
    }
    else
    {
        rgSelecao->setEnabled(false);
        rgPreco->setEnabled(true);
        const bool produto = formato == Produto27x15 || formato == Produto33x22;
        edtQuantidade->setEnabled(produto);
        if (produto)
        {
            edtQuantidade->setText(QStringLiteral("1"));
            edtUnidades->setText(QStringLiteral("3"));
        }
        else
            rgModo->setItemIndex(0);
    }
    edtCodigoBarras->setFocus();
}

void TfrmEtqBarras::edtQuantidadeExit()
{
    edtUnidades->setText(QString::number(3 * TFuncGerais::So_NumerosT(edtQuantidade->text()).toInt()));
}

void TfrmEtqBarras::btcNotaClick()
{
    // the labels carry the prices of the store chosen here
    if (!lojaEscolhida())
    {
        Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Precos"));
        return;
    }
    TfrmUnicaNotaEtq nota(numeroLoja(), this, m_faces);
    ui::execModal(&nota);
    if (!Confirma(QStringLiteral("Inclui os Itens da Nota")))
        return;
    for (const QStringList &i : nota.itens())
        poeNaLista({i[4], i[1], i[2], i[3], i[0]});
}

void TfrmEtqBarras::Btc1Click()
{
    if (!Confirma(QStringLiteral("Limpa os Alterados ?")))
        return;
    // the list as the user sees it: the products and prices its labels were printed with
    QList<etiquetas::Etiqueta> lista;
    for (int r = 1; r < stgProdutos->RowCount(); ++r)
        if (!stgProdutos->Cells(ColEan, r).trimmed().isEmpty())
            lista << etiquetas::Etiqueta{stgProdutos->Cells(ColEan, r),
                                         stgProdutos->Cells(ColDescricao, r),
                                         stgProdutos->Cells(ColValor, r),
                                         {},
                                         {}};
    if (!lista.isEmpty())
    {
        if (!lojaEscolhida())
        {
            Mensagem(QStringLiteral("Informe a Loja"), QStringLiteral("Precos"));
            return;
        }
        const QString ini = TFuncGerais::Dat_Car(dtpInicio->date()), fim = TFuncGerais::Dat_Car(dtpFim->date());
        if (!conecta())
            return;
        if (!janelas::passoBanco(this,
                                 {.local = QStringLiteral("Etiquetas Esvazia Alterados"),
                                  .texto = QStringLiteral("Erro Atualização. Acesso ao Banco de Dados %1"),
                                  .titulo = QString()},
                                 [&] { sql().marcaEtiquetados(numeroLoja(), ini, fim, lista); }))
            return;
    }
    Mensagem(QStringLiteral("Fim de Processamento"));
}

void TfrmEtqBarras::stgProdutosSelectCell(int row)
{
    PublicLinha = row;
}

void TfrmEtqBarras::stgProdutosDblClick()
{
    if (PublicLinha >= 1 && PublicLinha < stgProdutos->RowCount())
        TFuncGerais::GridDeleteLinha(PublicLinha, *stgProdutos);
}

void TfrmEtqBarras::btnImprimeClick()
{
    const int formato = cmbEtiquetas->currentIndex();
    const bool produto = formato == Produto27x15 || formato == Produto33x22;
    if (produto)
        edtQuantidadeExit();
    if (!confirmaImpressao(produto ? edtUnidades->text() : QString()))
        return;
    if (produto)
        GravaCopias(edtUnidades->text().toInt());
    else
        GravaTabelaMemoria();
    imprimeFormato(formato);
    reabreListas();
}
