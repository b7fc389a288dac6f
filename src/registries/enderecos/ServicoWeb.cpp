/*
 * Queries the JSON services and reads their answers defensively. consulta builds the address from
 * a system parameter, adds the key header if one is configured, and hands the body to leResposta;
 * callers then pick out members with texto, which gives an empty string where a member is missing.
 */
#include "registries/enderecos/ServicoWeb.h"

#include "core/Meios.h"
#include "platform/db/DbConnection.h"
#include "platform/dfessl/HttpsGet.h"
#include "platform/ui/Dialogs.h"

namespace servicoweb
{
namespace
{
QString parametro(janelas::Banco &banco, janelas::Leituras &leituras, const QString &chave)
{
    // Connects on demand; without a connection the parameter reads as empty.
    if (!banco.conexao().connected() && !banco.Conecta())
        return {};
    return leituras.parametroSistema(chave).trimmed();
}

constexpr qsizetype LimiteResposta = 256 * 1024;
} // namespace

std::optional<nlohmann::json> consulta(QWidget *janela, janelas::Banco &banco, janelas::Leituras &leituras,
                                       const QString &chaveUrl, const QString &caminho)
{
    https::Pedido pedido{.url = parametro(banco, leituras, chaveUrl) + caminho, .limiteBytes = LimiteResposta};
    // An empty parameter means that the header is not sent at all.
    if (const QString chave = parametro(banco, leituras, ChaveDomainKey); !chave.isEmpty())
        pedido.cabecalhos.append({QByteArrayLiteral("DomainKey"), chave.toUtf8()});
    QByteArray corpo;
    try
    {
        corpo = https::get(pedido);
    }
    catch (const https::FalhaTransporte &e)
    {
        ui::showMessage(QStringLiteral("Erro ao Tentar acessar o Serviço, Cheque a Internet"), {},
                        ui::MsgKind::Plain, janela);
        ui::showMessage(e.texto(), {}, ui::MsgKind::Plain, janela);
        return std::nullopt;
    }
    return leResposta(corpo);
}

nlohmann::json leResposta(const QByteArray &corpo)
{
    // The final false turns off parse exceptions, so bad text gives a discarded value.
    return nlohmann::json::parse(corpo.constData(), corpo.constData() + corpo.size(), nullptr, false);
}

QString texto(const nlohmann::json &objeto, const char *chave)
{
    if (!objeto.is_object())
        return {};
    const auto it = objeto.find(chave);
    if (it == objeto.end())
        return {};
    if (it->is_string())
        return QString::fromStdString(it->get<std::string>());
    // For example, 12 gives "12" and true gives "true"; null, arrays and objects fall through to
    // empty.
    if (it->is_number() || it->is_boolean())
        return QString::fromStdString(it->dump());
    return {};
}

bool empresaEncontrada(const nlohmann::json &resposta)
{
    return texto(resposta, "status") == u"OK";
}
} // namespace servicoweb
