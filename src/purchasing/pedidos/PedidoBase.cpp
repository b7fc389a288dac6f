#include "purchasing/pedidos/PedidoBase.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"
#include "registries/comum/Regime.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString TituloLeitura = QStringLiteral("Erro Lendo Tabela");
} // namespace

TPedidoBase::TPedidoBase(QWidget *parent, const janelas::Meios &m, Tipo tipo)
    : TFormBase(parent, m), m_faces(m), m_tipo(tipo)
{
    setupUi();
    montaGrade(tipo == Tipo::Novo ? 11 : 2);
    connect(cb_CifFob, &QComboBox::activated, this, [this] { cb_CifFobChange(); });
    connect(Btc_Linha, &QPushButton::clicked, this, [this] { Btc_LinhaClick(); });
    connect(Btc_Avulso, &QPushButton::clicked, this, [this] { Btc_AvulsoClick(); });
    connect(Grid_Item, &::StringGrid::celulaDuploClique, this, [this](int, int row) { Grid_ItemDblClick(row); });
}

purchasing::PedidosSql &TPedidoBase::sql()
{
    if (!m_sql)
        m_sql.emplace(meios().banco.conexao());
    return *m_sql;
}

void TPedidoBase::setupUi()
{
    resize(1180, 690);
    m_principal = new QVBoxLayout(this);
    m_topo = new QGridLayout;
    m_principal->addLayout(m_topo);
    lbl_Pedido = new QLabel(this);
    lbl_Pedido->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold"));
    edt_Comprador = campoPedido(220, 0);
    edt_Lj = campoPedido(40, 0);
    montaFornecedor();
    montaPrazos();
    montaSugestao();
    montaProdutos();
    montaRodape();
}

QLineEdit *TPedidoBase::campoPedido(int largura, int maximo)
{
    auto *e = new QLineEdit(this);
    if (largura)
        e->setFixedWidth(largura);
    if (maximo)
        setMaxLength(e, maximo);
    return e;
}

QComboBox *TPedidoBase::listaPedido(const QStringList &itens, int largura)
{
    auto *c = new QComboBox(this);
    c->addItems(itens);
    c->setFixedWidth(largura);
    return c;
}

QHBoxLayout *TPedidoBase::linhaPedido()
{
    auto *h = new QHBoxLayout;
    m_principal->addLayout(h);
    return h;
}

QLabel *TPedidoBase::rotuloPedido(const QString &texto)
{
    return janelas::rotulo(texto, this);
}

void TPedidoBase::montaFornecedor()
{
    edt_Cnpj = campoPedido(130, 14);
    edt_Razao = campoPedido(0, 0);
    edt_Endereco = campoPedido(0, 0);
    edt_Crt = campoPedido(0, 0);
    edt_Crt->setFixedWidth(registries::larguraRegime(edt_Crt));
    cb_TipoEntrega = listaPedido({QStringLiteral("Entrega nas Lojas"), QStringLiteral("Entrega no CD"),
                            QStringLiteral("Entrega no CD e Distribui nas Lojas")},
                           250);
    auto *l1 = linhaPedido();
    l1->addWidget(rotuloPedido(QStringLiteral("Cnpj Fornecedor")));
    l1->addWidget(edt_Cnpj);
    m_linhaFornecedor = l1;
    l1->addWidget(rotuloPedido(QStringLiteral("Razão Social")));
    l1->addWidget(edt_Razao, 1);
    l1->addWidget(rotuloPedido(QStringLiteral("CRT")));
    l1->addWidget(edt_Crt);
    auto *l2 = linhaPedido();
    l2->addWidget(rotuloPedido(QStringLiteral("Endereço")));
    l2->addWidget(edt_Endereco, 1);
    l2->addWidget(rotuloPedido(QStringLiteral("Tipo Entrega")));
    l2->addWidget(cb_TipoEntrega);
}

void TPedidoBase::montaPrazos()
{
    cb_TipoVencimento = listaPedido({QStringLiteral("Vencimento a partir do Recebimento"),
                               QStringLiteral("Vencimento a partir do Faturamento")},
                              250);
    cb_TipoVencimento->setCurrentIndex(1);
    edt_Parcelas = campoPedido(30, 1);
    setNumbersOnly(edt_Parcelas);
    auto *l3 = linhaPedido();
    l3->addWidget(cb_TipoVencimento);
    l3->addWidget(rotuloPedido(QStringLiteral("Qtd.Parcelas")));
    l3->addWidget(edt_Parcelas);
    l3->addWidget(rotuloPedido(QStringLiteral("Prazo em dias")));
    for (QLineEdit *&p : edt_Pr)
    {
        p = campoPedido(34, 2);
        setNumbersOnly(p);
        p->setEnabled(false);
        l3->addWidget(p);
    }
    l3->addStretch();

    edt_Limite = campoPedido(90, 10);
    edt_PrazoEntrega = campoPedido(34, 2);
    setNumbersOnly(edt_PrazoEntrega);
    cb_CifFob = listaPedido({QStringLiteral("0 - CIF"), QStringLiteral("1 - FOB")}, 90);
    edtFreteSeguro = campoPedido(90, 9);
    auto *l4 = linhaPedido();
    l4->addWidget(rotuloPedido(QStringLiteral("Receber até a Data:")));
    l4->addWidget(edt_Limite);
    l4->addWidget(rotuloPedido(QStringLiteral("Prazo de Entrega em Dias")));
    l4->addWidget(edt_PrazoEntrega);
    l4->addWidget(rotuloPedido(QStringLiteral("CIF / FOB")));
    l4->addWidget(cb_CifFob);
    l4->addWidget(rotuloPedido(QStringLiteral("Valor Frete / Seguro")));
    l4->addWidget(edtFreteSeguro);
    l4->addStretch();
}

void TPedidoBase::montaSugestao()
{
    edt_ComprasDias = campoPedido(34, 2);
    setNumbersOnly(edt_ComprasDias);
    cb_TipoSugestao = listaPedido({QStringLiteral("Pelo Giro e considerando o Estoque Atual"),
                             QStringLiteral("Somente pelo Giro, desconsidera Estoque")},
                            280);
    edt_DiasGiro = campoPedido(40, 3);
    setNumbersOnly(edt_DiasGiro);
    auto *l5 = linhaPedido();
    l5->addWidget(rotuloPedido(QStringLiteral("Sugestão de Compras para ")));
    l5->addWidget(edt_ComprasDias);
    l5->addWidget(rotuloPedido(QStringLiteral("dias, padrão 20 dias")));
    l5->addWidget(rotuloPedido(QStringLiteral("Sugestão")));
    l5->addWidget(cb_TipoSugestao);
    l5->addWidget(rotuloPedido(QStringLiteral("Número de Dias p/Estatística de  Venda Média Diária")));
    l5->addWidget(edt_DiasGiro);
    l5->addStretch();

    edt_Observacao = campoPedido(0, 120);
    edt_Observacao2 = campoPedido(0, 120);
    setSavedColumn(edt_Observacao, QStringLiteral("pedidos.obs1"), 120);
    setSavedColumn(edt_Observacao2, QStringLiteral("pedidos.obs2"), 120);
    edt_Observacao2->setAccessibleName(QStringLiteral("Observação (Linha 2)"));
    auto *l6 = linhaPedido();
    l6->addWidget(rotuloPedido(QStringLiteral("Observação")));
    l6->addWidget(edt_Observacao, 1);
    l6->addWidget(edt_Observacao2, 1);
}

void TPedidoBase::montaProdutos()
{
    cb_GrupoProdutos = new QComboBox(this);
    cb_GrupoProdutos->setMinimumWidth(320);
    Btc_Linha = new QPushButton(QStringLiteral("Inclui Linha de Produtos"), this);
    Btc_Avulso = new QPushButton(QStringLiteral("Inclui Produto Avulso"), this);
    lbl_Recalculando = new QLabel(QStringLiteral("Recalculando, Aguarde, por favor ..."), this);
    lbl_Recalculando->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold"));
    lbl_Recalculando->hide();
    m_linhaProdutos = linhaPedido();
    m_linhaProdutos->addWidget(rotuloPedido(QStringLiteral("Linha de produtos")));
    m_linhaProdutos->addWidget(cb_GrupoProdutos);
    m_linhaProdutos->addWidget(Btc_Linha);
    m_linhaProdutos->addWidget(Btc_Avulso);
    m_linhaProdutos->addWidget(lbl_Recalculando);
    m_linhaProdutos->addStretch();

    Grid_Item = new ::StringGrid(this);
    Grid_Item->setObjectName(QStringLiteral("Grid_Item"));
    m_principal->addWidget(Grid_Item, 1);
}

void TPedidoBase::montaRodape()
{
    Btc_IniciaPedido = new QPushButton(this);
    Btc_GravaPedido = new QPushButton(this);
    edt_TotalNota = campoPedido(140, 0);
    edt_TotalNota->setReadOnly(true);
    edt_TotalNota->setAlignment(Qt::AlignRight);
    img_Aguarde = new QLabel(QStringLiteral("Aguarde..."), this);
    img_Aguarde->setStyleSheet(QStringLiteral("color: darkred; font-weight: bold"));
    img_Aguarde->hide();
    m_dica = new QLabel(QStringLiteral("Duplo Click na Grade sobre o Produto a ser Excluído"), this);
    auto *l7 = linhaPedido();
    l7->addWidget(m_dica);
    l7->addWidget(img_Aguarde);
    l7->addStretch();
    l7->addWidget(Btc_IniciaPedido);
    l7->addWidget(Btc_GravaPedido);
    l7->addWidget(rotuloPedido(QStringLiteral("Total do Pedido")));
    l7->addWidget(edt_TotalNota);
}

void TPedidoBase::montaGrade(int linhas)
{
    if (m_tipo == Tipo::Novo)
    {
        Grid_Item->setColCount(17);
        janelas::montaTitulos(Grid_Item, {{"Dias", 40}, {" Loja", 190}, {" Id.Prod", 50},
                                          {" Descrição do Produto", 330}, {"Qtd.p/Emb.", 60}, {" Qtde", 63},
                                          {" Qtd.Unid.", 60}, {" Vl.Unit.", 55}, {" Total", 60}, {" Estoque", 60},
                                          {" Em Unid.", 60}, {" Últ.Venda", 70}, {"Últ.Comp", 70},
                                          {"Dias Estoque", 80}, {"Venda Média Diária", 100}, {"Order", 300},
                                          {"Distr.Cx", 70}});
    }
    else if (m_tipo == Tipo::ConsultaRec)
    {
        Grid_Item->setColCount(22);
        janelas::montaTitulos(Grid_Item, {{"Dias", 40}, {" Loja", 190}, {" Id.Prod", 50},
                                          {" Descrição do Produto", 330}, {"Qtd.p/Emb.", 60}, {" Qtde", 63},
                                          {" Qtd.Unid.", 60}, {" Vl.Unit.", 55}, {" Total", 60}, {" Rec.Unid.", 60},
                                          {" Rec.Valor", 60}, {" % Icms", 60}, {" %Icms NF", 60}, {" Estoque", 60},
                                          {" Em Unid.", 60}, {" Últ.Venda", 70}, {"Últ.Comp", 70},
                                          {"Dias Estoque", 80}, {"Venda Média Diária", 130}, {"Id Itens", 100},
                                          {"Stat", 58}, {"Ordem", 50}});
    }
    else
    {
        Grid_Item->setColCount(18);
        janelas::montaTitulos(Grid_Item, {{"Dias", 40}, {" Loja", 190}, {" Id.Prod", 50},
                                          {" Descrição do Produto", 330}, {"Qtd.p/Emb.", 60}, {" Qtde", 63},
                                          {" Qtd.Unid.", 60}, {" Vl.Unit.", 55}, {" Total", 60}, {" Estoque", 60},
                                          {" Em Unid.", 60}, {" Últ.Venda", 70}, {"Últ.Comp", 70},
                                          {"Dias Estoque", 80}, {"Venda Média Diária", 130}, {"Id Itens", 100},
                                          {"Stat", 58}, {"Ordem", 50}});
    }
    Grid_Item->setRowCount(linhas);
    for (int r = 0; r < linhas; ++r)
        Grid_Item->setRowHeight(r, 22);
    TFuncGerais::DesenhaGrid(*Grid_Item);
}

void TPedidoBase::mostraCabecalhoPedido(bool comLoja)
{
    auto *h = new QHBoxLayout;
    h->addWidget(lbl_Pedido);
    h->addSpacing(20);
    h->addWidget(janelas::rotulo(QStringLiteral("Comprador"), this));
    h->addWidget(edt_Comprador);
    if (comLoja)
    {
        h->addWidget(janelas::rotulo(QStringLiteral("Loja"), this));
        h->addWidget(edt_Lj);
    }
    else
        edt_Lj->hide();
    h->addStretch();
    m_topo->addLayout(h, 0, 0);
    edt_Comprador->setEnabled(false);
    edt_Lj->setEnabled(false);
    edt_Cnpj->setEnabled(false);
    edt_Razao->setEnabled(false);
    edt_Endereco->setEnabled(false);
    edt_Crt->setEnabled(false);
    cb_TipoEntrega->setEnabled(false);
    edt_TotalNota->setEnabled(false);
}

void TPedidoBase::somenteLeitura()
{
    for (QWidget *w : findChildren<QLineEdit *>())
        w->setEnabled(false);
    for (QWidget *w : findChildren<QComboBox *>())
        w->setEnabled(false);
    for (QWidget *w : std::initializer_list<QWidget *>{cb_GrupoProdutos, Btc_Linha, Btc_Avulso, Btc_IniciaPedido,
                                                       lbl_Recalculando, m_dica})
        w->hide();
    for (int i = 0; i < m_linhaProdutos->count(); ++i)
        if (QWidget *w = m_linhaProdutos->itemAt(i)->widget())
            w->hide();
    Grid_Item->setEditTriggers(QAbstractItemView::NoEditTriggers);
}

void TPedidoBase::mostraAguarde(bool on)
{
    img_Aguarde->setVisible(on);
    if (on)
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

QString TPedidoBase::textoLoja(const QString &numero) const
{
    const int n = So_Numeros(numero).toInt();
    QString nome;
    if (n > 0 && n < sessao().lojasRede.size())
        nome = sessao().lojasRede[n].mid(3).section(u'|', 0, 0);
    return QString::number(n) + u'-' + nome;
}

QString TPedidoBase::numeroTela(const QString &banco)
{
    if (banco.trimmed().isEmpty())
        return {};
    const std::optional<Money> v = Money::fromString(banco.trimmed());
    return v ? purchasing::textoCurtoVirgula(*v) : banco;
}

QString TPedidoBase::dataTela(const QString &invertida)
{
    if (invertida.trimmed().size() < 6)
        return {};
    return br::formatDate(TFuncGerais::Car_Dat(invertida.trimmed()));
}

QString TPedidoBase::tipoEntregaTexto() const
{
    return cb_TipoEntrega->currentText();
}

bool TPedidoBase::falhaAbertura(const QString &)
{
    return false;
}

QString TPedidoBase::estadoDaRede() const
{
    if (sessao().lojasRede.size() < 2)
        return {};
    const QString e = sessao().lojasRede[1];
    const int i = e.indexOf(QStringLiteral("| "));
    return i < 0 ? QString() : e.mid(i + 2, 2);
}

void TPedidoBase::notasDaEntrada(EntradaPedido &entrada) const
{
    entrada.foraDoEstado = m_estado != estadoDaRede();
    entrada.sugestaoTexto = cb_TipoSugestao->currentText();
    entrada.regime = edt_Crt->text();
}

bool TPedidoBase::lido(const std::function<void()> &passo, const QString &tag)
{
    const auto semAbrir = [this](const db::DbError &e)
    {
        janelas::Falha f = janelas::semLeitura();
        f.avisa = !falhaAbertura(e.message());
        return f;
    };
    if (!janelas::conecta(this, semAbrir))
        return false;
    mostraAguarde(true);
    const auto falha = [&](const db::DbError &e) -> janelas::Falha
    {
        mostraAguarde(false);
        if (falhaAbertura(e.message()))
            return {.local = {}, .registra = false, .desconecta = false, .avisa = false};
        return {.local = QStringLiteral("Erro Select ") + objectName() + QStringLiteral(", ") + tag,
                .texto = QStringLiteral("%1 nLinhas 0"),
                .titulo = TituloLeitura,
                .depois =
                    [this, tag]
                {
                    Mensagem(QStringLiteral("Erro de Leitura 2 ") + tag +
                                 QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                             TituloLeitura);
                },
                .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(this, falha, passo))
        return false;
    mostraAguarde(false);
    return true;
}

bool TPedidoBase::gravado(const std::function<void()> &passo, const QString &local, const QString &texto,
                          const QString &titulo)
{
    mostraAguarde(true);
    const auto falha = [&](const db::DbError &) -> janelas::Falha
    {
        mostraAguarde(false);
        return {.local = local,
                .texto = texto,
                .titulo = titulo,
                .tituloDetalhe = QStringLiteral("Inclusão Pedidos"),
                .desconecta = false};
    };
    if (!janelas::passoBancoPorErro(this, falha, passo))
        return false;
    mostraAguarde(false);
    return true;
}
