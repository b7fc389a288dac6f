#include "finance/cartoes/frm_BaixaRecebCartoes.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Historicos.h"
#include "finance/cartoes/Taxa.h"
#include "finance/cartoes/dados/CartoesSql.h"
#include "finance/cartoes/frm_SelecionaCartoes.h"
#include "finance/pagamentos/BaixaLote.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/comum/Campos.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString LocalBaixaCartoes = QStringLiteral("Erro Select, BaixaRecebCartoes");
constexpr int LinhasBaixaCartoes = 14;
constexpr int ColRecebido = 7;
constexpr int ColReceitaCartoes = 8;
constexpr finance::pagamentos::ColunasBaixa ColunasCartoes{ColRecebido, ColReceitaCartoes, 9};
constexpr int ColTaxa = 15;
} // namespace

TfrmBaixaRecebCartoes::TfrmBaixaRecebCartoes(QWidget *parent, const janelas::Meios &m)
    : TBaixaTitulos(parent, m,
                    {.cols = ColunasCartoes,
                     .linhas = LinhasBaixaCartoes,
                     .local = LocalBaixaCartoes,
                     .semCategoria =
                         QStringLiteral("ATENÇÃO: Existe Título sem Receita Corretamente Definida. Acerte, por favor"),
                     .categoriaNaGrade = false})
{
    setupUi();
    FormCreate();
    OnKeyPress(edtDoc, &TFormBase::SoNumeros);
    ligaBaixa();
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { finance::pagamentos::desenhaTitulos(*StringGrid, col, row, rect, p, -1); });
    connect(btcConsulta, &QToolButton::clicked, this, &TfrmBaixaRecebCartoes::btcConsultaClick);
    connect(btcBaixa, &QToolButton::clicked, this, [this] { btcBaixaClick(); });
}

TfrmBaixaRecebCartoes::~TfrmBaixaRecebCartoes() = default;

void TfrmBaixaRecebCartoes::setupUi()
{
    setObjectName(QStringLiteral("frmBaixaRecebCartoes"));
    setWindowTitle(QStringLiteral("Baixa Títulos - Cartões"));
    edtDoc = registros::campo(this, "bco_extrato.doc", 8, true);
    edtDoc->setFixedWidth(100);
    cmbLanctos = new QComboBox(this);
    cmbLanctos->setMinimumWidth(260);
    edtDataPagto = registros::campo(this, 10);
    edtDataPagto->setFixedWidth(100);
    edtTotal = new QLineEdit(this);
    edtDevido = new QLineEdit(this);
    finance::pagamentos::comoTotais({edtTotal, edtDevido});
    criaGrade(16, {{" Loja", 140},
                   {" Cartão", 160},
                   {" Banco", 55},
                   {" Agência", 65},
                   {" Conta", 105},
                   {" Id Cartão", 70},
                   {" Vencimento", 90},
                   {" Valor Receb", 95},
                   {" Receita", 75},
                   {"      Valor", 95},
                   {" id Pc", 55},
                   {" Cnpj", 120},
                   {" Nota", 90},
                   {" Série", 45},
                   {" Parcela", 60},
                   {" Taxa", 55}});
    btcConsulta = janelas::botao(QStringLiteral("btcConsulta"), QStringLiteral("Seleciona Títulos"), {}, this);
    btcBaixa = janelas::botao(QStringLiteral("btcBaixa"), QStringLiteral("Baixa Títulos"), {}, this);

    using janelas::rotulo;
    auto *topo = new QHBoxLayout;
    topo->addWidget(rotulo(QStringLiteral("N.Documento"), this));
    topo->addWidget(edtDoc);
    topo->addWidget(rotulo(QStringLiteral("Código Lançamento"), this));
    topo->addWidget(cmbLanctos);
    topo->addWidget(rotulo(QStringLiteral("Data Recebimento"), this));
    topo->addWidget(edtDataPagto);
    topo->addWidget(btcConsulta);
    topo->addStretch(1);
    QHBoxLayout *rodape = finance::pagamentos::rodapeBaixa(
        this, rotulo(QStringLiteral("Duplo Click sobre o Item da Grade a Ser Excluído"), this),
        QStringLiteral("Total Recebido"), edtTotal, QStringLiteral("Total a Receber"), edtDevido, btcBaixa);
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(StringGrid, 1);
    v->addLayout(rodape);
    resize(1150, 560);
}

void TfrmBaixaRecebCartoes::btcConsultaClick()
{
    selecionaTitulos<TfrmSelecionaCartoes>();
}

int TfrmBaixaRecebCartoes::BuscaGrid(const QString &chave) const
{
    int livre = -1;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const QString k = StringGrid->Cells(11, r).trimmed() + StringGrid->Cells(12, r).trimmed() +
                          StringGrid->Cells(13, r).trimmed() + StringGrid->Cells(14, r).trimmed();
        if (ehTitulo(r) && k == chave)
            return -1;
        if (livre < 0 && StringGrid->Cells(1, r).trimmed().size() < 2)
            livre = r;
    }
    if (livre < 0)
    {
        livre = StringGrid->RowCount();
        StringGrid->setRowCount(livre + 1);
    }
    return livre;
}

void TfrmBaixaRecebCartoes::recebeSelecao(const ::StringGrid &p)
{
    for (int r = 1; r < p.RowCount(); ++r)
    {
        if (p.Cells(1, r).trimmed().size() <= 2 || p.Cells(8, r) != u"OK")
            continue;
        const int destino = BuscaGrid(p.Cells(12, r).trimmed() + p.Cells(13, r).trimmed() + p.Cells(14, r).trimmed() +
                                      p.Cells(15, r).trimmed());
        if (destino < 0)
            continue;
        QStringList celulas;
        for (int c = 0; c <= 7; ++c)
            celulas << p.Cells(c, r);
        for (int c = 9; c <= 16; ++c)
            celulas << p.Cells(c, r);
        StringGrid->setRows(destino, celulas);
    }
    titulosRecebidos(edtDoc);
}

bool TfrmBaixaRecebCartoes::Valida()
{
    formataData();
    QString msg;
    if (extrato::codigoLancto(cmbLanctos).isEmpty())
        msg = QStringLiteral("Selecione Código do Lançamento no Extrato");
    if (edtDataPagto->text().trimmed().size() < 6)
        msg = QStringLiteral("Defina a Data de Recebimento");
    return confereBaixa(msg, nullptr).has_value();
}

QString TfrmBaixaRecebCartoes::GeraTripa() const
{
    return tripa(
        [this](int r, const Celula &c)
        {
            const Money recebido = TFuncGerais::moneyOf(c(ColRecebido));
            const Money taxa = TFuncGerais::moneyOf(c(ColTaxa));
            const QString tx = QStringLiteral("Tx.") + c(ColTaxa);
            const int resto = 30 - int(tx.size());
            const QString venda = TFuncGerais::RetornaStringData(StringGrid->Cells(12, r).mid(2, 6));
            return QStringList{tx + u' ' + (resto > 0 ? c(1).left(resto) : QString()) + u' ' + venda,
                               c(2),
                               c(3),
                               c(4),
                               recebido.toString(2),
                               c(ColReceitaCartoes),
                               c(10),
                               c(11),
                               c(12),
                               c(13),
                               c(14),
                               finance::cartoes::valorGeral(finance::cartoes::taxaCartao(recebido, taxa)),
                               c(0).left(2),
                               finance::pagamentos::valorServidor(c(ColunasCartoes.valor))};
        });
}

bool TfrmBaixaRecebCartoes::btcBaixaClick()
{
    if (!confereTamanhos())
        return false;
    if (!podeBaixar())
        return false;
    db::FunctionAnswer resposta;
    const QStringList args = {TFuncGerais::StrToDataInv(edtDataPagto->text()), extrato::codigoLancto(cmbLanctos),
                              QString::number(sessao().idUsuario), edtDoc->text(), GeraTripa()};
    // the notice first, then the database's own text (the payment windows say them the other way round)
    const janelas::Falha falha{.local = LocalBaixaCartoes,
                               .texto = QStringLiteral("Erro de Conexão c/Servidor"),
                               .titulo = janelas::TituloAcessoBanco,
                               .tituloDetalhe = QStringLiteral("Gravação Baixa Títulos")};
    const bool rodou = janelas::passoBanco(this, falha,
                                           [&]
                                           {
                                               if (janelas::conecta(this))
                                                   resposta = finance::cartoes::CartoesSql(meios().banco.conexao())
                                                                  .recebe(args);
                                           });
    return finance::pagamentos::concluiBaixa(this, rodou, resposta);
}
