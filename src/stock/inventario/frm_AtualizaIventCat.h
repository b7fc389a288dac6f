#pragma once

#include "stock/inventario/frm_AtualizaIvent.h"

class QRadioButton;

// Applies the pending counts of a store's category range, optionally zeroing the range's uncounted products.
class TfrmAtualizaIventCat : public TfrmAtualizaIvent
{
    Q_OBJECT
public:
    explicit TfrmAtualizaIventCat(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmAtualizaIventCat() override;

    QLineEdit *edtCategoria1;
    QLineEdit *edtDescCategoria1;
    QPushButton *btnConsulta1;
    QLineEdit *edtCategoria2;
    QLineEdit *edtDescCategoria2;
    QPushButton *btnConsulta2;
    QRadioButton *rbSomente;
    QRadioButton *rbZera;

    void btnConsulta1Click();
    void btnConsulta2Click();
    int opcao() const;

protected:
    bool regraCategoria() override;
    QList<inventario::ItemContado> lista(inventario::InventarioSql &dados) override;
    bool aplica(inventario::InventarioSql &dados, const QString &hoje, QString &resposta) override;
    bool perguntaNoFim() const override { return true; }
    void montaGrade() override;

private:
    void consultaCategoria(QLineEdit *codigo, QLineEdit *descricao);
};
