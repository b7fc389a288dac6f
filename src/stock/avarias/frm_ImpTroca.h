#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"

#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;

namespace report
{
class Report;
}

// The two exchange reports, one window given whether the supplier is required: the registrations of a period
// listed, printed on "TrocasFornecedor.fr3" and exported to a spreadsheet through "TrocasFornecedorXLS.fr3".
class TfrmImpTroca : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    enum class Fornecedor
    {
        Opcional,   // every supplier's exchanges or one's, "TfrmImpTrocaFornec"
        Obrigatorio // one supplier's, whose CNPJ/CPF is required, "TfrmImpTrocaPorFornec"
    };

    TfrmImpTroca(QWidget *parent, const janelas::MeiosRelatorio &m, Fornecedor fornecedor);

    QLineEdit *edtCNPJ;
    QPushButton *btnConsulta;
    // its own date edits with their calendar, not the base's pickers (the base's dtpInicio/dtpFinal stay null)
    QDateEdit *dteInicio;
    QDateEdit *dteFinal;
    QLineEdit *edtQuantVias;
    QPushButton *btnTudo;
    QPushButton *btnBusca;
    QPushButton *btnFecha;
    ::StringGrid *StringGrid;
    QLabel *lbl17;
    QString pLoja;
    QString Data_Inicial;
    QString Data_Final;

    void FormShow() override;
    void desabilita();
    void cmbLojasChange();
    void dteInicioChange();
    void dteFinalChange();
    void btnConsultaClick();
    void btnTudoClick();
    void btnBuscaClick();
    void btnImprimeClick();
    void btnExcelClick();
    void btnFechaClick();
    bool resultadoTabelaGrid();
    void inicializaGrid();
    void imprime();
    void exportaXLS();
    void StringGridClick();

protected:
    void closeEvent(QCloseEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    bool confere();
    // Opens the report statement on the report module's query; false when it found no rows (said) or failed.
    bool abre();
    void fecha();
    void periodo();
    void variaveis(report::Report &rel);
    // A database step: a failure said, logged at `local` when `registra`, and the report module closed.
    bool passo(const QString &local, bool registra, const std::function<void()> &passo);
    bool m_porFornecedor;
    // handed on to the supplier look-up it opens
    const janelas::MeiosRelatorio m_faces;
};
