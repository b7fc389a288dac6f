/*
 * Finds an NCM by three routes that end in the same pair of fields, edt_IdNCM and edt_Desc.
 * Showing the window loads the whole table into the grid; the search box fills a tree beside it
 * with the matching descriptions; Enter in edt_Desc replaces the grid's rows with the matches of
 * the text typed there. Each route opens the connection, reads into a local list and disconnects
 * after a successful read. escolhida answers from the two fields, whichever route filled them.
 */
#include "registries/fiscal/frm_ConsNCM.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/StringGrid.h"
#include "registries/fiscal/Comum.h"
#include "registries/fiscal/dados/FiscalSql.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTreeWidget>

using namespace fiscal;
using namespace janelas;

namespace
{
const QString LocalConsNcm = QStringLiteral("Erro frm_ConsNCM, Ncm");

QList<QStringList> linhasDe(const QList<Ncm> &ncms)
{
    QList<QStringList> linhas;
    linhas.reserve(ncms.size());
    for (const Ncm &n : ncms)
        linhas.append({n.codigo, n.descricao});
    return linhas;
}
} // namespace

TfrmConsNCM::TfrmConsNCM(QWidget *parent, const janelas::MeiosJanela &m) : TConsultaTabela(parent, m)
{
    setupUi();
    connect(btnBusca, &QToolButton::clicked, this, &TfrmConsNCM::btnBuscaClick);
    connect(tvBusca, &QTreeWidget::itemClicked, this, &TfrmConsNCM::tvBuscaClick);
    // The first click of a double click has already run tvBuscaClick, so the fields hold the item
    // by the time the window closes.
    connect(tvBusca, &QTreeWidget::itemDoubleClicked, this, &QDialog::close);
    connect(edtBusca, &QLineEdit::returnPressed, this, &TfrmConsNCM::btnBuscaClick);
    connect(edt_Desc, &QLineEdit::returnPressed, this, &TfrmConsNCM::edt_DescEnter);
    FormCreate();
}

TfrmConsNCM::~TfrmConsNCM() = default;

std::optional<consulta::Codigo> TfrmConsNCM::escolhida() const
{
    // The code alone decides: edt_Desc also serves as a search box, so text in it without a code
    // is not a choice.
    if (edt_IdNCM->text().trimmed().isEmpty())
        return std::nullopt;
    return linhaMostrada();
}

void TfrmConsNCM::setupUi()
{
    setObjectName(QStringLiteral("frmConsNCM"));
    setWindowTitle(QStringLiteral("Visualiza Tabela NCM"));
    resize(1000, 620);

    lbl3 = new QLabel(this);
    edtBusca = new QLineEdit(this);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    btnBusca = botao(QStringLiteral("btnBusca"), QStringLiteral("Busca..."), QString(), this);
    tvBusca = new QTreeWidget(this);
    tvBusca->setObjectName(QStringLiteral("tvBusca"));
    tvBusca->setHeaderHidden(true);
    StringGrid->setColCount(2);
    montaTitulos(StringGrid, {{"Id_NCM", 110}, {"Descrição", 400}});
    StringGrid->horizontalHeader()->setStretchLastSection(true);
    edt_IdNCM->setMaximumWidth(110);

    auto *grade = new QVBoxLayout;
    grade->addWidget(rotulo(QStringLiteral("Lista geral de NCM."), this));
    grade->addWidget(StringGrid, 1);
    grade->addWidget(lbl3);
    auto *busca = new QGridLayout;
    busca->addWidget(rotulo(QStringLiteral("Digite um trecho de segmento de descrição de NCM."), this), 0, 0, 1, 2);
    busca->addWidget(edtBusca, 1, 0);
    busca->addWidget(btnBusca, 1, 1);
    busca->addWidget(tvBusca, 2, 0, 1, 2);
    busca->setRowStretch(2, 1);
    auto *corpo = new QHBoxLayout;
    corpo->addLayout(grade, 1);
    corpo->addLayout(busca, 1);
    auto *resultado = new QHBoxLayout;
    resultado->addWidget(edt_IdNCM);
    resultado->addWidget(edt_Desc, 1);
    auto *tudo = new QVBoxLayout(this);
    tudo->addLayout(corpo, 1);
    tudo->addLayout(resultado);
}

void TfrmConsNCM::FormShow()
{
    ListaGeral();
    edtBusca->setFocus();
}

void TfrmConsNCM::ListaGeral()
{
    TFuncGerais::LimpaGrid(*StringGrid, 1);
    QList<Ncm> ncms;
    if (!conecta(meios().banco) ||
        !passoBanco(this, semConexao(LocalConsNcm), [&] { ncms = FiscalSql(meios().banco.conexao()).ncms(); }))
        return;
    // Painting is held back so the list is drawn once and not row by row. The switch comes after
    // the failure return, so a failed read cannot leave the grid without updates.
    StringGrid->setUpdatesEnabled(false);
    preenche(linhasDe(ncms));
    StringGrid->setUpdatesEnabled(true);
    lbl3->setText(QStringLiteral("Total de códigos de NCM cadastradas: ") + QString::number(ncms.size()));
    desconecta(meios().banco);
}

void TfrmConsNCM::btnBuscaClick()
{
    // Cleared before the read, so after a failed or empty search the tree does not show matches of
    // the previous text; the grid is left alone.
    tvBusca->clear();
    QList<Ncm> ncms;
    if (!conecta(meios().banco) ||
        !passoBanco(this, semConexao(LocalConsNcm),
                    [&] { ncms = FiscalSql(meios().banco.conexao()).ncmsPorDescricao(edtBusca->text(), false); }))
        return;
    if (ncms.isEmpty())
        Mensagem(QStringLiteral("Não existem resultados para esta busca."), QStringLiteral("Consulta NCM"));
    // tvBuscaClick cuts this text by position, so the eight-digit code and the three-character
    // separator must keep their widths.
    for (const Ncm &n : std::as_const(ncms))
        tvBusca->addTopLevelItem(new QTreeWidgetItem(QStringList{n.codigo + QStringLiteral(" - ") + n.descricao}));
    desconecta(meios().banco);
}

void TfrmConsNCM::tvBuscaClick()
{
    const QTreeWidgetItem *no = tvBusca->currentItem();
    if (!no)
        return;
    // With "01012100 - Cavalos", left(8) gives 01012100, the separator takes positions 8 to 10,
    // and mid(11) gives "Cavalos". A description with its own " - " stays whole, since nothing is
    // searched for.
    const QString texto = no->text(0);
    edt_IdNCM->setText(texto.left(8));
    edt_Desc->setText(texto.mid(11));
}

// Takes edt_Desc as the search text and asks for ordered matches, unlike the tree's search. The
// grid is cleared only after the read succeeds, so a failure keeps the rows on show. The count in
// lbl3 stays that of the full list.
void TfrmConsNCM::edt_DescEnter()
{
    QList<Ncm> ncms;
    const QString erroConexao = QStringLiteral("Erro de Conexão ao Banco");
    if (!conecta(meios().banco) ||
        !passoBanco(this,
                    {.local = LocalConsNcm,
                     .texto = QStringLiteral("Não foi Possível Conectar-se ao Banco de Dados"),
                     .titulo = erroConexao,
                     .depois = [this, erroConexao]
                     { Mensagem(QStringLiteral("Cheque a Internet, por Gentileza"), erroConexao); }},
                    [&] { ncms = FiscalSql(meios().banco.conexao()).ncmsPorDescricao(edt_Desc->text(), true); }))
        return;
    desconecta(meios().banco);
    TFuncGerais::LimpaGrid(*StringGrid, 1);
    preenche(linhasDe(ncms));
    // The first match goes into the result fields at once, so closing without a click still hands
    // back a code; with no match there is no row to take.
    if (!ncms.isEmpty())
        tomaLinha(1);
    StringGrid->setFocus();
}
