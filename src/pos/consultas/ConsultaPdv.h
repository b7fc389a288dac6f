#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Formulario.h"
#include "pos/fontes/FontesPdv.h"

class QComboBox;
class QGridLayout;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class StringGrid;

// The frame of the point-of-sale enquiries: store, date and terminal, the write folder, the grid, the total and
// the run and return buttons. Each enquiry fills the grid in Btc1Click.
class TfrmConsultaPdv : public TFormBase
{
    Q_OBJECT
public:
    TfrmConsultaPdv(const QString &titulo, const QString &botao, std::initializer_list<janelas::ColunaGrade> colunas,
                    int linhas, QWidget *parent, const janelas::Com<janelas::Leituras> &m);

    QComboBox *cb_Lojas;
    QLineEdit *edt_Data;
    QLineEdit *edt_Pdv;
    QLineEdit *edt_Gravacao;
    QLineEdit *edt_Tot;
    QPlainTextEdit *memoTrab; // hidden work area (the lines are read into lists, not into it)
    StringGrid *StringGrid1;
    QPushButton *Btc1;
    QPushButton *Btc3;

    QString pCnpj_Loja;
    QString pLeitura;
    QString pGravacao;

    void FormShow() override;
    void edt_DataKeyPress();
    virtual void edt_PdvKeyPress();
    virtual void Btc1Click() = 0;

protected:
    void closeEvent(QCloseEvent *event) override;
    // The fields of the check; the store data kept when it passes.
    std::optional<fontes::Fonte> checa(const fontes::Passos &passos);
    // Empties the grid to its starting row count.
    void limpaGrade();
    // Fills the next row (growing the grid) and answers its index.
    int acrescenta(const QStringList &celulas);
    // The row grid of fields above the grid, for a window's own extra fields.
    QGridLayout *m_campos;
    int m_linhas;
    int m_proxima = 1;
    const janelas::Com<janelas::Leituras> m_faces; // the store and coupon reads of the check
};
