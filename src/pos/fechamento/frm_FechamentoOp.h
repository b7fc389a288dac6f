#pragma once

#include "pos/consultas/ConsultaPdv.h"
#include "pos/fechamento/ConfereArquivos.h"
#include "pos/fechamento/Fechamento.h"

class QLabel;

// " Fechamento de Caixa por Operador": the first step of an operator's cash closing. Reads what the operator
// received per tender from the terminal's coupon file and the terminal's cash events, then hands them to the
// closing by tender.
class TfrmFechamentoOp : public TfrmConsultaPdv
{
    Q_OBJECT
public:
    explicit TfrmFechamentoOp(QWidget *parent, const janelas::Com<janelas::Leituras> &m);
    ~TfrmFechamentoOp() override;

    QComboBox *cbOperador;
    QLineEdit *edtTotalDinheiro;
    StringGrid *StringFlash;
    QLabel *lblResumo;
    QPushButton *btnProssegue;

    QString pIddaLoja;
    QStringList vetIdOperador;
    fechamento::ConfereDia confere;
    // The closing's lists: this window's own, emptied at each query.
    QList<fechamento::TReg_Fin> Reg_Fin;
    QList<fechamento::TReg_FinAn> Reg_FinAn;

    void Btc1Click() override;
    void btnProssegueClick();
    void carregaOperadores();
    void Joga_Grade(const QStringList &linhas, const QString &cNomeOperador);

private:
    QString m_data; // yymmdd of the query
    QString m_pdv;
};
