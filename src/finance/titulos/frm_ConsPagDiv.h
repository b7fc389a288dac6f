#pragma once

#include "registries/janelas/Consulta.h"
#include "registries/janelas/ConsultaLista.h"

class QLineEdit;
class QToolButton;
class TColorButton;

// The note the look-up hands back: the supplier searched and the chosen note's fields as the edits show them.
struct NotaDiversaConsultada
{
    QString cnpj, razao, idNf, loja, nota, serie, total, recebimento, obs;
};

// "Consulta Contas a Pagar Diversos": a supplier's hand-typed expense notes, newest first; the chosen note is left
// in the read-only edits and public_IdNf and handed back.
class TfrmConsPagDiv : public TConsultaLista, public consulta::Devolve<NotaDiversaConsultada>
{
    Q_OBJECT
public:
    explicit TfrmConsPagDiv(QWidget *parent, const janelas::MeiosJanela &m);
    ~TfrmConsPagDiv() override;

    QLineEdit *edt_CnpjFab;
    QLineEdit *edt_RazaoFab;
    QToolButton *btnConsulta;
    TColorButton *btnAltVenc;
    QLineEdit *edt_Lj;
    QLineEdit *edt_Nota;
    QLineEdit *edt_Serie;
    QLineEdit *edt_TotalNota;
    QLineEdit *edt_Recebimento;
    QLineEdit *edt_Obs;

    int Public_Chave = 0;
    QString public_IdNf;

    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();
    void btnAltVencClick();
    void Transfere(int row);
    void StringGridClick() override;
    void FormClose();
    std::optional<NotaDiversaConsultada> escolhida() const override;

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    bool testaFornecedor();

};

namespace finance::titulos
{
// The supplier look-up over `dono`, opened on `meios`: its chosen CNPJ and name go into the two edits and the focus
// back to the CNPJ.
void escolheFornecedor(TFormBase *dono, const janelas::MeiosJanela &meios, QLineEdit *cnpj, QLineEdit *razao);
} // namespace finance::titulos
