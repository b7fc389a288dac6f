/*
 * Turns category rows into tree nodes whose text holds the whole record, and reads such a text
 * back into fields. textoNo writes the text and leNo cuts it by fixed positions and by the
 * separator in Barra, so the two must change together. montaArvore relies on rows that come sorted
 * by code.
 */
#include "registries/categorias/ArvoreCategorias.h"

#include <QHash>
#include <QLineEdit>
#include <QTreeWidget>

namespace categorias
{
namespace
{
const QString Barra = QStringLiteral(" | ");
}

QLineEdit *criaEditCategoria(QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setInputMask(QStringLiteral("99.99.99.99; "));
    e->setMaximumWidth(e->fontMetrics().horizontalAdvance(QStringLiteral("00.00.00.00")) + 40);
    return e;
}

QString textoNo(const Categoria &c, const QString &nulo, bool comCusto)
{
    QString t = c.codigo + QStringLiteral(" - ") + c.descricao + Barra + numeroTexto(c.markup, nulo);
    if (comCusto)
        t += Barra + numeroTexto(c.custoper, nulo);
    return t;
}

void montaArvore(QTreeWidget *arvore, const QList<Categoria> &linhas, bool comCusto)
{
    arvore->clear();
    QHash<QString, QTreeWidgetItem *> nos;
    const QString nulo = comCusto ? QStringLiteral("0,00") : QStringLiteral("0");
    for (const Categoria &c : linhas)
    {
        if (c.codigo.count(u'.') != 3)
            continue;
        QTreeWidgetItem *paiNo = nos.value(pai(c.codigo));
        auto *no = paiNo ? new QTreeWidgetItem(paiNo) : new QTreeWidgetItem(arvore);
        no->setText(0, textoNo(c, nulo, comCusto));
        nos.insert(c.codigo, no);
    }
}

NoCategoria leNo(const QString &texto, bool comCusto)
{
    NoCategoria n;
    if (texto.isEmpty())
        return n;
    n.codigo = texto.left(11);
    const QString resto = texto.mid(14);
    const int barra = resto.indexOf(Barra);
    n.descricao = (barra < 0 ? resto : resto.left(barra)).left(40);
    if (barra < 0)
        return n;
    const QString numeros = resto.mid(barra + Barra.size());
    if (!comCusto)
    {
        n.markup = numeros;
        return n;
    }
    const int segunda = numeros.indexOf(u'|');
    n.markup = (segunda < 0 ? numeros : numeros.left(segunda)).trimmed();
    n.custoper = segunda < 0 ? QString() : numeros.mid(segunda + 1).trimmed();
    return n;
}
} // namespace categorias
