#pragma once

#include "sped/txt/DOVaTXTClass.h"

#include <memory>
#include <new>
#include <vector>

[[noreturn]] void spedListIndexError(int index);

// What a register list does whatever its register type, compiled once: the registers are held as untyped
// pointers and freed through the deleter that the typed list gives.
class ListaRegistros
{
public:
    int Count() const { return int(m_items.size()); }
    void Clear()
    {
        if (!m_items.empty())
            apagaTodos();
    }

    ListaRegistros(const ListaRegistros &) = delete;
    ListaRegistros &operator=(const ListaRegistros &) = delete;

protected:
    using Apaga = void (*)(void *);
    explicit ListaRegistros(Apaga apaga) : m_apaga(apaga) {}
    ListaRegistros(ListaRegistros &&o) noexcept;
    ListaRegistros &operator=(ListaRegistros &&o) noexcept;
    // Most registers' child lists stay empty: nothing to free.
    ~ListaRegistros()
    {
        if (!m_items.empty())
            apagaTodos();
    }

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
    void apagaTodos();

    std::vector<void *> m_items;
    Apaga m_apaga;
};

// The memory of the registers of one type freed on this thread, kept for the next ones: a document's item lines
// are made and freed by the thousand. Plain data, so that it still answers while the thread's objects go.
struct ReservaRegistros
{
    void **livres = nullptr;
    size_t n = 0, capacidade = 0;
    bool encerrada = false;

    void *toma() { return n > 0 ? livres[--n] : nullptr; }
    // False when the memory is not kept (the caller frees it).
    bool guarda(void *p);
    void encerra();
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
    T *New() { return static_cast<T *>(acrescenta(novo())); }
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
    static ReservaRegistros &reserva()
    {
        static thread_local ReservaRegistros r;
        return r;
    }
    static T *novo()
    {
        ReservaRegistros &r = reserva();
        void *p = r.toma();
        if (!p)
            return new T();
        try
        {
            return new (p) T();
        }
        catch (...)
        {
            ::operator delete(p);
            throw;
        }
    }
    static void apaga(void *p)
    {
        static_cast<T *>(p)->~T();
        ReservaRegistros &r = reserva();
        if (r.encerrada || !r.guarda(p))
            ::operator delete(p);
        else
        {
            // the kept memory goes with the thread
            static thread_local struct Encerra
            {
                ReservaRegistros &r;
                ~Encerra() { r.encerra(); }
            } encerra{r};
        }
    }
};
