#pragma once

#include "core/janelas/FormPadrao.h"
#include "platform/report/Report.h"
#include "pricing/PainelProduto.h"
#include "pricing/etiquetas/dados/EtiquetasSql.h"

#include <memory>

class QComboBox;
class QLineEdit;
class QToolButton;
class StringGrid;
class TColorButton;
class TRadioGroup;
class TSeletorData;

// Connects the central module and makes the label statements' unit on it; false after the lost-connection notice
// when there is no connection.
bool conectaEtiquetas(TFormBase &janela, std::unique_ptr<etiquetas::EtiquetasSql> &dados);

// What both label windows share: store, format, selection kind, offer and period pickers, the product fields, the
// label list and its fillings, the label dataset and the printing of each format through its template.
class TEtiquetasBase : public TFormBase
{
    Q_OBJECT
public:
    enum Coluna
    {
        ColEan = 0,
        ColDescricao = 1,
        ColValor = 2,
        ColCategoria = 3
    };
    enum Formato
    {
        Gondola = 0,
        Produto27x15 = 1,
        Deitada = 2,
        GondolaDupla = 3,
        Produto33x22 = 4
    };
    static const QStringList &Formatos();

    QComboBox *cmbLojas;
    QComboBox *cmbEtiquetas;
    TRadioGroup *rgSelecao;
    TRadioGroup *rgModo;
    TRadioGroup *rgPreco;
    QComboBox *cmbPromocoes;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFim;
    QLineEdit *edtCodigoBarras;
    QToolButton *btnBusca;
    QLineEdit *edtProduto;
    QLineEdit *edtCodigo;
    QLineEdit *edtQuantidade;
    TColorButton *btnInclui;
    TColorButton *btnVisual;
    TColorButton *btnImprime;
    ::StringGrid *stgProdutos;

    QString Data_Inicial;
    QString Data_Final;

    // The label dataset the templates read, rebuilt at every print.
    report::TableDataset cds{QStringLiteral("frxDBDataset1"),
                             {QStringLiteral("desc1"), QStringLiteral("valor"), QStringLiteral("ean"),
                              QStringLiteral("categoria")}};
    report::Report frxReport1;

    void cmbLojasChange();
    virtual void cmbEtiquetasChange() = 0;
    virtual void rgSelecaoClick();
    void dtpFimChange();
    void edtCodigoBarrasEnter();
    virtual void btnBuscaClick();
    void btnIncluiClick();
    void btnVisualClick();
    virtual void btnImprimeClick() = 0;

    // The first row from 1 whose cell in the column is empty; a full list gets one more row.
    int BuscaVago(int coluna);
    // One record per list row with a description; or `copias` records of row 1.
    void GravaTabelaMemoria();
    void GravaCopias(int copias);

protected:
    explicit TEtiquetasBase(QWidget *parent, const janelas::Meios &m);
    // the window's means, handed on to the product look-up and the windows it opens
    const janelas::Meios m_faces;
    void montaJanela(QWidget *extras);
    void carregaLojas();
    // The locked state: nothing chosen to select by yet.
    void desabilita();
    // Sets the selection kind; choosing another one empties the list as a click does.
    void escolheSelecao(int tipo);
    void recarregaPromocoes();
    void limpaLista();                // every row below the title emptied, the row count kept
    void esvaziaLista();              // emptied and back to 15 rows
    bool lojaEscolhida() const;
    int numeroLoja() const;
    void poeNaLista(const etiquetas::Etiqueta &e);
    // The print's checks and question; `etiquetas` is the count a product-label print asks about (empty for the
    // other formats). False when the print stops.
    bool confirmaImpressao(const QString &etiquetas);
    // Loads the format's template and prints or previews it; false when the template is missing.
    bool imprimeFormato(int formato);
    // Back to an empty list with the store and format lists open, the format list focused.
    void reabreListas();
    virtual QString modeloGondola() const = 0;
    virtual bool buscaNoLog() const { return false; }
    virtual bool somenteManual() const { return false; }
    virtual void depoisInclusaoManual() {}

    // Connects and makes the data unit; false (after the message) without a connection.
    bool conecta() { return conectaEtiquetas(*this, m_dados); }
    etiquetas::EtiquetasSql &sql() { return *m_dados; }
    bool passo(const QString &operacao, const std::function<void()> &f);
    void closeEvent(QCloseEvent *event) override;

private:
    void preparaSimbolo(report::ReportComponent &c);
    std::unique_ptr<etiquetas::EtiquetasSql> m_dados;
};
