/*
 * Read-only window that shows a chart as a tree beside the chosen code, its description and its
 * four accounts. A Plano record supplies the name, title, chart and error place, so the same
 * window can serve another chart. FormShow loads the tree; a selection then goes through
 * tvCategoriaChange into pSelectText, and Transfere splits that text and reads the accounts. A
 * double click closes the window, and escolhida answers from the edits.
 */
#include "registries/despesas/frm_ConsDesp.h"

#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace janelas;

namespace
{
const TfrmConsDesp::Plano PlanoDespesas = {
    QStringLiteral("frmConsDesp"), QStringLiteral("Consulta Cadastro de Despesas"), despesas::PlanoContas::Despesas,
    QStringLiteral("Erro Select frm_Despesas, Despesas")};
} // namespace

TfrmConsDesp::TfrmConsDesp(QWidget *parent, const janelas::MeiosJanela &m) : TfrmConsDesp(parent, m, PlanoDespesas) {}

TfrmConsDesp::TfrmConsDesp(QWidget *parent, const janelas::MeiosJanela &m, const Plano &plano)
    : TFormBase(parent, m), m_plano(plano)
{
    // Creates the tree that the connections below need.
    setupUi();
    FormCreate();
    connect(tvCategoria, &QTreeWidget::currentItemChanged, this, &TfrmConsDesp::tvCategoriaChange);
    connect(tvCategoria, &QTreeWidget::itemClicked, this, &TfrmConsDesp::tvCategoriaClick);
    connect(tvCategoria, &QTreeWidget::itemDoubleClicked, this, &TfrmConsDesp::tvCategoriaDblClick);
    consulta::enterComoDuploClique(tvCategoria);
}

TfrmConsDesp::~TfrmConsDesp() = default;

void TfrmConsDesp::setupUi()
{
    setObjectName(m_plano.nome);
    setWindowTitle(m_plano.titulo);
    resize(760, 420);
    edtCategoria = new QLineEdit(this);
    edtCategoria->setInputMask(QStringLiteral("99.99.99; "));
    edtDescCategoria = new QLineEdit(this);
    setMaxLength(edtDescCategoria, 40);
    // Goes over the addresses of the members, so that each new edit is stored in the member
    // itself.
    for (QLineEdit **e : {&Edit1, &Edit2, &Edit3, &Edit4})
    {
        *e = new QLineEdit(this);
        setMaxLength(*e, 40);
    }
    // The user changes these only by choosing a node; setText still works on a read-only edit.
    for (QLineEdit *e : {edtCategoria, edtDescCategoria, Edit1, Edit2, Edit3, Edit4})
        e->setReadOnly(true);
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setObjectName(QStringLiteral("tvCategoria"));
    tvCategoria->setHeaderHidden(true);
    tvCategoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lbl3 = new QLabel(this);

    auto *g = new QGridLayout;
    const QList<std::pair<const char *, QLineEdit *>> campos = {
        {"Categoria", edtCategoria},           {"Descrição", edtDescCategoria},
        {"Conta Débito Provisão", Edit1},      {"Conta Crédito Provisão", Edit2},
        {"Conta Débito Efetivação", Edit3},    {"Conta Crédito Efetivação", Edit4}};
    int linha = 0;
    for (const auto &[texto, campo] : campos)
    {
        g->addWidget(rotulo(QString::fromUtf8(texto), this), linha, 0);
        // The row number advances only after the edit is placed, so label and edit share a row.
        g->addWidget(campo, linha++, 1);
    }
    g->addWidget(lbl3, linha++, 0, 1, 2);
    g->setRowStretch(linha, 1);
    auto *h = new QHBoxLayout(this);
    h->addLayout(g, 1);
    h->addWidget(tvCategoria, 1);
}

QString TfrmConsDesp::categoria() const
{
    // displayText keeps the mask's blanks and points in place, where text() would drop the blanks.
    return edtCategoria->displayText();
}
QString TfrmConsDesp::descricao() const
{
    return edtDescCategoria->text();
}
QString TfrmConsDesp::provDebito() const
{
    return Edit1->text();
}
QString TfrmConsDesp::provCredito() const
{
    return Edit2->text();
}
QString TfrmConsDesp::efetDebito() const
{
    return Edit3->text();
}
QString TfrmConsDesp::efetCredito() const
{
    return Edit4->text();
}
std::optional<ContaConsultada> TfrmConsDesp::escolhida() const
{
    // Never nullopt: without a selection the fields are handed back as they stand.
    return ContaConsultada{categoria(), descricao(), provDebito(), provCredito(), efetDebito(), efetCredito()};
}

void TfrmConsDesp::setCategoria(const QString &v)
{
    edtCategoria->setText(v);
}
void TfrmConsDesp::setDescricao(const QString &v)
{
    edtDescCategoria->setText(v);
}
void TfrmConsDesp::setProvDebito(const QString &v)
{
    Edit1->setText(v);
}
void TfrmConsDesp::setProvCredito(const QString &v)
{
    Edit2->setText(v);
}
void TfrmConsDesp::setEfetDebito(const QString &v)
{
    Edit3->setText(v);
}
void TfrmConsDesp::setEfetCredito(const QString &v)
{
    Edit4->setText(v);
}

void TfrmConsDesp::FormShow()
{
    if (janelas::conecta(this))
        recarregaTreeView();
}

bool TfrmConsDesp::recarregaTreeView()
{
    // Emptying and filling the tree can change the current item; the flag keeps tvCategoriaChange
    // from querying accounts in the middle of the load.
    m_carregando = true;
    int lidos = 0;
    const bool ok = passoBanco(this, {.local = m_plano.local}, [&] { lidos = sql().carregaArvore(tvCategoria); });
    m_carregando = false;
    lbl3->setText(QStringLiteral("Total de componentes cadastrados: ") + QString::number(lidos));
    // Tested by nodes and not by ok, since a load that failed midway keeps the nodes already
    // added.
    if (tvCategoria->topLevelItemCount() > 0)
    {
        tvCategoria->expandAll();
        tvCategoria->setCurrentItem(tvCategoria->topLevelItem(0));
        // Called directly because setCurrentItem sends no signal when the first root is already
        // current.
        tvCategoriaChange();
    }
    // Comes after the selection above, whose accounts are read over the same connection.
    if (ok)
        meios().banco.Desconecta();
    return ok;
}

despesas::PlanoContasSql TfrmConsDesp::sql() const
{
    // A new object for each call; it holds no more than the connection's reference and the chart.
    return despesas::PlanoContasSql(meios().banco.conexao(), m_plano.contas);
}

void TfrmConsDesp::tvCategoriaChange()
{
    if (m_carregando || !tvCategoria->currentItem())
        return;
    pSelectText = tvCategoria->currentItem()->text(0);
    Transfere();
}

void TfrmConsDesp::tvCategoriaClick()
{
    // Clicking the node that is already current sends no change signal, so this reads its accounts
    // again.
    tvCategoriaChange();
}

void TfrmConsDesp::Transfere()
{
    // "01.02.03 - ALUGUEL" gives the code from its first eight characters and the description from
    // position 11, after the separator.
    const QString codigo = pSelectText.left(8);
    edtCategoria->setText(codigo);
    edtDescCategoria->setText(pSelectText.mid(11, 40));
    QStringList contas(4);
    if (!janelas::conecta(this))
        return;
    // If the read fails, contas keeps its four empty strings and the edits below are cleared, so
    // the accounts of the node before do not stay.
    passoBanco(this, {.local = m_plano.local}, [&] { contas = sql().contas(codigo); });
    Edit1->setText(contas[0]);
    Edit2->setText(contas[1]);
    Edit3->setText(contas[2]);
    Edit4->setText(contas[3]);
}

void TfrmConsDesp::tvCategoriaDblClick()
{
    const QString codigo = TFuncGerais::parteTexto(pSelectText, QStringLiteral(" - "));
    // The third pair is 00 for first and second levels, such as 01.02.00. The message is only
    // advice: the window closes with that code all the same.
    if (codigo.mid(6, 2) == u"00")
        Mensagem(QStringLiteral("Selecione um item de terceiro nível, de Preferência"), QStringLiteral("ATENÇÃO"));
    close();
}

void TfrmConsDesp::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape)
    {
        close();
        return;
    }
    TFormBase::keyPressEvent(event);
}

void TfrmConsDesp::FormClose()
{
    // Transfere connects on a selection and does not disconnect, so the connection may still be
    // open when the window closes.
    if (meios().banco.conexao().connected())
        meios().banco.Desconecta();
}

void TfrmConsDesp::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
