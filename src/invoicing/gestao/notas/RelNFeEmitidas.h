#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "invoicing/gestao/notas/Emitidas.h"

class QCheckBox;
class QLabel;
class QVBoxLayout;

// The two reports of the stores' own NF-e, each given the report it prints (gestao::relatorioEmitidas says its log
// name, template and statements): the period, the optional store, the existence check on the central module, the
// questions and the print through the report module. Neither checks the store right.
class TRelNFeEmitidas : public TFormBase, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    TRelNFeEmitidas(QWidget *parent, gestao::Emitidas emitidas);

    QCheckBox *chk1;
    QLabel *lbl1;

    void FormShow();
    void chk1Click();
    void Btc1Click();

    // The type of note filtered on; empty for every own note.
    virtual QString tipo() const { return {}; }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }
    QVBoxLayout *m_corpo; // the window's own controls go above the print button

private:
    bool existe(const gestao::FiltroEmitidas &f);
    bool imprime(const gestao::FiltroEmitidas &f);
    gestao::RelatorioEmitidas m_relatorio;
    bool m_mostrada = false;
};
