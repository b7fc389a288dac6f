#pragma once

#include "core/Meios.h"
#include "core/janelas/PassoBanco.h"

#include <QDate>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

class QComboBox;
class QDialog;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDataModule1R;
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

namespace janelas
{
class ImpressaoUmPasso;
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
    // The one-step print (`imprime`, the row list, the store and period checks): the row limit takes digits only,
    // the print button shows a pointing hand, choosing a store and moving the final date are checked at once.
    bool umPasso = false;
    bool botaoImprime = true; // the print button (false: the window lays out its own, or prints nothing)
};

// A report window that lays out every control itself: none of the root's parts, only its print steps.
inline PartesRelatorio semPartes()
{
    return {.lojas = false, .periodo = Periodo::Nenhum, .planilha = false, .limite = false, .botaoImprime = false};
}

// How a one-step print's heading names the store.
enum class FormaLoja
{
    Escolhida,       // the chosen entry up to its first " | "
    PrimeiraOuTodas, // the chain's first store, or "Todas as lojas" for code 0
    Primeira         // always the chain's first store
};
// Where a one-step print's template reads its rows.
enum class Linhas
{
    Consulta, // the report module's query, as frxDBDataset1
    Lista     // a row list through the window's user dataset
};
// The print a window declares: its template, its statement and how the rows and the heading reach the template;
// the root's `imprime` runs it.
struct Impressao
{
    QString modelo;       // template file name
    bool atualiza = true; // copy a missing template from the update folder
    QString faltaModelo;  // missing-template message; empty: relatorios::FaltaModelo
    QString tagErro;      // error-log tag
    QString textoErro;    // what a failure shows; empty: ErroConexao
    FormaLoja loja = FormaLoja::Escolhida;
    Linhas linhas = Linhas::Consulta;
    bool relatorioProprio = false; // load into the window's own report instead of the module's frxReport11
    bool opcoesAposCarga = false;  // print dialog shown, one copy, set after loading
    bool central = false;          // the statement on the central module's own query (row lists only)
    // Row list: the row text of the query's current row.
    std::function<QString(const db::DbQuery &)> linha;
    // Statement and parameters on the query used.
    std::function<void(db::DbQuery &)> prepara;
    // Further variables, after those of every heading.
    std::function<void(report::Report &)> variaveis;
};

// A plain top-level window: titled, deleted when closed; `primeira` runs on its first showing, `fecha` whenever
// it closes.
void janelaSolta(QWidget *janela, const QString &titulo, std::function<void()> primeira,
                 std::function<void()> fecha = {});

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

// The print's connection step for a window on TFormBase: the report module connected, else its notice under
// `passo.tituloConexao`; then `abre`, whose database failure is the module's notice as `passo` says. The report
// root's `abreImpressao` is this step.
bool abreImpressao(TFormBase *janela, TDataModule1R &relatorios, const PassoImpressao &passo,
                   const std::function<void()> &abre);

// A print on the report module's query, from any window on TFormBase: `prepara` sets the statement, opened in
// `abreImpressao`'s step; `modelo` loaded as the module loads a template (refreshed first when `atualiza`, its
// notice under `tituloModelo`), `variaveis` set, the report prepared (else its reason under `tituloModelo`) and
// previewed; the module's query closed afterwards. False when the connection or the statement failed.
struct ImpressaoModulo
{
    PassoImpressao passo;
    std::function<void(db::DbQuery &)> prepara;
    QString modelo;
    bool atualiza = true;
    QString tituloModelo;
    std::function<void(report::Report &)> variaveis = {};
};
bool imprimeNoModulo(TFormBase *janela, TDataModule1R &relatorios, const ImpressaoModulo &p);

// Inside a database step: the central module connected, else its own notice ("Parâmetros de conexão com o Banco de
// Dados incorretos.") and the step fails with `texto` for the database's text, so its passoBanco says the failure.
void conectaNoPasso(Banco &banco, const QString &texto = SemConexao,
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

    // The one-step print's window, rows and report (declared with `umPasso`).
    ImpressaoUmPasso &impressao() const;
    // One-step print: the chosen store's right checked (refused: nothing chosen, the list open again).
    void cmbLojasChange();
    // One-step print: false after "A data inicial não pode ser maior que a data final." (the final date back to
    // today).
    bool dtpFinalChange();

protected:
    // The controls, children of `janela`; the report works with what the window was handed.
    BaseRelatorio(QWidget *janela, const MeiosRelatorio &meios, PartesRelatorio partes = {})
        : BaseRelatorio(janela, meios, meios.relatorio, std::move(partes))
    {
    }
    // A window on TFormBase, with what it was handed and the report module: its typed period takes the window's
    // Enter, and its print may take the connection step.
    BaseRelatorio(TFormBase *janela, TDataModule1R &relatorio, PartesRelatorio partes = {});
    virtual ~BaseRelatorio();
    BaseRelatorio(const BaseRelatorio &) = delete;
    BaseRelatorio &operator=(const BaseRelatorio &) = delete;

    // The family's message box; unless the window says otherwise, the plain information box.
    virtual void avisa(const QString &texto);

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

public:
    // What the report works with, as its window was handed it.
    const MeiosJanela &meiosRelatorio() const { return m_meios; }
    // The report module it was handed with them.
    TDataModule1R &relatorios() const { return m_relatorio; }

    // The typed period's steps are public: a function of the window's area may run them for it.
    // Enter in either field shows its date, or "Data Inválida" and the field emptied.
    void ligaEnter();
    // Both typed fields read as Enter reads them, whether or not it was pressed (by their digits with
    // `dataInteira`); nullopt when either holds fewer than six characters or no date, or the first date is after
    // the second.
    std::optional<std::pair<QDate, QDate>> periodoDigitado() const;

protected:

    // Path of a template in Relatorios; a missing one is first fetched from the update folder when `atualiza`.
    QString caminhoModelo(const QString &nome, bool atualiza) const;
    // "Versao" of every report heading.
    void versao(report::Report &rel) const;
    // The prepared report in the preview over the window, or why it could not be prepared.
    void previa(report::Report &rel);
    // A window's own report from the template at `caminho` (`caminhoModelo`): loaded, else "ATENÇÃO: Relatório Não
    // Encontrado. Avise ao Suporte"; "LojaAtual" (the chain's first store), "Versao", then `variaveis` set; prepared,
    // else the engine's reason. A failure is said in the family's box (`avisa`): false. The window shows or exports.
    bool preparaModelo(report::Report &rel, const QString &caminho,
                       const std::function<void(report::Report &)> &variaveis = {});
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

    // A plain top-level window printing in one step: titled, deleted when closed; `mostra` on its first showing,
    // the print button runs `imprime`, closing releases the central module's shared query.
    void janelaUmPasso(const QString &titulo, std::function<void()> mostra, std::function<void()> imprime);
    // One-step print. The first showing: no spreadsheet, every store after "00-Todas as lojas", both dates today.
    void iniciaUmPasso();
    // The layout of a plain window: the store and the period, `extra`, the row limit, the buttons at the foot.
    void montaUmPasso(QGridLayout *extra = nullptr);
    // A store chosen, the user's right on it ("Usuário sem Permissão para Acessar a Loja NN"), the period valid.
    bool checaLojaEPeriodo();
    QString lojaAtual(FormaLoja forma) const;
    // From the statement to the preview: the template, the rows, the heading; a failure said as `p` says.
    void imprime(const Impressao &p);
    // The store fixed on "00-Todas as lojas": the report covers the chain.
    void fixaTodasAsLojas();
    // A row list grouped by its field `campo` (counted from element0): the template's "Line1" shows only on a
    // group's first row, the one whose field is filled.
    void agrupaPor(int campo);
    // On closing: the central module's shared query released.
    void encerraUmPasso();

private:
    BaseRelatorio(QWidget *janela, const MeiosJanela &meios, TDataModule1R &relatorio, PartesRelatorio partes);
    void ligaUmPasso();
    void encerraConsulta(bool central);
    // The options and variables of every heading, then the window's own.
    void variaveis(report::Report &rel, const Impressao &p) const;

    QWidget *m_janela;
    MeiosJanela m_meios;
    TDataModule1R &m_relatorio; // handed with the window's means: a report window is never built without it
    TFormBase *m_form = nullptr;
    bool m_dataInteira = false;
    std::unique_ptr<ImpressaoUmPasso> m_umPasso;
};

// The root of every report window: the window kind it is (TFormBase, a plain QWidget or a QDialog) made first, then
// the report's parts, children of it. A report window derives from this alone.
template <class Janela>
class JanelaRelatorio : public Janela, public BaseRelatorio
{
    static constexpr bool simples = std::is_same_v<Janela, QWidget> || std::is_same_v<Janela, QDialog>;

public:
    // Every window's means, as the window was handed them.
    const MeiosJanela &meios() const { return meiosRelatorio(); }

protected:
    // A window on TFormBase handed what it uses, the report module with it (MeiosRelatorio, or a Com holding
    // TDataModule1R and the faces it uses besides), as the registry builds it.
    template <class M>
        requires(!simples && std::is_base_of_v<Face<TDataModule1R>, M>)
    JanelaRelatorio(QWidget *dono, const M &meios, PartesRelatorio partes = {})
        : Janela(dono, static_cast<const MeiosJanela &>(meios)), BaseRelatorio(this, meios.relatorio, std::move(partes))
    {
    }
    // A plain window (QWidget, QDialog) handed what it uses; it keeps it in its report part.
    template <class M>
        requires(simples && std::is_base_of_v<Face<TDataModule1R>, M>)
    JanelaRelatorio(QWidget *dono, const M &meios, PartesRelatorio partes = {})
        : Janela(dono), BaseRelatorio(this, MeiosRelatorio(meios), std::move(partes))
    {
    }
    // A plain window with its own flags (Qt::Window: a top-level window of its own).
    template <class M>
        requires(std::is_same_v<Janela, QWidget> && std::is_base_of_v<Face<TDataModule1R>, M>)
    JanelaRelatorio(QWidget *dono, const M &meios, Qt::WindowFlags tipo, PartesRelatorio partes = {})
        : Janela(dono, tipo), BaseRelatorio(this, MeiosRelatorio(meios), std::move(partes))
    {
    }
};
} // namespace janelas
