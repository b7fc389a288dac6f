/*
 * Keeps the delivery vehicles in a grid window whose fields mirror the row in Public_Chave, column
 * by column. Dates are stored inverted, turned into display text when the list is loaded, and
 * turned back when a vehicle is saved. Save validates first, looks for another holder of a new or
 * changed plate, writes, then reloads and finds the row by id. Delete refuses a vehicle that an
 * order names. Both run their database work in passoBancoPorErro, with a flag that separates
 * failed readings from failed writes.
 */
#include "sales/veiculos/frm_VeiculosGrid.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "sales/comum/JanelasVendas.h"

#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace janelas;

namespace
{
const QString MenorQueAtual = QStringLiteral("Data não pode ser Menor que Atual");

// A date field's day: the display forms (dd/mm/yy, dd/mm/yyyy) or six digits typed as ddmmyy.
std::optional<QDate> diaDoCampo(const QString &texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    // Text with a slash is taken as already formatted; bare digits are put into date form first,
    // and an empty answer from that step means there is no day.
    const QString f = t.contains(u'/') ? t : TFuncGerais::Valida_FormataData(t);
    if (f.isEmpty())
        return std::nullopt;
    auto d = br::parseDate(f);
    // An invalid QDate is turned into nullopt, so callers need only one test before using the day.
    if (d && !d->isValid())
        return std::nullopt;
    return d;
}

// The stored form: "yymmdd" of the day shown, empty when the field holds none.
QString dataInvertida(const QString &texto)
{
    const auto d = diaDoCampo(texto);
    return d ? TFuncGerais::Dat_Car(*d) : QString();
}
} // namespace

TfrmVeiculosGrid::TfrmVeiculosGrid(QWidget *parent, const janelas::MeiosJanela &m) : TCrudPadraoGrid(parent, m)
{
    defineLista(vendas::lista(
        *this,
        [this]
        {
            // Columns 8 to 10 are the last maintenance, next maintenance and next oil change. They
            // are converted here so that the grid shows them readably and Transfere can copy cells
            // without knowing which are dates.
            QList<QStringList> linhas = sql().lista();
            for (QStringList &l : linhas)
                for (int c = 8; c < 11; ++c)
                    l[c] = TFuncGerais::DataInvToStr(l[c]);
            return linhas;
        },
        [this] { m_dados.reset(); }));
    setupUi();
    connect(btnManutencao, &QToolButton::clicked, this, [this] { btnManutencaoClick(); });
    FormCreate();
    // Enter (character 13) checks the plate at once. Validacoes repeats the check on saving, for a
    // plate typed without Enter.
    OnKeyPress(edtPlaca, [this](QObject *, QChar &k) {
        if (k == QChar(13))
            ValidaPlacaFormato();
    });
    // The handler captures e by value, because it runs long after the loop variable is gone.
    for (QLineEdit *e : {edtUltManut, edtProxima, edtProximaTroca})
        OnKeyPress(e, [this, e](QObject *, QChar &k) {
            if (k == QChar(13))
                DataKeyPress(e);
        });
    OnExit(edtAno, [this](QObject *s) { RotZer(s); });
}

TfrmVeiculosGrid::~TfrmVeiculosGrid() = default;

void TfrmVeiculosGrid::setupUi()
{
    setObjectName(QStringLiteral("frmVeiculosGrid"));
    setWindowTitle(QStringLiteral("frmVeiculosGrid"));
    resize(900, 600);
    const auto campo = [this](int limite, bool numeros) {
        auto *e = new QLineEdit(this);
        setMaxLength(e, limite);
        if (numeros)
            setNumbersOnly(e);
        return e;
    };
    edtIdVeiculo = campo(14, true);
    edtIdVeiculo->setReadOnly(true);
    edtIdVeiculo->setFocusPolicy(Qt::NoFocus);
    edtMarca = campo(30, false);
    edtModelo = campo(30, false);
    edtAno = campo(4, true);
    edtCor = campo(30, false);
    edtPlaca = campo(7, false);
    edtCarga = campo(7, true);
    edtKm = campo(7, true);
    edtUltManut = campo(10, false);
    edtProxima = campo(10, false);
    edtProximaTroca = campo(10, false);
    btnManutencao =
        botao(QStringLiteral("btnManutencao"), QStringLiteral("Consulta Registro de Manutenções"), {}, this);
    // the id is read only and never disabled: it is no field of the table
    QList<CampoCrud> tabela;
    for (QLineEdit *e : {edtMarca, edtModelo, edtCor, edtPlaca, edtAno, edtCarga, edtKm, edtUltManut, edtProxima,
                         edtProximaTroca})
        tabela.append({.widget = e});
    defineCampos(tabela);

    auto *g = new QGridLayout;
    // Puts the label at column c and its field at c + 1. Pairs therefore start at 0, 2 and 4, and
    // the columns stretched below (1, 3, 5) are those of the fields.
    const auto poe = [&](const char *texto, QWidget *w, int r, int c) {
        g->addWidget(rotulo(QString::fromUtf8(texto), this), r, c);
        g->addWidget(w, r, c + 1);
    };
    poe("Id Veículo", edtIdVeiculo, 0, 0);
    poe("Marca", edtMarca, 0, 2);
    poe("Modelo", edtModelo, 0, 4);
    poe("Ano", edtAno, 1, 0);
    poe("Cor", edtCor, 1, 2);
    poe("Placa", edtPlaca, 1, 4);
    poe("Carga Máxima em Kg", edtCarga, 2, 0);
    poe("Quilometragem Últ.Manut.", edtKm, 2, 2);
    poe("Última Manutenção DDMMAA", edtUltManut, 2, 4);
    poe("Próxima DDMMAA", edtProxima, 3, 0);
    poe("Próxima Troca de Óleo DDMMAA", edtProximaTroca, 3, 2);
    g->addWidget(btnManutencao, 3, 4, 1, 2);
    for (int c : {1, 3, 5})
        g->setColumnStretch(c, 1);
    layoutPrincipal()->insertLayout(1, g);

    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(11);
    TFuncGerais::LimpaGrid(*StringGrid, 7);
    montaTitulos(StringGrid, {{" Id", 60}, {" Marca", 100}, {" Modelo", 100}, {" Cor", 100}, {" Placa", 70},
                              {" Ano", 70}, {"Carga", 70}, {"Km", 70}, {"Ult.Man.", 70}, {"Próxima", 70},
                              {"Troca", 70}});
    TFuncGerais::DesenhaGrid(*StringGrid);
}

// Made on first use and again after the list callback resets m_dados, so the returned reference
// should not be kept.
veiculos::VeiculosSql &TfrmVeiculosGrid::sql()
{
    if (!m_dados)
        m_dados = std::make_unique<veiculos::VeiculosSql>(meios().banco.conexao());
    return *m_dados;
}

// Transfere pairs entry i with grid column i. A change of order here must go with the one in the
// SELECT of VeiculosSql and in the grid titles.
QList<QLineEdit *> TfrmVeiculosGrid::campos() const
{
    // in the grid's column order
    return {edtIdVeiculo, edtMarca, edtModelo, edtCor,      edtPlaca,  edtAno,
            edtCarga,     edtKm,    edtUltManut, edtProxima, edtProximaTroca};
}

void TfrmVeiculosGrid::Transfere()
{
    const int row = Public_Chave;
    // Row 0 holds the titles; it and rows past the end leave the fields untouched.
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    const QList<QLineEdit *> c = campos();
    for (int i = 0; i < c.size(); ++i)
        c[i]->setText(StringGrid->Cells(i, row));
}

void TfrmVeiculosGrid::Limpa()
{
    edtIdVeiculo->clear();
    TCrudPadraoGrid::Limpa();
}

// While a vehicle is being edited, neither the grid nor the maintenance button can be used;
// Desabilita gives both back.
void TfrmVeiculosGrid::Habilita()
{
    TCrudPadraoGrid::Habilita();
    StringGrid->setEnabled(false);
    btnManutencao->setEnabled(false);
}

void TfrmVeiculosGrid::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    StringGrid->setEnabled(true);
    btnManutencao->setEnabled(true);
}

void TfrmVeiculosGrid::btnNovoClick()
{
    MudaEstado(janelas::Estado::Inclui);
    Limpa();
    Habilita();
    edtMarca->setFocus();
}

void TfrmVeiculosGrid::btnEditarClick()
{
    MudaEstado(janelas::Estado::Altera);
    // Remembers the plate as it was before the edit. Save compares with it to decide whether
    // another holder must be looked for.
    pPlaca = edtPlaca->text();
    // The fields open only for a row with an id; Save makes the same test before an alteration.
    if (!StringGrid->Cells(0, qMax(1, StringGrid->Row())).trimmed().isEmpty())
    {
        Habilita();
        edtMarca->setFocus();
    }
}

// Puts the plate in upper case in the field itself, so what is saved is what was checked. A
// refused plate is cleared after the message.
bool TfrmVeiculosGrid::ValidaPlacaFormato()
{
    edtPlaca->setText(edtPlaca->text().toUpper());
    if (TFuncGerais::ValidarPlaca(edtPlaca->text()))
        return true;
    Mensagem(QStringLiteral("Formato Inválido para Placa"));
    edtPlaca->clear();
    return false;
}

void TfrmVeiculosGrid::DataKeyPress(QLineEdit *campo)
{
    Datas(campo);
    // Read after Datas has run on the field, so the test sees the text it leaves there.
    const QString t = campo->text();
    if (t.trimmed().isEmpty())
        return;
    const auto dia = diaDoCampo(t);
    // Only the two next dates are held to today or later; the last maintenance may lie in the
    // past. With today at 10/05, a next maintenance of 09/05 is refused and 10/05 passes.
    if (dia && *dia < relogio::hoje() && campo != edtUltManut)
    {
        Mensagem(MenorQueAtual);
        // The single space counts as empty, as the readers of these fields trim the text first.
        campo->setText(QStringLiteral(" "));
    }
}

// Runs through all the checks and keeps one text in falha, each later failure replacing the
// earlier one. With both brand and capacity missing, the message is the one about the capacity. It
// also changes fields on the way: the plate's case, refused dates and the padded year.
bool TfrmVeiculosGrid::Validacoes()
{
    QString falha;
    if (!ValidaPlacaFormato())
        falha = QStringLiteral("Formato Inválido p/Placa");
    for (QLineEdit *e : {edtUltManut, edtProxima, edtProximaTroca})
    {
        if (e->text().trimmed().isEmpty())
            continue;
        // Text that gives no day is blanked without refusing the save, and dataInvertida then
        // stores an empty text. A next date before today is blanked too, but does refuse it.
        const auto dia = diaDoCampo(e->text());
        if (!dia)
            e->setText(QStringLiteral(" "));
        else if (*dia < relogio::hoje() && e != edtUltManut)
        {
            // a next maintenance in the past is refused here too, not only on Enter
            e->setText(QStringLiteral(" "));
            falha = MenorQueAtual;
        }
    }
    if (edtMarca->text().size() < 3)
        falha = QStringLiteral("Informe a Marca");
    if (edtModelo->text().size() < 3)
        falha = QStringLiteral("Informe o Modelo");
    if (edtCor->text().size() < 3)
        falha = QStringLiteral("Informe a Cor");
    if (!edtAno->text().isEmpty())
        edtAno->setText(TFuncGerais::completaZerosEsquerda(TFuncGerais::So_NumerosT(edtAno->text()), 4));
    if (edtAno->text().size() < 3)
        falha = QStringLiteral("Informe o Ano");
    if (edtPlaca->text().size() < 3)
        falha = QStringLiteral("Informe a Placa");
    // the capacity is a number of kilograms above zero, whatever its length
    if (TFuncGerais::So_NumerosT(edtCarga->text()).toLongLong() <= 0)
        falha = QStringLiteral("Informe a Capacidade de Carga em KG corretamente");
    if (falha.isEmpty())
        return true;
    Mensagem(falha);
    return false;
}

void TfrmVeiculosGrid::btnSalvarClick()
{
    // The copy decides between insert and update for the whole method, whatever happens to pBotao
    // later.
    const janelas::Estado estado = pBotao;
    if (estado != janelas::Estado::Inclui && estado != janelas::Estado::Altera)
        return;
    if (estado == janelas::Estado::Altera && StringGrid->Cells(0, qMax(1, StringGrid->Row())).trimmed().isEmpty())
        return;
    // Validation comes first, so a refused form never asks for the connection.
    if (!Validacoes() || !vendas::conecta(this))
        return;
    veiculos::Veiculo v;
    // For a new vehicle the id field is empty and this gives 0; grava then sets the real number.
    v.id = TFuncGerais::So_NumerosT(edtIdVeiculo->text()).toInt();
    v.marca = edtMarca->text();
    v.modelo = edtModelo->text();
    v.cor = edtCor->text();
    v.ano = edtAno->text();
    v.placa = edtPlaca->text();
    v.carga = TFuncGerais::So_NumerosT(edtCarga->text()).toInt();
    v.km = TFuncGerais::So_NumerosT(edtKm->text()).toInt();
    v.ultManut = dataInvertida(edtUltManut->text());
    v.proxManut = dataInvertida(edtProxima->text());
    v.proxOleo = dataInvertida(edtProximaTroca->text());
    const auto duplicada = [this](const QString &outro) {
        Mensagem(QStringLiteral("Placa já Cadastrada no Veículo ") + outro);
    };
    std::optional<QString> outro;
    bool naGravacao = false;
    // a plate look-up that cannot read says the readings' text, a refused write the writes'
    const bool leu = janelas::passoBancoPorErro(
        this, [&naGravacao](const db::DbError &) { return naGravacao ? vendas::semConexao() : janelas::semLeitura(); },
        [&]
        {
            // Altering vehicle 7 with its plate unchanged skips this query. With a new plate, 7 is
            // passed so that its own row is left out; a new vehicle passes 0.
            if (estado == janelas::Estado::Inclui || v.placa != pPlaca)
                outro = sql().outroComPlaca(v.placa, estado == janelas::Estado::Inclui ? 0 : v.id);
            // a plate taken meanwhile answers its vehicle; what was typed stays
            if (!outro)
            {
                // Raised just before the write, so that an error from here on gets the text for
                // writes.
                naGravacao = true;
                // The plate can still be taken between the look-up and the write. grava then
                // answers the holder, and both cases meet in the same message below.
                outro = sql().grava(v, estado == janelas::Estado::Inclui);
            }
        });
    if (!leu)
        return;
    // Returns without Repouso, so the window stays in its state and the plate can be corrected.
    if (outro)
    {
        duplicada(*outro);
        return;
    }
    Mensagem(estado == janelas::Estado::Inclui ? QStringLiteral("Incluído c/Sucesso")
                                               : QStringLiteral("Alterado c/Sucesso"));
    lista().recarrega();
    Repouso();
    // Uses the id that grava set for a new vehicle. If the reloaded grid does not show it,
    // Public_Chave keeps its earlier row.
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (StringGrid->Cells(0, r) == QString::number(v.id))
            Public_Chave = r;
    StringGrid->setRow(Public_Chave);
    Transfere();
}

void TfrmVeiculosGrid::btnDeletarClick()
{
    // With fewer than five characters in the plate field there is no vehicle to delete, and the
    // button does nothing.
    if (edtPlaca->text().size() < 5)
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir o Registro ?")))
    {
        Repouso();
        Transfere();
        return;
    }
    // The state changes only after the confirmation; a refusal has already gone back to rest and
    // refilled the fields.
    MudaEstado(janelas::Estado::Exclui);
    if (!vendas::conecta(this))
    {
        Repouso();
        return;
    }
    bool emPedido = false;
    bool naExclusao = false;
    // an order test that cannot read keeps the vehicle; a refused deletion says the writes' text
    const auto falha = [this, &naExclusao](const db::DbError &)
    {
        janelas::Falha f = naExclusao ? vendas::semConexao() : janelas::semLeitura();
        // The failure itself carries the return to rest, which is why the code after a false
        // result simply leaves.
        f.depois = [this] { Repouso(); };
        return f;
    };
    if (!janelas::passoBancoPorErro(this, falha,
                                    [&]
                                    {
                                        // The orders are searched by plate, while the deletion
                                        // goes by id. Finding an order ends the step before
                                        // naExclusao is raised, so nothing is deleted.
                                        emPedido = sql().emPedido(edtPlaca->text());
                                        if (emPedido)
                                            return;
                                        naExclusao = true;
                                        sql().exclui(TFuncGerais::So_NumerosT(edtIdVeiculo->text()).toInt());
                                    }))
        return;
    if (emPedido)
    {
        Mensagem(QStringLiteral("Veículo não pode Ser Excluído porque consta em Pedidos"));
        Repouso();
        return;
    }
    Mensagem(QStringLiteral("Veículo Excluído"));
    // The list is read again before Transfere, so the fields show a row of the new list.
    lista().recarrega();
    Repouso();
    Transfere();
}

void TfrmVeiculosGrid::btnDesfazClick()
{
    Repouso();
    Transfere();
}

void TfrmVeiculosGrid::btnManutencaoClick()
{
    Mensagem(QStringLiteral("Em Desenvolvimento"));
}
