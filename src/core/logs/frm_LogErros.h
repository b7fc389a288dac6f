#pragma once

#include "core/logs/LogViewer.h"

// The error log (table erros): the latest errors, errors of a period, and the routine and message of one.
class TfrmLogErros : public TLogViewer
{
    Q_OBJECT
public:
    explicit TfrmLogErros(QWidget *parent = nullptr);
    ~TfrmLogErros() override;

    QLineEdit *edtId;
    QLineEdit *edtData;
    QLineEdit *edtUsuario;
    QLineEdit *edtHora;
    QPlainTextEdit *mmoChamada;
    QPlainTextEdit *mmoErro;

protected:
    QStringList linha(const db::DbQuery &q) const override;
    void transfereLinha(int row) override;
    void transfereDetalhe(const db::DbQuery &q) override;

private:
    void setupUi();
};
