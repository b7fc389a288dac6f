#pragma once

#include "core/Crud_PadraoGrid.h"
#include "core/ResultadoLog.h"

#include <QStringList>
#include <functional>

class QLabel;
class QLineEdit;

namespace devolucoes
{
class DevolucoesSql;
}

// What the return-reasons and destinations windows share: an id and a description over a four-column grid of
// every row, filled at show and after each save, a row click into the fields, the count label.
class TCadastroSimples : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    struct Coluna
    {
        QString titulo;
        int largura;
    };
    struct Forma
    {
        QString nome;        // for the profile check
        QString titulo;      // the caption
        QString total;       // the count label's text before the number
        QString localLista;  // error-log place of the fill
        QList<Coluna> colunas;
        std::function<QList<QStringList>(devolucoes::DevolucoesSql &)> le;
    };

    TCadastroSimples(Forma forma, QWidget *parent);

    QLineEdit *edtId;
    QLineEdit *edtDescricao;
    QLabel *lblTotal;

    void FormShow();
    void FormClose();
    void inicializaGrid();
    bool preencheTabelaNoGrid();
    void StringGridClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    // The edits that take a grid row's four cells, in column order.
    virtual QList<QLineEdit *> camposDaLinha() const = 0;
    // The fields under the buttons; the window's own edits go in by `poe`.
    void poe(const QString &rotulo, QWidget *campo, int linha, int coluna);
    // The id as a whole number; nullopt when it is none.
    std::optional<qint64> id() const;
    // A statement and its change-log rows in one transaction: done, nothing changed or the log's failure.
    // False after a database error (shown and logged under `local`).
    bool gravaComLog(const QString &local, const std::function<bool()> &muda, const std::function<ResultadoLog()> &log,
                     ResultadoLog &resultado);
    bool passo(const QString &local, const std::function<void()> &f);
    void fimOperacao();
    static bool conecta();
    static void desconecta();

private:
    Forma m_forma;
    class QGridLayout *m_campos;
    bool m_mostrada = false;
};
