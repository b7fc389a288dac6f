#include "catalog/padroniza/dados/PadronizaSql.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SqlParams.h"

namespace padroniza
{
const QString LocalLeitura = QStringLiteral("BuscaSql, Padroniza Descrição");

namespace
{
// A registry id kept as text in the product row, as a number (null when it is none).
QString idNum(const QString &coluna)
{
    return QStringLiteral("CASE WHEN %1 ~ '^[0-9]{1,18}$' THEN %1::bigint END").arg(coluna);
}

QString qtde(const QString &coluna)
{
    return QStringLiteral("replace(trim_scale(%1)::text, '.', ',')").arg(coluna);
}

QString listagem(Padrao p)
{
    switch (p)
    {
    case Padrao::Nome:
        return QStringLiteral("SELECT id_produto, a.descricao, %1, b.nomeproduto, '' FROM produtos a "
                              "LEFT JOIN nomeprodutos b ON (%1 = b.id_nomeproduto) ")
            .arg(idNum(QStringLiteral("a.id_nomeproduto")));
    case Padrao::Marca:
        return QStringLiteral("SELECT id_produto, a.descricao, %1, b.nomemarca, '' FROM produtos a "
                              "LEFT JOIN marcas b ON (%1 = b.id_marca) ")
            .arg(idNum(QStringLiteral("a.id_marca")));
    case Padrao::Gramatura:
        return QStringLiteral("SELECT id_produto, a.descricao, %1, b.siglaunidade, %2, '' FROM produtos a "
                              "LEFT JOIN unidades b ON (%1 = b.id_unidade) ")
            .arg(idNum(QStringLiteral("a.id_unidade")), qtde(QStringLiteral("a.qtd_unidade")));
    case Padrao::Categoria:
        return QStringLiteral("SELECT id_produto, a.descricao, b.id_categoria, b.descricao, '' FROM produtos a "
                              "LEFT JOIN categorias b ON (a.categoria = b.id_categoria) ");
    case Padrao::Complemento:
        return QStringLiteral("SELECT id_produto, a.descricao, d.nomeproduto, c.nomemarca, b.siglaunidade, %4, "
                              "complemento_produto(a.descricao, b.siglaunidade), '', %1, %2, %3 FROM produtos a "
                              "LEFT JOIN nomeprodutos d ON (%1 = d.id_nomeproduto) "
                              "LEFT JOIN marcas c ON (%2 = c.id_marca) "
                              "LEFT JOIN unidades b ON (%3 = b.id_unidade) ")
            .arg(idNum(QStringLiteral("a.id_nomeproduto")), idNum(QStringLiteral("a.id_marca")),
                 idNum(QStringLiteral("a.id_unidade")), qtde(QStringLiteral("a.qtd_unidade")));
    }
    return {};
}

QString filtro(Filtro f)
{
    switch (f)
    {
    case Filtro::Categoria:
        return QStringLiteral("WHERE a.categoria = :valor ");
    case Filtro::Fabricante:
        return QStringLiteral("WHERE a.cnpj_fab = chave_parceiro(:valor) ");
    case Filtro::Descricao:
        return QStringLiteral("WHERE a.descricao LIKE :valor ESCAPE '\\' ");
    }
    return {};
}
} // namespace

PadronizaSql::PadronizaSql(db::DbConnection &conexao) : m_q(&conexao) {}

QString PadronizaSql::funcao(Padrao p)
{
    switch (p)
    {
    case Padrao::Nome:
        return QStringLiteral("sel_nomeprod_001");
    case Padrao::Marca:
        return QStringLiteral("sel_marcaprod_001");
    case Padrao::Gramatura:
        return QStringLiteral("sel_gramaprod_001");
    case Padrao::Complemento:
        return QStringLiteral("sel_complementoprod_001");
    case Padrao::Categoria:
        return QStringLiteral("sel_catprod_001");
    }
    return {};
}

QStringList PadronizaSql::padroes(Padrao p)
{
    QString sql;
    if (p == Padrao::Nome)
        sql = QStringLiteral("SELECT nomeproduto || '-' || id_nomeproduto FROM nomeprodutos ORDER BY nomeproduto");
    else if (p == Padrao::Marca)
        sql = QStringLiteral("SELECT nomemarca || '-' || id_marca FROM marcas ORDER BY nomemarca");
    else if (p == Padrao::Gramatura)
        sql = QStringLiteral("SELECT descunidade || '-' || siglaunidade || '-' || id_unidade FROM unidades "
                             "ORDER BY descunidade");
    else
        return {};
    m_q.Open(sql);
    QStringList r;
    for (; !m_q.Eof(); m_q.Next())
        r << m_q.Fields(0).AsString();
    m_q.Close();
    return r;
}

QList<QStringList> PadronizaSql::produtos(Padrao p, Filtro f, const QString &valor)
{
    m_q.setSql(listagem(p) + filtro(f) + QStringLiteral("ORDER BY a.descricao, id_produto"));
    m_q.ParamByName(QStringLiteral("valor")).setValue(f == Filtro::Descricao ? db::likeContaining(valor) : valor);
    m_q.Open();
    QList<QStringList> linhas;
    for (; !m_q.Eof(); m_q.Next())
    {
        QStringList l;
        for (int c = 0; c < m_q.FieldCount(); ++c)
            l << m_q.Fields(c).AsString();
        linhas << l;
    }
    m_q.Close();
    return linhas;
}

void PadronizaSql::grava(Padrao p, const QString &tripa)
{
    m_q.setSql(QStringLiteral("SELECT %1(:tripa) retorno").arg(funcao(p)));
    m_q.ParamByName(QStringLiteral("tripa")).setValue(tripa);
    m_q.Open();
    m_q.Close();
}
} // namespace padroniza
