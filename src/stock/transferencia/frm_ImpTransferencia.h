#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "stock/transferencia/dados/TransferenciasSql.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class StringGrid;
class TRadioGroup;

// The transfers of a store and a period, printed or exported to a spreadsheet; right after a save, the one saved
// transfer, whose print or export closes the window. The report base gives the store list, the period and the
// print and export buttons; the store list's entries and its right check are the window's own.
class TfrmImpTransferencia : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    // The transfer just saved: its code, its store's two digits and the copies to print.
    struct Gravada
    {
        QString codigo, loja;
        int vias = 0;
    };

    explicit TfrmImpTransferencia(QWidget *parent, const janelas::MeiosRelatorio &m);
    TfrmImpTransferencia(const Gravada &gravada, QWidget *parent, const janelas::MeiosRelatorio &m);
    ~TfrmImpTransferencia() override;

    bool exibe = true;
    bool marcou = false;
    QString Um_Todos = QStringLiteral("Um");
    QString Destino_Produto = QStringLiteral("Destino");
    QString Data_Inicial;
    QString Data_Final;
    // Set by the tests: direct prints write this PDF file instead of going to the printer.
    QString saidaPdf;

    QPushButton *btnBusca;
    QPushButton *btnFecha;
    QFrame *Panel1;
    TRadioGroup *rgTodos;
    TRadioGroup *rgDestProd;
    QCheckBox *chk1;
    QComboBox *cmbDestinos;
    QLineEdit *edtId;
    QLineEdit *edtQuantVias;
    ::StringGrid *stgTransferencia;
    QLabel *lbl26;

    void FormShow() override;
    void cmbLojasChange();
    void btnBuscaClick();
    void busca();
    void stgTransferenciaClick(int row);
    void rgTodosClick();
    void rgDestProdClick();
    void chk1Click();
    void dtpInicioChange();
    void dtpFinalChange();
    void dtpClick();
    void btnImprimeClick();
    void imprime();
    void btnExcelClick();
    void exportaXLS();
    void habilita();
    void desabilita();
    void resultadoTabelaGrid(const QString &codigo);
    void inicializaGrid();

protected:
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    void setupUi();
    void opcoes(bool ligadas);
    bool carregaModelo(const QString &nome);
    bool comLoja();
    bool semTransferencia(bool um);
    // The rows read and the template loaded and prepared; stopped by a database failure, or no template.
    enum class Preparo
    {
        Pronto,
        SemModelo,
        Parado
    };
    Preparo prepara(transferencia::listagem::Escolha e, const QString &local, const QString &destino,
                    const QString &modelo);
    void terminaSaida();
    // The chain's first store as the heading names it.
    QString lojaDoCabecalho() const;
    // false while the window lists the transfer just saved
    bool inicializa = true;
    QString codigoTrans;
    QString pLoja;
    int quantVias = 0;
};
