#pragma once

#include "core/Crud_PadraoGrid.h"

class QLabel;
class QLineEdit;
class QPushButton;

// The supplier-code editors over the 3-column supplier-code grid (CNPJ or CPF digits, name, the supplier's code):
// the grid editor of a new product and the table editor of an existing one.
class TCodigoFornecBase : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit TCodigoFornecBase(QWidget *parent = nullptr);

    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_CodForn;
    QPushButton *btc_ConsFab;
    QLabel *Img_Produto01;
    QLabel *lbl_Aguarde;
    QLabel *lblInstrucao;

    void FormShow();
    void btc_ConsFabClick();
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    virtual void edt_CodFornKeyPress(QObject *Sender, QChar &Key) = 0;
    void StringGridClick();
    // The table already holds the pair (the CNPJ in any stored form).
    bool ChecaCodForBanco(const QString &cnpj, const QString &codigo);

    void Transfere() override;
    void Desabilita() override; // the table's fields, and the grid free again
    void btnNovoClick() override;
    void btnDesfazClick() override;
    void Aguarde(bool mostra);

protected:
    virtual QString nomeJanela() const = 0;
    // How a failed pair look-up is told: with the database's text, or as a lost connection.
    virtual bool erroComTexto() const = 0;
    void showEvent(QShowEvent *event) override;
    // The CNPJ box's digits as the grid and the table keep them.
    QString cnpjDigitos() const;
    // The boxes into a grid row.
    void escreveLinha(int row);
    // The field checks: the last failing one's text, empty when both pass.
    QString checaCampos();
    static void foca(QWidget *w);

private:
    bool m_mostrada = false;
};
