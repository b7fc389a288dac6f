/*
 * Registers products that are to be exchanged with a supplier, each with its store, reason,
 * quantity and cost. Enter in the document field looks up the supplier and lists its
 * registrations; Enter in the product field fetches the description and the cost in the chosen
 * store, so the store has to come first. btnSalvarClick checks the fields, asks for confirmation
 * and writes the registration together with the stock decrease. It then offers to go on with the
 * same supplier, keeping the store and supplier in place. Editing and deleting are refused with a
 * message.
 */
#include "stock/avarias/frm_AvariasTrocasFornec.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"
#include "stock/avarias/AvariasComum.h"
#include "stock/avarias/dados/AvariasSql.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTime>
#include <QToolButton>

namespace
{
const QString TituloFornec = QStringLiteral("Cadastro de Trocas por Fornecedor");
const QString TituloCadastroFornec = QStringLiteral("Cadastro avarias/trocas");
// Stays at index 0 of the reasons combo, which is why cmbAvariasChange treats index 0 as no
// choice.
const QString PrimeiroMotivoFornec = QStringLiteral("Selecione a avaria/troca");
const QString LocalListaFornec = QStringLiteral("Select frm_AvariasTrocasFornec, AvariasTrocasFornec");
const QString LocalMotivosFornec = QStringLiteral("Select frm_AvariasTrocasFornec, AvariasTrocas");

// Quantities and costs as the window shows them ("1.234,50" included); nullopt when not a number.
std::optional<Money> numeroFornec(const QLineEdit *e)
{
    return br::parseMoney(e->text().trimmed());
}
} // namespace

// The bundle goes to the base class and is also kept in m_faces, because the supplier lookup and
// the two search windows need it later.
TfrmAvariasTrocasFornec::TfrmAvariasTrocasFornec(QWidget *parent, const janelas::Com<janelas::Leituras> &m)
    : TCrudPadraoGrid(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmAvariasTrocasFornec"));
    setWindowTitle(TituloFornec);
    resize(1000, 620);
    auto *g = new QGridLayout;
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(220);
    edtId = avarias::campo(this, 80);
    edtCNPJForn = avarias::campo(this, 160);
    // 18 characters is the length of a CNPJ with its punctuation; a punctuated CPF has 14 and fits
    // too.
    setMaxLength(edtCNPJForn, 18);
    edtFornecedor = avarias::campo(this);
    BtnFornec = janelas::botao(QStringLiteral("BtnFornec"), QStringLiteral("..."), QStringLiteral("Fornecedores"), this);
    edtIdProd = avarias::campo(this, 100);
    setNumbersOnly(edtIdProd);
    setMaxLength(edtIdProd, 10);
    edtProduto = avarias::campo(this);
    BtnProd = janelas::botao(QStringLiteral("BtnProd"), QStringLiteral("..."), QStringLiteral("Produtos"), this);
    edtIdAvaria = avarias::campo(this, 60);
    edtAvariaTroca = avarias::campo(this);
    cmbAvarias = new QComboBox(this);
    cmbAvarias->setMinimumWidth(220);
    edtQuantidade = avarias::campo(this, 110);
    edtCusto = avarias::campo(this, 110);
    edtQtTrocada = avarias::campo(this, 110);
    edtData = avarias::campo(this, 100);
    edtHora = avarias::campo(this, 80);
    edtUsuario = avarias::campo(this);
    avarias::poe(g, this, QStringLiteral("Loja:"), cmbLojas, 0, 0, 2);
    avarias::poe(g, this, QStringLiteral("Id:"), edtId, 0, 2);
    avarias::poe(g, this, QStringLiteral("Data:"), edtData, 0, 3);
    avarias::poe(g, this, QStringLiteral("Hora:"), edtHora, 0, 4);
    // Spans columns 5 and 6, which makes the layout seven columns wide; the long fields below end
    // at the same edge.
    avarias::poe(g, this, QStringLiteral("Usuário:"), edtUsuario, 0, 5, 2);
    avarias::poe(g, this, QStringLiteral("CNPJ/CPF:"), edtCNPJForn, 1, 0);
    avarias::poe(g, this, QStringLiteral("<F2> Consulta"), BtnFornec, 1, 1);
    avarias::poe(g, this, QStringLiteral("Fornecedor:"), edtFornecedor, 1, 2, 5);
    avarias::poe(g, this, QStringLiteral("Produto:"), edtIdProd, 2, 0);
    avarias::poe(g, this, QStringLiteral("<F2> Consulta"), BtnProd, 2, 1);
    avarias::poe(g, this, QStringLiteral("Descrição:"), edtProduto, 2, 2, 5);
    avarias::poe(g, this, QStringLiteral("Avaria/troca:"), cmbAvarias, 3, 0, 2);
    avarias::poe(g, this, QStringLiteral("Id:"), edtIdAvaria, 3, 2);
    avarias::poe(g, this, QStringLiteral("Descrição da avaria/troca:"), edtAvariaTroca, 3, 3, 4);
    avarias::poe(g, this, QStringLiteral("Quantidade:"), edtQuantidade, 4, 0);
    avarias::poe(g, this, QStringLiteral("Custo:"), edtCusto, 4, 2);
    avarias::poe(g, this, QStringLiteral("Qt.trocada:"), edtQtTrocada, 4, 3);
    layoutPrincipal()->insertLayout(1, g);
    lbl17 = new QLabel(this);
    layoutPrincipal()->addWidget(lbl17);
    inicializaGrid();

    FormCreate();
    connect(BtnFornec, &QToolButton::clicked, this, &TfrmAvariasTrocasFornec::btnFornecedorClick);
    connect(BtnProd, &QToolButton::clicked, this, &TfrmAvariasTrocasFornec::btnProdutoClick);
    // activated is sent only when the user picks an item. The setCurrentIndex calls in Habilita,
    // Desabilita and StringGridClick therefore do not start the store check or the reason message.
    connect(cmbLojas, &QComboBox::activated, this, &TfrmAvariasTrocasFornec::cmbLojasChange);
    connect(cmbAvarias, &QComboBox::activated, this, &TfrmAvariasTrocasFornec::cmbAvariasChange);
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmAvariasTrocasFornec::StringGridClick);
    OnKeyPress(edtCNPJForn, &TfrmAvariasTrocasFornec::edtCNPJFornKeyPress);
    OnKeyPress(edtIdProd, &TfrmAvariasTrocasFornec::edtIdProdKeyPress);
    // These two handlers are attached to key down, whatever their names say.
    OnKeyDown(edtCNPJForn, &TfrmAvariasTrocasFornec::edtCNPJFornKeyUp);
    OnKeyDown(edtIdProd, &TfrmAvariasTrocasFornec::edtIdProdKeyUp);
    OnKeyPress(edtQuantidade, &TFormBase::SoNumerosDecimais);
    OnKeyPress(edtCusto, &TfrmAvariasTrocasFornec::SoNumerosDecimais3b);
}

TfrmAvariasTrocasFornec::~TfrmAvariasTrocasFornec() = default;

void TfrmAvariasTrocasFornec::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmAvariasTrocasFornec::FormClose()
{
    // Takes effect for the close in progress, since Qt looks at the attribute after the event is
    // accepted; the window is deleted afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmAvariasTrocasFornec::FormShow()
{
    // Forgets the store of an earlier use. It has to happen before Desabilita, which selects the
    // store at this index.
    pItemIndexLoja = -1;
    MudaEstado(janelas::Estado::Repouso);
    avarias::preencheLojas(cmbLojas, meios().sessao);
    cmbAvarias->clear();
    // Puts the prompt in place before the read, so the combo is not left empty when preencheCombo
    // fails and returns early.
    cmbAvarias->addItem(PrimeiroMotivoFornec);
    cmbAvarias->setEnabled(false);
    inicializaGrid();
    preencheCombo();
    // Connects again because preencheCombo disconnects at its end. The profile is asked for only
    // when connected. No registrations are loaded here, since the list depends on a supplier.
    if (!avarias::conecta(meios().banco) || !meios().acessos.AcessoPerfil(objectName(), windowTitle()))
    {
        close();
        return;
    }
    Desabilita();
}

void TfrmAvariasTrocasFornec::inicializaGrid()
{
    avarias::tituloRegistros(StringGrid);
    TFuncGerais::LimpaGrid(*StringGrid, 7);
}

// Reloads the reasons and selects the prompt again. The combo is cleared only after a successful
// read, so a failure leaves the previous items.
bool TfrmAvariasTrocasFornec::preencheCombo()
{
    QList<QStringList> motivos;
    if (!avarias::le(this, LocalMotivosFornec, [&] { motivos = avarias::dados(meios().banco.conexao()).motivos(); }))
        return false;
    cmbAvarias->clear();
    cmbAvarias->addItem(PrimeiroMotivoFornec);
    // cmbAvariasChange splits this text again at " - ", so the separator must stay the same in
    // both places.
    for (const QStringList &m : motivos)
        cmbAvarias->addItem(m[0] + QStringLiteral(" - ") + m[1]);
    cmbAvarias->setCurrentIndex(0);
    avarias::desconecta(meios().banco);
    return true;
}

// Lists the registrations of the supplier whose document is in edtCNPJForn, so that field must be
// set before the call. A failed read returns false and leaves the grid and the total as they were.
bool TfrmAvariasTrocasFornec::preencheTabelaNoGrid()
{
    const QString cnpj = TFuncGerais::So_NumerosT(edtCNPJForn->text());
    QList<QStringList> linhas;
    if (!avarias::le(this, LocalListaFornec,
                     [&] { linhas = avarias::dados(meios().banco.conexao()).registrosDoFornecedor(cnpj); }))
        return false;
    for (QStringList &l : linhas)
        l[1] = avarias::mascaraDocumento(l[1]);
    avarias::poeLinhas(StringGrid, linhas, 7);
    lbl17->setText(QStringLiteral("Total de registros cadastrados: ") + QString::number(linhas.size()));
    avarias::desconecta(meios().banco);
    return true;
}

void TfrmAvariasTrocasFornec::StringGridClick()
{
    const int row = StringGrid->Row();
    if (row < 1 || row >= StringGrid->RowCount())
        return;
    // The position in this list is the grid column: index 0 is the id, index 7 the quantity and
    // index 12 the quantity already exchanged. A column added to or moved in the query has to be
    // followed here.
    const QList<QLineEdit *> campos = {edtId,          edtCNPJForn, edtFornecedor, edtIdProd, edtProduto,
                                       edtIdAvaria,    edtAvariaTroca, edtQuantidade, edtCusto, edtData,
                                       edtHora,        edtUsuario,  edtQtTrocada};
    for (int c = 0; c < campos.size(); ++c)
        campos[c]->setText(StringGrid->Cells(c, row));
    // The loop has just put the raw cell of column 9 into this field; this replaces it with the
    // converted date. Column 13, the store, has no text field and selects the combo instead.
    edtData->setText(TFuncGerais::RetornaStringData(StringGrid->Cells(9, row)));
    cmbLojas->setCurrentIndex(avarias::indiceDaLoja(cmbLojas, StringGrid->Cells(13, row)));
}

// Prepares an empty registration. Codes, amounts and combos open for input, while the descriptions
// and the data of the record stay disabled because lookups or the grid fill them.
void TfrmAvariasTrocasFornec::Habilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{BtnFornec, BtnProd, edtCNPJForn, edtIdProd, edtQuantidade,
                                                        edtCusto, cmbLojas, cmbAvarias})
        w->setEnabled(true);
    for (QLineEdit *e : {edtId, edtFornecedor, edtProduto, edtIdAvaria, edtAvariaTroca, edtData, edtHora, edtUsuario,
                         edtQtTrocada})
        e->setEnabled(false);
    for (QLineEdit *e : {edtId, edtCNPJForn, edtFornecedor, edtIdProd, edtProduto, edtIdAvaria, edtAvariaTroca,
                         edtData, edtHora, edtUsuario})
        e->clear();
    // The zero values are only a starting point: btnSalvarClick refuses a zero quantity and a zero
    // cost.
    edtQuantidade->setText(QStringLiteral("0,00"));
    edtCusto->setText(QStringLiteral("0,000"));
    edtQtTrocada->setText(QStringLiteral("0,00"));
    // No store is preselected, so the user has to choose one; both the product lookup and the save
    // stop without it.
    cmbLojas->setCurrentIndex(-1);
    cmbAvarias->setCurrentIndex(0);
    StringGrid->setEnabled(false);
    // Focus works only on an enabled widget, so this has to come after the loop that enables the
    // fields.
    cmbLojas->setFocus();
    // The list is dropped open to prompt the first choice, but only when the combo is on screen.
    if (cmbLojas->isVisible())
        cmbLojas->showPopup();
}

// Closes all fields and clears the record, except edtCNPJForn and edtFornecedor: the supplier
// stays visible next to the registrations listed for it.
void TfrmAvariasTrocasFornec::Desabilita()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtId, edtCNPJForn, edtFornecedor, edtIdProd, edtProduto,
                                                        edtIdAvaria, edtAvariaTroca, edtQuantidade, edtCusto,
                                                        edtQtTrocada, edtData, edtHora, edtUsuario, BtnFornec,
                                                        BtnProd, cmbLojas, cmbAvarias})
        w->setEnabled(false);
    for (QLineEdit *e : {edtId, edtIdProd, edtProduto, edtIdAvaria, edtAvariaTroca, edtQuantidade, edtCusto,
                         edtQtTrocada, edtData, edtHora, edtUsuario})
        e->clear();
    // Goes back to the store of the last insert. Index 2 is restored in a list of five, but gives
    // no selection when the list has shrunk to two; the initial -1 also selects nothing.
    cmbLojas->setCurrentIndex(pItemIndexLoja < cmbLojas->count() ? pItemIndexLoja : -1);
    StringGrid->setEnabled(true);
}

void TfrmAvariasTrocasFornec::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    // Runs after the base handler, so the cleared fields and the open store list are the final
    // state.
    Habilita();
}

void TfrmAvariasTrocasFornec::cmbLojasChange()
{
    pLoja = cmbLojas->currentText().left(2);
    // The result is not needed here, because the save checks the store again before it writes.
    avarias::checaLoja(this, cmbLojas, pLoja);
}

// Splits the chosen text into code and description. For "3 - Quebrado" the separator is at
// position 1, so the id is "3" and the description starts at 1 + 3 = 4, "Quebrado".
void TfrmAvariasTrocasFornec::cmbAvariasChange()
{
    if (cmbAvarias->currentIndex() <= 0)
    {
        Mensagem(QStringLiteral("Selecione um item válido na lista."), avarias::TituloFornecedores);
        return;
    }
    const QString texto = cmbAvarias->currentText();
    const QString separador = QStringLiteral(" - ");
    edtIdAvaria->setText(texto.left(texto.indexOf(separador)));
    edtAvariaTroca->setText(texto.mid(texto.lastIndexOf(separador) + separador.size()));
}

void TfrmAvariasTrocasFornec::edtCNPJFornKeyPress(QObject *, QChar &Key)
{
    // Character 13 is Enter; other keys pass without a lookup.
    if (Key != QChar(13))
        return;
    const auto r = m_faces.leituras.ChecaCnpjBanco(edtCNPJForn->text());
    if (!r)
    {
        // Both fields are emptied, so a supplier found earlier cannot be saved under a document
        // that was not found: the save requires a supplier name.
        edtCNPJForn->clear();
        edtFornecedor->clear();
        Mensagem(QStringLiteral("Cnpj Fornecedor não Encontrado"));
        return;
    }
    // Set before the list is loaded, because preencheTabelaNoGrid takes the supplier from this
    // field.
    edtCNPJForn->setText(avarias::mascaraDocumento(r->cnpj));
    edtFornecedor->setText(r->razao);
    preencheTabelaNoGrid();
}

void TfrmAvariasTrocasFornec::edtCNPJFornKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnFornecedorClick();
}

void TfrmAvariasTrocasFornec::edtIdProdKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnProdutoClick();
}

void TfrmAvariasTrocasFornec::btnFornecedorClick()
{
    // When the search returns no supplier, an empty record takes its place and its values
    // overwrite both fields.
    const auto f = consulta::abre<TfrmConsFornec>(this, m_faces).value_or(FornecedorConsultado{});
    edtCNPJForn->setText(avarias::mascaraDocumento(f.cnpjCpf));
    edtFornecedor->setText(f.razaoSocial);
    // The search does not load the registrations; with the focus here, Enter runs the lookup that
    // does.
    edtCNPJForn->setFocus();
}

void TfrmAvariasTrocasFornec::edtIdProdKeyPress(QObject *, QChar &Key)
{
    if (Key == QChar(13))
        leProduto();
}

// The cost comes from the store chosen for the event.
void TfrmAvariasTrocasFornec::leProduto()
{
    // Used by each failure below. With the description empty, the save refuses the product until a
    // lookup succeeds.
    auto limpa = [this] {
        edtIdProd->clear();
        edtProduto->clear();
        edtCusto->clear();
    };
    // Text without a valid number becomes 0 and then goes through the same lookup.
    const qint64 produto = TFuncGerais::So_NumerosT(edtIdProd->text()).toLongLong();
    const QString loja = cmbLojas->currentIndex() >= 0 ? cmbLojas->currentText().left(2) : QString();
    // Cost is kept by store, so without one there is nothing to look up.
    if (loja.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma loja válida"), TituloCadastroFornec);
        limpa();
        return;
    }
    if (!avarias::conecta(meios().banco))
    {
        janelas::avisaSemConexao(this);
        Mensagem(QStringLiteral("Produto não Encontrado"));
        limpa();
        return;
    }
    std::optional<avarias::CustoProduto> c;
    const bool leu =
        janelas::passoBanco(this,
                            {.local = QStringLiteral("Erro de Leitura ProdExt"),
                             .texto = QStringLiteral("Erro de Leitura ProdExt %1"),
                             .titulo = QStringLiteral("Erro Carregando Tabela ")},
                            [&] { c = avarias::dados(meios().banco.conexao()).custoNaLoja(produto, loja.toInt()); });
    // A failed read and a product without a cost record in this store end the same way: the
    // message and three cleared fields.
    if (!leu || !c)
    {
        Mensagem(QStringLiteral("Produto não Encontrado"));
        limpa();
        return;
    }
    // The stored cost has a decimal point, which is turned into a comma for br::parseMoney: "12.5"
    // becomes "12,5" and is shown with three decimals. Text that cannot be read is shown as a
    // default Money.
    edtCusto->setText(br::formatFloat(QStringLiteral("###,###,##0.000"), br::parseMoney(c->custo.replace(u'.', u','))
                                                                              .value_or(Money())));
    edtProduto->setText(c->descricao);
    avarias::desconecta(meios().banco);
}

void TfrmAvariasTrocasFornec::btnProdutoClick()
{
    const ProdutoConsultado p = consulta::abre<TfrmConsProd>(this, m_faces).value_or(ProdutoConsultado{});
    // A search closed without a choice leaves the current product as it is, unlike the supplier
    // search.
    if (p.id > 0)
    {
        edtIdProd->setText(QString::number(p.id));
        edtProduto->setText(p.descricao);
    }
    // The search brings no cost, so the focus returns here for the user to press Enter and run
    // leProduto.
    edtIdProd->setFocus();
}

// Enter in the cost field saves as well. The key is tested first because the filter receives it by
// reference and may change it.
void TfrmAvariasTrocasFornec::SoNumerosDecimais3b(QObject *Sender, QChar &Key)
{
    const bool enter = Key == QChar(13);
    SoNumerosDecimais3(Sender, Key);
    if (enter)
        salva();
}

// Runs the checks from the store to the cost, then the question, then the write. Each refusal
// returns before the database is changed and leaves the typed values on screen.
void TfrmAvariasTrocasFornec::btnSalvarClick()
{
    const QString codigo = cmbLojas->currentIndex() >= 0 ? cmbLojas->currentText().left(2) : QString();
    if (!avarias::checaLoja(this, cmbLojas, codigo))
        return;
    if (codigo.isEmpty())
    {
        Mensagem(QStringLiteral("Selecione uma loja válida"), TituloCadastroFornec);
        return;
    }
    // Tests the descriptions and not the codes, because lookups fill them: after Habilita, a code
    // typed without Enter leaves its description empty and is stopped here.
    if (edtFornecedor->text().isEmpty() || edtProduto->text().isEmpty() || edtAvariaTroca->text().isEmpty())
    {
        Mensagem(QStringLiteral("Informe o Fornecedor, Produto e a descricção de Avaria/troca."), TituloCadastroFornec);
        return;
    }
    const std::optional<Money> quantidade = numeroFornec(edtQuantidade);
    if (!quantidade || quantidade->isZero())
    {
        Mensagem(QStringLiteral("Informe uma quantidade válida."), TituloCadastroFornec);
        return;
    }
    const std::optional<Money> custo = numeroFornec(edtCusto);
    if (!custo || custo->isZero())
    {
        Mensagem(QStringLiteral("Informe o custo do produto."), TituloCadastroFornec);
        return;
    }
    // Asked before connecting, so no connection is opened just to wait for the answer.
    if (!Confirma(QStringLiteral("Podemos Incluir o Produto ?")))
        return;
    if (!avarias::conecta(meios().banco))
    {
        janelas::avisaSemConexao(this);
        return;
    }
    if (pBotao == janelas::Estado::Inclui)
    {
        // Remembered so that Desabilita can select the same store again after the fields are
        // cleared.
        pItemIndexLoja = cmbLojas->currentIndex();
        avarias::Registro r;
        // Needs the connection opened just above, since it is given the database.
        r.cnpj = fornecedores::chaveParceiro(meios().banco, meios().erros, edtCNPJForn->text());
        r.motivo = edtIdAvaria->text().trimmed().toLongLong();
        r.produto = TFuncGerais::So_NumerosT(edtIdProd->text()).toLongLong();
        r.quantidade = *quantidade;
        r.custo = *custo;
        // Date and time of the registration are those of the clock at saving, not the texts in
        // edtData and edtHora.
        r.data = TFuncGerais::Dat_Car(relogio::hoje());
        r.hora = relogio::hora().toString(QStringLiteral("hh:mm:ss"));
        r.usuario = sessao().idUsuario;
        r.loja = codigo.toInt();
        QString recusa;
        const QString produto = QString::number(r.produto);
        // registra gets the address of this flag and falha captures it by reference, so its value
        // at the moment of the error picks the message: false for the insert, true for the stock
        // update. Both must see the same variable.
        bool noEstoque = false;
        // the registration and the stock decrease each say and log their own failure; neither is stored
        const auto falha = [&](const db::DbError &) -> janelas::Falha
        {
            if (noEstoque)
                return {.local = QStringLiteral("Atualização Qt.Prod.") + produto,
                        .texto = QStringLiteral("Erro Grav.Produtos %1"),
                        .titulo = QStringLiteral("Erro de gravação no Banco")};
            return {.local = QStringLiteral("Insert TrocasForn ") + produto,
                    .texto = QStringLiteral("Não foi possível gravar %1"),
                    .titulo = QStringLiteral("Erro de gravação no Banco")};
        };
        if (!janelas::passoBancoPorErro(
                this, falha, [&] { recusa = avarias::dados(meios().banco.conexao()).registra(r, &noEstoque); }))
            return;
        // A refusal comes back as text without a database error. It is shown, and the window stays
        // open for correction.
        if (!recusa.isEmpty())
        {
            Mensagem(recusa, TituloCadastroFornec);
            return;
        }
    }
    // Repaints can happen here, but clicks and keys wait, so a second save cannot start before the
    // reload has finished.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    MudaEstado(janelas::Estado::Gravado);
    TFuncGerais::LimpaGrid(*StringGrid, 7);
    // Also returns the combo to its prompt, so that the next product does not start with the
    // reason of this one.
    preencheCombo();
    // Still finds the supplier in edtCNPJForn, so the new registration appears in the list.
    preencheTabelaNoGrid();
    avarias::desconecta(meios().banco);
    // On yes, only the product, reason, quantity and cost are cleared; store and supplier stay for
    // the next item. The window returns to Inclui, the state the insert above requires, and the
    // focus goes to the product.
    if (Confirma(QStringLiteral("Inclui mais Produtos desse Fornecedor ?")))
    {
        for (QLineEdit *e : {edtIdProd, edtProduto, edtIdAvaria, edtAvariaTroca, edtQuantidade, edtCusto})
            e->clear();
        MudaEstado(janelas::Estado::Inclui);
        edtIdProd->setFocus();
        return;
    }
    Repouso();
}

// A registration cannot be edited. After the message the window goes back to rest and the reasons
// are reloaded with the prompt selected.
void TfrmAvariasTrocasFornec::btnEditarClick()
{
    Mensagem(avarias::NaoPermitida, avarias::TituloFornecedores);
    Repouso();
    preencheCombo();
}

void TfrmAvariasTrocasFornec::btnDeletarClick()
{
    // Only tells the user to reverse the registration instead; the state and the fields do not
    // change.
    Mensagem(QStringLiteral("Ação não Permitida, Baixe por Estorno"), TituloCadastroFornec);
}

// Drops the entry in progress; the reload at the end puts the reasons combo back on its prompt.
void TfrmAvariasTrocasFornec::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    Repouso();
    preencheCombo();
}
