#pragma once

#include "core/FormPadrao.h"
#include "core/janelas/Relatorio.h"

#include <functional>

namespace report
{
class Report;
}

namespace db
{
class DbQuery;
}

// The price reports: the report controls on a dialog (the spreadsheet button "Exportar", hidden), each part shown
// as the report needs it, and the statement opened on the report module's query.
class TRelPrecosBase : public TFormBase, public janelas::BaseRelatorio
{
    Q_OBJECT
public:
    void FormShow();
    void cmbLojasChange();
    void dtpFinalChange();
    virtual void btnImprimeClick() = 0;

protected:
    struct Partes
    {
        bool loja;
        bool datas;
        bool legendas;
        bool linhas;
    };
    TRelPrecosBase(QWidget *parent, const QString &titulo, Partes partes);
    void showEvent(QShowEvent *event) override;
    void avisa(const QString &texto) override { Mensagem(texto); }
    // Opens the statement on the report module's query. False after "Erro de Conexão c/ Servidor/Internet" (logged
    // under `local`), or after "Não existem registros para esta pesquisa." with the module disconnected.
    bool abreConsulta(const std::function<void(db::DbQuery &)> &prepara, const QString &local);
    // Sets "Versao", prepares and previews the report (or shows why it cannot), then closes the statement.
    void mostra(report::Report &rel);
    // The typed row limit; none: 50000.
    int limiteLinhas() const;
};
