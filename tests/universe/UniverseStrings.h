// A run folder in miniature for the universe tests: the wormhole texts, the hulls and the
// technologies of the ship tests, with their names.
#pragma once

#include <filesystem>
#include <memory>

#include "foundation/ClassRegistry.h"
#include "foundation/HullRes.h"
#include "foundation/HullResource.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/StringC.h"
#include "foundation/Strlist.h"
#include "foundation/Strres.h"
#include "foundation/Techres.h"
#include "game/RegisterClassFactories.h"
#include "support/TempDir.h"
#include "ShipWorld.h"

namespace unitest {

// Install writes the data files and then opens one reader on each kind of data; the readers live
// as long as this object. The paths are relative, so the files land under the current directory.
class UniverseStrings {
public:
    // List 110 carries the wormhole name prefix at entry 2.
    void Install() {
        ResetClassRegistry();
        RegisterClassFactories();
        std::filesystem::create_directories("Data");
        {
            // Each file has its own block, so its ResFile is written and gone before the readers
            // are created.
            ResFile file;
            file.SetPath(StringC("Data/Demo_StrData"));
            auto* wormholeTexts = new Strlist;
            for (const char* text : {"Wormhole", "Wormholes", "Wormhole to "}) wormholeTexts->AddString(StringC(text));
            file.AddResource(wormholeTexts, kTagStringList, 110);
            for (int number = 1; number <= shiptest::kTechCount; ++number) {
                auto* names = new Strlist;
                names->AddString(StringC(shiptest::TechName(number).c_str()));
                // Technology numbers start at 1; the name of number n is the only entry of list
                // kTextListBase + n, while the technology itself is stored under n.
                file.AddResource(names, kTagStringList, Tech::kTextListBase + number);
            }
            file.Write();
        }
        {
            ResFile file;
            file.SetPath(StringC("Data/Demo_TechData"));
            for (int number = 1; number <= shiptest::kTechCount; ++number) {
                file.AddResource(shiptest::MakeTech(number), kTagTech, number);
            }
            file.Write();
        }
        {
            ResFile file;
            file.SetPath(StringC("Data/HullData"));
            for (int kind = 0; kind < 6; ++kind) {
                // Kind 0 becomes HullResource(100, 50) under id 2000, kind 5 becomes
                // HullResource(600, 300) under 2005.
                file.AddResource(new HullResource(100 * (kind + 1), 50 * (kind + 1)), kTagHull, 2000 + kind);
            }
            file.Write();
        }
        strings_ = std::make_unique<Strres>();
        techs_ = std::make_unique<Techres>();
        hulls_ = std::make_unique<HullRes>();
    }
    ~UniverseStrings() {
        // The readers go in the reverse order of their creation, and the class registry is reset
        // only once they are gone.
        hulls_.reset();
        techs_.reset();
        strings_.reset();
        ResetClassRegistry();
    }

private:
    // Declared first and therefore destroyed last, after the readers.
    TempDir dir_;
    std::unique_ptr<Strres> strings_;
    std::unique_ptr<Techres> techs_;
    std::unique_ptr<HullRes> hulls_;
};

}  // namespace unitest
