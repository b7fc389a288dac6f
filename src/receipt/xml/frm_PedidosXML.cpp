#include "receipt/xml/frm_PedidosXML.h"

#include "core/ColorButton.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/StringGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QVBoxLayout>

TfrmPedidosXML *frmPedidosXML = nullptr;

TfrmPedidosXML::TfrmPedidosXML(QWidget *parent) : TFormBase(parent)
{
    setupUi();
    connect(Btc3, &QPushButton::clicked, this, &QWidget::close);
    FormCreate();
}

TfrmPedidosXML::~TfrmPedidosXML()
{
    if (frmPedidosXML == this)
        frmPedidosXML = nullptr;
}

void TfrmPedidosXML::setupUi()
{
    setObjectName(QStringLiteral("frmPedidosXML"));
    setWindowTitle(QStringLiteral(" Cruzamento de Pedidos com XML de Entrada"));
    resize(1240, 620);
    const auto campo = [this](const char *nome)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        e->setEnabled(false);
        return e;
    };
    edt_CnpjFab = campo("edt_CnpjFab");
    edt_RazaoFab = campo("edt_RazaoFab");
    edt_Nota = campo("edt_Nota");
    edt_Serie = campo("edt_Serie");
    edt_ChaveNF = campo("edt_ChaveNF");
    edt_Emissao = campo("edt_Emissao");
    edt_Recebimento = campo("edt_Recebimento");
    edt_Recebimento->setEnabled(true);
    edt_TotalNota = campo("edt_TotalNota");
    edt_Frete = campo("edt_Frete");
    edt_Encargos = campo("edt_Encargos");
    edt_Desconto = campo("edt_Desconto");
    edt_vProd = campo("edt_vProd");
    edt_fornec_pedido = campo("edt_fornec_pedido");
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    TFuncGerais::DesenhaGrid(*StringGrid);
    Btc3 = new TColorButton(QStringLiteral("Retorna ao XML da NFe"), this);
    Btc3->setObjectName(QStringLiteral("Btc3"));
    Btc3->setMinimumHeight(30);

    auto *cab = new QGridLayout;
    int c = 0;
    const auto par = [&](int linha, const QString &titulo, QWidget *w, int span = 1)
    {
        cab->addWidget(janelas::rotulo(titulo, this), linha, c, 1, span);
        cab->addWidget(w, linha + 1, c, 1, span);
        c += span;
    };
    par(0, QStringLiteral("Cnpj Fornecedor"), edt_CnpjFab);
    par(0, QStringLiteral("Razão Social"), edt_RazaoFab, 3);
    par(0, QStringLiteral("Número Nota"), edt_Nota);
    par(0, QStringLiteral("Série"), edt_Serie);
    par(0, QStringLiteral("Emissão"), edt_Emissao);
    par(0, QStringLiteral("Recebimento"), edt_Recebimento);
    c = 0;
    par(2, QStringLiteral("Chave NFe"), edt_ChaveNF, 3);
    par(2, QStringLiteral("Fornecedor do Pedido"), edt_fornec_pedido, 3);
    par(2, QStringLiteral("Total Nota"), edt_TotalNota);
    par(2, QStringLiteral("Total Produtos"), edt_vProd);
    c = 0;
    par(4, QStringLiteral("Frete"), edt_Frete);
    par(4, QStringLiteral("Encargos"), edt_Encargos);
    par(4, QStringLiteral("Desconto"), edt_Desconto);
    for (int col = 0; col < 8; ++col)
        cab->setColumnStretch(col, 1);

    auto *botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Btc3);
    auto *raiz = new QVBoxLayout(this);
    raiz->addLayout(cab);
    raiz->addWidget(StringGrid, 1);
    raiz->addLayout(botoes);
}
