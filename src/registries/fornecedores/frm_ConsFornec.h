#pragma once

#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QLabel;
class QLineEdit;
class QPushButton;

// What the supplier/customer look-up hands back: the number, name and type in its fields as it closes.
struct FornecedorConsultado
{
    QString cnpjCpf;
    QString razaoSocial;
    QString tipo;
};

// Pick-list of suppliers and customers: search by number or by part of the name; the chosen row's number,
// name and type are shown in edtCnpjCpf, edtRazaoSocial and edt_TipoCnpj and handed back (none when all three
// are empty).
class TfrmConsFornec : public TConsultaLista, public consulta::Devolve<FornecedorConsultado>
{
    Q_OBJECT
public:
    explicit TfrmConsFornec(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsFornec() override;

    QLabel *Label1;
    QLineEdit *edtCnpjCpf;
    QLabel *Label2;
    QLineEdit *edtRazaoSocial;
    QLabel *Label3;
    QPushButton *btnDespesas;
    QLabel *Label4;
    QLineEdit *edt_TipoCnpj;
    int Public_Chave = 0;

    void FormShow() override;
    void btnDespesasClick();
    void StringGridClick() override;
    void Transfere();
    std::optional<FornecedorConsultado> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
