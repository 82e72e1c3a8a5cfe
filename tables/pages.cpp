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
    Page { .name = "TabSheet1",
        .caption = "    Długość   ",
        .groups = kGroupsOf<length>,
        .decorations = {} },
    Page { .name = "TabSheet2",
        .caption = "    Powierzchnia   ",
        .groups = kGroupsOf<area>,
        .decorations = area_table::kDecorations },
    Page { .name = "TabSheet3",
        .caption = "    Objętość  ",
        .groups = kGroupsOf<volume>,
        .decorations = volume_table::kDecorations },
    Page { .name = "TabSheet4",
        .caption = "Kąt płaski",
        .groups = kGroupsOf<angle>,
        .decorations = angle_time_speed_table::kAngleDecorations },
    Page { .name = "TabSheet5", .caption = "Czas", .groups = kGroupsOf<time>, .decorations = {} },
    Page {
        .name = "TabSheet6", .caption = "Prędkość", .groups = kGroupsOf<speed>, .decorations = {} },
    Page { .name = "TabSheet7",
        .caption = "Temperatura",
        .groups = kGroupsOf<temperature>,
        .decorations = {} },
    Page { .name = "TabSheet8",
        .caption = "Ciśnienie",
        .groups = kGroupsOf<pressure>,
        .decorations = pressure_table::kDecorations },
    Page { .name = "TabSheet9", .caption = "Masa", .groups = kGroupsOf<mass>, .decorations = {} },
    Page { .name = "TabSheet10",
        .caption = "Siła/Praca/Moc",
        .groups = kGroupsOf<force, energy, power>,
        .decorations = force_work_power_table::kDecorations },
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
