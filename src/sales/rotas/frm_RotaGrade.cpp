/*
 * Keeps the routes in a grid window: the grid holds each route as database text, and the edit
 * fields mirror the row that Public_Chave names. New and Edit set the window's state and open the
 * fields. Save reads that state to choose insert or update, reloads the list and finds the row
 * again by id, while Delete asks for a serving salesman before removing anything. Database work
 * runs inside passoBanco or passoBancoPorErro, and their false result stops the success path. The
 * RotasSql object behind it is made on first use and dropped by a callback given to the list.
 */
#include "sales/rotas/frm_RotaGrade.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbError.h"
#include "platform/ui/StringGrid.h"
#include "sales/comum/JanelasVendas.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

using namespace janelas;

namespace
{
const QString kDicaRotaGrade = QStringLiteral(
    "Para Excluir ou Alterar um Item, Selecione esse item navegando sobre a Grade e depois Pressione Altera ou Exclui");
constexpr int LimiteArea = 500;

// A band field as money: the decimal comma, a point counting as one; empty is 0.
Money valorDaFaixa(const QString &texto)
{
    // The comma becomes a point before parsing, so "2,5" is read as 2.5. Text that fromString
    // refuses ends as zero through value_or, with no message from here.
    QString v = TFuncGerais::So_Numerosv(texto);
    v.replace(u',', u'.');
    return v.isEmpty() ? Money{} : Money::fromString(v).value_or(Money{});
}
// A stored band as the field shows it: decimal comma, no trailing zeros ("2.5000" -> "2,5").
QString textoDaFaixa(QString valor)
{
    // Zeros are cut only when there is a point, so "100" keeps its own. "10.00" loses two zeros,
    // then the bare point, and shows as "10".
    if (valor.contains(u'.'))
    {
        while (valor.endsWith(u'0'))
            valor.chop(1);
        if (valor.endsWith(u'.'))
            valor.chop(1);
    }
    return valor.replace(u'.', u',');
}
} // namespace

TfrmRotaGrade::TfrmRotaGrade(QWidget *parent, const janelas::MeiosJanela &m) : TCrudPadraoGrid(parent, m)
{
    // The second callback drops m_dados, so the next sql() call builds a new object on the
    // connection that meios() gives at that moment.
    janelas::ListaCrud::Forma forma = vendas::lista(
        *this, [this] { return sql().lista(); }, [this] { m_dados.reset(); });
    forma.aposAcesso = [this]
    {
        vendas::primeiraLinha(*this);
        StringGrid->setFocus();
    };
    defineLista(std::move(forma));
    setupUi();
    // Runs after setupUi, when the fields and the grid columns already exist.
    FormCreate();
}

TfrmRotaGrade::~TfrmRotaGrade() = default;

void TfrmRotaGrade::setupUi()
{
    setObjectName(QStringLiteral("frmRotaGrade"));
    setWindowTitle(QStringLiteral(" Manutenção de Rotas"));
    resize(900, 640);
    edtIdRota = new QLineEdit(this);
    edtIdRota->setReadOnly(true);
    edtIdRota->setFocusPolicy(Qt::NoFocus);
    edtDescricao = new QLineEdit(this);
    mmoArea = new QPlainTextEdit(this);
    mmoArea->setMaximumHeight(70);

    auto *g = new QGridLayout;
    g->addWidget(rotulo(QStringLiteral("Id da Rota"), this), 0, 0);
    g->addWidget(edtIdRota, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Descrição"), this), 1, 0);
    g->addWidget(edtDescricao, 1, 1, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Área"), this), 2, 0);
    g->addWidget(mmoArea, 2, 1, 1, 3);
    auto *b = new QGridLayout;
    const QStringList cabecalhos = {QStringLiteral("De"), QStringLiteral("Até"), QStringLiteral("%")};
    for (int c = 0; c < 3; ++c)
        b->addWidget(rotulo(cabecalhos[c], this), 0, c + 1);
    // The fields enter faixas band by band as lower, upper, percentage, so the index is f * 3 + c.
    // The percentage of the second band (f = 1, c = 2) is edtc2 at index 5. Transfere and
    // btnSalvarClick both depend on this order.
    for (int f = 0; f < 4; ++f)
    {
        b->addWidget(rotulo(QString::number(f + 1) + QStringLiteral("º"), this), f + 1, 0);
        for (int c = 0; c < 3; ++c)
        {
            auto *e = new QLineEdit(this);
            e->setObjectName(c == 2 ? QStringLiteral("edtc%1").arg(f + 1)
                                    : QStringLiteral("edt%1%2").arg(f + 1).arg(c == 0 ? u'i' : u'f'));
            e->setMaximumWidth(90);
            faixas << e;
            b->addWidget(e, f + 1, c + 1);
        }
    }
    g->addLayout(b, 0, 4, 4, 1);
    QList<CampoCrud> campos{
        {.widget = edtDescricao, .coluna = QStringLiteral("rotas.descricao"), .limite = 50},
        {.widget = mmoArea, .coluna = QStringLiteral("rotas.area"), .limite = LimiteArea}};
    // the bands stay: a new route starts with those of the route shown
    for (QLineEdit *e : faixas)
        campos.append(
            {.widget = e, .limite = 5, .limpa = false, .tecla = [this](QObject *s, QChar &k) { SoNumerosDecimais(s, k); }});
    defineCampos(campos);
    g->addWidget(new QLabel(kDicaRotaGrade, this), 4, 0, 1, 5);
    g->setColumnStretch(3, 1);
    layoutPrincipal()->insertLayout(1, g);

    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(15);
    TFuncGerais::LimpaGrid(*StringGrid, 7);
    // The twelve band columns have no title and width 0. They are there to carry the values that
    // Transfere copies into the band fields.
    montaTitulos(StringGrid, {{" ID", 60}, {" Descrição", 340}, {" Área", 420}, {"", 0}, {"", 0}, {"", 0}, {"", 0},
                              {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}, {"", 0}});
    TFuncGerais::DesenhaGrid(*StringGrid);
}

// Creates the data object on demand. The reference dies when m_dados is reset, so fetch it again
// for each use instead of storing it.
rotas::RotasSql &TfrmRotaGrade::sql()
{
    if (!m_dados)
        m_dados = std::make_unique<rotas::RotasSql>(meios().banco.conexao());
    return *m_dados;
}

// Fills the fields from the row in Public_Chave. Row 0 holds the titles, so it and rows past the
// end leave the fields as they are.
void TfrmRotaGrade::Transfere()
{
    const int row = Public_Chave;
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    edtIdRota->setText(StringGrid->Cells(0, row));
    edtDescricao->setText(StringGrid->Cells(1, row));
    mmoArea->setPlainText(StringGrid->Cells(2, row));
    // Bands start at column 3, after id, description and area; index 5 therefore reads column 8.
    for (int i = 0; i < faixas.size(); ++i)
        faixas[i]->setText(textoDaFaixa(StringGrid->Cells(3 + i, row)));
}

void TfrmRotaGrade::Limpa()
{
    // the id is read only and never disabled: it is no field of the table
    edtIdRota->clear();
    TCrudPadraoGrid::Limpa();
}

// The grid is shut while the fields are open, so the selected row cannot be changed by hand in the
// middle of an edit.
void TfrmRotaGrade::Habilita()
{
    TCrudPadraoGrid::Habilita();
    StringGrid->setEnabled(false);
}

void TfrmRotaGrade::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
}

void TfrmRotaGrade::btnNovoClick()
{
    MudaEstado(janelas::Estado::Inclui);
    Limpa();
    Habilita();
    edtDescricao->setFocus();
}

void TfrmRotaGrade::btnEditarClick()
{
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    // qMax keeps the title row out of the test. A row whose id cell has no number other than zero
    // cannot be edited, and the window goes back to rest.
    if (TFuncGerais::So_NumerosT(StringGrid->Cells(0, qMax(1, StringGrid->Row()))).toLongLong() == 0)
    {
        Mensagem(QStringLiteral("Selecione um Item na Grade"));
        Repouso();
        return;
    }
    edtDescricao->setFocus();
}

// Stops at the first failure and puts the focus there. Both texts need at least five characters as
// typed, so "Sul" is refused and "Norte" passes.
bool TfrmRotaGrade::validacoes()
{
    if (edtDescricao->text().size() <= 4)
    {
        Mensagem(QStringLiteral("Informe a Descrição corretamente"));
        edtDescricao->setFocus();
        return false;
    }
    if (mmoArea->toPlainText().size() <= 4)
    {
        Mensagem(QStringLiteral("Informe a Área Atendida, por gentileza"));
        mmoArea->setFocus();
        return false;
    }
    return true;
}

void TfrmRotaGrade::btnSalvarClick()
{
    // The state is read once, and the rest of the save goes by this copy even after calls that may
    // change the window. Any state but insert or alter makes the button do nothing.
    const janelas::Estado estado = pBotao;
    if (estado != janelas::Estado::Inclui && estado != janelas::Estado::Altera)
        return;
    if (!validacoes())
    {
        // A refused new route stays open with what was typed, while a refused change leaves the
        // edit.
        if (estado == janelas::Estado::Altera)
            Repouso();
        return;
    }
    if (!vendas::conecta(this))
        return;
    rotas::Rota r{TFuncGerais::So_NumerosT(edtIdRota->text()).toInt(), edtDescricao->text(), mmoArea->toPlainText(),
                  {}};
    for (QLineEdit *e : faixas)
        r.faixas << valorDaFaixa(e->text());
    // on a failure what was typed stays, in its state
    if (!passoBanco(this, vendas::semConexao(),
                    [&]
                    {
                        // The number given by the insert goes into r.id, because mostraRota needs
                        // it to find the new row after the reload.
                        if (estado == janelas::Estado::Inclui)
                            r.id = sql().inclui(r);
                        else
                            sql().altera(r);
                    }))
        return;
    Mensagem(QStringLiteral("Gravação bem Sucedida"));
    lista().recarrega();
    Repouso();
    mostraRota(r.id);
}

// Rows can move when the list is reloaded, as it is ordered by description, so the row is searched
// by id. If no row has it, Public_Chave keeps its earlier value and that row is shown.
void TfrmRotaGrade::mostraRota(int id)
{
    for (int row = 1; row < StringGrid->RowCount(); ++row)
        if (StringGrid->Cells(0, row) == QString::number(id))
        {
            Public_Chave = row;
            break;
        }
    StringGrid->setRow(Public_Chave);
    Transfere();
}

void TfrmRotaGrade::btnDeletarClick()
{
    StringGrid->setEnabled(false);
    MudaEstado(janelas::Estado::Exclui);
    const int row = qMax(1, StringGrid->Row());
    if (StringGrid->Cells(0, row).trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Escolha uma Rota Válida"));
        Repouso();
        return;
    }
    if (Confirma(QStringLiteral("Deseja Excuir esse Item ?")) && vendas::conecta(this))
    {
        const int id = TFuncGerais::So_NumerosT(edtIdRota->text()).toInt();
        std::optional<QString> vendedor;
        bool naExclusao = false;
        // a link check that cannot read keeps the route; a refused deletion says the writes' text
        if (passoBancoPorErro(this,
                              [&naExclusao](const db::DbError &)
                              { return naExclusao ? vendas::semConexao() : janelas::semLeitura(); },
                              [&]
                              {
                                  vendedor = sql().vendedorDaRota(id);
                                  if (vendedor)
                                      return;
                                  // The flag tells the error callback which text to use. It is
                                  // raised only around the deletion and lowered again because the
                                  // look-up that follows is a reading.
                                  naExclusao = true;
                                  const bool excluiu = sql().exclui(id);
                                  naExclusao = false;
                                  // A false result means a salesman took the route after the first
                                  // look-up. value_or keeps vendedor filled even if that link has
                                  // gone since, so the row is not removed from the grid.
                                  if (!excluiu)
                                      vendedor = sql().vendedorDaRota(id).value_or(QString());
                              }))
        {
            // The test is for a value, not for text: an empty name still means the route is in
            // use.
            if (vendedor)
            {
                Mensagem(QStringLiteral("Rota do Vendedor ") + *vendedor);
                Mensagem(QStringLiteral("Desfaça esse Vículo p/Excluir a Rota"));
                Repouso();
                return;
            }
            // Only this row leaves the grid; the list is not read again.
            GridDeleteRow(Public_Chave, StringGrid);
        }
    }
    // Reached after a deletion, a refused confirmation and a failure alike: the first route is
    // selected and shown.
    Repouso();
    StringGrid->setRow(1);
    Transfere();
}

// Refilling from the grid row discards what was typed, bands included.
void TfrmRotaGrade::btnDesfazClick()
{
    Repouso();
    Transfere();
}
