#pragma once
// Connects the stores to the profile's seams: ownership of bought items, the analytics report of a
// purchase, the career's passed stages for the rate prompt, and each store's cloud merge in its
// slot. The program calls Install() once at start-up, before the profile is first used.
class ProgressionStores {
public:
    static void Install();
};
