#pragma once

#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QLineEdit;

// Municipalities of one state (edtUF, given by the caller); the chosen one's seven-digit IBGE code and name are
// left in edtCodMun and edtCidadeSelect and handed back.
class TfrmConsMun : public TConsultaLista, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TfrmConsMun(QWidget *parent, const janelas::MeiosJanela &m);
    // The municipalities of state `uf`.
    TfrmConsMun(const QString &uf, QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsMun() override;

    QLineEdit *edtUF;
    QLineEdit *edtCodMun;
    QLineEdit *edtMunicipio;
    QLineEdit *edtCidadeSelect;
    int Public_Chave = 0;

    void FormShow() override;
    void StringGridClick() override;
    void edtMunicipioChange();
    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
};
