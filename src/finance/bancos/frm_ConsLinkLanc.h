#pragma once

#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QLabel;
class QLineEdit;

// The links of one bank to our history codes; the row current when it closes is handed back (edtIdLan our code
// and edtDescLan its description, the bank's side of the row beside them).
class TfrmConsLinkLanc : public TConsultaLista, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TfrmConsLinkLanc(QWidget *parent, const janelas::MeiosJanela &m);
    // The links of `banco` (its code and name as the caller shows them).
    TfrmConsLinkLanc(const QString &banco, const QString &nomeBanco, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsLinkLanc() override;

    QLineEdit *edtBanco;
    QLineEdit *edtNomeBanco;
    QLineEdit *edtIdLanBco;
    QLineEdit *edtDescLanBco;
    QLineEdit *edtIdLan;
    QLineEdit *edtDescLan;
    QLabel *lblDica;

    void FormShow() override;
    void StringGridClick() override;
    void FormClose();
    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    bool m_doBanco = false; // built for a bank: it lists that bank's links
    void setupUi();
};
