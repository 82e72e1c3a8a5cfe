// The tables' UTF-8 text as Qt's strings (captions, hints, object names).
#pragma once

#include <QString>

#include <string_view>

namespace miarowid::ui {

inline QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

} // namespace miarowid::ui
