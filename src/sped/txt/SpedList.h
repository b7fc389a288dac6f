#pragma once

#include "sped/txt/DOVaTXTClass.h"

#include <memory>
#include <vector>

[[noreturn]] void spedListIndexError(int index);

// What a register list does whatever its register type, compiled once: the registers are held as untyped
// pointers and freed through the deleter that the typed list gives.
class ListaRegistros
{
public:
    int Count() const { return int(m_items.size()); }
    void Clear();

    ListaRegistros(const ListaRegistros &) = delete;
    ListaRegistros &operator=(const ListaRegistros &) = delete;

protected:
    using Apaga = void (*)(void *);
    explicit ListaRegistros(Apaga apaga) : m_apaga(apaga) {}
    ListaRegistros(ListaRegistros &&o) noexcept;
    ListaRegistros &operator=(ListaRegistros &&o) noexcept;
    ~ListaRegistros();

    void *item(int i) const
    {
        if (i < 0 || i >= Count())
            spedListIndexError(i);
        return m_items[size_t(i)];
    }
    // The replaced register is freed; `novo` is freed when `i` is out of range.
    void troca(int i, void *novo);
    // Owns `novo` from the call on, also when the list cannot grow.
    void *acrescenta(void *novo);
    void *const *inicio() const { return m_items.data(); }
    void *const *fim() const { return m_items.data() + m_items.size(); }

private:
    std::vector<void *> m_items;
    Apaga m_apaga;
};

// Owning list of registers: Items(i), Count(), New() appends a fresh register and answers it.
template <class T>
class TDOVaRegistroList : public ListaRegistros
{
public:
    TDOVaRegistroList() : ListaRegistros(&apaga) {}

    T *Items(int i) const { return static_cast<T *>(item(i)); }
    // The replaced register is freed.
    void SetItems(int i, std::unique_ptr<T> item) { troca(i, item.release()); }
    T *New() { return static_cast<T *>(acrescenta(new T())); }
    // The last register; with none, the list's index error.
    T *Last() const { return Items(Count() - 1); }

    // Range-for over the registers, in list order.
    struct Iterator
    {
        void *const *it;
        T &operator*() const { return *static_cast<T *>(*it); }
        Iterator &operator++()
        {
            ++it;
            return *this;
        }
        bool operator!=(const Iterator &o) const { return it != o.it; }
    };
    Iterator begin() const { return {inicio()}; }
    Iterator end() const { return {fim()}; }

private:
    static void apaga(void *p) { delete static_cast<T *>(p); }
};
