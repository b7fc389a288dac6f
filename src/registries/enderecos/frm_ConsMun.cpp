/*
 * Lists the municipalities of one state and finds one by the start of its name. The state is put
 * in edtUF before the window shows; FormShow reads that field, loads the rows, sorts them and lets
 * the connection go, so searching afterwards works on the grid alone. Typing moves the grid to the
 * first matching row and a click takes a row, both through StringGridClick, which fills the two
 * fields that escolhida reads.
 */
#include "registries/enderecos/frm_ConsMun.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/enderecos/dados/MunicipiosSql.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace
{
// A name as the search compares it: without accents, in capitals ("São Paulo" and "SAO PAULO" are one name).
QString chaveBusca(const QString &nome)
{
    // Both the sort and the search compare through this key. QString's < goes by character code,
    // so an "Á" left as it is would come after "Z".
    return TFuncGerais::RemoveAcento(nome).toUpper();
}
} // namespace

TfrmConsMun::TfrmConsMun(QWidget *parent, const janelas::MeiosJanela &m)
    : TConsultaLista(parent, m, Toma::AoMover, Fecha::DuploClique)
{
    setupUi();
    FormCreate();
    connect(edtMunicipio, &QLineEdit::textChanged, this, &TfrmConsMun::edtMunicipioChange);
}

// Only fills edtUF; the query waits for FormShow, so the state must be set before the window is
// shown.
TfrmConsMun::TfrmConsMun(const QString &uf, QWidget *parent, const janelas::MeiosJanela &m) : TfrmConsMun(parent, m)
{
    edtUF->setText(uf);
}

TfrmConsMun::~TfrmConsMun() = default;

void TfrmConsMun::setupUi()
{
    setObjectName(QStringLiteral("frmConsMun"));
    setWindowTitle(QStringLiteral("Consulta código do município"));
    resize(465, 376);
    criaLista();
    edtUF = new QLineEdit(this);
    setMaxLength(edtUF, 2);
    edtUF->setEnabled(false);
    edtCodMun = new QLineEdit(this);
    setMaxLength(edtCodMun, 7);
    edtCodMun->setEnabled(false);
    edtMunicipio = new QLineEdit(this);
    setMaxLength(edtMunicipio, 30);
    edtCidadeSelect = new QLineEdit(this);
    setMaxLength(edtCidadeSelect, 30);
    edtCidadeSelect->setEnabled(false);
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Estado"), this), 0, 0);
    g->addWidget(edtUF, 0, 1);
    g->addWidget(edtCodMun, 0, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Informe o Município"), this), 1, 0);
    g->addWidget(edtMunicipio, 1, 1, 1, 2);
    g->addWidget(edtCidadeSelect, 2, 1, 1, 2);
    g->setColumnStretch(2, 1);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(StringGrid, 1);
}

// Hands back the fields as they stand, so the value is present even when no row was taken, with
// both texts then empty.
std::optional<consulta::Codigo> TfrmConsMun::escolhida() const
{
    return consulta::Codigo{edtCodMun->text(), edtCidadeSelect->text()};
}

void TfrmConsMun::FormShow()
{
    StringGrid->setColCount(3);
    StringGrid->setRowCount(2);
    janelas::montaTitulos(StringGrid, {{"Município", 250}, {"UF", 30}, {"Código Mun.", 136}});
    QList<QStringList> linhas;
    if (!janelas::conecta(this))
        return;
    // The look-up closes; the program goes on.
    const auto fecha = [this]
    {
        // The close is queued with a zero timer, so it runs from the event loop after FormShow has
        // returned.
        Mensagem(QStringLiteral("Cheque a Internet, por Gentileza"), QStringLiteral("Erro de Conexão ao Banco"));
        QTimer::singleShot(0, this, &QWidget::close);
    };
    if (!janelas::passoBanco(this,
                             {.local = {},
                              .texto = QStringLiteral("Não foi Possível Conectar-se ao Banco de Dados"),
                              .titulo = QStringLiteral("Erro de Conexão ao Banco"),
                              .depois = fecha,
                              .registra = false},
                             [&]
                             { linhas = enderecos::MunicipiosSql(meios().banco.conexao()).doEstado(edtUF->text()); }))
        return;
    // the database sorts "Águas" after "Z": the list follows the search's order, so the first match is the best
    std::stable_sort(linhas.begin(), linhas.end(),
                     [](const QStringList &a, const QStringList &b)
                     { return chaveBusca(a.at(0)) < chaveBusca(b.at(0)); });
    preenche(linhas, 2);
    // The rows are already copied into the grid, so nothing after this needs the connection.
    meios().banco.Desconecta();
}

void TfrmConsMun::StringGridClick()
{
    const int row = StringGrid->Row();
    // Row 0 holds the titles.
    if (row < 1)
        return;
    Public_Chave = row;
    edtCodMun->setText(StringGrid->Cells(2, row));
    edtCidadeSelect->setText(StringGrid->Cells(0, row));
}

void TfrmConsMun::edtMunicipioChange()
{
    const QString digitado = chaveBusca(edtMunicipio->text());
    // An empty search leaves the grid and the last taken row as they were.
    if (digitado.isEmpty())
        return;
    for (int row = 1; row < StringGrid->RowCount(); ++row)
    {
        // Each name is cut to the typed length before comparing. For "sao p", "Santos" becomes
        // "SANTO", which is below "SAO P" and is skipped, while "São Paulo" becomes "SAO P" and is
        // taken. With no exact start the next name in order is taken, which relies on FormShow's
        // sort.
        const QString nome = chaveBusca(StringGrid->Cells(0, row)).left(digitado.size());
        if (nome.isEmpty() || nome < digitado)
            continue;
        edtUF->setText(StringGrid->Cells(1, row));
        edtCodMun->setText(StringGrid->Cells(2, row));
        StringGrid->setRow(row);
        StringGridClick();
        return;
    }
}

void TfrmConsMun::closeEvent(QCloseEvent *event)
{
    // Also covers the paths where FormShow returned before its own Desconecta.
    fechaConsultaCompartilhada(meios().banco);
    meios().banco.Desconecta();
    TConsultaLista::closeEvent(event);
}
