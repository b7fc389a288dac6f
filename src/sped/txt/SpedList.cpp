/*
 * Stores the registers of the typed lists as untyped pointers, each owned by its list and freed
 * through the list's deleter. That deleter destroys the register and offers its memory to the
 * thread's reserve, which New() draws on before allocating. Clear, destruction and move assignment
 * all empty a list through apagaTodos.
 */
#include "sped/txt/SpedList.h"

#include <cstdlib>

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
        // Frees this list's own registers first, so the swap leaves `o` with an empty vector.
        Clear();
        m_items.swap(o.m_items);
    }
    return *this;
}

void ListaRegistros::apagaTodos()
{
    // Emptied first: a register's destructor never sees the list half freed.
    std::vector<void *> items;
    items.swap(m_items);
    for (void *p : items)
        m_apaga(p);
    // the list keeps its room for the next registers
    if (m_items.empty())
    {
        items.clear();
        items.swap(m_items);
    }
}

bool ReservaRegistros::guarda(void *p)
{
    // at most what one pass of a block holds at once
    constexpr size_t kMaximo = size_t(1) << 16;
    if (n == capacidade)
    {
        // Doubling from 64 reaches exactly 65536 after ten steps, so testing for equality is
        // enough.
        if (capacidade == kMaximo)
            return false;
        const size_t nova = capacidade == 0 ? 64 : capacidade * 2;
        void *maior = std::realloc(livres, nova * sizeof(void *));
        if (!maior)
            return false;
        livres = static_cast<void **>(maior);
        capacidade = nova;
    }
    livres[n++] = p;
    return true;
}

void ReservaRegistros::encerra()
{
    // From here on apaga frees each register's memory directly instead of keeping it.
    encerrada = true;
    while (n > 0)
        ::operator delete(livres[--n]);
    std::free(livres);
    livres = nullptr;
    capacidade = 0;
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
