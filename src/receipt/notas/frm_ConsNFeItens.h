#pragma once

#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QLabel;
class QLineEdit;
class TColorButton;

// " Consulta Itens NFe para Importação em Devolução": every item of one received note, each row already laid out as a
// line of the return-to-supplier item grid (return CFOP, quantity in taxable units, value without ICMS ST and FCP
// ST). The user marks with Enter, Space or a click the items to return. The caller names the note and its supplier
// (pedeItens) and gets back the marked rows, in grid order, each with its columns 1 to 82.
class TfrmConsNFeItens : public TConsultaLista, public consulta::Devolve<QList<QStringList>>
{
    Q_OBJECT
public:
    static constexpr int Colunas = 83;
    static constexpr int LinhasForm = 12;

    explicit TfrmConsNFeItens(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsNFeItens() override;

    QString Public_IdNF;  // the note key (CNPJ, 9-digit number, 3-digit series); empty lists nothing
    QLineEdit *edt_Cnpj, *edt_Razao;
    // The list (the base's StringGrid): row 0 the titles, items from row 1; column 0 the mark "OK".
    ::StringGrid *Grid_Item;
    QLabel *img_Aguarde, *lbl_Aguarde, *lblExcluiGrid;
    TColorButton *Btc_Fechar;

    // The note whose items it lists and its supplier's CNPJ and name, before it shows.
    void pedeItens(const QString &idNf, const QString &cnpj, const QString &razao);
    void FormShow() override;
    // The note's items into the grid (nothing without a note key).
    void leItens();
    void Grid_ItemKeyDown(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    // Turns the mark of an item row on or off; the title row and rows without a product stay as they are.
    void Marca(int row);
    void AtivaAguarde();
    void DesAtivaAguarde();
    void Btc_FecharClick();
    // The marked items (none marked: an empty list).
    std::optional<QList<QStringList>> escolhida() const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setupUi();
    void montaGrade();
};
