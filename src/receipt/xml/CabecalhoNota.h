#pragma once

#include "core/FormPadrao.h"

class QComboBox;
class QGridLayout;
class QLineEdit;

// The disabled header of a received note that the conference and its price window share: store, supplier, note
// identity, regime, payment kind, key, dates and the note's totals, each with its caption.
class TCabecalhoNota : public TFormBase
{
    Q_OBJECT
public:
    explicit TCabecalhoNota(const QStringList &pagamentos, QWidget *parent = nullptr);

    QComboBox *cmb_Loja;
    QLineEdit *edt_CnpjFab, *edt_RazaoFab, *edt_Nota, *edt_Serie, *edt_Modelo;
    QComboBox *cmb_Regime;
    QComboBox *cmb_Pg;
    QLineEdit *edt_ChaveNF, *edt_Emissao, *edt_Recebimento;
    QLineEdit *edt_BaseIcms, *edt_ValIcms, *edt_BaseSt, *edt_ValorSt, *edt_TotalNota, *edt_Frete, *edt_Encargos,
        *edt_Seguro, *edt_Desconto, *edt_Fecp, *edt_FecpST, *edt_IPI, *edt_vProd, *edt_Deson;

    // The texts of the other header's edits of the same name.
    void copiaTextos(const TCabecalhoNota &de);

protected:
    // The captions and fields in rows; `extra` (with its caption) ends the second row.
    QGridLayout *montaCabecalho(QWidget *extra = nullptr, const QString &rotuloExtra = {});
    QLineEdit *campo(const char *nome, int max);

private:
    QList<QLineEdit *> edits() const;
};
