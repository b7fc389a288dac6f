#pragma once

#include "platform/db/DbQuery.h"

#include <QList>
#include <QStringList>
#include <optional>

namespace veiculos
{
// A vehicle as the window writes it; dates as inverted "yymmdd" texts or empty.
struct Veiculo
{
    int id = 0;
    QString marca, modelo, cor, ano, placa;
    int carga = 0;
    int km = 0;
    QString ultManut, proxManut, proxOleo;
};

// The delivery vehicles (table veiculos).
class VeiculosSql
{
public:
    explicit VeiculosSql(db::DbConnection &conexao);

    // Every vehicle: id, marca, modelo, cor, placa, ano, carga, km, dt_ult_manut, dt_prox_manut, dt_prox_oleo.
    QList<QStringList> lista();
    // "brand-model" of another vehicle holding the plate.
    std::optional<QString> outroComPlaca(const QString &placa, int id);
    int inclui(const Veiculo &v); // the new vehicle's number
    void altera(const Veiculo &v);
    // Includes (`novo`, setting v.id) or alters the vehicle; a plate another vehicle took meanwhile meets the unique
    // key and answers that vehicle's "brand-model" instead, the vehicle left unwritten.
    std::optional<QString> grava(Veiculo &v, bool novo);
    // True when a route order's vehicle text begins with the plate.
    bool emPedido(const QString &placa);
    void exclui(int id);

private:
    db::DbQuery m_q;
};
} // namespace veiculos
