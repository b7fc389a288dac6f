/*
 * Prints the static stock position for a typed period, optionally narrowed to a range of product
 * descriptions and to a kind of stock quantity. The product search fills two pairs of read-only
 * fields, whose descriptions become the range. Btc1Click checks dates and range, asks for
 * confirmation, opens the rows on the shared report module's query, then loads the template and
 * previews it. That query must stay open until the preview returns. After this the window closes
 * itself, and closing disconnects both the database and the report module.
 */
#include "reports/estoque/frm_ProdEstatico.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/ColorButton.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/ui/Dialogs.h"
#include "reports/estoque/dados/EstoqueSql.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// The group's items in columns of equal width, filled down first (two a column for four items in three).
void emColunas(TRadioGroup *grupo, int colunas)
{
    const QList<QRadioButton *> itens = grupo->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    // Rounds up so that no item is left over: four items in three columns give (4 + 3 - 1) / 3 = 2
    // per column. Items 0 and 1 go to column 0, items 2 and 3 to column 1, and column 2 stays
    // empty.
    const auto porColuna = (itens.size() + colunas - 1) / colunas;
    // A widget holds one layout, so the old one must go before the new grid can take its place.
    // The buttons survive, being children of the group and not of the layout.
    delete grupo->layout();
    auto *g = new QGridLayout(grupo);
    g->setVerticalSpacing(2);
    for (qsizetype i = 0; i < itens.size(); ++i)
        g->addWidget(itens[i], int(i % porColuna), int(i / porColuna));
    // Covers the empty columns too; stretching only the filled ones would make them wider than the
    // requested share.
    for (int c = 0; c < colunas; ++c)
        g->setColumnStretch(c, 1);
}
} // namespace

TfrmProdEstatico::TfrmProdEstatico(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m,
                                          {.lojas = false,
                                           .periodo = janelas::Periodo::Digitado,
                                           .planilha = false,
                                           .limite = false,
                                           .imprime = QStringLiteral("Imprime Relatório"),
                                           .alturaImprime = 34,
                                           .imprimeCor = true,
                                           .dataInteira = true}),
      m_faces(m)
{
    // The object is destroyed once a close is accepted, so callers must not keep a pointer to it
    // beyond that.
    setAttribute(Qt::WA_DeleteOnClose);
    setObjectName(QStringLiteral("frmProdEstatico"));
    setWindowTitle(QStringLiteral("Posição Estática de Estoque - EST011"));
    btnImprime->setAutoDefault(false);
    // Takes the members by reference and creates the widgets they point to. Both edits are
    // disabled, so their text comes only from the product search and is emptied only by
    // btcLimpaClick.
    const auto produto = [this](QToolButton *&botao, QLineEdit *&id, QLineEdit *&desc, const char *nome)
    {
        botao = new QToolButton(this);
        botao->setText(QStringLiteral("..."));
        botao->setObjectName(QLatin1String(nome));
        id = new QLineEdit(this);
        id->setEnabled(false);
        id->setFixedWidth(110);
        desc = new QLineEdit(this);
        desc->setEnabled(false);
    };
    produto(btnCons1, edt_IdProd, edt_DescProd, "btnCons1");
    produto(btnCons2, edt_IdProd2, edt_DescProd2, "btnCons2");
    btcLimpa = new TColorButton(QStringLiteral("Limpa Campos de Consulta Produtos"), this);
    btcLimpa->setObjectName(QStringLiteral("btcLimpa"));
    btcLimpa->setAutoDefault(false);
    Rd_Filtro = new TRadioGroup(QStringLiteral("Seleção"),
                                {QStringLiteral("0 Todos"), QStringLiteral("1 Zerados"), QStringLiteral("2 Negativos"),
                                 QStringLiteral("3 Positivos")},
                                this);
    Rd_Filtro->setObjectName(QStringLiteral("Rd_Filtro"));
    Rd_Filtro->setItemIndex(0);
    emColunas(Rd_Filtro, 3);
    // the print after the filter, as the window's own controls were made before it; set after the group's last
    // item it stays where it was (Qt 6.4), so it goes after the one before and the last item back ahead of it
    const QList<QRadioButton *> itens = Rd_Filtro->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    setTabOrder(itens[itens.size() - 2], btnImprime);
    // The tab order ends up as "2 Negativos", "3 Positivos", print.
    setTabOrder(itens[itens.size() - 2], itens.last());
    lblAguarde = janelas::rotulo(QStringLiteral("Aguarde  por gentileza ..."), this);
    lblAguarde->setVisible(false);

    auto *g = new QGridLayout;
    g->addWidget(lblInicio, 0, 0, 1, 2);
    g->addWidget(lblFinal, 0, 2);
    g->addWidget(edt_Inicial, 1, 0, 1, 2);
    g->addWidget(edt_Final, 1, 2, Qt::AlignLeft);
    g->addWidget(janelas::rotulo(QStringLiteral("Produto Inicial"), this), 2, 0, 1, 3);
    g->addWidget(btnCons1, 3, 0);
    g->addWidget(edt_IdProd, 3, 1);
    g->addWidget(edt_DescProd, 3, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Produto Final"), this), 4, 0, 1, 3);
    g->addWidget(btnCons2, 5, 0);
    g->addWidget(edt_IdProd2, 5, 1);
    g->addWidget(edt_DescProd2, 5, 2);
    auto *nota = janelas::rotulo(QStringLiteral("Caso Selecione Produto Inicial e Final, apenas o intervalor entre "
                                                "esse itens será\nImpresso"),
                                 this);
    g->addWidget(nota, 6, 0, 1, 3);
    g->addWidget(btcLimpa, 7, 0, 1, 3);
    g->setColumnStretch(2, 1);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(20, 14, 20, 14);
    layout->setSpacing(8);
    layout->addLayout(g);
    layout->addWidget(Rd_Filtro);
    layout->addWidget(lblAguarde);
    layout->addStretch();
    layout->addWidget(btnImprime);
    resize(600, 440);
    FormCreate();
    ligaEnter();
    connect(btnCons1, &QToolButton::clicked, this, &TfrmProdEstatico::btnCons1Click);
    connect(btnCons2, &QToolButton::clicked, this, &TfrmProdEstatico::btnCons2Click);
    connect(btcLimpa, &QPushButton::clicked, this, &TfrmProdEstatico::btcLimpaClick);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmProdEstatico::Btc1Click);
}

TfrmProdEstatico::~TfrmProdEstatico() = default;

void TfrmProdEstatico::btnCons1Click()
{
    ConsultaProduto(1);
}

void TfrmProdEstatico::btnCons2Click()
{
    ConsultaProduto(2);
}

// Parametro 1 fills the first product's fields, any other value the last product's. If the search
// returns no product, the fields keep the earlier choice.
void TfrmProdEstatico::ConsultaProduto(int Parametro)
{
    const auto p = consulta::abre<TfrmConsProd>(this, m_faces);
    if (!p)
        return;
    (Parametro == 1 ? edt_IdProd : edt_IdProd2)->setText(QString::number(p->id));
    (Parametro == 1 ? edt_DescProd : edt_DescProd2)->setText(p->descricao);
}

void TfrmProdEstatico::btcLimpaClick()
{
    for (QLineEdit *e : {edt_IdProd, edt_DescProd, edt_IdProd2, edt_DescProd2})
        e->clear();
}

// Each check that fails returns with the window still open, so the user can correct the input;
// past the opened query, the method always ends by closing the window.
void TfrmProdEstatico::Btc1Click()
{
    const auto datas = periodoDigitado();
    if (!datas)
    {
        Mensagem(QStringLiteral("Informe as Datas Corretamente"), QStringLiteral("Checagem de Datas"));
        edt_Inicial->setFocus();
        return;
    }
    const QString primeiro = edt_DescProd->text();
    const QString ultimo = edt_DescProd2->text();
    // Compares character codes, not the locale's alphabet, so "a" comes after "Z". With only the
    // first product chosen, its description is greater than the empty text and this message
    // appears; with neither chosen, the two are equal and the check passes.
    if (primeiro > ultimo)
    {
        Mensagem(QStringLiteral("Relatório é Alfabético. Produto Inicial deve ser Anterior ao Final"));
        btcLimpaClick();
        return;
    }
    // The dates travel as yymmdd text, so 5 March 2024 is "240305"; DataInvToStr turns them back
    // into readable dates for the template below.
    const QString ini = TFuncGerais::Dat_Car(datas->first);
    const QString fim = TFuncGerais::Dat_Car(datas->second);
    // The range applies only when both descriptions have at least three characters. Otherwise the
    // statement ignores the two texts and covers the products without a range.
    const bool faixa = primeiro.size() > 2 && ultimo.size() > 2;
    if (!Confirma(QStringLiteral("Confirma Impressão ?")))
        return;
    TDataModule1R &dmr = relatorios();
    // Opens the rows with the waiting label switched on by conectado and off again by depois. If
    // the opening fails, the method returns before touching the template.
    if (!abreImpressao(
            {.local = QStringLiteral("Busca SQL DataModule1R, ProdEstatico"),
             .depois = [this] { lblAguarde->setVisible(false); },
             .tituloDetalhe = QString(),
             .conectado =
                 [this]
             {
                 lblAguarde->setVisible(true);
                 // Paints at once; an ordinary update would wait for the event loop, which does
                 // not run while the query blocks this thread.
                 lblAguarde->repaint();
             }},
            [&] { estoque::sql::abreEstaticos(dmr, ini, fim, faixa, primeiro, ultimo, Rd_Filtro->ItemIndex()); }))
        return;
    report::Report &rel = dmr.frxReport11;
    // The template is loaded before the variables are set, so that they go to the report about to
    // be shown.
    if (rel.loadFromFile(caminhoModelo(QStringLiteral("ProdEstatico2.fr3"), true)))
    {
        const QString loja = primeiraLoja();
        rel.setVariable(QStringLiteral("Loja"), loja);
        rel.setVariable(QStringLiteral("LojaAtual"), loja);
        versao(rel);
        rel.setVariable(QStringLiteral("DataIni"), TFuncGerais::DataInvToStr(ini));
        rel.setVariable(QStringLiteral("DataFim"), TFuncGerais::DataInvToStr(fim));
        previa(rel);
    }
    else
        Mensagem(QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte"));
    // Runs after the preview and also when the template was not found, so the opened query does
    // not stay behind on the shared module.
    fechaConsultaRelatorio(dmr);
    // Must remain the last step, because the window deletes itself on close and its members must
    // not be used afterwards.
    close();
}

// Disconnects before the base class handles the event, whether the close came from the user or
// from the end of a print.
void TfrmProdEstatico::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

void TfrmProdEstatico::FormClose()
{
    meios().banco.Desconecta();
    relatorios().Desconecta();
}
