// The engine tests run twice, under C and under a Polish locale whose decimal point is a comma;
// this makes sure the second run really has that locale, so its results are worth comparing.
#pragma once

#include <QByteArray>
#include <QTest>

#include <clocale>

namespace miarowid::testing {

inline void adoptProcessLocale()
{
    std::setlocale(LC_ALL, "");
    if (qEnvironmentVariableIsSet("MIAROWID_EXPECT_LOCALE")) {
        QCOMPARE(QByteArray(std::localeconv()->decimal_point), QByteArray(","));
    }
}

} // namespace miarowid::testing
