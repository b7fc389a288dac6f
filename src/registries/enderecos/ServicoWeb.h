#pragma once

#include <QByteArray>
#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

class QWidget;
namespace janelas
{
class Banco;
class Leituras;
}

// The public JSON services of the address and company look-ups. Their base addresses and the DomainKey header's
// value are rows of parametros_sistema (servico_cep_url, servico_cnpj_url, servico_domainkey).
namespace servicoweb
{
const QString ChaveUrlCep = QStringLiteral("servico_cep_url");
const QString ChaveUrlCnpj = QStringLiteral("servico_cnpj_url");
const QString ChaveDomainKey = QStringLiteral("servico_domainkey");

// GET of base address + caminho. A transport failure says "Erro ao Tentar acessar o Serviço, Cheque a Internet"
// and then its own text, and answers nullopt; otherwise the answer as read (a discarded value when it is no JSON).
std::optional<nlohmann::json> consulta(QWidget *janela, janelas::Banco &banco, janelas::Leituras &leituras,
                                       const QString &chaveUrl, const QString &caminho);

// An answer's body as JSON; a discarded value when it is no JSON text.
nlohmann::json leResposta(const QByteArray &corpo);

// The text of a member of an object: a string as it is, a number or boolean written out, "" for anything else.
QString texto(const nlohmann::json &objeto, const char *chave);

// The company service found the CNPJ: its answer's "status" says "OK".
bool empresaEncontrada(const nlohmann::json &resposta);
} // namespace servicoweb
