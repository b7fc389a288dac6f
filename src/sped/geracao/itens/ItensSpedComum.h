#pragma once

#include "platform/sys/Texto.h"

#include <QLineEdit>
#include <QString>

// The texts and small rules the bill window's steps share (frm_ItensSped*.cpp).
namespace sped::geracao::itens
{
inline const QString TituloValidacao = QStringLiteral("Validação Nota");
inline const QString TituloParcelas = QStringLiteral("Parcelamento Nota");
inline const QString TituloTipo = QStringLiteral("Tipo de Documento Fiscal");
inline const QString TituloGravacao = QStringLiteral("Gravação da Nota");
inline const QString TituloData = QStringLiteral("Entrada de Dados");
inline const QString TituloCst = QStringLiteral("Validação CST");
inline const QString TituloOrigem = QStringLiteral("Validação Origem");
inline const QString TituloItem = QStringLiteral("Validação Item");
inline const QString TituloErroGravacao = QStringLiteral("Erro Gravando Tabela ");
inline const QString MsgCentroCusto =
    QStringLiteral("Fornecedor não tem Centro de Custo Relacionado, acerte o Cadastro");
inline const QString TituloCentroCusto = QStringLiteral("Centro Custo");
inline const QString MsgData = QStringLiteral("Data Inválida");
inline const QString MsgCst = QStringLiteral("Código Inválido para CST");
inline const QString MsgCsoSn = QStringLiteral("Código Inválido para CsoSN");
inline const QString MsgOrigem = QStringLiteral("Código Inválido para Origem");
inline const QString MsgQuantidade = QStringLiteral("Informe a Quantidade");
inline const QString ListaCst = QStringLiteral("00-10-20-30-40-41-50-51-60-70-90-");
inline const QString ListaCsoSn = QStringLiteral("101-102-103-201-202-203-300-400-500-900-");
inline const QString Branco = QStringLiteral(" ");

// The regime list's positions, as FornecClientes.crt keeps them.
enum Regime
{
    Simples = 0,
    SimplesSublimite = 1,
    Normal = 2
};

// A field's number as the call takes it: digits, one minus and "." for the decimal comma; "0" when empty.
inline QString numeroDe(const QString &valor)
{
    return texto::So_Numerosv(valor).replace(u',', u'.');
}
inline QString numeroDe(const QLineEdit *e)
{
    return numeroDe(e->text());
}

// A whole code of a "code-code-" list.
inline bool codigoDaLista(const QString &lista, const QString &codigo)
{
    return !codigo.isEmpty() && lista.split(u'-', Qt::SkipEmptyParts).contains(codigo);
}

// The origin as the field shows it once padded, and whether it is one of 0 to 8.
inline bool origemValida(const QString &origem)
{
    return origem.size() == 1 && origem[0] <= u'8';
}
} // namespace sped::geracao::itens
