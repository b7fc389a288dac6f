#include "purchasing/pedidos/frm_PedidosNovo.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "core/usuarios/SenhaUsuario.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "purchasing/sugestao/Sugestao.h"
#include "registries/comum/Regime.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QToolButton>

namespace
{
const QString TituloComprador = QStringLiteral("Seleção do Comprador");
const QString TituloGravacao = QStringLiteral("Gravação de Pedidos");
const QString TituloCnpj = QStringLiteral("Cnpj Fornecedor");

QString mascaraCpf(const QString &chave)
{
    const QString d = TFormBase::So_Numeros(chave).right(11).rightJustified(11, u'0');
    return d.left(3) + u'.' + d.mid(3, 3) + u'.' + d.mid(6, 3) + u'-' + d.mid(9, 2);
}
} // namespace

TfrmPedidosNovo::TfrmPedidosNovo(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : TPedidoBase(parent, m, Tipo::Novo), m_relatorio(m.relatorio)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmPedidosNovo"));
    setWindowTitle(QStringLiteral(" Pedidos Lojas / Fornecedores"));

    cb_Loja = new QComboBox(this);
    cb_Loja->setFixedWidth(260);
    cb_Comprador = new QComboBox(this);
    cb_Comprador->setFixedWidth(220);
    edt_Senha = new QLineEdit(this);
    edt_Senha->setEchoMode(QLineEdit::Password);
    edt_Senha->setFixedWidth(120);
    setMaxLength(edt_Senha, 32);
    edt_LimiteCompra = new QLineEdit(this);
    edt_LimiteCompra->setReadOnly(true);
    edt_LimiteCompra->setFixedWidth(110);
    edt_LimiteCompra->setAlignment(Qt::AlignRight);
    btnProssegue = new QPushButton(QStringLiteral("Prossegue"), this);
    auto *buyer = new QHBoxLayout;
    buyer->addWidget(janelas::rotulo(QStringLiteral("Loja"), this));
    buyer->addWidget(cb_Loja);
    buyer->addWidget(janelas::rotulo(QStringLiteral("Comprador"), this));
    buyer->addWidget(cb_Comprador);
    buyer->addWidget(janelas::rotulo(QStringLiteral("Senha"), this));
    buyer->addWidget(edt_Senha);
    buyer->addWidget(btnProssegue);
    buyer->addWidget(janelas::rotulo(QStringLiteral("Limite de Compra"), this));
    buyer->addWidget(edt_LimiteCompra);
    buyer->addStretch();
    topo()->addLayout(buyer, 0, 0);

    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"),
                                 QStringLiteral("Consulta fornecedores (F2)"), this);
    linhaFornecedor()->insertWidget(2, btnConsulta);
    edt_Estado = new QLineEdit(this);
    edt_Estado->hide();
    edt_Crt->setReadOnly(true);
    edt_Razao->setReadOnly(true);
    edt_Endereco->setReadOnly(true);
    lbl_Pedido->hide();
    edt_Comprador->hide();
    edt_Lj->hide();
    OnKeyPress(edtFreteSeguro, &TFormBase::SoNumerosDecimais);

    Btc_IniciaPedido->setText(QStringLiteral("Inicia Pedido"));
    Btc_GravaPedido->setText(QStringLiteral("Grava / Imprime Pedido"));
    connect(btnProssegue, &QPushButton::clicked, this, [this] { btnProssegueClick(); });
    connect(btnConsulta, &QToolButton::clicked, this, [this] { btnConsultaClick(); });
    connect(Btc_IniciaPedido, &QPushButton::clicked, this, [this] { Btc_IniciaPedidoClick(); });
    connect(Btc_GravaPedido, &QPushButton::clicked, this, [this] { Btc_GravaPedidoClick(); });
    FormCreate();
    OnKeyDown(edt_Senha, [this](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            edt_SenhaEnter();
    });
    OnKeyDown(edt_Cnpj, [this](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_F2)
        {
            k = 0;
            btnConsultaClick();
        }
        else if (k == Qt::Key_Return || k == Qt::Key_Enter)
            ChecaFornecedor(true);
    });
    OnKeyDown(edt_Parcelas, [this](QObject *, int &k, Qt::KeyboardModifiers) {
        if (k == Qt::Key_Return || k == Qt::Key_Enter)
            edt_ParcelasEnter();
    });
    OnExit(edt_Limite, &TFormBase::Datas);
    habilitaTermos(false);
    habilitaItens(false);
}

TfrmPedidosNovo::~TfrmPedidosNovo() = default;

void TfrmPedidosNovo::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    TPedidoBase::closeEvent(event);
}

void TfrmPedidosNovo::FormShow()
{
    img_Aguarde->hide();
    cb_Loja->clear();
    cb_Loja->addItem(QStringLiteral("00-Pedido p/Todas as Lojas "));
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Loja->addItem(sessao().lojasRede[i]);
    cb_Loja->setCurrentIndex(0);
    m_loja = QStringLiteral("00");
    cb_Comprador->clear();
    if (!lido([&] { m_compradores = sql().compradores(); }, QStringLiteral("Compradores")))
        return;
    for (const purchasing::CompradorSenha &c : m_compradores)
        cb_Comprador->addItem(c.nome);
    cb_Comprador->setCurrentIndex(-1);
}

void TfrmPedidosNovo::habilitaTermos(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{edt_Cnpj, btnConsulta, cb_TipoVencimento, edt_Parcelas,
                                                       edt_Limite, edt_PrazoEntrega, edt_ComprasDias,
                                                       cb_TipoSugestao, cb_TipoEntrega, edt_DiasGiro,
                                                       Btc_IniciaPedido, cb_CifFob, edtFreteSeguro})
        w->setEnabled(on);
    for (QLineEdit *p : edt_Pr)
        p->setEnabled(on);
}

void TfrmPedidosNovo::habilitaItens(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{cb_GrupoProdutos, Btc_Avulso, Btc_Linha, Btc_GravaPedido})
        w->setEnabled(on);
    edt_Observacao->setEnabled(on || edt_Cnpj->isEnabled());
    edt_Observacao2->setEnabled(edt_Observacao->isEnabled());
}

void TfrmPedidosNovo::edt_SenhaEnter()
{
    const int i = cb_Comprador->currentIndex();
    if (i < 0 || i >= m_compradores.size())
        return;
    edt_LimiteCompra->setText(
        br::formatFloat(QStringLiteral("###,###,##0.00"), TFuncGerais::moneyOf(TPedidoBase::numeroTela(m_compradores[i].limite))));
}

void TfrmPedidosNovo::btnProssegueClick()
{
    const int i = cb_Comprador->currentIndex();
    if (i < 0 || i >= m_compradores.size())
    {
        Mensagem(QStringLiteral("Selecione o Comprador, por gentileza"), TituloComprador);
        cb_Comprador->setFocus();
        return;
    }
    edt_SenhaEnter(); // the limit is only shown: no total is compared with it
    m_comprador = m_compradores[i].id;
    purchasing::CompradorSenha &comprador = m_compradores[i];
    if (!senhausuario::confere(edt_Senha->text(), comprador.senha.trimmed()))
    {
        Mensagem(QStringLiteral("Senha Inválida! Tente Novamente"), TituloComprador);
        edt_Senha->setFocus();
        return;
    }
    // An old unsalted hash is replaced now that the password is known to be right; a failure is only logged and
    // leaves the old one, which still works.
    if (senhausuario::antiga(comprador.senha.trimmed()))
    {
        const QString nova = senhausuario::gera(edt_Senha->text());
        if (janelas::passoBanco(this,
                                {.local = QStringLiteral("Pedido: nova forma da senha do comprador"),
                                 .desconecta = false,
                                 .avisa = false},
                                [&] { sql().refazSenhaComprador(comprador.id, nova, comprador.senha); }))
            comprador.senha = nova;
    }
    const QString loja = cb_Loja->currentText().left(2);
    // an order for all stores ("00") is every buyer's; one store only for its users
    if (loja != u"00" && !meios().acessos.ChecaUsuLoja(loja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + loja, QStringLiteral("Seleção de Loja"));
        cb_Loja->setFocus();
        return;
    }
    for (QWidget *w : std::initializer_list<QWidget *>{cb_Loja, cb_Comprador, edt_Senha, btnProssegue})
        w->setEnabled(false);
    habilitaTermos(true);
    for (QLineEdit *p : edt_Pr)
        p->setEnabled(false);
    edtFreteSeguro->setEnabled(true);
    edt_Observacao->setEnabled(true);
    edt_Observacao2->setEnabled(true);
    m_loja = loja;
    edt_Cnpj->setFocus();
}

bool TfrmPedidosNovo::ChecaFornecedor(bool doEnter)
{
    const QString chave = fornecedores::chaveParceiro(meios().banco, meios().erros, edt_Cnpj->text());
    edt_Cnpj->setText(chave);
    std::optional<purchasing::FornecedorPedido> f;
    const bool ok = lido([&] { f = sql().fornecedor(chave); }, QStringLiteral("Fornecedor"));
    if (!ok || !f)
    {
        Mensagem(QStringLiteral("Acerte o Cadastro de Fornecedores"), QStringLiteral("Acesso ao Banco Fornecedores"));
        if (doEnter)
            Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), TituloCnpj);
        return false;
    }
    edt_Razao->setText(f->razao);
    m_endereco = f->endereco;
    edt_Endereco->setText(m_endereco);
    edt_Estado->setText(f->estado);
    m_estado = f->estado;
    m_tipoId = So_Numeros(f->tipoId);
    const int regime = So_Numeros(f->crt).toInt() + 1;
    m_crt = QString::number(regime);
    m_regime = registries::textoRegime(regime);
    edt_Crt->setText(m_regime);
    if (regime == 1)
        Mensagem(QStringLiteral("Empresa no Simples, cuidado. Crédito Muito Reduzido ou Sem Crédito"),
                 QStringLiteral("Crédito Reduzido ou Sem Crédito"));
    if (f->estado != estadoDaRede())
        Mensagem(QStringLiteral("Cuidado: Empresa fora do Estado. Crédito Reduzido"), QStringLiteral("Crédito Reduzido"));
    return true;
}

void TfrmPedidosNovo::btnConsultaClick()
{
    const auto f = consulta::abre<TfrmConsFornec>(this, m_faces).value_or(FornecedorConsultado{});
    edt_Cnpj->setText(f.cnpjCpf);
    edt_Razao->setText(f.razaoSocial);
    edt_Cnpj->setFocus();
}

void TfrmPedidosNovo::Btc_IniciaPedidoClick()
{
    if (!ChecaFornecedor(false))
    {
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor para Continuar"), TituloCnpj);
        edt_Cnpj->setFocus();
        return;
    }
    if (!ValidaCabecalho())
        return;
    if (!Confirma(QStringLiteral("Confirma os Dados Informados ? Podemos Presseguir c/Pedido ?")))
        return;
    habilitaTermos(false);
    habilitaItens(true);
    edt_Observacao->setEnabled(true);
    edt_Observacao2->setEnabled(true);
    carregaLinhas();
    Btc_Avulso->setFocus();
}

void TfrmPedidosNovo::Btc_GravaPedidoClick()
{
    if (!confereTamanhos())
        return;
    if (Public_Pedido != u"0")
    {
        // already stored: a second press prints the same order again
        if (Confirma(QStringLiteral("Podemos Imprimir o Pedido ?")) && Imprime())
            close();
        return;
    }
    Totaliza();
    if (!Confirma(QStringLiteral("Podemos Gravar o Pedido ?")))
        return;
    bool fechado = false;
    if (Confirma(QStringLiteral("Grava como Pré Pedido ? (permite Alteração), senão Pedido será Fechado")))
        Mensagem(QStringLiteral("Pedido será Gravado como Pré Pedido, permitindo alterações."), TituloGravacao);
    else
    {
        if (!Confirma(QStringLiteral("ATENÇÃO: Pedido será Fechado não mais permitindo alterações, Confirma ?")))
            return;
        fechado = true;
    }
    if (!grava(fechado))
        return;
    if (!Confirma(QStringLiteral("Podemos Imprimir o Pedido ?")))
    {
        close();
        return;
    }
    if (Imprime())
        close();
}

bool TfrmPedidosNovo::grava(bool fechado)
{
    purchasing::NovoPedido p;
    p.termos = termos(false);
    p.comprador = m_comprador;
    p.fornecedor = edt_Cnpj->text();
    p.crt = m_crt;
    p.datImp = fechado ? p.termos.dia : QStringLiteral(" ");
    p.loja = m_loja;

    if (!janelas::conecta(this))
    {
        Mensagem(QStringLiteral("Erro de Gravação Pedido, Cheque Internet/Firewall, por Favor"));
        janelas::avisaSemConexao(this, QStringLiteral("Erro Gravando Tabela "));
        janelas::falhou(this, janelas::soRegistro(QStringLiteral("Erro ins_Ped_001, Pedidos")),
                        QStringLiteral("Sem Conexão"));
        return false;
    }
    QString numero;
    if (!gravado([&] { numero = sql().inclui(p).trimmed(); },
                 QStringLiteral("Erro Select frm_PedidosGrade, PedidosGrade"),
                 QStringLiteral("Problema de Conexão c/Banco"), {}))
        return false;
    if (numero.isEmpty() || numero == u"0")
    {
        // the server stored nothing: the window keeps everything typed
        Mensagem(QStringLiteral("Pedido Não Gravado. Confira os Itens e Tente Novamente, por favor"),
                 TituloGravacao);
        return false;
    }
    Public_Pedido = numero;
    Mensagem(QStringLiteral("Pedido Gravado com Sucesso"), TituloGravacao);
    for (QWidget *w : std::initializer_list<QWidget *>{cb_GrupoProdutos, Btc_Avulso, Btc_Linha, Grid_Item})
        w->setEnabled(false);
    return true;
}

bool TfrmPedidosNovo::Imprime()
{
    if (!janelas::conectaRelatorios(this, m_relatorio))
        return false;
    bool porLoja = false;
    if (cb_TipoEntrega->currentIndex() == 0)
        porLoja = Confirma(QStringLiteral("Entrega nas Lojas. Deseja Imprimir por Lojas ?"));
    const QString modelo = porLoja ? QStringLiteral("Rel_Pedidos_Lojas.fr3") : QStringLiteral("Rel_Pedidos.fr3");
    if (!janelas::passoBanco(
            this,
            {.local = QStringLiteral("Erro DataModuloR, RelPedidos"),
             .texto = janelas::SemConexaoR,
             .titulo = QStringLiteral("Impressão da Nota 2"),
             .desconecta = false},
            [&] { purchasing::PedidosSql::abreImpressao(m_relatorio, Public_Pedido.toLongLong(), porLoja); }))
        return false;
    report::Report &rel = m_relatorio.frxReport11;
    if (!rel.loadFromFile(TDataModule1R::templatePath(modelo)))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                 QStringLiteral("Impressão Pedido, inclusão"));
        return true;
    }
    const QString chave = edt_Cnpj->text();
    const QString mascarada = m_tipoId.toInt() != 0 ? mascaraCpf(chave) : TFuncGerais::mascaraCNPJ(chave);
    rel.setVariable(QStringLiteral("Fornec"), mascarada + u' ' + edt_Razao->text());
    rel.setVariable(QStringLiteral("Loja"), sessao().lojasRede.size() > 1
                                                ? sessao().lojasRede[1].mid(3).section(u'|', 0, 0).trimmed()
                                                : QString());
    rel.setVariable(QStringLiteral("Cliente"), m_endereco);
    rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    rel.setVariable(QStringLiteral("Comprador"), cb_Comprador->currentText() + QStringLiteral(" / ") + tipoEntregaTexto());
    rel.setVariable(QStringLiteral("TipoCompra"), tipoEntregaTexto());
    if (!rel.prepare())
    {
        Mensagem(rel.errorString(), QStringLiteral("Impressão Pedido, inclusão"));
        return false;
    }
    rel.showPreview(this);
    return true;
}
