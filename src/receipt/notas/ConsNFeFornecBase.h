#pragma once

#include "registries/janelas/ConsultaLista.h"

class QLabel;
class QLineEdit;
class TColorButton;

// " Consulta Últimas Notas Emitidas pelo Fornecedor": the last 50 notes received from one supplier at one store,
// newest typing date first; a double click chooses one. The two pickers share this layout, statement and messages
// and differ in what the choice hands back: the note's access key (shown in edt_ChaveNFe) and its items.
class TConsNFeFornecBase : public TConsultaLista
{
    Q_OBJECT
public:
    static constexpr int LinhasForm = 13;

    explicit TConsNFeFornecBase(QWidget *parent, const janelas::MeiosJanela &m);

    // Inputs: the supplier's CNPJ digits and the store code as the caller's store selector shows it before the
    // hyphen. Without both the list stays empty.
    QString Public_Cnpj, Public_Loja;
    QLineEdit *edt_Cnpj, *edt_Razao;
    // The chosen note's access key; empty when none was chosen.
    QLineEdit *edt_ChaveNFe;
    // The list (the base's StringGrid): 8 columns, title row 0, notes from row 1.
    ::StringGrid *Grid_Item;
    QLabel *img_Aguarde, *lbl_Aguarde, *lblExcluiGrid;
    TColorButton *Btc_Fechar;

    // The supplier (CNPJ digits, name) and the store whose notes it lists, before it shows.
    void pedeNotas(const QString &cnpj, const QString &razao, const QString &loja);
    void FormShow() override;
    // The supplier's notes into the list; false after a failure or when nothing was found.
    bool leNotas();
    virtual void Grid_ItemDblClick() = 0;
    void StringGridClick() override { Grid_ItemDblClick(); }
    void AtivaAguarde();
    void DesAtivaAguarde();
    void Btc_FecharClick();
    // The key id_nf of a list row: the digits of edt_Cnpj, then the row's number and series cells.
    QString chaveNota(int row) const;

protected:
    // Column widths of the list, which differ a little between the two pickers.
    virtual QList<int> larguras() const = 0;
    // The digits of the row's column 0 (store code); 0 for an empty row.
    qint64 lojaDaLinha(int row) const;

private:
    void setupUi();
    void montaLista();
};
