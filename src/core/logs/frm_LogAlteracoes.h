#pragma once

#include "core/logs/LogViewer.h"

// The change log (table log_alteracoes): the latest changes, changes of a period, and the values of one.
class TfrmLogAlteracoes : public TLogViewer
{
    Q_OBJECT
public:
    explicit TfrmLogAlteracoes(QWidget *parent = nullptr);
    ~TfrmLogAlteracoes() override;

    QLineEdit *edtId;
    QLineEdit *edtData;
    QLineEdit *edtUsuario;
    QLineEdit *edtHora;
    QLineEdit *edtTabela;
    QLineEdit *edtCampo;
    QLineEdit *edtOperacao;
    QLineEdit *edtCodRef;
    QPlainTextEdit *mmoDePara;
    QPlainTextEdit *mmoComplemento;

    // "A" Alteração, "E" Exclusão, "I" Inclusão, anything else "-------".
    static QString TextoOperacao(const QString &operacao);

protected:
    QStringList linha(const db::DbQuery &q) const override;
    void transfereLinha(int row) override;
    void transfereDetalhe(const db::DbQuery &q) override;
    void semResultado() override { Desabilita(); }

private:
    void setupUi();
};
