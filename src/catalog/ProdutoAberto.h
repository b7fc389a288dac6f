#pragma once

#include <QString>
#include <QWidget>
#include <functional>

struct AntesAlteracao;

namespace catalog
{
// A window that shows one product and is opened by class name (the product views, the alteration windows, the
// product statistics of the reports area): its opener names the product before it shows.
class IProdutoAberto
{
public:
    virtual void defineProduto(qint64 id, const QString &descricao) = 0;

protected:
    ~IProdutoAberto() = default;
};

// A product window in alteration, opened by class name: its opener hands it the product row as it stood when the
// alteration started, which the window holds for its save's change log.
class IAlteracaoProduto
{
public:
    virtual void defineAntes(const AntesAlteracao &antes) = 0;

protected:
    ~IAlteracaoProduto() = default;
};

// What an opener by class name runs on the new window: names the product to a window that takes one.
inline std::function<void(QWidget *)> comProduto(qint64 id, const QString &descricao = {})
{
    return [id, descricao](QWidget *janela)
    {
        if (auto *w = dynamic_cast<IProdutoAberto *>(janela))
            w->defineProduto(id, descricao);
    };
}

// A window of a higher area that shows one product's movements (purchases against sales, entries and exits),
// opened by class name: its opener hands it the product's id and description as its own fields show them (the id
// as text, which the window looks up as it stands).
class IMovimentoProduto
{
public:
    virtual void defineCodigo(const QString &codigo, const QString &descricao) = 0;

protected:
    ~IMovimentoProduto() = default;
};

// What an opener by class name runs on the new window: names the product to a window of its movements.
inline std::function<void(QWidget *)> comCodigo(const QString &codigo, const QString &descricao)
{
    return [codigo, descricao](QWidget *janela)
    {
        if (auto *w = dynamic_cast<IMovimentoProduto *>(janela))
            w->defineCodigo(codigo, descricao);
    };
}
} // namespace catalog
