/*
 * Finds a map's look by scanning the list for its idx; ForMap falls back to the first look, or to
 * a default-built one when the table is empty.
 */
#include "app/LookTable.h"

namespace plunge {

const MapLook LookTable::kPlain{};

const MapLook& LookTable::ForMap(int idx) const {
    for (const MapLook& look : _looks) {
        if (look.idx == idx) return look;
    }
    return _looks.empty() ? kPlain : _looks.front();
}

bool LookTable::Has(int idx) const {
    for (const MapLook& look : _looks) {
        if (look.idx == idx) return true;
    }
    return false;
}

}  // namespace plunge
