#pragma once

#include "finance/consultas/TitulosReceber.h"

class QLineEdit;
class QToolButton;

// "Consulta Títulos a Receber": the receivable titles of a store (or of all) due in a period, by customer, origin
// and card operator; listed, printed and exported. It writes nothing.
class TfrmConsTitulosReceber : public finance::consultas::TConsTitulosReceberBase
{
    Q_OBJECT
public:
    explicit TfrmConsTitulosReceber(QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmConsTitulosReceber() override;

    QLineEdit *edtCNPJ;
    QLineEdit *edtRazao;
    QToolButton *btnConsulta;
    TRadioGroup *Rd_Origem_Receita;

    void edtCNPJKeyPress(QObject *Sender, QChar &Key);
    void btnConsultaClick();
    void Rd_Origem_ReceitaClick();
    finance::consultas::Comando GeraSql() override;

private:
    const janelas::MeiosRelatorio m_faces;
};
