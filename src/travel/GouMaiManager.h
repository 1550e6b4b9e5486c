// The shop's catalogue: 76 clothes and accessories in ten categories, their prices, which of them
// the player has bought, and which are sold out at this visit. It lives with the travel screens
// because the shop is a stop of the trip; the travel wardrobe reads it to list what was bought.
//
// The bought flags are stored (LocalManager reads them at start-up and writes them after every
// purchase and every sold-out draw); the two sold-out flags live for the run only. At each opening
// of the shop the draw marks at most one item of every block of ten unbought items sold out; an
// item once sold out stays unbuyable for the rest of the run.
#pragma once

#include <string>
#include <vector>

// One shop item.
struct GOUMAI_TYPE {
    int index = 0;               // number within its category, from 1
    std::string type;            // category name ("lianyiqun", "shangyi", ...); empty: no such item
    bool bought = false;         // stored as "goumai" + type + "_" + index + "_open"
    int price = 0;               // coins
    bool soldOutBefore = false;  // sold out at an earlier visit of this run
    bool soldOut = false;        // sold out at this visit
};

class GouMaiManager {
public:
    // Made on first use with the whole catalogue (bought flags false until LocalManager reads them).
    static GouMaiManager* getInstance();
    virtual ~GouMaiManager() = default;

    // ---- the catalogue ----------------------------------------------------------------------------
    // Fills `items` in catalogue order: dresses, tops, bottoms, coats, bracelets, necklaces,
    // earrings, head ornaments, glasses, shoes.
    void initGouMai();
    // A copy of the item, or a record with an empty type (all flags false) when there is none.
    GOUMAI_TYPE getGouMai(const std::string& type, int index) const;
    // Every item in catalogue order; the reference lives as long as the manager.
    const std::vector<GOUMAI_TYPE>& getItems() const { return items; }
    // The bought flag of item `i` of getItems() (0-based), as the settings hold it.
    void setBought(std::size_t i, bool bought);

    // ---- buying and the sold-out draw ---------------------------------------------------------
    // Marks the first matching item bought and stores every bought flag; nothing for an unknown item.
    void chengeGouMai(const std::string& type, int index);
    // The draw at every opening of the shop (see the header comment); stores the bought flags.
    void addGouMaiSoldOut();

    // Whether the item may be bought now: known, not bought, not sold out now or earlier this run.
    static bool canBuy(const GOUMAI_TYPE& item) { return !item.type.empty() && !item.bought && !item.soldOutBefore && !item.soldOut; }

protected:
    GouMaiManager() = default;

private:
    std::vector<GOUMAI_TYPE> items;
};
