/*
 * Prints a report whose statement the caller supplies: the report module connects, the caller's
 * function prepares its query, and a template is loaded and previewed if there are rows. The
 * returned value tells the caller how the print ended.
 */
#include "sales/pedidos/ImpressaoPedidos.h"

#include "core/Data_Module1R.h"
#include "core/Meios.h"
#include "core/janelas/FormPadrao.h"
#include "core/janelas/PassoBanco.h"
#include "platform/db/DbError.h"
#include "platform/report/Report.h"

namespace pedidos
{
Impressao imprime(TFormBase &janela, TDataModule1R &relatorios, const std::function<void(db::DbQuery &)> &monta, const QString &modelo,
                  const QString &semModelo, const QString &localErro)
{
    const auto falha = [&](const QString &erro) {
        janela.Mensagem(QStringLiteral("Erro de Conexão c/ Servidor"));
        janela.meios().erros.GravaErro(localErro, erro);
        janela.meios().banco.Desconecta();
        return Impressao::Falhou;
    };
    if (!relatorios.Conecta())
        return falha(QStringLiteral("Sem conexão com o módulo de relatórios"));
    db::DbQuery &q = relatorios.Qry1;
    try
    {
        monta(q);
        q.Open();
    }
    catch (const db::DbError &e)
    {
        return falha(janelas::textoErro(e));
    }
    Impressao r = Impressao::Mostrada;
    report::Report &rel = relatorios.frxReport11;
    // The rows are tested before the template is loaded, so an empty search gets its own message.
    if (q.Eof())
    {
        janela.Mensagem(QStringLiteral("Não existem registros para esta pesquisa."));
        r = Impressao::SemLinhas;
    }
    else if (!rel.loadFromFile(TDataModule1R::templatePath(modelo)))
    {
        janela.Mensagem(semModelo);
        r = Impressao::SemModelo;
    }
    else if (!rel.prepare())
    {
        // A template that loads but cannot be prepared also gives SemModelo, but with the report's
        // own error text.
        janela.Mensagem(rel.errorString());
        r = Impressao::SemModelo;
    }
    else
        rel.showPreview(&janela);
    q.Close();
    relatorios.Desconecta();
    return r;
}
} // namespace pedidos
