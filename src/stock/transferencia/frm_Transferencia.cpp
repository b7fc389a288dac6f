/*
 * Runs the entry window for stock transfers from one store to a destination. The user picks the
 * store and destination, looks up a product, and gives volumes, units per volume and unit value;
 * each accepted product becomes a grid row, and the rows are the working copy until the save.
 * Saving packs the rows into one string, hands it to the database layer, reads the new code from
 * the reply and opens the listing window for that transfer. The combo selections gate the product
 * boxes, and pBotao tells whether an inclusion is in progress. Database work follows conecta(),
 * sql(), then Desconecta().
 */
#include "stock/transferencia/frm_Transferencia.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "stock/transferencia/dados/TransferenciasSql.h"
#include "stock/transferencia/frm_ImpTransferencia.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QTime>
#include <QToolButton>

using namespace janelas;

namespace
{
// In these patterns the comma groups thousands and the point marks decimals, while the formatted
// text uses the Brazilian marks; btnNovoProdClick relies on this when it compares a box with
// "0,00". Quantities carry three decimals and values two, the same counts that empacota sends.
const QString FormatoQtde = QStringLiteral("###,###,##0.000");
const QString FormatoValor = QStringLiteral("###,###,##0.00");
const QString TituloTransferencia = QStringLiteral("Transferência");
const QString TituloLoja = QStringLiteral("Seleção de Loja");
// Cuts the entries of the destination list into their parts, both when a destination is chosen and
// when the transfer is saved. It must agree with the text that Destino::entrada() builds,
// otherwise the id, expense and name come out wrong.
const QString Separador = QStringLiteral(" - ");
const QString LocalDestinos = QStringLiteral("Erro Select frm_Destinos, Destinos");
const QString LocalDespesa = QStringLiteral("Erro Select frm_Transferencia, Transferencia");
const QString LocalProduto = QStringLiteral("Erro Select frm_Transferencia, Transferencia, Produtos, EAN");
const QString LocalGravaTransferencia = QStringLiteral("Erro Insert frm_Transferencia, Transferencia");

// A shown figure; an empty or unreadable text counts as 0.
Money valor(const QString &texto)
{
    return br::parseMoney(texto.trimmed()).value_or(Money());
}

// A shown figure in the packed form: no thousands mark, "." before the decimals.
QString pacote(const QString &texto, int decimais)
{
    return valor(texto).toString(decimais);
}

QLineEdit *caixa(QWidget *parent)
{
    return new QLineEdit(parent);
}
} // namespace

// setupUi has to run before the handlers are attached, because it creates the boxes, lists and
// buttons they are attached to. Quantity boxes take the three-decimal key filter and value boxes
// the plain decimal one, in line with the formats ChangeExit applies.
TfrmTransferencia::TfrmTransferencia(QWidget *parent, const janelas::MeiosRelatorio &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    for (QLineEdit *e : {edtQuantCaixa, edtQuantUnCaixa, edtQuantUnid})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais3);
    for (QLineEdit *e : {edtValUnit, edtValTotal})
        OnKeyPress(e, &TFormBase::SoNumerosDecimais);
    OnKeyPress(edtCodProduto, &TfrmTransferencia::edtCodProdutoKeyPress);
    OnKeyDown(edtCodProduto, &TfrmTransferencia::edtCodProdutoKeyUp);
    OnExit(cmbDestino, [this](QObject *) { cmbDestinoExit(); });
    // QComboBox emits activated only for a choice made by the user, so the setCurrentIndex(-1)
    // calls elsewhere in the window don't run the store or destination handlers.
    connect(cmbLoja, &QComboBox::activated, this, &TfrmTransferencia::cmbLojaChange);
    connect(cmbDestino, &QComboBox::activated, this, &TfrmTransferencia::cmbDestinoChange);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmTransferencia::btnConsultaClick);
    connect(btnNovoProd, &QPushButton::clicked, this, &TfrmTransferencia::btnNovoProdClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmTransferencia::btnImprimeClick);
}

TfrmTransferencia::~TfrmTransferencia() = default;

void TfrmTransferencia::setupUi()
{
    setObjectName(QStringLiteral("frmTransferencia"));
    setWindowTitle(QStringLiteral("Cadastramento de transferências - RTR027"));
    resize(900, 640);
    btnEditar->setEnabled(false);
    btnDeletar->setEnabled(false);

    cmbLoja = new QComboBox(this);
    cmbDestino = new QComboBox(this);
    edtId = caixa(this);
    edtCC = caixa(this);
    edtDespesaRel = caixa(this);
    edtCodProduto = caixa(this);
    setNumbersOnly(edtCodProduto);
    btnConsulta = new QPushButton(QStringLiteral("Consulta"), this);
    edtEAN = caixa(this);
    edtProduto = caixa(this);
    edtPerfil = caixa(this);
    edtPerfil->setVisible(false);
    edtQuantCaixa = caixa(this);
    edtQuantUnCaixa = caixa(this);
    edtQuantUnid = caixa(this);
    edtValUnit = caixa(this);
    edtValTotal = caixa(this);
    for (QLineEdit *e : {edtQuantCaixa, edtQuantUnCaixa, edtQuantUnid, edtValUnit, edtValTotal})
        e->setAlignment(Qt::AlignRight);
    btnNovoProd = new QPushButton(QStringLiteral("Inclui"), this);
    lbl17 = new QLabel(QStringLiteral("Total de itens :0"), this);
    edtTotalGeral = caixa(this);
    edtTotalGeral->setAlignment(Qt::AlignRight);
    btnImprime = new QPushButton(QStringLiteral("Imprime"), this);

    auto *campos = new QGridLayout;
    auto poe = [&](const QString &rot, QWidget *w, int linha, int coluna, int span = 1) {
        campos->addWidget(rotulo(rot, this), linha * 2, coluna, 1, span);
        campos->addWidget(w, linha * 2 + 1, coluna, 1, span);
    };
    poe(QStringLiteral("Loja"), cmbLoja, 0, 0, 2);
    poe(QStringLiteral("Destino"), cmbDestino, 0, 2, 4);
    poe(QStringLiteral("Código"), edtId, 1, 0);
    poe(QStringLiteral("C.C."), edtCC, 1, 1);
    poe(QStringLiteral("Despesa relacionada"), edtDespesaRel, 1, 2, 4);
    auto *codigo = new QWidget(this);
    auto *codigoLayout = new QHBoxLayout(codigo);
    codigoLayout->setContentsMargins(0, 0, 0, 0);
    codigoLayout->addWidget(edtCodProduto);
    codigoLayout->addWidget(btnConsulta);
    poe(QStringLiteral("Código"), codigo, 2, 0, 2);
    poe(QStringLiteral("EAN"), edtEAN, 2, 2);
    poe(QStringLiteral("Descrição"), edtProduto, 2, 3, 3);
    poe(QStringLiteral("Qtde. de Volumes"), edtQuantCaixa, 3, 0);
    poe(QStringLiteral("Qtde. Unid. Volume"), edtQuantUnCaixa, 3, 1);
    poe(QStringLiteral("Qtde.Total Unidades"), edtQuantUnid, 3, 2);
    poe(QStringLiteral("Valor unitário"), edtValUnit, 3, 3);
    poe(QStringLiteral("Valor total"), edtValTotal, 3, 4);
    campos->addWidget(btnNovoProd, 7, 5);
    for (int c = 0; c < 6; ++c)
        campos->setColumnStretch(c, 1);
    layoutPrincipal()->addLayout(campos);
    layoutPrincipal()->addWidget(StringGrid, 1);

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(lbl17);
    rodape->addStretch();
    rodape->addWidget(rotulo(QStringLiteral("Valor total geral"), this));
    rodape->addWidget(edtTotalGeral);
    rodape->addWidget(btnImprime);
    layoutPrincipal()->addLayout(rodape);
    TFuncGerais::DesenhaGrid(*StringGrid);
    inicializaGrid();
    // New keeps the store; the product's boxes open once the store and destination are chosen
    const auto fechado = [](QWidget *w) { return CampoCrud{.widget = w, .automatico = true, .limpaEmRepouso = true}; };
    // (rest empties and locks the boxes one by one before the lists: leaving a box formats it)
    defineCampos({fechado(edtId),
                  fechado(edtCC),
                  fechado(edtDespesaRel),
                  {.widget = edtCodProduto, .limpaEmRepouso = true},
                  fechado(edtEAN),
                  fechado(edtProduto),
                  fechado(edtPerfil),
                  fechado(edtQuantCaixa),
                  fechado(edtQuantUnCaixa),
                  fechado(edtQuantUnid),
                  fechado(edtValUnit),
                  fechado(edtValTotal),
                  fechado(edtTotalGeral),
                  {.widget = cmbLoja, .limpa = false, .limpaEmRepouso = true},
                  {.widget = cmbDestino, .limpaEmRepouso = true},
                  {.widget = btnConsulta, .automatico = true, .limpa = false},
                  {.widget = btnNovoProd, .limpa = false}});
}

// The shared product lookup is closed before the connection it was opened with. Dropping m_sql
// afterwards makes sql() build a new one from the current connection if the window is used again.
void TfrmTransferencia::closeEvent(QCloseEvent *event)
{
    fechaConsultaCompartilhada(TFormBase::meios().banco);
    TFormBase::meios().banco.Desconecta();
    m_sql.reset();
    TCrudPadraoGrid::closeEvent(event);
}

bool TfrmTransferencia::conecta()
{
    return janelas::conecta(this);
}

// Builds the query object on first use and keeps it until closeEvent. It takes the connection at
// that moment, so the callers run conecta() first and go on only if it succeeds.
transferencia::TransferenciasSql &TfrmTransferencia::sql()
{
    if (!m_sql)
        m_sql = std::make_unique<transferencia::TransferenciasSql>(TFormBase::meios().banco.conexao());
    return *m_sql;
}

// Leaves the heading row and seven rows for items. Only totalItens is reset here; the visible item
// count is a label that Desabilita resets itself.
void TfrmTransferencia::inicializaGrid()
{
    StringGrid->setRowCount(1);
    StringGrid->setColCount(6);
    StringGrid->setRowCount(8);
    montaTitulos(StringGrid, {{" Id", 50},
                              {" Descrição", 290},
                              {" Quant.caixas", 90},
                              {" Quant.unidades", 100},
                              {" Valor unitário", 90},
                              {" pf", 64}});
    totalItens = 0;
}

// Puts the window at rest, fills both lists and then checks the user's profile, closing the window
// if access is refused. A failed connection or destination query ends the method earlier, with the
// lists left as they are at that point.
void TfrmTransferencia::FormShow()
{
    MudaEstado(janelas::Estado::Repouso);
    inicializaGrid();
    Desabilita();
    cmbLoja->clear();
    // Starts at 1, so entry 0 of lojasRede is not offered.
    for (int i = 1; i < sessao().lojasRede.size(); ++i)
        cmbLoja->addItem(sessao().lojasRede[i]);
    // Adding the first item to an empty QComboBox selects it. Going back to -1 keeps the window
    // from starting with a store nobody chose, since testaLiberacao and btnSalvarClick take an
    // index of 0 or more as a choice.
    cmbLoja->setCurrentIndex(-1);
    if (!conecta())
        return;
    QList<transferencia::Destino> destinos;
    if (!passoBanco(this, {.local = LocalDestinos, .texto = ErroConexao + QStringLiteral("\n%1"), .titulo = {}},
                    [&] { destinos = sql().destinos(); }))
        return;
    cmbDestino->clear();
    for (const transferencia::Destino &d : destinos)
        cmbDestino->addItem(d.entrada());
    cmbDestino->setCurrentIndex(-1);
    if (!TFormBase::meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    TFormBase::meios().banco.Desconecta();
}

void TfrmTransferencia::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    // The state has to change before Habilita, which returns at once unless pBotao is Inclui.
    MudaEstado(janelas::Estado::Inclui);
    Habilita();
    cmbLoja->setFocus();
}

// Extends the base's locking with what belongs to this window: the remembered store, the grid rows
// and the item count. Printing is allowed here and blocked by Habilita, so the listing is not
// opened from the button during an inclusion.
void TfrmTransferencia::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    pLoja.clear();
    btnEditar->setEnabled(false);
    btnDeletar->setEnabled(false);
    btnImprime->setEnabled(true);
    inicializaGrid();
    lbl17->setText(QStringLiteral("Total de itens :0"));
}

void TfrmTransferencia::Habilita()
{
    if (pBotao != janelas::Estado::Inclui)
        return;
    Limpa();
    TCrudPadraoGrid::Habilita();
    // Set after the base call so that these states hold whatever the base enabled. Editing and
    // deleting stay off in this window, at rest as well as during an inclusion.
    btnDeletar->setEnabled(false);
    btnEditar->setEnabled(false);
    btnImprime->setEnabled(false);
}

void TfrmTransferencia::cmbLojaChange()
{
    // The first two characters of the entry are the store's code, the form in which the permission
    // check takes it.
    pLoja = cmbLoja->currentText().left(2);
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, TituloLoja);
        // A refused store must not stay selected, so both the list and pLoja are cleared. The list
        // reopens for another choice only while the window is visible.
        cmbLoja->setCurrentIndex(-1);
        pLoja.clear();
        if (isVisible())
            cmbLoja->showPopup();
        return;
    }
    testaLiberacao();
}

// Splits the entry into id, expense and the rest: "7 - 31 - Obras" gives id "7" and expense "31",
// and the trailing text is cut off. An entry without the separator counts wholly as the id, with
// an empty expense.
void TfrmTransferencia::cmbDestinoChange()
{
    const QString entrada = cmbDestino->currentText();
    const int p = entrada.indexOf(Separador);
    const QString id = p < 0 ? entrada : entrada.left(p);
    QString despesa = p < 0 ? QString() : entrada.mid(p + Separador.size());
    const int q = despesa.indexOf(Separador);
    if (q >= 0)
        despesa.truncate(q);
    // Cleared before the query, so that a failure or an unknown expense can't leave the previous
    // destination's data beside the new selection. btnSalvarClick refuses to save while the C.C.
    // or related expense box is empty.
    edtId->clear();
    edtCC->clear();
    edtDespesaRel->clear();
    if (!conecta())
        return;
    std::optional<QStringList> linha;
    if (!passoBanco(this, {.local = LocalDespesa}, [&] { linha = sql().despesa(despesa); }))
        return;
    if (linha)
    {
        edtId->setText(id);
        edtCC->setText(linha->at(0));
        edtDespesaRel->setText(linha->at(1));
    }
    testaLiberacao();
    TFormBase::meios().banco.Desconecta();
}

// Moves the focus on to the product code, but only when that box is open to receive it.
void TfrmTransferencia::cmbDestinoExit()
{
    if (edtCodProduto->isEnabled())
        edtCodProduto->setFocus();
}

// Opens the quantity and unit value boxes and the lookup once both lists have a selection, and
// locks them otherwise. The total value stays locked in either case because ChangeExit calculates
// it.
void TfrmTransferencia::testaLiberacao()
{
    const bool livre = cmbDestino->currentIndex() >= 0 && cmbLoja->currentIndex() >= 0;
    for (QWidget *w : std::initializer_list<QWidget *>{edtQuantCaixa, edtQuantUnCaixa, edtQuantUnid, edtValUnit,
                                                       btnConsulta})
        w->setEnabled(livre);
    edtValTotal->setEnabled(false);
}

// Loads a product by its numeric id and fills the code, EAN, description and profile boxes. False
// covers a text that is not a number, a failed connection or query, and an unknown product; the
// product boxes are not touched in those cases, so the caller decides what to clear.
bool TfrmTransferencia::Transf_DadosProdutos(const QString &id)
{
    bool ok = false;
    const qint64 numero = id.trimmed().toLongLong(&ok);
    if (!ok || !conecta())
        return false;
    std::optional<transferencia::ProdutoTransf> p;
    if (!passoBanco(this, {.local = LocalProduto}, [&] { p = sql().produto(numero); }))
        return false;
    if (!p)
    {
        Mensagem(QStringLiteral("Produto Não Cadastrado"));
        return false;
    }
    edtCodProduto->setText(p->id);
    edtEAN->setText(p->ean);
    edtProduto->setText(p->descricao);
    edtPerfil->setText(p->perfil);
    TFormBase::meios().banco.Desconecta();
    return true;
}

// Reacts to Enter (character 13) only, and ignores a text that is not a number. When the load
// fails, the code is cleared while the description shows a notice; the empty code is what makes
// btnNovoProdClick reject the notice as a product.
void TfrmTransferencia::edtCodProdutoKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    bool ok = false;
    edtCodProduto->text().trimmed().toLongLong(&ok);
    if (!ok)
        return;
    if (!Transf_DadosProdutos(edtCodProduto->text()))
    {
        edtCodProduto->clear();
        edtEAN->clear();
        edtProduto->setText(QStringLiteral("Produto Não Encontrado"));
    }
}

// Attached to the key-down event in the constructor, despite its name. F2 does the same as the
// lookup button.
void TfrmTransferencia::edtCodProdutoKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmTransferencia::btnConsultaClick()
{
    if (pBotao != janelas::Estado::Inclui)
    {
        Mensagem(QStringLiteral("Escolha primeiro o tipo de operação.\r    Botões \"Novo\" ou \"Alterar\")"),
                 QStringLiteral("Transferências"));
        return;
    }
    // A lookup closed without a choice yields a default ProdutoConsultado; only an id above zero
    // is loaded.
    const ProdutoConsultado escolhido = consulta::abre<TfrmConsProd>(this, m_faces).value_or(ProdutoConsultado{});
    if (escolhido.id > 0)
        Transf_DadosProdutos(QString::number(escolhido.id));
    // Locked from the first lookup on, whether or not a product was chosen. The save reads the
    // store from this list and writes it into every packed row, so one transfer has a single
    // store.
    cmbLoja->setEnabled(false);
    edtCodProduto->setFocus();
}

// Formats the box being left, then recalculates both totals whichever box it was. With 3 volumes
// of 12 units at 2,50, the total units become 36,000 and the total value 90,00. A total typed into
// edtQuantUnid is therefore replaced by volumes times units per volume.
void TfrmTransferencia::ChangeExit(QObject *Sender)
{
    TCrudPadraoGrid::ChangeExit(Sender);
    auto formata = [](QLineEdit *e, const QString &formato) {
        e->setText(br::formatFloat(formato, valor(e->text())));
    };
    if (Sender == edtQuantCaixa || Sender == edtQuantUnCaixa || Sender == edtQuantUnid)
        formata(static_cast<QLineEdit *>(Sender), FormatoQtde);
    else if (Sender == edtValUnit || Sender == edtValTotal)
        formata(static_cast<QLineEdit *>(Sender), FormatoValor);

    // An empty volume count becomes 0, and zero or negative volumes give zero units. The total
    // value is then "0,00", which btnNovoProdClick refuses.
    if (edtQuantCaixa->text().trimmed().isEmpty())
        edtQuantCaixa->setText(QStringLiteral("0"));
    const Money volumes = valor(edtQuantCaixa->text());
    const Money unidades = volumes > Money() ? volumes * valor(edtQuantUnCaixa->text()) : Money();
    edtQuantUnid->setText(br::formatFloat(FormatoQtde, unidades));
    if (edtValUnit->text().trimmed().isEmpty())
        edtValUnit->setText(QStringLiteral("0"));
    edtValTotal->setText(br::formatFloat(FormatoValor, unidades * valor(edtValUnit->text())));
}

// Recalculates from the grid, not from the boxes, up to the first row without an id; rows must
// therefore stay contiguous. Each row adds volumes × units per volume × unit value: 2 volumes of
// 10 units at 1,50 add 30,00.
void TfrmTransferencia::totaliza()
{
    int n = 0;
    Money total;
    for (int r = 1; r < StringGrid->RowCount() && !StringGrid->Cells(ColId, r).isEmpty(); ++r, ++n)
        total = total + valor(StringGrid->Cells(ColCaixas, r)) * valor(StringGrid->Cells(ColUnidades, r)) *
                            valor(StringGrid->Cells(ColValor, r));
    totalItens = n;
    lbl17->setText(QStringLiteral("Total de itens :") + QString::number(n));
    edtTotalGeral->setText(br::formatFloat(FormatoValor, total));
}

void TfrmTransferencia::limpaProduto()
{
    for (QLineEdit *e : {edtCodProduto, edtEAN, edtProduto, edtPerfil, edtQuantCaixa, edtQuantUnCaixa, edtQuantUnid,
                         edtValUnit, edtValTotal})
        e->clear();
}

// Checks the product boxes and appends them as a grid row. Without a product it opens the lookup
// and stops, so the user presses the button again once the boxes are filled. After a row is added,
// the store and destination are locked, because they apply to the whole transfer.
void TfrmTransferencia::btnNovoProdClick()
{
    if (edtCodProduto->text().trimmed().isEmpty() || edtProduto->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um produto."), TituloTransferencia);
        btnConsultaClick();
        return;
    }
    for (QLineEdit *e : {edtQuantCaixa, edtQuantUnCaixa, edtQuantUnid, edtValUnit, edtValTotal})
        if (e->text().trimmed().isEmpty())
        {
            Mensagem(QStringLiteral("Informe os valores em todos os campos."), TituloTransferencia);
            return;
        }
    // Compares text, not numbers, so it depends on the format ChangeExit leaves in these boxes. A
    // zero in the volumes, units or unit value also shows up here through the total value.
    if (edtValUnit->text() == u"0,00" || edtValTotal->text() == u"0,00")
    {
        Mensagem(QStringLiteral("Valor unitário e valor total não podem estar zerados."), TituloTransferencia);
        return;
    }
    // Finds the first row without an id, the same end mark that totaliza and empacota use.
    int r = 1;
    while (r < StringGrid->RowCount() && !StringGrid->Cells(ColId, r).isEmpty())
        ++r;
    if (r >= StringGrid->RowCount())
        StringGrid->setRowCount(r + 1);
    StringGrid->setRows(r, {edtCodProduto->text(), edtProduto->text(), edtQuantCaixa->text(),
                            edtQuantUnCaixa->text(), edtValUnit->text(), edtPerfil->text()});
    // Keeps a blank row below the last item once the initial seven are used: the seventh item goes
    // into row 7 of 8, and the grid grows to 9 with row 8 free.
    if (r >= 7)
        StringGrid->setRowCount(StringGrid->RowCount() + 1);
    totaliza();
    limpaProduto();
    cmbLoja->setEnabled(false);
    cmbDestino->setEnabled(false);
    edtCodProduto->setFocus();
}

// Packs the grid as one flat list joined by "|", eight fields per row: id, units per volume,
// volumes, date, time, profile, unit value and store. Nothing else separates the rows, so two
// items give 16 fields and the reader must count in eights. The order is part of the contract with
// the stored data; note that units come before volumes, the reverse of the grid. An empty grid
// gives an empty string, which btnSalvarClick takes as nothing to save.
QString TfrmTransferencia::empacota() const
{
    const QString loja = cmbLoja->currentText().section(u'-', 0, 0);
    const QString hoje = TFuncGerais::Dat_Car(relogio::hoje());
    QStringList campos;
    for (int r = 1; r < StringGrid->RowCount() && !StringGrid->Cells(ColId, r).isEmpty(); ++r)
        campos << StringGrid->Cells(ColId, r) << pacote(StringGrid->Cells(ColUnidades, r), 3)
               << pacote(StringGrid->Cells(ColCaixas, r), 3) << hoje
               << relogio::hora().toString(QStringLiteral("HH:mm:ss")) << StringGrid->Cells(ColPerfil, r)
               << pacote(StringGrid->Cells(ColValor, r), 2) << loja;
    return campos.join(u'|');
}

// Takes what follows the last " - " in the reply: "Ok - 123" gives "123". A reply without the mark
// is returned whole.
QString TfrmTransferencia::codigoDoRetorno(const QString &retorno)
{
    const int p = retorno.lastIndexOf(QStringLiteral(" - "));
    return p < 0 ? retorno : retorno.mid(p + 3);
}

// Validates, stores and then prints. A missing or forbidden store sends the window back to rest,
// whereas a missing destination or an empty grid only warns and leaves the entry open to be
// completed.
void TfrmTransferencia::btnSalvarClick()
{
    if (pBotao != janelas::Estado::Inclui)
    {
        Repouso();
        return;
    }
    if (cmbLoja->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja para a transferência."), TituloTransferencia);
        Repouso();
        return;
    }
    pLoja = cmbLoja->currentText().left(2);
    // Checked again at the save, independently of the check made when the store was picked.
    if (!TFormBase::meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(QStringLiteral("Usuário sem Permissão para Acessar a Loja ") + pLoja, TituloLoja);
        Repouso();
        return;
    }
    // Both boxes are filled only by cmbDestinoChange after it finds the expense, so they prove
    // that the destination was resolved, not merely selected.
    if (edtCC->text().trimmed().isEmpty() || edtDespesaRel->text().trimmed().isEmpty())
    {
        Mensagem(QStringLiteral("Favor selecionar o destino da transferência."), TituloTransferencia);
        return;
    }
    const QString linhas = empacota();
    if (linhas.isEmpty())
    {
        Mensagem(QStringLiteral("Informe pelo menos uma transferência."), TituloTransferencia);
        return;
    }
    if (!conecta())
        return;
    const QString destino = cmbDestino->currentText();
    // Everything is copied out of the controls here, before the later Repouso empties them; the
    // print step still needs t.lojaOrigem. The destination name is the part after the last
    // separator, so "7 - 31 - Obras" sends "Obras", while the id comes from edtId.
    transferencia::NovaTransferencia t{edtId->text(),
                                       destino.mid(destino.lastIndexOf(Separador) + Separador.size()),
                                       sessao().nomeUsuario,
                                       TFuncGerais::Dat_Car(relogio::hoje()),
                                       relogio::hora().toString(QStringLiteral("HH:mm:ss")),
                                       cmbLoja->currentText().section(u'-', 0, 0),
                                       linhas};
    QString retorno;
    const Falha falha{.local = LocalGravaTransferencia,
                      .texto = QStringLiteral("ERRO DE GRAVAÇÃO no Banco de Dados. \n%1\nOs registros não foram "
                                              "gravados."),
                      .titulo = QStringLiteral("Inclusão de transferência.(TRANSAÇÃO DESFEITA)")};
    if (!passoBanco(this, falha, [&] { retorno = sql().grava(t); }))
        return;
    // The database call can succeed and still refuse the transfer; only a reply beginning with
    // "Ok" means that it was stored.
    if (!retorno.startsWith(QStringLiteral("Ok")))
    {
        // A refusal of the function: nothing was stored, the lines stay for another try.
        Falha recusa = falha;
        recusa.textoRegistro = retorno;
        falhou(this, recusa, retorno.trimmed());
        return;
    }
    const QString codigo = codigoDoRetorno(retorno);
    Mensagem(QStringLiteral("Transferência registrada com sucesso. Registrado com o código ") + codigo);
    fechaConsultaCompartilhada(TFormBase::meios().banco);
    TFormBase::meios().banco.Desconecta();
    // The transfer is stored: whatever the listing meets now is a print failure, never a failed save.
    Repouso();
    const Falha impressao{.local = QStringLiteral("Erro Impressão frm_Transferencia, Transferencia"),
                          .texto = QStringLiteral("Transferência ") + codigo +
                                   QStringLiteral(" gravada; erro na impressão:\n%1"),
                          .titulo = QStringLiteral("Impressão de transferência"),
                          .desconecta = false};
    // The connection was already released above, hence .desconecta = false in the failure
    // settings. The listing gets the new code, the store's two digits and two copies, and it runs
    // modally, so it can live on the stack.
    passoFalivel(this, impressao,
                 [&]
                 {
                     TfrmImpTransferencia lista({.codigo = codigo, .loja = t.lojaOrigem.left(2), .vias = 2}, this,
                                                m_faces);
                     ui::execModal(&lista);
                 });
}

// The base undoes its own part first, then the window returns to rest.
void TfrmTransferencia::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    Repouso();
}

// Opened without a saved transfer, the listing lets the user choose the store and period instead
// of showing a single code.
void TfrmTransferencia::btnImprimeClick()
{
    TfrmImpTransferencia lista(this, m_faces);
    ui::execModal(&lista);
}
