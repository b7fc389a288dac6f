#pragma once

#include "catalog/codigos/CamposEan.h"
#include "core/Crud_PadraoGrid.h"

class QGridLayout;
class QLabel;
class TColorButton;

// The barcode editors over the 11-column barcode grid: the grid editor of a new product and the table editor of
// an existing one share the boxes, the row reader and writer, the check digit and the field checks.
class TCodigoBarrasBase : public TCrudPadraoGrid, public CamposEan
{
    Q_OBJECT
public:
    explicit TCodigoBarrasBase(QWidget *parent = nullptr);

    QLabel *lblInstrucao;

    void FormShow();
    void edt_EanKeyPress(QObject *Sender, QChar &Key);
    void SoNumerosDec_TipPreco(QObject *Sender, QChar &Key);
    void Ck_eCommerceKeyPress(QObject *Sender, QChar &Key);
    void ChangeExit(QObject *Sender) override;
    void StringGridClick();

    bool ChecaDv();
    bool ChecaEanGrade();
    void Transfere() override;
    void Habilita() override;   // the table's fields, the focus on the code
    void Desabilita() override; // the table's fields, and the grid free again

protected:
    enum class Titulo
    {
        Verificacao,  // check digit and grid duplicates
        Consulta,     // table look-up on Enter
        Validacao,    // field checks
        Selecao       // Edit or Delete without a row
    };
    virtual QString titulo(Titulo t) const;
    // The window's place for the profile check.
    virtual QString nomeJanela() const = 0;
    // The field checks in order: the last failing one's text, empty when all pass. A package quantity of 0
    // becomes "1".
    QString checaCampos();
    // The boxes into a grid row, as the barcode grid holds them.
    void escreveLinha(int row);

    void showEvent(QShowEvent *event) override;

    QGridLayout *m_campos;
    bool m_mostrada = false;
};
