/*
 * Builds a three-level tree from coded rows in one pass and tells whether a code's upper level is
 * present, judging by the node texts alone. The load remembers just the latest root and
 * second-level node, so the statement must deliver the rows in code order.
 */
#include "registries/despesas/ArvoreCategorias.h"

#include "platform/db/DbQuery.h"

#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace categorias
{
int carregaArvore(QTreeWidget *arvore, db::DbConnection &conexao, const QString &sql)
{
    arvore->clear();
    QTreeWidgetItem *primeiro = nullptr;
    QTreeWidgetItem *segundo = nullptr;
    int lidos = 0;
    db::DbQuery q(&conexao);
    q.setSql(sql);
    q.Open();
    for (; !q.Eof(); q.Next())
    {
        ++lidos;
        const QString codigo = q.Fields(0).AsString();
        if (codigo.trimmed().count(u'.') != 2)
            continue;
        const QStringList texto{codigo + QStringLiteral(" - ") + q.Fields(1).AsString()};
        // Tested before ".00" because 01.00.00 contains both; in the other order a root would be
        // taken for a second level.
        if (codigo.contains(u".00.00"))
        {
            primeiro = new QTreeWidgetItem(arvore, texto);
            continue;
        }
        QTreeWidgetItem *pai = codigo.contains(u".00") ? primeiro : segundo;
        auto *item = pai ? new QTreeWidgetItem(pai, texto) : new QTreeWidgetItem(arvore, texto);
        if (codigo.contains(u".00"))
            segundo = item;
    }
    return lidos;
}

bool buscaArvore(const QTreeWidget *arvore, const QString &prefixo)
{
    if (arvore->topLevelItemCount() == 0)
        return true;
    // The iterator takes no const tree; the nodes are only read.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(arvore)); *it; ++it)
        if ((*it)->text(0).startsWith(prefixo))
            return true;
    return false;
}

bool validaArvore(const QTreeWidget *arvore, const QString &codigo)
{
    const QString bb = codigo.mid(3, 2);
    const QString cc = codigo.mid(6, 2);
    if (bb == u"00")
        return cc == u"00";
    if (cc == u"00")
        return buscaArvore(arvore, codigo.left(3));
    // 01.02.03 searches for "01.02.", whereas 01.02.00 above searches for "01.".
    return buscaArvore(arvore, codigo.left(6));
}
} // namespace categorias
