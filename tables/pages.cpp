// The ten pages of the main window in tab order, the groups each one carries and its further
// components: the one list of the pages and their groups, checked whole at compile time. The
// groups in the declaration order of their base values are derived from it.
#include "table_checks.h"
#include "tables.h"

#include "angle_time_speed.h"
#include "area.h"
#include "force_work_power.h"
#include "length.h"
#include "mass.h"
#include "pressure.h"
#include "temperature.h"
#include "unit_names.h"
#include "volume.h"

#include <array>

namespace miarowid::tables {

namespace {

template <const QuantityGroup &...G>
constexpr std::array<const QuantityGroup *, sizeof...(G)> kGroupsOf = { &G... };

constexpr std::array kPages = {
    Page { "TabSheet1", "    Długość   ", kGroupsOf<length>, {} },
    Page { "TabSheet2", "    Powierzchnia   ", kGroupsOf<area>, area_table::kDecorations },
    Page { "TabSheet3", "    Objętość  ", kGroupsOf<volume>, volume_table::kDecorations },
    Page { "TabSheet4", "Kąt płaski", kGroupsOf<angle>, angle_time_speed_table::kAngleDecorations },
    Page { "TabSheet5", "Czas", kGroupsOf<time>, {} },
    Page { "TabSheet6", "Prędkość", kGroupsOf<speed>, {} },
    Page { "TabSheet7", "Temperatura", kGroupsOf<temperature>, {} },
    Page { "TabSheet8", "Ciśnienie", kGroupsOf<pressure>, pressure_table::kDecorations },
    Page { "TabSheet9", "Masa", kGroupsOf<mass>, {} },
    Page { "TabSheet10", "Siła/Praca/Moc", kGroupsOf<force, energy, power>,
        force_work_power_table::kDecorations },
};

static_assert(checks::validModel<kPages>);
static_assert(checks::unitNamesNameRows(kPages, kUnitNames));

constexpr auto kGroups = checks::byPlace<kPages, checks::groupCount(kPages)>();

} // namespace

std::span<const QuantityGroup *const> groups()
{
    return kGroups;
}

std::span<const Page> pages()
{
    return kPages;
}

} // namespace miarowid::tables
