/*
 * Builds a financial report per day and terminal for one store and period, using a hidden grid as
 * working table. The first read adds a row for each group of coupons with its number of customers;
 * the second adds the closings to those rows and to the running totals, so the order of the two
 * cannot be swapped. exportaXLS then flattens the rows into listaRegistros, and the report engine
 * fetches each field back through frxReport1GetValue while it prepares the pages. The window
 * closes after a run whose reads succeeded.
 */
#include "finance/relatorios/frm_RelFinan.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/VarGlobais.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/relatorios/Periodo.h"
#include "finance/relatorios/dados/RelatoriosSql.h"
#include "platform/db/DbQuery.h"
#include "platform/report/StagingLocal.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "receipt/relatorios/Espelho.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
const QString Modelo = QStringLiteral("Rel_Finan3.fr3");
const QString MascaraValor = QStringLiteral("###,###,###0.00");
// Used both to join the cells of a row and to split them again, so it must not occur inside a
// cell; dates, codes and plain amounts do not contain it.
const QString Separador = QStringLiteral(" | ");

// A grid amount: plain decimal text with a comma, no thousands dots, no trailing zeros ("-12,5", "0").
QString textoValor(Money v)
{
    return report::StagingLocal::texto(v);
}

// An amount read back from the grid; an empty cell is 0.
Money valorDaGrade(const QString &texto)
{
    return br::parseMoney(TFuncGerais::So_Numerosv(texto)).value_or(Money());
}
} // namespace

// The period is typed rather than picked, so both date fields share one Enter handler, which tells
// them apart by its Sender. The dataset and the value callback are attached once here and serve
// the later prepare().
TfrmRelFinan::TfrmRelFinan(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.periodo = janelas::Periodo::Digitado,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Gera Relatório")})
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnKeyPress(edt_Inicial, &TfrmRelFinan::edt_InicialKeyPress);
    OnKeyPress(edt_Final, &TfrmRelFinan::edt_InicialKeyPress);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmRelFinan::btnAtualizaClick);
    frxReport1.addDataset(&frxUserDataSet1);
    frxReport1.onGetValue = [this](const QString &nome) { return frxReport1GetValue(nome); };
}

TfrmRelFinan::~TfrmRelFinan() = default;

void TfrmRelFinan::setupUi()
{
    setObjectName(QStringLiteral("frmRelFinan"));
    setWindowTitle(QStringLiteral("Relatório Financeiro por Data"));
    QGridLayout *g = finrel::lojaEPeriodo(this, QStringLiteral("Loja:"), {}, *this);
    btnImprime->setMinimumHeight(34);
    lblAguarde = finrel::aguarde(QStringLiteral("Aguarde  por gentileza ..."), this);
    StringGrid1 = new StringGrid(this);
    StringGrid1->setObjectName(QStringLiteral("StringGrid"));
    StringGrid1->hide();
    montaGrade();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(10);
    layout->addLayout(g);
    layout->addWidget(lblAguarde);
    layout->addStretch();
    layout->addWidget(btnImprime);
    layout->addWidget(StringGrid1);
    resize(400, 230);
}

// Empties the working table down to its title row and puts m_temFechamento back to one entry. That
// vector runs parallel to the grid, entry 0 standing for the titles, so a row number indexes both;
// whoever adds a row must append a flag too.
void TfrmRelFinan::montaGrade()
{
    static const char *const titulos[NColunas] = {" Data",        " PDV",         " Valor R$",  " Dinheiro",
                                                  " Sobra/Falta", " Qt.Clientes", " TKT médio", " Chave"};
    StringGrid1->setColCount(NColunas);
    StringGrid1->setRowCount(1);
    for (int c = 0; c < NColunas; ++c)
    {
        StringGrid1->setCells(c, 0, QString::fromUtf8(titulos[c]));
        StringGrid1->setColWidth(c, 70);
    }
    m_temFechamento = QVector<bool>(1, false);
}

void TfrmRelFinan::FormShow()
{
    // no entry for every store: no coupon key or closing carries "00"
    finrel::preencheLojas(cmbLojas, meios().sessao);
    // With a single store there is nothing to choose, so typing starts at the initial date.
    if (cmbLojas->count() == 1)
        edt_Inicial->setFocus();
}

// Acts on Enter only: a readable date is rewritten in the form br::formatDate gives, anything else
// is reported and the field emptied.
void TfrmRelFinan::edt_InicialKeyPress(QObject *Sender, QChar &Key)
{
    if (Key != QChar(13))
        return;
    auto *e = qobject_cast<QLineEdit *>(Sender);
    if (!e)
        return;
    const std::optional<QDate> d = leDataCampo(e->text());
    if (d && d->isValid())
    {
        e->setText(br::formatDate(*d));
        return;
    }
    Mensagem(QStringLiteral("Data Inválida"), QStringLiteral("Entrada de Dados"));
    e->clear();
}

// Runs the whole report: store and dates, empty grid, the two reads, then printing. A failed read
// leaves the window open for another try.
void TfrmRelFinan::btnAtualizaClick()
{
    if (cmbLojas->currentIndex() < 0)
    {
        ui::showMessage(QStringLiteral("Selecione uma loja."));
        return;
    }
    // six digits left without Enter read as Enter reads them; no date at all stops here
    const auto datas = finrel::periodo(this, edt_Inicial, edt_Final, QStringLiteral("Entrada de Dados"));
    if (!datas)
        return;
    const auto &[ini, fim] = *datas;
    // The two characters serve in two forms: as text they begin the coupon key, so the limits are
    // store plus day, and as a number they select the closings ("07" becomes 7).
    const QString loja = cmbLojas->currentText().left(2);
    lblAguarde->show();
    repaint();
    // a run stopped by a failure starts again from an empty grid
    montaGrade();
    // The && keeps the second read from running after a failed first one; without the rows of the
    // first, linhaValores would find no place for any closing.
    const bool ok = le(QStringLiteral("Qt"),
                       [&]
                       {
                           for (const auto &c :
                                finance::relatorios::clientesPorPdv(meios().banco.conexao(), loja + ini, loja + fim))
                               linhaClientes(c);
                       }) &&
                    le(QStringLiteral("Vl"),
                       [&]
                       {
                           const auto linhas =
                               finance::relatorios::fechamentos(meios().banco.conexao(), loja.toInt(), ini, fim);
                           // linhaValores only adds, so the totals must start from zero on each
                           // run.
                           pVlTotal = pDinheiro = pSobra = pClientes = Money();
                           for (const auto &f : linhas)
                               linhaValores(f);
                       });
    lblAguarde->hide();
    if (!ok)
        return;
    exportaXLS();
    close();
}

// Connects and runs one read, returning true only if both worked. `operacao` goes into the notice,
// as in "Erro de Leitura Vl" followed by the database's text in place of %1.
bool TfrmRelFinan::le(const QString &operacao, const std::function<void()> &leitura)
{
    if (!janelas::conecta(this))
    {
        janelas::avisaSemConexao(this, {});
        return false;
    }
    // a failure is only told, with the database's text
    if (!janelas::passoBanco(this,
                             {.local = {},
                              .texto = QStringLiteral("Erro de Leitura ") + operacao + QStringLiteral(" %1"),
                              .titulo = QString(),
                              .registra = false},
                             leitura))
        return false;
    lblAguarde->hide();
    repaint();
    return true;
}

// Turns one coupon group into a grid row by cutting up its key: two characters of store, six of
// day, three of terminal. "07240105003" gives day "240105", terminal "003" and "003240105" for the
// key column. The amounts stay empty until a closing arrives.
void TfrmRelFinan::linhaClientes(const finance::relatorios::ClientesPdv &c)
{
    const QString &chave = c.chave;
    const QString dia = chave.mid(2, 6);
    const QString pdv = chave.mid(8, 3);
    const QString data = TFuncGerais::DataInvToStr(dia);
    // one group per store, day and terminal, on a grid emptied at the start of the run: always a new line
    const int r = StringGrid1->RowCount();
    StringGrid1->setRowCount(r + 1);
    StringGrid1->setCells(ColData, r, data);
    StringGrid1->setCells(ColPdv, r, pdv);
    StringGrid1->setCells(ColClientes, r, QString::number(c.quantidade));
    StringGrid1->setCells(ColChave, r, pdv + dia);
    m_temFechamento.append(false);
}

// Adds one closing to the row of its terminal and day. The date goes through the same conversion
// as in linhaClientes, because BuscaGrid2 has to match the text already in the grid.
void TfrmRelFinan::linhaValores(const finance::relatorios::FechamentoPdv &f)
{
    const QString &pdv = f.pdv;
    const QString data = TFuncGerais::DataInvToStr(f.dia);
    const int r = TFuncGerais::BuscaGrid2(pdv, data, ColPdv, ColData, *StringGrid1);
    if (r < 0)
        return; // a closing of a terminal and day without coupons counts nowhere
    const Money valor = f.valor;
    const Money dinheiro = f.dinheiro;
    const Money dif = f.diferenca;
    const int clientes = StringGrid1->Cells(ColClientes, r).toInt();
    Money total = valor;
    // The first closing fills the amounts, later ones of the same terminal and day are added to
    // them. Customers enter the total only the first time, since the row's count already covers
    // the whole day: closings of 100 and 50 on a row with 7 customers give 150 and still 7. Rows
    // without a closing add no customers to pClientes.
    if (!m_temFechamento[r])
    {
        m_temFechamento[r] = true;
        pClientes += Money(clientes);
        StringGrid1->setCells(ColValor, r, textoValor(valor));
        StringGrid1->setCells(ColDinheiro, r, textoValor(dinheiro));
        StringGrid1->setCells(ColSobra, r, textoValor(dif));
    }
    else
    {
        total = valorDaGrade(StringGrid1->Cells(ColValor, r)) + valor;
        StringGrid1->setCells(ColValor, r, textoValor(total));
        StringGrid1->setCells(ColDinheiro, r, textoValor(valorDaGrade(StringGrid1->Cells(ColDinheiro, r)) + dinheiro));
        StringGrid1->setCells(ColSobra, r, textoValor(valorDaGrade(StringGrid1->Cells(ColSobra, r)) + dif));
    }
    pVlTotal += valor;
    pDinheiro += dinheiro;
    pSobra += dif;
    // cut, not rounded, to two decimals
    const Money tkt = clientes == 0 ? Money() : Money::fromRaw(total.raw() / clientes / 100 * 100);
    StringGrid1->setCells(ColTkt, r, textoValor(tkt));
}

// Prints the grid as a report preview. The records must be in listaRegistros and their number in
// the dataset before prepare(), which calls back for every field.
void TfrmRelFinan::exportaXLS()
{
    const QString caminho = TDataModule1R::templatePath(Modelo);
    if (!QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, Modelo, sessao().pastaVersao);
    listaRegistros.clear();
    // Starts at 1 to skip the titles, so record 0 is grid row 1. Each cell is preceded by the
    // separator, the first one included, which is why the reader drops a leading one.
    for (int r = 1; r < StringGrid1->RowCount(); ++r)
    {
        QString registro;
        for (int c = 0; c < NColunas; ++c)
            registro += Separador + StringGrid1->Cells(c, r);
        listaRegistros << registro;
    }
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
    frxReport1.printOptions.showDialog = false;
    frxReport1.printOptions.copies = 1;
    if (!frxReport1.loadFromFile(caminho))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório Não Encontrado. Avise ao Suporte"),
                 QStringLiteral("Impressão de grade produtos"));
        return;
    }
    // Average over the whole period from the two totals, not a mean of the row averages; without
    // customers it is zero.
    pTkt = pClientes.isZero() ? Money() : pVlTotal / pClientes;
    frxReport1.setFileName(Modelo);
    frxReport1.setVariable(QStringLiteral("LojaAtual"), receipt::relatorios::lojaDoCabecalho(sessao().lojasRede));
    frxReport1.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versao);
    frxReport1.setVariable(QStringLiteral("ValorTotal"), br::formatFloat(MascaraValor, pVlTotal));
    frxReport1.setVariable(QStringLiteral("ValorDinheiro"), br::formatFloat(MascaraValor, pDinheiro));
    frxReport1.setVariable(QStringLiteral("ValorSobra"), br::formatFloat(MascaraValor, pSobra));
    frxReport1.setVariable(QStringLiteral("Clientes"), br::formatFloat(QStringLiteral("###,###,###0"), pClientes));
    frxReport1.setVariable(QStringLiteral("TktMedio"), br::formatFloat(MascaraValor, pTkt));
    if (frxReport1.prepare())
        frxReport1.showPreview(this);
    else
        Mensagem(frxReport1.errorString(), QStringLiteral("Impressão de grade produtos"));
}

// Answers the template's fields named "element" plus a number, in upper or lower case, for the
// dataset's current record; any other name, number or position gives nullopt. Only 1 to 7 are
// served, so the eighth column, the key, cannot be printed this way.
std::optional<QVariant> TfrmRelFinan::frxReport1GetValue(const QString &VarName) const
{
    const QString nome = VarName.toLower();
    if (!nome.startsWith(u"element"))
        return std::nullopt;
    bool ok = false;
    const int n = nome.mid(7).toInt(&ok);
    const int r = frxUserDataSet1.RecNo();
    if (!ok || n < 1 || n > 7 || r < 0 || r >= listaRegistros.size())
        return std::nullopt;
    // " | c0 | c1 | ... | c7": element n is column n - 1
    const QStringList partes = listaRegistros[r].mid(Separador.size()).split(Separador);
    // split keeps empty parts, so a row without a closing still has its later columns in place:
    // "element6" finds the customers even when the three amounts before it are empty.
    return partes.value(n - 1);
}

// Lets go of the shared query before the base class handles the closing.
void TfrmRelFinan::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}

void TfrmRelFinan::avisa(const QString &texto)
{
    Mensagem(texto);
}
