// The pages as the tables have them, for the real-window tests written in other languages: one
// line per page in tab order, its number of unit fields and its tab's name (the caption without
// the spaces around it), separated by a tab. With --first-fields, the field name of each page's
// first row instead, one a line.
#include "tables.h"

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <string_view>

int main(int argc, char **argv)
{
    const bool firstFields = argc > 1 && std::string_view(argv[1]) == "--first-fields";
    for (const miarowid::tables::Page &page : miarowid::tables::pages()) {
        if (firstFields) {
            const std::string_view field = page.groups.front()->rows.front().field;
            std::printf("%.*s\n", int(field.size()), field.data());
            continue;
        }
        std::size_t fields = 0;
        for (const miarowid::QuantityGroup *group : page.groups)
            fields += group->rows.size();
        std::string_view tab = page.caption;
        tab.remove_prefix(std::min(tab.find_first_not_of(' '), tab.size()));
        tab.remove_suffix(tab.size() - (tab.find_last_not_of(' ') + 1));
        std::printf("%zu\t%.*s\n", fields, int(tab.size()), tab.data());
    }
    return 0;
}
