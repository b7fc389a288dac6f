#pragma once

#include "core/janelas/FormPadrao.h"
#include "pricing/etiquetas/dados/EtiquetasSql.h"

#include <memory>

class QLineEdit;
class QPushButton;
class StringGrid;

// Lists the products of one received note, with the prices of the label window's store, for its labels.
class TfrmUnicaNotaEtq : public TFormBase
{
    Q_OBJECT
public:
    // `loja`: the store whose prices the labels take.
    explicit TfrmUnicaNotaEtq(int loja, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmUnicaNotaEtq() override;

    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QPushButton *btnConsulta;
    QPushButton *btnSeleciona;
    ::StringGrid *StringGrid;

    void edt_CnpjFabEnter();
    void btnConsultaClick();
    void btnSelecionaClick();
    // The note's listed items, the first five columns of each, read by the label window after it closes.
    QList<QStringList> itens() const;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool conecta();
    std::unique_ptr<etiquetas::EtiquetasSql> m_dados;
    int m_loja = 0;
};
