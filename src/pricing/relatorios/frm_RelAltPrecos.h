#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

class QLineEdit;
class QPushButton;

// Every store's price changes of a period, of one product or of all (RPR001).
// "Loja" and "Cliente" of the report: the name of the chain's first store (primeiraLoja).
class TfrmRelAltPrecos : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    explicit TfrmRelAltPrecos(QWidget *parent, const janelas::MeiosTodosRelatorio &m);
    ~TfrmRelAltPrecos() override;

    QLineEdit *edt_IdProd;
    QLineEdit *edt_Desc;
    QPushButton *btnConsulta;

    void LeProduto(const QString &texto);
    void btnConsultaClick();
    void btnImprimeClick();

protected:
    void avisa(const QString &texto) override;

private:
    const janelas::MeiosTodosRelatorio m_faces;
};
