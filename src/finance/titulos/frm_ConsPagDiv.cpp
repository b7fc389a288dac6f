/*
 * Lists the hand-typed expense notes of one supplier and hands one of them back to the window that
 * opened it. Enter in the CNPJ box or the supplier look-up fills in the name; the Consulta button
 * reads the notes by the CNPJ text alone and fills the grid. Transfere() copies a row into the
 * read-only edits and public_IdNf, and escolhida() builds its answer from those, so they are the
 * state shared between choosing and handing back. Both reads use a flag to tell a failed
 * connection from an empty result.
 */
#include "finance/titulos/frm_ConsPagDiv.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/titulos/dados/TitulosSql.h"
#include "platform/sys/BrFormat.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"
#include "registries/fornecedores/dados/ChaveParceiro.h"
#include "registries/fornecedores/frm_ConsFornec.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using janelas::rotulo;

namespace
{
// The least number of note rows the grid keeps. Row 0 holds the titles, hence the + 1 wherever
// this is used.
constexpr int LinhasConsPagDiv = 14;
const QString TituloFornecedor = QStringLiteral("Acesso ao Banco Fornecedores");

// A failed read is only told, with the database's text: nothing logged, the connection kept.
janelas::Falha falhaDeLeitura(const QString &leitura)
{
    return {.local = {},
            .texto = QStringLiteral("Erro de Leitura ") + leitura + QStringLiteral(" %1"),
            .titulo = QString(),
            .registra = false,
            .desconecta = false};
}
} // namespace

TfrmConsPagDiv::TfrmConsPagDiv(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoMover, Fecha::DuploCliqueOuEsc)
{
    // The widgets are created here, so this has to run before the handlers below are attached to
    // them.
    setupUi();
    FormCreate();
    OnKeyPress(edt_CnpjFab, &TfrmConsPagDiv::edt_CnpjFabKeyPress);
    OnKeyDown(edt_CnpjFab, &TfrmConsPagDiv::edt_CnpjFabKeyUp);
    connect(btnConsulta, &QToolButton::clicked, this, &TfrmConsPagDiv::btnConsultaClick);
    connect(btnAltVenc, &QPushButton::clicked, this, &TfrmConsPagDiv::btnAltVencClick);
}

TfrmConsPagDiv::~TfrmConsPagDiv() = default;

void TfrmConsPagDiv::setupUi()
{
    setObjectName(QStringLiteral("frmConsPagDiv"));
    setWindowTitle(QStringLiteral("Consulta Contas a Pagar Diversos"));
    resize(980, 560);
    // A max of 0 sets no length limit. A field that is not enabled is made read-only, not
    // disabled, so its text can still be selected and copied.
    const auto campo = [this](int max, bool habilitado)
    {
        auto *e = new QLineEdit(this);
        if (max > 0)
            setMaxLength(e, max);
        e->setReadOnly(!habilitado);
        return e;
    };
    edt_CnpjFab = campo(14, true);
    setNumbersOnly(edt_CnpjFab);
    edt_CnpjFab->setMaximumWidth(150);
    edt_RazaoFab = campo(0, false);
    btnConsulta = janelas::botao(QStringLiteral("btnConsulta"), QStringLiteral("..."),
                                 QStringLiteral("Consulta Fornecedores (F2)"), this);
    btnConsulta->setFixedWidth(32);
    btnAltVenc = new TColorButton(QStringLiteral("Consulta"), this);
    criaLista();
    StringGrid->setColCount(8);
    StringGrid->setFixedCols(1);
    StringGrid->setRowCount(LinhasConsPagDiv + 1);
    // The column order is shared with btnAltVencClick(), which fills the rows, and Transfere(),
    // which reads them by index; change all three together. Column 1 is filled with the note's
    // CNPJ.
    janelas::montaTitulos(StringGrid, {{"Loja", 60},
                                       {" Despesa", 110},
                                       {" Nota", 90},
                                       {" Série", 70},
                                       {" Valor", 70},
                                       {" Digitação", 70},
                                       {" Observação", 420},
                                       {"", 0}}); // the note key, not shown
    edt_Lj = campo(0, false);
    edt_Nota = campo(0, false);
    edt_Serie = campo(0, false);
    edt_TotalNota = campo(0, false);
    edt_TotalNota->setAlignment(Qt::AlignRight);
    edt_Recebimento = campo(0, false);
    edt_Obs = campo(0, false);
    for (QLineEdit *e : {edt_Lj, edt_Serie})
        e->setMaximumWidth(60);

    auto *fornecedor = new QHBoxLayout;
    fornecedor->addWidget(rotulo(QStringLiteral("Fornecedor"), this));
    fornecedor->addWidget(edt_CnpjFab);
    fornecedor->addWidget(btnConsulta);
    fornecedor->addWidget(edt_RazaoFab, 1);
    fornecedor->addWidget(btnAltVenc);

    auto *escolhida = new QGridLayout;
    const std::pair<const char *, QLineEdit *> campos[] = {{"Loja", edt_Lj},
                                                           {"Nota", edt_Nota},
                                                           {"Série", edt_Serie},
                                                           {"Valor", edt_TotalNota},
                                                           {"Digitação", edt_Recebimento},
                                                           {"Observação", edt_Obs}};
    int c = 0;
    for (const auto &[titulo, e] : campos)
    {
        escolhida->addWidget(rotulo(QString::fromUtf8(titulo), this), 0, c);
        // c moves on only here, so each caption in row 0 and its edit in row 1 share a column.
        escolhida->addWidget(e, 1, c++);
    }
    escolhida->setColumnStretch(5, 1);

    auto *v = new QVBoxLayout(this);
    v->addLayout(fornecedor);
    v->addWidget(StringGrid, 1);
    v->addLayout(escolhida);
}

// Replaces the typed text with the partner key, then reads the supplier by it. Every way to return
// false has shown its own message first, and the name edit is written only on success.
bool TfrmConsPagDiv::testaFornecedor()
{
    const QString cnpj = fornecedores::chaveParceiro(meios().banco, meios().erros, edt_CnpjFab->text());
    edt_CnpjFab->setText(cnpj);
    std::optional<finance::titulos::Fornecedor> f;
    // The guarded step can end without an error although conecta() failed and nothing was read.
    // Without this flag that case would be reported as an unregistered supplier.
    bool lido = false;
    if (!janelas::passoBanco(this, falhaDeLeitura(QStringLiteral("Testa_Cnpj")),
                             [&]
                             {
                                 if (janelas::conecta(this))
                                 {
                                     f = finance::titulos::TitulosSql(meios().banco.conexao()).fornecedor(cnpj);
                                     lido = true;
                                 }
                             }))
        return false;
    if (!lido)
    {
        Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"));
        return false;
    }
    if (!f)
    {
        Mensagem(QStringLiteral("Fornecedor não Cadastrado"), TituloFornecedor);
        return false;
    }
    edt_RazaoFab->setText(f->razaoSocial);
    return true;
}

// Only Enter, character 13, starts the check. On failure a second message follows the one from
// testaFornecedor() and the focus returns to the CNPJ.
void TfrmConsPagDiv::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    if (!testaFornecedor())
    {
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
        edt_CnpjFab->setFocus();
    }
}

void TfrmConsPagDiv::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void finance::titulos::escolheFornecedor(TFormBase *dono, const janelas::MeiosJanela &meios, QLineEdit *cnpj,
                                         QLineEdit *razao)
{
    // When the look-up returns nothing, a default FornecedorConsultado is used, so both edits are
    // overwritten in that case too.
    const auto f = consulta::abre<TfrmConsFornec>(dono, meios).value_or(FornecedorConsultado{});
    cnpj->setText(f.cnpjCpf);
    razao->setText(f.razaoSocial);
    cnpj->setFocus();
}

void TfrmConsPagDiv::btnConsultaClick()
{
    finance::titulos::escolheFornecedor(this, meios(), edt_CnpjFab, edt_RazaoFab);
}

// Reads the notes for the CNPJ as it stands in the edit; fewer than 8 characters are refused
// before the database is touched.
void TfrmConsPagDiv::btnAltVencClick()
{
    if (edt_CnpjFab->text().trimmed().size() < 8)
    {
        Mensagem(QStringLiteral("Escolhar um Fornecedor p/Consulta"));
        return;
    }
    QList<finance::titulos::NotaConta> notas;
    bool lido = false;
    if (!janelas::passoBanco(this, falhaDeLeitura(QStringLiteral("Consulta Notas")),
                             [&]
                             {
                                 if (janelas::conecta(this))
                                 {
                                     notas = finance::titulos::TitulosSql(meios().banco.conexao())
                                                 .notasDoFornecedor(edt_CnpjFab->text().trimmed());
                                     lido = true;
                                 }
                             }))
        return;
    if (!lido)
        return Mensagem(QStringLiteral("Erro de Conexão c/ Banco, Cheque a Internet"));
    // Cleared before the empty test, so the rows of the supplier searched before do not stay on
    // screen. The row count covers the titles and at least 14 rows: 3 notes give 15, 20 notes give
    // 21.
    TFuncGerais::LimpaGrid(*StringGrid, qMax(LinhasConsPagDiv + 1, int(notas.size()) + 1));
    if (notas.isEmpty())
    {
        Mensagem(QStringLiteral("Não Achei lançamentos p/ Esse Fornecedor"));
        edt_CnpjFab->setFocus();
        return;
    }
    QList<QStringList> linhas;
    for (const finance::titulos::NotaConta &n : notas)
        linhas << QStringList{n.loja,
                              n.cnpj,
                              n.nota,
                              n.serie,
                              br::formatFloat(QStringLiteral("###,###,###0.00"), n.vlTotal),
                              TFuncGerais::DataInvToStr(n.dtdg),
                              n.observacao,
                              n.idNf};
    preenche(linhas, LinhasConsPagDiv + 1);
    // Row 1 is the newest note. Taking it at once means that closing the window without a click
    // hands this note back.
    Transfere(1);
}

// Ignores the title row, rows out of range and the blank filler rows, leaving the former choice in
// place. A filler row is known by column 1: a 14-digit CNPJ passes the test, an empty cell does
// not.
void TfrmConsPagDiv::Transfere(int row)
{
    if (row < 1 || row >= StringGrid->RowCount() || StringGrid->Cells(1, row).trimmed().size() <= 8)
        return;
    Public_Chave = row;
    edt_Lj->setText(StringGrid->Cells(0, row));
    edt_Nota->setText(StringGrid->Cells(2, row));
    edt_Serie->setText(StringGrid->Cells(3, row));
    edt_TotalNota->setText(StringGrid->Cells(4, row));
    edt_Recebimento->setText(StringGrid->Cells(5, row));
    edt_Obs->setText(StringGrid->Cells(6, row));
    // The key comes from the hidden last column as it was read, not rebuilt from the visible
    // fields.
    public_IdNf = StringGrid->Cells(7, row);
}

void TfrmConsPagDiv::StringGridClick()
{
    Transfere(StringGrid->Row());
}

void TfrmConsPagDiv::closeEvent(QCloseEvent *event)
{
    FormClose();
    TConsultaLista::closeEvent(event);
}

// Gives a value even when no note was chosen; idNf is then empty, and the caller has to test it,
// as TfrmContasDiversos::btnConsultarClick() does by its length.
std::optional<NotaDiversaConsultada> TfrmConsPagDiv::escolhida() const
{
    return NotaDiversaConsultada{edt_CnpjFab->text(),   edt_RazaoFab->text(),    public_IdNf,
                                 edt_Lj->text(),        edt_Nota->text(),        edt_Serie->text(),
                                 edt_TotalNota->text(), edt_Recebimento->text(), edt_Obs->text()};
}

// Drops the connection held by the meios() the opener passed in. A later read has to go through
// janelas::conecta() again.
void TfrmConsPagDiv::FormClose()
{
    meios().banco.Desconecta();
}
