/*
 * Searches the bank accounts by part of the bank name and gives back the one chosen in a grid.
 * `btnDespesasClick` fills the grid, and `Public_Chave` holds the chosen row, starting at the
 * first result. Closing the window copies that row's cells into the result fields, so `escolhida`
 * has to be read after the close.
 */
#include "registries/bancos/frm_ConsBanco.h"

#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/bancos/dados/BancosSql.h"
#include "registries/fornecedores/dados/FornecCliSql.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace bancos;

namespace
{
const QString TituloConsBanco = QStringLiteral("Consulta Bancos");
}

TfrmConsBanco::TfrmConsBanco(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoMover, Fecha::DuploCliqueOuEsc)
{
    setupUi();
    FormCreate();
    connect(btnDespesas, &QPushButton::clicked, this, &TfrmConsBanco::btnDespesasClick);
    // Enter in the name field runs the same search as the button; other keys pass through
    // `SoLetrasMaiusculas`.
    buscaComEnter(
        edtRazaoSocial, [this] { btnDespesasClick(); }, [this](QObject *s, QChar &key) { SoLetrasMaiusculas(s, key); });
}

TfrmConsBanco::~TfrmConsBanco() = default;

void TfrmConsBanco::setupUi()
{
    setObjectName(QStringLiteral("frmConsBanco"));
    setWindowTitle(TituloConsBanco);
    resize(700, 288); // wide enough for the five columns and their titles

    edtRazaoSocial = new QLineEdit(this);
    setMaxLength(edtRazaoSocial, 35);
    btnDespesas = new QPushButton(QStringLiteral("Consulta Banco"), this);
    btnDespesas->setObjectName(QStringLiteral("btnDespesas"));
    criaLista();
    StringGrid->setColCount(5);
    // Row 0 holds the titles, so an empty grid still shows one blank line.
    StringGrid->setRowCount(2);
    StringGrid->setRowHeight(0, 20);
    janelas::montaTitulos(StringGrid, {{"Cód.Bco", 50}, {"Nome", 190}, {"Cd.Ag.", 60}, {"Nome Ag.", 220}, {"Conta", 100}});

    auto *busca = new QHBoxLayout;
    busca->addWidget(janelas::rotulo(QStringLiteral("Banco"), this));
    busca->addWidget(edtRazaoSocial, 1);
    busca->addWidget(btnDespesas);
    auto *v = new QVBoxLayout(this);
    v->addLayout(busca);
    v->addWidget(
        janelas::rotulo(QStringLiteral("Clique sobre a Grade ou Utilize as Setas para Selecionar o Item de Retorno"), this));
    v->addWidget(StringGrid, 1);
}

void TfrmConsBanco::btnDespesasClick()
{
    const QString nome = fornecedores::maiusculasAz(edtRazaoSocial->text().trimmed());
    // Measured after trimming, so "B " is refused and "BA" is searched.
    if (nome.size() < 2)
    {
        Mensagem(QStringLiteral("Informe o Nome do Banco"), TituloConsBanco);
        return;
    }
    QList<Conta> contas;
    if (!janelas::conecta(this))
        return;
    if (!janelas::passoBanco(this, janelas::semConexao(QStringLiteral("Erro Select frm_ConsBanco, Bancos")),
                             [&] { contas = BancosSql(meios().banco.conexao()).porNome(nome); }))
        return;
    // An empty result does not return: the empty list still goes to `preenche`, so the grid is
    // filled from this search and not left with the previous one.
    if (contas.isEmpty())
    {
        edtRazaoSocial->clear();
        Mensagem(QStringLiteral("Registro Não Encontrado"), TituloConsBanco);
    }
    QList<QStringList> linhas;
    // The column order must match the titles and the column numbers read in `FormClose`.
    for (const Conta &c : contas)
        linhas << QStringList{c.banco, c.nomeBanco, c.agencia, c.nomeAgencia, c.conta};
    preenche(linhas);
    meios().banco.Desconecta();
    Public_Chave = 1;
    StringGrid->setFocus();
}

void TfrmConsBanco::StringGridClick()
{
    // A click on the title row keeps the earlier choice.
    if (StringGrid->Row() >= 1)
        Public_Chave = StringGrid->Row();
}

void TfrmConsBanco::FormClose()
{
    // With no data row chosen the result fields become empty strings; in a grid of 2 rows, only
    // row 1 is accepted.
    const bool linha = Public_Chave >= 1 && Public_Chave < StringGrid->RowCount();
    auto celula = [&](int col) { return linha ? StringGrid->Cells(col, Public_Chave) : QString(); };
    cBco = celula(0);
    cNomeBco = celula(1);
    cAge = celula(2);
    cNomeAge = celula(3);
    cCC = celula(4);
    meios().banco.Desconecta();
}

// Both ways of closing take the chosen row before the base class acts; if both run, the same cells
// are simply copied again.
void TfrmConsBanco::done(int r)
{
    FormClose();
    TConsultaLista::done(r);
}

void TfrmConsBanco::closeEvent(QCloseEvent *event)
{
    FormClose();
    TConsultaLista::closeEvent(event);
}

std::optional<ContaBancariaConsultada> TfrmConsBanco::escolhida() const
{
    // The codes come first and the names last, unlike the grid, and the optional holds a value
    // even when its strings are empty.
    return ContaBancariaConsultada{cBco, cAge, cCC, cNomeBco, cNomeAge};
}
