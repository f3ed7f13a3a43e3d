// Equipment of PlayerBase: the racket gives the stroke bands and the timing range, the shoes the
// running speeds. The player keeps copies, so a later change of an item leaves a match alone.
#include "players/PlayerBase.h"
#include "shop/catalogue/ShopItems.h"

// The multiplayer flag changes nothing: both ends of an online match equip the same catalogue.
void PlayerBase::SetRacket(int index, bool isMultiplayer) {
    SetRacket(ShopItems::instance().GetRacket(index), isMultiplayer);
}

void PlayerBase::SetRacket(const RacketItem& item, bool /*isMultiplayer*/) {
    stroke.SetRacket(item);
}

void PlayerBase::SetShoe(int index, bool isMultiplayer) {
    SetShoe(ShopItems::instance().GetShoe(index), isMultiplayer);
}

void PlayerBase::SetShoe(const ShoeItem& shoe, bool /*isMultiplayer*/) {
    maxSpeed = shoe.shoesSpeed;
    minSpeed = shoe.shoesMinSpeed;
    shotsToMinSpeed = shoe.shotsToMinSpeed.Clone();
    shoeItem = shoe;
}
