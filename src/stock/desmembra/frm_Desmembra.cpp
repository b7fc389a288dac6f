/*
 * Maintains the items into which a base product is reclassified, each with a participation
 * percentage, a markup and a cost factor. The grid is the working copy: btnNovoProdClick adds or
 * replaces rows in it, and btnSalvarClick has Validacoes check the sums and send the rows to the
 * database as one string built by tripa. Deleting a row that came from the database is the
 * exception, since it takes effect there at once. bPublilc_Inclusao separates a new base from an
 * existing one and has to be set before Habilita, which reads it. m_lidos remembers which rows
 * were loaded.
 */
#include "stock/desmembra/frm_Desmembra.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "stock/Numeros.h"
#include "stock/desmembra/Simulacao.h"
#include "stock/desmembra/dados/DesmembraSql.h"
#include "stock/desmembra/frm_DesagregaCons.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using desmembra::DesmembraSql;

namespace
{
const QString InformeBaseDesm = QStringLiteral("Informe o Item a Ser Reclassificado");
const QString InformeItemDesm = QStringLiteral("Informe o Código do Produto");
const QString IgualBaseDesm = QStringLiteral("Código do Item igual a Código do Produto a ser Desmembrado");
const QString CuidadoDesm = QStringLiteral("CUIDADO: Participação e Fator de Custo devem Totalizar 100%");
const QString SomaParticipacaoDesm = QStringLiteral("% de Participação Não pode ser Maior que 100% na Soma. ");
const QString SomaCustoDesm = QStringLiteral("% de Participação no CUSTO Não pode ser Maior que 100% na Soma. ");
const QString SomaMenorDesm = QStringLiteral("A Soma do % de Participação deverá ser 100% para o cálculo correto. ");
// Smallest row count of the grid, title row included, which leaves nine rows for items.
constexpr int LinhasDesm = 10;
const Money CemDesm(100);
// Raw Money counts ten-thousandths: 999900 / 10000 = 99,99. As a limit for one item it means that
// no single item can take the full 100%.
const Money LimiteDesm = Money::fromRaw(999900); // 99,99
// The markup field accepts five characters, so 99999 can be typed; this limit is what refuses it.
const Money LimiteMarkupDesm = Money::fromRaw(9999900); // 999,99

// Gives 0 when the field holds no digits, because toLongLong returns 0 for text it cannot convert.
// The ten characters the code fields accept fit easily in 64 bits.
qint64 idDesm(const QLineEdit *e)
{
    return TFuncGerais::So_NumerosT(e->text()).toLongLong();
}
} // namespace

// Builds the fields and the grid, connects the handlers and ends at rest with editing disabled.
// The widgets must exist before limpaGrade and Desabilita, which use them without checking.
TfrmDesmembra::TfrmDesmembra(QWidget *parent, const janelas::MeiosJanela &m) : TCrudPadrao(parent, m)
{
    setObjectName(QStringLiteral("frmDesmembra"));
    setWindowTitle(QStringLiteral("Cadastro de Itens de Desmembramento de Entrada - Reclassificação"));
    resize(780, 560);
    // A width or length of 0 means that no limit is set.
    auto campo = [this](int largura, int maximo = 0) {
        auto *e = new QLineEdit(this);
        if (largura)
            e->setMaximumWidth(largura);
        if (maximo)
            setMaxLength(e, maximo);
        return e;
    };
    edtCodigo = campo(110, 10);
    setNumbersOnly(edtCodigo);
    edtDescricao = campo(0);
    edtDescricao->setReadOnly(true);
    btnPesquisa = janelas::botao(QStringLiteral("btnPesquisa"), QStringLiteral("..."),
                                 QStringLiteral("Itens cadastrados"), this);
    edtCodItem = campo(110, 10);
    setNumbersOnly(edtCodItem);
    edtDescItem = campo(0);
    edtDescItem->setReadOnly(true);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("..."), QStringLiteral("Produtos"), this);
    edtParticipacao = campo(90, 5);
    edtMarkUp = campo(90, 5);
    edtFator = campo(90, 5);
    btnNovoProd = new QPushButton(QStringLiteral("Inclui"), this);
    btnNovoProd->setObjectName(QStringLiteral("btnNovoProd"));
    edtParticipacao1 = campo(110);
    edtParticipacao1->setReadOnly(true);
    edtFator1 = campo(110);
    edtFator1->setReadOnly(true);

    auto *g = new QGridLayout;
    auto poe = [&](const QString &rotulo, QWidget *w, int linha, int coluna, int largura = 1) {
        g->addWidget(janelas::rotulo(rotulo, this), linha * 2, coluna, 1, largura);
        g->addWidget(w, linha * 2 + 1, coluna, 1, largura);
    };
    poe(QStringLiteral("Produto a Reclassificar:"), edtCodigo, 0, 0);
    poe(QString(), btnPesquisa, 0, 1);
    poe(QStringLiteral("Descrição:"), edtDescricao, 0, 2, 4);
    poe(QStringLiteral("Item:"), edtCodItem, 1, 0);
    poe(QString(), btnConsulta, 1, 1);
    poe(QStringLiteral("Descrição do Item:"), edtDescItem, 1, 2, 4);
    poe(QStringLiteral("% Participação:"), edtParticipacao, 2, 0);
    poe(QStringLiteral("% MarkUp:"), edtMarkUp, 2, 2);
    poe(QStringLiteral("Fator de Multiplicação:"), edtFator, 2, 3);
    poe(QString(), btnNovoProd, 2, 4);
    layoutPrincipal()->addLayout(g);

    // The :: picks the type, which the member of the same name hides inside the class.
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(6);
    TFuncGerais::DesenhaGrid(*StringGrid);
    layoutPrincipal()->addWidget(StringGrid, 1);
    auto *totais = new QGridLayout;
    totais->setColumnStretch(0, 1);
    totais->addWidget(janelas::rotulo(QStringLiteral("Total % Participação:"), this), 0, 1);
    totais->addWidget(edtParticipacao1, 0, 2);
    totais->addWidget(janelas::rotulo(QStringLiteral("Total Fator:"), this), 0, 3);
    totais->addWidget(edtFator1, 0, 4);
    layoutPrincipal()->addLayout(totais);
    limpaGrade();

    FormCreate();
    for (QLineEdit *e : {edtParticipacao, edtMarkUp, edtFator})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    OnKeyPress(edtCodigo, &TfrmDesmembra::edtCodigoKeyPress);
    OnKeyPress(edtCodItem, &TfrmDesmembra::edtCodItemKeyPress);
    OnKeyDown(edtCodigo, &TfrmDesmembra::edtKeyDown);
    OnKeyDown(edtCodItem, &TfrmDesmembra::edtKeyDown);
    connect(btnPesquisa, &QToolButton::clicked, this, &TfrmDesmembra::btnPesquisaClick);
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmDesmembra::btnConsultaClick);
    connect(btnNovoProd, &QPushButton::clicked, this, &TfrmDesmembra::btnNovoProdClick);
    // The signal also carries the column, which is dropped because a double click acts on the
    // whole row.
    connect(StringGrid, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGridDblClick(row); });

    MudaEstado(janelas::Estado::Repouso);
    bPublilc_Inclusao = false;
    Desabilita();
}

TfrmDesmembra::~TfrmDesmembra() = default;

// Closes the shared query before disconnecting. With WA_DeleteOnClose set, Qt deletes the form
// after the event is accepted, so no pointer to it may be kept.
void TfrmDesmembra::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
    setAttribute(Qt::WA_DeleteOnClose);
    TCrudPadrao::closeEvent(event);
}

// The column order is a contract: sums, editing, and tripa address 1 (item id), 3 (participation),
// 4 (markup) and 5 (factor) by number.
void TfrmDesmembra::limpaGrade()
{
    TFuncGerais::LimpaGrid(*StringGrid, LinhasDesm);
    janelas::montaTitulos(StringGrid, {{" Nº", 50},
                                       {" Id", 70},
                                       {" Descrição", 290},
                                       {" % Participação", 100},
                                       {" % MarkUp", 100},
                                       {" Fator Multiplic", 100}});
}

// Runs one database step with the connection ensured first; without a connection, f is not run.
// The tag completes the location text, so "CONS2" gives "ExecSql GravaEanBanco, Desagregação
// CONS2". Callers let f fill their local variables by reference and use them only when this
// returns true.
bool TfrmDesmembra::passo(const QString &tag, const std::function<void()> &f)
{
    if (!janelas::conecta(this))
        return false;
    return janelas::passoBanco(this,
                               {.local = QStringLiteral("ExecSql GravaEanBanco, Desagregação ") + tag,
                                .texto = QStringLiteral("Problema na Gravação %1")},
                               f);
}

// Opens the fields for a new base or for an existing one, depending on bPublilc_Inclusao. A new
// base starts with an empty grid and an editable code; an existing one keeps its code locked and
// its rows in place. The search button is off in both cases, so the base cannot be swapped during
// editing.
void TfrmDesmembra::Habilita()
{
    btnPesquisa->setEnabled(false);
    edtCodigo->setEnabled(bPublilc_Inclusao);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodItem, edtParticipacao, edtMarkUp, edtFator, btnNovoProd,
                                                        btnConsulta})
        w->setEnabled(true);
    edtDescItem->setEnabled(false);
    if (bPublilc_Inclusao)
    {
        limpaGrade();
        edtCodigo->clear();
        edtDescricao->clear();
    }
    for (QLineEdit *e : {edtCodItem, edtDescItem, edtParticipacao, edtMarkUp, edtFator})
        e->clear();
    (bPublilc_Inclusao ? edtCodigo : edtCodItem)->setFocus();
}

// Locks the input but leaves the contents on screen, and gives the search button back so another
// base can be opened.
void TfrmDesmembra::Desabilita()
{
    btnPesquisa->setEnabled(true);
    for (QWidget *w : std::initializer_list<QWidget *>{edtCodigo, edtCodItem, edtParticipacao, edtMarkUp, edtFator,
                                                        btnConsulta, btnNovoProd})
        w->setEnabled(false);
}

// The flag is set before Habilita, which would otherwise keep the old base and its rows.
void TfrmDesmembra::btnNovoClick()
{
    TCrudPadrao::btnNovoClick();
    MudaEstado(janelas::Estado::Inclui);
    bPublilc_Inclusao = true;
    Habilita();
}

// Does nothing without a base. Clearing the flag first makes Habilita keep the loaded rows and
// lock the base code.
void TfrmDesmembra::btnEditarClick()
{
    if (edtCodigo->text().isEmpty())
        return;
    bPublilc_Inclusao = false;
    MudaEstado(janelas::Estado::Altera);
    Habilita();
    edtCodItem->setFocus();
}

void TfrmDesmembra::btnDesfazClick()
{
    TCrudPadrao::btnDesfazClick();
    bPublilc_Inclusao = false;
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
}

// Replaces the grid with the stored items of the base and rebuilds m_lidos to match. If the query
// fails, both stay as they were.
void TfrmDesmembra::leItens(qint64 base)
{
    QList<QStringList> itens;
    if (!passo(QStringLiteral("CONS2"), [&] { itens = desmembra::dados(meios().banco.conexao()).itens(base); }))
        return;
    limpaGrade();
    // Room for the titles plus every item, but at least LinhasDesm: 4 items keep 10 rows, 12 items
    // need 13.
    StringGrid->setRowCount(qMax(LinhasDesm, int(itens.size()) + 1));
    m_lidos.clear();
    for (int i = 0; i < itens.size(); ++i)
    {
        StringGrid->setRows(i + 1, itens[i]);
        // The key joins the stored row id and the item, for example "57|1203". The id alone would
        // not do: rows typed in here carry their row number in the same column, and that number
        // could equal a stored id.
        m_lidos.insert(itens[i][0] + u'|' + itens[i][1]);
    }
    SomaItens();
}

// Lets the user pick a base that already has items and loads them. It is ignored while a new base
// is being entered, because it would overwrite the entry.
void TfrmDesmembra::btnPesquisaClick()
{
    if (bPublilc_Inclusao)
        return;
    QList<QStringList> bases;
    if (!passo(QStringLiteral("CONS"), [&] { bases = desmembra::dados(meios().banco.conexao()).bases(); }))
        return;
    limpaGrade();
    pVetItens = bases;
    TfrmDesagregaCons cons(this, meios());
    cons.carrega(bases);
    ui::execModal(&cons);
    // The picker is a local object, so its choice is taken after the modal run ends and before the
    // object goes out of scope.
    const std::optional<BaseDesmembra> base = cons.escolhida();
    if (!base)
        return;
    edtCodigo->setText(base->codigo);
    edtDescricao->setText(base->descricao);
    leItens(base->codigo.toLongLong());
}

// Handles Enter on the base code, only for a new base. The product has to exist and must have no
// items yet; a base that has them is to be opened through the search and edited. A failed query is
// treated like an unknown product.
void TfrmDesmembra::edtCodigoKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13) || !bPublilc_Inclusao)
        return;
    std::optional<QString> p;
    const qint64 base = idDesm(edtCodigo);
    if (!passo(QStringLiteral("Produto"), [&] { p = desmembra::dados(meios().banco.conexao()).produto(base); }) || !p)
    {
        Mensagem(QStringLiteral("Item não Cadastrado"));
        edtCodigo->clear();
        edtDescricao->setText(QStringLiteral("Produto Não Encontrado"));
        return;
    }
    // Writes the code back as a plain number, so 007 becomes 7. Later checks compare codes as text
    // and depend on this form.
    edtCodigo->setText(QString::number(base));
    edtDescricao->setText(*p);
    bool tem = false;
    if (passo(QStringLiteral("Existe"), [&] { tem = desmembra::dados(meios().banco.conexao()).temItens(base); }) && tem)
    {
        Mensagem(QStringLiteral("Item Já Cadastrado"));
        edtCodigo->clear();
    }
}

// Handles Enter on the item code in both modes: the code is normalised and the description filled
// in. A pair already in the database only brings a warning, and the code stays, because including
// an item again is how its row is replaced.
void TfrmDesmembra::edtCodItemKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    std::optional<QString> p;
    const qint64 item = idDesm(edtCodItem);
    if (!passo(QStringLiteral("Produto"), [&] { p = desmembra::dados(meios().banco.conexao()).produto(item); }) || !p)
    {
        edtCodItem->clear();
        edtDescItem->setText(QStringLiteral("Produto Não Encontrado"));
        return;
    }
    edtCodItem->setText(QString::number(item));
    edtDescItem->setText(*p);
    bool tem = false;
    if (passo(QStringLiteral("Existe"),
              [&] { tem = desmembra::dados(meios().banco.conexao()).temPar(idDesm(edtCodigo), item); }) &&
        tem)
        ui::showMessage(QStringLiteral("Item a ser Desagregado já Encontra-se Cadastrado"), windowTitle(),
                        ui::MsgKind::Warning, this);
}

// F2 opens the product search for the field that has the focus. pChamada must be set before the
// call, as btnConsultaClick chooses the field to fill from it.
void TfrmDesmembra::edtKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers)
{
    if (Key != Qt::Key_F2)
        return;
    pChamada = Sender == edtCodigo ? QStringLiteral("edtCodigo") : QStringLiteral("edtCodItem");
    btnConsultaClick();
}

// Works only while a base is being added or changed. The search fills in the code alone; the
// description comes when the user presses Enter in the field, which is why the focus goes back
// there.
void TfrmDesmembra::btnConsultaClick()
{
    if (pBotao != janelas::Estado::Inclui && pBotao != janelas::Estado::Altera)
    {
        Mensagem(QStringLiteral("Escolha primeiro o tipo de operação.\r    Botões \"Novo\" ou \"Alterar\")"),
                 QStringLiteral("Transferências"));
        return;
    }
    // Closing the search without a choice gives a default value, and an id that is not above zero
    // leaves the field unchanged.
    const ProdutoConsultado p = consulta::abre<TfrmConsProd>(this, meios()).value_or(ProdutoConsultado{});
    QLineEdit *destino = pChamada == u"edtCodigo" ? edtCodigo : edtCodItem;
    if (p.id > 0)
        destino->setText(QString::number(p.id));
    destino->setFocus();
}

// Returns the grid row holding the item, or -1. The comparison is on text, so "007" would not find
// "7". Row 0 is skipped because it holds the titles.
int TfrmDesmembra::linhaDoItem(const QString &item) const
{
    for (int r = 1; r < StringGrid->RowCount(); ++r)
        if (!StringGrid->Cells(1, r).trimmed().isEmpty() && StringGrid->Cells(1, r).trimmed() == item)
            return r;
    return -1;
}

// Adds up one column, leaving out semItem. That keeps an item being replaced from counting twice:
// with rows of 40 and 30, changing the 30 to 50 gives 50 + 40 = 90, not 120. An empty semItem
// excludes nothing, since rows without an item are skipped anyway.
Money TfrmDesmembra::soma(int coluna, const QString &semItem) const
{
    Money s;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const QString item = StringGrid->Cells(1, r).trimmed();
        if (!item.isEmpty() && item != semItem)
            s += TFuncGerais::moneyOf(StringGrid->Cells(coluna, r));
    }
    return s;
}

// Totals the cost share of each row, which parteDoCusto derives from participation and factor
// together. Adding the factor column directly would give a different figure, so the limit of 100
// is tested against this sum.
Money TfrmDesmembra::somaCusto(const QString &semItem) const
{
    Money s;
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const QString item = StringGrid->Cells(1, r).trimmed();
        if (!item.isEmpty() && item != semItem)
            s += simulacao::parteDoCusto(TFuncGerais::moneyOf(StringGrid->Cells(3, r)),
                                     TFuncGerais::moneyOf(StringGrid->Cells(5, r)));
    }
    return s;
}

// Checks the typed item and puts it in the grid, over its old row if it is already there. Nothing
// reaches the database until the form is saved.
void TfrmDesmembra::btnNovoProdClick()
{
    const QString base = edtCodigo->text().trimmed();
    const QString item = edtCodItem->text().trimmed();
    // Returns nothing, which lets each check refuse and leave the method in a single return
    // statement.
    auto recusa = [this](const QString &texto, QLineEdit *foco) {
        Mensagem(texto);
        foco->setFocus();
    };
    if (base.isEmpty())
        return recusa(InformeBaseDesm, edtCodigo);
    if (item.isEmpty())
        return recusa(InformeItemDesm, edtCodItem);
    if (base == item)
        return recusa(IgualBaseDesm, edtCodItem);
    std::optional<QString> produto;
    if (!passo(QStringLiteral("Produto"),
               [&] { produto = desmembra::dados(meios().banco.conexao()).produto(idDesm(edtCodigo)); }) ||
        !produto)
        return recusa(InformeItemDesm, edtCodItem);
    const Money markup = TFuncGerais::moneyOf(edtMarkUp->text());
    const Money participacao = TFuncGerais::moneyOf(edtParticipacao->text());
    const Money fator = TFuncGerais::moneyOf(edtFator->text());
    // Only the upper limit is tested, so an empty or zero markup is accepted.
    if (markup > LimiteMarkupDesm)
        return recusa(QStringLiteral("Informe o % de Markup Corretamente"), edtMarkUp);
    if (participacao.isZero() || participacao > LimiteDesm)
        return recusa(QStringLiteral("Informe o % de Participação no Total da Peça"), edtParticipacao);
    // The item's previous share is left out of the sum. Exactly 100 passes: 60 typed over a
    // remaining 40 is accepted, 60,01 is refused.
    const Money totalParticipacao = participacao + soma(3, item);
    if (totalParticipacao > CemDesm)
        return recusa(SomaParticipacaoDesm + stock::textoCurto(totalParticipacao) + u'%', edtParticipacao);
    // Only a warning: the item can still be included. The cost total just below is what can refuse
    // it.
    if (fator.isZero() || fator > LimiteDesm)
        ui::showMessage(
            QStringLiteral("É importante informaros o % de Participação no Custo p/ Desmembramento c/ Custo correto"),
            windowTitle(), ui::MsgKind::Warning, this);
    const Money totalFator = simulacao::parteDoCusto(participacao, fator) + somaCusto(item);
    if (totalFator > CemDesm)
        return recusa(SomaCustoDesm + stock::textoCurto(totalFator) + u'%', edtFator);

    int linha = linhaDoItem(item);
    if (linha > 0)
        Mensagem(QStringLiteral("Item já Cadastrado. Iremos Regravar o Item"));
    else
    {
        // Takes the first free row; the loop ends as soon as linha is set.
        for (int r = 1; r < StringGrid->RowCount() && linha < 0; ++r)
            if (StringGrid->Cells(1, r).trimmed().isEmpty())
                linha = r;
        if (linha < 0)
        {
            linha = StringGrid->RowCount();
            StringGrid->setRowCount(linha + 1);
        }
        // Keeps a blank row available below. Filling row 9 of a 10-row grid makes it 11 rows, so
        // row 10 is free for the next item.
        if (linha >= 9)
            StringGrid->setRowCount(StringGrid->RowCount() + 1);
    }
    StringGrid->setRows(linha, {QString::number(linha), item, edtDescItem->text(), edtParticipacao->text(),
                                edtMarkUp->text(), edtFator->text()});
    // These totals were calculated before the row was written but already include it, so the grid
    // need not be added up again.
    edtParticipacao1->setText(br::formatFloat(QString::fromLatin1(br::MoneyFormat), totalParticipacao));
    edtFator1->setText(br::formatFloat(QString::fromLatin1(br::MoneyFormat), totalFator));
    // Locks the base once the first item is in, because tripa writes the one code in this field
    // for all the rows.
    edtCodigo->setEnabled(false);
    for (QLineEdit *e : {edtCodItem, edtDescItem, edtParticipacao, edtMarkUp, edtFator})
        e->clear();
    edtCodItem->setFocus();
}

void TfrmDesmembra::SomaItens()
{
    edtParticipacao1->setText(br::formatFloat(QString::fromLatin1(br::MoneyFormat), soma(3)));
    edtFator1->setText(br::formatFloat(QString::fromLatin1(br::MoneyFormat), somaCusto()));
}

// Offers to change the row and, if that is declined, to delete it. For a change the row stays in
// the grid while its values are copied to the fields; btnNovoProdClick then finds it by item and
// overwrites it.
void TfrmDesmembra::StringGridDblClick(int linha)
{
    if (linha < 1 || linha >= StringGrid->RowCount() || StringGrid->Cells(1, linha).trimmed().isEmpty())
        return;
    if (Confirma(QStringLiteral("Deseja Alterar o Item ?")))
    {
        edtCodItem->setText(StringGrid->Cells(1, linha));
        edtDescItem->setText(StringGrid->Cells(2, linha));
        edtParticipacao->setText(StringGrid->Cells(3, linha));
        edtMarkUp->setText(StringGrid->Cells(4, linha));
        edtFator->setText(StringGrid->Cells(5, linha));
        SomaItens();
        Mensagem(CuidadoDesm);
        return;
    }
    if (!Confirma(QStringLiteral("Confirma Exclusão da Linha ?")))
        return;
    // a row read from the database carries its id_reclass; one entered here carries its row number
    const bool lida = !bPublilc_Inclusao &&
                      m_lidos.contains(StringGrid->Cells(0, linha).trimmed() + u'|' + StringGrid->Cells(1, linha).trimmed());
    // A stored row is deleted from the database first. If that fails the method returns with the
    // grid untouched, so the row does not vanish from the screen while still stored.
    if (lida)
    {
        const qint64 idReclass = StringGrid->Cells(0, linha).trimmed().toLongLong();
        if (!passo(QStringLiteral("DEL"), [&] { desmembra::dados(meios().banco.conexao()).excluiItem(idReclass); }))
            return;
    }
    // Moves the rows below up by one, whole, so each keeps its own id in column 0. Deleting row 3
    // of 10 moves rows 4 to 9 into 3 to 8.
    for (int r = linha; r < StringGrid->RowCount() - 1; ++r)
        StringGrid->setRows(r, StringGrid->Rows(r + 1));
    // The last row would otherwise remain as a duplicate; six empty strings blank its six columns.
    // The row count does not shrink.
    StringGrid->setRows(StringGrid->RowCount() - 1, QStringList(6));
    SomaItens();
    Mensagem(CuidadoDesm);
}

// Does the saving as well as the checking: true means that the database accepted the data. A sum
// above 100 stops it, while a sum below 100, such as 99,50, only warns and goes on.
bool TfrmDesmembra::Validacoes()
{
    const Money p = soma(3);
    if (p > CemDesm)
    {
        Mensagem(SomaParticipacaoDesm + stock::textoCurto(p) + u'%');
        edtParticipacao->setFocus();
        return false;
    }
    if (p < CemDesm)
        ui::showMessage(SomaMenorDesm + stock::textoCurto(p) + u'%', windowTitle(), ui::MsgKind::Warning, this);
    // Checked again over the whole grid, because rows may have been loaded or deleted since the
    // last item was included.
    const Money c = somaCusto();
    if (c > CemDesm)
    {
        Mensagem(SomaCustoDesm + stock::textoCurto(c) + u'%');
        edtFator->setFocus();
        return false;
    }
    if (c < CemDesm)
        ui::showMessage(SomaMenorDesm + stock::textoCurto(c) + u'%', windowTitle(), ui::MsgKind::Warning, this);
    QString resposta;
    if (!janelas::conecta(this))
    {
        Mensagem(QStringLiteral("Problema de Conexão c/Banco"));
        return false;
    }
    const QString texto = tripa();
    if (!janelas::passoBanco(this,
                             {.local = QStringLiteral("Erro Desmembra, TfrmDesmembra"),
                              .texto = QStringLiteral("Problema de Conexão c/Banco %1"),
                              .titulo = QStringLiteral("Erro Gravando Tabela ")},
                             [&] { resposta = desmembra::dados(meios().banco.conexao()).grava(texto); }))
        return false;
    // The step can run without error and still be refused: grava returns an answer as text, and a
    // negative one is shown to the user as received.
    if (!db::answerOf(resposta))
    {
        Mensagem(resposta);
        return false;
    }
    return true;
}

// Joins the used rows into one string with five fields each: base, item, participation, markup,
// factor. Base 100 with items 7 and 9 gives "100|7|60.00|30.00|50.00|100|9|40.00|20.00|50.00".
// Nothing else separates the rows, so an empty cell still takes its place between two bars;
// dropping it would shift all the fields after it.
QString TfrmDesmembra::tripa() const
{
    QStringList campos;
    const QString base = edtCodigo->text().trimmed();
    for (int r = 1; r < StringGrid->RowCount(); ++r)
    {
        const QString item = StringGrid->Cells(1, r).trimmed();
        if (item.isEmpty())
            continue;
        campos << base << item;
        // Decimal commas become points. The description in column 2 is not sent.
        for (int c = 3; c <= 5; ++c)
            campos << StringGrid->Cells(c, r).trimmed().replace(u',', u'.');
    }
    return campos.join(u'|');
}

// Saves what is in the grid; values still in the item fields and not yet included are not sent.
// When Validacoes returns false the form stays in its current mode, so the user can correct the
// rows and try again.
void TfrmDesmembra::btnSalvarClick()
{
    if (edtCodigo->text().isEmpty())
    {
        Mensagem(InformeBaseDesm);
        edtCodigo->setFocus();
        return;
    }
    if (edtCodigo->text() == edtCodItem->text())
    {
        Mensagem(IgualBaseDesm);
        edtCodItem->setFocus();
        return;
    }
    if (!Validacoes())
    {
        Mensagem(QStringLiteral("Não Gravou no Banco"));
        return;
    }
    Mensagem(QStringLiteral("Gravado c/Sucesso"));
    bPublilc_Inclusao = false;
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
}

// Deletes the base with all its items after confirmation. Without a base it just returns to rest,
// and declining leaves the current mode unchanged.
void TfrmDesmembra::btnDeletarClick()
{
    if (edtCodigo->text().isEmpty())
    {
        MudaEstado(janelas::Estado::Repouso);
        return;
    }
    if (!Confirma(QStringLiteral("Deseja Realmente Excluir o Item e seus Desmembramentos ?")))
        return;
    bPublilc_Inclusao = false;
    MudaEstado(janelas::Estado::Exclui);
    const qint64 base = idDesm(edtCodigo);
    // The screen is cleared only after the database step succeeds; on failure the rows stay
    // visible. The form goes back to rest in both cases.
    if (passo(QStringLiteral("EXC"), [&] { desmembra::dados(meios().banco.conexao()).excluiBase(base); }))
    {
        Mensagem(QStringLiteral("Excluído com Sucesso"));
        for (QLineEdit *e : {edtCodItem, edtDescItem, edtParticipacao, edtMarkUp, edtFator})
            e->clear();
        limpaGrade();
    }
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
}
