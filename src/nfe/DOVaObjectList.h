/*
 * Keeps a vector of owning pointers and hands out the objects behind them, so callers and
 * range-for loops work with T and not with pointers. Access by index goes through checked(), which
 * throws before the vector is touched. Copying builds new objects in Assign(), while moving hands
 * over the pointers and leaves the items where they are in memory.
 */
#pragma once

// Owning list of the fiscal-document models: each item lives on its own, so a reference from New() stays valid
// while more items are added, and copying the list copies every item (no item is ever shared).

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

[[noreturn]] void throwDOVaListIndexError(int index, int count);

template <typename T>
class TDOVaObjectList
{
    using Slots = std::vector<std::unique_ptr<T>>;

    // Dereferences twice, to the unique_ptr and then to the item. It follows the vector's
    // invalidation rules: New() may reallocate and end the iterators of a running loop.
    template <typename V, typename It>
    class Iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::remove_const_t<V>;
        using difference_type = std::ptrdiff_t;
        using pointer = V *;
        using reference = V &;

        Iterator() = default;
        explicit Iterator(It it) : m_it(it) {}
        V &operator*() const { return **m_it; }
        V *operator->() const { return m_it->get(); }
        Iterator &operator++()
        {
            ++m_it;
            return *this;
        }
        Iterator operator++(int)
        {
            Iterator before = *this;
            ++m_it;
            return before;
        }
        bool operator==(const Iterator &) const = default;

    private:
        It m_it{};
    };

public:
    using iterator = Iterator<T, typename Slots::iterator>;
    using const_iterator = Iterator<const T, typename Slots::const_iterator>;

    TDOVaObjectList() = default;
    TDOVaObjectList(const TDOVaObjectList &other) { Assign(other); }
    TDOVaObjectList(TDOVaObjectList &&) noexcept = default;
    TDOVaObjectList &operator=(const TDOVaObjectList &other)
    {
        Assign(other);
        return *this;
    }
    TDOVaObjectList &operator=(TDOVaObjectList &&) noexcept = default;
    ~TDOVaObjectList() = default;

    // A new item in its initial state, appended.
    T &New()
    {
        m_items.push_back(std::make_unique<T>());
        return *m_items.back();
    }
    T &Add() { return New(); }

    int Count() const { return static_cast<int>(m_items.size()); }
    bool isEmpty() const { return m_items.empty(); }

    T &Items(int index) { return *m_items[checked(index)]; }
    const T &Items(int index) const { return *m_items[checked(index)]; }
    T &operator[](int index) { return Items(index); }
    const T &operator[](int index) const { return Items(index); }
    // Assigns into the existing object, so a reference already held to that item sees the new
    // value.
    void SetItem(int index, const T &value) { *m_items[checked(index)] = value; }

    // Destroys the item and moves later ones down: after Delete(1) the old index 2 answers at 1.
    void Delete(int index) { m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(checked(index))); }
    void Clear() { m_items.clear(); }

    // Copies of Source's items, in order, replace this list's items.
    void Assign(const TDOVaObjectList &Source)
    {
        if (this == &Source)
            return;
        // The copies are complete before the swap, so if copying a T throws, this list still holds
        // its old items.
        Slots copies;
        copies.reserve(Source.m_items.size());
        for (const auto &item : Source.m_items)
            copies.push_back(std::make_unique<T>(*item));
        m_items.swap(copies);
    }

    iterator begin() { return iterator(m_items.begin()); }
    iterator end() { return iterator(m_items.end()); }
    const_iterator begin() const { return const_iterator(m_items.begin()); }
    const_iterator end() const { return const_iterator(m_items.end()); }

private:
    std::size_t checked(int index) const
    {
        // With three items, 0 to 2 pass; an empty list rejects every index.
        if (index < 0 || index >= Count())
            throwDOVaListIndexError(index, Count());
        return static_cast<std::size_t>(index);
    }

    Slots m_items;
};
