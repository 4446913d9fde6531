// The animated portrait of one of the local player's personnel on a screen: the advisor of the
// screen's area or the governor of a sector. It finds the member each time it draws, so a newly
// hired or fired member shows at once.
#pragma once

#include <cstdint>

#include "foundation/CommandListener.h"
#include "foundation/Periodical.h"
#include "foundation/Stopwatch.h"
#include "ui/Pane.h"

class Personel;

class PersonelPane : public Pane, public Periodical, public CommandListener {
public:
    static constexpr int32_t kClassId = 19800;
    static constexpr int32_t kNobody = -1;
    // Personnel types: the four advisors and the sector governor.
    static constexpr int32_t kGovernor = 5;

    // Shows nobody until Set; listens to the local player when there is one.
    PersonelPane();
    PersonelPane(int32_t id, const Rect& frame);

    int32_t GetClassType() const override { return kClassId; }

    // Whom to show: personnel type, sector index (-1 for an advisor) and picture set 0..2. A set
    // outside 0..2 is reported and keeps the old one. The caller redraws when it needs to.
    void Set(int32_t type, int32_t sectorIndex, int32_t pictureSet);
    // The member shown now, or null.
    Personel* FindMember() const;
    // The picture drawn now; -1 with nobody to show.
    int32_t GetPictureId() const;
    int32_t GetFrame() const { return frame_; }
    int32_t GetType() const { return type_; }
    int32_t GetSectorIndex() const { return sectorIndex_; }
    int32_t GetPictureSet() const { return pictureSet_; }

    void Tick() override;
    int32_t MsUntilDue() const override;
    void OnCommand(int32_t message, void* data) override;

protected:
    void Draw() override;

private:
    void Listen();

    int32_t type_ = kNobody;
    int32_t sectorIndex_ = -1;
    int32_t pictureSet_ = 2;
    Stopwatch clock_{20};
    uint8_t frame_ = 0;
};
