/*
 * Searches quotations by date range and, if given, by customer, and lists them in a grid. The
 * search button's handler completes the dates, turns them into yymmdd, empties the grid and fills
 * it with what OrcamentosSql::busca returns. Moving through the grid then keeps pId_Orcamento at
 * the id of the current row, with 0 for no quotation. The customer field is checked on Enter or
 * filled by the look-up on F2 or its button.
 */
#include "sales/orcamentos/frm_OrcaCons.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/StringGrid.h"
#include "sales/orcamentos/EntradaOrcamento.h"
#include "sales/orcamentos/dados/OrcamentosSql.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace janelas;
using namespace orcamentos;

// setupUi has to run before the handlers are attached, as it creates the fields and the grid they
// are attached to.
TfrmOrcaCons::TfrmOrcaCons(QWidget *parent, const janelas::Meios &m) : TFormBase(parent, m), m_faces(m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    OnExit(edtDtIni, &TFormBase::Datas);
    OnExit(edtDtFim, &TFormBase::Datas);
    OnKeyPress(edt_CnpjFab, &TfrmOrcaCons::edt_CnpjFabKeyPress);
    // Attached to the key going down, in spite of the handler's name.
    OnKeyDown(edt_CnpjFab, &TfrmOrcaCons::edt_CnpjFabKeyUp);
    connect(btnConsulta, &QPushButton::clicked, this, &TfrmOrcaCons::btnConsultaClick);
    connect(btn_IncItem, &QPushButton::clicked, this, &TfrmOrcaCons::btn_IncItemClick);
    OnKeyDown(StringGrid,
              [this](QObject *, int &Key, Qt::KeyboardModifiers)
              {
                  if (Key == Qt::Key_Escape)
                      close();
              });
    // Follows the current cell, so moving with the arrow keys changes the chosen quotation just as
    // a click does.
    connect(StringGrid->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &atual) { StringGridSelectCell(::StringGrid::linhaDe(atual)); });
}

TfrmOrcaCons::~TfrmOrcaCons() = default;

// Created at the first look-up or search and then reused, so building the window does not yet ask
// for the connection.
OrcamentosSql &TfrmOrcaCons::sql()
{
    if (!m_dados)
        m_dados = std::make_unique<OrcamentosSql>(meios().banco.conexao());
    return *m_dados;
}

void TfrmOrcaCons::setupUi()
{
    setObjectName(QStringLiteral("frmOrcaCons"));
    setWindowTitle(QStringLiteral("Consulta Orçamentos"));
    resize(760, 520);
    edtDtIni = new QLineEdit(this);
    edtDtFim = new QLineEdit(this);
    for (QLineEdit *e : {edtDtIni, edtDtFim})
        setMaxLength(e, 6);
    edt_CnpjFab = new QLineEdit(this);
    setMaxLength(edt_CnpjFab, 14);
    btnConsulta = new QPushButton(QStringLiteral("Consulta ou <F2>"), this);
    edt_RazaoFab = new QLineEdit(this);
    edt_RazaoFab->setReadOnly(true);
    cmb_Loja = new QComboBox(this);
    btn_IncItem = new QPushButton(QStringLiteral("Consulta"), this);
    StringGrid = new ::StringGrid(this);

    auto *campos = new QGridLayout;
    campos->addWidget(rotulo(QStringLiteral("Data Inicial"), this), 0, 0);
    campos->addWidget(edtDtIni, 1, 0);
    campos->addWidget(rotulo(QStringLiteral("Data Final"), this), 0, 1);
    campos->addWidget(edtDtFim, 1, 1);
    campos->addWidget(cmb_Loja, 1, 2, 1, 3);
    campos->addWidget(
        rotulo(QStringLiteral("Informe um Intervalo de Datas e o Cliente ou apenas Intervalo de Datas"), this), 2, 0, 1,
        5);
    campos->addWidget(rotulo(QStringLiteral("Cnpj Cliente"), this), 3, 0);
    campos->addWidget(edt_CnpjFab, 4, 0);
    campos->addWidget(btnConsulta, 4, 1);
    campos->addWidget(edt_RazaoFab, 4, 2, 1, 2);
    campos->addWidget(btn_IncItem, 4, 4);
    for (int c = 0; c < 5; ++c)
        campos->setColumnStretch(c, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(campos);
    v->addWidget(StringGrid, 1);
    TFuncGerais::DesenhaGrid(*StringGrid);
    iniciaGrade();
}

// Going down to the title row before growing to ten drops the rows of an earlier search, which
// could otherwise remain below a shorter result. Row 0 holds the titles, which leaves nine rows
// for data.
void TfrmOrcaCons::iniciaGrade()
{
    StringGrid->setRowCount(1);
    StringGrid->setColCount(6);
    StringGrid->setRowCount(10);
    montaTitulos(
        StringGrid,
        {{" Id Orca", 80}, {" Id-Loja", 80}, {" Cnpj", 115}, {" Razão Social", 280}, {" Data", 80}, {" Total", 80}});
    StringGrid->verticalHeader()->setDefaultSectionSize(22);
}

// Each showing starts with no quotation chosen and an empty grid, so an id from an earlier use is
// not carried over.
void TfrmOrcaCons::FormShow()
{
    pId_Orcamento = 0;
    iniciaGrade();
    preencheLojas(cmb_Loja, meios().sessao);
}

void TfrmOrcaCons::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}

// Acts only on Enter (character 13); other keys pass through untouched.
void TfrmOrcaCons::edt_CnpjFabKeyPress(QObject *, QChar &Key)
{
    if (Key != QChar(13))
        return;
    // Eleven zeros stand for no customer: the field is emptied without a look-up, and the next
    // search covers all customers.
    if (TFuncGerais::So_NumerosT(edt_CnpjFab->text().left(11)) == u"00000000000")
    {
        edt_CnpjFab->clear();
        return;
    }
    // checaCliente has already shown its own message when it returns false; this one adds what the
    // user has to do.
    if (!checaCliente(this, sql(), orcamentos::LocalErro, edt_CnpjFab, edt_RazaoFab))
        Mensagem(QStringLiteral("Informe Corretamente o Fornecedor"), QStringLiteral("Cnpj Fornecedor"));
}

void TfrmOrcaCons::edt_CnpjFabKeyUp(QObject *, int &Key, Qt::KeyboardModifiers)
{
    if (Key == Qt::Key_F2)
        btnConsultaClick();
}

void TfrmOrcaCons::btnConsultaClick()
{
    escolheCliente(this, m_faces, edt_CnpjFab, edt_RazaoFab);
}

// Runs the search. A date counts as filled from six characters on, and the steps below complete
// the range before anything is read.
void TfrmOrcaCons::btn_IncItemClick()
{
    // A start date alone searches that single day.
    if (edtDtIni->text().size() > 5 && edtDtFim->text().size() < 6)
        edtDtFim->setText(edtDtIni->text());
    // Without either date the search covers the last 30 days: on 15/03/24 it runs from 14/02/24 to
    // 15/03/24. With only an end date neither step applies.
    if (edtDtIni->text().size() < 6 && edtDtFim->text().size() < 6)
    {
        edtDtIni->setText(relogio::hoje().addDays(-30).toString(QStringLiteral("dd/MM/yy")));
        edtDtFim->setText(relogio::hoje().toString(QStringLiteral("dd/MM/yy")));
    }
    const QString ini = TFuncGerais::StrToDataInv(edtDtIni->text());
    const QString fim = TFuncGerais::StrToDataInv(edtDtFim->text());
    // In yymmdd form the text order is the date order: 31/01/24 becomes 240131, which sorts before
    // 240201, while the typed forms would compare the other way round.
    if (ini > fim)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"));
        edtDtIni->setFocus();
        return;
    }
    // a number typed without Enter filters as the check stores it: the registry's key
    const QString cliente =
        edt_CnpjFab->text().trimmed().size() > 10 ? documentoCliente(meios(), edt_CnpjFab->text()) : QString();
    // Emptied before connecting, so that a failed connection or read leaves no old rows on show.
    // The id is zeroed after the grid, since resetting the rows can move the current cell and set
    // it again.
    iniciaGrade();
    pId_Orcamento = 0;
    if (!conectaOrcamentos(this))
        return;
    QList<Achado> achados;
    // On false the user has already been told by leOrcamentos, so the method just ends with the
    // grid empty.
    if (!leOrcamentos(this, orcamentos::LocalErro, QStringLiteral("Grade"),
                      [&] { achados = sql().busca(ini, fim, cliente); }))
        return;
    int r = 1;
    for (const Achado &a : achados)
    {
        // The grid grows only when the ready rows run out: with 12 results, rows 1 to 9 exist and
        // the last three each add one, ending at 13 with the titles.
        if (r >= StringGrid->RowCount())
            StringGrid->setRowCount(r + 1);
        StringGrid->setRows(
            r++, {a.idOrca, a.idLoja, a.cnpjCli, a.razaoSocial, TFuncGerais::DataInvToStr(a.dataOrca), a.vlTotal});
    }
}

// The title row, an invalid row and a row without an id all give 0, because toInt returns 0 for
// text that is not a number.
void TfrmOrcaCons::StringGridSelectCell(int row)
{
    // the row selected last in the grid now shown: a replaced grid no longer answers
    pId_Orcamento = row > 0 ? qMax(0, StringGrid->Cells(0, row).toInt()) : 0;
}
