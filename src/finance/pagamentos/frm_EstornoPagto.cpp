#include "finance/pagamentos/frm_EstornoPagto.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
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
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace
{
const QString LocalEstornoPagto = QStringLiteral("Erro Select, EstornoPagto");
} // namespace

TfrmEstornoPagto::TfrmEstornoPagto(QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmEstornoPagto(parent, m, QStringLiteral("frmEstornoPagto"), QStringLiteral("Estorna Contas a Pagar"),
                       QStringLiteral("Despesa"), LocalEstornoPagto)
{
}

TfrmEstornoPagto::TfrmEstornoPagto(QWidget *parent, const janelas::MeiosJanela &m, const QString &nome, const QString &legenda,
                                   const QString &categoria, const QString &local)
    : TFormBase(parent, m), titulo(*this), m_local(local)
{
    mostraSoNaPrimeira();
    setupUi(nome, legenda, categoria);
    FormCreate();
    OnExit(titulo.edtDoc, &TFormBase::RotZer);
    connect(titulo.btcConsTitulos, &QToolButton::clicked, this, &TfrmEstornoPagto::btcConsTitulosClick);
    connect(btcEstorna, &QToolButton::clicked, this, &TfrmEstornoPagto::btcEstornaClick);
}

TfrmEstornoPagto::~TfrmEstornoPagto() = default;

void TfrmEstornoPagto::setupUi(const QString &nome, const QString &legenda, const QString &categoria)
{
    setObjectName(nome);
    setWindowTitle(legenda);
    const auto so = [this](int largura)
    {
        QLineEdit *e = registros::campo(this, 0);
        e->setReadOnly(true);
        if (largura > 0)
            e->setFixedWidth(largura);
        return e;
    };
    titulo.edtLoja = so(40);
    titulo.edtCnpj = so(140);
    titulo.edtRazao = so(0);
    titulo.edtNota = so(100);
    titulo.edtSerie = so(50);
    titulo.edtParcela = so(50);
    edtIdParc = so(80);
    titulo.edtVencimento = so(100);
    titulo.edtValor = so(120);
    titulo.edtBanco = so(60);
    titulo.edtAgencia = so(70);
    titulo.edtConta = so(120);
    titulo.edtNomeBanco = so(0);
    titulo.edtNomeAgencia = so(0);
    titulo.edtDoc = registros::campo(this, 8, true);
    titulo.edtDoc->setFixedWidth(100);
    titulo.cmbLanctos = new QComboBox(this);
    titulo.edtDespesa = so(90);
    titulo.edtValorPago = so(120);
    titulo.edtDataPagto = so(100);
    titulo.edtObs = so(0);
    // the reversal's own note, composed from the title; the bank entry keeps 40 of it
    TFormBase::setSavedColumn(titulo.edtObs, QStringLiteral("bco_extrato.obs"), 40);
    titulo.edtValor->setAlignment(Qt::AlignRight);
    titulo.edtValorPago->setAlignment(Qt::AlignRight);
    titulo.btcConsTitulos =
        janelas::botao(QStringLiteral("btcConsTitulos"), QStringLiteral("Consulta Títulos"), {}, this);
    btcEstorna = janelas::botao(QStringLiteral("btcEstorna"), QStringLiteral("Estorna Título"), {}, this);

    using janelas::rotulo;
    auto *g = new QGridLayout;
    int l = 0;
    const auto linha = [&](const QString &r, std::initializer_list<QWidget *> ws)
    { finance::pagamentos::linhaCampos(g, l, rotulo(r, this), ws); };
    auto *aviso = rotulo(QStringLiteral("Consulte o Título Pago a ser Estornado"), this);
    linha(QStringLiteral("Loja"), {titulo.edtLoja, titulo.btcConsTitulos, aviso});
    linha(QStringLiteral("Cnpj"), {titulo.edtCnpj, titulo.edtRazao});
    linha(QStringLiteral("Título"),
          {titulo.edtNota, rotulo(QStringLiteral("Série"), this), titulo.edtSerie,
           rotulo(QStringLiteral("Parcela"), this), titulo.edtParcela, rotulo(QStringLiteral("Id"), this), edtIdParc});
    linha(QStringLiteral("Vencimento"), {titulo.edtVencimento, rotulo(QStringLiteral("Valor"), this), titulo.edtValor});
    linha(QStringLiteral("Banco"), {titulo.edtBanco, titulo.edtNomeBanco});
    linha(QStringLiteral("Agência"), {titulo.edtAgencia, titulo.edtNomeAgencia});
    linha(QStringLiteral("Conta"), {titulo.edtConta});
    linha(QStringLiteral("N.Documento"), {titulo.edtDoc});
    linha(QStringLiteral("Código Lançamento"), {titulo.cmbLanctos});
    linha(categoria, {titulo.edtDespesa});
    linha(QStringLiteral("Valor Pago"), {titulo.edtValorPago});
    linha(QStringLiteral("Data de Pagamento"), {titulo.edtDataPagto});
    linha(QStringLiteral("Observação"), {titulo.edtObs});
    titulo.montaJanela(g, btcEstorna);
    resize(760, 500);
}

void TfrmEstornoPagto::FormShow()
{
    extrato::preencheLanctos(this, titulo.cmbLanctos, m_local);
}

void TfrmEstornoPagto::btcConsTitulosClick()
{
    const std::unique_ptr<TfrmConsPagtoEfet> consulta = novaConsulta();
    consulta->agora = agora;
    ui::execModal(consulta.get());
    consulta->FormClose();
    const std::optional<TituloEfetivado> escolhido = consulta->escolhida();
    if (!escolhido)
    {
        // nothing chosen: the window holds no title
        titulo.Limpa();
        titulo.edtLoja->clear();
        edtIdParc->clear();
        return;
    }
    titulo.edtBanco->setText(escolhido->bco);
    titulo.edtAgencia->setText(escolhido->age);
    titulo.edtConta->setText(escolhido->conta);
    titulo.edtDataPagto->setText(escolhido->pagto);
    titulo.edtDoc->setText(escolhido->doc);
    titulo.edtValorPago->setText(escolhido->vlPago);
    mostraTitulo(titulo, *escolhido);
    titulo.edtDespesa->setText(escolhido->despesa);
    edtIdParc->setText(escolhido->idParc);
    titulo.edtObs->setText(textoObs(escolhido->idParc, escolhido->pagto, escolhido->doc));
    titulo.edtLoja->setText(escolhido->lojaCelula.left(2));
    if (!meios().acessos.ChecaUsuLoja(titulo.edtLoja->text()))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + titulo.edtLoja->text());
        for (QLineEdit *e :
             {titulo.edtCnpj, titulo.edtRazao, titulo.edtNota, titulo.edtSerie, titulo.edtParcela, titulo.edtVencimento,
              titulo.edtValor, titulo.edtValorPago, titulo.edtDataPagto, titulo.edtDespesa, titulo.edtLoja})
            e->clear();
        return;
    }
    janelas::passoBanco(
        this, {.local = m_local},
        [&]
        {
            if (!janelas::conecta(this))
                return;
            extrato::ExtratoSql sql(meios().banco.conexao());
            titulo.edtNomeBanco->setText(sql.nomeBanco(titulo.edtBanco->text()).value_or(QString()));
            titulo.edtNomeAgencia->setText(
                sql.nomeAgencia(titulo.edtBanco->text(), titulo.edtAgencia->text()).value_or(QString()));
        });
    titulo.cmbLanctos->setFocus();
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
    return finance::pagamentos::PagtoSql(meios().banco.conexao()).estorna(args);
}

bool TfrmEstornoPagto::Valida()
{
    const QString msg = titulo.checaTitulo(2);
    titulo.edtParcela->setText(TFuncGerais::ZeroEsquerda(titulo.edtParcela->text(), 3));
    if (msg.size() < 3)
        return true;
    Mensagem(msg, QStringLiteral("Validações"));
    return false;
}

void TfrmEstornoPagto::btcEstornaClick()
{
    if (!confereTamanhos())
        return;
    if (!Confirma(QStringLiteral("Deseja Realmente Estornar o Pagamento ?")) || !Valida())
        return;
    const QStringList args = {edtIdParc->text(),
                              titulo.edtDoc->text(),
                              TFuncGerais::Dat_Car(agora().date()),
                              titulo.edtObs->text(),
                              extrato::codigoLancto(titulo.cmbLanctos),
                              QString::number(sessao().idUsuario),
                              TFuncGerais::moneyOf(titulo.edtValorPago->text()).toString(2)};
    // a call the database fails: the notice, then its own text, both under "Acesso ao Banco de Dados"
    const auto chama = [&] { return chamaEstorno(args); };
    if (titulo.grava(m_local, QStringLiteral("Estorna Contas"), chama, janelas::TituloAcessoBanco))
        titulo.btcConsTitulos->setFocus();
}

void TfrmEstornoPagto::closeEvent(QCloseEvent *event)
{
    titulo.FormClose();
    TFormBase::closeEvent(event);
}
