#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"
#include "platform/sys/Money.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class StringGrid;

// FIS001: a store's purchases against its sales by CFOP and CST (ICMS) and by CST (PIS and COFINS), staged in a
// local file and printed ("Imprime Relatório", btnImprime).
class TfrmCompVendCfop : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmCompVendCfop(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmCompVendCfop() override;

    StringGrid *StringGrid1 = nullptr;

    QString pLoja;
    Money pPis;
    Money pCofins;
    report::Report frxReport1;

    void FormShow() override;
    void cb_LojaChange();
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void Btc1Click();
    // One group's rows appended to the staging grid; false (after the message) when it failed.
    bool juntaGrupo(const QString &lOp, const QString &ini, const QString &fim);

protected:
    void avisa(const QString &texto) override;

private:
    void setupUi();
    void limpaGrade();
    int proximaLinha() const;
};
