/*
 * Turns the filters of one customer and a due-date range into a single query command that serves
 * the grid, the printed report and the spreadsheet alike. The customer comes in through the
 * CNPJ/CPF field by Enter, by F2 or by the lookup button, with the name shown in a read-only
 * field. Searching and printing both start with Valida, and only then does GeraSql read the
 * filters. Printing builds its own command, so it follows the filters as they stand at that moment
 * and needs no earlier listing.
 */
#include "finance/consultas/frm_ConsExtratoCli.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/consultas/dados/ConsultasSql.h"
#include "finance/titulos/frm_ConsPagDiv.h"
#include "platform/db/DbError.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// Row count of the grid at creation, handed again to LimpaGrid on show and to listaNaGrade on each
// search, so that the three agree.
constexpr int LinhasExtratoCli = 12;
const QString LocalExtratoCli = QStringLiteral("Erro Select frm_ConsExtratoCli, Consulta de títulos a receber");
} // namespace

TfrmConsExtratoCli::TfrmConsExtratoCli(QWidget *parent, const janelas::MeiosRelatorio &m)
    : TFormBase(parent, m), m_relatorio(m.relatorio), m_faces(m)
{
    mostraSoNaPrimeira();
    // The widget pointers have no value until setupUi has run, so it must come before the
    // OnKeyPress, ligaF2 and connect calls that use them.
    setupUi();
    FormCreate();
    OnKeyPress(edtCNPJ, &TfrmConsExtratoCli::edtCNPJKeyPress);
    finance::consultas::ligaF2(this, edtCNPJ, [this] { btnConsultaClick(); });
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmConsExtratoCli::btnConsultaClick);
    connect(btnBusca, &QToolButton::clicked, this, [this] { btnBuscaClick(); });
    connect(btnImprime, &QToolButton::clicked, this, &TfrmConsExtratoCli::btnImprimeClick);
    connect(btnExcel, &QToolButton::clicked, this, &TfrmConsExtratoCli::btnExcelClick);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
}

TfrmConsExtratoCli::~TfrmConsExtratoCli() = default;

void TfrmConsExtratoCli::setupUi()
{
    setObjectName(QStringLiteral("frmConsExtratoCli"));
    setWindowTitle(QStringLiteral("Extrato de Clientes"));
    edtCNPJ = new QLineEdit(this);
    // A CNPJ has 14 digits; the 11 digits of a CPF fit as well.
    setMaxLength(edtCNPJ, 14);
    edtCNPJ->setFixedWidth(140);
    edtRazao = new QLineEdit(this);
    // The user cannot type a name here, which lets Valida take a filled name as the sign that a
    // customer was looked up.
    edtRazao->setReadOnly(true);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("Consulta"), QString(), this);
    dtpInicio = novoSeletorData(this);
    dtpFinal = novoSeletorData(this);
    // The position of each option is its meaning: GeraSql casts the selected index to Pagamento,
    // so options may not be reordered or inserted without changing that enum.
    Rd_SelPagtos =
        new TRadioGroup(QStringLiteral("Seleção de Pagtos"),
                        {QStringLiteral("0 Todos os Títulos"), QStringLiteral("1 Somente Pendentes"),
                         QStringLiteral("2 Somente Recebidos"), QStringLiteral("3 Recebido menor que Devido")},
                        this);
    Rd_SelPagtos->setItemIndex(0);
    btnBusca = janelas::botao(QStringLiteral("btnBusca"), QStringLiteral("Consulta"),
                              QStringLiteral("'Carrega a lista...'"), this);
    btnImprime =
        janelas::botao(QStringLiteral("btnImprime"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."), this);
    btnExcel =
        janelas::botao(QStringLiteral("btnExcel"), QStringLiteral("Planilha"), QStringLiteral("Exportar..."), this);
    // The member has the same name as its class and hides it inside the form, so the type needs
    // the leading :: to be found.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    // Columns 0 to 14, in the order of the titles below. The cell list in btnBuscaClick follows
    // the same order, so a column moved here must be moved there too.
    StringGrid->setColCount(15);
    StringGrid->setRowCount(LinhasExtratoCli);
    janelas::montaTitulos(StringGrid, {{"Loja", 130},
                                       {"Id.Conta", 60},
                                       {"Nota", 80},
                                       {"Série", 40},
                                       {"Parcela", 50},
                                       {"Vencimento", 80},
                                       {"Valor", 80},
                                       {"Observação", 200},
                                       {"Recebido", 80},
                                       {"Vl.Receb", 80},
                                       {"Código Rec", 75},
                                       {"Data alt.", 80},
                                       {"Hora alt.", 65},
                                       {"Usuário", 80},
                                       {"Id.loja", 50}});
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Cnpj / Cpf"), this), 0, 0);
    auto *h = new QHBoxLayout;
    h->addWidget(edtCNPJ);
    h->addWidget(btnConsulta);
    h->addWidget(janelas::rotulo(QStringLiteral("Consulta Clientes / Fornecedores"), this));
    h->addWidget(edtRazao, 1);
    g->addLayout(h, 0, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Vencimento Inicial"), this), 1, 0);
    h = new QHBoxLayout;
    h->addWidget(dtpInicio);
    h->addSpacing(12);
    h->addWidget(janelas::rotulo(QStringLiteral("Vencimento Final"), this));
    h->addWidget(dtpFinal);
    h->addStretch(1);
    g->addLayout(h, 1, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addWidget(Rd_SelPagtos);
    botoes->addStretch(1);
    botoes->addWidget(btnBusca, 0, Qt::AlignBottom);
    botoes->addWidget(btnImprime, 0, Qt::AlignBottom);
    botoes->addWidget(btnExcel, 0, Qt::AlignBottom);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    v->addWidget(StringGrid, 1);
    resize(1100, 560);
}

void TfrmConsExtratoCli::FormShow()
{
    // The form opens with a cleared grid and a period of today only, so a search made without
    // touching the dates asks for titles due today.
    TFuncGerais::LimpaGrid(*StringGrid, LinhasExtratoCli);
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
}

void TfrmConsExtratoCli::edtCNPJKeyPress(QObject *Sender, QChar &Key)
{
    // Enter triggers the customer lookup and skips the digit filter. Any other key goes to
    // SoNumeros, and Key is a reference so that a filter can change it.
    if (Key == QChar(13))
        finance::consultas::enterCliente(this, edtCNPJ, edtRazao, LocalExtratoCli);
    else
        SoNumeros(Sender, Key);
}

void TfrmConsExtratoCli::btnConsultaClick()
{
    finance::consultas::escolheCliente(this, m_faces, edtCNPJ, edtRazao);
}

// Both checks run even when the first one fails, so a blank number together with a blank name
// gives two messages. The order of the two dates is not checked here.
bool TfrmConsExtratoCli::Valida()
{
    const QString cnpj = finance::consultas::chaveCnpj(edtCNPJ, meios());
    bool ok = true;
    // toLongLong gives 0 for blank or non-numeric text, so both are refused along with a number
    // made of zeros. Fourteen digits are far below the 64-bit limit.
    if (cnpj.toLongLong() <= 0)
    {
        Mensagem(QStringLiteral("Informe o Cnpj ou Cpf"), QStringLiteral("Cnpj/Cpf"));
        ok = false;
    }
    // A number alone is not enough, the lookup must also have filled the name. Fewer than three
    // characters count as no name: "AB" is refused, "ABC" passes.
    if (edtRazao->text().trimmed().size() < 3)
    {
        Mensagem(QStringLiteral("Informe o Cnpj ou Cpf"), QStringLiteral("Cnpj/Cpf"));
        edtCNPJ->setFocus();
        ok = false;
    }
    return ok;
}

// Reads the form as it stands and checks nothing, so callers run Valida first. Option "1 Somente
// Pendentes" has index 1 and is passed on as Pagamento(1).
finance::consultas::Comando TfrmConsExtratoCli::GeraSql() const
{
    return finance::consultas::extratoCliente(TFuncGerais::Dat_Car(dtpInicio->date()),
                                              TFuncGerais::Dat_Car(dtpFinal->date()), edtCNPJ->text(),
                                              finance::consultas::Pagamento(Rd_SelPagtos->ItemIndex()));
}

// True only when the filters pass Valida and listaNaGrade gives a result above zero; the button
// connection ignores the value.
bool TfrmConsExtratoCli::btnBuscaClick()
{
    if (!Valida())
        return false;
    // Fields are picked by position and their order differs from the grid: field 11 fills column 1
    // (Id.Conta), field 15 fills column 7 (Observação), and field 1 is not shown. A change to the
    // columns selected by extratoCliente has to be followed here. The store number is padded to
    // two digits, 7 becoming 07, while a longer number is kept whole.
    const auto celulas = [](const db::DbQuery &q) -> QStringList
    {
        return {q.Fields(0).AsString(),
                q.Fields(11).AsString(),
                q.Fields(2).AsString(),
                q.Fields(3).AsString(),
                q.Fields(4).AsString(),
                finance::consultas::dataGrade(q.Fields(5).AsString()),
                finance::consultas::valorTexto(q.Fields(6).AsCurrency()),
                q.Fields(15).AsString(),
                finance::consultas::dataGrade(q.Fields(13).AsString()),
                finance::consultas::valorTexto(q.Fields(14).AsCurrency()),
                q.Fields(7).AsString(),
                finance::consultas::dataGrade(q.Fields(8).AsString()),
                q.Fields(9).AsString(),
                q.Fields(10).AsString(),
                QString::number(q.Fields(12).AsInteger()).rightJustified(2, u'0')};
    };
    return finance::consultas::listaNaGrade(this, StringGrid, LinhasExtratoCli, GeraSql(), celulas, LocalExtratoCli) >
           0;
}

void TfrmConsExtratoCli::imprime(bool planilha)
{
    if (!Valida())
        return;
    // Printer and spreadsheet share the command and the heading data; planilha changes only the
    // template and the flag passed along. The heading joins number and name as "number - name".
    finance::consultas::imprimeReceber(
        this, m_relatorio, GeraSql(), planilha,
        planilha ? QStringLiteral("TitulosRecebCliXLS.fr3") : QStringLiteral("TitulosReceberCli.fr3"), LocalExtratoCli,
        dtpInicio->date(), dtpFinal->date(), edtCNPJ->text() + QStringLiteral(" - ") + edtRazao->text());
}

void TfrmConsExtratoCli::btnImprimeClick()
{
    imprime(false);
}

void TfrmConsExtratoCli::btnExcelClick()
{
    imprime(true);
}

void TfrmConsExtratoCli::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmConsExtratoCli::closeEvent(QCloseEvent *event)
{
    // The shared query is released before the base class handles the event.
    FormClose();
    TFormBase::closeEvent(event);
}
