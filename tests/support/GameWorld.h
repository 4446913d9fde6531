// A folder with the few data files a new game reads (string lists, hulls, premade designs), and
// the holders that serve them, for tests that make players and galaxies.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "foundation/ClassRegistry.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/ShipRes.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "game/AppState.h"
#include "game/RegisterClassFactories.h"
#include "support/TempDir.h"
#include "universe/Ship.h"
#include "universe/ShipResource.h"
#include "wiring/WireModel.h"

namespace testworld {

// Star names "Star000" to "Star101" stand in for the 102 names of list 1000.
inline std::string StarName(int index) { return "Star" + std::to_string(1000 + index).substr(1); }

class GameWorld {
public:
    // premadeDesigns: how many 'SHIP' designs the ship file holds (hull kind = design number % 6);
    // techNames: technologies 1 to techNames get the name "Tech n" (list 100000 + n).
    explicit GameWorld(int premadeDesigns = 3, int techNames = 0) {
        ResetClassRegistry();
        RegisterClassFactories();
        WireModel();
        std::filesystem::create_directories("Data");
        WriteStrings(techNames);
        WriteHulls();
        strings_ = std::make_unique<Strres>();
        hulls_ = std::make_unique<HullRes>();
        WriteShips(premadeDesigns);
        ships_ = std::make_unique<ShipRes>();
        ResetGameCounters();
    }
    ~GameWorld() {
        ships_.reset();
        hulls_.reset();
        strings_.reset();
        ResetClassRegistry();
    }
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

private:
    static Strlist* List(std::initializer_list<const char*> texts) {
        auto* list = new Strlist;
        for (const char* text : texts) list->AddString(StringC(text));
        return list;
    }

    static void WriteStrings(int techNames) {
        ResFile file;
        for (int tech = 1; tech <= techNames; ++tech) {
            file.AddResource(List({("Tech " + std::to_string(tech)).c_str()}), kTagStringList, 100000 + tech);
        }
        file.SetPath(StringC("Data/Demo_StrData"));
        auto* names = new Strlist;
        for (int i = 0; i < 102; ++i) names->AddString(StringC(StarName(i).c_str()));
        file.AddResource(names, kTagStringList, 1000);
        file.AddResource(List({"one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"}),
                         kTagStringList, 111);
        file.AddResource(List({"Wormhole", "Wormholes", "Wormhole to "}), kTagStringList, 110);
        file.AddResource(List({"Cheapest", "Population", "Production", "Research", "Espionage", "Money"}),
                         kTagStringList, 103);
        file.AddResource(List({"0", "1", "2", "3", "4", "5", "6", "7", "8", " Fleet "}), kTagStringList, 108);
        file.AddResource(List({"Science Advisor", "Intelligence Advisor", "Industry Advisor", "Shipbuilding Advisor",
                               "Governor"}),
                         kTagStringList, 15050);
        file.AddResource(List({": ", "Research complete: ", "Finished ", "Started ", " on ", " at ", " system",
                               "7", "8", "9", "10", "Discovered: ", " accepted the ", " declined the ",
                               "trade package", ", not carried out"}),
                         kTagStringList, 107);
        // Treaty names: types 0, 1 and 4 at entries 1 to 3, the others at 11 to 14.
        file.AddResource(List({"No Treaty", "War", "Peace", "Alliance", "", "", "", "", "", "", "", "Supply Pact",
                               "Trade Agreement", "Technology Exchange", "Shared Charts"}),
                         kTagStringList, 15000);
        // Ship design texts: the hull names from entry 27, the human prefix 54 and the computer's
        // separator 55.
        auto* designTexts = new Strlist;
        const char* hullNames[] = {"Scout", "Frigate", "Colony Transport", "Cruiser", "Battleship", "Carrier"};
        for (int i = 0; i < 56; ++i) {
            const char* text = i >= 27 && i <= 32 ? hullNames[i - 27] : i == 54 ? "New " : i == 55 ? " Mk " : "";
            designTexts->AddString(StringC(text));
        }
        file.AddResource(designTexts, kTagStringList, 26000);
        file.Write();
    }

    static void WriteHulls() {
        ResFile file;
        file.SetPath(StringC("Data/HullData"));
        for (int kind = 0; kind < kHullKindCount; ++kind) {
            file.AddResource(new HullResource(100 * (kind + 1), 50 * (kind + 1)), kTagHull, Ship::kHullIdBase + kind);
        }
        file.Write();
    }

    static void WriteShips(int count) {
        ResFile file;
        file.SetPath(StringC("Data/Demo_ShipData"));
        for (int i = 0; i < count; ++i) {
            auto design = std::make_unique<Ship>();
            design->SetHull(i % kHullKindCount);
            design->SetName(StringC(("Premade " + std::to_string(i)).c_str()));
            // As the game's data: premade designs come finished, so shipyards build them.
            design->SetDesignFinished(1);
            file.AddResource(new ShipResource(std::move(design)), kTagShip, 1000 + i);
        }
        file.Write();
    }

    TempDir dir_;
    std::unique_ptr<Strres> strings_;
    std::unique_ptr<HullRes> hulls_;
    std::unique_ptr<ShipRes> ships_;
};

}  // namespace testworld
