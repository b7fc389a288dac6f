/*
 * Lists the titles payable of one store or of all, with totals, sorting by column and a printed
 * report. Btc1Click is the centre: it checks the period, builds the command, keeps it in pSql and
 * fills the grid. Printing runs that search again, sends the stored command to the report
 * connection and takes surcharges and discounts from the grid cells just written. The current
 * store lives in pLoja, which cmbLojasChange sets and empties again when the user may not see that
 * store. A pressed header leaves its column in publicCol for the next sort.
 */
#include "finance/consultas/frm_ConsultaContasPagar.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/bancos/Movimentos.h"
#include "finance/consultas/dados/ConsultasSql.h"
#include "finance/pagamentos/SelecaoTitulos.h"
#include "finance/titulos/Titulos.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Grid rows at creation and after each clearing, title row included, so 14 titles fit before the
// grid has to grow.
constexpr int LinhasContasPagar = 15;
const QString TituloContasPagar = QStringLiteral("Consulta Contas a Pagar");
const QString LocalContasPagar = QStringLiteral("Erro Select frm_ConsultaContasPagar");
// Formats the money cells and the totals alike. acrescimosDescontos parses the money cells back
// with moneyOf, so a new format must remain readable to it.
const QString FormatoValorContasPagar = QStringLiteral("##,###,###0.00");

// Sets the text off from the cell border. Code that reads cells back has to trim them, as
// acrescimosDescontos does.
QString celula(const QString &t)
{
    return QStringLiteral(" ") + t;
}
} // namespace

TfrmConsultaContasPagar::TfrmConsultaContasPagar(QWidget *parent, const janelas::MeiosRelatorio &m)
    : TFormBase(parent, m), m_relatorio(m.relatorio), m_faces(m)
{
    // setupUi creates the widgets that the connections below use, so it must run before them.
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(edtDataIni, &TfrmConsultaContasPagar::edtDataIniKeyPress);
    // Both date fields share one handler, which finds the right field through its Sender argument.
    OnKeyPress(edtDataFim, &TfrmConsultaContasPagar::edtDataIniKeyPress);
    OnKeyPress(edt_CnpjFab, &TfrmConsultaContasPagar::edt_CnpjFabKeyPress);
    finance::consultas::ligaF2(this, edt_CnpjFab, [this] { btnConsultaClick(); });
    finance::consultas::ligaF2(this, edtDespesa, [this] { sbConsDespClick(); });
    // activated reports a choice made by the user, not an index set by code, so filling the combo
    // or clearing its selection does not start the permission check.
    connect(cmbLojas, &QComboBox::activated, this, &TfrmConsultaContasPagar::cmbLojasChange);
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmConsultaContasPagar::btnConsultaClick);
    connect(sbConsDesp, &QToolButton::clicked, this, &TfrmConsultaContasPagar::sbConsDespClick);
    connect(Btc1, &QToolButton::clicked, this, [this] { Btc1Click(); });
    connect(btnImprime, &QToolButton::clicked, this, &TfrmConsultaContasPagar::btnImprimeClick);
    // A press on a header records the column and the double click then sorts by it. The press
    // arrives first, so the sort sees the column just clicked.
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionPressed, this,
            &TfrmConsultaContasPagar::StringGridMouseDown);
    // A double click on a cell sorts as well, by the column whose header was last recorded, not by
    // the column of the cell.
    connect(StringGrid, &QAbstractItemView::doubleClicked, this, &TfrmConsultaContasPagar::StringGridDblClick);
    connect(StringGrid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, this,
            &TfrmConsultaContasPagar::StringGridDblClick);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
}

TfrmConsultaContasPagar::~TfrmConsultaContasPagar() = default;

void TfrmConsultaContasPagar::setupUi()
{
    setObjectName(QStringLiteral("frmConsultaContasPagar"));
    setWindowTitle(TituloContasPagar);
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(260);
    edtDataIni = new QLineEdit(this);
    edtDataFim = new QLineEdit(this);
    for (QLineEdit *e : {edtDataIni, edtDataFim})
    {
        setMaxLength(e, 10);
        e->setFixedWidth(100);
    }
    // Btc1Click passes the selected index on as situacao, and modelo tests index 2 (Pagos) to
    // choose the template, so the order of these options matters in both places.
    Rd_Tipo =
        new TRadioGroup(QStringLiteral("Tipo"),
                        {QStringLiteral("0 Todos os Títulos"), QStringLiteral("1 a Pagar"), QStringLiteral("2 Pagos"),
                         QStringLiteral("3 Autorizados e Não Pagos"), QStringLiteral("4 Não Autorizados")},
                        this);
    edt_CnpjFab = new QLineEdit(this);
    setMaxLength(edt_CnpjFab, 14);
    edt_CnpjFab->setFixedWidth(140);
    edt_RazaoFab = new QLineEdit(this);
    edt_RazaoFab->setReadOnly(true);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), QString(), this);
    edtDespesa = new QLineEdit(this);
    // Digits in three pairs, with a blank as placeholder. Qt's text() drops the blanks but keeps
    // the separators, so an untouched field reads ".." and not an empty text, and that is what the
    // search passes on.
    edtDespesa->setInputMask(QStringLiteral("99.99.99; "));
    edtDespesa->setFixedWidth(80);
    edtNomeDespesa = new QLineEdit(this);
    edtNomeDespesa->setReadOnly(true);
    sbConsDesp = janelas::botao(QStringLiteral("sbConsDesp"), QStringLiteral("Consulta"), QString(), this);
    cbCondicao = new QComboBox(this);
    cbCondicao->addItems(finance::titulos::rotulosCondicao());
    // Must stay last: FormShow selects it as count() - 1, and the search passes the bare index on.
    // With five labels before it, for example, its index would be 5.
    cbCondicao->addItem(QStringLiteral("T Seleciona todos os Tipos"));
    RdTipRel =
        new TRadioGroup(QString(), {QStringLiteral("por Vencimento"), QStringLiteral("por Fornecedor, Vencto")}, this);
    Btc1 = janelas::botao(QStringLiteral("Btc1"), QStringLiteral("Consulta Títulos"), QString(), this);
    btnImprime = janelas::botao(QStringLiteral("btnImprime"), QStringLiteral("Imprimir..."), QString(), this);
    btnExporta = janelas::botao(QStringLiteral("btnExporta"), QStringLiteral("Exportar"), QString(), this);
    btnExporta->hide();
    lblOrdena = janelas::rotulo(
        QStringLiteral("Duplo Click sobre o Cabeçalho para Ordenar Loja, Fornecedor, Nota, Despesa ou Valores"), this);
    // The leading :: is needed because the member of the same name hides the class here.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(16);
    // Columns 0 to 9, Loja to Valor Pago, are the fixed ones; Despesa and the bank details follow
    // them.
    StringGrid->setFixedCols(10);
    StringGrid->setRowCount(LinhasContasPagar);
    // The order of these titles is relied on by number elsewhere: 6 and 8 are sorted as dates, 7
    // and 9 are read back as value and amount paid. The row list in Btc1Click follows it too.
    janelas::montaTitulos(StringGrid, {{" Loja", 140},
                                       {" Cnpj", 110},
                                       {" Fornecedor", 290},
                                       {" Nota", 90},
                                       {" Série", 40},
                                       {" Pc", 40},
                                       {" Vencimento", 80},
                                       {"      Valor", 90},
                                       {" Dt.Pgto", 80},
                                       {" Valor Pago", 90},
                                       {" Despesa", 180},
                                       {" Bco", 70},
                                       {" Agência", 70},
                                       {" Conta", 70},
                                       {" Documento", 80},
                                       {" Banco", 120}});
    edtValor = new QLineEdit(this);
    edtPago = new QLineEdit(this);
    for (QLineEdit *e : {edtValor, edtPago})
    {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setFixedWidth(130);
    }

    auto *g = new QGridLayout;
    // The label uses row l and the layout beside it advances l, which keeps each pair on one row.
    int l = 0;
    g->addWidget(janelas::rotulo(QStringLiteral("Loja"), this), l, 0);
    auto *h = new QHBoxLayout;
    h->addWidget(cmbLojas);
    h->addSpacing(12);
    h->addWidget(janelas::rotulo(QStringLiteral("Vencimento de"), this));
    h->addWidget(edtDataIni);
    h->addWidget(janelas::rotulo(QStringLiteral("até"), this));
    h->addWidget(edtDataFim);
    h->addStretch(1);
    g->addLayout(h, l++, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Filtra Fornecedor"), this), l, 0);
    h = new QHBoxLayout;
    h->addWidget(edt_CnpjFab);
    h->addWidget(btnConsulta);
    h->addWidget(edt_RazaoFab, 1);
    g->addLayout(h, l++, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Filtra Despesa"), this), l, 0);
    h = new QHBoxLayout;
    h->addWidget(edtDespesa);
    h->addWidget(sbConsDesp);
    h->addWidget(edtNomeDespesa, 1);
    g->addLayout(h, l++, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Filtra p/ Tipo"), this), l, 0);
    h = new QHBoxLayout;
    h->addWidget(cbCondicao);
    h->addStretch(1);
    g->addLayout(h, l++, 1);
    auto *opcoes = new QHBoxLayout;
    opcoes->addWidget(Rd_Tipo, 3);
    opcoes->addWidget(RdTipRel, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(lblOrdena, 1);
    botoes->addWidget(Btc1);
    botoes->addWidget(btnImprime);
    botoes->addWidget(btnExporta);
    auto *rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(janelas::rotulo(QStringLiteral("Total"), this));
    rodape->addWidget(edtValor);
    rodape->addWidget(janelas::rotulo(QStringLiteral("Pago"), this));
    rodape->addWidget(edtPago);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(opcoes);
    v->addLayout(botoes);
    v->addWidget(StringGrid, 1);
    v->addLayout(rodape);
    resize(1100, 640);
}

void TfrmConsultaContasPagar::FormShow()
{
    // pLoja is handed over together with the combo, before the test at the end that depends on it.
    finance::consultas::preencheLojas(cmbLojas, meios().sessao, pLoja, sessao().lojasRede.size() != 2);
    // The form starts on unpaid titles, ordered by due date, with all condition types selected.
    Rd_Tipo->setItemIndex(1);
    RdTipRel->setItemIndex(0);
    cbCondicao->setCurrentIndex(cbCondicao->count() - 1);
    TFuncGerais::LimpaGrid(*StringGrid, LinhasContasPagar);
    // A default Money is zero, so both totals show a formatted zero until the first search.
    edtValor->setText(br::formatFloat(FormatoValorContasPagar, Money()));
    edtPago->setText(br::formatFloat(FormatoValorContasPagar, Money()));
    // With a store already set, the user can go straight to the period; otherwise the focus is
    // left alone.
    if (!pLoja.isEmpty())
        edtDataIni->setFocus();
}

void TfrmConsultaContasPagar::cmbLojasChange()
{
    if (cmbLojas->currentIndex() < 0)
        return;
    // The first two characters of the entry are the store code: an entry beginning "03-" gives
    // "03". The code "00" stands for all stores in Btc1Click.
    pLoja = cmbLojas->currentText().left(2);
    if (meios().acessos.ChecaUsuLoja(pLoja))
        return;
    ui::showMessage(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, QString(), ui::MsgKind::Plain,
                    this);
    {
        // The inner block ends the blocker's life before the popup opens, so the combo is mute
        // only while its selection is removed.
        const QSignalBlocker calado(cmbLojas);
        cmbLojas->setCurrentIndex(-1);
    }
    // The refused code was already stored for the check, so it is emptied here; otherwise a later
    // search could still use it.
    pLoja.clear();
    if (cmbLojas->isVisible())
        cmbLojas->showPopup();
}

// Acts on Enter only and rewrites the text of the field that sent the key. Leaving a field in
// another way keeps the text as typed, and the period is checked at search time.
void TfrmConsultaContasPagar::edtDataIniKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (auto *e = qobject_cast<QLineEdit *>(Sender))
        e->setText(TFuncGerais::Verifica_FormataData(e->text()));
}

void TfrmConsultaContasPagar::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    const QString cnpj = finance::consultas::chaveCnpj(edt_CnpjFab, meios());
    QString nome;
    // When the database step fails, the method leaves the name as it was. An empty name after a
    // successful step means the supplier was not found.
    if (!janelas::passoBanco(this, {.local = LocalContasPagar},
                             [&] { nome = finance::consultas::razaoSocial(meios().banco, cnpj); }))
        return;
    if (!nome.isEmpty())
    {
        edt_RazaoFab->setText(nome);
        return;
    }
    // Only the name is cleared. The typed number stays for correction, and the search would still
    // filter by it.
    edt_RazaoFab->clear();
    Mensagem(QStringLiteral("Fornecedor não Cadastrado"), QStringLiteral("Acesso ao Banco Fornecedores"));
    Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
}

void TfrmConsultaContasPagar::btnConsultaClick()
{
    finance::titulos::escolheFornecedor(this, m_faces, edt_CnpjFab, edt_RazaoFab);
}

void TfrmConsultaContasPagar::sbConsDespClick()
{
    extrato::escolheCategoria(this, extrato::Plano::Despesas, edtDespesa, edtNomeDespesa);
}

// Returns true when the listing was read, even if it holds no titles; false means a refused
// period, no connection or a failed read. btnImprimeClick relies on this to decide whether to go
// on.
bool TfrmConsultaContasPagar::Btc1Click()
{
    QString ini, fim;
    // Checks the two date fields and the store, and receives ini and fim, the bounds used in the
    // query. The grid is cleared only after this passes, so a refused period leaves the previous
    // listing on screen.
    if (!finance::pagamentos::checaPeriodo(this, edtDataIni, edtDataFim, cmbLojas, pLoja, ini, fim))
        return false;
    TFuncGerais::LimpaGrid(*StringGrid, LinhasContasPagar);

    // Store "00" becomes nullopt, meaning no store filter, while "03" becomes the number 3. The
    // remaining filters are passed as they stand on the form.
    const finance::consultas::Comando c =
        finance::consultas::contasPagar({.ini = ini,
                                         .fim = fim,
                                         .loja = pLoja != u"00" ? std::optional(pLoja.toInt()) : std::nullopt,
                                         .situacao = Rd_Tipo->ItemIndex(),
                                         .cnpj = edt_CnpjFab->text().trimmed(),
                                         .despesa = edtDespesa->text().trimmed(),
                                         .condicao = cbCondicao->currentIndex(),
                                         .porFornecedor = RdTipRel->ItemIndex() == 1});
    // Kept before connecting, so pSql holds the latest command even when the read fails, and
    // btnImprimeClick can tell whether a search was ever built.
    pSql = c;

    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, {});
        return false;
    }
    // Declared outside the step so that the lambda can fill it and the rows can be built after the
    // database work has ended.
    QList<finance::consultas::ContaPagar> contas;
    const janelas::Falha falha{
        .local = LocalContasPagar,
        .texto = QStringLiteral("Erro de Leitura 2 ContasPagar Cheque a Internet/Firewall, por Favor"),
        .titulo = QStringLiteral("Erro Lendo Tabela")};
    if (!janelas::passoBanco(this, falha,
                             [&] { contas = finance::consultas::leContasPagar(meios().banco.conexao(), c); }))
        return false;
    Money valor, pago;
    // grid rows prepared at once: a long listing must not grow the grid row by row
    QList<QStringList> linhas;
    for (const finance::consultas::ContaPagar &t : contas)
    {
        valor += t.valor;
        pago += t.pago;
        // One text for each of the 16 columns, in title order. Store 7 appears as "07-" followed
        // by its name, and a title whose supplier has no name on file gets a fixed text instead.
        linhas.append({QString::number(t.loja).rightJustified(2, u'0') + u'-' + t.fantasia, celula(t.cnpj),
                       celula(t.razaoSocial.value_or(QStringLiteral("Não Encontrado no Cadastro"))), celula(t.nota),
                       celula(t.serie), celula(t.parcela), celula(finance::consultas::dataGrade(t.vencto)),
                       celula(br::formatFloat(FormatoValorContasPagar, t.valor)),
                       celula(finance::consultas::dataGrade(t.pagamento)),
                       celula(br::formatFloat(FormatoValorContasPagar, t.pago)), celula(t.despesa), celula(t.banco),
                       celula(t.agencia), celula(t.conta), celula(t.documento), QString()});
    }
    // One row more than the titles, because row 0 holds the headings. With 15 rows, 14 titles fit
    // and 20 titles raise the count to 21. The grid is never shrunk here.
    if (linhas.size() + 1 > StringGrid->RowCount())
        StringGrid->setRowCount(int(linhas.size()) + 1);
    for (int r = 0; r < linhas.size(); ++r)
        StringGrid->setRows(r + 1, linhas[r]);
    edtValor->setText(br::formatFloat(FormatoValorContasPagar, valor));
    edtPago->setText(br::formatFloat(FormatoValorContasPagar, pago));
    return true;
}

void TfrmConsultaContasPagar::StringGridMouseDown(int coluna)
{
    // Only columns 0 to 10, Loja to Despesa, can be chosen for sorting. A press on a bank or
    // document column keeps the earlier choice.
    if (coluna < 0 || coluna > 10)
        return;
    publicCol = coluna;
    // Vencimento and Dt.Pgto hold dates as text, which would not sort in time order as plain text,
    // so the sort is told about them.
    p_eData = coluna == 6 || coluna == 8;
}

void TfrmConsultaContasPagar::StringGridDblClick()
{
    TFuncGerais::SortStringGrid(*StringGrid, publicCol, p_eData);
}

// Two choices give four templates: paid titles (index 2) have their own pair, every other
// situation shares the second pair, and the order by supplier picks within the pair.
QString TfrmConsultaContasPagar::modelo() const
{
    const bool porFornecedor = RdTipRel->ItemIndex() == 1;
    if (Rd_Tipo->ItemIndex() == 2)
        return porFornecedor ? QStringLiteral("ConsultaContasPagar-6P2A.fr3")
                             : QStringLiteral("ConsultaContasPagar-6PA.fr3");
    return porFornecedor ? QStringLiteral("ConsultaContasPagar-4F.fr3") : QStringLiteral("ConsultaContasPagar-6.fr3");
}

std::pair<Money, Money> TfrmConsultaContasPagar::acrescimosDescontos() const
{
    Money acrescimos, descontos;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        // Rows without a value are the unused ones left when the titles do not fill the grid.
        if (StringGrid->Cells(7, r).trimmed().isEmpty())
            continue;
        const Money valor = TFuncGerais::moneyOf(StringGrid->Cells(7, r).trimmed());
        const Money pago = TFuncGerais::moneyOf(StringGrid->Cells(9, r).trimmed());
        // A title with nothing paid is still open; without this test its whole value would count
        // as a discount.
        if (pago == Money())
            continue;
        if (pago > valor)
            acrescimos += pago - valor;
        else if (pago < valor)
            descontos += valor - pago;
    }
    return {acrescimos, descontos};
}

void TfrmConsultaContasPagar::btnImprimeClick()
{
    if (cmbLojas->currentIndex() < 0)
    {
        ui::showMessage(QStringLiteral("Selecione uma loja."), QString(), ui::MsgKind::Plain, this);
        return;
    }
    // The search is repeated so that grid, pSql and report all match the filters now on the form.
    if (!Btc1Click())
    {
        // the search refused or failed: nothing to print
        if (pSql.sql.trimmed().size() <= 7)
            Mensagem(QStringLiteral("Clique no Botao Consulta, por Gentileza"));
        return;
    }
    const QString nome = modelo();
    const QString caminho = TDataModule1R::templatePath(nome);
    // refreshTemplate is optional, so it is tested before the call. The file is looked for again
    // afterwards, since the call may not have produced it.
    if (!QFileInfo::exists(caminho) && m_relatorio.refreshTemplate)
        m_relatorio.refreshTemplate(caminho, nome);
    if (!QFileInfo::exists(caminho))
    {
        Mensagem(QStringLiteral("Não Localizei o Relatório ") + caminho);
        Mensagem(QStringLiteral("Avise ao Suporte, por Favor"));
        return;
    }
    // Taken before the report connection is opened, while the grid still holds the rows of the
    // search above.
    const auto [acrescimos, descontos] = acrescimosDescontos();
    if (!janelas::conectaRelatorios(this, m_relatorio, janelas::ErroConexao, janelas::TituloAcessoBanco))
        return;
    const janelas::Falha falha{.local = LocalContasPagar, .tituloDetalhe = QStringLiteral("Banco de Dados")};
    // The result is ignored on purpose: whatever happens in the step, the code after it must close
    // the query and disconnect. A return inside the lambda leaves only the step, not the method.
    janelas::passoBanco(
        this, falha,
        [&]
        {
            // Uses the command stored by Btc1Click, so the report selects by the same filters as
            // the listing. A false result is treated as no records.
            if (!finance::consultas::abreImpressao(m_relatorio, pSql))
            {
                Mensagem(QStringLiteral("Não existem registros para esta pesquisa."), TituloContasPagar);
                return;
            }
            report::Report &rel = m_relatorio.frxReport11;
            if (!rel.loadFromFile(caminho))
            {
                Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"));
                return;
            }
            // The variables must be set before prepare, which builds the pages from them.
            rel.setVariable(QStringLiteral("Acrescimos"), br::formatFloat(FormatoValorContasPagar, acrescimos));
            rel.setVariable(QStringLiteral("Descontos"), br::formatFloat(FormatoValorContasPagar, descontos));
            rel.setVariable(QStringLiteral("LojaAtual"), finance::consultas::lojaAtual(sessao().lojasRede));
            rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
            rel.setVariable(QStringLiteral("DataIni"), edtDataIni->text());
            rel.setVariable(QStringLiteral("DataFim"), edtDataFim->text());
            rel.printOptions.copies = 1;
            // A failed preparation is raised as a DbError so that it leaves the step the same way
            // as a database error, carrying the report's own message.
            if (!rel.prepare())
                throw db::DbError(QStringLiteral("XX000"), rel.errorString());
            rel.showPreview(this);
        });
    // The query is closed before its connection is dropped, and both wait until the preview call
    // has returned.
    fechaConsultaRelatorio(m_relatorio);
    m_relatorio.Desconecta();
}

void TfrmConsultaContasPagar::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmConsultaContasPagar::closeEvent(QCloseEvent *event)
{
    // Releases the shared query before the base class handles the close.
    FormClose();
    TFormBase::closeEvent(event);
}
