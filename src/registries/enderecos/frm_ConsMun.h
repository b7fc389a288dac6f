#pragma once

#include "core/FormPadrao.h"
#include "registries/janelas/Consulta.h"

class QLineEdit;
class StringGrid;

// Municipalities of one state (edtUF, set by the caller); the chosen one's seven-digit IBGE code and name are
// left in edtCodMun and edtCidadeSelect and handed back.
class TfrmConsMun : public TFormBase, public consulta::Devolve<consulta::Codigo>
{
    Q_OBJECT
public:
    explicit TfrmConsMun(QWidget *parent = nullptr);
    ~TfrmConsMun() override;

    ::StringGrid *StringGrid;
    QLineEdit *edtUF;
    QLineEdit *edtCodMun;
    QLineEdit *edtMunicipio;
    QLineEdit *edtCidadeSelect;
    int Public_Chave = 0;

    void FormShow();
    void StringGridClick();
    void edtMunicipioChange();
    std::optional<consulta::Codigo> escolhida() const override;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    bool m_preenchendo = false;
};

extern TfrmConsMun *frmConsMun;
