#pragma once

#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"

#include <QDialog>
#include <QStringList>

// Report RTR018: the changes of a period, oldest first, printed from the template LogAlteracoes.fr3, which the
// window feeds record by record through frxUserDataSet1.
class TfrmRelLogAlteracao : public janelas::JanelaRelatorio<QDialog>
{
    Q_OBJECT
public:
    TfrmRelLogAlteracao(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmRelLogAlteracao() override;

    report::Report frxReport1;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};

    QString Data_Inicial;
    QString Data_Final;
    // The values of the current print, one list of ten per change: id_log, dat_alt, hora, tabela, usuario,
    // de_para, campo, operacao, codigo, complemento. Kept apart, so a value holding a separator shifts nothing.
    QList<QStringList> listaRegistros;
    QStringList registro; // the record being printed

    void FormShow();
    void FormClose();
    void dtpFinalChange();
    void edtQuantLinhasKeyPress();
    void btnImprimeClick();
    // element1 .. element10 of the current record of frxUserDataSet1.
    std::optional<QVariant> frxReport1GetValue(const QString &VarName);

    static const QString Titulo; // "Relatório de Log de Alteração de Cadastros p/ Período"

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override;

private:
    void setupUi();
};
