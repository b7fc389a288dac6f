/*
 * Shows the prepared pages of a report one at a time in a dialog, with controls for page, zoom,
 * print and export. The constructor builds the widgets, connects them, places the window and then
 * shows the first page. A page change goes through showPage, which brings the index into range,
 * updates the controls and ends in render; zoom changes, resizing and showing lead to render
 * directly. render turns the zoom choice into a factor and puts the page image in the label. The
 * report is held by reference, so it must outlive the window.
 */
#include "platform/report/PreviewWindow.h"

#include "platform/report/Report.h"

#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace report
{
namespace
{
// Zoom choices: fixed factors, then the two fitted ones (negative markers).
constexpr double FitWidth = -1;
// The markers travel as item data of the zoom box like the real factors. Being negative they
// cannot equal one, so a test for less than zero tells a fitted zoom from a fixed one.
constexpr double FitPage = -2;
// The order counts: setupUi selects the third entry, 100%, by its index.
const QList<std::pair<const char *, double>> ZoomChoices = {{"50%", 0.5},
                                                            {"75%", 0.75},
                                                            {"100%", 1.0},
                                                            {"125%", 1.25},
                                                            {"150%", 1.5},
                                                            {"200%", 2.0},
                                                            {"Largura da página", FitWidth},
                                                            {"Página inteira", FitPage}};
} // namespace

PreviewWindow::PreviewWindow(Report &report, QWidget *parent) : QDialog(parent), m_report(report)
{
    // The widgets must exist before connectSignals uses their pointers. Values set in setupUi also
    // reach no handler yet, so nothing is drawn before the window has its size.
    setupUi();
    connectSignals();
    const QScreen *screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(geometryFor(screen->availableGeometry()));
    // A landscape page at 100 % is wider than the window: such reports open at page width.
    if (m_report.pageCount() > 0)
    {
        // A page 297 mm wide takes about 1123 pixels at 96 per inch, more than the 1000 the window
        // gets at most. The count test comes first because front() needs a page.
        const QSizeF mm = m_report.prepared().pages.front().sizeMm;
        if (mm.width() > mm.height())
            cmbZoom->setCurrentIndex(cmbZoom->findData(FitWidth));
    }
    // Runs for an empty report too: it disables the navigation buttons and render shows a message
    // in place of a page.
    showPage(0);
}

QRect PreviewWindow::geometryFor(const QRect &available)
{
    // setGeometry places the window without its frame, so the title bar needs its own room above
    // the rectangle.
    const int titleBar = 32;
    // On a screen of 768 lines or less, 690 at most: the frame then fits beside a 40-pixel panel even where the
    // window manager reports the whole screen as available.
    const int altura = available.height() <= 768 ? 690 : 900;
    // For a free area of 1366x728 the size is 1000x688. Centred, its top would be at 20; the title
    // bar moves it down to 32, and 8 pixels stay free at the bottom.
    const QSize size(qMin(1000, available.width() - 8), qMin(altura, available.height() - titleBar - 8));
    QRect r(QPoint(0, 0), size);
    r.moveCenter(available.center());
    r.moveTop(qMax(available.top() + titleBar, r.top()));
    return r;
}

void PreviewWindow::setupUi()
{
    setWindowTitle(QStringLiteral("Visualização do Relatório"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    // Builds one navigation button; twice selects the sign with a bar, for the first or last page.
    // The dialog is the parent and deletes the buttons.
    const auto navButton = [this](Qt::ArrowType arrow, const QString &tip, bool twice)
    {
        auto *b = new QToolButton(this);
        b->setText(twice ? (arrow == Qt::LeftArrow ? QStringLiteral("|◀") : QStringLiteral("▶|"))
                         : (arrow == Qt::LeftArrow ? QStringLiteral("◀") : QStringLiteral("▶")));
        b->setToolTip(tip);
        b->setMinimumWidth(34);
        return b;
    };
    btnPrimeira = navButton(Qt::LeftArrow, QStringLiteral("Primeira página"), true);
    btnAnterior = navButton(Qt::LeftArrow, QStringLiteral("Página anterior"), false);
    btnProxima = navButton(Qt::RightArrow, QStringLiteral("Próxima página"), false);
    btnUltima = navButton(Qt::RightArrow, QStringLiteral("Última página"), true);

    edtPagina = new QSpinBox(this);
    // The lower end of the range stays 1 for an empty report, where the upper end would otherwise
    // be 0.
    edtPagina->setRange(1, qMax(1, m_report.pageCount()));
    edtPagina->setMinimumWidth(70);
    lblTotalPaginas = new QLabel(QStringLiteral("de %1").arg(m_report.pageCount()), this);

    cmbZoom = new QComboBox(this);
    // The factor goes in as item data, so render and fitted-zoom tests read the number and not the
    // label.
    for (const auto &[label, factor] : ZoomChoices)
        cmbZoom->addItem(QString::fromUtf8(label), factor);
    cmbZoom->setCurrentIndex(2);

    btnImprimir = new QPushButton(QStringLiteral("&Imprimir..."), this);
    btnExportar = new QPushButton(QStringLiteral("&Exportar"), this);
    auto *menu = new QMenu(btnExportar);
    QList<ExportFormat> formats = m_report.previewExports();
    // The format is captured by value: the action runs long after this loop has ended.
    for (ExportFormat f : formats)
        menu->addAction(exportFormatTitle(f) + QStringLiteral("..."), this, [this, f] { exportClick(f); });
    btnExportar->setMenu(menu);
    btnFechar = new QPushButton(QStringLiteral("&Fechar"), this);

    auto *bar = new QHBoxLayout;
    bar->setSpacing(6);
    bar->addWidget(btnPrimeira);
    bar->addWidget(btnAnterior);
    bar->addWidget(new QLabel(QStringLiteral("Página"), this));
    bar->addWidget(edtPagina);
    bar->addWidget(lblTotalPaginas);
    bar->addWidget(btnProxima);
    bar->addWidget(btnUltima);
    bar->addSpacing(16);
    bar->addWidget(new QLabel(QStringLiteral("Zoom"), this));
    bar->addWidget(cmbZoom);
    bar->addStretch();
    bar->addWidget(btnImprimir);
    bar->addWidget(btnExportar);
    bar->addWidget(btnFechar);

    // Made without a parent because setWidget below hands it to the scroll area, which then owns
    // it.
    lblPagina = new QLabel;
    lblPagina->setAlignment(Qt::AlignCenter);
    lblPagina->setMargin(12);
    scrPagina = new QScrollArea(this);
    scrPagina->setWidget(lblPagina);
    // The label fills the view when the page is smaller, which keeps the page centred; a larger
    // page gets scroll bars.
    scrPagina->setWidgetResizable(true);
    scrPagina->setAlignment(Qt::AlignCenter);
    scrPagina->setBackgroundRole(QPalette::Dark);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(scrPagina, 1);
}

void PreviewWindow::connectSignals()
{
    connect(btnPrimeira, &QToolButton::clicked, this, &PreviewWindow::firstPage);
    connect(btnAnterior, &QToolButton::clicked, this, &PreviewWindow::priorPage);
    connect(btnProxima, &QToolButton::clicked, this, &PreviewWindow::nextPage);
    connect(btnUltima, &QToolButton::clicked, this, &PreviewWindow::lastPage);
    // The box counts pages from 1, showPage from 0.
    connect(edtPagina, &QSpinBox::valueChanged, this, [this](int v) { showPage(v - 1); });
    connect(cmbZoom, &QComboBox::currentIndexChanged, this, &PreviewWindow::zoomChanged);
    connect(btnImprimir, &QPushButton::clicked, this, &PreviewWindow::printClick);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    // The keys work at the ends as well, where the buttons are disabled: showPage holds the index
    // in range and draws the same page again.
    connect(new QShortcut(QKeySequence(Qt::Key_PageDown), this), &QShortcut::activated, this, &PreviewWindow::nextPage);
    connect(new QShortcut(QKeySequence(Qt::Key_PageUp), this), &QShortcut::activated, this, &PreviewWindow::priorPage);
}

void PreviewWindow::lastPage()
{
    showPage(m_report.pageCount() - 1);
}

void PreviewWindow::showPage(int index)
{
    const int count = m_report.pageCount();
    // With 5 pages, index 7 becomes 4 and -1 becomes 0. With no pages the upper bound stays 0, so
    // lastPage passing -1 also ends at 0.
    m_page = qBound(0, index, qMax(0, count - 1));
    {
        // Without the blocker, setValue would emit valueChanged, call showPage again and draw the
        // page twice.
        const QSignalBlocker block(edtPagina);
        edtPagina->setValue(m_page + 1);
    }
    btnPrimeira->setEnabled(m_page > 0);
    btnAnterior->setEnabled(m_page > 0);
    btnProxima->setEnabled(m_page + 1 < count);
    btnUltima->setEnabled(m_page + 1 < count);
    render();
}

double PreviewWindow::fitZoom(bool wholePage) const
{
    if (m_report.pageCount() == 0)
        return 1.0;
    const QSizeF mm = m_report.prepared().pages[size_t(m_page)].sizeMm;
    // Takes off the label's margin on both sides and 4 pixels more. With a margin of 12 that is
    // 28: a view 1000 pixels wide leaves 972, which for a page of 210 mm (about 794 pixels) gives
    // a zoom near 1.22.
    const QSize area = scrPagina->viewport()->size() - QSize(2 * lblPagina->margin() + 4, 2 * lblPagina->margin() + 4);
    const double byWidth = area.width() / (mm.width() * PixelsPerMm);
    const double byHeight = area.height() / (mm.height() * PixelsPerMm);
    // The whole page needs the smaller of the two factors. The floor of 0.1 keeps the zoom
    // positive when the view is tiny or the subtraction above went below zero.
    return qMax(0.1, wholePage ? qMin(byWidth, byHeight) : byWidth);
}

void PreviewWindow::zoomChanged(int index)
{
    if (index >= 0)
        render();
}

void PreviewWindow::render()
{
    const double choice = cmbZoom->currentData().toDouble();
    // The markers are compared exactly, which holds because they are stored and read back
    // unchanged. A fitted choice is worked out again at each drawing, from the current page and
    // view size.
    m_zoom = choice == FitWidth ? fitZoom(false) : (choice == FitPage ? fitZoom(true) : choice);
    if (m_report.pageCount() == 0)
    {
        lblPagina->setText(QStringLiteral("O relatório não tem páginas."));
        return;
    }
    const double dpr = devicePixelRatioF();
    // The image is drawn in device pixels and then marked with the screen's ratio: zoom 1.5 on a
    // screen of ratio 2 is drawn at 3.0 and still takes the room of 1.5, but sharp.
    QImage img = m_report.prepared().pageImage(m_page, m_zoom * dpr);
    img.setDevicePixelRatio(dpr);
    lblPagina->setPixmap(QPixmap::fromImage(img));
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    // A fixed zoom gives the same image at any window size, so just the fitted ones are drawn
    // again.
    if (cmbZoom->currentData().toDouble() < 0)
        render();
}

void PreviewWindow::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The fitted zooms depend on the page area, known once the layout is in place.
    if (cmbZoom->currentData().toDouble() < 0)
        render();
}

void PreviewWindow::printClick()
{
    m_report.print(this);
}

void PreviewWindow::exportClick(ExportFormat format)
{
    // exportAsk asks for the file name and shows its own error message, so its result needs no
    // handling here.
    m_report.exportAsk(format, this);
}
} // namespace report
