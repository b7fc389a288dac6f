#include "pricing/etiquetas/frm_VisualizadorEtiquetas.h"

#include "pricing/etiquetas/EtiquetasBase.h"

#include <QComboBox>
#include <QLabel>
#include <QPixmap>
#include <QShowEvent>
#include <QTabWidget>
#include <QVBoxLayout>

TfrmVisualizadorEtiquetas::TfrmVisualizadorEtiquetas(QWidget *parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Visualizador de formato de etiquetas"));
    cmbEtiquetas = new QComboBox(this);
    cmbEtiquetas->setObjectName(QStringLiteral("cmbEtiquetas"));
    cmbEtiquetas->addItems(TEtiquetasBase::Formatos());
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setTabPosition(QTabWidget::West);
    const QStringList abas{QStringLiteral("105 x 35"), QStringLiteral("27 x 15"), QStringLiteral("Deitada"),
                           QStringLiteral("2 em 105 x 35"), QStringLiteral("33 x 22")};
    for (int f = 0; f < abas.size(); ++f)
    {
        auto *l = new QLabel(PageControl1);
        l->setAlignment(Qt::AlignCenter);
        l->setPixmap(QPixmap(arquivoDoFormato(f)));
        Imagens << l;
        PageControl1->addTab(l, abas[f]);
    }
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cmbEtiquetas);
    layout->addWidget(PageControl1, 1);
    resize(820, 560);
    connect(cmbEtiquetas, &QComboBox::activated, this, &TfrmVisualizadorEtiquetas::cmbEtiquetasChange);
}

TfrmVisualizadorEtiquetas::~TfrmVisualizadorEtiquetas() = default;

QString TfrmVisualizadorEtiquetas::arquivoDoFormato(int formato)
{
    return QStringLiteral(":/etiquetas/Etiqueta%1.png").arg(formato);
}

void TfrmVisualizadorEtiquetas::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // as the windows on TFormBase: not when the desktop gives the window back from being minimised
    if (!event->spontaneous())
        FormShow();
}

void TfrmVisualizadorEtiquetas::FormShow()
{
    cmbEtiquetas->setCurrentIndex(-1);
    PageControl1->setVisible(false);
}

void TfrmVisualizadorEtiquetas::cmbEtiquetasChange()
{
    const int f = cmbEtiquetas->currentIndex();
    if (f < 0)
        return;
    PageControl1->setCurrentIndex(f);
    PageControl1->setVisible(true);
}
