#include "platform/db/ReferenciaCadastro.h"

#include <QRegularExpression>
#include <QStringList>

namespace db
{
namespace
{
// the names the server's message quotes, in order
QStringList citados(const QString &texto)
{
    static const QRegularExpression aspas(QStringLiteral("\"([^\"]+)\""));
    QStringList out;
    for (auto it = aspas.globalMatch(texto); it.hasNext();)
        out << it.next().captured(1);
    return out;
}

QString nomeCadastro(const QString &tabela)
{
    if (tabela == u"produtos")
        return QStringLiteral("Produto");
    if (tabela == u"fornecclientes")
        return QStringLiteral("Fornecedor/Cliente");
    if (tabela == u"usu_pdv")
        return QStringLiteral("Operador");
    return {};
}

// the kind of record a refused deletion names, by the referring table (as the server's referencias_cadastro)
QString documento(const QString &tabela)
{
    static const struct
    {
        const char16_t *tabela, *documento;
    } tipos[] = {
        {u"nota_items", u"Notas Fiscais"},
        {u"fornec_codigos", u"Códigos de Fornecedor"},
        {u"composto", u"Kits/Compostos"},
        {u"prodext", u"Produtos nas Lojas"},
        {u"notacontas", u"Notas de Contas"},
        {u"pedidos", u"Pedidos de Compra"},
        {u"pedidos_itens", u"Pedidos de Compra"},
        {u"orca", u"Orçamentos"},
        {u"orca_itens", u"Orçamentos"},
        {u"avariastrocasfornec", u"Avarias e Trocas"},
        {u"ordem_prod", u"Ordens de Produção"},
        {u"ordem_prod_itens", u"Ordens de Produção"},
        {u"transferencias", u"Transferências"},
        {u"itensoferta", u"Ofertas"},
        {u"pagueleveitens", u"Ofertas"},
        {u"pedidos_venda_itens", u"Pedidos de Venda"},
        {u"conveniositens", u"Convênios"},
        {u"ope_fecha", u"Fechamentos de Operador"},
    };
    for (const auto &t : tipos)
        if (tabela == t.tabela)
            return QString::fromUtf16(t.documento);
    return tabela;
}
} // namespace

QString textoReferencia(const QString &mensagem, const QString &detalhe)
{
    const QStringList m = citados(mensagem);
    // a deletion quotes the registry, the key and the referring table; a write the referring table and the key,
    // its detail the registry it looked in
    if (m.size() >= 3)
    {
        const QString nome = nomeCadastro(m.first());
        return nome.isEmpty() ? mensagem
                              : nome + QStringLiteral(" não pode ser Excluído, está em uso em: ") + documento(m.last());
    }
    const QStringList d = citados(detalhe);
    const QString nome = d.isEmpty() ? QString() : nomeCadastro(d.last());
    if (nome.isEmpty())
        return mensagem;
    static const QRegularExpression chave(QStringLiteral("\\)=\\((.*)\\)"));
    const QRegularExpressionMatch valor = chave.match(detalhe);
    return nome + QStringLiteral(" não cadastrado") +
           (valor.hasMatch() ? QStringLiteral(": ") + valor.captured(1) : QString());
}
} // namespace db
