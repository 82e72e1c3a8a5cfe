// The ten pages of the main window in tab order, which groups each one carries and its further
// components; and the twelve groups in the declaration order of their base values.
#include "page_parts.h"
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

constexpr std::array<const QuantityGroup *, 1> kLengthPage = { &length };
constexpr std::array<const QuantityGroup *, 1> kAreaPage = { &area };
constexpr std::array<const QuantityGroup *, 1> kVolumePage = { &volume };
constexpr std::array<const QuantityGroup *, 1> kAnglePage = { &angle };
constexpr std::array<const QuantityGroup *, 1> kTimePage = { &time };
constexpr std::array<const QuantityGroup *, 1> kSpeedPage = { &speed };
constexpr std::array<const QuantityGroup *, 1> kTemperaturePage = { &temperature };
constexpr std::array<const QuantityGroup *, 1> kPressurePage = { &pressure };
constexpr std::array<const QuantityGroup *, 1> kMassPage = { &mass };
constexpr std::array<const QuantityGroup *, 3> kForceWorkPowerPage = { &force, &energy, &power };

constexpr std::array<const QuantityGroup *, 12> kAllGroups = {
    &temperature,
    &length,
    &area,
    &volume,
    &angle,
    &time,
    &speed,
    &pressure,
    &mass,
    &force,
    &energy,
    &power,
};

} // namespace

std::span<const QuantityGroup *const> groups()
{
    return kAllGroups;
}

std::span<const Page> pages()
{
    // Built on first use: the decorations live in the other table files, and this keeps the list
    // independent of the order in which translation units are initialised.
    static const std::array<Page, 10> kPages = { {
        { "TabSheet1", "    Długość   ", kLengthPage, {} },
        { "TabSheet2", "    Powierzchnia   ", kAreaPage, areaDecorations },
        { "TabSheet3", "    Objętość  ", kVolumePage, volumeDecorations },
        { "TabSheet4", "Kąt płaski", kAnglePage, angleDecorations },
        { "TabSheet5", "Czas", kTimePage, {} },
        { "TabSheet6", "Prędkość", kSpeedPage, {} },
        { "TabSheet7", "Temperatura", kTemperaturePage, {} },
        { "TabSheet8", "Ciśnienie", kPressurePage, pressureDecorations },
        { "TabSheet9", "Masa", kMassPage, {} },
        { "TabSheet10", "Siła/Praca/Moc", kForceWorkPowerPage, forceWorkPowerDecorations },
    } };
    return kPages;
}

} // namespace miarowid::tables
