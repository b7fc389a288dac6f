#pragma once

#include "core/janelas/FormPadrao.h"
#include "finance/consultas/Consultas.h"
#include "finance/consultas/dados/ConsultasSql.h"

class QComboBox;
class QGridLayout;
class QToolButton;
class StringGrid;
class TRadioGroup;
class TSeletorData;

namespace db
{
class DbQuery;
}

namespace finance::consultas
{
// The receivable-title enquiries (all titles, card titles): store list, due-date period, operator choice, the
// 18-column grid and the print and export through TitulosReceber.fr3 and TitulosReceberXLS.fr3. The window adds
// its filters and chooses its listing.
class TConsTitulosReceberBase : public TFormBase
{
    Q_OBJECT
public:
    QComboBox *cmbLojas;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;
    TRadioGroup *Rd_SelCartao;
    QComboBox *cmbCartoes;
    QToolButton *btnBusca;
    QToolButton *btnImprime;
    QToolButton *btnExcel;
    ::StringGrid *StringGrid;

    QString pLoja;

    void FormShow() override;
    void cmbLojasChange();
    void TestaSelCartao();
    // The listing; true when rows were listed.
    bool btnBuscaClick();
    void btnImprimeClick();
    void btnExcelClick();
    void FormClose();

    virtual Comando GeraSql() = 0;
    // The chosen operator's id ("" when none).
    QString cartaoEscolhido() const;

protected:
    struct Modelo
    {
        QString nome, titulo, local;
        bool colunaCnpj = true; // the customer key column is shown
    };
    TConsTitulosReceberBase(QWidget *parent, const janelas::MeiosRelatorio &m, const Modelo &modelo);
    // What both listings choose: the period, the operator and the store.
    FiltroReceber filtro() const;
    void closeEvent(QCloseEvent *event) override;

    Modelo m_modelo;
    QGridLayout *m_filtros; // the window's own filters go here, below the store and the period
    int m_linha = 0;

private:
    void setupUi();
    bool checaLojas();
    void imprimeOuExporta(bool planilha);

    TDataModule1R &m_relatorio; // the listing prints
};

// The cells of one listed title, by the grid's columns.
QStringList celulasReceber(const db::DbQuery &q);
} // namespace finance::consultas
