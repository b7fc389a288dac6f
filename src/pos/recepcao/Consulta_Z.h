#pragma once

#include "core/janelas/FormPadrao.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// Shows a terminal's day-closing report as the terminal wrote it.
class TConsulta_Z : public TFormBase
{
    Q_OBJECT
public:
    explicit TConsulta_Z(QWidget *parent, const janelas::MeiosJanela &m);
    // The report file's full name and the terminal it came from.
    TConsulta_Z(const QString &arquivo, const QString &pdv, QWidget *parent, const janelas::MeiosJanela &m);
    ~TConsulta_Z() override;

    QLabel *lbl_PDV;
    QPlainTextEdit *Memo1;
    QPushButton *Btc3;

    void FormShow() override;

protected:

private:
    QString m_arquivo;
};
