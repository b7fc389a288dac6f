/*
 * Gathers the filters of the product register report, runs its query and shows the preview. Both
 * ends of the range come from the product search window, and the three radio groups supply the
 * remaining limits by item index. Printing checks the range, asks for confirmation, opens the rows
 * on the report module's shared query, sets the report's variables, shows the preview, then closes
 * the query and the window. Closing drops both database connections and, through WA_DeleteOnClose,
 * frees the window.
 */
#include "catalog/visao/frm_ProdCad.h"

#include "catalog/produtos/frm_ConsProd.h"
#include "core/janelas/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/sys/Relogio.h"
#include "platform/ui/Dialogs.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace
{
// The template that CarregaRelatorio loads for this report.
const QString Modelo = QStringLiteral("Rel_Prod.fr3");
} // namespace

// The base is told to leave out stores, period, spreadsheet and limit. m_faces keeps its own copy
// of what was passed in, for the search windows opened later.
TfrmProdCad::TfrmProdCad(QWidget *parent, const janelas::MeiosTodosRelatorio &m)
    : janelas::JanelaRelatorio<TFormBase>(parent, m, {.lojas = false,
                                                   .periodo = janelas::Periodo::Nenhum,
                                                   .planilha = false,
                                                   .limite = false,
                                                   .imprime = QStringLiteral("Imprime Relatório"),
                                                   .alturaImprime = 34}),
      m_faces(m)
{
    setObjectName(QStringLiteral("frmProdCad"));
    setWindowTitle(QStringLiteral("Relatório Cadastro de Produtos-PRD011"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The boxes are read-only because their text comes from the product search. A width of 0
    // leaves the size to the layout, which the description boxes use.
    auto caixa = [this](const char *nome, int largura)
    {
        auto *e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        if (largura)
            e->setFixedWidth(largura);
        return e;
    };
    edt_IdProd = caixa("edt_IdProd", 90);
    edt_DescProd = caixa("edt_DescProd", 0);
    edt_IdProd2 = caixa("edt_IdProd2", 90);
    edt_DescProd2 = caixa("edt_DescProd2", 0);
    btnCons1 = janelas::botao(QStringLiteral("btnCons1"), QStringLiteral("..."), {}, this);
    btnCons2 = janelas::botao(QStringLiteral("btnCons2"), QStringLiteral("..."), {}, this);
    const QString selecao = QStringLiteral("Seleção");
    // The item order is part of the contract: btnImprimeClick passes the index straight to
    // FiltroProdCad, where 1, 2 and 3 mean zero, negative and positive stock. The other two groups
    // work the same way.
    Rd_Filtro = new TRadioGroup(selecao,
                                {QStringLiteral("0 Todos"), QStringLiteral("1 Zerados"), QStringLiteral("2 Negativos"),
                                 QStringLiteral("3 Positivos")},
                                this);
    Rd_Margem = new TRadioGroup(selecao, {QStringLiteral("0 Todos"), QStringLiteral("1 Margem Negativa")}, this);
    Rd_SemVenda = new TRadioGroup(selecao,
                                  {QStringLiteral("0 Todos"), QStringLiteral("1 Sem Movimento há 180 dias"),
                                   QStringLiteral("2 Sem Movimento há 13 meses")},
                                  this);
    // Item 0 means no limit in all three groups, so printing without touching them lists the whole
    // register.
    for (TRadioGroup *r : {Rd_Filtro, Rd_Margem, Rd_SemVenda})
        r->setItemIndex(0);
    Rd_Filtro->setObjectName(QStringLiteral("Rd_Filtro"));
    Rd_Margem->setObjectName(QStringLiteral("Rd_Margem"));
    Rd_SemVenda->setObjectName(QStringLiteral("Rd_SemVenda"));
    // the print after the filters, as the window's own controls were made before it; set after the last item it
    // stays where it was (Qt 6.4), so it goes after the one before and the last item back ahead of it
    const QList<QRadioButton *> itens = Rd_SemVenda->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly);
    // Needs at least two items. With items 0, 1 and 2, the first call puts the button after 1 and
    // the second puts 2 between them, giving 0, 1, 2, button.
    setTabOrder(itens[itens.size() - 2], btnImprime);
    setTabOrder(itens[itens.size() - 2], itens.last());
    lblAguarde = new QLabel(QStringLiteral("Aguarde  por gentileza ..."), this);
    lblAguarde->setObjectName(QStringLiteral("lblAguarde"));
    lblAguarde->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold;"));
    lblAguarde->hide();

    auto *v = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Item Inicial"), this), 0, 0);
    g->addWidget(edt_IdProd, 0, 1);
    g->addWidget(edt_DescProd, 0, 2);
    g->addWidget(btnCons1, 0, 3);
    g->addWidget(janelas::rotulo(QStringLiteral("Item Final"), this), 1, 0);
    g->addWidget(edt_IdProd2, 1, 1);
    g->addWidget(edt_DescProd2, 1, 2);
    g->addWidget(btnCons2, 1, 3);
    v->addLayout(g);
    v->addWidget(janelas::rotulo(
        QStringLiteral("Caso Selecione Produto Inicial e Final, apenas o intervalor entre esse itens será"), this));
    v->addWidget(janelas::rotulo(QStringLiteral("Impresso"), this));
    auto *radios = new QHBoxLayout;
    radios->addWidget(Rd_Filtro);
    radios->addWidget(Rd_Margem);
    radios->addWidget(Rd_SemVenda);
    v->addLayout(radios);
    v->addWidget(lblAguarde);
    v->addWidget(btnImprime);
    resize(640, 330);

    connect(btnCons1, &QToolButton::clicked, this, &TfrmProdCad::btnCons1Click);
    connect(btnCons2, &QToolButton::clicked, this, &TfrmProdCad::btnCons2Click);
    connect(btnImprime, &QPushButton::clicked, this, &TfrmProdCad::btnImprimeClick);
    FormCreate();
}

TfrmProdCad::~TfrmProdCad() = default;

// Shared by both ends of the range. If the search closes without a choice, the boxes keep what
// they had.
void TfrmProdCad::ConsultaProduto(QLineEdit *id, QLineEdit *descricao)
{
    if (const auto p = consulta::abre<TfrmConsProd>(this, janelas::Meios(m_faces)))
    {
        id->setText(QString::number(p->id));
        descricao->setText(p->descricao);
    }
}

void TfrmProdCad::btnCons1Click()
{
    ConsultaProduto(edt_IdProd, edt_DescProd);
}

void TfrmProdCad::btnCons2Click()
{
    ConsultaProduto(edt_IdProd2, edt_DescProd2);
}

void TfrmProdCad::avisa(const QString &texto)
{
    Mensagem(texto, QStringLiteral("Relatório Cadastro de Produtos"));
}

// Only the descriptions go into the filter, since the report runs in description order; the ids
// are there for the user to see.
void TfrmProdCad::btnImprimeClick()
{
    catalog::visao::FiltroProdCad f;
    f.descInicial = edt_DescProd->text();
    f.descFinal = edt_DescProd2->text();
    // The comparison is case-sensitive and by character code. Two empty boxes are equal and pass.
    // An initial item with no final one is refused, since text sorts after an empty string; a
    // final item alone passes, but sqlProdCad then drops the range because it needs both ends.
    if (QString::compare(f.descInicial, f.descFinal, Qt::CaseSensitive) > 0)
    {
        Mensagem(QStringLiteral("Relatório é Alfabético. Produto Inicial deve ser Anterior ao Final"));
        return;
    }
    f.estoque = Rd_Filtro->ItemIndex();
    f.margem = Rd_Margem->ItemIndex();
    f.semVenda = Rd_SemVenda->ItemIndex();
    // Worked out even when the movement filter is off, because the report receives the date either
    // way: with choice 0 it is 395 days back.
    const QDate corte = catalog::visao::corteProdCad(f.semVenda, relogio::hoje());
    if (!Confirma(QStringLiteral("Confirma Impressão ?")))
        return;

    TDataModule1R &dmr = relatorios();
    // The label is painted by hand because the query that follows keeps the event loop from
    // running. User input is held back meanwhile, so a second click on the print button cannot
    // start another run from inside this one.
    const janelas::PassoImpressao passo{.local = QStringLiteral("Busca SQL DataModule1R, ProdCad"),
                                        .tituloDetalhe = QString(),
                                        .conectado = [this]
                                        {
                                            lblAguarde->show();
                                            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
                                        }};
    // On a false result the method ends here, so the window stays open with the choices as they
    // were.
    if (!abreImpressao(passo, [&] { catalog::visao::abreProdCad(dmr, f, corte); }))
        return;
    // If the template does not load, the preview is skipped, but the query and the window are
    // still closed below.
    if (dmr.CarregaRelatorio(Modelo, QString(), true, this))
    {
        report::Report &rel = dmr.frxReport11;
        const QString loja = primeiraLoja();
        rel.setVariable(QStringLiteral("Loja"), loja);
        rel.setVariable(QStringLiteral("LojaAtual"), loja);
        // the version the configuration file holds, as this report has always named it
        rel.setVariable(QStringLiteral("Versao"), QStringLiteral("V.") + configuracao().versaoIni);
        rel.setVariable(QStringLiteral("DataIni"), corte.toString(QStringLiteral("dd/MM/yy")));
        previa(rel);
    }
    // The query is closed only after previa has returned, as the report draws on its rows. close()
    // comes last because it leads to the window being deleted, so no member may be used after it.
    fechaConsulta();
    close();
}

void TfrmProdCad::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}

// Two connections are dropped: the general one, and the report module's own, which the query ran
// on.
void TfrmProdCad::FormClose()
{
    meios().banco.Desconecta();
    relatorios().Desconecta();
}
