#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;
class QLineEdit;
class StringGrid;
class TColorButton;

// Sets one registered markup for the ticked products of a category or of a piece of description.
class TfrmBotaMarkup : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmBotaMarkup(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmBotaMarkup() override;

    TColorButton *btcConsCat;
    QLineEdit *edtCategoria;
    QLineEdit *edtDescCategoria;
    TColorButton *btcConsDesc;
    QLineEdit *edtDesc;
    QLineEdit *edtMarkup;
    ::StringGrid *StringGrid;
    TColorButton *Btc2;
    QLabel *Label1;

    void btcConsCatClick();
    void btcConsDescClick();
    void Btc2Click();
    // Ticks or unticks a product row, as Enter, Space or a click in the tick cell do.
    void marca(int row);
    int ContaSelecionados() const;
    // "id|markup|id|markup..." of the ticked rows.
    QString GeraTripa() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void montaGrade();
    void desenhaCelula(QPainter &painter, int col, int row, const QRect &rect);
    // Fills the grid from the listing; false when the database failed.
    bool preenche(bool porCategoria, const QString &valor);
};
