#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "purchasing/grade/RecebidosSql.h"

class QLineEdit;
class TColorButton;

// The order items a store received from a date on, printed for the buyers: one window given its selection, the
// items that came with other units or another cost ("TfrmPedDivergentes"), or the items marked received with
// nothing delivered ("TfrmPedNaoAtendidos"). Reads only; lists every store.
class TfrmPedRecebidos : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    using Selecao = purchasing::grade::Recebidos;

    TfrmPedRecebidos(QWidget *parent, const janelas::MeiosRelatorio &m, Selecao selecao);

    QLineEdit *edtReceb;
    TColorButton *ColorButton1;

    void FormShow() override;
    void btcBaixaClick();

    // "01-MATRIZ | SP x" gives "MATRIZ".
    static QString nomeLoja(const QString &entrada);

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    Selecao m_selecao;
};
