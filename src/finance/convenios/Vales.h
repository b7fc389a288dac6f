#pragma once

#include "platform/sys/Money.h"

#include <QString>
#include <QStringList>
#include <functional>

class TFormBase;
class StringGrid;

namespace db
{
class DbConnection;
}
namespace janelas
{
class Banco;
}

// What the voucher statement and the settlement share: the buyer's vouchers and debt in CupomFuncionario.
namespace vales
{
inline const QString FormatoValor = QStringLiteral("###,###,##0.00");
inline const QString AcessoBanco = QStringLiteral("Não foi Possível Acessar o Banco de Dados");

// A voucher row of the grids: the eight statement columns, then the id.
struct Vale
{
    QString id, datac, hora, pdv;
    Money valor, vlpago, saldo;
    QString operadora, nfce;
    QStringList celulas() const; // " Data" .. " NFCe"
};

// Vouchers of the buyer from an inverted date on ("" for all), or only the pending ones, by datac.
QList<Vale> doComprador(janelas::Banco &banco, const QString &cpf, const QString &desde, bool soPendentes);
// The buyer's debt over all of its vouchers; writes consumido when it differs from the one known.
Money atualizaDivida(janelas::Banco &banco, const QString &cpf, Money consumoConhecido);
// Settles the vouchers of the list (ins_baixavale_001); answers the function's "OK" or its reason.
QString baixa(db::DbConnection &conexao, const QString &data, const QString &usuario, const QString &tripa);

// Runs a database step; a database error says AcessoBanco, then its own text with the title "Err".
bool passo(TFormBase *janela, const std::function<void()> &f);
} // namespace vales
