#pragma once

#include "core/FormPadrao.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <functional>

class QLineEdit;
class QPushButton;
class StringGrid;

// The end-of-day log of one store over a period.
class TConsLogFim : public TFormBase
{
    Q_OBJECT
public:
    explicit TConsLogFim(QWidget *parent = nullptr);
    ~TConsLogFim() override;

    QLineEdit *edtDataIni;
    QLineEdit *edtDataFim;
    QPushButton *btcConsulta;
    ::StringGrid *StringGrid; // named as the window names it

    std::function<QDate()> hoje = relogio::hoje;
    // Two-digit store code, set by the caller.
    QString pLoja;

    void FormShow();
    void btcConsultaClick();

protected:
    void showEvent(QShowEvent *event) override;
};
