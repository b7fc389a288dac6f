#pragma once

#include "core/janelas/PassoBanco.h"

#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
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
// Which controls a report window has; the absent ones stay null.
struct PartesRelatorio
{
    bool lojas = true;    // the store list
    bool periodo = true;  // the two dates with their captions
    bool planilha = true; // the spreadsheet button
    bool limite = true;   // the row limit with its captions
    QString imprime = QStringLiteral("Imprimir"); // the print button's text
    int alturaImprime = 32;                       // the print button's least height; 0 leaves the style's
    bool imprimeCor = false; // the print button drawn in colour (TColorButton), as the stock windows draw it
    bool dataInteira = false; // typed dates take ten characters (dd/mm/yyyy) and are read by their digits
};

// The controls a report window shows (store list, period, row limit, print and spreadsheet buttons) and what they
// do. Report windows are plain windows or dialogs, so this is the second base of the family's window class, which
// says how its messages look.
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

    // The chain's first store in the list's order, as report headings name it.
    static QString primeiraLoja();

protected:
    // The controls, children of `janela`.
    explicit BaseRelatorio(QWidget *janela, PartesRelatorio partes = {});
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

    // Path of a template in Relatorios; a missing one is first fetched from the update folder when `atualiza`.
    static QString caminhoModelo(const QString &nome, bool atualiza);
    // "Versao" of every report heading.
    static void versao(report::Report &rel);
    // The prepared report in the preview over the window, or why it could not be prepared.
    void previa(report::Report &rel);
    // The report module's query, which the report reads its rows from; the area's data unit opens it.
    static db::DbQuery &consultaRelatorio();
    // The report module's query closed and its connection dropped, after a print.
    static void fechaConsulta();
    // A database step whose failure is said in the family's box (`avisa`), then logged and disconnected as
    // `falha` says.
    bool passoBanco(const Falha &falha, const std::function<void()> &passo);

private:
    QWidget *m_janela;
};
} // namespace janelas
