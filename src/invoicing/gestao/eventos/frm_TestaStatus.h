#pragma once

#include "invoicing/gestao/eventos/EventoNFeBase.h"

class StringGrid;

// Checks one store's certificate and asks the authority of the store's state whether the NF-e service runs; the
// reply is shown read-only and kept as "temp.xml" beside the program.
class TfrmTestaStatus : public TEventoNFeBase
{
    Q_OBJECT
public:
    explicit TfrmTestaStatus(QWidget *parent, const janelas::Meios &m);
    ~TfrmTestaStatus() override;

    StringGrid *StringGrid1;
    QLineEdit *edt_Fantasia, *edt_Validade, *edt_NumSerie, *edt_UF;
    int pLinha = 0;

    void FormShow() override;
    bool SelectGrade();
    void Transfere(int linha);
    void Btc1Click();
    bool ConsultaStatus();
    void LoadXML(const QString &resposta);
};
