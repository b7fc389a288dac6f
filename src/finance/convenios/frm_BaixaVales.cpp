#include "finance/convenios/frm_BaixaVales.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDate>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString FormatoTotal = QStringLiteral("##,###,###,###0.00");
const QString TituloBaixaVales = QStringLiteral("Baixa Vales");
constexpr int LinhasBaixaVales = 15; // title row and fourteen vouchers; more vouchers add rows
} // namespace

TfrmBaixaVales::TfrmBaixaVales(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    setupUi();
    FormCreate();
    connect(Btc2, &QToolButton::clicked, this, &TfrmBaixaVales::Btc2Click);
    connect(btcMarca, &QToolButton::clicked, this, [this] { MarcaDesmarca(QStringLiteral("Marca")); });
    connect(btcDesmarca, &QToolButton::clicked, this, [this] { MarcaDesmarca(QStringLiteral("Desmarca")); });
    connect(StringGrid, &::StringGrid::celulaClicada, this, &TfrmBaixaVales::StringGridCellClick);
    StringGrid->installEventFilter(this);
}

TfrmBaixaVales::TfrmBaixaVales(const CompradorDosVales &comprador, QWidget *parent, const janelas::MeiosJanela &m)
    : TfrmBaixaVales(parent, m)
{
    m_comprador = comprador;
    preenche(comprador.pendentes);
    lblFuncionario->setText(comprador.nome);
    edtSaldo->setText(br::formatFloat(vales::FormatoValor, comprador.saldo));
}

SaldoDosVales TfrmBaixaVales::saldo() const
{
    return {edtSaldo->text(), m_comprador.saldo, m_comprador.consumo};
}

TfrmBaixaVales::~TfrmBaixaVales() = default;

void TfrmBaixaVales::setupUi()
{
    setObjectName(QStringLiteral("frmBaixaVales"));
    setWindowTitle(TituloBaixaVales);
    resize(1020, 520);
    lblFuncionario = new QLabel(this);
    QFont f = lblFuncionario->font();
    f.setBold(true);
    lblFuncionario->setFont(f);
    lblDica = new QLabel(QStringLiteral("Pressione ESPAÇO ou ENTER para Selecionar ou Desmarcar"), this);
    edtSaldo = new QLineEdit(this);
    edtTotal = new QLineEdit(this);
    for (QLineEdit *e : {edtSaldo, edtTotal})
    {
        e->setReadOnly(true);
        e->setFixedWidth(120);
        e->setAlignment(Qt::AlignRight);
    }
    Btc2 = janelas::botao(QStringLiteral("Btc2"), QStringLiteral("Baixa Vales"), {}, this);
    btcMarca = janelas::botao(QStringLiteral("btcMarca"), QStringLiteral("Marca Todos"), {}, this);
    btcDesmarca = janelas::botao(QStringLiteral("btcDesmarca"), QStringLiteral("Desmarca Todos"), {}, this);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(10);
    StringGrid->setRowCount(LinhasBaixaVales);
    janelas::montaTitulos(StringGrid, {{" Data", 64},
                                       {" Hora", 64},
                                       {" PDV", 45},
                                       {" Valor", 80},
                                       {" Valor Pg", 80},
                                       {" Saldo Dt.Compra", 100},
                                       {" Operadora", 120},
                                       {" NFCe", 280},
                                       {" Seleciona", 70},
                                       {" id Pc", 80}});
    StringGrid->setOnDrawCell(
        [this](QPainter &p, int col, int row, const QRect &rect)
        {
            TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p, {ColPdv, ColNfce});
            if (col != ColSeleciona || row < 1 || StringGrid->Cells(ColNfce, row).isEmpty())
                return;
            // a voucher row shows a check box in place of the "OK" text
            p.fillRect(rect, TFuncGerais::CorLinhaGrid(row));
            QStyleOptionButton opt;
            opt.state =
                QStyle::State_Enabled | (StringGrid->Cells(col, row) == u"OK" ? QStyle::State_On : QStyle::State_Off);
            opt.rect = QRect(rect.x() + (rect.width() - 16) / 2, rect.y() + (rect.height() - 16) / 2, 16, 16);
            QApplication::style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &opt, &p, nullptr);
        });

    auto *g = new QGridLayout;
    g->addWidget(lblFuncionario, 0, 0, 1, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Saldo Atual"), this), 1, 0);
    g->addWidget(edtSaldo, 2, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Total Selecionado"), this), 1, 1);
    g->addWidget(edtTotal, 2, 1);
    g->setColumnStretch(2, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(btcMarca);
    botoes->addWidget(btcDesmarca);
    botoes->addStretch(1);
    botoes->addWidget(Btc2);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(StringGrid, 1);
    v->addWidget(lblDica);
    v->addLayout(botoes);
}

void TfrmBaixaVales::preenche(const QList<vales::Vale> &lista)
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasBaixaVales);
    StringGrid->setRowCount(qMax(LinhasBaixaVales, int(lista.size()) + 1));
    for (int i = 0; i < lista.size(); ++i)
        StringGrid->setRows(i + 1, lista[i].celulas() << QString() << lista[i].id);
}

void TfrmBaixaVales::showEvent(QShowEvent *event)
{
    TFormBase::showEvent(event);
    if (m_mostrada)
        return;
    m_mostrada = true;
    nValTot = Money();
    StringGrid->setCol(ColSeleciona);
    StringGrid->setRow(1);
}

void TfrmBaixaVales::alterna(int row)
{
    const Money valor = TFuncGerais::moneyOf(StringGrid->Cells(ColValor, row));
    if (!StringGrid->Cells(ColSeleciona, row).trimmed().isEmpty())
    {
        StringGrid->setCells(ColSeleciona, row, QString());
        nValTot -= valor;
    }
    else
    {
        StringGrid->setCells(ColSeleciona, row, QStringLiteral("OK"));
        nValTot += valor;
    }
}

void TfrmBaixaVales::mostraTotais()
{
    edtSaldo->setText(br::formatFloat(FormatoTotal, m_comprador.saldo + nValTot));
    edtTotal->setText(br::formatFloat(FormatoTotal, nValTot));
}

void TfrmBaixaVales::StringGridKeyDown(int key)
{
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return;
    const int row = StringGrid->Row();
    if (StringGrid->Col() != ColSeleciona || row < 1 || StringGrid->Cells(ColNfce, row).isEmpty())
        return;
    alterna(row);
    mostraTotais();
}

void TfrmBaixaVales::StringGridCellClick(int col, int row)
{
    // the mark column is found by the clicked cell, whatever the column widths
    if (col != ColSeleciona || row < 1 || StringGrid->Cells(ColHora, row).trimmed().isEmpty() ||
        StringGrid->Cells(ColData, row).isEmpty())
        return;
    alterna(row);
    mostraTotais();
}

void TfrmBaixaVales::MarcaDesmarca(const QString &modo)
{
    nValTot = Money();
    const bool marca = modo == u"Marca";
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        if (StringGrid->Cells(ColNfce, r).trimmed().size() < 2)
            continue;
        StringGrid->setCells(ColSeleciona, r, marca ? QStringLiteral("OK") : QString());
        if (marca)
            nValTot += TFuncGerais::moneyOf(StringGrid->Cells(ColValor, r));
    }
    mostraTotais();
}

QString TfrmBaixaVales::GeraTripa() const
{
    QStringList partes;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        if (StringGrid->Cells(ColSeleciona, r).trimmed().size() <= 1)
            continue;
        partes << StringGrid->Cells(ColId, r).trimmed()
               << TFuncGerais::So_Numerosv(StringGrid->Cells(ColValor, r)).replace(u',', u'.');
    }
    return partes.join(u'|');
}

void TfrmBaixaVales::Btc2Click()
{
    if (!Confirma(QStringLiteral("Podemos Baixar os Vales Selecionados ?")))
        return;
    const QString tripa = GeraTripa();
    if (tripa.isEmpty())
    {
        Mensagem(QStringLiteral("Nenhum Vale Selecionado"), TituloBaixaVales);
        return;
    }
    const auto semConexao = [](const db::DbError &)
    {
        return janelas::Falha{.local = QStringLiteral("ins_baixavale_001"),
                              .texto = QStringLiteral("Problemas na Gravação, Cheque Internet/Firewall, por Favor"),
                              .titulo = QStringLiteral("Erro Gravando Tabela "),
                              .desconecta = false};
    };
    if (!janelas::conecta(this, semConexao))
        return;
    QString retorno;
    const janelas::Falha falha{.local = QStringLiteral("ins_baixavale_001"),
                               .texto = janelas::SemConexao,
                               .titulo = janelas::TituloConexao,
                               .tituloDetalhe = TituloBaixaVales,
                               .desconecta = false};
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 retorno = vales::baixa(meios().banco.conexao(), TFuncGerais::Dat_Car(relogio::hoje()),
                                                        sessao().nomeUsuario, tripa);
                             }))
        return;
    // only the function's "OK" settles; anything else is its reason, nothing written
    if (!retorno.startsWith(u"OK"))
    {
        Mensagem(retorno, TituloBaixaVales);
        return;
    }
    Money divida;
    if (!vales::passo(this,
                      [&] { divida = vales::atualizaDivida(meios().banco, m_comprador.cpf, m_comprador.consumo); }))
        return;
    m_comprador.consumo = divida;
    m_comprador.saldo = m_comprador.limite - divida;
    edtSaldo->setText(br::formatFloat(vales::FormatoValor, m_comprador.saldo));
    Mensagem(QStringLiteral("Baixados"), QStringLiteral("Vales"));
    close();
}

bool TfrmBaixaVales::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == StringGrid && event->type() == QEvent::KeyPress)
    {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)
        {
            StringGridKeyDown(key);
            return true;
        }
    }
    return TFormBase::eventFilter(watched, event);
}

void TfrmBaixaVales::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
