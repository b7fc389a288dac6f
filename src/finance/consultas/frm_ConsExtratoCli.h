#pragma once

#include "core/janelas/FormPadrao.h"
#include "finance/consultas/Consultas.h"

class QLineEdit;
class QToolButton;
class StringGrid;
class TRadioGroup;
class TSeletorData;

// "Extrato de Clientes": the hand-typed receivable titles of one customer in every store, due in a period, by
// payment state; listed, printed and exported. It writes nothing.
class TfrmConsExtratoCli : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmConsExtratoCli(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmConsExtratoCli() override;

    QLineEdit *edtCNPJ;
    QLineEdit *edtRazao;
    QToolButton *btnConsulta;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;
    TRadioGroup *Rd_SelPagtos;
    QToolButton *btnBusca;
    QToolButton *btnImprime;
    QToolButton *btnExcel;
    ::StringGrid *StringGrid;

    void FormShow() override;
    void edtCNPJKeyPress(QObject *Sender, QChar &Key);
    void btnConsultaClick();
    bool Valida();
    finance::consultas::Comando GeraSql() const;
    bool btnBuscaClick();
    void btnImprimeClick();
    void btnExcelClick();
    void FormClose();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void imprime(bool planilha);

    TDataModule1R &m_relatorio; // the statement prints
    const janelas::MeiosRelatorio m_faces;
};
