#include "finance/pagamentos/frm_EstornoPagto.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "finance/bancos/dados/ExtratoSql.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "finance/pagamentos/dados/PagtoSql.h"
#include "finance/pagamentos/frm_ConsPagtoEfet.h"
#include "platform/ui/Dialogs.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString LocalEstornoPagto = QStringLiteral("Erro Select, EstornoPagto");
} // namespace

TfrmEstornoPagto::TfrmEstornoPagto(QWidget *parent, const janelas::Meios &m)
    : TfrmEstornoPagto(parent, m, QStringLiteral("frmEstornoPagto"), QStringLiteral("Estorna Contas a Pagar"),
                       QStringLiteral("Despesa"), LocalEstornoPagto)
{
}

TfrmEstornoPagto::TfrmEstornoPagto(QWidget *parent, const janelas::Meios &m, const QString &nome, const QString &titulo,
                                   const QString &categoria, const QString &local)
    : TFormBase(parent, m), m_local(local)
{
    mostraSoNaPrimeira();
    setupUi(nome, titulo, categoria);
    FormCreate();
    OnExit(edtDoc, &TFormBase::RotZer);
    connect(btcConsTitulos, &QToolButton::clicked, this, &TfrmEstornoPagto::btcConsTitulosClick);
    connect(btcEstorna, &QToolButton::clicked, this, &TfrmEstornoPagto::btcEstornaClick);
}

TfrmEstornoPagto::~TfrmEstornoPagto() = default;

void TfrmEstornoPagto::setupUi(const QString &nome, const QString &titulo, const QString &categoria)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    const auto so = [this](int largura)
    {
        QLineEdit *e = registros::campo(this, 0);
        e->setReadOnly(true);
        if (largura > 0)
            e->setFixedWidth(largura);
        return e;
    };
    edtLoja = so(40);
    edtCnpj = so(140);
    edtRazao = so(0);
    edtNota = so(100);
    edtSerie = so(50);
    edtParcela = so(50);
    edtIdParc = so(80);
    edtVencimento = so(100);
    edtValor = so(120);
    edtBanco = so(60);
    edtAgencia = so(70);
    edtConta = so(120);
    edtNomeBanco = so(0);
    edtNomeAgencia = so(0);
    edtDoc = registros::campo(this, 8, true);
    edtDoc->setFixedWidth(100);
    cmbLanctos = new QComboBox(this);
    edtDespesa = so(90);
    edtValorPago = so(120);
    edtDataPagto = so(100);
    edtObs = so(0);
    // the reversal's own note, composed from the title; the bank entry keeps 40 of it
    TFormBase::setSavedColumn(edtObs, QStringLiteral("bco_extrato.obs"), 40);
    edtValor->setAlignment(Qt::AlignRight);
    edtValorPago->setAlignment(Qt::AlignRight);
    btcConsTitulos = janelas::botao(QStringLiteral("btcConsTitulos"), QStringLiteral("Consulta Títulos"), {}, this);
    btcEstorna = janelas::botao(QStringLiteral("btcEstorna"), QStringLiteral("Estorna Título"), {}, this);

    using janelas::rotulo;
    auto *g = new QGridLayout;
    int l = 0;
    const auto linha = [&](const QString &r, std::initializer_list<QWidget *> ws)
    { finance::pagamentos::linhaCampos(g, l, rotulo(r, this), ws); };
    auto *aviso = rotulo(QStringLiteral("Consulte o Título Pago a ser Estornado"), this);
    linha(QStringLiteral("Loja"), {edtLoja, btcConsTitulos, aviso});
    linha(QStringLiteral("Cnpj"), {edtCnpj, edtRazao});
    linha(QStringLiteral("Título"),
          {edtNota, rotulo(QStringLiteral("Série"), this), edtSerie, rotulo(QStringLiteral("Parcela"), this),
           edtParcela, rotulo(QStringLiteral("Id"), this), edtIdParc});
    linha(QStringLiteral("Vencimento"), {edtVencimento, rotulo(QStringLiteral("Valor"), this), edtValor});
    linha(QStringLiteral("Banco"), {edtBanco, edtNomeBanco});
    linha(QStringLiteral("Agência"), {edtAgencia, edtNomeAgencia});
    linha(QStringLiteral("Conta"), {edtConta});
    linha(QStringLiteral("N.Documento"), {edtDoc});
    linha(QStringLiteral("Código Lançamento"), {cmbLanctos});
    linha(categoria, {edtDespesa});
    linha(QStringLiteral("Valor Pago"), {edtValorPago});
    linha(QStringLiteral("Data de Pagamento"), {edtDataPagto});
    linha(QStringLiteral("Observação"), {edtObs});
    g->setColumnStretch(1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btcEstorna);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch(1);
    v->addLayout(botoes);
    resize(760, 500);
}

void TfrmEstornoPagto::FormShow()
{
    extrato::preencheLanctos(this, cmbLanctos, m_local);
}

void TfrmEstornoPagto::btcConsTitulosClick()
{
    const std::unique_ptr<TfrmConsPagtoEfet> consulta = novaConsulta();
    consulta->agora = agora;
    ui::execModal(consulta.get());
    consulta->FormClose();
    const std::optional<TituloEfetivado> titulo = consulta->escolhida();
    if (!titulo)
    {
        // nothing chosen: the window holds no title
        Limpa();
        edtLoja->clear();
        edtIdParc->clear();
        return;
    }
    edtBanco->setText(titulo->bco);
    edtAgencia->setText(titulo->age);
    edtConta->setText(titulo->conta);
    edtDataPagto->setText(titulo->pagto);
    edtDoc->setText(titulo->doc);
    edtValorPago->setText(titulo->vlPago);
    mostraTitulo(*this, *titulo);
    edtDespesa->setText(titulo->despesa);
    edtIdParc->setText(titulo->idParc);
    edtObs->setText(textoObs(titulo->idParc, titulo->pagto, titulo->doc));
    edtLoja->setText(titulo->lojaCelula.left(2));
    if (!dados().ChecaUsuLoja(edtLoja->text()))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + edtLoja->text());
        for (QLineEdit *e : {edtCnpj, edtRazao, edtNota, edtSerie, edtParcela, edtVencimento, edtValor, edtValorPago,
                             edtDataPagto, edtDespesa, edtLoja})
            e->clear();
        return;
    }
    janelas::passoBanco(this, {.local = m_local},
                        [&]
                        {
                            if (!janelas::conecta(this))
                                return;
                            extrato::ExtratoSql sql(dados().FDConnection1);
                            edtNomeBanco->setText(sql.nomeBanco(edtBanco->text()).value_or(QString()));
                            edtNomeAgencia->setText(
                                sql.nomeAgencia(edtBanco->text(), edtAgencia->text()).value_or(QString()));
                        });
    cmbLanctos->setFocus();
}

std::unique_ptr<TfrmConsPagtoEfet> TfrmEstornoPagto::novaConsulta()
{
    return std::make_unique<TfrmConsPagtoEfet>(this, meios());
}

QString TfrmEstornoPagto::textoObs(const QString &id, const QString &pagto, const QString &doc) const
{
    return QStringLiteral("Estorno Título id ") + id + QStringLiteral(" Baixado ") + pagto + QStringLiteral(" Doc.") +
           doc;
}

db::FunctionAnswer TfrmEstornoPagto::chamaEstorno(const QStringList &args)
{
    return finance::pagamentos::PagtoSql(dados().FDConnection1).estorna(args);
}

bool TfrmEstornoPagto::Valida()
{
    QString msg = finance::pagamentos::checaLancamento(cmbLanctos, edtBanco, edtAgencia, edtConta, edtDataPagto);
    if (edtDespesa->text().size() < 2)
        msg = QStringLiteral("Defina a Despesa");
    if (TFuncGerais::moneyOf(edtValor->text()) <= Money())
        msg = QStringLiteral("Selecione um Título");
    if (TFuncGerais::moneyOf(edtValorPago->text()) <= Money())
        msg = QStringLiteral("Informe o Valor Pago");
    edtParcela->setText(TFuncGerais::ZeroEsquerda(edtParcela->text(), 3));
    if (msg.size() < 3)
        return true;
    Mensagem(msg, QStringLiteral("Validações"));
    return false;
}

void TfrmEstornoPagto::btcEstornaClick()
{
    if (!Confirma(QStringLiteral("Deseja Realmente Estornar o Pagamento ?")) || !Valida())
        return;
    const QStringList args = {edtIdParc->text(),
                              edtDoc->text(),
                              TFuncGerais::Dat_Car(agora().date()),
                              edtObs->text(),
                              extrato::codigoLancto(cmbLanctos),
                              QString::number(sessao().idUsuario)};
    db::FunctionAnswer resposta;
    janelas::passoBanco(this, {.local = m_local},
                        [&]
                        {
                            if (janelas::conecta(this))
                                resposta = chamaEstorno(args);
                        });
    if (!finance::pagamentos::respostaOk(this, resposta, QStringLiteral("Estorna Contas")))
        return; // every field keeps its value
    Mensagem(QStringLiteral("Gravação Bem Sucedida"), QStringLiteral("Estorna Contas"));
    Limpa();
    btcConsTitulos->setFocus();
}

void TfrmEstornoPagto::Limpa()
{
    for (QLineEdit *e :
         {edtCnpj, edtRazao, edtNota, edtSerie, edtParcela, edtVencimento, edtValor, edtBanco, edtAgencia, edtConta,
          edtDoc, edtNomeBanco, edtNomeAgencia, edtDespesa, edtValorPago, edtDataPagto, edtObs})
        e->clear();
    cmbLanctos->setCurrentIndex(-1);
}

void TfrmEstornoPagto::FormClose()
{
    liberaConsultaCompartilhada(dados());
}

void TfrmEstornoPagto::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
