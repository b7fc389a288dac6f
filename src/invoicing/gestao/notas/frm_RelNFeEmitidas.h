#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "invoicing/gestao/notas/Emitidas.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;

// The two reports of the stores' own NF-e, one window given the report it prints (gestao::relatorioEmitidas says its
// name, caption, log name, template and statements): the period, the optional store, the own notes' type, the
// existence check on the central module, the questions and the print through the report module. Neither checks the
// store right.
class TfrmRelNFeEmitidas : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    TfrmRelNFeEmitidas(QWidget *parent, const janelas::MeiosRelatorio &m, gestao::Emitidas emitidas);

    QCheckBox *chk1;
    QLabel *lbl1;
    // the type of note, on the own notes' report only
    QGroupBox *rgTipo = nullptr;
    QButtonGroup *grupoTipo = nullptr;

    void FormShow() override;
    void chk1Click();
    void Btc1Click();

    // The type code filtered on; empty for every own note.
    QString tipo() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    bool existe(const gestao::FiltroEmitidas &f);
    bool imprime(const gestao::FiltroEmitidas &f);
    gestao::RelatorioEmitidas m_relatorio;
};
