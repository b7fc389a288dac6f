#pragma once

#include <QString>
#include <QStringList>
#include <array>

// The payable and receivable titles (table parcelas): payment conditions and the packed installment texts.
namespace finance::titulos
{
// An installment's value as the title windows show it.
inline const QString FormatoValor = QStringLiteral("###,###,###0.00");

// A payment condition's three texts; the stored `condicao` is the index in Condicoes.
struct Condicao
{
    QString seletor;  // the selectors of the installments dialog, the alteration and the enquiry
    QString consulta; // the payables enquiry's column
    QString grade;    // the alteration grid's stored rows
};
extern const std::array<Condicao, 10> Condicoes;
// The selector labels in order ("0 Boleto Pendente" .. "9 Débito").
QStringList rotulosCondicao();
// The grid text of a stored condition; empty outside 0..9.
QString condicaoGrade(int condicao);

// One installment of a packed text: the 19 fields of ins_notacontas_001 and ins_nota_001, then id_parc for
// alt_parcelas_001. Open, not authorised: bank, agency, account, document and payment date blank, paid 0.
struct ParcelaTexto
{
    QString cnpj, nota, serie, parcela, vencto, valor, despRec, datAlt, horaAlt, usuario, idLoja, condicao;
    QString idParc = QStringLiteral("0");
    QStringList campos19() const;
};
// Records joined by "|" without a leading or closing bar; every value cleaned of "|".
QString texto19(const QList<ParcelaTexto> &parcelas);
QString texto20(const QList<ParcelaTexto> &parcelas);

// The three-digit installment number of a typed number ("01" gives "001"); empty beyond 999 or for 0.
QString numeroParcela(const QString &digitado);
} // namespace finance::titulos
