/*
 * Shows one saved DRE layout as a tree, picked from a combo that is refilled when the form is
 * shown. The button handler takes the layout number out of the chosen entry, loads that layout's
 * lines in one database step and hangs them in the tree by the length of their keys. It remembers
 * just the latest title and the latest second-level node, so the lines must arrive with each
 * parent ahead of its children. Closing the window releases the shared query first.
 */
#include "finance/dre/frm_DreConsulta.h"

#include "core/FuncoesGerais.h"
#include "core/Meios.h"
#include "core/janelas/Controles.h"
#include "core/janelas/Formulario.h"
#include "core/janelas/PassoBanco.h"
#include "finance/dre/LayoutsDre.h"
#include "platform/db/DbError.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace
{
const QString LocalConsulta = QStringLiteral("Erro frm_DreConsulta, Dre_Pai/Dre_Filho");
} // namespace

TfrmDreConsulta::TfrmDreConsulta(QWidget *parent, const janelas::MeiosJanela &m) : TFormBase(parent, m)
{
    mostraSoNaPrimeira();
    setupUi();
    FormCreate();
    // setupUi has to run before this, because BtcClonar is an uninitialised pointer until then.
    connect(BtcClonar, &QPushButton::clicked, this, &TfrmDreConsulta::BtcClonarClick);
}

TfrmDreConsulta::~TfrmDreConsulta() = default;

void TfrmDreConsulta::setupUi()
{
    setObjectName(QStringLiteral("frmDreConsulta"));
    setWindowTitle(QStringLiteral("Consulta DRE Cadastradas"));
    resize(720, 560);
    cmbDRE = new QComboBox(this);
    cmbDRE->setObjectName(QStringLiteral("cmbDRE"));
    cmbDRE->setMinimumWidth(380);
    BtcClonar = new QPushButton(QStringLiteral("Consultar DRE"), this);
    BtcClonar->setObjectName(QStringLiteral("BtcClonar"));
    tvCategoria = new QTreeWidget(this);
    tvCategoria->setObjectName(QStringLiteral("tvCategoria"));
    tvCategoria->setHeaderHidden(true);
    tvCategoria->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto *topo = new QHBoxLayout;
    topo->addWidget(janelas::rotulo(QStringLiteral("DRE"), this));
    topo->addWidget(cmbDRE);
    topo->addWidget(BtcClonar);
    topo->addStretch();
    auto *v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(tvCategoria, 1);
}

void TfrmDreConsulta::FormShow()
{
    pId_DRE = 0;
    dre::preencheLista(this, cmbDRE, LocalConsulta);
}

void TfrmDreConsulta::BtcClonarClick()
{
    if (cmbDRE->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione a DRE, por favor"), dre::TituloDre);
        return;
    }
    if (!Confirma(QStringLiteral("Confirma ?")))
        return;
    // The layout number is made of the digits in the entry's second field; toInt gives 0 if that
    // text is no number.
    pId_DRE = TFuncGerais::So_NumerosT(TFuncGerais::Le_Campo(2, cmbDRE->currentText())).toInt();
    // The old tree is emptied before the read, so a failed read leaves it blank instead of showing
    // the previous layout under a new selection.
    tvCategoria->clear();
    QList<dre::Linha> linhas;
    if (!janelas::passoBanco(this, dre::falha(LocalConsulta),
                             [&]
                             {
                                 janelas::conecta(this);
                                 linhas = dre::LayoutsSql(meios().banco.conexao()).linhas(pId_DRE);
                             }))
        return;
    QTreeWidgetItem *titulo = nullptr;
    QTreeWidgetItem *segundo = nullptr;
    for (const dre::Linha &l : linhas)
    {
        // The key is trimmed because its length decides the level, and padding would push a line
        // too deep. A 3-character key becomes a root, a 5-character key goes under the latest
        // title, and an 8-character key under the latest second-level node.
        const QString chave = l.chave.trimmed();
        const QString texto = chave + QStringLiteral(" - ") + (l.tituloOuSub() ? l.desc1 : l.desc2);
        // a line whose upper node is not there yet stands at the root
        if (chave.size() <= 3)
            titulo = new QTreeWidgetItem(tvCategoria, {texto});
        else if (chave.size() <= 5)
            segundo = titulo ? new QTreeWidgetItem(titulo, {texto}) : new QTreeWidgetItem(tvCategoria, {texto});
        else if (segundo)
            new QTreeWidgetItem(segundo, {texto});
        else
            new QTreeWidgetItem(tvCategoria, {texto});
    }
    tvCategoria->expandAll();
}

void TfrmDreConsulta::FormClose()
{
    liberaConsultaCompartilhada(meios().banco);
}

void TfrmDreConsulta::closeEvent(QCloseEvent *event)
{
    FormClose();
    TFormBase::closeEvent(event);
}
