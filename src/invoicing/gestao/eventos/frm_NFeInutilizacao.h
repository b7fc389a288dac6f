#pragma once

#include "invoicing/gestao/eventos/EventoNFeBase.h"

class StringGrid;

// Voids, one request per number, a store's reserved numbers of a period that were never authorised; each result
// is written to the number's NFe_Lojas row.
class TfrmNFeInutilizacao : public TEventoNFeBase
{
    Q_OBJECT
public:
    explicit TfrmNFeInutilizacao(QWidget *parent, const janelas::Meios &m);
    ~TfrmNFeInutilizacao() override;

    QLineEdit *edt_Inicial, *edt_Final; // "ddmmyy", shown as a date after Enter
    StringGrid *StringGrid1;
    QPushButton *ColorButton1;          // "Seleciona Notas"
    QString pCnpjLoja;
    // The last voiding reply.
    QString pStatusInu, pMotivoInu, pReciboInu, pProtocoloInu;

    void FormShow() override;
    void edt_InicialKeyPress(QObject *Sender, QChar &Key);
    void ColorButton1Click();
    void Btc1Click();
    void AnulaNumeracao(int numero, int serie, const QString &cnpj, int ano);

private:
    void montaGrade(int linhas);
};
