#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QTabWidget;

// A drawing of each label format, picked from the same format list as the label windows.
class TfrmVisualizadorEtiquetas : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmVisualizadorEtiquetas(QWidget *parent = nullptr);
    ~TfrmVisualizadorEtiquetas() override;

    QComboBox *cmbEtiquetas;
    QTabWidget *PageControl1;
    QList<QLabel *> Imagens;

    void FormShow();
    void cmbEtiquetasChange();
    // The drawing of each format, kept in the program.
    static QString arquivoDoFormato(int formato);

protected:
    void showEvent(QShowEvent *event) override;
};
