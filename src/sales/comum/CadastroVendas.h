#pragma once

#include "core/Crud_PadraoGrid.h"
#include "core/janelas/PassoBanco.h"

#include <QList>
#include <QStringList>

namespace vendas
{
// What these windows say about a failure: one message, nothing logged, the connection kept.
janelas::Falha soMensagem(const QString &texto, const QString &titulo = {});
// A reading that failed, as the route-sales windows tell it: one message naming the reading, nothing logged and the
// connection kept.
janelas::Falha leituraFalhou(const QString &tag);
// A step that could not reach the database: "Sem Conexão c/Banco de Dados", nothing logged, the connection kept.
janelas::Falha semConexao();
} // namespace vendas

// What the route-sales registers share: their profile check on opening (the grouped menu asks none), the
// connection, the grid filled from typed rows and the click that shows a row.
class CadastroVendas : public TCrudPadraoGrid
{
    Q_OBJECT
public:
    explicit CadastroVendas(QWidget *parent = nullptr);

    virtual void FormShow() = 0;
    virtual void FormClose();
    void StringGridClick();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool conecta();
    // The grid emptied to 7 rows, then one row per entry from row 1.
    void preencheGrade(const QList<QStringList> &linhas);
    // Fields and window end their use of the connection.
    virtual void soltaDados() {}

    bool m_preenchendo = false;
};
