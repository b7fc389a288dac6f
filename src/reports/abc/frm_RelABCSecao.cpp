#include "reports/abc/frm_RelABCSecao.h"

#include "core/janelas/Controles.h"
#include "core/FuncoesGerais.h"
#include "core/janelas/Formulario.h"
#include "platform/ui/Dialogs.h"
#include "registries/categorias/frm_ConsCategorias.h"
#include "reports/abc/AbcSecao.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

TfrmRelABCSecao::TfrmRelABCSecao(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true}), rgOrdem(abc::ordemSecao(this, *this))
{
    janelaUmPasso(
        QStringLiteral("ABC Produtos mais vendidos p/ Seção - RTR005"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelABCSecao"));
    const auto par = [this](QLineEdit *&codigo, QLineEdit *&descricao, QToolButton *&botao, const char *nome)
    {
        codigo = new QLineEdit(this);
        codigo->setReadOnly(true);
        codigo->setFixedWidth(100);
        descricao = new QLineEdit(this);
        descricao->setReadOnly(true);
        botao = new QToolButton(this);
        botao->setText(QStringLiteral("..."));
        botao->setObjectName(QLatin1String(nome));
    };
    par(edt_Categoria1, edt_DescCategoria1, BtnCons1, "BtnCons1");
    par(edt_Categoria2, edt_DescCategoria2, BtnCons2, "BtnCons2");
    auto *g = new QGridLayout;
    g->addWidget(janelas::rotulo(QStringLiteral("Início de impressão de categoria:"), this), 0, 0, 1, 3);
    g->addWidget(BtnCons1, 1, 0);
    g->addWidget(edt_Categoria1, 1, 1);
    g->addWidget(edt_DescCategoria1, 1, 2);
    g->addWidget(janelas::rotulo(QStringLiteral("Final de impressão de categoria:"), this), 2, 0, 1, 3);
    g->addWidget(BtnCons2, 3, 0);
    g->addWidget(edt_Categoria2, 3, 1);
    g->addWidget(edt_DescCategoria2, 3, 2);
    g->addWidget(rgOrdem, 0, 3, 4, 1);
    rgOrdem->setVisible(false);
    montaUmPasso(g);
    resize(600, 290);
    connect(BtnCons1, &QToolButton::clicked, this, &TfrmRelABCSecao::BtnCons1Click);
    connect(BtnCons2, &QToolButton::clicked, this, &TfrmRelABCSecao::BtnCons2Click);
}

TfrmRelABCSecao::~TfrmRelABCSecao() = default;

void TfrmRelABCSecao::FormShow()
{
    iniciaUmPasso();
    pCategoriaIndice = 0;
}

void TfrmRelABCSecao::BtnCons1Click()
{
    pCategoriaIndice = 1;
    edt_Categoria1->clear();
    edt_DescCategoria1->clear();
    consultaCategoria();
}

void TfrmRelABCSecao::BtnCons2Click()
{
    pCategoriaIndice = 2;
    edt_Categoria2->clear();
    edt_DescCategoria2->clear();
    consultaCategoria();
}

void TfrmRelABCSecao::consultaCategoria()
{
    const auto c = consulta::abre<TfrmConsCategorias>(this, meios()).value_or(CategoriaConsultada{});
    (pCategoriaIndice == 1 ? edt_Categoria1 : edt_Categoria2)->setText(c.categoria);
    (pCategoriaIndice == 1 ? edt_DescCategoria1 : edt_DescCategoria2)->setText(c.descricao);
}

void TfrmRelABCSecao::btnImprimeClick()
{
    // the look-up's empty mask holds no code
    const auto vazio = [](const QLineEdit *e) { return e->text().remove(u'.').trimmed().isEmpty(); };
    if (edt_Categoria1->text().trimmed().size() < 2 || edt_Categoria2->text().trimmed().size() < 2 ||
        vazio(edt_Categoria1) || vazio(edt_Categoria2))
    {
        avisa(QStringLiteral("Selecione o intervalo das categorias."));
        return;
    }
    if (!checaLojaEPeriodo())
        return;
    const QString cat1 = edt_Categoria1->text();
    const QString cat2 = edt_Categoria2->text();
    if (cat1 > cat2)
    {
        avisa(QStringLiteral("Categoria Final deve ser maior ou Igual a Inicial"));
        return;
    }
    janelas::Impressao p = abc::secao(codigoLoja(), dia(dtpInicio), dia(dtpFinal), cat1, cat2);
    p.modelo = QStringLiteral("ABCSecao_3.fr3");
    p.faltaModelo = QStringLiteral("ATENÇÃO: Relatório ABC p/ Seção Não Encontrado. Avise ao Suporte.\nABCSecao_3.fr3");
    imprime(p);
}
