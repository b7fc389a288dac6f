#pragma once

#include "core/janelas/FormPadrao.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class StringGrid;

namespace orcamentos
{
class OrcamentosSql;
}

// The quotations of a date range, of one customer or all; the caller takes the id of the row selected last.
class TfrmOrcaCons : public TFormBase
{
    Q_OBJECT
public:
    explicit TfrmOrcaCons(QWidget *parent, const janelas::Meios &m);
    ~TfrmOrcaCons() override;

    int pId_Orcamento = 0;

    QLineEdit *edtDtIni;
    QLineEdit *edtDtFim;
    QLineEdit *edt_CnpjFab;
    QPushButton *btnConsulta;
    QLineEdit *edt_RazaoFab;
    QComboBox *cmb_Loja;
    QPushButton *btn_IncItem; // "Consulta"
    ::StringGrid *StringGrid;

    void FormShow() override;
    void edt_CnpjFabKeyPress(QObject *Sender, QChar &Key);
    void edt_CnpjFabKeyUp(QObject *Sender, int &Key, Qt::KeyboardModifiers Shift);
    void btnConsultaClick();
    void btn_IncItemClick();
    void StringGridSelectCell(int row);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    void iniciaGrade();
    orcamentos::OrcamentosSql &sql();
    std::unique_ptr<orcamentos::OrcamentosSql> m_dados;
    const janelas::Meios m_faces;
};
