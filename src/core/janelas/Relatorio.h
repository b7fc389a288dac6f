#pragma once

#include "core/janelas/PassoBanco.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <utility>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDataModule1R;
class TDataModulo1;
class TFormBase;
class TSeletorData;

namespace db
{
class DbQuery;
}

namespace report
{
class Report;
}

// The window kit: what every report window is made of.
namespace janelas
{
// How a report window asks its period.
enum class Periodo
{
    Nenhum,  // no period
    Datas,   // two date pickers, dtpInicio and dtpFinal
    Digitado // two typed fields, edt_Inicial and edt_Final (ddmmyy; Enter shows the date)
};

// The parts a report window has; the absent ones stay null.
struct PartesRelatorio
{
    bool lojas = true;                            // the store list
    Periodo periodo = Periodo::Datas;             // the period and its captions
    bool planilha = true;                         // the spreadsheet button
    bool limite = true;                           // the row limit with its captions
    QString imprime = QStringLiteral("Imprimir"); // the print button's text
    int alturaImprime = 32;                       // the print button's least height; 0 leaves the style's
    bool imprimeCor = false; // the print button drawn in colour (TColorButton), as the stock windows draw it
    bool dataInteira = false; // typed dates take ten characters (dd/mm/yyyy) and are read by their digits
};

// How a print's statement on the report module fails: the module's notice ("Sem Conexão c/Banco de Dados..."),
// logged under `local`, the connection kept.
struct PassoImpressao
{
    QString local;                                       // place written to the error log
    QString titulo = {};                                 // the notice's title (empty: the program's name)
    bool noRelatorio = false;                            // the notice worded "... no Relatório ..."
    std::function<void()> depois = {};                   // what the window does after a failure
    std::optional<QString> tituloDetalhe = std::nullopt; // the database's text shown too, under this title
    bool conecta = true;                         // the module connected first (false: the statement connects it itself)
    QString tituloConexao = TituloImpressaoNota; // the notice's title when it cannot connect
    std::function<void()> semConexao = {};       // what the window does when it cannot connect
    std::function<void()> conectado = {};        // run once connected, before the statement (a wait notice shown)
};

// Inside a database step: the central module connected, else its own notice ("Parâmetros de conexão com o Banco de
// Dados incorretos.") and the step fails with `texto` for the database's text, so its passoBanco says the failure.
void conectaNoPasso(TDataModulo1 &dados, const QString &texto = SemConexao,
                    const QString &estado = QStringLiteral("08000"));
// The same for the report module, which says nothing itself.
void conectaNoPasso(TDataModule1R &relatorios, const QString &texto = SemConexao,
                    const QString &estado = QStringLiteral("08000"));

// The central connection opened as janelas::conecta opens it; when it cannot be, the module's notice, then `texto`
// under `titulo` (empty: the program's name); nothing logged, and false.
bool conectaOuAvisa(TFormBase *janela, const QString &texto, const QString &titulo = {});

class BaseRelatorio
{
public:
    QComboBox *cmbLojas;
    QLabel *lblInicio;
    QLabel *lblFinal;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;
    QLabel *lblQuantLinhas;
    QLabel *lblZero;
    QLineEdit *edtQuantLinhas;
    QPushButton *btnImprime;
    QPushButton *btnExcel;
    QLineEdit *edt_Inicial; // the typed period, under "Data Inicial" / "Data Final" (lblInicio, lblFinal)
    QLineEdit *edt_Final;

    // The chain's first store in the list's order, as report headings name it.
    QString primeiraLoja() const;

protected:
    // The controls, children of `janela`.
    explicit BaseRelatorio(QWidget *janela, PartesRelatorio partes = {});
    // A window on TFormBase: its typed period takes the window's Enter, and its print may take the connection step.
    explicit BaseRelatorio(TFormBase *janela, PartesRelatorio partes = {});
    virtual ~BaseRelatorio() = default;
    BaseRelatorio(const BaseRelatorio &) = delete;
    BaseRelatorio &operator=(const BaseRelatorio &) = delete;

    // The family's message box.
    virtual void avisa(const QString &texto) = 0;

    // "Loja:" over the store list (row 0), the two dates with their captions (row 1); the caption of the store
    // list in `rotuloLoja` when asked.
    QGridLayout *gradeLojaEPeriodo(QLabel **rotuloLoja = nullptr);
    // The buttons' row: the spreadsheet button, then print, to the right.
    QHBoxLayout *linhaBotoes();

    // Every store of the chain, after "00-Todas as lojas" when `todas`, none chosen; both dates today.
    void iniciaFiltro(bool todas);
    // The user's right on the chosen store: refused, "Usuário sem Permissão para Acessar a Loja NN", nothing
    // chosen and the list open again.
    bool confereLoja();
    // "Selecione uma loja." while none is chosen.
    bool lojaEscolhida();
    // False after "A data inicial não pode ser maior que a data final." (the final date back to today); a
    // date not filled is checked by no one here.
    bool periodoValido();

    // Code of the chosen store as a number; 0 for all stores.
    int codigoLoja() const;
    // The chosen store entry up to its first " | ".
    QString nomeLoja() const;
    // The row limit's digits; 0 (or no digits) means every row: nullopt.
    std::optional<int> limite() const;
    static QString dia(const TSeletorData *d); // yymmdd

    // The typed period: Enter in either field shows its date, or "Data Inválida" and the field emptied.
    void ligaEnter();
    // Both typed fields read as Enter reads them, whether or not it was pressed (by their digits with
    // `dataInteira`); nullopt when either holds fewer than six characters or no date, or the first date is after
    // the second.
    std::optional<std::pair<QDate, QDate>> periodoDigitado() const;

    // Path of a template in Relatorios; a missing one is first fetched from the update folder when `atualiza`.
    QString caminhoModelo(const QString &nome, bool atualiza) const;
    // "Versao" of every report heading.
    void versao(report::Report &rel) const;
    // The prepared report in the preview over the window, or why it could not be prepared.
    void previa(report::Report &rel);
    // The report module's query, which the report reads its rows from; the area's data unit opens it.
    db::DbQuery &consultaRelatorio() const;
    // The report module's query closed and its connection dropped, after a print.
    void fechaConsulta() const;
    // A database step whose failure is said in the family's box (`avisa`), then logged and disconnected as
    // `falha` says.
    bool passoBanco(const Falha &falha, const std::function<void()> &passo);
    // The print's connection step (windows on TFormBase): the report module connected, else its notice under
    // `passo.tituloConexao`; then `abre`, whose database failure is the module's notice as `passo` says.
    bool abreImpressao(const PassoImpressao &passo, const std::function<void()> &abre);
    // The central module connected before the window's database work, as janelas::conecta does for any window:
    // when it cannot be, the module's notice and false.
    bool conectaCentral();

private:
    QWidget *m_janela;
    TFormBase *m_form = nullptr;
    bool m_dataInteira = false;
};
} // namespace janelas
