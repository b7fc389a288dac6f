#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace janelas
{
class Banco;
class Leituras;
} // namespace janelas

// A partner row as the carrier window and the recipient read take it, read on the central module's shared query as
// they always read it.
namespace emissao
{
// The partner row of this CNPJ (20 columns: id_cnpj, inscricao, razaosocial, fantasia, tip_icms, endereco, tipo_id,
// crt, estado, cd_despesa, numero, complemento, bairro, cidade, cep, cod_uf, cod_mun, fones, endereco, email);
// none when there is none. A failure raises a db::DbError.
std::optional<QStringList> leParceiro(janelas::Banco &banco, janelas::Leituras &leituras, const QString &cnpj);
} // namespace emissao
