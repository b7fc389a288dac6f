#pragma once

#include "sped/txt/DOVaTXTClass.h"

#include <memory>
#include <vector>

[[noreturn]] void spedListIndexError(int index);

// Owning list of registers: Items(i), Count(), New() appends a fresh register and answers it.
template <class T>
class TDOVaRegistroList
{
public:
    int Count() const { return int(m_items.size()); }
    T *Items(int i) const
    {
        if (i < 0 || i >= Count())
            spedListIndexError(i);
        return m_items[size_t(i)].get();
    }
    // The replaced register is freed.
    void SetItems(int i, std::unique_ptr<T> item)
    {
        Items(i);
        m_items[size_t(i)] = std::move(item);
    }
    T *New()
    {
        m_items.push_back(std::make_unique<T>());
        return m_items.back().get();
    }
    // The last register; with none, the list's index error.
    T *Last() const { return Items(Count() - 1); }
    void Clear() { m_items.clear(); }

    // Range-for over the registers, in list order.
    struct Iterator
    {
        typename std::vector<std::unique_ptr<T>>::const_iterator it;
        T &operator*() const { return **it; }
        Iterator &operator++()
        {
            ++it;
            return *this;
        }
        bool operator!=(const Iterator &o) const { return it != o.it; }
    };
    Iterator begin() const { return {m_items.begin()}; }
    Iterator end() const { return {m_items.end()}; }

private:
    std::vector<std::unique_ptr<T>> m_items;
};
