/*
 * Implements three price reports on the shared dialog, which differ in where the template gets its
 * rows. The last-changes report copies the rows into listaRegistros and answers the template's
 * requests for values from there, while the product price list reads the module's dataset through
 * a report of its own. The report by category uses the module's report as well as its query. Each
 * one checks the store list, opens the statement, loads the template, sets its variables and calls
 * mostra; a template that fails to load means closing the query by hand.
 */
#include "pricing/relatorios/frm_RelPrecoUltAlt.h"

#include "core/Controles.h"
#include "core/Data_Module1R.h"
#include "core/Data_Modulo1.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "platform/sys/Relogio.h"
#include "pricing/relatorios/dados/RelPrecosSql.h"

#include <QComboBox>
#include <QFileInfo>

namespace
{
// Loads a template into a window's report, first fetching a missing one from the update folder.
bool carrega(report::Report &rel, const QString &nome, bool atualiza, const QString &pastaVersao)
{
    const QString caminho = TDataModule1R::templatePath(nome);
    // The update folder is consulted only when the file is absent, so a template already in place
    // is not replaced. A failed fetch shows up as loadFromFile returning false.
    if (atualiza && !QFileInfo::exists(caminho))
        TFuncGerais::ChecaRelatorio(caminho, nome, pastaVersao);
    rel.printOptions.showDialog = false;
    rel.printOptions.copies = 1;
    return rel.loadFromFile(caminho);
}
} // namespace

TfrmRelPrecoUltAlt::TfrmRelPrecoUltAlt(QWidget *parent)
    : TRelPrecosBase(parent, QStringLiteral("Preços – Últimas Alterações - RPR002"), {true, true, false, true})
{
    // The user dataset only counts rows; the values come from the callback, which uses the
    // dataset's current record number to find them.
    frxReport1.addDataset(&frxUserDataSet1);
    frxReport1.onGetValue = [this](const QString &nome) { return frxReport1GetValue(nome); };
}

TfrmRelPrecoUltAlt::~TfrmRelPrecoUltAlt() = default;

// Joins the record number, which starts at 0, to the copied row. Returning no value, for a
// position outside the list or a name other than element1 to element7, tells the report that this
// window does not supply it.
std::optional<QVariant> TfrmRelPrecoUltAlt::frxReport1GetValue(const QString &nome) const
{
    const int r = frxUserDataSet1.RecNo();
    if (r < 0 || r >= listaRegistros.size())
        return std::nullopt;
    const QVariant v = relprecos::elemento(listaRegistros[r], nome);
    return v.isNull() ? std::nullopt : std::optional<QVariant>(v);
}

void TfrmRelPrecoUltAlt::btnImprimeClick()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    const QString nome = QStringLiteral("PrecoUltAlteracao_2.fr3");
    // The store's number is read from the first two characters of the entry, so "03" at its start
    // gives 3. The entries must keep that form.
    const int loja = cmbLojas->currentText().left(2).toInt();
    if (!abreConsulta([&](db::DbQuery &q) { relprecos::ultimasAlteracoes(q, dia(dtpInicio), dia(dtpFinal), loja, limiteLinhas()); },
                      QStringLiteral("Erro Select frm_RelPrecoUltAlt, Preços – Últimas Alterações")))
        return;
    // The list is emptied first, or a second print would add its rows to those of the previous
    // one.
    listaRegistros.clear();
    db::DbQuery &q = consultaRelatorio();
    for (q.First(); !q.Eof(); q.Next())
        listaRegistros << relprecos::registroUltimaAlteracao(q);
    // The count must match the list, as it sets how many rows the report goes through; it is set
    // before the preview.
    frxUserDataSet1.setRecordCount(int(listaRegistros.size()));
    if (!carrega(frxReport1, nome, true, sessao().pastaVersao))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório RT009 Não Encontrado. Avise ao Suporte.\n"
                                "Preços – Últimas Alterações - Ordem descrescente de data - PrecoUltAlteracao.fr3"));
        // mostra, which normally closes the query, is not reached on this path.
        fechaConsulta();
        return;
    }
    frxReport1.setFileName(nome);
    frxReport1.setVariable(QStringLiteral("LojaAtual"), nomeLoja());
    frxReport1.setVariable(QStringLiteral("DataFim"), relogio::hoje());
    mostra(frxReport1);
}

TfrmRelPrecoUltAltSecao::TfrmRelPrecoUltAltSecao(QWidget *parent)
    : TRelPrecosBase(parent, QStringLiteral("Preços – Últimas Alterações p/ Seção - RPR003"), {false, true, true, true})
{
}

TfrmRelPrecoUltAltSecao::~TfrmRelPrecoUltAltSecao() = default;

void TfrmRelPrecoUltAltSecao::btnImprimeClick()
{
    // every store's changes; the heading names the first store
    if (cmbLojas->count() == 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    // The store list is hidden in this window, so the first entry is selected here for nomeLoja to
    // use in the heading. The statement takes no store. Selecting by code does not emit
    // `activated`, so cmbLojasChange does not run.
    cmbLojas->setCurrentIndex(0);
    if (!abreConsulta([&](db::DbQuery &q) { relprecos::alteracoesPorSecao(q, dia(dtpInicio), dia(dtpFinal), limiteLinhas()); },
                      QStringLiteral("Erro Select frm_RelPrecoUltAltSecao, Preços – Últimas Alterações p/ Seção")))
        return;
    // This is the module's shared report, so its print options are set again on each print.
    report::Report &rel = relatorios().frxReport11;
    rel.printOptions.showDialog = false;
    rel.printOptions.copies = 1;
    const QString nome = QStringLiteral("PrecoUltAlteracaoSecao.fr3");
    if (!rel.loadFromFile(TDataModule1R::templatePath(nome)))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório RT022 Não Encontrado. Avise ao Suporte.\n"
                                "Preços – Últimas Alterações p/ Seção - PrecoUltAlteracaoSecao.fr3"));
        fechaConsulta();
        return;
    }
    rel.setFileName(nome);
    rel.setVariable(QStringLiteral("LojaAtual"), nomeLoja());
    // the template reads dates, not day numbers
    rel.setVariable(QStringLiteral("DataIni"), dtpInicio->date());
    rel.setVariable(QStringLiteral("DataFim"), dtpFinal->date());
    mostra(rel);
}

TfrmRelProdPreco::TfrmRelProdPreco(QWidget *parent)
    : TRelPrecosBase(parent, QStringLiteral("Relatório de Produtos / Preços - RPR004"), {true, false, false, false})
{
    // The window's own report is tied to the report module's dataset, so no rows are copied here.
    frxReport1.addDataset(&relatorios().frxDBDataset1);
}

TfrmRelProdPreco::~TfrmRelProdPreco() = default;

// Builds the heading from the store's formatted CNPJ, three spaces and a part of the store entry
// split at "|".
QString TfrmRelProdPreco::cliente()
{
    const QString codigo = cmbLojas->currentText().left(2);
    QString cnpj;
    const QString r = dados().BuscaBanco(relprecos::lojaCnpj(), QStringLiteral("Loja_Cnpj"),
                                         {{QStringLiteral("loja"), codigo.toInt()}});
    // An answer that starts with ERR leaves the number empty, so a failed lookup affects the
    // heading but does not stop the report.
    if (!r.startsWith(QStringLiteral("ERR")))
        cnpj = TFuncGerais::So_NumerosT(TFuncGerais::Le_Campo(1, r));
    return TFuncGerais::mascaraCNPJ(cnpj) + QStringLiteral("   ") +
           TFuncGerais::parteTexto(cmbLojas->currentText(), QStringLiteral("|"));
}

void TfrmRelProdPreco::btnImprimeClick()
{
    if (cmbLojas->currentIndex() < 0)
    {
        Mensagem(QStringLiteral("Selecione uma loja."));
        return;
    }
    // The heading is made before the report's statement is opened, so its own database lookup is
    // finished by then.
    const QString texto = cliente();
    const QString nome = QStringLiteral("Rel_ProdPrecos_2.fr3");
    const int loja = cmbLojas->currentText().left(2).toInt();
    // The row limit field is hidden in this window, so the limit is fixed at 50000, the same value
    // that an empty field gives elsewhere.
    if (!abreConsulta([&](db::DbQuery &q) { relprecos::produtosPrecos(q, loja, 50000); },
                      QStringLiteral("Erro Select frm_RelProdPreco, Produtos / Preços")))
        return;
    if (!carrega(frxReport1, nome, true, sessao().pastaVersao))
    {
        Mensagem(QStringLiteral("ATENÇÃO: Relatório ProdutosPreco RTR004 Não Encontrado. Avise ao Suporte."));
        fechaConsulta();
        return;
    }
    frxReport1.setFileName(nome);
    frxReport1.setVariable(QStringLiteral("Cliente"), texto);
    frxReport1.setVariable(QStringLiteral("DataFim"), relogio::hoje());
    mostra(frxReport1);
}
