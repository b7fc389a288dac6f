#include "catalog/inclusao/GeradorDescricao.h"

#include "catalog/inclusao/ChaveFamilia.h"
#include "core/FuncoesGeraisBase.h"

#include <QHash>

namespace inclusao
{
QString quantidadeMostrada(const QString &quantidade)
{
    const QString t = quantidade.trimmed();
    const int virgula = t.indexOf(u',');
    if (virgula < 0)
        return t;
    if (t == u"0" || t == u"0,00" || t == u"0.00")
        return {};
    const QString inteiro = t.left(virgula);
    const QString decimais = t.mid(virgula + 1).trimmed();
    if (decimais.isEmpty() || decimais == u"0" || decimais == u"00")
        return inteiro;
    return inteiro + u',' + decimais;
}

QString palavraUnidade(const QString &sigla)
{
    static const QHash<QString, QString> palavras = {
        {QStringLiteral("KG"), QStringLiteral("quilos")},
        {QStringLiteral("UN"), QStringLiteral("unidades")},
        {QStringLiteral("FD"), QStringLiteral("fardos")},
        {QStringLiteral("M"), QStringLiteral("metros")},
        {QStringLiteral("L"), QStringLiteral("litros")},
        {QStringLiteral("KW"), QStringLiteral("quilowatts/hora")},
        {QStringLiteral("M3"), QStringLiteral("metros cúbicos")},
        {QStringLiteral("TM"), QStringLiteral("tamanho")},
        {QStringLiteral("GR"), QStringLiteral("gramas")},
        {QStringLiteral("T"), QStringLiteral("toneladas")},
        {QStringLiteral("CM"), QStringLiteral("centrímetros")},
        {QStringLiteral("ML"), QStringLiteral("mililitros")},
        {QStringLiteral("DL"), QStringLiteral("decilitros")},
        {QStringLiteral("@"), QStringLiteral("arrobas")}};
    return palavras.value(sigla, sigla);
}

Descricao geraDescricao(const QString &nome, const QString &marca, const QString &unidade, const QString &quantidade,
                        const QString &complemento, bool quantidadeSempre)
{
    Descricao d;
    const auto para = [&d](Descricao::Foco f, const char *msg, const char *titulo) {
        d.foco = f;
        d.mensagem = QString::fromUtf8(msg);
        d.titulo = QString::fromUtf8(titulo);
        return d;
    };
    if (nome.isEmpty())
        return para(Descricao::Nome, "Identifique o Produto, por Favor", "Identificação do Produto");
    const int h1 = nome.indexOf(u'-');
    const QString nomeTexto = h1 < 0 ? nome : nome.left(h1);
    d.codNome = h1 < 0 ? QString() : nome.mid(h1 + 1);
    if (marca.isEmpty())
        return para(Descricao::Marca, "Identifique a Marca, por Favor", "Identificação da Marca");
    const int h2 = marca.indexOf(u'-');
    const QString marcaTexto = h2 < 0 ? marca : marca.left(h2);
    d.codMarca = h2 < 0 ? QString() : marca.mid(h2 + 1);
    if (unidade.isEmpty())
        return para(Descricao::Unidade, "Identifique a Unidade, por Favor", "Identificação da Unidade");
    const QString pacote = u'|' + QString(unidade).replace(u'-', u'|') + u'|';
    d.sigla = TFuncGeraisBase::Le_Campo(2, pacote);
    d.codUnidade = TFuncGeraisBase::Le_Campo(3, pacote);
    if (quantidade.trimmed().isEmpty())
        return para(Descricao::Quantidade, "Descreva a Quantidade, por Favor", "Identificação da Unidade");

    d.quantidade = TFuncGeraisBase::So_Numerosv(quantidade);
    const QString mostrada = quantidadeMostrada(d.quantidade);
    const QString qtd = mostrada.isEmpty() && !quantidadeSempre ? QString() : mostrada + u' ';
    d.texto = nomeTexto + u' ' + marcaTexto + u' ' + qtd + d.sigla + u' ' + complemento;
    d.rotulo = QStringLiteral("em ") + palavraUnidade(d.sigla);
    if (d.texto.trimmed().size() > 50)
        return para(Descricao::Complemento, "Tamanho Máximo Descrição é 50 Caracteres",
                    "Abrevie a Descrição Complementar");
    d.chave = chaveFamilia(d.codNome, d.codMarca, d.codUnidade, d.quantidade);
    return d;
}
} // namespace inclusao
