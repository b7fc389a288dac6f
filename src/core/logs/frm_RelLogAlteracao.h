#pragma once

#include "platform/report/Report.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class TSeletorData;
class QLineEdit;
class QPushButton;

// Report RTR018: the changes of a period, oldest first, printed from the template LogAlteracoes.fr3, which the
// window feeds record by record through frxUserDataSet1.
class TfrmRelLogAlteracao : public QDialog
{
    Q_OBJECT
public:
    explicit TfrmRelLogAlteracao(QWidget *parent = nullptr);
    ~TfrmRelLogAlteracao() override;

    QComboBox *cmbLojas;
    QLineEdit *edtQuantLinhas;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;
    QPushButton *btnImprime;
    QPushButton *btnExcel;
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

private:
    void setupUi();
};

extern TfrmRelLogAlteracao *frmRelLogAlteracao;
