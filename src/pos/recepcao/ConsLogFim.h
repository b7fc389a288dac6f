#pragma once

#include "core/janelas/FormPadrao.h"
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
    explicit TConsLogFim(QWidget *parent, const janelas::MeiosJanela &m);
    // The log of a store by its two-digit code.
    TConsLogFim(const QString &loja, QWidget *parent, const janelas::MeiosJanela &m);
    ~TConsLogFim() override;

    QLineEdit *edtDataIni;
    QLineEdit *edtDataFim;
    QPushButton *btcConsulta;
    ::StringGrid *StringGrid; // named as the window names it

    std::function<QDate()> hoje = relogio::hoje;

    void FormShow() override;
    void btcConsultaClick();

protected:

private:
    QString pLoja;
};
