// One picture, chosen by id from one of eight picture files; screens change it at run time.
#pragma once

#include <cstdint>

#include "ui/Pane.h"

class Pictpane : public Pane {
public:
    static constexpr int32_t kClassId = 8009;
    static constexpr int kFileKinds = 8;

    Pictpane() = default;

    int32_t GetClassType() const override { return kClassId; }
    Stream& Read(Stream& stream) override;
    Stream& Write(Stream& stream) const override;

    // The caller redraws.
    void SetPicture(int32_t id) { pictureId_ = id; }
    int32_t GetPicture() const { return pictureId_; }
    // The pane's own numbering of picture files (0 main, 1 universe, 2 combat, 3 ships,
    // 4 installations, 5 advisors, 6 technologies, 7 empire); another kind changes nothing.
    void SetResourceFile(int kind);
    // The picture-file kind of the resource files that the pane draws from.
    int GetFileKind() const { return fileKind_; }

protected:
    void Draw() override;

private:
    int32_t pictureId_ = 0;
    int fileKind_ = 0;
};
