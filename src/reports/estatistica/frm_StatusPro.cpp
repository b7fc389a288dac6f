/*
 * Shows a product's status in each store and lets the user change it before saving. The window
 * alternates between two modes set by Desabilita: searching, where buscaLojas fills the grid, and
 * editing, where double clicks change the status texts until btcGravarClick saves them. The grid
 * itself holds the pending changes, and AtualizaStatus reads them back from its cells. Beside it,
 * pVetAtivo keeps the codes as they were read, one per grid row, for the change log.
 */
#include "reports/estatistica/frm_StatusPro.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/PassoBanco.h"
#include "core/janelas/Relatorio.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "reports/estatistica/dados/EstatisticaSql.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTime>
#include <QTimer>

namespace
{
const QString FalhaLoja = QStringLiteral("01 Erro de Conexão c/Banco");
const QString LocalLoja = QStringLiteral("UpDate Status Produtos Loja, StatusPro");
// edt_IdProdEnter recognises the choice of every store by comparing with this text, so FormShow
// has to add this same constant to the list.
const QString TodasAsLojas = QStringLiteral("00-Todas as Lojas");

// What was written before the save: the read code's text, or the code itself when it has none.
QString textoLido(std::optional<int> codigo)
{
    // textoStatus turns a code outside 0 to 2 into "0 Ativo", which would hide the real one in the
    // change log; here 5 stays "5". A null goes on to textoStatus and reads "0 Ativo".
    if (codigo && (*codigo < 0 || *codigo > 2))
        return QString::number(*codigo);
    return TfrmStatusPro::textoStatus(codigo);
}
} // namespace

TfrmStatusPro::TfrmStatusPro(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("TfrmStatusPro"));
    setWindowTitle(QStringLiteral("Modifica Status do Produto"));
    setAttribute(Qt::WA_DeleteOnClose);
    cb_Lojas = new QComboBox(this);
    cb_Lojas->setMinimumWidth(280);
    edt_IdProd = new QLineEdit(this);
    edt_IdProd->setFixedWidth(100);
    setNumbersOnly(edt_IdProd);
    setMaxLength(edt_IdProd, 8);
    btn_ConsProd = new QPushButton(QStringLiteral("..."), this);
    btn_ConsProd->setFixedWidth(30);
    edt_DescProd = new QLineEdit(this);
    edt_DescProd->setReadOnly(true);
    Grid = new StringGrid(this);
    Grid->setObjectName(QStringLiteral("StringGrid"));
    btcAlterar = new TColorButton(QStringLiteral("Alterar Status"), this);
    btcGravar = new TColorButton(QStringLiteral("Gravar"), this);
    for (TColorButton *b : {btcAlterar, btcGravar})
        b->setMinimumSize(130, 32);
    lblExplica = new QLabel(QStringLiteral("Dê um duplo Click sobre o produto que deseja Alterar o Status"), this);

    auto *g = new QGridLayout(this);
    g->addWidget(new QLabel(QStringLiteral("Seleciona a Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1, 1, 3, Qt::AlignLeft);
    g->addWidget(new QLabel(QStringLiteral("Id Produto"), this), 1, 0);
    auto *linha = new QHBoxLayout;
    linha->addWidget(edt_IdProd);
    linha->addWidget(btn_ConsProd);
    linha->addWidget(edt_DescProd, 1);
    g->addLayout(linha, 1, 1, 1, 3);
    g->addWidget(Grid, 2, 0, 1, 4);
    g->addWidget(lblExplica, 3, 0, 1, 2);
    g->addWidget(btcAlterar, 3, 2);
    g->addWidget(btcGravar, 3, 3);
    resize(520, 330);

    connect(btn_ConsProd, &QPushButton::clicked, this, [this] { btn_ConsProdClick(); });
    connect(btcAlterar, &QPushButton::clicked, this, [this] { btcAlterarClick(); });
    connect(btcGravar, &QPushButton::clicked, this, [this] { btcGravarClick(); });
    connect(Grid, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGridDblClick(row); });
    FormCreate();
    OnKeyPress(edt_IdProd, [this](QObject *, QChar &key) {
        if (key == QChar(13))
            edt_IdProdEnter();
    });
    OnKeyDown(edt_IdProd, [this](QObject *, int &key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_F2)
        {
            key = 0;
            edt_DescProd->clear();
            btn_ConsProdClick();
        }
    });
    TFuncGerais::DesenhaGrid(*Grid);
    Grid->setColCount(3);
    Grid->setFixedCols(1);
    Grid->setRowCount(6);
    Grid->verticalHeader()->setDefaultSectionSize(22);
    Grid->setRows(0, {QStringLiteral(" Loja"), QStringLiteral(" Status"), QStringLiteral(" Estq.Und.")});
    Grid->setColWidth(0, 250);
    Grid->setColWidth(1, 90);
    Grid->setColWidth(2, 90);
    // Starts in search mode, with the grid and Gravar locked until btcAlterarClick.
    Desabilita(true);
}

TfrmStatusPro::~TfrmStatusPro() = default;

void TfrmStatusPro::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

// The first character is the code itself: StringGridDblClick and AtualizaStatus read it back from
// the grid, so each text must keep it in front. A null and any code other than 1 or 2 read as
// active.
QString TfrmStatusPro::textoStatus(std::optional<int> codigo)
{
    switch (codigo.value_or(0))
    {
    case 1:
        return QStringLiteral("1 Desativado");
    case 2:
        return QStringLiteral("2 Excluído");
    default:
        return QStringLiteral("0 Ativo");
    }
}

void TfrmStatusPro::FormShow()
{
    // the grouped menu asks no profile
    if (!meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        // Closing waits for the event loop, since the window is still being shown here.
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    cb_Lojas->clear();
    for (qsizetype i = 1; i < sessao().lojasRede.size(); ++i)
        cb_Lojas->addItem(sessao().lojasRede[i]);
    // Entry 0 is not offered, so a size of 2 means a single store, which is selected at once.
    // Otherwise index -1 makes the user choose, and edt_IdProdEnter refuses to search until then.
    if (sessao().lojasRede.size() == 2)
        cb_Lojas->setCurrentIndex(0);
    else
    {
        cb_Lojas->addItem(TodasAsLojas);
        cb_Lojas->setCurrentIndex(-1);
    }
}

// True opens the search fields and Alterar, false opens the grid and Gravar. The two sides exclude
// each other, so store and product can't change while statuses are being edited.
void TfrmStatusPro::Desabilita(bool bBool)
{
    for (QWidget *c : {static_cast<QWidget *>(cb_Lojas), static_cast<QWidget *>(edt_IdProd),
                       static_cast<QWidget *>(btcAlterar), static_cast<QWidget *>(btn_ConsProd)})
        c->setEnabled(bBool);
    btcGravar->setEnabled(!bBool);
    Grid->setEnabled(!bBool);
}

// Only fills the fields; the search by store starts with Enter in the product field. Leaving
// without a choice keeps what was there.
void TfrmStatusPro::btn_ConsProdClick()
{
    if (const auto p = consulta::abre<TfrmConsProd>(this, meios()))
    {
        edt_IdProd->setText(QString::number(p->id));
        edt_DescProd->setText(p->descricao);
    }
}

void TfrmStatusPro::edt_IdProdEnter()
{
    if (edt_IdProd->text().isEmpty())
        edt_IdProd->setText(QStringLiteral("0"));
    if (cb_Lojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a Loja"));
        cb_Lojas->setFocus();
        return;
    }
    const QString loja = cb_Lojas->currentText();
    // Store entries start with a two-digit number, which is passed on; 0 asks for every store.
    if (!buscaLojas(loja == TodasAsLojas ? 0 : loja.left(2).toInt()))
    {
        Mensagem(QStringLiteral("Produto não Encontrado"));
        edt_IdProd->clear();
        edt_DescProd->clear();
    }
    btcAlterar->setFocus();
}

// Answers false when the connection or a read fails and when no row is found; true means the grid
// and pVetAtivo hold the new rows.
bool TfrmStatusPro::buscaLojas(int loja)
{
    if (!janelas::conectaOuAvisa(this, janelas::ProblemaConexao, janelas::TituloConexaoBanco))
        return false;
    db::DbQuery q(&meios().banco.conexao());
    const qint64 produto = TFuncGerais::So_NumerosT(edt_IdProd->text()).toLongLong();
    // Eof is asked only after a successful opening. Both tests come before anything is cleared, so
    // a product that isn't found leaves the earlier rows in the grid.
    if (!janelas::passoBanco(this, janelas::semLeitura(), [&] { estatistica::abreStatus(q, produto, loja); }) ||
        q.Eof())
        return false;
    const QString operacao = loja == 0 ? QStringLiteral("Ext") : QStringLiteral("Prd");
    pVetAtivo.clear();
    TFuncGerais::LimpaGrid(*Grid, 6);
    // Stays disabled if the read below fails, so an emptied grid can't go into editing; only a
    // completed fill enables it again.
    btcAlterar->setEnabled(false);
    QList<estatistica::StatusLoja> linhas;
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Busca SQL, Muda Status"),
                              .texto = QStringLiteral("Erro de Leitura ") + operacao +
                                       QStringLiteral(" Cheque a Internet/Firewall, por Favor"),
                              .titulo = {},
                              .desconecta = false},
                             [&] { linhas = estatistica::linhasStatus(q); }))
        return false;
    // constFirst needs at least one row, which the Eof test above is there to ensure.
    edt_IdProd->setText(linhas.constFirst().idProd);
    edt_DescProd->setText(linhas.constFirst().descricao);
    for (int linha = 1; linha <= linhas.size(); ++linha)
    {
        // Row 0 is the header, so six rows hold five stores. For the sixth, linha is 6, equal to
        // the row count, and the grid grows to seven.
        if (linha >= Grid->RowCount())
            Grid->setRowCount(linha + 1);
        const estatistica::StatusLoja &l = linhas.at(linha - 1);
        Grid->setRows(linha, {l.idLoja + u' ' + l.fantasia, textoStatus(l.ativo), l.qtest});
        // Keeps the code as read, null or unknown included, at index linha - 1; the grid shows
        // only the text made from it.
        pVetAtivo << l.ativo;
    }
    btcAlterar->setEnabled(true);
    return true;
}

void TfrmStatusPro::btcAlterarClick() { Desabilita(false); }

// Changes the grid only; nothing reaches the database before Gravar. The status goes from 0 to 1,
// from 1 to 2 and from 2 back to 0, and a negative stock blocks the first two moves.
void TfrmStatusPro::StringGridDblClick(int row)
{
    // Skips the header and unfilled rows; a filled row has at least the store number, a space and
    // the name.
    if (row < 1 || Grid->Cells(0, row).size() <= 1)
        return;
    const double estoque = TFuncGerais::So_Numerosv(Grid->Cells(2, row)).replace(u',', u'.').toDouble();
    const QString atual = Grid->Cells(1, row).left(1);
    const QString negativo = QStringLiteral("Estoque Negativo deverá ser inventariado Antes");
    if (atual == u'0')
    {
        if (estoque < 0)
            Mensagem(negativo);
        else
            Grid->setCells(1, row, textoStatus(1));
    }
    else if (atual == u'1')
    {
        if (estoque < 0)
            Mensagem(negativo);
        else if (estoque > 0)
        {
            Mensagem(QStringLiteral("Item possui Estoque. Ação não permitida"));
            // Status 2 requires a stock of exactly zero, so a row at 1 that still has stock goes
            // back to active.
            Grid->setCells(1, row, textoStatus(0));
        }
        else
            Grid->setCells(1, row, textoStatus(2));
    }
    else if (atual == u'2')
        Grid->setCells(1, row, textoStatus(0));
}

void TfrmStatusPro::btcGravarClick()
{
    Desabilita(true);
    // The save comes before the fields are cleared, because AtualizaStatus takes the product id
    // and description from them.
    Mensagem(AtualizaStatus() ? QStringLiteral("Status Atualizado") : QStringLiteral("Não foi possível Atualizar"));
    edt_IdProd->clear();
    edt_DescProd->clear();
    edt_IdProd->setFocus();
}

// Collects each filled row, whether its status was changed or not, and saves them in one database
// step.
bool TfrmStatusPro::AtualizaStatus()
{
    QList<int> linhas;
    int com[3] = {0, 0, 0};
    for (int r = 1; r < Grid->RowCount(); ++r)
        if (Grid->Cells(1, r).trimmed().size() > 2 && Grid->Cells(0, r).size() > 1)
        {
            linhas << r;
            const int c = Grid->Cells(1, r).left(1).toInt();
            if (c >= 0 && c <= 2)
                ++com[c];
        }
    // The guard matters for the count below: with no rows, the zero counts would equal the list
    // size and a product status would be chosen.
    if (!linhas.isEmpty())
    {
        const qint64 id = TFuncGerais::So_NumerosT(edt_IdProd->text()).toLongLong();
        const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
        const QString hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
        QList<estatistica::MudancaStatus> mudancas;
        for (int r : linhas)
        {
            const QString lojaTexto = Grid->Cells(0, r);
            const QString novo = Grid->Cells(1, r);
            // Grid row r pairs with entry r - 1 of pVetAtivo. A store read as null and now set to
            // 1 logs "De 0 Ativo para 1 Desativado".
            mudancas << estatistica::MudancaStatus{lojaTexto.left(2).trimmed().toInt(), novo.left(1).toInt(),
                                                   QStringLiteral("De ") + textoLido(pVetAtivo.value(r - 1)) +
                                                       QStringLiteral(" para ") + novo,
                                                   QStringLiteral("Loja: ") + lojaTexto.left(2) +
                                                       QStringLiteral("Status Produto ") + edt_DescProd->text()};
        }
        std::optional<int> produto;
        // The product gets a status of its own only when all collected rows agree. Three rows at 1
        // make com[1] equal to 3 and choose 1; two at 1 and one at 0 match no count and leave it
        // unset.
        for (int c = 0; c < 3; ++c)
            if (com[c] == linhas.size())
                produto = c;
        bool lojasGravadas = false;
        // the stores, their log rows and the product's own status: all of them or none
        const auto falha = [&lojasGravadas](const db::DbError &) -> janelas::Falha
        {
            // The flag is captured by reference because it is read after the failure, when
            // gravaStatus may already have set it; it picks the notice for the stage that failed.
            if (lojasGravadas)
                return {.local = {},
                        .texto = QStringLiteral("Erro Gravação Status Produto"),
                        .titulo = {},
                        .tituloDetalhe = QStringLiteral("Status"),
                        .registra = false,
                        .desconecta = false};
            return {.local = LocalLoja, .texto = FalhaLoja, .titulo = {}, .desconecta = false};
        };
        if (!janelas::passoBancoPorErro(this, falha,
                                        [&]
                                        {
                                            janelas::conectaNoPasso(meios().banco, QStringLiteral("Sem conexão"));
                                            estatistica::gravaStatus(meios().banco.conexao(), id, mudancas, produto,
                                                                     hoje, hora, sessao().nomeUsuario, lojasGravadas);
                                        }))
            return false;
    }
    // A failed save has returned above, so the grid and the codes read are dropped only when
    // nothing is left to write.
    TFuncGerais::LimpaGrid(*Grid, 6);
    pVetAtivo.clear();
    edt_IdProd->clear();
    edt_DescProd->clear();
    return true;
}

void TfrmStatusPro::FormClose()
{
    meios().banco.Desconecta();
}
