/*
 * Drives one production order through a window: it unlocks the fields once a store is fixed,
 * expands a composite product into grid rows, totals weight and cost, asks about short stock,
 * saves the order and previews its report. The grid and the read-only edits are the working state:
 * RecalculaCompo fills the rows, RecalcComp and CalculaItem derive weights and costs from them,
 * and GravaOrdem builds the saved order by reading those texts back. The order of calls therefore
 * matters: product header, items, per-item sums and batch totals must be in place before
 * GravaOrdem runs. Numbers pass through these texts as four-decimal fixed point.
 */
#include "stock/producao/frm_Producao.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/ProgramDir.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "stock/inventario/JanelaInventario.h"

#include <QApplication>
#include <QComboBox>
#include <QColor>
#include <QDate>
#include <QFont>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace
{
const QString Validacao = QStringLiteral("Validação Produção");
// GravaOrdem's answer when the user stopped at a question asked again: nothing stored, the window stays.
constexpr int OrdemAbandonada = -2;

// The comma matters because these texts are read back with producao::le, which takes "." as a
// thousands separator. 7500 becomes "0.75" and then "0,75"; left with the point it would come back
// as 75.
QString mostra(producao::Decimos v)
{
    return producao::texto(v).replace(u'.', u',');
}

// A width of 0 leaves the size to the layout; any positive one fixes it.
QLineEdit *campo(QWidget *pai, bool habilitado, int largura = 0)
{
    auto *e = new QLineEdit(pai);
    e->setEnabled(habilitado);
    if (largura > 0)
        e->setFixedWidth(largura);
    return e;
}

// A time-of-day read from the product or an order row.
QTime hora(const QString &t)
{
    // Just the first eight characters are parsed, so "01:30:00.000" still gives 01:30:00. Empty or
    // malformed text becomes midnight, which keeps an invalid time out of the time edit and the
    // saved order.
    QTime h = QTime::fromString(t.left(8), QStringLiteral("HH:mm:ss"));
    return h.isValid() ? h : QTime(0, 0);
}

// The first connection open, or the database error every step of this window reports.
void conecta(TFormBase *janela)
{
    // Throwing turns a missing connection into the same kind of failure as a failed query, so this
    // has to be called inside a passoBanco step, as the callers here do.
    if (!janelas::conecta(janela))
        throw janelas::erroSemConexao();
}
} // namespace

TfrmProducao::TfrmProducao(QWidget *parent, const janelas::Com<janelas::Leituras, TDataModule1R> &m)
    : TFormBase(parent, m), m_relatorio(m.relatorio), m_faces(m)
{
    setObjectName(QStringLiteral("frmProducao"));
    setWindowTitle(QStringLiteral(" Ordem de Produção - Geração de Itens Compostos Acabados ou Semi Acabados"));
    cb_Lojas = new QComboBox(this);
    cb_Lojas->setMinimumWidth(260);
    btn_Recalcula = new QPushButton(QStringLiteral("Prossegue"), this);
    // The product, quantity and note fields start disabled; btn_RecalculaClick enables those the
    // user may type in, after the store is settled.
    edt_Id = campo(this, false, 120);
    setMaxLength(edt_Id, 12);
    setNumbersOnly(edt_Id);
    btnConsulta = new QPushButton(QStringLiteral("..."), this);
    btnConsulta->setFixedWidth(32);
    edt_descricao = campo(this, false);
    setSavedColumn(edt_descricao, QStringLiteral("ordem_prod.descricao"), 50);
    edt_descricao->setAccessibleName(QStringLiteral("Descrição"));
    edt_TipoComposicao = campo(this, false, 160);
    edt_Quantidade = campo(this, false, 90);
    setMaxLength(edt_Quantidade, 6);
    edt_Obs = campo(this, false);
    setSavedColumn(edt_Obs, QStringLiteral("ordem_prod.obs"), 180);
    dtp_Tempo = new QTimeEdit(QTime(0, 0), this);
    dtp_Tempo->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    dtp_Tempo->setEnabled(false);
    lblGanhoPerda = new QLabel(this);
    edt_GanhoPerda = campo(this, false);
    // Hidden but in use: it holds the loss or gain percentage that Transf_DadosProdutos writes and
    // RecalcComp reads back.
    edt_GanhoPerda->setVisible(false);
    Grid_Kit = new StringGrid(this);
    Grid_Kit->setColCount(8);
    Grid_Kit->setRowCount(9);
    Grid_Kit->setRows(0, {QStringLiteral(" Id"), QStringLiteral(" Descrição"), QStringLiteral(" Quantidade"),
                          QStringLiteral("         Nível"), QStringLiteral(" Tipo"), QStringLiteral(" Peso"),
                          QStringLiteral(" Custo"), QStringLiteral(" Estoque Und")});
    const int larguras[] = {75, 330, 80, 120, 110, 80, 80, 100};
    for (int c = 0; c < 8; ++c)
        Grid_Kit->setColWidth(c, larguras[c]);
    Grid_Kit->verticalHeader()->setDefaultSectionSize(22);
    // the title row is as high as the others: its text too stands 6 pixels down
    Grid_Kit->horizontalHeader()->setFixedHeight(22);
    // the first two rows (the titles and the first item) and the first two columns are fixed
    Grid_Kit->setFixedRows(2);
    Grid_Kit->setFixedCols(2);
    // alternating rows; the text of a row whose level does not begin with "1" in dark red bold
    Grid_Kit->setOnDrawCell(
        [this](QPainter &p, int col, int row, const QRect &rect)
        {
            p.fillRect(rect, row % 2 ? producao::CorLinhaB : producao::CorLinhaA);
            // A blank level also counts as composite, which has no visible effect in an empty row
            // because there is no text to draw.
            const bool composto = !Grid_Kit->Cells(3, row).startsWith(u'1');
            QFont f = Grid_Kit->font();
            f.setBold(composto);
            p.setFont(f);
            p.setPen(composto ? QColor(191, 0, 0) : QColor(Qt::black));
            p.drawText(rect.adjusted(1, 6, 0, 0), Qt::AlignLeft | Qt::AlignTop, Grid_Kit->Cells(col, row));
        });
    edt_PesoTot = campo(this, false, 100);
    edt_CustoT = campo(this, false, 100);
    edt_PesoTot2 = campo(this, false, 100);
    lblCusto2 = new QLabel(QStringLiteral("Custo do Lote"), this);
    edt_CustoT2 = campo(this, false, 100);
    lblCusto2->setVisible(false);
    edt_CustoT2->setVisible(false);
    lblAguarde = new QLabel(QStringLiteral("Aguarde, ..."), this);
    lblAguarde->setVisible(false);
    btn_Produz = new QPushButton(QStringLiteral("Autoriza Produção"), this);
    btn_Produz->setVisible(false);

    auto *g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Loja"), this), 0, 0);
    g->addWidget(cb_Lojas, 0, 1, 1, 3);
    g->addWidget(btn_Recalcula, 0, 4);
    g->addWidget(new QLabel(QStringLiteral("Id Produto"), this), 1, 0);
    auto *id = new QHBoxLayout;
    id->addWidget(edt_Id);
    id->addWidget(btnConsulta);
    id->addWidget(edt_descricao, 1);
    g->addLayout(id, 1, 1, 1, 3);
    g->addWidget(edt_TipoComposicao, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 2, 0);
    g->addWidget(edt_Quantidade, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Tempo Produção"), this), 2, 2);
    g->addWidget(dtp_Tempo, 2, 3);
    g->addWidget(lblGanhoPerda, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Observação"), this), 3, 0);
    g->addWidget(edt_Obs, 3, 1, 1, 4);
    g->setColumnStretch(3, 1);
    auto *totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Peso"), this));
    totais->addWidget(edt_PesoTot);
    totais->addWidget(new QLabel(QStringLiteral("Custo"), this));
    totais->addWidget(edt_CustoT);
    totais->addWidget(new QLabel(QStringLiteral("Peso c/Ganho/Perda"), this));
    totais->addWidget(edt_PesoTot2);
    totais->addWidget(lblCusto2);
    totais->addWidget(edt_CustoT2);
    totais->addStretch();
    totais->addWidget(lblAguarde);
    totais->addWidget(btn_Produz);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(g);
    layout->addWidget(Grid_Kit, 1);
    layout->addLayout(totais);
    resize(1040, 520);

    inventario::carregaLojas(cb_Lojas, meios().sessao);
    // The shortened text must still begin with the two-character store code, since loja() takes it
    // from there.
    for (int i = 0; i < cb_Lojas->count(); ++i)
        cb_Lojas->setItemText(i, TFuncGerais::parteTexto(cb_Lojas->itemText(i), QStringLiteral(" | ")));
    connect(btn_Recalcula, &QPushButton::clicked, this, [this] { btn_RecalculaClick(); });
    connect(edt_Id, &QLineEdit::returnPressed, this, [this] { edt_IdEnter(); });
    connect(btnConsulta, &QPushButton::clicked, this,
            [this]
            {
                // A look-up closed without a choice leaves the window untouched. A chosen product
                // loads just its header fields here; its items are read by RecalculaCompo, on
                // Enter in the id or when production is authorised.
                if (const auto p = consulta::abre<TfrmConsProd>(this, m_faces))
                {
                    edt_Id->setText(QString::number(p->id));
                    Transf_DadosProdutos(QStringLiteral("1"));
                }
            });
    connect(btn_Produz, &QPushButton::clicked, this, [this] { btn_ProduzClick(); });
    FormCreate();
    // F2 in the id looks the product up
    OnKeyDown(edt_Id,
              [this](QObject *Sender, int &Key, Qt::KeyboardModifiers Shift)
              {
                  if (Key == Qt::Key_F2)
                  {
                      // Clearing the key and returning keeps F2 from also reaching the general
                      // keydown handling below.
                      Key = 0;
                      btnConsulta->click();
                      return;
                  }
                  keydown(Sender, Key, Shift);
              });
}

TfrmProducao::~TfrmProducao() = default;

void TfrmProducao::closeEvent(QCloseEvent *event)
{
    meios().banco.Desconecta();
    // Qt looks at this attribute after the close event has been handled, so setting it here is
    // early enough. The deletion is deferred, which lets btn_ProduzClick call close() and still
    // return normally.
    setAttribute(Qt::WA_DeleteOnClose);
    TFormBase::closeEvent(event);
}

QString TfrmProducao::loja() const
{
    // A selection starting with "03" gives "03", which lojaNumero turns into 3. The text form goes
    // to the composite walk, the number to the queries and the order.
    return So_Numeros(cb_Lojas->currentText().left(2));
}

int TfrmProducao::lojaNumero() const
{
    return loja().toInt();
}

void TfrmProducao::aguarde(bool visivel)
{
    lblAguarde->setVisible(visivel);
    // The database work that follows blocks the event loop, so the label would not be painted
    // without this call. User input is left out so that a click or key cannot start a second
    // operation in the middle of the first; it stays queued.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TfrmProducao::limpaGrade()
{
    // One title row and nine blank item rows. The loop below empties them explicitly, so no cell
    // of the previous product is left in them.
    Grid_Kit->setRowCount(10);
    for (int r = 1; r < 10; ++r)
        Grid_Kit->setRows(r, QStringList(8, QString()));
}

void TfrmProducao::btn_RecalculaClick()
{
    if (cb_Lojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha a Loja para Prosseguir"), QStringLiteral("Selecione a Loja"));
        cb_Lojas->setFocus();
        return;
    }
    if (!Confirma(QStringLiteral("Podemos Prosseguir ?")))
        return;
    // Nothing in this window enables the combo again: the items' costs and stock are read for this
    // store, and the order is saved for it.
    cb_Lojas->setEnabled(false);
    btn_Recalcula->setVisible(false);
    for (QLineEdit *e : {edt_Id, edt_Quantidade, edt_Obs})
        e->setEnabled(true);
    btn_Produz->setVisible(true);
    edt_Id->setFocus();
}

// Runs on Enter in the id field. The grid is emptied before the read so that a failed look-up does
// not leave another product's items on view. A product that is not composite brings only a warning
// here and its items are still loaded; the refusal comes in btn_ProduzClick.
void TfrmProducao::edt_IdEnter()
{
    limpaGrade();
    aguarde(true);
    if (Transf_DadosProdutos(QStringLiteral("1")))
    {
        if (!edt_TipoComposicao->text().startsWith(u'4'))
            Mensagem(QStringLiteral("Somente Produtos Compostos podem ser Utilizados"), QStringLiteral("Validação Produto"));
        limpaGrade();
        RecalculaCompo();
    }
    aguarde(false);
}

// Operation "1" refreshes the header fields and the loss, percentage and fraction rules that later
// steps use; any other value only fills pItem for CalculaItem. A false result means the read
// failed or the product was not found, and the user has already been told; fields and members then
// keep their earlier values.
bool TfrmProducao::Transf_DadosProdutos(const QString &operacao, qint64 item)
{
    std::optional<QStringList> linha;
    if (!janelas::passoBanco(this, {.local = QStringLiteral("Erro Select frm_KitComposto, KitComposto")},
                             [&]
                             {
                                 conecta(this);
                                 linha = operacao == u"1"
                                             ? producao::produto(meios().banco.conexao(),
                                                                 So_Numeros(edt_Id->text()).toLongLong())
                                             : producao::pesoCusto(meios().banco.conexao(), lojaNumero(), item);
                             }))
        return false;
    if (!linha)
    {
        Mensagem(QStringLiteral("Produto Não Localizado"), QStringLiteral("Acesso ao Produto"));
        return false;
    }
    const QStringList &v = *linha;
    if (operacao == u"1")
    {
        dtp_Tempo->setTime(hora(v[6]));
        edt_Id->setText(v[0]);
        edt_descricao->setText(v[1]);
        const QString tipoPerda = v[4].trimmed();
        Public_TipoPerda = So_Numeros(tipoPerda).toInt();
        // The database text has a decimal point, while le expects a comma: "2.5" becomes "2,5" and
        // is kept as 25000. Without the replacement the point would be dropped and 25 percent
        // used.
        P_PercGanhoPerda = producao::le(QString(v[5]).replace(u'.', u','));
        edt_GanhoPerda->setText(mostra(P_PercGanhoPerda));
        P_Espec_Produto = v[3].toInt();
        QString rotulo = tipoPerda == u"0"   ? QStringLiteral("0-Perda no Processo")
                         : tipoPerda == u"1" ? QStringLiteral("1-Ganho no Processo")
                                             : QStringLiteral("2-Processo Neutro");
        // A loss of 25000 gives "0-Perda no Processo 2,5%". This label is more than display:
        // GravaOrdem stores its text in the order as ganhoPerda.
        if (P_PercGanhoPerda > 0)
            rotulo += u' ' + mostra(P_PercGanhoPerda) + u'%';
        lblGanhoPerda->setText(rotulo);
        // The leading digit is what callers test: text beginning with "4" marks a composite.
        // Changing these captions must keep it.
        static const char *const Tipos[] = {"0.Produto Normal", "1.Recarga", "2.Medicamento", "3.Kit",
                                            "4.Produto Composto"};
        bool ok = false;
        const int tipo = v[2].toInt(&ok);
        if (ok && tipo >= 0 && tipo <= 4)
            edt_TipoComposicao->setText(QString::fromUtf8(Tipos[tipo]));
    }
    else
    {
        // The raw value of Money is used on the same ten-thousandths scale as Decimos, so "1.25"
        // passes through as 12500 without floating point.
        pItem.pesoCad = Money::fromRaw(producao::le(QString(v[0]).replace(u'.', u',')));
        pItem.custo = Money::fromRaw(producao::le(QString(v[1]).replace(u'.', u',')));
    }
    return true;
}

// Reads the composite's packed items, unpacks them into the grid and totals them. It returns false
// when the connection or query failed, after showing a single message of its own in place of the
// usual one. On success the connection is closed again, so later steps have to connect for
// themselves.
bool TfrmProducao::RecalculaCompo()
{
    QString detalhe;
    const janelas::Falha falha{.local = {},
                               .depois =
                                   [this]
                               {
                                   ui::showMessage(QStringLiteral("Erro de Conexão com Servidor/Internet na Consulta"),
                                                   QString(), ui::MsgKind::Plain, this);
                               },
                               .registra = false,
                               .avisa = false};
    if (!janelas::passoBanco(this, falha,
                             [&]
                             {
                                 conecta(this);
                                 detalhe = producao::composicao(meios().banco.conexao(),
                                                                So_Numeros(edt_Id->text()).toLongLong(), lojaNumero());
                             }))
        return false;
    // Clearing waits until the read has succeeded; a failure leaves the rows as they were.
    limpaGrade();
    // The rows must be in place before RecalcComp, which sums what the grid shows.
    TFuncGerais::RecalculaComposto(Grid_Kit, detalhe);
    RecalcComp();
    meios().banco.Desconecta();
    return true;
}

// Shows the totals for one unit of the composite. The sums arrive as "|"-separated text with
// weight in field 1 and cost in field 2; a missing field reads as an empty string rather than
// going out of bounds. The percentage comes from edt_GanhoPerda, so the product header must have
// been read first.
void TfrmProducao::RecalcComp()
{
    // The batch cost stays hidden because at this stage its edit only receives the unit cost;
    // btn_ProduzClick shows it once the quantity has been applied.
    lblCusto2->setVisible(false);
    edt_CustoT2->setVisible(false);
    const QStringList somas = TFuncGerais::SomaComposto(Grid_Kit).split(u'|');
    const producao::Decimos peso = producao::le(somas.value(1));
    const producao::Decimos custo = producao::le(somas.value(2));
    edt_PesoTot->setText(mostra(peso));
    edt_CustoT->setText(mostra(custo));
    edt_CustoT2->setText(mostra(custo));
    edt_PesoTot2->setText(mostra(producao::pesoFinal(peso, Public_TipoPerda, producao::le(edt_GanhoPerda->text()))));
}

// Recomputes one row's weight and cost per unit of the order's composite. An item that is itself a
// composite is summed through its own components for a quantity of 1, while a simple one takes its
// registered net weight and store cost. Either result is then multiplied by the row's quantity and
// replaces columns 5 and 6.
bool TfrmProducao::CalculaItem(int linha)
{
    // Starting from an empty value keeps the previous row's sums out of this one, as pItem is
    // shared by successive calls.
    pItem = SomaComposto{};
    const producao::Decimos q = producao::le(Grid_Kit->Cells(2, linha));
    const QString id = Grid_Kit->Cells(0, linha).trimmed();
    if (Grid_Kit->Cells(4, linha).startsWith(u'4'))
    {
        if (!m_faces.leituras.SomaPesoComposto(id, loja(), Money(1), pItem))
        {
            Mensagem(QStringLiteral("Cuidado: Erro de Leitura, Refaça o Processo por gentileza"),
                     QStringLiteral("Cálculo de Custo e Peso"));
            return false;
        }
        // A unit weight of 1,25 and a quantity of 0,3333 give 12500 x 3333 / 10000 = 4166.25,
        // rounded to 4166 and shown as "0,4166".
        Grid_Kit->setCells(5, linha, mostra(producao::vezes(pItem.peso.raw(), q)));
        Grid_Kit->setCells(6, linha, mostra(producao::vezes(pItem.custo.raw(), q)));
        return true;
    }
    Transf_DadosProdutos(QStringLiteral("2"), So_Numeros(id).toLongLong());
    Grid_Kit->setCells(5, linha, mostra(producao::vezes(pItem.pesoCad.raw(), q)));
    Grid_Kit->setCells(6, linha, mostra(producao::vezes(pItem.custo.raw(), q)));
    return true;
}

// Takes the order from validation to print. The checks come first, then product and items are read
// again, the user confirms, shortages are asked about, batch totals are worked out, and only after
// a last confirmation is anything saved. Refusing a question along the way returns without saving
// and leaves the window open.
void TfrmProducao::btn_ProduzClick()
{
    if (!confereTamanhos())
        return;
    if (cb_Lojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Escolha uma Loja para Calcular os Compostos"), QStringLiteral("Seleção de Loja"));
        cb_Lojas->setFocus();
        return;
    }
    const producao::Decimos lote = producao::le(edt_Quantidade->text());
    if (lote <= 0)
    {
        Mensagem(QStringLiteral("Informe a Quantidade, por Gentileza"), Validacao);
        edt_Quantidade->setFocus();
        return;
    }
    // Whole quantities are multiples of 10000: 3 is 30000 and passes, 2,5 is 25000 and leaves
    // 5000. Fractions are accepted only when P_Espec_Produto is 1.
    if (lote % 10000 != 0 && P_Espec_Produto != 1)
    {
        Mensagem(QStringLiteral("CUIDADO: Produto Inteiro não permite Quantidade Fracionada"), Validacao);
        edt_Quantidade->setFocus();
        return;
    }
    // Only a notice; the process goes on, and GravaOrdem puts in a default text if the note is
    // completely empty.
    if (edt_Obs->text().trimmed().size() < 2)
        Mensagem(QStringLiteral("Você não Informou nenhuma Observação s/Essa Ordem"), Validacao);
    // The id may have been edited without pressing Enter, so the header is read again before the
    // type is judged.
    if (Transf_DadosProdutos(QStringLiteral("1")) && !edt_TipoComposicao->text().startsWith(u'4'))
    {
        Mensagem(QStringLiteral("Somente Produtos Compostos podem ser Utilizados"), QStringLiteral("Validação Produto"));
        edt_Id->setFocus();
        return;
    }
    // Expanding again brings the rows in line with the id now in the field and gives the shortage
    // check below newly read stock.
    if (!RecalculaCompo())
        return;
    if (!Confirma(QStringLiteral("Podemos Gerar Ordem de Produção ?")))
        return;
    int compostos = 0, simples = 0;
    // Row 0 holds the titles and rows without an id are padding. With 0,5 per unit and a batch of
    // 10 the need is 5, so a stock of 4 counts as short. The type digit chooses which of the two
    // counters is incremented.
    for (int r = 1; r < Grid_Kit->RowCount(); ++r)
        if (!Grid_Kit->Cells(0, r).trimmed().isEmpty() &&
            producao::falta(Grid_Kit->Cells(7, r), Grid_Kit->Cells(2, r), lote))
            ++(Grid_Kit->Cells(4, r).startsWith(u'4') ? compostos : simples);
    if (!ConfirmaFaltas(compostos, simples))
        return;
    aguarde(true);
    producao::Decimos custo = 0, peso = 0;
    for (int r = 1; r < Grid_Kit->RowCount(); ++r)
        if (!Grid_Kit->Cells(0, r).trimmed().isEmpty())
        {
            // Must run before the two sums, which read the columns it rewrites. Each row is
            // multiplied by the batch and rounded to four decimals before being added: 0,3333 at a
            // batch of 3 adds 0,9999.
            CalculaItem(r);
            custo += producao::vezes(producao::le(Grid_Kit->Cells(6, r)), lote);
            peso += producao::vezes(producao::le(Grid_Kit->Cells(5, r)), lote);
        }
    lblCusto2->setVisible(true);
    edt_CustoT2->setVisible(true);
    // These two edits now change from unit to batch figures. GravaOrdem reads them as custoTotal
    // and pesoTotal, so they must be set before it is called.
    edt_CustoT2->setText(mostra(custo));
    edt_PesoTot2->setText(mostra(producao::pesoFinal(peso, Public_TipoPerda, P_PercGanhoPerda)));
    if (!Confirma(QStringLiteral("Confirma Produção ?")))
    {
        aguarde(false);
        return;
    }
    const int ordem = GravaOrdem();
    // GravaOrdem has already told the user and hidden the waiting label in this case. The window
    // stays open so the order can be changed or tried again.
    if (ordem == OrdemAbandonada)
        return;
    // Covers both the -1 of a failed save and the "0" the server answers when it refuses the
    // order.
    if (ordem < 1)
    {
        Mensagem(producao::semOrdem(meios().banco.conexao(), So_Numeros(edt_Id->text()).toLongLong()),
                 QStringLiteral("Gravação Ordem de Produção"));
        aguarde(false);
        close();
        return;
    }
    Mensagem(QStringLiteral("Ordem de Produção Efetivada ! Pressione ENTER p/Impressão"),
             QStringLiteral("Gravação Ordem de Produção"));
    // The order is already stored here, so a printing failure undoes nothing; it only keeps the
    // window open.
    const bool impresso = Imprime(*this, m_relatorio, ordem);
    aguarde(false);
    if (impresso)
        close();
}

// A count of zero asks nothing, so 0 and 0 return true at once. Composites are asked about first,
// and a refusal there skips the question on simple items.
bool TfrmProducao::ConfirmaFaltas(int compostos, int simples)
{
    if (compostos > 0 &&
        !Confirma(QStringLiteral("ATENÇÃO: Achamos ") + QString::number(compostos) +
                  QStringLiteral(" Itens de Matéria Prima Composta sem Estoque Suficiente. Continua ?")))
        return false;
    return simples == 0 ||
           Confirma(QStringLiteral("ATENÇÃO: Achamos ") + QString::number(simples) +
                    QStringLiteral(" Itens de Matéria Prima Simples sem Estoque Suficiente. Continua ?"));
}

// Builds the order from the window's texts and saves it, repeating the attempt while stock changed
// elsewhere brings up new shortages that the user accepts. It returns the server's number, -1
// after a failure, or OrdemAbandonada. The grid and the batch totals must already be computed by
// btn_ProduzClick.
int TfrmProducao::GravaOrdem()
{
    aguarde(true);
    if (edt_Obs->text().isEmpty())
        edt_Obs->setText(QStringLiteral("Ordem Produção"));
    const producao::Decimos lote = producao::le(edt_Quantidade->text());
    QList<producao::Item> itens;
    for (int r = 1; r < Grid_Kit->RowCount(); ++r)
        itens << producao::Item{Grid_Kit->Cells(0, r), Grid_Kit->Cells(2, r), Grid_Kit->Cells(5, r),
                                Grid_Kit->Cells(6, r), Grid_Kit->Cells(4, r)};
    producao::Ordem o;
    o.produto = So_Numeros(edt_Id->text()).toLongLong();
    o.descricao = edt_descricao->text();
    o.tempo = dtp_Tempo->time();
    o.ganhoPerda = lblGanhoPerda->text();
    o.data = relogio::hoje().toString(QStringLiteral("yyMMdd"));
    o.hora = relogio::hora().toString(QStringLiteral("HH:mm:ss"));
    o.usuario = sessao().idUsuario;
    // These two are the unit totals left by RecalcComp; the next two are the batch totals set in
    // btn_ProduzClick.
    o.custo = producao::le(edt_CustoT->text());
    o.peso = producao::le(edt_PesoTot->text());
    o.custoTotal = producao::le(edt_CustoT2->text());
    o.pesoTotal = producao::le(edt_PesoTot2->text());
    o.obs = edt_Obs->text();
    o.loja = lojaNumero();
    o.quantidade = lote;
    o.itens = producao::tripa(itens, lote, lojaNumero());
    QString retorno;
    const janelas::Falha falha{.local = {},
                               .texto = QStringLiteral("Erro de Gravação Produtos 2 %1"),
                               .titulo = QStringLiteral("Erro Gravando Tabela "),
                               .depois =
                                   [this]
                               {
                                   Mensagem(QStringLiteral("Tente Novamente, Por Favor"),
                                            QStringLiteral("Inclusão Produtos"));
                                   aguarde(false);
                               },
                               .registra = false,
                               .desconecta = false};
    QList<qint64> ids;
    // Rows without an id get an entry as well, so that ids[r - 1] always belongs to grid row r.
    // Skipping them would shift the stock of the rows that follow.
    for (int r = 1; r < Grid_Kit->RowCount(); ++r)
        ids << So_Numeros(Grid_Kit->Cells(0, r)).toLongLong();
    for (;;)
    {
        // the stock the questions were asked on, read again under the lock of its rows: an item another
        // workstation left short since then is asked about before anything is stored
        QMap<qint64, producao::Decimos> agora;
        // Declared inside the loop so that each attempt counts from zero.
        int compostos = 0, simples = 0;
        if (!janelas::passoBanco(
                this, falha,
                [&]
                {
                    conecta(this);
                    // Called by gravaConferida while the stock rows are locked, so it should only
                    // compare and count; asking the user here would hold up other workstations.
                    const auto confere = [&](const QMap<qint64, producao::Decimos> &lido)
                    {
                        agora = lido;
                        for (int r = 1; r < Grid_Kit->RowCount(); ++r)
                        {
                            const QString qtd = Grid_Kit->Cells(2, r);
                            // Counts only new shortages. With a need of 5, a grid stock of 8 and a
                            // locked reading of 4 the row is counted; if the grid already showed
                            // 3, the user has accepted it and it is passed over. An item missing
                            // from the reading counts as 0 in stock.
                            if (Grid_Kit->Cells(0, r).trimmed().isEmpty() ||
                                producao::falta(Grid_Kit->Cells(7, r), qtd, lote) ||
                                !producao::falta(mostra(lido.value(ids[r - 1])), qtd, lote))
                                continue;
                            ++(Grid_Kit->Cells(4, r).startsWith(u'4') ? compostos : simples);
                        }
                        return compostos + simples == 0;
                    };
                    // An empty text stands for a refusal by confere. The counters are then above
                    // zero, so it is never parsed as an order number below.
                    retorno = producao::gravaConferida(meios().banco.conexao(), o, ids, confere).value_or(QString());
                }))
            return -1;
        if (compostos + simples == 0)
            break;
        // Column 7 takes the figures the user is about to be asked on. The next attempt then
        // treats these shortages as accepted and asks only about further ones; without the update
        // the same rows would be counted again.
        for (int r = 1; r < Grid_Kit->RowCount(); ++r)
            if (agora.contains(ids[r - 1]))
                Grid_Kit->setCells(7, r, mostra(agora.value(ids[r - 1])));
        aguarde(false);
        Mensagem(QStringLiteral("ATENÇÃO: O Estoque da Matéria Prima foi Alterado em Outra Estação"),
                 QStringLiteral("Gravação Ordem de Produção"));
        if (!ConfirmaFaltas(compostos, simples))
        {
            Mensagem(QStringLiteral("Nenhuma Ordem de Produção foi Gravada"),
                     QStringLiteral("Gravação Ordem de Produção"));
            return OrdemAbandonada;
        }
        aguarde(true);
    }
    bool ok = false;
    // "0" is a valid number and goes back as a refusal for the caller to explain. Text that is not
    // an integer is shown to the user as it came and becomes -1.
    const int numero = retorno.trimmed().toInt(&ok);
    if (!ok)
    {
        Mensagem(QStringLiteral("Erro de Gravação Produtos 2 '") + retorno.trimmed() +
                     QStringLiteral("' não é um número inteiro válido"),
                 QStringLiteral("Erro Gravando Tabela "));
        Mensagem(QStringLiteral("Tente Novamente, Por Favor"), QStringLiteral("Inclusão Produtos"));
        aguarde(false);
        return -1;
    }
    return numero;
}

// Static and given its window and report module, so it does not depend on an open TfrmProducao.
// False means the connection or the order query failed; a missing template or a failed preparation
// is reported to the user but still returns true, and btn_ProduzClick then closes its window.
bool TfrmProducao::Imprime(TFormBase &janela, TDataModule1R &dmr, int ordem)
{
    if (!janelas::conectaRelatorios(&janela, dmr))
        return false;
    int lojaDaOrdem = 0;
    if (!janelas::passoBanco(&janela,
                             {.local = QStringLiteral("Erro DataModuloR, RelPedidos"),
                              .texto = janelas::SemConexaoR,
                              .titulo = QStringLiteral("Impressão da Nota 2"),
                              .desconecta = false},
                             [&] { lojaDaOrdem = producao::abreOrdem(dmr, ordem); }))
        return false;
    report::Report &rel = dmr.frxReport11;
    if (!rel.loadFromFile(TDataModule1R::templatePath(QStringLiteral("Rel_Producao.fr3"))))
        janela.Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"),
                        QStringLiteral("Impressão de Ordem Produção"));
    else
    {
        // the store the order was made in, not the chain's first
        const QString codigo = QStringLiteral("%1-").arg(lojaDaOrdem, 2, 10, QLatin1Char('0'));
        QString loja;
        for (const QString &entrada : janela.sessao().lojasRede)
            if (entrada.startsWith(codigo))
                loja = TFuncGerais::parteTexto(entrada.mid(3), QStringLiteral(" |"));
        rel.setVariable(QStringLiteral("Fornec"), QString());
        rel.setVariable(QStringLiteral("Loja"), loja);
        rel.setVariable(QStringLiteral("Cliente"), QString());
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + janela.configuracao().versao);
        rel.setVariable(QStringLiteral("Comprador"), QString());
        rel.setVariable(QStringLiteral("TipoCompra"), QString());
        if (rel.prepare())
            rel.showPreview(&janela);
        else
            janela.Mensagem(rel.errorString());
    }
    // Reached whether or not the template loaded, so the opened query is released on both paths.
    // It has to follow the preview, which works on that dataset.
    producao::fechaOrdem(dmr);
    return true;
}
