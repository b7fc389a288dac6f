#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;
class QScrollArea;
class QSpinBox;
class QToolButton;

namespace report
{
class Report;
enum class ExportFormat;

// The report preview: page navigation, zoom, print and export of the prepared pages.
class PreviewWindow : public QDialog
{
    Q_OBJECT
public:
    explicit PreviewWindow(Report &report, QWidget *parent = nullptr);

    QToolButton *btnPrimeira;
    QToolButton *btnAnterior;
    QSpinBox *edtPagina;
    QLabel *lblTotalPaginas;
    QToolButton *btnProxima;
    QToolButton *btnUltima;
    QComboBox *cmbZoom;
    QPushButton *btnImprimir;
    QPushButton *btnExportar;
    QPushButton *btnFechar;
    QScrollArea *scrPagina;
    QLabel *lblPagina;

    // The window's frame on a screen with this free area: at most 1000x900, never larger than the area (room left
    // for the title bar), centred in it.
    static QRect geometryFor(const QRect &available);

    int currentPage() const { return m_page; } // from 0
    double zoom() const { return m_zoom; }

    void showPage(int index);
    void firstPage() { showPage(0); }
    void priorPage() { showPage(m_page - 1); }
    void nextPage() { showPage(m_page + 1); }
    void lastPage();
    void zoomChanged(int index);
    void printClick();
    void exportClick(ExportFormat format);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void setupUi();
    void connectSignals();
    void render();
    double fitZoom(bool wholePage) const;

    Report &m_report;
    int m_page = 0;
    double m_zoom = 1.0;
};
} // namespace report
