/*
 * Holds the fixed choices of the three count reports as plain values, with no state of its own.
 * janela describes the window of a report, while modelo passes the print order to one helper per
 * report, which names the template, its messages and how the print behaves. ultimoRecurso stands
 * apart: it touches files, and only for the count by date in description order. In the switches,
 * the value that merely breaks is served by the return after the switch.
 */
#include "stock/relatorios/Balancos.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"

#include <QDir>
#include <QFileInfo>

namespace relbalanco
{
namespace
{
const QString SemArquivo = QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");
// Shared by the range order of all three reports and by the category order of the count sheets, so
// this tag alone does not tell which report failed.
const QString TagIntervalo =
    QStringLiteral("Erro Select frm_RelDigBalanco, Relatório p/ Digitação de Balanço por Categoria.");

// The carriage return splits the message in two: the report code with the advice first, then
// `linha` with the report's title and file.
QString semInv(const QString &codigo, const QString &linha)
{
    return QStringLiteral("ATENÇÃO: Relatório ") + codigo + QStringLiteral(" Não Encontrado. Avise ao Suporte.\r") +
           linha;
}

// The three orders differ in template and error tag only: none is fetched from the update folder,
// all take the store by name, and the window stays open.
Modelo digitacao(Ordem o)
{
    switch (o)
    {
    case Ordem::Descricao:
        return {QStringLiteral("RelDigBalanco.fr3"), false, true, SemArquivo,
                QStringLiteral("Erro Select frm_RelDigBalanco, Relatório p/ Digitação de Balanço."), false};
    case Ordem::Categorias:
        return {QStringLiteral("RelDigBalancoCat.fr3"), false, true, SemArquivo, TagIntervalo, false};
    case Ordem::Intervalo:
        break;
    }
    return {QStringLiteral("RelDigBalancoOrdCat.fr3"), false, true, SemArquivo, TagIntervalo, false};
}

// All orders may fetch their template from the update folder. Description and category order close
// the window after the print and take the store entry up to " | "; the range order keeps the
// window open, takes the store name and shares the category template.
Modelo invData(Ordem o)
{
    const QString tag = QStringLiteral("Erro Select frm_RelPrecoUltAltSecao, Produtos Inventariados p/ Data");
    switch (o)
    {
    case Ordem::Descricao:
        return {QStringLiteral("RelProdInvData2.fr3"), true, false,
                semInv(QStringLiteral("INV001"), QStringLiteral("Produtos Inventariados p/ Data - RelProdInvData.fr3")),
                tag, true};
    case Ordem::Categorias:
        return {QStringLiteral("RelProdInvProdCat2.fr3"), true, false,
                semInv(QStringLiteral("INV001"), QStringLiteral("Produtos Inventariados p/ Data - RelProdInvProdCat2.fr3")),
                tag, true};
    case Ordem::Intervalo:
        break;
    }
    return {QStringLiteral("RelProdInvProdCat2.fr3"), true, true, SemArquivo, TagIntervalo, false};
}

Modelo invProd(Ordem o)
{
    // Only the range has its own template. Category order would get the alphabetical one, but
    // janela does not offer that order for this report.
    if (o == Ordem::Intervalo)
        return {QStringLiteral("RelProdInvProdCat.fr3"), false, true, SemArquivo, TagIntervalo, false};
    return {QStringLiteral("RelProdInvProdAlfa.fr3"), false, false,
            semInv(QStringLiteral("INV004"), QStringLiteral("Produtos Inventariados por Produto - RelProdInvProdAlfa.fr3")),
            QStringLiteral("Erro Select frm_RelProdInvProd, Produtos Inventariados por Produto"), false};
}
} // namespace

Janela janela(Relatorio r)
{
    const QString intervalo = QStringLiteral("Intervalo entre categorias");
    switch (r)
    {
    case Relatorio::Digitacao:
        return {QStringLiteral("TfrmRelDigBalanco"),
                QStringLiteral("Relatório p/ Digitação de Balanço - RTI002 e  RTI003"),
                true,
                intervalo,
                true,
                true};
    case Relatorio::InvData:
        return {QStringLiteral("TfrmRelProdInvData"),
                QStringLiteral("Produtos Inventariados p/ Data - INV001 INV004 INV005"),
                true,
                intervalo,
                true,
                false};
    case Relatorio::InvProd:
        break;
    }
    // The report by product: no check of the store right, no category order and no spreadsheet
    // button.
    return {QStringLiteral("TfrmRelProdInvProd"),
            QStringLiteral("Relatórios de Inventários por Produto - INV004 INV005"),
            false,
            QStringLiteral("Por categorias"),
            false,
            false};
}

Modelo modelo(Relatorio r, Ordem o)
{
    switch (r)
    {
    case Relatorio::Digitacao:
        return digitacao(o);
    case Relatorio::InvData:
        return invData(o);
    case Relatorio::InvProd:
        break;
    }
    return invProd(o);
}

void ultimoRecurso(Relatorio r, Ordem o, const QString &pastaVersao)
{
    // Other reports and orders have no fallback. The empty folder is refused because QDir takes an
    // empty path as the current directory.
    if (r != Relatorio::InvData || o != Ordem::Descricao || pastaVersao.isEmpty())
        return;
    const QDir atualiza(pastaVersao);
    if (QFileInfo::exists(atualiza.filePath(QStringLiteral("RelProdInvData2.fr3"))))
        TFuncGerais::lerArquivoBin(atualiza.filePath(QStringLiteral("RelProdInvData.fr3")),
                                   TDataModule1R::templatePath(QStringLiteral("RelProdInvData2.fr3")));
}
} // namespace relbalanco
