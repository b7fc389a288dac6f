#include "sped/txt/SpedList.h"

void spedListIndexError(int index)
{
    throw EDOVaSpedException(QStringLiteral("Índice da lista fora dos limites (%1)").arg(index));
}

ListaRegistros::ListaRegistros(ListaRegistros &&o) noexcept : m_items(std::move(o.m_items)), m_apaga(o.m_apaga)
{
    o.m_items.clear();
}

ListaRegistros &ListaRegistros::operator=(ListaRegistros &&o) noexcept
{
    if (this != &o)
    {
        Clear();
        m_items.swap(o.m_items);
    }
    return *this;
}

ListaRegistros::~ListaRegistros()
{
    Clear();
}

void ListaRegistros::Clear()
{
    // Emptied first: a register's destructor never sees the list half freed.
    std::vector<void *> items;
    items.swap(m_items);
    for (void *p : items)
        m_apaga(p);
}

void ListaRegistros::troca(int i, void *novo)
{
    if (i < 0 || i >= Count())
    {
        m_apaga(novo);
        spedListIndexError(i);
    }
    void *antigo = m_items[size_t(i)];
    m_items[size_t(i)] = novo;
    m_apaga(antigo);
}

void *ListaRegistros::acrescenta(void *novo)
{
    try
    {
        m_items.push_back(novo);
    }
    catch (...)
    {
        m_apaga(novo);
        throw;
    }
    return novo;
}
