/*
 * Edits an agreement's items: a product is looked up, given a promotional price and a maximum
 * quantity, saved and then shown in the grid. The mode fixed at construction decides which fields
 * stay open and whether the dates are validated with the item. A save reads the product again, may
 * widen to its whole family, writes the agreement with the items in one step and only then touches
 * the grid. The agreement number in edtId links one save to the next: empty or zero means nothing
 * is stored yet. pFamilia and pTemFamilia hold the family data of the last product read.
 */
#include "finance/convenios/ConveniosEdicao.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/BrFormat.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"
#include "platform/ui/StringGrid.h"

#include <QCloseEvent>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
const QString ProblemaGravacao = QStringLiteral("Problema na Gravação do Convênio");
// Counts the title row, so the grid opens with 11 rows for items.
constexpr int LinhasEdicao = 12;
} // namespace

// An empty field and a text that cannot be read as a date both give an empty string, so a caller
// cannot tell the two apart. 5 March 2024 becomes "240305".
QString dataInvertida(const QString &texto)
{
    // read as the field reads it on leaving, so six digits typed without leaving count too
    const auto data = texto.trimmed().isEmpty() ? std::nullopt : leDataCampo(texto.trimmed());
    return data ? TFuncGerais::Dat_Car(*data) : QString();
}

TConveniosEdicao::TConveniosEdicao(bool inclusao, QWidget *parent, const janelas::MeiosJanela &m)
    : TFormBase(parent, m), m_inclusao(inclusao)
{
    setupUi();
    FormCreate();
    // Datas is skipped for an empty field, so the user can leave a date blank and move on.
    for (QLineEdit *e : {edtInicio, edtFim})
        OnExit(e,
               [this](QObject *s)
               {
                   if (!qobject_cast<QLineEdit *>(s)->text().trimmed().isEmpty())
                       Datas(s);
               });
    OnKeyDown(edtIdProd,
              [this](QObject *, int &key, Qt::KeyboardModifiers)
              {
                  if (key == Qt::Key_Return || key == Qt::Key_Enter)
                      edtIdProdEnter();
                  else if (key == Qt::Key_F2)
                      btn_ConsProdClick();
              });
    OnKeyPress(edtVendaPromo, &TFormBase::SoNumerosDecimais);
    connect(btn_ConsProd, &QToolButton::clicked, this, &TConveniosEdicao::btn_ConsProdClick);
    connect(btcConsulta, &QToolButton::clicked, this, &TConveniosEdicao::btnSalvarClick);
    // The column is dropped: a double click on any cell of a row asks to delete that row's item.
    connect(StringGrid, &::StringGrid::celulaDuploClique, this, [this](int, int row) { StringGridDblClick(row); });
}

TConveniosEdicao::~TConveniosEdicao() = default;

void TConveniosEdicao::setupUi()
{
    resize(760, 520);
    auto novo = [this](const char *nome, int limite, int largura, bool leitura = false)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QLatin1String(nome));
        setMaxLength(e, limite);
        e->setReadOnly(leitura);
        if (largura)
            e->setFixedWidth(largura);
        return e;
    };
    edtId = novo("edtId", 9, 80, true);
    // The description can be typed only in the inclusion; the alteration shows it read-only.
    edtDescricao = novo("edtDescricao", 50, 0, !m_inclusao);
    setSavedColumn(edtDescricao, QStringLiteral("convenios.desc_conv"), 50);
    edtInicio = novo("edtInicio", 10, 90);
    edtFim = novo("edtFim", 10, 90);
    edtIdItem = novo("edtIdItem", 9, 80, true);
    edtIdProd = novo("edtIdProd", 9, 90);
    edtDescProd = novo("edtDescProd", 50, 0, true);
    edtVenda = novo("edtVenda", 14, 100, true);
    edtVendaPromo = novo("edtVendaPromo", 8, 100);
    edtQtdMax = novo("edtQtdMax", 8, 90);
    // edtVendaPromo is left out because a price needs its decimal separator; its keys go through
    // SoNumerosDecimais in the constructor instead.
    for (QLineEdit *e : {edtIdProd, edtQtdMax, edtInicio, edtFim})
        setNumbersOnly(e);
    for (QLineEdit *e : {edtVenda, edtVendaPromo, edtQtdMax})
        e->setAlignment(Qt::AlignRight);
    btn_ConsProd = janelas::botao(QStringLiteral("btn_ConsProd"), QStringLiteral("..."),
                                  QStringLiteral("Consulta Produtos"), this);
    btcConsulta = janelas::botao(QStringLiteral("btcConsulta"), QStringLiteral("Gravar"), {}, this);
    StringGrid = new ::StringGrid(this);
    StringGrid->setObjectName(QStringLiteral("StringGrid"));
    StringGrid->setColCount(6);
    StringGrid->setRowCount(LinhasEdicao);
    janelas::montaTitulos(
        StringGrid, {{"Id", 70}, {"Id Prod", 70}, {"Descrição", 280}, {"Venda", 80}, {"Promo", 80}, {"Qt.Máx", 80}});
    TFuncGerais::DesenhaGrid(*StringGrid);

    auto *g = new QGridLayout;
    int r = 0;
    g->addWidget(janelas::rotulo(QStringLiteral("Id Convênio"), this), r, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Descrição"), this), r, 1, 1, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Início"), this), r, 4);
    g->addWidget(janelas::rotulo(QStringLiteral("Fim"), this), r, 5);
    ++r;
    g->addWidget(edtId, r, 0);
    g->addWidget(edtDescricao, r, 1, 1, 3);
    g->addWidget(edtInicio, r, 4);
    g->addWidget(edtFim, r, 5);
    ++r;
    g->addWidget(janelas::rotulo(QStringLiteral("Id Item"), this), r, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Id Produto"), this), r, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Descrição do Produto"), this), r, 2, 1, 2);
    ++r;
    g->addWidget(edtIdItem, r, 0);
    auto *prod = new QHBoxLayout;
    prod->addWidget(edtIdProd);
    prod->addWidget(btn_ConsProd);
    g->addLayout(prod, r, 1);
    g->addWidget(edtDescProd, r, 2, 1, 4);
    ++r;
    g->addWidget(janelas::rotulo(QStringLiteral("Venda Atual"), this), r, 0);
    g->addWidget(janelas::rotulo(QStringLiteral("Venda Promoção"), this), r, 1);
    g->addWidget(janelas::rotulo(QStringLiteral("Qtd.Máxima p/Cliente"), this), r, 2);
    ++r;
    g->addWidget(edtVenda, r, 0);
    g->addWidget(edtVendaPromo, r, 1);
    g->addWidget(edtQtdMax, r, 2, Qt::AlignLeft);
    g->setColumnStretch(3, 1);
    auto *botoes = new QHBoxLayout;
    botoes->addStretch(1);
    // In the inclusion the pointer stays null, so code that uses the button has to be sure of the
    // mode first. Its click is not connected in this class.
    if (!m_inclusao)
    {
        ColorButton1 = janelas::botao(QStringLiteral("ColorButton1"), QStringLiteral("Gravar Validade"), {}, this);
        botoes->addWidget(ColorButton1);
    }
    botoes->addWidget(btcConsulta);
    auto *v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(botoes);
    v->addWidget(StringGrid, 1);
}

// Creates the data object on first use and keeps it for the window's life, while the connection is
// asked for again on each call. The methods here call it inside a passoBanco step, so that a
// database error is reported there; new callers should do the same.
convenios::ConveniosSql &TConveniosEdicao::sqlConvenios()
{
    if (!m_dados)
        m_dados = std::make_unique<convenios::ConveniosSql>(TFormBase::meios().banco.conexao());
    janelas::conecta(this);
    return *m_dados;
}

// Looks up the typed code and fills the description, the price and the family data. An empty code
// runs no query and ends as a product not found, which clears the product's edits. A database
// failure returns earlier and leaves the edits as they were.
void TConveniosEdicao::edtIdProdEnter()
{
    // Cleared before the lookup, so a code that fails or is not found does not keep the previous
    // product's family.
    pFamilia.clear();
    pTemFamilia.clear();
    std::optional<convenios::Produto> p;
    const QString id = edtIdProd->text().trimmed();
    if (!id.isEmpty() && !janelas::passoBanco(this,
                                              {.local = QStringLiteral("Erro Select, Inc.Convênios"),
                                               .texto = QStringLiteral("Erro de Conexão %1")},
                                              [&] { p = sqlConvenios().produto(id.toLongLong()); }))
        return;
    if (!p)
    {
        for (QLineEdit *e : {edtDescProd, edtVenda, edtQtdMax, edtVendaPromo})
            e->clear();
        Mensagem(QStringLiteral("Produto Não Encontrado"));
        return;
    }
    edtDescProd->setText(p->descricao);
    edtVenda->setText(p->venda.toString(4)); // the database's text of the price
    pFamilia = p->familia;
    pTemFamilia = p->grupoFamilia;
}

// Fills the edits from the product picked, without its family data; btnSalvarClick reads the
// product again and sets it before the family question. Nothing changes when the search returns no
// product.
void TConveniosEdicao::btn_ConsProdClick()
{
    if (const auto p = consulta::abre<TfrmConsProd>(this, meios()))
    {
        edtIdProd->setText(QString::number(p->id));
        edtDescProd->setText(p->descricao);
        edtVenda->setText(br::formatFloat(FormatoValor, TFuncGerais::moneyOf(p->venda)));
    }
}

// An empty result means that the save may go on. With both the product and the price missing, the
// user is told about the price, as that check comes later.
QString TConveniosEdicao::validacao() const
{
    // every failing check replaces the message: the last one is said
    QString msg;
    // The dates are compared as yymmdd texts: an end of "240301" is less than a start of "240305"
    // and is refused, while equal dates pass. An empty end is less than a filled start, so it is
    // refused as well; two empty dates pass. The alteration skips this check.
    if (m_inclusao && dataInvertida(edtFim->text()) < dataInvertida(edtInicio->text()))
        msg = QStringLiteral("Data Final menor que Incicial");
    if (edtDescricao->text().size() < 3)
        msg = QStringLiteral("Informe uma Descrição p/o Convênio");
    if (edtDescProd->text().size() < 3)
        msg = QStringLiteral("Informe o Produto");
    if (TFuncGerais::moneyOf(edtVendaPromo->text()) <= Money())
        msg = QStringLiteral("Informe o Preço Promocional");
    return msg;
}

// The order must follow the Coluna values, because searches and deletions read the grid's cells
// through them.
QStringList TConveniosEdicao::linhaDasEdicoes() const
{
    return {edtId->text(), edtIdProd->text(), edtDescProd->text(), edtVenda->text(), edtVendaPromo->text(),
            edtQtdMax->text()};
}

void TConveniosEdicao::preencheLinha(int row)
{
    StringGrid->setRows(row, linhaDasEdicoes());
}

// Saves the product in the edits, with its family if the user agrees, as items of the agreement.
// The questions and reads come first and the write last, so declining the overwrite or failing a
// read leaves the database and the grid unchanged.
void TConveniosEdicao::btnSalvarClick()
{
    if (!confereTamanhos())
        return;
    if (const QString msg = validacao(); !msg.isEmpty())
    {
        Mensagem(msg);
        return;
    }
    // the product in the edit is read again: a code typed without Enter is saved on its own data
    const qint64 idProd = edtIdProd->text().trimmed().toLongLong();
    std::optional<convenios::Produto> produto;
    const janelas::Falha falha{.local = QStringLiteral("ExecSql Convenios "),
                               .texto = QStringLiteral("Erro de Gravação %1"),
                               .titulo = QStringLiteral("Erro Gravando Tabela "),
                               .depois = [this] { Mensagem(ProblemaGravacao); }};
    // An empty or zero code skips the query and is reported below as not found.
    if (!janelas::passoBanco(this, falha,
                             [&] { produto = idProd > 0 ? sqlConvenios().produto(idProd) : std::nullopt; }))
        return;
    if (!produto)
    {
        Mensagem(QStringLiteral("Produto Não Encontrado"));
        return;
    }
    edtDescProd->setText(produto->descricao);
    pFamilia = produto->familia;
    pTemFamilia = produto->grupoFamilia;

    // Row 0 holds the titles, so a result of 1 or more means that the product is already listed.
    const int linhaGrade = TFuncGerais::BuscaGrid(edtIdProd->text(), ColIdProd, *StringGrid);
    if (linhaGrade >= 1 && !Confirma(QStringLiteral("Item Já Cadastrado, Alterar c/Dados Atuais ?")))
        return;

    // Zero stands for an agreement not stored yet, which can have no items, so the existence query
    // is skipped.
    int convenio = TFuncGerais::So_NumerosT(edtId->text()).toInt();
    bool existe = false;
    if (convenio != 0 &&
        !janelas::passoBanco(this, falha, [&] { existe = sqlConvenios().itemExiste(convenio, idProd); }))
        return;
    QList<convenios::Produto> membros{*produto};
    // The family is offered only for a product that is new to the agreement; changing an existing
    // item touches that item alone. Declining keeps membros at the single product and sets the
    // flag to "0".
    if (!existe && pTemFamilia == u"1")
    {
        if (!Confirma(QStringLiteral("Produto Possui Família Relacionada. Inclui a Família ?")))
            pTemFamilia = QStringLiteral("0");
        else if (!janelas::passoBanco(this, falha, [&] { membros = sqlConvenios().familia(pFamilia); }))
            return;
    }
    const Money preco = TFuncGerais::moneyOf(edtVendaPromo->text());
    const int qtd = TFuncGerais::So_NumerosT(edtQtdMax->text()).toInt();
    // agreement and items together: nothing is kept unless all of them are
    const bool gravado =
        janelas::passoBanco(this, falha,
                            [&]
                            {
                                const convenios::Convenio novo{.id = {},
                                                               .descricao = edtDescricao->text(),
                                                               .inicio = dataInvertida(edtInicio->text()),
                                                               .fim = dataInvertida(edtFim->text())};
                                // Takes the current number, zero for a new agreement, and returns
                                // the one the items were saved under. The members share one price
                                // and one maximum quantity.
                                convenio = sqlConvenios().gravaConvenio(
                                    convenio, novo, TFuncGerais::Dat_Car(relogio::hoje()), membros, preco, qtd);
                            });
    if (!gravado)
        return;
    // After the first save the new number goes into edtId, so the next item joins this agreement
    // instead of starting another.
    if (TFuncGerais::So_NumerosT(edtId->text()).toInt() == 0)
    {
        pid_convenio = QString::number(convenio);
        edtId->setText(pid_convenio);
    }
    const QString venda = edtVenda->text();
    // The edits serve as the row buffer, since preencheLinha reads them. A listed member has its
    // row rewritten and a new one takes a free row: with a family of three and one of them in row
    // 2, row 2 is updated and two rows are added.
    for (const convenios::Produto &m : membros)
    {
        edtIdProd->setText(m.id);
        edtDescProd->setText(m.descricao);
        edtVenda->setText(venda);
        const int row = TFuncGerais::BuscaGrid(m.id, ColIdProd, *StringGrid);
        preencheLinha(row >= 1 ? row : TFuncGerais::BuscaGridLivre(*StringGrid));
    }
    limpaAposGravar();
}

// Prepares the next item. The agreement's number stays, its description is locked now that it is
// stored, and in the inclusion the dates are locked too.
void TConveniosEdicao::limpaAposGravar()
{
    edtDescricao->setEnabled(false);
    if (m_inclusao)
    {
        edtInicio->setEnabled(false);
        edtFim->setEnabled(false);
    }
    for (QLineEdit *e : {edtIdItem, edtIdProd, edtVenda, edtVendaPromo, edtQtdMax})
        e->clear();
    edtIdProd->setFocus();
}

// Deletes the item of the row after a confirmation. The title row and blank rows are ignored.
void TConveniosEdicao::StringGridDblClick(int row)
{
    if (row < 1 || StringGrid->Cells(ColIdProd, row).trimmed().isEmpty())
        return;
    if (!Confirma(QStringLiteral("Deseja Excluir ") + StringGrid->Cells(ColDescricao, row) + QStringLiteral(" ?")))
        return;
    // Both keys come from the grid row, because the edits are emptied after a save and may hold
    // another product.
    const int convenio = StringGrid->Cells(ColId, row).trimmed().toInt();
    const qint64 produto = StringGrid->Cells(ColIdProd, row).trimmed().toLongLong();
    const bool ok = janelas::passoBanco(this,
                                        {.local = QStringLiteral("ExecSql Convenios "),
                                         .texto = QStringLiteral("Erro de Gravação %1"),
                                         .titulo = QStringLiteral("Erro Gravando Tabela "),
                                         .depois = [this] { Mensagem(QStringLiteral("Problema na Exclusão")); }},
                                        [&] { sqlConvenios().excluiItem(convenio, produto); });
    if (!ok)
        return;
    // The row goes only after the database has deleted the item, so a failure leaves it on screen.
    TFuncGerais::GridDeleteLinha(row, *StringGrid);
    Mensagem(QStringLiteral("Excluído"));
    if (!m_inclusao)
        edtIdProd->setFocus();
}

void TConveniosEdicao::closeEvent(QCloseEvent *event)
{
    liberaConsultaCompartilhada(meios().banco);
    TFormBase::closeEvent(event);
}
