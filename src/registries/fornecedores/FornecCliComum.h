#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>

class QLineEdit;
class QWidget;

// What the units of the supplier/customer registry share: its texts, lists and the small conversions of its fields.
namespace fornecedores
{
inline const QString TituloFornecCli = QStringLiteral("Cadastro fornecedores/clientes");
inline const QString JaCadastrado = QStringLiteral("Cnpj / Cpf já Cadastrado");
inline const QString FormatoValorFornecCli = QStringLiteral("###,###,##0.00");
inline const QStringList Ufs = {u"AC"_qs, u"AL"_qs, u"AP"_qs, u"AM"_qs, u"BA"_qs, u"CE"_qs, u"DF"_qs,
                                u"ES"_qs, u"GO"_qs, u"MA"_qs, u"MT"_qs, u"MS"_qs, u"MG"_qs, u"PA"_qs,
                                u"PB"_qs, u"PR"_qs, u"PE"_qs, u"PI"_qs, u"RJ"_qs, u"RN"_qs, u"RS"_qs,
                                u"RO"_qs, u"RR"_qs, u"SC"_qs, u"SP"_qs, u"SE"_qs, u"TO"_qs};
inline const QStringList TiposCliente = {
    u"0-Cliente Regular"_qs,  u"1-Cliente Empresa"_qs,      u"2-Funcionário"_qs,
    u"3-Fornecedor"_qs,       u"4-Prestador de Serviço"_qs, u"5-Escola"_qs,
    u"6-Entidade Pública"_qs, u"7-Empresa Interna/Loja"_qs, u"8-Cliente Especial"_qs};

QString digitosDe(const QString &t);
int numeroDe(const QString &t);
Money dinheiro(const QString &t);
QString nomeDoEstado(const QString &uf);
// The state's IBGE code ("35" for SP); empty for no known state.
QString codigoIbgeDoEstado(const QString &uf);
// coluna: the partner's column the field is saved in
QLineEdit *campoFornecCli(QWidget *pai, int limite, bool numeros = false, const char *coluna = nullptr);
} // namespace fornecedores
