/*
 * Records how much of an open exchange has been written off with its supplier. FormShow loads the
 * open registrations; a click on one copies its cells into the fields and has leBaixas list its
 * earlier write-offs and work out what remains. The user then types an amount, and btnSalvarClick
 * sends it to a stored procedure, returns the window to rest and reloads the list. The hidden
 * edtIdAT carries the chosen registration from the click to the save, so a row has to be clicked
 * first. Editing and deleting are refused with a message.
 */
#include "stock/avarias/frm_AvariasTrocasBaixas.h"

#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/db/FunctionAnswer.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "stock/Numeros.h"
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
const QString TituloJanelaBaixas = QStringLiteral("Baixa de Avarias/Trocas junto ao Fornecedor");
const QString TituloCadastroBaixas = QStringLiteral("Cadastro avarias/trocas/baixas");
const QString LocalListaBaixas = QStringLiteral("Select frm_AvariasTrocasBaixas, AvariasTrocasFornec");
const QString LocalBaixasBaixas = QStringLiteral("Select frm_AvariasTrocasBaixas, AvariasTrocasBaixas");
const QString LocalGravaBaixas = QStringLiteral("ins_AvariasTrocasBaixa_001, frm_AvariasTrocasBaixas");

// Reads an amount as the database delivers it, unlike br::parseMoney, which reads the text of the
// window. An empty or unreadable cell becomes a default Money, so it adds nothing to the running
// sum in leBaixas and does not stop the list.
Money valorBaixas(const QString &banco)
{
    return Money::fromString(banco.trimmed()).value_or(Money());
}
} // namespace

TfrmAvariasTrocasBaixas::TfrmAvariasTrocasBaixas(QWidget *parent, const janelas::MeiosJanela &m) : TCrudPadraoGrid(parent, m)
{
    mostraSoNaPrimeira();
    setObjectName(QStringLiteral("frmAvariasTrocasBaixas"));
    setWindowTitle(TituloJanelaBaixas);
    resize(1000, 690);
    lbl10->setText(QStringLiteral("Baixa"));
    btnNovo->setToolTip(QStringLiteral("Baixa"));
    auto *g = new QGridLayout;
    cmbLojas = new QComboBox(this);
    cmbLojas->setMinimumWidth(220);
    edtId = avarias::campo(this, 80);
    edtIdAT = avarias::campo(this, 80);
    // Hidden because it repeats edtId; btnSalvarClick takes the registration from here, and an
    // empty text means that no row was chosen.
    edtIdAT->hide();
    edtCNPJForn = avarias::campo(this, 160);
    edtFornecedor = avarias::campo(this);
    edtIdProd = avarias::campo(this, 100);
    edtProduto = avarias::campo(this);
    edtQuantidade = avarias::campo(this, 110);
    edtBaixa = avarias::campo(this, 110);
    edtTrocado = avarias::campo(this, 110);
    edtRestante = avarias::campo(this, 110);
    edtData = avarias::campo(this, 100);
    edtHora = avarias::campo(this, 80);
    edtUsuario = avarias::campo(this);
    // The closing numbers are row, column and columns taken: the store covers columns 0 and 1, so
    // the id starts at column 2.
    avarias::poe(g, this, QStringLiteral("Loja do evento da troca:"), cmbLojas, 0, 0, 2);
    avarias::poe(g, this, QStringLiteral("Id:"), edtId, 0, 2);
    avarias::poe(g, this, QStringLiteral("Data:"), edtData, 0, 3);
    avarias::poe(g, this, QStringLiteral("Hora:"), edtHora, 0, 4);
    avarias::poe(g, this, QStringLiteral("Usuário:"), edtUsuario, 0, 5);
    avarias::poe(g, this, QStringLiteral("Fornecedor:"), edtCNPJForn, 1, 0);
    // No title, because the name continues the supplier document to its left; the product row
    // below is built the same way.
    avarias::poe(g, this, QString(), edtFornecedor, 1, 1, 5);
    avarias::poe(g, this, QStringLiteral("Produto:"), edtIdProd, 2, 0);
    avarias::poe(g, this, QString(), edtProduto, 2, 1, 5);
    avarias::poe(g, this, QStringLiteral("Quantidade da troca:"), edtQuantidade, 3, 0);
    avarias::poe(g, this, QStringLiteral("Baixa:"), edtBaixa, 3, 1);
    avarias::poe(g, this, QStringLiteral("Quant.trocada:"), edtTrocado, 3, 2);
    avarias::poe(g, this, QStringLiteral("Quant.restante:"), edtRestante, 3, 3);
    g->addWidget(new QLabel(QStringLiteral("Escolha o Item na Grade e Clique em Baixa"), this), 7, 4, 1, 2);
    // only the amount written off is typed; the rest shows the exchange chosen in the grid
    const auto mostrado = [](QWidget *w, const QString &vazio = {})
    { return CampoCrud{.widget = w, .automatico = true, .vazio = vazio, .limpaEmRepouso = true}; };
    const QString zero = QStringLiteral("0,00");
    // Has to come after the fields are created, since it takes their pointers. The four quantity
    // fields get "0,00" as their empty text, the others an empty string.
    defineCampos({mostrado(cmbLojas), mostrado(edtId), mostrado(edtIdAT), mostrado(edtCNPJForn),
                  mostrado(edtFornecedor), mostrado(edtIdProd), mostrado(edtProduto), mostrado(edtQuantidade, zero),
                  {.widget = edtBaixa, .vazio = zero, .limpaEmRepouso = true}, mostrado(edtTrocado, zero),
                  mostrado(edtRestante, zero), mostrado(edtData), mostrado(edtHora), mostrado(edtUsuario)});
    // Position matters: the fields go in at index 1 and lbl17 at index 2, directly under them,
    // while whatever the base class had placed from index 1 on moves down. Label9 and the second
    // grid are appended at the end.
    layoutPrincipal()->insertLayout(1, g);
    lbl17 = new QLabel(this);
    layoutPrincipal()->insertWidget(2, lbl17);
    Label9 = new QLabel(this);
    layoutPrincipal()->addWidget(Label9);
    // The leading :: is needed because the inherited member StringGrid hides the class of the same
    // name inside this class.
    StringGridBaixa = new ::StringGrid(this);
    StringGridBaixa->setObjectName(QStringLiteral("StringGridBaixa"));
    layoutPrincipal()->addWidget(StringGridBaixa, 1);
    inicializaGrid();
    inicializaGridBaixa();

    FormCreate();
    OnKeyPress(edtBaixa, &TFormBase::SoNumerosDecimais);
    // The clicked signal comes from the mouse, so moving through the rows with the arrow keys does
    // not load a registration.
    connect(StringGrid, &QAbstractItemView::clicked, this, &TfrmAvariasTrocasBaixas::StringGridClick);
}

TfrmAvariasTrocasBaixas::~TfrmAvariasTrocasBaixas() = default;

void TfrmAvariasTrocasBaixas::closeEvent(QCloseEvent *event)
{
    FormClose();
    TCrudPadraoGrid::closeEvent(event);
}

void TfrmAvariasTrocasBaixas::FormClose()
{
    // Setting this during the close event is early enough, as Qt tests the attribute after the
    // event was accepted. The window then deletes itself, so a pointer kept elsewhere must not be
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TfrmAvariasTrocasBaixas::FormShow()
{
    MudaEstado(janelas::Estado::Repouso);
    Desabilita();
    avarias::preencheLojas(cmbLojas, meios().sessao);
    inicializaGrid();
    inicializaGridBaixa();
    preencheTabelaNoGrid();
    // preencheTabelaNoGrid ends by disconnecting, so the connection is asked for again here. The
    // profile is checked by object name and title, and only when the connection succeeded; if
    // either fails the window closes.
    if (!avarias::conecta(meios().banco) || !meios().acessos.AcessoPerfil(objectName(), windowTitle()))
        close();
}

void TfrmAvariasTrocasBaixas::inicializaGrid()
{
    avarias::tituloRegistros(StringGrid);
    TFuncGerais::LimpaGrid(*StringGrid, 7);
}

void TfrmAvariasTrocasBaixas::inicializaGridBaixa()
{
    // Eight columns match the eight titles below and the eight cells of each row built in
    // leBaixas; a change to one needs the same change in the others.
    StringGridBaixa->setColCount(8);
    TFuncGerais::LimpaGrid(*StringGridBaixa, 7);
    janelas::montaTitulos(StringGridBaixa, {{"Id.", 30},
                                            {"Quant.Inicial", 80},
                                            {"Baixas", 50},
                                            {"Diferença", 70},
                                            {"Data", 70},
                                            {"Hora", 60},
                                            {"Usuário", 150},
                                            {"Id.avarias/troca", 100}});
}

// Lists the open registrations. A failed read returns false before the grid or the count label is
// touched, so both keep what they showed.
bool TfrmAvariasTrocasBaixas::preencheTabelaNoGrid()
{
    QList<QStringList> linhas;
    if (!avarias::le(this, LocalListaBaixas, [&] { linhas = avarias::dados(meios().banco.conexao()).abertos(); }))
        return false;
    // The document is masked in the rows themselves, so the grid and later edtCNPJForn, which
    // copies the cell, show the same text.
    for (QStringList &l : linhas)
        l[1] = avarias::mascaraDocumento(l[1]);
    avarias::poeLinhas(StringGrid, linhas, 7);
    lbl17->setText(QStringLiteral("Registros de fornecedores que possuem trocas. ") + QString::number(linhas.size()) +
                   QStringLiteral(" registros."));
    avarias::desconecta(meios().banco);
    return true;
}

// Copies the clicked registration into the fields. Cells 5, 6, 8 and 12 of the row have no field
// in this window and are skipped.
void TfrmAvariasTrocasBaixas::StringGridClick()
{
    const int row = StringGrid->Row();
    const int col = qMax(0, StringGrid->Col());
    // Row 0 holds the titles. The cell tested is the one in the current column, with a missing
    // column taken as 0, so a click on an empty cell changes nothing.
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(col, row).trimmed().isEmpty())
        return;
    edtIdAT->setText(StringGrid->Cells(0, row));
    edtId->setText(StringGrid->Cells(0, row));
    edtCNPJForn->setText(StringGrid->Cells(1, row));
    edtFornecedor->setText(StringGrid->Cells(2, row));
    edtIdProd->setText(StringGrid->Cells(3, row));
    edtProduto->setText(StringGrid->Cells(4, row));
    // The decimal point becomes a comma because leBaixas reads this field back with
    // br::parseMoney: "12.50" is shown as "12,50". It must therefore be set before leBaixas is
    // called below.
    edtQuantidade->setText(StringGrid->Cells(7, row).replace(u'.', u','));
    edtData->setText(TFuncGerais::RetornaStringData(StringGrid->Cells(9, row)));
    edtHora->setText(StringGrid->Cells(10, row));
    edtUsuario->setText(StringGrid->Cells(11, row));
    // The save takes the store code from this combo, so it has to follow the chosen row.
    cmbLojas->setCurrentIndex(avarias::indiceDaLoja(cmbLojas, StringGrid->Cells(13, row)));
    leBaixas(StringGrid->Cells(0, row).toLongLong());
}

// Lists the write-offs of one registration with a running difference, then fills the totals. With
// an initial quantity of 10 and write-offs of 3 and 2, the rows show differences of 7 and 5,
// edtTrocado gets 5 and edtRestante 5.
bool TfrmAvariasTrocasBaixas::leBaixas(qint64 registro)
{
    QList<QStringList> linhas;
    if (!avarias::le(this, LocalBaixasBaixas,
                     [&] { linhas = avarias::dados(meios().banco.conexao()).baixas(registro); }))
        return false;
    // Taken from the field and not from the query, so the caller must have filled edtQuantidade
    // for this same registration.
    const Money quantidade = br::parseMoney(edtQuantidade->text()).value_or(Money());
    Money soma;
    QList<QStringList> grade;
    for (const QStringList &l : linhas)
    {
        // Added before the row is built, so that the difference of a row already includes its own
        // write-off. The result depends on the order in which the query returns the rows.
        soma += valorBaixas(l[2]);
        grade << QStringList{l[0],
                             stock::textoCurto(valorBaixas(l[1])),
                             stock::textoCurto(valorBaixas(l[2])),
                             stock::textoCurto(valorBaixas(l[1]) - soma),
                             TFuncGerais::RetornaStringData(l[3]),
                             l[4],
                             l[5],
                             l[6]};
    }
    avarias::poeLinhas(StringGridBaixa, grade, 7);
    // Without any write-offs the sum stays at its starting value and the whole quantity remains.
    edtTrocado->setText(stock::textoCurto(soma));
    edtRestante->setText(stock::textoCurto(quantidade - soma));
    Label9->setText(QStringLiteral("Registros de baixas referentes ao fornecedor em ordem cronológica. ") +
                    QString::number(linhas.size()) + QStringLiteral(" registros."));
    avarias::desconecta(meios().banco);
    return true;
}

void TfrmAvariasTrocasBaixas::Habilita()
{
    TCrudPadraoGrid::Habilita();
    edtBaixa->setFocus();
    // Locked while an amount is typed: a click on another row would replace edtIdAT and the
    // quantities, and the amount would go to a different registration.
    StringGrid->setEnabled(false);
}

void TfrmAvariasTrocasBaixas::Desabilita()
{
    TCrudPadraoGrid::Desabilita();
    // Undoes the lock set by Habilita, so that another registration can be chosen.
    StringGrid->setEnabled(true);
}

void TfrmAvariasTrocasBaixas::btnNovoClick()
{
    TCrudPadraoGrid::btnNovoClick();
    // Runs after the base handler, so the focus on edtBaixa and the locked grid are what the user
    // ends up with.
    Habilita();
}

// Checks the store permission, the chosen registration and the amount before it connects; each
// refusal returns with the fields as they are, so the user can correct and save again.
void TfrmAvariasTrocasBaixas::btnSalvarClick()
{
    // The first two characters of the store text are its code; with no store selected the code is
    // empty.
    pLoja = cmbLojas->currentIndex() >= 0 ? cmbLojas->currentText().left(2) : QString();
    if (!meios().acessos.ChecaUsuLoja(pLoja))
    {
        Mensagem(avarias::SemPermissaoLoja + pLoja, avarias::TituloLoja);
        return;
    }
    if (edtIdAT->text().isEmpty())
    {
        Mensagem(QStringLiteral("Selecione um registro de avarias/troca na lista abaixo."), TituloCadastroBaixas);
        return;
    }
    // "1.234,50" as the two-decimal filter writes it
    const std::optional<Money> baixa = br::parseMoney(edtBaixa->text().trimmed());
    // Unreadable text gives no value, and zero is refused as well, so the "0,00" of an untouched
    // field does not get through.
    if (!baixa || baixa->isZero())
    {
        Mensagem(QStringLiteral("Informe uma quantidade válida."), TituloCadastroBaixas);
        return;
    }
    if (!avarias::conecta(meios().banco))
    {
        janelas::avisaSemConexao(this);
        return;
    }
    if (pBotao == janelas::Estado::Inclui)
    {
        // Taken outside the step because db::answerOf reads the answer from this same procedure
        // after it has run.
        db::DbStoredProc &sp = meios().banco.procedimento();
        const auto grava = [&]
        {
            sp.setStoredProcName(QStringLiteral("ins_AvariasTrocasBaixa_001"));
            sp.clearParams();
            // Both amounts pass through Money, so the procedure receives Money's own text and not
            // the "1.234,50" of the window.
            sp.ParamByName(QStringLiteral("quantidade"))
                .setAsString(br::parseMoney(edtQuantidade->text()).value_or(Money()).toString());
            sp.ParamByName(QStringLiteral("baixa")).setAsString(baixa->toString());
            // Date and time come from the clock at the moment of saving; edtData and edtHora
            // belong to the registration and are not sent.
            sp.ParamByName(QStringLiteral("datacad")).setAsString(TFuncGerais::Dat_Car(relogio::hoje()));
            sp.ParamByName(QStringLiteral("horacad"))
                .setAsString(relogio::hora().toString(QStringLiteral("hh:mm:ss")));
            sp.ParamByName(QStringLiteral("usuario")).setAsString(QString::number(sessao().idUsuario));
            sp.ParamByName(QStringLiteral("idavtrforn")).setAsString(edtIdAT->text().trimmed());
            // The code goes as a number: "03" is sent as 3.
            sp.ParamByName(QStringLiteral("id_lojap")).setAsInteger(pLoja.toInt());
            sp.ExecProc();
        };
        if (!janelas::passoBanco(this,
                                 {.local = LocalGravaBaixas,
                                  .texto = QStringLiteral("ERRO DE GRAVAÇÃO no Banco de Dados. \r%1\r"
                                                          "Os registros não foram gravados."),
                                  .titulo = QStringLiteral("Erro de gravação no Banco")},
                                 grava))
            return;
        // The procedure can run without a database error and still refuse the write-off. Its text
        // is then shown, and the window is not reset.
        const db::FunctionAnswer resposta = db::answerOf(sp);
        if (!resposta)
        {
            Mensagem(resposta.text, TituloCadastroBaixas);
            return;
        }
        Mensagem(QStringLiteral("Registro gravado com sucesso"), TituloCadastroBaixas);
    }
    // Lets pending repaints happen while holding back clicks and keys, so the user cannot start
    // another action before the window is back at rest.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    Repouso();
    // Both grids are emptied first, so that if the reload fails no rows from before the save stay
    // on screen.
    TFuncGerais::LimpaGrid(*StringGrid, 7);
    TFuncGerais::LimpaGrid(*StringGridBaixa, 7);
    preencheTabelaNoGrid();
    avarias::desconecta(meios().banco);
}

// Write-offs cannot be changed: the window enters the edit state only for the message and goes
// back to rest.
void TfrmAvariasTrocasBaixas::btnEditarClick()
{
    MudaEstado(janelas::Estado::Altera);
    Mensagem(avarias::NaoPermitida, avarias::TituloFornecedores);
    Repouso();
}

void TfrmAvariasTrocasBaixas::btnDeletarClick()
{
    MudaEstado(janelas::Estado::Altera);
    StringGrid->setEnabled(false);
    Mensagem(avarias::NaoPermitida, avarias::TituloFornecedores);
}

void TfrmAvariasTrocasBaixas::btnDesfazClick()
{
    TCrudPadraoGrid::btnDesfazClick();
    Repouso();
}
