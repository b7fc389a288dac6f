#pragma once

// Generic code tables shared by the conversion units. One table per enumeration serves both directions.

#include "nfe/DOVaException.h"

#include <QString>
#include <QStringView>
#include <array>
#include <cstddef>
#include <initializer_list>

namespace codetable
{
template <typename E>
struct Entry
{
    E value;
    QStringView text;
};

// Entries must list every member once, in member order, so that an ordinal indexes its own entry.
template <typename E, std::size_t N>
constexpr bool inMemberOrder(const std::array<Entry<E>, N> &entries)
{
    for (std::size_t i = 0; i < N; ++i)
        if (static_cast<std::size_t>(entries[i].value) != i)
            return false;
    return true;
}

[[noreturn]] void throwInvalid(const char *typeName, const QString &text);

// Table-driven conversions: whole-text comparison with letter case, the first equal entry wins.
template <typename E, std::size_t N>
QString toStr(const std::array<Entry<E>, N> &table, E value)
{
    const auto i = static_cast<std::size_t>(value);
    return i < N ? table[i].text.toString() : QString();
}

template <typename E, std::size_t N>
bool tryStrTo(const std::array<Entry<E>, N> &table, const QString &text, E &value)
{
    for (const auto &e : table)
        if (e.text == text)
        {
            value = e.value;
            return true;
        }
    return false;
}

template <typename E, std::size_t N>
E strTo(const std::array<Entry<E>, N> &table, const char *typeName, const QString &text)
{
    E value{};
    if (!tryStrTo(table, text, value))
        throwInvalid(typeName, text);
    return value;
}

// Pair-list conversions: any order, values may repeat or fall outside the members (255 marks "no code").
template <typename E, std::size_t N>
QString pairToStr(const std::array<Entry<E>, N> &pairs, E value)
{
    QString result;
    for (const auto &p : pairs)
        if (p.value == value)
            result = p.text.toString();  // the last pair of the value wins
    return result;
}

enum class Match
{
    First,
    Last
};

template <typename E, typename Pairs>
E pairStrTo(bool &ok, const QString &text, const Pairs &pairs, Match match)
{
    ok = false;
    E result{};
    for (const auto &p : pairs)
        if (p.text.compare(text, Qt::CaseInsensitive) == 0)
        {
            ok = true;
            result = p.value;
            if (match == Match::First)
                break;
        }
    if (!ok && std::size(pairs) > 0)
        result = std::begin(pairs)->value;
    return result;
}

template <typename E, std::size_t N>
E pairStrTo(bool &ok, const QString &text, const std::array<Entry<E>, N> &pairs)
{
    return pairStrTo<E>(ok, text, pairs, Match::Last);
}
}
