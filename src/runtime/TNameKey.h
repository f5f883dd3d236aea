// A control's name as the store matches it, ignoring case, to look up in a
// hash without making a lower-case copy of each name. The name it views must
// outlive the key.
#pragma once

#include <QChar>
#include <QHashFunctions>
#include <QStringView>

struct TNameKey
{
    QStringView name;

    // Names are most often alike to the letter: that is told first.
    friend bool operator==(TNameKey a, TNameKey b)
    {
        return a.name == b.name || a.name.compare(b.name, Qt::CaseInsensitive) == 0;
    }

    // Equal names hash alike: each character as case folding leaves it
    // (halves of surrogate pairs, which fold as pairs, all alike).
    friend size_t qHash(TNameKey key, size_t seed = 0) noexcept
    {
        QtPrivate::QHashCombine combine;
        for (const QChar c : key.name)
            seed = combine(seed, folded(c.unicode()));
        return seed;
    }

private:
    static char32_t folded(char16_t c) noexcept
    {
        if (c < 0x80)
            return c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c;
        return QChar::isSurrogate(c) ? 0xD800 : QChar::toCaseFolded(char32_t(c));
    }
};
