#pragma once
// A stored list of owned keys. Keys are only ever added; the cloud merge takes the union.
#include <string>

#include "storage/Records.h"

class OwnedItems {
public:
    static inline const std::string DefaultOwnedItemsFilename = "ownedItems.bytes";

    std::string OwnedItemsFilename;
    MyOwnedItemsDAO model;

    // Loads the list; a missing or unreadable record starts empty and is saved at once.
    explicit OwnedItems(std::string filename = DefaultOwnedItemsFilename);

    bool isOwned(const std::string& name) const;
    void addToOwned(const std::string& name);
    void addIndexedItemToOwned(const std::string& name, int index) {
        addToOwned(name + std::to_string(index));
    }
    // The highest i in 0..count-1 with name + i owned, -1 when none is.
    int maxOwnedIndexOf(const std::string& name, int count) const;
    void Save();
    void ResolvePotentialConflictsWithCloudData();
};
