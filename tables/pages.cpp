// The ten pages of the main window in tab order, and which groups each one carries.
#include "tables.h"

#include <array>

namespace miarowid::tables {

namespace {

constexpr std::array<const QuantityGroup *, 1> kLengthPage = {&length};

constexpr std::array<const QuantityGroup *, 1> kAllGroups = {&length};

const std::array<Page, 10> kPages = {{
    {"TabSheet1", "    Długość   ", kLengthPage, {}},
    {"TabSheet2", "    Powierzchnia   ", {}, {}},
    {"TabSheet3", "    Objętość  ", {}, {}},
    {"TabSheet4", "Kąt płaski", {}, {}},
    {"TabSheet5", "Czas", {}, {}},
    {"TabSheet6", "Prędkość", {}, {}},
    {"TabSheet7", "Temperatura", {}, {}},
    {"TabSheet8", "Ciśnienie", {}, {}},
    {"TabSheet9", "Masa", {}, {}},
    {"TabSheet10", "Siła/Praca/Moc", {}, {}},
}};

} // namespace

std::span<const QuantityGroup *const> groups() { return kAllGroups; }

std::span<const Page> pages() { return kPages; }

} // namespace miarowid::tables
