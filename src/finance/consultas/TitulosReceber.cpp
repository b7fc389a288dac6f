/*
 * Runs the window that the receivable-title listings share. The constructor builds the controls,
 * and FormShow resets them and reads the operators. A search, print or export first passes
 * checaLojas, then asks the derived window's GeraSql for the statement, which can start from
 * filtro. The search hands it to listaNaGrade, where celulasReceber turns a row into cells; print
 * and export meet in imprimeOuExporta. The store code pLoja is shared state: the store list sets
 * it and filtro reads it, so the store check has to come first.
 */
#include "finance/consultas/TitulosReceber.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbQuery.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace finance::consultas
{
namespace
{
// Row count of the emptied grid: row 0 holds the headings, which leaves seven blank rows below.
constexpr int LinhasTitulosReceber = 8;
const QString TituloLoja = QStringLiteral("Consulta títulos a receber");

} // namespace

// Reads the row by column position, so it depends on the column order of SelectTitulos; a column
// inserted there before position 18 shifts the cells.
QStringList celulasReceber(const db::DbQuery &q)
{
    const QString origem = q.Fields(0).AsString();
    const bool cartao = origem == u"C";
    QString chave;
    if (!cartao)
    {
        // Only a title that is not a card's shows its customer key; for a card title the cell
        // stays empty.
        chave = q.Fields(1).AsString();
        if (q.Fields(18).AsString() == u"1")
            chave = chave.right(11); // a CPF, kept with 11 digits or padded to 14 by an older version
        // The length picks the mask: 14 digits are shown as a CNPJ, anything else as a CPF. A CPF
        // padded to 00012345678901 was cut to 12345678901 above and so gets the CPF mask.
        chave = chave.size() == 14 ? TFuncGerais::mascaraCNPJ(chave) : TFuncGerais::mascaraCPF(chave);
    }
    // The order follows the headings set in setupUi, not the statement: field 13 (store) comes
    // before field 12 (title id). A card title shows the operator's description in the customer
    // name column as well as in its own.
    return {cartao           ? QStringLiteral("Cartão/TEF")
            : origem == u"T" ? QStringLiteral("Título Cli.")
                             : QString(),
            chave,
            cartao ? q.Fields(14).AsString() : q.Fields(2).AsString(),
            q.Fields(3).AsString(),
            q.Fields(4).AsString(),
            q.Fields(5).AsString(),
            dataGrade(q.Fields(6).AsString()),
            valorTexto(q.Fields(7).AsCurrency()),
            q.Fields(8).AsString(),
            dataGrade(q.Fields(9).AsString()),
            q.Fields(10).AsString(),
            q.Fields(11).AsString(),
            QString::number(q.Fields(13).AsInteger()).rightJustified(2, u'0'),
            q.Fields(12).AsString(),
            q.Fields(14).AsString(),
            dataGrade(q.Fields(15).AsString()),
            valorTexto(q.Fields(16).AsCurrency()),
            q.Fields(17).AsString()};
}

TConsTitulosReceberBase::TConsTitulosReceberBase(QWidget *parent, const janelas::MeiosRelatorio &m,
                                                 const Modelo &modelo)
    : TFormBase(parent, m), m_modelo(modelo), m_relatorio(m.relatorio)
{
    mostraSoNaPrimeira();
    // Has to run before the connections below, because it creates the controls they use. The
    // derived window does not exist yet at this point, so what differs between listings arrives
    // through `modelo` and not through virtual calls.
    setupUi();
    // `activated` fires only on the user's choice, so filling the list from code does not run the
    // permission check.
    connect(cmbLojas, &QComboBox::activated, this, &TConsTitulosReceberBase::cmbLojasChange);
    connect(Rd_SelCartao->findChild<QButtonGroup *>(), &QButtonGroup::idClicked, this, [this] { TestaSelCartao(); });
    connect(btnBusca, &QToolButton::clicked, this, [this] { btnBuscaClick(); });
    connect(btnImprime, &QToolButton::clicked, this, &TConsTitulosReceberBase::btnImprimeClick);
    connect(btnExcel, &QToolButton::clicked, this, &TConsTitulosReceberBase::btnExcelClick);
    StringGrid->setOnDrawCell([this](QPainter &p, int col, int row, const QRect &rect)
                              { TFuncGerais::DesenhaGrid(*StringGrid, col, row, rect, p); });
}

void TConsTitulosReceberBase::setupUi()
{
    setObjectName(m_modelo.nome);
    setWindowTitle(m_modelo.titulo);
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(260);
    dtpInicio = novoSeletorData(this);
    dtpFinal = novoSeletorData(this);
    Rd_SelCartao =
        new TRadioGroup(QStringLiteral("Seleção Cartões "),
                        {QStringLiteral("0 Todos os Cartões"), QStringLiteral("1 Seleciona Cartão/Tkt")}, this);
    cmbCartoes = new QComboBox(this);
    cmbCartoes->setMinimumWidth(260);
    btnBusca = janelas::botao(QStringLiteral("btnBusca"), QStringLiteral("Consulta"),
                              QStringLiteral("'Carrega a lista...'"), this);
    btnImprime =
        janelas::botao(QStringLiteral("btnImprime"), QStringLiteral("Imprimir"), QStringLiteral("Imprimir..."), this);
    btnExcel =
        janelas::botao(QStringLiteral("btnExcel"), QStringLiteral("Planilha"), QStringLiteral("Exportar..."), this);
    // The member has the same name as its class and hides it here, hence the leading `::`.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(18);
    StringGrid->setRowCount(LinhasTitulosReceber);
    // Eighteen headings, one for each cell of celulasReceber. A hidden customer key gets width 0
    // instead of being left out, so the later columns keep their positions.
    janelas::montaTitulos(StringGrid, {{"Origem", 80},
                                       {"CNPJ", m_modelo.colunaCnpj ? 130 : 0},
                                       {"Razão Social / Cliente", 230},
                                       {"Nota", 80},
                                       {"Série", 40},
                                       {"Parcela", 50},
                                       {"Vencimento", 80},
                                       {"Valor", 80},
                                       {"Código Rec", 75},
                                       {"Data alt.", 80},
                                       {"Hora alt.", 65},
                                       {"Usuário", 80},
                                       {"Id.loja", 50},
                                       {"Id.Conta", 60},
                                       {"Cartão", 120},
                                       {"Recebido", 80},
                                       {"Vl.Receb", 80},
                                       {"Observação", 200}});

    m_filtros = new QGridLayout;
    m_filtros->addWidget(janelas::rotulo(QStringLiteral("Loja:"), this), m_linha, 0);
    auto *h = new QHBoxLayout;
    h->addWidget(cmbLojas);
    h->addSpacing(12);
    h->addWidget(janelas::rotulo(QStringLiteral("Vencimento Inicial"), this));
    h->addWidget(dtpInicio);
    h->addWidget(janelas::rotulo(QStringLiteral("Vencimento Final"), this));
    h->addWidget(dtpFinal);
    h->addStretch(1);
    // Moves m_linha on to 1, the first free row, where the derived window starts adding its own
    // filters.
    m_filtros->addLayout(h, m_linha++, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    botoes->addWidget(btnBusca);
    botoes->addWidget(btnImprime);
    botoes->addWidget(btnExcel);
    auto *v = new QVBoxLayout(this);
    v->addLayout(m_filtros);
    v->addLayout(botoes);
    v->addWidget(StringGrid, 1);
    resize(1100, 560);
}

// Puts the filters back to their starting state: no rows, today as both ends of the period, every
// operator. The operator list is emptied before the read, so showing the window again does not
// double its entries.
void TConsTitulosReceberBase::FormShow()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasTitulosReceber);
    preencheLojas(cmbLojas, meios().sessao, pLoja, usuarioTodasLojas(sessao()));
    dtpInicio->setDate(relogio::hoje());
    dtpFinal->setDate(relogio::hoje());
    Rd_SelCartao->setItemIndex(0);
    cmbCartoes->clear();
    cmbCartoes->setEnabled(false);
    janelas::passoBanco(this, {.local = m_modelo.local, .tituloDetalhe = QStringLiteral("Banco de Dados")},
                        [this]
                        {
                            if (!janelas::conecta(this))
                                return;
                            // Operator 7 becomes "|007 | description |"; cartaoEscolhido takes the
                            // id back out of this text, so the two must change together.
                            for (const Operadora &o : operadoras(meios().banco.conexao()))
                                cmbCartoes->addItem(u'|' + QString::number(o.id).rightJustified(3, u'0') +
                                                    QStringLiteral(" | ") + o.descricao + QStringLiteral(" |"));
                            meios().banco.Desconecta();
                        });
    // A combo box selects its first item when filled from empty. Without this, filtro would narrow
    // the listing to that operator although the option for all cards is marked.
    cmbCartoes->setCurrentIndex(-1);
    if (!pLoja.isEmpty())
        dtpInicio->setFocus();
}

void TConsTitulosReceberBase::cmbLojasChange()
{
    checaLoja(this, cmbLojas, pLoja, QStringLiteral("Seleção de Loja"), true);
}

// Both options drop the earlier choice, so going back to all cards cannot leave an operator in the
// filter. Option 1 with nothing picked still lists every operator.
void TConsTitulosReceberBase::TestaSelCartao()
{
    cmbCartoes->setCurrentIndex(-1);
    cmbCartoes->setEnabled(Rd_SelCartao->ItemIndex() == 1);
}

QString TConsTitulosReceberBase::cartaoEscolhido() const
{
    if (cmbCartoes->currentIndex() < 0)
        return {};
    return TFuncGerais::Le_Campo(1, cmbCartoes->currentText()).trimmed();
}

// Call it after checaLojas: an empty pLoja would convert to store 0, not to every store. Fields
// left unset add no condition to the statement.
FiltroReceber TConsTitulosReceberBase::filtro() const
{
    FiltroReceber f{.ini = TFuncGerais::Dat_Car(dtpInicio->date()), .fim = TFuncGerais::Dat_Car(dtpFinal->date())};
    const QString cartao = cartaoEscolhido();
    if (!cartao.isEmpty())
        f.cartao = cartao.toInt();
    // "00" is the code of the all-stores entry; "03" would filter by store 3.
    if (pLoja != u"00")
        f.loja = pLoja.toInt();
    return f;
}

// Common gate of search, print and export. The right is checked again here, not only when the
// store is picked, since a store chosen by preencheLojas never went through cmbLojasChange.
bool TConsTitulosReceberBase::checaLojas()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a loja na lista ao lado."), TituloLoja);
        return false;
    }
    return checaLoja(this, cmbLojas, pLoja, QStringLiteral("Seleção de Loja"), true);
}

bool TConsTitulosReceberBase::btnBuscaClick()
{
    if (!checaLojas())
        return false;
    return listaNaGrade(this, StringGrid, LinhasTitulosReceber, GeraSql(), celulasReceber, m_modelo.local) > 0;
}

// The statement is built anew from the filters on screen, so after a filter change the print can
// differ from the rows still in the grid.
void TConsTitulosReceberBase::imprimeOuExporta(bool planilha)
{
    if (!checaLojas())
        return;
    const Comando comando = GeraSql();
    imprimeReceber(this, m_relatorio, comando, planilha,
                   planilha ? QStringLiteral("TitulosReceberXLS.fr3") : QStringLiteral("TitulosReceber.fr3"),
                   m_modelo.local, dtpInicio->date(), dtpFinal->date(), comando.sql);
}

void TConsTitulosReceberBase::btnImprimeClick()
{
    imprimeOuExporta(false);
}

void TConsTitulosReceberBase::btnExcelClick()
{
    imprimeOuExporta(true);
}

void TConsTitulosReceberBase::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

// Lets go of the shared query before the base class handles the closing.
void TConsTitulosReceberBase::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
} // namespace finance::consultas
