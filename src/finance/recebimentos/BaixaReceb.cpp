#include "finance/recebimentos/BaixaReceb.h"

#include "core/Controles.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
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

TfrmBaixaReceb::TfrmBaixaReceb(QWidget *parent, const QString &nome, const QString &titulo, const QString &local)
    : TFormBase(parent), m_local(local)
{
    m_conta = std::make_unique<extrato::ContaBancaria>(this, local);
    setupUi(nome, titulo);
    FormCreate();
    m_conta->liga();
    OnExit(edtDoc, &TFormBase::RotZer);
    finance::pagamentos::ligaDataBaixa(this, edtDataPagto);
    m_editor = std::make_unique<finance::pagamentos::EditorValor>(StringGrid, ColPagoReceb, [this] { SomaTitulos(); });
    StringGrid->installEventFilter(this);
    connect(StringGrid, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGridDblClick(row); });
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
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(12);
    StringGrid->setRowCount(LinhasBaixaReceb + 1);
    finance::pagamentos::colunasFixas(StringGrid, 7);
    janelas::montaTitulos(StringGrid, {{" Loja", 140},
                                       {" Cnpj", 125},
                                       {" Fornecedor", 230},
                                       {" Nota", 90},
                                       {" Série", 40},
                                       {" Pc", 40},
                                       {" Vencimento", 90},
                                       {" Valor Pago", 90},
                                       {" Despesa", 70},
                                       {"      Valor", 90},
                                       {" id Pc", 50},
                                       {" Observação", 200}});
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

void TfrmBaixaReceb::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (!m_mostrada)
        FormShow();
}

void TfrmBaixaReceb::FormShow()
{
    m_mostrada = true;
    pSaldo = Money();
    finance::pagamentos::iniciaBaixa(this, *m_editor, cmbLanctos, m_local, *StringGrid, LinhasBaixaReceb);
    SomaTitulos();
}

bool TfrmBaixaReceb::ehTitulo(int row) const
{
    return finance::pagamentos::ehTituloBaixa(*StringGrid, row);
}

void TfrmBaixaReceb::recebeSelecao(const ::StringGrid &p)
{
    finance::pagamentos::acrescentaMarcados(p, *StringGrid, {0, 1, 2, 3, 4, 5, 6, 7, 10, 7, 9, 11});
    edtDataPagto->setText(br::formatDate(agora().date()));
    SomaTitulos();
    edtBanco->setFocus();
}

void TfrmBaixaReceb::SomaTitulos()
{
    finance::pagamentos::mostraTotais(*StringGrid, ColunasReceb, edtTotal, edtDevido);
}

bool TfrmBaixaReceb::StringGridKeyPress(QChar k)
{
    const int row = StringGrid->Row();
    if (row < 1 || !ehTitulo(row))
        return false;
    if (StringGrid->Col() == ColReceitaReceb)
    {
        if (k != QChar(13))
            Mensagem(QStringLiteral("Campo só Alterável através de Consulta, pressione F2"), QStringLiteral("Despesa"));
        return true;
    }
    return m_editor->tecla(k);
}

bool TfrmBaixaReceb::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        auto *e = static_cast<QKeyEvent *>(event);
        const QChar k = finance::pagamentos::EditorValor::teclaDe(e);
        if (!k.isNull() && (StringGrid->Col() == ColPagoReceb || StringGrid->Col() == ColReceitaReceb))
        {
            StringGridKeyPress(k);
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TfrmBaixaReceb::StringGridDblClick(int row)
{
    finance::pagamentos::excluiLinha(*this, *StringGrid, row);
}

bool TfrmBaixaReceb::Valida()
{
    // a typed date becomes dd/mm/yyyy before it is checked and sent; one that is no date is none
    edtDataPagto->setText(TFuncGerais::Verifica_FormataData(edtDataPagto->text()));
    QString msg = finance::pagamentos::checaLancamento(cmbLanctos, edtBanco, edtAgencia, edtConta, edtDataPagto,
                                                       QStringLiteral("Defina a Data de Recebimento"));
    msg = finance::pagamentos::checaBaixa(
        edtDoc, *StringGrid, ColunasReceb,
        QStringLiteral("ATENÇÃO: Existe Título sem Receita Corretamente Definida. Acerte, por favor"), msg);
    const std::optional<bool> conta = m_conta->confere();
    if (!conta)
        return false;
    if (!*conta)
        msg = QStringLiteral("Banco/Agência/Conta não Cadastrados");
    if (!finance::pagamentos::semFalhas(this, msg))
        return false;
    SomaTitulos();
    const auto totais = finance::pagamentos::confereTotais(this, *StringGrid, ColunasReceb);
    if (!totais)
        return false;
    const auto [pago, devido] = *totais;
    pSaldo = pago < devido ? devido - pago : Money();
    return true;
}

QString TfrmBaixaReceb::GeraTripa()
{
    QStringList campos;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // a "|" typed in a note would split its group
        const auto c = [this, r](int col) { return TFuncGerais::campoTripa(StringGrid->Cells(col, r).trimmed()); };
        if (c(ColPagoReceb).isEmpty())
            continue;
        QString nota = c(11);
        if (nota.isEmpty() && m_notaEmBranco)
            nota = QStringLiteral(" ");
        campos << c(1) << c(3) << c(4) << c(5) << finance::pagamentos::valorServidor(c(ColPagoReceb))
               << c(ColReceitaReceb).left(8).trimmed() << c(10) << nota << c(0).left(2);
        pLoja = c(0).left(2);
    }
    return campos.join(u'|');
}

void TfrmBaixaReceb::concluiBaixa(bool rodou, const db::FunctionAnswer &resposta)
{
    finance::pagamentos::concluiBaixa(this, rodou, resposta);
}

void TfrmBaixaReceb::FormClose()
{
    liberaConsultaCompartilhada(dados());
}

void TfrmBaixaReceb::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
} // namespace finance::recebimentos
