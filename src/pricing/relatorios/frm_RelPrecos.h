#pragma once

#include "core/janelas/FormPadrao.h"
#include "core/janelas/Relatorio.h"
#include "platform/report/Report.h"

#include <functional>

namespace db
{
class DbQuery;
}

namespace relprecos
{
// The price report a window prints; each is a window of its own name.
enum class Relatorio
{
    UltimasAlteracoes, // RPR002, "TfrmRelPrecoUltAlt": the store's last changes of a period, record by record
    PorSecao,          // RPR003, "TfrmRelPrecoUltAltSecao": last changes of every store by category
    ProdutosPrecos,    // RPR004, "TfrmRelProdPreco": the priced products of a store, headed by the store's CNPJ
};
} // namespace relprecos

// The price reports: the report controls on a dialog (the spreadsheet button "Exportar", hidden), each part shown
// as the report needs it, and the statement opened on the report module's query.
class TfrmRelPrecos : public janelas::JanelaRelatorio<TFormBase>
{
    Q_OBJECT
public:
    TfrmRelPrecos(QWidget *parent, const janelas::MeiosRelatorio &m, relprecos::Relatorio relatorio);
    ~TfrmRelPrecos() override;

    // RPR002's rows, handed to the template record by record
    QList<QStringList> listaRegistros;
    report::UserDataset frxUserDataSet1{QStringLiteral("frxUserDataSet1")};
    // the report of RPR002 and RPR004; RPR003 prints on the report module's
    report::Report frxReport1;

    void FormShow() override;
    void btnImprimeClick();
    std::optional<QVariant> frxReport1GetValue(const QString &nome) const;
    // RPR004's heading: "99.999.999/9999-99", three blanks and the store entry up to its first "|".
    QString cliente();

protected:
    void avisa(const QString &texto) override { Mensagem(texto); }

private:
    void imprimeUltimasAlteracoes();
    void imprimePorSecao();
    void imprimeProdutosPrecos();
    // Opens the statement on the report module's query. False after "Erro de Conexão c/ Servidor/Internet" (logged
    // under `local`), or after "Não existem registros para esta pesquisa." with the module disconnected.
    bool abreConsulta(const std::function<void(db::DbQuery &)> &prepara, const QString &local);
    // Sets "Versao", prepares and previews the report (or shows why it cannot), then closes the statement.
    void mostra(report::Report &rel);
    // The typed row limit; none: 50000.
    int limiteLinhas() const;

    relprecos::Relatorio m_relatorio;
};
