#include "finance/recebimentos/BaixaReceb.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "finance/bancos/ContaBancaria.h"
#include "finance/bancos/Historicos.h"
#include "finance/pagamentos/BaixaLote.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace finance::recebimentos
{
namespace
{
constexpr int LinhasBaixaReceb = 14;
constexpr int ColPagoReceb = 7;
constexpr int ColReceitaReceb = 8;
constexpr finance::pagamentos::ColunasBaixa ColunasReceb{ColPagoReceb, ColReceitaReceb, 9};
} // namespace

TfrmBaixaReceb::TfrmBaixaReceb(QWidget *parent, const janelas::Meios &m, const QString &nome, const QString &titulo,
                               const QString &local)
    : TBaixaTitulos(parent, m,
                    {.cols = ColunasReceb,
                     .linhas = LinhasBaixaReceb,
                     .local = local,
                     .semCategoria =
                         QStringLiteral("ATENÇÃO: Existe Título sem Receita Corretamente Definida. Acerte, por favor"),
                     .chaveDigitavel = 3})
{
    m_conta = std::make_unique<extrato::ContaBancaria>(this, m_faces, local);
    setupUi(nome, titulo);
    FormCreate();
    m_conta->liga();
    ligaBaixa();
    connect(btcConsBanco, &QToolButton::clicked, this, [this] { m_conta->consulta(); });
}

TfrmBaixaReceb::~TfrmBaixaReceb() = default;

void TfrmBaixaReceb::setupUi(const QString &nome, const QString &titulo)
{
    setObjectName(nome);
    setWindowTitle(titulo);
    edtBanco = m_conta->edtBanco;
    edtAgencia = m_conta->edtAgencia;
    edtConta = m_conta->edtConta;
    edtNomeBanco = m_conta->edtNomeBanco;
    edtNomeAgencia = m_conta->edtNomeAgencia;
    edtDoc = registros::campo(this, 8, true);
    edtDoc->setFixedWidth(100);
    cmbLanctos = new QComboBox(this);
    cmbLanctos->setMinimumWidth(260);
    edtDataPagto = registros::campo(this, 10);
    edtDataPagto->setFixedWidth(100);
    edtTotal = registros::campo(this, 20);
    edtDevido = registros::campo(this, 20);
    finance::pagamentos::comoTotais({edtTotal, edtDevido});
    criaGrade(12, finance::pagamentos::TitulosBaixa);
    janelas::montaTitulos(StringGrid, 11, {{" Observação", 200}});
    TFuncGerais::DesenhaGrid(*StringGrid);
    btcConsulta = janelas::botao(QStringLiteral("btcConsulta"), QStringLiteral("Seleciona Títulos"), {}, this);
    btcBaixa = janelas::botao(QStringLiteral("btcBaixa"), QStringLiteral("Baixa Título"), {}, this);
    btcConsBanco = janelas::botao(QStringLiteral("btcConsBanco"), QStringLiteral("..."), {}, this);
    btcConsBanco->setFixedWidth(32);

    using janelas::rotulo;
    m_campos = new QGridLayout;
    QGridLayout *g = finance::pagamentos::gradeConta(this, *m_conta, btcConsBanco, edtDoc, cmbLanctos, edtDataPagto,
                                                     QStringLiteral("Data Recebimento"));
    auto *acoes = new QHBoxLayout;
    acoes->addWidget(btcConsulta);
    acoes->addWidget(rotulo(QStringLiteral("Duplo Click sobre o Item da Grade a Ser Excluído"), this));
    acoes->addStretch(1);
    QHBoxLayout *rodape = finance::pagamentos::rodapeBaixa(this, nullptr, QStringLiteral("Total Pago"), edtTotal,
                                                           QStringLiteral("Total Devido"), edtDevido, btcBaixa);
    auto *v = new QVBoxLayout(this);
    v->addLayout(m_campos);
    v->addLayout(g);
    v->addLayout(acoes);
    v->addWidget(StringGrid, 1);
    v->addLayout(rodape);
    resize(1100, 600);
}

void TfrmBaixaReceb::FormShow()
{
    pSaldo = Money();
    TBaixaTitulos::FormShow();
}

void TfrmBaixaReceb::recebeSelecao(const ::StringGrid &p)
{
    finance::pagamentos::acrescentaMarcados(p, *StringGrid, {0, 1, 2, 3, 4, 5, 6, 7, 10, 7, 9, 11});
    titulosRecebidos(edtBanco);
}

bool TfrmBaixaReceb::Valida()
{
    // a typed date becomes dd/mm/yyyy before it is checked and sent; one that is no date is none
    formataData();
    const QString msg = finance::pagamentos::checaLancamento(cmbLanctos, edtBanco, edtAgencia, edtConta, edtDataPagto,
                                                             QStringLiteral("Defina a Data de Recebimento"));
    const auto totais = confereBaixa(msg, m_conta.get());
    if (!totais)
        return false;
    const auto [pago, devido] = *totais;
    pSaldo = pago < devido ? devido - pago : Money();
    return true;
}

QString TfrmBaixaReceb::GeraTripa()
{
    return tripa(
        [this](int, const Celula &c)
        {
            QString nota = c(11);
            if (nota.isEmpty() && m_notaEmBranco)
                nota = QStringLiteral(" ");
            pLoja = c(0).left(2);
            return QStringList{c(1),
                               c(3),
                               c(4),
                               c(5),
                               finance::pagamentos::valorServidor(c(ColPagoReceb)),
                               c(ColReceitaReceb).left(8).trimmed(),
                               c(10),
                               nota,
                               c(0).left(2),
                               finance::pagamentos::valorServidor(c(ColunasReceb.valor))};
        });
}

void TfrmBaixaReceb::concluiBaixa(bool rodou, const db::FunctionAnswer &resposta)
{
    finance::pagamentos::concluiBaixa(this, rodou, resposta);
}

} // namespace finance::recebimentos
