#include "stock/relatorios/frm_RelDigBalanco.h"

TfrmRelDigBalanco::TfrmRelDigBalanco(QWidget *parent)
    : TRelBalancoBase(parent, QStringLiteral("Relatório p/ Digitação de Balanço - RTI002 e  RTI003"),
                      relbalanco::Relatorio::Digitacao, true, QStringLiteral("Intervalo entre categorias"), true, true)
{
}

TfrmRelDigBalanco::~TfrmRelDigBalanco() = default;

TRelBalancoBase::Modelo TfrmRelDigBalanco::modelo(relbalanco::Ordem o) const
{
    const QString semModelo = QStringLiteral("ATENÇÃO: Arquivo Relatório Não Encontrado. Avise ao Suporte");
    switch (o)
    {
    case relbalanco::Ordem::Descricao:
        return {QStringLiteral("RelDigBalanco.fr3"), false, true, semModelo,
                QStringLiteral("Erro Select frm_RelDigBalanco, Relatório p/ Digitação de Balanço."), false};
    case relbalanco::Ordem::Categorias:
        return {QStringLiteral("RelDigBalancoCat.fr3"), false, true, semModelo,
                QStringLiteral("Erro Select frm_RelDigBalanco, Relatório p/ Digitação de Balanço por Categoria."), false};
    case relbalanco::Ordem::Intervalo:
        break;
    }
    return {QStringLiteral("RelDigBalancoOrdCat.fr3"), false, true, semModelo,
            QStringLiteral("Erro Select frm_RelDigBalanco, Relatório p/ Digitação de Balanço por Categoria."), false};
}
