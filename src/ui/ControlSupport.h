// What the controls share: their pictures in the interface picture file, their sounds, the
// software cursor, and the text of a string-list entry.
#pragma once

#include <cstdint>

class DrawPort;
class Gxfont;
class Gxpict;
class StringC;
class StringListId;

namespace controls {

// The interface picture file ("Image\Demo_Main.img"), where every control picture lies.
constexpr int kInterfacePictures = 0;
// A face picture p is drawn as p normally, p + 100 pressed or checked, p + 200 disabled.
constexpr int32_t kPressedPicture = 100;
constexpr int32_t kDisabledPicture = 200;

// The picture of that file kind, or null (no report); the caller holds it while it uses it.
Gxpict* FindPicture(int32_t id, int fileKind = kInterfacePictures);
// The picture with its top-left at (x, y). A missing picture is reported with the caller's file
// and draws nothing; false then.
bool DrawPicture(DrawPort& port, int32_t id, int32_t x, int32_t y, const char* file, int line,
                 int fileKind = kInterfacePictures);
// Width and height of a picture; false (reported) when it is missing.
bool PictureSize(int32_t id, int32_t& width, int32_t& height, const char* file, int line);

// Plays sound id + offset once through the sound manager; a control with sound id 0 is silent,
// whatever the offset (releases play the sound id + 100).
void PlaySound(int32_t soundId, int32_t offset = 0);
constexpr int32_t kReleaseSound = 100;

// The cursor the software cursor shows, and a change of it; -1 and nothing without an application.
int32_t GetCursor();
void SetCursor(int32_t id);

// The entry of a string list; empty (reported) when the index lies outside the list.
StringC ListString(const StringListId& list, int32_t index);
// The same for a list that the data names (a layout's control, a technology's texts).
StringC ListStringNamedByData(int32_t listId, int32_t index);

// A look font; a missing slot is reported and gives null.
Gxfont* Font(int slot, const char* file, int line);

}  // namespace controls
