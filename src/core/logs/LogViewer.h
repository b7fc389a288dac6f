#pragma once

#include "core/Crud_PadraoGrid.h"

#include <initializer_list>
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
struct ConsultasLog;
class LeituraLog;
} // namespace logs

// A read-only list over one of the logs: the latest rows when shown, a search by period and a detail pane filled
// by a click on a row. Nothing can be added, changed or deleted.
class TLogViewer : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    QLabel *lblTotal;
    TSeletorData *dtpInicio;
    TSeletorData *dtpFinal;
    QPushButton *btnBusca;
    QString Data_Inicial; // today as dd/mm/yyyy, set on show
    QString Data_Final;

    void FormShow();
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

protected:
    struct Coluna
    {
        QString titulo;
        int largura;
    };
    struct Definicao
    {
        QString nome;       // the window's own name, for the profile check
        QString titulo;     // title of its messages
        QString rotuloErro; // error-log place of a failed search
        QList<Coluna> colunas;
        const logs::ConsultasLog &consultas; // the latest rows, those of a period, one row's detail
    };
    TLogViewer(Definicao definicao, QWidget *parent);

    // The grid cells of the query's current row.
    virtual QStringList linha(const db::DbQuery &q) const = 0;
    // Fills the detail fields from grid row `row`, then from the detail statement's row.
    virtual void transfereLinha(int row) = 0;
    virtual void transfereDetalhe(const db::DbQuery &q) = 0;
    // After a search that found nothing.
    virtual void semResultado() {}

    // The pane right of the grid; fields are laid out in it with their labels above them.
    QGridLayout *painelDetalhe() const { return m_detalhe; }
    QLineEdit *novoCampo(const QString &rotulo, int row, int col, int span = 1);
    QPlainTextEdit *novoMemo(const QString &rotulo, int row);

    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void setupUi();
    int escreveGrid(db::DbQuery &q);
    // Opens the latest rows, or the detail of `id` when given; null after saying it could not.
    db::DbQuery *abreConsulta(logs::LeituraLog &leitura, std::optional<qint64> id);

    Definicao m_def;
    QGridLayout *m_detalhe;
};
