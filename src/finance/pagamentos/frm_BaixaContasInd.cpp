#include "finance/pagamentos/frm_BaixaContasInd.h"

#include "core/janelas/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/Movimentos.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "finance/pagamentos/dados/PagtoSql.h"
#include "finance/pagamentos/frm_ConsPagto.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "registries/comum/Campos.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

namespace
{
const QString LocalBaixaInd = QStringLiteral("Erro Select, BaixaContasInd");
} // namespace

TfrmBaixaContasInd::TfrmBaixaContasInd(QWidget *parent) : TTituloUnico(parent)
{
    mostraSoNaPrimeira();
    m_conta = std::make_unique<extrato::ContaBancaria>(this, LocalBaixaInd);
    setupUi();
    FormCreate();
    m_conta->liga();
    const auto enter = [this](QLineEdit *e, std::function<void()> f)
    {
        OnKeyPress(e,
                   [this, f](QObject *s, QChar &k)
                   {
                       if (k == QChar(13))
                           return f();
                       SoNumeros(s, k);
                   });
    };
    enter(edtCnpj, [this] { edtCnpjEnter(); });
    enter(edtParcela, [this] { edtParcelaEnter(); });
    for (QLineEdit *e : {edtCnpj, edtNota, edtSerie, edtParcela, edtDoc})
        OnExit(e, &TFormBase::RotZer);
    extrato::ligaValorData(this, edtValorPago, edtDataPagto);
    extrato::ligaCategoria(
        this, edtDespesa, [this] { edtDespesaEnter(); }, [this] { btcConsDesp->click(); });
    OnKeyDown(edtCnpj,
              [this](QObject *s, int &k, Qt::KeyboardModifiers m)
              {
                  if (k == Qt::Key_F2)
                  {
                      k = 0;
                      return btcConsFornec->click();
                  }
                  keydown(s, k, m);
              });
    connect(btcConsTitulos, &QToolButton::clicked, this, &TfrmBaixaContasInd::btcConsTitulosClick);
    connect(btcBaixa, &QToolButton::clicked, this, &TfrmBaixaContasInd::btcBaixaClick);
    connect(btcConsFornec, &QToolButton::clicked, this,
            [this] { finance::titulos::escolheFornecedor(this, edtCnpj, edtRazao); });
    connect(btcConsBanco, &QToolButton::clicked, this, [this] { m_conta->consulta(); });
    connect(btcConsDesp, &QToolButton::clicked, this,
            [this] { extrato::escolheCategoria(this, extrato::Plano::Despesas, edtDespesa, edtDescDesp); });
}

TfrmBaixaContasInd::~TfrmBaixaContasInd() = default;

void TfrmBaixaContasInd::setupUi()
{
    setObjectName(QStringLiteral("frmBaixaContasInd"));
    setWindowTitle(QStringLiteral("Baixa Contas a Pagar Individualmente"));
    const auto so = [this](int n)
    {
        QLineEdit *e = registros::campo(this, n);
        e->setReadOnly(true);
        return e;
    };
    edtLoja = so(2);
    edtLoja->setFixedWidth(40);
    edtCnpj = registros::campo(this, 14, true);
    edtCnpj->setFixedWidth(140);
    edtRazao = so(60);
    edtNota = registros::campo(this, 9, true);
    edtSerie = registros::campo(this, 3, true);
    edtParcela = registros::campo(this, 3, true);
    edtNota->setFixedWidth(100);
    edtSerie->setFixedWidth(50);
    edtParcela->setFixedWidth(50);
    edtVencimento = so(10);
    edtValor = so(20);
    edtValor->setAlignment(Qt::AlignRight);
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtNomeBanco = m_conta->edtNomeBanco;
    edtNomeAgencia = m_conta->edtNomeAgencia;
    edtDoc = registros::campo(this, 8, true);
    edtDoc->setFixedWidth(100);
    cmbLanctos = new QComboBox(this);
    edtDespesa = registros::campo(this, 8);
    edtDespesa->setFixedWidth(90);
    edtDescDesp = so(40);
    edtValorPago = registros::campo(this, 14);
    edtValorPago->setFixedWidth(120);
    edtValorPago->setAlignment(Qt::AlignRight);
    edtDataPagto = registros::campo(this, 10);
    edtDataPagto->setFixedWidth(100);
    edtObs = registros::campo(this, "bco_extrato.obs", 40);
    for (QLineEdit *e : {edtVencimento, edtValor})
        e->setFixedWidth(120);
    btcConsTitulos = janelas::botao(QStringLiteral("btcConsTitulos"), QStringLiteral("Consulta Títulos"), {}, this);
    btcBaixa = janelas::botao(QStringLiteral("btcBaixa"), QStringLiteral("Baixa Título"), {}, this);
    btcConsFornec = janelas::botao(QStringLiteral("btcConsFornec"), QStringLiteral("..."), {}, this);
    btcConsBanco = janelas::botao(QStringLiteral("btcConsBanco"), QStringLiteral("..."), {}, this);
    btcConsDesp = janelas::botao(QStringLiteral("btcConsDesp"), QStringLiteral("..."), {}, this);
    for (QToolButton *b : {btcConsFornec, btcConsBanco, btcConsDesp})
        b->setFixedWidth(32);

    using janelas::rotulo;
    auto *g = new QGridLayout;
    int l = 0;
    const auto linha = [&](const QString &r, std::initializer_list<QWidget *> ws)
    { finance::pagamentos::linhaCampos(g, l, rotulo(r, this), ws); };
    linha(QStringLiteral("Loja"), {edtLoja});
    linha(QStringLiteral("Cnpj"), {edtCnpj, btcConsFornec, edtRazao});
    linha(QStringLiteral("Título"), {edtNota, rotulo(QStringLiteral("Série"), this), edtSerie,
                                     rotulo(QStringLiteral("Parcela"), this), edtParcela, btcConsTitulos});
    linha(QStringLiteral("Vencimento"), {edtVencimento, rotulo(QStringLiteral("Valor"), this), edtValor});
    linha(QStringLiteral("Banco"), {edtBanco, btcConsBanco, edtNomeBanco});
    linha(QStringLiteral("Agência"), {edtAgencia, edtNomeAgencia});
    linha(QStringLiteral("Conta"),
          {edtConta, rotulo(QStringLiteral("< F2 Consulta Banco, Agência ou Conta Corrente >"), this)});
    linha(QStringLiteral("N.Documento"), {edtDoc});
    linha(QStringLiteral("Código Lançamento"), {cmbLanctos});
    linha(QStringLiteral("Despesa"), {edtDespesa, btcConsDesp, edtDescDesp});
    linha(QStringLiteral("Valor Pago"), {edtValorPago});
    linha(QStringLiteral("Data de Pagamento"), {edtDataPagto});
    linha(QStringLiteral("Observação"), {edtObs});
    montaJanela(g, btcBaixa);
    resize(780, 520);
}

void TfrmBaixaContasInd::FormShow()
{
    extrato::preencheLanctos(this, cmbLanctos, LocalBaixaInd);
}

bool TfrmBaixaContasInd::checaLoja(bool avisa)
{
    const QString loja = edtLoja->text().trimmed();
    if (!loja.isEmpty() && dados().ChecaUsuLoja(loja))
        return true;
    if (avisa)
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + loja);
    return false;
}

void TfrmBaixaContasInd::btcConsTitulosClick()
{
    const auto titulo = consulta::abre<TfrmConsPagto>(this,
                                                      [this](TfrmConsPagto &c)
                                                      {
                                                          c.agora = agora;
                                                          c.publicCnpj = edtCnpj->text();
                                                      });
    if (!titulo)
    {
        Limpa();
        edtNota->setFocus();
        return;
    }
    mostraTitulo(*this, *titulo);
    edtValorPago->setText(titulo->valor);
    edtDataPagto->setText(br::formatDate(agora().date()));
    const QString desp = finance::pagamentos::despesaFormatada(titulo->despesa);
    if (!desp.isEmpty())
        edtDespesa->setText(desp);
    edtLoja->setText(titulo->lojaCelula.left(2));
    if (!checaLoja(true))
    {
        Limpa();
        return;
    }
    edtBanco->setFocus();
}

std::optional<bool> TfrmBaixaContasInd::leTitulo()
{
    edtParcela->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edtParcela->text()), 3).right(3));
    edtCnpj->setText(fornecedores::chaveParceiro(dados(), edtCnpj->text()));
    edtNota->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edtNota->text()), 9).right(9));
    edtSerie->setText(TFuncGerais::ZeroEsquerda(So_Numeros(edtSerie->text()), 3).right(3));
    std::optional<finance::pagamentos::TituloChave> t;
    if (!janelas::passoBanco(this, {.local = LocalBaixaInd},
                             [&]
                             {
                                 if (janelas::conecta(this))
                                     t = finance::pagamentos::PagtoSql(dados().FDConnection1)
                                             .titulo(edtCnpj->text(), edtNota->text(), edtSerie->text(),
                                                     edtParcela->text());
                             }))
        return std::nullopt;
    if (!t)
        return false;
    edtVencimento->setText(TFuncGerais::RetornaStringData(t->vencto));
    edtValor->setText(finance::pagamentos::totalTexto(t->valor));
    pDoc = t->doc.left(2);
    if (TFuncGerais::moneyOf(edtValorPago->text()).isZero())
        edtValorPago->setText(finance::pagamentos::valorGrade(t->valor));
    const QString desp = finance::pagamentos::despesaFormatada(t->despRec);
    if (edtDespesa->text().trimmed().isEmpty() && !desp.isEmpty())
        edtDespesa->setText(desp);
    pTipo = t->tipo;
    // the title's own store, so that a typed key is paid under the right store and the user's right on it
    edtLoja->setText(QString::number(t->idLoja).rightJustified(2, u'0'));
    return true;
}

void TfrmBaixaContasInd::edtParcelaEnter()
{
    const std::optional<bool> achou = leTitulo();
    if (!achou)
        return;
    const QString titulo = QStringLiteral("Título");
    if (!*achou)
        Mensagem(QStringLiteral("Título não Cadastrado"), titulo);
    if (pDoc != u"AU")
        Mensagem(QStringLiteral("Pagamento Não Autorizado"), titulo);
    if (pTipo != u"P")
        Mensagem(QStringLiteral("Não é um Título de Pagamento"), titulo);
    if (*achou && !checaLoja(true))
        Limpa();
}

void TfrmBaixaContasInd::edtCnpjEnter()
{
    edtCnpj->setText(fornecedores::chaveParceiro(dados(), edtCnpj->text()));
    std::optional<QString> nome;
    if (!janelas::passoBanco(
            this, {.local = LocalBaixaInd},
            [&]
            {
                if (janelas::conecta(this))
                    nome = finance::pagamentos::PagtoSql(dados().FDConnection1).razaoSocial(edtCnpj->text());
            }))
        return;
    if (nome)
        edtRazao->setText(*nome);
    else
    {
        Mensagem(QStringLiteral("Cnpj não Cadastrado"), QStringLiteral("Cnpj"));
        edtRazao->clear();
    }
    btcConsTitulos->setFocus();
}

void TfrmBaixaContasInd::edtDespesaEnter()
{
    edtDespesa->setText(finance::pagamentos::despesaFormatada(edtDespesa->text().leftJustified(6, u'0')));
    const std::optional<QString> texto =
        extrato::textoCategoria(this, extrato::Plano::Despesas, edtDespesa->text(), LocalBaixaInd);
    if (texto)
        edtDescDesp->setText(*texto);
    else
        Mensagem(QStringLiteral("Despesa não Cadastrada"), QStringLiteral("Despesas"));
}

bool TfrmBaixaContasInd::Valida()
{
    edtDataPagto->setText(TFuncGerais::Verifica_FormataData(edtDataPagto->text()));
    QString msg = checaTitulo(6);
    const std::optional<bool> achou = leTitulo();
    if (!achou)
        return false;
    if (!*achou)
        msg = QStringLiteral("Título não Cadastrado");
    if (pDoc != u"AU")
        msg = QStringLiteral("Pagamento Não Autorizado");
    if (pTipo != u"P")
        msg = QStringLiteral("Não é um Título de Pagamento");
    if (*achou && !checaLoja(false))
        msg = QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + edtLoja->text();
    std::optional<QString> nome;
    std::optional<bool> conta;
    std::optional<QString> despesa;
    const bool lido =
        janelas::passoBanco(this, {.local = LocalBaixaInd},
                            [&]
                            {
                                if (!janelas::conecta(this))
                                    return;
                                nome =
                                    finance::pagamentos::PagtoSql(dados().FDConnection1).razaoSocial(edtCnpj->text());
                            });
    if (!lido)
        return false;
    if (!nome)
    {
        msg = QStringLiteral("Cnpj não Cadastrado");
        edtRazao->clear();
    }
    conta = m_conta->confere();
    if (!conta)
        return false;
    if (!*conta)
        msg = QStringLiteral("Banco/Agência/Conta não Cadastrados");
    bool falhou = false;
    despesa = extrato::textoCategoria(this, extrato::Plano::Despesas, edtDespesa->text(), LocalBaixaInd, &falhou);
    if (falhou)
        return false;
    if (!despesa)
        msg = QStringLiteral("Despesa não Cadastrada");
    if (msg.size() < 3)
        return true;
    Mensagem(msg, QStringLiteral("Validações"));
    return false;
}

void TfrmBaixaContasInd::btcBaixaClick()
{
    if (!Confirma(QStringLiteral("Podemos Baixar o Título ?")) || !Valida())
        return;
    const Money pago = TFuncGerais::moneyOf(edtValorPago->text());
    const Money devido = TFuncGerais::moneyOf(edtValor->text());
    if (pago > devido && !Confirma(QStringLiteral("Valor Pago maior que Devido. Confirma Juros ?")))
        return;
    if (pago < devido && !Confirma(QStringLiteral("Valor Pago menor que Devido. Confirma Desconto ?")))
        return;
    const QStringList args = {edtCnpj->text(),
                              edtNota->text(),
                              edtSerie->text(),
                              edtParcela->text(),
                              edtBanco->text(),
                              edtAgencia->text(),
                              edtConta->text(),
                              edtDoc->text(),
                              TFuncGerais::StrToDataInv(edtDataPagto->text()),
                              pago.toString(2),
                              edtDespesa->text(),
                              edtObs->text(),
                              extrato::codigoLancto(cmbLanctos),
                              QString::number(sessao().idUsuario),
                              edtLoja->text().trimmed()};
    if (grava(LocalBaixaInd, finance::pagamentos::TituloBaixa,
              [&] { return finance::pagamentos::PagtoSql(dados().FDConnection1).paga(args); }))
        edtCnpj->setFocus();
}
