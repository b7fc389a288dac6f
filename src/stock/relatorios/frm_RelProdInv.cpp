#include "stock/relatorios/frm_RelProdInv.h"

#include "core/Data_Module1R.h"
#include "core/FuncoesGerais.h"
#include "core/VarGlobais.h"
#include "core/janelas/Contexto.h"

#include <QDir>
#include <QFileInfo>

namespace
{
const QString SemArquivo = QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");
const QString TagIntervalo =
    QStringLiteral("Erro Select frm_RelDigBalanco, Relatório p/ Digitação de Balanço por Categoria.");

QString semInv(const QString &codigo, const QString &linha)
{
    return QStringLiteral("ATENÇÃO: Relatório ") + codigo + QStringLiteral(" Não Encontrado. Avise ao Suporte.\r") +
           linha;
}
} // namespace

TfrmRelProdInvData::TfrmRelProdInvData(QWidget *parent)
    : TRelBalancoBase(parent, QStringLiteral("Produtos Inventariados p/ Data - INV001 INV004 INV005"),
                      relbalanco::Relatorio::InvData, true, QStringLiteral("Intervalo entre categorias"), true, false)
{
}

TfrmRelProdInvData::~TfrmRelProdInvData() = default;

TRelBalancoBase::Modelo TfrmRelProdInvData::modelo(relbalanco::Ordem o) const
{
    const QString tag = QStringLiteral("Erro Select frm_RelPrecoUltAltSecao, Produtos Inventariados p/ Data");
    switch (o)
    {
    case relbalanco::Ordem::Descricao:
        return {QStringLiteral("RelProdInvData2.fr3"), true, false,
                semInv(QStringLiteral("INV001"), QStringLiteral("Produtos Inventariados p/ Data - RelProdInvData.fr3")),
                tag, true};
    case relbalanco::Ordem::Categorias:
        return {QStringLiteral("RelProdInvProdCat2.fr3"), true, false,
                semInv(QStringLiteral("INV001"), QStringLiteral("Produtos Inventariados p/ Data - RelProdInvProdCat2.fr3")),
                tag, true};
    case relbalanco::Ordem::Intervalo:
        break;
    }
    return {QStringLiteral("RelProdInvProdCat2.fr3"), true, true, SemArquivo, TagIntervalo, false};
}

void TfrmRelProdInvData::ultimoRecurso(relbalanco::Ordem o) const
{
    // The name order's older template, kept in the update folder under its first name.
    const QString &pastaVersao = janelas::sessaoDe(this).pastaVersao;
    if (o != relbalanco::Ordem::Descricao || pastaVersao.isEmpty())
        return;
    const QDir atualiza(pastaVersao);
    if (QFileInfo::exists(atualiza.filePath(QStringLiteral("RelProdInvData2.fr3"))))
        TFuncGerais::lerArquivoBin(atualiza.filePath(QStringLiteral("RelProdInvData.fr3")),
                                   TDataModule1R::templatePath(QStringLiteral("RelProdInvData2.fr3")));
}

TfrmRelProdInvProd::TfrmRelProdInvProd(QWidget *parent)
    : TRelBalancoBase(parent, QStringLiteral("Relatórios de Inventários por Produto - INV004 INV005"),
                      relbalanco::Relatorio::InvProd, false, QStringLiteral("Por categorias"), false, false)
{
}

TfrmRelProdInvProd::~TfrmRelProdInvProd() = default;

TRelBalancoBase::Modelo TfrmRelProdInvProd::modelo(relbalanco::Ordem o) const
{
    if (o == relbalanco::Ordem::Intervalo)
        return {QStringLiteral("RelProdInvProdCat.fr3"), false, true, SemArquivo, TagIntervalo, false};
    return {QStringLiteral("RelProdInvProdAlfa.fr3"), false, false,
            semInv(QStringLiteral("INV004"), QStringLiteral("Produtos Inventariados por Produto - RelProdInvProdAlfa.fr3")),
            QStringLiteral("Erro Select frm_RelProdInvProd, Produtos Inventariados por Produto"), false};
}
