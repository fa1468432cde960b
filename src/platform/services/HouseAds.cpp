/*
 * Keeps the app's ads in one list and gives each place its own counter. The counters only grow; At
 * and TilesOf wrap them round the list. Tiles are made on first use and stay in the entry.
 */
#include "platform/services/HouseAds.h"

#include <optional>

namespace engine {
namespace {
struct Entry {
  HouseAd ad;
  std::optional<std::vector<HouseAdTile>> tiles;  // made on first use
};

struct Registry {
  std::vector<Entry> entries;
  size_t next[2] = {0, 0};
};
Registry& R() {
  static Registry r;
  return r;
}

Entry& Neutral() {
  static Entry e = [] {
    HouseAd ad;
    ad.headline = "Advertisement";
    return Entry{ad, std::vector<HouseAdTile>{}};
  }();
  return e;
}

// With 3 ads, index 7 gives entry 1. The reference points into the vector, so hold it no longer
// than the next Register or Clear.
Entry& EntryAt(size_t index) {
  Registry& r = R();
  return r.entries.empty() ? Neutral() : r.entries[index % r.entries.size()];
}
}  // namespace

void HouseAds::Register(HouseAd ad) { R().entries.push_back({std::move(ad), std::nullopt}); }

size_t HouseAds::Count() { return R().entries.size(); }

size_t HouseAds::Next(Place place) { return R().next[static_cast<int>(place)]++; }

const HouseAd& HouseAds::At(size_t index) { return EntryAt(index).ad; }

const std::vector<HouseAdTile>& HouseAds::TilesOf(size_t index) {
  Entry& e = EntryAt(index);
  if (!e.tiles) e.tiles = e.ad.tiles && e.ad.columns > 0 ? e.ad.tiles() : std::vector<HouseAdTile>{};
  return *e.tiles;
}

void HouseAds::Clear() { R() = Registry{}; }

}  // namespace engine
