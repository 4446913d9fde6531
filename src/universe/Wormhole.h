// One end of a pair of wormholes linking two sectors; it is named after the system it leads to.
#pragma once

#include <cstdint>
#include <memory>

#include "universe/UniverseObject.h"

class StringListId;

class Sector;

class Wormhole : public UniverseObject {
public:
    static constexpr int32_t kClassId = 7006;
    // 'STR#' list and entry of the name prefix; the design screen reads the word between a count
    // and a component from the same list.
    static const StringListId kNameList;
    static constexpr int32_t kNamePrefixEntry = 2;
    static constexpr int32_t kComponentCountEntry = 4;

    // Makes one logged draw (the starting frame).
    Wormhole();

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;
    bool IsWormhole() const override { return true; }
    // After loading: twin and home sector from their saved id and index.
    void ResolveIds(Universe& universe) override;

    void SetSector(Sector* sector) { home_ = sector; }
    Sector* GetSector() const { return home_; }
    Wormhole* GetTwin() const { return twin_; }
    // The twin's home sector; null while unlinked.
    Sector* GetTwinSector() const { return twin_ ? twin_->GetSector() : nullptr; }

    // Pairs this end with the twin and renames it after the star of the twin's sector.
    // Linking is always done on both ends.
    void Link(Wormhole* twin);

    uint8_t GetFlag() const { return flag_; }

private:
    int32_t twinId_ = -1;
    int32_t homeIndex_ = -1;
    Wormhole* twin_ = nullptr;
    Sector* home_ = nullptr;
    uint8_t flag_ = 0;
};

std::unique_ptr<Persistent> CreateWormhole();
