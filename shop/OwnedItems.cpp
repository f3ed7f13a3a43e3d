/*
 * Keeps a list of string keys in memory and in a stored record. The constructor loads it, lookups
 * scan it from the front, and a new key is saved as soon as it is added. A conflicting cloud copy
 * is merged into the same list, which is then stored as the resolved version.
 */
#include "shop/OwnedItems.h"

#include <algorithm>

#include "storage/CloudRecords.h"
#include "storage/MyData.h"
#include "storage/RecordMerge.h"

OwnedItems::OwnedItems(std::string filename) : OwnedItemsFilename(std::move(filename)) {
    if (!MyData::loadModel(OwnedItemsFilename, model)) {
        model = MyOwnedItemsDAO{};
        Save();
    }
}

bool OwnedItems::isOwned(const std::string& name) const {
    return std::any_of(model.ownedItems.begin(), model.ownedItems.end(),
                       [&](const MyOwnedItemDAO& item) { return item.name == name; });
}

void OwnedItems::addToOwned(const std::string& name) {
    if (isOwned(name)) return;
    model.ownedItems.push_back(MyOwnedItemDAO{name});
    Save();
}

// Searching downwards makes gaps harmless: with "k0" and "k2" owned and a count of 3, the result
// is 2.
int OwnedItems::maxOwnedIndexOf(const std::string& name, int count) const {
    for (int i = count - 1; i >= 0; --i)
        if (isOwned(name + std::to_string(i))) return i;
    return -1;
}

void OwnedItems::Save() {
    MyData::saveModel(OwnedItemsFilename, model);
}

void OwnedItems::ResolvePotentialConflictsWithCloudData() {
    auto other = CloudRecords::OtherCopyInConflict<MyOwnedItemsDAO>(OwnedItemsFilename);
    if (!other || other->ownedItems.empty()) return;
    record_merge::MergeOwnedItems(model, *other);
    CloudRecords::SaveResolved(OwnedItemsFilename, model);
}
