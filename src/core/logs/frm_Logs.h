#pragma once

#include "core/janelas/Crud_PadraoGrid.h"

#include <optional>

class TSeletorData;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace db
{
class DbQuery;
}

namespace logs
{
class LeituraLog;

// The log a viewer reads; each is a window of its own under its registered name.
enum class Log
{
    Erros,      // "TfrmLogErros", table erros
    Alteracoes, // "TfrmLogAlteracoes", table log_alteracoes
};
} // namespace logs

// A read-only list over one of the logs: the latest rows when shown, a search by period and a detail pane filled
// by a click on a row. Nothing can be added, changed or deleted. The error log shows a row's routine and message;
// the change log its table, field, operation, reference and texts.
class TfrmLogs : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    TfrmLogs(QWidget *parent, const janelas::MeiosJanela &m, logs::Log log);
    ~TfrmLogs() override;

    QLabel *lblTotal;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;
    QPushButton *btnBusca;
    QString Data_Inicial; // today as dd/mm/yyyy, set on show
    QString Data_Final;

    // The detail of both logs.
    QLineEdit *edtId;
    QLineEdit *edtData;
    QLineEdit *edtUsuario;
    QLineEdit *edtHora;
    // The error log's: null in the change log.
    QPlainTextEdit *mmoChamada = nullptr;
    QPlainTextEdit *mmoErro = nullptr;
    // The change log's: null in the error log.
    QLineEdit *edtTabela = nullptr;
    QLineEdit *edtCampo = nullptr;
    QLineEdit *edtOperacao = nullptr;
    QLineEdit *edtCodRef = nullptr;
    QPlainTextEdit *mmoDePara = nullptr;
    QPlainTextEdit *mmoComplemento = nullptr;

    void FormShow() override;
    void FormClose();
    void btnBuscaClick();
    void btnDeletarClick() override;
    void StringGridClick();
    void inicializaGrid();
    void tamanhoDoGrid();
    void preencheTabelaNoGrid();
    void resultadoTabelaGrid();
    // The table's detail fields disabled and emptied, the grid usable, "Novo" and "Alterar" off: the window only
    // reads.
    void Desabilita() override;

    // "A" Alteração, "E" Exclusão, "I" Inclusão, anything else "-------".
    static QString TextoOperacao(const QString &operacao);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    struct Coluna
    {
        QString titulo;
        int largura;
    };
    struct Definicao
    {
        QString registrado; // the registered name the menu opens and finds it by
        QString nome;       // the window's own name, for the profile check
        QString titulo;     // title of its messages
        QString rotuloErro; // error-log place of a failed search
        QList<Coluna> colunas;
        int colunasFixas = 0;
    };
    static Definicao definicao(logs::Log log);

    void setupUi();
    void montaDetalhe();
    QLineEdit *novoCampo(const QString &rotulo, int row, int col, int span = 1);
    QPlainTextEdit *novoMemo(const QString &rotulo, int row);
    // The grid cells of the query's current row.
    QStringList linha(const db::DbQuery &q) const;
    // The detail fields from grid row `row`, then from the detail statement's row.
    void transfereLinha(int row);
    void transfereDetalhe(const db::DbQuery &q);
    int escreveGrid(db::DbQuery &q);
    // Opens the latest rows, or the detail of `id` when given; null after saying it could not.
    db::DbQuery *abreConsulta(logs::LeituraLog &leitura, std::optional<qint64> id);

    logs::Log m_log;
    Definicao m_def;
    QGridLayout *m_detalhe;
};
