// The tables' UTF-8 text as Qt's strings (captions, hints, object names), and a number of
// things said in Polish.
#pragma once

#include <QString>

#include <string_view>

namespace miarowid::ui {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

// A count with its noun in the form Polish gives it: "1 wiersz", "2 wiersze", "5 wierszy",
// "22 wiersze", "112 wierszy". The few form goes with 2-4 in the ones, but not with 12-14.
inline QString polishCount(int n, const char *one, const char *few, const char *many)
{
    const char *noun = many;
    if (n == 1)
        noun = one;
    else if (n % 10 >= 2 && n % 10 <= 4 && (n % 100 < 12 || n % 100 > 14))
        noun = few;
    return QString::number(n) + QLatin1Char(' ') + QString::fromUtf8(noun);
}

} // namespace miarowid::ui
