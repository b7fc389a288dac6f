#pragma once

#include "core/ResultadoBanco.h"

#include <QString>
#include <QStringList>
#include <optional>

class TDataModulo1;

// The carrier of a note as its partner row gives it, read on the central module's shared query as the carrier
// window always read it.
namespace emissao
{
// The partner row of this CNPJ (20 columns: id_cnpj, inscricao, razaosocial, fantasia, tip_icms, endereco, tipo_id,
// crt, estado, cd_despesa, numero, complemento, bairro, cidade, cep, cod_uf, cod_mun, fones, endereco, email);
// none when there is none. The failure comes back as the answer.
ResultadoBanco leTransportadora(TDataModulo1 &dm, const QString &cnpj, std::optional<QStringList> &linha);
} // namespace emissao
