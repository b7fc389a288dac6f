#include "purchasing/pedidos/PedidoBase.h"

#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/compradores/CompradoresSql.h"
#include "purchasing/digitacao/frm_DigitaPedido.h"
#include "purchasing/sugestao/Sugestao.h"
#include "registries/comum/Regime.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace
{
const QString FormatoValor = QStringLiteral("###,###,##0.00");
const QString FormatoTotal = QStringLiteral("###,###,###,##0.00");
const QString TituloLeitura = QStringLiteral("Erro Lendo Tabela");
const QString TituloAcesso = QStringLiteral("Acesso ao Banco de Dados");
const QString ProblemasConexao = QStringLiteral("Problemas de Conexão c/Banco");
const QString TituloExclusaoItem = QStringLiteral("Exclusão de Itens na Grade");

int inteiro(const QString &t)
{
    return TFormBase::So_Numeros(t).toInt();
}

// Entry-window column of each order-grid column (plain entry, distribution variant); -1 none.
struct Mapa
{
    int pedido, entrada, variante;
};
const Mapa Colunas[] = {{1, 0, 0},   {2, 1, 1},   {3, 2, 2},   {4, 5, 5},   {5, 10, 10},  {6, 11, 12},
                        {7, 9, 9},   {8, 12, 13}, {9, 6, 6},   {10, 15, 16}, {11, 4, 4},  {12, 3, 3},
                        {0, 13, 14}, {13, 13, 14}, {14, 14, 15}, {16, -1, 11}};
} // namespace

TPedidoBase::TPedidoBase(QWidget *parent, Tipo tipo) : TFormBase(parent), m_tipo(tipo)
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
        m_sql.emplace(dados().FDConnection1);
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
        QApplication::processEvents();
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

void TPedidoBase::edt_ParcelasEnter()
{
    for (int i = 0; i < 7; ++i)
    {
        edt_Pr[i]->setEnabled(false);
        if (i > 0)
            edt_Pr[i]->clear();
    }
    int n = inteiro(edt_Parcelas->text());
    if (n == 0)
        n = 1;
    if (n > 7)
    {
        Mensagem(QStringLiteral("ATENÇÃO: Esses prazos são informativos no pedido, até 7 vencimentos, embora a Nota "
                                "possa conter inúmeros meses de prazo"),
                 QStringLiteral("Dados do Vencimento em Dias"));
        n = 7;
    }
    for (int i = 0; i < n; ++i)
        edt_Pr[i]->setEnabled(true);
    edt_Pr[0]->setFocus();
}

void TPedidoBase::cb_CifFobChange()
{
    edtFreteSeguro->setEnabled(true);
    if (cb_CifFob->currentIndex() == 1)
        edtFreteSeguro->setFocus();
    else
        edt_ComprasDias->setFocus();
}

namespace
{
std::optional<QDate> limiteDigitado(const QString &texto)
{
    const QString d = TFormBase::So_Numeros(texto);
    if (d.size() == 6)
    {
        const QDate r(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt());
        return r.isValid() ? std::optional<QDate>(r) : std::nullopt;
    }
    return br::parseDate(texto.trimmed());
}
} // namespace

bool TPedidoBase::ValidaCabecalho()
{
    auto falha = [this](const char *texto, const char *titulo) {
        Mensagem(QString::fromUtf8(texto), QString::fromUtf8(titulo));
        return false;
    };
    const int n = inteiro(edt_Parcelas->text());
    if (n == 0)
        return falha("Informe o Número de Parcelas p/Prazo de Pagamento", "Prazo de Pagamento");
    if (edt_Limite->text().trimmed().size() < 6)
        return falha("Informe a Data Limite p/Recebimento do Pedido", "Data Limite Recebimento");
    const std::optional<QDate> limite = limiteDigitado(edt_Limite->text());
    if (!limite || *limite <= relogio::hoje())
        return falha("Informe Corretamente a Data Limite p/Recebimento do Pedido", "Data Limite Recebimento");
    if (inteiro(edt_PrazoEntrega->text()) == 0)
        return falha("Informe o Prazo de Entrega em Dias. Será utilizado no Cálculo da Reposição de Estoque",
                     "Prazo de Entrega em Dias");
    if (inteiro(edt_ComprasDias->text()) == 0)
        return falha("Informe o Prazo em Dias de quanto tempo deverá girar a Compra Efetuada",
                     "Duração das Compras em Dias");
    const int estat = inteiro(edt_DiasGiro->text());
    if (estat == 0)
        return falha("Informe qtos.Dias para Cálculo de Giro. Será utilizado no Cálculo de Venda Média Diária",
                     "Análise para Venda Média Diária");
    if (estat > 99)
        Mensagem(QStringLiteral("ATENÇÃO: Você pediu mais de 100 dias para Cáculo da Venda Média Diária"),
                 QStringLiteral("Análise para Venda Média Diária"));
    if (cb_TipoVencimento->currentIndex() < 0)
        return falha("Informe o Tipo de Vencimento p/ Cálculo das Parcelas", "Vencimento a Contar de que Parâmetro");
    if (cb_TipoSugestao->currentIndex() < 0)
        return falha("Informe o Tipo a ser Utilizado na Sugestão de Compras", "Sugestão de Compras");
    // every term up to the installments, the seventh too when there are more than seven
    for (int k = 1; k <= qMin(n, 7); ++k)
        if (inteiro(edt_Pr[k - 1]->text()) == 0)
            return falha("Informe Corretamente os Vencimentos em Dias", "Vencimento em Dias");
    edt_Limite->setText(br::formatDate(*limite));
    return true;
}

bool TPedidoBase::carregaLinhas()
{
    QList<purchasing::ItemLista> linhas;
    if (!lido(
            [&]
            { linhas = purchasing::CompradoresSql(dados().FDConnection1).linhasDoComprador(m_comprador.toLongLong()); },
            QStringLiteral("GruposItens")))
        return false;
    cb_GrupoProdutos->clear();
    for (const purchasing::ItemLista &l : linhas)
        cb_GrupoProdutos->addItem(l.id + QStringLiteral(" | ") + l.descricao);
    return true;
}

void TPedidoBase::Btc_LinhaClick()
{
    if (cb_GrupoProdutos->currentText().trimmed().size() < 2 || cb_GrupoProdutos->currentIndex() < 0)
    {
        Mensagem(m_tipo == Tipo::Novo ? QStringLiteral("Informe a Linha de Produtos")
                                      : QStringLiteral("Informe o Grupo de Produtos"),
                 QStringLiteral("Seleção de Itens por Grupo"));
        return;
    }
    lbl_Recalculando->show();
    QApplication::processEvents();
    adiciona(true);
    lbl_Recalculando->hide();
}

void TPedidoBase::Btc_AvulsoClick()
{
    adiciona(false);
}

bool TPedidoBase::preparaLinha(QList<QStringList> &registros)
{
    const qint64 linha = cb_GrupoProdutos->currentText().section(u'|', 0, 0).trimmed().toLongLong();
    const int dias = inteiro(edt_DiasGiro->text());
    const int giro = inteiro(edt_ComprasDias->text());
    const int prazo = inteiro(edt_PrazoEntrega->text());
    const int tipo = cb_TipoSugestao->currentIndex();
    const int loja = m_loja.toInt();
    QList<purchasing::ProdutoDaLinha> produtos;
    QList<purchasing::VendaDaLinha> vendas;
    const purchasing::JanelaEstatistica janela = purchasing::janelaEstatistica(dias, relogio::hoje());
    if (!lido([&] { produtos = sql().produtosDaLinha(linha, loja); }, QStringLiteral("Grupo1")))
        return false;
    registros.clear();
    registros.reserve(produtos.size());
    // dates and prices repeat across a line's rows: each text converted once
    QHash<QString, QString> datas, precos;
    auto data = [&datas](const QString &t) {
        auto i = datas.constFind(t);
        return i != datas.cend() ? *i : *datas.insert(t, dataTela(t));
    };
    auto preco = [&precos](const QString &t) {
        auto i = precos.constFind(t);
        return i != precos.cend() ? *i : *precos.insert(t, br::formatMoney(TFuncGerais::moneyOf(t)));
    };
    for (const purchasing::ProdutoDaLinha &p : produtos)
    {
        if (p.loja.isEmpty())
            continue; // a product without a row in any store cannot be ordered
        const Money caixa = TFuncGerais::moneyOf(p.qtdCaixa);
        const Money b = caixa.isZero() ? Money(1) : caixa;
        const Money estoque = TFuncGerais::moneyOf(p.estoque);
        Money cx = estoque / b;
        if (cx.raw() % 10000 != 0)
            cx = purchasing::trunca2(cx);
        QStringList r(17);
        r[0] = p.loja;
        r[1] = p.produto;
        r[2] = p.descricao + u' ' + p.unidade + QStringLiteral(" c/ ") +
               (caixa.isZero() ? QStringLiteral("1") : purchasing::textoCurtoVirgula(caixa));
        r[3] = data(p.ultCompra);
        r[4] = data(p.ultVenda);
        r[5] = purchasing::textoCurtoVirgula(caixa);
        r[6] = purchasing::textoCurtoVirgula(cx);
        r[7] = preco(p.venda);
        r[8] = preco(p.custo);
        r[15] = purchasing::textoCurtoVirgula(estoque);
        r[16] = purchasing::textoCurtoVirgula(caixa);
        registros << r;
    }
    if (registros.isEmpty())
        return false;
    if (!lido([&] { vendas = sql().vendasDaLinha(linha, janela.inicio, janela.fim, loja); }, QStringLiteral("Grupo2")))
        return false;
    // the first record of each store and product
    QHash<QString, int> indice;
    for (int i = int(registros.size()) - 1; i >= 0; --i)
        indice.insert(registros[i][0] + u'|' + registros[i][1], i);
    for (const purchasing::VendaDaLinha &v : vendas)
    {
        const auto achado = indice.constFind(v.loja + u'|' + v.produto);
        if (achado == indice.cend())
            continue;
        QStringList &r = registros[*achado];
        {
            const purchasing::Sugestao s =
                purchasing::sugere(Money::fromString(v.total).value_or(Money()), dias, giro, prazo, tipo,
                                   TFuncGerais::moneyOf(r[15]), TFuncGerais::moneyOf(r[16]));
            r[13] = br::formatFloat(FormatoValor, s.diasEstoque);
            r[14] = br::formatFloat(FormatoValor, s.media);
            r[10] = br::formatFloat(FormatoValor, s.caixas);
            r[11] = br::formatFloat(FormatoValor, s.unidades);
        }
    }
    return true;
}

int TPedidoBase::linhaDe(const QString &loja, const QString &produto) const
{
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        if (Grid_Item->Cells(1, r) == loja && Grid_Item->Cells(2, r) == produto && !produto.isEmpty())
            return r;
    return -1;
}

QList<QStringList> TPedidoBase::linhasDaEntrada(const QList<QStringList> &registros, bool variante) const
{
    QHash<QString, int> noPedido;
    for (int r = Grid_Item->RowCount() - 1; r >= 1; --r)
        if (!Grid_Item->Cells(2, r).isEmpty())
            noPedido.insert(Grid_Item->Cells(1, r) + u'|' + Grid_Item->Cells(2, r), r);
    // the entry's columns: the distribution variant has two more
    const int colunas = variante ? 19 : 17;
    const int unidades = variante ? 12 : 11;
    const int total = variante ? 13 : 12;
    QList<QStringList> linhas;
    linhas.reserve(registros.size());
    for (const QStringList &p : registros)
    {
        QStringList c(colunas);
        const QString loja = textoLoja(p[0]);
        c[0] = loja;
        for (int k : {1, 2, 3, 4, 5, 6, 7, 8})
            c[k] = p[k];
        const int existente = noPedido.value(loja + u'|' + p[1], -1);
        if (existente > 0)
        {
            c[9] = Grid_Item->Cells(7, existente);
            c[10] = Grid_Item->Cells(5, existente);
            c[unidades] = Grid_Item->Cells(6, existente);
            c[total] = Grid_Item->Cells(8, existente);
            if (variante && m_tipo == Tipo::Novo)
                c[11] = Grid_Item->Cells(16, existente);
        }
        else
        {
            c[9] = p[9];
            c[10] = p[10];
            c[unidades] = p[11];
            c[total] = p[12];
        }
        c[variante ? 14 : 13] = p[13];
        c[variante ? 15 : 14] = p[14];
        c[variante ? 16 : 15] = p[15];
        c[variante ? 17 : 16] = p[16];
        linhas << c;
    }
    return linhas;
}

void TPedidoBase::adiciona(bool grupo)
{
    // the alteration has no distribution entry: lines it adds carry no distribution boxes
    const bool variante = m_tipo == Tipo::Novo && cb_TipoEntrega->currentIndex() == 2;
    QList<QStringList> registros;
    if (grupo && !preparaLinha(registros))
    {
        lbl_Recalculando->hide();
        Mensagem(ProblemasConexao, TituloAcesso);
        return;
    }
    EntradaPedido entrada{.par = grupo ? QStringLiteral("Grupo") : QStringLiteral("Avulso"),
                          .loja = m_loja,
                          .dias = inteiro(edt_DiasGiro->text()),
                          .diasGiro = inteiro(edt_ComprasDias->text()),
                          .prazoEntrega = inteiro(edt_PrazoEntrega->text()),
                          .sugestao = cb_TipoSugestao->currentIndex(),
                          .totalPedido = Money(),
                          .cnpj = TFuncGerais::mascaraCNPJ(edt_Cnpj->text()),
                          .razaoSocial = edt_Razao->text(),
                          .endereco = edt_Endereco->text(),
                          .tipoEntrega = tipoEntregaTexto(),
                          .obs1 = edt_Observacao->text(),
                          .obs2 = edt_Observacao2->text()};
    notasDaEntrada(entrada);
    if (grupo)
        entrada.linhas = linhasDaEntrada(registros, variante);
    std::unique_ptr<TfrmDigitaPedido> w(variante ? new TfrmDigitaPedido2(entrada, this)
                                                 : new TfrmDigitaPedido(entrada, this));
    lbl_Recalculando->hide();
    ui::execModal(w.get());
    copiaRetorno(*w, variante);
}

void TPedidoBase::copiaRetorno(TfrmDigitaPedido &w, bool variante)
{
    if (w.IgnoraRetorno)
        return;
    const ::StringGrid *g = w.StringGrid;
    const bool novo = m_tipo == Tipo::Novo;
    for (int r = 1; r < g->RowCount(); ++r)
    {
        const Money custo = TFuncGerais::moneyOf(g->Cells(9, r));
        bool entra;
        if (variante)
            entra = TFuncGerais::moneyOf(g->Cells(10, r)) + TFuncGerais::moneyOf(g->Cells(11, r)) > Money() &&
                    custo > Money();
        else if (novo)
            entra = TFuncGerais::moneyOf(g->Cells(11, r)) > Money() && custo > Money();
        else
            entra = TFuncGerais::moneyOf(g->Cells(10, r)) > Money() && custo > Money();
        if (!entra)
            continue;
        int alvo = linhaDe(g->Cells(0, r), g->Cells(1, r));
        const bool achou = alvo > 0;
        if (!achou)
            for (int k = 1; k < Grid_Item->RowCount() && alvo < 0; ++k)
                if (Grid_Item->Cells(3, k).trimmed().isEmpty())
                    alvo = k;
        if (alvo < 0)
        {
            alvo = Grid_Item->RowCount();
            Grid_Item->setRowCount(alvo + 1);
            Grid_Item->setRowHeight(alvo, 22);
        }
        for (const Mapa &m : Colunas)
        {
            const int origem = variante ? m.variante : m.entrada;
            if (origem < 0 || (m.pedido == 16 && !novo))
                continue;
            Grid_Item->setCells(m.pedido, alvo, g->Cells(origem, r));
        }
        if (!novo && !achou)
        {
            Grid_Item->setCells(15, alvo, {});
            Grid_Item->setCells(16, alvo, QStringLiteral("I"));
        }
    }
    const int chave = colOrdem();
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        if (!Grid_Item->Cells(2, r).trimmed().isEmpty())
            Grid_Item->setCells(chave, r, Grid_Item->Cells(3, r) + Grid_Item->Cells(1, r));
    TFuncGerais::SortStringGrid(*Grid_Item, chave, false);
    Totaliza();
}

Money TPedidoBase::Totaliza()
{
    Money soma;
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
        if (!Grid_Item->Cells(3, r).trimmed().isEmpty())
            soma += purchasing::trunca2(TFuncGerais::moneyOf(Grid_Item->Cells(6, r)) *
                                        TFuncGerais::moneyOf(Grid_Item->Cells(7, r)));
    edt_TotalNota->setText(br::formatFloat(FormatoTotal, soma));
    return soma;
}

void TPedidoBase::removeLinhaGrade(int row)
{
    const int n = Grid_Item->RowCount();
    for (int r = row; r < n - 1; ++r)
        Grid_Item->setRows(r, Grid_Item->Rows(r + 1));
    Grid_Item->setRowCount(n - 1);
}

bool TPedidoBase::removeGuardada(qint64, const QString &)
{
    return true;
}

void TPedidoBase::Grid_ItemDblClick(int row)
{
    if (row < 1 || row >= Grid_Item->RowCount() || So_Numeros(Grid_Item->Cells(2, row)).toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Selecione um Item Válido"), TituloExclusaoItem);
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Item ?")))
        return;
    const bool guardada = m_tipo != Tipo::Novo && !Grid_Item->Cells(15, row).trimmed().isEmpty();
    const QStringList antes = Grid_Item->Rows(row);
    const int linhas = Grid_Item->RowCount();
    removeLinhaGrade(row);
    const Money total = Totaliza();
    if (!guardada)
        return;
    if (!removeGuardada(antes.value(15).trimmed().toLongLong(), purchasing::numeroServidor(br::formatFloat(FormatoTotal, total))))
    {
        // the row goes back where it was
        Grid_Item->setRowCount(linhas);
        for (int r = linhas - 1; r > row; --r)
            Grid_Item->setRows(r, Grid_Item->Rows(r - 1));
        Grid_Item->setRows(row, antes);
        Totaliza();
        return;
    }
    Mensagem(QStringLiteral("Item Excluído do Pedido"), TituloExclusaoItem);
}

void TPedidoBase::mostraPedido(const QList<purchasing::LinhaLida> &linhas)
{
    if (linhas.isEmpty())
        return;
    const purchasing::LinhaLida &h = linhas.first();
    m_comprador = h.comprador;
    m_estado = h.estado;
    m_loja = h.loja.trimmed().isEmpty() ? QStringLiteral("00") : h.loja.trimmed();
    m_crt = So_Numeros(h.crt);
    edt_Comprador->setText(h.nomeComprador);
    edt_Lj->setText(h.loja);
    edt_Cnpj->setText(h.cnpj);
    edt_Razao->setText(h.razao);
    edt_Endereco->setText(h.endereco);
    const int crt = m_crt.toInt();
    edt_Crt->setText(registries::textoRegime(crt));
    cb_TipoEntrega->setCurrentIndex(So_Numeros(h.tipoEntrega).toInt());
    cb_TipoVencimento->setCurrentIndex(So_Numeros(h.tipoVenc).toInt());
    edt_Parcelas->setText(h.parcelas);
    for (int i = 0; i < 7; ++i)
        edt_Pr[i]->setText(h.prazos.value(i));
    edt_Limite->setText(dataTela(h.limite));
    edt_PrazoEntrega->setText(h.prazo);
    edt_ComprasDias->setText(h.diasGiro);
    cb_TipoSugestao->setCurrentIndex(So_Numeros(h.tipoSugest).toInt());
    edt_DiasGiro->setText(h.diasEstat);
    edt_Observacao->setText(h.obs1.trimmed());
    edt_Observacao2->setText(h.obs2.trimmed());
    edt_TotalNota->setText(br::formatFloat(FormatoTotal, TFuncGerais::moneyOf(numeroTela(h.total))));
    cb_CifFob->setCurrentIndex(So_Numeros(h.cifFob).toInt() == 1 ? 1 : 0);
    const Money frete = TFuncGerais::moneyOf(numeroTela(h.frete));
    edtFreteSeguro->setText(frete.isZero() ? QString() : br::formatFloat(QStringLiteral("0.00"), frete));

    const int minimo = m_tipo == Tipo::Alteracao ? 1 : 10;
    const int n = int(linhas.size());
    Grid_Item->setRowCount(qMax(n, minimo) + 1);
    for (int r = 0; r < Grid_Item->RowCount(); ++r)
        Grid_Item->setRowHeight(r, 22);
    const int d = m_tipo == Tipo::ConsultaRec ? 4 : 0;
    for (int r = 1; r <= n; ++r)
    {
        const purchasing::LinhaLida &l = linhas[r - 1];
        const Money unidades = TFuncGerais::moneyOf(numeroTela(l.unidades));
        const Money fator = TFuncGerais::moneyOf(numeroTela(l.fator));
        const Money estoque = TFuncGerais::moneyOf(numeroTela(l.estoque));
        Grid_Item->setCells(0, r, numeroTela(l.diasEstoq));
        Grid_Item->setCells(1, r, textoLoja(l.idLoja));
        Grid_Item->setCells(2, r, l.produto);
        Grid_Item->setCells(3, r, l.descricao);
        Grid_Item->setCells(4, r, numeroTela(l.fator));
        Grid_Item->setCells(5, r, numeroTela(l.caixas));
        Grid_Item->setCells(6, r, purchasing::textoCurtoVirgula(unidades));
        Grid_Item->setCells(7, r, numeroTela(l.custo));
        Grid_Item->setCells(
            8, r,
            purchasing::textoCurtoVirgula(purchasing::trunca2(unidades * TFuncGerais::moneyOf(numeroTela(l.custo)))));
        if (d)
        {
            Grid_Item->setCells(9, r, numeroTela(l.recUnid));
            Grid_Item->setCells(10, r, numeroTela(l.recVl));
            Grid_Item->setCells(11, r, numeroTela(l.icms));
            Grid_Item->setCells(12, r, numeroTela(l.icmsRec));
        }
        Grid_Item->setCells(9 + d, r, numeroTela(l.estoque));
        Grid_Item->setCells(10 + d, r,
                            l.estoque.isEmpty() ? QString() : purchasing::textoCurtoVirgula(estoque * fator));
        Grid_Item->setCells(11 + d, r, dataTela(l.ultVenda));
        Grid_Item->setCells(12 + d, r, dataTela(l.ultCompra));
        Grid_Item->setCells(13 + d, r, numeroTela(l.diasEstoq));
        Grid_Item->setCells(14 + d, r, numeroTela(l.media));
        Grid_Item->setCells(15 + d, r, l.idItens);
        Grid_Item->setCells(16 + d, r, QStringLiteral("A"));
    }
}

QString TPedidoBase::geraItens(const purchasing::CabecalhoPedido &c, bool alteracao, int &quantas) const
{
    QStringList linhas;
    const bool distribui = cb_TipoEntrega->currentIndex() == 2 && !alteracao;
    for (int r = 1; r < Grid_Item->RowCount(); ++r)
    {
        if (Grid_Item->Cells(2, r).trimmed().isEmpty())
            continue;
        purchasing::LinhaPedido l{Grid_Item->Cells(1, r),  Grid_Item->Cells(2, r),  Grid_Item->Cells(4, r),
                                  Grid_Item->Cells(13, r), Grid_Item->Cells(14, r), Grid_Item->Cells(5, r),
                                  Grid_Item->Cells(6, r),  Grid_Item->Cells(7, r),
                                  distribui ? Grid_Item->Cells(16, r) : QStringLiteral("0"),
                                  alteracao ? Grid_Item->Cells(15, r) : QString()};
        linhas << (alteracao ? purchasing::linhaAlteracao(c, l) : purchasing::linhaInclusao(c, l));
    }
    quantas = int(linhas.size());
    return linhas.join(u'|');
}

purchasing::TermosPedido TPedidoBase::termos(bool alteracao)
{
    purchasing::TermosPedido t;
    t.dia = TFuncGerais::Dat_Car(relogio::hoje());
    t.hora = relogio::hora().toString(QStringLiteral("HH:mm:ss"));
    const std::optional<QDate> limite = br::parseDate(edt_Limite->text().trimmed());
    t.limite = limite ? TFuncGerais::Dat_Car(*limite) : QString();
    const purchasing::CabecalhoPedido c{edt_Cnpj->text(), t.dia, t.limite, t.hora, m_crt};
    t.tripa = geraItens(c, alteracao, t.linhas);
    t.tipoVenc = QString::number(cb_TipoVencimento->currentIndex());
    t.parcelas = So_Numeros(edt_Parcelas->text());
    for (QLineEdit *e : edt_Pr)
        t.prazos << e->text();
    t.prazoEntrega = So_Numeros(edt_PrazoEntrega->text());
    t.tipoEntrega = QString::number(cb_TipoEntrega->currentIndex());
    t.diasGiro = So_Numeros(edt_ComprasDias->text());
    t.tipoSugest = QString::number(cb_TipoSugestao->currentIndex());
    t.diasEstat = So_Numeros(edt_DiasGiro->text());
    t.total = purchasing::numeroServidor(edt_TotalNota->text());
    t.usuario = QString::number(sessao().idUsuario);
    t.obs1 = edt_Observacao->text().trimmed().isEmpty() ? QStringLiteral(" ") : edt_Observacao->text();
    t.obs2 = edt_Observacao2->text().trimmed().isEmpty() ? QStringLiteral(" ") : edt_Observacao2->text();
    t.cifFob = cb_CifFob->currentIndex();
    if (edtFreteSeguro->text().trimmed().isEmpty())
        edtFreteSeguro->setText(QStringLiteral("0"));
    t.frete = purchasing::numeroServidor(edtFreteSeguro->text());
    return t;
}
