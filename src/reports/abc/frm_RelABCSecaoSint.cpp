#include "reports/abc/frm_RelABCSecaoSint.h"

#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/PassoBanco.h"
#include "reports/abc/AbcSecao.h"
#include "reports/estoque/dados/EstoqueSql.h"

#include <QComboBox>
#include <QGridLayout>

TfrmRelABCSecaoSint::TfrmRelABCSecaoSint(QWidget *parent, const janelas::MeiosRelatorio &m)
    : janelas::JanelaRelatorio<QWidget>(parent, m, Qt::Window, {.umPasso = true}), rgOrdem(abc::ordemSecao(this, *this))
{
    janelaUmPasso(
        QStringLiteral("ABC Produtos vendidos p/ Seção Sintético - RTR006"), [this] { FormShow(); },
        [this] { btnImprimeClick(); });
    setObjectName(QStringLiteral("frmRelABCSecaoSint"));
    cmbCatIni = new QComboBox(this);
    cmbCatFim = new QComboBox(this);
    for (QComboBox *c : {cmbCatIni, cmbCatFim})
    {
        c->setVisible(false);
        c->setEnabled(false);
    }
    rgOrdem->setEnabled(false);
    auto *g = new QGridLayout;
    g->addWidget(rgOrdem, 0, 0);
    g->setColumnStretch(1, 1);
    montaUmPasso(g);
    resize(600, 240);
}

TfrmRelABCSecaoSint::~TfrmRelABCSecaoSint() = default;

void TfrmRelABCSecaoSint::FormShow()
{
    iniciaUmPasso();
    cmbCatIni->clear();
    cmbCatFim->clear();
    if (!conectaCentral())
        return;
    QStringList secoes;
    if (!passoBanco({.local = QStringLiteral("Erro Select na tabela Categorias")},
                    [&] { secoes = estoque::sql::secoes(meios().banco.conexao()); }))
        return;
    if (secoes.isEmpty())
        avisa(QStringLiteral("Não existem registros para esta pesquisa."));
    cmbCatIni->addItems(secoes);
    cmbCatFim->addItems(secoes);
    meios().banco.Desconecta();
}

void TfrmRelABCSecaoSint::btnImprimeClick()
{
    if (!checaLojaEPeriodo())
        return;
    janelas::Impressao p = abc::secao(codigoLoja(), dia(dtpInicio), dia(dtpFinal), QString(), QString());
    p.modelo = QStringLiteral("ABCSecaoSint.fr3");
    p.atualiza = false;
    p.faltaModelo = QStringLiteral("ATENÇÃO: Relatório ABC p/ Seção Sintético Não Encontrado. Avise ao Suporte.\n"
                                   "ABCSecaoSint.fr3");
    imprime(p);
}
