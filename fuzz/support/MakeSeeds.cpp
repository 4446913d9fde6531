// fuzzseeds: writes the seeds of the fuzz corpora that come from our own game and data: player
// records of the fuzz targets' small game after some hundred ticks of play, commands of a peer
// (research, designs and builds, trade, a new game), the window layouts and the compiled view
// file's records, a small PNG and a tiny movie.
// Usage: fuzzseeds <corpus folder> <layout folder>   (fuzz/corpus and data/views; seeds of the
// same name are replaced)
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "MovieWriter.h"
#include "ai/AI_GroupShips.h"
#include "ai/Computer.h"
#include "empire/EspionageMan.h"
#include "empire/EspionageMission.h"
#include "empire/ItemBuildMan.h"
#include "empire/Pcontrol.h"
#include "empire/ResearchMan.h"
#include "rules/Tech.h"
#include "empire/TradePkg.h"
#include "empire/player.h"
#include "foundation/ClassRegistry.h"
#include "foundation/Exception.h"
#include "foundation/MemoryStream.h"
#include "foundation/ResFile.h"
#include "foundation/ResTag.h"
#include "foundation/Resource.h"
#include "foundation/StringC.h"
#include "game/Game.h"
#include "game/GameSetup.h"
#include "game/P_ItemBuild.h"
#include "game/P_NewShipDesign.h"
#include "game/P_Research.h"
#include "game/P_ShipAction.h"
#include "game/P_TradePkg.h"
#include "game/P_newgm.h"
#include "game/PacketStream.h"
#include "draw/PngFile.h"
#include "support/FuzzWorld.h"
#include "ui/LayoutCompiler.h"
#include "ui/RegisterPaneClasses.h"
#include "universe/Fleet.h"
#include "universe/Planet.h"
#include "universe/Sector.h"
#include "universe/Ship.h"
#include "universe/Universe.h"

namespace {

// Long enough for colonies, installations, build lists, officers and research under way.
constexpr int kTicks = 400;
constexpr uint8_t kResearchPacket = 1;
constexpr uint8_t kRecordsByClassId = 2;

std::filesystem::path gCorpus;

void Save(const std::string& target, const std::string& name, const std::vector<uint8_t>& bytes) {
    std::filesystem::create_directories(gCorpus / target);
    std::ofstream out(gCorpus / target / name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::printf("%s/%s: %zu bytes\n", target.c_str(), name.c_str(), bytes.size());
}

// The bytes after the target's choosing byte.
std::vector<uint8_t> After(uint8_t head, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> input{head};
    input.insert(input.end(), bytes.begin(), bytes.end());
    return input;
}

std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

void PutInt(std::vector<uint8_t>& out, int32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i)));
}

// A command as the packet target reads it: type, sender, length, then the fields.
std::vector<uint8_t> Command(uint8_t type, uint8_t sender, const std::vector<int32_t>& fields) {
    std::vector<uint8_t> bytes{type, sender, static_cast<uint8_t>(fields.size() * 4), 0};
    for (int32_t field : fields) PutInt(bytes, field);
    return bytes;
}

void Describe(const player& owner) {
    int32_t colonies = 0;
    int32_t installations = 0;
    int32_t buildLists = 0;
    for (const Pcontrol* colony = owner.GetFirstColony(); colony; colony = colony->GetNext()) {
        ++colonies;
        installations += colony->CountInstallations();
        buildLists += colony->GetBuildList() >= 0 ? 1 : 0;
    }
    std::printf("player %d: %d colonies, %d installations, %d on build lists, %d officers, %d known techs, "
                "%d missions, %d proposals, %d fleets\n",
                owner.GetIndex(), colonies, installations, buildLists, owner.CountPersonel(),
                owner.GetResearchMan()->GetKnownCount(), owner.GetEspionageMan()->CountMissions(),
                owner.CountProposals(), owner.CountFleets());
}

// Player records of the small game after play, with a mission and a trade proposal each, so the
// seeds reach every part of the record.
void PlayerSeeds(FuzzWorld& world) {
    Game& game = world.StartSmallGame();
    FuzzWorld::Play(game, kTicks);
    for (int32_t i = 0; i < FuzzWorld::kPlayers; ++i) {
        player& owner = *game.GetPlayer(i);
        const int32_t other = (i + 1) % FuzzWorld::kPlayers;
        const player& target = *game.GetPlayer(other);
        if (owner.GetEspionageMan()->CountMissions() == 0 && target.GetFirstColony()) {
            owner.GetEspionageMan()->AddMission(std::make_unique<EspionageMission>(
                i, other, 0, target.GetFirstColony()->GetPlanetId(), -1, -1, 1));
        }
        // Every improvement the owner knows waits to be built at its colonies.
        for (Pcontrol* colony = owner.GetFirstColony(); colony; colony = colony->GetNext()) colony->StartKnownImprovements();
        if (owner.CountProposals() == 0) {
            auto package = std::make_unique<TradePkg>();
            package->SetProposer(other);
            package->SetPartner(i);
            package->SetOfferedMoney(250);
            package->SetRequestingCharts(true);
            if (target.GetFirstColony()) package->AddOfferedPlanet(target.GetFirstColony()->GetPlanetId());
            owner.QueueProposal(std::move(package));
        }
        Describe(owner);
        MemoryStream record;
        WriteObject(record, owner);
        const std::string kind = owner.IsHuman() ? "human" : "computer";
        Save("player", kind + "-" + std::to_string(i) + "-after-play", After(static_cast<uint8_t>(i), record.GetBytes()));
        Save("records", kind + "-" + std::to_string(i) + "-after-play", After(kRecordsByClassId, record.GetBytes()));
        // A computer's record carries its stand-off holds only while one runs.
        if (auto* computer = dynamic_cast<Computer*>(&owner); computer && owner.GetFirstColony()) {
            if (const Sector* home = game.GetUniverse().FindSectorOf(owner.GetFirstColony()->GetPlanet())) {
                computer->GetGroupShips().NoteStandOff(*home);
                MemoryStream held;
                WriteObject(held, owner);
                Save("player", "computer-" + std::to_string(i) + "-holding-a-stand-off",
                     After(static_cast<uint8_t>(i), held.GetBytes()));
            }
        }
    }
    // A fleet that has flown, with its orders.
    for (const Fleet* fleet = game.GetPlayer(2)->GetFirstFleet(); fleet; fleet = fleet->GetNextOfOwner()) {
        if (fleet->CountShips() < 1) continue;
        MemoryStream record;
        fleet->Write(record);
        Save("records", "fleet-after-play", After(1, record.GetBytes()));
        break;
    }
}

// A packet as the packet target reads it, appended to the input.
void Append(std::vector<uint8_t>& input, const Packet& packet, uint8_t sender) {
    PacketStream stream;
    if (!stream.WritePacket(packet)) throw Exception("a seed packet does not fit its area");
    const auto length = static_cast<uint16_t>(stream.GetSize());
    input.insert(input.end(), {static_cast<uint8_t>(packet.GetClassType()), sender, static_cast<uint8_t>(length & 0xFF),
                               static_cast<uint8_t>(length >> 8)});
    input.insert(input.end(), stream.GetData(), stream.GetData() + length);
}

// Player 0's orders for a new design in the first free slot, then its finishing, a build of it
// at the home shipyard and a refit of the first ship into it.
std::vector<uint8_t> DesignBuilt(const player& owner, const std::vector<P_NewShipDesign>& edits) {
    using D = P_NewShipDesign;
    const int32_t slot = owner.CountDesigns();
    std::vector<uint8_t> input;
    Append(input, D(0, D::kNewDesign, -1, StringC(), -1, -1, -1, -1), 0);
    for (const D& edit : edits) Append(input, D(0, edit.GetAction(), slot, StringC(), edit.GetTech(), edit.GetArc(), -1, -1), 0);
    Append(input, D(0, D::kFinish, slot, StringC(), -1, -1, -1, -1), 0);
    const Pcontrol* home = owner.GetFirstColony();
    Append(input, P_ItemBuild(0, home ? home->GetPlanetId() : -1, slot, ItemBuildMan::kBuildShip, P_ItemBuild::kStartBuild, 0,
                              StringC()),
           0);
    const Fleet* fleet = owner.GetFirstFleet();
    const Ship* ship = fleet ? fleet->GetFirstShip() : nullptr;
    Append(input, P_ShipAction(0, P_ShipAction::kRefit, ship ? ship->GetId() : -1, slot), 0);
    return input;
}

// Commands of the first human in the fresh game: research orders (a start in every slot too),
// designs over their hull or without cost sent to a shipyard, a flood of trade packages to one
// partner, and a new game in the running one.
void PacketSeeds(FuzzWorld& world) {
    Game& game = world.StartSmallGame();
    const player& owner = *game.GetPlayer(0);
    const ResearchMan& research = *owner.GetResearchMan();
    std::vector<int32_t> available;
    for (int32_t id = 1; id < 1000; ++id) {
        if (research.IsTechAvailable(id) && !research.IsResearching(id)) available.push_back(id);
    }
    if (available.empty()) throw Exception("the fresh game has nothing to research");
    const int32_t tech = available.front();
    const int32_t field = ResearchMan::FindTech(tech)->GetField();
    Save("packet", "research-start", Command(kResearchPacket, 0, {0, field, tech, -1}));
    std::vector<uint8_t> stopAndStart = Command(kResearchPacket, 0, {0, field, -1, -1});
    const std::vector<uint8_t> again = Command(kResearchPacket, 0, {0, field, tech, -1});
    stopAndStart.insert(stopAndStart.end(), again.begin(), again.end());
    Save("packet", "research-stop-and-start", stopAndStart);
    Save("packet", "research-allocation", Command(kResearchPacket, 0, {0, 2, -1, 40}));
    std::vector<uint8_t> everySlot;
    for (int32_t slot = 0; slot < ResearchMan::kSlotCount && slot < static_cast<int32_t>(available.size()); ++slot) {
        Append(everySlot, P_Research(0, slot, available[static_cast<size_t>(slot)], P_Research::kNone), 0);
    }
    Save("packet", "research-in-every-slot", everySlot);

    // The best weapon the player knows, in the front arc, until the hull is overfilled.
    using D = P_NewShipDesign;
    int32_t weapon = -1;
    for (int32_t id = 1; id < 1000; ++id) {
        const Tech* found = ResearchMan::FindTech(id);
        if (found && research.IsTechKnown(id) && found->GetKind() == Ship::kWeapons) weapon = id;
    }
    std::vector<D> overfill(60, D(0, D::kAddComponent, 0, StringC(), weapon, 0, -1, -1));
    Save("packet", "overfilled-design-built", DesignBuilt(owner, overfill));
    Save("packet", "free-design-built",
         DesignBuilt(owner, {D(0, D::kRemoveComponent, 0, StringC(), owner.GetArmorTech(), -1, -1, -1)}));

    std::vector<uint8_t> flood;
    for (int32_t money = 1; money <= 40; ++money) {
        TradePkg package;
        package.SetProposer(0);
        package.SetPartner(1);
        package.SetOfferedMoney(money);
        Append(flood, P_TradePkg(package, P_TradePkg::kPropose), 0);
    }
    Save("packet", "trade-flood", flood);

    GameSetup other;
    FuzzWorld::FillSetup(other, 3, 12, 5);
    std::vector<uint8_t> newGame;
    Append(newGame, P_newgm(other), 0);
    Save("packet", "new-game-in-a-running-game", newGame);
}

// The layouts as the designers write them, and the records of the compiled view file.
void LayoutSeeds(const std::filesystem::path& layouts) {
    RegisterPaneClasses();
    for (const auto& entry : std::filesystem::directory_iterator(layouts)) {
        if (entry.path().extension() != ".lay") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        Save("layout", entry.path().filename().string(), After(0, std::vector<uint8_t>(text.begin(), text.end())));
    }
    // Each layout seed of the corpus (a text after a 0 byte) compiled as the build compiles it.
    for (const auto& entry : std::filesystem::directory_iterator(gCorpus / "layout")) {
        if (entry.path().extension() != ".lay") continue;
        const std::vector<uint8_t> seed = ReadFile(entry.path().string());
        if (seed.empty() || seed[0] != 0) continue;
        const std::string text(seed.begin() + 1, seed.end());
        const LayoutCompiler::Compiled compiled = LayoutCompiler::CompileText(text, entry.path().filename().string());
        Save("layout", entry.path().stem().string() + "-record", After(1, compiled.record));
    }
    ResFile views(StringC("Data/Demo_ViewData"), 0);
    for (int index = 0; index < views.CountResources(kTagView); ++index) {
        Resource* window = views.GetResourceByIndex(kTagView, index, false);
        if (window == nullptr) continue;
        MemoryStream record;
        WriteObject(record, *window);
        Save("layout", "view-record-" + std::to_string(index), After(1, record.GetBytes()));
    }
}

void PictureSeed(FuzzWorld& world) {
    constexpr int32_t kWidth = 13;
    constexpr int32_t kHeight = 7;
    std::vector<uint8_t> pixels(kWidth * kHeight);
    for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 37);
    PaletteEntries palette{};
    for (int i = 0; i < 256; ++i) palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3), 0};
    const PngFile picture(PixelBuffer{pixels.data(), kWidth, kHeight, kWidth}, palette);
    const std::string path = world.GetScratchFolder() + "/seed.png";
    if (!picture.Write(path)) throw Exception("the seed picture cannot be written");
    Save("png", "small", ReadFile(path));
}

// A few frames of a small movie with sound, the way the game's movies are made.
void MovieSeed(FuzzWorld& world) {
    constexpr int kWidth = 32;
    constexpr int kHeight = 24;
    constexpr int kFps = 15;
    const std::string path = world.GetScratchFolder() + "/seed.smk";
    {
        movie::MovieWriter writer(path, kWidth, kHeight, kFps);
        std::array<uint8_t, 768> palette{};
        for (size_t i = 0; i < palette.size(); ++i) palette[i] = static_cast<uint8_t>(i * 7);
        for (int frame = 0; frame < 4; ++frame) {
            std::vector<uint8_t> pixels(kWidth * kHeight);
            for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i % kWidth + frame * 9);
            std::vector<int16_t> sound(movie::MovieWriter::kSoundRate / kFps);
            for (size_t i = 0; i < sound.size(); ++i) sound[i] = static_cast<int16_t>((i % 64) * 512 - 16384);
            // The last frame brings a palette of its own.
            if (frame == 3) palette[30] = 255;
            writer.AddFrame(pixels, palette, sound);
        }
        writer.Finish();
    }
    Save("movie", "tiny", ReadFile(path));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: fuzzseeds <corpus folder> <layout folder>\n");
        return 2;
    }
    gCorpus = std::filesystem::absolute(argv[1]);
    const std::filesystem::path layouts = std::filesystem::absolute(argv[2]);
    try {
        FuzzWorld& world = FuzzWorld::Enter();
        PlayerSeeds(world);
        FuzzWorld::Enter();
        PacketSeeds(world);
        FuzzWorld::Enter();
        LayoutSeeds(layouts);
        PictureSeed(world);
        MovieSeed(world);
    } catch (const Exception& e) {
        std::fprintf(stderr, "fuzzseeds: %s\n", e.GetMessage());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "fuzzseeds: %s\n", e.what());
        return 1;
    }
    return 0;
}
